// Palm Desktop 6 calendar and to-dos: the repeat-rule texts both ways, and
// their readers' saves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/palm/PalmDateEx2.h"
#include "common/palm/PalmRepeatEx2.h"
#include "common/palm/PalmTime.h"
#include "common/palm/PalmTodoEx2.h"
#include "tests/palm6/Palm6Fixture.h"

namespace {

using qb::test::Palm6Test;
using qb::test::RawDb;
using Strings = std::vector<std::string>;

// Checks the repeat rules of calendar events and to-dos, first as pure conversions and then
// through the readers that load and save them. The Parse functions fill a record's repeat fields
// from a rule text, and the Make functions build the text from those fields, so most tables run a
// text through both and compare. The reader tests load a seeded database, edit the record held by
// the manager, call SaveRecord and compare the exact statements recorded in the log. Weekdays are
// single bits from Sunday upward and are joined with OR, so Monday and Wednesday give 2 + 8 = 10.
constexpr uint8_t SU = 1, MO = 2, TU = 4, WE = 8, TH = 16, FR = 32, SA = 64;

// Midnight local time, the value expected for the end date of a rule. Values out of range roll
// over: month 0, day 0 of 2010 lands on 30 November 2009, which one of the to-do cases relies on.
int32_t Local(int y, int m, int d) { return PmTime::MakeLocal(y, m, d, 0, 0, 0); }

TEST(Palm6Repeat, TokenReaders) {
    struct Num {
        const char* text;
        int32_t value;
    } nums[] = {{"12 #0", 12}, {"3+ TU", 3}, {"", 0}, {"x1", 0}, {" 7", 0}, {"-4", -4}, {"1234567890123", 123456789}};
    // Reading starts at the first character and ends at the first one that does not fit, so a
    // leading blank or letter gives 0 and '3+ TU' gives 3. A minus sign is accepted. At most nine
    // digits count, which keeps the result inside 32 bits: 1234567890123 is read as 123456789.
    for (const Num& n : nums) EXPECT_EQ(ParseRepeatNumber(n.text), n.value) << n.text;
    struct Days {
        const char* text;
        uint8_t bits;
    } days[] = {{"W1 MO WE #0", MO | WE}, {"W1 MO", 0}, {"W2 SU SA #0", SU | SA}, {"SU MO TU WE TH FR SA ", 127},
                {"W1 mo #0", 0}};
    // A day code counts only in capitals and with a blank after it. 'W1 MO' therefore has no day,
    // while the full list with its closing blank gives all seven bits, 1 + 2 + 4 + 8 + 16 + 32 +
    // 64 = 127.
    for (const Days& d : days) EXPECT_EQ(ParseRepeatDays(d.text), d.bits) << d.text;
}

// Calendar rules, text to fields and back.
TEST(Palm6Repeat, CalendarRules) {
    // Yearly rules take their day, and on parsing their month, from this start: 12 March gives day
    // 12 and month 2, as months count from 0.
    int32_t start = PmTime::MakeLocal(2008, 3, 12, 9, 30, 0);
    struct Case {
        const char* text;
        // The types seen in the rows are 0 for none, 1 daily, 2 weekly, 3 monthly by weekday, 4
        // monthly by date and 5 yearly.
        int32_t type, interval;
        uint8_t days;
        // Week and month count from 0 in the fields but from 1 in the text, so '2+' is week 1 and
        // '3' in a yearly text stands for month 2. An end of '#0' becomes PM_REPEAT_NO_END.
        int32_t week, month, day, end;
        const char* rebuilt;  // null: the same text
    } cases[] = {
        {"", 0, 0, 0, 0, 0, 0, 0, nullptr},
        {"D2 #0", 1, 2, 0, 0, 0, 0, PM_REPEAT_NO_END, nullptr},
        {"W1 MO WE 20080630T00000Z", 2, 1, MO | WE, 0, 0, 0, Local(2008, 6, 30), nullptr},
        {"W2 SU SA #0", 2, 2, SU | SA, 0, 0, 0, PM_REPEAT_NO_END, nullptr},
        // After January 2038: kept as an unsigned 32-bit time value (1
        // January 2040, 00:00 in Berlin).
        {"W1 WE 20400101T00000Z", 2, 1, WE, 0, 0, 0, static_cast<int32_t>(2208985200u), nullptr},
        {"MP1 2+ TU #0", 3, 1, TU, 1, 0, 0, PM_REPEAT_NO_END, nullptr},
        {"MD1 15 #0", 4, 1, 0, 0, 0, 15, PM_REPEAT_NO_END, nullptr},
        {"MD1 31 20091231T000000Z", 4, 1, 0, 0, 0, 31, Local(2009, 12, 31), "MD1 31 20091231T00000Z"},
        {"YM1 3 #0", 5, 1, 0, 0, 2, 12, PM_REPEAT_NO_END, nullptr},
        {"YD1 6 #0", 5, 1, 0, 0, 5, 12, PM_REPEAT_NO_END, "YM1 3 #0"},  // the month comes from the start
        {"MX1 #0", 0, 0, 0, 0, 0, 0, 0, ""},
        {"Q1 #0", 0, 0, 0, 0, 0, 0, 0, ""},
        // The last day code without its blank is no day; it is read as an
        // end date, which has no valid time.
        {"W1 MO", 2, 1, 0, 0, 0, 0, -1, "W1 00000000T00000Z"},
        {"D1 #5", 1, 1, 0, 0, 0, 0, -1, "D1 00000000T00000Z"},  // a count is read as a date
        {"M", 0, 0, 0, 0, 0, 0, 0, ""},
        {"Y", 5, 0, 0, 0, 0, 12, 0, "YM0 3 19700102T00000Z"},  // no blank: the end is left as it was
    };
    for (const Case& c : cases) {
        tagPmDateEx2Rec rec{};
        // The start is supplied as text alone. The parser has to turn it into nStartTime first,
        // because the yearly rules need it.
        std::snprintf(rec.szStartTime, sizeof rec.szStartTime, "%d", start);
        qb::CopyText(rec.szRepeatedEvent, c.text);
        ASSERT_TRUE(ParseDateRepeatRule(&rec));
        EXPECT_EQ(rec.nStartTime, start);
        EXPECT_EQ(rec.nRepeatType, c.type) << c.text;
        EXPECT_EQ(rec.nRepeatInterval, c.interval) << c.text;
        EXPECT_EQ(rec.byRepeatDays, c.days) << c.text;
        EXPECT_EQ(rec.nRepeatWeek, c.week) << c.text;
        EXPECT_EQ(rec.nRepeatMonth, c.month) << c.text;
        EXPECT_EQ(rec.nRepeatDay, c.day) << c.text;
        // The end in 2040 does not fit a signed 32-bit number and is held as -2085982096. Code
        // that orders end times must treat them as unsigned, or that rule would seem to have ended
        // long ago.
        EXPECT_EQ(rec.nRepeatEnd, c.end) << c.text;
        // Applies to the bare 'Y', the one row with a type but an end still at 0. A fixed date
        // gives the rebuilt text something definite to show, 19700102.
        if (c.type != 0 && c.end == 0) rec.nRepeatEnd = Local(1970, 1, 2);
        ASSERT_TRUE(MakeDateRepeatRule(&rec));
        // The rebuilt text can differ from the one read. An end with six zeros after the T is
        // accepted but written back with five, and unknown rules turn into an empty text.
        EXPECT_STREQ(rec.szRepeatedEvent, c.rebuilt ? c.rebuilt : c.text) << c.text;
    }
    EXPECT_FALSE(ParseDateRepeatRule(nullptr));
    EXPECT_FALSE(MakeDateRepeatRule(nullptr));
}

TEST(Palm6Repeat, CalendarRulesFromFields) {
    // The yearly case has no month of its own in the table, so the 6 in 'YM1 6 #0' has to come
    // from this June start.
    int32_t june = PmTime::MakeLocal(2010, 6, 1, 8, 0, 0);
    struct Case {
        int32_t type, interval;
        uint8_t days;
        int32_t week, day, end;
        const char* text;
    } cases[] = {
        {0, 5, MO, 0, 0, PM_REPEAT_NO_END, ""},
        {1, 2, 0, 0, 0, PM_REPEAT_NO_END, "D2 #0"},
        {2, 1, MO | WE, 0, 0, Local(2008, 6, 30), "W1 MO WE 20080630T00000Z"},
        {2, 1, 127, 0, 0, PM_REPEAT_NO_END, "W1 SU MO TU WE TH FR SA #0"},
        {3, 1, TU, 1, 0, PM_REPEAT_NO_END, "MP1 2+ TU #0"},
        {3, 1, FR, 4, 0, Local(2010, 1, 1), "MP1 5+ FR 20100101T00000Z"},
        {4, 1, 0, 0, 15, PM_REPEAT_NO_END, "MD1 15 #0"},
        {5, 1, 0, 0, 0, PM_REPEAT_NO_END, "YM1 6 #0"},
        {6, 1, 0, 0, 0, PM_REPEAT_NO_END, ""},
        {-1, 1, 0, 0, 0, PM_REPEAT_NO_END, ""},
    };
    for (const Case& c : cases) {
        tagPmDateEx2Rec rec{};
        rec.nStartTime = june;
        rec.nEndTime = june + 3600;
        rec.nRepeatType = c.type;
        rec.nRepeatInterval = c.interval;
        rec.byRepeatDays = c.days;
        // The field counts from 0 and the text from 1, so week 4 is written as '5+'.
        rec.nRepeatWeek = c.week;
        rec.nRepeatDay = c.day;
        rec.nRepeatEnd = c.end;
        // The old text proves that an unused type, here 0, 6 or -1, actively empties the rule
        // instead of leaving what was there.
        qb::CopyText(rec.szRepeatedEvent, "old");
        ASSERT_TRUE(MakeDateRepeatRule(&rec));
        EXPECT_STREQ(rec.szRepeatedEvent, c.text) << c.type;
        // Building the rule also refreshes the text forms of start and end from the numbers, so a
        // caller that moves an event needs to change the numeric fields alone.
        EXPECT_EQ(std::string(rec.szStartTime), std::to_string(june));
        EXPECT_EQ(std::string(rec.szEndTime), std::to_string(june + 3600));
    }
}

TEST(Palm6Repeat, ToDoRules) {
    struct Case {
        const char* text;
        // To-dos use the same numbers as the calendar up to 4. A yearly text is read as no repeat
        // at all.
        int32_t type, interval;
        uint8_t days;
        int32_t week, day, end;
        const char* rebuilt;
    } cases[] = {
        {"", 0, 0, 0, 0, 0, 0, nullptr},
        {"D1 #0", 1, 1, 0, 0, 0, PM_REPEAT_NO_END, nullptr},
        {"W3 TH #0", 2, 3, TH, 0, 0, PM_REPEAT_NO_END, nullptr},
        {"MP1 1+ FR 20100101T00000Z", 3, 1, FR, 0, 0, Local(2010, 1, 1), nullptr},
        {"MD2 28 20111130T00000Z", 4, 2, 0, 0, 28, Local(2011, 11, 30), nullptr},
        {"YM1 6 #0", 0, 0, 0, 0, 0, 0, ""},  // no yearly to-dos
        {"X", 0, 0, 0, 0, 0, 0, ""},
        {"D1 2010x101T00000Z", 1, 1, 0, 0, 0, Local(2010, 0, 0), "D1 20091130T00000Z"},  // the pattern stops at x
    };
    for (const Case& c : cases) {
        tagPmTodoEx2Rec rec{};
        qb::CopyText(rec.szRepeatInfo, c.text);
        ASSERT_TRUE(ParseTodoRepeatRule(&rec));
        EXPECT_EQ(rec.nRepeatType, c.type) << c.text;
        EXPECT_EQ(rec.nRepeatInterval, c.interval) << c.text;
        EXPECT_EQ(rec.byRepeatDays, c.days) << c.text;
        EXPECT_EQ(rec.nRepeatWeek, c.week) << c.text;
        EXPECT_EQ(rec.nRepeatDay, c.day) << c.text;
        // For the end '2010x101' the year is read and month and day stay 0. That is midnight of 30
        // November 2009 after rolling over, and the rule is written back with that date.
        EXPECT_EQ(rec.nRepeatEnd, c.end) << c.text;
        // The numeric due date is 0 in this record, so if the rule builder refreshed the date text
        // as the calendar one does, this marker would be overwritten.
        qb::CopyText(rec.szDueDate, "kept");
        ASSERT_TRUE(MakeTodoRepeatRule(&rec));
        EXPECT_STREQ(rec.szRepeatInfo, c.rebuilt ? c.rebuilt : c.text) << c.text;
        EXPECT_STREQ(rec.szDueDate, "kept");
    }
    tagPmTodoEx2Rec rec{};
    // Yearly is refused in this direction too: a type 5 set by hand still gives an empty rule
    // text.
    rec.nRepeatType = 5;
    rec.nRepeatEnd = PM_REPEAT_NO_END;
    MakeTodoRepeatRule(&rec);
    EXPECT_STREQ(rec.szRepeatInfo, "");
}

// ---- calendar reader -------------------------------------------------------------

class CalendarTest : public Palm6Test {
protected:
    // Event 3 carries a weekly rule and a category, event 4 has neither. Times are stored as text
    // holding seconds, and the category column holds the ID as text, not the name.
    void SetUp() override {
        Palm6Test::SetUp();
        RawDb db(DatePath());
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (1, 'Work', 0, 0)"));
        ASSERT_TRUE(db.Exec(
            "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], [Start Time], "
            "[End Time], [Untimed], [Time Zone], [Location], [Summary], [Alarm], [Alarm Advance], [Alarm Unit], "
            "[Repeated Event]) VALUES "
            "(3, 0, 1, 0, '1', 'bring slides', '1205310600', '1205314200', 0, 'Europe/Berlin', 'Room 1', "
            "'Weekly meeting', 1, 10, 0, 'W1 MO WE 20080630T00000Z'), "
            "(4, 0, 2, 0, '0', '', '1205400000', '1205403600', 0, '', '', 'Dentist', 0, 0, 0, '')"));
    }
};

TEST_F(CalendarTest, LoadsEventsWithTheirRules) {
    PmDateEx2Util util(DatePath().c_str());
    ASSERT_TRUE(util.IsLoaded());
    ASSERT_EQ(util.GetDataMgr()->GetCount(), 2u);
    tagPmDateEx2Rec* ev = util.GetDataMgr()->GetAt(0);
    EXPECT_EQ(ev->nStartTime, 1205310600);
    EXPECT_STREQ(ev->szStartTime, "1205310600");
    EXPECT_EQ(ev->nEndTime, 1205314200);
    // Loading already runs the rule text through the parser, so the repeat fields are ready
    // without a further call.
    EXPECT_EQ(ev->nRepeatType, 2);
    EXPECT_EQ(ev->byRepeatDays, MO | WE);
    EXPECT_EQ(ev->nRepeatEnd, Local(2008, 6, 30));
    // The stored '1' has been resolved through the category table, since records carry the name
    // and saving turns it back into an ID.
    EXPECT_STREQ(ev->szCategoryName, "Work");
    EXPECT_EQ(ev->bAlarm, 1);
    EXPECT_EQ(util.GetDataMgr()->GetAt(1)->nRepeatType, 0);
    EXPECT_TRUE(m_log.Has("Loading Palm Desktop Calendar: " + DatePath()));
    EXPECT_TRUE(m_log.Has("Loading Palm Desktop Calendar main records completed successfully."));
}

TEST_F(CalendarTest, Saves) {
    PmDateEx2Util util(DatePath().c_str());
    ASSERT_TRUE(util.IsLoaded());
    m_log.Clear();
    // This points at the manager's own record, so edits to it are what SaveRecord compares with
    // the stored row.
    tagPmDateEx2Rec* ev = util.GetDataMgr()->GetAt(0);
    // Equal, and a change of Placement alone: nothing written.
    EXPECT_TRUE(util.SaveRecord(ev));
    // Placement does not count as a difference by itself. The new value is not lost, though: it
    // goes along with the next real change, as the UPDATE below shows.
    ev->nPlacement = 40;
    EXPECT_TRUE(util.SaveRecord(ev));
    EXPECT_EQ(m_log.Writes(), Strings{});

    // A moved event with a new rule updates its row in place.
    ev->nStartTime += 3600;
    ev->nEndTime += 3600;
    ev->nRepeatType = 3;
    ev->nRepeatWeek = 1;
    ev->byRepeatDays = TU;
    ev->nRepeatEnd = PM_REPEAT_NO_END;
    EXPECT_TRUE(util.SaveRecord(ev));
    // Just the differing columns are written. The interval was left at 1 from loading, so week 1
    // and Tuesday give 'MP1 2+ TU', and 1205310600 plus 3600 gives the new start.
    EXPECT_EQ(m_log.Writes(), Strings{"UPDATE Main SET [Placement]=40, [Start Time]='1205314200', "
                                      "[End Time]='1205317800', [Repeated Event]='MP1 2+ TU #0' WHERE [Record ID] = 3"});
    RawDb db(DatePath());
    EXPECT_EQ(db.Count("Main"), 2);

    // A category name the database does not know fails the save.
    m_log.Clear();
    qb::CopyText(ev->szCategoryName, "Unknown");
    qb::CopyText(ev->szSummary, "changed");
    // The name has to be resolved before anything is written. The changed summary therefore stays
    // in the record alone and reaches the database with the later save under an empty category.
    EXPECT_FALSE(util.SaveRecord(ev));
    EXPECT_EQ(m_log.Writes(), Strings{});
    // With logging off the error line names no category.
    GetDebugUtil().EnableDebug(false);
    m_log.Clear();
    EXPECT_FALSE(util.SaveRecord(ev));
    GetDebugUtil().EnableDebug(true);
    EXPECT_TRUE(m_log.Has("A record's category is not in the database.")) << m_log.Text();
    EXPECT_FALSE(m_log.Has("Unknown")) << m_log.Text();
    // An empty name saves category 0.
    ev->szCategoryName[0] = '\0';
    EXPECT_TRUE(util.SaveRecord(ev));
    // The columns changed by the earlier update are absent, which shows that the comparison is
    // made against the row as last saved.
    EXPECT_EQ(m_log.Writes(),
              Strings{"UPDATE Main SET [Category]='0', [Summary]='changed' WHERE [Record ID] = 3"});

    // A new event.
    m_log.Clear();
    tagPmDateEx2Rec fresh{};
    fresh.nStartTime = 1300000000;
    fresh.nEndTime = 1300003600;
    qb::CopyText(fresh.szSummary, "New");
    qb::CopyText(fresh.szCategoryName, "Work");
    fresh.nRepeatType = 1;
    fresh.nRepeatInterval = 1;
    fresh.nRepeatEnd = PM_REPEAT_NO_END;
    ASSERT_TRUE(util.GetDataMgr()->Add(&fresh));
    // The manager's entry is saved, not the local variable. The new ID is written into the record
    // that is passed, so the next save of that entry can find its row.
    ASSERT_TRUE(util.SaveRecord(util.GetDataMgr()->GetLast()));
    // The ID is one more than the highest in the table, 4 + 1.
    EXPECT_EQ(util.GetDataMgr()->GetLast()->nRecordID, 5);
    // A new record writes its columns in full, including empty ones, with 'Work' turned back into
    // '1' and the rule text built from the fields.
    EXPECT_EQ(m_log.Writes(),
              Strings{"INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                      "[Start Time], [End Time], [Untimed], [Time Zone], [Location], [Summary], [Alarm], "
                      "[Alarm Advance], [Alarm Unit], [Repeated Event], [Blob]) VALUES (5, 0, 0, 0, '1', '', "
                      "'1300000000', '1300003600', 0, '', '', 'New', 0, 0, 0, 'D1 #0', 0x00000000)"});
    EXPECT_TRUE(util.Save());
}

// ---- to-do reader ----------------------------------------------------------------

class TodoTest : public Palm6Test {
protected:
    // One monthly to-do without category or alarm. Its due date and its repeat start are the same
    // moment, stored as text in seconds.
    void SetUp() override {
        Palm6Test::SetUp();
        RawDb db(TodoPath());
        ASSERT_TRUE(db.Exec(
            "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], [Description], "
            "[Due Date], [Completed], [Priority], [Repeat On Complete Date], [Complete Date], [Alarm Set], "
            "[Alarm Time], [Alarm Advance], [Repeat Start Date], [Repeat Info]) VALUES "
            "(7, 0, 0, 0, '0', '', 'Pay rent', '1262300400', 0, 1, 0, '0', 0, '0', 0, '1262300400', "
            "'MD1 1 #0')"));
    }
};

TEST_F(TodoTest, LoadsAndSaves) {
    PmTodoEx2Util util(TodoPath().c_str());
    ASSERT_TRUE(util.IsLoaded());
    tagPmTodoEx2Rec* todo = util.GetDataMgr()->GetAt(0);
    ASSERT_NE(todo, nullptr);
    EXPECT_EQ(todo->nDueDate, 1262300400);
    EXPECT_STREQ(todo->szDueDate, "1262300400");
    // 'MD1 1 #0' is read as type 4, monthly by date, on day 1.
    EXPECT_EQ(todo->nRepeatType, 4);
    EXPECT_EQ(todo->nRepeatDay, 1);
    EXPECT_EQ(todo->nRepeatStartDate, 1262300400);
    EXPECT_TRUE(m_log.Has("Loading Palm Desktop Tasks: " + TodoPath()));
    EXPECT_TRUE(m_log.Has("Loading Palm Desktop Task main records completed successfully."));
    m_log.Clear();

    // Complete Date or Alarm Time alone: not written.
    todo->nCompleteDate = 1262400000;
    // Like Placement in the calendar, these two fields do not make a record count as changed. They
    // are kept in the record and written with the next change that does.
    todo->nAlarmTime = 5;
    EXPECT_TRUE(util.SaveRecord(todo));
    EXPECT_EQ(m_log.Writes(), Strings{});

    // A new due date and description update the same row.
    todo->nDueDate = 1265000000;
    qb::CopyText(todo->szDescription, "Pay the rent");
    todo->bCompleted = 1;
    EXPECT_TRUE(util.SaveRecord(todo));
    // Description, due date and completion trigger the update. The completion date and alarm time
    // set earlier now travel with it, quoted because those columns are text.
    EXPECT_EQ(m_log.Writes(), Strings{"UPDATE Main SET [Description]='Pay the rent', [Due Date]='1265000000', "
                                      "[Completed]=1, [Complete Date]='1262400000', [Alarm Time]='5' "
                                      "WHERE [Record ID] = 7"});
    RawDb db(TodoPath());
    EXPECT_EQ(db.Count("Main"), 1);
    EXPECT_EQ(db.One("SELECT [Due Date] FROM Main"), "1265000000");

    // Saved again: equal.
    m_log.Clear();
    // After a save the row matches the record, the two passive fields included, so a repeated save
    // has nothing to write.
    EXPECT_TRUE(util.SaveRecord(todo));
    EXPECT_EQ(m_log.Writes(), Strings{});

    EXPECT_TRUE(util.Save());
    EXPECT_TRUE(m_log.Has("Not implemented yet, should not be called here."));
    // An empty name is refused with a message before any database is opened.
    EXPECT_FALSE(util.LoadFromFile(""));
    EXPECT_TRUE(m_log.Has("Invalid Palm Desktop Task database file name."));
}

}  // namespace
