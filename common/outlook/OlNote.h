// OlNoteUtil: the NoteItems of the default Outlook notes folder (folder 12)
// through the object model, as common note records in a CommNoteMgr. Only
// the body, the categories and the colour are written to Outlook; a note's
// subject follows from its body. The conversion is the one the MAPI notes
// connector uses (common/outlook/conv/OlConvert.h).
#pragma once

#include <cstdint>

#include "common/model/CommNoteMgr.h"
#include "common/outlook/OlItemUtil.h"

struct OlNoteTraits {
    using CommRec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    using OlRec = tagOlNoteRec;
    static constexpr int32_t kFolder = 12;
    static constexpr int32_t kItemType = 5;
    static constexpr bool kHasStoreId = false;
    static constexpr bool kAddSetsSource = true;
    static constexpr bool kUpdateUpdatesManager = true;
    static constexpr const char* kLoadAllName = "OlNoteUtil::LoadAll";
    static constexpr const char* kAddRecordName = "OlNoteUtil::AddRecord";
    static constexpr const char* kSyncRecordName = "OlNoteUtil::SyncRecord";
    static constexpr const char* kUpdateRecordName = "OlNoteUtil::UpdateRecord";
    static constexpr const char* kRootFolderOk = "Get Outlook Notes root folder successfully.";
    static constexpr const char* kNameFail = "Failed to get the name of the folder. hr=0x%x";
    static constexpr const char* kNameOk = "Got the name of the Notes folder: %s";
    static constexpr const char* kStoreIdFail = "";
    static constexpr const char* kStoreIdOk = "";
    static constexpr const char* kLoadItemsFail = "Failed to get the \"Items\" property of the Notes folder. hr=0x%x";
    static constexpr const char* kAddItemsFail = kLoadItemsFail;
    static constexpr const char* kAddFail = "Failed to call the \"Add\" method to add notes item. hr=0x%x";
    static constexpr const char* kUpdateItemsFail = kLoadItemsFail;
    static constexpr const char* kItemByIndexFail = "Failed to get the notes item by index: %d. hr=0x%x";
    static constexpr const char* kItemByIdFail = "Failed to get the notes item by its entry id. hr=0x%x";
    static void SetSource(tagCommNoteRec& rec) { rec.nSource = kSourceOutlook; }
};

class OlNoteUtil final : public OlItemUtil<OlNoteUtil, OlNoteTraits> {
public:
    OlNoteUtil() = default;

    // EntryID, Subject, Body, Categories, the times, Saved and Color. False
    // only for a null item or record.
    bool ReadItem(CDispCmd* item, tagOlNoteRec* rec);
    // Body and Categories (empty texts are not written), Color, then "Save".
    // False for a null item or record, or when the item cannot be saved.
    bool WriteItem(CDispCmd* item, const tagOlNoteRec* rec);
    bool FromCommRec(const tagCommNoteRec* comm, tagOlNoteRec* rec);
    bool ToCommRec(const tagOlNoteRec* rec, tagCommNoteRec* comm);
};
