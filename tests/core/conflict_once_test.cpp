// An answer holds for its pair, in every kind of two-way run: the list pass
// of a data page, the silent calendar pass of Sync All and the calendar
// wizard's transfer. A pair is asked about at most once per run, whichever
// side's walk meets it first, and a rule chosen later for the rest of the run
// does not reach back to pairs already answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/forms/core/CalendarWizard.h"
#include "common/forms/core/SyncEngine.h"
#include "common/misc/CxList.h"
#include "common/model/SyncHistoryMgr.h"
#include "platform/win/strutil.h"
#include "tests/support/FakeDateSides.h"
#include "tests/support/FakeSides.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::core;

// Three pairs in conflict, each record holding its side's mark ("P" on the
// first side, "O" on the second).
const char* const kPairs[] = {"Ann", "Bob", "Cid"};

// What a run did: the pairs asked about in order, and per pair who won
// ("first", "second" or "none").
struct Outcome {
    // Kept in order and with repeats, so a pair asked about a second time from the other side's
    // walk shows up as an extra entry and fails the comparison.
    std::vector<std::string> asked;
    // Compared as a whole map. A value outside the three expected ones, such as Winner's "broken:
    // ..." or the wizard's "both", matches no case and so fails the test.
    std::map<std::string, std::string> won;
};

// Reads the winner from the marks the two records carry after the run: the winning side's mark has
// replaced the other, so "P"/"P" means the first side won, and "P"/"O" means neither was touched.
// Swapped or missing marks, say "O"/"P", come back as "broken: O/P", which puts the actual marks
// into the failure message.
std::string Winner(const std::string& first, const std::string& second) {
    if (first == "P" && second == "P") return "first";
    if (first == "O" && second == "O") return "second";
    if (first == "P" && second == "O") return "none";
    return "broken: " + first + "/" + second;
}

// The list pass of the contacts page.
Outcome ListPass(const std::vector<ConflictAnswer>& answers) {
    qb::test::FakeAddr first(true), second(true);
    const int32_t keys[] = {1, 3, 41};
    const int32_t compare[] = {69, 71, 29};
    // Both managers get the same key and compare fields, so the two sides match and compare
    // records by the same rule.
    for (CommAddrMgr* m : {&first.mgr, &second.mgr}) {
        m->SetKeyFields(keys, 3);
        m->SetCompareFields(compare, 3);
    }
    // The two records of a pair differ only in their last argument, the mark, so that is what puts
    // them in conflict and what later tells who won.
    for (const char* name : kPairs) {
        first.Insert(qb::test::MakeContact(name, "Lee", "x@y", "P"));
        second.Insert(qb::test::MakeContact(name, "Lee", "x@y", "O"));
    }
    first.mgr.CompareAll(&second.mgr);
    second.mgr.CompareAll(&first.mgr);
    qb::test::FakeRows<tagCommAddrRec> rows;
    rows.Fill(first.mgr, second.mgr, false);
    PassSides<tagCommAddrRec, CommAddrMgr> sides;
    sides.adapter[kFirst] = &first;
    sides.adapter[kSecond] = &second;
    qb::test::ScriptedUi ui;
    ui.answers.assign(answers.begin(), answers.end());
    qb::test::CountingSyncHost host;
    // Local to the call and reset to asking, so a rule chosen in one case cannot carry over into
    // the next. The context holds only its address, so it has to outlive the pass.
    int confAction = kConflictAsk;
    PassContext ctx;
    ctx.ui = &ui;
    ctx.host = &host;
    ctx.confAction = &confAction;
    RunListPass(kModeTwoWay, false, rows, sides, PassTexts{}, ctx);
    Outcome out;
    // Only the part before the first slash is kept, so "Ann/x" counts as "Ann". Without a slash,
    // find gives npos and substr keeps the whole text.
    for (const std::string& a : ui.asked) out.asked.push_back(a.substr(0, a.find('/')));
    std::map<std::string, std::string> title[2];
    for (int s = 0; s < 2; ++s) {
        CommAddrMgr& m = s == 0 ? first.mgr : second.mgr;
        // Marks are gathered by name, separately for each side. A record that is gone leaves no
        // entry, and the lookup below then yields an empty mark, which Winner reports as broken.
        for (tagCommAddrRec* r = m.GetFirstRec(); r; r = m.GetNextRec()) title[s][r->szFirstName] = r->szTitle;
    }
    for (const char* name : kPairs) out.won[name] = Winner(title[0][name], title[1][name]);
    return out;
}

// The silent calendar pass of Sync All.
Outcome SilentCalendarPass(const std::vector<ConflictAnswer>& answers) {
    qb::test::FakeDate first(true), second(true);
    int day = 1;
    // Each pair gets its own day, 1 to 3, the same on both sides, so the events of different pairs
    // do not share a date.
    for (const char* name : kPairs) {
        first.Insert(qb::test::MarchEvent(name, day, kSourcePalm, "P"));
        second.Insert(qb::test::MarchEvent(name, day, kSourceOutlook, "O"));
        ++day;
    }
    second.mgr.CompareAll(&first.mgr);
    first.mgr.CompareAll(&second.mgr);
    PassSides<tagCommDateRec, CommDateMgr> sides;
    sides.adapter[kFirst] = &first;
    sides.adapter[kSecond] = &second;
    qb::test::ScriptedUi ui;
    ui.answers.assign(answers.begin(), answers.end());
    qb::test::CountingSyncHost host;
    int confAction = kConflictAsk;
    PassContext ctx;
    ctx.ui = &ui;
    ctx.host = &host;
    ctx.confAction = &confAction;
    RunSilentCalendarPass(kModeTwoWay, sides, PassTexts{}, ctx);
    Outcome out;
    for (const std::string& a : ui.asked) out.asked.push_back(a.substr(0, a.find('/')));
    std::map<std::string, std::string> place[2];
    for (int s = 0; s < 2; ++s) {
        CommDateMgr& m = s == 0 ? first.mgr : second.mgr;
        // The location carries the mark here, as the title does for contacts.
        for (tagCommDateRec* r = m.GetFirstRec(); r; r = m.GetNextRec()) place[s][r->szDescription] = r->szLocation;
    }
    for (const char* name : kPairs) out.won[name] = Winner(place[0][name], place[1][name]);
    return out;
}

// Stands in for the wizard's user: it records each question, then answers from a queue.
class ScriptedPorts : public TransferPorts {
public:
    void AddLog(const std::string&) override {}
    void SetProgress(int) override {}
    void SetBusy(bool) override {}
    void Pause() override {}
    ConflictAnswer AskConflict(const tagCommDateRec* a, const tagCommDateRec*) override {
        // Recorded before the queue is looked at, so a question beyond the scripted answers is
        // still seen. A null first event is logged as "?", which equals no pair's name.
        asked.push_back(a ? a->szDescription : "?");
        // With the script used up the answer is to do nothing, with no rule set, so a surplus
        // question changes no record and shows only in the asked list.
        if (answers.empty()) return ConflictAnswer{true, kConflictNothing, false, false};
        ConflictAnswer r = answers.front();
        answers.pop_front();
        return r;
    }
    std::vector<std::string> asked;
    std::deque<ConflictAnswer> answers;
};

// The calendar wizard's transfer of every listed event of both sides.
Outcome WizardTransfer(const std::vector<ConflictAnswer>& answers) {
    std::vector<std::string> journal;
    qb::test::FakeDateSide first("Palm Desktop", true), second("Outlook", false);
    // Both sides write to one journal, from which the outcome is read at the end instead of from
    // the records' marks.
    first.journal = second.journal = &journal;
    int day = 1;
    for (const char* name : kPairs) {
        first.Insert(qb::test::MarchEvent(name, day, kSourcePalm, "P"));
        second.Insert(qb::test::MarchEvent(name, day, kSourceOutlook, "O"));
        ++day;
    }
    second.mgr.CompareAll(&first.mgr);
    first.mgr.CompareAll(&second.mgr);
    qb::test::FakeDateParts parts;
    parts.first = &first;
    parts.second = &second;
    CxList firstList, secondList;
    int32_t from = 0, to = 0, kind = 0, mode = kModeTwoWay, confAction = kConflictAsk;
    SyncDateContext ctx;
    ctx.texts = MakeSyncDateTexts("Palm Desktop", "Outlook", kSourcePalm, kSourceOutlook);
    // The binding stores addresses of the locals above, so they must stay alive until the transfer
    // has returned.
    ctx.binding = {&from, &to, &kind, &mode, &confAction, {&firstList, &secondList}};
    qb::test::TempDir dir;
    SyncHistoryMgr history;
    // The history file lies in a temporary directory made for this call. The string is a named
    // local because the context keeps only its c_str pointer.
    const std::string historyFile = dir.File("synchis.dat");
    ctx.history = &history;
    ctx.historyFile = historyFile.c_str();
    std::vector<tagCommDateRec*> ticked;
    // Every listed row is taken, so no pair is missing from the transfer merely because it was not
    // selected.
    for (const EventRow& r : BuildEventRows(parts, ctx)) ticked.push_back(r.rec);
    CollectEvents(ticked, ctx);
    ScriptedPorts ports;
    ports.answers.assign(answers.begin(), answers.end());
    RunCalendarTransfer(parts, ctx, ports);
    Outcome out;
    out.asked = ports.asked;
    for (const char* name : kPairs) {
        // A write into one side means the other side won: "Outlook <- Ann" makes the first side
        // Ann's winner. Repeated writes count as one.
        const bool intoSecond = std::count(journal.begin(), journal.end(), std::string("Outlook <- ") + name) > 0;
        const bool intoFirst = std::count(journal.begin(), journal.end(), std::string("Palm Desktop <- ") + name) > 0;
        // Writes in both directions are reported as "both", so a pair that was first settled one
        // way and then the other cannot pass as a win.
        out.won[name] = intoSecond && intoFirst ? "both" : intoSecond ? "first" : intoFirst ? "second" : "none";
    }
    return out;
}

TEST(ConflictOnce, AnAnswerHoldsForItsPairInEveryKindOfRun) {
    const ConflictAnswer nothing{true, kConflictNothing, false, false};
    const ConflictAnswer firstWins{true, kConflictFirstWins, false, false};
    // The last two flags set the reach of the answer: the third value makes it a rule for this
    // run, the fourth for all runs. With both false it covers just the pair asked about.
    const ConflictAnswer secondForThisRun{true, kConflictSecondWins, true, false};
    const ConflictAnswer secondForAllRuns{true, kConflictSecondWins, false, true};
    const ConflictAnswer nothingForThisRun{true, kConflictNothing, true, false};
    const struct {
        const char* what;
        // May be shorter than the list of pairs, since a rule should settle the rest unasked. With
        // "nothing" then "second for this run", Ann stays P/O and gives "none", Bob becomes O/O
        // and gives "second", and Cid follows without a question. Were the rule to reach back, Ann
        // would turn into "second".
        std::vector<ConflictAnswer> answers;  // after them, "Do Nothing"
        std::vector<std::string> asked;
        std::map<std::string, std::string> won;
    } cases[] = {
        {"Do Nothing to every pair: each is asked once",
         {nothing, nothing, nothing},
         {"Ann", "Bob", "Cid"},
         {{"Ann", "none"}, {"Bob", "none"}, {"Cid", "none"}}},
        {"a later rule for this run reaches the pairs after it, not the one answered before",
         {nothing, secondForThisRun},
         {"Ann", "Bob"},
         {{"Ann", "none"}, {"Bob", "second"}, {"Cid", "second"}}},
        {"the same with a rule for all runs",
         {nothing, secondForAllRuns},
         {"Ann", "Bob"},
         {{"Ann", "none"}, {"Bob", "second"}, {"Cid", "second"}}},
        {"a winner, then Do Nothing for this run",
         {firstWins, nothingForThisRun},
         {"Ann", "Bob"},
         {{"Ann", "first"}, {"Bob", "none"}, {"Cid", "none"}}},
    };
    const struct {
        const char* kind;
        // The three runs share one signature, so a single table of expectations is applied to all
        // of them, twelve runs in total.
        std::function<Outcome(const std::vector<ConflictAnswer>&)> run;
    } kinds[] = {{"list pass", ListPass}, {"silent calendar pass", SilentCalendarPass}, {"calendar wizard", WizardTransfer}};
    for (const auto& k : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.kind) + ": " + c.what);
            // Each call builds its own sides and answers, so the cases do not depend on their
            // order.
            const Outcome o = k.run(c.answers);
            EXPECT_EQ(o.asked, c.asked);
            EXPECT_EQ(o.won, c.won);
        }
    }
}

}  // namespace
