// What the Lotus Notes connectors share over the agent connector of the
// exchange core (common/agent/CxAgentConnector.h): the Notes base and
// launcher, the Notes record header, the submit rule and the log lines.
//
// Header of every Notes record: int32 action (0 as loaded, 2 write, 3
// delete), int32 kind (with action 2: 1 new note, 2 existing note) and the
// note id as decimal text (szID). A record the program adds is queued as
// action 2, kind 1; one it changes as action 2, kind 2, except a new record
// that was not submitted yet: it has no note to change and stays new.
//
// Submit: the agent writes the records in one transaction of the database,
// all or nothing. Only a run that ended cleanly without an error marks the
// records done (action 0, kind 0); any other keeps them queued, the
// connector dirty, and the submit gives false. A new record whose note
// landed in a submit whose end the program did not see is found by its key
// fields and written into that note, so a resend never creates one twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "common/agent/CxAgentConnector.h"
#include "common/agent/CxAgentRecords.h"
#include "common/lotus/CxLNCommon.h"
#include "common/misc/CxIniUtil.h"
#include "common/misc/CxList.h"

struct CxLNHeader {
    enum : int32_t { kActionNone = 0, kActionWrite = 2, kActionDelete = 3 };
    enum : int32_t { kKindNone = 0, kKindNew = 1, kKindChanged = 2 };

    template <class Rec>
    static void MarkNew(Rec& rec) {
        rec.nAction = kActionWrite;
        rec.nKind = kKindNew;
    }
    template <class Rec>
    static void MarkChanged(Rec& rec) {
        if (!(rec.nAction == kActionWrite && rec.nKind == kKindNew)) rec.nKind = kKindChanged;
        rec.nAction = kActionWrite;
    }
    template <class Rec>
    static void MarkDeleted(Rec& rec) {
        rec.nAction = kActionDelete;
    }
    template <class Rec>
    static bool IsQueued(const Rec& rec) {
        return rec.nAction == kActionWrite || rec.nAction == kActionDelete;
    }
    template <class Rec>
    static void MarkDone(Rec& rec) {
        rec.nAction = kActionNone;
        rec.nKind = kKindNone;
    }
    // The agent reads the marks of a submit from the data file: they stay.
    template <class Rec>
    static void OnLoaded(Rec&) {}
};

// The log lines of one data type's connector (patterns of LNFormat: "%s" the
// file name or path, "%d" the record count). A null pattern writes no line.
struct tagLNConnTexts {
    const char* pszLoadStart;       // "Start loading Lotus Notes Contacts."
    const char* pszLoadDone;        // "Load Lotus Notes Contacts information successfully."
    const char* pszLoadFailed;      // "Failed to load Lotus Notes Contacts information."
    const char* pszFileLoadStart;   // file name
    const char* pszFileCount;       // record count
    const char* pszFileLoaded;
    const char* pszFileSaveStart;   // file name
    const char* pszFileSaved;
    const char* pszSubmitStart;     // "Submit changes to Lotus Notes contacts database"
    const char* pszSubmitSaveFailed;  // "Can not save information to temperary file."
    const char* pszLoadOpenFailed;  // path
    const char* pszSaveOpenFailed;  // path
};

// Derived gives Names() (tagCxLNNames) and Texts() (tagLNConnTexts).
template <class Derived>
struct CxLNTraitsBase {
    using Base = CxLNBaseUtil;
    using Runner = CxLNDataReader;
    using Header = CxLNHeader;
    static constexpr bool kSubmitFailsOnAgentError = true;
    static void Log(AgentLogEvent event, const char* text, int32_t n);
};

// Empties every field of a record laid out by layout (numbers 0, texts
// empty) without writing the rest of the text slots: a record of mostly
// empty wide slots then takes no more memory than its texts touch. Nothing
// reads a text slot past its NUL.
void LNEmptyFields(const qb::agent::Layout& layout, void* rec);

// The lines of CxLNTraitsBase::Log, for a data type's log source.
void LNConnectorLog(const char* source, const tagLNConnTexts& texts, AgentLogEvent event, const char* text,
                    int32_t n);

template <class Derived>
void CxLNTraitsBase<Derived>::Log(AgentLogEvent event, const char* text, int32_t n) {
    LNConnectorLog(Derived::Names().pszLogSource, Derived::Texts(), event, text, n);
}

// One row of a Notes record field table of the Notes access library: the
// field id, its display name, its type (2 text, 4 date as an OLE date) and
// its size in bytes.
struct tagLNRecField {
    int32_t nID;
    char szName[256];
    int32_t nType;
    int32_t nSize;
    int32_t nReserved[7];
};
enum : int32_t { kLNFieldInteger = 1, kLNFieldText = 2, kLNFieldBoolean = 3, kLNFieldDate = 4 };

// A field table of the library looked up by position (1 to count - 1): the
// first rows named, with their ids 0, 1, 2, ... in order, the others empty.
struct tagLNFieldName {
    const char* name;
    int32_t type;
    int32_t size;
};
class LNFieldRows {
public:
    LNFieldRows(std::initializer_list<tagLNFieldName> named, uint32_t count);
    uint32_t Count() const { return static_cast<uint32_t>(m_rows.size()); }
    // The row at a position; null outside 1 to count - 1.
    const tagLNRecField* At(uint32_t position) const;
    // Copies the row at a position; false outside 1 to count - 1 or for null.
    bool Copy(uint32_t position, tagLNRecField* out) const;
    // The row's name, "" outside 1 to count - 1.
    const char* Name(uint32_t position) const;

private:
    std::vector<tagLNRecField> m_rows;
};

// ---- Agent side: one note into one record ----------------------------------------------

// What an item of a document fills. A value whose type does not fit is read
// past; an empty text leaves its field as it is.
enum class LNItemKind : uint8_t {
    Text,      // a text, cut to the field
    Body,      // the note's item as plain text (rich text converted), cut to the field
    Time,      // a time, as an OLE date
    Integer,   // a text (its leading integer) or a number, into an int32
    Private,   // a text: the one-byte flag is set unless the text begins with "1"
    Response,  // any value: the document is a response
    Ignore     // known and read past
};

struct tagLNItemRule {
    LNItemKind kind;
    uint32_t offset;  // of the field in the record
    uint32_t size;    // of the field
};

#define LN_ITEM_RULE(kind, Rec, member) \
    tagLNItemRule { LNItemKind::kind, static_cast<uint32_t>(offsetof(Rec, member)), static_cast<uint32_t>(sizeof(Rec::member)) }
#define LN_ITEM_IGNORE tagLNItemRule { LNItemKind::Ignore, 0, 0 }

// The items of a data type's documents: the rows name them (looked up from
// the row after the previous hit of the note, then from the start) with the
// field id each fills (-1: read past); the rules say by field id how.
struct tagLNItemTable {
    const tagLNItemRow* rows;
    int rowCount;
    const tagLNItemRule* rules;  // indexed by field id
    int ruleCount;
};

// Scans every item of an open note into rec by the table; *response tells
// whether the note has an item of kind Response. The scan's status.
STATUS LNScanItems(NOTEHANDLE note, const tagLNItemTable& table, void* rec, bool* response);

// ---- Agent side: the fixed items of a new calendar entry or task ----------------------

// What tells a calendar entry from a task.
struct tagLNMailForm {
    const char* form;       // "Appointment", "Task"
    const char* typeItem;   // "AppointmentType", "TaskType"
    const char* typeValue;  // "0", "1"
    const char* orgTable;   // "C0", "T0"
};

// The items a new document of the mail database gets first, with the plain
// set calls (their results are not looked at): its form and type, an alarm
// 5 minutes ahead ("$Alarm" 1, "$AlarmDescription" "Ring Me",
// "$AlarmOffset" -5), "ORGTABLE", "$PublicAccess" ("0" private, "1" not),
// "From", an empty "SendTo" and "_ViewIcon" 160.
void LNSetMailEntryItems(NOTEHANDLE note, const tagLNMailForm& form, bool isPrivate);

// ---- The connector of a Notes data type -------------------------------------------------

// What every Notes connector adds to the agent connector: its agent half's
// access to the records (the database passes read and write them) and, in
// the library build, the further record operations of the library. Rec has
// the Notes header (nAction, nKind, szID).
template <class Traits>
class CxLNConnector : public CxAgentConnector<Traits> {
public:
    using Rec = typename Traits::Rec;
    using CommRec = typename Traits::CommRec;

    ~CxLNConnector() override {
#ifdef QB_NOTESKIT
        this->DetachFromExchange_();
#endif
    }

    // ---- Agent half ----
    // Every document of the data type's form into the record list (false,
    // and nothing reported, without a database name).
    // Defined below the class, out of line: a client of the library then
    // calls the library's own copy instead of inlining one that reaches
    // what the library keeps to itself.
    bool LoadFromDB() override;
    // The marks of the records applied to the database.
    bool SaveToDB() override;

#ifdef QB_NOTESKIT
    // Zeroes a record; false for null.
    static bool InitRec(Rec* rec);
    // Marks the Notes record of a common record of this connector for
    // deletion (action 3) and sets the dirty flag; with now, submits and
    // removes it (DelRec). False only for a null record.
    bool DelRecord(CommRec* rec, bool now);
    // Unlinks a Notes record of the list, removes its common record from the
    // manager, and frees it; nothing for a record not listed.
    void DelRec(Rec* rec);
    // The list's records from its cursor; null at either end.
    Rec* GetFirstRec();
    Rec* GetNextRec();
    Rec* GetPrevRec();
    Rec* GetLastRec();
#endif

protected:
    // The database passes: the list's records with their marks.
    size_t PassRecordCount() const override { return this->m_pRecList->GetCount(); }
    // The landed notes of a submit, as common records in a manager of their
    // own, their note ids beside them in list order.
    void PassLandedBegin() override {
        m_pLanded.reset();
        m_landedIds.clear();
    }
    STATUS PassLandedNote(NOTEHANDLE note, NOTEID id) override {
        if (!m_pLanded) {
            m_pLanded = std::make_unique<Mgr>();
            if constexpr (requires(Mgr& mgr) { Traits::HeldFields(mgr); }) Traits::HeldFields(*m_pLanded);
        }
        CxList read;
        m_pReadList = &read;
        STATUS status = this->PassReadNote(note, id);
        m_pReadList = nullptr;
        Rec* rec = static_cast<Rec*>(read.GetFirst());
        if (status == LNSTATUS_OK && rec) {
            CommRec* comm = static_cast<CommRec*>(std::calloc(1, sizeof(CommRec)));
            if (comm) Traits::ToCommRec(*rec, *comm);
            if (comm && m_pLanded->AdoptRec(comm)) {
                m_landedIds.push_back(id);
            } else {
                std::free(comm);
                status = LNERR_NO_MEMORY;
            }
        }
        read.RemoveAll(true);
        return status;
    }
    NOTEID PassTakeLanded(size_t index) override {
        if (!m_pLanded || m_landedIds.empty()) return 0;
        CommRec* comm = this->m_pDataMgr->GetRecAt(static_cast<int>(index));
        CommRec* match = nullptr;
        int at = 0;
        const int result = comm ? m_pLanded->MatchRec(comm, &match, &at) : 2;
        if ((result != 1 && result != 3) || !match || at < 0 || static_cast<size_t>(at) >= m_landedIds.size())
            return 0;
        const NOTEID id = m_landedIds[static_cast<size_t>(at)];
        m_landedIds.erase(m_landedIds.begin() + at);
        m_pLanded->DelRec(match);
        return id;
    }
    tagLNSaveRecord PassRecordAt(size_t index) const override {
        const Rec* rec = RecAt_(index);
        if (!rec) return {};
        return {rec->nAction, rec->nKind, CxIniUtil::StrToLong(rec->szID)};
    }
    Rec* RecAt_(size_t index) const { return static_cast<Rec*>(this->m_pRecList->GetAt(static_cast<uint32_t>(index))); }

    // Reads one note into a new record of the list: its fields emptied, its
    // ID the note id, its items by the table, prepare (when given) run before
    // the items. A response is not kept when skipResponses.
    STATUS ReadNote_(NOTEHANDLE note, NOTEID id, const tagLNItemTable& table, bool skipResponses,
                     void (*prepare)(Rec&) = nullptr) {
        // The items go straight into the record the list keeps.
        Rec* rec = static_cast<Rec*>(std::malloc(sizeof(Rec)));
        if (!rec) return LNERR_NO_MEMORY;
        CxList* list = m_pReadList ? m_pReadList : this->m_pRecList;
        LNEmptyFields(Traits::RecLayout(), rec);
        std::snprintf(rec->szID, sizeof rec->szID, "%d", static_cast<int>(id));
        if (prepare) prepare(*rec);
        bool response = false;
        STATUS status = LNScanItems(note, table, rec, &response);
        const bool keep = status == LNSTATUS_OK && !(skipResponses && response);
        if (keep && !list->Add(rec)) status = LNERR_NO_MEMORY;
        if (!keep || status != LNSTATUS_OK) std::free(rec);
        return static_cast<STATUS>(status & 0x3FFF);
    }

private:
    using Mgr = typename Traits::Mgr;
    std::unique_ptr<Mgr> m_pLanded;
    std::vector<NOTEID> m_landedIds;
    CxList* m_pReadList = nullptr;  // where ReadNote_ puts a note it read; null: the record list
};

template <class Traits>
bool CxLNConnector<Traits>::LoadFromDB() {
    this->m_pDataMgr->ClearAll();
    this->m_pRecList->RemoveAll(true);
    if (!this->DatabaseName()[0]) return false;
    return LNLoadPass(*this);
}

template <class Traits>
bool CxLNConnector<Traits>::SaveToDB() {
    return LNSavePass(*this);
}

#ifdef QB_NOTESKIT
// The library's further record operations, defined once here and built with
// each data type's connector (its explicit instantiation).
template <class Traits>
bool CxLNConnector<Traits>::InitRec(Rec* rec) {
    if (!rec) return false;
    std::memset(static_cast<void*>(rec), 0, sizeof(Rec));
    return true;
}

template <class Traits>
bool CxLNConnector<Traits>::DelRecord(CommRec* rec, bool now) {
    if (!rec) return false;
    Rec* native = static_cast<Rec*>(rec->pBlob);
    if (!native || !this->m_pRecList->FindNode(native)) return true;
    CxLNHeader::MarkDeleted(*native);
    this->m_bDirty = true;
    if (now) {
        this->SubmitChanges();
        DelRec(native);
    }
    return true;
}

template <class Traits>
void CxLNConnector<Traits>::DelRec(Rec* rec) {
    if (!rec || !this->m_pRecList->FindNode(rec)) return;
    for (CommRec* comm = this->m_pDataMgr->GetFirstRec(); comm; comm = this->m_pDataMgr->GetNextRec()) {
        if (comm->pBlob == rec) {
            comm->pBlob = nullptr;
            comm->dwBlobSize = 0;
            this->m_pDataMgr->DelRec(comm);
            break;
        }
    }
    this->m_pRecList->Remove(rec, true);
}

template <class Traits>
typename CxLNConnector<Traits>::Rec* CxLNConnector<Traits>::GetFirstRec() {
    return static_cast<Rec*>(this->m_pRecList->GetFirst());
}
template <class Traits>
typename CxLNConnector<Traits>::Rec* CxLNConnector<Traits>::GetNextRec() {
    return static_cast<Rec*>(this->m_pRecList->GetNext());
}
template <class Traits>
typename CxLNConnector<Traits>::Rec* CxLNConnector<Traits>::GetPrevRec() {
    return static_cast<Rec*>(this->m_pRecList->GetPrev());
}
template <class Traits>
typename CxLNConnector<Traits>::Rec* CxLNConnector<Traits>::GetLastRec() {
    return static_cast<Rec*>(this->m_pRecList->GetLast());
}
#endif
