/*
 * Names the exchange files and agent program of the four MAPI data types, and starts agent runs
 * with parameters taken from the connector's members. The constructor sets the names and the work
 * folder; InvokeAgent_ then builds a fresh parameter list for each run, so the operation and any
 * changed path or debug setting must be in place before it is called.
 */
#include "common/mapi/CxMAPIComm.h"

#include "common/misc/WinUtil.h"

const tagCxMAPINames kMAPIAddrNames{"MAPIAddr.dat", "MAPIAddrErr.dat", "MAPIAddrStatus.dat",
                                    "MAPIAddrParam.dat", "Torvane.MapiAddrAgent.exe", "common/mapi/CxMAPIAddr", nullptr};
const tagCxMAPINames kMAPIDateNames{"MAPIDate.dat", "MAPIDateErr.dat", "MAPIDateStatus.dat",
                                    "MAPIDateParam.dat", "Torvane.MapiDateAgent.exe", "common/mapi/CxMAPIDate", nullptr};
const tagCxMAPINames kMAPITaskNames{"MAPITask.dat", "MAPITaskErr.dat", "MAPITaskStatus.dat",
                                    "MAPITaskParam.dat", "Torvane.MapiTaskAgent.exe", "common/mapi/CxMAPITask", nullptr};
const tagCxMAPINames kMAPINoteNames{"MAPINote.dat", "MAPINoteErr.dat", "MAPINoteStatus.dat",
                                    "MAPINoteParam.dat", "Torvane.MapiNoteAgent.exe", "common/mapi/CxMAPINote", nullptr};

// Only a reference to names is kept, so the object passed in must outlive the connector, as the
// constants above do.
CxMAPIBaseUtil::CxMAPIBaseUtil(const tagCxMAPINames& names) : m_szAgentText1{}, m_szAgentText2{}, m_names(names) {
    SetMovesProgramLog_(true);
    SetNames_(names);
    // Zeroed first, so the buffer is a valid empty string until a folder is written to it.
    char folder[MAX_PATH] = {};
    GetModuleFolder(nullptr, folder);
    SetTempFilePath(folder);
}

void CxMAPIBaseUtil::BuildParams(CxMAPIParamParser& params) const {
    params.SetText(MAPI_KEY_TEXT1, m_szAgentText1);
    params.SetText(MAPI_KEY_TEXT2, m_szAgentText2);
    params.SetText(MAPI_KEY_DATAFILE, m_szFileName);
    params.SetText(MAPI_KEY_WORKFOLDER, m_szTempFilePath);
    params.SetTextInt(MAPI_KEY_OPERATION, m_nOperation);
    params.SetText(MAPI_KEY_ERRORFILE, m_szErrorFile);
    params.SetText(MAPI_KEY_STATUSFILE, m_szStatusFile);
    params.SetText(MAPI_KEY_LOGFOLDER, m_szDebugPath);
    params.SetText(MAPI_KEY_LOGFILE, m_szDebugFile);
    params.SetTextInt(MAPI_KEY_LOGLEVEL, m_nDebugLevel);
    // Reduced to exactly 1 or 0, the two values this key may carry.
    params.SetTextInt(MAPI_KEY_LOGSWITCH, m_bDebug ? 1 : 0);
}

AgentRunResult CxMAPIBaseUtil::InvokeAgent_(CxMAPIDataReader& runner) {
    CxMAPIParamParser params;
    BuildParams(params);
    return RunAgent_(params, runner, m_names.pszProgram);
}
