// What the Lotus Notes detail views show, worked out without a window from
// the Notes records the connectors attach to their common records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/core/pim/LNDetail.h"
#include "platform/win/strutil.h"
#include "tests/support/Records.h"

namespace {

using qb::core::DateDetailData;
using qb::core::DetailRow;
using qb::test::Ole;
using qb::test::Zeroed;

using Rows = std::vector<DetailRow>;

TEST(LotusDetail, TheNotesRecordOfACommonRecord) {
    auto native = Zeroed<tagCxLNDateRec>();
    tagCommDateRec rec{};
    // The common record only points at the Notes record, which native keeps alive. LNRecordOf
    // returns that same pointer, not a copy.
    rec.pBlob = native.get();
    rec.nSource = kSourceDomino;
    EXPECT_EQ(qb::core::LNRecordOf(&rec), native.get());
    // Another PIM's record, an owned blob, no blob, no record: none.
    tagCommDateRec other = rec;
    other.nSource = kSourceACT;
    tagCommDateRec owned = rec;
    owned.dwBlobSize = sizeof(tagCxLNDateRec);
    tagCommDateRec empty = rec;
    empty.pBlob = nullptr;
    // The cast gives the null the same pointer type as the other entries; a bare nullptr would
    // stop the compiler from deducing the list's type.
    for (const tagCommDateRec* r : {&other, &owned, &empty, static_cast<tagCommDateRec*>(nullptr)})
        EXPECT_EQ(qb::core::LNRecordOf(r), nullptr);
    tagCommAddrRec contact{};
    auto person = Zeroed<tagCxLNAddrRec>();
    contact.pBlob = person.get();
    // Contacts hold their source in nSourceType, where calendar records use nSource.
    contact.nSourceType = kSourceDomino;
    EXPECT_EQ(qb::core::LNRecordOf(&contact), person.get());
    // A null record is refused with false, and the null target is not written to.
    EXPECT_FALSE(qb::core::FillLNAddrDetail(nullptr, nullptr));
}

TEST(LotusDetail, AContactsPhonesAddressesCustomValuesAndMiscRows) {
    auto r = Zeroed<tagCxLNAddrRec>();
    qb::CopyText(r->szDisplayName, "Ann Lee");
    qb::CopyText(r->szCompanyName, "Lee & Partner");
    qb::CopyText(r->szJobTitle, "Owner");
    qb::CopyText(r->szMobilePhone, "+49 171 1");
    qb::CopyText(r->szBusinessEmail, "ann@lee.example");
    // Despite the field's name an e-mail address is stored here; the expected phone rows below
    // prove that it is not shown.
    qb::CopyText(r->szAssistantPhone, "third@lee.example");  // the third e-mail: no row
    qb::CopyText(r->szHomeStreet, "Hauptstr. 5\r\nHinterhaus");
    qb::CopyText(r->szHomeCity, "Berlin");
    qb::CopyText(r->szOtherPostal, "10117");
    qb::CopyText(r->szCustomValue[2], "Gold");
    qb::CopyText(r->szMiddleName, "B.");
    qb::CopyText(r->szChildrenNames, "Max");
    qb::CopyText(r->szCategory, "Business");
    qb::CopyText(r->szNote, "Met at the fair");
    r->dtBirthDate = Ole(1925, 4, 3);  // before the date texts' window
    r->dtAnniversary = Ole(2001, 6, 9);
    qb::core::LNAddrDetailData d;
    // A row from an earlier fill. It must disappear, because the same detail data can be filled
    // more than once.
    d.misc.push_back({"left over"});
    ASSERT_TRUE(qb::core::FillLNAddrDetail(r.get(), &d));
    EXPECT_EQ(d.displayName, "Ann Lee");
    EXPECT_EQ(d.company, "Lee & Partner");
    EXPECT_EQ(d.title, "Owner");
    EXPECT_EQ(d.notes, "Met at the fair");
    // Fields without text give no row, so just two of the possible phone rows remain, in their
    // fixed order.
    EXPECT_EQ(d.phones, (Rows{{"Mobile Phone", "+49 171 1"}, {"Work Email", "ann@lee.example"}}));
    EXPECT_EQ(d.home, (qb::core::DetailAddress{"Hauptstr. 5\r\nHinterhaus", "Berlin", "", "", ""}));
    // A single filled part is enough for an address: the postal code lands in the fourth position
    // and the others stay empty.
    EXPECT_EQ(d.other, (qb::core::DetailAddress{"", "", "", "10117", ""}));
    EXPECT_EQ(d.work, qb::core::DetailAddress{});
    // Fatal on purpose, since the loop below indexes ten entries.
    ASSERT_EQ(d.custom.size(), 10u);
    // Unlike the phones, the custom values always fill ten rows, and a blank one reads [Empty].
    // Rows are numbered from 1, so szCustomValue[2] appears as row 3.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(d.custom[i], (DetailRow{std::to_string(i + 1), i == 2 ? "Gold" : "[Empty]"})) << i;
    // Birthday and anniversary come last, written as month/day/year: 3 April 1925 becomes
    // 04/03/1925.
    EXPECT_EQ(d.misc, (Rows{{"Middle/Initial", "B."},
                            {"Children", "Max"},
                            {"Category", "Business"},
                            {"Birthday", "04/03/1925"},
                            {"Anniversary", "06/09/2001"}}));
}

TEST(LotusDetail, EveryPhoneAndMiscRowInItsOrder) {
    auto r = Zeroed<tagCxLNAddrRec>();
    // The size is kept next to the pointer because sizeof on a char* would give the size of the
    // pointer, not of the field.
    const struct {
        char* field;
        size_t size;
    } phones[] = {{r->szPrimaryPhone, sizeof r->szPrimaryPhone},     {r->szBusinessPhone, sizeof r->szBusinessPhone},
                  {r->szHomePhone, sizeof r->szHomePhone},           {r->szMobilePhone, sizeof r->szMobilePhone},
                  {r->szBusinessFax, sizeof r->szBusinessFax},       {r->szHomeFax, sizeof r->szHomeFax},
                  {r->szPager, sizeof r->szPager},                   {r->szBusinessEmail, sizeof r->szBusinessEmail},
                  {r->szPersonalEmail, sizeof r->szPersonalEmail},   {r->szBusinessEmail2, sizeof r->szBusinessEmail2},
                  {r->szPersonalEmail2, sizeof r->szPersonalEmail2}};
    int n = 0;
    // Each field receives its position as text, p0 to p10. In the expected rows the numbers
    // therefore run upward, and a swapped pair of labels or fields stands out at once.
    for (const auto& p : phones) std::snprintf(p.field, p.size, "p%d", n++);
    // Listed in the order of the expected rows. A new row in the view needs its field at the same
    // place in this list.
    char* misc[] = {r->szFirstName,  r->szMiddleName,       r->szLastName,    r->szSuffix,      r->szDepartment,
                    r->szLocation,   r->szAssistantName,    r->szManagerName, r->szInstantMessenger, r->szWebSite,
                    r->szBlogSite,   r->szSpouseName,       r->szChildrenNames, r->szCategory};
    n = 0;
    // The longest text is m13, four bytes with its terminator, so snprintf writes far less than
    // the bound of 32.
    for (char* m : misc) std::snprintf(m, 32, "m%d", n++);
    qb::core::LNAddrDetailData d;
    ASSERT_TRUE(qb::core::FillLNAddrDetail(r.get(), &d));
    EXPECT_EQ(d.phones, (Rows{{"Primary Phone", "p0"},
                              {"Work Phone", "p1"},
                              {"Home Phone", "p2"},
                              {"Mobile Phone", "p3"},
                              {"Work Fax", "p4"},
                              {"Home Fax", "p5"},
                              {"Pager", "p6"},
                              {"Work Email", "p7"},
                              {"Personal Email", "p8"},
                              {"Work Email 2", "p9"},
                              {"Personal Email 2", "p10"}}));
    // Both dates are zero in this record, so no Birthday or Anniversary row follows the category.
    EXPECT_EQ(d.misc, (Rows{{"First Name", "m0"},
                            {"Middle/Initial", "m1"},
                            {"Last Name", "m2"},
                            {"Suffix", "m3"},
                            {"Department", "m4"},
                            {"Location", "m5"},
                            {"Assistant Name", "m6"},
                            {"Manager Name", "m7"},
                            {"Instant Messenger", "m8"},
                            {"Website", "m9"},
                            {"Blog Site", "m10"},
                            {"Spouse", "m11"},
                            {"Children", "m12"},
                            {"Category", "m13"}}));
}

TEST(LotusDetail, TheRecurrencePageByRepeatUnit) {
    using Recur = DateDetailData::Recur;
    using By = DateDetailData::By;
    // The unit is read without regard to case. For weeks the adjust text is a bit mask with Sunday
    // as bit 0: 34 = 32 + 2 = 0x22 sets bits 5 and 1, Friday and Monday, and 127 sets all seven.
    // For months the unit itself tells date (MD) from day (mp), and the adjust number must not
    // leak into weekDays.
    const struct {
        const char* repeats;
        const char* unit;
        const char* adjust;
        Recur recur;
        uint8_t weekDays;
        By monthBy;
    } cases[] = {
        {"1", "D", "", Recur::Daily, 0, By::None},
        {"1", "w", "34", Recur::Weekly, 0x22, By::None},  // Monday and Friday
        {"1", "W", "127", Recur::Weekly, 0x7F, By::None},
        {"1", "MD", "15", Recur::Monthly, 0, By::Date},
        {"1", "mp", "2", Recur::Monthly, 0, By::Day},
        {"1", "Y", "", Recur::Yearly, 0, By::None},
        {"1", "X", "", Recur::None, 0, By::None},  // a unit without a page
        {"", "W", "2", Recur::None, 0, By::None},  // not repeating
        {"0", "D", "", Recur::None, 0, By::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.repeats) + "/" + c.unit);
        auto r = Zeroed<tagCxLNDateRec>();
        qb::CopyText(r->szRepeats, c.repeats);
        qb::CopyText(r->szRepeatUnit, c.unit);
        qb::CopyText(r->szRepeatAdjust, c.adjust);
        // Set in every case, also the ones that do not repeat, to prove that the interval is then
        // left blank.
        qb::CopyText(r->szRepeatInterval, "3");
        DateDetailData d;
        ASSERT_TRUE(qb::core::FillLNDateDetail(r.get(), &d));
        EXPECT_EQ(d.recur, c.recur);
        EXPECT_EQ(d.weekDays, c.weekDays);
        EXPECT_EQ(d.monthBy, c.monthBy);
        // Stays None even for the yearly unit.
        EXPECT_EQ(d.yearBy, By::None);
        const bool repeating = std::string(c.repeats) == "1";
        // Depends on szRepeats alone: the unit X has no page of its own, yet its interval 3 is
        // still shown.
        EXPECT_EQ(d.interval, repeating ? "3" : "");
        // The range goes with every repeating entry, whatever its unit.
        EXPECT_EQ(d.hasRange, repeating);
        // None of the cases sets dtRepeatUntil, so the range has no end date.
        EXPECT_FALSE(d.endBy);
    }
}

TEST(LotusDetail, ACalendarEntry) {
    auto r = Zeroed<tagCxLNDateRec>();
    qb::CopyText(r->szSubject, "Team meeting");
    qb::CopyText(r->szLocation, "Room 4.12");
    qb::CopyText(r->szBody, "Bring the numbers.");
    qb::CopyText(r->szRepeats, "1");
    qb::CopyText(r->szRepeatUnit, "W");
    qb::CopyText(r->szRepeatAdjust, "2");
    // An until date turns on endBy and supplies recurEnd.
    r->dtRepeatUntil = Ole(2025, 6, 30);
    qb::CopyText(r->szResources, "Beamer");
    qb::CopyText(r->szEndTimeZone, "Z=-1$DO=1");
    r->bPrivate = 1;
    qb::CopyText(r->szAppointmentType, "2");
    r->dtStartDateTime = Ole(2025, 3, 3, 10, 0);
    r->dtEndDateTime = Ole(2025, 3, 3, 11, 30);
    // Disagrees with dtStartDateTime on purpose: the expected start is 10:00:00, not 07:00:00.
    r->dtStartTime = Ole(1999, 1, 1, 7, 0);  // the date-time wins
    DateDetailData d;
    ASSERT_TRUE(qb::core::FillLNDateDetail(r.get(), &d));
    EXPECT_EQ(d.desc, "Team meeting");
    EXPECT_EQ(d.location, "Room 4.12");
    EXPECT_EQ(d.notes, "Bring the numbers.");
    EXPECT_EQ(d.date, "03/03/2025");
    EXPECT_EQ(d.startTime, "10:00:00");
    EXPECT_EQ(d.endTime, "11:30:00");
    EXPECT_TRUE(d.isPrivate);
    // Not filled from a Notes entry.
    EXPECT_FALSE(d.allDay);
    EXPECT_FALSE(d.alarm);
    EXPECT_EQ(d.category, "");
    EXPECT_TRUE(d.endBy);
    EXPECT_EQ(d.recurEnd, "06/30/2025");
    // The time zone text is passed on unchanged, without being interpreted.
    EXPECT_EQ(d.misc, (Rows{{"Resources", "Beamer"}, {"End Time Zone", "Z=-1$DO=1"}}));

    // An entry kept in single date and time items shows them.
    auto single = Zeroed<tagCxLNDateRec>();
    single->dtStartDate = Ole(2025, 3, 12);
    // 30 December 1899 is day zero of OLE dates, so this value is a pure time of day: 14:15 is
    // 14.25 / 24 = 0.59375. The day shown has to come from dtStartDate.
    single->dtStartTime = Ole(1899, 12, 30, 14, 15);
    single->dtEndDate = Ole(2025, 3, 12);
    single->dtEndTime = Ole(1899, 12, 30, 15, 0);
    // Fills the same d again, so the weekly recurrence, the range and the misc rows of the first
    // entry must all be cleared.
    ASSERT_TRUE(qb::core::FillLNDateDetail(single.get(), &d));
    EXPECT_EQ(d.date, "03/12/2025");
    EXPECT_EQ(d.startTime, "14:15:00");
    EXPECT_EQ(d.endTime, "15:00:00");
    EXPECT_EQ(d.recur, DateDetailData::Recur::None);
    EXPECT_FALSE(d.hasRange);
    EXPECT_TRUE(d.misc.empty());
}

// A fixed "now" at noon on 10 March 2025, so that the completed checks do not depend on the day
// the test runs.
double Pinned() { return Ole(2025, 3, 10, 12, 0); }

TEST(LotusDetail, ATask) {
    CxLNTaskUtil::SetClock(Pinned);
    // Only 0 and 2 have a text of their own; 1 and numbers outside the range, such as 3 and -1,
    // read Normal.
    const struct {
        int32_t importance;
        const char* priority;
    } priorities[] = {{0, "High"}, {1, "Normal"}, {2, "Low"}, {3, "Normal"}, {-1, "Normal"}};
    for (const auto& p : priorities) {
        auto r = Zeroed<tagCxLNTaskRec>();
        r->nImportance = p.importance;
        qb::core::TaskDetailData d;
        ASSERT_TRUE(qb::core::FillLNTaskDetail(r.get(), &d));
        EXPECT_EQ(d.priority, p.priority) << p.importance;
    }
    // A task is completed once its end date is set and not later than now. The end at exactly
    // 12:00 counts, 12:01 does not yet, and 0 means no end date rather than a very old one.
    const struct {
        double end;
        bool completed;
    } ends[] = {{0, false}, {Ole(2025, 3, 10, 12, 0), true}, {Ole(2025, 3, 9), true}, {Ole(2025, 3, 10, 12, 1), false}};
    for (const auto& e : ends) {
        auto r = Zeroed<tagCxLNTaskRec>();
        r->dtEndDate = e.end;
        qb::core::TaskDetailData d;
        ASSERT_TRUE(qb::core::FillLNTaskDetail(r.get(), &d));
        EXPECT_EQ(d.completed, e.completed) << e.end;
    }
    // The clock is static and would stay pinned for later tests. What follows does not check
    // completed, so it no longer needs a fixed time.
    CxLNTaskUtil::SetClock(nullptr);

    auto r = Zeroed<tagCxLNTaskRec>();
    qb::CopyText(r->szSubject, "Tax return");
    qb::CopyText(r->szCategories, "Home");
    qb::CopyText(r->szBody, "Receipts in the blue folder");
    r->bPrivate = 1;
    // The time of day is dropped for the due date, while the start date below keeps it in its misc
    // row.
    r->dtDueDate = Ole(2040, 5, 31, 17, 0);
    r->dtStartDate = Ole(2025, 3, 1, 9, 0);
    qb::core::TaskDetailData d;
    ASSERT_TRUE(qb::core::FillLNTaskDetail(r.get(), &d));
    EXPECT_EQ(d.desc, "Tax return");
    EXPECT_EQ(d.category, "Home");
    EXPECT_EQ(d.notes, "Receipts in the blue folder");
    EXPECT_TRUE(d.isPrivate);
    EXPECT_EQ(d.dueDate, "05/31/2040");
    EXPECT_EQ(d.misc, (Rows{{"Start Time", "03/01/2025 09:00:00"}}));
    // Without a due date the text must be empty, neither day zero nor the 05/31/2040 that the
    // previous fill left in d.
    r->dtDueDate = 0;
    ASSERT_TRUE(qb::core::FillLNTaskDetail(r.get(), &d));
    EXPECT_EQ(d.dueDate, "");
}

TEST(LotusDetail, ANotebookEntry) {
    // The colour is written as at least six hex digits, padded with zeros: 255 becomes 0x0000FF.
    // Black is 0 and still gets its row, so zero does not mean "not set" here.
    const struct {
        int32_t colour;
        const char* text;
    } colours[] = {{255, "0x0000FF"}, {0, "0x000000"}, {0xFFFFFF, "0xFFFFFF"}};
    for (const auto& c : colours) {
        auto r = Zeroed<tagCxLNNoteRec>();
        r->nBorderColor = c.colour;
        qb::core::NoteDetailData d;
        ASSERT_TRUE(qb::core::FillLNNoteDetail(r.get(), &d));
        // The rest of the record is empty, so this also shows that blank texts and zero dates add
        // no rows.
        EXPECT_EQ(d.misc, (Rows{{"Border Color", c.text}}));
    }
    auto r = Zeroed<tagCxLNNoteRec>();
    qb::CopyText(r->szSubject, "Ideas");
    qb::CopyText(r->szCategories, "Work");
    qb::CopyText(r->szBody, "A shorter way to the station");
    // Three different dates, so that a mixed-up row is noticed. The diary date is shown as a day
    // only, the other two with their time down to the second.
    r->dtDiaryDate = Ole(2025, 2, 14);
    r->dtCreateTime = Ole(2025, 2, 14, 8, 30);
    r->dtEditTime = Ole(2025, 2, 15, 9, 45, 10);
    qb::core::NoteDetailData d;
    ASSERT_TRUE(qb::core::FillLNNoteDetail(r.get(), &d));
    EXPECT_EQ(d.notes, "A shorter way to the station");
    // Subject and categories appear as misc rows here, where a task has fields of its own for
    // them. The border row is present although no colour was set.
    EXPECT_EQ(d.misc, (Rows{{"Subject", "Ideas"},
                            {"Categories", "Work"},
                            {"Border Color", "0x000000"},
                            {"Diary Date", "02/14/2025"},
                            {"Create Time", "02/14/2025 08:30:00"},
                            {"Edit Time", "02/15/2025 09:45:10"}}));
}

}  // namespace
