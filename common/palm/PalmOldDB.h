// The container of the oldest Palm Desktop .dat files (Palm Desktop before
// 4.1.2): contacts, calendar, memos and to-dos share it.
//
//   uint32 file tag
//   Palm string: the file's path as written by its last writer
//   Palm string: header text (contacts: the custom field labels, one per line)
//   category section: uint32 next feed ID, uint32 N, N entries of uint32
//     slot, uint32 ID, uint32 dirty word, Palm string name, Palm string
//     category file name
//   schema: uint32 resource ID, fields per row, record-ID position, status
//     position, placement position; uint16 field count; that many uint16 types
//   records: uint32 total field count (records x fields per row), then each
//     record as fields-per-row typed fields in position order
//
// PmOldDBUtil reads and writes the container; each file type gives its tag,
// schema defaults and a field map from positions to record members. Its record
// list keeps every row of the file, deleted, archived and untimed ones too, so
// a save writes back all that was read; the facades choose what to list.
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
    void Clear();
    // Appends a copy; false for none.
    bool Add(const void* record);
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

// How a reader maps one record position.
enum PmOldFieldKind : uint8_t {
    PM_OLD_INT,       // int32 member, written as type 1
    PM_OLD_BOOL,      // int32 member, written as type 6
    PM_OLD_DATE,      // time value, written as type 3
    PM_OLD_TEXT,      // char[width] member, written as type 5
    PM_OLD_CATEGORY,  // category ID, written as type 1; the name is looked up
    PM_OLD_REPEAT,    // the repeat object, type 8
};

struct PmOldField {
    PmOldFieldKind kind;
    bool optional;    // the outcome of reading or writing it does not count
    uint32_t offset;  // of the member in the record
    uint32_t width;   // of a text member, with its NUL
};

// What a file type gives the container.
struct PmOldFormat {
    uint32_t tag;
    uint32_t resourceID;
    uint32_t fieldsPerRow;  // also the number of mapped positions
    const uint16_t* fieldTypes;
    const PmOldField* fields;
    uint32_t categoryNameOffset;  // of the record's category name (char[16])
    uint32_t fileNameCapacity;    // kept of the stored path (for the log)
    uint32_t headerCapacity;      // of the header text's bounded copy
};

class PmOldDBUtil : public PmDBUtil {
public:
    PmOldDBUtil(const PmOldFormat& format, PmDataMgr* records);
    ~PmOldDBUtil() override;

    // Reads the whole file (category list, schema, header text, every row).
    // A load that fails clears the record list, logs why, and blocks saves
    // until a load succeeds.
    virtual bool Load(const char* path) = 0;
    virtual bool LoadByUser(int32_t userID) = 0;
    // SaveAs of the reader's file name.
    bool Save();
    // Writes the whole file over the existing file at path (which must
    // exist); the file is replaced in one step, so a failed save leaves it
    // as it was.
    virtual bool SaveAs(const char* path);

    bool IsLoaded() const { return m_bLoaded; }
    PmDataMgr* GetRecords() const { return m_pRecords; }

    // The header text, whole.
    const std::string& GetHeaderText() const { return m_strHeaderText; }
    void SetHeaderText(const std::string& text);

    uint32_t GetResourceID() const { return m_dwResourceID; }
    uint32_t GetFieldsPerRow() const { return m_dwFieldsPerRow; }
    uint32_t GetRecordIDPos() const { return m_dwRecordIDPos; }
    uint32_t GetStatusPos() const { return m_dwStatusPos; }
    uint32_t GetPlacementPos() const { return m_dwPlacementPos; }
    uint16_t GetFieldCount() const { return m_wFieldCount; }
    uint16_t GetFieldType(uint16_t index) const { return index < m_wFieldCount ? m_wFieldTypes[index] : 0; }

protected:
    virtual bool CheckVersion();
    virtual bool LoadHeaderText();
    virtual bool LoadCategories();
    virtual bool LoadSchema();
    virtual bool LoadRecords();
    virtual bool SaveCategories();
    virtual bool SaveSchema();
    virtual bool SaveRecords();
    virtual bool SaveRecord(const void* record);
    virtual bool LoadRepeat(void* record, bool* heldWhole);
    virtual bool SaveRepeat(const void* record);
    // The bytes of a record's repeat rule, to tell whether it changed.
    virtual std::string RepeatState(const void* record) const;
    // The member read or written at a position.
    virtual const PmOldField* FieldAt(uint32_t position) const;

    // Runs the load steps on a path (the subclasses log around it).
    bool LoadFile_(const char* path);
    // The path of a user's store: the user's data folder + folder + file.
    bool UserFile_(int32_t userID, const char* folder, const char* file, std::string* path);
    void ResetSchema_();
    // Resolves FieldAt for every position into m_pFieldMap before a pass.
    void ResolveFieldMap_();
    // Makes the bounded copy of the header text.
    virtual void UpdateHeaderView_();

    const PmOldFormat& m_format;
    bool m_bLoaded;
    bool m_bLoadFailed;  // the data is a failed load's: never saved
    bool m_bLogSteps;    // the contacts reader logs each step
    uint32_t m_dwTag;
    std::string m_strHeaderText;  // written back whole
    char m_szHeaderText[512];      // its first headerCapacity - 1 bytes (contacts: four labels)
    uint32_t m_dwResourceID;
    uint32_t m_dwFieldsPerRow;
    uint32_t m_dwRecordIDPos;
    uint32_t m_dwStatusPos;
    uint32_t m_dwPlacementPos;
    uint16_t m_wFieldCount;
    uint16_t m_wFieldTypes[30];
    PmDataMgr* m_pRecords;
    const PmOldField* m_pFieldMap[30];
};
