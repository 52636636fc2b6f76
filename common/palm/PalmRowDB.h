// What the two .dat generations share after their file headers: the category
// section, the schema and the record section of typed fields, and the record
// lists that hold the rows.
//
//   category section: uint32 next feed ID, uint32 N, N entries of uint32
//     slot, uint32 ID, uint32 dirty word, Palm string name, Palm string
//     category file name ("Unfiled" is never among them)
//   schema: uint32 resource ID, fields per row, record-ID position, status
//     position, placement position; uint16 field count; that many uint16 types
//   records: uint32 total field count (records x fields per row), then each
//     record as fields-per-row typed fields in position order
//
// PmRowDBUtil reads and writes these sections; each file type gives a field
// map from positions to record members. The generations log different texts
// for the same steps: each container says what it logs through LogStep.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/misc/CxList.h"
#include "common/palm/PalmDBUtil.h"

// A record list: owns its records, in file order followed by the records
// added since the load. Records are plain structures; their memory is pooled
// by the list and reused by the next load (the destructor releases it).
class PmDataMgr {
public:
    explicit PmDataMgr(uint32_t recordSize);
    virtual ~PmDataMgr();
    PmDataMgr(const PmDataMgr&) = delete;
    PmDataMgr& operator=(const PmDataMgr&) = delete;

    // Drops every record (and what the store kept for them).
    virtual void Clear();
    // Appends a copy; false for none.
    virtual bool Add(const void* record);
    // Appends a zeroed record and returns it (the readers fill it in place).
    void* AddNew();
    void* GetFirst() { return m_Recs->GetFirst(); }
    void* GetNext() { return m_Recs->GetNext(); }
    void* GetAt(uint32_t index) { return m_Recs->GetAt(index); }
    uint32_t GetCount() const { return m_Recs->GetCount(); }
    uint32_t GetRecordSize() const { return m_nRecordSize; }

    // A field of a loaded record that its member cannot hold whole (a text
    // longer than the member, a repeat object with more exception dates than
    // the record holds): its bytes as read, written back in place of the
    // member while the member still holds what the load put there.
    struct KeptField {
        uint32_t position;
        std::string bytes;     // the whole field as read, type code included
        std::string asLoaded;  // the member's value after the load
    };
    void Keep(const void* record, KeptField field);
    // The kept fields of a record, null when there are none.
    const std::vector<KeptField>* FindKept(const void* record) const;

protected:
    CxList* m_Recs;

private:
    uint32_t m_nRecordSize;
    uint32_t m_nPerBlock;
    size_t m_nBlockBytes;
    uint32_t m_nUsed;       // slots holding records
    uint32_t m_nHighWater;  // slots ever used (the others are still zero)
    std::vector<void*> m_blocks;
    std::unordered_map<const void*, std::vector<KeptField>> m_kept;
};

// A record list of one record type.
template <typename Rec>
class PmRecordList : public PmDataMgr {
public:
    PmRecordList() : PmDataMgr(sizeof(Rec)) {}
    bool Add(const Rec* record) { return PmDataMgr::Add(record); }
    Rec* GetFirst() { return static_cast<Rec*>(PmDataMgr::GetFirst()); }
    Rec* GetNext() { return static_cast<Rec*>(PmDataMgr::GetNext()); }
    Rec* GetAt(uint32_t index) { return static_cast<Rec*>(PmDataMgr::GetAt(index)); }
};

// How a row position maps to its record member.
enum PmFieldKind : uint8_t {
    PM_KIND_INT,       // int32 member, written as type 1
    PM_KIND_BOOL,      // int32 member, written as type 6
    PM_KIND_DATE,      // time value, written as type 3
    PM_KIND_TEXT,      // char[width] member, written as type 5
    PM_KIND_CATEGORY,  // category ID, written as type 1; the name is looked up
    PM_KIND_REPEAT,    // the repeat object, type 8 (LoadRepeat / SaveRepeat)
    PM_KIND_BLOB,      // tagPmBlobField member, the blob form
    PM_KIND_QWORD,     // 8-byte member, written as type 68
};

struct PmFieldDef {
    PmFieldKind kind;
    bool optional;    // the outcome of reading or writing it does not count
    uint32_t offset;  // of the member in the record
    uint32_t width;   // of a text member, with its NUL
};

// What a file type gives the shared sections.
struct PmRowLayout {
    const PmFieldDef* fields;      // positions 0 .. capacity - 1
    uint32_t capacity;             // positions (and schema types) a record holds
    const uint16_t* defaultTypes;  // capacity type codes
    uint32_t resourceID;
    uint32_t recordIDPos;
    uint32_t statusPos;
    uint32_t placementPos;
    uint32_t categoryNameOffset;  // of the record's category name (at least 16 bytes)
};

// The steps of the shared sections, for the containers' log lines. The
// arguments of LogStep are given with each step.
enum class PmStep : uint8_t {
    CategoriesStart,
    NextIDFailed,
    CategoryCountFailed,
    CategoryIndexFailed,
    CategoryIDFailed,
    CategoryDirtyFailed,
    CategoryNameFailed,
    CategoryRead,            // text: the name
    CategoryFileNameFailed,
    CategoryAddFailed,
    CategoriesDone,
    CategoriesSaveStart,
    CategorySlotEmpty,
    CategoryUnfiledSkipped,
    CategorySaving,          // text: the name
    CategoryIndexWriteFailed,
    CategoryIDWriteFailed,
    CategoryDirtyWriteFailed,
    CategoryNameWriteFailed,      // text: the name
    CategoryFileNameWriteFailed,  // text: the file name
    CategoriesSaved,
    SchemaStart,
    SchemaValueFailed,  // a: 0 resource ID, 1 fields per row, 2 record-ID, 3 status, 4 placement position, 5 field count
    SchemaValueRead,    // a as above, b: the value
    SchemaTypeFailed,   // a: the 0-based index
    SchemaTypeRead,     // a: the 0-based index, b: the type code
    SchemaDone,
    SchemaSaveStart,
    SchemaValueWriteFailed,  // a as for SchemaValueFailed
    SchemaTypeWriteFailed,   // a: the 0-based index
    SchemaSaved,
    RecordsStart,
    TotalFieldsFailed,
    TotalFieldsRead,  // a: the total
    RecordCount,      // a: the number of rows
    RecordFailed,     // a: the position of the field that failed, b: the file position
    RecordsDone,      // a: the number of records
    RecordsSaveStart,
    RecordsSaveCount,  // a: the number of records
    TotalFieldsWriteFailed,
    RecordSaveFailed,
    FieldWriteFailed,  // a: the position
    RecordsSaved,
};

class PmRowDBUtil : public PmDBUtil {
public:
    ~PmRowDBUtil() override;

    PmDataMgr* GetRecords() const { return m_pRecords; }

    uint32_t GetResourceID() const { return m_dwResourceID; }
    uint32_t GetFieldsPerRow() const { return m_dwFieldsPerRow; }
    uint32_t GetRecordIDPos() const { return m_dwRecordIDPos; }
    uint32_t GetStatusPos() const { return m_dwStatusPos; }
    uint32_t GetPlacementPos() const { return m_dwPlacementPos; }
    uint16_t GetFieldCount() const { return m_wFieldCount; }
    uint16_t GetFieldType(uint16_t index) const { return index < m_wFieldCount ? m_wFieldTypes[index] : 0; }

    // The most positions any file type's records hold.
    static constexpr uint32_t kMaxFields = 73;

protected:
    // Owns the record list from now on.
    PmRowDBUtil(const PmRowLayout& layout, PmDataMgr* records);

    // The category section: a new category list ("Unfiled" and the entries).
    virtual bool LoadCategories();
    // Without a category list, next feed ID 128 and no entries.
    virtual bool SaveCategories();
    // The schema; one that the record cannot hold (no fields per row, more
    // fields per row or types than it has positions, or with
    // m_bSchemaCountIsRow a field count other than the fields per row) is
    // refused.
    virtual bool LoadSchema();
    virtual bool SaveSchema();
    // Empties the record list, then reads every row; the first field that
    // fails fails the load, and so do a field total that is not whole rows
    // and bytes after the last row. An optional field may be missing where
    // the file ends (the rest of the last row is optional), or hold a whole
    // field of another type, which is kept and written back.
    virtual bool LoadRecords();
    virtual bool SaveRecords();
    // Positions 0 .. fields per row - 1 of one record.
    virtual bool SaveRecord(const void* record);
    virtual bool LoadRepeat(void* record, bool* heldWhole);
    virtual bool SaveRepeat(const void* record);
    // The bytes of a record's repeat rule, to tell whether it changed.
    virtual std::string RepeatState(const void* record) const;
    // The member read or written at a position.
    virtual const PmFieldDef* FieldAt(uint32_t position) const;
    // A log line for a step; nothing by default.
    virtual void LogStep(PmStep step, int32_t a, int32_t b, const char* text);

    // One field at the file position into or from its member; a field the
    // member cannot hold whole is kept by the record list.
    bool ReadRowField(char* record, uint32_t position, const PmFieldDef& field);
    bool WriteRowField(const char* record, uint32_t position, const PmFieldDef& field,
                       const std::vector<PmDataMgr::KeptField>* kept);
    void ResetSchema_();
    // The path of a user's store: the user's data folder + folder + file.
    bool UserFile_(int32_t userID, const char* folder, const char* file, std::string* path);
    // Resolves FieldAt for every position into m_pFieldMap before a pass.
    void ResolveFieldMap_();
    // After an optional field failed to read at position (the position back
    // at its start): true when the file ends there and the rest of the row
    // is optional.
    bool OptionalFieldsEnd_(uint32_t position) const;
    // Passes over a whole field of another type at an optional position
    // and keeps its bytes for the save; false when there is none.
    bool KeepOtherField_(char* record, uint32_t position, uint32_t start);

    PmRowLayout m_layout;
    bool m_bSchemaCountIsRow;
    uint32_t m_dwResourceID;
    uint32_t m_dwFieldsPerRow;
    uint32_t m_dwRecordIDPos;
    uint32_t m_dwStatusPos;
    uint32_t m_dwPlacementPos;
    uint16_t m_wFieldCount;
    uint16_t m_wFieldTypes[kMaxFields];
    PmDataMgr* m_pRecords;
    const PmFieldDef* m_pFieldMap[kMaxFields];

private:
    void Log(PmStep step, int32_t a = 0, int32_t b = 0, const char* text = nullptr) { LogStep(step, a, b, text); }
};
