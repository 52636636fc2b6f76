// The side adapter of every connector that is served by an agent program
// (the MAPI agents now; the Google, ACT! and Lotus Notes agents alike):
// writes are queued in the connector and one agent run submits them at the
// end of a pass; loads and submits run the agent, whose status file the wait
// window shows.
//
// Conn is the connector class of one family and data type (CxMAPIAddrUtil,
// ...). It works in the program's data folder, logs there at the program's
// level (read again before every agent run, so a change of the debug options
// reaches the next run), and includes sub-folders where the settings say so.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "common/forms/core/SyncPorts.h"
#include "common/forms/sides/SideSettings.h"
#include "common/misc/AppData.h"

namespace qb::core {

template <class Conn, class Rec, class Mgr>
class AgentSide : public SideConnector<Rec, Mgr> {
public:
    explicit AgentSide(const SideSettings& s) : m_s(s) {
        char folder[MAX_PATH] = "";
        GetAppDataDir(folder, sizeof folder);
        m_conn.SetTempFilePath(folder);
        m_conn.SetDebugPath(folder);
        m_conn.SetIncludeSubFolders(s.subFolder && *s.subFolder != 0);
        ApplyLog();
    }
    Mgr* Manager() override { return m_conn.GetDataMgr(); }
    bool Load() override {
        BeforeRun();
        return m_conn.LoadAll() && !m_conn.HasError();
    }
    std::string LastError() const override { return m_conn.HasError() ? m_conn.GetLastErrorMsg() : ""; }
    bool SyncRecord(Rec* rec) override { return m_conn.SyncRecord(rec, false); }
    bool AddRecord(Rec* rec) override { return m_conn.AddRecord(rec, false); }
    bool UpdateRecord(Rec* rec, int index) override { return m_conn.UpdateRecord(rec, index, false); }
    bool DefersWrites() const override { return true; }
    SubmitResult SubmitChanges() override {
        BeforeRun();
        bool ok = m_conn.SubmitChanges();
        if (m_conn.HasError()) return SubmitResult{false, m_conn.GetLastErrorMsg()};
        return SubmitResult{ok, {}};
    }
    void* Native() override { return &m_conn; }
    std::string StatusFile() const override { return m_conn.WorkPath(m_conn.GetStatusFile()); }
    Conn& connector() { return m_conn; }

protected:
    // What every agent run takes from the settings; a family with an account
    // hands its login here too.
    virtual void BeforeRun() { ApplyLog(); }
    const SideSettings& Settings() const { return m_s; }
    // Hands the account (user) and the password of the settings to the
    // connector; the copy of the password is wiped.
    void HandLogin() {
        m_conn.SetUserName(m_s.account.Text().c_str());
        std::string password = m_s.password.Text();
        m_conn.SetPassword(password.c_str());
        std::fill(password.begin(), password.end(), '\0');
    }

    Conn m_conn;

private:
    void ApplyLog() {
        m_conn.SetDebugLevel(m_s.logLevel ? *m_s.logLevel : 0);
        m_conn.EnableDebug(m_s.enableDebug && *m_s.enableDebug != 0);
    }

    SideSettings m_s;
};

// The factory a side description takes for an agent-based data type.
template <class Conn, class Rec, class Mgr>
std::unique_ptr<SideConnector<Rec, Mgr>> MakeAgentSide(const SideSettings& s) {
    return std::make_unique<AgentSide<Conn, Rec, Mgr>>(s);
}

}  // namespace qb::core
