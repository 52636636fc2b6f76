// The to-do file of Palm Desktop 4.1.x: "todo/todo.dat" below a user's
// folder, 25 fields per row.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/palm/PalmExDB.h"
#include "common/palm/PalmRepeat.h"

// One to-do (texts NUL-terminated; widths include the NUL). The comments
// give the file's field numbers; fields 21 and 22 are held the other way
// round.
struct tagPmTodoExRec {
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
    char szDescription[256];    // 13
    pmtime_t nDueDate;          // 14 (type 3)
    int32_t nCompleted;         // 15 (type 6)
    int32_t nPriority;          // 16
    char szNote[8192];          // 17
    int32_t nField18;           // 18 (type 6)
    pmtime_t nField19;          // 19 (type 3)
    int32_t nAlarm;             // 20 (type 6)
    int32_t nField22;           // 22
    pmtime_t nField21;          // 21 (type 3)
    pmtime_t nField23;          // 23 (type 3)
    tagPmRepeatInfo Repeat;     // 24 (type 8)
    char szCategoryName[32];    // name of category nCategory, filled on load
    tagPmRepeatExtra RepeatEx;  // the repeat object's exception dates and the like
};
static_assert(std::is_trivially_copyable_v<tagPmTodoExRec>);

class PmTodoExDataMgr : public PmExRecordList<tagPmTodoExRec> {};

class PmTodoExUtil : public PmExDBUtil {
public:
    PmTodoExUtil();
    // Loads the file; the outcome is IsLoaded().
    explicit PmTodoExUtil(const char* path);
    ~PmTodoExUtil() override = default;

    PmTodoExDataMgr* GetDataMgr() const { return static_cast<PmTodoExDataMgr*>(m_pRecords); }

    static constexpr uint32_t kTag = 0x54440200;

protected:
    bool LoadRepeat(void* record, bool* heldWhole) override;
    bool SaveRepeat(const void* record) override;
    std::string RepeatState(const void* record) const override;
};
