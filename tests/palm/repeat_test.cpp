// The repeat object of calendar events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/palm/PalmDBUtil.h"
#include "common/palm/PalmRepeat.h"
#include "tests/palm/PalmFixtures.h"

using namespace palmtest;

namespace {

// Reads one object from bytes (followed by a marker field) and writes it back.
struct RoundTrip {
    bool read = false;
    // Passed to PmReadRepeat, which clears it when the object was read but not all of it could be
    // held.
    bool whole = true;
    tagPmRepeatInfo info{};
    tagPmRepeatExtra extra{};
    int32_t after = 0;   // the integer field that follows the object
    std::string written;

    // Runs the whole cycle, leaving the results in the fields. The checks are EXPECT ones because
    // googletest's ASSERT macros cannot be used in a constructor; callers therefore assert on read
    // themselves.
    explicit RoundTrip(const std::string& object) {
        qb::test::TempDir dir;
        std::string path = dir.File("r.dat");
        // The marker sits directly behind the object. Reading 4711 back shows that the reader
        // consumed exactly the object's bytes, neither more nor fewer.
        WriteFile(path, object + Int(4711));
        PmDBUtil db;
        EXPECT_TRUE(db.Open(path.c_str(), PM_OPEN_READWRITE));
        read = PmReadRepeat(db, &info, &extra, &whole);
        // After a failed read the file position means nothing, so after stays 0 and written stays
        // empty.
        if (!read) return;
        EXPECT_TRUE(db.ReadIntField(&after));
        db.Close();
        // The file is created anew and gets the object alone, without the marker, so written can
        // be compared directly with the input object.
        EXPECT_TRUE(db.Open(path.c_str(), PM_OPEN_CREATE));
        EXPECT_TRUE(PmWriteRepeat(db, &info, &extra));
        EXPECT_TRUE(db.Flush());
        db.Close();
        written = ReadFile(path);
    }
};

// The 40 bytes are 8 for type word, exception count and marker, 4 for schema and name length, 7
// for the name, 20 for five 32-bit values and 1 for the day mask.
TEST(RepeatObject, WeeklyRuleIsWrittenInFortyBytes) {
    tagPmRepeatInfo info{};
    info.nRepeatType = 2;
    info.nInterval = 1;
    info.tEndDate = 0x749DCEFF;
    info.nFirstDayOfWeek = 0;
    info.nDayIndex = 1;
    info.byDays = 0x22;
    qb::test::TempDir dir;
    std::string path = dir.File("r.dat");
    PmDBUtil db;
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_CREATE));
    ASSERT_TRUE(PmWriteRepeat(db, &info, nullptr));
    ASSERT_TRUE(db.Flush());
    // Numbers are little-endian: the end date 0x749DCEFF appears as FF CE 9D 74. The length is
    // passed explicitly because the literal contains zero bytes, which would otherwise end the
    // string early.
    std::string expected("\x08\0\0\0\0\0\xFF\xFF\x01\0\x07\0" "CWeekly"
                         "\x02\0\0\0\x01\0\0\0\xFF\xCE\x9D\x74\0\0\0\0\x01\0\0\0\x22",
                         40);
    EXPECT_EQ(ReadFile(path), expected);
}

// With type 0 the object stops after its type word 8 (four bytes), an exception count of 0 and a
// marker of 0 (two bytes each); no class or body follows.
TEST(RepeatObject, NoRepetitionIsEightBytes) {
    tagPmRepeatInfo info{};
    qb::test::TempDir dir;
    std::string path = dir.File("r.dat");
    PmDBUtil db;
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_CREATE));
    ASSERT_TRUE(PmWriteRepeat(db, &info, nullptr));
    ASSERT_TRUE(db.Flush());
    EXPECT_EQ(ReadFile(path), std::string("\x08\0\0\0\0\0\0\0", 8));
}

TEST(RepeatObject, EveryTypeRoundTripsAndTheNextFieldLandsRight) {
    struct Case {
        Repeat r;
        int32_t check;  // the last tail value as read
    };
    // The braces after the fixed values hold the tail, whose length depends on the type: {4, 2}
    // for type 3, nothing for type 6. Only the weekly case has a day mask after it. The last case
    // adds two exception dates.
    const Case cases[] = {
        {{{}, 0xFFFF, "CDayName", 1, 1, 3, 1000, 1, {2}}, 2},
        {{{}, 0xFFFF, "CWeekly", 1, 2, 1, 1000, 0, {1}, 0x7F}, 1},
        {{{}, 0xFFFF, "CDayOfMonth", 1, 3, 1, 1000, 0, {4, 2}}, 2},
        {{{}, 0xFFFF, "CDateOfMonth", 1, 4, 2, 1000, 0, {31}}, 31},
        {{{}, 0xFFFF, "CDateOfYear", 1, 5, 1, 1000, 0, {29, 1}}, 1},
        {{{}, 0xFFFF, "CDayOfYear", 1, 6, 1, 1000, 0, {}}, 0},
        {{{1000, 2000}, 0xFFFF, "CDayName", 1, 1, 1, 5000, 0, {1}}, 1},
    };
    for (const Case& c : cases) {
        std::string object = RepeatBytes(c.r);
        SCOPED_TRACE(c.r.className);
        RoundTrip t(object);
        ASSERT_TRUE(t.read);
        EXPECT_TRUE(t.whole);
        EXPECT_EQ(t.after, 4711);
        EXPECT_EQ(t.written, object);
        // A marker of 0 means that no body follows, which reads as type 0.
        EXPECT_EQ(t.info.nRepeatType, c.r.marker ? c.r.type : 0);
        EXPECT_EQ(t.extra.wExceptionCount, c.r.exceptions.size());
        // The last tail value lands in a different field for each type. For {29, 1} of type 5 it
        // is the month index, 1. Weekly is checked by its mask instead, and type 6 has no tail to
        // check.
        switch (t.info.nRepeatType) {
            case 1: EXPECT_EQ(t.info.nDayIndex, c.check); break;
            case 2: EXPECT_EQ(t.info.byDays, 0x7F); break;
            case 3: EXPECT_EQ(t.info.nWeekIndex, c.check); break;
            case 4: EXPECT_EQ(t.info.nDateInMonth, c.check); break;
            case 5: EXPECT_EQ(t.info.nMonthIndex, c.check); break;
            default: break;
        }
    }
}

// Exceptions come before the marker, so they can be present even where no rule follows; they must
// survive the rewrite although the type is 0.
TEST(RepeatObject, ExceptionDatesOfAnObjectWithoutRepetitionAreKept) {
    std::string object = NoRepeatBytes({3000, 4000});
    RoundTrip t(object);
    ASSERT_TRUE(t.read);
    EXPECT_EQ(t.info.nRepeatType, 0);
    EXPECT_EQ(t.extra.wExceptionCount, 2);
    EXPECT_EQ(t.after, 4711);
    EXPECT_EQ(t.written, object);
}

TEST(RepeatObject, BodyAfterAnyOtherMarkerAndItsCanonicalRewrite) {
    // The marker 0x8001 refers back to a class instead of defining one, so there is no class name
    // to go by and the type value 4 alone decides how the tail is read.
    Repeat r{{}, 0x8001, "", 1, 4, 1, 1000, 0, {15}};
    RoundTrip t(RepeatBytes(r));
    ASSERT_TRUE(t.read);
    EXPECT_EQ(t.info.nRepeatType, 4);
    EXPECT_EQ(t.info.nDateInMonth, 15);
    EXPECT_EQ(t.after, 4711);
    // Written with its full class definition, never a back-reference.
    Repeat full = r;
    // The rewrite differs from the input on purpose: type 4 is understood, so the writer produces
    // the marker 0xFFFF and the name that belongs to the type.
    full.marker = 0xFFFF;
    full.className = "CDateOfMonth";
    EXPECT_EQ(t.written, RepeatBytes(full));
}

// Such objects still count as read and whole. Their original definition travels in the extra
// structure, and the writer puts it out again, including a back-reference such as 0x8003, which is
// not turned into a full definition when the type is unknown.
TEST(RepeatObject, ObjectsNotUnderstoodAreWrittenBackUnchanged) {
    const Repeat cases[] = {
        {{}, 0xFFFF, "CFoo", 1, 7, 1, 1000, 0, {}},            // unknown type
        {{}, 0xFFFF, "CWeekly", 1, 3, 1, 1000, 0, {2, 1}},     // class of another type
        {{}, 0xFFFF, "CDayName", 1, 0, 1, 1000, 0, {}},        // type 0 with a body
        {{}, 0x8003, "", 1, 9, 1, 1000, 0, {}},                // unknown type after a reference
        {{5, 6}, 0xFFFF, "CSomething", 1, -3, 1, 1000, 0, {}},  // negative type, exceptions
    };
    for (const Repeat& r : cases) {
        // The type identifies the case in a failure message, since one of the class names is
        // empty.
        SCOPED_TRACE(r.type);
        std::string object = RepeatBytes(r);
        RoundTrip t(object);
        ASSERT_TRUE(t.read);
        EXPECT_TRUE(t.whole);
        EXPECT_EQ(t.after, 4711);
        EXPECT_EQ(t.written, object);
    }
}

TEST(RepeatObject, ChangedTypeDropsTheKeptDefinition) {
    RoundTrip t(RepeatBytes({{}, 0xFFFF, "CFoo", 1, 7, 1, 1000, 0, {}}));
    ASSERT_TRUE(t.read);
    // The kept definition belongs to type 7. Once the type is 4 it no longer applies, and the
    // object is built from info: interval 1 and end date 1000 carry over, and the tail becomes
    // {3}.
    t.info.nRepeatType = 4;
    t.info.nDateInMonth = 3;
    qb::test::TempDir dir;
    std::string path = dir.File("r.dat");
    PmDBUtil db;
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_CREATE));
    ASSERT_TRUE(PmWriteRepeat(db, &t.info, &t.extra));
    ASSERT_TRUE(db.Flush());
    EXPECT_EQ(ReadFile(path), RepeatBytes({{}, 0xFFFF, "CDateOfMonth", 1, 4, 1, 1000, 0, {3}}));
    // An unknown type without its definition is written without repetition.
    tagPmRepeatInfo bare{};
    // Type 12 has no class name and no extra structure is passed, so there is nothing to write a
    // body from. The call still succeeds, with the eight-byte form.
    bare.nRepeatType = 12;
    ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_CREATE));
    ASSERT_TRUE(PmWriteRepeat(db, &bare, nullptr));
    ASSERT_TRUE(db.Flush());
    EXPECT_EQ(ReadFile(path), std::string("\x08\0\0\0\0\0\0\0", 8));
}

TEST(RepeatObject, LongClassNameAndManyExceptionsAreNotHeldWhole) {
    // A name of 300 characters is more than the extra structure keeps. The read succeeds but
    // clears whole, stores no definition (size 0) and still stops exactly at the next field.
    RoundTrip longName(RepeatBytes({{}, 0xFFFF, std::string(300, 'C'), 1, 7, 1, 1000, 0, {}}));
    ASSERT_TRUE(longName.read);
    EXPECT_FALSE(longName.whole);
    EXPECT_EQ(longName.after, 4711);
    EXPECT_EQ(longName.extra.wClassDefSize, 0);
    Repeat many{{}, 0xFFFF, "CDayName", 1, 1, 1, 1000, 0, {1}};
    // The 100 dates exceed PM_MAX_REPEAT_EXCEPTIONS. The count is capped there, and the surplus
    // must still be read past, or the marker check below would fail.
    for (uint32_t i = 0; i < 100; ++i) many.exceptions.push_back(i);
    RoundTrip t(RepeatBytes(many));
    ASSERT_TRUE(t.read);
    EXPECT_FALSE(t.whole);
    EXPECT_EQ(t.extra.wExceptionCount, PM_MAX_REPEAT_EXCEPTIONS);
    EXPECT_EQ(t.after, 4711);
}

TEST(RepeatObject, DamagedObjectsFail) {
    // Each object breaks at a different step of the read. In the last one, 12 bytes precede the
    // name, so cutting at 60 leaves 48 of its 100 characters.
    const std::string cases[] = {
        Int(8),                                                                   // another type word
        RepeatBytes({{}, 0xFFFF, "CWeekly", 2, 2, 1, 0, 0, {1}, 1}),            // schema 2
        std::string("\x08\0\0\0\xFF\xFF", 6),                                    // count beyond the file
        RepeatBytes({{}, 0xFFFF, "CWeekly", 1, 2, 1, 0, 0, {1}}),               // weekly without its mask
        RepeatBytes({{}, 0xFFFF, std::string(100, 'x'), 1, 2, 1, 0, 0, {}}).substr(0, 60),  // cut name
    };
    for (const std::string& object : cases) {
        qb::test::TempDir dir;
        std::string path = dir.File("r.dat");
        WriteFile(path, object);
        PmDBUtil db;
        ASSERT_TRUE(db.Open(path.c_str(), PM_OPEN_READ));
        tagPmRepeatInfo info{};
        tagPmRepeatExtra extra{};
        EXPECT_FALSE(PmReadRepeat(db, &info, &extra, nullptr));
    }
    // Class names exist for types 1 to 6; the values just outside that range give null, not an
    // empty string.
    EXPECT_EQ(PmRepeatClassName(0), nullptr);
    EXPECT_STREQ(PmRepeatClassName(6), "CDayOfYear");
    EXPECT_EQ(PmRepeatClassName(7), nullptr);
}

}  // namespace
