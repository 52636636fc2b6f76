// The calendar sync wizard without its windows, written once for every
// program: the range arithmetic of the range page, the rows of the event
// page, the collection of the ticked events into the two transfer lists, and
// the transfer of the chosen events one by one with its log, history record
// and submits.
//
// A program supplies the settings the wizard reads and writes
// (SyncDateBinding), its side names and texts (SyncDateTexts, usually made by
// MakeSyncDateTexts) and its calendar connectors (SyncDateParts, whose
// event-list filling, transfer and submit a program may replace).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/forms/core/SyncPorts.h"
#include "platform/win/wintypes.h"

class CxList;
class SyncHistoryMgr;

namespace qb::core {

// --- Range -------------------------------------------------------------------

// Range kinds (SyncRangeKind).
enum : int32_t { kRangeCustom = 0, kRangeToday = 1, kRangeThisWeek = 2, kRangeThisMonth = 3, kRangeThisYear = 4 };

// First and last day of a range, both inclusive, as whole OLE days (days
// since 1899-12-30).
struct DayRange {
    int32_t from = 0;
    int32_t to = 0;
};

// Today's local date as a whole OLE day.
int32_t TodayOleDay();
// The days a preset covers around today: Today; This Week (Sunday to
// Saturday); This Month (the 1st to the month's last day); This Year
// (1 January to 31 December). False, out untouched, for Custom and any other
// kind.
bool PresetRange(int32_t kind, int32_t today, DayRange* out);
// Two picked dates (OLE dates) as a stored range: each cut to its whole day,
// the earlier first.
DayRange WholeDayRange(double a, double b);
// The event list is filtered unless the kind and both days are all 0.
bool RangeFilterOn(int32_t kind, int32_t from, int32_t to);
// Midnight of a whole OLE day.
SYSTEMTIME OleDayToSystemTime(int32_t day);

// --- What a program gives the wizard ----------------------------------------

// The settings the wizard reads and writes (members of the program's settings
// record) and the two transfer lists (made by the program's calendar loader;
// they hold records of the sides' managers and never own them).
struct SyncDateBinding {
    int32_t* rangeFrom = nullptr;     // SyncRangeFrom
    int32_t* rangeTo = nullptr;       // SyncRangeTo
    int32_t* rangeKind = nullptr;     // SyncRangeKind
    int32_t* dateSyncMode = nullptr;  // DateSyncMode: 1 first to second, 2 second to first, 3 two-way
    int32_t* confAction = nullptr;    // ConfAction: 0 ask, 1 first wins, 2 second wins, 3 do nothing
    CxList* transferList[2] = {nullptr, nullptr};  // the chosen events of each side
};

// The program's texts. Side-indexed arrays follow Side (kFirst: the source of
// mode 1, the winner of conflict action 1).
struct SyncDateTexts {
    int32_t source[2] = {0, 0};  // nSource of each side's events
    // The order in which the sides' events are listed, collected and
    // transferred.
    Side order[2] = {kFirst, kSecond};
    std::string syncType[2];     // "Palm Desktop to Outlook": a new event of this side goes to the other
    std::string haveConflicts = "Have Conflicts";
    // Items of the action combo: text and conflict action, in order.
    std::vector<std::pair<std::string, int32_t>> actions;
    std::string noneSelected;    // message when no event is ticked
    std::string history[3];      // history texts of modes 1, 2 and 3
    std::string direction[2];    // "Synchronizing Calendar record from Palm Desktop to Outlook:"
    std::string submitError[2];  // "Error occurred when updating Outlook Calendar: %s" (side written into)
    std::string submitOk[2];     // "Update Outlook Calendar successfully." (debug log)
};

// The texts every program forms from its side names, e.g. ("Palm Desktop",
// "Outlook", 1, 3) for the Outlook / Palm Desktop program. order gives the
// side listed first; its name also comes first in the combined texts.
SyncDateTexts MakeSyncDateTexts(const std::string& firstName, const std::string& secondName, int32_t firstSource,
                                int32_t secondSource, Side listedFirst = kFirst);

// Where the programs' transfers differ.
struct SyncDateRules {
    // A conflicting event of the side the mode copies from is written
    // without asking (mode 1 writes the first side's, mode 2 the second
    // side's). Off: every conflict follows the conflict action alone,
    // whatever the mode.
    bool modeWritesConflicts = true;
    // Each transferred event is logged by its subject alone; off: by its
    // subject, start, end and location.
    bool logSubjectOnly = false;
};

struct SyncDateContext {
    SyncDateBinding binding;
    SyncDateTexts texts;
    SyncDateRules rules;
    SyncHistoryMgr* history = nullptr;  // null: the program-wide history (AppHistory)
    const char* historyFile = nullptr;  // null: the default history file
};

// One row of the event page.
struct EventRow {
    tagCommDateRec* rec = nullptr;
    Side side = kFirst;
    std::string cells[4];  // Description, Date, Start Time, End Time
    std::string syncType;
};

// What the transfer shows while it runs (the transfer page).
class TransferPorts {
public:
    virtual ~TransferPorts() = default;
    // Appends one entry to the log; a CR LF inside starts a new line.
    virtual void AddLog(const std::string& text) = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void SetBusy(bool busy) = 0;
    // The pause after each event.
    virtual void Pause() = 0;
    // The conflict dialog, the first side's event first; ok false when it
    // was cancelled.
    virtual ConflictAnswer AskConflict(const tagCommDateRec* first, const tagCommDateRec* second) = 0;
};

struct TransferResult {
    int total = 0;                // events handed to the transfer
    int written[2] = {0, 0};      // events that reached each side
    bool submitFailed[2] = {false, false};
    int Synchronized() const { return written[0] + written[1]; }
};

// The program's calendar connectors and the steps it may replace.
class SyncDateParts {
public:
    virtual ~SyncDateParts() = default;
    // The side's calendar connector; null while the side is not loaded.
    virtual DateAdapter* Adapter(Side side) = 0;
    // Whether a new or conflicting event within the range is offered (a
    // program may narrow the list, e.g. to one calendar of a side).
    virtual bool AcceptEvent(Side side, const tagCommDateRec* rec);
    // The rows of the event page; nothing unless both sides' managers exist.
    virtual std::vector<EventRow> FillEventList(const SyncDateContext& ctx);
    // Transfers the collected events.
    virtual TransferResult RunTransfer(const SyncDateContext& ctx, TransferPorts& ports);
    // Saves or submits the queued writes of a side (a program may show its
    // wait window around it).
    virtual SubmitResult Submit(Side side, DateAdapter& adapter);
};

// The event rows of both sides: a side is listed when the mode is its
// source mode (1 for the first side, 2 for the second) or two-way; its
// records of status new or conflict, in manager order, within the range
// when the filter is on, and accepted by the parts.
std::vector<EventRow> BuildEventRows(SyncDateParts& parts, const SyncDateContext& ctx);

// Empties both transfer lists and appends each ticked record to the list of
// the side whose source it has (other sources are skipped). -1 when either
// list is missing, else the number of records collected.
int CollectEvents(const std::vector<tagCommDateRec*>& ticked, const SyncDateContext& ctx);

// Tabs, the name, ": " and the value; "<empty>" for a missing or empty value.
// False, out untouched, for a missing output or a missing or empty name.
bool FormatField(std::string* out, int tabs, const char* name, const char* value);
// The four log lines of one event: Subject, Start Time, End Time, Location.
std::vector<std::string> RecordLogLines(const tagCommDateRec& rec);

// The transfer: every event of the transfer lists (in the texts' order) is
// written into the other side by its status, the conflict action and the
// mode (as the rules say); then the sides that were written are saved or
// submitted, the result is logged and, when anything was synchronised, a
// history record is added and saved. A side whose save or submit failed
// counts none of its writes.
//
// A conflicting pair is settled once per run: once the user has answered for
// it (whatever the answer, or the dialog was cancelled), its other event,
// when it is listed too, is passed over without a word, and a rule chosen
// later in the run does not reach back to it. An event the answer wrote over
// is then the same as its partner (status 0).
TransferResult RunCalendarTransfer(SyncDateParts& parts, const SyncDateContext& ctx, TransferPorts& ports);

}  // namespace qb::core
