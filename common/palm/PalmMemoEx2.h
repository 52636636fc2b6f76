// Palm Desktop 6 memos: the table "Main" of "MemoPad.mdb" in the user's
// "MemoPad" folder, 6 columns; a memo is one long text.
#pragma once

#include <cstdint>

#include "common/palm/PalmEx2Reader.h"

constexpr int PM_MEMOEX2_MAX_TEXT = 40959;

struct tagPmMemoEx2Rec {
    int32_t nRecordID;
    int32_t nStatus;
    int32_t nPlacement;
    uint8_t bPrivate;
    int32_t nCategory;
    char szCategoryName[32];
    char szNote[40960];
    int32_t nNoteLength;  // characters of the text when the row was loaded
};

constexpr int PM_MEMOEX2_COLUMNS = 6;

const char* GetMemoEx2ColumnName(int id);
bool MemoEx2RecToVariant(const tagPmMemoEx2Rec* rec, int id, VARIANT* out);
bool VariantToMemoEx2Rec(tagPmMemoEx2Rec* rec, int id, const VARIANT* value);
bool IsSameMemoEx2Rec(const tagPmMemoEx2Rec* a, const tagPmMemoEx2Rec* b);
int DiffMemoEx2Rec(const tagPmMemoEx2Rec* a, const tagPmMemoEx2Rec* b, int* ids);
void CopyMemoEx2Rec(tagPmMemoEx2Rec* dst, const tagPmMemoEx2Rec* src);
void ReleaseMemoEx2Rec(tagPmMemoEx2Rec* rec);
const PmEx2Table& GetMemoEx2Table();

class PmMemoEx2DataMgr : public PmEx2DataMgr<tagPmMemoEx2Rec> {};

class PmMemoEx2Util : public PmEx2Reader<tagPmMemoEx2Rec, PmMemoEx2DataMgr> {
public:
    PmMemoEx2Util();
    explicit PmMemoEx2Util(const char* path);
    ~PmMemoEx2Util() override;

protected:
    // The memo's own row reader.
    void StoreRow(tagPmMemoEx2Rec* rec, const VARIANT* row, int count) override;
    void AfterLoad(tagPmMemoEx2Rec* rec) override { CategoryNameStep(rec); }
    bool BeforeSave(tagPmMemoEx2Rec*) override { return true; }
    // The category ID from the name, only when something is written.
    bool BeforeWrite(tagPmMemoEx2Rec* rec) override { return CategoryIDStep(rec); }
};
