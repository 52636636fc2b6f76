#include "common/mapi/CxMAPINote.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "common/outlook/conv/OlConvert.h"
#include "platform/win/strutil.h"

namespace {

// The converted fields pass through an Outlook note record, whose conversion
// the object-model notes connector uses too (one zeroed scratch record per
// thread).
tagOlNoteRec& Scratch(const tagCxMAPINoteRec& rec) {
    thread_local std::unique_ptr<tagOlNoteRec> scratch = std::make_unique<tagOlNoteRec>();
    tagOlNoteRec& note = *scratch;
    std::memset(static_cast<void*>(&note), 0, sizeof note);
    qb::CopyText(note.szEntryID, rec.szEntryID);
    qb::CopyText(note.szSubject, rec.szSubject);
    qb::CopyText(note.szBody, rec.szBody);
    qb::CopyText(note.szCategories, rec.szCategories);
    note.dtCreationTime = rec.dtCreationTime;
    note.dtLastModificationTime = rec.dtLastModificationTime;
    return note;
}

// Copies the converted text back; a text the note record had to cut and
// that the conversion left as it was keeps the transfer record's longer one.
template <size_t N, size_t M>
void CopyBack(char (&dst)[N], const char (&src)[M]) {
    size_t n = strnlen(src, M);
    if (n == M - 1 && std::strncmp(dst, src, n) == 0) return;
    qb::CopyText(dst, std::string_view(src, n));
}

}  // namespace

void CxMAPINoteTraits::FromCommRec(const tagCommNoteRec& comm, tagCxMAPINoteRec& rec) {
    tagOlNoteRec& note = Scratch(rec);
    qb::outlook::NoteFromCommRec(comm, note);
    CopyBack(rec.szSubject, note.szSubject);
    CopyBack(rec.szBody, note.szBody);
    CopyBack(rec.szCategories, note.szCategories);
}

void CxMAPINoteTraits::ToCommRec(const tagCxMAPINoteRec& rec, tagCommNoteRec& comm) {
    qb::outlook::NoteToCommRec(Scratch(rec), comm);
}
