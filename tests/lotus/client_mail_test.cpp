// The Notes calendar, tasks and notebook connectors of the sync programs:
// their record files, the conversions both ways and what an update keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>

#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"
#include "tests/lotus/LNMailBytes.h"
#include "tests/support/Records.h"
#include "tests/support/TempDir.h"

namespace {

using qb::test::Bytes;
using qb::test::kLNDateShape;
using qb::test::kLNNoteShape;
using qb::test::kLNTaskShape;
using qb::test::ShapeFileBytes;
using qb::test::ShapeRecordBytes;
using qb::test::Ole;
using qb::test::St;

// Compares down to the minute. Seconds, milliseconds and the day of the week are left out, so
// rounding in the conversion from a fractional day does not matter.
bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute;
}

// A connector owns its record list, its manager and its runner: a copy would
// free them a second time.
template <class... Conn>
constexpr bool NoneCopies() {
    // The fold joins the types with "and": it is true if none of them has a copy constructor or a
    // copy assignment.
    return ((!std::is_copy_constructible_v<Conn> && !std::is_copy_assignable_v<Conn>) && ...);
}
// Checked at compile time, so a connector that becomes copyable stops the build.
static_assert(NoneCopies<CxLNAddrUtil, CxLNDateUtil, CxLNTaskUtil, CxLNNoteUtil>());

// Loads bytes as the connector's data file.
template <class Conn>
bool LoadBytes(Conn& conn, const qb::test::TempDir& dir, const std::string& bytes, const char* name = nullptr) {
    // The folder comes first, because LoadFromFile gets a bare name or null. With null the bytes
    // are written under the connector's own file name.
    conn.SetTempFilePath(dir.Folder().c_str());
    {
        // The inner block closes the stream, so the bytes are on disk before the load. Binary mode
        // keeps them unchanged, and truncation removes the tail of a longer file from an earlier
        // call.
        std::ofstream out(dir.File(name ? name : conn.GetFileName()), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return conn.LoadFromFile(name);
}

// ---- The record files -----------------------------------------------------------------

template <class Conn>
void ExpectRecordFile(const char* shape) {
    // Loading and saving must give back the same bytes, both for two records and for an empty
    // list. Conn and shape have to describe the same record.
    qb::test::TempDir dir;
    for (const std::string& file : {ShapeFileBytes(shape, {1, 2}), ShapeFileBytes(shape, {})}) {
        Conn conn;
        ASSERT_TRUE(LoadBytes(conn, dir, file));
        // The bare name lands in the folder that LoadBytes has just set.
        ASSERT_TRUE(conn.SaveToFile("copy.dat"));
        std::string written;
        ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("copy.dat"), &written));
        EXPECT_EQ(written, file);
    }
    // A file that ends early, or whose count it cannot hold, loads nothing.
    const std::string file = ShapeFileBytes(shape, {1, 2});
    // One connector takes all the damaged files in turn, and after each of them it must hold no
    // record.
    Conn cut;
    // The first 59 lengths are tried one by one, which covers a cut inside the 4-byte count and at
    // the start of the first record. Beyond that every 13th length is enough to hit the later
    // fields without a load for each byte.
    for (size_t length = 1; length < file.size(); length += length < 60 ? 1 : 13) {
        EXPECT_FALSE(LoadBytes(cut, dir, file.substr(0, length), "cut.dat")) << length;
        EXPECT_EQ(cut.GetRecCount(), 0u);
        EXPECT_EQ(cut.GetDataMgr()->GetFirstRec(), nullptr);
    }
    // One record follows each count. 3 asks for more than there is, 0x7FFFFFFF would overflow 32
    // bits when multiplied by the record size, and -1 must not pass as a huge unsigned number.
    for (int32_t count : {3, 0x7FFFFFFF, -1}) {
        EXPECT_FALSE(LoadBytes(cut, dir, Bytes().I32(count).Raw(ShapeRecordBytes(shape, 1)).str(), "cut.dat"));
        EXPECT_EQ(cut.GetRecCount(), 0u);
    }
}

TEST(LotusMailFiles, CalendarRecordFile) { ExpectRecordFile<CxLNDateUtil>(kLNDateShape); }
TEST(LotusMailFiles, TaskRecordFile) { ExpectRecordFile<CxLNTaskUtil>(kLNTaskShape); }
TEST(LotusMailFiles, NotebookRecordFile) { ExpectRecordFile<CxLNNoteUtil>(kLNNoteShape); }

// The flags and the type are both text, so reading them in the wrong order would succeed without
// an error. The sample values tell them apart: a text holds its field number and the record's
// seed, as in "t27-1".
TEST(LotusMailFiles, TheCalendarFileHoldsTheFlagsBeforeTheType) {
    qb::test::TempDir dir;
    CxLNDateUtil conn;
    ASSERT_TRUE(LoadBytes(conn, dir, ShapeFileBytes(kLNDateShape, {1})));
    const tagCxLNDateRec* rec = conn.GetRecAt(0);
    EXPECT_STREQ(rec->szSubject, "t3-1");
    // The sample date for seed 1 is 40000 + 100 + 14, and the 0.25 is a quarter of a day, 6:00.
    EXPECT_EQ(rec->dtStartDateTime, 40000.0 + 100 + 14 + 0.25);
    EXPECT_STREQ(rec->szCalendarFlags, "t27-1");
    EXPECT_STREQ(rec->szAppointmentType, "t28-1");
    EXPECT_EQ(rec->nRepeatFor, 124);
    EXPECT_EQ(rec->bPrivate, 0);  // (1 + 29) & 1
    // The common record points at the connector's own record and not at a copy of it.
    EXPECT_EQ(conn.GetDataMgr()->GetFirstRec()->pBlob, rec);
    EXPECT_EQ(conn.GetDataMgr()->GetFirstRec()->nSource, kSourceDomino);
}

// ---- Calendar ----------------------------------------------------------------------

TEST(LotusCalendar, EveryRepeatTypeReachesNotes) {
    struct Case {
        int32_t type;
        const char* how;
        const char* unit;
        const char* forUnit;
        const char* adjust;
    } cases[] = {
        {kRepeatDaily, "D", "D", "D", ""},
        {kRepeatWeekly, "W", "W", "W", "42"},
        {kRepeatMonthlyByWeekday, "M", "MP", "M", "42"},
        {kRepeatMonthlyByDate, "M", "MD", "M", "15"},
        {kRepeatYearlyByWeekday, "Y", "Y", "Y", ""},
        {kRepeatYearlyByDate, "Y", "Y", "Y", ""},
    };
    // Every case sets both the weekdays and the day of the month, so a rule that took its adjust
    // text from the wrong one would show: weekly and monthly by weekday give "42", monthly by date
    // gives "15", and the others leave it empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        tagCommDateRec comm{};
        comm.stStart = St(2025, 3, 4, 10, 30);
        comm.stEnd = St(2025, 3, 4, 11, 0);
        comm.Repeat.nType = c.type;
        comm.Repeat.nInterval = 2;
        comm.Repeat.nWeekDays = 42;
        comm.Repeat.nDayOfMonth = 15;
        tagCxLNDateRec rec{};
        ASSERT_TRUE(CxLNDateUtil::FromCommRec(&comm, &rec));
        EXPECT_STREQ(rec.szRepeats, "1");
        EXPECT_STREQ(rec.szRepeatHow, c.how);
        EXPECT_STREQ(rec.szRepeatUnit, c.unit);
        EXPECT_STREQ(rec.szRepeatForUnit, c.forUnit);
        EXPECT_STREQ(rec.szRepeatAdjust, c.adjust);
        EXPECT_STREQ(rec.szRepeatInterval, "2");
        // The same number is written for every kind of rule; it follows neither the interval nor
        // the type.
        EXPECT_EQ(rec.nRepeatFor, 5);
        // The date alone is stored, without the 10:30 of the start.
        EXPECT_EQ(rec.dtRepeatStartDate, Ole(2025, 3, 4));
        EXPECT_EQ(rec.dtRepeatCustom, Ole(2025, 3, 4));
        EXPECT_EQ(rec.dtRepeatUntil, 0.0);
    }
}

// The way back is not a full mirror. Both yearly types are written as unit "Y", and "Y" is read as
// yearly by date, so a yearly rule by weekday does not come back as one.
TEST(LotusCalendar, NotesRepeatRulesReachTheCommonRecord) {
    struct Case {
        const char* unit;
        const char* adjust;
        int32_t type;
        int32_t weekDays;
        int32_t dayOfMonth;
        int32_t month;
    } cases[] = {
        {"D", "", kRepeatDaily, 0, 0, 0},
        {"W", "34", kRepeatWeekly, 34, 0, 0},
        {"MD", "15", kRepeatMonthlyByDate, 0, 15, 0},
        {"MP", "8", kRepeatMonthlyByWeekday, 8, 0, 0},
        {"Y", "", kRepeatYearlyByDate, 0, 12, 5},
        {"X", "3", kRepeatNone, 0, 0, 0},
        {"w", "3", kRepeatNone, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        tagCxLNDateRec rec{};
        // The yearly rule has no adjust text, so its day 12 and month 5 come from this start date.
        rec.dtStartDateTime = Ole(2025, 5, 12, 9);
        qb::CopyText(rec.szRepeats, "1");
        qb::CopyText(rec.szRepeatUnit, c.unit);
        qb::CopyText(rec.szRepeatAdjust, c.adjust);
        qb::CopyText(rec.szRepeatInterval, "3");
        tagCommDateRec comm{};
        // An unknown unit does not fail the conversion; it gives a record without a repeat type.
        // The unit is case-sensitive, so "w" is as unknown as "X".
        ASSERT_TRUE(CxLNDateUtil::ToCommRec(&rec, &comm));
        EXPECT_EQ(comm.Repeat.nType, c.type);
        EXPECT_EQ(comm.Repeat.nWeekDays, c.weekDays);
        EXPECT_EQ(comm.Repeat.nDayOfMonth, c.dayOfMonth);
        EXPECT_EQ(comm.Repeat.nMonth, c.month);
        EXPECT_EQ(comm.Repeat.nInterval, 3);  // read whatever the unit
        EXPECT_EQ(comm.Repeat.bHasEnd, 0);
    }
    // Not repeating: no rule, whatever the other items say.
    tagCxLNDateRec plain{};
    qb::CopyText(plain.szRepeatUnit, "W");
    qb::CopyText(plain.szRepeatInterval, "1");
    tagCommDateRec comm{};
    // The repeat items are read only when szRepeats says so. Here it is empty, so the interval
    // stays 0 although the item holds "1".
    CxLNDateUtil::ToCommRec(&plain, &comm);
    EXPECT_EQ(comm.Repeat.nType, kRepeatNone);
    EXPECT_EQ(comm.Repeat.nInterval, 0);
}

TEST(LotusCalendar, TheEndOfARepeatRuleBothWays) {
    tagCommDateRec comm{};
    comm.stStart = St(2025, 3, 4, 10);
    comm.Repeat.nType = kRepeatWeekly;
    comm.Repeat.nInterval = 1;
    comm.Repeat.bHasEnd = 1;
    comm.Repeat.stEndDate = St(2025, 6, 30);
    tagCxLNDateRec rec{};
    CxLNDateUtil::FromCommRec(&comm, &rec);
    EXPECT_EQ(rec.dtRepeatUntil, Ole(2025, 6, 30));
    tagCommDateRec back{};
    CxLNDateUtil::ToCommRec(&rec, &back);
    EXPECT_EQ(back.Repeat.bHasEnd, 1);
    EXPECT_TRUE(SameDay(back.Repeat.stEndDate, St(2025, 6, 30)));
    // A rule without end keeps what the entry held; an until of 0 is no end.
    comm.Repeat.bHasEnd = 0;
    // The same rec is passed again on purpose: FromCommRec writes over an existing entry and does
    // not clear it first.
    CxLNDateUtil::FromCommRec(&comm, &rec);
    EXPECT_EQ(rec.dtRepeatUntil, Ole(2025, 6, 30));
    rec.dtRepeatUntil = 0;
    tagCommDateRec none{};
    CxLNDateUtil::ToCommRec(&rec, &none);
    EXPECT_EQ(none.Repeat.bHasEnd, 0);
    // A rule removed leaves the repeat items of the entry as they were.
    comm.Repeat.nType = kRepeatNone;
    // Clearing szRepeats is enough to end the rule, because ToCommRec then ignores the unit and
    // interval left behind.
    CxLNDateUtil::FromCommRec(&comm, &rec);
    EXPECT_STREQ(rec.szRepeats, "");
    EXPECT_STREQ(rec.szRepeatUnit, "W");
}

TEST(LotusCalendar, AllDayTravelsAsTheAppointmentType) {
    tagCommDateRec comm{};
    comm.nAllDay = 1;
    tagCxLNDateRec rec{};
    CxLNDateUtil::FromCommRec(&comm, &rec);
    // The common record's flag has no item of its own in Notes; type "2" stands for it in both
    // directions.
    EXPECT_STREQ(rec.szAppointmentType, "2");
    tagCommDateRec back{};
    CxLNDateUtil::ToCommRec(&rec, &back);
    EXPECT_EQ(back.nAllDay, 1);
    // No longer all day: an appointment; other types stay.
    comm.nAllDay = 0;
    // With the flag off, "2" has to change, or the entry would load as all day again. A type such
    // as "3" says something the common record cannot hold, so it is left alone.
    CxLNDateUtil::FromCommRec(&comm, &rec);
    EXPECT_STREQ(rec.szAppointmentType, "0");
    qb::CopyText(rec.szAppointmentType, "3");
    CxLNDateUtil::FromCommRec(&comm, &rec);
    EXPECT_STREQ(rec.szAppointmentType, "3");
    tagCommDateRec meeting{};
    CxLNDateUtil::ToCommRec(&rec, &meeting);
    EXPECT_EQ(meeting.nAllDay, 0);
}

TEST(LotusCalendar, StartAndEndFromTheSingleItemsWhenTheDateTimesAreMissing) {
    tagCxLNDateRec rec{};
    rec.dtStartDate = Ole(2025, 3, 12);
    // The start is put together from two items, the day of dtStartDate and the time of day of
    // dtStartTime, giving 12 March at 12:30.
    rec.dtStartTime = Ole(2025, 3, 12, 12, 30);
    rec.dtEndDate = Ole(2025, 3, 12);
    rec.dtEndTime = Ole(1999, 1, 1, 13, 30);  // only its time of day counts
    tagCommDateRec comm{};
    CxLNDateUtil::ToCommRec(&rec, &comm);
    EXPECT_TRUE(SameDay(comm.stStart, St(2025, 3, 12, 12, 30)));
    EXPECT_TRUE(SameDay(comm.stEnd, St(2025, 3, 12, 13, 30)));
    // The date-times win; nothing at all is no date, not 30 December 1899.
    rec.dtStartDateTime = Ole(2025, 3, 13, 8);
    // The single items still say 12 March, so the result of 13 March shows which source wins.
    CxLNDateUtil::ToCommRec(&rec, &comm);
    EXPECT_TRUE(SameDay(comm.stStart, St(2025, 3, 13, 8)));
    tagCxLNDateRec empty{};
    tagCommDateRec none{};
    CxLNDateUtil::ToCommRec(&empty, &none);
    // Year 0 marks a missing date. Converting the 0 as an ordinary OLE date would give a valid day
    // in 1899.
    EXPECT_EQ(none.stStart.wYear, 0);
    EXPECT_EQ(none.stEnd.wYear, 0);
}

TEST(LotusCalendar, AnUpdateKeepsWhatItDoesNotConvert) {
    qb::test::TempDir dir;
    CxLNDateUtil conn;
    ASSERT_TRUE(LoadBytes(conn, dir, ShapeFileBytes(kLNDateShape, {1})));
    // A copy, because GetRecAt points into the list that UpdateRecord changes.
    tagCxLNDateRec before = *conn.GetRecAt(0);
    std::string body(10000, 'b');
    qb::CopyText(conn.GetRecAt(0)->szBody, body);
    tagCommDateRec comm{};
    CxLNDateUtil::ToCommRec(conn.GetRecAt(0), &comm);
    // The note holds 8191 characters and a terminator, so the body of 10000 reaches the common
    // record cut short.
    EXPECT_EQ(std::strlen(comm.szNote), 8191u);
    qb::CopyText(comm.szDescription, "Moved");
    comm.stStart = St(2025, 4, 1, 9);
    comm.nPrivate = 1;
    // The update carries the cut note back. It must be seen as the start of the existing body and
    // not as a new text, or 1809 characters would be lost.
    ASSERT_TRUE(conn.UpdateRecord(&comm, 0, false));
    const tagCxLNDateRec* rec = conn.GetRecAt(0);
    // An update marks the record with action 2 and kind 2; a record that was added has kind 1, as
    // the notebook test shows.
    EXPECT_EQ(rec->nAction, 2);
    EXPECT_EQ(rec->nKind, 2);
    EXPECT_STREQ(rec->szID, before.szID);
    EXPECT_STREQ(rec->szSubject, "Moved");
    EXPECT_EQ(rec->dtStartDateTime, Ole(2025, 4, 1, 9));
    EXPECT_EQ(rec->bPrivate, 1);
    EXPECT_EQ(std::string(rec->szBody), body);  // the cut note did not cut it
    EXPECT_STREQ(rec->szResources, before.szResources);
    EXPECT_STREQ(rec->szStartTimeZone, before.szStartTimeZone);
    EXPECT_STREQ(rec->szCalendarFlags, before.szCalendarFlags);
    EXPECT_STREQ(rec->szAppointmentType, before.szAppointmentType);
    // The separate start date is now out of step with the moved start. That does no harm on
    // loading, because the date-time takes precedence.
    EXPECT_EQ(rec->dtStartDate, before.dtStartDate);
    // The list has one record, so index 1 is past its end and must be refused.
    EXPECT_FALSE(conn.UpdateRecord(&comm, 1, false));
}

// ---- Tasks --------------------------------------------------------------------------

TEST(LotusTasks, ThePriorityTableBothWays) {
    // Importance 0 and 2 load as 1 and 2, and anything else, negative values included, loads as 0.
    // On the way back 1 and 2 give 0 and 2, and anything else gives 1, so an importance of 3
    // returns as 1.
    struct Case {
        int32_t importance;
        int32_t priority;  // loaded
    } loads[] = {{0, 1}, {1, 0}, {2, 2}, {3, 0}, {-1, 0}};
    for (const Case& c : loads) {
        tagCxLNTaskRec rec{};
        rec.nImportance = c.importance;
        tagCommTaskRec comm{};
        CxLNTaskUtil::ToCommRec(&rec, &comm);
        EXPECT_EQ(comm.nPriority, c.priority) << c.importance;
    }
    struct Write {
        int32_t priority;
        int32_t importance;
    } writes[] = {{1, 0}, {2, 2}, {0, 1}, {3, 1}};
    for (const Write& w : writes) {
        tagCommTaskRec comm{};
        comm.nPriority = w.priority;
        tagCxLNTaskRec rec{};
        CxLNTaskUtil::FromCommRec(&comm, &rec);
        EXPECT_EQ(rec.nImportance, w.importance) << w.priority;
    }
}

TEST(LotusTasks, DueDatesAndTheirLimits) {
    tagCommTaskRec comm{};
    tagCxLNTaskRec rec{};
    // Zero means no due date on both sides, and neither conversion may turn it into a real day.
    CxLNTaskUtil::FromCommRec(&comm, &rec);
    EXPECT_EQ(rec.dtDueDate, 0.0);
    tagCommTaskRec back{};
    CxLNTaskUtil::ToCommRec(&rec, &back);
    EXPECT_EQ(back.tmDueDate, 0);

    rec.dtDueDate = Ole(2025, 3, 14, 17);
    CxLNTaskUtil::ToCommRec(&rec, &back);
    ASSERT_NE(back.tmDueDate, 0);
    tagCxLNTaskRec again{};
    CxLNTaskUtil::FromCommRec(&back, &again);
    // The time goes from a fraction of a day to whole seconds and back, so the comparison allows
    // for the last bits of the double.
    EXPECT_DOUBLE_EQ(again.dtDueDate, Ole(2025, 3, 14, 17));
    // A date a 32-bit time value cannot hold is no due date.
    rec.dtDueDate = Ole(2040, 6, 1, 12);
    tagCommTaskRec late{};
    // A signed 32-bit time ends in January 2038. Without the check a date in 2040 would wrap round
    // to a wrong day.
    CxLNTaskUtil::ToCommRec(&rec, &late);
    EXPECT_EQ(late.tmDueDate, 0);
}

// The clock is passed as a plain function, which cannot carry a value of its own, so the time it
// returns is kept here.
double g_pinned = 0;
double Pinned() { return g_pinned; }

// A task is completed if its end date is set and not later than the clock. At 12:00 an end of
// 11:59 or exactly 12:00 counts and the next day does not; 0 is earlier than any clock but means
// that there is no end.
TEST(LotusTasks, CompletedByTheEndDateAgainstThePinnedClock) {
    g_pinned = Ole(2025, 3, 14, 12, 0);
    CxLNTaskUtil::SetClock(Pinned);
    struct Case {
        double end;
        BYTE completed;
    } cases[] = {
        {Ole(2025, 3, 14, 11, 59), 1},
        {Ole(2025, 3, 14, 12, 0), 1},
        {Ole(2025, 3, 15, 12, 0), 0},
        {0, 0},
    };
    for (const Case& c : cases) {
        tagCxLNTaskRec rec{};
        rec.dtEndDate = c.end;
        tagCommTaskRec comm{};
        CxLNTaskUtil::ToCommRec(&rec, &comm);
        EXPECT_EQ(comm.bCompleted, c.completed) << c.end;
    }
    // The clock belongs to the class, so a pinned one would still be in force for the tests that
    // run later in this process.
    CxLNTaskUtil::SetClock(nullptr);
}

TEST(LotusTasks, AnUpdateKeepsWhatItDoesNotConvert) {
    qb::test::TempDir dir;
    CxLNTaskUtil conn;
    ASSERT_TRUE(LoadBytes(conn, dir, ShapeFileBytes(kLNTaskShape, {1})));
    tagCxLNTaskRec before = *conn.GetRecAt(0);
    tagCommTaskRec comm{};
    // Texts that are too long are cut and not refused: 300 characters come out as 255 and 9000 as
    // 8191, each leaving room for the terminator.
    qb::CopyText(comm.szSubject, std::string(300, 's'));
    qb::CopyText(comm.szNote, std::string(9000, 'n'));
    comm.nPriority = 2;
    comm.bPrivate = 1;
    ASSERT_TRUE(conn.UpdateRecord(&comm, 0, false));
    const tagCxLNTaskRec* rec = conn.GetRecAt(0);
    EXPECT_EQ(rec->nAction, 2);
    EXPECT_EQ(rec->nKind, 2);
    EXPECT_EQ(std::strlen(rec->szSubject), 255u);
    EXPECT_EQ(std::strlen(rec->szBody), 8191u);
    EXPECT_EQ(rec->nImportance, 2);
    EXPECT_EQ(rec->bPrivate, 1);
    EXPECT_STREQ(rec->szID, before.szID);
    EXPECT_STREQ(rec->szRepeats, before.szRepeats);
    EXPECT_STREQ(rec->szCategories, before.szCategories);
    EXPECT_STREQ(rec->szTaskType, before.szTaskType);
    EXPECT_EQ(rec->dtStartDate, before.dtStartDate);
    // The end date decides whether a task loads as completed, and this update leaves it alone.
    EXPECT_EQ(rec->dtEndDate, before.dtEndDate);
    EXPECT_EQ(rec->nDueState, before.nDueState);
    EXPECT_EQ(rec->nAlarmOffset, before.nAlarmOffset);
    EXPECT_STREQ(rec->szAlarmString, before.szAlarmString);
}

// ---- Notebook --------------------------------------------------------------------------

TEST(LotusNotebook, OnlySubjectAndBodyTravel) {
    qb::test::TempDir dir;
    CxLNNoteUtil conn;
    ASSERT_TRUE(LoadBytes(conn, dir, ShapeFileBytes(kLNNoteShape, {1})));
    const tagCommNoteRec* loaded = conn.GetDataMgr()->GetFirstRec();
    EXPECT_STREQ(loaded->szSubject, "t3-1");
    EXPECT_STREQ(loaded->szNote, "t4-1");
    // The sample record does have categories and times; the conversion leaves them out, so the
    // common record keeps its zero values.
    EXPECT_STREQ(loaded->szCategory, "");
    EXPECT_EQ(loaded->nColor, 0);
    EXPECT_EQ(loaded->dtCreationTime, 0.0);
    EXPECT_EQ(loaded->nSource, kSourceDomino);

    tagCxLNNoteRec before = *conn.GetRecAt(0);
    tagCommNoteRec comm{};
    qb::CopyText(comm.szSubject, "New subject");
    qb::CopyText(comm.szNote, std::string(20000, 'n'));
    // Set to show that it has no effect: the entry must keep its own categories after the update.
    qb::CopyText(comm.szCategory, "Ignored");
    ASSERT_TRUE(conn.UpdateRecord(&comm, 0, false));
    const tagCxLNNoteRec* rec = conn.GetRecAt(0);
    EXPECT_EQ(rec->nKind, 2);
    EXPECT_STREQ(rec->szSubject, "New subject");
    EXPECT_EQ(std::strlen(rec->szBody), 8191u);
    EXPECT_STREQ(rec->szCategories, before.szCategories);
    EXPECT_EQ(rec->nBorderColor, before.nBorderColor);
    EXPECT_EQ(rec->dtDiaryDate, before.dtDiaryDate);
    EXPECT_EQ(rec->dtCreateTime, before.dtCreateTime);
    EXPECT_EQ(rec->dtEditTime, before.dtEditTime);
    EXPECT_STREQ(rec->szID, before.szID);

    // The same input as for the update, but with no earlier entry to keep values from, so
    // everything besides subject and body is empty or zero.
    ASSERT_TRUE(conn.AddRecord(&comm, false));
    const tagCxLNNoteRec* added = conn.GetRecAt(1);
    EXPECT_EQ(added->nKind, 1);
    EXPECT_STREQ(added->szCategories, "");
    EXPECT_EQ(added->nBorderColor, 0);
    EXPECT_EQ(added->dtDiaryDate, 0.0);
    // The manager's list grows together with the connector's, so index 1 means the same note in
    // both.
    EXPECT_EQ(conn.GetDataMgr()->GetRecAt(1)->nSource, kSourceDomino);
}

}  // namespace
