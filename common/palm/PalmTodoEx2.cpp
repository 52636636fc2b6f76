/*
 * Maps to-do rows to record members through a column table, which the conversion, comparison and
 * difference functions pass to the shared PmEx2 helpers. The repeat rule needs more: the database
 * holds it as one text, while the record also has it as separate type, interval, day, week and end
 * members. AfterLoad splits the text into those members, and BeforeSave builds it again from them,
 * so a change to the members replaces the text.
 */
#include "common/palm/PalmTodoEx2.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmRepeatEx2.h"
#include "platform/win/strutil.h"

namespace {

#define F(field) offsetof(tagPmTodoEx2Rec, field)
// sizeof does not evaluate its operand, so the null pointer is not dereferenced.
#define S(field) sizeof(static_cast<tagPmTodoEx2Rec*>(nullptr)->field)

// The index of a row is its column ID, which kChangeOrder and kKeys refer to by number. Moving a
// row means renumbering both. The time columns name a numeric member and, apart from Repeat Start
// Date, also a text member with its size.
const PmEx2Column kColumns[PM_TODOEX2_COLUMNS] = {
    {"Record ID", PmEx2Kind::kInt, F(nRecordID), 0, 0, 0, true},
    {"Status", PmEx2Kind::kInt, F(nStatus), 0, 0, 0, true},
    {"Placement", PmEx2Kind::kInt, F(nPlacement), 0, 0, 0, false},
    {"Private", PmEx2Kind::kFlag, F(bPrivate), 0, 0, 0, true},
    {"Category", PmEx2Kind::kCategory, F(nCategory), 0, 0, 0, true},
    {"Note", PmEx2Kind::kText, F(szNote), S(szNote), 0, 0, true},
    {"Description", PmEx2Kind::kText, F(szDescription), S(szDescription), 0, 0, true},
    {"Due Date", PmEx2Kind::kTimeInt, F(nDueDate), 0, F(szDueDate), S(szDueDate), true},
    {"Completed", PmEx2Kind::kFlag, F(bCompleted), 0, 0, 0, true},
    {"Priority", PmEx2Kind::kInt, F(nPriority), 0, 0, 0, true},
    {"Repeat On Complete Date", PmEx2Kind::kFlag, F(bRepeatOnCompleteDate), 0, 0, 0, true},
    {"Complete Date", PmEx2Kind::kTimeInt, F(nCompleteDate), 0, F(szCompleteDate), S(szCompleteDate), false},
    {"Alarm Set", PmEx2Kind::kFlag, F(bAlarmSet), 0, 0, 0, true},
    {"Alarm Time", PmEx2Kind::kTimeInt, F(nAlarmTime), 0, F(szAlarmTime), S(szAlarmTime), false},
    {"Alarm Advance", PmEx2Kind::kInt, F(nAlarmAdvance), 0, 0, 0, true},
    {"Repeat Start Date", PmEx2Kind::kTimeInt, F(nRepeatStartDate), 0, 0, 0, true},
    {"Repeat Info", PmEx2Kind::kText, F(szRepeatInfo), S(szRepeatInfo), 0, 0, true},
};

#undef F
#undef S

// Lists the IDs 0 to 16. Its length must stay equal to PM_TODOEX2_COLUMNS, which kTable passes as
// the count for it.
const int kChangeOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

const PmEx2Table kTable = {kColumns, PM_TODOEX2_COLUMNS, kChangeOrder, PM_TODOEX2_COLUMNS};

const int kKeys[] = {0, 7, 6};  // Record ID, Due Date, Description

const PmEx2ReaderInfo kInfo = {
    3,     "todo/", "Todolist.mdb", "Task", "Tasks", "Tasks: ", "Invalid Palm Desktop Task database file name.",
    kKeys, 3,       4096,
};

}  // namespace

const PmEx2Table& GetTodoEx2Table() { return kTable; }
const char* GetTodoEx2ColumnName(int id) { return PmEx2ColumnName(kTable, id); }
bool TodoEx2RecToVariant(const tagPmTodoEx2Rec* rec, int id, VARIANT* out) {
    return PmEx2RecToVariant(kTable, rec, id, out);
}
bool VariantToTodoEx2Rec(tagPmTodoEx2Rec* rec, int id, const VARIANT* value) {
    return PmEx2VariantToRec(kTable, rec, id, value);
}
bool IsSameTodoEx2Rec(const tagPmTodoEx2Rec* a, const tagPmTodoEx2Rec* b) { return PmEx2IsSame(kTable, a, b); }
int DiffTodoEx2Rec(const tagPmTodoEx2Rec* a, const tagPmTodoEx2Rec* b, int* ids) {
    return PmEx2Diff(kTable, a, b, ids);
}
// Copies raw bytes, so the record must stay trivially copyable. The test for the same record is
// there because memcpy does not allow overlapping ranges.
void CopyTodoEx2Rec(tagPmTodoEx2Rec* dst, const tagPmTodoEx2Rec* src) {
    if (dst && src && dst != src) std::memcpy(dst, src, sizeof *dst);
}
void ReleaseTodoEx2Rec(tagPmTodoEx2Rec*) {}

// Picks the type from the leading letters: D is 1, W is 2, MP is 3 and MD is 4. "MD1 15" gives
// type 4, interval 1 and day 15. An empty or unknown rule gives type 0 and still returns true, and
// members that the rule does not set keep their earlier values.
bool ParseTodoRepeatRule(tagPmTodoEx2Rec* rec) {
    if (!rec) return false;
    char rule[sizeof rec->szRepeatInfo];
    qb::CopyText(rule, rec->szRepeatInfo);
    // The second part of a monthly rule starts after the first blank. Without one this is null,
    // and the week or day is left as it was.
    const char* blank = std::strchr(rule, ' ');
    rec->nRepeatType = 0;
    if (rule[0] == 'D') {
        rec->nRepeatType = 1;
        rec->nRepeatInterval = ParseRepeatNumber(rule + 1);
    } else if (rule[0] == 'W') {
        rec->nRepeatType = 2;
        rec->nRepeatInterval = ParseRepeatNumber(rule + 1);
        rec->byRepeatDays = ParseRepeatDays(rule);
    } else if (rule[0] == 'M' && rule[1] == 'P') {
        rec->nRepeatType = 3;
        rec->nRepeatInterval = ParseRepeatNumber(rule + 2);
        // The text counts weeks from 1 and the member from 0, so "MP1 2+" gives week 1.
        // MakeTodoRepeatRule adds the 1 back.
        if (blank) rec->nRepeatWeek = ParseRepeatNumber(blank + 1) - 1;
        rec->byRepeatDays = ParseRepeatDays(rule);
    } else if (rule[0] == 'M' && rule[1] == 'D') {
        rec->nRepeatType = 4;
        rec->nRepeatInterval = ParseRepeatNumber(rule + 2);
        if (blank) rec->nRepeatDay = ParseRepeatNumber(blank + 1);
    }
    if (rec->nRepeatType != 0) PmParseRepeatEnd(rule, &rec->nRepeatEnd, true);
    return true;
}

// The reverse of ParseTodoRepeatRule, built from the members alone. Type 3 with interval 1 and
// week 1 starts as "MP1 2+", and the days and the end follow. A type outside 1 to 4 leaves the
// text empty, which clears szRepeatInfo.
bool MakeTodoRepeatRule(tagPmTodoEx2Rec* rec) {
    if (!rec) return false;
    char buf[64];
    std::string text;
    switch (rec->nRepeatType) {
    case 1:
        std::snprintf(buf, sizeof buf, "D%d", rec->nRepeatInterval);
        text = buf;
        break;
    case 2:
        std::snprintf(buf, sizeof buf, "W%d", rec->nRepeatInterval);
        text = buf;
        PmAppendRepeatDays(&text, rec->byRepeatDays);
        break;
    case 3:
        std::snprintf(buf, sizeof buf, "MP%d %d+", rec->nRepeatInterval, rec->nRepeatWeek + 1);
        text = buf;
        PmAppendRepeatDays(&text, rec->byRepeatDays);
        break;
    case 4:
        std::snprintf(buf, sizeof buf, "MD%d %d", rec->nRepeatInterval, rec->nRepeatDay);
        text = buf;
        break;
    default: break;
    }
    // An end belongs to a rule, so without one nothing is appended and the column stays empty.
    if (!text.empty()) PmAppendRepeatEnd(&text, rec->nRepeatEnd);
    qb::CopyText(rec->szRepeatInfo, text);
    return true;
}

PmTodoEx2Util::PmTodoEx2Util() : PmEx2Reader(kTable, kInfo) {}
PmTodoEx2Util::PmTodoEx2Util(const char* path) : PmEx2Reader(kTable, kInfo) { m_bLoaded = LoadFromFile(path); }
PmTodoEx2Util::~PmTodoEx2Util() = default;

bool PmTodoEx2Util::Save() {
    QB_LOG(0, "Not implemented yet, should not be called here.");
    return true;
}

// Runs on a record whose columns are already filled, since the parser reads szRepeatInfo.
void PmTodoEx2Util::AfterLoad(tagPmTodoEx2Rec* rec) {
    ParseTodoRepeatRule(rec);
    CategoryNameStep(rec);
}

// The result of rebuilding the rule is not needed, as it is false for a null record alone. The
// category step decides the outcome.
bool PmTodoEx2Util::BeforeSave(tagPmTodoEx2Rec* rec) {
    MakeTodoRepeatRule(rec);
    return CategoryIDStep(rec);
}
