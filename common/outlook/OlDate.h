// OlDateUtil: the appointments of the default Outlook calendar folder
// (folder 9) through the object model, as common calendar records in a
// CommDateMgr. Reminders take the form the Outlook version supports (the
// version class of OlBaseUtil); recurrence patterns convert to and from the
// common repeat rule.
#pragma once

#include <cstdint>

#include "common/model/CommDateMgr.h"
#include "common/outlook/OlItemUtil.h"

struct OlDateTraits {
    using CommRec = tagCommDateRec;
    using Mgr = CommDateMgr;
    using OlRec = tagOlDateRec;
    static constexpr int32_t kFolder = 9;
    static constexpr int32_t kItemType = 1;
    static constexpr bool kHasStoreId = true;
    static constexpr bool kAddSetsSource = true;
    static constexpr bool kUpdateUpdatesManager = false;
    static constexpr const char* kLoadAllName = "OlDateUtil::LoadAll";
    static constexpr const char* kAddRecordName = "OlDateUtil::AddRecord";
    static constexpr const char* kSyncRecordName = "OlDateUtil::SyncRecord";
    static constexpr const char* kUpdateRecordName = "OlDateUtil::UpdateRecord";
    static constexpr const char* kRootFolderOk = "Get Outlook Calendar root folder successfully.";
    static constexpr const char* kNameFail = "Failed to get the name of the folder. hr=0x%x";
    static constexpr const char* kNameOk = "Got the name of the Calendar folder: %s";
    static constexpr const char* kStoreIdFail = "Failed to get the StoreID of the Calendar folder. hr=0x%x";
    static constexpr const char* kStoreIdOk = "Got the StoreID of the Calendar folder: %s";
    static constexpr const char* kLoadItemsFail = "Failed to get Calendar Items property.";
    static constexpr const char* kAddItemsFail = "Failed to get the \"Items\" property of the Calendar folder. hr=0x%x";
    static constexpr const char* kAddFail = "Failed to call \"Add\" method. hr=0x%x";
    static constexpr const char* kUpdateItemsFail = "Failed to get the \"Items\" property of the Calendar folder.";
    static constexpr const char* kItemByIndexFail = "Failed to get the Calendar event item by index: %d. hr=0x%x";
    static constexpr const char* kItemByIdFail = "Failed to get the Calendar event item by its entry id. hr=0x%x";
    static void SetSource(tagCommDateRec& rec) { rec.nSource = kSourceOutlook; }
};

class OlDateUtil final : public OlItemUtil<OlDateUtil, OlDateTraits> {
public:
    OlDateUtil() = default;

    // Always into the root calendar folder.
    bool AddRecord(tagCommDateRec* rec) { return OlItemUtil::AddRecord(rec, nullptr); }

    // The properties of the private record; the reminder as minutes before
    // the start with version class 4 and above, else as the reminder time;
    // the recurrence pattern when the item recurs. False only for a null
    // item or record.
    bool ReadItem(CDispCmd* item, tagOlDateRec* rec);
    // The properties in their order ("End" is not written: Outlook derives
    // it from "Start" and "Duration"), the recurrence pattern when the
    // record has one, then "Save". False for a null item or record, or when
    // the item cannot be saved.
    bool WriteItem(CDispCmd* item, const tagOlDateRec* rec);
    bool FromCommRec(const tagCommDateRec* comm, tagOlDateRec* rec);
    bool ToCommRec(const tagOlDateRec* rec, tagCommDateRec* comm);

    // Minutes from start to end over the full dates (0 when the end is not
    // after the start).
    static int DurationMinutes(const SYSTEMTIME& start, const SYSTEMTIME& end);
};
