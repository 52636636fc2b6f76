/*
 * Moves records between a data file and a store for one agent run. A load packs its filled buffers
 * into one byte string and replaces the data file in a single step. A submit first reads the whole
 * file into buffers, then applies them by index inside one transaction. The session is shared by
 * both paths: it takes status and error texts, answers the stop request, and its error count
 * decides between commit and rollback.
 */
#include "standins/agentkit/AgentFiles.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxFile.h"
#include "platform/win/files.h"
#include "platform/win/process.h"

namespace qb::standin {

void StatusPacer::Step(const std::string& verb, size_t done, size_t total) {
    uint64_t now = qb::proc::NowMs();
    // Skipped steps leave m_last alone, so the wait runs from the last line written: steps at 0,
    // 40, 90 and 130 ms write at 0 and 130.
    if (done != 0 && done != total && now - m_last < 100) return;
    m_last = now;
    m_session.Status(verb + " " + m_what + ": " + std::to_string(done) + " of " + std::to_string(total));
}

bool WriteDataFile(AgentSession& session, const AgentHooks& hooks, const std::string& path,
                   const qb::agent::Layout& layout, const std::vector<RecordBuffer>& records, StatusPacer& pacer) {
    // Counts as success, and a data file already at the path stays as it was.
    if (hooks.noData) return true;
    int32_t count = static_cast<int32_t>(records.size());
    std::string bytes;
    // With 3 records the hook writes a count of 4, so a reader runs out of bytes at the fourth.
    qb::agent::AppendCount(bytes, hooks.shortData ? count + 1 : count);
    for (const RecordBuffer& rec : records) qb::agent::AppendRecord(bytes, layout, rec.data());
    // Owner-only: the file holds every record of the store.
    if (!qb::fs::ReplaceOwnerOnlyFile(path, bytes)) {
        session.ReportError("Cannot write the data file " + path);
        return false;
    }
    pacer.Step("Loaded", records.size(), records.size());
    return true;
}

bool ReadDataFile(AgentSession& session, const std::string& path, const qb::agent::Layout& layout,
                  std::vector<RecordBuffer>* records) {
    CxFile file;
    if (!file.Open(path.c_str(), "rb")) {
        session.ReportError("Cannot open the data file " + path);
        return false;
    }
    int32_t count = 0;
    bool ok = qb::agent::ReadRecordCount(file, layout, &count);
    records->clear();
    if (ok) records->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && ok; ++i) {
        records->emplace_back(layout.recordSize);
        ok = qb::agent::ReadRecord(file, layout, records->back().data());
    }
    // Whole or not at all: the records end where the file ends.
    ok = ok && file.Remaining() == 0;
    file.Close();
    if (!ok) {
        // Drops the records read before the damage, so a caller never holds part of a file.
        records->clear();
        session.ReportError("The data file " + path + " is damaged: its records do not end where the file ends.");
    }
    return ok;
}

namespace {

// Waits, looking at the stop request every 20 ms; false when it came.
bool SleepUnlessStopped(const AgentSession& session, uint32_t ms) {
    const uint64_t end = qb::proc::NowMs() + ms;
    for (uint64_t now = qb::proc::NowMs(); now < end; now = qb::proc::NowMs()) {
        if (session.StopRequested()) return false;
        // The last nap is cut to the time left: 50 ms sleeps 20, 20 and 10.
        SleepMs(static_cast<uint32_t>(std::min<uint64_t>(20, end - now)));
    }
    return !session.StopRequested();
}

}  // namespace

bool ApplyAllOrNothing(AgentSession& session, const AgentHooks& hooks, const SubmitStore& store, size_t count,
                       const std::function<void(size_t index)>& apply, StatusPacer& pacer, const std::string& what) {
    if (!store.begin()) {
        session.ReportError("Cannot write to " + what + ": " + store.lastError());
        return false;
    }
    if (store.afterBegin) store.afterBegin();
    for (size_t i = 0; i < count; ++i) {
        pacer.Step("Saving", i, count);
        if (session.StopRequested()) {
            session.ReportError("The agent was asked to stop before it had saved every record.");
            break;
        }
        if (hooks.recordDelayMs && !SleepUnlessStopped(session, hooks.recordDelayMs)) {
            session.ReportError("The agent was asked to stop before it had saved every record.");
            break;
        }
        // Counts from 1, so 0 never matches; at 2, the first record is applied and then rolled
        // back.
        if (hooks.failAt == i + 1) {
            session.ReportError("Record " + std::to_string(i + 1) + " cannot be saved.");
            break;
        }
        if (hooks.killAt == i + 1) ::kill(::getpid(), SIGKILL);
        // A problem reported here does not end the loop: later records are still tried, so one run
        // reports their problems too.
        apply(i);
    }
    // All or nothing: a submit that reported a problem saved no change, so
    // the connector, which keeps the records queued then, never sends an
    // applied record twice.
    if (session.ErrorCount() > 0) {
        store.rollback();
        session.ReportError("No change was saved to " + what + ".");
        return false;
    }
    if (!store.commit()) {
        store.rollback();
        session.ReportError("Cannot write to " + what + ": " + store.lastError());
        return false;
    }
    pacer.Step("Saved", count, count);
    QB_LOG(2, "Saved %zu records to %s.", count, what.c_str());
    if (hooks.afterCommitMs) SleepMs(hooks.afterCommitMs);
    return true;
}

}  // namespace qb::standin
