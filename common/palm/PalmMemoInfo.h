// PmMemoInfo: the Palm Desktop memo pad, whatever the storage generation:
// loads the memos (by user or from a file), lists them as common notes,
// writes notes of the other side into them, and saves. A memo has no title:
// the note's subject is the memo's first line. The generation is chosen
// once, from the Palm Desktop version, by the constructor.
#pragma once

#include <cstdint>

#include "common/model/CommNoteMgr.h"
#include "common/palm/PalmInfoBase.h"
#include "common/palm/PalmMemo.h"
#include "common/palm/PalmMemoEx.h"
#include "common/palm/PalmMemoEx2.h"

// One listed Palm memo.
struct tagPmMemoItem {
    int32_t nGeneration;  // 1, 2 or 3
    union {
        tagPmMemoRec Old;
        tagPmMemoExRec Ex;
        tagPmMemoEx2Rec Ex2;
    } Rec;
    void* pStoreRec;
    tagCommNoteRec* pCommRec;
};
static_assert(std::is_trivially_copyable_v<tagPmMemoItem>);

struct PmMemoInfoTraits {
    using Item = tagPmMemoItem;
    using CommRec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    using OldUtil = PmMemoUtil;
    using OldRec = tagPmMemoRec;
    using ExUtil = PmMemoExUtil;
    using ExRec = tagPmMemoExRec;
    using Ex2Util = PmMemoEx2Util;
    using Ex2Rec = tagPmMemoEx2Rec;
    static constexpr uint32_t kExFieldsPerRow = 14;

    static constexpr int kDataType = PM_DATATYPE_MEMO;
    static constexpr bool kEmptyPathFailsAtOnce = false;
    static constexpr bool kCheckEmptyPathIsNone = false;
    static constexpr PmInfoTexts kTexts = {
        "Load Palm Desktop Memos by user: %d",
        "Unknown Palm Desktop version.",
        "Failed to load Palm Desktop Memo database by User: %d",
        "Load Palm Desktop Memos by file: %s",
        "Failed to load Palm Desktop Memos data file (%s)",
        "Check Palm Desktop Memos file version, file: %s",
        "Check Palm Desktop Memos file type: (%s) - Palm Desktop 6.x",
        "Check Palm Desktop Memos file type: (%s) - Palm Desktop 4.1.x",
        "Check Palm Desktop Memos file type: (%s) - Palm Desktop 4.1 or earlier",
        "Failed to check Palm Desktop Memos data file type (%s)",
        nullptr,
    };

    static tagPmMemoRec& Old(Item& i) { return i.Rec.Old; }
    static const tagPmMemoRec& Old(const Item& i) { return i.Rec.Old; }
    static tagPmMemoExRec& Ex(Item& i) { return i.Rec.Ex; }
    static const tagPmMemoExRec& Ex(const Item& i) { return i.Rec.Ex; }
    static tagPmMemoEx2Rec& Ex2(Item& i) { return i.Rec.Ex2; }
    static const tagPmMemoEx2Rec& Ex2(const Item& i) { return i.Rec.Ex2; }
    static bool IsListable(const tagPmMemoRec&) { return true; }
    static void MarkPalmSide(const Item& item, tagCommNoteRec& rec) {
        rec.nSource = kSourcePalm;
        rec.nID = item.nGeneration == PM_GEN_6X    ? item.Rec.Ex2.nRecordID
                  : item.nGeneration == PM_GEN_41X ? item.Rec.Ex.nRecordID
                                                   : item.Rec.Old.nRecordID;
    }
    static bool Save6x(PmMemoEx2Util& util) { return util.Save(); }
};

class PmMemoInfo : public PmInfoBase<PmMemoInfo, PmMemoInfoTraits> {
public:
    // Chooses the generation from the Palm Desktop version (0 below 30500:
    // memos unavailable).
    PmMemoInfo();
    virtual ~PmMemoInfo();

    int32_t Generation_() const { return m_nGeneration; }

    bool ToCommRec(tagPmMemoItem* item, tagCommNoteRec* rec);
    bool FromCommRec(const tagCommNoteRec* rec, tagPmMemoItem* item);

private:
    int32_t m_nGeneration;
};
