#include "common/forms/sides/PimSides.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "common/outlook/OlAddr.h"
#include "common/outlook/OlComm.h"
#include "common/outlook/OlDate.h"
#include "common/outlook/OlNote.h"
#include "common/outlook/OlTask.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"

namespace qb::core {
namespace {

// A Palm Desktop facade: changes stay in memory until SubmitChanges writes
// the store.
template <class Facade, class Rec, class Mgr>
class PalmSide : public SideConnector<Rec, Mgr> {
public:
    PalmSide(const SideSettings& s, int type) : m_s(s), m_type(type) {}
    Mgr* Manager() override { return m_facade.GetCommMgr(); }
    bool Load() override {
        if constexpr (std::is_same_v<Facade, PmAddrInfo>) {
            m_facade.SetSwapNames(m_s.swapNames && *m_s.swapNames != 0);
        }
        const uint8_t* useFile = m_s.useFile[m_type];
        const TextSlot& name = m_s.fileName[m_type];
        if (useFile && *useFile && name) {
            const std::string path(name.data, strnlen(name.data, name.size));
            return m_facade.LoadFromFile(path.c_str());
        }
        const int32_t* user = m_s.userID[m_type];
        return m_facade.LoadByUser(user ? *user : 0);
    }
    bool SyncRecord(Rec* rec) override { return m_facade.SyncRecord(rec); }
    bool AddRecord(Rec* rec) override { return m_facade.AddRecord(rec); }
    bool UpdateRecord(Rec* rec, int index) override { return m_facade.UpdateRecord(rec, index); }
    bool DefersWrites() const override { return true; }
    // A failed load, save or database write names the store and the reason.
    std::string LastError() const override { return m_facade.GetLastError(); }
    SubmitResult SubmitChanges() override {
        const bool ok = m_facade.SubmitChanges();
        return SubmitResult{ok, ok ? std::string() : m_facade.GetLastError()};
    }
    bool WriteFailed() const override { return m_facade.HasWriteFailure(); }
    void* Native() override { return &m_facade; }

private:
    Facade m_facade;
    SideSettings m_s;
    int m_type;
};

// An Outlook object-model utility: every write goes to Outlook at once.
template <class Util, class Rec, class Mgr>
class OutlookSide : public SideConnector<Rec, Mgr> {
public:
    Mgr* Manager() override { return m_util.GetDataMgr(); }
    bool Load() override { return m_util.LoadAll(); }
    bool SyncRecord(Rec* rec) override { return Saved(m_util.SyncRecord(rec)); }
    // The utility attaches the new Outlook item to the record it is given:
    // it gets a copy, which goes into the manager with that item, and the
    // other side's record keeps its own attachment.
    bool AddRecord(Rec* rec) override {
        Rec copy;
        std::memcpy(static_cast<void*>(&copy), rec, sizeof copy);
        if (!Saved(m_util.AddRecord(&copy))) return false;
        Mgr* mgr = m_util.GetDataMgr();
        bool added = mgr && mgr->AddRec(&copy) != nullptr;
        if (copy.pBlob && copy.dwBlobSize) std::free(copy.pBlob);
        return added;
    }
    // The manager's record then holds what was written (the contact and
    // calendar utilities leave their manager as it was).
    bool UpdateRecord(Rec* rec, int index) override {
        if (!Saved(m_util.UpdateRecord(rec, index))) return false;
        if (Mgr* mgr = m_util.GetDataMgr()) mgr->UpdateRec(rec, index);
        return true;
    }
    bool DefersWrites() const override { return false; }
    // Writes are immediate; the "submit" reports the first one Outlook
    // refused since the last (its data file and the reason).
    SubmitResult SubmitChanges() override {
        SubmitResult r{m_writeError.empty(), m_writeError};
        m_writeError.clear();
        return r;
    }
    bool WriteFailed() const override { return !m_writeError.empty(); }
    // Outlook that could not be started says why (its data file and the
    // reason) in place of the side's own load failure text.
    std::string LastError() const override { return m_util.IsConnected() ? std::string() : m_util.GetLastError(); }
    void* Native() override { return &m_util; }
    Util& util() { return m_util; }

private:
    // Keeps why Outlook refused a save (a write that had nothing to change
    // is no failure).
    bool Saved(bool ok) {
        std::string why = qb::outlook::TakeSaveError();
        if (!ok && m_writeError.empty() && !why.empty()) m_writeError = why;
        return ok;
    }

    Util m_util;
    std::string m_writeError;
};

}  // namespace

std::unique_ptr<AddrConnector> MakePalmContacts(const SideSettings& s) {
    return std::make_unique<PalmSide<PmAddrInfo, tagCommAddrRec, CommAddrMgr>>(s, 0);
}
std::unique_ptr<DateConnector> MakePalmCalendar(const SideSettings& s) {
    return std::make_unique<PalmSide<PmDateInfo, tagCommDateRec, CommDateMgr>>(s, 1);
}
std::unique_ptr<TaskConnector> MakePalmTasks(const SideSettings& s) {
    return std::make_unique<PalmSide<PmTodoInfo, tagCommTaskRec, CommTaskMgr>>(s, 2);
}
std::unique_ptr<NoteConnector> MakePalmNotes(const SideSettings& s) {
    return std::make_unique<PalmSide<PmMemoInfo, tagCommNoteRec, CommNoteMgr>>(s, 3);
}

std::unique_ptr<AddrConnector> MakeOutlookContacts(const SideSettings& s) {
    auto side = std::make_unique<OutlookSide<OlAddrUtil, tagCommAddrRec, CommAddrMgr>>();
    side->util().SetIncludeSubFolders(s.subFolder && *s.subFolder != 0);
    for (int slot = 0; slot < 10; ++slot) {
        char label[24];
        std::snprintf(label, sizeof label, "Custom %d", slot + 1);
        side->util().SetMappedCustomLabel(slot, label);
    }
    return side;
}
OlAddrUtil* OutlookContactsUtil(SideBase* side) {
    auto* outlook = dynamic_cast<OutlookSide<OlAddrUtil, tagCommAddrRec, CommAddrMgr>*>(side);
    return outlook ? &outlook->util() : nullptr;
}

std::unique_ptr<DateConnector> MakeOutlookCalendar(const SideSettings&) {
    return std::make_unique<OutlookSide<OlDateUtil, tagCommDateRec, CommDateMgr>>();
}
std::unique_ptr<TaskConnector> MakeOutlookTasks(const SideSettings&) {
    return std::make_unique<OutlookSide<OlTaskUtil, tagCommTaskRec, CommTaskMgr>>();
}
std::unique_ptr<NoteConnector> MakeOutlookNotes(const SideSettings&) {
    return std::make_unique<OutlookSide<OlNoteUtil, tagCommNoteRec, CommNoteMgr>>();
}

}  // namespace qb::core
