// The memo file of the oldest .dat generation: "memopad/memopad.dat" below a
// user's folder.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/palm/PalmOldDB.h"

// One memo.
struct tagPmMemoRec {
    int32_t nRecordID;     // position 0
    uint32_t dwStatus;     // 1: status bits (0x04 deleted, 0x80 archived)
    int32_t nPosition;     // 2: placement
    char szMemo[65536];    // 3: the memo text
    int32_t bPrivate;      // 4 (type 6)
    int32_t nCategoryID;   // 5
    char szCategory[16];   // name of category nCategoryID, filled on load
};
static_assert(std::is_trivially_copyable_v<tagPmMemoRec>);

class PmMemoDataMgr : public PmRecordList<tagPmMemoRec> {};

class PmMemoUtil : public PmOldDBUtil {
public:
    PmMemoUtil();
    explicit PmMemoUtil(const char* path);
    ~PmMemoUtil() override = default;

    bool LoadByUser(int32_t userID) override;
    bool Load(const char* path) override;

    PmMemoDataMgr* GetDataMgr() const { return static_cast<PmMemoDataMgr*>(m_pRecords); }
    // The header text's first 255 bytes (the whole text is written back).
    const char* GetHeaderTextView() const { return m_szHeaderText; }

    static constexpr uint32_t kTag = 0x4D500100;
};
