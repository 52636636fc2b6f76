// The calendar file of the oldest .dat generation: "datebook/datebook.dat"
// below a user's folder.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/palm/PalmOldDB.h"
#include "common/palm/PalmRepeat.h"

// One calendar event.
struct tagPmDateRec {
    int32_t nRecordID;           // position 0
    uint32_t dwStatus;           // 1: status bits
    int32_t nPosition;           // 2: placement
    pmtime_t tStartTime;         // 3 (type 3); -1 for rows without a time
    pmtime_t tEndTime;           // 4 (type 3)
    char szDescription[512];     // 5
    int32_t nField6;             // 6, carried unchanged
    char szNote[8192];           // 7
    int32_t bUntimed;            // 8 (type 6): no time of day
    int32_t bPrivate;            // 9 (type 6)
    int32_t nCategoryID;         // 10
    int32_t bAlarmSet;           // 11 (type 6)
    int32_t nAlarmAdvance;       // 12: alarm lead amount
    int32_t nAlarmAdvanceUnit;   // 13: alarm lead unit
    tagPmRepeatInfo Repeat;      // 14 (type 8): the repeat rule
    char szCategory[16];         // name of category nCategoryID, filled on load
    tagPmRepeatExtra RepeatEx;   // the repeat object's exception dates and the like
};
static_assert(std::is_trivially_copyable_v<tagPmDateRec>);

class PmDateDataMgr : public PmRecordList<tagPmDateRec> {};

class PmDateUtil : public PmOldDBUtil {
public:
    PmDateUtil();
    explicit PmDateUtil(const char* path);
    ~PmDateUtil() override = default;

    bool LoadByUser(int32_t userID) override;
    bool Load(const char* path) override;

    PmDateDataMgr* GetDataMgr() const { return static_cast<PmDateDataMgr*>(m_pRecords); }
    const char* GetHeaderTextView() const { return m_szHeaderText; }

    static constexpr uint32_t kTag = 0x44420100;

protected:
    bool LoadRepeat(void* record, bool* heldWhole) override;
    bool SaveRepeat(const void* record) override;
    std::string RepeatState(const void* record) const override;
};
