/*
 * Describes the six-field memo row to PmOldDBUtil through constant tables and adds the entry
 * points that load it. LoadByUser only finds the path and hands it to Load, which refuses a null
 * or empty one and leaves the reading to LoadFile_.
 */
#include "common/palm/PalmMemo.h"

#include <cstddef>
#include <string>

#include "common/misc/CxDebugUtil.h"

namespace {

// An entry's index is the field's position in a row, so the order is fixed by the file. Positions
// 0, 1 and 2 must stay record ID, status and placement, because PmOldDBUtil passes exactly those
// numbers on.
const PmOldField kFields[6] = {
    {PM_OLD_INT, false, offsetof(tagPmMemoRec, nRecordID), 0},
    {PM_OLD_INT, false, offsetof(tagPmMemoRec, dwStatus), 0},
    {PM_OLD_INT, false, offsetof(tagPmMemoRec, nPosition), 0},
    {PM_OLD_TEXT, false, offsetof(tagPmMemoRec, szMemo), sizeof(tagPmMemoRec::szMemo)},
    {PM_OLD_BOOL, false, offsetof(tagPmMemoRec, bPrivate), 0},
    {PM_OLD_CATEGORY, false, offsetof(tagPmMemoRec, nCategoryID), 0},
};

// Runs parallel to kFields: index 3, the memo text, is type 5, and index 4, the private flag, is
// type 6.
const uint16_t kTypes[6] = {1, 1, 1, 5, 6, 1};

const PmOldFormat kFormat = {PmMemoUtil::kTag, 64, 6, kTypes, kFields, offsetof(tagPmMemoRec, szCategory), 256, 256};

}  // namespace

PmMemoUtil::PmMemoUtil() : PmOldDBUtil(kFormat, new PmMemoDataMgr()) {}

PmMemoUtil::PmMemoUtil(const char* path) : PmMemoUtil() { Load(path); }

bool PmMemoUtil::LoadByUser(int32_t userID) {
    std::string path;
    if (!UserFile_(userID, "memopad", "memopad.dat", &path)) {
        QB_LOG(0, "Can not get Palm Desktop user data path. User ID=%d", userID);
        return false;
    }
    return Load(path.c_str());
}

bool PmMemoUtil::Load(const char* path) {
    if (!path || !*path) {
        QB_LOG(0, "Invalid Palm Desktop memopad database file name.");
        // The record list and m_bLoadFailed stay as they were; only a load that gets as far as
        // LoadFile_ clears them.
        m_bLoaded = false;
        return false;
    }
    QB_LOG(2, "Loading Palm Desktop memopad: %s", path);
    if (!LoadFile_(path)) {
        QB_LOG(0, "Load Palm Desktop memopad failed: %s", path);
        return false;
    }
    return true;
}
