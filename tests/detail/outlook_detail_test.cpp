// What the Outlook detail views show, without windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/forms/core/pim/OutlookDetail.h"
#include "platform/win/strutil.h"
#include "tests/support/Records.h"

using namespace qb::core;
using Recur = DateDetailData::Recur;
using By = DateDetailData::By;
using Rows = std::vector<DetailRow>;

namespace {

using qb::test::kMarch5Noon;
using qb::test::Zeroed;

// The first fill sets names alone and checks that the phone list stays empty. The second reuses
// the same detail object with numbers added.
TEST(OutlookContactDetail, PhonesInTheirOrderAndAnEmptyListWithoutAny) {
    auto r = Zeroed<tagOlAddrRec>();
    qb::CopyText(r->szFullName, "Ada Lovelace");
    qb::CopyText(r->szCompanyName, "Engines Ltd");
    qb::CopyText(r->szJobTitle, "Analyst");
    OLAddrDetailData d;
    FillOLAddrDetail(r.get(), &d);
    EXPECT_EQ(d.displayName, "Ada Lovelace");
    EXPECT_EQ(d.company, "Engines Ltd");
    EXPECT_EQ(d.title, "Analyst");
    EXPECT_TRUE(d.phones.empty());

    // The fields are set in a scrambled order on purpose. The expected rows run from business to
    // home, mobile and pager, with e-mail last, so the view's own order counts and not the order
    // of assignment.
    qb::CopyText(r->szEmail3Address, "e3@example.org");
    qb::CopyText(r->szPagerNumber, "pager");
    qb::CopyText(r->szBusinessTelephoneNumber, "b1");
    qb::CopyText(r->szMobileTelephoneNumber, "m");
    qb::CopyText(r->szHome2TelephoneNumber, "h2");
    // This number is filled in to show that it gets no row. Adding it to the list would change the
    // exact comparison below.
    qb::CopyText(r->szOtherTelephoneNumber, "not listed");
    FillOLAddrDetail(r.get(), &d);
    EXPECT_EQ(d.phones,
              (Rows{{"Business Phone", "b1"}, {"Home Phone 2", "h2"}, {"Mobile Phone", "m"}, {"Pager", "pager"},
                    {"Email 3", "e3@example.org"}}));
}

TEST(OutlookContactDetail, AddressesNotesMiscAndUserDefinedFields) {
    auto r = Zeroed<tagOlAddrRec>();
    // Each of the four addresses gets one different part. A page filled from the wrong address, or
    // a part put in the wrong column, then shows up in the comparison.
    qb::CopyText(r->szBusinessAddressStreet, "1 Work Rd");
    qb::CopyText(r->szBusinessAddressPostalCode, "W1");
    qb::CopyText(r->szHomeAddressCity, "Home Town");
    qb::CopyText(r->szMailingAddressCountry, "Mailland");
    qb::CopyText(r->szOtherAddressState, "OS");
    qb::CopyText(r->szBody, "Line 1\r\nLine 2");
    qb::CopyText(r->szSpouse, "Bea");
    qb::CopyText(r->szInitials, "A.L.");
    qb::CopyText(r->szAccount, "acc");
    qb::CopyText(r->szPersonalHomePage, "http://example.org/");
    r->dtBirthday = kMarch5Noon;
    r->nGender = 1;
    // A user-defined row needs a value, and its first column is the slot index plus one: slot 0
    // gives "1" and slot 9 gives "10". Slots 3 and 4 have a name but no value and are left out.
    qb::CopyText(r->szUserPropName[0], "Custom 1");
    qb::CopyText(r->szUserPropValue[0], "one");
    // This user-defined name equals that of a built-in field. It has no value, and it must not
    // disturb the Spouse row, which comes from the record's own field.
    qb::CopyText(r->szUserPropName[3], "Spouse");
    qb::CopyText(r->szUserPropName[4], "Unused");
    qb::CopyText(r->szUserPropName[9], "Last");
    qb::CopyText(r->szUserPropValue[9], "ten");

    OLAddrDetailData d;
    FillOLAddrDetail(r.get(), &d);
    EXPECT_EQ(d.work, (DetailAddress{"1 Work Rd", "", "", "W1", ""}));
    EXPECT_EQ(d.home, (DetailAddress{"", "Home Town", "", "", ""}));
    EXPECT_EQ(d.mail, (DetailAddress{"", "", "", "", "Mailland"}));
    EXPECT_EQ(d.other, (DetailAddress{"", "", "OS", "", ""}));
    EXPECT_EQ(d.notes, "Line 1\r\nLine 2");
    // The spouse is set before the initials but listed last, so these rows too follow a fixed
    // order. The birthday drops the noon time and prints as a date.
    EXPECT_EQ(d.misc, (Rows{{"Initials", "A.L."},
                            {"Account", "acc"},
                            {"Birthday", "03/05/2024"},
                            {"Gender", "Female"},
                            {"Personal Homepage", "http://example.org/"},
                            {"Spouse", "Bea"}}));
    EXPECT_EQ(d.custom, (Rows{{"1", "Custom 1", "one"}, {"10", "Last", "ten"}}));
}

TEST(OutlookContactDetail, GenderIsAlwaysListed) {
    // Only 1 and 2 have a text of their own. 0 as well as numbers outside the range, here 3 and
    // -1, have to fall back to "Not Specified".
    const std::pair<int32_t, const char*> cases[] = {
        {0, "Not Specified"}, {1, "Female"}, {2, "Male"}, {3, "Not Specified"}, {-1, "Not Specified"}};
    for (const auto& [gender, text] : cases) {
        auto r = Zeroed<tagOlAddrRec>();
        r->nGender = gender;
        OLAddrDetailData d;
        FillOLAddrDetail(r.get(), &d);
        // The gender is the single row of an otherwise zeroed record. This also checks that empty
        // texts and a birthday of 0 add no rows.
        EXPECT_EQ(d.misc, (Rows{{"Gender", text}})) << gender;
    }
}

TEST(OutlookCalendarDetail, GeneralFieldsAndAnAppointmentWithoutRecurrence) {
    auto r = Zeroed<tagOlDateRec>();
    qb::CopyText(r->szSubject, "Review");
    r->dtStart = kMarch5Noon;
    // One unit is a day, so 1.5 / 24 is ninety minutes and the end reads 13:30:00. The reminder
    // below lies 0.25 / 24 before noon, which is 11:45:00.
    r->dtEnd = kMarch5Noon + 1.5 / 24;
    qb::CopyText(r->szLocation, "Room 4");
    r->bReminderSet = 1;
    r->dtReminderTime = kMarch5Noon - 0.25 / 24;
    qb::CopyText(r->szCategories, "Business");
    qb::CopyText(r->szBody, "Agenda");
    // No recurrence has to be written as -1. The zeroed record would hold type 0, which the next
    // test expects to be a daily rule.
    r->Recurrence.nRecurrenceType = -1;
    r->dtCreationTime = kMarch5Noon - 1;
    DateDetailData d;
    FillOLDateDetail(r.get(), &d);
    EXPECT_EQ(d.desc, "Review");
    EXPECT_EQ(d.date, "03/05/2024");
    EXPECT_EQ(d.startTime, "12:00:00");
    EXPECT_EQ(d.endTime, "13:30:00");
    EXPECT_FALSE(d.allDay);
    EXPECT_EQ(d.location, "Room 4");
    EXPECT_TRUE(d.alarm);
    EXPECT_FALSE(d.isPrivate);
    EXPECT_EQ(d.category, "Business");
    EXPECT_EQ(d.notes, "Agenda");
    EXPECT_EQ(d.recur, Recur::None);
    EXPECT_FALSE(d.hasRange);
    EXPECT_EQ(d.misc, (Rows{{"Reminder Set", "Yes"},
                            {"Reminder Time", "11:45:00"},
                            {"Creation Time", "03/04/2024 12:00:00"}}));

    // The reminder time stays in the record, yet its row has to disappear once the flag is off.
    // The refill also shows that the list is rebuilt and not appended to.
    r->bReminderSet = 0;
    FillOLDateDetail(r.get(), &d);
    EXPECT_EQ(d.misc, (Rows{{"Reminder Set", "No"}, {"Creation Time", "03/04/2024 12:00:00"}}));
}

TEST(OutlookCalendarDetail, RecurrenceTypesChooseTheSubPageAndTheRange) {
    struct Case {
        int32_t type;
        Recur recur;
        By monthBy;
        std::string interval;
    };
    // Type 2 is monthly by day and type 3 monthly by date, while 5 and 6 both lead to the yearly
    // page. Type 4 sits between known types but is treated like the unlisted 9: AsDesigned with a
    // blank interval, although the record holds 2.
    const Case cases[] = {
        {0, Recur::Daily, By::None, "2"},       {1, Recur::Weekly, By::None, "2"},
        {2, Recur::Monthly, By::Day, "2"},      {3, Recur::Monthly, By::Date, "2"},
        {4, Recur::AsDesigned, By::None, ""},   {5, Recur::Yearly, By::None, "2"},
        {6, Recur::Yearly, By::None, "2"},      {9, Recur::AsDesigned, By::None, ""},
    };
    for (const Case& c : cases) {
        auto r = Zeroed<tagOlDateRec>();
        r->Recurrence.nRecurrenceType = c.type;
        r->Recurrence.nInterval = 2;
        // 0x12 is 0x02 + 0x10, bits 1 and 4 counted from Sunday as bit 0. The mask is set for
        // every type, but only the weekly one, type 1, may pass it on; the others give 0.
        r->Recurrence.nDayOfWeekMask = 0x12;  // Monday and Thursday
        DateDetailData d;
        FillOLDateDetail(r.get(), &d);
        EXPECT_EQ(d.recur, c.recur) << c.type;
        EXPECT_EQ(d.monthBy, c.monthBy) << c.type;
        EXPECT_EQ(d.yearBy, By::None) << c.type;
        EXPECT_EQ(d.interval, c.interval) << c.type;
        EXPECT_EQ(d.weekDays, c.type == 1 ? 0x12 : 0) << c.type;
        // The range belongs to every rule in the table, even to those shown as AsDesigned. With a
        // pattern end of 0 the "End by" choice has to stay off.
        EXPECT_TRUE(d.hasRange) << c.type;
        EXPECT_FALSE(d.endBy) << c.type;
    }
    // A pattern end that is set turns "End by" on. Its text is a bare date, although the value
    // carries noon.
    auto r = Zeroed<tagOlDateRec>();
    r->Recurrence.nRecurrenceType = 1;
    r->Recurrence.dtPatternEndDate = kMarch5Noon;
    DateDetailData d;
    FillOLDateDetail(r.get(), &d);
    EXPECT_TRUE(d.endBy);
    EXPECT_EQ(d.recurEnd, "03/05/2024");
}

TEST(OutlookTaskDetail, PriorityStatusAndTheMiscRowsInTheirOrder) {
    // The last pair is a level outside 0 to 2. It must read as "Normal", not as "High" or as an
    // empty text.
    const std::pair<int32_t, const char*> importance[] = {{0, "Low"}, {1, "Normal"}, {2, "High"}, {5, "Normal"}};
    for (const auto& [level, text] : importance) {
        auto r = Zeroed<tagOlTaskRec>();
        r->nImportance = level;
        TaskDetailData d;
        FillOLTaskDetail(r.get(), &d);
        EXPECT_EQ(d.priority, text) << level;
    }
    // The index in this array is the status number itself, so the order of the texts matters.
    // Numbers on either side of the range, 7 and -1, must give "Unknown" and not read past a
    // table.
    const char* status[] = {"Not Started", "In Progress", "Completed", "Waiting", "Deferred"};
    for (int s = 0; s < 5; ++s) EXPECT_STREQ(OutlookTaskStatusText(s), status[s]);
    EXPECT_STREQ(OutlookTaskStatusText(7), "Unknown");
    EXPECT_STREQ(OutlookTaskStatusText(-1), "Unknown");

    auto r = Zeroed<tagOlTaskRec>();
    qb::CopyText(r->szSubject, "Report");
    r->dtDueDate = kMarch5Noon;
    r->bComplete = 1;
    qb::CopyText(r->szCategories, "Work");
    TaskDetailData d;
    // Private starts at sensitivity 2, so 0 and 1 stay public. The checks after the loop read what
    // its last pass, with sensitivity 3, left in the detail object.
    for (int32_t sensitivity : {0, 1, 2, 3}) {
        r->nSensitivity = sensitivity;
        FillOLTaskDetail(r.get(), &d);
        EXPECT_EQ(d.isPrivate, sensitivity >= 2) << sensitivity;
    }
    EXPECT_EQ(d.desc, "Report");
    EXPECT_EQ(d.dueDate, "03/05/2024");
    EXPECT_TRUE(d.completed);
    EXPECT_EQ(d.category, "Work");
    // The rows always listed.
    r->nStatus = 7;
    r->nTotalWork = 0;
    FillOLTaskDetail(r.get(), &d);
    // The task is marked complete, yet the status row reads "Unknown", because it follows the
    // status number alone. Total work is listed even at 0, whereas the ordinal and the percentage,
    // also 0 here, have no rows.
    EXPECT_EQ(d.misc, (Rows{{"Reminder Set", "No"}, {"Status", "Unknown"}, {"Team Task", "No"}, {"Total Work", "0"}}));

    // Every row.
    qb::CopyText(r->szCardData, "card");
    qb::CopyText(r->szMileage, "12 km");
    // The ordinal and the percentage now differ from 0, which is what brings their rows into the
    // list.
    r->nOrdinal = 3;
    r->nPercentComplete = 50;
    r->bReminderSet = 1;
    r->dtReminderTime = kMarch5Noon;
    r->bReminderOverrideDefault = 1;
    r->bReminderPlaySound = 1;
    qb::CopyText(r->szReminderSoundFile, "ding.wav");
    qb::CopyText(r->szRole, "Owner");
    // Two days before March 5 is March 3, shown as a date without the noon time. The modification
    // time, one day later than noon on March 5, keeps its clock time.
    r->dtStartDate = kMarch5Noon - 2;
    r->nStatus = 1;
    r->bTeamTask = 1;
    r->nTotalWork = 90;
    r->dtCreationTime = kMarch5Noon;
    r->dtLastModificationTime = kMarch5Noon + 1;
    FillOLTaskDetail(r.get(), &d);
    EXPECT_EQ(d.misc, (Rows{{"Card Data", "card"},
                            {"Mileage", "12 km"},
                            {"Ordinal", "3"},
                            {"Percent Completed", "50"},
                            {"Reminder Set", "Yes"},
                            {"Reminder Time", "12:00:00"},
                            {"Reminder Override Default", "Yes"},
                            {"Reminder Play Sound", "Yes"},
                            {"Reminder Sound File", "ding.wav"},
                            {"Role", "Owner"},
                            {"Start Date", "03/03/2024"},
                            {"Status", "In Progress"},
                            {"Team Task", "Yes"},
                            {"Total Work", "90"},
                            {"Creation Time", "03/05/2024 12:00:00"},
                            {"Last Modification Time", "03/06/2024 12:00:00"}}));

    // No sound: neither the sound file.
    r->bReminderPlaySound = 0;
    // The sound file name is still in the record. Its row has to depend on the play flag, not on
    // whether the text is empty.
    FillOLTaskDetail(r.get(), &d);
    // In the full list above index 7 is the play flag, 8 the sound file and 9 the role. With the
    // file row gone the role moves up from 9 to 8, and the rows before it keep their places.
    EXPECT_EQ(d.misc[7], (DetailRow{"Reminder Play Sound", "No"}));
    EXPECT_EQ(d.misc[8], (DetailRow{"Role", "Owner"}));
}

TEST(OutlookNoteDetail, AColourRowOnlyForNamedColours) {
    // A null name marks a colour number that must give no row. The named range is 0 to 4, so 5 and
    // -1 test both sides of it.
    const std::pair<int32_t, const char*> cases[] = {{0, "Blue"},  {1, "Green"}, {2, "Pink"}, {3, "Yellow"},
                                                     {4, "White"}, {5, nullptr}, {-1, nullptr}};
    for (const auto& [color, name] : cases) {
        auto r = Zeroed<tagOlNoteRec>();
        r->nColor = color;
        qb::CopyText(r->szBody, "Buy milk\r\nand bread");
        qb::CopyText(r->szSubject, "Buy milk");
        qb::CopyText(r->szCategories, "Home");
        NoteDetailData d;
        FillOLNoteDetail(r.get(), &d);
        EXPECT_EQ(d.notes, "Buy milk\r\nand bread");
        // The expected list is built in display order. The colour goes between subject and
        // category, so a missing colour must close the gap and leave no blank row.
        Rows expected{{"Subject", "Buy milk"}};
        if (name) expected.push_back({"Color", name});
        expected.push_back({"Category", "Home"});
        EXPECT_EQ(d.misc, expected) << color;
    }
}

TEST(OutlookDetail, NothingIsFilledWithoutARecord) {
    OLAddrDetailData a;
    DateDetailData d;
    TaskDetailData t;
    NoteDetailData n;
    // The target is valid in these four calls, so the false result comes from the null record
    // alone.
    EXPECT_FALSE(FillOLAddrDetail(nullptr, &a));
    EXPECT_FALSE(FillOLDateDetail(nullptr, &d));
    EXPECT_FALSE(FillOLTaskDetail(nullptr, &t));
    EXPECT_FALSE(FillOLNoteDetail(nullptr, &n));
}

TEST(OutlookDetail, OnlyABlobOfThePrivateRecordsSizeIsRead) {
    auto priv = Zeroed<tagOlTaskRec>();
    tagCommTaskRec rec{};
    // A record that is entirely zero has neither a blob nor a size, and the answer has to be null.
    EXPECT_EQ(OutlookPrivateOf(&rec), nullptr);
    rec.pBlob = priv.get();
    // The size is what identifies the blob. It must equal that of the task record exactly, and
    // then the very same pointer comes back, not a copy.
    rec.dwBlobSize = sizeof(tagOlTaskRec);
    EXPECT_EQ(OutlookPrivateOf(&rec), priv.get());
    // The MAPI agents' records borrow a transfer record (size 0).
    rec.dwBlobSize = 0;
    EXPECT_EQ(OutlookPrivateOf(&rec), nullptr);
    // The pointer is still valid here, but the size is that of a note record, so a task must not
    // be read from it. The check relies on the two record types differing in size.
    rec.dwBlobSize = sizeof(tagOlNoteRec);
    EXPECT_EQ(OutlookPrivateOf(&rec), nullptr);
    // The cast picks the overload for notes, since null by itself has no record type.
    EXPECT_EQ(OutlookPrivateOf(static_cast<const tagCommNoteRec*>(nullptr)), nullptr);
}

}  // namespace
