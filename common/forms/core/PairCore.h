// The pair window without its widgets: one slot per data type holds the two
// connectors, their load state, the counts and the lists' contents, and does
// the load, refill, compare and synchronisation of that type, written once
// for every type and every program. The window supplies the lists and what
// the user sees through small ports (PairView, ListPort, SyncUi).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/forms/core/PairSpec.h"

namespace qb::core {

// One side-by-side list of a data page.
class ListPort {
public:
    virtual ~ListPort() = default;
    // Empties the list before it is filled again.
    virtual void Clear() = 0;
    // Adds a row (the column texts) for a record.
    virtual void Add(const std::vector<std::string>& cells, void* record) = 0;
    // The filling has ended.
    virtual void Filled() = 0;
    virtual int Count() = 0;
    virtual void* Record(int row) = 0;
    virtual bool Checked(int row) = 0;
    virtual void SetChecked(int row, bool checked) = 0;
};

// What the pair asks of its window.
class PairView {
public:
    virtual ~PairView() = default;
    // A side's list of a data type; null for the calendar.
    virtual ListPort* List(DataType type, Side side) = 0;
    // A data type was compared: the page's mode radio re-ticks its rows, the
    // calendar and day books follow, the pie shows the counts.
    virtual void Compared(DataType type) = 0;
    // The history changed: the history list is filled again.
    virtual void HistoryChanged() = 0;
    // Messages, progress, conflict questions and the wait window.
    virtual SyncUi& Ui() = 0;
    // A side of a data type was loaded from its store (well or not): what
    // shows of the side's store besides its records follows (the calendar
    // chooser).
    virtual void SideLoaded(DataType type, Side side) {
        (void)type;
        (void)side;
    }
};

class TypeSlot;

// What Sync All did: its summary and whether every pass succeeded.
struct SyncAllResult {
    std::string text;
    bool ok = true;
};

class PairCore : public SyncHost {
public:
    // The PairSpec and the view are kept (not owned) for the life of the core.
    PairCore(const PairSpec& spec, PairView& view);
    ~PairCore() override;
    PairCore(const PairCore&) = delete;
    PairCore& operator=(const PairCore&) = delete;

    const PairSpec& Spec() const { return m_spec; }

    // The loader of a data type: makes both connectors (left side first),
    // sets the key and compare fields, loads both sides and compares them.
    // Throws when a connector cannot be made.
    void InitType(DataType t);
    // Frees a data type's connectors (left side first); its lists are
    // emptied first and its counts cleared.
    void FreeType(DataType t);
    // Whether the data type's connectors exist.
    bool Active(DataType t) const;

    // Empties the side's list, loads the side from its store when load is
    // set (saying so when it fails), then fills the list from the manager,
    // whatever the load gave.
    void LoadSide(DataType t, Side s, bool load);
    // Loads the side again under the wait window (when an agent serves it)
    // and compares the type again.
    void ReloadSide(DataType t, Side s);
    // Loads both sides again (the left one first), each under the wait
    // window when an agent serves it, then compares once.
    void ReloadType(DataType t);
    // Loads one side of every active data type again (its source changed:
    // another login), each under the wait window, comparing each type.
    void ReloadSideOfAll(Side s);
    // Marks both sides against each other, counts, and has the view follow.
    void Compare(DataType t);

    // The sides' logins and load counts before a dialog that may change a
    // login (the options dialog, a wizard).
    struct LoginMark {
        std::string login[2];
        unsigned loads[kDataTypes][2] = {};
    };
    LoginMark MarkLogins() const;
    // After such a dialog: a side whose login changed is loaded again and
    // compared in every active data type the dialog's own reloads left out.
    void ReloadChangedLogins(const LoginMark& mark);
    // The side of a data type that was left unloaded for want of set-up
    // (its shouldLoad said no), or -1.
    int NotSetUp(DataType t) const;

    // The list pass of a data type, or the silent calendar pass. Nothing when
    // the type is not active.
    PassResult Sync(DataType t, int mode, bool silent);
    // The interactive calendar pass may start: the sides the mode writes into
    // have loaded (else the refusal is shown).
    bool CalendarTargetsLoaded(int mode);
    // Sync All: every pass the pair lists for it, silent, with its mode.
    SyncAllResult SyncAll();

    // The four counts of a type: same, conflict, new on the left, new on the
    // right.
    const int* Counts(DataType t) const { return m_counts[t]; }
    int Synced(DataType t) const { return m_synced[t]; }
    bool Loaded(DataType t, Side s) const;
    SideBase* Connector(DataType t, Side s) const;
    // The calendar side as the calendar wizard and the day books use it.
    DateAdapter* CalendarAdapter(Side s) const;
    CommDateMgr* CalendarManager(Side s) const;
    // The match status of a record of a data type (0 same, 1 new, 2 conflict).
    int32_t StatusOf(DataType t, const void* record) const;
    // Whether a calendar event of a side shows (the side's event filter, and
    // the chosen calendar of a side that has one).
    bool EventShown(Side s, const tagCommDateRec* rec) const;
    // The calendar side's choice of calendar; null when its connector has
    // none (or does not exist).
    CalendarChoicePort* CalendarChoice(Side s) const;

    // After a pass of a data type: the sides in reload are loaded again from
    // their stores (under the wait window when an agent serves them), the
    // others' lists refilled from memory; then the type is compared and the
    // history list follows.
    void ShowStores(DataType t, const bool reload[2]);

    // SyncHost.
    void RefreshAfterSync(const bool wrote[2]) override;
    void ReloadAfterFailedSync(const bool wrote[2]) override;

    PassContext Context();

private:
    // Loads the side under the wait window when an agent serves it.
    void LoadWaiting(DataType t, Side s);

    const PairSpec& m_spec;
    PairView& m_view;
    std::unique_ptr<TypeSlot> m_slot[kDataTypes];
    int m_counts[kDataTypes][4] = {};
    int m_synced[kDataTypes] = {};
    bool m_notLoadedSaid[2] = {};  // the side's notLoadedOnce was shown
    unsigned m_loads[kDataTypes][2] = {};  // loads tried, by type and side
    DataType m_syncing = kContacts;  // the type whose pass refreshes
};

}  // namespace qb::core
