/*
 * Tests the connectors for contacts, calendar, tasks and notes, which sit between the agents'
 * record files and the program's common records. A connector keeps two lists side by side:
 * transfer records, which go to and from the file, and a manager's common records, which point at
 * them. LoadFromFile fills both lists, ToCommRec and FromCommRec convert one record each way,
 * UpdateRecord and SyncRecord bring changes into both, and SaveToFile writes the transfer records.
 * Conversions cut texts to the receiving slot and do not carry every field, so much of the
 * checking is about what is cut, kept or not sent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "common/misc/CxDateTime.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/mapi/RecordFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::test::fixtures;
using qb::test::Bytes;

template <class Conn>
std::unique_ptr<Conn> MakeConnector(const qb::test::TempDir& dir) {
    auto c = std::make_unique<Conn>();
    c->SetTempFilePath(dir.Folder().c_str());
    return c;
}

// fileName has to be the connector's own data file name, since LoadFromFile(nullptr) chooses the
// name itself, inside the work folder.
template <class Conn>
void RoundTripsByteForByte(const std::vector<Span>& spans, const char* fileName) {
    qb::test::TempDir dir;
    auto conn = MakeConnector<Conn>(dir);
    std::vector<Pos> doc = Expand(spans);
    // Count 3, then the records back to back without separators, so a wrong size in one record
    // would shift all that follow.
    std::string file = Bytes().I32(3).Raw(Fixture(doc).str()).Raw(Fixture(doc, 4, 3).str()).Raw(Fixture(doc).str()).str();
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(fileName), file));
    ASSERT_TRUE(conn->LoadFromFile(nullptr));
    EXPECT_EQ(conn->GetRecCount(), 3u);
    // Every manager record borrows its transfer record, in the same order.
    int i = 0;
    for (auto* r = conn->GetDataMgr()->GetFirstRec(); r; r = conn->GetDataMgr()->GetNextRec(), ++i) {
        // pBlob points at the connector's own transfer record: it is not the manager's to free and
        // is good only while that record lives.
        EXPECT_EQ(r->pBlob, conn->GetRecAt(static_cast<uint32_t>(i)));
        EXPECT_EQ(r->dwBlobSize, 0u);
    }
    EXPECT_EQ(i, 3);
    ASSERT_TRUE(conn->SaveToFile("copy.dat"));
    std::string copy;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("copy.dat"), &copy));
    // Equal files also prove that fields without a place in the common record survive, as the
    // transfer records are what is written.
    EXPECT_EQ(copy, file) << fileName;
}

TEST(MapiConnectors, RecordFilesRoundTripByteForByte) {
    RoundTripsByteForByte<CxMAPIAddrUtil>(kContact, "MAPIAddr.dat");
    RoundTripsByteForByte<CxMAPIDateUtil>(kCalendar, "MAPIDate.dat");
    RoundTripsByteForByte<CxMAPITaskUtil>(kTask, "MAPITask.dat");
    RoundTripsByteForByte<CxMAPINoteUtil>(kNote, "MAPINote.dat");
}

template <class Conn>
void RejectsDamagedFiles(const std::vector<Span>& spans, const char* fileName) {
    qb::test::TempDir dir;
    auto conn = MakeConnector<Conn>(dir);
    std::string record = Fixture(Expand(spans)).str();
    // A load is all or nothing: with count 3 and two whole records, even those two are dropped.
    // Count 0 is a valid file without records and loads, while a file too short to hold a count
    // does not. 0x40000000 announces over a billion records where one is present.
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"count 0", Bytes().I32(0).str(), true},
        {"truncated record", Bytes().I32(2).Raw(record).Raw(record.substr(0, record.size() / 2)).str(), false},
        {"count above the records held", Bytes().I32(3).Raw(record).Raw(record).str(), false},
        {"huge count", Bytes().I32(0x40000000).Raw(record).str(), false},
        {"no count", "", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(fileName), c.bytes));
        EXPECT_EQ(conn->LoadFromFile(nullptr), c.loads) << fileName << ": " << c.what;
        // Both lists have to be empty, or manager records would point at transfer records that are
        // gone.
        EXPECT_EQ(conn->GetRecCount(), 0u) << fileName << ": " << c.what;
        EXPECT_EQ(conn->GetDataMgr()->GetFirstRec(), nullptr) << fileName << ": " << c.what;
    }
    qb::fs::RemoveFile(dir.File(fileName));
    EXPECT_FALSE(conn->LoadFromFile(nullptr));
}

TEST(MapiConnectors, DamagedFilesLoadNothing) {
    RejectsDamagedFiles<CxMAPIAddrUtil>(kContact, "MAPIAddr.dat");
    RejectsDamagedFiles<CxMAPIDateUtil>(kCalendar, "MAPIDate.dat");
    RejectsDamagedFiles<CxMAPITaskUtil>(kTask, "MAPITask.dat");
    RejectsDamagedFiles<CxMAPINoteUtil>(kNote, "MAPINote.dat");
}

// ---- contacts ---------------------------------------------------------------

// Position in the contact record -> common contact field id, as documented.
const struct {
    // Positions 11, 20 and 21 are absent because they are carried in the transfer record without
    // conversion. The ids do not run in step with the positions: 8 goes to 7 and 9 to 6, so a pair
    // cannot be derived from its neighbour.
    int pos;
    int id;
} kContactFields[] = {
    {4, 1},   {5, 2},   {6, 3},   {7, 4},   {8, 7},   {9, 6},   {10, 88}, {12, 69}, {13, 71}, {14, 70},
    {15, 75}, {16, 76}, {17, 89}, {18, 91}, {19, 74}, {22, 90}, {23, 80}, {24, 81}, {25, 85}, {28, 9},
    {29, 10}, {30, 11}, {31, 12}, {32, 13}, {33, 16}, {34, 17}, {35, 18}, {36, 19}, {37, 20}, {38, 23},
    {39, 24}, {40, 25}, {41, 26}, {42, 27}, {43, 29}, {44, 36}, {45, 28}, {46, 37}, {47, 30}, {48, 34},
    {49, 35}, {50, 32}, {51, 31}, {56, 41}, {57, 42}, {58, 43}, {65, 45}, {66, 44}, {67, 47}, {68, 48},
    {69, 92},
};

// Finds a text slot through the layout table instead of a member name, so that tests can run over
// positions. The pointer leads into rec and is valid only as long as rec is. The position must
// exist in the layout and cap must not be null; the capacity includes the terminator.
char* SlotOf(tagCxMAPIAddrRec& rec, int pos, uint32_t* cap) {
    const qb::mapi::FieldDef* f = qb::mapi::FieldAt(qb::mapi::AddrLayout(), pos);
    *cap = f->capacity;
    return reinterpret_cast<char*>(&rec) + f->offset;
}

TEST(MapiContacts, EveryConvertedFieldTravelsCutToItsSlot) {
    CxMAPIAddrUtil conn;
    for (const auto& m : kContactFields) {
        auto rec = std::make_unique<tagCxMAPIAddrRec>();
        auto comm = std::make_unique<tagCommAddrRec>();
        std::memset(rec.get(), 0, sizeof *rec);
        std::memset(comm.get(), 0, sizeof *comm);
        uint32_t slotCap = 0;
        char* slot = SlotOf(*rec, m.pos, &slotCap);
        // Fills all but the last byte, which stays zero as the terminator. The letter comes from
        // the position, for 30 it is 'a' + 4 = 'e', so a text that lands in a neighbouring field
        // is noticed.
        std::memset(slot, 'a' + m.pos % 26, slotCap - 1);
        ASSERT_TRUE(conn.ToCommRec(rec.get(), comm.get()));
        int commCap = 0;
        const char* field = CommAddrMgr::FieldTextOf(comm.get(), m.id, &commCap);
        // The smaller of the two slots limits the text, and one byte of it goes to the terminator:
        // capacities of 32 and 16 would give 15 characters.
        size_t expected = std::min<size_t>(slotCap, static_cast<size_t>(commCap)) - 1;
        EXPECT_EQ(std::string(field), std::string(expected, static_cast<char>('a' + m.pos % 26))) << "position " << m.pos;
        EXPECT_EQ(comm->nSourceType, 3);
        // And back: the common text fills the slot; an empty one empties it.
        std::memset(slot, 0, slotCap);
        ASSERT_TRUE(conn.FromCommRec(comm.get(), rec.get()));
        EXPECT_EQ(std::string(slot), std::string(field)) << "position " << m.pos;
        std::memset(comm.get(), 0, sizeof *comm);
        // An empty common text is written out and not skipped; otherwise a field emptied in the
        // program would keep its old value in the transfer record.
        ASSERT_TRUE(conn.FromCommRec(comm.get(), rec.get()));
        EXPECT_STREQ(slot, "") << "position " << m.pos;
    }
}

TEST(MapiContacts, DocumentedCutWidthsFromTheAgent) {
    // Both numbers leave out the terminator. Position 31 sends 31 characters and 15 arrive, as the
    // common field has 16 bytes; position 68 loses nothing at 8191.
    const struct {
        int pos;
        size_t length;
        size_t arrives;
    } cases[] = {{8, 100, 31}, {31, 31, 15}, {43, 31, 23}, {56, 127, 63}, {68, 8191, 8191}};
    CxMAPIAddrUtil conn;
    for (const auto& c : cases) {
        auto rec = std::make_unique<tagCxMAPIAddrRec>();
        auto comm = std::make_unique<tagCommAddrRec>();
        std::memset(rec.get(), 0, sizeof *rec);
        std::memset(comm.get(), 0, sizeof *comm);
        uint32_t cap = 0;
        char* slot = SlotOf(*rec, c.pos, &cap);
        qb::CopyText(slot, cap, std::string(c.length, 'x'));
        conn.ToCommRec(rec.get(), comm.get());
        int id = 0;
        for (const auto& m : kContactFields) {
            if (m.pos == c.pos) id = m.id;
        }
        EXPECT_EQ(std::strlen(CommAddrMgr::FieldTextOf(comm.get(), id, nullptr)), c.arrives) << "position " << c.pos;
    }
    EXPECT_FALSE(conn.ToCommRec(nullptr, nullptr));
    tagCxMAPIAddrRec rec{};
    EXPECT_FALSE(conn.FromCommRec(nullptr, &rec));
}

TEST(MapiContacts, UnconvertedFieldsAndPosition20GoBackUnchanged) {
    qb::test::TempDir dir;
    auto conn = MakeConnector<CxMAPIAddrUtil>(dir);
    std::vector<Pos> doc = Expand(kContact);
    std::string record = Fixture(doc).str();
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("MAPIAddr.dat"), Bytes().I32(1).Raw(record).str()));
    ASSERT_TRUE(conn->LoadFromFile(nullptr));
    tagCommAddrRec* loaded = conn->GetDataMgr()->GetFirstRec();
    ASSERT_NE(loaded, nullptr);
    // The fixture derives each value from its position: the text "f18" at position 18, and 72 +
    // 0.5 = 72.5 for the time at position 72. A value in the wrong place therefore tells where it
    // came from.
    EXPECT_STREQ(loaded->szOrganizationID, "f18");
    EXPECT_EQ(loaded->dtCreationTime, 72.5);
    // Update from a copy with another company: the converted fields follow,
    // the entry id, position 11, 20, 21 and the other carried fields stay.
    auto change = std::make_unique<tagCommAddrRec>();
    // A copy is changed because loaded is the manager's own record; editing that directly would
    // hide whether UpdateRecord did the work.
    std::memcpy(change.get(), loaded, sizeof *change);
    qb::CopyText(change->szCompany, "New Company");
    change->dtCreationTime = 1.0;  // not sent to the agent
    ASSERT_TRUE(conn->UpdateRecord(change.get(), 0, false));
    ASSERT_TRUE(conn->SaveToFile(nullptr));
    std::string written;
    ASSERT_TRUE(qb::fs::ReadWholeFile(dir.File("MAPIAddr.dat"), &written));
    Bytes expected;
    expected.I32(1).I32(2).I32(2);  // count, action 2, kind 2
    for (const Pos& p : doc) {
        // Positions 1 and 2 are the action and kind just written, which the update sets, so the
        // fixture's values for them do not apply.
        if (p.pos <= 2) continue;
        if (p.pos == 12) {
            expected.Text("New Company");
        } else if (p.enc == 'i') {
            expected.I32(p.pos * 7);
        } else if (p.enc == 'd') {
            // For position 72 this gives 72.5 again, not the 1.0 set above.
            expected.F64(p.pos + 0.5);
        } else {
            expected.Text("f" + std::to_string(p.pos));
        }
    }
    EXPECT_EQ(written, expected.str());
    EXPECT_STREQ(conn->GetDataMgr()->GetFirstRec()->szCompany, "New Company");
}

// Zeroes the whole record first, so that fields not named here are empty texts or 0. Name and
// e-mail are what SyncRecord matches by in these tests, while the company is the field that
// varies.
tagCommAddrRec Contact(const char* first, const char* last, const char* email, const char* company) {
    tagCommAddrRec r;
    std::memset(&r, 0, sizeof r);
    qb::CopyText(r.szFirstName, first);
    qb::CopyText(r.szLastName, last);
    qb::CopyText(r.szEmail[0], email);
    qb::CopyText(r.szCompany, company);
    return r;
}

TEST(MapiContacts, SyncRecordAddsUpdatesOrLeavesAlone) {
    CxMAPIAddrUtil conn;
    auto ann = std::make_unique<tagCommAddrRec>(Contact("Ann", "Lee", "ann@example.com", "Lee & Partner"));
    ASSERT_TRUE(conn.SyncRecord(ann.get(), false));  // new
    ASSERT_EQ(conn.GetRecCount(), 1u);
    EXPECT_EQ(conn.GetRecAt(0)->nAction, 2);
    EXPECT_EQ(conn.GetRecAt(0)->nKind, 1);
    EXPECT_STREQ(conn.GetRecAt(0)->szEntryID, "");

    // Same keys, other compare fields: a conflict updates the matched record.
    auto moved = std::make_unique<tagCommAddrRec>(Contact("ANN", "lee", "ann@example.com", "Stone Ltd"));
    // Names are matched without regard to case: ANN and lee find Ann and Lee. The count stays at 1
    // because the match is updated in place.
    ASSERT_TRUE(conn.SyncRecord(moved.get(), false));
    ASSERT_EQ(conn.GetRecCount(), 1u);
    EXPECT_EQ(conn.GetRecAt(0)->nKind, 2);  // added, then updated: kind 2, no entry id
    EXPECT_STREQ(conn.GetRecAt(0)->szEntryID, "");
    EXPECT_STREQ(conn.GetRecAt(0)->szCompanyName, "Stone Ltd");

    // An equal record changes nothing.
    EXPECT_FALSE(conn.SyncRecord(moved.get(), false));
    // False also covers refusals: a null record, or an index without a transfer record, here 5
    // with one present. The return value alone does not tell these from "nothing to change".
    EXPECT_FALSE(conn.SyncRecord(nullptr, false));
    EXPECT_FALSE(conn.AddRecord(nullptr, false));
    EXPECT_FALSE(conn.UpdateRecord(moved.get(), 5, false));
    EXPECT_EQ(conn.GetRecCount(), 1u);

    // An empty company empties the slot, while the manager keeps its text.
    auto empty = std::make_unique<tagCommAddrRec>(Contact("Ann", "Lee", "ann@example.com", ""));
    ASSERT_TRUE(conn.UpdateRecord(empty.get(), 0, false));
    EXPECT_STREQ(conn.GetRecAt(0)->szCompanyName, "");
    EXPECT_STREQ(conn.GetDataMgr()->GetFirstRec()->szCompany, "Stone Ltd");
}

// SyncRecord answers with what its add or update did: a conflict matched at a
// manager row that has no transfer record cannot be written, and says so.
TEST(MapiContacts, SyncRecordReturnsTheResultOfItsWrite) {
    CxMAPIAddrUtil conn;
    auto ann = std::make_unique<tagCommAddrRec>(Contact("Ann", "Lee", "ann@example.com", "Lee & Partner"));
    ASSERT_NE(conn.GetDataMgr()->AddRec(ann.get()), nullptr);  // a manager row without transfer record
    auto moved = std::make_unique<tagCommAddrRec>(Contact("Ann", "Lee", "ann@example.com", "Stone Ltd"));
    // The match is found in the manager, but there is no transfer record to write to. The
    // manager's row must then stay as it was, or it would show a company that is not in any record
    // to be sent.
    EXPECT_FALSE(conn.SyncRecord(moved.get(), false));
    EXPECT_EQ(conn.GetRecCount(), 0u);
    EXPECT_STREQ(conn.GetDataMgr()->GetFirstRec()->szCompany, "Lee & Partner");

    auto bob = std::make_unique<tagCommAddrRec>(Contact("Bob", "Ray", "bob@example.com", ""));
    EXPECT_TRUE(conn.SyncRecord(bob.get(), false));  // new: added
    EXPECT_EQ(conn.GetRecCount(), 1u);
}

// ---- calendar ---------------------------------------------------------------

TEST(MapiCalendar, Conversions) {
    CxMAPIDateUtil conn;
    auto comm = std::make_unique<tagCommDateRec>();
    std::memset(comm.get(), 0, sizeof *comm);
    comm->nAllDay = 5;
    // SYSTEMTIME lists year, month, weekday, day, hour, minute, second and millisecond, so this is
    // 5 March 2024, 14:30:15.500. The weekday is left at 0, as the conversion to a variant time
    // does not need it.
    comm->stStart = SYSTEMTIME{2024, 3, 0, 5, 14, 30, 15, 500};
    comm->stEnd = SYSTEMTIME{2024, 3, 0, 5, 16, 0, 0, 0};
    qb::CopyText(comm->szDescription, "Review");
    qb::CopyText(comm->szCategory, std::string(63, 'c'));
    comm->Repeat.nType = kRepeatWeekly;
    comm->nAlarm = 1;
    auto rec = std::make_unique<tagCxMAPIDateRec>();
    std::memset(rec.get(), 0, sizeof *rec);
    ASSERT_TRUE(conn.FromCommRec(comm.get(), rec.get()));
    EXPECT_EQ(rec->nAllDayEvent, 1);
    // An all-day event goes to Outlook from midnight to midnight.
    SYSTEMTIME midnight{2024, 3, 0, 5, 0, 0, 0, 0};
    // The end is the midnight after the last day: the 5th at 16:00 becomes the 6th at 0:00.
    // Midnight of the 5th would give an event of no length.
    SYSTEMTIME next{2024, 3, 0, 6, 0, 0, 0, 0};
    double expected = 0, expectedEnd = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&midnight, &expected));
    ASSERT_TRUE(SystemTimeToVariantTime(&next, &expectedEnd));
    EXPECT_EQ(rec->dtStart, expected);
    EXPECT_EQ(rec->dtEnd, expectedEnd);
    // Other events keep their times, to the second.
    comm->nAllDay = 0;
    ASSERT_TRUE(conn.FromCommRec(comm.get(), rec.get()));
    SYSTEMTIME whole{2024, 3, 0, 5, 14, 30, 15, 0};
    ASSERT_TRUE(SystemTimeToVariantTime(&whole, &expected));
    EXPECT_EQ(rec->dtStart, expected);
    // The conversion above ran with nAllDay 0, so the flag is set by hand for the way back, where
    // it has to arrive as 1.
    rec->nAllDayEvent = 1;
    EXPECT_STREQ(rec->szSubject, "Review");
    EXPECT_EQ(rec->nIsRecurring, 0);  // no repeat and no reminder are sent
    EXPECT_EQ(rec->nReminderSet, 0);

    // From the agent: a long body arrives cut to 8191, a category to 63; the
    // weekday is filled in; there is never a repeat rule.
    std::memset(rec->szBody, 'b', 9000);
    qb::CopyText(rec->szCategories, std::string(200, 'k'));
    rec->nIsRecurring = 1;
    rec->nRecurrenceType = 1;
    auto back = std::make_unique<tagCommDateRec>();
    std::memset(back.get(), 0, sizeof *back);
    ASSERT_TRUE(conn.ToCommRec(rec.get(), back.get()));
    EXPECT_EQ(std::strlen(back->szNote), 8191u);
    EXPECT_EQ(std::strlen(back->szCategory), 63u);
    EXPECT_EQ(back->stStart.wDayOfWeek, 2);  // 2024-03-05 was a Tuesday
    // The start keeps its seconds although the event is marked all-day: times are moved to
    // midnight only on the way to Outlook.
    EXPECT_EQ(back->stStart.wSecond, 15);
    EXPECT_EQ(back->Repeat.nType, kRepeatNone);
    EXPECT_EQ(back->nSource, 3);
    EXPECT_EQ(back->nAllDay, 1);
}

// ---- tasks --------------------------------------------------------------------

TEST(MapiTasks, ConversionsFollowTheOutlookTaskFields) {
    CxMAPITaskUtil conn;
    // Outlook counts importance as 0 low, 1 normal and 2 high, while the common priority uses 1
    // for high, 2 for low and 0 for normal. An unknown value, here 7, goes out as normal and so
    // comes back as 0, not as 7.
    const struct {
        int32_t priority;
        int32_t importance;
    } priorities[] = {{1, 2}, {2, 0}, {0, 1}, {7, 1}};
    for (const auto& p : priorities) {
        auto comm = std::make_unique<tagCommTaskRec>();
        std::memset(comm.get(), 0, sizeof *comm);
        comm->nPriority = p.priority;
        tagCxMAPITaskRec rec{};
        conn.FromCommRec(comm.get(), &rec);
        EXPECT_EQ(rec.nImportance, p.importance) << p.priority;
        auto back = std::make_unique<tagCommTaskRec>();
        std::memset(back.get(), 0, sizeof *back);
        conn.ToCommRec(&rec, back.get());
        EXPECT_EQ(back->nPriority, p.priority == 7 ? 0 : p.priority);
    }

    auto comm = std::make_unique<tagCommTaskRec>();
    std::memset(comm.get(), 0, sizeof *comm);
    qb::CopyText(comm->szSubject, "File taxes");
    qb::CopyText(comm->szNote, "Receipts");
    qb::CopyText(comm->szCategory, "Home");
    comm->bCompleted = 1;
    comm->bAlarm = 1;
    comm->bPrivate = 1;
    comm->nTaskStatus = 9;  // out of range
    comm->nPercentComplete = 40;
    SYSTEMTIME due{2025, 6, 0, 30, 12, 0, 0, 0};
    double dueOle = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&due, &dueOle));
    // dueOle and dueT are one moment in the two forms needed: the double of the transfer record
    // and the seconds of the common record, which a date in 2025 still fits into 32 bits.
    time_t dueT = 0;
    CxDateTime::VariantTimeToTimeT(dueOle, &dueT);
    comm->tmDueDate = static_cast<int32_t>(dueT);
    tagCxMAPITaskRec rec{};
    conn.FromCommRec(comm.get(), &rec);
    EXPECT_STREQ(rec.szSubject, "File taxes");
    EXPECT_STREQ(rec.szBody, "Receipts");
    EXPECT_STREQ(rec.szCategories, "Home");
    EXPECT_EQ(rec.nComplete, 1);
    // Tasks do send their reminder flag, unlike calendar events.
    EXPECT_EQ(rec.nReminderSet, 1);
    EXPECT_EQ(rec.nSensitivity, 2);  // private
    EXPECT_EQ(rec.nStatus, 0);
    EXPECT_EQ(rec.nPercentComplete, 40);
    EXPECT_EQ(rec.dtDueDate, dueOle);  // a due date after 2020 is kept

    comm->tmDueDate = 86400 * 365;  // 1971: kept whatever its year
    conn.FromCommRec(comm.get(), &rec);
    double ole1971 = 0;
    ASSERT_TRUE(CxDateTime::TimeTToVariantTime(86400 * 365, &ole1971));
    EXPECT_EQ(rec.dtDueDate, ole1971);
    comm->tmDueDate = 0;  // no due date
    conn.FromCommRec(comm.get(), &rec);
    // 0 must not be converted as a moment: 1 January 1970 is 25569 as a variant time and would
    // look like a real due date.
    EXPECT_EQ(rec.dtDueDate, 0.0);

    // Outlook's confidential task: private in the common record, and out
    // again as confidential; status and response state survive.
    rec.nSensitivity = 3;
    rec.nStatus = 2;
    rec.nResponseState = 1;
    rec.dtDueDate = dueOle;
    auto back = std::make_unique<tagCommTaskRec>();
    std::memset(back.get(), 0, sizeof *back);
    conn.ToCommRec(&rec, back.get());
    EXPECT_EQ(back->bPrivate, 1);
    // bPrivate alone cannot tell private from confidential and led to 2 above. The level 3 is
    // therefore kept beside it and decides on the way out.
    EXPECT_EQ(back->nSensitivity, 3);
    EXPECT_EQ(back->tmDueDate, static_cast<int32_t>(dueT));
    EXPECT_EQ(back->bAlarm, 1);
    EXPECT_EQ(back->nSource, 3);
    tagCxMAPITaskRec again{};
    conn.FromCommRec(back.get(), &again);
    EXPECT_EQ(again.nSensitivity, 3);
    EXPECT_EQ(again.nStatus, 2);
    EXPECT_EQ(again.nResponseState, 1);
}

// ---- notes --------------------------------------------------------------------

TEST(MapiNotes, Conversions) {
    CxMAPINoteUtil conn;
    auto rec = std::make_unique<tagCxMAPINoteRec>();
    std::memset(rec.get(), 0, sizeof *rec);
    qb::CopyText(rec->szEntryID, std::string(60, 'E'));
    qb::CopyText(rec->szSubject, "Shopping");
    // Of these 30000 letters 20479 arrive, a field of 20480 less its terminator; of the 60 letters
    // of the entry id only 30 do.
    std::memset(rec->szBody, 'n', 30000);
    qb::CopyText(rec->szCategories, "Home");
    rec->dtCreationTime = 45000.5;
    auto comm = std::make_unique<tagCommNoteRec>();
    std::memset(comm.get(), 0, sizeof *comm);
    ASSERT_TRUE(conn.ToCommRec(rec.get(), comm.get()));
    EXPECT_STREQ(comm->szSubject, "Shopping");
    EXPECT_EQ(std::strlen(comm->szNote), 20479u);
    EXPECT_STREQ(comm->szCategory, "Home");
    EXPECT_EQ(std::string(comm->szID), std::string(30, 'E'));
    EXPECT_EQ(comm->dtCreationTime, 45000.5);
    EXPECT_EQ(comm->nSource, 3);
    auto out = std::make_unique<tagCxMAPINoteRec>();
    std::memset(out.get(), 0, sizeof *out);
    ASSERT_TRUE(conn.FromCommRec(comm.get(), out.get()));
    EXPECT_STREQ(out->szSubject, "Shopping");
    EXPECT_EQ(std::strlen(out->szBody), 20479u);
    EXPECT_EQ(out->dtCreationTime, 0.0);  // times go to the common record only
    // The common record holds just the first 30 letters of the id, too few to name the entry
    // again, so the transfer record's id is not filled from it. It is empty here because out was
    // zeroed.
    EXPECT_STREQ(out->szEntryID, "");
}

}  // namespace
