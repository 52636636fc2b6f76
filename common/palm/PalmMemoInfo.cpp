#include "common/palm/PalmMemoInfo.h"

#include <cstring>
#include <string_view>

#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmComm.h"
#include "platform/win/strutil.h"

namespace {

struct MemoRef {
    char* text;
    size_t capacity;
    char* category;
    size_t categoryCapacity;
};

MemoRef RefOf(tagPmMemoItem* item) {
    if (item->nGeneration == PM_GEN_6X) {
        tagPmMemoEx2Rec& r = item->Rec.Ex2;
        return {r.szNote, sizeof r.szNote, r.szCategoryName, sizeof r.szCategoryName};
    }
    if (item->nGeneration == PM_GEN_41X) {
        tagPmMemoExRec& r = item->Rec.Ex;
        return {r.szText, sizeof r.szText, r.szCategoryName, sizeof r.szCategoryName};
    }
    tagPmMemoRec& r = item->Rec.Old;
    return {r.szMemo, sizeof r.szMemo, r.szCategory, sizeof r.szCategory};
}

bool Supported(const tagPmMemoItem* item) {
    return item && (item->nGeneration == PM_GEN_OLD || item->nGeneration == PM_GEN_41X || item->nGeneration == PM_GEN_6X);
}

}  // namespace

PmMemoInfo::PmMemoInfo() {
    int32_t version = GetPalmDesktopVersion();
    m_nGeneration = PmGenerationOfVersion(version, true);
    QB_LOG(2, "Palm Desktop Version: %d", version);
}

PmMemoInfo::~PmMemoInfo() = default;

bool PmMemoInfo::ToCommRec(tagPmMemoItem* item, tagCommNoteRec* rec) {
    if (!item || !rec || !Supported(item)) return false;
    MemoRef p = RefOf(item);
    PmGetText(rec->szNote, sizeof rec->szNote, p.text, p.capacity, sizeof rec->szNote - 1);
    // The subject: the first line, at most 255 characters. The line ends at
    // the first carriage return or line feed, as the other side's subjects
    // do; a break that the 255 characters cut in two leaves no half of it.
    PmGetText(rec->szSubject, sizeof rec->szSubject, p.text, p.capacity, sizeof rec->szSubject - 1);
    rec->szSubject[std::strcspn(rec->szSubject, "\r\n")] = '\0';
    int32_t privateFlag = item->nGeneration == PM_GEN_6X    ? item->Rec.Ex2.bPrivate
                          : item->nGeneration == PM_GEN_41X ? item->Rec.Ex.nPrivate
                                                            : item->Rec.Old.bPrivate;
    rec->nPrivate = privateFlag ? 1 : 0;
    rec->nSource = kSourcePalm;
    return true;
}

bool PmMemoInfo::FromCommRec(const tagCommNoteRec* rec, tagPmMemoItem* item) {
    if (!rec || !item || !Supported(item)) return false;
    MemoRef p = RefOf(item);
    // The memo text alone is the memo: the subject is its first line.
    PmPutText(p.text, p.capacity, rec->szNote, sizeof rec->szNote - 1);
    if (item->nGeneration == PM_GEN_6X) item->Rec.Ex2.bPrivate = rec->nPrivate ? 1 : 0;
    else if (item->nGeneration == PM_GEN_41X) item->Rec.Ex.nPrivate = rec->nPrivate;
    else item->Rec.Old.bPrivate = rec->nPrivate;
    PmPutCategory(p.category, p.categoryCapacity, rec->szCategory, p.categoryCapacity - 1);
    ResolveCategory(item);
    return true;
}

template class PmInfoBase<PmMemoInfo, PmMemoInfoTraits>;
