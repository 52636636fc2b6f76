// The connector operations that every agent-based connector shares (MAPI,
// Google, ACT!, Lotus Notes): a load run reads the agent's data file into
// native records and common records, added and changed records are converted
// back into native records, and a submit run hands the whole list to the
// agent in the same file.
//
// The connector keeps its record manager and its list of native records in
// the same order: the native record of manager index i is list index i, and
// each manager record carries its native record as blob with blob size 0
// (borrowed: the list owns the native records).
//
// Traits give the data type:
//   Base          the family's base connector (CxMAPIBaseUtil, CxGAppBaseUtil,
//                 ...): constructed from the names, it runs one agent
//                 exchange with InvokeAgent_(Runner&);
//   Runner        the family's agent runner, constructed from a log source;
//   Rec, CommRec, Mgr   the native record, the common record, the manager;
//   Header        the record header: MarkNew, MarkChanged, IsQueued,
//                 MarkDone and OnLoaded on a native record;
//   Names()       the exchange names (tagCxAgentNames);
//   RecLayout()   the native record's layout (common/agent/CxAgentRecords.h);
//   kSubmitFailsOnAgentError   whether a submit whose agent did not finish
//                 cleanly returns false (it always keeps the records queued);
//   Log(event, text, n)   the family's log line of an event (may write none);
//   kSource               the source type an added record's manager copy is
//                 given (or OnAdded(CommRec&), what it is given);
//   FromCommRec, ToCommRec   the conversions;
//   HeldFields(Mgr&)      (optional) tells the manager what the PIM holds of
//                 the common fields (Mgr::SetFieldLimit), once at
//                 construction.
#pragma once

#include <cstdint>
#include <string>

#include "common/agent/CxAgentDataReader.h"
#include "common/agent/CxAgentRecords.h"

class CxFile;
class CxList;

// What a connector reports to its family's log.
enum class AgentLogEvent {
    LoadStart,       // LoadAll begins
    LoadDone,        // LoadAll read the data file
    LoadFailed,      // LoadAll did not
    FileLoadStart,   // text: the file name asked for
    FileCount,       // n: the records of the file being read or written
    FileLoaded,
    FileSaveStart,   // text: the file name asked for
    FileSaved,
    LoadOpenFailed,  // text: the full path
    SaveOpenFailed,  // text: the full path
    SaveFailed,      // text: the full path (a write failed)
    Damaged,         // text: the full path
    SubmitSaveFailed,
    InvalidRead,     // LoadRecFromFile_ without record or open file
    InvalidWrite,    // SaveRecToFile_ without record or open file
    TraceIn,         // text: the operation
    TraceOut,        // text: the operation
    InvokeStart,     // text: the parameter file's full path
    SubmitStart,     // SubmitChanges begins
    NothingToSubmit  // SubmitChanges found nothing changed
};

// The record header of the families whose records begin with an int32
// reserved value, a state and an action (Google, ACT!): a record the program
// adds is queued with the changed state and the add action, one it changes
// with the changed state and the update action; a queued record that the
// agent applied goes back to the loaded state and no action. With
// kReservedInMemoryOnly the reserved value is not in the file and is zero
// in every record read.
template <int32_t kLoaded, int32_t kChanged, int32_t kNone, int32_t kAdd, int32_t kUpdate, bool kReservedInMemoryOnly>
struct CxAgentStateHeader {
    template <class Rec>
    static void MarkNew(Rec& rec) {
        rec.nReserved = 0;
        rec.nState = kChanged;
        rec.nAction = kAdd;
    }
    template <class Rec>
    static void MarkChanged(Rec& rec) {
        rec.nState = kChanged;
        rec.nAction = kUpdate;
    }
    template <class Rec>
    static bool IsQueued(const Rec& rec) {
        return rec.nState == kChanged;
    }
    template <class Rec>
    static void MarkDone(Rec& rec) {
        rec.nState = kLoaded;
        rec.nAction = kNone;
    }
    template <class Rec>
    static void OnLoaded(Rec& rec) {
        if constexpr (kReservedInMemoryOnly) rec.nReserved = 0;
    }
};

namespace qb::agent {

// Sets the source type of a common record (nSourceType of a contact,
// nSource of the others).
template <class CommRec>
void SetSource(CommRec& rec, int32_t source) {
    if constexpr (requires { rec.nSourceType; }) {
        rec.nSourceType = source;
    } else {
        rec.nSource = source;
    }
}

}  // namespace qb::agent

template <class Traits>
class CxAgentConnector : public Traits::Base {
public:
    using Base = typename Traits::Base;
    using Runner = typename Traits::Runner;
    using Rec = typename Traits::Rec;
    using CommRec = typename Traits::CommRec;
    using Mgr = typename Traits::Mgr;
    using Header = typename Traits::Header;

    CxAgentConnector();
    // The connector's ClearAll, then its list, file and manager go; a
    // running agent of a family with a run-state file is asked to stop; the
    // base destructor deletes the status and error files.
    ~CxAgentConnector() override;

    // ClearAll, operation 1, one agent run, then LoadFromFile of the data
    // file. The data file is read only when the agent ran to its end; the
    // result is that of reading it. A data file that is missing or damaged
    // after a clean run sets the error text. The caller asks HasError
    // afterwards.
    bool LoadAll() override;
    // Frees every native record and empties the manager; the exchange files
    // stay. Then the base ClearAll (status and error files). True.
    bool ClearAll() override;
    // True at once when nothing changed. Otherwise writes the data file (a
    // failure sets the error flag and gives false, dirty stays) and runs the
    // agent with operation 2. When the agent ran to its end without an error,
    // every queued record is marked done (as after a load), so it is not sent
    // again, and dirty is cleared; otherwise (the agents save all or nothing)
    // the records stay queued and dirty stays set, and the result is false
    // where the family says so.
    bool SubmitChanges() override;

    Mgr* GetDataMgr() { return m_pDataMgr; }
    uint32_t GetRecCount() const;
    // The native record at a list index, or null.
    Rec* GetRecAt(uint32_t index);

    // Queues a new record (Header::MarkNew) and adds a copy to the manager.
    bool AddRecord(const CommRec* rec, bool submitNow);
    // Converts the record into the native record at index (the fields the
    // connector does not convert stay), marks it changed, and updates the
    // manager's record there. False without a native record at the index.
    bool UpdateRecord(const CommRec* rec, int32_t index, bool submitNow);
    // New (2): AddRecord; conflict (3): UpdateRecord at the match; same or a
    // null record: false and nothing changes. The result is that of the add
    // or update made.
    bool SyncRecord(const CommRec* rec, bool submitNow);
    // Appends a heap copy of a native record to the list; null for null.
    Rec* AddRec(const Rec* rec);

    // Read and write the data file; a null or empty name means the
    // connector's data file name. LoadFromFile fails the whole load (nothing
    // kept) for a file whose records do not end exactly where it ends (it
    // ends early, or a count or a length does not fit it).
    bool LoadFromFile(const char* fileName = nullptr);
    bool SaveToFile(const char* fileName = nullptr);

    static bool FromCommRec(const CommRec* comm, Rec* rec) {
        return comm && rec ? (Traits::FromCommRec(*comm, *rec), true) : false;
    }
    static bool ToCommRec(const Rec* rec, CommRec* comm) {
        return comm && rec ? (Traits::ToCommRec(*rec, *comm), true) : false;
    }

    // The layout of the native record in the data file.
    static const qb::agent::Layout& RecLayout() { return Traits::RecLayout(); }

    // The runner of this data type: one for the whole process, created on
    // first use; it ends a late agent and deletes its parameter and data
    // files when the program ends.
    static Runner& GetRunner();

protected:
    bool LoadRecFromFile_(Rec* rec);
    bool SaveRecToFile_(const Rec* rec);
    AgentRunResult InvokeHelper_();
    // How long a load or submit waits for another program's run of the data
    // type to end.
    static uint32_t RunLockWait_();
    // What a connector adds to a native record that AddRecord or
    // UpdateRecord has just converted from a common record, before it is
    // queued; nothing here.
    virtual void OnFromCommRec_(Rec&) {}

    Mgr* m_pDataMgr;
    CxFile* m_pFile;
    CxList* m_pRecList;
    qb::agent::ByteCursor* m_pCursor = nullptr;  // the data file's bytes, inside LoadFromFile
    std::string* m_pOut = nullptr;               // the data file's bytes, inside SaveToFile

private:
    void FreeRecords_();
};
