/*
 * Lists the calendar events that fit the chosen mode and range, and carries the ticked ones from
 * one side to the other. BuildEventRows turns the managers' records into rows, CollectEvents sorts
 * the ticked records into the two bound transfer lists, and RunCalendarTransfer works through
 * those lists, so collecting has to come before transferring. Records travel as bare pointers, so
 * they must stay alive until the transfer ends. A Transfer object serves one run: it writes the
 * events first and submits the sides afterwards, because a failed submit can take counts back.
 * Settings are reached through pointers, and a conflict answer may be stored through them.
 */
#include "common/forms/core/CalendarWizard.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/forms/core/AppGlobals.h"
#include "common/forms/core/SyncEngine.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxList.h"
#include "common/model/CommMatch.h"
#include "common/model/SyncHistoryMgr.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace qb::core {
namespace {

// The day is widened to 64 bits before the epoch offset is added, so the sum cannot overflow for
// any 32-bit day. OleDay is the inverse.
int64_t CivilDays(int32_t oleDay) { return static_cast<int64_t>(oleDay) + qb::time::kOleEpochDays; }
int32_t OleDay(int64_t civilDays) { return static_cast<int32_t>(civilDays - qb::time::kOleEpochDays); }

// Bound settings may be missing; a null pointer then reads as the fallback, which differs by
// setting: two-way for the mode, 0 for the range.
int32_t Value(const int32_t* p, int32_t fallback = 0) { return p ? *p : fallback; }

// The mode whose source a side is.
int SourceMode(Side side) { return side == kFirst ? kModeFirstToSecond : kModeSecondToFirst; }

// Copies the pointers out in one walk, so later steps do not depend on the list's own position.
// The records are not copied, and a null entry would end the walk early.
std::vector<tagCommDateRec*> ListRecords(CxList* list) {
    std::vector<tagCommDateRec*> out;
    if (!list) return out;
    for (void* p = list->GetFirst(); p; p = list->GetNext()) out.push_back(static_cast<tagCommDateRec*>(p));
    return out;
}

std::string DateTimeText(const SYSTEMTIME& st) {
    CxDateTime dt;
    dt.SetSysTime(&st);
    char text[64] = "";
    dt.GetDateTimeText(text, sizeof text);
    return text;
}

// One transfer run: the steps of RunCalendarTransfer with their state.
class Transfer {
public:
    // A missing conflict action counts as "do nothing", not as "ask", so a program that binds none
    // gets no dialog from the stored rule. The adapters are fetched once here and reused for the
    // whole run.
    Transfer(SyncDateParts& parts, const SyncDateContext& ctx, TransferPorts& ports)
        : m_parts(parts),
          m_ctx(ctx),
          m_texts(ctx.texts),
          m_ports(ports),
          m_conflicts(Value(ctx.binding.confAction, kConflictNothing)) {
        m_adapter[kFirst] = parts.Adapter(kFirst);
        m_adapter[kSecond] = parts.Adapter(kSecond);
        m_mode = Value(ctx.binding.dateSyncMode, kModeTwoWay);
    }

    TransferResult Run() {
        // Both lists are flattened before the first write, because the progress needs the total in
        // advance. The side is kept with each record, since it decides the direction of the write.
        std::vector<std::pair<Side, tagCommDateRec*>> events;
        for (Side side : m_texts.order)
            for (tagCommDateRec* rec : ListRecords(m_ctx.binding.transferList[side])) events.emplace_back(side, rec);
        m_result.total = static_cast<int>(events.size());
        // An empty run ends here without log lines, submits, history or progress.
        if (events.empty()) return m_result;

        tagSyncHistoryRec history;
        std::memset(&history, 0, sizeof history);
        history.dtStart = NowOleDate();
        // Modes 1 and 2 take texts 0 and 1; any other value falls to the two-way text, 2.
        const int textIndex = m_mode == kModeFirstToSecond ? 0 : m_mode == kModeSecondToFirst ? 1 : 2;
        qb::CopyText(history.szDescription, m_texts.history[textIndex]);

        int done = 0;
        for (auto& [side, rec] : events) {
            SyncRecord(side, rec);
            ++done;
            m_ports.Pause();
            // The percentage is cut, not rounded: with three events it shows 33, 66 and 100.
            // Skipped events count as done too, so the bar reaches the end whatever was written.
            m_ports.SetProgress(static_cast<int>(std::trunc(done * 100.0 / m_result.total)));
        }

        // The writes that wait for a save or submit count only once they
        // have reached their side; a side whose writes failed says so at its
        // submit; a side whose writes are immediate reports there the writes
        // it refused (the others went in).
        for (Side side : m_texts.order) {
            DateAdapter* adapter = m_adapter[side];
            if (!adapter) continue;
            const bool immediate = !adapter->DefersWrites();
            // An immediate side is passed over unless a write failed. A deferring side is passed
            // over when nothing was queued and nothing failed: 2 queued writes lead to a submit,
            // and so do 0 queued writes with a failure, because the submit is where the error text
            // comes from.
            if (immediate ? !adapter->WriteFailed() : m_result.written[side] == 0 && !adapter->WriteFailed()) continue;
            m_ports.SetBusy(true);
            SubmitResult r = m_parts.Submit(side, *adapter);
            m_ports.SetBusy(false);
            if (r.ok) {
                if (!m_texts.submitOk[side].empty()) QB_LOG(2, "%s", m_texts.submitOk[side].c_str());
            } else {
                std::string text = FillText(m_texts.submitError[side], r.error);
                m_ports.AddLog("\r\n" + text + "\r\n");
                // The finished text is passed as an argument, not as the format, because an error
                // message may itself contain percent signs.
                QB_LOG(0, "%s", text.c_str());
                m_result.submitFailed[side] = true;
                // Deferred writes stand or fall together here: 5 queued events and a failed submit
                // count as 0. An immediate side with 4 successes and 1 refusal keeps its 4, though
                // it is still marked as failed.
                if (!immediate) m_result.written[side] = 0;
            }
        }

        // Must follow the submit loop, which may have reset a side's count to 0.
        const int n = m_result.Synchronized();
        char line[64];
        std::snprintf(line, sizeof line, "%d record(s) %s synchronized", n, n <= 1 ? "was" : "were");
        m_ports.AddLog("Synchronizing Calendar records finished:");
        m_ports.AddLog(line);
        if (n > 0) {
            history.dtEnd = NowOleDate();
            history.nRecords = n;
            // Without a history manager the run still succeeds and just leaves no record. A failed
            // save is logged and does not change the result either.
            SyncHistoryMgr* mgr = m_ctx.history ? m_ctx.history : AppHistory();
            if (mgr) {
                mgr->AddRec(&history);
                if (!mgr->SaveToFile(m_ctx.historyFile)) {
                    QB_LOG(0, "%s", mgr->SaveError().c_str());
                    m_ports.AddLog(mgr->SaveError());
                }
            }
        }
        m_ports.SetProgress(100);
        return m_result;
    }

private:
    // Decides what happens to one event. A record whose source is not that of its list's side, or
    // whose status is neither new nor conflict, is passed over without a log line.
    void SyncRecord(Side own, tagCommDateRec* rec) {
        if (!rec || rec->nSource != m_texts.source[own]) return;
        if (rec->nStatus == kStatusNew) {
            Write(own, rec);
            return;
        }
        if (rec->nStatus != kStatusConflict) return;
        // In a one-way mode this covers the source side's conflicts. A conflict of the other side,
        // or any conflict with the rule off, goes on to the conflict action below.
        if (m_ctx.rules.modeWritesConflicts && m_mode == SourceMode(own)) {
            Write(own, rec);
            return;
        }
        const int ownWins = own == kFirst ? kConflictFirstWins : kConflictSecondWins;
        int32_t* confAction = m_ctx.binding.confAction;
        tagCommDateRec* partner = rec->pPartner;
        // The pair is put in side order whichever of its events is being handled, so both lead to
        // the same arguments for Decide and the dialog. For an event of the second side it is
        // {partner, rec}.
        tagCommDateRec* pair[2] = {own == kFirst ? rec : partner, own == kFirst ? partner : rec};
        const ConflictRun::Decision d =
            m_conflicts.Decide(pair[kFirst], pair[kSecond], [&] { return m_ports.AskConflict(pair[kFirst], pair[kSecond]); });
        if (d.settled) return;  // the user has answered for this pair already
        // With action 1, an event of the second side writes nothing here; its first-side partner
        // is written when its own turn comes, provided that it was collected too.
        if (!d.asked) {
            // A rule: each event of the pair writes itself when its side wins.
            if (d.action == ownWins) Write(own, rec);
            return;
        }
        if (d.cancelled) {
            // The rest of the run skips its conflicts.
            if (confAction) *confAction = kConflictNothing;
            return;
        }
        // "This synchronization" holds for the rest of this run only; only
        // "all future synchronizations" stores the rule.
        if (d.answer.applyAll && confAction) *confAction = d.action;
        // The answer can favour the partner, so the event written may not be the one whose turn it
        // is. An answer that names no winner leaves both events as they are.
        Side from = kFirst;
        if (d.action == kConflictFirstWins) from = kFirst;
        else if (d.action == kConflictSecondWins) from = kSecond;
        else return;
        // The event written over now holds what its partner holds.
        tagCommDateRec* over = pair[Other(from)];
        // The status changes only after a successful write, so a failed one leaves the overwritten
        // event marked as a conflict. Either event of the pair may be null: Write refuses a null
        // source, and a null target has no status to set.
        if (Write(from, pair[from]) && over) over->nStatus = kStatusSame;
    }

    // Writes an event of side from into the other side; whether it went in.
    bool Write(Side from, tagCommDateRec* rec) {
        if (!rec) return false;
        const Side to = Other(from);
        m_ports.AddLog(m_texts.direction[from]);
        std::vector<std::string> lines = RecordLogLines(*rec);
        // Subject is the first of the lines RecordLogLines returns, so cutting to one line keeps
        // exactly that.
        if (m_ctx.rules.logSubjectOnly) lines.resize(1);
        for (const std::string& line : lines) m_ports.AddLog(line);
        DateAdapter* adapter = m_adapter[to];
        // A side without an adapter is logged as a failure like a refused write. The count goes to
        // the receiving side, the one the submit loop later asks about; for a deferring adapter it
        // means queued, not yet saved.
        if (adapter && adapter->SyncRecord(rec)) {
            ++m_result.written[to];
            m_ports.AddLog("Synchronization succeeded.\r\n");
            return true;
        }
        m_ports.AddLog("Synchronization failed.\r\n");
        return false;
    }

    SyncDateParts& m_parts;
    // These references point into the caller's objects, so the context, parts and ports must
    // outlive the run.
    const SyncDateContext& m_ctx;
    const SyncDateTexts& m_texts;
    TransferPorts& m_ports;
    // Indexed by Side; an entry is null while that side is not loaded, so each use checks it.
    DateAdapter* m_adapter[2];
    int m_mode;
    TransferResult m_result;
    // The conflicts of this run; the stored action is its rule from the
    // start (0: ask).
    ConflictRun m_conflicts;
};

}  // namespace

// Uses the local clock, so the day changes at local midnight rather than at midnight UTC.
int32_t TodayOleDay() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return OleDay(qb::time::DaysFromCivil(st.wYear, st.wMonth, st.wDay));
}

// Works in civil days to find the calendar date of today, then expresses the limits as OLE days
// again. Both ends belong to the range.
bool PresetRange(int32_t kind, int32_t today, DayRange* out) {
    if (!out) return false;
    const int64_t z = CivilDays(today);
    int y = 0;
    unsigned m = 0, d = 0;
    qb::time::CivilFromDays(z, &y, &m, &d);
    switch (kind) {
        case kRangeToday: *out = {today, today}; return true;
        case kRangeThisWeek: {
            // On a Wednesday the value is 4, so the range runs from today - 3 (Sunday) to today +
            // 3 (Saturday).
            const int weekday = qb::time::WeekdayFromDays(z) + 1;  // 1 Sunday .. 7 Saturday
            *out = {today - (weekday - 1), today + (7 - weekday)};
            return true;
        }
        case kRangeThisMonth: {
            // The month's length depends on the year because of February. On the 10th of a 28-day
            // month the range is today - 9 to today + 18.
            const int days = CxDateTime::GetDaysOfMonth(y, static_cast<int>(m));
            *out = {today - static_cast<int32_t>(d - 1), today + (days - static_cast<int32_t>(d))};
            return true;
        }
        case kRangeThisYear:
            *out = {OleDay(qb::time::DaysFromCivil(y, 1, 1)), OleDay(qb::time::DaysFromCivil(y, 12, 31))};
            return true;
        default: return false;
    }
}

DayRange WholeDayRange(double a, double b) {
    // Truncation goes towards zero, which suits OLE dates: their fraction is a time of day even
    // when the day is negative, so -1.25 belongs to day -1. For example, 45000.75 and 44998.25
    // give 44998 to 45000.
    const auto day = [](double v) { return static_cast<int32_t>(std::trunc(v)); };
    const int32_t x = day(a), y = day(b);
    return x <= y ? DayRange{x, y} : DayRange{y, x};
}

bool RangeFilterOn(int32_t kind, int32_t from, int32_t to) { return kind != 0 || from != 0 || to != 0; }

SYSTEMTIME OleDayToSystemTime(int32_t day) {
    // Zeroing the structure sets the time fields to midnight; the code below fills only the date
    // fields and the weekday.
    SYSTEMTIME st{};
    const int64_t z = CivilDays(day);
    int y = 0;
    unsigned m = 0, d = 0;
    qb::time::CivilFromDays(z, &y, &m, &d);
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(z));
    return st;
}

SyncDateTexts MakeSyncDateTexts(const std::string& firstName, const std::string& secondName, int32_t firstSource,
                                int32_t secondSource, Side listedFirst) {
    const std::string name[2] = {firstName, secondName};
    SyncDateTexts t;
    t.source[kFirst] = firstSource;
    t.source[kSecond] = secondSource;
    t.order[0] = listedFirst;
    t.order[1] = Other(listedFirst);
    // syncType and direction are indexed by the side an event comes from, submitError and submitOk
    // by the side being updated. The "%s" in submitError stays in the text until Transfer fills in
    // the error.
    for (Side s : {kFirst, kSecond}) {
        const std::string& own = name[s];
        const std::string& other = name[Other(s)];
        t.syncType[s] = own + " to " + other;
        t.direction[s] = "Synchronizing Calendar record from " + own + " to " + other + ":";
        t.submitError[s] = "Error occurred when updating " + own + " Calendar: %s";
        t.submitOk[s] = "Update " + own + " Calendar successfully.";
    }
    const Side a = t.order[0], b = t.order[1];
    // An action's value follows the side, not its place in the list. With the second side listed
    // first, the second item of the combo is that side's direction and still carries action 2.
    const auto wins = [](Side s) { return s == kFirst ? kConflictFirstWins : kConflictSecondWins; };
    t.actions = {{"Remind Me", kConflictAsk},
                 {t.syncType[a], wins(a)},
                 {t.syncType[b], wins(b)},
                 {"Do Nothing", kConflictNothing}};
    t.noneSelected = "No " + name[a] + " or " + name[b] +
                     " Calendar event is selected, synchronization can not proceed.";
    // The one-way texts keep the first and second side fixed, as modes 1 and 2 do; the two-way
    // text follows the listing order.
    t.history[0] = "Transfer " + firstName + " Calendar information to " + secondName + ".";
    t.history[1] = "Transfer " + secondName + " Calendar information to " + firstName + ".";
    t.history[2] = "Perform two-way Calendar synchronization between " + name[a] + " and " + name[b] + ".";
    return t;
}

bool SyncDateParts::AcceptEvent(Side, const tagCommDateRec*) { return true; }

std::vector<EventRow> SyncDateParts::FillEventList(const SyncDateContext& ctx) { return BuildEventRows(*this, ctx); }

TransferResult SyncDateParts::RunTransfer(const SyncDateContext& ctx, TransferPorts& ports) {
    return RunCalendarTransfer(*this, ctx, ports);
}

SubmitResult SyncDateParts::Submit(Side, DateAdapter& adapter) { return adapter.SubmitChanges(); }

std::vector<EventRow> BuildEventRows(SyncDateParts& parts, const SyncDateContext& ctx) {
    std::vector<EventRow> rows;
    CommDateMgr* mgr[2] = {nullptr, nullptr};
    for (Side s : {kFirst, kSecond})
        if (DateAdapter* a = parts.Adapter(s)) mgr[s] = a->Manager();
    // Both managers are required even in a one-way mode, where just one of them is walked.
    if (!mgr[kFirst] || !mgr[kSecond]) return rows;

    const SyncDateBinding& b = ctx.binding;
    const int32_t from = Value(b.rangeFrom), to = Value(b.rangeTo);
    const bool filter = RangeFilterOn(Value(b.rangeKind), from, to);
    const SYSTEMTIME stFrom = OleDayToSystemTime(from), stTo = OleDayToSystemTime(to);
    const int mode = Value(b.dateSyncMode, kModeTwoWay);

    // These field numbers are in the order of EventRow::cells, so changing one order means
    // changing the other.
    static constexpr int kColumnFields[4] = {1, 6, 2, 3};  // Description, Date, Start Time, End Time
    tagCommFieldInfo fields[4];
    for (int i = 0; i < 4; ++i) {
        std::memset(&fields[i], 0, sizeof fields[i]);
        CommDateMgr::GetFieldInfo(kColumnFields[i], &fields[i]);
    }

    for (Side side : ctx.texts.order) {
        if (mode != SourceMode(side) && mode != kModeTwoWay) continue;
        // The walk's position is kept outside this loop, so an AcceptEvent override must not start
        // its own walk over the same manager.
        for (tagCommDateRec* rec = mgr[side]->GetFirstRec(); rec; rec = mgr[side]->GetNextRec()) {
            if (rec->nStatus != kStatusNew && rec->nStatus != kStatusConflict) continue;
            if (filter && !CommDateMgr::OccursInRange(rec, &stFrom, &stTo)) continue;
            if (!parts.AcceptEvent(side, rec)) continue;
            EventRow row;
            // The row borrows the record; it is this pointer that comes back to CollectEvents when
            // the row is ticked.
            row.rec = rec;
            row.side = side;
            for (int i = 0; i < 4; ++i) {
                char text[1024] = "";
                CommDateMgr::GetFieldText(rec, &fields[i], text, sizeof text);
                row.cells[i] = text;
            }
            // A new event, or one of the mode's source side, shows its direction. "Have Conflicts"
            // is thus left for conflicting events in two-way mode.
            row.syncType = rec->nStatus == kStatusNew || mode == SourceMode(side) ? ctx.texts.syncType[side]
                                                                                   : ctx.texts.haveConflicts;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

int CollectEvents(const std::vector<tagCommDateRec*>& ticked, const SyncDateContext& ctx) {
    CxList* const* lists = ctx.binding.transferList;
    // Checked before either list is emptied, so a return of -1 leaves both untouched.
    if (!lists[kFirst] || !lists[kSecond]) return -1;
    // Emptied first, so that events from an earlier collection are not transferred again.
    lists[kFirst]->RemoveAll(false);
    lists[kSecond]->RemoveAll(false);
    int collected = 0;
    for (tagCommDateRec* rec : ticked) {
        if (!rec) continue;
        for (Side s : {kFirst, kSecond}) {
            if (rec->nSource == ctx.texts.source[s]) {
                lists[s]->Add(rec);
                ++collected;
                // The first matching side takes the record, so one tick adds it to one list at
                // most.
                break;
            }
        }
    }
    return collected;
}

// One tab, "Location" and an empty value give a tab followed by "Location: <empty>". A negative
// tab count is treated as 0, since it would become a huge length when converted to size_t.
bool FormatField(std::string* out, int tabs, const char* name, const char* value) {
    if (!out || !name || !*name) return false;
    *out = std::string(static_cast<size_t>(tabs > 0 ? tabs : 0), '\t') + name + ": " +
           (value && *value ? value : "<empty>");
    return true;
}

std::vector<std::string> RecordLogLines(const tagCommDateRec& rec) {
    using qb::model::FieldText;
    // An empty location is shown as "N/A", so FormatField's "<empty>" can appear for the subject
    // but not for the location.
    const std::string location = FieldText(rec.szLocation).empty() ? "N/A" : std::string(FieldText(rec.szLocation));
    const std::string subject(FieldText(rec.szDescription));
    const std::string start = DateTimeText(rec.stStart), end = DateTimeText(rec.stEnd);
    const std::pair<const char*, const std::string*> fields[] = {
        {"Subject", &subject}, {"Start Time", &start}, {"End Time", &end}, {"Location", &location}};
    std::vector<std::string> lines;
    for (const auto& [name, value] : fields) {
        std::string line;
        if (FormatField(&line, 1, name, value->c_str())) lines.push_back(std::move(line));
    }
    return lines;
}

TransferResult RunCalendarTransfer(SyncDateParts& parts, const SyncDateContext& ctx, TransferPorts& ports) {
    return Transfer(parts, ctx, ports).Run();
}

}  // namespace qb::core
