/*
 * Describes the datebook record to the shared loader in PmOldDBUtil through constant tables, and
 * adds the datebook's own path look-up, logging and repeat handling. LoadByUser finds the file and
 * passes it to Load, which leaves the reading to LoadFile_; the repeat calls go on to
 * PmRepeatMember.
 */
#include "common/palm/PalmDate.h"

#include <cstddef>
#include <string>

#include "common/misc/CxDebugUtil.h"

namespace {

// Entries follow the same order as kTypes, so a change to one table needs the same change in the
// other. Text entries carry the size of their buffer; the others carry 0.
const PmOldField kFields[15] = {
    {PM_OLD_INT, false, offsetof(tagPmDateRec, nRecordID), 0},
    {PM_OLD_INT, false, offsetof(tagPmDateRec, dwStatus), 0},
    {PM_OLD_INT, false, offsetof(tagPmDateRec, nPosition), 0},
    {PM_OLD_DATE, false, offsetof(tagPmDateRec, tStartTime), 0},
    {PM_OLD_DATE, false, offsetof(tagPmDateRec, tEndTime), 0},
    {PM_OLD_TEXT, false, offsetof(tagPmDateRec, szDescription), sizeof(tagPmDateRec::szDescription)},
    {PM_OLD_INT, false, offsetof(tagPmDateRec, nField6), 0},
    {PM_OLD_TEXT, false, offsetof(tagPmDateRec, szNote), sizeof(tagPmDateRec::szNote)},
    {PM_OLD_BOOL, false, offsetof(tagPmDateRec, bUntimed), 0},
    {PM_OLD_BOOL, false, offsetof(tagPmDateRec, bPrivate), 0},
    {PM_OLD_CATEGORY, false, offsetof(tagPmDateRec, nCategoryID), 0},
    {PM_OLD_BOOL, false, offsetof(tagPmDateRec, bAlarmSet), 0},
    {PM_OLD_INT, false, offsetof(tagPmDateRec, nAlarmAdvance), 0},
    {PM_OLD_INT, false, offsetof(tagPmDateRec, nAlarmAdvanceUnit), 0},
    {PM_OLD_REPEAT, false, offsetof(tagPmDateRec, Repeat), 0},
};

// These are type codes as in the PM_FIELD constants: the 5s at indexes 5 and 7 belong to
// description and note, the final 8 to the repeat.
const uint16_t kTypes[15] = {1, 1, 1, 3, 1, 5, 1, 5, 6, 6, 1, 6, 1, 1, 8};

const PmOldFormat kFormat = {PmDateUtil::kTag, 54, 15, kTypes, kFields, offsetof(tagPmDateRec, szCategory), 256, 512};

}  // namespace

PmDateUtil::PmDateUtil() : PmOldDBUtil(kFormat, new PmDateDataMgr()) {}

// The result of Load is dropped here; a caller that needs it constructs without a path and calls
// Load.
PmDateUtil::PmDateUtil(const char* path) : PmDateUtil() { Load(path); }

bool PmDateUtil::LoadByUser(int32_t userID) {
    std::string path;
    if (!UserFile_(userID, "datebook", "datebook.dat", &path)) return false;
    return Load(path.c_str());
}

bool PmDateUtil::Load(const char* path) {
    // Null is logged as an empty text because %s needs a string; LoadFile_ still receives the
    // null.
    QB_LOG(2, "Loading Palm Desktop datebook: %s", path ? path : "");
    if (!LoadFile_(path)) {
        QB_LOG(0, "Failed to load Palm Desktop datebook: %s", path ? path : "");
        return false;
    }
    return true;
}

bool PmDateUtil::LoadRepeat(void* record, bool* heldWhole) {
    return PmRepeatMember<tagPmDateRec>::Load(*this, record, heldWhole);
}

bool PmDateUtil::SaveRepeat(const void* record) { return PmRepeatMember<tagPmDateRec>::Save(*this, record); }

std::string PmDateUtil::RepeatState(const void* record) const { return PmRepeatMember<tagPmDateRec>::State(record); }
