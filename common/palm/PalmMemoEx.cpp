/*
 * Describes the 14-field memo row to PmExDBUtil, which does the loading once Load has refused a
 * null or empty path.
 */
#include "common/palm/PalmMemoEx.h"

#include <cstddef>

#include "common/misc/CxDebugUtil.h"

namespace {

using R = tagPmMemoExRec;

// The index is the file's field number: the shared row header fills 0 to 12, so the memo text
// lands at 13. kTypes must keep the same order.
const PmFieldDef kFields[14] = {
    PM_EX_ROW_HEADER(R),
    {PM_KIND_TEXT, false, offsetof(R, szText), sizeof(R::szText)},  // 13
};

const uint16_t kTypes[14] = {PM_EX_ROW_HEADER_TYPES, 5};

const PmExFormat kFormat = {PM_EX_MEMOS, PmMemoExUtil::kTag, "Memos", "memopad", "memopad.dat",
                            64,          14,                 kTypes,  kFields,   offsetof(R, szCategoryName),
                            43};

}  // namespace

PmMemoExUtil::PmMemoExUtil() : PmExDBUtil(kFormat, new PmMemoExDataMgr()) {}

PmMemoExUtil::PmMemoExUtil(const char* path) : PmMemoExUtil() { Load(path); }

bool PmMemoExUtil::Load(const char* path) {
    if (!path || !*path) {
        QB_LOG(0, "Invalid Palm Desktop Notes database file name.");
        return false;
    }
    return PmExDBUtil::Load(path);
}
