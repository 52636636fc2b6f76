// The synchronisation passes of one data type, written once for every program:
//   - mode 1 / mode 2: the checked rows of one list are written into the other
//     side;
//   - mode 3: a two-way pass over every listed record that is new or in
//     conflict, conflicts settled by the stored conflict action or the
//     conflict dialog;
//   - the silent calendar pass, which works on the managers' match status
//     (the calendar page has no lists);
// each followed by the save and submit of the changed sides, a history
// record, and the refresh of the program.
//
// Everything a program says or names comes from its texts (PassTexts,
// SideTexts); everything it shows goes through SyncUi.
#pragma once

#include <cmath>
#include <string>

#include "common/forms/core/SyncPorts.h"
#include "common/misc/CxDebugUtil.h"
#include "common/model/SyncHistoryMgr.h"

namespace qb::core {

// What a side says about its save or submit.
struct SideTexts {
    // Set for sides whose failed submit the user must see (agent-based
    // sides): "Error occurred when updating Outlook Contacts: %s". Empty: a
    // failed submit is only logged in two-way passes.
    std::string submitErrorFormat;
    // The wait window around the submit of an agent-based side: its message
    // ("Submitting changes to Outlook Contacts...") and the agent's status
    // file. No wait window without a status file.
    std::string submitWait;
    std::string statusFile;
    // Level-2 log line after a successful reported submit.
    std::string submitOkLog;
    // Level-2 / level-0 log lines of an unreported save in a two-way pass.
    std::string saveOkLog;
    std::string saveFailLog;
    // Shown (also in silent passes) when a save without a submit error text
    // fails: "Failed to save Palm Desktop contacts information."
    std::string saveFailMessage;
    // Shown (also in silent passes) when a pass would write into this side
    // while its last load failed: "Outlook Contacts could not be loaded. ..."
    std::string notLoaded;
    // The failed submit of a two-way pass where it is worded otherwise
    // ("Error occurred when updating ACT! tasks: %s"); empty:
    // submitErrorFormat.
    std::string twoWaySubmitErrorFormat;
};

// What a pass of one data type says.
struct PassTexts {
    std::string startLog;            // "Start contacts synchronization, mode=%d, silent=%s"
    std::string history[3];          // history texts of modes 1, 2 and 3
    std::string nothingSelected[2];  // modes 1 and 2, shown unless silent
    std::string nothingFound;        // mode 3, shown unless silent
    bool nothingIsFailure = false;   // the end log reports "failed" when nothing was there
    std::string done;                // "... %d records updated.", shown unless silent
    bool doneWhenSilent = false;     // done is shown by silent passes too (before Sync All's summary)
    std::string endLog;              // "... Result = %s"; empty: none
};

struct PassContext {
    SyncUi* ui = nullptr;
    SyncHost* host = nullptr;
    SyncHistoryMgr* history = nullptr;
    int* confAction = nullptr;  // the stored conflict action; a pass may change it
    const char* historyFile = nullptr;  // null: the default history file
};

template <class Rec, class Mgr>
struct PassSides {
    SideAdapter<Rec, Mgr>* adapter[2] = {nullptr, nullptr};
    SideTexts texts[2];
    // False for a side whose last load failed: its manager holds nothing
    // reliable, so no pass writes into it (an empty side would otherwise
    // receive every record of the other side again).
    bool loaded[2] = {true, true};
    // A two-way pass walks this side's records first, and saves or submits
    // this side first.
    Side walkFirst = kFirst;
    Side saveFirst = kFirst;
};

// What a pass did.
struct PassResult {
    int updated = 0;         // records written that reached their stores, when anything changed
    bool ran = false;        // got past its checks (a history record was written)
    bool ok = true;          // no save or submit failed
    bool cancelled = false;  // the conflict dialog was cancelled
    bool refused = false;    // a side it would write into had not loaded
    bool wrote[2] = {false, false};  // sides something was written into (saved or not)
    // The pass did not do what it was asked to.
    bool Failed() const { return !ok || cancelled || refused; }
};

// Whether the sides a mode writes into were loaded; shows the side's text
// for the first one that was not.
template <class Rec, class Mgr>
bool TargetsLoaded(int mode, const PassSides<Rec, Mgr>& sides, SyncUi* ui) {
    for (Side s : {kFirst, kSecond}) {
        const bool target = mode == kModeTwoWay || (mode == kModeFirstToSecond && s == kSecond) ||
                            (mode == kModeSecondToFirst && s == kFirst);
        if (!target || sides.loaded[s]) continue;
        QB_LOG(0, "%s", sides.texts[s].notLoaded.c_str());
        if (ui && !sides.texts[s].notLoaded.empty()) ui->Message(sides.texts[s].notLoaded, "Error", MsgIcon::Error);
        return false;
    }
    return true;
}

// Replaces the first %d or %s of a text with the value (the texts come from
// program profiles, so they are never used as printf formats).
std::string FillText(const std::string& text, const std::string& value);
std::string FillText(const std::string& text, int value);

// The current local time as an OLE date.
double NowOleDate();

// The position of a record in its manager, or -1.
template <class Mgr, class Rec>
int PositionOf(Mgr* mgr, const Rec* rec) {
    return mgr && rec ? mgr->IndexOf(rec) : -1;
}

namespace detail {

// Shows the conflict dialog unless a rule holds. False when it was cancelled
// (the stored action then becomes "do nothing").
template <class Rec>
bool ResolveConflict(PassContext& ctx, const Rec* first, const Rec* second, bool& applyAll, int& action) {
    if (applyAll) return true;
    ConflictAnswer answer = ctx.ui->AskConflict(first, second);
    if (!answer.ok) {
        if (ctx.confAction) *ctx.confAction = kConflictNothing;
        return false;
    }
    action = answer.action;
    if (answer.applyThis) applyAll = true;
    if (answer.applyAll) {
        applyAll = true;
        if ((action == kConflictFirstWins || action == kConflictSecondWins) && ctx.confAction)
            *ctx.confAction = action;
    }
    return true;
}

// Runs a side's save or submit, under the wait window when an agent serves
// the side.
template <class Rec, class Mgr>
SubmitResult Submit(PassContext& ctx, SideAdapter<Rec, Mgr>& adapter, const SideTexts& texts) {
    const bool wait = !texts.statusFile.empty();
    if (wait) ctx.ui->BeginWait(texts.submitWait, texts.statusFile);
    SubmitResult r = adapter.SubmitChanges();
    if (wait) ctx.ui->EndWait();
    return r;
}

// Saves or submits one side at the end of a pass. twoWay selects the log
// lines of an unreported save. Returns whether the side's writes reached its
// store; ok is set false when they did not (shown to the user when the side
// has a text for it, else only logged).
template <class Rec, class Mgr>
bool SubmitSide(PassContext& ctx, SideAdapter<Rec, Mgr>* adapter, const SideTexts& texts, bool twoWay, bool& ok) {
    if (!adapter || !adapter->DefersWrites()) return true;
    SubmitResult r = Submit(ctx, *adapter, texts);
    if (!texts.submitErrorFormat.empty()) {
        if (!r.ok) {
            const std::string& format = twoWay && !texts.twoWaySubmitErrorFormat.empty()
                                            ? texts.twoWaySubmitErrorFormat
                                            : texts.submitErrorFormat;
            std::string text = FillText(format, r.error);
            QB_LOG(0, "%s", text.c_str());
            ctx.ui->Message(text, "Error", MsgIcon::Information);
            ok = false;
            return false;
        }
        if (!texts.submitOkLog.empty()) QB_LOG(2, "%s", texts.submitOkLog.c_str());
        return true;
    }
    if (twoWay) {
        if (r.ok) {
            if (!texts.saveOkLog.empty()) QB_LOG(2, "%s", texts.saveOkLog.c_str());
        } else if (!texts.saveFailLog.empty()) {
            QB_LOG(0, "%s", texts.saveFailLog.c_str());
        }
    }
    if (!r.ok) {
        ok = false;
        if (!texts.saveFailMessage.empty()) {
            if (!twoWay) QB_LOG(0, "%s", texts.saveFailMessage.c_str());
            // The side's own text names the store and the reason.
            ctx.ui->Message(r.error.empty() ? texts.saveFailMessage : texts.saveFailMessage + "\r\n\r\n" + r.error,
                            "Error", MsgIcon::Error);
        }
    }
    return r.ok;
}

// The end of a two-way pass's walks: notes the sides written into, then,
// unless the pass was cancelled, saves or submits each side that changed in
// the pair's order; a side whose writes did not land counts none of them.
template <class Rec, class Mgr>
void SubmitTwoWay(PassContext& ctx, PassSides<Rec, Mgr>& sides, int written[2], bool changed, PassResult& res) {
    for (Side s : {kFirst, kSecond}) res.wrote[s] = written[s] > 0;
    // A side whose writes all failed is submitted too, to say so.
    for (Side s : {kFirst, kSecond}) changed = changed || (sides.adapter[s] && sides.adapter[s]->WriteFailed());
    if (!res.cancelled && changed) {
        for (Side s : {sides.saveFirst, Other(sides.saveFirst)})
            if (!SubmitSide(ctx, sides.adapter[s], sides.texts[s], true, res.ok)) written[s] = 0;
    }
    res.updated = written[0] + written[1];
    res.ran = true;
}

// The end of every pass that got past its selection check: the history
// record, then the refresh when anything changed (a cancelled or failed pass
// has the sides it wrote into loaded again), and the done text, shown only
// when the pass neither failed nor was cancelled.
void FinishPass(PassContext& ctx, const std::string& historyText, double start, const PassResult& result,
                bool changed, bool silent, const std::string& doneText);

}  // namespace detail

// The list pass of the routines SyncAddr, SyncTask and SyncNote.
template <class Rec, class Mgr>
PassResult RunListPass(int mode, bool silent, SyncRows<Rec>& rows, PassSides<Rec, Mgr>& sides, const PassTexts& texts,
                       PassContext& ctx) {
    QB_LOG(2, "%s", FillText(FillText(texts.startLog, mode), silent ? "true" : "false").c_str());
    PassResult res;
    if (!TargetsLoaded(mode, sides, ctx.ui)) {
        res.refused = true;
        return res;
    }
    const double start = NowOleDate();
    bool changed = false;
    bool logResult = true;  // what the end log line says
    ctx.ui->SetBusy(true);
    ctx.ui->SetProgress(0);
    ctx.ui->ShowProgress(true);

    if (mode == kModeFirstToSecond || mode == kModeSecondToFirst) {
        const Side from = mode == kModeFirstToSecond ? kFirst : kSecond;
        const Side to = Other(from);
        int selected = 0;
        const int count = rows.Count(from);
        for (int i = 0; i < count; ++i)
            if (rows.Checked(from, i)) ++selected;
        if (selected == 0) {
            if (!silent) ctx.ui->Message(texts.nothingSelected[mode - 1], "Error", MsgIcon::Error);
            if (texts.nothingIsFailure) logResult = false;
        } else {
            const double step = 100.0 / selected;
            for (int i = 0; i < count; ++i) {
                if (!rows.Checked(from, i)) continue;
                Rec* rec = rows.Record(from, i);
                if (rec && sides.adapter[to]->SyncRecord(rec)) {
                    changed = true;
                    res.wrote[to] = true;
                    ++res.updated;
                }
                rows.SetChecked(from, i, false);
                ctx.ui->SetProgress(static_cast<int>(std::trunc(res.updated * step)));
            }
            // Writes that never reached the store are not counted; a side
            // whose writes failed says so at its submit.
            if ((changed || sides.adapter[to]->WriteFailed()) &&
                !detail::SubmitSide(ctx, sides.adapter[to], sides.texts[to], false, res.ok))
                res.updated = 0;
            res.ran = true;
            detail::FinishPass(ctx, texts.history[mode - 1], start, res, changed, silent && !texts.doneWhenSilent,
                               texts.done);
        }
    } else if (mode == kModeTwoWay) {
        const int counts[2] = {rows.Count(kFirst), rows.Count(kSecond)};
        const int selected = counts[0] + counts[1];
        if (selected == 0) {
            if (!silent) ctx.ui->Message(texts.nothingFound, "Error", MsgIcon::Error);
            if (texts.nothingIsFailure) logResult = false;
        } else {
            const double step = 100.0 / selected;
            const int stored = ctx.confAction ? *ctx.confAction : kConflictAsk;
            bool applyAll = stored == kConflictFirstWins || stored == kConflictSecondWins;
            int action = applyAll ? stored : kConflictFirstWins;
            int written[2] = {0, 0};  // records written into each side
            for (int pass = 0; pass < 2 && !res.cancelled; ++pass) {
                const Side own = pass == 0 ? sides.walkFirst : Other(sides.walkFirst);
                const Side other = Other(own);
                const int before = pass == 0 ? 0 : counts[sides.walkFirst];
                const int ownWins = own == kFirst ? kConflictFirstWins : kConflictSecondWins;
                Mgr* ownMgr = sides.adapter[own]->Manager();
                Mgr* otherMgr = sides.adapter[other]->Manager();
                for (int i = 0; i < counts[own]; ++i) {
                    ctx.ui->SetProgress(static_cast<int>(std::trunc((before + i + 1) * step)));
                    Rec* rec = rows.Record(own, i);
                    if (!rec || rec->nStatus == 0) continue;
                    Rec* match = nullptr;
                    int k = -1;
                    int r = otherMgr->MatchRec(rec, &match, &k);
                    if (r == 2) {
                        if (sides.adapter[other]->AddRecord(rec)) {
                            changed = true;
                            ++written[other];
                        }
                    } else if (r == 3) {
                        const Rec* first = own == kFirst ? rec : match;
                        const Rec* second = own == kFirst ? match : rec;
                        if (!detail::ResolveConflict(ctx, first, second, applyAll, action)) {
                            res.cancelled = true;
                            break;
                        }
                        Rec* partner = rec->pPartner;
                        if (action != kConflictNothing && partner) partner->nStatus = 0;
                        if (action == ownWins) {
                            // This side's record overwrites its match on the other side.
                            if (sides.adapter[other]->UpdateRecord(rec, k)) {
                                changed = true;
                                ++written[other];
                            }
                        } else if (action != kConflictNothing && partner) {
                            // The partner overwrites this side's record.
                            if (sides.adapter[own]->UpdateRecord(partner, PositionOf(ownMgr, rec))) {
                                changed = true;
                                ++written[own];
                            }
                        }
                    }
                }
            }
            detail::SubmitTwoWay(ctx, sides, written, changed, res);
            // A cancelled pass keeps its history record but reports no success.
            detail::FinishPass(ctx, texts.history[2], start, res, changed, silent && !texts.doneWhenSilent, texts.done);
        }
    }
    ctx.ui->ShowProgress(false);
    ctx.ui->SetBusy(false);
    if (!texts.endLog.empty())
        QB_LOG(2, "%s", FillText(texts.endLog, logResult && res.ok ? "succeeded" : "failed").c_str());
    if (!changed) res.updated = 0;
    return res;
}

// The silent calendar pass (Sync All): records are taken from the managers
// by their match status.
PassResult RunSilentCalendarPass(int mode, PassSides<tagCommDateRec, CommDateMgr>& sides, const PassTexts& texts,
                          PassContext& ctx);

}  // namespace qb::core
