// What the generic detail views show of a common record, without windows:
// every field of a contact, the recurrence and range of an event by repeat
// kind, the dates a record does not hold, tasks and notes, and which home
// pages may be opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/core/pim/CommonDetail.h"
#include "platform/win/strutil.h"
#include "tests/support/Records.h"

using namespace qb::core;
using Recur = DateDetailData::Recur;
using By = DateDetailData::By;

namespace {

using qb::test::Zeroed;

// Nearly every field gets a value of its own, so a field copied into the wrong place in the view
// shows up as a wrong text rather than passing by chance. The same view data is then filled from
// an empty record, which proves that nothing of the previous contact stays behind.
TEST(CommonContactDetail, ShowsTheRecordsOwnFields) {
    auto r = Zeroed<tagCommAddrRec>();
    qb::CopyText(r->szFirstName, "Ada");
    qb::CopyText(r->szLastName, "Lovelace");
    qb::CopyText(r->szCompany, "Engines Ltd");
    qb::CopyText(r->szTitle, "Analyst");
    // The numbers differ from field to field: if the view took the pager for the fax, it would
    // show 555-6 where 555-5 is expected.
    qb::CopyText(r->szWorkPhone, "555-1");
    qb::CopyText(r->szHomePhone, "555-2");
    qb::CopyText(r->szMobilePhone, "555-3");
    qb::CopyText(r->szOtherPhone, "555-4");
    qb::CopyText(r->szEmail[0], "ada@example.org");
    // The view has one e-mail text and must take the first slot; this second address is here so
    // that a wrong choice is noticed.
    qb::CopyText(r->szEmail[1], "second@example.org");
    qb::CopyText(r->szWorkFax, "555-5");
    qb::CopyText(r->szPager, "555-6");
    qb::CopyText(r->szPrimaryPhone, "555-7");
    qb::CopyText(r->szCategory, "Business");
    r->nPrivate = 1;
    const char* words[3] = {"Work", "Home", "Other"};
    // The slot decides the kind of address: 0 is work, 1 is home, 2 is other. State and country
    // are the same in all three, so street, city and postal code (1000, 1001, 1002) tell them
    // apart.
    for (int i = 0; i < 3; ++i) {
        tagCommAddress& a = r->Address[i];
        qb::CopyText(a.szStreet, (std::string(words[i]) + " Street 1\r\nBack door").c_str());
        qb::CopyText(a.szCity, (std::string(words[i]) + " City").c_str());
        qb::CopyText(a.szState, "ST");
        qb::CopyText(a.szPostal, std::to_string(1000 + i).c_str());
        qb::CopyText(a.szCountry, "England");
    }
    qb::CopyText(r->szNote, "Poetical science");
    for (int i = 0; i < 10; ++i) qb::CopyText(r->szCustom[i], ("c" + std::to_string(i + 1)).c_str());
    qb::CopyText(r->szIM1, "ada-chat");
    qb::CopyText(r->szIM2, "ada-im");
    qb::CopyText(r->szWorkHomePage, "https://engines.example/");
    // With both home pages filled in, the view's single home page must be the work one, as the
    // table below expects.
    qb::CopyText(r->szPersonalHomePage, "https://ada.example/");
    // An OLE date counts days from 1899-12-30, so this birthday is the small positive number 5823,
    // which must not be taken for a missing date.
    r->dtBirthday = qb::test::Ole(1915, 12, 10);

    AddrDetailData d;
    ASSERT_TRUE(FillAddrDetail(r.get(), &d));
    const std::vector<std::pair<std::string, std::string>> texts = {
        {d.first, "Ada"},          {d.last, "Lovelace"},          {d.company, "Engines Ltd"},
        {d.title, "Analyst"},      {d.busiTel, "555-1"},          {d.homeTel, "555-2"},
        {d.mobileTel, "555-3"},    {d.otherTel, "555-4"},         {d.email, "ada@example.org"},
        {d.fax, "555-5"},          {d.pager, "555-6"},            {d.mainTel, "555-7"},
        {d.category, "Business"},  {d.notes, "Poetical science"}, {d.im1, "ada-chat"},
        {d.im2, "ada-im"},         {d.homePage, "https://engines.example/"},
        // A birthday before 1931 is a date like any other.
        {d.birthday, "12/10/1915"}};
    // The pairs carry no field name, so the index is printed on failure: 0 is the first name, 17
    // the birthday.
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].first, texts[i].second) << i;
    EXPECT_TRUE(d.isPrivate);
    // Addresses are compared whole, in the order street, city, state, postal code, country. The
    // line break inside the street has to arrive unchanged.
    EXPECT_EQ(d.busi, (DetailAddress{"Work Street 1\r\nBack door", "Work City", "ST", "1000", "England"}));
    EXPECT_EQ(d.home, (DetailAddress{"Home Street 1\r\nBack door", "Home City", "ST", "1001", "England"}));
    EXPECT_EQ(d.other, (DetailAddress{"Other Street 1\r\nBack door", "Other City", "ST", "1002", "England"}));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(d.custom[i], "c" + std::to_string(i + 1)) << i;

    // An empty record: no birthday date of 1899, nothing private.
    auto empty = Zeroed<tagCommAddrRec>();
    // A zeroed birthday is OLE date 0, which is 1899-12-30 and would print as a real day if it
    // were not treated as missing. Because d still holds the first contact, the empty name and the
    // cleared private flag also show that a fill overwrites old values.
    ASSERT_TRUE(FillAddrDetail(empty.get(), &d));
    EXPECT_EQ(d.birthday, "");
    EXPECT_EQ(d.first, "");
    EXPECT_FALSE(d.isPrivate);
    // A missing record or a missing target is refused with false.
    EXPECT_FALSE(FillAddrDetail(nullptr, &d));
    EXPECT_FALSE(FillAddrDetail(r.get(), nullptr));
}

// An event of 2008-03-12, 09:00 to 10:30, repeating as given.
tagCommDateRec Repeating(int32_t kind, int32_t interval) {
    // Zeroing first means no end date, no weekdays and no flags, so a test sets only what it is
    // about.
    tagCommDateRec r{};
    qb::CopyText(r.szDescription, "Standup");
    // SYSTEMTIME has the day of the week before the day of the month: 2008, 3, 3, 12 reads as
    // March, Wednesday, the 12th.
    r.stStart = {2008, 3, 3, 12, 9, 0, 0, 0};
    r.stEnd = {2008, 3, 3, 12, 10, 30, 0, 0};
    r.Repeat.nType = kind;
    r.Repeat.nInterval = interval;
    r.Repeat.stRangeStart = {2008, 3, 3, 12, 0, 0, 0, 0};
    return r;
}

TEST(CommonEventDetail, EachRepeatKindShowsItsPageWithItsValues) {
    struct Case {
        int32_t kind;
        Recur recur;
        const char* interval;
        By monthBy;
    } cases[] = {
        {kRepeatNone, Recur::None, "", By::None},
        {kRepeatDaily, Recur::Daily, "2", By::None},
        {kRepeatWeekly, Recur::Weekly, "2", By::None},
        {kRepeatMonthlyByWeekday, Recur::Monthly, "2", By::Day},
        {kRepeatMonthlyByDate, Recur::Monthly, "2", By::Date},
        {kRepeatYearlyByWeekday, Recur::Yearly, "2", By::None},
        {kRepeatYearlyByDate, Recur::Yearly, "2", By::None},
        // A kind the view has no page for: every page as designed, no interval.
        {7, Recur::AsDesigned, "", By::None},
        {-1, Recur::AsDesigned, "", By::None},
    };
    for (const Case& c : cases) {
        // The interval is 2 for every kind, so an empty interval text in the table comes from the
        // kind and not from a missing number.
        tagCommDateRec r = Repeating(c.kind, 2);
        // Bit 0 stands for Sunday, so 0x22 sets bits 1 and 5. The mask is set for every kind, yet
        // only the weekly one may pass it on; the others must report 0.
        r.Repeat.nWeekDays = 0x22;  // Monday and Friday
        DateDetailData d;
        ASSERT_TRUE(FillDateDetail(&r, &d)) << c.kind;
        EXPECT_EQ(d.recur, c.recur) << c.kind;
        EXPECT_EQ(d.interval, c.interval) << c.kind;
        EXPECT_EQ(d.monthBy, c.monthBy) << c.kind;
        // The yearly kinds leave this at None whether they repeat by weekday or by date, unlike
        // the monthly ones, where monthBy tells the two apart.
        EXPECT_EQ(d.yearBy, By::None) << c.kind;
        EXPECT_EQ(d.weekDays, c.kind == kRepeatWeekly ? 0x22 : 0) << c.kind;
        // The range is reported even for an event that does not repeat, with its start on the
        // event's own day.
        EXPECT_TRUE(d.hasRange) << c.kind;
        EXPECT_EQ(d.recurStart, "03/12/2008") << c.kind;
        EXPECT_FALSE(d.endBy) << c.kind;
        EXPECT_FALSE(d.miscShown) << c.kind;
    }
}

TEST(CommonEventDetail, GeneralPageShowsTheFieldTextsAndFlags) {
    tagCommDateRec r = Repeating(kRepeatNone, 0);
    qb::CopyText(r.szLocation, "Room 1");
    qb::CopyText(r.szCategory, "Work");
    qb::CopyText(r.szNote, "Bring the plan");
    r.nAllDay = 1;
    r.nAlarm = 1;
    DateDetailData d;
    ASSERT_TRUE(FillDateDetail(&r, &d));
    EXPECT_EQ(d.desc, "Standup");
    EXPECT_EQ(d.date, "03/12/2008");
    EXPECT_EQ(d.startTime, "09:00:00");
    EXPECT_EQ(d.endTime, "10:30:00");
    EXPECT_EQ(d.location, "Room 1");
    EXPECT_EQ(d.category, "Work");
    EXPECT_EQ(d.notes, "Bring the plan");
    EXPECT_TRUE(d.allDay);
    EXPECT_TRUE(d.alarm);
    EXPECT_FALSE(d.isPrivate);
    // The flags are now turned the other way round and filled into the same d. A flag wired to the
    // wrong field, or one left standing from the first fill, fails in one of the two rounds.
    r.nPrivate = 1;
    r.nAllDay = r.nAlarm = 0;
    ASSERT_TRUE(FillDateDetail(&r, &d));
    EXPECT_TRUE(d.isPrivate);
    EXPECT_FALSE(d.allDay);
    EXPECT_FALSE(d.alarm);
    EXPECT_FALSE(FillDateDetail(nullptr, &d));
}

// The range of a repeating event, and the dates a record does not hold:
// the empty state, never a date of 1899 or a wrapped year.
TEST(CommonEventDetail, RangeAndDatesTheRecordDoesNotHold) {
    const SYSTEMTIME none{};
    const SYSTEMTIME ole0 = {1899, 12, 6, 30, 0, 0, 0, 0};  // OLE date 0
    // The day of the week stays 0 whatever the date is, so the expected texts have to come from
    // year, month and day alone.
    const auto Day = [](WORD year, WORD month, WORD day) { return SYSTEMTIME{year, month, 0, day, 0, 0, 0, 0}; };
    struct Case {
        const char* what;
        SYSTEMTIME rangeStart;
        BYTE hasEnd;
        SYSTEMTIME end;
        const char* start;  // edtRecurStart
        bool endBy;
        const char* endText;
    } cases[] = {
        {"an end", Day(2008, 3, 12), 1, Day(2008, 6, 30), "03/12/2008", true, "06/30/2008"},
        {"an end in 2099", Day(2008, 3, 12), 1, Day(2099, 12, 31), "03/12/2008", true, "12/31/2099"},
        {"an end in 2100 is none", Day(2008, 3, 12), 1, Day(2100, 1, 1), "03/12/2008", false, ""},
        {"an end far later is none", Day(2008, 3, 12), 1, Day(4501, 12, 31), "03/12/2008", false, ""},
        {"an end date without the flag", Day(2008, 3, 12), 0, Day(2008, 6, 30), "03/12/2008", false, ""},
        {"the flag without an end date", Day(2008, 3, 12), 1, none, "03/12/2008", false, ""},
        {"an end of 1899", Day(2008, 3, 12), 1, ole0, "03/12/2008", false, ""},
        {"an end without a month", Day(2008, 3, 12), 1, Day(2008, 0, 30), "03/12/2008", false, ""},
        {"a start of its own", Day(2008, 4, 1), 0, none, "04/01/2008", false, ""},
        {"no start: the event's date", none, 0, none, "03/12/2008", false, ""},
        {"a start without a day: the event's date", Day(2008, 4, 0), 0, none, "03/12/2008", false, ""},
        {"a start of 1899: the event's date", ole0, 0, none, "03/12/2008", false, ""},
    };
    for (const Case& c : cases) {
        // The range start set by the helper is replaced by the row's own, while the event itself
        // stays on 2008-03-12. That is the date the view falls back to when the range start is
        // unusable.
        tagCommDateRec r = Repeating(kRepeatDaily, 1);
        r.Repeat.stRangeStart = c.rangeStart;
        r.Repeat.bHasEnd = c.hasEnd;
        r.Repeat.stEndDate = c.end;
        DateDetailData d;
        ASSERT_TRUE(FillDateDetail(&r, &d)) << c.what;
        EXPECT_EQ(d.recurStart, c.start) << c.what;
        // An end counts only if the flag is set and the date is usable, with 2099 as the last
        // year: 2099-12-31 is shown, 2100-01-01 is not. Flag and text go together, so a refused
        // end also leaves the text empty.
        EXPECT_EQ(d.endBy, c.endBy) << c.what;
        EXPECT_EQ(d.recurEnd, c.endText) << c.what;
    }

    // An event without a start or an end: no date, no times.
    tagCommDateRec r = Repeating(kRepeatDaily, 1);
    // With the event's start gone as well, the range start has nothing to fall back to and must
    // stay empty.
    r.stStart = none;
    r.stEnd = none;
    r.Repeat.stRangeStart = none;
    DateDetailData d;
    ASSERT_TRUE(FillDateDetail(&r, &d));
    EXPECT_EQ(d.date, "");
    EXPECT_EQ(d.startTime, "");
    EXPECT_EQ(d.endTime, "");
    EXPECT_EQ(d.recurStart, "");
    // A start with no end.
    r.stStart = {2008, 3, 3, 12, 9, 0, 0, 0};
    ASSERT_TRUE(FillDateDetail(&r, &d));
    EXPECT_EQ(d.startTime, "09:00:00");
    EXPECT_EQ(d.endTime, "");
    // Dates of 1899 are none either.
    r.stStart = r.stEnd = ole0;
    // The previous fill left 09:00:00 in d, so the empty start time shows that it is cleared.
    // Midnight of 1899 must not appear as 00:00:00 either.
    ASSERT_TRUE(FillDateDetail(&r, &d));
    EXPECT_EQ(d.date, "");
    EXPECT_EQ(d.startTime, "");
    EXPECT_EQ(d.endTime, "");
}

TEST(CommonTaskDetail, PriorityIsThePlainNumberAndTheDueDateItsText) {
    struct Case {
        int32_t priority;
        const char* shown;
    } cases[] = {{1, "1"}, {2, "2"}, {3, "3"}, {0, "0"}, {5, "5"}, {-1, "-1"}};
    // Numbers outside 1 to 3 are shown as they are, including 0 and -1; they are neither clamped
    // nor replaced by a word.
    for (const Case& c : cases) {
        auto r = Zeroed<tagCommTaskRec>();
        r->nPriority = c.priority;
        TaskDetailData d;
        ASSERT_TRUE(FillTodoDetail(r.get(), &d));
        EXPECT_EQ(d.priority, c.shown) << c.priority;
    }

    auto r = Zeroed<tagCommTaskRec>();
    qb::CopyText(r->szSubject, "File taxes");
    qb::CopyText(r->szNote, "Before May");
    qb::CopyText(r->szCategory, "Home");
    r->bCompleted = 1;
    r->bPrivate = 1;
    // Noon keeps the calendar day the same for zones from twelve hours behind UTC to just under
    // twelve ahead, so the expected text does not hang on the machine's time zone.
    r->tmDueDate = 1209556800;  // 2008-04-30 12:00 UTC
    TaskDetailData d;
    ASSERT_TRUE(FillTodoDetail(r.get(), &d));
    EXPECT_EQ(d.desc, "File taxes");
    EXPECT_EQ(d.notes, "Before May");
    EXPECT_EQ(d.category, "Home");
    EXPECT_EQ(d.dueDate, "04/30/2008");
    EXPECT_TRUE(d.completed);
    EXPECT_TRUE(d.isPrivate);
    EXPECT_FALSE(d.miscShown);
    // No due date, or one before 2000: "N/A".
    for (int32_t due : {0, 86400, -86400}) {
        // These are 1970-01-01, the day after and the day before, so a negative time is covered
        // too. The earlier 04/30/2008 in d has to give way to N/A.
        r->tmDueDate = due;
        ASSERT_TRUE(FillTodoDetail(r.get(), &d));
        EXPECT_EQ(d.dueDate, "N/A") << due;
    }
    r->bCompleted = r->bPrivate = 0;
    ASSERT_TRUE(FillTodoDetail(r.get(), &d));
    EXPECT_FALSE(d.completed);
    EXPECT_FALSE(d.isPrivate);
    EXPECT_FALSE(FillTodoDetail(nullptr, &d));
}

TEST(CommonNoteDetail, ShowsCategoryAndTextButNotTheSubject) {
    auto r = Zeroed<tagCommNoteRec>();
    qb::CopyText(r->szSubject, "Door code");
    qb::CopyText(r->szNote, "Door code\r\n4711");
    qb::CopyText(r->szCategory, "Personal");
    NoteDetailData d;
    ASSERT_TRUE(FillNoteDetail(r.get(), &d));
    // The subject repeats the first line of the note. The text must equal the note exactly, so a
    // view that put the subject in front would show that line twice and fail here.
    EXPECT_EQ(d.notes, "Door code\r\n4711");
    EXPECT_EQ(d.category, "Personal");
    EXPECT_FALSE(d.miscShown);
    EXPECT_TRUE(d.misc.empty());
    EXPECT_FALSE(FillNoteDetail(nullptr, &d));
}

TEST(CommonContactDetail, OnlyAWebAddressIsTakenForAHomePage) {
    const std::pair<const char*, bool> cases[] = {
        {"https://x", true},
        {"http://x", true},
        {"HTTPS://Example.org/a?b=c", true},
        {"www.x", true},
        {"  WWW.example.org ", true},
        {"file:/etc/passwd", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"calc.exe", false},
        {"example.org", false},
        {"localhost:8080", false},
        {"C:\\Windows\\notepad.exe", false},
        {"\\\\server\\share\\run.exe", false},
        {"http://x\r\ncalc.exe", false},
        {"https://", false},
        {"www.", false},
        {"", false},
        {"   ", false},
    };
    // The quotes in the failure message make empty and blank texts visible.
    for (const auto& [text, opens] : cases) EXPECT_EQ(IsHomePageAddress(text), opens) << '"' << text << '"';
    EXPECT_FALSE(IsHomePageAddress(nullptr));
}

}  // namespace
