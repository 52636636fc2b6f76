#include "common/agent/CxAgentBaseUtil.h"

#include <cstdlib>
#include <string>

#include "common/agent/CxAgentRunLock.h"
#include "common/agent/CxAgentRunState.h"
#include "common/misc/CxDebugUtil.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"

namespace {

// Deletes the files of those names in the connector's work folder.
void RemoveFiles(const CxAgentBaseUtil& conn, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::string path = conn.WorkPath(name.c_str());
        if (!path.empty()) qb::fs::RemoveFile(path);
    }
}

}  // namespace

CxAgentBaseUtil::CxAgentBaseUtil()
    : m_bValid(false),
      m_bDirty(true),
      m_bError(false),
      m_pRefList(new CxList),
      m_szTempFilePath{},
      m_szFileName{},
      m_szParamFile{},
      m_szErrorFile{},
      m_szStatusFile{},
      m_szLastError{},
      m_szDebugPath{},
      m_szDebugFile("appdebug.log"),
      m_nDebugLevel(3),
      m_bDebug(false),
      m_bIncludeSubFolders(false),
      m_nOperation(0),
      m_bMovesProgramLog(false) {}

CxAgentBaseUtil::~CxAgentBaseUtil() {
    CxAgentBaseUtil::ClearAll();
    delete m_pRefList;
    delete m_pRunLock;
}

void CxAgentBaseUtil::ExchangeFiles_(std::vector<std::string>* names) const {
    for (const char* name : {m_szFileName, m_szParamFile, m_szErrorFile, m_szStatusFile, m_pszRunStateFile}) {
        if (name && *name) names->emplace_back(name);
    }
}

bool CxAgentBaseUtil::EnterRun_(uint32_t waitMs) {
    if (m_nRunDepth++ > 0) return true;
    if (!m_pRunLock) m_pRunLock = new qb::agent::RunLock;
    std::vector<std::string> names;
    ExchangeFiles_(&names);
    std::string error;
    if (!m_pRunLock->Acquire(qb::agent::RunLockPath(m_szTempFilePath, m_szFileName), names, waitMs, &error)) {
        --m_nRunDepth;
        SetError_(error.c_str());
        QB_LOG(0, "%s", error.c_str());
        return false;
    }
    // With the lock held no other run has files out: whatever is at the
    // names is stale (a "running" state no agent will end, a link planted at
    // a name) and goes before this run writes anything.
    RemoveFiles(*this, names);
    return true;
}

void CxAgentBaseUtil::LeaveRun_() {
    if (m_nRunDepth <= 0 || --m_nRunDepth > 0) return;
    // Nothing of the run stays behind: what the program has not deleted yet
    // (the results were read) goes now.
    std::vector<std::string> names;
    ExchangeFiles_(&names);
    RemoveFiles(*this, names);
    if (m_pRunLock) m_pRunLock->Release();
}



bool CxAgentBaseUtil::LoadAll() { return true; }

bool CxAgentBaseUtil::SubmitChanges() { return m_bValid; }

bool CxAgentBaseUtil::ClearAll() {
    if (m_pRefList) m_pRefList->RemoveAll(true);
    std::string status = WorkPath(m_szStatusFile);
    std::string error = WorkPath(m_szErrorFile);
    if (!status.empty()) qb::fs::RemoveFile(status);
    if (!error.empty()) qb::fs::RemoveFile(error);
    return true;
}

void CxAgentBaseUtil::SetTempFilePath(const char* folder) { SetField_(m_szTempFilePath, folder); }
void CxAgentBaseUtil::SetFileName(const char* name) { SetField_(m_szFileName, name); }
void CxAgentBaseUtil::SetParamFile(const char* name) { SetField_(m_szParamFile, name); }
void CxAgentBaseUtil::SetErrorFile(const char* name) { SetField_(m_szErrorFile, name); }
void CxAgentBaseUtil::SetStatusFile(const char* name) { SetField_(m_szStatusFile, name); }

// Out of line, so that a shared library built on this class (the Notes
// access library) exports them with the rest of its classes.
void CxAgentBaseUtil::SetDebugLevel(int32_t level) { m_nDebugLevel = level; }
void CxAgentBaseUtil::EnableDebug(bool on) { m_bDebug = on; }
bool CxAgentBaseUtil::HasError() const { return m_bError; }
const char* CxAgentBaseUtil::GetLastErrorMsg() const { return m_szLastError; }
bool CxAgentBaseUtil::IsDirty() const { return m_bDirty; }

void CxAgentBaseUtil::SetDebugPath(const char* folder) {
    SetField_(m_szDebugPath, folder);
    if (m_bMovesProgramLog) GetDebugUtil().SetDebugPath(m_szDebugPath);
}

std::string CxAgentBaseUtil::WorkPath(const char* name) const {
    if (!m_szTempFilePath[0] || !name || !*name) return {};
    return qb::fs::Join(m_szTempFilePath, name);
}

void CxAgentBaseUtil::_ResetErrorInfo() {
    m_bError = false;
    m_szLastError[0] = '\0';
}

void CxAgentBaseUtil::SetError_(const char* text) {
    m_bError = true;
    qb::CopyText(m_szLastError, text ? text : "");
}

void CxAgentBaseUtil::_UpdateErrorInfo() {
    std::string path = WorkPath(m_szErrorFile);
    int count = path.empty() ? 0 : static_cast<int>(GetPrivateProfileIntA("Error", "Error.Count", 0, path.c_str()));
    if (count <= 0) {
        _ResetErrorInfo();
        return;
    }
    char key[32];
    std::snprintf(key, sizeof key, "Error.%d", count);
    GetPrivateProfileStringA("Error", key, "", m_szLastError, sizeof m_szLastError, path.c_str());
    m_bError = true;
}

AgentRunResult CxAgentBaseUtil::RunAgent_(CxAgentParamParser& params, CxAgentDataReader& runner,
                                          const char* program) {
    _ResetErrorInfo();
    if (!m_szTempFilePath[0]) {
        SetError_("The work folder of the agent exchange is not set.");
        QB_LOG(0, "%s", m_szLastError);
        return AgentRunResult::None;
    }
    // A late agent of an earlier run is ended before anything is written: it
    // would otherwise write results into this run's files.
    runner.Stop();
    // What a killed agent or program left half-written holds records.
    qb::fs::RemoveTempLeftovers(m_szTempFilePath);
    // Results of an earlier run must never pass for this run's.
    for (const char* name : {m_szErrorFile, m_szStatusFile}) {
        std::string path = WorkPath(name);
        if (!path.empty()) qb::fs::RemoveFile(path);
    }
    if (m_nOperation == kLoad) {
        std::string data = WorkPath(m_szFileName);
        if (!data.empty()) qb::fs::RemoveFile(data);
    }

    std::string paramPath = WorkPath(m_szParamFile);
    if (paramPath.empty() || !params.SaveToFile(paramPath.c_str())) {
        std::string text = "Cannot write the agent parameter file: " + paramPath;
        SetError_(text.c_str());
        QB_LOG(0, "%s", text.c_str());
        if (!paramPath.empty()) qb::fs::RemoveFile(paramPath);
        return AgentRunResult::None;
    }

    runner.SetTempFilePath(m_szTempFilePath);
    runner.SetProgramName(program);
    runner.SetParamFile(m_szParamFile);
    runner.SetFileName(m_szFileName);
    runner.SetRunStateFile(m_pszRunStateFile ? m_pszRunStateFile : "");
    // The run's record names its agent, so that it is ended should the
    // program die in the run.
    qb::agent::RunLock* lock = m_pRunLock && m_pRunLock->Held() ? m_pRunLock : nullptr;
    runner.SetOnStarted([lock](int pid) {
        if (lock) lock->SetAgent(pid);
    });
    runner.Run();
    runner.SetOnStarted(nullptr);

    AgentRunResult result = runner.GetLastResult();
    const std::string errorPath = WorkPath(m_szErrorFile);
    switch (result) {
    case AgentRunResult::Finished:
        // The agent writes its error file as the last thing it does, after
        // its store has committed or rolled back: without it the run did not
        // end the way the agent meant to end it.
        if (!errorPath.empty() && !qb::fs::FileExists(errorPath)) {
            std::string text = std::string("The agent program ") + program + " ended without writing its result (" +
                               errorPath + " is missing).";
            SetError_(text.c_str());
            QB_LOG(0, "%s", text.c_str());
            return AgentRunResult::NoResult;
        }
        _UpdateErrorInfo();
        break;
    case AgentRunResult::ExitFailed:
        // The agent's own word, when it left one, says more than its status.
        _UpdateErrorInfo();
        if (!m_bError) SetError_(runner.GetLastError().c_str());
        break;
    default:
        SetError_(runner.GetLastError().c_str());
        break;
    }
    return result;
}

void CxAgentBaseUtil::ForceStop_(const char* runStateFile) { qb::agent::RequestStop(WorkPath(runStateFile)); }

void CxAgentBaseUtil::SetNames_(const tagCxAgentNames& names) {
    SetFileName(names.pszDataFile);
    SetErrorFile(names.pszErrorFile);
    SetStatusFile(names.pszStatusFile);
    SetParamFile(names.pszParamFile);
    m_pszRunStateFile = names.pszRunStateFile;
}
