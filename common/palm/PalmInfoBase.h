// The part the four Palm Desktop facades share: one store per storage
// generation, the list of items (one per listed Palm record, each a copy of
// its store record), the common record manager with one common record per
// item in the same order, loading by user or by file, adding and updating
// records that come from the other side, and saving.
//
// A facade derives from PmInfoBase<Facade, Traits> and gives the conversions
// (ToCommRec, FromCommRec) and the generation it loads by user (Generation_).
// Traits name the types (Item, CommRec, Mgr, the stores and their records),
// the log texts, and the steps that differ per data type.
//
// Item and common record: the common record made from an item carries the
// item as its blob, and owns it (the item list refers to it), so the blob is
// always the Palm item as it stands, for records loaded, added or changed
// by the facade alike.
//
// The stores keep every record of their file or table, the ones the facade
// does not list (deleted, archived) too; an item reaches its store record
// through its store-record reference, never by position.
//
// Palm Desktop 6: a listed item's record is the store's record itself. The
// reader's records are made inside blocks the size of an item, so a row is
// read straight into the item that lists it: once listed, the item holds
// its row (Hand) and its store-record reference is that record. A record
// added later gives its place in the reader's list to the record inside its
// item (Share). The rows the facade does not list stay the reader's own (in
// blocks the reader frees). So the reader's list is emptied before the items
// are freed.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxList.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "common/palm/PalmExDB.h"
#include "common/palm/PalmInfoComm.h"

// The log texts of one data type. Each holds at most one "%s" or "%d".
struct PmInfoTexts {
    const char* loadByUser;        // level 2, user ID
    const char* unknownVersion;    // level 0 when generation 0 is met; null: no such generation
    const char* loadByUserFailed;  // level 0, user ID
    const char* loadByFile;        // level 2, path; null: not logged
    const char* loadFileFailed;    // level 0, path
    const char* checkVersion;      // level 2, path
    const char* check6x;           // level 2, path
    const char* check41x;          // level 2, path
    const char* checkOld;          // level 2, path
    const char* checkFailed;       // level 0, path
    const char* submitUnknown;     // level 0 when nothing is loaded; null: not logged
};

// Status word and placement of the generation records.
template <class R>
uint32_t PmStatusOf(const R& r) {
    if constexpr (requires { r.dwStatus; }) return r.dwStatus;
    else return static_cast<uint32_t>(r.nStatus);
}
template <class R>
void PmSetStatusBits(R& r, uint32_t bits) {
    if constexpr (requires { r.dwStatus; }) r.dwStatus |= bits;
    else r.nStatus = static_cast<int32_t>(static_cast<uint32_t>(r.nStatus) | bits);
}
template <class R>
void PmSetPlacementLast(R& r) {
    if constexpr (requires { r.nPosition; }) r.nPosition = PM_PLACEMENT_LAST;
    else r.nPlacement = PM_PLACEMENT_LAST;
}

template <class Facade, class Traits>
class PmInfoBase {
public:
    using Item = typename Traits::Item;
    using CommRec = typename Traits::CommRec;
    using Mgr = typename Traits::Mgr;
    using OldUtil = typename Traits::OldUtil;
    using OldRec = typename Traits::OldRec;
    using ExUtil = typename Traits::ExUtil;
    using ExRec = typename Traits::ExRec;
    using Ex2Util = typename Traits::Ex2Util;
    using Ex2Rec = typename Traits::Ex2Rec;

    PmInfoBase(const PmInfoBase&) = delete;
    PmInfoBase& operator=(const PmInfoBase&) = delete;

    // Loads the store of a Palm Desktop user with the generation the facade
    // chose, then lists its records.
    bool LoadByUser(int32_t userID) {
        ClearAll();
        m_strLastError.clear();
        Log(2, PmMessage(Traits::kTexts.loadByUser, userID));
        int32_t generation = static_cast<Facade*>(this)->Generation_();
        bool ok = false;
        switch (generation) {
        case PM_GEN_6X:
            ok = m_pEx2Util->LoadByUser(userID);
            break;
        case PM_GEN_OLD:
            ok = m_pOldUtil->LoadByUser(userID);
            break;
        case PM_GEN_41X:
            ok = LoadExByUser_(userID);
            break;
        default:
            Log(0, Traits::kTexts.unknownVersion ? Traits::kTexts.unknownVersion : "Unknown Palm Desktop version.");
            m_nLoadedGeneration = PM_GEN_FAILED;
            m_strLastError = PmLoadFailure(Traits::kDataType, {}, "the Palm Desktop version is not known");
            return false;
        }
        if (!ok) {
            Log(0, PmMessage(Traits::kTexts.loadByUserFailed, userID));
            m_strLastError = LoadFailure_(generation, nullptr);
            ClearAll();
            return false;
        }
        m_nLoadedGeneration = generation;
        BuildRecordList_();
        HeldFields_();
        return true;
    }

    // Loads a file the user chose, with the store its extension selects:
    // ".mdb" a Palm Desktop 6 database, ".dat" a 4.1.x file or else an old
    // one.
    bool LoadFromFile(const char* path) {
        m_strLastError.clear();
        if (Traits::kEmptyPathFailsAtOnce && (!path || !*path)) {
            m_strLastError = PmLoadFailure(Traits::kDataType, {}, "no file is named");
            return false;
        }
        ClearAll();
        if (Traits::kTexts.loadByFile) Log(2, PmMessage(Traits::kTexts.loadByFile, path));
        int32_t generation = PM_GEN_NONE;
        if (PmHasExtension(path, ".mdb")) {
            QB_LOG(2, ".mdb file, try Palm Desktop 6.x database loader.");
            if (m_pEx2Util->LoadFromFile(path)) generation = PM_GEN_6X;
        } else if (PmHasExtension(path, ".dat")) {
            QB_LOG(2, ".dat file, try Palm Desktop 4.1.4 database loader.");
            if (LoadExFromFile_(path)) {
                generation = PM_GEN_41X;
            } else {
                QB_LOG(2, "Unable to load this file with Palm Desktop 4.1.4 file loader, try earlier loader version.");
                if (m_pOldUtil->Load(path)) generation = PM_GEN_OLD;
            }
        }
        if (generation == PM_GEN_NONE) {
            ClearAll();
            m_nLoadedGeneration = PM_GEN_FAILED;
            Log(0, PmMessage(Traits::kTexts.loadFileFailed, path));
            m_strLastError = LoadFailure_(PM_GEN_NONE, path);
            return false;
        }
        m_nLoadedGeneration = generation;
        BuildRecordList_();
        HeldFields_();
        return true;
    }

    // Nothing loaded: every store's list, the items and the common records
    // are emptied.
    void ClearAll() {
        m_nLoadedGeneration = PM_GEN_NONE;
        HeldFields_();
        m_pOldUtil->GetRecords()->Clear();
        m_pEx2Util->GetDataMgr()->Clear();
        ClearEx_();
        FreeItems_();
    }

    // A Palm Desktop 6 database write failed since the last submit; the next
    // submit fails with it.
    bool HasWriteFailure() const { return !m_strWriteFailure.empty(); }

    // Writes the loaded .dat store back to its file, or commits the Palm
    // Desktop 6 records added or changed since the last submit, which went
    // to the database in one transaction: all of them, or none when one of
    // them failed (the database is then as it was before the first). So a
    // failed submit leaves every store as it was. GetLastError says what
    // failed, where and why.
    bool SubmitChanges() {
        m_strLastError.clear();
        bool ok = false;
        switch (m_nLoadedGeneration) {
        case PM_GEN_6X:
            ok = Traits::Save6x(*m_pEx2Util) && m_strWriteFailure.empty();
            if (ok) ok = m_pEx2Util->CommitChanges();
            else m_pEx2Util->DropChanges();
            if (!ok) m_strLastError = m_strWriteFailure.empty()
                                          ? PmWriteFailure(Traits::kDataType, m_pEx2Util->GetLastPath(),
                                                           m_pEx2Util->GetLastErrorText())
                                          : m_strWriteFailure;
            m_strWriteFailure.clear();
            return ok;
        case PM_GEN_41X:
            ok = SaveEx_();
            if (!ok) m_strLastError = PmSaveFailure(Traits::kDataType, m_pExUtil->GetLastPath(),
                                                    m_pExUtil->GetLastErrorText());
            return ok;
        case PM_GEN_OLD:
            ok = m_pOldUtil->Save();
            if (!ok) m_strLastError = PmSaveFailure(Traits::kDataType, m_pOldUtil->GetLastPath(),
                                                    m_pOldUtil->GetLastErrorText());
            return ok;
        default:
            if (Traits::kTexts.submitUnknown) Log(0, Traits::kTexts.submitUnknown);
            m_strLastError = PmSaveFailure(Traits::kDataType, {}, "nothing was loaded");
            return false;
        }
    }

    // What the last load, submit or database write that failed could not
    // do, with the store's path and the reason; empty when it succeeded.
    const std::string& GetLastError() const { return m_strLastError; }

    bool IsLoaded() const {
        return m_nLoadedGeneration == PM_GEN_OLD || m_nLoadedGeneration == PM_GEN_41X ||
               m_nLoadedGeneration == PM_GEN_6X;
    }
    // 0 nothing, 1 to 3 the generation loaded, 255 a failed load.
    int32_t GetLoadedGeneration() const { return m_nLoadedGeneration; }

    Item* GetFirstItem() { return static_cast<Item*>(m_pItems->GetFirst()); }
    Item* GetNextItem() { return static_cast<Item*>(m_pItems->GetNext()); }
    Item* GetItemAt(int index) {
        return index < 0 ? nullptr : static_cast<Item*>(m_pItems->GetAt(static_cast<uint32_t>(index)));
    }
    int GetItemCount() const { return static_cast<int>(m_pItems->GetCount()); }

    // The common records of the Palm side, one per item, in the same order.
    Mgr* GetCommMgr() { return m_pCommMgr; }

    OldUtil* GetOldUtil() { return m_pOldUtil; }
    ExUtil* GetExUtil() { return m_pExUtil; }
    Ex2Util* GetEx2Util() { return m_pEx2Util; }

    // Brings a record of the other side into Palm Desktop: added when the
    // manager has no record with its keys, written over the matching record
    // when that one differs, nothing when it is the same.
    bool SyncRecord(const CommRec* rec) {
        if (!rec || !m_pCommMgr) return false;
        CommRec* match = nullptr;
        int index = -1;
        switch (m_pCommMgr->MatchRec(rec, &match, &index)) {
        case 2:
            return AddRecord(rec);
        case 3:
            return UpdateRecord(rec, index);
        default:
            return false;
        }
    }

    // A new Palm record from a record of the other side. Its common record is
    // a copy of the given one whose blob is the new Palm item.
    bool AddRecord(const CommRec* rec) {
        if (!rec || !IsLoaded()) return false;
        BeginChanges_();
        Item* item = static_cast<Item*>(std::calloc(1, sizeof(Item)));
        if (!item) return false;
        item->nGeneration = m_nLoadedGeneration;
        if constexpr (requires { Traits::InitNew(*item); }) Traits::InitNew(*item);
        if (!static_cast<Facade*>(this)->FromCommRec(rec, item)) {
            std::free(item);
            return false;
        }
        bool stored = false;
        bool shareEx2 = false;
        switch (item->nGeneration) {
        case PM_GEN_OLD: {
            OldRec& r = Traits::Old(*item);
            PmSetStatusBits(r, PM_STATUS_ADDED);
            PmSetPlacementLast(r);
            auto* list = m_pOldUtil->GetDataMgr();
            if (list->Add(&r)) {
                item->pStoreRec = list->GetAt(list->GetCount() - 1);
                stored = true;
            }
            break;
        }
        case PM_GEN_6X: {
            Ex2Rec& r = Traits::Ex2(*item);
            PmSetStatusBits(r, PM_STATUS_ADDED);
            PmSetPlacementLast(r);
            auto* list = m_pEx2Util->GetDataMgr();
            uint32_t before = list->GetCount();
            if (!list->Add(&r)) break;
            Ex2Rec* storeRec = list->GetLast();
            if (!m_pEx2Util->SaveRecord(storeRec)) {
                QB_LOG(0, "Failed to write the new Palm Desktop record to the database.");
                WriteFailed_();
                list->TruncateTo(before);
                break;
            }
            // The item is what the database holds, its Record ID included.
            std::memcpy(&r, storeRec, sizeof r);
            item->pStoreRec = storeRec;
            stored = true;
            shareEx2 = true;
            break;
        }
        case PM_GEN_41X:
            stored = AddEx_(item);
            break;
        default:
            break;
        }
        if (!stored) {
            FreeItem_(item);
            return false;
        }
        CommRec copy;
        std::memcpy(&copy, rec, sizeof copy);
        copy.pBlob = nullptr;  // the other side's blob stays with it
        copy.dwBlobSize = 0;
        Traits::MarkPalmSide(*item, copy);
        if (!ListItem_(item, &copy)) return false;  // the store keeps its own copy of the row
        if (shareEx2) ShareEx2Row_(item);
        return true;
    }

    // Writes a record of the other side over the item at index (and over the
    // matching common record of this side).
    bool UpdateRecord(const CommRec* rec, int index) {
        if (!rec || index < 0 || !IsLoaded()) return false;
        Item* item = GetItemAt(index);
        if (!item) return false;
        BeginChanges_();
        if (!static_cast<Facade*>(this)->FromCommRec(rec, item)) return false;
        m_pCommMgr->UpdateRec(rec, index);
        bool ok = false;
        switch (item->nGeneration) {
        case PM_GEN_OLD: {
            OldRec& r = Traits::Old(*item);
            PmSetStatusBits(r, PM_STATUS_CHANGED);
            if (item->pStoreRec) {
                std::memcpy(item->pStoreRec, &r, sizeof r);
                ok = true;
            }
            break;
        }
        case PM_GEN_6X: {
            Ex2Rec& r = Traits::Ex2(*item);
            PmSetStatusBits(r, PM_STATUS_CHANGED);
            auto* storeRec = static_cast<Ex2Rec*>(item->pStoreRec);
            if (!storeRec) break;
            if (storeRec != &r) std::memcpy(storeRec, &r, sizeof r);
            ok = m_pEx2Util->SaveRecord(storeRec);
            if (!ok) {
                QB_LOG(0, "Failed to write the changed Palm Desktop record to the database.");
                WriteFailed_();
            }
            if (storeRec != &r) std::memcpy(&r, storeRec, sizeof r);
            break;
        }
        case PM_GEN_41X:
            ok = UpdateEx_(item);
            break;
        default:
            break;
        }
        return ok;
    }

    // The Palm record's category ID from its category name; a name the
    // store does not know yet is added to its categories.
    bool ResolveCategory(Item* item) {
        assert(item != nullptr && "pRec!=NULL");
        if (!item) return false;
        switch (item->nGeneration) {
        case PM_GEN_OLD: {
            OldRec& r = Traits::Old(*item);
            return m_pOldUtil->GetCategoryID(r.szCategory, &r.nCategoryID, true);
        }
        case PM_GEN_41X: {
            ExRec& r = Traits::Ex(*item);
            return m_pExUtil->GetCategoryID(r.szCategoryName, &r.nCategory, true);
        }
        case PM_GEN_6X: {
            Ex2Rec& r = Traits::Ex2(*item);
            return m_pEx2Util->GetCategoryID(r.szCategoryName, &r.nCategory, true);
        }
        default:
            return false;
        }
    }

    // The generation of a file: 0 for no path (where the data type says so),
    // 3, 2 or 1 for the store that accepts it, 255 for none.
    static int32_t CheckFileType(const char* path) {
        if (Traits::kCheckEmptyPathIsNone && (!path || !*path)) return PM_GEN_NONE;
        Log(2, PmMessage(Traits::kTexts.checkVersion, path));
        int32_t result = PM_GEN_FAILED;
        if (PmHasExtension(path, ".mdb")) {
            if (TrialEx2_(path)) {
                Log(2, PmMessage(Traits::kTexts.check6x, path));
                result = PM_GEN_6X;
            }
        } else if (PmHasExtension(path, ".dat")) {
            if (TrialEx_(path)) {
                Log(2, PmMessage(Traits::kTexts.check41x, path));
                result = PM_GEN_41X;
            } else {
                OldUtil trial(path);
                if (trial.IsLoaded()) {
                    Log(2, PmMessage(Traits::kTexts.checkOld, path));
                    result = PM_GEN_OLD;
                }
            }
        }
        if (result == PM_GEN_FAILED) Log(0, PmMessage(Traits::kTexts.checkFailed, path));
        return result;
    }

protected:
    PmInfoBase()
        : m_nLoadedGeneration(PM_GEN_NONE),
          m_pItems(new CxList()),
          m_pCommMgr(new Mgr()),
          m_pOldUtil(new OldUtil()),
          m_pExUtil(new ExUtil()),
          m_pEx2Util(new Ex2Util()) {
        [[maybe_unused]] bool set = m_pEx2Util->GetDataMgr()->SetRecordHeap(&NewEx2Row_, &FreeEx2Row_);
        assert(set && "the reader's list is empty");
    }

    ~PmInfoBase() {
        m_pEx2Util->GetDataMgr()->Clear();  // it may hold the items' records
        FreeItems_();
        delete m_pItems;
        delete m_pCommMgr;
        delete m_pOldUtil;
        delete m_pExUtil;
        delete m_pEx2Util;
    }

    static void Log(int level, const std::string& text) { QB_LOG(level, "%s", text.c_str()); }

    // The text of a failed load: the store of the generation tried (for a
    // file: the 4.1.x store's reason unless that only says the file is not
    // its kind, which the old store then says too).
    std::string LoadFailure_(int32_t generation, const char* path) const {
        auto of = [](const auto* util) { return std::make_pair(util->GetLastPath(), util->GetLastErrorText()); };
        std::pair<std::string, std::string> failed;
        if (path) {
            if (!*path) return PmLoadFailure(Traits::kDataType, {}, "no file is named");
            if (PmHasExtension(path, ".mdb")) generation = PM_GEN_6X;
            else if (PmHasExtension(path, ".dat")) generation = PM_GEN_41X;
            else return PmLoadFailure(Traits::kDataType, path, "only .dat files and .mdb databases can be loaded");
        }
        switch (generation) {
        case PM_GEN_6X:
            failed = of(m_pEx2Util);
            break;
        case PM_GEN_OLD:
            failed = of(m_pOldUtil);
            break;
        default:
            failed = of(m_pExUtil);
            if (path && failed.second == PM_REASON_DAMAGED) failed = of(m_pOldUtil);
            break;
        }
        if (failed.first.empty() && path) failed.first = path;
        return PmLoadFailure(Traits::kDataType, failed.first, failed.second);
    }

    // The Palm Desktop 6 writes (and the categories they add) until the next
    // submit go to the database in one transaction.
    void BeginChanges_() {
        if (m_nLoadedGeneration == PM_GEN_6X) m_pEx2Util->BeginChanges();
    }

    // A Palm Desktop 6 write failed: the first of them is what the next
    // submit reports.
    void WriteFailed_() {
        m_strLastError =
            PmWriteFailure(Traits::kDataType, m_pEx2Util->GetLastPath(), m_pEx2Util->GetLastErrorText());
        if (m_strWriteFailure.empty()) m_strWriteFailure = m_strLastError;
    }

    // Lists every record of the loaded store that is neither deleted nor
    // archived, with its common record.
    void BuildRecordList_() {
        switch (m_nLoadedGeneration) {
        case PM_GEN_OLD: {
            auto* list = m_pOldUtil->GetDataMgr();
            for (OldRec* r = list->GetFirst(); r; r = list->GetNext()) {
                if (!PmIsListedStatus(PmStatusOf(*r)) || !Traits::IsListable(*r)) continue;
                Item* item = NewItem_(PM_GEN_OLD, r);
                if (item) std::memcpy(&Traits::Old(*item), r, sizeof *r);
                ListItem_(item);
            }
            break;
        }
        case PM_GEN_6X: {
            // Each row was read into the block of an item: listed, the item
            // holds it.
            auto* list = m_pEx2Util->GetDataMgr();
            for (Ex2Rec* r = list->GetFirst(); r; r = list->GetNext()) {
                if (!PmIsListedStatus(PmStatusOf(*r)) || list->IsShared(r)) continue;
                Item* item = Ex2RowItem_(r);
                item->nGeneration = PM_GEN_6X;
                item->pStoreRec = r;
                if (ListItem_(item, nullptr, false)) list->Hand(r);
            }
            break;
        }
        case PM_GEN_41X:
            BuildExList_();
            break;
        default:
            break;
        }
    }

    // A listed Palm Desktop 6 item's record takes the place of its row in the
    // reader's list (the list's copy goes), and is its store record from now
    // on. Left as it is when the list cannot do that.
    void ShareEx2Row_(Item* item) {
        Ex2Rec* own = &Traits::Ex2(*item);
        if (m_pEx2Util->GetDataMgr()->Share(static_cast<Ex2Rec*>(item->pStoreRec), own)) item->pStoreRec = own;
    }

    // The heap of the Palm Desktop 6 reader's records: each record is made
    // inside a zeroed item (the item that will list it) and freed with it.
    static Ex2Rec* NewEx2Row_() {
        Item* item = static_cast<Item*>(std::calloc(1, sizeof(Item)));
        return item ? &Traits::Ex2(*item) : nullptr;
    }
    static void FreeEx2Row_(Ex2Rec* rec) { std::free(Ex2RowItem_(rec)); }
    static Item* Ex2RowItem_(Ex2Rec* rec) {
        static_assert(std::is_standard_layout_v<Item>);
        return reinterpret_cast<Item*>(reinterpret_cast<char*>(rec) - offsetof(Item, Rec));
    }

    Item* NewItem_(int32_t generation, void* storeRec) {
        Item* item = static_cast<Item*>(std::calloc(1, sizeof(Item)));
        if (!item) return nullptr;
        item->nGeneration = generation;
        item->pStoreRec = storeRec;
        return item;
    }

    // Appends a filled item and its common record (made from the item when
    // none is given); an item that cannot be listed is dropped (the store
    // keeps its record), or left to the caller when not dropOnFailure. The
    // common record takes the item as its blob.
    bool ListItem_(Item* item, const CommRec* given = nullptr, bool dropOnFailure = true) {
        if (!item) return false;
        CommRec* made = nullptr;
        if (!given) {
            made = static_cast<CommRec*>(std::calloc(1, sizeof(CommRec)));
            if (!made) {
                if (dropOnFailure) FreeItem_(item);
                return false;
            }
            static_cast<Facade*>(this)->ToCommRec(item, made);
            Traits::MarkPalmSide(*item, *made);
            made->nStatus = static_cast<int32_t>(StatusWord_(*item));
        }
        // A record made here is listed as it is; a given one is copied.
        CommRec* listed = nullptr;
        if (m_pItems->Add(item)) {
            listed = given ? m_pCommMgr->AddRec(given) : m_pCommMgr->AdoptRec(made);
            if (!listed) m_pItems->Remove(item, false);
        }
        if (!listed) std::free(made);
        if (!listed) {
            if (dropOnFailure) FreeItem_(item);
            return false;
        }
        listed->pBlob = item;  // owned by the common record from now on
        listed->dwBlobSize = sizeof(Item);
        item->pCommRec = listed;
        return true;
    }

    void FreeItem_(Item* item) {
        if (!item) return;
        ReleaseItem_(item);
        std::free(item);
    }

    // The listed items go with their common records.
    void FreeItems_() {
        for (void* p = m_pItems->GetFirst(); p; p = m_pItems->GetNext())
            ReleaseItem_(static_cast<Item*>(p));
        m_pItems->RemoveAll(false);
        m_pCommMgr->ClearAll();
    }

    // A trial Palm Desktop 6 store on a file. The data module has one
    // connection per data type: the connection a loaded store uses is
    // opened again on its own file afterwards.
    static bool TrialEx2_(const char* path) {
        TADOConnection* conn = dmMain ? dmMain->ConnectionOf(Traits::kDataType) : nullptr;
        bool wasOpen = conn && conn->Connected();
        std::string previous = conn ? conn->GetConnectionString() : std::string();
        bool accepted = false;
        {
            Ex2Util trial(path);
            accepted = trial.IsLoaded();
        }
        if (wasOpen && (!conn->Connected() || conn->GetConnectionString() != previous)) {
            conn->SetConnectionString(previous);
            if (!conn->Open()) QB_LOG(0, "Failed to open the Palm Desktop database again: %s", previous.c_str());
        }
        return accepted;
    }

    static uint32_t StatusWord_(const Item& item) {
        switch (item.nGeneration) {
        case PM_GEN_OLD:
            return PmStatusOf(Traits::Old(item));
        case PM_GEN_41X:
            return PmStatusOf(Traits::Ex(item));
        case PM_GEN_6X:
            return PmStatusOf(Traits::Ex2(item));
        default:
            return 0;
        }
    }

    // A 4.1.x item owns copies of its record's blob data (never the store
    // record's buffers).
    void ReleaseItem_(Item* item) {
        if (item && item->nGeneration == PM_GEN_41X) PmExRecordList<ExRec>::FreeBlobs(&Traits::Ex(*item));
    }

    // The 4.1.x generation.
    // Tells the common manager what the loaded store can hold of each field.
    void HeldFields_() {
        if constexpr (requires { Traits::HeldFields(*m_pCommMgr, m_nLoadedGeneration); })
            if (m_pCommMgr) Traits::HeldFields(*m_pCommMgr, m_nLoadedGeneration);
    }
    bool LoadExByUser_(int32_t userID) { return m_pExUtil->LoadByUser(userID); }
    bool LoadExFromFile_(const char* path) { return m_pExUtil->Load(path); }
    static bool TrialEx_(const char* path) {
        ExUtil trial(path);
        return trial.IsLoaded();
    }
    void ClearEx_() { m_pExUtil->GetRecords()->Clear(); }
    bool SaveEx_() { return m_pExUtil->Save(); }

    // A new record: serial and field index follow the records before it.
    bool AddEx_(Item* item) {
        ExRec& r = Traits::Ex(*item);
        auto* list = m_pExUtil->GetDataMgr();
        uint32_t n = list->GetCount();
        PmSetStatusBits(r, PM_STATUS_ADDED);
        r.nSerial = static_cast<int32_t>(n + 4096);
        r.nFieldIndex = static_cast<int32_t>(n * Traits::kExFieldsPerRow);
        PmSetPlacementLast(r);
        if (!list->Add(&r)) return false;
        item->pStoreRec = list->GetAt(list->GetCount() - 1);
        return true;
    }

    // The store record receives the item's record with blob data of its own.
    bool UpdateEx_(Item* item) {
        ExRec& r = Traits::Ex(*item);
        PmSetStatusBits(r, PM_STATUS_CHANGED);
        auto* storeRec = static_cast<ExRec*>(item->pStoreRec);
        if (!storeRec) return false;
        PmExRecordList<ExRec>::FreeBlobs(storeRec);
        return PmExRecordList<ExRec>::CopyRecord(&r, storeRec);
    }

    void BuildExList_() {
        auto* list = m_pExUtil->GetDataMgr();
        for (ExRec* r = list->GetFirst(); r; r = list->GetNext()) {
            if (!PmIsListedStatus(PmStatusOf(*r))) continue;
            Item* item = NewItem_(PM_GEN_41X, r);
            if (item && !PmExRecordList<ExRec>::CopyRecord(r, &Traits::Ex(*item))) {
                FreeItem_(item);
                continue;
            }
            ListItem_(item);
        }
    }

    int32_t m_nLoadedGeneration;
    std::string m_strLastError;
    std::string m_strWriteFailure;  // the first failed database write since the last submit
    CxList* m_pItems;
    Mgr* m_pCommMgr;
    OldUtil* m_pOldUtil;
    ExUtil* m_pExUtil;
    Ex2Util* m_pEx2Util;
};
