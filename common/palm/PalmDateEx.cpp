/*
 * Ties the 27-field calendar row to the generic .dat reader and writer. Two parallel tables give
 * the type code and the record position of each field, and one format block joins them. The
 * constructors hand that block and a new record store to the base, and the path constructor then
 * loads at once. The repeat object is the field that needs calls of its own, made through a
 * template bound to this record type.
 */
#include "common/palm/PalmDateEx.h"

#include <cstddef>
#include <cstring>

namespace {

using R = tagPmDateExRec;

// The index is the field number in the file. The header macro supplies entries 0 to 12, so the
// first line below must stay field 13. kTypes has to keep the same order, for instance type 8 at
// index 22.
const PmFieldDef kFields[27] = {
    PM_EX_ROW_HEADER(R),
    {PM_KIND_DATE, false, offsetof(R, nStartTime), 0},                        // 13
    {PM_KIND_DATE, false, offsetof(R, nEndTime), 0},                          // 14
    {PM_KIND_TEXT, false, offsetof(R, szDescription), sizeof(R::szDescription)},  // 15
    {PM_KIND_INT, false, offsetof(R, nField16), 0},                           // 16
    {PM_KIND_TEXT, false, offsetof(R, szNote), sizeof(R::szNote)},            // 17
    {PM_KIND_BOOL, false, offsetof(R, nUntimed), 0},                          // 18
    {PM_KIND_BOOL, false, offsetof(R, nAlarm), 0},                            // 19
    {PM_KIND_INT, false, offsetof(R, nAlarmAdvance), 0},                      // 20
    {PM_KIND_INT, false, offsetof(R, nAlarmUnit), 0},                         // 21
    {PM_KIND_REPEAT, false, offsetof(R, Repeat), 0},                          // 22
    {PM_KIND_TEXT, false, offsetof(R, szLocation), sizeof(R::szLocation)},    // 23
    {PM_KIND_INT, false, offsetof(R, nField24), 0},                           // 24
    {PM_KIND_TEXT, false, offsetof(R, szField25), sizeof(R::szField25)},      // 25
    {PM_KIND_TEXT, false, offsetof(R, szField26), sizeof(R::szField26)},      // 26
};

const uint16_t kTypes[27] = {PM_EX_ROW_HEADER_TYPES, 3, 3, 5, 1, 5, 6, 6, 1, 1, 8, 5, 1, 5, 5};

const PmExFormat kFormat = {PM_EX_CALENDAR, PmDateExUtil::kTag, "Calendar", "datebook", "datebook.dat",
                            54,             27,                 kTypes,     kFields,    offsetof(R, szCategoryName),
                            43};

}  // namespace

PmDateExUtil::PmDateExUtil() : PmExDBUtil(kFormat, new PmDateExDataMgr()) {}

PmDateExUtil::PmDateExUtil(const char* path) : PmDateExUtil() { Load(path); }

bool PmDateExUtil::LoadRepeat(void* record, bool* heldWhole) { return PmRepeatMember<R>::Load(*this, record, heldWhole); }

bool PmDateExUtil::SaveRepeat(const void* record) { return PmRepeatMember<R>::Save(*this, record); }

std::string PmDateExUtil::RepeatState(const void* record) const { return PmRepeatMember<R>::State(record); }

void PmDateExUtil::CopyBounded(const char* text, char* dest, uint32_t n) {
    if (!text || !dest || !*text) return;
    size_t len = strnlen(text, n);
    std::memcpy(dest, text, len);
    // With n = 8 and "Lunch", len is 5, bytes 5 to 7 are cleared and byte 8 ends the text.
    std::memset(dest + len, 0, n - len);
    dest[n] = '\0';
}
