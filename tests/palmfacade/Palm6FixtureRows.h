// The rows of the Palm Desktop 6 fixture databases: contacts, events, memos
// and to-dos with the values that stress the conversions, as SQL per
// database (written into the tables directly, never through the code under
// test). Birthdays and anniversaries are OLE dates plus the Palm day offset.
#pragma once

#include <string>
#include <vector>

#include "tests/palm/PalmFixtures.h"
#include "tools/palm6db/Palm6Schema.h"

namespace facadetest {

// The statements belong to one database and are meant to run in their order, categories ahead of
// the rows that refer to them.
struct Palm6Rows {
    qb::palm6::Database db;
    std::vector<std::string> statements;
};

// Builds the list anew on each call, with one entry per database. Neighbouring string literals
// join into one statement, and only a comma between them starts the next, so a lost comma would
// merge two statements without a compile error.
inline std::vector<Palm6Rows> Palm6FixtureRows() {
    std::vector<Palm6Rows> all;
    // Main refers to a category by its ID written as text: '3' means Friends, although that is the
    // third row inserted. Phone labels are independent of the column names, so '111' and '333'
    // both carry label 0 while the second sits in [Work Mobile]. The birthday 129113561 less the
    // offset 129080608 is OLE day 32953, 21 March 1990. The second contact has 0 for both dates.
    all.push_back({qb::palm6::Database::kAddress, {
        "INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (1, 'Business', 0, 0), "
            "(3, 'Friends', 0, 0)",
        // Names longer than the common fields, two work numbers, empty
        // slots with their own labels, chats, dates, ten custom texts.
        "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], [Prefix], "
            "[First Name], [Middle Name], [Last Name], [Suffix], [NickName], [Anniversary], [Birthday], "
            "[Profession], [Company], [Job Title], [Assistant Name], [Assistant Phone], [Work Street], "
            "[Work City], [Home Street], [Home Zip], [Other Country], [Work Phone], [Work Fax], [Work Mobile], "
            "[Home Phone], [Home Fax], [Home Mobile], [Other Phone], [Phone Label1], [Phone Label2], "
            "[Phone Label3], [Phone Label4], [Phone Label5], [Phone Label6], [Phone Label7], [Chat1], [Chat2], "
            "[Chat1 LabelID], [Chat2 LabelID], [Website], [Custom 1], [Custom 5], [Custom 9], [Custom 10], "
            "[Custom 14], [Addr Label1], [Addr Label2], [Addr Label3], [English Name], [Last Yomi]) VALUES "
            "(5, 0, 10, 1, '3', 'line 1\r\nline 2', 'Dr.', 'Maximilian-Alexander-Friedrich', 'Q', "
            "'Lee', 'Jr.', 'Max', 129114414, 129113561, 'Physicist', 'A company with a name of fifty-five "
            "characters in all!!', 'Head of department for everything', 'Sam', '555-77', "
            "'1 Main St\r\nSuite 5', 'Springfield', 'Home street 2', '12345', 'USA', '111', '', '333', "
            "'444', '', '666', 'ann@example.com', 0, 1, 0, 9, 3, 4, 7, 'ann.aim', 'ann.msn', 1, 2, "
            "'http://example.com', 'c1', 'c5', 'c9', 'c10', 'c14', 0, 1, 2, 'Ann Lee (E)', 'Ri'), "
            "(6, 0, 11, 0, '0', '', '', 'Bob', '', 'Brown', '', '', 0, 0, '', '', '', '', '', '', '', '', "
            "'', '', '0171', '', '', '', '', '', '', 7, 1, 2, 3, 4, 5, 6, '', '', 0, 0, '', '', '', '', '', '', "
            "0, 0, 0, '', '')",
    }});
    // The repeat texts follow the vCalendar rule grammar, where #0 means without end: 'D2 #0' is
    // every second day and 'MP1 5+ TU' the fifth Tuesday of a month. That rule and 'MD1 31' name
    // days which some months lack. Untimed events have the same start and end.
    all.push_back({qb::palm6::Database::kDateBook, {
        "INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (1, 'Work', 0, 0)",
        "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
            "[Start Time], [End Time], [Untimed], [Time Zone], [Location], [Summary], [Alarm], "
            "[Alarm Advance], [Alarm Unit], [Repeated Event]) VALUES "
            "(1, 0, 0, 0, '1', 'agenda', '1078646700', '1078653900', 0, 'CET', 'Room 1', 'Team', 1, 2, 1, "
            "'W1 MO FR 20250630T00000Z'), "
            "(2, 0, 1, 1, '0', '', '1078700000', '1078703600', 0, '', '', 'Dentist', 0, 0, 0, ''), "
            "(3, 0, 2, 0, '0', '', '1079000000', '1079000000', 1, '', '', 'Rent', 0, 0, 0, 'MD1 31 #0'), "
            "(4, 0, 3, 0, '0', '', '1079100000', '1079103600', 0, '', '', 'Walk', 1, 1, 2, 'D2 #0'), "
            "(5, 0, 4, 0, '0', '', '1079200000', '1079203600', 0, '', '', 'Club', 0, 0, 0, "
            "'MP1 5+ TU 20091231T00000Z'), "
            "(6, 0, 5, 0, '0', '', '1079300000', '1079300000', 1, '', '', 'Birthday', 0, 0, 0, 'YM1 3 #0')",
    }});
    // The text is joined into the SQL below without any quoting, so it must not contain a single
    // quote.
    std::string longText = palmtest::Repeated("Long memo text. ", 30000);
    // The first memo has real line breaks, since the escapes are resolved by the compiler and not
    // by the database. The second is private and carries the long text.
    all.push_back({qb::palm6::Database::kMemoPad, {
        "INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (2, 'Ideas', 0, 0)",
        "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], "
            "[Note]) VALUES (1, 0, 0, 0, '2', 'Shopping\r\nMilk\r\nBread'), "
            "(2, 0, 1, 1, '0', '" + longText + "')",
    }});
    // The last two tasks repeat although their due date is '0', so a rule has to be converted
    // without a day to start from. The second is completed while its completion date is '0', and
    // the first has its alarm set with an alarm time of '0'. 'W2 SU SA' means every second week on
    // Sunday and Saturday.
    all.push_back({qb::palm6::Database::kTodolist, {
        "INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (4, 'Garden', 0, 0)",
        "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
            "[Description], [Due Date], [Completed], [Priority], [Repeat On Complete Date], [Complete Date], "
            "[Alarm Set], [Alarm Time], [Alarm Advance], [Repeat Start Date], [Repeat Info]) VALUES "
            "(1, 0, 0, 0, '4', 'note', 'Water plants', '1078700000', 0, 2, 0, '0', 1, '0', 0, '0', 'D1 #0'), "
            "(2, 0, 1, 1, '0', '', 'Pay rent', '1078800000', 1, 4, 0, '0', 0, '0', 0, '0', "
            "'MP1 1+ FR 20300101T00000Z'), "
            "(3, 0, 2, 0, '0', '', 'Call', '0', 0, 5, 0, '0', 0, '0', 0, '0', 'W2 SU SA #0'), "
            "(4, 0, 3, 0, '0', '', 'Plan', '0', 0, 3, 0, '0', 0, '0', 0, '0', 'MD1 31 #0')",
    }});
    return all;
}

}  // namespace facadetest
