// The connectors of both sides behind the sync engine's side interface, for
// the convergence tests: the Palm Desktop facades, the Outlook object-model
// utilities and the MAPI agent connectors, wrapped the way the Outlook /
// Palm Desktop program wraps them (Palm Desktop and MAPI writes wait for the
// submit, object-model writes go to Outlook at once). The tests keep these
// until the program's own adapters are shared code they can use instead.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/forms/core/SyncPorts.h"

namespace convtest {

using qb::core::SideConnector;
using qb::core::SubmitResult;

// A Palm Desktop facade loaded by user.
template <class Facade, class Rec, class Mgr>
class PalmSide : public SideConnector<Rec, Mgr> {
public:
    explicit PalmSide(int32_t user) : m_user(user) {}
    Mgr* Manager() override { return m_facade.GetCommMgr(); }
    bool Load() override { return m_facade.LoadByUser(m_user); }
    bool SyncRecord(Rec* rec) override { return m_facade.SyncRecord(rec); }
    bool AddRecord(Rec* rec) override { return m_facade.AddRecord(rec); }
    bool UpdateRecord(Rec* rec, int index) override { return m_facade.UpdateRecord(rec, index); }
    bool DefersWrites() const override { return true; }
    SubmitResult SubmitChanges() override { return SubmitResult{m_facade.SubmitChanges(), {}}; }
    void* Native() override { return &m_facade; }
    Facade& facade() { return m_facade; }

private:
    Facade m_facade;
    int32_t m_user;
};

// An Outlook object-model utility: every write goes to Outlook at once; an
// added record goes into the manager with the new Outlook item, the other
// side's record keeps its own attachment.
template <class Util, class Rec, class Mgr>
class OutlookSide : public SideConnector<Rec, Mgr> {
public:
    Mgr* Manager() override { return m_util.GetDataMgr(); }
    bool Load() override { return m_util.LoadAll(); }
    bool SyncRecord(Rec* rec) override { return m_util.SyncRecord(rec); }
    bool AddRecord(Rec* rec) override {
        Rec copy;
        std::memcpy(static_cast<void*>(&copy), rec, sizeof copy);
        if (!m_util.AddRecord(&copy)) return false;
        Mgr* mgr = m_util.GetDataMgr();
        bool added = mgr && mgr->AddRec(&copy) != nullptr;
        if (copy.pBlob && copy.dwBlobSize) std::free(copy.pBlob);
        return added;
    }
    bool UpdateRecord(Rec* rec, int index) override {
        if (!m_util.UpdateRecord(rec, index)) return false;
        if (Mgr* mgr = m_util.GetDataMgr()) mgr->UpdateRec(rec, index);
        return true;
    }
    bool DefersWrites() const override { return false; }
    SubmitResult SubmitChanges() override { return {}; }
    void* Native() override { return &m_util; }
    Util& util() { return m_util; }

private:
    Util m_util;
};

// A MAPI agent connector: writes are queued and the agent runs at the submit.
template <class Conn, class Rec, class Mgr>
class MapiSide : public SideConnector<Rec, Mgr> {
public:
    explicit MapiSide(const std::string& folder) {
        m_conn.SetTempFilePath(folder.c_str());
        m_conn.SetDebugPath(folder.c_str());
    }
    Mgr* Manager() override { return m_conn.GetDataMgr(); }
    bool Load() override { return m_conn.LoadAll() && !m_conn.HasError(); }
    std::string LastError() const override { return m_conn.HasError() ? m_conn.GetLastErrorMsg() : ""; }
    bool SyncRecord(Rec* rec) override { return m_conn.SyncRecord(rec, false); }
    bool AddRecord(Rec* rec) override { return m_conn.AddRecord(rec, false); }
    bool UpdateRecord(Rec* rec, int index) override { return m_conn.UpdateRecord(rec, index, false); }
    bool DefersWrites() const override { return true; }
    SubmitResult SubmitChanges() override {
        bool ok = m_conn.SubmitChanges();
        if (m_conn.HasError()) return SubmitResult{false, m_conn.GetLastErrorMsg()};
        return SubmitResult{ok, {}};
    }
    Conn& conn() { return m_conn; }

private:
    Conn m_conn;
};

}  // namespace convtest
