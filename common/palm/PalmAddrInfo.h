// PmAddrInfo: the one object through which the program reaches Palm Desktop
// contacts, whatever the storage generation: it loads them (by user or from
// a file), lists them as common contact records, writes contacts of the
// other side into them, and saves. It also owns the Palm contact field
// tables of the three generations, the phone label names and the copying of
// user-chosen Palm fields into the common record's mapped custom texts.
//
// The contacts generation is process-wide: every PmAddrInfo and the static
// field-table operations use it. The constructor sets it from the Palm
// Desktop version; a load from a file does not change it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/model/CommAddrMgr.h"
#include "common/palm/PalmAddr.h"
#include "common/palm/PalmAddrEx.h"
#include "common/palm/PalmAddrEx2.h"
#include "common/palm/PalmInfoBase.h"

// One listed Palm contact.
struct tagPmAddrItem {
    int32_t nGeneration;  // 1, 2 or 3
    union {
        tagPmAddrRec Old;      // generation 1
        tagPmAddrExRec Ex;     // generation 2
        tagPmAddrEx2Rec Ex2;   // generation 3
    } Rec;                     // a copy of the store's record
    void* pStoreRec;           // the record in the store's list (not owned)
    tagCommAddrRec* pCommRec;  // the common record made from it (not owned)
};
static_assert(std::is_trivially_copyable_v<tagPmAddrItem>);

struct PmAddrInfoTraits {
    using Item = tagPmAddrItem;
    using CommRec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    using OldUtil = PmAddrUtil;
    using OldRec = tagPmAddrRec;
    using ExUtil = PmAddrExUtil;
    using ExRec = tagPmAddrExRec;
    using Ex2Util = PmAddrEx2Util;
    using Ex2Rec = tagPmAddrEx2Rec;
    static constexpr uint32_t kExFieldsPerRow = 73;

    static constexpr int kDataType = PM_DATATYPE_ADDR;
    static constexpr bool kEmptyPathFailsAtOnce = true;
    static constexpr bool kCheckEmptyPathIsNone = true;
    static constexpr PmInfoTexts kTexts = {
        "Load Palm Desktop Contacts by user: %d",
        "Unknown Palm Desktop version",
        "Could not open Palm Desktop Contacts database by User: %d",
        "Load Palm Desktop Contacts by file: %s",
        "Failed to load Palm Desktop Contacts data file: %s",
        "Check Palm Desktop Contacts file version, file: %s",
        "Check Palm Desktop Contacts file type: (%s) - Palm Desktop 6.x",
        "Check Palm Desktop Contacts file type: (%s) - Palm Desktop 4.1.x",
        "Check Palm Desktop Contacts file type: (%s) - Palm Desktop 4.1 or earlier",
        "Failed to check Palm Desktop Contacts file type: (%s)",
        nullptr,
    };

    static tagPmAddrRec& Old(Item& i) { return i.Rec.Old; }
    static const tagPmAddrRec& Old(const Item& i) { return i.Rec.Old; }
    static tagPmAddrExRec& Ex(Item& i) { return i.Rec.Ex; }
    static const tagPmAddrExRec& Ex(const Item& i) { return i.Rec.Ex; }
    static tagPmAddrEx2Rec& Ex2(Item& i) { return i.Rec.Ex2; }
    static const tagPmAddrEx2Rec& Ex2(const Item& i) { return i.Rec.Ex2; }
    static bool IsListable(const tagPmAddrRec&) { return true; }
    static void MarkPalmSide(const Item&, tagCommAddrRec& rec) { rec.nSourceType = kSourcePalm; }
    // What the store of a generation holds of the contact fields the
    // program matches and compares by: the old generation has a single
    // address (the work address); every generation has one e-mail label,
    // whose 4.1.x and older phone slot keeps 31 characters.
    static void HeldFields(CommAddrMgr& mgr, int32_t generation);
    // A new record stores "no birthday" (and no anniversary) as the Palm day
    // offset, the way Palm Desktop writes it.
    static void InitNew(Item& i) {
        if (i.nGeneration == PM_GEN_41X) i.Rec.Ex.dBirthday = PmPalmDayOffset();
        if (i.nGeneration == PM_GEN_6X) {
            i.Rec.Ex2.nBirthday = PmPalmDayOffset();
            i.Rec.Ex2.nAnniversary = PmPalmDayOffset();
        }
    }
    static bool Save6x(PmAddrEx2Util& util) { return util.Save(); }
};

class PmAddrInfo : public PmInfoBase<PmAddrInfo, PmAddrInfoTraits> {
public:
    static constexpr int kMappedCustomSlots = 10;

    // Sets the process-wide contacts generation from the Palm Desktop
    // version (overwriting an earlier value).
    PmAddrInfo();
    virtual ~PmAddrInfo();

    // The generation LoadByUser uses: the process-wide one.
    int32_t Generation_() const { return s_nGeneration; }

    // Palm item into a zeroed common contact, and back. False for a null
    // argument.
    bool ToCommRec(tagPmAddrItem* item, tagCommAddrRec* rec);
    bool FromCommRec(const tagCommAddrRec* rec, tagPmAddrItem* item);

    // Slot 0 to 9: a Palm contact field id of the current generation's table
    // whose text ToCommRec copies into szMappedCustom of that slot (0:
    // nothing). False for a slot outside 0 to 9.
    bool SetMappedCustomID(int slot, int32_t id);
    int32_t GetMappedCustomID(int slot) const;

    // Positions 3 and 4 of the .dat contact files hold first and last name
    // the other way round.
    void SetSwapNames(bool swap);

    // Brings a common record's phone of a label into the item's phone slots:
    // into the slot of that label that carries a text (the one ToCommRec
    // read), else the first slot of that label, else the first empty slot,
    // which takes the label. False when the common record has no value for
    // the label or no slot is free.
    bool PutPhone(const tagCommAddrRec* rec, int32_t label, tagPmAddrItem* item);

    // The process-wide contacts generation (0 until a facade is made or the
    // field tables are asked).
    static int32_t GetAddrGeneration() { return s_nGeneration; }
    // Forgets it (tests).
    static void ResetAddrGeneration() { s_nGeneration = PM_GEN_NONE; }

    // Field tables of the current generation.
    static int GetFieldCount();
    static bool GetFieldInfoBySeq(int seq, tagCommFieldInfo* out);
    static int32_t GetFieldIDBySeq(int seq);
    static const char* GetFieldNameBySeq(int seq);
    static bool GetFieldInfo(int32_t id, tagCommFieldInfo* out);
    // The address of a field in the item's record and the row's size; null
    // (size 0) when the id is not in the current table or the item's
    // generation has no such field. Phone and chat rows give the text of the
    // slot carrying their label, claiming a free slot when none does.
    static void* GetFieldPtr(tagPmAddrItem* item, int32_t id, int32_t* size);
    // The field as text; "N/A" when it has none (date rows, a phone or chat
    // label no slot carries, an unknown id).
    static const char* GetFieldText(tagPmAddrItem* item, int32_t id);
    static const char* GetPhoneLabelName(int32_t label);

    // Phone slots (5 old, 7 in 4.1.x and Palm Desktop 6): the text of the first slot
    // with the label; with claim, the first slot with an empty text takes
    // the label when none carries it. Null otherwise or for a null record.
    static char* GetPhoneSlot(tagPmAddrRec* rec, int32_t label, bool claim);
    static char* GetPhoneSlot(tagPmAddrExRec* rec, int32_t label, bool claim);
    static char* GetPhoneSlot(tagPmAddrEx2Rec* rec, int32_t label, bool claim);
    // Index of the first slot with an empty text, -1 for none.
    static int FindFreePhoneSlot(const tagPmAddrRec* rec);
    static int FindFreePhoneSlot(const tagPmAddrExRec* rec);
    static int FindFreePhoneSlot(const tagPmAddrEx2Rec* rec);
    // The chat slot (of two; 4.1.x and Palm Desktop 6) with the chat label; with claim, the first slot
    // whose label is 0 takes it.
    static char* GetChatSlot(tagPmAddrExRec* rec, int32_t chatLabel, bool claim);
    static char* GetChatSlot(tagPmAddrEx2Rec* rec, int32_t chatLabel, bool claim);

    // The common field of a phone label as ToCommRec writes it and
    // FromCommRec reads it (label 2 reads Work Fax, or Home Fax when Work
    // Fax is empty). GetCommPhone copies it into out: false when it is
    // empty; true without copying for label 6 and unknown labels.
    static bool GetCommPhone(const tagCommAddrRec* rec, int32_t label, char* out, size_t size);
    // A Palm phone text into the common field of its label (nothing for an
    // empty text, label 6 and unknown labels).
    static void SetCommPhone(const char* text, int32_t label, tagCommAddrRec* rec);

private:
    static int32_t s_nGeneration;
    int32_t m_nMappedCustomID[kMappedCustomSlots];
};
