// OlItemUtil: what the four Outlook object-model utilities share: the
// connection of their default folder, loading a folder (and its
// sub-folders) into the record manager, adding, synchronising and updating
// records. Derived is the data-type utility (it gives ReadItem, WriteItem,
// FromCommRec and ToCommRec); Traits give the types, the folder and item
// type numbers and the log texts.
//
// Each Outlook-side common record owns its private record as blob. Updates
// find the Outlook item by the entry id (and store id) its private record
// keeps, through the namespace's "GetItemFromID"; the position in the root
// folder's Items serves only a record without an entry id. A failed add or
// update leaves the record manager as it was and answers false.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/misc/CxDebugUtil.h"
#include "common/outlook/OlComm.h"
#include "platform/win/strutil.h"

namespace qb::outlook {

// Logs one of the fixed texts of a utility's traits (compile-time constants,
// never outside input) with its values.
template <class... A>
void LogText(int level, const char* text, A... values) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    QB_LOG(level, text, values...);
#pragma GCC diagnostic pop
}

}  // namespace qb::outlook

template <class Derived, class Traits>
class OlItemUtil : public OlBaseUtil {
public:
    using CommRec = typename Traits::CommRec;
    using Mgr = typename Traits::Mgr;
    using OlRec = typename Traits::OlRec;

    ~OlItemUtil() override {
        ClearAll();
        Uninitialize();
    }

    // ClearAll, then the root folder's walk (with the include-sub-folders
    // flag); false without a root folder.
    bool LoadAll() override {
        QB_TRACE_IN(Traits::kLoadAllName);
        ClearAll();
        m_pRootItems.reset();
        bool ok = m_pRootFolder && LoadFolder(m_pRootFolder.get(), m_bIncludeSubFolders);
        QB_TRACE_OUT(Traits::kLoadAllName);
        return ok;
    }
    void ClearAll() override {
        if (m_pDataMgr) m_pDataMgr->ClearAll();
    }
    // A new record manager, no root folder, then Connect.
    void Initialize() override {
        delete m_pDataMgr;
        m_pDataMgr = new Mgr();
        m_pRootItems.reset();
        m_pRootFolder.reset();
        Connect();
    }
    void Uninitialize() override {
        ClearAll();
        delete m_pDataMgr;
        m_pDataMgr = nullptr;
        Disconnect();
    }
    // The base Connect, then the namespace's "GetDefaultFolder" of the data
    // type's folder number as the root folder.
    bool Connect() override {
        m_pRootItems.reset();
        m_pRootFolder.reset();
        if (!OlBaseUtil::Connect()) {  // which has given its use back
            m_bConnected = false;
            return false;
        }
        HRESULT hr = E_POINTER;
        if (!m_pNameSpace ||
            !qb::outlook::CallObject(*m_pNameSpace, u"GetDefaultFolder", Traits::kFolder, &m_pRootFolder, &hr)) {
            QB_LOG(0, "Failed to call \"GetDefaultFolder\" method. hr=0x%x", static_cast<unsigned>(hr));
            Disconnect();
            m_bConnected = false;
            return false;
        }
        QB_LOG(2, "%s", Traits::kRootFolderOk);
        m_bConnected = true;
        return true;
    }
    void Disconnect() override {
        m_pRootItems.reset();
        m_pRootFolder.reset();
        OlBaseUtil::Disconnect();
    }

    Mgr* GetDataMgr() { return m_pDataMgr; }
    CDispCmd* GetRootFolder() { return m_pRootFolder.get(); }

    // Reads every item of the folder (then, with the flag, of its
    // sub-folders, depth first) into the manager. False without a manager
    // or when the folder's "Items" cannot be got.
    bool LoadFolder(CDispCmd* folder, bool includeSubFolders) {
        if (!m_pDataMgr || !folder) return false;
        char folderName[32] = "";
        char storeId[1024] = "";
        int rc = folder->GetPropString(u"Name", folderName, sizeof folderName);
        if (rc < 0) {
            qb::outlook::LogText(0, Traits::kNameFail, static_cast<unsigned>(rc));
        } else {
            qb::outlook::LogText(2, Traits::kNameOk, folderName);
        }
        if constexpr (Traits::kHasStoreId) {
            rc = folder->GetPropString(u"StoreID", storeId, sizeof storeId);
            if (rc < 0) {
                qb::outlook::LogText(0, Traits::kStoreIdFail, static_cast<unsigned>(rc));
            } else {
                qb::outlook::LogText(2, Traits::kStoreIdOk, storeId);
            }
        }
        std::unique_ptr<CDispCmd> items;
        HRESULT hr = S_OK;
        if (!qb::outlook::GetObject(*folder, u"Items", &items, &hr)) {
            qb::outlook::LogText(0, Traits::kLoadItemsFail, static_cast<unsigned>(hr));
            return false;
        }
        // Each item is read into records of its own, which the manager then
        // owns as they are (no copy of them is made).
        std::unique_ptr<CDispCmd> item;
        RecPtr priv;
        for (bool more = qb::outlook::CallObject(*items, u"GetFirst", nullptr, 0, &item); more;
             more = qb::outlook::CallObject(*items, u"GetNext", nullptr, 0, &item)) {
            if (priv) std::memset(static_cast<void*>(priv.get()), 0, sizeof(OlRec));  // left by an unread item
            else priv = MakeRec();
            CommPtr comm(static_cast<CommRec*>(std::calloc(1, sizeof(CommRec))));
            if (!priv || !comm) return false;
            qb::CopyText(priv->szFolderName, folderName);
            if constexpr (Traits::kHasStoreId) qb::CopyText(priv->szStoreID, storeId);
            if (!Self().ReadItem(item.get(), priv.get())) continue;
            Self().ToCommRec(priv.get(), comm.get());
            comm->pBlob = priv.get();
            comm->dwBlobSize = sizeof(OlRec);
            Traits::SetSource(*comm);
            if (m_pDataMgr->AdoptRec(comm.get())) {
                comm.release();
                priv.release();
            }
        }
        if (includeSubFolders) {
            std::unique_ptr<CDispCmd> folders, sub;
            if (qb::outlook::GetObject(*folder, u"Folders", &folders)) {
                for (bool more = qb::outlook::CallObject(*folders, u"GetFirst", nullptr, 0, &sub); more;
                     more = qb::outlook::CallObject(*folders, u"GetNext", nullptr, 0, &sub)) {
                    LoadFolder(sub.get(), true);
                }
            }
        }
        return true;
    }

    // Writes the record as a new item into the folder (null: the root
    // folder). On success the record's blob becomes the item's private
    // record (owned; the blob pointer the record had is replaced). False,
    // with the record untouched, when the item cannot be made or saved.
    bool AddRecord(CommRec* rec, CDispCmd* folder = nullptr) {
        if (!rec) return false;
        if (!folder) folder = m_pRootFolder.get();
        if (!folder) return false;
        QB_TRACE_IN(Traits::kAddRecordName);
        bool ok = AddRecord_(rec, folder);
        QB_TRACE_OUT(Traits::kAddRecordName);
        return ok;
    }

    // New (2): the record is added to Outlook and a copy to the manager;
    // conflict (3): the matched item is updated and the record copied over
    // the matched one (which keeps its blob, partner, source and status, and
    // is matched by its new fields from then on); same (1): false. False, with
    // the manager unchanged, when Outlook could not be written.
    bool SyncRecord(const CommRec* rec) {
        if (!rec || !m_pDataMgr || !m_pRootFolder) return false;
        QB_TRACE_IN(Traits::kSyncRecordName);
        bool ok = SyncRecord_(rec);
        QB_TRACE_OUT(Traits::kSyncRecordName);
        return ok;
    }

    // Writes the record over the Outlook item of the manager's record at
    // index, merged into a copy of that record's private record. False when
    // the item cannot be found or written.
    bool UpdateRecord(const CommRec* rec, int32_t index) {
        if (!rec || index < 0 || !m_pRootFolder) return false;
        QB_TRACE_IN(Traits::kUpdateRecordName);
        bool ok = UpdateRecord_(rec, index);
        QB_TRACE_OUT(Traits::kUpdateRecordName);
        return ok;
    }

protected:
    // The data-type Initialize: the manager and the connection of the
    // default folder (the base constructor has connected once already).
    OlItemUtil() { Initialize(); }

    Derived& Self() { return static_cast<Derived&>(*this); }

    // A zeroed private record on the C heap (records free blobs with free()).
    struct FreeDeleter {
        void operator()(void* p) const { std::free(p); }
    };
    using RecPtr = std::unique_ptr<OlRec, FreeDeleter>;
    using CommPtr = std::unique_ptr<CommRec, FreeDeleter>;
    static RecPtr MakeRec() { return RecPtr(static_cast<OlRec*>(std::calloc(1, sizeof(OlRec)))); }

    // The private record of the manager's record at index, or null.
    OlRec* PrivateAt(int32_t index) {
        CommRec* r = m_pDataMgr ? m_pDataMgr->GetRecAt(index) : nullptr;
        return r && r->pBlob && r->dwBlobSize == sizeof(OlRec) ? static_cast<OlRec*>(r->pBlob) : nullptr;
    }

    std::unique_ptr<CDispCmd> m_pRootFolder;
    Mgr* m_pDataMgr = nullptr;

private:
    bool AddRecord_(CommRec* rec, CDispCmd* folder) {
        // The root folder's Items is got at its first add after a load and
        // kept for the adds that follow (a pass adds many records); another
        // folder's for each add.
        std::unique_ptr<CDispCmd> own, item;
        std::unique_ptr<CDispCmd>& items = folder == m_pRootFolder.get() ? m_pRootItems : own;
        HRESULT hr = S_OK;
        if (!items && !qb::outlook::GetObject(*folder, u"Items", &items, &hr)) {
            qb::outlook::LogText(0, Traits::kAddItemsFail, static_cast<unsigned>(hr));
            return false;
        }
        if (!qb::outlook::CallObject(*items, u"Add", Traits::kItemType, &item, &hr)) {
            qb::outlook::LogText(0, Traits::kAddFail, static_cast<unsigned>(hr));
            return false;
        }
        RecPtr priv = MakeRec();
        if (!priv) return false;
        Self().FromCommRec(rec, priv.get());
        if (!Self().WriteItem(item.get(), priv.get())) return false;
        // The new item's ids, so that later updates find it.
        qb::outlook::ReadText(*item, u"EntryID", priv->szEntryID);
        if constexpr (Traits::kHasStoreId) qb::outlook::ReadText(*folder, u"StoreID", priv->szStoreID);
        folder->GetPropString(u"Name", priv->szFolderName, sizeof priv->szFolderName);
        rec->pBlob = priv.release();
        rec->dwBlobSize = sizeof(OlRec);
        if constexpr (Traits::kAddSetsSource) Traits::SetSource(*rec);
        return true;
    }

    bool SyncRecord_(const CommRec* rec) {
        CommRec* match = nullptr;
        int index = -1;
        int state = m_pDataMgr->MatchRec(rec, &match, &index);
        if (state == 3 && match) {
            if (!UpdateRecord(rec, index)) return false;
            if (match == rec) return true;
            // The fields are copied; what says whose record it is and how it
            // compares stays this side's.
            void* blob = match->pBlob;
            DWORD blobSize = match->dwBlobSize;
            CommRec* partner = match->pPartner;
            const auto status = match->nStatus;
            std::memcpy(static_cast<void*>(match), rec, sizeof(CommRec));
            match->pBlob = blob;
            match->dwBlobSize = blobSize;
            match->pPartner = partner;
            match->nStatus = status;
            Traits::SetSource(*match);
            // The manager matches by forms made from the fields: an UpdateRec
            // with the same fields makes them anew.
            m_pDataMgr->UpdateRec(rec, index);
            return true;
        }
        if (state != 2) return false;
        auto copy = std::make_unique<CommRec>();
        std::memcpy(static_cast<void*>(copy.get()), rec, sizeof(CommRec));
        if (!AddRecord(copy.get())) return false;
        bool added = m_pDataMgr->AddRec(copy.get()) != nullptr;
        std::free(copy->pBlob);  // the private record AddRecord attached; the manager has its copy
        return added;
    }

    bool UpdateRecord_(const CommRec* rec, int32_t index) {
        const OlRec* stored = PrivateAt(index);
        std::unique_ptr<CDispCmd> item;
        HRESULT hr = S_OK;
        if (stored && stored->szEntryID[0]) {
            const char* storeId = nullptr;
            if constexpr (Traits::kHasStoreId) storeId = stored->szStoreID;
            if (!m_pNameSpace || !qb::outlook::GetItemFromID(*m_pNameSpace, stored->szEntryID, storeId, &item, &hr)) {
                qb::outlook::LogText(0, Traits::kItemByIdFail, static_cast<unsigned>(hr));
                return false;
            }
        } else {
            std::unique_ptr<CDispCmd> items;
            if (!qb::outlook::GetObject(*m_pRootFolder, u"Items", &items, &hr)) {
                qb::outlook::LogText(0, Traits::kUpdateItemsFail, static_cast<unsigned>(hr));
                return false;
            }
            if (!qb::outlook::CallObject(*items, u"Item", index + 1, &item, &hr)) {
                qb::outlook::LogText(0, Traits::kItemByIndexFail, index, static_cast<unsigned>(hr));
                return false;
            }
        }
        RecPtr priv = MakeRec();
        if (!priv) return false;
        if (stored) std::memcpy(static_cast<void*>(priv.get()), stored, sizeof(OlRec));
        Self().FromCommRec(rec, priv.get());
        if (!Self().WriteItem(item.get(), priv.get())) return false;
        if constexpr (Traits::kUpdateUpdatesManager) m_pDataMgr->UpdateRec(rec, index);
        return true;
    }

    std::unique_ptr<CDispCmd> m_pRootItems;  // the root folder's Items the adds use
};
