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
// PmOldDBUtil reads and writes the container (the sections after the header
// are PmRowDBUtil's); each file type gives its tag, schema defaults and a
// field map from positions to record members. Its record list keeps every
// row of the file, deleted, archived and untimed ones too, so a save writes
// back all that was read; the facades choose what to list.
#pragma once

#include <cstdint>
#include <string>

#include "common/palm/PalmRowDB.h"

// The field map of the old files uses the kinds of the shared sections.
using PmOldFieldKind = PmFieldKind;
using PmOldField = PmFieldDef;
constexpr PmFieldKind PM_OLD_INT = PM_KIND_INT;
constexpr PmFieldKind PM_OLD_BOOL = PM_KIND_BOOL;
constexpr PmFieldKind PM_OLD_DATE = PM_KIND_DATE;
constexpr PmFieldKind PM_OLD_TEXT = PM_KIND_TEXT;
constexpr PmFieldKind PM_OLD_CATEGORY = PM_KIND_CATEGORY;
constexpr PmFieldKind PM_OLD_REPEAT = PM_KIND_REPEAT;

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

class PmOldDBUtil : public PmRowDBUtil {
public:
    PmOldDBUtil(const PmOldFormat& format, PmDataMgr* records);
    ~PmOldDBUtil() override = default;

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

    // The header text, whole.
    const std::string& GetHeaderText() const { return m_strHeaderText; }
    void SetHeaderText(const std::string& text);

protected:
    virtual bool CheckVersion();
    virtual bool LoadHeaderText();
    void LogStep(PmStep step, int32_t a, int32_t b, const char* text) override;

    // Runs the load steps on a path (the subclasses log around it).
    bool LoadFile_(const char* path);
    // Makes the bounded copy of the header text.
    virtual void UpdateHeaderView_();

    const PmOldFormat& m_format;
    bool m_bLoaded;
    bool m_bLoadFailed;  // the data is a failed load's: never saved
    bool m_bLogSteps;    // the contacts reader logs each step
    uint32_t m_dwTag;
    std::string m_strHeaderText;  // written back whole
    char m_szHeaderText[512];      // its first headerCapacity - 1 bytes (contacts: four labels)
};
