// The Google calendar connector without an agent: the event and calendar-list
// files, the conversions both ways and the recurrence text of added and
// changed events.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/google/CxGCal.h"
#include "common/google/CxGTimeZone.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "platform/win/oletime.h"
#include "tests/support/Clock.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;
using qb::test::Clock;


// These tests exercise the calendar connector through files in a temporary folder and records
// built in memory. Loading turns file bytes into Google records and matching common records, and
// saving must give the same bytes back. The static conversions map fields and codes between the
// two record types. Recurrence text is built separately by the connector, which needs its calendar
// list, because the chosen calendar supplies the time zone. The helpers here build zeroed records
// and byte images, so a test sets just the fields it is about.
double Ole(int y, int mo, int d, int h = 0, int mi = 0) {
    double v = qb::test::OleClock(y, mo, d, h, mi);
    // A zeroed record also holds 0 in its date fields, so a failed conversion could pass a
    // comparison unnoticed. EXPECT is used because ASSERT cannot return from a function that gives
    // back a value.
    EXPECT_NE(v, 0);
    return v;
}

// Every byte is zero, so texts are empty and codes and counts are 0 until a test sets them.
std::unique_ptr<tagCommDateRec> Comm() {
    auto r = std::make_unique<tagCommDateRec>();
    std::memset(r.get(), 0, sizeof *r);
    return r;
}

std::unique_ptr<tagCxGDateRec> Google() {
    auto r = std::make_unique<tagCxGDateRec>();
    std::memset(r.get(), 0, sizeof *r);
    return r;
}

tagCxGCalRec Calendar(const char* title, const char* id, const char* zone) {
    tagCxGCalRec c{};
    // Copying one byte less than the field holds keeps the final zero from the initialisation, so
    // a long text still ends properly.
    std::strncpy(c.szTitle, title, sizeof c.szTitle - 1);
    std::strncpy(c.szCalendarID, id, sizeof c.szCalendarID - 1);
    std::strncpy(c.szTimeZone, zone, sizeof c.szTimeZone - 1);
    return c;
}

// One event in the documented file order (the category after the
// description).
std::string EventRecord(int seed, const std::string& recurrence, int32_t type, int32_t state = 1) {
    // The order of the calls is the file format, so a value cannot be moved without breaking the
    // reader. The seed gives the texts their numbers and also the all-day flag: seed 7 makes an
    // all-day event, seed 8 does not. The state defaults to 1 because loading sets 1 whatever the
    // file says, and another value would not survive a round trip.
    Bytes b;
    b.I32(seed).I32(state).I32(0).Text("short" + std::to_string(seed)).Text("Subject " + std::to_string(seed))
        .Text("Room 4").F64(40238.375).F64(40238.4375).I32(seed % 2).I32(2).I32(1).I32(2);
    b.I32(0).I32(1).I32(0);    // reminder methods
    // Each of the three groups is written in full, though the count above says two reminders. Read
    // downwards, the second is method 1, lead value 2, unit 3.
    b.I32(10).I32(2).I32(0);   // lead values
    b.I32(0).I32(3).I32(0);    // units
    // Without a type the rule fields are all zero. With one, the rule begins at the event's start,
    // with interval 1 and weekday mask 2, which is Monday.
    b.Text(recurrence).I32(type).I32(0).F64(type ? 40238.375 : 0).F64(0).I32(type ? 1 : 0).I32(type ? 2 : 0);
    b.I32(0).I32(0).I32(0);    // day of month, month, week of month
    b.Text("agent text").Text("cal@example.com").Text("line one\r\nline two").Text("Business");
    // The second of these values is read as the time of the last modification.
    b.F64(40000.5).F64(40001.25);
    return b.str();
}

// The third text is read into szSummary.
std::string CalendarRecord(const char* title, const char* id, const char* third, const char* zone) {
    return Bytes().Text(title).Text(id).Text(third).Text(zone).str();
}

TEST(GoogleCalendarFiles, TheEventFileRoundTripsByteForByte) {
    qb::test::TempDir dir;
    CxGDateUtil conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    // 2010-03-01 09:00 to 10:30 (OLE 40238.375 and 40238.4375): the text
    // says the same, so reading it changes nothing.
    const std::string weekly = "DTSTART;TZID=Europe/Paris:20100301T090000\r\nDTEND;TZID=Europe/Paris:20100301T103000\r\n"
                               "RRULE:FREQ=WEEKLY;BYDAY=MO";
    // A file is a 32-bit count followed by the records. One event has no rule and the other has a
    // weekly one, so both forms pass through the reader and the writer.
    const std::string file = Bytes().I32(2).Raw(EventRecord(7, "", 0)).Raw(EventRecord(8, weekly, 2)).str();
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("GDate.dat"), file));
    // A null name means the connector's own file name, GDate.dat, in the folder set above.
    ASSERT_TRUE(conn.LoadFromFile(nullptr));
    ASSERT_EQ(conn.GetRecCount(), 2u);
    const tagCxGDateRec* r = conn.GetRecAt(0);
    EXPECT_EQ(r->nReserved, 7);
    EXPECT_STREQ(r->szShortText, "short7");
    EXPECT_STREQ(r->szSubject, "Subject 7");
    EXPECT_EQ(r->nAllDay, 1);
    EXPECT_EQ(r->nVisibility, 2);
    EXPECT_EQ(r->nReminderCount, 2);
    EXPECT_EQ(r->nReminderUnit[1], 3);
    EXPECT_STREQ(r->szAgentText, "agent text");
    EXPECT_STREQ(r->szCalendarID, "cal@example.com");
    EXPECT_STREQ(r->szDescription, "line one\r\nline two");
    EXPECT_STREQ(r->szCategory, "Business");
    EXPECT_EQ(r->dtLastModificationTime, 40001.25);
    EXPECT_EQ(conn.GetRecAt(1)->nRecurType, 2);
    EXPECT_EQ(conn.GetRecAt(1)->nWeekDays, 2);
    EXPECT_EQ(conn.GetRecAt(1)->dtEnd, Ole(2010, 3, 1, 10, 30));
    // The common record points at the connector's Google record itself, with a blob size of 0. The
    // Google record therefore has to stay where it is for as long as the common one is used.
    EXPECT_EQ(conn.GetDataMgr()->GetFirstRec()->pBlob, r);
    EXPECT_EQ(conn.GetDataMgr()->GetFirstRec()->dwBlobSize, 0u);

    ASSERT_TRUE(conn.SaveToFile("copy.dat"));
    std::string written;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("copy.dat"), &written));
    // Comparing bytes also catches a field that is skipped or written in another order, which the
    // checks above could miss.
    EXPECT_EQ(written, file);
}

TEST(GoogleCalendarFiles, ALoadedEventIsState1AndItsTextSetsTheRule) {
    qb::test::TempDir dir;
    CxGDateUtil conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    // The record says type 0 and state 2, and its rule fields are zero. The values expected below
    // can therefore come only from the text.
    const std::string file =
        Bytes().I32(1).Raw(EventRecord(3, "RRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=-1FR", 0, 2)).str();
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("GDate.dat"), file));
    ASSERT_TRUE(conn.LoadFromFile(nullptr));
    const tagCxGDateRec* r = conn.GetRecAt(0);
    EXPECT_EQ(r->nState, 1);
    EXPECT_EQ(r->nRecurType, kRepeatMonthlyByWeekday);
    EXPECT_EQ(r->nInterval, 2);
    // The mask has one bit per weekday: Monday is 2, so Friday is 0x20.
    EXPECT_EQ(r->nWeekDays, 0x20);
    // The -1 in BYDAY=-1FR means the last Friday of the month, which the record writes as week 5.
    EXPECT_EQ(r->nWeekOfMonth, 5);
    const tagCommDateRec* c = conn.GetDataMgr()->GetFirstRec();
    EXPECT_EQ(c->Repeat.nType, kRepeatMonthlyByWeekday);
    // The common record must get the rule from the text as well, not the zeros from the file.
    EXPECT_EQ(c->Repeat.nWeekOfMonth, 5);
    EXPECT_EQ(c->nSource, kSourceGoogle);
}

TEST(GoogleCalendarFiles, TheCalendarListRoundTripsAndADamagedOneAddsNothing) {
    qb::test::TempDir dir;
    CxGDateUtil conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    const std::string file = Bytes().I32(2).Raw(CalendarRecord("Alex", "alex@example.com", "x", "America/New_York"))
                                 .Raw(CalendarRecord("Work", "work@group.example", "", "Pacific/Honolulu")).str();
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("GCal.dat"), file));
    ASSERT_TRUE(conn.LoadCalendarsFromFile(nullptr));
    ASSERT_EQ(conn.GetCalendarCount(), 2u);
    const tagCxGCalRec* c = conn.GetFirstCalendar();
    EXPECT_STREQ(c->szTitle, "Alex");
    EXPECT_STREQ(c->szSummary, "x");
    // The connector remembers the position between these calls, so GetFirstCalendar has to come
    // first. A null pointer marks the end.
    c = conn.GetNextCalendar();
    EXPECT_STREQ(c->szCalendarID, "work@group.example");
    EXPECT_STREQ(c->szTimeZone, "Pacific/Honolulu");
    EXPECT_EQ(conn.GetNextCalendar(), nullptr);
    ASSERT_TRUE(conn.SaveCalendarsToFile("copy.dat"));
    std::string written;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("copy.dat"), &written));
    EXPECT_EQ(written, file);
    EXPECT_EQ(qb::fs::FileMode(dir.File("copy.dat")), 0600);  // the account's calendars

    // In order: the last byte cut off, a count of 3 before two records, a negative count, a huge
    // number where the first text begins, and a file too short even for the count. substr(4)
    // removes the old count.
    const std::string damaged[] = {file.substr(0, file.size() - 1), Bytes().I32(3).Raw(file.substr(4)).str(),
                                   Bytes().I32(-1).str(), Bytes().I32(1).I32(0x7FFFFFFF).str(), std::string("\x01", 1)};
    for (const std::string& bad : damaged) {
        // A new connector for each file, so that nothing from an earlier load can affect the
        // count.
        CxGDateUtil other;
        other.SetTempFilePath(dir.Folder().c_str());
        ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("bad.dat"), bad));
        EXPECT_FALSE(other.LoadCalendarsFromFile("bad.dat"));
        // The first two files contain at least one complete calendar, and still none may remain: a
        // list is taken whole or not at all.
        EXPECT_EQ(other.GetCalendarCount(), 0u);
        EXPECT_EQ(other.GetFirstCalendar(), nullptr);
    }
    CxGDateUtil missing;
    missing.SetTempFilePath(dir.Folder().c_str());
    EXPECT_FALSE(missing.LoadCalendarsFromFile("none.dat"));
}

TEST(GoogleCalendarFiles, ClearAllDeletesTheCalendarListButNotTheEvents) {
    qb::test::TempDir dir;
    CxGDateUtil conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("GCal.dat"), Bytes().I32(0).str()));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("GDate.dat"), Bytes().I32(0).str()));
    // Gives the list in memory something to lose, so that ClearAll is tested on both the memory
    // and the file.
    tagCxGCalRec cal = Calendar("A", "a", "UTC");
    conn.AddCalendar(&cal);
    EXPECT_TRUE(conn.ClearAll());
    EXPECT_EQ(conn.GetCalendarCount(), 0u);
    EXPECT_FALSE(qb::fs::FileExists(dir.File("GCal.dat")));
    EXPECT_TRUE(qb::fs::FileExists(dir.File("GDate.dat")));
}

TEST(GoogleCalendarFiles, NamesAndIdentifiersKeepTheirWidth) {
    CxGDateUtil conn;
    EXPECT_STREQ(conn.GetFileName(), "GDate.dat");
    EXPECT_STREQ(conn.GetCalFileName(), "GCal.dat");
    EXPECT_STREQ(conn.GetCalendarID(), "");
    // Of 2000 characters 1023 are kept.
    conn.SetCalendarID(std::string(2000, 'c').c_str());
    EXPECT_EQ(std::string(conn.GetCalendarID()), std::string(1023, 'c'));
    // A null pointer leaves the present value alone and does not clear it. The file name below
    // follows the same rule, with 255 of 300 characters kept.
    conn.SetCalendarID(nullptr);
    EXPECT_EQ(std::strlen(conn.GetCalendarID()), 1023u);
    conn.SetCalFileName(std::string(300, 'f').c_str());
    EXPECT_EQ(std::string(conn.GetCalFileName()), std::string(255, 'f'));
    conn.SetCalFileName(nullptr);
    EXPECT_EQ(std::strlen(conn.GetCalFileName()), 255u);
}

// ---- conversions ----------------------------------------------------------------

TEST(GoogleCalendarConversions, CommonToGoogleAndBack) {
    auto c = Comm();
    std::strcpy(c->szDescription, "Dentist");
    std::strcpy(c->szLocation, "Main Street");
    c->stStart = Clock(2024, 5, 6, 8, 15);
    c->stEnd = Clock(2024, 5, 6, 9, 0);
    c->nAllDay = 1;
    // Slot 0 becomes the Google status and slot 1 the visibility. Their values differ, so a swap
    // would be noticed.
    c->nConnStatus[0] = 1;
    c->nConnStatus[1] = 2;
    c->Repeat.nType = kRepeatYearlyByWeekday;
    c->Repeat.bHasEnd = 1;
    c->Repeat.stRangeStart = Clock(2024, 5, 6);
    c->Repeat.stEndDate = Clock(2030, 5, 6);
    c->Repeat.nInterval = 1;
    // The rule is the first Monday in May: mask 2, month 5, week 1. The start, 6 May 2024, is such
    // a day.
    c->Repeat.nWeekDays = 2;
    c->Repeat.nMonth = 5;
    c->Repeat.nWeekOfMonth = 1;
    c->nReminderCount = 2;
    // The fields are method, lead value and unit, and the two sides number them differently.
    // Common method 2 is Google 0 and 1 is 1; common unit 1 is Google 0 and 4 is 3.
    c->Reminder[0] = {2, 15, 1};
    c->Reminder[1] = {1, 2, 4};
    std::strcpy(c->szNote, "Bring the card.");
    std::strcpy(c->szCategory, "Health");

    auto g = Google();
    ASSERT_TRUE(CxGDateUtil::FromCommRec(c.get(), g.get()));
    // The field names do not line up. The common szDescription is the Google subject, and the
    // common szNote is the Google szDescription.
    EXPECT_STREQ(g->szSubject, "Dentist");
    EXPECT_EQ(g->dtStart, Ole(2024, 5, 6, 8, 15));
    EXPECT_EQ(g->nAllDay, 1);
    EXPECT_EQ(g->nVisibility, 2);
    EXPECT_EQ(g->nStatus, 1);
    EXPECT_EQ(g->nRecurType, kRepeatYearlyByWeekday);
    EXPECT_EQ(g->nHasEnd, 1);
    EXPECT_EQ(g->dtRecurEnd, Ole(2030, 5, 6));
    EXPECT_EQ(g->nMonth, 5);
    EXPECT_EQ(g->nReminderCount, 2);
    EXPECT_EQ(g->nReminderMethod[0], 0);
    EXPECT_EQ(g->nReminderUnit[0], 0);
    EXPECT_EQ(g->nReminderMethod[1], 1);
    EXPECT_EQ(g->nReminderUnit[1], 3);
    EXPECT_STREQ(g->szDescription, "Bring the card.");
    EXPECT_STREQ(g->szRecurrence, "");  // built by the connector, not here
    EXPECT_STREQ(g->szCalendarID, "");

    auto back = Comm();
    ASSERT_TRUE(CxGDateUtil::ToCommRec(g.get(), back.get()));
    EXPECT_STREQ(back->szDescription, "Dentist");
    EXPECT_EQ(back->nAllDay, 1);
    EXPECT_EQ(back->nConnStatus[1], 2);
    EXPECT_EQ(back->nConnStatus[0], 1);
    // From here on the way back is checked, so a code mapped wrongly in one direction only will
    // show.
    EXPECT_TRUE(IsSameRepeat(back->Repeat, c->Repeat));
    EXPECT_EQ(back->Repeat.bHasEnd, 1);
    EXPECT_EQ(back->Repeat.stEndDate.wYear, 2030);
    EXPECT_EQ(back->nReminderCount, 2);
    EXPECT_EQ(back->Reminder[0].nMethod, 2);
    EXPECT_EQ(back->Reminder[0].nUnit, 1);
    EXPECT_EQ(back->Reminder[1].nMethod, 1);
    EXPECT_EQ(back->Reminder[1].nUnit, 4);
    EXPECT_STREQ(back->szCategory, "Health");
    EXPECT_EQ(back->nSource, kSourceGoogle);
    EXPECT_EQ(back->stStart.wHour, 8);
    EXPECT_EQ(back->stStart.wMinute, 15);

    // A null record on either side is refused with false.
    EXPECT_FALSE(CxGDateUtil::FromCommRec(nullptr, g.get()));
    EXPECT_FALSE(CxGDateUtil::ToCommRec(nullptr, back.get()));
    EXPECT_FALSE(CxGDateUtil::ToCommRec(g.get(), nullptr));
}

TEST(GoogleCalendarConversions, CodesOutsideTheKnownOnesAndLongTexts) {
    auto g = Google();
    // Visibility 7, status -1 and rule type 9 have no common counterpart, and each becomes 0. An
    // unknown code must not be passed through as a number.
    g->nVisibility = 7;
    g->nStatus = -1;
    g->nRecurType = 9;
    // The count is larger than the three reminders the record has room for, so it must be limited
    // before it is used in a loop.
    g->nReminderCount = 5;
    for (int i = 0; i < 3; ++i) {
        g->nReminderMethod[i] = 0;
        g->nReminderUnit[i] = 3;
    }
    // An unknown unit becomes common unit 1, while unit 3 in the other two becomes 4.
    g->nReminderUnit[2] = 8;
    // The last byte is left at zero, so the text fills its field and is still terminated.
    std::memset(g->szDescription, 'd', sizeof g->szDescription - 1);
    std::memset(g->szCategory, 'k', sizeof g->szCategory - 1);
    auto c = Comm();
    ASSERT_TRUE(CxGDateUtil::ToCommRec(g.get(), c.get()));
    EXPECT_EQ(c->nConnStatus[1], 0);
    EXPECT_EQ(c->nConnStatus[0], 0);
    EXPECT_EQ(c->Repeat.nType, 0);
    EXPECT_EQ(c->nReminderCount, 3);  // the first three are used
    EXPECT_EQ(c->Reminder[0].nMethod, 2);
    EXPECT_EQ(c->Reminder[0].nUnit, 4);
    EXPECT_EQ(c->Reminder[2].nUnit, 1);
    // The common fields are smaller. The text is cut to fit, with the last byte kept for the
    // terminator.
    EXPECT_EQ(std::strlen(c->szNote), sizeof c->szNote - 1);
    EXPECT_EQ(std::strlen(c->szCategory), sizeof c->szCategory - 1);

    // An update keeps the Google texts the common record holds cut.
    ASSERT_TRUE(CxGDateUtil::FromCommRec(c.get(), g.get()));
    // The Google record is reused and still has its full texts. A shorter length here would mean
    // that the cut copy had replaced them, and the next save would lose the rest.
    EXPECT_EQ(std::strlen(g->szDescription), sizeof g->szDescription - 1);
    EXPECT_EQ(std::strlen(g->szCategory), sizeof g->szCategory - 1);
    EXPECT_EQ(g->nReminderMethod[0], 0);
    EXPECT_EQ(g->nReminderUnit[0], 3);

    // Common codes outside the known ones.
    c->nReminderCount = 1;
    // Method 5 and unit 9 are unknown and both become Google 0. Visibility 3 is unknown too and
    // becomes 0.
    c->Reminder[0] = {5, 30, 9};
    c->nConnStatus[1] = 3;
    ASSERT_TRUE(CxGDateUtil::FromCommRec(c.get(), g.get()));
    EXPECT_EQ(g->nReminderMethod[0], 0);
    EXPECT_EQ(g->nReminderUnit[0], 0);
    EXPECT_EQ(g->nVisibility, 0);
}

TEST(GoogleCalendarConversions, ARuleWithoutAnEndCarriesNoEndDate) {
    auto c = Comm();
    c->Repeat.nType = kRepeatDaily;
    c->Repeat.nInterval = 1;
    c->Repeat.bHasEnd = 0;
    // The date is filled in although the flag is off. The flag alone decides, and the date must
    // not reach the Google record.
    c->Repeat.stEndDate = Clock(4500, 12, 31);
    auto g = Google();
    ASSERT_TRUE(CxGDateUtil::FromCommRec(c.get(), g.get()));
    EXPECT_EQ(g->nHasEnd, 0);
    EXPECT_EQ(g->dtRecurEnd, 0);
}

// ---- the recurrence text of added and changed events --------------------------

class GoogleCalendarText : public ::testing::Test {
protected:
    // The order matters: with no calendar chosen the first one counts, so New York is the default
    // for these tests. Both records end with this method, so the tests rely on the connector
    // holding copies.
    void SetUp() override {
        m_conn.SetTempFilePath(m_dir.Folder().c_str());
        tagCxGCalRec a = Calendar("Alex", "alex@example.com", "America/New_York");
        tagCxGCalRec b = Calendar("Hawaii", "hawaii@group.example", "Pacific/Honolulu");
        m_conn.AddCalendar(&a);
        m_conn.AddCalendar(&b);
    }
    // Makes an event on Monday, 8 January 2024, from 9 to 10, repeated each Monday. An empty
    // calendar name stands for a new event that belongs to no calendar yet.
    std::unique_ptr<tagCxGDateRec> Weekly(const char* calendar) {
        auto g = Google();
        g->dtStart = Ole(2024, 1, 8, 9, 0);
        g->dtEnd = Ole(2024, 1, 8, 10, 0);
        g->nRecurType = kRepeatWeekly;
        g->nInterval = 1;
        g->nWeekDays = 2;
        std::strcpy(g->szCalendarID, calendar);
        return g;
    }

    qb::test::TempDir m_dir;
    CxGDateUtil m_conn;
};

TEST_F(GoogleCalendarText, AnEmptyChoiceIsTheFirstCalendarAndItsZone) {
    // The capitals show that calendar names are compared without regard to case. The event belongs
    // to the chosen calendar, so its old text is replaced.
    auto g = Weekly("ALEX@example.com");
    std::strcpy(g->szRecurrence, "old");
    ASSERT_TRUE(m_conn.MakeRecurrenceText(g.get()));
    EXPECT_STREQ(m_conn.GetTimeZoneID(), "America/New_York");
    // The times are written as they stand in the record, without a shift, and are labelled with
    // the zone. The rule follows, and the definition of the zone comes last.
    EXPECT_EQ(std::string(g->szRecurrence),
              std::string("DTSTART;TZID=America/New_York:20240108T090000\r\nDTEND;TZID=America/New_York:"
                          "20240108T100000\r\nRRULE:FREQ=WEEKLY;INTERVAL=1;BYDAY=MO\r\n") +
                  TzLookup("America/New_York"));
}

TEST_F(GoogleCalendarText, AnotherCalendarsEventKeepsItsTextOrGetsOne) {
    m_conn.SetCalendarID("hawaii@group.example");
    auto other = Weekly("alex@example.com");
    // The text says daily while the fields say weekly. That it stays shows that the text of an
    // event from another calendar is not rebuilt from the fields.
    std::strcpy(other->szRecurrence, "DTSTART:20240108T090000\r\nRRULE:FREQ=DAILY");
    ASSERT_TRUE(m_conn.MakeRecurrenceText(other.get()));
    EXPECT_STREQ(other->szRecurrence, "DTSTART:20240108T090000\r\nRRULE:FREQ=DAILY");
    // With no text to keep, one is built. It uses the zone of the chosen calendar, Honolulu, and
    // not that of the event's own calendar.
    other->szRecurrence[0] = '\0';
    ASSERT_TRUE(m_conn.MakeRecurrenceText(other.get()));
    EXPECT_EQ(std::string(other->szRecurrence).rfind("DTSTART;TZID=Pacific/Honolulu:20240108T090000\r\n", 0), 0u);
    EXPECT_STREQ(m_conn.GetTimeZoneID(), "Pacific/Honolulu");
    // A new event (no calendar yet) is the chosen calendar's.
    auto fresh = Weekly("");
    std::strcpy(fresh->szRecurrence, "old");
    ASSERT_TRUE(m_conn.MakeRecurrenceText(fresh.get()));
    EXPECT_NE(std::strstr(fresh->szRecurrence, "TZID=Pacific/Honolulu"), nullptr);
}

TEST_F(GoogleCalendarText, TheZoneFollowsTheChosenCalendar) {
    auto g = Weekly("");
    ASSERT_TRUE(m_conn.MakeRecurrenceText(g.get()));
    EXPECT_STREQ(m_conn.GetTimeZoneID(), "America/New_York");
    // The same event is used again after the choice has changed, so a zone remembered from the
    // first call would be found out.
    m_conn.SetCalendarID("HAWAII@group.example");
    ASSERT_TRUE(m_conn.MakeRecurrenceText(g.get()));
    EXPECT_STREQ(m_conn.GetTimeZoneID(), "Pacific/Honolulu");
    // With a colon this is the line inside the zone definition; the start and end lines have an
    // equals sign. The definition must change along with them.
    EXPECT_NE(std::strstr(g->szRecurrence, "TZID:Pacific/Honolulu"), nullptr);
    EXPECT_EQ(std::strstr(g->szRecurrence, "New_York"), nullptr);
}

TEST_F(GoogleCalendarText, WithoutTheChosenCalendarInTheListTheTextStays) {
    // An unknown choice does not fall back to the first calendar, as an empty choice does. The
    // call fails, the event is left untouched and no zone is reported.
    m_conn.SetCalendarID("gone@group.example");
    auto g = Weekly("");
    std::strcpy(g->szRecurrence, "old");
    EXPECT_FALSE(m_conn.MakeRecurrenceText(g.get()));
    EXPECT_STREQ(g->szRecurrence, "old");
    EXPECT_STREQ(m_conn.GetTimeZoneID(), "");

    // A connector without any calendars fails in the same way, even though nothing was chosen.
    CxGDateUtil empty;
    EXPECT_FALSE(empty.MakeRecurrenceText(g.get()));
    EXPECT_STREQ(g->szRecurrence, "old");
    EXPECT_FALSE(empty.MakeRecurrenceText(nullptr));
    EXPECT_FALSE(CxGDateUtil::ParseRecurrenceText(nullptr));
}

TEST_F(GoogleCalendarText, ARuleRemovedOnTheOtherSideLeavesNoText) {
    auto g = Weekly("alex@example.com");
    std::strcpy(g->szRecurrence, "DTSTART:20240108T090000\r\nRRULE:FREQ=DAILY");
    // Loading takes the rule from the text, so a text left behind would bring the removed rule
    // back. Clearing it counts as success.
    g->nRecurType = kRepeatNone;
    ASSERT_TRUE(m_conn.MakeRecurrenceText(g.get()));
    EXPECT_STREQ(g->szRecurrence, "");
    // Another calendar's event keeps its text.
    auto other = Weekly("hawaii@group.example");
    std::strcpy(other->szRecurrence, "DTSTART:20240108T090000\r\nRRULE:FREQ=DAILY");
    // The rule fields are empty here too, but the event is not the chosen calendar's, so its text
    // is left alone.
    other->nRecurType = kRepeatNone;
    ASSERT_TRUE(m_conn.MakeRecurrenceText(other.get()));
    EXPECT_STREQ(other->szRecurrence, "DTSTART:20240108T090000\r\nRRULE:FREQ=DAILY");
}

TEST(GoogleCalendarZones, AZoneNameThatIsNotPlainIsWrittenNowhere) {
    struct Case {
        const char* zone;
        const char* start;  // how the text begins
        // Tells whether a zone definition is expected in the text. UTC is named but gets none,
        // while europe/london gets one despite its small letters and is written as given.
        bool block;
    } cases[] = {
        {"Europe/London\r\nX-EVIL:1", "DTSTART:20240108T090000\r\nDTEND:", false},
        {"UTC", "DTSTART;TZID=UTC:20240108T090000\r\n", false},
        {"", "DTSTART:20240108T090000\r\n", false},
        {"europe/london", "DTSTART;TZID=europe/london:20240108T090000\r\n", true},
    };
    // The list has a single calendar and none is chosen, so its zone is used. A zone name with a
    // line break would add lines of its own to the text, so the times are then written without a
    // zone.
    for (const Case& c : cases) {
        CxGDateUtil conn;
        tagCxGCalRec cal = Calendar("Mine", "me@example.com", c.zone);
        conn.AddCalendar(&cal);
        auto g = Google();
        g->dtStart = Ole(2024, 1, 8, 9, 0);
        g->dtEnd = Ole(2024, 1, 8, 10, 0);
        // The interval stays 0. The checks look only at the beginning of the text and at the zone
        // definition, not at the rule line.
        g->nRecurType = kRepeatDaily;
        ASSERT_TRUE(conn.MakeRecurrenceText(g.get())) << c.zone;
        EXPECT_EQ(std::string(g->szRecurrence).rfind(c.start, 0), 0u) << g->szRecurrence;
        EXPECT_EQ(std::strstr(g->szRecurrence, "X-EVIL") != nullptr, false);
        EXPECT_EQ(std::strstr(g->szRecurrence, "BEGIN:VTIMEZONE") != nullptr, c.block) << c.zone;
    }
}

TEST_F(GoogleCalendarText, AddAndUpdateBuildTheTextAndQueueTheEvent) {
    auto c = Comm();
    std::strcpy(c->szDescription, "Standup");
    c->stStart = Clock(2024, 1, 8, 9, 0);
    c->stEnd = Clock(2024, 1, 8, 9, 15);
    c->Repeat.nType = kRepeatWeekly;
    c->Repeat.nInterval = 1;
    // 0x3E is 2+4+8+16+32, Monday to Friday.
    c->Repeat.nWeekDays = 0x3E;
    c->Repeat.bHasEnd = 1;
    // The end is 9:00 in New York, which is four hours behind UTC in June. It is therefore written
    // as 13:00 with a Z.
    c->Repeat.stEndDate = Clock(2025, 6, 27, 9, 0);
    ASSERT_TRUE(m_conn.AddRecord(c.get(), false));
    ASSERT_EQ(m_conn.GetRecCount(), 1u);
    tagCxGDateRec* g = m_conn.GetRecAt(0);
    // A record waiting to be sent has state 2, while a loaded one has 1. The action tells the two
    // kinds apart: 1 for an added event, 2 for a changed one.
    EXPECT_EQ(g->nState, 2);
    EXPECT_EQ(g->nAction, 1);
    EXPECT_EQ(g->nReserved, 0);
    // The event stays without a calendar name, although the first calendar's zone was used for its
    // text.
    EXPECT_STREQ(g->szCalendarID, "");
    EXPECT_NE(std::strstr(g->szRecurrence, "RRULE:FREQ=WEEKLY;INTERVAL=1;BYDAY=MO,TU,WE,TH,FR;UNTIL=20250627T130000Z"),
              nullptr)
        << g->szRecurrence;
    EXPECT_EQ(m_conn.GetDataMgr()->GetFirstRec()->nSource, kSourceGoogle);
    EXPECT_EQ(m_conn.GetDataMgr()->GetFirstRec()->pBlob, g);

    c->Repeat.nType = kRepeatNone;
    ASSERT_TRUE(m_conn.UpdateRecord(c.get(), 0, false));
    // The pointer from before the update is still used, so the update must change the record in
    // place.
    EXPECT_EQ(g->nAction, 2);
    EXPECT_STREQ(g->szRecurrence, "");
    // Index 1 lies just past the only record, so there is nothing to update.
    EXPECT_FALSE(m_conn.UpdateRecord(c.get(), 1, false));
    EXPECT_FALSE(m_conn.AddRecord(nullptr, false));
}

// MakeRecurrenceText fails without a calendar, but AddRecord does not pass that on. The event is
// queued with an empty text, and the rule remains in its fields.
TEST(GoogleCalendarText2, WithoutACalendarListAnAddStillSucceeds) {
    CxGDateUtil conn;
    auto c = Comm();
    c->stStart = Clock(2024, 1, 8, 9, 0);
    c->stEnd = Clock(2024, 1, 8, 9, 15);
    c->Repeat.nType = kRepeatDaily;
    ASSERT_TRUE(conn.AddRecord(c.get(), false));
    EXPECT_STREQ(conn.GetRecAt(0)->szRecurrence, "");
    EXPECT_EQ(conn.GetRecAt(0)->nRecurType, kRepeatDaily);
}

}  // namespace
