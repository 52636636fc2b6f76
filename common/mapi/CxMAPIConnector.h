// The connector operations that the four MAPI connectors share: a load run
// reads the agent's data file into transfer records and common records, added
// and changed records are converted back into transfer records, and a submit
// run hands the whole list to the agent in the same file.
//
// The connector keeps its record manager and its list of transfer records in
// the same order: the transfer record of manager index i is list index i, and
// each manager record carries its transfer record as blob with blob size 0
// (borrowed: the list owns the transfer records).
//
// Traits give the data type: Rec (transfer record), CommRec, Mgr, the exchange
// names, the class name and log texts, and the conversions FromCommRec and
// ToCommRec.
#pragma once

#include <cstdint>

#include "common/mapi/CxMAPIComm.h"
#include "common/mapi/records/CxMAPIRecords.h"
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"

template <class Traits>
class CxMAPIConnector : public CxMAPIBaseUtil {
public:
    using Rec = typename Traits::Rec;
    using CommRec = typename Traits::CommRec;
    using Mgr = typename Traits::Mgr;

    CxMAPIConnector();
    // The connector's ClearAll, then its list, file and manager go; the base
    // destructor deletes the status and error files.
    ~CxMAPIConnector() override;

    // ClearAll, operation 1, one agent run, then LoadFromFile of the data
    // file. The data file is read only when the agent ran to its end; the
    // result is that of reading it. The caller asks HasError afterwards.
    bool LoadAll() override;
    // Frees every transfer record and empties the manager; the exchange files
    // stay. True.
    bool ClearAll() override;
    // True at once when nothing changed. Otherwise writes the data file (a
    // failure sets the error flag and gives false, dirty stays) and runs the
    // agent with operation 2. When the agent ran to its end without an error,
    // every record sent with action 2 is marked done (action 0), so it is not
    // sent again, and dirty is cleared; otherwise the records stay queued and
    // dirty stays set. True.
    bool SubmitChanges() override;

    Mgr* GetDataMgr() { return m_pDataMgr; }
    uint32_t GetRecCount() const { return m_pRecList->GetCount(); }
    // The transfer record at a list index, or null.
    Rec* GetRecAt(uint32_t index) { return static_cast<Rec*>(m_pRecList->GetAt(index)); }

    // Queues a new record (action 2, kind 1) and adds a copy to the manager.
    bool AddRecord(const CommRec* rec, bool submitNow);
    // Converts the record into the transfer record at index (the entry id
    // and the fields the connector does not convert stay), marks it action 2,
    // kind 2, and updates the manager's record there.
    bool UpdateRecord(const CommRec* rec, int32_t index, bool submitNow);
    // New (2): AddRecord; conflict (3): UpdateRecord at the match; same or a
    // null record: false and nothing changes.
    bool SyncRecord(const CommRec* rec, bool submitNow);
    // Appends a heap copy of a transfer record to the list; null for null.
    Rec* AddRec(const Rec* rec);

    // Read and write the data file; a null or empty name means the
    // connector's data file name. LoadFromFile fails the whole load (nothing
    // kept) for a file that ends early or whose count or lengths exceed it.
    bool LoadFromFile(const char* fileName = nullptr);
    bool SaveToFile(const char* fileName = nullptr);

    bool FromCommRec(const CommRec* comm, Rec* rec) const {
        return comm && rec ? (Traits::FromCommRec(*comm, *rec), true) : false;
    }
    bool ToCommRec(const Rec* rec, CommRec* comm) const {
        return comm && rec ? (Traits::ToCommRec(*rec, *comm), true) : false;
    }

    // The runner of this data type: one for the whole process, created on
    // first use; it ends a late agent and deletes its parameter and data
    // files when the program ends.
    static CxMAPIDataReader& GetRunner();

protected:
    bool LoadRecFromFile_(Rec* rec);
    bool SaveRecToFile_(const Rec* rec);
    AgentRunResult InvokeHelper_();

    Mgr* m_pDataMgr;
    CxFile* m_pFile;
    CxList* m_pRecList;
    qb::mapi::ByteCursor* m_pCursor = nullptr;  // the data file's bytes, inside LoadFromFile
    std::string* m_pOut = nullptr;              // the data file's bytes, inside SaveToFile

private:
    void FreeRecords_();
};

// ---- The four data types ---------------------------------------------------

struct tagCommAddrRec;
struct tagCommDateRec;
struct tagCommTaskRec;
struct tagCommNoteRec;
class CommAddrMgr;
class CommDateMgr;
class CommTaskMgr;
class CommNoteMgr;

struct CxMAPIAddrTraits {
    using Rec = tagCxMAPIAddrRec;
    using CommRec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    static const tagCxMAPINames& Names() { return kMAPIAddrNames; }
    static constexpr const char* kClass = "CxMAPIAddrUtil";
    static constexpr const char* kNoun = "Contact";
    static constexpr const char* kLoadFail = "Cannot load Outlook/Exchange Contact records from temperary file: ";
    static constexpr const char* kSaveFail = "Cannot save Outlook/Exchange Contacts records to temperary file: ";
    static constexpr bool kLogsInvalid = false;  // a missing record or file is not logged
    static constexpr bool kTracesRead = false;
    static constexpr bool kTracesInvoke = false;
    static constexpr bool kLogsInvokeSteps = false;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

struct CxMAPIDateTraits {
    using Rec = tagCxMAPIDateRec;
    using CommRec = tagCommDateRec;
    using Mgr = CommDateMgr;
    static const tagCxMAPINames& Names() { return kMAPIDateNames; }
    static constexpr const char* kClass = "CxMAPIDateUtil";
    static constexpr const char* kNoun = "Calendar";
    static constexpr const char* kLoadFail = "Cannot load Outlook/Exchange Calendar records from temperary file: ";
    static constexpr const char* kSaveFail = "Cannot save Outlook/Exchange Calendar records to temperary file: ";
    static constexpr bool kLogsInvalid = true;
    static constexpr bool kTracesRead = true;
    static constexpr bool kTracesInvoke = true;
    static constexpr bool kLogsInvokeSteps = true;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

struct CxMAPITaskTraits {
    using Rec = tagCxMAPITaskRec;
    using CommRec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    static const tagCxMAPINames& Names() { return kMAPITaskNames; }
    static constexpr const char* kClass = "CxMAPITaskUtil";
    static constexpr const char* kNoun = "Task";
    static constexpr const char* kLoadFail = "Cannot load Outlook/Exchange Task records from temperary file: ";
    static constexpr const char* kSaveFail = "Cannot save Outlook/Exchange Task records to temperary file: ";
    static constexpr bool kLogsInvalid = true;
    static constexpr bool kTracesRead = true;
    static constexpr bool kTracesInvoke = true;
    static constexpr bool kLogsInvokeSteps = false;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

struct CxMAPINoteTraits {
    using Rec = tagCxMAPINoteRec;
    using CommRec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    static const tagCxMAPINames& Names() { return kMAPINoteNames; }
    static constexpr const char* kClass = "CxMAPINoteUtil";
    static constexpr const char* kNoun = "Note";
    static constexpr const char* kLoadFail = "Cannot load Outlook/Exchange Note records from temperary file: ";
    static constexpr const char* kSaveFail = "Cannot save Outlook/Exchange Note records to temperary file: ";
    static constexpr bool kLogsInvalid = true;
    static constexpr bool kTracesRead = true;
    static constexpr bool kTracesInvoke = true;
    static constexpr bool kLogsInvokeSteps = false;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxMAPIConnector<CxMAPIAddrTraits>;
extern template class CxMAPIConnector<CxMAPIDateTraits>;
extern template class CxMAPIConnector<CxMAPITaskTraits>;
extern template class CxMAPIConnector<CxMAPINoteTraits>;
