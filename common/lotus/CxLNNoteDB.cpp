// The agent half of CxLNNoteUtil: the "JournalEntry" documents of a
// notebook database into Notes notebook records, and the records' marks back
// into it.
#include <cstring>

#include "common/lotus/CxLNNote.h"
#include "common/lotus/db/CxLNDatabase.h"
#include "common/misc/CxDebugUtil.h"

namespace {

const tagLNPassTexts kNotePassTexts = {
    "Open Lotus Notes Notebook database.",
    "Can not open Lotus Notes Notebook file: %s, error code=%d; message=%s",
    "Search Notes Notebook database...",
    "Failed to search Lotus Notes Notebook database, error code=%d",
    "Failed to close Lotus Notes Notebook database, error code=%d",
    "Close Notes Notebook database successfully.",
    "Invalid Lotus Notes Notebook database name.",
    "Open Lotus Notes Notebook database: %s",
    "Can not open Lotus Notes Notebook Database file: %s, error code=%d; message=%s",
    "Create new Lotus Notes notebook item.",
    "Open existed Lotus Notes Notebook item, item ID=%d",
    "Delete existed Lotus Notes Notebook item, item ID=%d",
    "Close Notes Notebook database successfully.",
};

// The items of a "JournalEntry" document and the field ids they fill.
const tagLNItemRow kItems[] = {
    {"TimeCreated", 3}, {"$BorderColor", 5}, {"DiaryDate", 4}, {"Subject", 0}, {"Body", 1}, {"Categories", 2},
};

#define R(kind, member) LN_ITEM_RULE(kind, tagCxLNNoteRec, member)
// By field id; the creation time and the border colour are known and read
// past.
const tagLNItemRule kRules[] = {
    R(Text, szSubject), R(Body, szBody), R(Text, szCategories), LN_ITEM_IGNORE, R(Time, dtDiaryDate), LN_ITEM_IGNORE,
};
#undef R

const tagLNItemTable kTable = {kItems, static_cast<int>(sizeof kItems / sizeof kItems[0]), kRules,
                               static_cast<int>(sizeof kRules / sizeof kRules[0])};

}  // namespace

const tagLNPassTexts& CxLNNoteUtil::PassTexts() const { return kNotePassTexts; }

STATUS CxLNNoteUtil::PassReadNote(NOTEHANDLE note, NOTEID id) {
    QB_LOG(2, "Search Lotus Notes Notebook item, ID=%d", static_cast<int>(id));
    return ReadNote_(note, id, kTable, false);
}

void CxLNNoteUtil::PassSetNewItems(NOTEHANDLE note, size_t) {
    NSFItemSetText(note, "Form", "JournalEntry", 12);
}

void CxLNNoteUtil::PassWriteItems(NOTEHANDLE note, size_t index, bool) {
    const tagCxLNNoteRec* rec = RecAt_(index);
    if (!rec) return;
    QB_LOG(2, "Update Lotus Notes Notebook item, subject=%s", rec->szSubject);
    WriteTextItem(note, "Subject", rec->szSubject);
    WriteBodyItem(note, rec->szBody, sizeof rec->szBody);
    WriteTextItem(note, "Categories", rec->szCategories);
}
