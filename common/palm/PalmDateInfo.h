// PmDateInfo: the Palm Desktop calendar, whatever the storage generation:
// loads the events (by user or from a file), lists them as common calendar
// records with their repeat rules, writes events of the other side into
// them, and saves. The generation is chosen once, from the Palm Desktop
// version, by the constructor; the calendar has no "unknown" generation.
#pragma once

#include <cstdint>

#include "common/model/CommDateMgr.h"
#include "common/palm/PalmDate.h"
#include "common/palm/PalmDateEx.h"
#include "common/palm/PalmDateEx2.h"
#include "common/palm/PalmInfoBase.h"

// One listed Palm event.
struct tagPmDateItem {
    int32_t nGeneration;  // 1, 2 or 3
    union {
        tagPmDateRec Old;
        tagPmDateExRec Ex;
        tagPmDateEx2Rec Ex2;
    } Rec;
    void* pStoreRec;
    tagCommDateRec* pCommRec;
};
static_assert(std::is_trivially_copyable_v<tagPmDateItem>);

struct PmDateInfoTraits {
    using Item = tagPmDateItem;
    using CommRec = tagCommDateRec;
    using Mgr = CommDateMgr;
    using OldUtil = PmDateUtil;
    using OldRec = tagPmDateRec;
    using ExUtil = PmDateExUtil;
    using ExRec = tagPmDateExRec;
    using Ex2Util = PmDateEx2Util;
    using Ex2Rec = tagPmDateEx2Rec;
    static constexpr uint32_t kExFieldsPerRow = 27;

    static constexpr int kDataType = PM_DATATYPE_DATE;
    static constexpr bool kEmptyPathFailsAtOnce = false;
    static constexpr bool kCheckEmptyPathIsNone = true;
    static constexpr PmInfoTexts kTexts = {
        "Load Palm Desktop Calendar by user: %d",
        nullptr,
        "Failed to open Palm Desktop Calendar database by User: %d",
        nullptr,
        "Failed to load Palm Desktop Calendar data file: %s",
        "Check Palm Desktop Calendar file version, file: %s",
        "Check Palm Desktop Calendar file type: (%s) - Palm Desktop 6.x",
        "Check Palm Desktop Calendar file type: (%s) - Palm Desktop 4.1.x",
        "Check Palm Desktop Calendar file type: (%s) - Palm Desktop 4.1 or earlier",
        "Failed to check Palm Desktop Calendar file type: (%s)",
        "Unknown Palm Desktop version.",
    };

    static tagPmDateRec& Old(Item& i) { return i.Rec.Old; }
    static const tagPmDateRec& Old(const Item& i) { return i.Rec.Old; }
    static tagPmDateExRec& Ex(Item& i) { return i.Rec.Ex; }
    static const tagPmDateExRec& Ex(const Item& i) { return i.Rec.Ex; }
    static tagPmDateEx2Rec& Ex2(Item& i) { return i.Rec.Ex2; }
    static const tagPmDateEx2Rec& Ex2(const Item& i) { return i.Rec.Ex2; }
    // Rows without a time are kept by the .dat store but never listed.
    static bool IsListable(const tagPmDateRec& r) { return r.tStartTime != -1 && r.tEndTime != -1; }
    static void MarkPalmSide(const Item&, tagCommDateRec& rec) { rec.nSource = kSourcePalm; }
    // The old generation's events have no location.
    static void HeldFields(CommDateMgr& mgr, int32_t generation) {
        mgr.ClearFieldLimits();
        if (generation == PM_GEN_OLD) mgr.SetFieldLimit(9, 0);
    }
    static bool Save6x(PmDateEx2Util& util) { return util.Save(); }
};

class PmDateInfo : public PmInfoBase<PmDateInfo, PmDateInfoTraits> {
public:
    // Chooses the generation from the Palm Desktop version.
    PmDateInfo();
    virtual ~PmDateInfo();

    int32_t Generation_() const { return m_nGeneration; }

    bool ToCommRec(tagPmDateItem* item, tagCommDateRec* rec);
    // False, the item unchanged, also when the event's start or end has no
    // Palm time value (the files hold 32-bit times).
    bool FromCommRec(const tagCommDateRec* rec, tagPmDateItem* item);

private:
    int32_t m_nGeneration;
};

// The repeat rule of an event, both ways (nothing for a null argument).
void ToCommRepeat(const tagPmDateItem* item, tagCommRepeatInfo* rule);
void FromCommRepeat(const tagCommRepeatInfo* rule, tagPmDateItem* item);
