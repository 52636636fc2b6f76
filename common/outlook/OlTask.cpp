/*
 * Moves tasks between Outlook items and common task records, with the private record as the middle
 * step. A load runs ReadItem and then ToCommRec; an add or update runs FromCommRec and then
 * WriteItem, which ends by saving the item. The base class drives both paths, and the methods here
 * keep no state between calls. A false from ReadItem makes the load skip that item, while a false
 * from WriteItem makes the add or update fail.
 */
#include "common/outlook/OlTask.h"

#include "common/outlook/conv/OlConvert.h"

bool OlTaskUtil::ReadItem(CDispCmd* item, tagOlTaskRec* rec) {
    if (!item || !rec) return false;
    using namespace qb::outlook;
    ReadText(*item, u"Body", rec->szBody);
    ReadText(*item, u"CardData", rec->szCardData);
    ReadFlag(*item, u"Complete", rec->bComplete);
    ReadDate(*item, u"DueDate", rec->dtDueDate);
    ReadText(*item, u"EntryID", rec->szEntryID);
    ReadInt(*item, u"Importance", rec->nImportance);
    ReadFlag(*item, u"IsRecurring", rec->bIsRecurring);
    ReadText(*item, u"Mileage", rec->szMileage);
    ReadInt(*item, u"Ordinal", rec->nOrdinal);
    ReadInt(*item, u"PercentComplete", rec->nPercentComplete);
    ReadFlag(*item, u"ReminderOverrideDefault", rec->bReminderOverrideDefault);
    ReadFlag(*item, u"ReminderPlaySound", rec->bReminderPlaySound);
    ReadFlag(*item, u"ReminderSet", rec->bReminderSet);
    ReadText(*item, u"ReminderSoundFile", rec->szReminderSoundFile);
    ReadDate(*item, u"ReminderTime", rec->dtReminderTime);
    ReadInt(*item, u"ResponseState", rec->nResponseState);
    ReadText(*item, u"Role", rec->szRole);
    ReadInt(*item, u"Sensitivity", rec->nSensitivity);
    ReadDate(*item, u"StartDate", rec->dtStartDate);
    ReadInt(*item, u"Status", rec->nStatus);
    ReadText(*item, u"Subject", rec->szSubject);
    ReadFlag(*item, u"TeamTask", rec->bTeamTask);
    ReadInt(*item, u"TotalWork", rec->nTotalWork);
    // ReadRecurrence learns whether the task recurs from the flag read above, so IsRecurring has
    // to be read before this line.
    ReadRecurrence(*item, rec->bIsRecurring != 0, rec->Recurrence);
    ReadText(*item, u"Categories", rec->szCategories);
    ReadDate(*item, u"CreationTime", rec->dtCreationTime);
    ReadDate(*item, u"LastModificationTime", rec->dtLastModificationTime);
    return true;
}

bool OlTaskUtil::WriteItem(CDispCmd* item, const tagOlTaskRec* rec) {
    if (!item || !rec) return false;
    item->SetPropString(u"Body", rec->szBody);
    item->SetPropString(u"CardData", rec->szCardData);
    item->SetPropBool(u"Complete", rec->bComplete != 0);
    item->SetPropDate(u"DueDate", rec->dtDueDate);
    item->SetPropInt(u"Importance", rec->nImportance);
    item->SetPropBool(u"IsRecurring", rec->bIsRecurring != 0);
    item->SetPropString(u"Mileage", rec->szMileage);
    item->SetPropInt(u"Ordinal", rec->nOrdinal);
    item->SetPropInt(u"PercentComplete", rec->nPercentComplete);
    item->SetPropBool(u"ReminderSet", rec->bReminderSet != 0);
    // With the reminder off, the override, sound and time values of the record are not sent, so
    // they do not overwrite those of the item.
    if (rec->bReminderSet) {
        item->SetPropBool(u"ReminderOverrideDefault", rec->bReminderOverrideDefault != 0);
        item->SetPropBool(u"ReminderPlaySound", rec->bReminderPlaySound != 0);
        item->SetPropString(u"ReminderSoundFile", rec->szReminderSoundFile);
        item->SetPropDate(u"ReminderTime", rec->dtReminderTime);
    }
    item->SetPropInt(u"ResponseState", rec->nResponseState);
    item->SetPropString(u"Role", rec->szRole);
    item->SetPropInt(u"Sensitivity", rec->nSensitivity);
    item->SetPropDate(u"StartDate", rec->dtStartDate);
    item->SetPropInt(u"Status", rec->nStatus);
    item->SetPropString(u"Subject", rec->szSubject);
    item->SetPropBool(u"TeamTask", rec->bTeamTask != 0);
    item->SetPropInt(u"TotalWork", rec->nTotalWork);
    item->SetPropString(u"Categories", rec->szCategories);
    // The pattern has to be set before the save below, which is what makes the changes to the item
    // last.
    qb::outlook::WriteRecurrence(*item, rec->Recurrence);
    return qb::outlook::SaveItem(*item);
}

// For a new item rec arrives zeroed; for an update it is a copy of the stored private record, so
// the fields the conversion does not set, such as the entry id, survive.
bool OlTaskUtil::FromCommRec(const tagCommTaskRec* comm, tagOlTaskRec* rec) {
    if (!comm || !rec) return false;
    qb::outlook::TaskFromCommRec(*comm, *rec);
    return true;
}

bool OlTaskUtil::ToCommRec(const tagOlTaskRec* rec, tagCommTaskRec* comm) {
    if (!comm || !rec) return false;
    qb::outlook::TaskToCommRec(*rec, *comm);
    return true;
}
