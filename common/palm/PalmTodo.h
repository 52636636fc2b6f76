// The to-do file of the oldest .dat generation: "todo/todo.dat" below a
// user's folder.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/palm/PalmOldDB.h"

// One to-do.
struct tagPmTodoRec {
    int32_t nRecordID;         // position 0
    uint32_t dwStatus;         // 1: status bits (0x04 deleted, 0x80 archived)
    int32_t nPosition;         // 2: placement
    char szDescription[8192];  // 3
    pmtime_t tDueDate;         // 4 (type 3)
    int32_t bCompleted;        // 5 (type 6)
    int32_t nPriority;         // 6
    int32_t bPrivate;          // 7 (type 6)
    int32_t nCategoryID;       // 8
    char szNote[8192];         // 9: a damaged note does not fail the row
    char szCategory[16];       // name of category nCategoryID, filled on load
};
static_assert(std::is_trivially_copyable_v<tagPmTodoRec>);

class PmTodoDataMgr : public PmRecordList<tagPmTodoRec> {};

class PmTodoUtil : public PmOldDBUtil {
public:
    PmTodoUtil();
    explicit PmTodoUtil(const char* path);
    ~PmTodoUtil() override = default;

    bool LoadByUser(int32_t userID) override;
    bool Load(const char* path) override;

    PmTodoDataMgr* GetDataMgr() const { return static_cast<PmTodoDataMgr*>(m_pRecords); }
    const char* GetHeaderTextView() const { return m_szHeaderText; }

    static constexpr uint32_t kTag = 0x54440100;
};
