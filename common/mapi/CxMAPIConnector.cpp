#include "common/mapi/CxMAPIConnector.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/misc/CxDebugUtil.h"
#include "common/model/CommAddrMgr.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommTaskMgr.h"
#include "platform/win/files.h"

// Log lines name the data type's source (common/mapi/CxMAPIAddr and its
// siblings), not this shared file.
#define MAPI_LOG(level, ...)                                                                           \
    do {                                                                                               \
        CxDebugUtil& mapiLog_ = GetDebugUtil();                                                        \
        if (mapiLog_.Wants(level)) mapiLog_.WriteLog((level), Traits::Names().pszLogSource, __LINE__, __VA_ARGS__); \
    } while (0)

#define MAPI_TRACE_IN(op) MAPI_LOG(2, "[Function Call-in] ==> %s::%s", Traits::kClass, op)
#define MAPI_TRACE_OUT(op) MAPI_LOG(2, "[Function Call-out] <== %s::%s", Traits::kClass, op)

template <class Traits>
CxMAPIConnector<Traits>::CxMAPIConnector()
    : CxMAPIBaseUtil(Traits::Names()), m_pDataMgr(new Mgr), m_pFile(new CxFile), m_pRecList(new CxList) {}

template <class Traits>
CxMAPIConnector<Traits>::~CxMAPIConnector() {
    CxMAPIConnector::ClearAll();
    delete m_pRecList;
    delete m_pFile;
    delete m_pDataMgr;
}

template <class Traits>
CxMAPIDataReader& CxMAPIConnector<Traits>::GetRunner() {
    static CxMAPIDataReader runner(Traits::Names().pszLogSource);
    return runner;
}

template <class Traits>
void CxMAPIConnector<Traits>::FreeRecords_() {
    m_pRecList->RemoveAll(true);
}

template <class Traits>
bool CxMAPIConnector<Traits>::ClearAll() {
    // The manager's records borrow the transfer records: empty it first.
    m_pDataMgr->ClearAll();
    FreeRecords_();
    return true;
}

template <class Traits>
AgentRunResult CxMAPIConnector<Traits>::InvokeHelper_() {
    if (Traits::kTracesInvoke) MAPI_TRACE_IN("InvokeHelper_");
    if (Traits::kLogsInvokeSteps) {
        MAPI_LOG(2, "Parameters are written into file: %s", WorkPath(m_szParamFile).c_str());
        MAPI_LOG(2, "Start running the helper utility.");
    }
    AgentRunResult result = InvokeAgent_(GetRunner());
    if (Traits::kTracesInvoke) MAPI_TRACE_OUT("InvokeHelper_");
    return result;
}

template <class Traits>
bool CxMAPIConnector<Traits>::LoadAll() {
    ClearAll();
    m_nOperation = kLoad;
    if (InvokeHelper_() != AgentRunResult::Finished) return false;
    return LoadFromFile(nullptr);
}

template <class Traits>
bool CxMAPIConnector<Traits>::SubmitChanges() {
    if (!m_bDirty) return true;
    if (!SaveToFile(nullptr)) {
        MAPI_LOG(0, "Can not save information to temperary file.");
        std::string path = WorkPath(m_szFileName);
        SetError_(path.empty() ? "The work folder of the agent exchange is not set."
                               : ("Cannot write the data file " + path).c_str());
        return false;
    }
    m_nOperation = kSubmit;
    // Only a run that ended without an error applied the records: they are
    // marked done. Otherwise they stay queued (and dirty) for the next submit.
    if (InvokeHelper_() != AgentRunResult::Finished || HasError()) return true;
    m_bDirty = false;
    for (void* p = m_pRecList->GetFirst(); p; p = m_pRecList->GetNext()) {
        Rec* rec = static_cast<Rec*>(p);
        if (rec->nAction == MAPI_ACTION_WRITE) rec->nAction = MAPI_ACTION_NONE;
    }
    return true;
}

template <class Traits>
typename CxMAPIConnector<Traits>::Rec* CxMAPIConnector<Traits>::AddRec(const Rec* rec) {
    if (!rec) return nullptr;
    Rec* copy = static_cast<Rec*>(std::malloc(sizeof(Rec)));
    if (!copy) return nullptr;
    std::memcpy(copy, rec, sizeof(Rec));
    if (!m_pRecList->Add(copy)) {
        std::free(copy);
        return nullptr;
    }
    return copy;
}

template <class Traits>
bool CxMAPIConnector<Traits>::AddRecord(const CommRec* comm, bool submitNow) {
    if (!comm) return false;
    Rec* rec = static_cast<Rec*>(std::calloc(1, sizeof(Rec)));
    if (!rec) return false;
    rec->nAction = MAPI_ACTION_WRITE;
    rec->nKind = MAPI_KIND_NEW;
    Traits::FromCommRec(*comm, *rec);
    CommRec* copy = m_pDataMgr->AddRec(comm);
    if (!copy) {
        std::free(rec);
        return false;
    }
    if (copy->pBlob && copy->dwBlobSize) std::free(copy->pBlob);  // the copy's own blob gives way
    if (!m_pRecList->Add(rec)) {
        copy->pBlob = nullptr;
        copy->dwBlobSize = 0;
        m_pDataMgr->DelRec(copy);
        std::free(rec);
        return false;
    }
    copy->pBlob = rec;
    copy->dwBlobSize = 0;
    m_bDirty = true;
    if (submitNow) SubmitChanges();
    return true;
}

template <class Traits>
bool CxMAPIConnector<Traits>::UpdateRecord(const CommRec* comm, int32_t index, bool submitNow) {
    if (!comm || index < 0 || static_cast<uint32_t>(index) >= m_pRecList->GetCount()) return false;
    Rec* rec = static_cast<Rec*>(m_pRecList->GetAt(static_cast<uint32_t>(index)));
    if (!rec) return false;
    Traits::FromCommRec(*comm, *rec);
    rec->nAction = MAPI_ACTION_WRITE;
    rec->nKind = MAPI_KIND_CHANGED;
    m_bDirty = true;
    m_pDataMgr->UpdateRec(comm, index);
    if (submitNow) SubmitChanges();
    return true;
}

template <class Traits>
bool CxMAPIConnector<Traits>::SyncRecord(const CommRec* comm, bool submitNow) {
    CommRec* match = nullptr;
    int index = 0;
    int result = m_pDataMgr->MatchRec(comm, &match, &index);
    if (result == 3) {
        UpdateRecord(comm, index, submitNow);
        return true;
    }
    if (result == 2) {
        AddRecord(comm, submitNow);
        return true;
    }
    return false;
}

template <class Traits>
bool CxMAPIConnector<Traits>::LoadRecFromFile_(Rec* rec) {
    if (!rec || !m_pFile || !m_pFile->IsOpen()) {
        if (Traits::kLogsInvalid) MAPI_LOG(0, "%s::LoadRecFromFile_ - Invalid Parameters.", Traits::kClass);
        return false;
    }
    if (Traits::kTracesRead) MAPI_TRACE_IN("LoadRecFromFile_");
    bool ok = m_pCursor ? qb::mapi::ReadRecord(*m_pCursor, qb::mapi::LayoutOf<Rec>(), rec)
                        : qb::mapi::ReadRecord(*m_pFile, qb::mapi::LayoutOf<Rec>(), rec);
    if (Traits::kTracesRead) MAPI_TRACE_OUT("LoadRecFromFile_");
    return ok;
}

template <class Traits>
bool CxMAPIConnector<Traits>::SaveRecToFile_(const Rec* rec) {
    if (!rec || !m_pFile || !m_pFile->IsOpen()) {
        if (Traits::kLogsInvalid) MAPI_LOG(0, "%s::SaveRecToFile_ - Invalid Parameters.", Traits::kClass);
        return false;
    }
    MAPI_TRACE_IN("SaveRecToFile_");
    bool ok = true;
    if (m_pOut) {
        qb::mapi::AppendRecord(*m_pOut, qb::mapi::LayoutOf<Rec>(), rec);
    } else {
        ok = qb::mapi::WriteRecord(*m_pFile, qb::mapi::LayoutOf<Rec>(), rec);
    }
    MAPI_TRACE_OUT("SaveRecToFile_");
    return ok;
}

template <class Traits>
bool CxMAPIConnector<Traits>::SaveToFile(const char* fileName) {
    std::string path = WorkPath(fileName && *fileName ? fileName : m_szFileName);
    if (path.empty() || !m_pFile->Open(path.c_str(), "wb")) {
        MAPI_LOG(0, "%s%s", Traits::kSaveFail, path.c_str());
        return false;
    }
    // The records are put together in memory and written with one write.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(m_pRecList->GetCount()) * qb::mapi::LayoutOf<Rec>().minBytes * 2 + 4);
    m_pOut = &bytes;
    bool ok = true;
    for (void* p = m_pRecList->GetFirst(); p && ok; p = m_pRecList->GetNext()) ok = SaveRecToFile_(static_cast<Rec*>(p));
    m_pOut = nullptr;
    ok = ok && m_pFile->WriteInt(static_cast<int32_t>(m_pRecList->GetCount())) &&
         bytes.size() <= 0xFFFFFFFFu && m_pFile->WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ok = m_pFile->Flush() && ok;
    m_pFile->Close();
    if (!ok) {
        MAPI_LOG(0, "%s%s", Traits::kSaveFail, path.c_str());
        qb::fs::RemoveFile(path);
    }
    return ok;
}

template <class Traits>
bool CxMAPIConnector<Traits>::LoadFromFile(const char* fileName) {
    std::string path = WorkPath(fileName && *fileName ? fileName : m_szFileName);
    if (path.empty() || !m_pFile->Open(path.c_str(), "rb")) {
        MAPI_LOG(0, "%s%s", Traits::kLoadFail, path.c_str());
        return false;
    }
    // The file is read whole and parsed in memory (the same field rules).
    uint64_t size = m_pFile->Remaining();
    std::vector<unsigned char> bytes;
    bool ok = size <= 0xFFFFFFFFu;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = m_pFile->ReadBytes(bytes.data(), static_cast<uint32_t>(size));
    }
    qb::mapi::ByteCursor cursor(bytes.data(), bytes.size());
    m_pCursor = &cursor;
    int32_t count = 0;
    ok = ok && qb::mapi::ReadRecordCount(cursor, qb::mapi::LayoutOf<Rec>(), &count);
    CommRec* comm = ok ? static_cast<CommRec*>(std::malloc(sizeof(CommRec))) : nullptr;
    ok = ok && comm;
    for (int32_t i = 0; i < count && ok; ++i) {
        Rec* rec = static_cast<Rec*>(std::calloc(1, sizeof(Rec)));
        ok = rec && LoadRecFromFile_(rec);
        if (ok) {
            std::memset(static_cast<void*>(comm), 0, sizeof(CommRec));
            Traits::ToCommRec(*rec, *comm);
            CommRec* copy = m_pDataMgr->AddRec(comm);
            ok = copy && m_pRecList->Add(rec);
            if (ok) {
                copy->pBlob = rec;
                copy->dwBlobSize = 0;
            } else if (copy) {
                m_pDataMgr->DelRec(copy);
            }
        }
        if (!ok) std::free(rec);
    }
    m_pCursor = nullptr;
    std::free(comm);
    m_pFile->Close();
    if (!ok) {
        ClearAll();
        MAPI_LOG(0, "The %s data file %s is damaged: it ends early or its count or a length exceeds it.",
                 Traits::kNoun, path.c_str());
        MAPI_LOG(0, "%s%s", Traits::kLoadFail, path.c_str());
    }
    return ok;
}

template class CxMAPIConnector<CxMAPIAddrTraits>;
template class CxMAPIConnector<CxMAPIDateTraits>;
template class CxMAPIConnector<CxMAPITaskTraits>;
template class CxMAPIConnector<CxMAPINoteTraits>;
