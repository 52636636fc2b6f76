// The ACT! records and the common records: phones with extensions, address
// lines, what an update leaves as it was, the notes' subjects, recurrence
// both ways, the task values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/misc/CxDateTime.h"
#include "common/model/CommRecords.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"
#include "tests/support/Records.h"

namespace {

using qb::test::Ole;
using qb::test::Zeroed;

// ---- phones and address lines ------------------------------------------------------

TEST(ACTConversion, PhoneAndExtension) {
    // The output buffer holds 24 bytes, so a join has room for 23 characters and the terminator.
    // In the last case 20 digits plus "x12345" would be 26 characters, so the final "345" is
    // dropped and the result ends in "x12". A cut join no longer holds the whole extension, which
    // matters when it is written back.
    struct Join {
        const char* number;
        const char* ext;
        const char* joined;
    } joins[] = {
        {"555-1234", "12", "555-1234x12"},
        {"555-1234", "", "555-1234"},
        {"", "12", ""},  // no number: the extension goes
        {"01234567890123456789", "12345", "01234567890123456789x12"},  // cut to 23 characters
    };
    for (const Join& j : joins) {
        // The buffer starts with "old" so that the case without a number shows that an empty
        // string is written, rather than the buffer being left alone.
        char out[24] = "old";
        JoinPhoneExt(j.number, j.ext, out, sizeof out);
        EXPECT_STREQ(out, j.joined) << j.number << "/" << j.ext;
    }
    // The split happens at the first lowercase x: "555-1234x12x3" gives "555-1234" and "12x3".
    // Blanks and tabs before that x are dropped, but without an x the text is kept as it is,
    // trailing blanks included. An x with nothing before or after it still counts as success and
    // gives an empty part.
    struct Split {
        const char* text;
        bool ok;
        const char* number;
        const char* ext;
    } splits[] = {
        {"555-1234x12", true, "555-1234", "12"},  // nothing before the x is lost
        {"555-1234 x12", true, "555-1234", "12"},
        {"555-1234  \tx12", true, "555-1234", "12"},
        {"555-1234", true, "555-1234", ""},
        {"555-1234  ", true, "555-1234  ", ""},  // no extension: the whole text
        {"x12", true, "", "12"},
        {"5x", true, "5", ""},
        {"555-1234x12x3", true, "555-1234", "12x3"},
        {"555-1234X12", true, "555-1234X12", ""},  // only a lowercase x
        {"", false, "keep", "keep"},
    };
    for (const Split& s : splits) {
        // Both outputs start as "keep", so the empty text case checks two things: the call returns
        // false and neither buffer is touched. Callers can therefore keep earlier values when
        // there is nothing to split.
        char number[24] = "keep", ext[24] = "keep";
        EXPECT_EQ(SplitPhoneExt(s.text, number, sizeof number, ext, sizeof ext), s.ok) << s.text;
        EXPECT_STREQ(number, s.number) << s.text;
        EXPECT_STREQ(ext, s.ext) << s.text;
    }
}

// Joining leaves out empty lines, while splitting keeps them, so the two are not exact inverses.
// "A", "", "C" joins to "A\r\nC", and splitting that gives "A", "C", "". A caller that wants the
// gap back has to compare with the lines it already holds instead of splitting blindly.
TEST(ACTConversion, AddressLines) {
    struct Join {
        const char* lines[3];
        const char* joined;
    } joins[] = {
        {{"A", "", "C"}, "A\r\nC"},
        {{"A", "B", "C"}, "A\r\nB\r\nC"},
        {{"", "", "C"}, "C"},
        {{"", "", ""}, ""},
    };
    for (const Join& j : joins) {
        char out[256] = "old";
        JoinAddressLines(j.lines[0], j.lines[1], j.lines[2], out, sizeof out);
        EXPECT_STREQ(out, j.joined);
    }
    // Only a carriage return with a line feed separates lines here; a lone line feed stays inside
    // the first line. Two separators in a row give an empty middle line. Lines that do not exist
    // are written as empty strings, so old content does not survive a successful split.
    struct Split {
        const char* text;
        bool ok;
        const char* lines[3];
    } splits[] = {
        {"A\r\nB\r\nC", true, {"A", "B", "C"}},
        {"A\r\nB\r\nC\r\nD", true, {"A", "B", "C\r\nD"}},  // the third line keeps the rest
        {"A", true, {"A", "", ""}},
        {"A\r\n\r\nC", true, {"A", "", "C"}},
        {"A\nB", true, {"A\nB", "", ""}},
        {"", false, {"x", "y", "z"}},
    };
    for (const Split& s : splits) {
        // The letters are both the starting content and the expected result of the empty text
        // case, which must return false and leave all three lines alone.
        char l[3][256] = {"x", "y", "z"};
        EXPECT_EQ(SplitAddressLines(s.text, l[0], l[1], l[2], 256), s.ok) << s.text;
        for (int i = 0; i < 3; ++i) EXPECT_STREQ(l[i], s.lines[i]) << s.text << " line " << i + 1;
    }
}

// ---- contacts ---------------------------------------------------------------------

TEST(ACTConversion, AContactToTheCommonRecordAndBack) {
    // The records start zeroed because the end of this test compares whole records byte by byte;
    // stray bytes behind a string's terminator or in a gap between fields would otherwise count.
    auto rec = Zeroed<tagCxACTAddrRec>();
    qb::CopyText(rec->szRecordID, "R1");
    qb::CopyText(rec->szFirstName, "Ann");
    qb::CopyText(rec->szLastName, "Lee");
    qb::CopyText(rec->szFullName, "Ann Lee");
    qb::CopyText(rec->szSalutation, "Dear Ann");
    qb::CopyText(rec->szBusinessPhone, "555-1234");
    qb::CopyText(rec->szBusinessPhoneExt, "12");
    qb::CopyText(rec->szFax, "555-0100");
    qb::CopyText(rec->szPager, "555-7000");
    qb::CopyText(rec->szPagerExt, "42");
    qb::CopyText(rec->szAlternatePhone, "555-9999");
    qb::CopyText(rec->szBusinessEmail, "ann@work.example");
    qb::CopyText(rec->szPersonalEmail, "ann@home.example");
    qb::CopyText(rec->szBusinessAddress1, "1 Main Street");
    qb::CopyText(rec->szBusinessAddress3, "Building C");
    qb::CopyText(rec->szSecAddress1, "Gartenweg 1");
    qb::CopyText(rec->szSecCity, "Potsdam");
    // This text is 41 characters long and the common field takes 31, so the value that comes back
    // is a shortened one. The conversion back must recognise it as the cut form of the stored text
    // and not write it over the full text.
    qb::CopyText(rec->szMessenger, "ann.lee.messenger.handle@chat.example.com");
    qb::CopyText(rec->szUserDefined3, "three");
    qb::CopyText(rec->szNamePrefix, "Dr.");
    rec->dtBirthday = 29358.0;
    rec->dtCreateDate = 45000.5;
    rec->dtEditDate = 45001.5;
    rec->bIsPrivate = 1;
    auto comm = Zeroed<tagCommAddrRec>();
    ASSERT_TRUE(CxACTAddrUtil::ToCommRec(rec.get(), comm.get()));
    EXPECT_STREQ(comm->szFirstName, "Ann");
    EXPECT_STREQ(comm->szDisplayName, "Ann Lee");
    EXPECT_STREQ(comm->szSalutation, "Dear Ann");
    EXPECT_STREQ(comm->szWorkPhone, "555-1234x12");
    EXPECT_STREQ(comm->szWorkFax, "555-0100");
    EXPECT_STREQ(comm->szPager, "555-7000x42");
    EXPECT_STREQ(comm->szOtherPhone, "");  // the alternate phone is not carried
    EXPECT_STREQ(comm->szEmail[0], "ann@work.example");
    EXPECT_STREQ(comm->szEmail[1], "ann@home.example");
    EXPECT_STREQ(comm->Address[kAddrWork].szStreet, "1 Main Street\r\nBuilding C");
    EXPECT_STREQ(comm->Address[kAddrOther].szStreet, "Gartenweg 1");
    EXPECT_STREQ(comm->Address[kAddrOther].szCity, "Potsdam");
    EXPECT_STREQ(comm->szIM1, "ann.lee.messenger.handle@chat.e");  // 31 characters
    EXPECT_STREQ(comm->szCustom[2], "three");
    EXPECT_EQ(comm->dtBirthday, 29358.0);
    EXPECT_EQ(comm->dtCreationTime, 45000.5);
    EXPECT_EQ(comm->dtLastModificationTime, 45001.5);
    EXPECT_EQ(comm->nSourceType, 17);

    // Written back unchanged, the ACT! record stays as it was: the
    // extensions, the address lines and the whole messenger text.
    auto back = std::make_unique<tagCxACTAddrRec>(*rec);
    // The target is a copy of the source record, as in a real update, because the conversion looks
    // at what the ACT! record already holds before it decides what to write.
    ASSERT_TRUE(CxACTAddrUtil::FromCommRec(comm.get(), back.get()));
    // A byte compare also covers fields that have no check of their own above, such as the name
    // prefix and the alternate phone. A new field that does not survive the trip unchanged shows
    // up here once the test fills it.
    EXPECT_EQ(std::memcmp(back.get(), rec.get(), sizeof *rec), 0);
    EXPECT_EQ(CxACTAddrUtil::FromCommRec(nullptr, back.get()), false);
    EXPECT_EQ(CxACTAddrUtil::ToCommRec(nullptr, comm.get()), false);
}

// The cases pin down one rule for fields made by joining: if the common text equals what the
// stored parts join to, the parts stay; if it is empty, they stay too; otherwise it is split and
// the parts are replaced. An empty common phone therefore cannot clear a stored number, while
// leaving out the extension does clear the extension.
TEST(ACTConversion, WhatAnUpdateChangesInTheJoinedFields) {
    // The number and extension are what the ACT! record holds before the update, the common text
    // is what arrives, and the last two columns are what the record must hold afterwards.
    struct Case {
        const char* name;
        const char* number;
        const char* ext;
        const char* common;
        const char* newNumber;
        const char* newExt;
    } cases[] = {
        {"unchanged", "555-1234", "12", "555-1234x12", "555-1234", "12"},
        {"a new extension", "555-1234", "12", "555-1234x13", "555-1234", "13"},
        {"the extension removed", "555-1234", "12", "555-1234", "555-1234", ""},
        {"a blank before the x", "555-1234", "", "555-1234 x9", "555-1234", "9"},
        {"empty: left as it was", "555-1234", "12", "", "555-1234", "12"},
        // The join was cut to the common field: the common text is the cut
        // join, and the ACT! fields keep what it could not hold.
        {"cut join", "01234567890123456789", "12345", "01234567890123456789x12", "01234567890123456789", "12345"},
    };
    for (const Case& c : cases) {
        auto rec = Zeroed<tagCxACTAddrRec>();
        qb::CopyText(rec->szBusinessPhone, c.number);
        qb::CopyText(rec->szBusinessPhoneExt, c.ext);
        auto comm = Zeroed<tagCommAddrRec>();
        qb::CopyText(comm->szWorkPhone, c.common);
        CxACTAddrUtil::FromCommRec(comm.get(), rec.get());
        EXPECT_STREQ(rec->szBusinessPhone, c.newNumber) << c.name;
        EXPECT_STREQ(rec->szBusinessPhoneExt, c.newExt) << c.name;
    }
    // A new record from an empty phone stays empty.
    auto fresh = Zeroed<tagCxACTAddrRec>();
    auto empty = Zeroed<tagCommAddrRec>();
    CxACTAddrUtil::FromCommRec(empty.get(), fresh.get());
    EXPECT_STREQ(fresh->szBusinessPhone, "");
    EXPECT_STREQ(fresh->szBusinessPhoneExt, "");

    struct Street {
        const char* name;
        const char* lines[3];
        const char* common;
        const char* after[3];
    } streets[] = {
        {"unchanged", {"A", "", "C"}, "A\r\nC", {"A", "", "C"}},
        {"unchanged with line feeds", {"A", "B", ""}, "A\nB", {"A", "B", ""}},
        {"changed", {"A", "", "C"}, "A\r\nB\r\nC", {"A", "B", "C"}},
        {"more than three lines", {"", "", ""}, "A\r\nB\r\nC\r\nD", {"A", "B", "C\r\nD"}},
        {"empty: left as it was", {"A", "B", "C"}, "", {"A", "B", "C"}},
    };
    for (const Street& s : streets) {
        auto rec = Zeroed<tagCxACTAddrRec>();
        qb::CopyText(rec->szHomeAddress1, s.lines[0]);
        qb::CopyText(rec->szHomeAddress2, s.lines[1]);
        qb::CopyText(rec->szHomeAddress3, s.lines[2]);
        auto comm = Zeroed<tagCommAddrRec>();
        qb::CopyText(comm->Address[kAddrHome].szStreet, s.common);
        CxACTAddrUtil::FromCommRec(comm.get(), rec.get());
        EXPECT_STREQ(rec->szHomeAddress1, s.after[0]) << s.name;
        EXPECT_STREQ(rec->szHomeAddress2, s.after[1]) << s.name;
        EXPECT_STREQ(rec->szHomeAddress3, s.after[2]) << s.name;
    }
    // Three long lines join to more than the common street holds; written
    // back, they stay whole.
    auto rec = Zeroed<tagCxACTAddrRec>();
    qb::CopyText(rec->szBusinessAddress1, std::string(200, 'a'));
    qb::CopyText(rec->szBusinessAddress2, std::string(200, 'b'));
    qb::CopyText(rec->szBusinessAddress3, std::string(200, 'c'));
    auto comm = Zeroed<tagCommAddrRec>();
    CxACTAddrUtil::ToCommRec(rec.get(), comm.get());
    // The street has room for 200 a's, the two separator characters and 53 b's, which makes 255.
    // None of the c's reach the common record, so the check that follows can only pass if the
    // stored lines are kept rather than rebuilt from this text.
    EXPECT_EQ(std::strlen(comm->Address[kAddrWork].szStreet), 255u);
    auto after = std::make_unique<tagCxACTAddrRec>(*rec);
    CxACTAddrUtil::FromCommRec(comm.get(), after.get());
    EXPECT_EQ(std::memcmp(after.get(), rec.get(), sizeof *rec), 0);
}

// This starts from a filled ACT! record and a common record with different values, so any field
// that is copied without being meant to shows as a change. The first name and the birthday are the
// ones expected to move.
TEST(ACTConversion, OnlyTheConvertedContactFieldsAreWritten) {
    auto rec = Zeroed<tagCxACTAddrRec>();
    qb::CopyText(rec->szRecordID, "R9");
    qb::CopyText(rec->szRecordCreator, "Alex Morgan");
    qb::CopyText(rec->szReferredBy, "Carl");
    qb::CopyText(rec->szAlternatePhone, "555");
    qb::CopyText(rec->szSecPhone, "030");
    rec->bIsUser = 1;
    rec->dtCreateDate = 45000.0;
    rec->dtLastMeeting = 45100.0;
    auto comm = Zeroed<tagCommAddrRec>();
    qb::CopyText(comm->szFirstName, "Eve");
    // The prefix, the other phone and the creation time below have ACT! fields that look like
    // their counterparts, but an update must not write them. Each is given a value that differs
    // from the stored one so that an overwrite is seen.
    qb::CopyText(comm->szPrefix, "Ms.");
    qb::CopyText(comm->szOtherPhone, "555-0000");
    comm->dtCreationTime = 1.0;
    comm->dtBirthday = 30000.0;
    CxACTAddrUtil::FromCommRec(comm.get(), rec.get());
    EXPECT_STREQ(rec->szFirstName, "Eve");
    EXPECT_STREQ(rec->szRecordID, "R9");
    EXPECT_STREQ(rec->szRecordCreator, "Alex Morgan");
    EXPECT_STREQ(rec->szReferredBy, "Carl");
    EXPECT_STREQ(rec->szNamePrefix, "");
    EXPECT_STREQ(rec->szAlternatePhone, "555");
    EXPECT_STREQ(rec->szSecPhone, "030");
    EXPECT_EQ(rec->bIsUser, 1);
    EXPECT_EQ(rec->dtCreateDate, 45000.0);
    EXPECT_EQ(rec->dtLastMeeting, 45100.0);
    EXPECT_EQ(rec->dtBirthday, 30000.0);
}

// The mapping belongs to the class and not to a record, so it outlives this test. All ten slots
// are cleared first, and again after the reading part, because a slot left set would change the
// mapped values in later conversions.
TEST(ACTConversion, MappedCustomFields) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(CxACTAddrUtil::SetMappedCustomID(i, 0));
    // Slots run from 0 to 9; an index on either side of that range is refused and reported with
    // false.
    EXPECT_FALSE(CxACTAddrUtil::SetMappedCustomID(10, 5));
    EXPECT_FALSE(CxACTAddrUtil::SetMappedCustomID(-1, 5));
    // The setter also accepts an id that has no field, such as 95; it is the conversion that then
    // yields an empty text. The date and the flag give empty texts too, although the record below
    // holds values for both, so of these four only the text field comes through.
    ASSERT_TRUE(CxACTAddrUtil::SetMappedCustomID(0, 13));  // "Referred By"
    ASSERT_TRUE(CxACTAddrUtil::SetMappedCustomID(1, 62));  // "Birthday": a date
    ASSERT_TRUE(CxACTAddrUtil::SetMappedCustomID(2, 61));  // "Is Private": a flag
    ASSERT_TRUE(CxACTAddrUtil::SetMappedCustomID(3, 95));  // no such field
    auto rec = Zeroed<tagCxACTAddrRec>();
    qb::CopyText(rec->szReferredBy, "Carl Stone");
    rec->dtBirthday = 29358.0;
    rec->bIsPrivate = 1;
    auto comm = Zeroed<tagCommAddrRec>();
    CxACTAddrUtil::ToCommRec(rec.get(), comm.get());
    EXPECT_STREQ(comm->szMappedCustom[0], "Carl Stone");
    EXPECT_STREQ(comm->szMappedCustom[1], "");
    EXPECT_STREQ(comm->szMappedCustom[2], "");
    EXPECT_STREQ(comm->szMappedCustom[3], "");
    for (int i = 0; i < 10; ++i) CxACTAddrUtil::SetMappedCustomID(i, 0);

    // A mapped value written back goes into its user-defined field instead
    // of the custom value.
    auto other = Zeroed<tagCommAddrRec>();
    qb::CopyText(other->szCustom[2], "custom three");
    qb::CopyText(other->szMappedCustom[2], "mapped three");
    qb::CopyText(other->szCustom[4], "custom five");
    auto out = Zeroed<tagCxACTAddrRec>();
    // The slots are cleared by now, so the mapped text is used because it is not empty, not
    // because an id is set. Position 2 has both values and the mapped one wins; position 4 has
    // only the custom one, which is used. Positions count from 0 and the ACT! fields from 1, so
    // position 2 is szUserDefined3.
    CxACTAddrUtil::FromCommRec(other.get(), out.get());
    EXPECT_STREQ(out->szUserDefined3, "mapped three");
    EXPECT_STREQ(out->szUserDefined5, "custom five");
}

// ---- notes --------------------------------------------------------------------------

TEST(ACTConversion, ANotesSubjectIsItsFirstLine) {
    // Either kind of line break ends the subject. A body that starts with a break has an empty
    // subject; the search does not go on to the second line. The 300 character line is cut to 255,
    // while the body itself is carried in full, first line included.
    struct Case {
        std::string text;
        std::string subject;
    } cases[] = {
        {"Shopping list\r\nMilk", "Shopping list"},
        {"Shopping list\nMilk", "Shopping list"},
        {"One line", "One line"},
        {"\r\nSecond", ""},
        {std::string(300, 's') + "\r\nrest", std::string(255, 's')},
        {"", ""},
    };
    for (const Case& c : cases) {
        auto rec = Zeroed<tagCxACTNoteRec>();
        qb::CopyText(rec->szText, c.text);
        rec->bPrivate = 1;
        rec->dtCreateTime = 45000.5;
        rec->dtEditTime = 45001.5;
        auto comm = Zeroed<tagCommNoteRec>();
        ASSERT_TRUE(CxACTNoteUtil::ToCommRec(rec.get(), comm.get()));
        EXPECT_EQ(std::string(comm->szSubject), c.subject) << c.text.substr(0, 20);
        EXPECT_EQ(std::string(comm->szNote), c.text);
        // The ACT! private flag is set above and must not reach the common note. Calendar entries
        // and tasks differ: their flag is carried.
        EXPECT_EQ(comm->nPrivate, 0);
        EXPECT_EQ(comm->dtCreationTime, 45000.5);
        EXPECT_EQ(comm->dtLastModificationTime, 45001.5);
        EXPECT_EQ(comm->nSource, 17);
    }
    // The subject is never written to ACT!; a long body is cut to 8191
    // characters; the private flag and the users stay.
    auto rec = Zeroed<tagCxACTNoteRec>();
    qb::CopyText(rec->szCreateUser, "Alex Morgan");
    rec->bPrivate = 1;
    auto comm = Zeroed<tagCommNoteRec>();
    qb::CopyText(comm->szSubject, "Subject");
    qb::CopyText(comm->szNote, std::string(9000, 'n'));
    comm->dtCreationTime = 45000.0;
    CxACTNoteUtil::FromCommRec(comm.get(), rec.get());
    EXPECT_EQ(std::strlen(rec->szText), 8191u);
    EXPECT_STREQ(rec->szCreateUser, "Alex Morgan");
    // The common note holds 0 here, so an update that copied the flag would clear it.
    EXPECT_EQ(rec->bPrivate, 1);
    EXPECT_EQ(rec->dtCreateTime, 45000.0);
}

// ---- calendar ---------------------------------------------------------------------

TEST(ACTConversion, RecurrenceBothWays) {
    // Each row gives one rule in both forms. nRecurKind is 1 daily, 2 weekly, 3 monthly, 4 yearly,
    // and nRecurSubKind 1 marks the by-date forms of the last two. nRecurValue changes its meaning
    // with them: a day of the month (15, 24) by date, a weekday mask in the weekly and by-weekday
    // forms. The mask adds one bit per day, so Monday (2) and Wednesday (8) make 10, and Tuesday
    // alone is 4.
    struct Case {
        const char* name;
        int32_t repeat, interval, weekDays, dayOfMonth, month, weekOfMonth;  // common
        int32_t value, subKind, recurInterval, weekIndex, recurMonth, kind;  // ACT!
    } cases[] = {
        {"daily", kRepeatDaily, 3, 0, 0, 0, 0, 1, 3, 3, 0, 0, 1},
        {"weekly on Monday and Wednesday", kRepeatWeekly, 2, 10, 0, 0, 0, 10, 2, 2, 0, 0, 2},
        {"monthly by weekday", kRepeatMonthlyByWeekday, 1, 4, 0, 0, 2, 4, 2, 1, 2, 0, 3},
        {"monthly by date", kRepeatMonthlyByDate, 2, 0, 15, 0, 0, 15, 1, 2, 0, 0, 3},
        {"yearly on the third Tuesday of March", kRepeatYearlyByWeekday, 1, 4, 0, 3, 3, 4, 3, 1, 3, 3, 4},
        {"yearly by date", kRepeatYearlyByDate, 1, 0, 24, 12, 0, 24, 1, 1, 0, 12, 4},
    };
    for (const Case& c : cases) {
        auto comm = Zeroed<tagCommDateRec>();
        qb::CopyText(comm->szDescription, c.name);
        comm->Repeat.nType = c.repeat;
        comm->Repeat.nInterval = c.interval;
        comm->Repeat.nWeekDays = c.weekDays;
        comm->Repeat.nDayOfMonth = c.dayOfMonth;
        comm->Repeat.nMonth = c.month;
        comm->Repeat.nWeekOfMonth = c.weekOfMonth;
        // The common record keeps its times as SYSTEMTIME and the ACT! record as day numbers. The
        // start is compared exactly below, so the way back must give the very same double.
        VariantTimeToSystemTime(Ole(2024, 3, 4, 10), &comm->stStart);
        VariantTimeToSystemTime(Ole(2024, 3, 4, 11), &comm->stEnd);
        auto rec = Zeroed<tagCxACTDateRec>();
        CxACTDateUtil::FromCommRec(comm.get(), rec.get());
        EXPECT_EQ(rec->nRecurValue, c.value) << c.name;
        EXPECT_EQ(rec->nRecurSubKind, c.subKind) << c.name;
        EXPECT_EQ(rec->nRecurInterval, c.recurInterval) << c.name;
        EXPECT_EQ(rec->nRecurWeekIndex, c.weekIndex) << c.name;
        EXPECT_EQ(rec->nRecurMonth, c.recurMonth) << c.name;
        EXPECT_EQ(rec->nRecurKind, c.kind) << c.name;
        // Zero is how the ACT! record says that a recurrence has no end.
        EXPECT_EQ(rec->dtRecurEnd, 0.0) << c.name;
        EXPECT_EQ(rec->dtStart, Ole(2024, 3, 4, 10)) << c.name;
        auto back = Zeroed<tagCommDateRec>();
        CxACTDateUtil::ToCommRec(rec.get(), back.get());
        EXPECT_TRUE(IsSameRepeat(back->Repeat, comm->Repeat)) << c.name;
        EXPECT_EQ(back->Repeat.bHasEnd, 0) << c.name;
    }
    // Yearly records read by their sub-kind: 1 by date, any other by weekday.
    for (int32_t subKind : {0, 2, 3, 7}) {
        auto rec = Zeroed<tagCxACTDateRec>();
        rec->nRecurKind = 4;
        rec->nRecurSubKind = subKind;
        // The value 4 must come out as the weekday mask and not as the fourth day of the month,
        // whichever of these sub-kinds is stored.
        rec->nRecurValue = 4;
        rec->nRecurWeekIndex = 3;
        rec->nRecurMonth = 3;
        rec->nRecurInterval = 1;
        auto comm = Zeroed<tagCommDateRec>();
        CxACTDateUtil::ToCommRec(rec.get(), comm.get());
        EXPECT_EQ(comm->Repeat.nType, kRepeatYearlyByWeekday) << subKind;
        EXPECT_EQ(comm->Repeat.nWeekOfMonth, 3);
        EXPECT_EQ(comm->Repeat.nWeekDays, 4);
        EXPECT_EQ(comm->Repeat.nMonth, 3);
    }
}

TEST(ACTConversion, RecurrenceEndsAndKindsWithoutACommonForm) {
    // A stored end counts from 2.0 upwards; anything below, negative values included, reads as no
    // end. 1.99 and 2.0 sit on either side of that limit, and the far dates show that a distant
    // year is still taken as a real end.
    struct End {
        double stored;
        bool hasEnd;
    } ends[] = {{0.0, false}, {1.0, false}, {1.99, false}, {-400.0, false}, {2.0, true},
                {Ole(2024, 12, 31), true}, {Ole(2100, 1, 1), true}, {Ole(9999, 12, 31), true}};
    for (const End& e : ends) {
        auto rec = Zeroed<tagCxACTDateRec>();
        // The kind has to be set, since a record that does not repeat reports no end whatever its
        // end field holds.
        rec->nRecurKind = 1;
        rec->nRecurInterval = 1;
        rec->dtRecurEnd = e.stored;
        auto comm = Zeroed<tagCommDateRec>();
        CxACTDateUtil::ToCommRec(rec.get(), comm.get());
        EXPECT_EQ(comm->Repeat.bHasEnd != 0, e.hasEnd) << e.stored;
        // Written back, every end stays as it was stored.
        auto back = std::make_unique<tagCxACTDateRec>(*rec);
        CxACTDateUtil::FromCommRec(comm.get(), back.get());
        // This includes the values that read as no end: 1.99 must come back as 1.99 and not as 0.
        // The conversion therefore has to leave the stored end alone when the common side has none
        // and the record had none by the same reading.
        EXPECT_EQ(back->dtRecurEnd, e.stored) << e.stored;
    }
    // A record that does not repeat never gets an end date.
    auto single = Zeroed<tagCxACTDateRec>();
    single->dtRecurEnd = Ole(2024, 12, 31);
    auto comm = Zeroed<tagCommDateRec>();
    CxACTDateUtil::ToCommRec(single.get(), comm.get());
    EXPECT_EQ(comm->Repeat.nType, kRepeatNone);
    EXPECT_EQ(comm->Repeat.bHasEnd, 0);

    // A kind with no common form reads as none and stays when none comes
    // back; a known kind is removed by none.
    for (int32_t kind : {5, 9, -1}) {
        auto rec = Zeroed<tagCxACTDateRec>();
        rec->nRecurKind = kind;
        rec->nRecurValue = 7;
        rec->nRecurInterval = 2;
        rec->dtRecurEnd = Ole(2030, 1, 1);
        auto none = Zeroed<tagCommDateRec>();
        CxACTDateUtil::ToCommRec(rec.get(), none.get());
        EXPECT_EQ(none->Repeat.nType, kRepeatNone) << kind;
        auto back = std::make_unique<tagCxACTDateRec>(*rec);
        CxACTDateUtil::FromCommRec(none.get(), back.get());
        // "None" coming back is ambiguous: it can mean that the user removed the recurrence or
        // that it could not be shown. The stored kind settles it, so for 5, 9 and -1 the value,
        // interval and end must all survive.
        EXPECT_EQ(std::memcmp(back.get(), rec.get(), sizeof *rec), 0) << kind;
    }
    auto weekly = Zeroed<tagCxACTDateRec>();
    weekly->nRecurKind = 2;
    weekly->nRecurValue = 10;
    weekly->nRecurSubKind = 2;
    weekly->nRecurInterval = 1;
    weekly->dtRecurEnd = Ole(2030, 1, 1);
    auto none = Zeroed<tagCommDateRec>();
    CxACTDateUtil::FromCommRec(none.get(), weekly.get());
    // Here the stored kind is 2, which has a common form, so "none" is a real removal and clears
    // the kind, the value and the end together.
    EXPECT_EQ(weekly->nRecurKind, 0);
    EXPECT_EQ(weekly->nRecurValue, 0);
    EXPECT_EQ(weekly->dtRecurEnd, 0.0);

    // A common end is written as its date.
    auto withEnd = Zeroed<tagCommDateRec>();
    withEnd->Repeat.nType = kRepeatDaily;
    withEnd->Repeat.nInterval = 1;
    withEnd->Repeat.bHasEnd = 1;
    VariantTimeToSystemTime(Ole(2031, 5, 6), &withEnd->Repeat.stEndDate);
    auto out = Zeroed<tagCxACTDateRec>();
    CxACTDateUtil::FromCommRec(withEnd.get(), out.get());
    EXPECT_EQ(out->dtRecurEnd, Ole(2031, 5, 6));
}

TEST(ACTConversion, CalendarFields) {
    auto rec = Zeroed<tagCxACTDateRec>();
    qb::CopyText(rec->szRecordID, "A1");
    qb::CopyText(rec->szDescription, "Review");
    qb::CopyText(rec->szLocation, "Room 2");
    qb::CopyText(rec->szNotes, "Bring the figures");
    rec->dtStart = Ole(2024, 3, 5, 9, 30);
    rec->dtEnd = Ole(2024, 3, 5, 10);
    rec->bPrivate = 1;
    rec->bAllDay = 1;
    // This field has no counterpart in the common record. It survives because the conversion back
    // writes into a copy of the stored record and leaves it alone.
    rec->nCarried = 5;
    // Types 0 to 3 pass through and any other reads as 0. Unlike an unknown recurrence kind, an
    // unknown type is not kept: a stored 7 reads as 0 and is written back as 0.
    for (int32_t type : {0, 1, 2, 3, 7, -1}) {
        rec->nActivityType = type;
        auto comm = Zeroed<tagCommDateRec>();
        CxACTDateUtil::ToCommRec(rec.get(), comm.get());
        EXPECT_EQ(comm->nEventType, type >= 0 && type <= 3 ? type : 0) << type;
        EXPECT_STREQ(comm->szDescription, "Review");
        EXPECT_STREQ(comm->szLocation, "Room 2");
        EXPECT_STREQ(comm->szNote, "Bring the figures");
        EXPECT_EQ(comm->stStart.wHour, 9);
        EXPECT_EQ(comm->stStart.wMinute, 30);
        EXPECT_EQ(comm->stEnd.wHour, 10);
        EXPECT_EQ(comm->nPrivate, 1);
        EXPECT_EQ(comm->nAllDay, 1);
        EXPECT_EQ(comm->nSource, 17);
        auto back = std::make_unique<tagCxACTDateRec>(*rec);
        CxACTDateUtil::FromCommRec(comm.get(), back.get());
        EXPECT_EQ(back->nActivityType, comm->nEventType);
        EXPECT_EQ(back->dtStart, rec->dtStart);
        EXPECT_EQ(back->dtEnd, rec->dtEnd);
        EXPECT_EQ(back->nCarried, 5);
        EXPECT_STREQ(back->szRecordID, "A1");
    }
}

// ---- tasks --------------------------------------------------------------------------

TEST(ACTConversion, TaskPriorityDueDateAndFlags) {
    // The two sides number priorities differently: 0 and 1 change places and 2 stays. A value
    // outside the known three falls to the same pair from either side, so ACT! 5 reads as common 0
    // and common 7 is written as ACT! 1.
    struct Priority {
        int32_t act;
        int32_t common;
    } reads[] = {{0, 1}, {1, 0}, {2, 2}, {5, 0}};
    for (const Priority& p : reads) {
        auto rec = Zeroed<tagCxACTTaskRec>();
        rec->nPriority = p.act;
        auto comm = Zeroed<tagCommTaskRec>();
        CxACTTaskUtil::ToCommRec(rec.get(), comm.get());
        EXPECT_EQ(comm->nPriority, p.common) << p.act;
    }
    Priority writes[] = {{0, 1}, {2, 2}, {1, 0}, {1, 7}};
    for (const Priority& p : writes) {
        auto comm = Zeroed<tagCommTaskRec>();
        comm->nPriority = p.common;
        auto rec = Zeroed<tagCxACTTaskRec>();
        CxACTTaskUtil::FromCommRec(comm.get(), rec.get());
        EXPECT_EQ(rec->nPriority, p.act) << p.common;
    }
    auto rec = Zeroed<tagCxACTTaskRec>();
    rec->bPrivate = 1;
    rec->bCompleted = 0;
    rec->dtDueDate = 0;
    auto comm = Zeroed<tagCommTaskRec>();
    CxACTTaskUtil::ToCommRec(rec.get(), comm.get());
    EXPECT_EQ(comm->bPrivate, 1);
    EXPECT_EQ(comm->bCompleted, 0);
    EXPECT_EQ(comm->tmDueDate, 0);
    rec->dtDueDate = Ole(2024, 4, 30);
    CxACTTaskUtil::ToCommRec(rec.get(), comm.get());
    // A zero here would mean that the date was lost, and the trip back would have nothing to show.
    // The number itself is not checked, only that it leads back to the same day.
    ASSERT_NE(comm->tmDueDate, 0);
    auto back = Zeroed<tagCxACTTaskRec>();
    CxACTTaskUtil::FromCommRec(comm.get(), back.get());
    EXPECT_EQ(back->dtDueDate, Ole(2024, 4, 30));
    // A zero due date clears the stored one. This differs from the phones and streets of a
    // contact, where an empty common value leaves the record as it was.
    comm->tmDueDate = 0;
    CxACTTaskUtil::FromCommRec(comm.get(), back.get());
    EXPECT_EQ(back->dtDueDate, 0.0);
}

TEST(ACTConversion, AnUpdateKeepsTheCarriedTaskValues) {
    auto rec = Zeroed<tagCxACTTaskRec>();
    qb::CopyText(rec->szRecordID, "O1");
    qb::CopyText(rec->szSecondText, "Lee & Partner");
    // These six numbers, the second text and the carried date have no place in the common task.
    // They are set to recognisable values so that an update that resets the record before filling
    // it is noticed.
    const int32_t values[6] = {1, 60, 12000, 0, 0, 0};
    std::memcpy(rec->nValues, values, sizeof values);
    rec->dtCarried = 45473.0;
    rec->dtCreateTime = 45000.0;
    auto comm = Zeroed<tagCommTaskRec>();
    qb::CopyText(comm->szSubject, "Office chairs");
    qb::CopyText(comm->szCategory, "ignored");
    comm->bAlarm = 1;
    CxACTTaskUtil::FromCommRec(comm.get(), rec.get());
    EXPECT_STREQ(rec->szDescription, "Office chairs");
    EXPECT_STREQ(rec->szRecordID, "O1");
    EXPECT_STREQ(rec->szSecondText, "Lee & Partner");
    EXPECT_EQ(std::memcmp(rec->nValues, values, sizeof values), 0);
    EXPECT_EQ(rec->dtCarried, 45473.0);
    // The common task has no creation time here, and its zero must not replace the stored one.
    EXPECT_EQ(rec->dtCreateTime, 45000.0);
}

}  // namespace
