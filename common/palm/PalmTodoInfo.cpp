/*
 * Converts one to-do between its Palm record and the common task, both ways, with the item's
 * nGeneration deciding which member of the Rec union is read or written. Texts go through RefOf,
 * which gives the same set of pointers and capacities for all three record layouts, while flags,
 * due date and priority are copied in one branch per generation. The repeat rule goes through a
 * set of field pointers that serves the two newer generations. Both conversions refuse an
 * unsupported generation before they touch the union.
 */
#include "common/palm/PalmTodoInfo.h"

#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmComm.h"

namespace {

bool Supported(const tagPmTodoItem* item) {
    return item && (item->nGeneration == PM_GEN_OLD || item->nGeneration == PM_GEN_41X || item->nGeneration == PM_GEN_6X);
}

bool HasRepeat(const tagPmTodoItem* item) {
    return item && (item->nGeneration == PM_GEN_41X || item->nGeneration == PM_GEN_6X);
}

// The result points into the item, so it must not outlive it. Call it only after HasRepeat: an
// old-generation item would fall through to the Ex2 branch and be read as the wrong union member.
PmRepeatFields FieldsOf(tagPmTodoItem* item) {
    if (item->nGeneration == PM_GEN_41X) {
        tagPmRepeatInfo& r = item->Rec.Ex.Repeat;
        return {&r.nRepeatType, &r.nInterval, &r.tEndDate, &r.nDayIndex, &r.byDays,
                &r.nWeekIndex,  &r.nMonthIndex, &r.nDateInMonth, false};
    }
    tagPmTodoEx2Rec& r = item->Rec.Ex2;
    return {&r.nRepeatType, &r.nRepeatInterval, &r.nRepeatEnd, &r.nRepeatDayIndex, &r.byRepeatDays,
            &r.nRepeatWeek, &r.nRepeatMonth,    &r.nRepeatDay, true};
}

// Priorities: 1 highest to 5 lowest on the Palm side; 1 high, 2 low and
// anything else normal on the common side.
int32_t PriorityToComm(int32_t palm) { return palm == 1 ? 1 : (palm == 5 ? 2 : 0); }

// A Palm priority that already reads as the common one stays (2 and 4 are
// normal as well as 3).
int32_t PriorityFromComm(int32_t common, int32_t palm) {
    // Common 0 gives wanted 3; a palm value of 4 also reads as 0, so 4 stays. Common 1 with palm 4
    // differs (1 against 0) and gives 1. A palm value of 0 reads as normal too, but the range test
    // turns it down and 3 is stored.
    int32_t wanted = common == 1 ? 1 : (common == 2 ? 5 : 3);
    return PriorityToComm(palm) == PriorityToComm(wanted) && palm >= 1 && palm <= 5 ? palm : wanted;
}

// The fields every generation has, by reference.
struct TodoRef {
    char* description;
    size_t descriptionCapacity;
    char* note;
    size_t noteCapacity;
    char* category;
    size_t categoryCapacity;
};

// Any generation other than the two newer ones is taken as old, so callers test Supported first.
TodoRef RefOf(tagPmTodoItem* item) {
    if (item->nGeneration == PM_GEN_6X) {
        tagPmTodoEx2Rec& r = item->Rec.Ex2;
        return {r.szDescription, sizeof r.szDescription, r.szNote, sizeof r.szNote, r.szCategoryName,
                sizeof r.szCategoryName};
    }
    if (item->nGeneration == PM_GEN_41X) {
        tagPmTodoExRec& r = item->Rec.Ex;
        return {r.szDescription, sizeof r.szDescription, r.szNote, sizeof r.szNote, r.szCategoryName,
                sizeof r.szCategoryName};
    }
    tagPmTodoRec& r = item->Rec.Old;
    return {r.szDescription, sizeof r.szDescription, r.szNote, sizeof r.szNote, r.szCategory, sizeof r.szCategory};
}

// What the common task holds of a description and of a note.
constexpr size_t kSubjectLimit = 255;
constexpr size_t kNoteLimit = 8190;

}  // namespace

void ToCommTodoRepeat(const tagPmTodoItem* item, tagCommRepeatInfo* rule) {
    if (!rule || !HasRepeat(item)) return;
    // The cast is needed because FieldsOf hands out writable pointers for both directions; here
    // the item is the source.
    PmRepeatToComm(FieldsOf(const_cast<tagPmTodoItem*>(item)), rule);
}

void FromCommTodoRepeat(const tagCommRepeatInfo* rule, tagPmTodoItem* item) {
    if (!rule || !HasRepeat(item)) return;
    PmRepeatFromComm(rule, FieldsOf(item));
}

PmTodoInfo::PmTodoInfo() {
    int32_t version = GetPalmDesktopVersion();
    m_nGeneration = PmGenerationOfVersion(version, false);
    QB_LOG(2, "Palm Desktop Version: %d", version);
}

PmTodoInfo::~PmTodoInfo() = default;

bool PmTodoInfo::ToCommRec(tagPmTodoItem* item, tagCommTaskRec* rec) {
    if (!item || !rec || !Supported(item)) return false;
    TodoRef p = RefOf(item);
    PmGetText(rec->szSubject, sizeof rec->szSubject, p.description, p.descriptionCapacity, kSubjectLimit);
    PmGetText(rec->szNote, sizeof rec->szNote, p.note, p.noteCapacity, kNoteLimit);
    // The records keep these in fields of different types and names, so they are gathered here
    // first and turned into common values once, below the branches.
    int32_t completed, privateFlag, alarm, due, priority;
    if (item->nGeneration == PM_GEN_6X) {
        const tagPmTodoEx2Rec& r = item->Rec.Ex2;
        completed = r.bCompleted;
        privateFlag = r.bPrivate;
        alarm = r.bAlarmSet;
        due = r.nDueDate;
        priority = r.nPriority;
    } else if (item->nGeneration == PM_GEN_41X) {
        const tagPmTodoExRec& r = item->Rec.Ex;
        completed = r.nCompleted;
        privateFlag = r.nPrivate;
        alarm = r.nAlarm;
        due = r.nDueDate;
        priority = r.nPriority;
    } else {
        const tagPmTodoRec& r = item->Rec.Old;
        completed = r.bCompleted;
        privateFlag = r.bPrivate;
        // No alarm is read from the old record, so bAlarm and bReminderSet both come out 0.
        alarm = 0;
        due = r.tDueDate;
        priority = r.nPriority;
    }
    rec->bCompleted = completed ? 1 : 0;
    rec->bPrivate = privateFlag ? 1 : 0;
    rec->bAlarm = alarm ? 1 : 0;
    rec->bReminderSet = rec->bAlarm;
    rec->tmDueDate = due;
    rec->nPriority = PriorityToComm(priority);
    // Any nonzero sensitivity counts as private in FromCommRec, so the flag survives the way back.
    // A to-do that is not private leaves nSensitivity as the caller had it.
    if (rec->bPrivate) rec->nSensitivity = 2;
    ToCommTodoRepeat(item, &rec->Recurrence);
    rec->nSource = kSourcePalm;
    return true;
}

bool PmTodoInfo::FromCommRec(const tagCommTaskRec* rec, tagPmTodoItem* item) {
    if (!rec || !item || !Supported(item)) return false;
    TodoRef p = RefOf(item);
    // The newer files hold at most 255 characters of a description.
    size_t descriptionCapacity = item->nGeneration == PM_GEN_OLD ? p.descriptionCapacity : kSubjectLimit + 1;
    PmPutText(p.description, descriptionCapacity, rec->szSubject, kSubjectLimit);
    PmPutText(p.note, p.noteCapacity, rec->szNote, kNoteLimit);
    PmPutCategory(p.category, p.categoryCapacity, rec->szCategory, p.categoryCapacity - 1);
    // Either mark is enough: a task with bPrivate 0 and nSensitivity 2 still becomes a private
    // to-do.
    bool privateFlag = rec->bPrivate || rec->nSensitivity;
    if (item->nGeneration == PM_GEN_6X) {
        tagPmTodoEx2Rec& r = item->Rec.Ex2;
        r.bCompleted = rec->bCompleted;
        r.bPrivate = privateFlag ? 1 : 0;
        r.nDueDate = rec->tmDueDate;
        r.bAlarmSet = rec->bAlarm;
        // The present priority of the record goes in, so the item must already hold its Palm
        // values: a 2 then survives a write of normal, where a blank record gets 3.
        r.nPriority = PriorityFromComm(rec->nPriority, r.nPriority);
    } else if (item->nGeneration == PM_GEN_41X) {
        tagPmTodoExRec& r = item->Rec.Ex;
        r.nCompleted = rec->bCompleted;
        r.nPrivate = privateFlag ? 1 : 0;
        r.nDueDate = rec->tmDueDate;
        r.nAlarm = rec->bAlarm;
        r.nPriority = PriorityFromComm(rec->nPriority, r.nPriority);
    } else {
        tagPmTodoRec& r = item->Rec.Old;
        r.bCompleted = rec->bCompleted ? 1 : 0;
        r.bPrivate = privateFlag ? 1 : 0;
        r.tDueDate = rec->tmDueDate;
        r.nPriority = PriorityFromComm(rec->nPriority, r.nPriority);
    }
    FromCommTodoRepeat(&rec->Recurrence, item);
    // Comes after PmPutCategory, so the item already carries the new category name.
    ResolveCategory(item);
    return true;
}

template class PmInfoBase<PmTodoInfo, PmTodoInfoTraits>;
