// Date-time texts of the stand-in runtime under the international settings
// of its notes.ini, and the item value decoders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/notes/notesapi.h"
#include "platform/notes/notesitems.h"
#include "platform/notes/notestime.h"
#include "tests/notes/NotesInstallFixture.h"

namespace {

using qb::notes::DayNumber;

// The install object lives only inside this call, and the settings come back by value, so a test
// can keep using them after the install is gone. A failed read is recorded as a test failure but
// does not stop the caller.
LnIntlSettings IntlOf(const std::vector<std::string>& ini) {
    qb::test::NotesInstall inst(ini);
    LnIntlSettings s{};
    EXPECT_EQ(LnGetIntlSettings(&s, sizeof s), LNSTATUS_OK);
    return s;
}

// A failed conversion is returned as the text "error N", so one string comparison covers both
// outcomes. On success the reported length must match strlen, which means it excludes the
// terminating zero.
std::string ToText(const LnIntlSettings& intl, TIMEDATE td) {
    char buf[80];
    WORD len = 0;
    STATUS st = ConvertTIMEDATEToText(&intl, nullptr, &td, buf, sizeof buf, &len);
    if (st != LNSTATUS_OK) return "error " + std::to_string(st);
    EXPECT_EQ(len, std::strlen(buf));
    return buf;
}

// The conversion takes a pointer to a writable char pointer and moves it forward, hence the
// private copy. On success the pointer must stand at the end of the text, so a parser that stops
// early fails here even when its value is right.
STATUS FromText(const LnIntlSettings& intl, const std::string& text, TIMEDATE* out) {
    std::string copy = text;
    char* p = copy.data();
    STATUS st = ConvertTextToTIMEDATE(&intl, nullptr, &p, static_cast<WORD>(copy.size()), out);
    if (st == LNSTATUS_OK) {
        EXPECT_EQ(p, copy.data() + copy.size()) << text;
    }
    return st;
}

// The second field counts seconds since midnight: 14:07:09 is 50400 + 420 + 9 = 50829.
const TIMEDATE kAfternoon{DayNumber(2012, 3, 5), 14 * 3600 + 7 * 60 + 9};
const TIMEDATE kDateOnly{DayNumber(2012, 3, 5), kLnNoTime};
// Second 0 is a real time of day and must print as one, unlike kLnNoTime, which leaves the time
// out of the text.
const TIMEDATE kMidnight{DayNumber(1999, 12, 31), 0};
const TIMEDATE kNoon{DayNumber(2001, 1, 2), 12 * 3600};

// Midnight and noon are the edges of the 12-hour clock: second 0 must print as 12:00:00 AM and
// second 43200 as 12:00:00 PM. LeadingZeros=0 shortens month, day and hour but leaves minutes and
// seconds at two digits, as in 0:00:00.
TEST(NotesTimeText, GoldenVectorsUnderEverySetting) {
    struct Case {
        std::vector<std::string> ini;
        const char* afternoon;
        const char* dateOnly;
        const char* midnight;
        const char* noon;
    } cases[] = {
        {{}, "03/05/2012 14:07:09", "03/05/2012", "12/31/1999 00:00:00", "01/02/2001 12:00:00"},
        {{"DateOrder=DMY"}, "05/03/2012 14:07:09", "05/03/2012", "31/12/1999 00:00:00", "02/01/2001 12:00:00"},
        {{"DateOrder=YMD", "DateSeparator=-"}, "2012-03-05 14:07:09", "2012-03-05", "1999-12-31 00:00:00",
         "2001-01-02 12:00:00"},
        {{"ClockHours=12"}, "03/05/2012 02:07:09 PM", "03/05/2012", "12/31/1999 12:00:00 AM",
         "01/02/2001 12:00:00 PM"},
        {{"YearDigits=2"}, "03/05/12 14:07:09", "03/05/12", "12/31/99 00:00:00", "01/02/01 12:00:00"},
        {{"LeadingZeros=0"}, "3/5/2012 14:07:09", "3/5/2012", "12/31/1999 0:00:00", "1/2/2001 12:00:00"},
        {{"DateOrder=DMY", "DateSeparator=.", "TimeSeparator=.", "ClockHours=12", "YearDigits=2", "AMString=vorm.",
          "PMString=nachm."},
         "05.03.12 02.07.09 nachm.", "05.03.12", "31.12.99 12.00.00 vorm.", "02.01.01 12.00.00 nachm."},
    };
    for (const Case& c : cases) {
        LnIntlSettings intl = IntlOf(c.ini);
        // Names the row in failure messages, since the assertions below are shared by all
        // settings.
        SCOPED_TRACE(c.afternoon);
        EXPECT_EQ(ToText(intl, kAfternoon), c.afternoon);
        EXPECT_EQ(ToText(intl, kDateOnly), c.dateOnly);
        EXPECT_EQ(ToText(intl, kMidnight), c.midnight);
        EXPECT_EQ(ToText(intl, kNoon), c.noon);
        // Every text reads back as the value it came from.
        for (const TIMEDATE& td : {kAfternoon, kDateOnly, kMidnight, kNoon}) {
            TIMEDATE back{};
            // Reading back also works with YearDigits=2, because 2012, 1999 and 2001 all lie in
            // the span that two-digit years map to.
            ASSERT_EQ(FromText(intl, ToText(intl, td), &back), LNSTATUS_OK) << ToText(intl, td);
            EXPECT_EQ(back.nDay, td.nDay) << ToText(intl, td);
            EXPECT_EQ(back.nSecond, td.nSecond) << ToText(intl, td);
        }
    }
}

TEST(NotesTimeText, TwoDigitYearsAreWindowed) {
    LnIntlSettings intl = IntlOf({"YearDigits=2"});
    TIMEDATE td{};
    // The window runs from 1950 to 2049, so 49 and 50 are the two sides of its edge.
    ASSERT_EQ(FromText(intl, "03/05/49", &td), LNSTATUS_OK);
    EXPECT_EQ(td.nDay, DayNumber(2049, 3, 5));
    ASSERT_EQ(FromText(intl, "03/05/50", &td), LNSTATUS_OK);
    EXPECT_EQ(td.nDay, DayNumber(1950, 3, 5));
    ASSERT_EQ(FromText(intl, "03/05/1849", &td), LNSTATUS_OK);  // four digits are taken as they are
    EXPECT_EQ(td.nDay, DayNumber(1849, 3, 5));
}

TEST(NotesTimeText, BadTextsAreRefused) {
    // With no settings given, the order is month, day, year with slashes and a 24-hour clock; the
    // texts below are bad against that form.
    LnIntlSettings intl = IntlOf({});
    struct Case {
        const char* text;
        // A text of the right form with an impossible value gives LNERR_TIME_RANGE, such as month
        // 13 or 13:00:00 PM. A text of the wrong form gives LNERR_TIME_TEXT, such as a foreign
        // separator, a five-digit year or an hour without minutes.
        STATUS expected;
    } cases[] = {
        {"13/05/2012", LNERR_TIME_RANGE},
        {"02/30/2012", LNERR_TIME_RANGE},
        {"02/29/2011", LNERR_TIME_RANGE},
        {"00/10/2012", LNERR_TIME_RANGE},
        {"03/05/0000", LNERR_TIME_RANGE},
        {"03/05/2012 24:00:00", LNERR_TIME_RANGE},
        {"03/05/2012 23:60:00", LNERR_TIME_RANGE},
        {"03/05/2012 13:00:00 PM", LNERR_TIME_RANGE},
        {"03/05/2012 14:07:09x", LNERR_TIME_TEXT},
        {"03/05/2012x", LNERR_TIME_TEXT},
        {"03-05-2012", LNERR_TIME_TEXT},
        {"3/5", LNERR_TIME_TEXT},
        {"03/05/20123", LNERR_TIME_TEXT},
        {"03/05/2012 14", LNERR_TIME_TEXT},
        {"", LNERR_TIME_TEXT},
        {"Tuesday", LNERR_TIME_TEXT},
    };
    for (const Case& c : cases) {
        // The 7 is a marker that shows whether a refused text wrote to the day.
        TIMEDATE td{7, 7};
        EXPECT_EQ(FromText(intl, c.text, &td), c.expected) << c.text;
        EXPECT_EQ(td.nDay, 7) << c.text;  // untouched
    }
    // Texts around the limits of the range.
    TIMEDATE td{};
    EXPECT_EQ(FromText(intl, "01/01/0001", &td), LNSTATUS_OK);
    // Day numbers start at 1 for 1 January of year 1, which leaves 0 free for the empty value
    // tested below.
    EXPECT_EQ(td.nDay, 1);
    EXPECT_EQ(FromText(intl, "12/31/9999 23:59:59", &td), LNSTATUS_OK);
    // 12-hour texts are read under a 24-hour setting too.
    ASSERT_EQ(FromText(intl, "03/05/2012 2:07 PM", &td), LNSTATUS_OK);
    EXPECT_EQ(td.nSecond, 14 * 3600 + 7 * 60);
}

TEST(NotesTimeText, ValuesOutsideTheRangeAndEmptyValues) {
    LnIntlSettings intl = IntlOf({});
    // Day 0 gives the same error with or without a time.
    EXPECT_EQ(ToText(intl, TIMEDATE{0, 0}), "error 1037");
    EXPECT_EQ(ToText(intl, TIMEDATE{0, kLnNoTime}), "error 1037");
    EXPECT_EQ(ToText(intl, TIMEDATE{DayNumber(9999, 12, 31) + 1, 0}), "error " + std::to_string(LNERR_TIME_RANGE));
    EXPECT_EQ(ToText(intl, TIMEDATE{-5, 0}), "error " + std::to_string(LNERR_TIME_RANGE));
    // A day has 86400 seconds, so 86399 is the last valid one and 86400 is the first outside.
    EXPECT_EQ(ToText(intl, TIMEDATE{1, 86400}), "error " + std::to_string(LNERR_TIME_RANGE));
    EXPECT_EQ(ToText(intl, TIMEDATE{1, -2}), "error " + std::to_string(LNERR_TIME_RANGE));
}

TEST(NotesTimeText, TheOutputBufferIsNeverOverrun) {
    LnIntlSettings intl = IntlOf({});
    char buf[32];
    // The fill makes any write past the stated size visible.
    std::memset(buf, 'x', sizeof buf);
    WORD len = 99;
    // The text has 19 characters and needs 20 bytes with its zero. A size of 19 is therefore one
    // short, and the call must leave an empty string and a length of 0, not a cut text.
    EXPECT_EQ(ConvertTIMEDATEToText(&intl, nullptr, &kAfternoon, buf, 19, &len), LNERR_BUFFER_SMALL);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[19], 'x');
    EXPECT_EQ(len, 0);
    EXPECT_EQ(ConvertTIMEDATEToText(&intl, nullptr, &kAfternoon, buf, 20, &len), LNSTATUS_OK);
    EXPECT_EQ(len, 19);
    EXPECT_EQ(buf[20], 'x');
}

TEST(NotesTimeText, IsoFormOfFixtures) {
    TIMEDATE td{};
    ASSERT_TRUE(qb::notes::IsoToTimeDate("2012-03-05 14:07:09", &td));
    EXPECT_EQ(qb::notes::TimeDateToIso(td), "2012-03-05 14:07:09");
    ASSERT_TRUE(qb::notes::IsoToTimeDate("1970-03-01", &td));
    EXPECT_EQ(td.nSecond, kLnNoTime);
    EXPECT_EQ(qb::notes::TimeDateToIso(td), "1970-03-01");
    // The fixture form is strict: two-digit month and day, one space before the time, and real
    // calendar dates only.
    for (const char* bad : {"2012-02-30", "2012-03-05 24:00:00", "2012-3-5", "2012-03-05T14:07:09", "", "x"})
        EXPECT_FALSE(qb::notes::IsoToTimeDate(bad, &td)) << bad;
}

// ---- Item values -------------------------------------------------------------------------

TEST(NotesItemValues, TextListsCheckEveryLength) {
    std::string list = qb::notes::EncodeTextList({"a", "", "Zoë"});
    std::vector<std::string> out;
    ASSERT_TRUE(qb::notes::DecodeTextList(list, &out));
    EXPECT_EQ(out, (std::vector<std::string>{"a", "", "Zoë"}));
    // A list is a count word, one length word per text, then the texts without separators, low
    // byte first. Sizes are passed explicitly because the data holds zero bytes. The literals are
    // split before "abc" and "ab" because those letters are hex digits and would otherwise be
    // taken into the \x00 escape.
    std::string bad[] = {
        std::string(),                               // no count
        std::string("\x01", 1),                      // half a count
        std::string("\x02\x00\x01\x00", 4),          // lengths missing
        std::string("\x01\x00\x05\x00" "abc", 7),    // text too short
        std::string("\x01\x00\x01\x00" "ab", 6),     // bytes left over
        std::string("\xff\xff", 2),                  // a huge count
    };
    for (const std::string& b : bad) EXPECT_FALSE(qb::notes::DecodeTextList(b, &out));
}

TEST(NotesItemValues, RichTextRecordsAndTheirPlainText) {
    EXPECT_EQ(LnRecordLength(LNREC_PARA_DEF), 70);
    EXPECT_EQ(LnRecordLength(LNREC_PARAGRAPH), 2);
    EXPECT_EQ(LnRecordLength(LNREC_PARA_REF), 4);
    EXPECT_EQ(LnRecordLength(LNREC_TEXT), 8);
    EXPECT_EQ(LnRecordLength(999), 0);
    std::string rt = qb::notes::PlainToRichText("Line1\r\nLine2");
    // Four records follow each other at offsets 0, 70, 72 and 76, and the 11 text bytes start at
    // 84, for 95 in all.
    ASSERT_EQ(rt.size(), 70u + 2 + 4 + 8 + 11);
    // Golden bytes of the records' heads.
    EXPECT_EQ(static_cast<unsigned char>(rt[0]), 0x82);
    EXPECT_EQ(static_cast<unsigned char>(rt[1]), 0xFF);
    EXPECT_EQ(rt[2], 70);
    EXPECT_EQ(static_cast<unsigned char>(rt[70]), 0x81);
    EXPECT_EQ(rt[71], 2);
    EXPECT_EQ(static_cast<unsigned char>(rt[72]), 0x83);
    EXPECT_EQ(rt[73], 4);
    EXPECT_EQ(static_cast<unsigned char>(rt[76]), 0x85);
    EXPECT_EQ(rt[78], 19);        // 8 + 11 text bytes
    EXPECT_EQ(rt[83], 10);        // 10 points
    // The line break is stored as one zero byte, giving 5 + 1 + 5 = 11, and is turned back into
    // \r\n on reading. The explicit 11 keeps the string from ending at that zero.
    EXPECT_EQ(rt.substr(84), std::string("Line1\0Line2", 11));
    EXPECT_EQ(qb::notes::RichTextToPlain(rt, 1000), "Line1\r\nLine2");
    EXPECT_EQ(qb::notes::RichTextToPlain(rt, 3), "Lin");
    // A record that claims more than there is ends the reading.
    std::string cut = rt.substr(0, rt.size() - 1);
    // The text record claims 19 bytes from offset 76 but only 18 remain, so none of its text is
    // returned, not even the part that is there.
    EXPECT_EQ(qb::notes::RichTextToPlain(cut, 1000), "");
    std::string bad = rt;
    bad[78] = 7;  // shorter than its own header
    EXPECT_EQ(qb::notes::RichTextToPlain(bad, 1000), "");
}

TEST(NotesItemValues, ValuesAsText) {
    LnIntlSettings intl = qb::notes::DefaultIntl();
    // An item value is its type word followed directly by the payload.
    auto value = [](WORD type, const std::string& payload) {
        std::string v;
        qb::notes::PutWord(&v, type);
        return v + payload;
    };
    double d = 3;
    EXPECT_EQ(qb::notes::ItemValueToText(value(LNTYPE_NUMBER, std::string(reinterpret_cast<char*>(&d), 8)), intl, ";", 99), "3");
    // Five bytes cannot hold an 8-byte number, so the result is empty text.
    EXPECT_EQ(qb::notes::ItemValueToText(value(LNTYPE_NUMBER, "short"), intl, ";", 99), "");
    EXPECT_EQ(qb::notes::ItemValueToText(value(LNTYPE_TIME, std::string(reinterpret_cast<const char*>(&kDateOnly), 8)), intl, ";", 99),
              "03/05/2012");
    EXPECT_EQ(qb::notes::ItemValueToText(value(0x0700, "x"), intl, ";", 99), "");
    EXPECT_EQ(qb::notes::ItemValueToText("\x00", intl, ";", 99), "");
}

}  // namespace
