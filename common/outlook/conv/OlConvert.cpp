/*
 * Converts tasks, notes, dates and repeat rules between the private Outlook records and the common
 * records. The FromCommRec functions may be given a record that already holds stored values: they
 * replace the fields the common side has, merge the texts and leave the rest, such as the entry
 * id. The ToCommRec functions cut the texts to fixed limits and mark the record as coming from
 * Outlook. Sensitivity, status and response state are range-checked both ways, and a zero date
 * stands for no date. The functions share no state.
 */
#include "common/outlook/conv/OlConvert.h"

#include <ctime>
#include <string_view>

#include "common/misc/CxDateTime.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace qb::outlook {
namespace {

// The length search stops at the end of the field, so a text without a terminator is not read past
// it. The view points into the field and must not outlive it.
std::string_view View(const char* text, size_t size, size_t most) {
    size_t n = strnlen(text, size);
    return std::string_view(text, n < most ? n : most);
}

template <size_t N>
std::string_view View(const char (&field)[N], size_t most = N - 1) {
    return View(field, N, most);
}

// A value out of range becomes 0, not the nearest limit: with most 4, a 4 stays 4, while 5 and -1
// both give 0.
int32_t InRange(int32_t v, int32_t most) { return v >= 0 && v <= most ? v : 0; }

double OleOf(const SYSTEMTIME& st) {
    double d = 0;
    return SystemTimeToVariantTime(&st, &d) ? d : 0.0;
}

}  // namespace

double OleFromTimeT(int32_t t) {
    double d = 0;
    // Zero and negative times count as no date and give 0.0, the same answer as a failed
    // conversion.
    if (t <= 0 || !CxDateTime::TimeTToVariantTime(static_cast<time_t>(t), &d)) return 0.0;
    return d;
}

int32_t TimeTFromOle(double oleDate) {
    if (oleDate <= 0.0) return 0;
    time_t t = 0;
    CxDateTime::VariantTimeToTimeT(oleDate, &t);
    // The common fields hold 32-bit seconds, so a date before 1970 or past January 2038 comes back
    // as 0, no date.
    if (t <= 0 || t > INT32_MAX) return 0;
    return static_cast<int32_t>(t);
}

// Writes a common text into a private field without losing a tail the common side had no room for.
// A null text counts as empty and clears the slot.
void MergeText(char* slot, size_t slotSize, const char* text, size_t textSize, size_t most, size_t commonMost) {
    if (!slot || slotSize == 0) return;
    std::string_view given = text ? View(text, textSize, textSize) : std::string_view();
    std::string_view stored = View(slot, slotSize, slotSize - 1);
    // The given text fills the common limit and equals the start of a longer stored one, so it is
    // taken as that text cut short. With commonMost 8191, a stored body of 10000 characters stays
    // whole when its first 8191 come back unchanged; a shorter or edited text replaces all of it.
    if (stored.size() > commonMost && given.size() == commonMost && stored.substr(0, commonMost) == given) return;
    qb::CopyText(slot, slotSize, given.substr(0, most));
}

void RecurrenceFromRepeat(const tagCommRepeatInfo& repeat, tagOlRecurrence& out) {
    out = tagOlRecurrence{};
    // -1 means no repetition and remains for an unknown type, whose end date is then ignored. The
    // numbers below are Outlook's recurrence types: 2 and 5 go by date, 3 and 6 by weekday.
    out.nRecurrenceType = -1;
    switch (repeat.nType) {
    case kRepeatDaily:
        out.nRecurrenceType = 0;
        out.nInterval = repeat.nInterval;
        out.nDayOfWeekMask = repeat.nWeekDays;
        break;
    case kRepeatWeekly:
        out.nRecurrenceType = 1;
        out.nInterval = repeat.nInterval;
        out.nDayOfWeekMask = repeat.nWeekDays;
        break;
    case kRepeatMonthlyByWeekday:
        out.nRecurrenceType = 3;
        out.nInterval = repeat.nInterval;
        out.nInstance = repeat.nWeekOfMonth;
        out.nDayOfWeekMask = repeat.nWeekDays;
        break;
    case kRepeatMonthlyByDate:
        out.nRecurrenceType = 2;
        out.nInterval = repeat.nInterval;
        out.nDayOfMonth = repeat.nDayOfMonth;
        break;
    case kRepeatYearlyByWeekday:
        out.nRecurrenceType = 6;
        out.nInterval = repeat.nInterval;
        out.nInstance = repeat.nWeekOfMonth;
        out.nMonthOfYear = repeat.nMonth;
        out.nDayOfWeekMask = repeat.nWeekDays;
        break;
    case kRepeatYearlyByDate:  // Outlook's yearly pattern has no interval of its own
        out.nRecurrenceType = 5;
        out.nDayOfMonth = repeat.nDayOfMonth;
        out.nMonthOfYear = repeat.nMonth;
        break;
    default:
        return;
    }
    if (repeat.bHasEnd) out.dtPatternEndDate = OleOf(repeat.stEndDate);
}

void RepeatFromRecurrence(const tagOlRecurrence& pattern, tagCommRepeatInfo& out) {
    // The range start is not taken from the pattern, so the caller's value is carried across the
    // reset.
    SYSTEMTIME rangeStart = out.stRangeStart;
    out = tagCommRepeatInfo{};
    out.stRangeStart = rangeStart;
    switch (pattern.nRecurrenceType) {
    case 0:
        out.nType = kRepeatDaily;
        out.nInterval = pattern.nInterval;
        out.nWeekDays = pattern.nDayOfWeekMask;
        break;
    case 1:
        out.nType = kRepeatWeekly;
        out.nInterval = pattern.nInterval;
        out.nWeekDays = pattern.nDayOfWeekMask;
        break;
    case 2:
        out.nType = kRepeatMonthlyByDate;
        out.nInterval = pattern.nInterval;
        out.nDayOfMonth = pattern.nDayOfMonth;
        break;
    case 3:
        out.nType = kRepeatMonthlyByWeekday;
        out.nInterval = pattern.nInterval;
        out.nWeekDays = pattern.nDayOfWeekMask;
        out.nWeekOfMonth = pattern.nInstance;
        break;
    case 5:
        out.nType = kRepeatYearlyByDate;
        // RecurrenceFromRepeat stores no interval for this type, so every year is assumed.
        out.nInterval = 1;
        out.nMonth = pattern.nMonthOfYear;
        out.nDayOfMonth = pattern.nDayOfMonth;
        break;
    case 6:
        out.nType = kRepeatYearlyByWeekday;
        out.nInterval = pattern.nInterval;
        out.nMonth = pattern.nMonthOfYear;
        out.nWeekOfMonth = pattern.nInstance;
        out.nWeekDays = pattern.nDayOfWeekMask;
        break;
    default:
        return;  // -1: no repetition
    }
    // An end of 0.0, which OleOf also gives on failure, counts as no end. The flag is set only
    // once the date has converted.
    if (pattern.dtPatternEndDate > 1.0 && VariantTimeToSystemTime(pattern.dtPatternEndDate, &out.stEndDate)) {
        out.bHasEnd = 1;
    }
}

void TaskFromCommRec(const tagCommTaskRec& comm, tagOlTaskRec& task) {
    MergeText(task.szSubject, comm.szSubject, 255, 255);
    MergeText(task.szBody, comm.szNote, 20478, 8191);
    MergeText(task.szCategories, comm.szCategory, 254, 254);
    task.bComplete = comm.bCompleted ? 1 : 0;
    task.dtDueDate = OleFromTimeT(comm.tmDueDate);
    // Common priority 1 becomes high (2), 2 becomes low (0) and anything else normal (1).
    // TaskToCommRec reverses this, so a common 3 would return as 0.
    task.nImportance = comm.nPriority == 1 ? 2 : (comm.nPriority == 2 ? 0 : 1);
    task.bReminderSet = (comm.bReminderSet || comm.bAlarm) ? 1 : 0;
    task.bReminderOverrideDefault = comm.bReminderOverrideDefault ? 1 : 0;
    task.bReminderPlaySound = comm.bReminderPlaySound ? 1 : 0;
    MergeText(task.szReminderSoundFile, comm.szReminderSoundFile, 259, 259);
    task.dtReminderTime = OleFromTimeT(comm.tmReminderTime);
    MergeText(task.szRole, comm.szRole, 31, 31);
    MergeText(task.szMileage, comm.szMileage, 31, 31);
    MergeText(task.szCardData, comm.szCardData, 254, 254);
    task.nOrdinal = comm.nOrdinal;
    task.nPercentComplete = comm.nPercentComplete;
    task.bTeamTask = comm.bTeamTask ? 1 : 0;
    task.nTotalWork = comm.nTotalWork;
    task.bIsRecurring = comm.bIsRecurring ? 1 : 0;
    task.dtStartDate = OleFromTimeT(comm.tmStartDate);
    task.nSensitivity = InRange(comm.nSensitivity, 3);
    // The private flag counts only when no sensitivity is given: a 1 (personal) stays 1, while an
    // out-of-range 7 has become 0 and turns into 2.
    if (task.nSensitivity == 0 && comm.bPrivate) task.nSensitivity = 2;  // private
    task.nStatus = InRange(comm.nTaskStatus, 4);
    task.nResponseState = InRange(comm.nResponseState, 3);
    RecurrenceFromRepeat(comm.Recurrence, task.Recurrence);
}

void TaskToCommRec(const tagOlTaskRec& task, tagCommTaskRec& comm) {
    qb::CopyText(comm.szSubject, View(task.szSubject, 255));
    qb::CopyText(comm.szRole, View(task.szRole, 31));
    qb::CopyText(comm.szMileage, View(task.szMileage, 31));
    qb::CopyText(comm.szReminderSoundFile, View(task.szReminderSoundFile, 259));
    qb::CopyText(comm.szCardData, View(task.szCardData, 254));
    qb::CopyText(comm.szCategory, View(task.szCategories, 254));
    // This cut has to equal the common limit TaskFromCommRec passes for the body; otherwise
    // MergeText would not recognise the cut text and would drop the stored tail.
    qb::CopyText(comm.szNote, View(task.szBody, 8191));
    comm.bReminderSet = task.bReminderSet ? 1 : 0;
    comm.bAlarm = comm.bReminderSet;
    comm.bReminderOverrideDefault = task.bReminderOverrideDefault ? 1 : 0;
    comm.bReminderPlaySound = task.bReminderPlaySound ? 1 : 0;
    comm.bCompleted = task.bComplete ? 1 : 0;
    comm.bIsRecurring = task.bIsRecurring ? 1 : 0;
    comm.nOrdinal = task.nOrdinal;
    comm.nPercentComplete = task.nPercentComplete;
    comm.bTeamTask = task.bTeamTask ? 1 : 0;
    comm.nTotalWork = task.nTotalWork;
    comm.tmReminderTime = TimeTFromOle(task.dtReminderTime);
    comm.tmDueDate = TimeTFromOle(task.dtDueDate);
    comm.tmStartDate = TimeTFromOle(task.dtStartDate);
    comm.nPriority = task.nImportance == 2 ? 1 : (task.nImportance == 0 ? 2 : 0);
    comm.nSensitivity = InRange(task.nSensitivity, 3);
    // Any sensitivity but 0 marks the task private. The flag is not cleared here, so the record
    // should arrive zeroed, as it does from LoadFolder.
    if (comm.nSensitivity != 0) comm.bPrivate = 1;
    comm.nTaskStatus = InRange(task.nStatus, 4);
    comm.nResponseState = InRange(task.nResponseState, 3);
    comm.dtCreationTime = task.dtCreationTime;
    comm.dtLastModificationTime = task.dtLastModificationTime;
    comm.nSource = kSourceOutlook;
}

void NoteFromCommRec(const tagCommNoteRec& comm, tagOlNoteRec& note) {
    MergeText(note.szSubject, comm.szSubject, 254, 254);
    MergeText(note.szBody, comm.szNote, 20479, 20479);
    MergeText(note.szCategories, comm.szCategory, 254, 254);
    note.nColor = comm.nColor;
}

void NoteToCommRec(const tagOlNoteRec& note, tagCommNoteRec& comm) {
    // The whole subject Outlook keeps (the first line of the body, 255
    // characters at most), as the other side reads its own.
    qb::CopyText(comm.szSubject, View(note.szSubject, 255));
    qb::CopyText(comm.szNote, View(note.szBody, 20479));
    qb::CopyText(comm.szCategory, View(note.szCategories, 254));
    // Only the first 30 characters of the entry id go into the common record; updates find the
    // item by the id in the private record.
    qb::CopyText(comm.szID, View(note.szEntryID, 30));
    comm.nColor = note.nColor;
    comm.dtCreationTime = note.dtCreationTime;
    comm.dtLastModificationTime = note.dtLastModificationTime;
    comm.nSource = kSourceOutlook;
}

}  // namespace qb::outlook
