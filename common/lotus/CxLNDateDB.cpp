// The agent half of CxLNDateUtil: the "Appointment" documents of a mail
// database into Notes calendar records, and the records' marks back into it.
#include <cstring>

#include "common/lotus/CxLNDate.h"
#include "common/lotus/db/CxLNDatabase.h"

namespace {

// The texts fill tagLNPassTexts by position, so a text that is moved, added or left out shifts the
// ones after it. Several hold placeholders: the two open failures take a file name, a code and a
// message in that order, and a reworded text has to keep its own set.
const tagLNPassTexts kDatePassTexts = {
    "Open Lotus Notes Calendar database.",
    "Can not open Lotus Notes Calendar file: %s, error code=%d; message=%s",
    "Search Lotus Notes Calendar database...",
    "Failed to search Lotus Notes Calendar database, error code=%d",
    "Failed to close Lotus Notes Calendar database, error code=%d",
    "Close Notes calendar database successfully.",
    "Invalid Lotus Notes Calendar database name.",
    "Open Lotus Notes Calendar database: %s",
    "Can not open Lotus Notes Calendar Database file: %s, error code=%d; message=%s",
    "Create new Notes Calendar appointment item.",
    "Modify existed Notes Calendar appointment item, item ID=%d",
    "Delete existed Notes Calendar appointment item, item ID=%d",
    "Close Lotus Notes Calendar database successfully.",
};

// The items of an "Appointment" document and the field ids they fill.
const tagLNItemRow kItems[] = {
    {"Subject", 0},          {"Location", 1},        {"Repeats", 2},          {"Resources", 3},
    {"Body", 4},             {"EndDate", 5},         {"EndDateTime", 6},      {"EndTime", 7},
    {"StartDate", 8},        {"StartDateTime", 9},   {"StartTime", 10},       {"StartTimeZone", 11},
    {"EndTimeZone", 12},     {"RepeatUnit", 13},     {"RepeatInterval", 14},  {"RepeatAdjust", 15},
    {"RepeatFromEnd", 16},   {"RepeatStartDate", 17}, {"RepeatHow", 18},      {"RepeatUntil", 19},
    {"txtNum", 20},          {"RepeatForUnit", 21},  {"RepeatFor", 22},       {"RepeatWeekends", 23},
    {"RepeatCustom", 24},    {"$CSFlags", 25},       {"AppointmentType", 26}, {"$REF", 27},
};

#define R(kind, member) LN_ITEM_RULE(kind, tagCxLNDateRec, member)
// By field id. The single start and end dates and times are kept too: an
// entry without its start or end date-time takes them.
const tagLNItemRule kRules[] = {
    R(Text, szSubject),          R(Text, szLocation),          R(Text, szRepeats),
    R(Text, szResources),        R(Body, szBody),              R(Time, dtEndDate),
    R(Time, dtEndDateTime),      R(Time, dtEndTime),           R(Time, dtStartDate),
    R(Time, dtStartDateTime),    R(Time, dtStartTime),         R(Text, szStartTimeZone),
    R(Text, szEndTimeZone),      R(Text, szRepeatUnit),        R(Text, szRepeatInterval),
    R(Text, szRepeatAdjust),     R(Text, szRepeatFromEnd),     R(Time, dtRepeatStartDate),
    R(Text, szRepeatHow),        R(Time, dtRepeatUntil),       LN_ITEM_IGNORE,
    R(Text, szRepeatForUnit),    R(Integer, nRepeatFor),       R(Text, szRepeatWeekends),
    R(Time, dtRepeatCustom),     R(Text, szCalendarFlags),     R(Text, szAppointmentType),
    tagLNItemRule{LNItemKind::Response, 0, 0},
};
#undef R

// Joins the two tables through the field id: an item name is looked up in kItems, and its id is
// the index into kRules. "RepeatFor" has id 22, and kRules[22] reads an integer into nRepeatFor;
// "txtNum" has id 20, whose rule is to ignore it.
const tagLNItemTable kTable = {kItems, static_cast<int>(sizeof kItems / sizeof kItems[0]), kRules,
                               static_cast<int>(sizeof kRules / sizeof kRules[0])};
// Stops the build when a row or a rule is added on one side only. It checks the counts, not the
// order: two swapped rules still compile and would send an item into the other one's member.
static_assert(sizeof kItems / sizeof kItems[0] == 28 && sizeof kRules / sizeof kRules[0] == 28);

const tagLNMailForm kForm = {"Appointment", "AppointmentType", "0", "C0"};

// Tests whether the document has the item. The null arguments ask for no details, only the status
// counts, and any status other than LNSTATUS_OK is taken as absent.
bool Holds(NOTEHANDLE note, const char* item) { return LnItemInfo(note, item, nullptr, nullptr) == LNSTATUS_OK; }

}  // namespace

const tagLNPassTexts& CxLNDateUtil::PassTexts() const { return kDatePassTexts; }

// The last argument is true here and for tasks, whose tables end in a Response rule for "$REF",
// and false for the notebook, whose table has no such rule.
STATUS CxLNDateUtil::PassReadNote(NOTEHANDLE note, NOTEID id) { return ReadNote_(note, id, kTable, true); }

// An index without a record still gets the form's items, with the private flag false.
void CxLNDateUtil::PassSetNewItems(NOTEHANDLE note, size_t index) {
    const auto* rec = RecAt_(index);
    LNSetMailEntryItems(note, kForm, rec && rec->bPrivate);
}

// The unnamed flag plays no part: new and existing entries get the same items. Time zones and
// calendar flags are read through kTable but not written here, so an existing document keeps its
// own. Without a record nothing is written.
void CxLNDateUtil::PassWriteItems(NOTEHANDLE note, size_t index, bool) {
    const tagCxLNDateRec* rec = RecAt_(index);
    if (!rec) return;
    WriteTextItem(note, "Subject", rec->szSubject);
    WriteTextItem(note, "Location", rec->szLocation);
    WriteTextItem(note, "Repeats", rec->szRepeats);
    WriteTextItem(note, "Resources", rec->szResources);
    // The size passed is that of the whole array, not of the text in it. It holds only while
    // szBody is an array member; for a pointer sizeof would give the pointer's size.
    WriteBodyItem(note, rec->szBody, sizeof rec->szBody);
    WriteTimeItem(note, "EndDateTime", rec->dtEndDateTime);
    WriteTimeItem(note, "StartDateTime", rec->dtStartDateTime);
    // An entry that also keeps its start and end in single date and time
    // items has them moved along.
    if (Holds(note, "StartDate")) WriteDateItem(note, "StartDate", rec->dtStartDateTime);
    // Takes the combined start as well, not dtStartTime, which holds what was read from this item.
    // Otherwise a moved entry would keep its old time here beside a new "StartDateTime".
    if (Holds(note, "StartTime")) WriteTimeItem(note, "StartTime", rec->dtStartDateTime);
    // Each item is tested by itself, so a document with "EndDate" but no "EndTime" gets the date
    // alone and no new item is added to it.
    if (Holds(note, "EndDate")) WriteDateItem(note, "EndDate", rec->dtEndDateTime);
    if (Holds(note, "EndTime")) WriteTimeItem(note, "EndTime", rec->dtEndDateTime);
    WriteTextItem(note, "AppointmentType", rec->szAppointmentType);
    // An empty repeat text ends the write here, so the items below are written for repeating
    // entries only. The test looks at the first character: "0" counts as repeating, "" does not.
    // Whatever a single entry needs has to stand above this line.
    if (!rec->szRepeats[0]) return;
    WriteTextItem(note, "RepeatUnit", rec->szRepeatUnit);
    WriteTextItem(note, "RepeatInterval", rec->szRepeatInterval);
    WriteTextItem(note, "RepeatAdjust", rec->szRepeatAdjust);
    WriteTextItem(note, "RepeatFromEnd", rec->szRepeatFromEnd);
    WriteTimeItem(note, "RepeatStartDate", rec->dtRepeatStartDate);
    WriteTextItem(note, "RepeatHow", rec->szRepeatHow);
    WriteTimeItem(note, "RepeatUntil", rec->dtRepeatUntil);
    WriteTextItem(note, "RepeatForUnit", rec->szRepeatForUnit);
    // Written as a number because rule 22 reads it back as an integer; the unit and the interval
    // around it are texts on both ways.
    WriteNumberItem(note, "RepeatFor", rec->nRepeatFor);
    WriteTextItem(note, "RepeatWeekends", rec->szRepeatWeekends);
    WriteTimeItem(note, "RepeatCustom", rec->dtRepeatCustom);
}
