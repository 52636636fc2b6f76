// Palm Desktop 6 to-dos: the table "Main" of "Todolist.mdb" in the user's
// "todo" folder, 17 columns, with the repetition as a rule text in the
// smaller form of the calendar's grammar (daily, weekly, the two monthly
// kinds).
#pragma once

#include <cstdint>

#include "common/palm/PalmEx2Reader.h"

struct tagPmTodoEx2Rec {
    int32_t nRecordID;
    int32_t nStatus;
    int32_t nPlacement;
    uint8_t bPrivate;
    int32_t nCategory;
    char szCategoryName[32];
    char szNote[8192];
    int32_t nDueDate;
    char szDueDate[32];
    char szDescription[256];
    uint8_t bCompleted;
    int32_t nPriority;
    uint8_t bRepeatOnCompleteDate;
    int32_t nCompleteDate;
    char szCompleteDate[32];
    uint8_t bAlarmSet;
    int32_t nAlarmTime;
    char szAlarmTime[32];
    int32_t nAlarmAdvance;
    int32_t nRepeatStartDate;
    char szRepeatInfo[256];
    int32_t nRepeatType;      // 0 none, 1 daily, 2 weekly, 3 monthly by position, 4 monthly by date
    int32_t nRepeatInterval;
    int32_t nRepeatEnd;       // PM_REPEAT_NO_END: no end
    int32_t nRepeatDayIndex;  // kept by the to-do conversion only
    uint8_t byRepeatDays;     // bit 0 Sunday .. bit 6 Saturday
    int32_t nRepeatWeek;      // 0-based
    int32_t nRepeatMonth;     // kept by the to-do conversion only
    int32_t nRepeatDay;
};

constexpr int PM_TODOEX2_COLUMNS = 17;

const char* GetTodoEx2ColumnName(int id);
bool TodoEx2RecToVariant(const tagPmTodoEx2Rec* rec, int id, VARIANT* out);
bool VariantToTodoEx2Rec(tagPmTodoEx2Rec* rec, int id, const VARIANT* value);
bool IsSameTodoEx2Rec(const tagPmTodoEx2Rec* a, const tagPmTodoEx2Rec* b);
int DiffTodoEx2Rec(const tagPmTodoEx2Rec* a, const tagPmTodoEx2Rec* b, int* ids);
void CopyTodoEx2Rec(tagPmTodoEx2Rec* dst, const tagPmTodoEx2Rec* src);
void ReleaseTodoEx2Rec(tagPmTodoEx2Rec* rec);
const PmEx2Table& GetTodoEx2Table();

// The repeat fields from the rule text.
bool ParseTodoRepeatRule(tagPmTodoEx2Rec* rec);
// The rule text from the repeat fields (the time texts are not touched).
bool MakeTodoRepeatRule(tagPmTodoEx2Rec* rec);

class PmTodoEx2DataMgr : public PmEx2DataMgr<tagPmTodoEx2Rec> {};

class PmTodoEx2Util : public PmEx2Reader<tagPmTodoEx2Rec, PmTodoEx2DataMgr> {
public:
    PmTodoEx2Util();
    explicit PmTodoEx2Util(const char* path);
    ~PmTodoEx2Util() override;

    // Logs that it should not be called; true.
    bool Save() override;

protected:
    void AfterLoad(tagPmTodoEx2Rec* rec) override;
    bool BeforeSave(tagPmTodoEx2Rec* rec) override;
};
