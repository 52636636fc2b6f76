// The container of the Palm Desktop 4.1.x .dat files: contacts, calendar,
// memos and to-dos share it.
//
//   0   4   bytes BE BA FE CA (not checked on reading)
//   4   1   byte 0F
//   5   19  "PalmSG Database00RV"
//   24  4   version tag of the file type
//   28  24  reserved block 1; its bytes 12 and 13 (file offsets 40, 41) hold
//           the row count + 4096 as a uint16
//   52      Palm string: the file's path as written by its last writer
//           reserved block 2 (11 bytes for contacts, else 43)
//           contacts only: nine custom labels, each a Palm string and an
//           int32, then reserved block 3 (42 bytes)
//           category section, schema, records (PmRowDBUtil)
//
// Every row starts with the same 13 fields (record ID, serial, status, field
// index, placement, category, private, four blobs, two texts). The schema
// must describe rows the record can hold: as many types as fields per row,
// at most the record's positions.
//
// A load that fails clears the record list and blocks saves until a load
// succeeds. A save writes the whole file anew and replaces the existing file
// in one step; a failed save leaves it as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/palm/PalmRowDB.h"

// A record list of a 4.1.x file: each record owns the data blocks of its
// four blobs (members Blob[4]).
template <typename Rec>
class PmExRecordList : public PmDataMgr {
public:
    PmExRecordList() : PmDataMgr(sizeof(Rec)) {}
    ~PmExRecordList() override { Clear(); }

    // Frees every record's blob data, then drops the records.
    void Clear() override {
        for (void* r = PmDataMgr::GetFirst(); r; r = PmDataMgr::GetNext()) FreeBlobs(static_cast<Rec*>(r));
        PmDataMgr::Clear();
    }
    // Appends a copy with its own blob data; false for none.
    bool Add(const void* record) override {
        if (!record) return false;
        auto* copy = static_cast<Rec*>(AddNew());
        return copy && CopyRecord(static_cast<const Rec*>(record), copy);
    }
    bool Add(const Rec* record) { return Add(static_cast<const void*>(record)); }
    Rec* GetFirst() { return static_cast<Rec*>(PmDataMgr::GetFirst()); }
    Rec* GetNext() { return static_cast<Rec*>(PmDataMgr::GetNext()); }
    Rec* GetAt(uint32_t index) { return static_cast<Rec*>(PmDataMgr::GetAt(index)); }

    // A copy whose blobs have data blocks of their own; false (the copy's
    // blobs then empty) when one cannot be had.
    static bool CopyRecord(const Rec* from, Rec* to) {
        if (!from || !to) return false;
        std::memcpy(static_cast<void*>(to), from, sizeof(Rec));
        bool ok = true;
        for (tagPmBlobField& b : to->Blob) b.pData = nullptr;
        for (int i = 0; i < 4 && ok; ++i) ok = PmDBUtil::CopyBlobField(&from->Blob[i], &to->Blob[i]);
        if (!ok) {
            FreeBlobs(to);
            for (tagPmBlobField& b : to->Blob) b = tagPmBlobField{b.dwType, 0, 0, 0, 0, nullptr};
        }
        return ok;
    }
    // Writes only blobs that hold data, so records never touched stay so.
    static void FreeBlobs(Rec* rec) {
        for (tagPmBlobField& b : rec->Blob)
            if (b.pData) PmDBUtil::FreeBlobField(&b);
    }
};

// The 13 fields every row starts with, for a record type with the members
// of the row header.
#define PM_EX_ROW_HEADER(R)                                                                  \
    {PM_KIND_INT, false, offsetof(R, nRecordID), 0}, {PM_KIND_INT, false, offsetof(R, nSerial), 0}, \
        {PM_KIND_INT, false, offsetof(R, nStatus), 0}, {PM_KIND_INT, false, offsetof(R, nFieldIndex), 0}, \
        {PM_KIND_INT, false, offsetof(R, nPlacement), 0}, {PM_KIND_CATEGORY, false, offsetof(R, nCategory), 0}, \
        {PM_KIND_INT, false, offsetof(R, nPrivate), 0},                                       \
        {PM_KIND_BLOB, false, offsetof(R, Blob), 0},                                          \
        {PM_KIND_BLOB, false, offsetof(R, Blob) + sizeof(tagPmBlobField), 0},                 \
        {PM_KIND_BLOB, false, offsetof(R, Blob) + 2 * sizeof(tagPmBlobField), 0},             \
        {PM_KIND_BLOB, false, offsetof(R, Blob) + 3 * sizeof(tagPmBlobField), 0},             \
        {PM_KIND_TEXT, false, offsetof(R, szField11), 32}, {PM_KIND_TEXT, false, offsetof(R, szField12), 32}

// The default type codes of the row header.
#define PM_EX_ROW_HEADER_TYPES 1, 1, 1, 1, 1, 1, 6, 64, 65, 66, 67, 5, 5

// Which file a store reads.
enum PmExKind : uint8_t { PM_EX_CONTACTS, PM_EX_CALENDAR, PM_EX_MEMOS, PM_EX_TASKS };

// What a file type gives the container.
struct PmExFormat {
    PmExKind kind;
    uint32_t tag;
    const char* name;    // in the log lines: "Contacts", "Calendar", "Memos", "Tasks"
    const char* folder;  // below the user's folder
    const char* file;
    uint32_t resourceID;
    uint32_t fieldsPerRow;  // of the default schema: the positions a record holds
    const uint16_t* fieldTypes;
    const PmFieldDef* fields;
    uint32_t categoryNameOffset;
    uint32_t reserved2Size;
};

class PmExDBUtil : public PmRowDBUtil {
public:
    ~PmExDBUtil() override = default;

    // The user's folder + the type's folder and file, then Load.
    bool LoadByUser(int32_t userID);
    virtual bool Load(const char* path);
    // SaveAs of the file the data was loaded from.
    bool Save();
    // Writes the whole file over the existing file at path (which must
    // exist): a temporary file renamed over it.
    virtual bool SaveAs(const char* path);

    bool IsLoaded() const { return m_bLoaded; }
    uint32_t GetVersionTag() const { return m_dwVersion; }
    const uint8_t* GetReserved1() const { return m_byReserved1; }
    const uint8_t* GetReserved2() const { return m_byReserved2; }
    uint32_t GetReserved2Size() const { return m_format.reserved2Size; }

    static constexpr const char* kMagic = "PalmSG Database00RV";
    // Rows + 4096 must fit in 16 bits with the high byte below 256.
    static constexpr uint32_t kMaxRows = 61439;
    static constexpr uint32_t kReserved1Size = 24;
    static constexpr uint32_t kMaxReserved2Size = 43;

protected:
    PmExDBUtil(const PmExFormat& format, PmDataMgr* records);

    // The defaults of a store that has read no file.
    void Init();

    virtual bool CheckMagicCode();
    virtual bool CheckVersion();
    virtual bool LoadDescription();
    virtual bool LoadCustomLabels() { return true; }
    virtual bool SaveMagicCode();
    virtual bool SaveVersion();
    virtual bool SaveDescription();
    virtual bool SaveCustomLabels() { return true; }
    void LogStep(PmStep step, int32_t a, int32_t b, const char* text) override;

    // The open's failure line and the reason.
    void LogOpenFailure_(const char* path);
    // Reads a reserved block whole; false (with the line of the block) when
    // the file holds fewer bytes.
    bool ReadReserved(uint8_t* block, uint32_t size, int number);

    const PmExFormat& m_format;
    bool m_bLoaded;
    bool m_bLoadFailed;  // the data is a failed load's: never saved
    uint32_t m_dwVersion;
    uint8_t m_byReserved1[kReserved1Size];
    uint8_t m_byReserved2[kMaxReserved2Size];
};
