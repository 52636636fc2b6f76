// The Outlook calendar utility against the stand-in Outlook.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "common/outlook/OlDate.h"
#include "platform/win/strutil.h"
#include "tests/outlook/OutlookTestSupport.h"

namespace {

using namespace qb::standin;
using qb::test::Calls;
using qb::test::LastPut;
using qb::test::Ole;
using qb::test::St;
using qb::test::CopyAt;
using qb::test::Zeroed;

// These ids must match the seed file that SeedFile() loads. The tests compare them with the id in
// the private record and look the stored items up by them.
constexpr const char* kDentist = "00000000BBBB000000000000000000000000000001";
constexpr const char* kHoliday = "00000000BBBB000000000000000000000000000002";

class OutlookCalendar : public qb::test::OutlookTest {
protected:
    // Whatever is not set here stays zero, so a new record starts without a private blob, an alarm
    // or the all-day flag. A test that wants one of these sets it afterwards.
    static std::unique_ptr<tagCommDateRec> Event(const char* what, SYSTEMTIME start, SYSTEMTIME end) {
        auto rec = Zeroed<tagCommDateRec>();
        qb::CopyText(rec->szDescription, what);
        rec->stStart = start;
        rec->stEnd = end;
        return rec;
    }
    // In the cases below unit 1 is minutes, 2 hours and 3 days. Both flags are set whatever the
    // amount, so an amount of 0 still goes through as an alarm with a lead time.
    static void Alarm(tagCommDateRec& rec, int amount, int unit) {
        rec.nAlarm = 1;
        rec.nAlarmAdvanceSet = 1;
        rec.nAlarmAdvance = amount;
        rec.nAlarmAdvanceUnit = unit;
    }
};

TEST_F(OutlookCalendar, LoadsAppointments) {
    SeedFile();
    OlDateUtil u;
    ASSERT_TRUE(u.LoadAll());
    ASSERT_EQ(u.GetDataMgr()->GetRecCount(), 2);
    const tagCommDateRec* dentist = u.GetDataMgr()->GetRecAt(0);
    EXPECT_STREQ(dentist->szDescription, "Dentist");
    EXPECT_STREQ(dentist->szLocation, "Main Street 5");
    EXPECT_EQ(dentist->stStart.wHour, 9);
    EXPECT_EQ(dentist->stStart.wMinute, 30);
    // SYSTEMTIME counts weekdays from Sunday as 0, so 2 is a Tuesday.
    EXPECT_EQ(dentist->stStart.wDayOfWeek, 2);
    EXPECT_EQ(dentist->nDuration, 30);
    EXPECT_EQ(dentist->nAlarm, 1);
    EXPECT_EQ(dentist->nAlarmAdvance, 15);
    EXPECT_EQ(dentist->nAlarmAdvanceUnit, 1);
    EXPECT_EQ(dentist->Repeat.nType, kRepeatNone);
    EXPECT_EQ(dentist->nSource, 3);
    // The blob carries the utility's private record behind the common one. Its size is asserted
    // before a field is read through the cast pointer.
    const auto* priv = static_cast<const tagOlDateRec*>(dentist->pBlob);
    ASSERT_EQ(dentist->dwBlobSize, sizeof(tagOlDateRec));
    EXPECT_STREQ(priv->szEntryID, kDentist);
    EXPECT_STREQ(priv->szFolderName, "Calendar");
    // No recurrence is -1 and not 0, because 0 is a real recurrence type:
    // RecurrenceGoesOutAndComesBack writes a pattern with it.
    EXPECT_EQ(priv->Recurrence.nRecurrenceType, -1);
    const tagCommDateRec* holiday = u.GetDataMgr()->GetRecAt(1);
    EXPECT_EQ(holiday->nAllDay, 1);
    EXPECT_EQ(holiday->nDuration, 1440);  // a whole day, not 0
    EXPECT_STREQ(holiday->szCategory, "Private");
}

TEST_F(OutlookCalendar, ReminderFormByVersionClass) {
    struct Case {
        const char* version;
        bool minutes;  // written as minutes before the start, else as the reminder time
    } cases[] = {{"12.0.4518.1014", true}, {"16.0.4266.1001", true}, {"14.0.1.0", true},
                 {"11.0.8217.0", false},   {"9.0.0.2711", false},    {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The version has to be in place before the utility is made, since it is read when a
        // connection starts. The utility ends with each round, so the next round connects anew and
        // sees its own version.
        SetOutlookVersion(c.version);
        OlDateUtil u;
        auto rec = Event("Dentist", St(2024, 3, 5, 9, 30), St(2024, 3, 5, 10, 0));
        Alarm(*rec, 30, 1);
        // Emptying the journal here keeps the puts of earlier rounds out of LastPut, which the
        // null checks below depend on.
        olapp::ClearJournal();
        ASSERT_TRUE(u.AddRecord(rec.get()));
        const auto* minutes = LastPut("AppointmentItem", "ReminderMinutesBeforeStart");
        const auto* when = LastPut("AppointmentItem", "ReminderTime");
        if (c.minutes) {
            ASSERT_NE(minutes, nullptr);
            EXPECT_EQ(minutes->number, 30);
            EXPECT_EQ(when, nullptr);
        } else {
            ASSERT_NE(when, nullptr);
            // An OLE date counts in days, so 1e-7 allows for a rounding error of just under 9
            // milliseconds. The expected time is 09:30 less 30 minutes.
            EXPECT_NEAR(when->number, Ole(2024, 3, 5, 9, 0), 1e-7);
            EXPECT_EQ(minutes, nullptr);
        }
        // Whichever property was written, the stored item ends up with the same lead: a reminder
        // time of 09:00 for a 09:30 start is kept as 30 minutes.
        const OlItem stored = Item(static_cast<const tagOlDateRec*>(rec->pBlob)->szEntryID);
        EXPECT_EQ(stored.Int("ReminderMinutesBeforeStart"), 30);
        EXPECT_EQ(stored.Int("ReminderSet"), 1);
        // AddRecord hangs a private record on pBlob. The unique_ptr releases only the common
        // record, so the blob is freed by hand.
        std::free(rec->pBlob);
    }
}

// A lead time comes back in the largest unit that fits at least once, and the remainder is
// dropped: 90 minutes become 1 hour, 1439 become 23 hours, 1440 become 1 day, and 59 stay minutes.
TEST_F(OutlookCalendar, LeadTimesReadBackInTheirUnits) {
    struct Case {
        int minutes;
        int amount;
        int unit;
    } cases[] = {{120, 2, 2}, {90, 1, 2}, {4320, 3, 3}, {45, 45, 1}, {59, 59, 1}, {1439, 23, 2}, {1440, 1, 3}};
    std::string fixture;
    for (const Case& c : cases) {
        fixture += "[Appointment]\nSubject = R" + std::to_string(c.minutes) +
                   "\nStart = 2024-03-05 09:30\nEnd = 2024-03-05 10:00\nReminderSet = 1\nReminderMinutesBeforeStart = " +
                   std::to_string(c.minutes) + "\n";
    }
    Seed(fixture);
    for (const char* version : {"16.0.1.1", "11.0.1.1"}) {  // minutes, and the reminder time
        SCOPED_TRACE(version);
        SetOutlookVersion(version);
        OlDateUtil u;
        ASSERT_TRUE(u.LoadAll());
        int k = 0;
        for (const Case& c : cases) {
            // Records are expected in the order in which the fixture lists the appointments, so
            // the running index pairs each record with its case.
            const tagCommDateRec* r = u.GetDataMgr()->GetRecAt(k++);
            EXPECT_EQ(r->nAlarmAdvanceSet, 1) << c.minutes;
            EXPECT_EQ(r->nAlarmAdvance, c.amount) << c.minutes;
            EXPECT_EQ(r->nAlarmAdvanceUnit, c.unit) << c.minutes;
        }
    }
}

TEST_F(OutlookCalendar, ReminderWritesForEachUnit) {
    struct Case {
        int amount;
        int unit;
        int minutes;        // minutes before the start
        double reminderAt;  // the reminder time written with version class 3 or less
    } cases[] = {
        {30, 1, 30, Ole(2024, 3, 5, 9, 0)},
        {2, 2, 120, Ole(2024, 3, 5, 7, 30)},
        {2, 3, 2880, Ole(2024, 3, 3, 9, 30)},
        {3, 9, 15, Ole(2024, 3, 5, 9, 25)},  // unknown unit: 15 minutes, the time 5 minutes before
        {0, 1, 0, Ole(2024, 3, 5, 9, 25)},   // no amount: the time 5 minutes before
    };
    for (const char* version : {"16.0.1.1", "11.0.1.1"}) {
        SetOutlookVersion(version);
        OlDateUtil u;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(version) + " unit " + std::to_string(c.unit));
            auto rec = Event("Check", St(2024, 3, 5, 9, 30), St(2024, 3, 5, 10, 0));
            Alarm(*rec, c.amount, c.unit);
            auto priv = Zeroed<tagOlDateRec>();
            // This only converts between the two record forms; no item is written. 2 days, for
            // example, become 2880 minutes, and for the older versions also 09:30 on 3 March.
            ASSERT_TRUE(u.FromCommRec(rec.get(), priv.get()));
            EXPECT_EQ(priv->bReminderSet, 1);
            EXPECT_EQ(priv->nReminderMinutesBeforeStart, c.minutes);
            // The minutes are filled in for both versions, the reminder time only for classes up
            // to 3. Version 11 is class 3 and takes this branch; version 16 is class 6 and must
            // leave the time at 0.
            if (OlBaseUtil::GetOutlookVersionClass() <= 3) {
                EXPECT_NEAR(priv->dtReminderTime, c.reminderAt, 1e-7);
            } else {
                EXPECT_EQ(priv->dtReminderTime, 0.0);
            }
        }
    }
}

TEST_F(OutlookCalendar, ReminderTimeAndDurationOverTheFullDates) {
    SetOutlookVersion("11.0.8217.0");
    OlDateUtil u;
    // A reminder 30 minutes before 00:10 is at 23:40 the day before.
    auto rec = Event("Night train", St(2024, 3, 5, 0, 10), St(2024, 3, 5, 6, 0));
    Alarm(*rec, 30, 1);
    auto priv = Zeroed<tagOlDateRec>();
    ASSERT_TRUE(u.FromCommRec(rec.get(), priv.get()));
    EXPECT_NEAR(priv->dtReminderTime, Ole(2024, 3, 4, 23, 40), 1e-7);
    // 2024 is a leap year, so two days before 1 March is 28 February, with the 29th in between.
    rec->stStart = St(2024, 3, 1, 9, 0);
    Alarm(*rec, 2, 3);
    ASSERT_TRUE(u.FromCommRec(rec.get(), priv.get()));
    EXPECT_NEAR(priv->dtReminderTime, Ole(2024, 2, 28, 9, 0), 1e-7);

    // The length comes from full dates, not from clock times alone: 5 March 09:00 to 7 March 09:30
    // is 2 * 1440 + 30 = 2910 minutes. An all-day event that starts and ends on the same date
    // still counts as one day, and an end before the start gives 0 instead of a negative length.
    struct Case {
        SYSTEMTIME start, end;
        int allDay;
        int minutes;
    } cases[] = {
        {St(2024, 3, 5, 9, 30), St(2024, 3, 5, 10, 0), 0, 30},
        {St(2024, 3, 5, 22, 0), St(2024, 3, 6, 1, 0), 0, 180},
        {St(2024, 3, 5, 9, 0), St(2024, 3, 7, 9, 30), 0, 2910},
        {St(2024, 12, 31, 23, 0), St(2025, 1, 1, 1, 0), 0, 120},
        {St(2024, 7, 1), St(2024, 7, 2), 1, 1440},
        {St(2024, 7, 1), St(2024, 7, 1), 1, 1440},
        {St(2024, 3, 5, 10, 0), St(2024, 3, 5, 9, 0), 0, 0},
    };
    for (const Case& c : cases) {
        auto e = Event("E", c.start, c.end);
        e->nAllDay = c.allDay;
        auto p = Zeroed<tagOlDateRec>();
        ASSERT_TRUE(u.FromCommRec(e.get(), p.get()));
        EXPECT_EQ(p->nDuration, c.minutes) << c.start.wDay << " " << c.start.wHour;
        if (!c.allDay) {
            auto back = Zeroed<tagCommDateRec>();
            ASSERT_TRUE(u.ToCommRec(p.get(), back.get()));
            EXPECT_EQ(back->nDuration, c.minutes);
        }
    }

    // Outlook keeps the length: the end follows from start and duration.
    auto late = Event("Late show", St(2024, 3, 5, 22, 0), St(2024, 3, 6, 1, 0));
    ASSERT_TRUE(u.AddRecord(late.get()));
    OlItem stored = Item(static_cast<const tagOlDateRec*>(late->pBlob)->szEntryID);
    EXPECT_EQ(stored.Int("Duration"), 180);
    EXPECT_NEAR(stored.Date("End"), Ole(2024, 3, 6, 1, 0), 1e-7);
    std::free(late->pBlob);

    auto allDay = Event("Holiday", St(2024, 7, 1), St(2024, 7, 1));
    allDay->nAllDay = 1;
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(allDay.get()));
    // Start and end are the same date here, so the 1440 shows that the whole-day rule also reaches
    // the item itself. The pointer is asserted first because the next line reads through it.
    ASSERT_NE(LastPut("AppointmentItem", "Duration"), nullptr);
    EXPECT_EQ(LastPut("AppointmentItem", "Duration")->number, 1440);
    EXPECT_EQ(LastPut("AppointmentItem", "End"), nullptr);  // Outlook derives it
    std::free(allDay->pBlob);
}

TEST_F(OutlookCalendar, RecurrenceGoesOutAndComesBack) {
    OlDateUtil u;
    auto rec = Event("Standup", St(2024, 3, 4, 9, 0), St(2024, 3, 4, 9, 15));
    rec->Repeat.nType = kRepeatWeekly;
    rec->Repeat.nInterval = 1;
    // The bits are Monday, Wednesday and Friday in Outlook's weekday mask, and 2 + 8 + 32 = 42 is
    // the value expected in the pattern below.
    rec->Repeat.nWeekDays = 2 | 8 | 32;
    rec->Repeat.bHasEnd = 1;
    rec->Repeat.stEndDate = St(2024, 12, 20);
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(rec.get()));
    // The whole list is compared, order included. RecurrenceType has to come first, because in
    // Outlook it decides which of the other pattern properties apply.
    EXPECT_EQ(olapp::Writes("RecurrencePattern"),
              (std::vector<std::string>{"RecurrenceType=1", "Interval=1", "DayOfWeekMask=42", "PatternEndDate=12/20/2024"}));
    // The id is copied into a string before the blob that holds it is freed. The common record
    // itself stays in use, as its Repeat is compared after the reload.
    std::string id = static_cast<const tagOlDateRec*>(rec->pBlob)->szEntryID;
    std::free(rec->pBlob);
    OlItem stored = Item(id);
    EXPECT_EQ(stored.Int("IsRecurring"), 1);
    EXPECT_EQ(stored.Int("DayOfWeekMask"), 42);

    ASSERT_TRUE(u.LoadAll());
    const tagCommDateRec* back = u.GetDataMgr()->GetRecAt(0);
    EXPECT_TRUE(IsSameRepeat(back->Repeat, rec->Repeat));
    EXPECT_EQ(back->Repeat.bHasEnd, 1);
    EXPECT_EQ(back->Repeat.stEndDate.wDay, 20);

    // A yearly event goes out without an interval and comes back with 1.
    auto yearly = Event("Birthday", St(2024, 5, 17), St(2024, 5, 18));
    yearly->nAllDay = 1;
    yearly->Repeat.nType = kRepeatYearlyByDate;
    yearly->Repeat.nInterval = 2;
    yearly->Repeat.nDayOfMonth = 17;
    yearly->Repeat.nMonth = 5;
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(yearly.get()));
    EXPECT_EQ(olapp::Writes("RecurrencePattern"),
              (std::vector<std::string>{"RecurrenceType=5", "DayOfMonth=17", "MonthOfYear=5"}));
    std::free(yearly->pBlob);
    // Loading again replaces the earlier records and does not append to them: with the standup at
    // 0, the birthday is at 1.
    ASSERT_TRUE(u.LoadAll());
    EXPECT_EQ(u.GetDataMgr()->GetRecAt(1)->Repeat.nType, kRepeatYearlyByDate);
    EXPECT_EQ(u.GetDataMgr()->GetRecAt(1)->Repeat.nInterval, 1);
    EXPECT_EQ(u.GetDataMgr()->GetRecAt(1)->Repeat.bHasEnd, 0);

    // A pattern end date of 0 or 1.0 is not written.
    for (double end : {0.0, 1.0}) {
        auto priv = Zeroed<tagOlDateRec>();
        priv->Recurrence.nRecurrenceType = 0;
        priv->Recurrence.nInterval = 3;
        priv->Recurrence.dtPatternEndDate = end;
        // A bare item is made through the folder's Items collection so that WriteItem can be run
        // on a private record filled by hand, without FromCommRec choosing the end date.
        std::unique_ptr<CDispCmd> items, item;
        ASSERT_TRUE(qb::outlook::GetObject(*u.GetRootFolder(), u"Items", &items));
        ASSERT_TRUE(qb::outlook::CallObject(*items, u"Add", 1, &item));
        olapp::ClearJournal();
        ASSERT_TRUE(u.WriteItem(item.get(), priv.get()));
        EXPECT_EQ(olapp::Writes("RecurrencePattern"), (std::vector<std::string>{"RecurrenceType=0", "Interval=3"}));
    }
}

TEST_F(OutlookCalendar, LongTextsArriveCutAndSurviveAnUpdate) {
    std::string body(9000, 'b');
    std::string category(70, 'c');
    Seed("[Appointment]\nEntryID = A1\nSubject = Offsite\nStart = 2024-04-10 09:00\nEnd = 2024-04-10 17:00\n"
         "Body = " + body + "\nCategories = " + category + "\n");
    OlDateUtil u;
    ASSERT_TRUE(u.LoadAll());
    auto rec = CopyAt(u, 0);
    // The common record keeps 8191 characters of the note and 63 of the category, so the 9000 and
    // 70 characters in the store arrive shortened.
    EXPECT_EQ(std::string(rec->szNote), body.substr(0, 8191));
    EXPECT_EQ(std::string(rec->szCategory), category.substr(0, 63));
    qb::CopyText(rec->szLocation, "Lake house");
    // Only the location differs from what was loaded. The shortened note and category must not be
    // taken for edits, or this update would overwrite the full texts in Outlook with their cut
    // copies.
    ASSERT_TRUE(u.UpdateRecord(rec.get(), 0));
    OlItem stored = Item("A1");
    EXPECT_EQ(stored.Text("Location"), "Lake house");
    EXPECT_EQ(stored.Text("Body"), body);
    EXPECT_EQ(stored.Text("Categories"), category);
    // A note that really differs is written, and it replaces the whole long body.
    qb::CopyText(rec->szNote, "Agenda follows");
    ASSERT_TRUE(u.UpdateRecord(rec.get(), 0));
    EXPECT_EQ(Item("A1").Text("Body"), "Agenda follows");
}

TEST_F(OutlookCalendar, UpdatesFindTheirItemAndReportFailures) {
    SeedFile();
    OlDateUtil u;
    ASSERT_TRUE(u.LoadAll());
    // The order is turned round after loading, so position 1 now holds the dentist. The update
    // reaches the holiday only if it goes by the entry id. CopyAt drops the blob, so that id has
    // to come from the manager's record at index 1.
    olapp::SetItemOrder(olapp::ItemOrder::Reversed);
    auto holiday = CopyAt(u, 1);
    qb::CopyText(holiday->szLocation, "Lisbon");
    ASSERT_TRUE(u.UpdateRecord(holiday.get(), 1));
    EXPECT_EQ(Item(kHoliday).Text("Location"), "Lisbon");
    EXPECT_EQ(Item(kDentist).Text("Location"), "Main Street 5");

    olapp::FailMember("GetItemFromID", E_FAIL);
    EXPECT_FALSE(u.UpdateRecord(holiday.get(), 1));
    EXPECT_TRUE(Logged("Failed to get the Calendar event item by its entry id. hr=0x80004005"));
    olapp::ClearFailures();
    // A record the manager does not have is looked up by its position.
    EXPECT_FALSE(u.UpdateRecord(holiday.get(), 5));
    EXPECT_TRUE(Logged("Failed to get the Calendar event item by index: 5. hr=0x8002000b"));

    // A conflict that cannot be written leaves the manager as it was.
    olapp::FailMember("Save", E_FAIL);
    EXPECT_FALSE(u.SyncRecord(holiday.get()));
    // The location is still empty although "Lisbon" reached Outlook earlier: UpdateRecord writes
    // the item only, and SyncRecord may change the manager only once its write has succeeded.
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(1)->szLocation, "");
    auto fresh = Event("New", St(2024, 9, 1, 8, 0), St(2024, 9, 1, 9, 0));
    EXPECT_FALSE(u.SyncRecord(fresh.get()));
    EXPECT_EQ(u.GetDataMgr()->GetRecCount(), 2);
    olapp::ClearFailures();
    // The same record goes through once saving works, and lands at the end of the list as index 2.
    ASSERT_TRUE(u.SyncRecord(fresh.get()));
    EXPECT_EQ(u.GetDataMgr()->GetRecCount(), 3);
    EXPECT_EQ(u.GetDataMgr()->GetRecAt(2)->nSource, 3);
}

TEST_F(OutlookCalendar, SyncedConflictStaysAnOutlookRecordAndMatchesByItsNewFields) {
    SeedFile();
    OlDateUtil u;
    ASSERT_TRUE(u.LoadAll());
    // The other side's event: the dentist at another place.
    auto palm = CopyAt(u, 0);
    qb::CopyText(palm->szLocation, "Room 9");
    palm->nSource = kSourcePalm;
    palm->nStatus = kStatusConflict;
    // This points at the manager's own record, not a copy, so the checks below see what SyncRecord
    // changes in place.
    tagCommDateRec* stored = u.GetDataMgr()->GetRecAt(0);
    stored->nStatus = kStatusSame;  // settled by the pass before it writes
    ASSERT_TRUE(u.SyncRecord(palm.get()));
    EXPECT_EQ(Item(kDentist).Text("Location"), "Room 9");
    EXPECT_STREQ(stored->szLocation, "Room 9");
    // Only the content is taken over from the other side. Its source and its conflict status must
    // not replace those of the stored record.
    EXPECT_EQ(stored->nSource, kSourceOutlook);
    EXPECT_EQ(stored->nStatus, kStatusSame);
    // Matched by what it holds now: the same, so a second write does nothing.
    tagCommDateRec* match = nullptr;
    int index = -1;
    EXPECT_EQ(u.GetDataMgr()->MatchRec(palm.get(), &match, &index), 1);
    EXPECT_EQ(match, stored);
    // False here means that there was nothing to write, whereas in the test before it stands for a
    // failed write.
    EXPECT_FALSE(u.SyncRecord(palm.get()));
}

}  // namespace
