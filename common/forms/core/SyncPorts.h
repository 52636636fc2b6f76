// The small interfaces the synchronisation passes run against, so that the
// same passes serve every program and run without widgets in tests:
//   - SideAdapter: one side's connector for one data type (its manager, and
//     writing records of the other side into it);
//   - SyncRows: the two side-by-side lists of a data page (row count, record,
//     check box);
//   - SyncUi: messages, the progress bar, the busy cursor and the conflict
//     dialog;
//   - SyncHost: what the program does after a pass changed something.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/model/CommAddrMgr.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommTaskMgr.h"

namespace qb::core {

// The two sides of a program. The first side is the source of mode 1 and
// wins under conflict action 1 (Palm Desktop in the Outlook / Palm Desktop
// program).
enum Side : int { kFirst = 0, kSecond = 1 };

inline Side Other(Side s) { return s == kFirst ? kSecond : kFirst; }

// Sync modes and conflict actions.
enum : int { kModeFirstToSecond = 1, kModeSecondToFirst = 2, kModeTwoWay = 3, kModeCustomized = 4 };
enum : int { kConflictAsk = 0, kConflictFirstWins = 1, kConflictSecondWins = 2, kConflictNothing = 3 };

struct SubmitResult {
    bool ok = true;
    std::string error;  // the connector's last error text when !ok
};

// One side's connector for one data type. Positions are positions in the
// side's manager (never list rows: a list can hide records).
template <class Rec, class Mgr>
class SideAdapter {
public:
    virtual ~SideAdapter() = default;
    virtual Mgr* Manager() = 0;
    // Writes a record of the other side into this side: looked up by the key
    // fields, overwritten when the compare fields differ, added when absent,
    // nothing when the same. True when something was written.
    virtual bool SyncRecord(Rec* rec) = 0;
    // Adds a record of the other side to this side; the manager gets its own
    // copy. The given record is left as it was. True when it was added.
    virtual bool AddRecord(Rec* rec) = 0;
    // Overwrites the record at this manager's position with rec's fields.
    virtual bool UpdateRecord(Rec* rec, int index) = 0;
    // True when writes wait for SubmitChanges (files saved at the end of a
    // pass, agents run once per pass); false when each write is immediate.
    virtual bool DefersWrites() const = 0;
    virtual SubmitResult SubmitChanges() = 0;
    // True when a write since the last submit did not reach the store and the
    // side keeps that failure for its submit to report (a database written
    // record by record): the pass then submits the side even when nothing
    // was written, so the failure is said and no success is claimed.
    virtual bool WriteFailed() const { return false; }
};

// What a program does with a side's connector apart from the writes of the
// passes, the same for every data type.
class SideBase {
public:
    virtual ~SideBase() = default;
    // Loads the side from its store into the manager; false when it failed.
    virtual bool Load() = 0;
    // The connector's last error text (an agent's message), empty when none.
    virtual std::string LastError() const { return {}; }
    // The connector object itself, for the detail views and the program's
    // hooks (null when none).
    virtual void* Native() { return nullptr; }
    // For a side served by an agent program: the status file the agent
    // rewrites while it runs (shown by the wait window); empty otherwise.
    virtual std::string StatusFile() const { return {}; }
};

// A calendar side whose store holds several calendars and that loads and
// writes one chosen among them (a Google account). Its connector implements
// this beside SideBase.
class CalendarChoicePort {
public:
    struct Calendar {
        std::string title;
        std::string id;
    };
    virtual ~CalendarChoicePort() = default;
    // The calendars its last load listed, in their order; empty after a
    // failed load.
    virtual std::vector<Calendar> Calendars() const = 0;
    // The calendar it loads and writes: the id chosen, or the first listed
    // one's while none was chosen; empty when none is known.
    virtual std::string ChosenCalendar() const = 0;
    // Another calendar for the next load and submit.
    virtual void ChooseCalendar(const std::string& id) = 0;
    // Whether an event of its manager belongs to the chosen calendar.
    virtual bool InChosenCalendar(const tagCommDateRec* rec) const = 0;
};

// A side's connector as a program holds it: the adapter plus loading from
// the store.
template <class Rec, class Mgr>
class SideConnector : public SideAdapter<Rec, Mgr>, public SideBase {};

using AddrAdapter = SideAdapter<tagCommAddrRec, CommAddrMgr>;
using DateAdapter = SideAdapter<tagCommDateRec, CommDateMgr>;
using TaskAdapter = SideAdapter<tagCommTaskRec, CommTaskMgr>;
using NoteAdapter = SideAdapter<tagCommNoteRec, CommNoteMgr>;
using AddrConnector = SideConnector<tagCommAddrRec, CommAddrMgr>;
using DateConnector = SideConnector<tagCommDateRec, CommDateMgr>;
using TaskConnector = SideConnector<tagCommTaskRec, CommTaskMgr>;
using NoteConnector = SideConnector<tagCommNoteRec, CommNoteMgr>;

// The two lists of a data page; a row's record lives in its side's manager.
template <class Rec>
class SyncRows {
public:
    virtual ~SyncRows() = default;
    virtual int Count(Side side) = 0;
    virtual Rec* Record(Side side, int row) = 0;
    virtual bool Checked(Side side, int row) = 0;
    virtual void SetChecked(Side side, int row, bool checked) = 0;
};

enum class MsgIcon { Information, Error, Warning, Question };

struct ConflictAnswer {
    bool ok = false;         // false: the dialog was cancelled
    int action = 1;          // kConflictFirstWins, kConflictSecondWins or kConflictNothing
    bool applyThis = false;  // "Apply this rule to this synchronization"
    bool applyAll = false;   // "Apply this rule to all future synchronizations"
};

// The conflicts of one run (a two-way list pass, the silent calendar pass,
// the calendar wizard's transfer), written once for all three: an answer
// holds for its pair. A pair the user answered is never asked about again in
// the run (its other record's turn passes it over), and a rule chosen later
// for the rest of the run ("this synchronization" or "all future
// synchronizations") reaches only the pairs not answered yet. A cancelled
// dialog settles the rest of the run as "do nothing".
class ConflictRun {
public:
    // rule: what every conflict follows from the start without asking (the
    // stored conflict action where the pass honours it); kConflictAsk: ask.
    explicit ConflictRun(int rule = kConflictAsk) : m_rule(rule) {}

    struct Decision {
        bool settled = false;    // answered earlier in this run: leave the pair alone
        bool asked = false;      // the dialog was shown (answer holds what it said)
        bool cancelled = false;  // ... and cancelled
        int action = kConflictNothing;
        ConflictAnswer answer;
    };
    // The decision for the pair of records a and b; ask shows the dialog.
    Decision Decide(const void* a, const void* b, const std::function<ConflictAnswer()>& ask) {
        Decision d;
        if ((a && m_settled.count(a)) || (b && m_settled.count(b))) {
            d.settled = true;
            return d;
        }
        if (m_rule != kConflictAsk) {
            d.action = m_rule;
            return d;
        }
        for (const void* r : {a, b})
            if (r) m_settled.insert(r);
        d.asked = true;
        d.answer = ask();
        if (!d.answer.ok) {
            d.cancelled = true;
            m_rule = kConflictNothing;
            return d;
        }
        d.action = d.answer.action;
        if (d.answer.applyThis || d.answer.applyAll) m_rule = d.action;
        return d;
    }

private:
    int m_rule;
    std::unordered_set<const void*> m_settled;
};

class SyncUi {
public:
    virtual ~SyncUi() = default;
    virtual void Message(const std::string& text, const std::string& caption, MsgIcon icon) = 0;
    virtual void ShowProgress(bool visible) = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void SetBusy(bool busy) = 0;
    // The conflict dialog with the first side's record first.
    virtual ConflictAnswer AskConflict(const tagCommAddrRec* first, const tagCommAddrRec* second) = 0;
    virtual ConflictAnswer AskConflict(const tagCommDateRec* first, const tagCommDateRec* second) = 0;
    virtual ConflictAnswer AskConflict(const tagCommTaskRec* first, const tagCommTaskRec* second) = 0;
    virtual ConflictAnswer AskConflict(const tagCommNoteRec* first, const tagCommNoteRec* second) = 0;
    // The wait window while an agent runs: BeginWait shows it with the
    // message and the agent's status file (empty: none), or, when one is
    // already shown, changes its message and status file; EndWait closes
    // what the matching BeginWait opened.
    virtual void BeginWait(const std::string& message, const std::string& statusFile) {
        (void)message;
        (void)statusFile;
    }
    virtual void EndWait() {}

    // One round of work the user started (a start-up, a Sync All, a reload
    // after the options), while the object lives: a problem is said once in
    // it, however many data types or passes meet it.
    class Round {
    public:
        explicit Round(SyncUi& ui) : m_ui(ui) { ++m_ui.m_rounds; }
        ~Round() {
            if (--m_ui.m_rounds == 0) m_ui.m_said.clear();
        }
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;

    private:
        SyncUi& m_ui;
    };
    // Says a problem: shown unless the same problem (its key; an empty key:
    // its caption and text) was said already in the round that is open.
    void Problem(const std::string& text, const std::string& caption, MsgIcon icon, const std::string& key = {}) {
        if (m_rounds > 0 && !m_said.insert(key.empty() ? caption + '\n' + text : key).second) return;
        Message(text, caption, icon);
    }

private:
    int m_rounds = 0;
    std::set<std::string> m_said;
};

class SyncHost {
public:
    virtual ~SyncHost() = default;
    // After a pass that wrote something and ended well: the sides it wrote
    // into (wrote[side]) are loaded again from their stores, since a
    // connector's memory keeps what it wrote as it was given while its store
    // may keep less (a text cut to its field); then the lists are refilled,
    // compared again, and the history list and the pie follow, so that what
    // the program shows is what a fresh start shows.
    virtual void RefreshAfterSync(const bool wrote[2]) = 0;
    // After a pass that wrote something but was cancelled or whose save or
    // submit failed: what it wrote may sit unsaved in memory or queued for
    // an agent, so the sides it wrote into (wrote[side]) are loaded again
    // from their stores and compared; nothing queued goes out with a later,
    // unrelated submit.
    virtual void ReloadAfterFailedSync(const bool wrote[2]) = 0;
};

}  // namespace qb::core
