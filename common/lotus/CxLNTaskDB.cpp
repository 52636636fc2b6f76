// The agent half of CxLNTaskUtil: the "Task" documents of a mail database
// into Notes task records, and the records' marks back into it.
#include <cstdio>

#include "common/lotus/CxLNTask.h"
#include "common/lotus/db/CxLNDatabase.h"

namespace {

// Matched to the fields of tagLNPassTexts by position; the placeholders in a text belong to its
// place and must stay with it.
const tagLNPassTexts kTaskPassTexts = {
    "Open Lotus Notes Task database.",
    "Can not open Lotus Notes Task file: %s, error code=%d; message=%s",
    "Search Notes task database...",
    "Failed to search Lotus Notes Task database, error code=%d",
    "Failed to close Lotus Notes Task database, error code=%d",
    "Close Notes task database successfully.",
    "Invalid Lotus Notes Task database name.",
    "Open Lotus Notes Task database: %s",
    "Can not open Lotus Notes Task Database file: %s, error code=%d; message=%s",
    "Create new Lotus Notes task item.",
    "Open existed Lotus Notes task item, item ID=%d",
    "Delete existed Lotus Notes task item, item ID=%d",
    "Close Notes Task database successfully.",
};

// The items of a "Task" document and the field ids they fill.
const tagLNItemRow kItems[] = {
    {"Subject", 0},         {"Body", 1},              {"Repeats", 2},           {"Categories", 3},
    {"Importance", 4},      {"$PublicAccess", 5},     {"TaskType", 6},          {"DueDateTime", 7},
    {"StartDate", 8},       {"EndDate", 9},           {"DueState", 10},         {"$Alarm", 11},
    {"$AlarmUnit", 12},     {"$AlarmMemoOptions", 13}, {"$AlarmDescription", 14}, {"$AlarmOffset", 15},
    {"Alarms", 16},         {"RepeatUnit", 17},       {"RepeatInterval", 18},   {"RepeatAdjust", 19},
    {"RepeatFromEnd", 20},  {"RepeatStartDate", 21},  {"RepeatHow", 22},        {"RepeatUntil", 23},
    {"txtNum", 24},         {"RepeatForUnit", 25},    {"RepeatFor", 26},        {"RepeatWeekends", 27},
    {"RepeatCustom", 28},   {"$CSFlags", 29},         {"$REF", 30},
};

#define R(kind, member) LN_ITEM_RULE(kind, tagCxLNTaskRec, member)
#define I LN_ITEM_IGNORE
// By field id.
const tagLNItemRule kRules[] = {
    R(Text, szSubject), R(Body, szBody), R(Text, szRepeats), R(Text, szCategories), R(Integer, nImportance),
    R(Private, bPrivate), I, R(Time, dtDueDate), R(Time, dtStartDate), R(Time, dtEndDate),
    I, I, I, I, I,
    I, R(Text, szAlarmString), I, I, I,
    I, I, I, I, I,
    I, I, I, I, I,
    tagLNItemRule{LNItemKind::Response, 0, 0},
};
#undef R
#undef I

// An item's id from kItems is its index into kRules. "Alarms" has id 16 and fills szAlarmString,
// while "TaskType" has id 6 and is ignored, so szTaskType is not filled from the document.
const tagLNItemTable kTable = {kItems, static_cast<int>(sizeof kItems / sizeof kItems[0]), kRules,
                               static_cast<int>(sizeof kRules / sizeof kRules[0])};
// With this many ignored entries a miscounted one is easy to overlook; this catches a wrong total,
// but not a rule standing at the wrong index.
static_assert(sizeof kItems / sizeof kItems[0] == 31 && sizeof kRules / sizeof kRules[0] == 31);

const tagLNMailForm kForm = {"Task", "TaskType", "1", "T0"};

// A task without importance: a normal one, which keeps having none until a
// priority comes from the other side.
void Prepare(tagCxLNTaskRec& rec) { rec.nImportance = kNoImportance; }

}  // namespace

const tagLNPassTexts& CxLNTaskUtil::PassTexts() const { return kTaskPassTexts; }

// Prepare is passed along because importance 0 already means high: a task without the item needs a
// value of its own, kNoImportance, to be told from an urgent one.
STATUS CxLNTaskUtil::PassReadNote(NOTEHANDLE note, NOTEID id) { return ReadNote_(note, id, kTable, true, Prepare); }

// A missing record counts as not private, and the form's items are set all the same.
void CxLNTaskUtil::PassSetNewItems(NOTEHANDLE note, size_t index) {
    const auto* rec = RecAt_(index);
    LNSetMailEntryItems(note, kForm, rec && rec->bPrivate);
}

// Writes the same items for new and existing tasks. Categories, start and end date and the alarm
// text are read but not written back, so a change to them in the record does not reach the
// document.
void CxLNTaskUtil::PassWriteItems(NOTEHANDLE note, size_t index, bool) {
    const tagCxLNTaskRec* rec = RecAt_(index);
    if (!rec) return;
    WriteTextItem(note, "Subject", rec->szSubject);
    WriteTextItem(note, "Repeats", rec->szRepeats);
    WriteBodyItem(note, rec->szBody, sizeof rec->szBody);
    WriteTimeItem(note, "DueDateTime", rec->dtDueDate);
    // A task without importance gets no item at all, so the -1 never reaches the document as if it
    // were a level.
    if (rec->nImportance != kNoImportance) {
        char importance[16];
        // The item is written as text, 2 as "2", although its rule reads it as an integer. The
        // longest int32 value, "-2147483648", takes 12 bytes with its end, so 16 are enough.
        std::snprintf(importance, sizeof importance, "%d", static_cast<int>(rec->nImportance));
        WriteTextItem(note, "Importance", importance);
    }
    // The sense is reversed: the item speaks of public access, the record of privacy. A private
    // task gets "0" and any other "1".
    WriteTextItem(note, "$PublicAccess", rec->bPrivate ? "0" : "1");
}
