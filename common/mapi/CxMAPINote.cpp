#include "common/mapi/CxMAPINote.h"

#include <cstring>

#include "platform/win/strutil.h"

namespace {

template <size_t N>
std::string_view View(const char (&field)[N], size_t most = N - 1) {
    size_t n = strnlen(field, N);
    return std::string_view(field, n < most ? n : most);
}

}  // namespace

void CxMAPINoteTraits::FromCommRec(const tagCommNoteRec& comm, tagCxMAPINoteRec& rec) {
    qb::CopyText(rec.szSubject, View(comm.szSubject, 254));
    qb::CopyText(rec.szBody, View(comm.szNote, 20478));
    qb::CopyText(rec.szCategories, View(comm.szCategory, 254));
}

void CxMAPINoteTraits::ToCommRec(const tagCxMAPINoteRec& rec, tagCommNoteRec& comm) {
    qb::CopyText(comm.szSubject, View(rec.szSubject, 254));
    qb::CopyText(comm.szNote, View(rec.szBody, 20478));
    qb::CopyText(comm.szCategory, View(rec.szCategories, 254));
    qb::CopyText(comm.szID, View(rec.szEntryID, 30));
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSource = kSourceOutlook;
}
