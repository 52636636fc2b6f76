// The calendar file of Palm Desktop 4.1.x: "datebook/datebook.dat" below a
// user's folder, 27 fields per row.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/palm/PalmExDB.h"
#include "common/palm/PalmRepeat.h"

// One calendar event (texts NUL-terminated; widths include the NUL). The
// comments give the file's field numbers.
struct tagPmDateExRec {
    int32_t nRecordID;    // 0
    int32_t nSerial;      // 1
    int32_t nStatus;      // 2
    int32_t nFieldIndex;  // 3
    int32_t nPlacement;   // 4
    int32_t nCategory;    // 5
    int32_t nPrivate;     // 6 (written as type 1)
    tagPmBlobField Blob[4];     // 7 .. 10
    char szField11[32];         // 11
    char szField12[32];         // 12
    pmtime_t nStartTime;        // 13 (type 3)
    pmtime_t nEndTime;          // 14 (type 3)
    char szDescription[256];    // 15
    int32_t nField16;           // 16
    char szNote[8192];          // 17
    int32_t nUntimed;           // 18 (type 6): no time of day
    int32_t nAlarm;             // 19 (type 6): alarm set
    int32_t nAlarmAdvance;      // 20: how long before the start
    int32_t nAlarmUnit;         // 21: unit of nAlarmAdvance
    tagPmRepeatInfo Repeat;     // 22 (type 8)
    char szLocation[256];       // 23
    int32_t nField24;           // 24
    char szField25[32];         // 25
    char szField26[32];         // 26
    char szCategoryName[32];    // name of category nCategory, filled on load
    tagPmRepeatExtra RepeatEx;  // the repeat object's exception dates and the like
};
static_assert(std::is_trivially_copyable_v<tagPmDateExRec>);

class PmDateExDataMgr : public PmExRecordList<tagPmDateExRec> {};

class PmDateExUtil : public PmExDBUtil {
public:
    PmDateExUtil();
    // Loads the file; the outcome is IsLoaded().
    explicit PmDateExUtil(const char* path);
    ~PmDateExUtil() override = default;

    PmDateExDataMgr* GetDataMgr() const { return static_cast<PmDateExDataMgr*>(m_pRecords); }

    // A non-empty text into dest: at most n characters, the rest of the n
    // cleared and a terminator at position n (dest holds n + 1 bytes). A
    // null or empty text leaves dest as it was.
    static void CopyBounded(const char* text, char* dest, uint32_t n);

    static constexpr uint32_t kTag = 0x44420200;

protected:
    bool LoadRepeat(void* record, bool* heldWhole) override;
    bool SaveRepeat(const void* record) override;
    std::string RepeatState(const void* record) const override;
};
