// OlTaskUtil: the TaskItems of the default Outlook tasks folder (folder 13)
// through the object model, as common task records in a CommTaskMgr. The
// task properties the common task fields do not cover travel in the Outlook
// task block of the common record, so a task read from Outlook can be
// written back whole. The conversion is the one the MAPI tasks connector
// uses (common/outlook/conv/OlConvert.h).
#pragma once

#include <cstdint>

#include "common/model/CommTaskMgr.h"
#include "common/outlook/OlItemUtil.h"

struct OlTaskTraits {
    using CommRec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    using OlRec = tagOlTaskRec;
    static constexpr int32_t kFolder = 13;
    static constexpr int32_t kItemType = 3;
    static constexpr bool kHasStoreId = false;
    static constexpr bool kAddSetsSource = true;
    static constexpr bool kUpdateUpdatesManager = true;
    static constexpr const char* kLoadAllName = "OlTaskUtil::LoadAll";
    static constexpr const char* kAddRecordName = "OlTaskUtil::AddRecord";
    static constexpr const char* kSyncRecordName = "OlTaskUtil::SyncRecord";
    static constexpr const char* kUpdateRecordName = "OlTaskUtil::UpdateRecord";
    static constexpr const char* kRootFolderOk = "Get Outlook Task root folder successfully.";
    static constexpr const char* kNameFail = "Failed to get the name of the folder. hr=0x%x";
    static constexpr const char* kNameOk = "Got the name of the Task folder: %s";
    static constexpr const char* kStoreIdFail = "";
    static constexpr const char* kStoreIdOk = "";
    static constexpr const char* kLoadItemsFail = "Failed to get the \"Items\" property of the Task folder. hr=0x%x";
    static constexpr const char* kAddItemsFail = kLoadItemsFail;
    static constexpr const char* kAddFail = "Failed to call the \"Add\" method. hr=0x%x";
    static constexpr const char* kUpdateItemsFail = kLoadItemsFail;
    static constexpr const char* kItemByIndexFail = "Failed to get the item by index: %d. hr=0x%x";
    static constexpr const char* kItemByIdFail = "Failed to get the item by its entry id. hr=0x%x";
    static void SetSource(tagCommTaskRec& rec) { rec.nSource = kSourceOutlook; }
};

class OlTaskUtil final : public OlItemUtil<OlTaskUtil, OlTaskTraits> {
public:
    OlTaskUtil() = default;

    // Every property of the private record, the recurrence pattern when the
    // task recurs. False only for a null item or record.
    bool ReadItem(CDispCmd* item, tagOlTaskRec* rec);
    // The properties in their order (the other reminder properties only
    // when the reminder is set), the recurrence pattern when the record has
    // one, then "Save". False for a null item or record, or when the item
    // cannot be saved.
    bool WriteItem(CDispCmd* item, const tagOlTaskRec* rec);
    bool FromCommRec(const tagCommTaskRec* comm, tagOlTaskRec* rec);
    bool ToCommRec(const tagOlTaskRec* rec, tagCommTaskRec* comm);
};
