// The base connector of the agent exchange: exchange file names, the agent's
// log settings, the dirty and error state, the error-file reading and one
// agent run. The MAPI connectors derive from it through CxMAPIBaseUtil; the
// Google, ACT! and Lotus Notes connectors derive from it through their own
// base (CxGAppBaseUtil, CxACTBaseUtil, CxLNBaseUtil), adding their account
// texts and key tables.
//
// Exchange files, all in the work folder:
//   parameter file  written before each run (owner-only), deleted as soon as
//                   the agent has ended;
//   data file       written by the agent on a load, by the connector before a
//                   submit; deleted before every load run;
//   error file      INI, section "Error", "Error.Count" and "Error.%d";
//                   deleted before every run, written by the agent when it
//                   ends: a run that leaves none has failed;
//   status file     one line the agent rewrites; deleted before every run.
// A stale file is never read as the current result.
//
// A load or submit is one run with an identity of its own: it holds the run
// lock of its data type in the work folder (common/agent/CxAgentRunLock.h)
// from its first file to its last, its agent ends when the program ends, and
// when it ends none of its exchange files is left (data, parameter, status,
// error and run-state files). What a run of a dead program left is cleared
// before the first run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/agent/CxAgentDataReader.h"
#include "common/agent/CxAgentParamParser.h"
#include "common/misc/CxList.h"
#include "platform/win/strutil.h"

// The exchange names of one data type of one family.
struct tagCxAgentNames {
    const char* pszDataFile;
    const char* pszErrorFile;     // null: the agent is given none
    const char* pszStatusFile;    // null: the agent is given none
    const char* pszParamFile;
    const char* pszProgram;       // the agent program's file name
    const char* pszLogSource;     // source named in log lines
    const char* pszRunStateFile;  // null: the family has none
};

namespace qb::agent {
class RunLock;
}

class CxAgentBaseUtil {
public:
    CxAgentBaseUtil();
    // The base ClearAll (the status and error files are deleted), then the
    // reference list is freed.
    virtual ~CxAgentBaseUtil();
    CxAgentBaseUtil(const CxAgentBaseUtil&) = delete;
    CxAgentBaseUtil& operator=(const CxAgentBaseUtil&) = delete;

    // Base forms: LoadAll true; ClearAll empties the reference list (freeing
    // its items), deletes the status and error files, true; SubmitChanges
    // returns the valid flag.
    virtual bool LoadAll();
    virtual bool ClearAll();
    virtual bool SubmitChanges();

    // A null or empty text empties the field; otherwise up to 255 characters
    // are kept.
    void SetTempFilePath(const char* folder);
    void SetFileName(const char* name);
    void SetParamFile(const char* name);
    void SetErrorFile(const char* name);
    void SetStatusFile(const char* name);
    // The agent log folder; where the connector says so (the MAPI
    // connectors), the program's own debug log moves there too.
    void SetDebugPath(const char* folder);
    void SetDebugLevel(int32_t level);
    void EnableDebug(bool on);
    void SetIncludeSubFolders(bool on) { m_bIncludeSubFolders = on; }

    bool HasError() const;
    const char* GetLastErrorMsg() const;

    const char* GetTempFilePath() const { return m_szTempFilePath; }
    const char* GetFileName() const { return m_szFileName; }
    const char* GetParamFile() const { return m_szParamFile; }
    const char* GetErrorFile() const { return m_szErrorFile; }
    const char* GetStatusFile() const { return m_szStatusFile; }
    const char* GetDebugPath() const { return m_szDebugPath; }
    const char* GetDebugFile() const { return m_szDebugFile; }
    int32_t GetDebugLevel() const { return m_nDebugLevel; }
    bool IsDebugEnabled() const { return m_bDebug; }
    bool GetIncludeSubFolders() const { return m_bIncludeSubFolders; }
    bool IsDirty() const;
    int32_t GetOperation() const { return m_nOperation; }

    // The full path of a file in the work folder; empty when the work folder
    // or the name is empty.
    std::string WorkPath(const char* name) const;

    // Operations.
    static constexpr int32_t kLoad = 1;
    static constexpr int32_t kSubmit = 2;

protected:
    void _ResetErrorInfo();
    // Reads the error file: "Error.Count" n of section "Error"; when n > 0 the
    // text of "Error.%d" with n (up to 1023 characters) becomes the last error
    // and the flag is set, otherwise both are cleared. A missing file reads as
    // count 0.
    void _UpdateErrorInfo();
    // Sets the error flag with a text of the connector's own.
    void SetError_(const char* text);

    // One agent run of the current operation: refuses an empty work folder;
    // ends a late agent of the runner's earlier run; deletes the error and
    // status files (and the data file before a load);
    // writes the parameter list to the parameter file; resets the error
    // state; has the runner start the agent program and wait; then reads the
    // error file. A parameter file that cannot be written, an agent that
    // cannot be started, one still running at the time-out (ended by the
    // runner) and one ended by a signal set the error flag and text instead;
    // so does one that ended with status 0 without leaving its error file
    // (NoResult). After a non-zero exit status the agent's own error text
    // is taken when it left one. Returns the runner's result (None when
    // nothing was started); only Finished is a run that did its work.
    AgentRunResult RunAgent_(CxAgentParamParser& params, CxAgentDataReader& runner, const char* program);

    // A load or submit runs between EnterRun_ and LeaveRun_ (nested pairs
    // share the outer one): Enter takes the run lock of the data type,
    // waiting up to waitMs for another program's run, and false (with the
    // error set and logged) when it cannot; Leave deletes the exchange files
    // that are left and gives up the lock.
    bool EnterRun_(uint32_t waitMs);
    void LeaveRun_();
    // The exchange files of a run, names in the work folder: the data,
    // parameter, error, status and run-state files; a family adds its own.
    virtual void ExchangeFiles_(std::vector<std::string>* names) const;

    // Asks a running agent to stop through its run-state file (section
    // "Status": when "Running" is not 0, "Stop" = 1 is written). The Google,
    // ACT! and Lotus Notes connectors call it from their destructors.
    void ForceStop_(const char* runStateFile);

    // Sets the data, error, status and parameter file names of a data type
    // (a null name empties its field) and the run-state file the runner asks
    // a late agent to stop through.
    void SetNames_(const tagCxAgentNames& names);

    // Copies a setter's text into its field (cut to the field); a null or
    // empty text empties it. Families use it for their account texts.
    template <size_t N>
    static void SetField_(char (&field)[N], const char* text) {
        if (!text || !*text) {
            field[0] = '\0';
            return;
        }
        qb::CopyText(field, text);
    }

    // Whether SetDebugPath also moves the program's own debug log.
    void SetMovesProgramLog_(bool on) { m_bMovesProgramLog = on; }

    bool m_bValid;
    bool m_bDirty;
    bool m_bError;
    CxList* m_pRefList;
    char m_szTempFilePath[256];
    char m_szFileName[256];
    char m_szParamFile[256];
    char m_szErrorFile[256];
    char m_szStatusFile[256];
    char m_szLastError[1024];
    char m_szDebugPath[256];
    char m_szDebugFile[256];
    int32_t m_nDebugLevel;
    bool m_bDebug;
    bool m_bIncludeSubFolders;
    int32_t m_nOperation;
    bool m_bMovesProgramLog;
    const char* m_pszRunStateFile = nullptr;
    qb::agent::RunLock* m_pRunLock = nullptr;
    int m_nRunDepth = 0;
};
