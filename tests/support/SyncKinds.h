// The four data types of the sync passes, each reduced to what the engine's
// tests vary: a record made from a key text (its first key field) and a
// value (a compare field that is no key), the managers' default key and
// compare lists, and the pass that serves the type. The calendar comes twice:
// through the list pass and through the silent pass of Sync All.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "common/forms/core/SyncEngine.h"
#include "platform/win/strutil.h"
#include "tests/support/FakeSides.h"

namespace qb::test {

template <class Rec, class Mgr>
int RunList(int mode, bool silent, FakeRows<Rec>& rows, qb::core::PassSides<Rec, Mgr>& sides,
            const qb::core::PassTexts& texts, qb::core::PassContext& ctx) {
    return qb::core::RunListPass(mode, silent, rows, sides, texts, ctx).updated;
}

struct AddrKind {
    using Rec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    static constexpr const char* kName = "contact";
    static constexpr bool kListless = false;
    static Rec Make(const std::string& key, const std::string& value) {
        Rec r{};
        qb::CopyText(r.szFirstName, key);
        qb::CopyText(r.szLastName, "Lee");
        qb::CopyText(r.szTitle, value);
        return r;
    }
    static std::string Key(const Rec& r) { return r.szFirstName; }
    static std::string Value(const Rec& r) { return r.szTitle; }
    // Titles compare without regard to case and line breaks.
    static std::vector<std::string> Values() { return {"Boss", "boss", "Clerk", "Clerk\r\n", "CHIEF"}; }
    // Whether an empty text overwrites a listed one in UpdateRec (off: it
    // leaves it as it is); types without kCopyEmptySwitch never overwrite.
    static constexpr bool kCopyEmptySwitch = true;
    static void SetCopyEmpty(Mgr& m, bool on) { m.SetCopyEmpty(on); }
    static constexpr auto Run = RunList<Rec, Mgr>;
};

struct DateKind {
    using Rec = tagCommDateRec;
    using Mgr = CommDateMgr;
    static constexpr const char* kName = "calendar";
    static constexpr bool kListless = false;
    static Rec Make(const std::string& key, const std::string& value) {
        Rec r{};
        qb::CopyText(r.szDescription, key);
        r.stStart = {2008, 3, 3, 5, 9, 0, 0, 0};
        r.stEnd = {2008, 3, 3, 5, 10, 0, 0, 0};
        qb::CopyText(r.szLocation, value);
        return r;
    }
    static std::string Key(const Rec& r) { return r.szDescription; }
    static std::string Value(const Rec& r) { return r.szLocation; }
    static std::vector<std::string> Values() { return {"Room 1", "room 1", "Hall", "HALL", "Cafe"}; }
    static constexpr bool kCopyEmptySwitch = false;
    static void SetCopyEmpty(Mgr&, bool) {}
    static constexpr auto Run = RunList<Rec, Mgr>;
};

// The calendar as Sync All runs it: no lists, records taken by their status.
struct SilentDateKind : DateKind {
    static constexpr bool kListless = true;
    static int Run(int mode, bool, FakeRows<Rec>&, qb::core::PassSides<Rec, Mgr>& sides,
                   const qb::core::PassTexts& texts, qb::core::PassContext& ctx) {
        return qb::core::RunSilentCalendarPass(mode, sides, texts, ctx).updated;
    }
};

struct TaskKind {
    using Rec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    static constexpr const char* kName = "task";
    static constexpr bool kListless = false;
    // The value is the priority.
    static Rec Make(const std::string& key, const std::string& value) {
        Rec r{};
        qb::CopyText(r.szSubject, key);
        r.nPriority = std::atoi(value.c_str());
        return r;
    }
    static std::string Key(const Rec& r) { return r.szSubject; }
    static std::string Value(const Rec& r) { return std::to_string(r.nPriority); }
    static std::vector<std::string> Values() { return {"0", "1", "2", "3"}; }
    static constexpr bool kCopyEmptySwitch = false;
    static void SetCopyEmpty(Mgr&, bool) {}
    static constexpr auto Run = RunList<Rec, Mgr>;
};

struct NoteKind {
    using Rec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    static constexpr const char* kName = "note";
    static constexpr bool kListless = false;
    static Rec Make(const std::string& key, const std::string& value) {
        Rec r{};
        qb::CopyText(r.szSubject, key);
        qb::CopyText(r.szNote, value);
        return r;
    }
    static std::string Key(const Rec& r) { return r.szSubject; }
    static std::string Value(const Rec& r) { return r.szNote; }
    static std::vector<std::string> Values() { return {"milk", "MILK", "eggs", "eggs\r\n", "Bread"}; }
    static constexpr bool kCopyEmptySwitch = true;
    static void SetCopyEmpty(Mgr& m, bool on) { m.SetCopyEmpty(on); }
    static constexpr auto Run = RunList<Rec, Mgr>;
};

// The texts of a pass of one type.
inline qb::core::PassTexts KindTexts(const std::string& name) {
    qb::core::PassTexts t;
    t.startLog = "Start " + name + " synchronization, mode=%d, silent=%s";
    t.history[0] = "Transfer " + name + " information from the first side to the second.";
    t.history[1] = "Transfer " + name + " information from the second side to the first.";
    t.history[2] = "Perform two way " + name + " synchronization.";
    t.nothingSelected[0] = "No first side " + name + " record is selected.";
    t.nothingSelected[1] = "No second side " + name + " record is selected.";
    t.nothingFound = "No " + name + " information records found. Synchronization abort.";
    t.done = name + " information synchronized successfully. %d records updated.";
    t.endLog = name + " synchronization completed. Result = %s";
    return t;
}

// A manager's records in order as "key value" texts joined by blanks, for
// one-letter keys and values ("A1 C1 B2").
template <class Kind>
std::string StoreText(typename Kind::Mgr& mgr) {
    std::string out;
    for (auto* r = mgr.GetFirstRec(); r; r = mgr.GetNextRec())
        out += (out.empty() ? "" : " ") + Kind::Key(*r) + Kind::Value(*r);
    return out;
}

// One pass's world for a data type: two fake sides over real managers, the
// lists, the user, the host and the history. Without a history file the
// pass keeps no history.
template <class Kind>
struct PassBench {
    using Rec = typename Kind::Rec;
    using Mgr = typename Kind::Mgr;

    explicit PassBench(const std::string& historyFile = std::string()) : file(historyFile) {
        sides.adapter[qb::core::kFirst] = &side[qb::core::kFirst];
        sides.adapter[qb::core::kSecond] = &side[qb::core::kSecond];
        ctx.ui = &ui;
        ctx.host = &host;
        ctx.history = file.empty() ? nullptr : &history;
        ctx.confAction = &confAction;
        ctx.historyFile = file.c_str();
    }
    void Put(qb::core::Side s, const std::string& key, const std::string& value) {
        const Rec r = Kind::Make(key, value);
        side[s].Insert(r);
    }
    // Marks both managers against each other and lists every record.
    void Compare(bool checked = true) {
        side[qb::core::kFirst].mgr.CompareAll(&side[qb::core::kSecond].mgr);
        side[qb::core::kSecond].mgr.CompareAll(&side[qb::core::kFirst].mgr);
        rows.Fill(side[qb::core::kFirst].mgr, side[qb::core::kSecond].mgr, checked);
    }
    int Run(int mode) { return Kind::Run(mode, false, rows, sides, texts, ctx); }
    std::string Store(qb::core::Side s) { return StoreText<Kind>(side[s].mgr); }

    std::string file;
    FakeConnector<Rec, Mgr> side[2];
    qb::core::PassSides<Rec, Mgr> sides;
    FakeRows<Rec> rows;
    ScriptedUi ui;
    CountingSyncHost host;
    SyncHistoryMgr history;
    int confAction = qb::core::kConflictAsk;
    qb::core::PassTexts texts = KindTexts(Kind::kName);
    qb::core::PassContext ctx;
};

}  // namespace qb::test
