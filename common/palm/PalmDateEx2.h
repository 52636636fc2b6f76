// Palm Desktop 6 calendar: the table "Main" of "DateBook.mdb" in the user's
// "datebook" folder, 16 columns, with the event's repetition as a rule text
// (PalmRepeatEx2.h).
#pragma once

#include <cstdint>

#include "common/palm/PalmEx2Reader.h"

struct tagPmDateEx2Rec {
    int32_t nRecordID;
    int32_t nStatus;
    int32_t nPlacement;
    uint8_t bPrivate;
    int32_t nCategory;
    char szCategoryName[32];
    char szNote[8192];
    int32_t nStartTime;
    char szStartTime[64];
    int32_t nEndTime;
    char szEndTime[64];
    uint8_t bUntimed;
    char szTimeZone[64];
    char szLocation[256];
    char szSummary[256];
    uint8_t bAlarm;
    int32_t nAlarmAdvance;
    int32_t nAlarmUnit;
    char szRepeatedEvent[256];
    int32_t nRepeatType;      // 0 none, 1 daily, 2 weekly, 3 monthly by position, 4 monthly by date, 5 yearly
    int32_t nRepeatInterval;
    int32_t nRepeatEnd;       // PM_REPEAT_NO_END: no end
    int32_t nRepeatDayIndex;  // kept by the calendar conversion only
    uint8_t byRepeatDays;     // bit 0 Sunday .. bit 6 Saturday
    int32_t nRepeatWeek;      // 0-based
    int32_t nRepeatMonth;     // 0-based
    int32_t nRepeatDay;
};

constexpr int PM_DATEEX2_COLUMNS = 16;

const char* GetDateEx2ColumnName(int id);
bool DateEx2RecToVariant(const tagPmDateEx2Rec* rec, int id, VARIANT* out);
bool VariantToDateEx2Rec(tagPmDateEx2Rec* rec, int id, const VARIANT* value);
bool IsSameDateEx2Rec(const tagPmDateEx2Rec* a, const tagPmDateEx2Rec* b);
int DiffDateEx2Rec(const tagPmDateEx2Rec* a, const tagPmDateEx2Rec* b, int* ids);
void CopyDateEx2Rec(tagPmDateEx2Rec* dst, const tagPmDateEx2Rec* src);
void ReleaseDateEx2Rec(tagPmDateEx2Rec* rec);
const PmEx2Table& GetDateEx2Table();

// The times from their texts and the repeat fields from the rule text.
bool ParseDateRepeatRule(tagPmDateEx2Rec* rec);
// The time texts and the rule text from the times and repeat fields.
bool MakeDateRepeatRule(tagPmDateEx2Rec* rec);

class PmDateEx2DataMgr : public PmEx2DataMgr<tagPmDateEx2Rec> {};

class PmDateEx2Util : public PmEx2Reader<tagPmDateEx2Rec, PmDateEx2DataMgr> {
public:
    PmDateEx2Util();
    explicit PmDateEx2Util(const char* path);
    ~PmDateEx2Util() override;

protected:
    void AfterLoad(tagPmDateEx2Rec* rec) override;
    bool BeforeSave(tagPmDateEx2Rec* rec) override;
};
