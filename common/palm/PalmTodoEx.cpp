/*
 * Describes the 25-field to-do row in constant tables and gives them to PmExDBUtil with a new
 * record list. The repeat overrides supply what the tables cannot: they bind the shared repeat
 * code to this record type.
 */
#include "common/palm/PalmTodoEx.h"

#include <cstddef>

namespace {

using R = tagPmTodoExRec;

// The header macro has to fill positions 0 to 12, so that the twelve entries after it land on 13
// to 24. Entries follow the file's order, not the structure's: offsetof finds nField21 and
// nField22 although the record holds them the other way round.
const PmFieldDef kFields[25] = {
    PM_EX_ROW_HEADER(R),
    {PM_KIND_TEXT, false, offsetof(R, szDescription), sizeof(R::szDescription)},  // 13
    {PM_KIND_DATE, false, offsetof(R, nDueDate), 0},                          // 14
    {PM_KIND_BOOL, false, offsetof(R, nCompleted), 0},                        // 15
    {PM_KIND_INT, false, offsetof(R, nPriority), 0},                          // 16
    {PM_KIND_TEXT, false, offsetof(R, szNote), sizeof(R::szNote)},            // 17
    {PM_KIND_BOOL, false, offsetof(R, nField18), 0},                          // 18
    {PM_KIND_DATE, false, offsetof(R, nField19), 0},                          // 19
    {PM_KIND_BOOL, false, offsetof(R, nAlarm), 0},                            // 20
    {PM_KIND_DATE, false, offsetof(R, nField21), 0},                          // 21
    {PM_KIND_INT, false, offsetof(R, nField22), 0},                           // 22
    {PM_KIND_DATE, false, offsetof(R, nField23), 0},                          // 23
    {PM_KIND_REPEAT, false, offsetof(R, Repeat), 0},                          // 24
};

// One code per position, parallel to kFields: position 13 is text and has 5, position 24 is the
// repeat object and has 8. A changed kind needs its code changed here too.
const uint16_t kTypes[25] = {PM_EX_ROW_HEADER_TYPES, 5, 3, 6, 1, 5, 6, 3, 6, 3, 1, 3, 8};

const PmExFormat kFormat = {PM_EX_TASKS, PmTodoExUtil::kTag, "Tasks", "todo",   "todo.dat",
                            44,          25,                 kTypes,  kFields, offsetof(R, szCategoryName),
                            43};

}  // namespace

PmTodoExUtil::PmTodoExUtil() : PmExDBUtil(kFormat, new PmTodoExDataMgr()) {}

// By the time the body runs, the delegated constructor has finished and virtual calls reach this
// class's repeat overrides. From a base constructor they would not.
PmTodoExUtil::PmTodoExUtil(const char* path) : PmTodoExUtil() { Load(path); }

// The record arrives untyped and must be a tagPmTodoExRec, the type held by the list made in the
// constructor.
bool PmTodoExUtil::LoadRepeat(void* record, bool* heldWhole) { return PmRepeatMember<R>::Load(*this, record, heldWhole); }

bool PmTodoExUtil::SaveRepeat(const void* record) { return PmRepeatMember<R>::Save(*this, record); }

std::string PmTodoExUtil::RepeatState(const void* record) const { return PmRepeatMember<R>::State(record); }
