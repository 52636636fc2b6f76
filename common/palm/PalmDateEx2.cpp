/*
 * Describes the 16 calendar columns as a table and converts between the stored texts and the
 * working fields of a record. The wrappers pass that table to the generic column functions, where
 * the id of a column is its index in kColumns. AfterLoad parses the times and the repeat fields
 * from their texts, and BeforeSave makes the texts again from those fields. Record comparison
 * looks at the texts, so a changed time or repeat field shows there only after MakeDateRepeatRule
 * has run.
 */
#include "common/palm/PalmDateEx2.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/palm/PalmRepeatEx2.h"
#include "common/palm/PalmTime.h"
#include "platform/win/strutil.h"

namespace {

#define F(field) offsetof(tagPmDateEx2Rec, field)
// sizeof does not evaluate its operand, so the null pointer only supplies the type.
#define S(field) sizeof(static_cast<tagPmDateEx2Rec*>(nullptr)->field)

// kChangeOrder and kKeys refer to these entries by position, so inserting or moving a column means
// changing both. Placement does not count when two records are tested for sameness, yet
// kChangeOrder still lists it as a difference. The two time columns name an integer field and a
// text field, which the rule functions keep in step.
const PmEx2Column kColumns[PM_DATEEX2_COLUMNS] = {
    {"Record ID", PmEx2Kind::kInt, F(nRecordID), 0, 0, 0, true},
    {"Status", PmEx2Kind::kInt, F(nStatus), 0, 0, 0, true},
    {"Placement", PmEx2Kind::kInt, F(nPlacement), 0, 0, 0, false},
    {"Private", PmEx2Kind::kFlag, F(bPrivate), 0, 0, 0, true},
    {"Category", PmEx2Kind::kCategory, F(nCategory), 0, 0, 0, true},
    {"Note", PmEx2Kind::kText, F(szNote), S(szNote), 0, 0, true},
    {"Start Time", PmEx2Kind::kTimeText, F(nStartTime), 0, F(szStartTime), S(szStartTime), true},
    {"End Time", PmEx2Kind::kTimeText, F(nEndTime), 0, F(szEndTime), S(szEndTime), true},
    {"Untimed", PmEx2Kind::kFlag, F(bUntimed), 0, 0, 0, true},
    {"Time Zone", PmEx2Kind::kText, F(szTimeZone), S(szTimeZone), 0, 0, true},
    {"Location", PmEx2Kind::kText, F(szLocation), S(szLocation), 0, 0, true},
    {"Summary", PmEx2Kind::kText, F(szSummary), S(szSummary), 0, 0, true},
    {"Alarm", PmEx2Kind::kFlag, F(bAlarm), 0, 0, 0, true},
    {"Alarm Advance", PmEx2Kind::kInt, F(nAlarmAdvance), 0, 0, 0, true},
    {"Alarm Unit", PmEx2Kind::kInt, F(nAlarmUnit), 0, 0, 0, true},
    {"Repeated Event", PmEx2Kind::kText, F(szRepeatedEvent), S(szRepeatedEvent), 0, 0, true},
};

#undef F
#undef S

const int kChangeOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

const PmEx2Table kTable = {kColumns, PM_DATEEX2_COLUMNS, kChangeOrder, PM_DATEEX2_COLUMNS};

const int kKeys[] = {0, 6, 7, 11};  // Record ID, Start Time, End Time, Summary

const PmEx2ReaderInfo kInfo = {
    2, "datebook/", "DateBook.mdb", "Calendar", "Calendar", "Calendar: ", nullptr, kKeys, 4, 4096,
};

}  // namespace

const PmEx2Table& GetDateEx2Table() { return kTable; }
const char* GetDateEx2ColumnName(int id) { return PmEx2ColumnName(kTable, id); }
bool DateEx2RecToVariant(const tagPmDateEx2Rec* rec, int id, VARIANT* out) {
    return PmEx2RecToVariant(kTable, rec, id, out);
}
bool VariantToDateEx2Rec(tagPmDateEx2Rec* rec, int id, const VARIANT* value) {
    return PmEx2VariantToRec(kTable, rec, id, value);
}
bool IsSameDateEx2Rec(const tagPmDateEx2Rec* a, const tagPmDateEx2Rec* b) { return PmEx2IsSame(kTable, a, b); }
int DiffDateEx2Rec(const tagPmDateEx2Rec* a, const tagPmDateEx2Rec* b, int* ids) {
    return PmEx2Diff(kTable, a, b, ids);
}
void CopyDateEx2Rec(tagPmDateEx2Rec* dst, const tagPmDateEx2Rec* src) {
    // memcpy does not allow overlapping blocks, so a copy onto the record itself is skipped.
    if (dst && src && dst != src) std::memcpy(dst, src, sizeof *dst);
}
// The record holds only numbers and fixed arrays, so there is nothing to free.
void ReleaseDateEx2Rec(tagPmDateEx2Rec*) {}

// Sets just the fields that the kind of rule uses; the others keep what they held. A text of
// unknown kind gives type 0 and still counts as success.
bool ParseDateRepeatRule(tagPmDateEx2Rec* rec) {
    if (!rec) return false;
    // The times come first because the yearly case takes its day from nStartTime.
    rec->nStartTime = AtoL(rec->szStartTime);
    rec->nEndTime = AtoL(rec->szEndTime);
    char rule[sizeof rec->szRepeatedEvent];
    qb::CopyText(rule, rec->szRepeatedEvent);
    const char* blank = std::strchr(rule, ' ');
    switch (rule[0]) {
    case 'D':
        rec->nRepeatType = 1;
        rec->nRepeatInterval = ParseRepeatNumber(rule + 1);
        break;
    case 'W':
        rec->nRepeatType = 2;
        rec->nRepeatInterval = ParseRepeatNumber(rule + 1);
        rec->byRepeatDays = ParseRepeatDays(rule);
        break;
    case 'M':
        if (rule[1] == 'P') {
            rec->nRepeatType = 3;
            rec->nRepeatInterval = ParseRepeatNumber(rule + 2);
            // The rule counts weeks from 1, the field from 0: "MP1 2+" gives interval 1 and week
            // index 1.
            if (blank) rec->nRepeatWeek = ParseRepeatNumber(blank + 1) - 1;
            rec->byRepeatDays = ParseRepeatDays(rule);
        } else if (rule[1] == 'D') {
            rec->nRepeatType = 4;
            rec->nRepeatInterval = ParseRepeatNumber(rule + 2);
            if (blank) rec->nRepeatDay = ParseRepeatNumber(blank + 1);
        } else {
            rec->nRepeatType = 0;
        }
        break;
    case 'Y':
        rec->nRepeatType = 5;
        // The number starts two characters in, which for a bare "Y" would be beyond the
        // terminator, hence the test. "YM1 7" gives interval 1 and, below, month index 6.
        rec->nRepeatInterval = rule[1] ? ParseRepeatNumber(rule + 2) : 0;
        if (blank) rec->nRepeatMonth = ParseRepeatNumber(blank + 1) - 1;
        rec->nRepeatDay = PmTime(rec->nStartTime).GetDay();
        break;
    default: rec->nRepeatType = 0; break;
    }
    if (rec->nRepeatType != 0) PmParseRepeatEnd(rule, &rec->nRepeatEnd, false);
    return true;
}

bool MakeDateRepeatRule(tagPmDateEx2Rec* rec) {
    if (!rec) return false;
    std::snprintf(rec->szStartTime, sizeof rec->szStartTime, "%d", rec->nStartTime);
    std::snprintf(rec->szEndTime, sizeof rec->szEndTime, "%d", rec->nEndTime);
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
    case 5:
        // The text carries the month but not the day; parsing gets the day back from the start
        // time.
        std::snprintf(buf, sizeof buf, "YM%d %d", rec->nRepeatInterval, PmTime(rec->nStartTime).GetMonth());
        text = buf;
        break;
    default: break;
    }
    // An event that does not repeat gets no end part, so its rule stays empty and parses back to
    // type 0.
    if (!text.empty()) PmAppendRepeatEnd(&text, rec->nRepeatEnd);
    qb::CopyText(rec->szRepeatedEvent, text);
    return true;
}

PmDateEx2Util::PmDateEx2Util() : PmEx2Reader(kTable, kInfo) {}
// Loading waits until the base is built, so that virtual calls made during the load reach the
// AfterLoad of this class.
PmDateEx2Util::PmDateEx2Util(const char* path) : PmEx2Reader(kTable, kInfo) { m_bLoaded = LoadFromFile(path); }
PmDateEx2Util::~PmDateEx2Util() = default;

void PmDateEx2Util::AfterLoad(tagPmDateEx2Rec* rec) {
    ParseDateRepeatRule(rec);
    CategoryNameStep(rec);
}

bool PmDateEx2Util::BeforeSave(tagPmDateEx2Rec* rec) {
    // The result is false only for a null record, so the category step alone decides what is
    // returned.
    MakeDateRepeatRule(rec);
    return CategoryIDStep(rec);
}
