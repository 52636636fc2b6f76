// The passes of every data type over one pair of stores, for each sync mode,
// stored conflict action and answer of the conflict dialog: the stores, the
// count, the history record, the questions asked and the stored action
// afterwards; then the same pass again, which must change nothing.
//
// The pair: A is the same on both sides, B and E are in conflict, C is only
// on the first side and D only on the second. Keys are letters, values
// digits; the second side lists its records in another order, so manager
// positions differ between the sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/core/SyncEngine.h"
#include "tests/support/FakeSides.h"
#include "tests/support/SyncKinds.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::core;
using namespace qb::test;

const char* const kFirstSeed[] = {"A1", "C1", "B1", "E1"};
const char* const kSecondSeed[] = {"E2", "D2", "A1", "B2"};

enum class Answer { None, Ok, This, All, Cancel };

struct Case {
    const char* name;
    int mode;
    int stored;  // ConfAction before the pass
    Answer answer;
    int pick;  // the action chosen in the dialog
    const char* first;
    const char* second;
    int updated;
    int asked;
    int storedAfter;
};

// Outcomes of the two-way pass.
#define FIRST_WINS "A1 C1 B1 E1 D2", "E1 D2 A1 B1 C1"
#define SECOND_WINS "A1 C1 B2 E2 D2", "E2 D2 A1 B2 C1"
#define NEW_ONLY "A1 C1 B1 E1 D2", "E2 D2 A1 B2 C1"

const Case kCases[] = {
    // One-way: every listed source record that is new or differs is written;
    // the stored action and the dialog play no part; the source stays.
    {"first to second", kModeFirstToSecond, kConflictAsk, Answer::None, 0, "A1 C1 B1 E1", "E1 D2 A1 B1 C1", 3, 0,
     kConflictAsk},
    {"first to second under second wins", kModeFirstToSecond, kConflictSecondWins, Answer::None, 0, "A1 C1 B1 E1",
     "E1 D2 A1 B1 C1", 3, 0, kConflictSecondWins},
    {"second to first", kModeSecondToFirst, kConflictAsk, Answer::None, 0, "A1 C1 B2 E2 D2", "E2 D2 A1 B2", 3, 0,
     kConflictAsk},
    {"second to first under first wins", kModeSecondToFirst, kConflictFirstWins, Answer::None, 0, "A1 C1 B2 E2 D2",
     "E2 D2 A1 B2", 3, 0, kConflictFirstWins},
    // Two-way with a stored rule: no question.
    {"stored first wins", kModeTwoWay, kConflictFirstWins, Answer::None, 0, FIRST_WINS, 4, 0, kConflictFirstWins},
    {"stored second wins", kModeTwoWay, kConflictSecondWins, Answer::None, 0, SECOND_WINS, 4, 0, kConflictSecondWins},
    // OK alone settles one conflict; the other side's walk never asks about
    // an answered pair again, whatever the answer was.
    {"OK first wins", kModeTwoWay, kConflictAsk, Answer::Ok, kConflictFirstWins, FIRST_WINS, 4, 2, kConflictAsk},
    {"OK second wins", kModeTwoWay, kConflictAsk, Answer::Ok, kConflictSecondWins, SECOND_WINS, 4, 2, kConflictAsk},
    {"OK nothing", kModeTwoWay, kConflictAsk, Answer::Ok, kConflictNothing, NEW_ONLY, 2, 2, kConflictAsk},
    {"stored nothing still asks", kModeTwoWay, kConflictNothing, Answer::Ok, kConflictFirstWins, FIRST_WINS, 4, 2,
     kConflictNothing},
    // "Apply this rule to this synchronization": one question per pass.
    {"this first wins", kModeTwoWay, kConflictAsk, Answer::This, kConflictFirstWins, FIRST_WINS, 4, 1, kConflictAsk},
    {"this second wins", kModeTwoWay, kConflictAsk, Answer::This, kConflictSecondWins, SECOND_WINS, 4, 1,
     kConflictAsk},
    {"this nothing", kModeTwoWay, kConflictAsk, Answer::This, kConflictNothing, NEW_ONLY, 2, 1, kConflictAsk},
    // "... to all future synchronizations": stored, except "nothing".
    {"all first wins", kModeTwoWay, kConflictAsk, Answer::All, kConflictFirstWins, FIRST_WINS, 4, 1,
     kConflictFirstWins},
    {"all second wins", kModeTwoWay, kConflictNothing, Answer::All, kConflictSecondWins, SECOND_WINS, 4, 1,
     kConflictSecondWins},
    {"all nothing stores nothing", kModeTwoWay, kConflictAsk, Answer::All, kConflictNothing, NEW_ONLY, 2, 1,
     kConflictAsk},
    // Cancel on B: C was already added to the second side (in memory, not
    // submitted); the pass ends there and "nothing" is stored.
    {"cancel", kModeTwoWay, kConflictAsk, Answer::Cancel, 0, "A1 C1 B1 E1", "E2 D2 A1 B2 C1", 1, 1,
     kConflictNothing},
    {"cancel under stored nothing", kModeTwoWay, kConflictNothing, Answer::Cancel, 0, "A1 C1 B1 E1",
     "E2 D2 A1 B2 C1", 1, 1, kConflictNothing},
};

ConflictAnswer AnswerOf(const Case& c) {
    switch (c.answer) {
        case Answer::Ok: return {true, c.pick, false, false};
        case Answer::This: return {true, c.pick, true, false};
        case Answer::All: return {true, c.pick, false, true};
        default: return {false};  // also for passes that must not ask
    }
}

// The pair above with the stored action of the case.
template <class Kind>
struct Bench : PassBench<Kind> {
    explicit Bench(const std::string& historyFile) : PassBench<Kind>(historyFile) {
        for (std::string kv : kFirstSeed) this->Put(kFirst, kv.substr(0, 1), kv.substr(1));
        for (std::string kv : kSecondSeed) this->Put(kSecond, kv.substr(0, 1), kv.substr(1));
    }
};

template <class Kind>
class PassTable : public ::testing::Test {};

using Kinds = ::testing::Types<AddrKind, DateKind, SilentDateKind, TaskKind, NoteKind>;
TYPED_TEST_SUITE(PassTable, Kinds);

TYPED_TEST(PassTable, ModeByConflictActionByAnswer) {
    TempDir dir;
    const std::string file = dir.File("synchis.dat");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bench<TypeParam> b(file);
        b.confAction = c.stored;
        b.ui.fallback = AnswerOf(c);
        b.Compare();

        const int n = b.Run(c.mode);
        EXPECT_EQ(b.Store(kFirst), c.first);
        EXPECT_EQ(b.Store(kSecond), c.second);
        EXPECT_EQ(n, c.updated);
        EXPECT_EQ(static_cast<int>(b.ui.asked.size()), c.asked);
        EXPECT_EQ(b.confAction, c.storedAfter);
        ASSERT_EQ(b.history.GetCount(), 1);
        EXPECT_EQ(b.history.GetLastRec()->nRecords, c.updated);
        EXPECT_EQ(b.history.GetLastRec()->szDescription, b.texts.history[c.mode - 1]);
        // Only the sides written to are submitted, and nothing after a Cancel;
        // a cancelled pass has the sides it wrote into read again instead of
        // refilled from memory.
        const bool cancelled = c.answer == Answer::Cancel;
        EXPECT_EQ(b.host.refreshes, cancelled ? 0 : 1);
        EXPECT_EQ(b.host.reloads, cancelled ? 1 : 0);
        EXPECT_EQ(b.side[kFirst].submits, !cancelled && c.mode != kModeFirstToSecond ? 1 : 0);
        EXPECT_EQ(b.side[kSecond].submits, !cancelled && c.mode != kModeSecondToFirst ? 1 : 0);
        // A pass that ended well has the sides it wrote into read again as
        // well, to show what their stores kept.
        if (!cancelled) {
            EXPECT_EQ(b.host.refreshed[kFirst], b.side[kFirst].submits == 1);
            EXPECT_EQ(b.host.refreshed[kSecond], b.side[kSecond].submits == 1);
        }
        // The success message, never after a Cancel; the silent pass says nothing.
        std::vector<std::string> said;
        if (!TypeParam::kListless && !cancelled)
            said.push_back("Information: " + FillText(b.texts.done, c.updated));
        EXPECT_EQ(b.ui.messages, said);
        if (c.mode != kModeTwoWay) {
            // The source side is never written to; its rows lose their checks.
            const Side from = c.mode == kModeFirstToSecond ? kFirst : kSecond;
            EXPECT_TRUE(b.side[from].journal.empty());
            if (!TypeParam::kListless) {
                for (const auto& row : b.rows.rows[from]) EXPECT_FALSE(row.checked);
            }
        }

        // The same pass once more, after the refresh compared again.
        b.Compare();
        b.ui.messages.clear();
        const std::string before[2] = {b.Store(kFirst), b.Store(kSecond)};
        const int submits[2] = {b.side[kFirst].submits, b.side[kSecond].submits};
        EXPECT_EQ(b.Run(c.mode), 0);
        EXPECT_EQ(b.Store(kFirst), before[kFirst]);
        EXPECT_EQ(b.Store(kSecond), before[kSecond]);
        EXPECT_EQ(b.side[kFirst].submits, submits[kFirst]);
        EXPECT_EQ(b.side[kSecond].submits, submits[kSecond]);
        EXPECT_EQ(b.host.refreshes + b.host.reloads, 1);
        // The silent one-way pass finds nothing to send and leaves no history.
        if (TypeParam::kListless && c.mode != kModeTwoWay) {
            EXPECT_EQ(b.history.GetCount(), 1);
        } else {
            ASSERT_EQ(b.history.GetCount(), 2);
            EXPECT_EQ(b.history.GetLastRec()->nRecords, 0);
        }
    }
}

}  // namespace
