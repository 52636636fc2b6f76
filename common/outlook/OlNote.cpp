/*
 * Carries a note between an Outlook item and the common note record in two steps, with the private
 * record in the middle, for the base class's load, add and update.
 */
#include "common/outlook/OlNote.h"

#include "common/outlook/conv/OlConvert.h"

bool OlNoteUtil::ReadItem(CDispCmd* item, tagOlNoteRec* rec) {
    if (!item || !rec) return false;
    using namespace qb::outlook;
    ReadText(*item, u"EntryID", rec->szEntryID);
    ReadText(*item, u"Subject", rec->szSubject);
    ReadText(*item, u"Body", rec->szBody);
    ReadText(*item, u"Categories", rec->szCategories);
    ReadDate(*item, u"CreationTime", rec->dtCreationTime);
    ReadDate(*item, u"LastModificationTime", rec->dtLastModificationTime);
    ReadFlag(*item, u"Saved", rec->bSaved);
    ReadInt(*item, u"Color", rec->nColor);
    return true;
}

bool OlNoteUtil::WriteItem(CDispCmd* item, const tagOlNoteRec* rec) {
    if (!item || !rec) return false;
    item->SetPropString(u"Body", rec->szBody);
    item->SetPropString(u"Categories", rec->szCategories);
    item->SetPropInt(u"Color", rec->nColor);
    return qb::outlook::SaveItem(*item);
}

// On an update rec arrives holding a copy of the stored private record, so what the conversion
// does not set, such as the entry id, is kept.
bool OlNoteUtil::FromCommRec(const tagCommNoteRec* comm, tagOlNoteRec* rec) {
    if (!comm || !rec) return false;
    qb::outlook::NoteFromCommRec(*comm, *rec);
    return true;
}

bool OlNoteUtil::ToCommRec(const tagOlNoteRec* rec, tagCommNoteRec* comm) {
    if (!comm || !rec) return false;
    qb::outlook::NoteToCommRec(*rec, *comm);
    return true;
}
