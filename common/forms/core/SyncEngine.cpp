/*
 * Runs a calendar synchronization pass between two sides without a closing message, and holds the
 * text, time and finishing helpers for it. The pass takes a snapshot of the records held by the
 * managers, writes the pending ones through the adapter of the receiving side, submits the result
 * and hands over to FinishPass for the history and the host refresh. PassResult gathers the
 * outcome along the way, while a local changed flag decides whether the host has anything to
 * reload. Writing must not start before the snapshots are taken, since it moves the managers'
 * cursors.
 */
#include "common/forms/core/SyncEngine.h"

#include <cstring>
#include <vector>

#include "common/misc/CxDateTime.h"
#include "platform/win/strutil.h"

namespace qb::core {

// Replaces just the first %d or %s and returns text without one unchanged. Nested calls therefore
// fill several places from left to right: "mode %d, silent %s" filled with 1 and then with "true"
// gives "mode 1, silent true".
std::string FillText(const std::string& text, const std::string& value) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && (text[i + 1] == 'd' || text[i + 1] == 's'))
            return text.substr(0, i) + value + text.substr(i + 2);
    }
    return text;
}

std::string FillText(const std::string& text, int value) { return FillText(text, std::to_string(value)); }

double NowOleDate() {
    CxDateTime now;
    return now.GetVariantTime();
}

namespace {

// The first count records of a manager in order. The passes walk these
// rather than the manager's own cursor, which the writers move.
std::vector<tagCommDateRec*> HeldRecords(CommDateMgr* mgr, int count) {
    // The pointers refer to the manager's own records, not to copies. A count of zero or less
    // gives an empty list.
    std::vector<tagCommDateRec*> out;
    out.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (tagCommDateRec* r = mgr->GetFirstRec(); r && static_cast<int>(out.size()) < count; r = mgr->GetNextRec())
        out.push_back(r);
    return out;
}

}  // namespace

namespace detail {

// Closes a pass after its submission: history first, then the host, then the message. A history
// file that cannot be saved is only logged and does not alter the result.
void FinishPass(PassContext& ctx, const std::string& historyText, double start, const PassResult& result,
                bool changed, bool silent, const std::string& doneText) {
    ctx.ui->SetProgress(100);
    if (ctx.history) {
        tagSyncHistoryRec rec;
        // Fields not set below go into the history as zero instead of stray stack bytes.
        std::memset(&rec, 0, sizeof rec);
        qb::CopyText(rec.szDescription, historyText);
        rec.dtStart = start;
        rec.dtEnd = NowOleDate();
        rec.nRecords = result.updated;
        ctx.history->AddRec(&rec);
        if (!ctx.history->SaveToFile(ctx.historyFile)) QB_LOG(0, "Failed to save the synchronization history.");
    }
    // The host is left alone when nothing changed. A cancelled or failed pass takes the reload
    // path even if some records were written.
    if (changed && ctx.host) {
        if (result.cancelled || !result.ok) ctx.host->ReloadAfterFailedSync(result.wrote);
        else ctx.host->RefreshAfterSync(result.wrote);
    }
    // The progress display goes away before the message is shown.
    ctx.ui->ShowProgress(false);
    if (!silent && !result.Failed() && !doneText.empty())
        ctx.ui->Message(FillText(doneText, result.updated), "Information", MsgIcon::Information);
}

}  // namespace detail

PassResult RunSilentCalendarPass(int mode, PassSides<tagCommDateRec, CommDateMgr>& sides, const PassTexts& texts,
                                 PassContext& ctx) {
    using Rec = tagCommDateRec;
    QB_LOG(2, "%s", FillText(FillText(texts.startLog, mode), "true").c_str());
    PassResult res;
    // A refusal returns before the busy state and the progress display are switched on, so this
    // early exit has nothing to undo.
    if (!TargetsLoaded(mode, sides, ctx.ui)) {
        res.refused = true;
        return res;
    }
    const double start = NowOleDate();
    bool changed = false;
    ctx.ui->SetBusy(true);
    ctx.ui->SetProgress(0);
    ctx.ui->ShowProgress(true);
    CommDateMgr* mgr[2] = {sides.adapter[kFirst]->Manager(), sides.adapter[kSecond]->Manager()};

    // The one-way modes treat both statuses alike; the two-way mode adds records of status 1 and
    // resolves a conflict for those of status 2.
    auto isPending = [](const Rec* r) { return r->nStatus == 1 || r->nStatus == 2; };

    if (mode == kModeFirstToSecond || mode == kModeSecondToFirst) {
        const Side from = mode == kModeFirstToSecond ? kFirst : kSecond;
        const Side to = Other(from);
        const std::vector<Rec*> held = HeldRecords(mgr[from], mgr[from]->GetRecCount());
        int selected = 0;
        for (Rec* r : held)
            if (isPending(r)) ++selected;
        // With nothing pending, FinishPass is skipped, so no history record is added and the host
        // is not called.
        if (selected > 0) {
            const double step = 100.0 / selected;
            for (Rec* r : held) {
                if (isPending(r) && sides.adapter[to]->SyncRecord(r)) {
                    changed = true;
                    res.wrote[to] = true;
                    ++res.updated;
                }
                // Progress follows the records written, not those visited: with 8 selected the
                // step is 12.5, and after 3 writes it shows 37.
                ctx.ui->SetProgress(static_cast<int>(std::trunc(res.updated * step)));
            }
            // A failed write leads to a submission even if no record got through, so that the
            // failure is dealt with there. If the submission fails, the count falls back to 0.
            if ((changed || sides.adapter[to]->WriteFailed()) &&
                !detail::SubmitSide(ctx, sides.adapter[to], sides.texts[to], false, res.ok))
                res.updated = 0;
            res.ran = true;
            detail::FinishPass(ctx, texts.history[mode - 1], start, res, changed, true, std::string());
        }
    } else if (mode == kModeTwoWay) {
        // Only the records held when the pass began; records the first walk
        // appends to the other manager are not visited.
        const std::vector<Rec*> held[2] = {HeldRecords(mgr[0], mgr[0]->GetRecCount()),
                                           HeldRecords(mgr[1], mgr[1]->GetRecCount())};
        // Every held record counts here, whatever its status, because the progress advances with
        // each one visited. 3 and 5 records give a step of 12.5, so the fifth visit shows 62.
        const int selected = static_cast<int>(held[0].size() + held[1].size());
        if (selected > 0) {
            const double step = 100.0 / selected;
            const int stored = ctx.confAction ? *ctx.confAction : kConflictAsk;
            // Only a stored choice that names a winning side is applied to all conflicts from the
            // start.
            bool applyAll = stored == kConflictFirstWins || stored == kConflictSecondWins;
            int action = applyAll ? stored : kConflictFirstWins;
            int visited = 0;
            int written[2] = {0, 0};  // records written into each side
            // The break on cancelling leaves only the inner loop; the test of res.cancelled here
            // keeps the second walk from starting.
            for (int pass = 0; pass < 2 && !res.cancelled; ++pass) {
                const Side own = pass == 0 ? sides.walkFirst : Other(sides.walkFirst);
                const Side other = Other(own);
                const int ownWins = own == kFirst ? kConflictFirstWins : kConflictSecondWins;
                for (Rec* r : held[own]) {
                    ctx.ui->SetProgress(static_cast<int>(std::trunc(++visited * step)));
                    if (r->nStatus == 1) {
                        if (sides.adapter[other]->AddRecord(r)) {
                            changed = true;
                            ++written[other];
                        }
                    } else if (r->nStatus == 2) {
                        Rec* partner = r->pPartner;
                        // The pair is always passed on in first, second order, whichever side is
                        // being walked. The partner may be null, hence the checks below.
                        const Rec* f = own == kFirst ? r : partner;
                        const Rec* s = own == kFirst ? partner : r;
                        if (!detail::ResolveConflict(ctx, f, s, applyAll, action)) {
                            res.cancelled = true;
                            break;
                        }
                        // The partner is also held for the other side's walk. Clearing its status
                        // keeps that walk from taking up the same pair again; when the choice is
                        // to do nothing, it stays as it was.
                        if (action != kConflictNothing && partner) partner->nStatus = 0;
                        // If the walked side wins, its record goes to the other side; if it loses,
                        // the partner is written into the walked side. A losing record without a
                        // partner is left untouched.
                        if (action == ownWins) {
                            if (sides.adapter[other]->SyncRecord(r)) {
                                changed = true;
                                ++written[other];
                            }
                        } else if (action != kConflictNothing && partner) {
                            if (sides.adapter[own]->SyncRecord(partner)) {
                                changed = true;
                                ++written[own];
                            }
                        }
                    }
                }
            }
            // Reached after a cancel as well, so records written before it are still accounted
            // for.
            detail::SubmitTwoWay(ctx, sides, written, changed, res);
            detail::FinishPass(ctx, texts.history[2], start, res, changed, true, std::string());
        }
    }
    // Needed for the paths that did not go through FinishPass, such as a pass with no records
    // selected.
    ctx.ui->ShowProgress(false);
    ctx.ui->SetBusy(false);
    if (!texts.endLog.empty())
        QB_LOG(2, "%s", FillText(texts.endLog, res.ok ? "succeeded" : "failed").c_str());
    if (!changed) res.updated = 0;
    return res;
}

}  // namespace qb::core
