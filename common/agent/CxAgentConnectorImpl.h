// The definitions of CxAgentConnector. Included only by the source file of a
// family that instantiates it for its data types.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/agent/CxAgentConnector.h"
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "platform/win/files.h"

template <class Traits>
CxAgentConnector<Traits>::CxAgentConnector()
    : Base(Traits::Names()), m_pDataMgr(new Mgr), m_pFile(new CxFile), m_pRecList(new CxList) {
    if constexpr (requires(Mgr& mgr) { Traits::HeldFields(mgr); }) Traits::HeldFields(*m_pDataMgr);
}

template <class Traits>
CxAgentConnector<Traits>::~CxAgentConnector() {
    CxAgentConnector::ClearAll();
    delete m_pRecList;
    delete m_pFile;
    delete m_pDataMgr;
    if (const char* runState = Traits::Names().pszRunStateFile) this->ForceStop_(runState);
}

template <class Traits>
typename CxAgentConnector<Traits>::Runner& CxAgentConnector<Traits>::GetRunner() {
    static Runner runner(Traits::Names().pszLogSource);
    return runner;
}

template <class Traits>
uint32_t CxAgentConnector<Traits>::GetRecCount() const {
    return m_pRecList->GetCount();
}

template <class Traits>
typename CxAgentConnector<Traits>::Rec* CxAgentConnector<Traits>::GetRecAt(uint32_t index) {
    return static_cast<Rec*>(m_pRecList->GetAt(index));
}

template <class Traits>
void CxAgentConnector<Traits>::FreeRecords_() {
    m_pRecList->RemoveAll(true);
}

template <class Traits>
bool CxAgentConnector<Traits>::ClearAll() {
    // The manager's records borrow the native records: empty it first.
    m_pDataMgr->ClearAll();
    FreeRecords_();
    Base::ClearAll();
    return true;
}

template <class Traits>
AgentRunResult CxAgentConnector<Traits>::InvokeHelper_() {
    Traits::Log(AgentLogEvent::TraceIn, "InvokeHelper_", 0);
    Traits::Log(AgentLogEvent::InvokeStart, this->WorkPath(this->m_szParamFile).c_str(), 0);
    AgentRunResult result = this->InvokeAgent_(GetRunner());
    Traits::Log(AgentLogEvent::TraceOut, "InvokeHelper_", 0);
    return result;
}

template <class Traits>
bool CxAgentConnector<Traits>::LoadAll() {
    ClearAll();
    Traits::Log(AgentLogEvent::LoadStart, nullptr, 0);
    this->m_nOperation = Base::kLoad;
    if (!this->EnterRun_(RunLockWait_())) {
        Traits::Log(AgentLogEvent::LoadFailed, nullptr, 0);
        return false;
    }
    bool ok = InvokeHelper_() == AgentRunResult::Finished && LoadFromFile(nullptr);
    Traits::Log(ok ? AgentLogEvent::LoadDone : AgentLogEvent::LoadFailed, nullptr, 0);
    std::string path = this->WorkPath(this->m_szFileName);
    if (!ok && !this->HasError()) {
        // The agent ended without a word, yet left no readable data file.
        std::string text = qb::fs::FileExists(path)
                               ? "The data file " + path + " is damaged: its records do not end where the file ends."
                               : "The agent program " + std::string(Traits::Names().pszProgram) +
                                     " wrote no data file " + path + ".";
        this->SetError_(text.c_str());
    }
    // The file holds every record of the store: it goes once it was read.
    if (!path.empty()) qb::fs::RemoveFile(path);
    this->LeaveRun_();
    return ok;
}

template <class Traits>
uint32_t CxAgentConnector<Traits>::RunLockWait_() {
    // Another program's run of the data type ends within its runner's time.
    const Runner& runner = GetRunner();
    return runner.GetTimeout() + runner.GetStopWait();
}

template <class Traits>
bool CxAgentConnector<Traits>::SubmitChanges() {
    Traits::Log(AgentLogEvent::SubmitStart, nullptr, 0);
    if (!this->m_bDirty) {
        Traits::Log(AgentLogEvent::NothingToSubmit, nullptr, 0);
        return true;
    }
    if (!this->EnterRun_(RunLockWait_())) return false;
    if (!SaveToFile(nullptr)) {
        Traits::Log(AgentLogEvent::SubmitSaveFailed, nullptr, 0);
        std::string path = this->WorkPath(this->m_szFileName);
        this->SetError_(path.empty() ? "The work folder of the agent exchange is not set."
                                     : ("Cannot write the data file " + path).c_str());
        this->LeaveRun_();
        return false;
    }
    this->m_nOperation = Base::kSubmit;
    const AgentRunResult result = InvokeHelper_();
    // The file holds every record of the store: it goes once the run ended.
    qb::fs::RemoveFile(this->WorkPath(this->m_szFileName));
    this->LeaveRun_();
    // Only a run that ended without an error applied the records: they are
    // marked done. Otherwise they stay queued (and dirty) for the next submit.
    if (result != AgentRunResult::Finished || this->HasError()) return !Traits::kSubmitFailsOnAgentError;
    this->m_bDirty = false;
    for (void* p = m_pRecList->GetFirst(); p; p = m_pRecList->GetNext()) {
        Rec* rec = static_cast<Rec*>(p);
        if (Header::IsQueued(*rec)) Header::MarkDone(*rec);
    }
    return true;
}

template <class Traits>
typename CxAgentConnector<Traits>::Rec* CxAgentConnector<Traits>::AddRec(const Rec* rec) {
    if (!rec) return nullptr;
    Rec* copy = static_cast<Rec*>(std::malloc(sizeof(Rec)));
    if (!copy) return nullptr;
    std::memcpy(static_cast<void*>(copy), rec, sizeof(Rec));
    if (!m_pRecList->Add(copy)) {
        std::free(copy);
        return nullptr;
    }
    return copy;
}

template <class Traits>
bool CxAgentConnector<Traits>::AddRecord(const CommRec* comm, bool submitNow) {
    if (!comm) return false;
    Rec* rec = static_cast<Rec*>(std::calloc(1, sizeof(Rec)));
    if (!rec) return false;
    Header::MarkNew(*rec);
    Traits::FromCommRec(*comm, *rec);
    OnFromCommRec_(*rec);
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
    if constexpr (requires { Traits::kSource; }) {
        qb::agent::SetSource(*copy, Traits::kSource);
    } else {
        Traits::OnAdded(*copy);
    }
    this->m_bDirty = true;
    if (submitNow) SubmitChanges();
    return true;
}

template <class Traits>
bool CxAgentConnector<Traits>::UpdateRecord(const CommRec* comm, int32_t index, bool submitNow) {
    if (!comm || index < 0 || static_cast<uint32_t>(index) >= m_pRecList->GetCount()) return false;
    Rec* rec = static_cast<Rec*>(m_pRecList->GetAt(static_cast<uint32_t>(index)));
    if (!rec) return false;
    Traits::FromCommRec(*comm, *rec);
    OnFromCommRec_(*rec);
    Header::MarkChanged(*rec);
    this->m_bDirty = true;
    m_pDataMgr->UpdateRec(comm, index);
    if (submitNow) SubmitChanges();
    return true;
}

template <class Traits>
bool CxAgentConnector<Traits>::SyncRecord(const CommRec* comm, bool submitNow) {
    if (!comm) return false;
    CommRec* match = nullptr;
    int index = 0;
    int result = m_pDataMgr->MatchRec(comm, &match, &index);
    if (result == 3) return UpdateRecord(comm, index, submitNow);
    if (result == 2) return AddRecord(comm, submitNow);
    return false;
}

template <class Traits>
bool CxAgentConnector<Traits>::LoadRecFromFile_(Rec* rec) {
    if (!rec || !m_pFile || !m_pFile->IsOpen()) {
        Traits::Log(AgentLogEvent::InvalidRead, nullptr, 0);
        return false;
    }
    Traits::Log(AgentLogEvent::TraceIn, "LoadRecFromFile_", 0);
    bool ok = m_pCursor ? qb::agent::ReadRecord(*m_pCursor, Traits::RecLayout(), rec)
                        : qb::agent::ReadRecord(*m_pFile, Traits::RecLayout(), rec);
    Traits::Log(AgentLogEvent::TraceOut, "LoadRecFromFile_", 0);
    return ok;
}

template <class Traits>
bool CxAgentConnector<Traits>::SaveRecToFile_(const Rec* rec) {
    if (!rec || (!m_pOut && (!m_pFile || !m_pFile->IsOpen()))) {
        Traits::Log(AgentLogEvent::InvalidWrite, nullptr, 0);
        return false;
    }
    Traits::Log(AgentLogEvent::TraceIn, "SaveRecToFile_", 0);
    bool ok = true;
    if (m_pOut) {
        qb::agent::AppendRecord(*m_pOut, Traits::RecLayout(), rec);
    } else {
        ok = qb::agent::WriteRecord(*m_pFile, Traits::RecLayout(), rec);
    }
    Traits::Log(AgentLogEvent::TraceOut, "SaveRecToFile_", 0);
    return ok;
}

template <class Traits>
bool CxAgentConnector<Traits>::SaveToFile(const char* fileName) {
    const char* name = fileName && *fileName ? fileName : this->m_szFileName;
    Traits::Log(AgentLogEvent::FileSaveStart, name, 0);
    std::string path = this->WorkPath(name);
    if (path.empty()) {
        Traits::Log(AgentLogEvent::SaveOpenFailed, path.c_str(), 0);
        return false;
    }
    Traits::Log(AgentLogEvent::FileCount, nullptr, static_cast<int32_t>(m_pRecList->GetCount()));
    // The records are put together in memory and written with one write,
    // into a file only its owner may read (it holds every record).
    std::string bytes;
    bytes.reserve(static_cast<size_t>(m_pRecList->GetCount()) * Traits::RecLayout().minBytes * 2 + 4);
    qb::agent::AppendCount(bytes, static_cast<int32_t>(m_pRecList->GetCount()));
    m_pOut = &bytes;
    bool ok = true;
    for (void* p = m_pRecList->GetFirst(); p && ok; p = m_pRecList->GetNext()) ok = SaveRecToFile_(static_cast<Rec*>(p));
    m_pOut = nullptr;
    ok = ok && qb::fs::ReplaceOwnerOnlyFile(path, bytes);
    if (!ok) {
        Traits::Log(AgentLogEvent::SaveFailed, path.c_str(), 0);
        qb::fs::RemoveFile(path);
        return false;
    }
    Traits::Log(AgentLogEvent::FileSaved, nullptr, 0);
    return true;
}

template <class Traits>
bool CxAgentConnector<Traits>::LoadFromFile(const char* fileName) {
    const char* name = fileName && *fileName ? fileName : this->m_szFileName;
    Traits::Log(AgentLogEvent::FileLoadStart, name, 0);
    std::string path = this->WorkPath(name);
    if (path.empty() || !m_pFile->Open(path.c_str(), "rb")) {
        Traits::Log(AgentLogEvent::LoadOpenFailed, path.c_str(), 0);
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
    qb::agent::ByteCursor cursor(bytes.data(), bytes.size());
    m_pCursor = &cursor;
    int32_t count = 0;
    ok = ok && qb::agent::ReadRecordCount(cursor, Traits::RecLayout(), &count);
    if (ok) Traits::Log(AgentLogEvent::FileCount, nullptr, count);
    // The file is taken whole or not at all: its records must end exactly
    // where it ends (a count set lower, a length set shorter leave bytes).
    for (int32_t i = 0; i < count && ok; ++i) {
        // Every field of the record is read from the file; a text slot holds
        // its text and the NUL, and nothing reads beyond that. The common
        // record made from it is listed as it is (no copy).
        Rec* rec = static_cast<Rec*>(std::malloc(sizeof(Rec)));
        ok = rec && LoadRecFromFile_(rec);
        if (ok) {
            Header::OnLoaded(*rec);
            CommRec* comm = static_cast<CommRec*>(std::calloc(1, sizeof(CommRec)));
            if (comm) Traits::ToCommRec(*rec, *comm);
            CommRec* listed = comm ? m_pDataMgr->AdoptRec(comm) : nullptr;
            if (!listed) std::free(comm);
            ok = listed && m_pRecList->Add(rec);
            if (ok) {
                listed->pBlob = rec;
                listed->dwBlobSize = 0;
            } else if (listed) {
                m_pDataMgr->DelRec(listed);
            }
        }
        if (!ok) std::free(rec);
    }
    ok = ok && cursor.Remaining() == 0;
    m_pCursor = nullptr;
    m_pFile->Close();
    if (!ok) {
        // Nothing of a damaged file is kept.
        m_pDataMgr->ClearAll();
        FreeRecords_();
        Traits::Log(AgentLogEvent::Damaged, path.c_str(), 0);
        return false;
    }
    Traits::Log(AgentLogEvent::FileLoaded, nullptr, 0);
    return true;
}
