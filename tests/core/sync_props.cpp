// Property tests of the two-way pass of every data type, over random
// correlated record sets (keys on one side or both, in any order, with case
// variants of keys and values, values the same or different), judged by the
// real managers' comparison:
//   - with a fixed winner, both sides compare "same" afterwards, every record
//     is on both sides with the winner's value, and a second pass writes
//     nothing;
//   - whatever the conflict dialog answers (short of Cancel), no record is
//     lost: every key is on both sides, and a pair either agrees on one of
//     its two values or is left as it was.
//
// Keys are unique on each side: two records of one side with equal keys can
// never both be the same as the one record of the other side. Empty values
// come in only where the manager's copy-empty switch is on, since otherwise
// an empty text leaves the listed one as it is by design.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <cctype>
#include <string>
#include <vector>

#include "common/forms/core/SyncEngine.h"
#include "tests/support/FakeSides.h"
#include "tests/support/SyncKinds.h"

namespace {

using namespace qb::core;
using namespace qb::test;

// One key of a generated pair: on which sides it is, its text and value there.
struct KeyPlan {
    bool on[2];
    std::string key[2];
    std::string value[2];
};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

template <class T>
void Shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[*rc::gen::inRange<size_t>(0, i)]);
}

// Fills both sides of the bench from a random plan, each side in its own
// random order.
template <class Kind>
std::vector<KeyPlan> Populate(PassBench<Kind>& b) {
    const bool copyEmpty = Kind::kCopyEmptySwitch && *rc::gen::arbitrary<bool>();
    for (Side s : {kFirst, kSecond}) Kind::SetCopyEmpty(b.side[s].mgr, copyEmpty);
    std::vector<std::string> pool = Kind::Values();
    if (copyEmpty) pool.push_back("");

    std::vector<KeyPlan> plan(*rc::gen::inRange<size_t>(0, 16));
    for (size_t i = 0; i < plan.size(); ++i) {
        KeyPlan& p = plan[i];
        const int where = *rc::gen::inRange(0, 3);  // first only, second only, both
        p.on[kFirst] = where != 1;
        p.on[kSecond] = where != 0;
        p.key[kFirst] = "Key" + std::to_string(i);
        p.key[kSecond] = *rc::gen::arbitrary<bool>() ? Upper(p.key[kFirst]) : p.key[kFirst];
        p.value[kFirst] = *rc::gen::elementOf(pool);
        p.value[kSecond] = *rc::gen::arbitrary<bool>() ? p.value[kFirst] : *rc::gen::elementOf(pool);
    }
    for (Side s : {kFirst, kSecond}) {
        std::vector<size_t> order;
        for (size_t i = 0; i < plan.size(); ++i)
            if (plan[i].on[s]) order.push_back(i);
        Shuffle(order);
        for (size_t i : order) b.Put(s, plan[i].key[s], plan[i].value[s]);
    }
    return plan;
}

// The side holds a record with this key that compares the same as value.
template <class Kind>
bool Holds(PassBench<Kind>& b, Side s, const std::string& key, const std::string& value) {
    const typename Kind::Rec probe = Kind::Make(key, value);
    typename Kind::Rec* match = nullptr;
    int k = -1;
    return b.side[s].mgr.MatchRec(&probe, &match, &k) == 1;
}

template <class Kind>
int CountOf(PassBench<Kind>& b, Side s, int* differing) {
    int n = 0;
    for (auto* r = b.side[s].mgr.GetFirstRec(); r; r = b.side[s].mgr.GetNextRec(), ++n)
        if (r->nStatus != 0) ++*differing;
    return n;
}

template <class Kind>
void FixedWinner() {
    PassBench<Kind> b;
    const std::vector<KeyPlan> plan = Populate(b);
    b.confAction = *rc::gen::element<int>(kConflictFirstWins, kConflictSecondWins);
    const Side win = b.confAction == kConflictFirstWins ? kFirst : kSecond;
    b.Compare();
    b.Run(kModeTwoWay);
    RC_ASSERT(b.ui.asked.empty());

    b.Compare();
    int differing = 0;
    RC_ASSERT(CountOf(b, kFirst, &differing) == static_cast<int>(plan.size()));
    RC_ASSERT(CountOf(b, kSecond, &differing) == static_cast<int>(plan.size()));
    RC_ASSERT(differing == 0);
    for (const KeyPlan& p : plan) {
        const std::string& value = p.on[win] ? p.value[win] : p.value[Other(win)];
        RC_ASSERT(Holds(b, kFirst, p.key[kFirst], value));
        RC_ASSERT(Holds(b, kSecond, p.key[kFirst], value));
    }

    const std::string stores[2] = {b.Store(kFirst), b.Store(kSecond)};
    RC_ASSERT(b.Run(kModeTwoWay) == 0);
    RC_ASSERT(b.Store(kFirst) == stores[kFirst]);
    RC_ASSERT(b.Store(kSecond) == stores[kSecond]);
}

template <class Kind>
void AnyAnswers() {
    PassBench<Kind> b;
    const std::vector<KeyPlan> plan = Populate(b);
    b.confAction = *rc::gen::element<int>(kConflictAsk, kConflictNothing);
    const size_t asks = *rc::gen::inRange<size_t>(0, 2 * plan.size() + 1);
    for (size_t i = 0; i < asks; ++i) {
        b.ui.answers.push_back({true, *rc::gen::inRange<int>(kConflictFirstWins, kConflictNothing + 1),
                                *rc::gen::arbitrary<bool>(), *rc::gen::arbitrary<bool>()});
    }
    b.Compare();
    b.Run(kModeTwoWay);

    b.Compare();
    int differing = 0;
    RC_ASSERT(CountOf(b, kFirst, &differing) == static_cast<int>(plan.size()));
    RC_ASSERT(CountOf(b, kSecond, &differing) == static_cast<int>(plan.size()));
    for (const KeyPlan& p : plan) {
        const std::string& key = p.key[kFirst];
        if (!p.on[kFirst] || !p.on[kSecond]) {
            const std::string& value = p.value[p.on[kFirst] ? kFirst : kSecond];
            RC_ASSERT(Holds(b, kFirst, key, value));
            RC_ASSERT(Holds(b, kSecond, key, value));
            continue;
        }
        const bool agree = (Holds(b, kFirst, key, p.value[kFirst]) && Holds(b, kSecond, key, p.value[kFirst])) ||
                           (Holds(b, kFirst, key, p.value[kSecond]) && Holds(b, kSecond, key, p.value[kSecond]));
        const bool asBefore = Holds(b, kFirst, key, p.value[kFirst]) && Holds(b, kSecond, key, p.value[kSecond]);
        RC_ASSERT(agree || asBefore);
    }
}

template <class Kind>
class TwoWayProperties : public ::testing::Test {};

using Kinds = ::testing::Types<AddrKind, DateKind, SilentDateKind, TaskKind, NoteKind>;
TYPED_TEST_SUITE(TwoWayProperties, Kinds);

TYPED_TEST(TwoWayProperties, FixedWinnerLeavesBothSidesTheSameAndLosesNothing) {
    EXPECT_TRUE(rc::check([] { FixedWinner<TypeParam>(); }));
}

TYPED_TEST(TwoWayProperties, AnyAnswerLosesNothing) {
    EXPECT_TRUE(rc::check([] { AnyAnswers<TypeParam>(); }));
}

}  // namespace
