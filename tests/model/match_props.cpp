// Property tests: the indexed matching of the record managers gives exactly
// the answers of a literal walk of the list, for random correlated record
// sets with duplicate keys, case and line-break variants, through adds,
// updates and removals; and the quick repeat expansion gives the answers of
// plain stepping.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/misc/WinUtil.h"
#include "common/model/CommAddrMgr.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommTaskMgr.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"
#include "tests/support/LiteralMatch.h"

namespace {

// All bytes are zeroed, so a generator below sets just the fields it wants to vary and the rest
// compare equal between records.
template <class Rec>
std::shared_ptr<Rec> Fresh() {
    auto r = std::make_shared<Rec>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof(Rec));
    return r;
}

// A text from a small pool, varied in case and with CR/LF runs put in
// (sometimes at the end), so that many texts are equal under some rule only.
rc::Gen<std::string> VariedText(std::vector<std::string> pool) {
    // The pool is captured by value because the generator runs after VariedText has returned.
    return rc::gen::exec([pool] {
        std::string s = *rc::gen::elementOf(pool);
        // The upper bound of inRange is exclusive, so this draws 0 to 3 edits. Below, an edit of
        // kind 3 changes nothing, as does a case change on an empty text.
        int edits = *rc::gen::inRange(0, 4);
        for (int k = 0; k < edits; ++k) {
            int what = *rc::gen::inRange(0, 4);
            // The + 1 lets an insertion land after the last character, and keeps the range valid
            // when the text is empty.
            size_t at = *rc::gen::inRange<size_t>(0, s.size() + 1);
            // Without the empty check the next draw would ask for an index from the empty range 0
            // to 0.
            if (what == 0 && !s.empty()) {
                size_t i = *rc::gen::inRange<size_t>(0, s.size());
                char& c = s[i];
                // ASCII upper and lower case lie 32 apart: 'a' is 97 and becomes 65, 'A'.
                // Characters such as '@' or a line break stay as they are.
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            } else if (what == 1) {
                // The insertion point may fall inside an earlier "\r\n", so "\n" put there gives
                // "\r\n\n", a run of mixed breaks.
                s.insert(at, *rc::gen::elementOf(std::vector<std::string>{"\r\n", "\n", "\r", "\r\n\r\n"}));
            } else if (what == 2) {
                s += *rc::gen::elementOf(std::vector<std::string>{"\r\n", "\n"});
            }
        }
        return s;
    });
}

// Indexed and literal answers agree for one probe.
template <class Mgr, class Rec>
void CheckProbe(Mgr& mgr, const Rec* probe) {
    Rec* m1 = nullptr;
    Rec* m2 = nullptr;
    // Both indexes start from the same unlikely value. They are compared only when the status is
    // not -1, so on that status the two sides may leave different indexes.
    int i1 = -7, i2 = -7;
    int s1 = mgr.MatchRec(probe, &m1, &i1);
    int s2 = qb::test::LiteralMatch(mgr, probe, &m2, &i2);
    // Pointers are compared, not record contents: among duplicates the indexed search must pick
    // the very record the literal walk picks.
    RC_ASSERT(s1 == s2);
    RC_ASSERT(m1 == m2);
    if (s1 != -1) RC_ASSERT(i1 == i2);
}

template <class Mgr, class Rec>
std::vector<Rec*> Listed(Mgr& mgr) {
    std::vector<Rec*> out;
    // GetNextRec takes no position, so the walk relies on state held in the manager. Collecting
    // the pointers first lets callers match, add or delete without disturbing a walk in progress.
    for (Rec* r = mgr.GetFirstRec(); r; r = mgr.GetNextRec()) out.push_back(r);
    return out;
}

// Fills two managers, compares both ways against the literal walk, then
// mutates the second one step by step and checks probes after each step.
template <class Mgr, class Rec, class MakeRec>
void RunScenario(MakeRec make, const std::vector<std::vector<int32_t>>& keyLists,
                 const std::vector<std::vector<int32_t>>& compareLists) {
    Mgr a, b;
    // The drawn list is a temporary whose life the const reference extends to the end of the
    // function. Both managers start with the same keys; later steps may change those of b.
    const auto& keys = *rc::gen::elementOf(keyLists);
    a.SetKeyFields(keys.data(), static_cast<int>(keys.size()));
    b.SetKeyFields(keys.data(), static_cast<int>(keys.size()));
    const auto& compare = *rc::gen::elementOf(compareLists);  // empty: the default list
    a.SetCompareFields(compare.data(), static_cast<int>(compare.size()));
    b.SetCompareFields(compare.data(), static_cast<int>(compare.size()));
    int na = *rc::gen::inRange(0, 25), nb = *rc::gen::inRange(0, 25);
    // The record from make is freed at the end of the statement, so the manager must keep its own
    // copy and not this pointer. Counts run from 0 to 24, so empty managers are tried too.
    for (int k = 0; k < na; ++k) a.AddRec(make().get());
    for (int k = 0; k < nb; ++k) b.AddRec(make().get());

    // CompareAll of x against y, against the literal CompareAll.
    auto checkCompareAll = [](Mgr& x, Mgr& y) {
        x.CompareAll(&y);
        // The results are written into the records of x, and the literal pass writes to the same
        // fields. They are therefore saved here before that pass runs, then compared by list
        // position.
        std::vector<std::pair<int32_t, Rec*>> indexed;
        for (Rec* r : Listed<Mgr, Rec>(x)) indexed.push_back({r->nStatus, r->pPartner});
        qb::test::LiteralCompareAll<Mgr, Rec>(x, y);
        auto listed = Listed<Mgr, Rec>(x);
        for (size_t k = 0; k < listed.size(); ++k) {
            RC_ASSERT(indexed[k].first == listed[k]->nStatus);
            RC_ASSERT(indexed[k].second == listed[k]->pPartner);
        }
    };
    // Results land on the first argument's records, so each direction is a separate check. The
    // last call compares a manager with itself.
    checkCompareAll(a, b);
    checkCompareAll(b, a);
    checkCompareAll(b, b);
    for (Rec* r : Listed<Mgr, Rec>(b)) CheckProbe(b, static_cast<const Rec*>(r));  // own records

    int steps = *rc::gen::inRange(0, 12);
    for (int s = 0; s < steps; ++s) {
        // The list is taken afresh at each step, since an earlier update or removal may have left
        // old pointers stale.
        auto listed = Listed<Mgr, Rec>(b);
        int op = *rc::gen::inRange(0, 5);
        // An empty list always gets an add, because the other branches that draw a position need
        // at least one record.
        if (op == 0 || listed.empty()) {
            b.AddRec(make().get());
        } else if (op == 1) {
            int at = *rc::gen::inRange<int>(0, static_cast<int>(listed.size()));
            RC_ASSERT(b.UpdateRec(make().get(), at));
        } else if (op == 2) {
            int at = *rc::gen::inRange<int>(0, static_cast<int>(listed.size()));
            RC_ASSERT(b.DelRec(listed[at]));
        } else if (op == 3) {
            // The keys change while records are already stored, so the probes after this step show
            // whether the answers follow the new keys. Only b changes, so a and b can end with
            // different key lists.
            const auto& other = *rc::gen::elementOf(keyLists);
            b.SetKeyFields(other.data(), static_cast<int>(other.size()));
        } else {
            const auto& other = *rc::gen::elementOf(compareLists);
            b.SetCompareFields(other.data(), static_cast<int>(other.size()));
        }
        // Three kinds of probe follow each step: a new record that is in neither manager, the
        // records of b itself, and those of a.
        CheckProbe(b, static_cast<const Rec*>(make().get()));
        for (Rec* r : Listed<Mgr, Rec>(b)) CheckProbe(b, static_cast<const Rec*>(r));
        for (Rec* r : Listed<Mgr, Rec>(a)) CheckProbe(b, static_cast<const Rec*>(r));
    }
    // Again both ways, now perhaps with different key lists on the sides.
    checkCompareAll(a, b);
    checkCompareAll(b, a);
}

TEST(MatchProperties, ContactsAgreeWithTheLiteralWalk) {
    EXPECT_TRUE(rc::check([] {
        auto make = [] {
            auto r = Fresh<tagCommAddrRec>();
            // The pools are tiny on purpose of the matching: with up to 24 records a side,
            // duplicate and nearly equal keys come up often.
            qb::CopyText(r->szFirstName, *VariedText({"ann", "Bob", "", "Al"}));
            qb::CopyText(r->szLastName, *VariedText({"Smith", "smith", "O'Neil", ""}));
            qb::CopyText(r->szEmail[0], *VariedText({"a@x", "b@x", ""}));
            qb::CopyText(r->szMiddleName, *VariedText({"", "Q"}));
            qb::CopyText(r->szHomePhone, *rc::gen::elementOf(std::vector<std::string>{"1", "2", ""}));
            qb::CopyText(r->szNote, *VariedText({"note", "Note two", ""}));
            // Special doubles: 0.0 and -0.0 are equal but differ in their bits, and 0.0 / 0.0 is a
            // NaN, unequal even to itself. A lookup that used the raw bits could part from a plain
            // comparison here.
            r->dtBirthday = *rc::gen::elementOf(std::vector<double>{0.0, -0.0, 39000.5, 0.0 / 0.0});
            return r;
        };
        RunScenario<CommAddrMgr, tagCommAddrRec>(make, {{1, 3, 41}, {1, 2, 3, 41}, {3}, {48, 84}, {84}, {8}},
                                                 {{}, {84, 28}, {48}, {2, 8, 78}});
    }));
}

TEST(MatchProperties, CalendarAgreesWithTheLiteralWalk) {
    EXPECT_TRUE(rc::check([] {
        auto make = [] {
            auto r = Fresh<tagCommDateRec>();
            qb::CopyText(r->szDescription, *VariedText({"Lunch", "LUNCH", "Gym"}));
            qb::CopyText(r->szLocation, *VariedText({"Cafe", "cafe", ""}));
            qb::CopyText(r->szNote, *VariedText({"bring it", ""}));
            r->stStart.wYear = 2008;
            r->stStart.wMonth = 3;
            // Just day 1 or 2, so many records share a start date and differ in other fields.
            r->stStart.wDay = static_cast<WORD>(*rc::gen::inRange(1, 3));
            r->stStart.wHour = static_cast<WORD>(*rc::gen::inRange(0, 24));
            r->stEnd = r->stStart;
            // The end hour is drawn independently of the start, so an end before the start, such
            // as 20 to 5 on the same day, is also covered.
            r->stEnd.wHour = static_cast<WORD>(*rc::gen::inRange(0, 24));
            r->nAllDay = *rc::gen::inRange(0, 2);
            r->Repeat.nType = *rc::gen::inRange(0, 3);
            r->Repeat.bHasEnd = static_cast<BYTE>(*rc::gen::inRange(0, 2));
            return r;
        };
        RunScenario<CommDateMgr, tagCommDateRec>(make, {{1, 2, 3, 13}, {7}, {14, 9}, {10, 1}},
                                                 {{}, {7, 14}, {1, 2, 3, 13}});
    }));
}

TEST(MatchProperties, NotesAndTasksAgreeWithTheLiteralWalk) {
    EXPECT_TRUE(rc::check([] {
        auto make = [] {
            auto r = Fresh<tagCommNoteRec>();
            qb::CopyText(r->szSubject, *VariedText({"Shopping", "shopping", "Ideas"}));
            qb::CopyText(r->szNote, *VariedText({"milk", "MILK", "eggs"}));
            return r;
        };
        RunScenario<CommNoteMgr, tagCommNoteRec>(make, {{2}, {3}, {2, 3}}, {{}, {2}, {0, 9}});
    }));
    // A separate check, so tasks still run when the notes property fails: EXPECT_TRUE records a
    // failure and goes on.
    EXPECT_TRUE(rc::check([] {
        auto make = [] {
            auto r = Fresh<tagCommTaskRec>();
            qb::CopyText(r->szSubject, *VariedText({"Call Bob", "call bob", "Pay"}));
            r->nPriority = *rc::gen::inRange(0, 3);
            r->bCompleted = static_cast<BYTE>(*rc::gen::inRange(0, 2));
            // Yields 0, 86400 or 172800, whole days in seconds, with zero among them.
            r->tmDueDate = *rc::gen::inRange(0, 3) * 86400;
            return r;
        };
        RunScenario<CommTaskMgr, tagCommTaskRec>(make, {{0}, {0, 2}, {4, 7}, {3, 5, 6}}, {{}, {1, 3}, {5, 6, 0}});
    }));
}

// ---- repeat expansion ----

SYSTEMTIME Date(int64_t day) {
    int y;
    unsigned m, d;
    qb::time::CivilFromDays(day, &y, &m, &d);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    // The weekday is derived from the day number, so it agrees with the date. The time fields stay
    // zero from the initialiser.
    st.wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(day));
    return st;
}

// The expansion as plain stepping with GetNextOccurrence.
bool StepToward(const tagCommDateRec& rec, const SYSTEMTIME& from, const SYSTEMTIME& to) {
    SYSTEMTIME d = rec.stStart;
    // The stored weekday may not fit the date, so it is worked out again before stepping. A month
    // outside 1 to 12 gives no valid date to convert, and the stored value is then kept.
    if (d.wMonth >= 1 && d.wMonth <= 12)
        d.wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(qb::time::DaysFromCivil(d.wYear, d.wMonth, d.wDay)));
    // The start day itself is not tested here; callers do that first. With occurrences on 2, 3 and
    // 4 January and both bounds on the 3rd, the 2nd is passed over and the 3rd returns true.
    // Testing the upper bound first makes a reversed range return false. The loop ends only if
    // GetNextOccurrence moves forward or returns false.
    for (;;) {
        if (!CommDateMgr::GetNextOccurrence(&rec, &d)) return false;
        if (CompareSystemDate(&d, &to) > 0) return false;
        if (CompareSystemDate(&d, &from) >= 0) return true;
    }
}

// The start and end days both count, even without a repeat, but days between them do not: for 1 to
// 3 January, the 2nd is false unless a repeat falls on it.
bool OnDateRef(const tagCommDateRec& rec, const SYSTEMTIME& day) {
    if (CompareSystemDate(&day, &rec.stStart) == 0 || CompareSystemDate(&day, &rec.stEnd) == 0) return true;
    if (rec.Repeat.nType == kRepeatNone) return false;
    return StepToward(rec, day, day);
}

// Unlike OnDateRef, this looks at the start day and the repeats but not at the end day. Both
// bounds are inclusive.
bool InRangeRef(const tagCommDateRec& rec, const SYSTEMTIME& from, const SYSTEMTIME& to) {
    if (CompareSystemDate(&from, &rec.stStart) <= 0 && CompareSystemDate(&rec.stStart, &to) <= 0) return true;
    if (rec.Repeat.nType == kRepeatNone) return false;
    return StepToward(rec, from, to);
}

TEST(RepeatProperties, QuickExpansionAgreesWithStepping) {
    const int64_t base = qb::time::DaysFromCivil(2000, 1, 1);
    EXPECT_TRUE(rc::check([base] {
        tagCommDateRec rec;
        std::memset(&rec, 0, sizeof rec);
        int64_t start = base + *rc::gen::inRange(0, 3000);
        rec.stStart = Date(start);
        rec.stStart.wDayOfWeek = static_cast<WORD>(*rc::gen::inRange(0, 7));  // as a connector may store it
        rec.stEnd = Date(start + *rc::gen::inRange(0, 3));
        tagCommRepeatInfo& r = rec.Repeat;
        r.nType = *rc::gen::inRange(0, 7);
        // The value 1 is listed twice to be drawn more often, and 0 covers a record with no usable
        // interval.
        r.nInterval = *rc::gen::elementOf(std::vector<int32_t>{0, 1, 1, 2, 3, 5, 13});
        // 0 to 127 covers each combination of seven bits, including none set. The next two draws
        // likewise run past ordinary calendar values, with day 0 and day 32 possible.
        r.nWeekDays = *rc::gen::inRange(0, 128);
        r.nDayOfMonth = *rc::gen::inRange(0, 33);
        r.nWeekOfMonth = *rc::gen::inRange(0, 7);
        r.bHasEnd = static_cast<BYTE>(*rc::gen::inRange(0, 2));
        // Filled in even when bHasEnd is 0, so an end date that should not apply is present in
        // some records.
        r.stEndDate = Date(start + *rc::gen::inRange(0, 4000));
        // A run of consecutive days (as a month view asks), some years on.
        int64_t first = base + *rc::gen::inRange(0, 8000);
        // 42 days are six full weeks. The first day is drawn independently of the start, so a
        // window may also lie before the event.
        for (int64_t day = first; day < first + 42; ++day) {
            // The range end lies from 2 days before d to 59 days after it, so reversed and
            // single-day ranges are compared as well.
            SYSTEMTIME d = Date(day), e = Date(day + *rc::gen::inRange(-2, 60));
            RC_ASSERT(CommDateMgr::OccursOnDate(&rec, &d) == OnDateRef(rec, d));
            RC_ASSERT(CommDateMgr::OccursInRange(&rec, &d, &e) == InRangeRef(rec, d, e));
        }
    }));
}

}  // namespace
