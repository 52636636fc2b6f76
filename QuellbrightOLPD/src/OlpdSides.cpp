/*
 * Puts Palm Desktop facades, Outlook object-model utilities and MAPI agents behind one connector
 * interface, chosen by side number and OLMode. Load fills the record manager that the wrapped
 * object exposes, and the sync passes then add and update records through the connector. Palm
 * Desktop and MAPI changes wait for SubmitChanges, while object-model writes take effect at once.
 * Native hands out the wrapped object untyped, or null for MAPI, and the mapping and detail code
 * casts it back, so the cast must match the connector that was made. AppSettings is shared by them
 * all: Palm Desktop sources are read through pointers at load time, other values are copied when a
 * connector is built.
 */
#include "QuellbrightOLPD/src/OlpdSides.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/OlpdDetail.h"
#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "common/misc/AppData.h"
#include "common/outlook/OlAddr.h"
#include "common/outlook/OlDate.h"
#include "common/outlook/OlNote.h"
#include "common/outlook/OlTask.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"

namespace {

using qb::core::SideConnector;
using qb::core::SubmitResult;

// What the settings say about one Palm Desktop data type.
struct PalmSource {
    // These point into AppSettings and are read at load time, so a file or user picked in the
    // options dialog counts from the next Load without a new connector.
    const uint8_t* useFile;
    const char* fileName;
    // Read when *useFile is zero; otherwise fileName decides.
    const int32_t* userID;
};

// A Palm Desktop facade: changes stay in memory until SubmitChanges writes
// the store.
template <class Facade, class Rec, class Mgr>
class PalmSide : public SideConnector<Rec, Mgr> {
public:
    // The beforeLoad hook is optional. Contacts use it to pass on the swap-names setting.
    PalmSide(PalmSource source, std::function<void(Facade&)> beforeLoad = {})
        : m_source(source), m_beforeLoad(std::move(beforeLoad)) {}
    Mgr* Manager() override { return m_facade.GetCommMgr(); }
    bool Load() override {
        // Runs on each load rather than once at construction, so the facade has the current
        // setting before it reads any record.
        if (m_beforeLoad) m_beforeLoad(m_facade);
        if (*m_source.useFile) return m_facade.LoadFromFile(m_source.fileName);
        return m_facade.LoadByUser(*m_source.userID);
    }
    bool SyncRecord(Rec* rec) override { return m_facade.SyncRecord(rec); }
    bool AddRecord(Rec* rec) override { return m_facade.AddRecord(rec); }
    bool UpdateRecord(Rec* rec, int index) override { return m_facade.UpdateRecord(rec, index); }
    bool DefersWrites() const override { return true; }
    // A failed load, save or database write names the store and the reason.
    std::string LastError() const override { return m_facade.GetLastError(); }
    SubmitResult SubmitChanges() override {
        // The error text is fetched right after a failure; on success the result carries an empty
        // text.
        const bool ok = m_facade.SubmitChanges();
        return SubmitResult{ok, ok ? std::string() : m_facade.GetLastError()};
    }
    // Points at the facade, not at this connector, so it must be cast back to Facade. It is valid
    // as long as the connector lives.
    void* Native() override { return &m_facade; }
    Facade& facade() { return m_facade; }

private:
    Facade m_facade;
    PalmSource m_source;
    std::function<void(Facade&)> m_beforeLoad;
};

// An Outlook object-model utility: every write goes to Outlook at once.
template <class Util, class Rec, class Mgr>
class OutlookSide : public SideConnector<Rec, Mgr> {
public:
    Mgr* Manager() override { return m_util.GetDataMgr(); }
    bool Load() override { return m_util.LoadAll(); }
    bool SyncRecord(Rec* rec) override { return m_util.SyncRecord(rec); }
    // The utility attaches the new Outlook item to the record it is given:
    // it gets a copy, which goes into the manager with that item, and the
    // other side's record keeps its own attachment.
    bool AddRecord(Rec* rec) override {
        Rec copy;
        // A byte copy, which requires Rec to be plain data. Until the utility attaches the new
        // item, copy.pBlob is the caller's own pointer, so the failure path below returns without
        // freeing it.
        std::memcpy(static_cast<void*>(&copy), rec, sizeof copy);
        if (!m_util.AddRecord(&copy)) return false;
        Mgr* mgr = m_util.GetDataMgr();
        // The item is already in Outlook at this point, so false from here on means that the
        // manager did not take the record.
        bool added = mgr && mgr->AddRec(&copy) != nullptr;
        // Releases the attachment made for the copy, once the manager has been given the record.
        // It must have been allocated with malloc or a relative.
        if (copy.pBlob && copy.dwBlobSize) std::free(copy.pBlob);
        return added;
    }
    // The manager's record then holds what was written (the contact and
    // calendar utilities leave their manager as it was).
    bool UpdateRecord(Rec* rec, int index) override {
        // Outlook is written first; if that fails, the manager is left untouched and still matches
        // the store.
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

// A MAPI agent connector: changes are queued and the agent runs once per pass.
template <class Conn, class Rec, class Mgr>
class MapiSide : public SideConnector<Rec, Mgr> {
public:
    // The settings are copied into the agent connector here and not read again by this class, so a
    // later change of subfolder, log level or debug switch does not reach an existing object by
    // itself.
    MapiSide() {
        // Starts as an empty string, so the paths are still terminated text if GetAppDataDir
        // writes nothing. Temporary and debug files share the one folder.
        char folder[MAX_PATH] = "";
        GetAppDataDir(folder, sizeof folder);
        m_conn.SetTempFilePath(folder);
        m_conn.SetDebugPath(folder);
        m_conn.SetIncludeSubFolders(AppSettings.SubFolder != 0);
        m_conn.SetDebugLevel(AppSettings.LogLevel);
        m_conn.EnableDebug(AppSettings.EnableDebug != 0);
    }
    Mgr* Manager() override { return m_conn.GetDataMgr(); }
    // A true result from LoadAll is not enough: an error recorded by the agent also makes the load
    // fail.
    bool Load() override { return m_conn.LoadAll() && !m_conn.HasError(); }
    std::string LastError() const override { return m_conn.HasError() ? m_conn.GetLastErrorMsg() : ""; }
    bool SyncRecord(Rec* rec) override { return m_conn.SyncRecord(rec, false); }
    bool AddRecord(Rec* rec) override { return m_conn.AddRecord(rec, false); }
    bool UpdateRecord(Rec* rec, int index) override { return m_conn.UpdateRecord(rec, index, false); }
    bool DefersWrites() const override { return true; }
    SubmitResult SubmitChanges() override {
        bool ok = m_conn.SubmitChanges();
        // A recorded error outranks the return value: ok true with an error set still gives false
        // and the message. Without a recorded error, ok is passed on with an empty text.
        if (m_conn.HasError()) return SubmitResult{false, m_conn.GetLastErrorMsg()};
        return SubmitResult{ok, {}};
    }
    // There is no object-model utility to hand out, and ApplyCustomLabels relies on this null to
    // leave the agents alone.
    void* Native() override { return nullptr; }

private:
    Conn m_conn;
};

using PalmAddrSide = PalmSide<PmAddrInfo, tagCommAddrRec, CommAddrMgr>;
using OutlookAddrSide = OutlookSide<OlAddrUtil, tagCommAddrRec, CommAddrMgr>;

}  // namespace

// Side 0 is Palm Desktop, any other number Outlook. For contacts just OLMode 1 selects the object
// model; other values lead to the MAPI agents.
std::unique_ptr<qb::core::AddrConnector> OlpdSideFactory::MakeAddr(int side) {
    if (side == 0)
        return std::make_unique<PalmAddrSide>(
            PalmSource{&AppSettings.UseAddrFile, AppSettings.AddrFileName, &AppSettings.PDAddrUserID},
            [](PmAddrInfo& f) { f.SetSwapNames(AppSettings.AddrSwapName != 0); });
    if (AppSettings.OLMode == 1) {
        auto s = std::make_unique<OutlookAddrSide>();
        s->util().SetIncludeSubFolders(AppSettings.SubFolder != 0);
        // Gives ten slots a default label, "Custom 1" for slot 0 up to "Custom 10" for slot 9.
        // ApplyCustomLabels later replaces slots 0 to 8 with the user's labels.
        for (int slot = 0; slot < 10; ++slot) {
            // The longest label, "Custom 10", takes 10 bytes with its terminator.
            char label[16];
            std::snprintf(label, sizeof label, "Custom %d", slot + 1);
            s->util().SetMappedCustomLabel(slot, label);
        }
        return s;
    }
    return std::make_unique<MapiSide<CxMAPIAddrUtil, tagCommAddrRec, CommAddrMgr>>();
}

// The fallback is the reverse of the other types: the calendar takes the agents for OLMode 2 and
// the object model otherwise. With OLMode 0, contacts would use MAPI and the calendar the object
// model. ObjectModel in OlpdSpec.cpp states the same rule, so change both together.
std::unique_ptr<qb::core::DateConnector> OlpdSideFactory::MakeDate(int side) {
    if (side == 0)
        return std::make_unique<PalmSide<PmDateInfo, tagCommDateRec, CommDateMgr>>(
            PalmSource{&AppSettings.UseDateFile, AppSettings.DateFileName, &AppSettings.PDDateUserID});
    if (AppSettings.OLMode == 2) return std::make_unique<MapiSide<CxMAPIDateUtil, tagCommDateRec, CommDateMgr>>();
    return std::make_unique<OutlookSide<OlDateUtil, tagCommDateRec, CommDateMgr>>();
}

// As for contacts, a mode other than 1 ends at the MAPI agents.
std::unique_ptr<qb::core::TaskConnector> OlpdSideFactory::MakeTask(int side) {
    if (side == 0)
        return std::make_unique<PalmSide<PmTodoInfo, tagCommTaskRec, CommTaskMgr>>(
            PalmSource{&AppSettings.UseTaskFile, AppSettings.TaskFileName, &AppSettings.PDTaskUserID});
    if (AppSettings.OLMode == 1) return std::make_unique<OutlookSide<OlTaskUtil, tagCommTaskRec, CommTaskMgr>>();
    return std::make_unique<MapiSide<CxMAPITaskUtil, tagCommTaskRec, CommTaskMgr>>();
}

// Palm Desktop memos and Outlook notes share tagCommNoteRec, which lets the two be compared and
// copied.
std::unique_ptr<qb::core::NoteConnector> OlpdSideFactory::MakeNote(int side) {
    if (side == 0)
        return std::make_unique<PalmSide<PmMemoInfo, tagCommNoteRec, CommNoteMgr>>(
            PalmSource{&AppSettings.UseNoteFile, AppSettings.NoteFileName, &AppSettings.PDNoteUserID});
    if (AppSettings.OLMode == 1) return std::make_unique<OutlookSide<OlNoteUtil, tagCommNoteRec, CommNoteMgr>>();
    return std::make_unique<MapiSide<CxMAPINoteUtil, tagCommNoteRec, CommNoteMgr>>();
}

// The arrays cross over on purpose. OLCustomID names the Palm Desktop fields that fill Outlook's
// custom fields, so the Palm facade gets it; PDCustomID names Outlook fields and goes to the
// Outlook table.
void OlpdSideFactory::ApplyFieldMapping(qb::core::AddrConnector* palm, qb::core::AddrConnector* outlook) {
    (void)outlook;
    // Without a Palm connector its half is skipped, but the static Outlook table is still set.
    if (palm) {
        auto* facade = static_cast<PmAddrInfo*>(palm->Native());
        for (int slot = 0; slot < 9; ++slot) facade->SetMappedCustomID(slot, AppSettings.OLCustomID[slot]);
    }
    // The Outlook contact field table is process-wide.
    for (int slot = 0; slot < 9; ++slot)
        OlAddrUtil::SetMappedCustomID(slot, static_cast<uint32_t>(AppSettings.PDCustomID[slot]));
}

void OlpdSideFactory::ApplyCustomLabels(qb::core::AddrConnector* outlook) {
    // Native is null for the MAPI agents, which take no labels this way.
    if (!outlook || !outlook->Native()) return;
    auto* util = static_cast<OlAddrUtil*>(outlook->Native());
    for (int slot = 0; slot < 9; ++slot) util->SetMappedCustomLabel(slot, AppSettings.OLCustomLabel[slot]);
}

void OlpdSideFactory::ShowDetail(QWidget* owner, int side, int type, void* record, void* connector) {
    // An opener that has been set replaces the default view entirely; an empty std::function tests
    // false.
    if (detailOpener)
        detailOpener(owner, side, type, record, connector);
    else
        ShowOlpdDetail(owner, side, type, record, connector);
}
