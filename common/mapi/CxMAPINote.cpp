/*
 * Converts notes through a scratch Outlook note record that is first loaded from the transfer
 * record, so the shared conversion starts from the values the transfer record already holds.
 */
#include "common/mapi/CxMAPINote.h"

#include <cstring>
#include <memory>

#include "common/agent/CxAgentText.h"
#include "common/outlook/conv/OlConvert.h"
#include "platform/win/strutil.h"

namespace {

// The converted fields pass through an Outlook note record, whose conversion
// the object-model notes connector uses too (one zeroed scratch record per
// thread).
tagOlNoteRec& Scratch(const tagCxMAPINoteRec& rec) {
    thread_local std::unique_ptr<tagOlNoteRec> scratch = std::make_unique<tagOlNoteRec>();
    tagOlNoteRec& note = *scratch;
    // The buffer is reused by each call on the thread: clearing removes the previous note, and the
    // next call overwrites what an earlier reference shows.
    std::memset(static_cast<void*>(&note), 0, sizeof note);
    qb::CopyText(note.szEntryID, rec.szEntryID);
    qb::CopyText(note.szSubject, rec.szSubject);
    qb::CopyText(note.szBody, rec.szBody);
    qb::CopyText(note.szCategories, rec.szCategories);
    note.dtCreationTime = rec.dtCreationTime;
    note.dtLastModificationTime = rec.dtLastModificationTime;
    return note;
}

}  // namespace

void CxMAPINoteTraits::FromCommRec(const tagCommNoteRec& comm, tagCxMAPINoteRec& rec) {
    tagOlNoteRec& note = Scratch(rec);
    qb::outlook::NoteFromCommRec(comm, note);
    // Just the three texts return to rec; its entry id and times stay as they were.
    qb::agent::CopyKeepingCut(rec.szSubject, note.szSubject);
    qb::agent::CopyKeepingCut(rec.szBody, note.szBody);
    qb::agent::CopyKeepingCut(rec.szCategories, note.szCategories);
}

void CxMAPINoteTraits::ToCommRec(const tagCxMAPINoteRec& rec, tagCommNoteRec& comm) {
    qb::outlook::NoteToCommRec(Scratch(rec), comm);
}
