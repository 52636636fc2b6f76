// OlAddrUtil: the contacts of the user's default Outlook contacts folder
// (folder 10, and on request its sub-folders) through the object model, as
// common contact records in a CommAddrMgr. Up to ten user-defined properties
// travel as the common record's custom fields; the Outlook contact field
// table is the Outlook side's vocabulary in the field-mapping and
// custom-field dialogs.
#pragma once

#include <cstdint>

#include "common/model/CommAddrMgr.h"
#include "common/outlook/OlItemUtil.h"

class OlAddrUtil;

struct OlAddrTraits {
    using CommRec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    using OlRec = tagOlAddrRec;
    static constexpr int32_t kFolder = 10;
    static constexpr int32_t kItemType = 2;
    static constexpr bool kHasStoreId = true;
    static constexpr bool kAddSetsSource = false;
    static constexpr bool kUpdateUpdatesManager = false;
    static constexpr const char* kLoadAllName = "OlAddrUtil::LoadAll";
    static constexpr const char* kAddRecordName = "OlAddrUtil::AddRecord";
    static constexpr const char* kSyncRecordName = "OlAddrUtil::SyncRecord";
    static constexpr const char* kUpdateRecordName = "OlAddrUtil::UpdateRecord";
    static constexpr const char* kRootFolderOk = "Get Outlook Contacts root folder successfully.";
    static constexpr const char* kNameFail = "Failed to get the name of the Contact folder. hr=0x%x";
    static constexpr const char* kNameOk = "Got the name of the Contacts folder: %s";
    static constexpr const char* kStoreIdFail = "Failed to get the StoreID of the Contact folder. hr=0x%x";
    static constexpr const char* kStoreIdOk = "Got the StoreID of the Contact folder: %s";
    static constexpr const char* kLoadItemsFail = "Failed to get the \"Items\" property of the Contact folder. hr=0x%x";
    static constexpr const char* kAddItemsFail = kLoadItemsFail;
    static constexpr const char* kAddFail = "Failed to call the \"Add\" method. hr=0x%x";
    static constexpr const char* kUpdateItemsFail = kLoadItemsFail;
    static constexpr const char* kItemByIndexFail = "Failed to get the Contact item by index: %d. hr=0x%x";
    static constexpr const char* kItemByIdFail = "Failed to get the Contact item by its entry id. hr=0x%x";
    static void SetSource(tagCommAddrRec& rec) { rec.nSourceType = kSourceOutlook; }
};

class OlAddrUtil final : public OlItemUtil<OlAddrUtil, OlAddrTraits> {
public:
    // Connects (two uses of the connection) and empties the custom labels
    // and the process-wide mapped-custom table.
    OlAddrUtil();

    // The data-type Initialize, then the custom labels and the mapped-custom
    // table are emptied.
    void Initialize() override;

    // The custom label of slot 0-9 (up to 63 characters): the name a user
    // property without a name is written under. False for another slot or a
    // null text.
    bool SetMappedCustomLabel(int32_t slot, const char* text);
    const char* GetMappedCustomLabel(int32_t slot) const;
    // The Outlook contact field id whose text is mapped to custom slot 0-9
    // (0 = none); false for another slot.
    static bool SetMappedCustomID(int32_t slot, uint32_t fieldId);

    // The Outlook contact field table: 75 rows in the order of the ids.
    static int GetCommonFieldCount();
    static bool GetCommonFieldInfoBySeq(int row, tagCommFieldInfo* out);
    static uint32_t GetCommonFieldIDBySeq(int row);     // 0 out of range
    static const char* GetCommonFieldNameBySeq(int row);  // "N/A" out of range
    static bool GetCommonFieldInfoByID(uint32_t id, tagCommFieldInfo* out);
    // The slot of a field in a private record and the row's size; null for
    // a null record or an id without a row.
    static void* GetCommonFieldBuffer(tagOlAddrRec* rec, uint32_t id, int* size);
    // The text of a field: a pointer into the record for texts, the date
    // text for "Anniversary" (2) and "Birthday" (5) in one process-wide
    // buffer, null for "Gender" and ids without a field, "" for a null record.
    static const char* GetCommonFieldText(const tagOlAddrRec* rec, uint32_t id);
    // The property name of ids 0-78 ("None" for 0), "" for other ids.
    static const char* GetPropertyName(uint32_t id);

    // Every property of the private record (and the user properties); false
    // only for a null item or record.
    bool ReadItem(CDispCmd* item, tagOlAddrRec* rec);
    // Every ContactItem property in alphabetical order (empty texts and
    // dates of 0 are not written), Body and Categories last, the user
    // properties, then "Save". False for a null item or record, or when the
    // item cannot be saved.
    bool WriteItem(CDispCmd* item, const tagOlAddrRec* rec);
    bool ReadUserProperties(CDispCmd* item, tagOlAddrRec* rec);
    bool WriteUserProperties(CDispCmd* item, const tagOlAddrRec* rec);
    // Common record -> private record (entry id, store id, folder name and
    // the slots the common record has no field for stay). A common text that
    // is the slot's longer text cut to the common field keeps the slot's text.
    bool FromCommRec(const tagCommAddrRec* comm, tagOlAddrRec* rec);
    bool ToCommRec(const tagOlAddrRec* rec, tagCommAddrRec* comm);

private:
    void ClearCustom_();
    void HeldFields_();

    char m_szCustomLabel[kOlUserProps][64];
};
