// The memo file of Palm Desktop 4.1.x: "memopad/memopad.dat" below a user's
// folder, 14 fields per row.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/palm/PalmExDB.h"

// One memo. The comments give the file's field numbers.
struct tagPmMemoExRec {
    int32_t nRecordID;    // 0
    int32_t nSerial;      // 1
    int32_t nStatus;      // 2
    int32_t nFieldIndex;  // 3
    int32_t nPlacement;   // 4
    int32_t nCategory;    // 5
    int32_t nPrivate;     // 6 (written as type 1)
    tagPmBlobField Blob[4];   // 7 .. 10
    char szField11[32];       // 11
    char szField12[32];       // 12
    char szText[65535];       // 13: the memo, at most 65534 characters
    char szCategoryName[32];  // name of category nCategory, filled on load
};
static_assert(std::is_trivially_copyable_v<tagPmMemoExRec>);

class PmMemoExDataMgr : public PmExRecordList<tagPmMemoExRec> {};

class PmMemoExUtil : public PmExDBUtil {
public:
    PmMemoExUtil();
    // Loads the file; the outcome is IsLoaded().
    explicit PmMemoExUtil(const char* path);
    ~PmMemoExUtil() override = default;

    // An empty path is refused before anything is touched.
    bool Load(const char* path) override;

    PmMemoExDataMgr* GetDataMgr() const { return static_cast<PmMemoExDataMgr*>(m_pRecords); }

    static constexpr uint32_t kTag = 0x4D500200;
};
