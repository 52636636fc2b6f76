/*
 * Describes a row of the old to-do file in constant tables and hands them to PmOldDBUtil together
 * with a new record list. LoadByUser builds the path and continues in Load, which leaves the
 * reading to LoadFile_ and logs the start and a failure.
 */
#include "common/palm/PalmTodo.h"

#include <cstddef>
#include <string>

#include "common/misc/CxDebugUtil.h"

namespace {

// The index is the row position, so the order must follow the file and agree with kTypes entry by
// entry: position 4 is a date here and type 3 there. A width is given for text members, whose
// arrays bound what fits.
const PmOldField kFields[10] = {
    {PM_OLD_INT, false, offsetof(tagPmTodoRec, nRecordID), 0},
    {PM_OLD_INT, false, offsetof(tagPmTodoRec, dwStatus), 0},
    {PM_OLD_INT, false, offsetof(tagPmTodoRec, nPosition), 0},
    {PM_OLD_TEXT, false, offsetof(tagPmTodoRec, szDescription), sizeof(tagPmTodoRec::szDescription)},
    {PM_OLD_DATE, false, offsetof(tagPmTodoRec, tDueDate), 0},
    {PM_OLD_BOOL, false, offsetof(tagPmTodoRec, bCompleted), 0},
    {PM_OLD_INT, false, offsetof(tagPmTodoRec, nPriority), 0},
    {PM_OLD_BOOL, false, offsetof(tagPmTodoRec, bPrivate), 0},
    {PM_OLD_CATEGORY, false, offsetof(tagPmTodoRec, nCategoryID), 0},
    {PM_OLD_TEXT, true, offsetof(tagPmTodoRec, szNote), sizeof(tagPmTodoRec::szNote)},
};

const uint16_t kTypes[10] = {1, 1, 1, 5, 3, 6, 1, 6, 1, 5};

const PmOldFormat kFormat = {PmTodoUtil::kTag, 44, 10, kTypes, kFields, offsetof(tagPmTodoRec, szCategory), 256, 256};

}  // namespace

PmTodoUtil::PmTodoUtil() : PmOldDBUtil(kFormat, new PmTodoDataMgr()) {}

PmTodoUtil::PmTodoUtil(const char* path) : PmTodoUtil() { Load(path); }

bool PmTodoUtil::LoadByUser(int32_t userID) {
    std::string path;
    if (!UserFile_(userID, "todo", "todo.dat", &path)) return false;
    return Load(path.c_str());
}

bool PmTodoUtil::Load(const char* path) {
    // A null path is logged as an empty text, because %s must not be given null.
    QB_LOG(2, "Loading Palm Desktop todo list: %s", path ? path : "");
    if (!LoadFile_(path)) {
        QB_LOG(0, "Load Palm Desktop todo list failed: %s", path ? path : "");
        return false;
    }
    return true;
}
