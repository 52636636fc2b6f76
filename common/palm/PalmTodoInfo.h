// PmTodoInfo: the Palm Desktop to-do list, whatever the storage generation:
// loads the to-dos (by user or from a file), lists them as common tasks
// (priority, completion, due date, alarm, private flag and, for 4.1.x and
// Palm Desktop 6, the repeat rule in the task's Outlook block), writes tasks
// of the other side into them, and saves. The generation is chosen once,
// from the Palm Desktop version, by the constructor.
#pragma once

#include <cstdint>

#include "common/model/CommTaskMgr.h"
#include "common/palm/PalmInfoBase.h"
#include "common/palm/PalmTodo.h"
#include "common/palm/PalmTodoEx.h"
#include "common/palm/PalmTodoEx2.h"

// One listed Palm to-do.
struct tagPmTodoItem {
    int32_t nGeneration;  // 1, 2 or 3
    union {
        tagPmTodoRec Old;
        tagPmTodoExRec Ex;
        tagPmTodoEx2Rec Ex2;
    } Rec;
    void* pStoreRec;
    tagCommTaskRec* pCommRec;
};
static_assert(std::is_trivially_copyable_v<tagPmTodoItem>);

struct PmTodoInfoTraits {
    using Item = tagPmTodoItem;
    using CommRec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    using OldUtil = PmTodoUtil;
    using OldRec = tagPmTodoRec;
    using ExUtil = PmTodoExUtil;
    using ExRec = tagPmTodoExRec;
    using Ex2Util = PmTodoEx2Util;
    using Ex2Rec = tagPmTodoEx2Rec;
    static constexpr uint32_t kExFieldsPerRow = 25;

    static constexpr int kDataType = PM_DATATYPE_TODO;
    static constexpr bool kEmptyPathFailsAtOnce = false;
    static constexpr bool kCheckEmptyPathIsNone = false;
    static constexpr PmInfoTexts kTexts = {
        "Load Palm Desktop Tasks by user: %d",
        nullptr,
        "Failed to load Palm Desktop Tasks database by User: %d",
        "Load Palm Desktop Tasks by file: %s",
        "Failed to load Palm Desktop Tasks file (%s)",
        "Check Palm Desktop Tasks file version, file: %s",
        "Check Palm Desktop Task file type: (%s) - Palm Desktop 6.x",
        "Check Palm Desktop Task file type: (%s) - Palm Desktop 4.1.x",
        "Check Palm Desktop Task file type: (%s) - Palm Desktop 4.1 or earlier",
        "Failed to check Palm Desktop Tasks file type: (%s)",
        nullptr,
    };

    static tagPmTodoRec& Old(Item& i) { return i.Rec.Old; }
    static const tagPmTodoRec& Old(const Item& i) { return i.Rec.Old; }
    static tagPmTodoExRec& Ex(Item& i) { return i.Rec.Ex; }
    static const tagPmTodoExRec& Ex(const Item& i) { return i.Rec.Ex; }
    static tagPmTodoEx2Rec& Ex2(Item& i) { return i.Rec.Ex2; }
    static const tagPmTodoEx2Rec& Ex2(const Item& i) { return i.Rec.Ex2; }
    static bool IsListable(const tagPmTodoRec&) { return true; }
    // The source tells the generation: 1 old, 2 4.1.x, 16 Palm Desktop 6.
    static void MarkPalmSide(const Item& item, tagCommTaskRec& rec) {
        switch (item.nGeneration) {
        case PM_GEN_6X:
            rec.nSource = kSourcePalm6;
            rec.nID = item.Rec.Ex2.nRecordID;
            break;
        case PM_GEN_41X:
            rec.nSource = kSourcePalm412;
            rec.nID = item.Rec.Ex.nRecordID;
            break;
        default:
            rec.nSource = kSourcePalm;
            rec.nID = item.Rec.Old.nRecordID;
            break;
        }
    }
    static bool Save6x(PmTodoEx2Util& util) { return util.Save(); }
};

class PmTodoInfo : public PmInfoBase<PmTodoInfo, PmTodoInfoTraits> {
public:
    // Chooses the generation from the Palm Desktop version. Nothing is
    // loaded yet (IsLoaded is false until a load succeeds).
    PmTodoInfo();
    virtual ~PmTodoInfo();

    int32_t Generation_() const { return m_nGeneration; }

    bool ToCommRec(tagPmTodoItem* item, tagCommTaskRec* rec);
    bool FromCommRec(const tagCommTaskRec* rec, tagPmTodoItem* item);

private:
    int32_t m_nGeneration;
};

// The repeat rule of a 4.1.x or Palm Desktop 6 to-do, both ways; nothing for
// an old-generation to-do or a null argument.
void ToCommTodoRepeat(const tagPmTodoItem* item, tagCommRepeatInfo* rule);
void FromCommTodoRepeat(const tagCommRepeatInfo* rule, tagPmTodoItem* item);
