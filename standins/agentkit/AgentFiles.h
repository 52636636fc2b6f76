// What every stand-in agent does with its data file and its store: records
// held as raw bytes of a layout, the status line paced to one rewrite per
// 100 ms, the data file of a load written owner-only to a temporary file and
// renamed over the old one, the data file of a submit read with every count and
// length checked, and a submit applied all or nothing, record by record,
// watching the stop request and the test hooks.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/agent/CxAgentRecords.h"
#include "standins/agentkit/AgentSession.h"

namespace qb::standin {

// One record of a layout as zeroed raw bytes.
class RecordBuffer {
public:
    explicit RecordBuffer(size_t size) : m_bytes(size, 0) {}
    unsigned char* data() { return m_bytes.data(); }
    const unsigned char* data() const { return m_bytes.data(); }
    void Zero() { std::memset(m_bytes.data(), 0, m_bytes.size()); }
    // The record as its type (the buffer has the record's size).
    template <class Rec>
    Rec& As() {
        return *reinterpret_cast<Rec*>(m_bytes.data());
    }
    template <class Rec>
    const Rec& As() const {
        return *reinterpret_cast<const Rec*>(m_bytes.data());
    }

private:
    std::vector<unsigned char> m_bytes;
};

// "<verb> <what>: <done> of <total>" into the status file, at most once per
// 100 ms (the first and the last step always).
class StatusPacer {
public:
    StatusPacer(AgentSession& session, std::string what) : m_session(session), m_what(std::move(what)) {}
    void Step(const std::string& verb, size_t done, size_t total);

private:
    AgentSession& m_session;
    std::string m_what;
    uint64_t m_last = 0;
};

// Writes the records of a load: an owner-only temporary file in the same
// folder renamed over the data file; the status says "Loaded". The hooks: no data file at
// all, or a count one above the records written. Failures are reported; true
// when written.
bool WriteDataFile(AgentSession& session, const AgentHooks& hooks, const std::string& path,
                   const qb::agent::Layout& layout, const std::vector<RecordBuffer>& records, StatusPacer& pacer);

// Reads the records of a submit. A missing or damaged file is reported and
// gives false.
bool ReadDataFile(AgentSession& session, const std::string& path, const qb::agent::Layout& layout,
                  std::vector<RecordBuffer>* records);

// The store side of a submit: a transaction of the stand-in store.
// afterBegin (optional) runs inside the transaction before the first record:
// what the store holds is read there, under the write lock, so that another
// agent's submit that ended before is seen whole.
struct SubmitStore {
    std::function<bool()> begin;
    std::function<bool()> commit;
    std::function<void()> rollback;
    std::function<std::string()> lastError;
    std::function<void()> afterBegin{};
};

// Applies records one by one inside one transaction: before each record the
// stop request (run-state file) and the hook "fail at record n" are looked
// at; apply reports its own problems to the session. When anything was
// reported, nothing is saved ("No change was saved to <what>." follows);
// otherwise the transaction is committed. True when committed.
bool ApplyAllOrNothing(AgentSession& session, const AgentHooks& hooks, const SubmitStore& store, size_t count,
                       const std::function<void(size_t index)>& apply, StatusPacer& pacer, const std::string& what);

}  // namespace qb::standin
