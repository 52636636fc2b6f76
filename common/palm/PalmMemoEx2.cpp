/*
 * Maps the six columns of a memo row to tagPmMemoEx2Rec and binds that map to the generic PmEx2
 * code. The free functions for conversion, comparison and column names forward to kTable, while
 * PmMemoEx2Util::StoreRow fills a record by fixed column position without it. A change of column
 * order therefore has to be made in kColumns, kKeys and StoreRow together.
 */
#include "common/palm/PalmMemoEx2.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/win/strutil.h"

namespace {

#define F(field) offsetof(tagPmMemoEx2Rec, field)

const PmEx2Column kColumns[PM_MEMOEX2_COLUMNS] = {
    {"Record ID", PmEx2Kind::kInt, F(nRecordID), 0, 0, 0, true},
    {"Status", PmEx2Kind::kInt, F(nStatus), 0, 0, 0, true},
    {"Placement", PmEx2Kind::kInt, F(nPlacement), 0, 0, 0, false},
    {"Private", PmEx2Kind::kFlag, F(bPrivate), 0, 0, 0, true},
    {"Category", PmEx2Kind::kCategory, F(nCategory), 0, 0, 0, true},
    {"Note", PmEx2Kind::kLongText, F(szNote), sizeof(tagPmMemoEx2Rec::szNote), 0, 0, true},
};

#undef F

const int kChangeOrder[] = {0, 1, 2, 3, 4, 5};

const PmEx2Table kTable = {kColumns, PM_MEMOEX2_COLUMNS, kChangeOrder, PM_MEMOEX2_COLUMNS};

const int kKeys[] = {0, 5};  // Record ID, Note

const PmEx2ReaderInfo kInfo = {
    4,     "MemoPad/", "MemoPad.mdb", "Memo", "Memos", "Notes: ", "Invalid Palm Desktop Notes database name.",
    kKeys, 2,          40960,
};

}  // namespace

const PmEx2Table& GetMemoEx2Table() { return kTable; }
const char* GetMemoEx2ColumnName(int id) { return PmEx2ColumnName(kTable, id); }
bool MemoEx2RecToVariant(const tagPmMemoEx2Rec* rec, int id, VARIANT* out) {
    return PmEx2RecToVariant(kTable, rec, id, out);
}
bool VariantToMemoEx2Rec(tagPmMemoEx2Rec* rec, int id, const VARIANT* value) {
    return PmEx2VariantToRec(kTable, rec, id, value);
}
bool IsSameMemoEx2Rec(const tagPmMemoEx2Rec* a, const tagPmMemoEx2Rec* b) { return PmEx2IsSame(kTable, a, b); }
int DiffMemoEx2Rec(const tagPmMemoEx2Rec* a, const tagPmMemoEx2Rec* b, int* ids) {
    return PmEx2Diff(kTable, a, b, ids);
}
void CopyMemoEx2Rec(tagPmMemoEx2Rec* dst, const tagPmMemoEx2Rec* src) {
    // The record holds its texts in place, so one memcpy copies it whole. The dst != src test is
    // needed because memcpy must not be given overlapping blocks.
    if (dst && src && dst != src) std::memcpy(dst, src, sizeof *dst);
}
// There is nothing to free, as the record owns no memory outside itself.
void ReleaseMemoEx2Rec(tagPmMemoEx2Rec*) {}

PmMemoEx2Util::PmMemoEx2Util() : PmEx2Reader(kTable, kInfo) {}
// The base is already built when this body runs, so virtual calls made during the load reach this
// class's StoreRow and AfterLoad.
PmMemoEx2Util::PmMemoEx2Util(const char* path) : PmEx2Reader(kTable, kInfo) { m_bLoaded = LoadFromFile(path); }
PmMemoEx2Util::~PmMemoEx2Util() = default;

void PmMemoEx2Util::StoreRow(tagPmMemoEx2Rec* rec, const VARIANT* row, int count) {
    // A row with any other number of columns leaves the record untouched, since the fixed indexes
    // below would not fit it.
    if (!rec || !row || count != PM_MEMOEX2_COLUMNS) return;
    VariantToInt(&row[0], &rec->nRecordID);
    VariantToInt(&row[1], &rec->nStatus);
    VariantToInt(&row[2], &rec->nPlacement);
    uint8_t flag = 0;
    if (VariantToBool(&row[3], &flag)) rec->bPrivate = flag;
    else if (row[3].vt == VT_I4) rec->bPrivate = row[3].lVal != 0 ? 1 : 0;
    std::string category;
    // A category that reads as text fills both members, the number by AtoL and the name as it
    // stands. Otherwise only the number is tried and the name is left alone.
    if (VariantToAnsi(&row[4], &category)) {
        rec->nCategory = AtoL(category.c_str());
        qb::CopyText(rec->szCategoryName, category);
    } else {
        VariantToInt(&row[4], &rec->nCategory);
    }
    std::string text;
    if (VariantToAnsi(&row[5], &text)) {
        // One byte of szNote is kept for the terminator: a text of 50000 bytes is cut to 40959,
        // and nNoteLength then gives the cut length.
        if (text.size() > static_cast<size_t>(PM_MEMOEX2_MAX_TEXT)) text.resize(PM_MEMOEX2_MAX_TEXT);
        qb::CopyText(rec->szNote, text);
        rec->nNoteLength = static_cast<int32_t>(text.size());
    }
}
