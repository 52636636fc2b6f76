/*
 * Converts tasks by way of a scratch Outlook task record. For a changed task the transfer record
 * is copied in, the common values are laid over it, and the result is copied back, so values the
 * shared conversion leaves alone survive. The way to the common record needs the first copy only.
 */
#include "common/mapi/CxMAPITask.h"

#include <cstring>
#include <memory>

#include "common/outlook/conv/OlConvert.h"
#include "platform/win/strutil.h"

namespace {

// The transfer record's converted fields pass through an Outlook task record,
// whose conversion the object-model tasks connector uses too. One zeroed
// scratch record per thread (it is large).
tagOlTaskRec& Scratch() {
    thread_local std::unique_ptr<tagOlTaskRec> scratch = std::make_unique<tagOlTaskRec>();
    // Clearing is needed because the buffer still holds the thread's previous task, and
    // ToOutlookTask does not promise to fill each field of it.
    std::memset(static_cast<void*>(scratch.get()), 0, sizeof(tagOlTaskRec));
    return *scratch;
}

void ToOutlookTask(const tagCxMAPITaskRec& rec, tagOlTaskRec& task) {
    qb::CopyText(task.szSubject, rec.szSubject);
    qb::CopyText(task.szBody, rec.szBody);
    qb::CopyText(task.szCategories, rec.szCategories);
    // The flags are reduced to 0 or 1 on the way in, so a stored -1 arrives as 1.
    task.bComplete = rec.nComplete ? 1 : 0;
    task.dtDueDate = rec.dtDueDate;
    task.nImportance = rec.nImportance;
    task.bReminderSet = rec.nReminderSet ? 1 : 0;
    task.bReminderPlaySound = rec.nReminderPlaySound ? 1 : 0;
    task.dtReminderTime = rec.dtReminderTime;
    task.nOrdinal = rec.nOrdinal;
    task.nPercentComplete = rec.nPercentComplete;
    task.bTeamTask = rec.nTeamTask ? 1 : 0;
    task.nTotalWork = rec.nTotalWork;
    task.bIsRecurring = rec.nIsRecurring ? 1 : 0;
    task.dtStartDate = rec.dtStartDate;
    task.nSensitivity = rec.nSensitivity;
    task.nStatus = rec.nStatus;
    task.nResponseState = rec.nResponseState;
    // The two times are for ToCommRec; FromOutlookTask has no counterpart for them, so an edit
    // cannot alter them in the transfer record.
    task.dtCreationTime = rec.dtCreationTime;
    task.dtLastModificationTime = rec.dtLastModificationTime;
}

void FromOutlookTask(const tagOlTaskRec& task, tagCxMAPITaskRec& rec) {
    qb::CopyText(rec.szSubject, task.szSubject);
    qb::CopyText(rec.szBody, task.szBody);
    qb::CopyText(rec.szCategories, task.szCategories);
    rec.nComplete = task.bComplete;
    rec.dtDueDate = task.dtDueDate;
    rec.nImportance = task.nImportance;
    rec.nReminderSet = task.bReminderSet;
    rec.nReminderPlaySound = task.bReminderPlaySound;
    rec.dtReminderTime = task.dtReminderTime;
    rec.nOrdinal = task.nOrdinal;
    rec.nPercentComplete = task.nPercentComplete;
    rec.nTeamTask = task.bTeamTask;
    rec.nTotalWork = task.nTotalWork;
    rec.nIsRecurring = task.bIsRecurring;
    rec.dtStartDate = task.dtStartDate;
    rec.nSensitivity = task.nSensitivity;
    rec.nStatus = task.nStatus;
    rec.nResponseState = task.nResponseState;
}

}  // namespace

void CxMAPITaskTraits::FromCommRec(const tagCommTaskRec& comm, tagCxMAPITaskRec& rec) {
    tagOlTaskRec& task = Scratch();
    // This must come before TaskFromCommRec; in the other order the old values would overwrite the
    // edited ones.
    ToOutlookTask(rec, task);
    qb::outlook::TaskFromCommRec(comm, task);
    FromOutlookTask(task, rec);
}

void CxMAPITaskTraits::ToCommRec(const tagCxMAPITaskRec& rec, tagCommTaskRec& comm) {
    tagOlTaskRec& task = Scratch();
    ToOutlookTask(rec, task);
    qb::outlook::TaskToCommRec(task, comm);
}
