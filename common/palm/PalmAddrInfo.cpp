/*
 * Maps Palm Desktop contacts to and from the common address record, for three record layouts
 * chosen by generation. One row table per generation describes the fields by ID, name and place in
 * the record. The static s_nGeneration picks the table that gives field IDs their meaning, while
 * each item's own nGeneration says which layout its data has; LocateField joins the two by field
 * name. ToCommRec reads an item into the common record. FromCommRec goes back: phones first, then
 * the plain fields, the mapped custom texts and last the category.
 */
#include "common/palm/PalmAddrInfo.h"

#include <cstring>
#include <string_view>

#include "common/misc/CxDebugUtil.h"
#include "common/palm/PalmComm.h"
#include "platform/win/strutil.h"

// Shared by all PmAddrInfo objects: the constructor sets it, and GetFieldCount works it out if it
// is still PM_GEN_NONE. Changing it changes what a given field ID means.
int32_t PmAddrInfo::s_nGeneration = PM_GEN_NONE;

namespace {

// Returned where a text lookup finds no field or slot. A field that exists but is empty gives an
// empty string instead.
const char kNA[] = "N/A";

// Where a table row lives in a generation's record.
enum class RowKind : uint8_t {
    kText,         // a text member
    kPhone,        // the phone slot carrying a label
    kChat,         // the chat slot carrying a chat label
    kDateDouble,   // a date (OLE date plus the Palm day offset) stored as a double
    kDateInt,      // a date (OLE date plus the Palm day offset) stored as an integer
    kNone,         // not reachable in this build
};

// One field of a generation's table. The position in the table is the sequence number callers
// count with, and the ID is what they store. ID 0 must stay unused, because it means "no field" in
// GetFieldIDBySeq and "not mapped" in the custom mapping.
struct AddrRow {
    int32_t id;
    const char* name;
    int32_t type;  // 1 text, 5 integer, 6 OLE date
    // The size reported to callers. It can be smaller than the real room: 6.x phone rows say 32,
    // while the slot texts hold 128.
    int32_t size;
    RowKind kind;
    // Stays 0 for phone and chat rows, since their place depends on which slot of the particular
    // record carries the label.
    size_t offset;    // of the member (text, date)
    size_t capacity;  // of the text member
    int32_t label;    // phone label or chat label
};

#define OLD_TEXT(id, name, size, member) \
    {id, name, 1, size, RowKind::kText, offsetof(tagPmAddrRec, member), sizeof(tagPmAddrRec::member), 0}
// The null pointer is never followed, because sizeof does not evaluate its operand; it only gives
// the type through which a nested member such as Address[1].szCity is measured.
#define EX2_TEXT(id, name, size, member)                                                              \
    {id, name, 1, size, RowKind::kText, offsetof(tagPmAddrEx2Rec, member),                            \
     sizeof(static_cast<tagPmAddrEx2Rec*>(nullptr)->member), 0}
#define PHONE(id, name, label) {id, name, 1, 32, RowKind::kPhone, 0, 0, label}
#define CHAT(id, name, label) {id, name, 1, 32, RowKind::kChat, 0, 0, label}

// Takes eight consecutive IDs, one per label 0 to 7, so the row after PHONE_ROWS(5) must start at
// 13 and the one after PHONE_ROWS(13) at 21.
#define PHONE_ROWS(first)                                                                          \
    PHONE(first, "Work Phone", 0), PHONE(first + 1, "Home Phone", 1), PHONE(first + 2, "Fax", 2), \
        PHONE(first + 3, "Other Phone", 3), PHONE(first + 4, "E-mail", 4),                        \
        PHONE(first + 5, "Main Phone", 5), PHONE(first + 6, "Pager", 6), PHONE(first + 7, "Mobile Phone", 7)

const AddrRow kOldRows[] = {
    OLD_TEXT(1, "First Name", 32, szFirstName),
    OLD_TEXT(2, "Last Name", 32, szLastName),
    OLD_TEXT(3, "Company", 256, szCompany),
    OLD_TEXT(4, "Job Title", 32, szTitle),
    PHONE_ROWS(5),
    OLD_TEXT(13, "Street", 256, szAddress),
    OLD_TEXT(14, "City", 32, szCity),
    OLD_TEXT(15, "State", 32, szState),
    OLD_TEXT(16, "Zip Code", 32, szZip),
    OLD_TEXT(17, "Country", 32, szCountry),
    OLD_TEXT(18, "Custom 1", 64, szCustom[0]),
    OLD_TEXT(19, "Custom 2", 64, szCustom[1]),
    OLD_TEXT(20, "Custom 3", 64, szCustom[2]),
    OLD_TEXT(21, "Custom 4", 64, szCustom[3]),
    OLD_TEXT(22, "Category", 16, szCategory),
    OLD_TEXT(23, "Note", 2048, szNote),
};

#define EX_TEXT(id, name, size, member) \
    {id, name, 1, size, RowKind::kText, offsetof(tagPmAddrExRec, member), sizeof(tagPmAddrExRec::member), 0}
// Takes five consecutive IDs from first on. The block number is the index into Address: 0 work, 1
// home, 2 other.
#define EX_ADDRESS(first, block, word)                                                                         \
    {first, word " Street", 1, 256, RowKind::kText, offsetof(tagPmAddrExRec, Address[block].szStreet), 256, 0}, \
        {first + 1, word " City", 1, 32, RowKind::kText, offsetof(tagPmAddrExRec, Address[block].szCity), 32, 0}, \
        {first + 2, word " State", 1, 32, RowKind::kText, offsetof(tagPmAddrExRec, Address[block].szState), 32, 0}, \
        {first + 3, word " Zip", 1, 32, RowKind::kText, offsetof(tagPmAddrExRec, Address[block].szZip), 32, 0},   \
        {first + 4, word " Country", 1, 32, RowKind::kText, offsetof(tagPmAddrExRec, Address[block].szCountry), 32, 0}
// The index counts from 1 to match the visible name, so the offset uses i - 1: EX_CUSTOM(37, 3)
// gives "Custom 3" at 512 bytes into szCustom.
#define EX_CUSTOM(id, i)                                                                                     \
    {id, "Custom " #i, 1, 256, RowKind::kText, offsetof(tagPmAddrExRec, szCustom) + (i - 1) * 256, 256, 0}

const AddrRow kExRows[] = {
    EX_TEXT(1, "First Name", 32, szFirstName),
    EX_TEXT(2, "Last Name", 32, szLastName),
    EX_TEXT(3, "Company", 256, szCompany),
    EX_TEXT(4, "Job Title", 32, szJobTitle),
    PHONE_ROWS(5),
    EX_ADDRESS(13, 0, "Work"),
    EX_ADDRESS(18, 1, "Home"),
    EX_ADDRESS(23, 2, "Other"),
    CHAT(28, "IM AIM", 1),
    CHAT(29, "IM MSN", 2),
    CHAT(30, "IM Yahoo", 3),
    CHAT(31, "IM AIM", 4),
    CHAT(32, "IM IM", 5),
    EX_TEXT(33, "Home Page", 256, szHomePage),
    {34, "Birthday", 6, 8, RowKind::kDateDouble, offsetof(tagPmAddrExRec, dBirthday), 0, 0},
    EX_CUSTOM(35, 1),
    EX_CUSTOM(36, 2),
    EX_CUSTOM(37, 3),
    EX_CUSTOM(38, 4),
    EX_CUSTOM(39, 5),
    EX_CUSTOM(40, 6),
    EX_CUSTOM(41, 7),
    EX_CUSTOM(42, 8),
    EX_CUSTOM(43, 9),
    EX_TEXT(44, "Category", 16, szCategoryName),
    EX_TEXT(45, "Note", 2048, szNote),
};

#define EX2_ADDRESS(first, block, word)                                     \
    EX2_TEXT(first, word " Street", 256, Address[block].szStreet),          \
        EX2_TEXT(first + 1, word " City", 32, Address[block].szCity),       \
        EX2_TEXT(first + 2, word " State", 32, Address[block].szState),     \
        EX2_TEXT(first + 3, word " Zip", 32, Address[block].szZip),         \
        EX2_TEXT(first + 4, word " Country", 32, Address[block].szCountry)

// Names matter beyond display: LocateField matches rows of different generations by exact name, so
// renaming a row here breaks that link for items of another generation.
const AddrRow kEx2Rows[] = {
    EX2_TEXT(1, "First Name", 64, szFirstName),
    EX2_TEXT(2, "Middle Name", 64, szMiddleName),
    EX2_TEXT(3, "Last Name", 64, szLastName),
    EX2_TEXT(4, "English Name", 128, szEnglishName),
    EX2_TEXT(5, "Prefix", 32, szPrefix),
    EX2_TEXT(6, "Suffix", 32, szSuffix),
    EX2_TEXT(7, "Nick Name", 64, szNickName),
    EX2_TEXT(8, "Company", 128, szCompany),
    EX2_TEXT(9, "Job Title", 128, szJobTitle),
    EX2_TEXT(10, "Profession", 128, szProfession),
    EX2_TEXT(11, "Assistant Name", 64, szAssistantName),
    EX2_TEXT(12, "Assistant Phone", 64, szAssistantPhone),
    PHONE_ROWS(13),
    EX2_ADDRESS(21, 0, "Work"),
    EX2_ADDRESS(26, 1, "Home"),
    EX2_ADDRESS(31, 2, "Other"),
    CHAT(36, "IM AIM", 1),
    CHAT(37, "IM MSN", 2),
    CHAT(38, "IM Yahoo", 3),
    CHAT(39, "IM AOL", 4),
    CHAT(40, "IM IM", 5),
    EX2_TEXT(41, "Home Page", 256, szWebsite),
    {42, "Anniversary", 5, 4, RowKind::kDateInt, offsetof(tagPmAddrEx2Rec, nAnniversary), 0, 0},
    {43, "Birthday", 5, 4, RowKind::kDateInt, offsetof(tagPmAddrEx2Rec, nBirthday), 0, 0},
    EX2_TEXT(44, "Custom 1", 256, szCustom[0]),
    EX2_TEXT(45, "Custom 2", 256, szCustom[1]),
    EX2_TEXT(46, "Custom 3", 256, szCustom[2]),
    EX2_TEXT(47, "Custom 4", 256, szCustom[3]),
    EX2_TEXT(48, "Custom 5", 256, szCustom[4]),
    EX2_TEXT(49, "Custom 6", 256, szCustom[5]),
    EX2_TEXT(50, "Custom 7", 256, szCustom[6]),
    EX2_TEXT(51, "Custom 8", 256, szCustom[7]),
    EX2_TEXT(52, "Custom 9", 256, szCustom[8]),
    EX2_TEXT(53, "Category", 32, szCategoryName),
    EX2_TEXT(54, "Note", 2048, szNote),
};

// These counts are repeated as literals in TableOf. A row added to a table needs both places
// changed, and the assertion stops the build until at least this one is.
static_assert(sizeof(kOldRows) / sizeof(kOldRows[0]) == 23);
static_assert(sizeof(kExRows) / sizeof(kExRows[0]) == 45);
static_assert(sizeof(kEx2Rows) / sizeof(kEx2Rows[0]) == 54);

struct AddrTable {
    const AddrRow* rows;
    int count;
};

// An unknown generation gives an empty table, so the searches below run zero rounds and return
// null without testing the rows pointer.
AddrTable TableOf(int32_t generation) {
    switch (generation) {
    case PM_GEN_OLD:
        return {kOldRows, 23};
    case PM_GEN_41X:
        return {kExRows, 45};
    case PM_GEN_6X:
        return {kEx2Rows, 54};
    default:
        return {nullptr, 0};
    }
}

const AddrRow* FindRow(const AddrTable& t, int32_t id) {
    for (int i = 0; i < t.count; ++i)
        if (t.rows[i].id == id) return &t.rows[i];
    return nullptr;
}

// The comparison is exact and case-sensitive, and the first row with the name wins.
const AddrRow* FindRowByName(const AddrTable& t, const char* name) {
    for (int i = 0; i < t.count; ++i)
        if (std::strcmp(t.rows[i].name, name) == 0) return &t.rows[i];
    return nullptr;
}

void FillInfo(const AddrRow& row, tagCommFieldInfo* out) {
    // Clears the whole structure first, so that members with no counterpart in a row do not carry
    // leftovers from the caller.
    std::memset(out, 0, sizeof *out);
    out->nID = row.id;
    qb::CopyText(out->szName, row.name);
    out->nType = row.type;
    out->nSize = row.size;
}

// The phone slots of a record.
struct PhoneSlots {
    // Points into the record itself and owns nothing, so a PhoneSlots value is usable only as long
    // as the record it was made from.
    int32_t* labels;
    char* texts;
    size_t capacity;  // of each text
    int count;
    // The texts lie back to back, so slot i starts i capacities in: with 128-byte texts, slot 2
    // begins at byte 256.
    char* Text(int i) const { return texts + static_cast<size_t>(i) * capacity; }
};

// The overloads hide the layout differences from the slot code: five slots in the old record,
// seven in the two later ones.
PhoneSlots SlotsOf(tagPmAddrRec* r) { return {r->nPhoneLabel, &r->szPhone[0][0], sizeof r->szPhone[0], 5}; }
PhoneSlots SlotsOf(tagPmAddrExRec* r) { return {r->nPhoneLabel, &r->szPhone[0][0], sizeof r->szPhone[0], 7}; }
PhoneSlots SlotsOf(tagPmAddrEx2Rec* r) { return {r->nPhoneLabel, &r->szPhone[0][0], sizeof r->szPhone[0], 7}; }

// Finds the first slot carrying the label, even if its text is empty. With claim set, a missing
// label is written over the label of the first empty slot. The claimed slot still counts as empty
// until the caller stores a text, so fill it before claiming another.
char* PhoneSlotOf(const PhoneSlots& s, int32_t label, bool claim) {
    for (int i = 0; i < s.count; ++i)
        if (s.labels[i] == label) return s.Text(i);
    if (!claim) return nullptr;
    for (int i = 0; i < s.count; ++i) {
        if (s.Text(i)[0] == '\0') {
            s.labels[i] = label;
            return s.Text(i);
        }
    }
    return nullptr;
}

// Emptiness of the text alone decides; whatever label the slot has is ignored and is replaced by
// the caller that takes it.
int FreePhoneSlotOf(const PhoneSlots& s) {
    for (int i = 0; i < s.count; ++i)
        if (s.Text(i)[0] == '\0') return i;
    return -1;
}

// The common field a phone label is written to (Work Fax for label 2).
char* CommPhoneField(tagCommAddrRec* rec, int32_t label, size_t* capacity) {
    // Reading and writing both go through this one switch, so a label is always tied to the same
    // common field, apart from the fax fallback in CommPhoneValue.
    char* field = nullptr;
    switch (label) {
    case 0:
        field = rec->szWorkPhone;
        *capacity = sizeof rec->szWorkPhone;
        break;
    case 1:
        field = rec->szHomePhone;
        *capacity = sizeof rec->szHomePhone;
        break;
    case 2:
        field = rec->szWorkFax;
        *capacity = sizeof rec->szWorkFax;
        break;
    case 3:
        field = rec->szOtherPhone;
        *capacity = sizeof rec->szOtherPhone;
        break;
    // Only the first common e-mail address takes part, as Palm has a single e-mail label.
    case 4:
        field = rec->szEmail[0];
        *capacity = sizeof rec->szEmail[0];
        break;
    case 5:
        field = rec->szPrimaryPhone;
        *capacity = sizeof rec->szPrimaryPhone;
        break;
    case 7:
        field = rec->szMobilePhone;
        *capacity = sizeof rec->szMobilePhone;
        break;
    // Label 6 (Pager) ends here along with out-of-range labels: the common record gets no pager
    // number, and callers must expect null.
    default:
        *capacity = 0;
        break;
    }
    return field;
}

// The common value of a phone label as FromCommRec reads it; null when there
// is none. limit: the characters the common field holds.
const char* CommPhoneValue(const tagCommAddrRec* rec, int32_t label, size_t* limit) {
    size_t capacity = 0;
    // The cast only lets the writable lookup be reused; nothing is changed through the pointer.
    const char* field = CommPhoneField(const_cast<tagCommAddrRec*>(rec), label, &capacity);
    if (!field) return nullptr;
    // A contact with only a home fax still fills Palm's single fax label. The capacity has to
    // switch with the field, because the limit below is worked out from it.
    if (label == 2 && !rec->szWorkFax[0]) {
        field = rec->szHomeFax;
        capacity = sizeof rec->szHomeFax;
    }
    if (!field[0]) return nullptr;
    if (limit) *limit = capacity - 1;
    return field;
}

// The common text of a Palm text field: the whole text, cut to the common
// field (the Palm field is read no further than its own capacity).
template <size_t N, size_t M>
void Get(char (&dst)[N], const char (&src)[M]) {
    // Both sizes are deduced from the arrays, so passing a plain pointer does not compile. N - 1
    // leaves room for the terminator.
    PmGetText(dst, N, src, M, N - 1);
}

// A common text into a Palm field (only when not empty; a Palm text the
// common one is a cut of stays whole).
template <size_t N, size_t M>
void Put(char (&dst)[N], const char (&src)[M]) {
    // M - 1 is the longest text the common field can hold, which is the length at which a longer
    // Palm text would have been cut.
    PmPutText(dst, N, src, M - 1);
}

// Takes loose pointers and capacities because the old record keeps its address in separate
// members, while the later records use two unrelated structures. All three end up in the same five
// calls.
void GetAddress(tagCommAddress& a, const char* street, size_t streetCap, const char* city, size_t cityCap,
                const char* state, size_t stateCap, const char* zip, size_t zipCap, const char* country,
                size_t countryCap) {
    PmGetText(a.szStreet, sizeof a.szStreet, street, streetCap, sizeof a.szStreet - 1);
    PmGetText(a.szCity, sizeof a.szCity, city, cityCap, sizeof a.szCity - 1);
    PmGetText(a.szState, sizeof a.szState, state, stateCap, sizeof a.szState - 1);
    PmGetText(a.szPostal, sizeof a.szPostal, zip, zipCap, sizeof a.szPostal - 1);
    PmGetText(a.szCountry, sizeof a.szCountry, country, countryCap, sizeof a.szCountry - 1);
}

void GetExAddress(tagCommAddress& a, const tagPmAddrExAddress& p) {
    GetAddress(a, p.szStreet, sizeof p.szStreet, p.szCity, sizeof p.szCity, p.szState, sizeof p.szState, p.szZip,
               sizeof p.szZip, p.szCountry, sizeof p.szCountry);
}

void PutExAddress(tagPmAddrExAddress& p, const tagCommAddress& a) {
    Put(p.szStreet, a.szStreet);
    Put(p.szCity, a.szCity);
    Put(p.szState, a.szState);
    Put(p.szZip, a.szPostal);
    Put(p.szCountry, a.szCountry);
}

void GetEx2Address(tagCommAddress& a, const tagPmAddrEx2Address& p) {
    GetAddress(a, p.szStreet, sizeof p.szStreet, p.szCity, sizeof p.szCity, p.szState, sizeof p.szState, p.szZip,
               sizeof p.szZip, p.szCountry, sizeof p.szCountry);
}

void PutEx2Address(tagPmAddrEx2Address& p, const tagCommAddress& a) {
    Put(p.szStreet, a.szStreet);
    Put(p.szCity, a.szCity);
    Put(p.szState, a.szState);
    Put(p.szZip, a.szPostal);
    Put(p.szCountry, a.szCountry);
}

// Locates a row of the current table in an item's record: its address, the
// row's size and the real capacity of a text.
void* LocateField(tagPmAddrItem* item, int32_t id, bool claim, int32_t* rowSize, size_t* capacity) {
    // The outputs are zeroed before the first check, so an early return leaves them defined.
    if (rowSize) *rowSize = 0;
    if (capacity) *capacity = 0;
    if (!item) return nullptr;
    // The ID is looked up in the current generation's table, even when the item itself has another
    // layout.
    AddrTable current = TableOf(PmAddrInfo::GetAddrGeneration());
    const AddrRow* row = FindRow(current, id);
    if (!row) return nullptr;
    // Set before the item's own row is known, so a size can come back together with a null
    // pointer; GetFieldPtr turns that into 0.
    if (rowSize) *rowSize = row->size;
    const AddrRow* own = row;
    // With 6.x current, ID 8 is "Company"; for an old item the row of that name is ID 3, whose
    // offset and capacity are used while the reported size stays 128. With the old table current,
    // ID 13 is "Street", which a 4.1x item has only as "Work Street", so the result is null.
    if (item->nGeneration != PmAddrInfo::GetAddrGeneration()) {
        own = FindRowByName(TableOf(item->nGeneration), row->name);
        if (!own) return nullptr;
    }
    char* base = nullptr;
    switch (item->nGeneration) {
    case PM_GEN_OLD:
        base = reinterpret_cast<char*>(&item->Rec.Old);
        break;
    case PM_GEN_41X:
        base = reinterpret_cast<char*>(&item->Rec.Ex);
        break;
    case PM_GEN_6X:
        base = reinterpret_cast<char*>(&item->Rec.Ex2);
        break;
    default:
        return nullptr;
    }
    switch (own->kind) {
    case RowKind::kText:
        if (capacity) *capacity = own->capacity;
        return base + own->offset;
    // The slot is searched in the item's own layout. With claim set this may change a label in the
    // record, so code that only reads must pass false.
    case RowKind::kPhone: {
        char* text = nullptr;
        if (item->nGeneration == PM_GEN_OLD) text = PmAddrInfo::GetPhoneSlot(&item->Rec.Old, own->label, claim);
        else if (item->nGeneration == PM_GEN_41X) text = PmAddrInfo::GetPhoneSlot(&item->Rec.Ex, own->label, claim);
        else text = PmAddrInfo::GetPhoneSlot(&item->Rec.Ex2, own->label, claim);
        if (text && capacity) *capacity = item->nGeneration == PM_GEN_6X ? 128 : 32;
        return text;
    }
    // Old records have no chat slots, so for them the text stays null.
    case RowKind::kChat: {
        char* text = nullptr;
        if (item->nGeneration == PM_GEN_41X) {
            text = PmAddrInfo::GetChatSlot(&item->Rec.Ex, own->label, claim);
            if (text && capacity) *capacity = sizeof item->Rec.Ex.szIM[0];
        } else if (item->nGeneration == PM_GEN_6X) {
            text = PmAddrInfo::GetChatSlot(&item->Rec.Ex2, own->label, claim);
            if (text && capacity) *capacity = sizeof item->Rec.Ex2.szChat1;
        }
        return text;
    }
    // Points at the stored date itself, whose type follows the item: a double in 4.1x, a 32-bit
    // integer in 6.x. The capacity stays 0, as there is no text.
    case RowKind::kDateDouble:
    case RowKind::kDateInt:
        return base + own->offset;
    default:
        return nullptr;
    }
}

}  // namespace

// Starts with no custom mappings and detects the installed version again, replacing the generation
// shared by all objects.
PmAddrInfo::PmAddrInfo() : m_nMappedCustomID{} {
    int32_t version = GetPalmDesktopVersion();
    s_nGeneration = PmGenerationOfVersion(version, true);
    QB_LOG(2, "Palm Desktop Version: %d", version);
}

PmAddrInfo::~PmAddrInfo() = default;

// The ID is stored without a check against the field table; ToCommRec passes over IDs it cannot
// find or that are not text.
bool PmAddrInfo::SetMappedCustomID(int slot, int32_t id) {
    if (slot < 0 || slot >= kMappedCustomSlots) return false;
    m_nMappedCustomID[slot] = id;
    return true;
}

int32_t PmAddrInfo::GetMappedCustomID(int slot) const {
    // 0 stands for both an unmapped slot and a slot number out of range.
    return slot < 0 || slot >= kMappedCustomSlots ? 0 : m_nMappedCustomID[slot];
}

void PmAddrInfo::SetSwapNames(bool swap) {
    // Both pointers must be set before this is called, since they are used directly.
    m_pOldUtil->SetSwapNames(swap);
    m_pExUtil->SetSwapNames(swap);
}

// ---- field tables ----

int PmAddrInfo::GetFieldCount() {
    // Lets the field list be asked for before a PmAddrInfo exists. If no generation is found the
    // count is 0, and the next call tries again.
    if (s_nGeneration == PM_GEN_NONE) s_nGeneration = PmGenerationOfVersion(GetPalmDesktopVersion(), true);
    return TableOf(s_nGeneration).count;
}

bool PmAddrInfo::GetFieldInfoBySeq(int seq, tagCommFieldInfo* out) {
    // GetFieldCount has to run before TableOf here, because it may be what sets s_nGeneration.
    // Sequence numbers start at 0: in the 6.x table number 12 is the row with ID 13, "Work Phone".
    if (!out || seq < 0 || seq >= GetFieldCount()) return false;
    FillInfo(TableOf(s_nGeneration).rows[seq], out);
    return true;
}

int32_t PmAddrInfo::GetFieldIDBySeq(int seq) {
    if (seq < 0 || seq >= GetFieldCount()) return 0;
    return TableOf(s_nGeneration).rows[seq].id;
}

const char* PmAddrInfo::GetFieldNameBySeq(int seq) {
    if (seq < 0 || seq >= GetFieldCount()) return kNA;
    return TableOf(s_nGeneration).rows[seq].name;
}

bool PmAddrInfo::GetFieldInfo(int32_t id, tagCommFieldInfo* out) {
    if (!out) return false;
    // Uses the generation as it stands, without the detection GetFieldCount does; while it is
    // still PM_GEN_NONE, no ID is found.
    const AddrRow* row = FindRow(TableOf(s_nGeneration), id);
    if (!row) return false;
    FillInfo(*row, out);
    return true;
}

// Gives a pointer for writing, and so claims a slot for phone and chat rows: asking for "Pager" on
// a contact without one relabels its first empty slot. If no slot is left, the result is null and
// the size 0.
void* PmAddrInfo::GetFieldPtr(tagPmAddrItem* item, int32_t id, int32_t* size) {
    int32_t rowSize = 0;
    void* p = LocateField(item, id, true, &rowSize, nullptr);
    if (size) *size = p ? rowSize : 0;
    return p;
}

// The result points into the item, not to a copy, so it changes with the item and must not outlive
// it. Date rows give "N/A", because their bytes are numbers.
const char* PmAddrInfo::GetFieldText(tagPmAddrItem* item, int32_t id) {
    if (!item) return kNA;
    const AddrRow* row = FindRow(TableOf(s_nGeneration), id);
    if (!row || row->kind == RowKind::kDateDouble || row->kind == RowKind::kDateInt || row->type != 1) return kNA;
    // Phone and chat rows claim no slot here.
    const char* text = static_cast<const char*>(LocateField(item, id, false, nullptr, nullptr));
    return text ? text : kNA;
}

const char* PmAddrInfo::GetPhoneLabelName(int32_t label) {
    static const char* const kNames[8] = {"Work Phone", "Home Phone", "Fax",   "Other Phone",
                                          "E-mail",     "Main Phone", "Pager", "Mobile Phone"};
    // An out-of-range label is shown as "Work Phone". The names repeat those in PHONE_ROWS and
    // should be kept the same.
    return label >= 0 && label < 8 ? kNames[label] : kNames[0];
}

// ---- slots ----

char* PmAddrInfo::GetPhoneSlot(tagPmAddrRec* rec, int32_t label, bool claim) {
    return rec ? PhoneSlotOf(SlotsOf(rec), label, claim) : nullptr;
}

char* PmAddrInfo::GetPhoneSlot(tagPmAddrExRec* rec, int32_t label, bool claim) {
    return rec ? PhoneSlotOf(SlotsOf(rec), label, claim) : nullptr;
}

char* PmAddrInfo::GetPhoneSlot(tagPmAddrEx2Rec* rec, int32_t label, bool claim) {
    return rec ? PhoneSlotOf(SlotsOf(rec), label, claim) : nullptr;
}

int PmAddrInfo::FindFreePhoneSlot(const tagPmAddrRec* rec) {
    return rec ? FreePhoneSlotOf(SlotsOf(const_cast<tagPmAddrRec*>(rec))) : -1;
}

int PmAddrInfo::FindFreePhoneSlot(const tagPmAddrExRec* rec) {
    return rec ? FreePhoneSlotOf(SlotsOf(const_cast<tagPmAddrExRec*>(rec))) : -1;
}

int PmAddrInfo::FindFreePhoneSlot(const tagPmAddrEx2Rec* rec) {
    return rec ? FreePhoneSlotOf(SlotsOf(const_cast<tagPmAddrEx2Rec*>(rec))) : -1;
}

// A chat slot is free when its label is 0, unlike a phone slot, which is free when its text is
// empty. A claimed chat slot is therefore taken at once, even before a text is stored, and 0
// cannot serve as a real chat label.
char* PmAddrInfo::GetChatSlot(tagPmAddrExRec* rec, int32_t chatLabel, bool claim) {
    if (!rec) return nullptr;
    for (int i = 0; i < 2; ++i)
        if (rec->nIMLabel[i] == chatLabel) return rec->szIM[i];
    if (!claim) return nullptr;
    for (int i = 0; i < 2; ++i) {
        if (rec->nIMLabel[i] == 0) {
            rec->nIMLabel[i] = chatLabel;
            return rec->szIM[i];
        }
    }
    return nullptr;
}

char* PmAddrInfo::GetChatSlot(tagPmAddrEx2Rec* rec, int32_t chatLabel, bool claim) {
    if (!rec) return nullptr;
    if (rec->nChat1LabelID == chatLabel) return rec->szChat1;
    if (rec->nChat2LabelID == chatLabel) return rec->szChat2;
    if (!claim) return nullptr;
    // Same rule as for the 4.1x record, written out because the two slots are separate members
    // here: the first is tried before the second.
    if (rec->nChat1LabelID == 0) {
        rec->nChat1LabelID = chatLabel;
        return rec->szChat1;
    }
    if (rec->nChat2LabelID == 0) {
        rec->nChat2LabelID = chatLabel;
        return rec->szChat2;
    }
    return nullptr;
}

// Three outcomes: true with the value copied; false when the common field is empty; and true with
// out untouched when the label has no common field, as for label 6. Callers should therefore set
// out beforehand.
bool PmAddrInfo::GetCommPhone(const tagCommAddrRec* rec, int32_t label, char* out, size_t size) {
    if (!rec) return false;
    size_t capacity = 0;
    if (!CommPhoneField(const_cast<tagCommAddrRec*>(rec), label, &capacity)) return true;
    const char* value = CommPhoneValue(rec, label, nullptr);
    if (!value) return false;
    qb::CopyText(out, size, value);
    return true;
}

void PmAddrInfo::SetCommPhone(const char* text, int32_t label, tagCommAddrRec* rec) {
    // An empty text is skipped rather than copied, so an empty slot cannot wipe a number that
    // another slot with the same label has already delivered.
    if (!rec || !text || !*text) return;
    size_t capacity = 0;
    char* field = CommPhoneField(rec, label, &capacity);
    if (field) qb::CopyText(field, capacity, text);
}

// Writes one common number into the item, preferring a slot that already has its label. False
// means that nothing was stored: no value, no slot left or an unknown generation.
bool PmAddrInfo::PutPhone(const tagCommAddrRec* rec, int32_t label, tagPmAddrItem* item) {
    if (!rec || !item) return false;
    PhoneSlots slots{};
    if (item->nGeneration == PM_GEN_OLD) slots = SlotsOf(&item->Rec.Old);
    else if (item->nGeneration == PM_GEN_41X) slots = SlotsOf(&item->Rec.Ex);
    else if (item->nGeneration == PM_GEN_6X) slots = SlotsOf(&item->Rec.Ex2);
    else return false;
    size_t limit = 0;
    const char* value = CommPhoneValue(rec, label, &limit);
    // Nothing to place: no slot is claimed for it.
    if (!value) return false;
    // There is no break, so the last filled slot with the label wins. ToCommRec lets later slots
    // overwrite earlier ones, so this is the slot the common value came from. With "111" and "333"
    // both under label 0 in slots 0 and 2, "333" is read and slot 2 is updated, leaving "111"
    // alone.
    int target = -1;
    for (int i = 0; i < slots.count; ++i)
        if (slots.labels[i] == label && slots.Text(i)[0]) target = i;
    // Otherwise an empty slot that already has the label is reused, here the first one, before a
    // slot of another label is taken.
    for (int i = 0; target < 0 && i < slots.count; ++i)
        if (slots.labels[i] == label) target = i;
    if (target < 0) {
        target = FreePhoneSlotOf(slots);
        if (target < 0) return false;
        // The label is set only now, once a value and a slot are both certain, so a failed call
        // leaves the record as it was.
        slots.labels[target] = label;
    }
    PmPutText(slots.Text(target), slots.capacity, value, limit);
    return true;
}

// ---- conversion ----

bool PmAddrInfo::ToCommRec(tagPmAddrItem* item, tagCommAddrRec* rec) {
    // Picks the layout by the item's own generation, not by the current one. An unknown generation
    // returns false before anything is written.
    if (!item || !rec) return false;
    switch (item->nGeneration) {
    case PM_GEN_OLD: {
        tagPmAddrRec& p = item->Rec.Old;
        Get(rec->szFirstName, p.szFirstName);
        Get(rec->szLastName, p.szLastName);
        Get(rec->szCompany, p.szCompany);
        Get(rec->szTitle, p.szTitle);
        GetAddress(rec->Address[kAddrWork], p.szAddress, sizeof p.szAddress, p.szCity, sizeof p.szCity, p.szState,
                   sizeof p.szState, p.szZip, sizeof p.szZip, p.szCountry, sizeof p.szCountry);
        Get(rec->szNote, p.szNote);
        for (int i = 0; i < 4; ++i) Get(rec->szCustom[i], p.szCustom[i]);
        // Slots are read in ascending order, which PutPhone relies on. Empty ones write nothing,
        // so phone fields already set in rec remain; pass in a cleared record to avoid mixing two
        // contacts.
        for (int i = 0; i < 5; ++i) SetCommPhone(p.szPhone[i], p.nPhoneLabel[i], rec);
        Get(rec->szCategory, p.szCategory);
        // Any nonzero flag becomes 1, so that the common records can be compared by value.
        rec->nPrivate = p.bPrivate ? 1 : 0;
        break;
    }
    case PM_GEN_41X: {
        tagPmAddrExRec& p = item->Rec.Ex;
        Get(rec->szFirstName, p.szFirstName);
        Get(rec->szLastName, p.szLastName);
        Get(rec->szCompany, p.szCompany);
        Get(rec->szTitle, p.szJobTitle);
        // The three address blocks by position: work, home, other.
        for (int b = 0; b < 3; ++b) GetExAddress(rec->Address[b], p.Address[b]);
        Get(rec->szNote, p.szNote);
        for (int i = 0; i < 9; ++i) Get(rec->szCustom[i], p.szCustom[i]);
        for (int i = 0; i < 7; ++i) SetCommPhone(p.szPhone[i], p.nPhoneLabel[i], rec);
        Get(rec->szIM1, p.szIM[0]);
        Get(rec->szIM2, p.szIM[1]);
        Get(rec->szCategory, p.szCategoryName);
        rec->dtBirthday = PmStoredDoubleToOle(p.dBirthday);
        rec->nPrivate = p.nPrivate ? 1 : 0;
        break;
    }
    case PM_GEN_6X: {
        tagPmAddrEx2Rec& p = item->Rec.Ex2;
        Get(rec->szFirstName, p.szFirstName);
        Get(rec->szMiddleName, p.szMiddleName);
        Get(rec->szLastName, p.szLastName);
        Get(rec->szDisplayName, p.szEnglishName);
        Get(rec->szPrefix, p.szPrefix);
        Get(rec->szSuffix, p.szSuffix);
        Get(rec->szNickName, p.szNickName);
        Get(rec->szCompany, p.szCompany);
        Get(rec->szTitle, p.szJobTitle);
        Get(rec->szAssistantName, p.szAssistantName);
        Get(rec->szAssistantPhone, p.szAssistantPhone);
        for (int b = 0; b < 3; ++b) GetEx2Address(rec->Address[b], p.Address[b]);
        Get(rec->szIM1, p.szChat1);
        Get(rec->szIM2, p.szChat2);
        Get(rec->szNote, p.szNote);
        // The record has room for 14 custom texts, of which the first 10 are exchanged; the field
        // table offers only the first nine by name.
        for (int i = 0; i < 10; ++i) Get(rec->szCustom[i], p.szCustom[i]);
        for (int i = 0; i < 7; ++i) SetCommPhone(p.szPhone[i], p.nPhoneLabel[i], rec);
        Get(rec->szCategory, p.szCategoryName);
        rec->dtBirthday = PmStoredDayToOle(static_cast<uint32_t>(p.nBirthday));
        rec->dtAnniversary = PmStoredDayToOle(static_cast<uint32_t>(p.nAnniversary));
        rec->nPrivate = p.bPrivate ? 1 : 0;
        break;
    }
    default:
        return false;
    }
    // The user-chosen Palm fields into the mapped custom texts (text rows
    // only; a phone or chat label no slot carries gives nothing).
    for (int i = 0; i < kMappedCustomSlots; ++i) {
        if (!m_nMappedCustomID[i]) continue;
        tagCommFieldInfo info;
        // The mapped IDs belong to the current table and may be out of date after a change of
        // generation, so unknown ones are skipped, as are dates.
        if (!GetFieldInfo(m_nMappedCustomID[i], &info) || info.nType != 1) continue;
        int32_t size = 0;
        size_t capacity = 0;
        const char* text = static_cast<const char*>(LocateField(item, m_nMappedCustomID[i], false, &size, &capacity));
        if (!text || size <= 1) continue;
        size_t limit = sizeof rec->szMappedCustom[i] - 1;
        PmGetText(rec->szMappedCustom[i], sizeof rec->szMappedCustom[i], text, capacity, limit);
    }
    rec->nSourceType = kSourcePalm;
    return true;
}

void PmAddrInfoTraits::HeldFields(CommAddrMgr& mgr, int32_t generation) {
    // Starts from no limits, so those set for a previous generation do not linger; an unknown
    // generation leaves it that way.
    mgr.ClearFieldLimits();
    if (generation != PM_GEN_OLD && generation != PM_GEN_41X && generation != PM_GEN_6X) return;
    // E-mail 2 and 3 have no label.
    mgr.SetFieldLimit(42, 0);
    mgr.SetFieldLimit(43, 0);
    // The 6.x slots hold longer texts, so the limit taken from the short phone slot below does not
    // apply to them.
    if (generation == PM_GEN_6X) return;
    // The longest text one phone slot can hold without its terminator: a 32-byte slot gives 31.
    // The temporary is never built, because sizeof does not evaluate it.
    mgr.SetFieldLimit(41, static_cast<int32_t>(sizeof tagPmAddrExRec{}.szPhone[0]) - 1);
    if (generation == PM_GEN_OLD)
        for (int32_t id : {16, 17, 18, 19, 20, 23, 24, 25, 26, 27}) mgr.SetFieldLimit(id, 0);
}

// Merges into the item rather than replacing it: empty common texts leave the Palm texts standing.
// The item's nGeneration must be set beforehand. Numbers that find no slot are dropped silently:
// an empty old record has five slots, which labels 4, 0, 1, 7 and 2 use up when all are present,
// so 3 and 5 are left out.
bool PmAddrInfo::FromCommRec(const tagCommAddrRec* rec, tagPmAddrItem* item) {
    if (!rec || !item) return false;
    if (item->nGeneration != PM_GEN_OLD && item->nGeneration != PM_GEN_41X && item->nGeneration != PM_GEN_6X)
        return false;
    // The e-mail address (a key) and the work, home and mobile numbers (the
    // numbers contacts are compared by) take the free slots first, so that a
    // contact with more numbers than slots keeps them.
    for (int32_t label : {4, 0, 1, 7, 2, 3, 5, 6}) PutPhone(rec, label, item);
    // The number of custom fields the mapped texts may replace: 4, 9 or 10, set by the matching
    // case below.
    int customCount = 0;
    switch (item->nGeneration) {
    case PM_GEN_OLD: {
        tagPmAddrRec& p = item->Rec.Old;
        Put(p.szFirstName, rec->szFirstName);
        Put(p.szLastName, rec->szLastName);
        Put(p.szCompany, rec->szCompany);
        Put(p.szTitle, rec->szTitle);
        const tagCommAddress& a = rec->Address[kAddrWork];
        Put(p.szAddress, a.szStreet);
        Put(p.szCity, a.szCity);
        Put(p.szState, a.szState);
        Put(p.szZip, a.szPostal);
        Put(p.szCountry, a.szCountry);
        Put(p.szNote, rec->szNote);
        for (int i = 0; i < 4; ++i) Put(p.szCustom[i], rec->szCustom[i]);
        // The category goes through its own helper instead of Put, with the limit taken from the
        // Palm field, here the shorter side to respect.
        PmPutCategory(p.szCategory, sizeof p.szCategory, rec->szCategory, sizeof p.szCategory - 1);
        p.bPrivate = rec->nPrivate;
        customCount = 4;
        break;
    }
    case PM_GEN_41X: {
        tagPmAddrExRec& p = item->Rec.Ex;
        Put(p.szFirstName, rec->szFirstName);
        Put(p.szLastName, rec->szLastName);
        Put(p.szCompany, rec->szCompany);
        Put(p.szJobTitle, rec->szTitle);
        for (int b = 0; b < 3; ++b) {
            PutExAddress(p.Address[b], rec->Address[b]);
            // Written even when the address is empty, so that the label always agrees with the
            // block's position, which is how ToCommRec reads the blocks.
            p.Address[b].nAddrLabel = b;  // 0 work, 1 home, 2 other
        }
        Put(p.szNote, rec->szNote);
        for (int i = 0; i < 9; ++i) Put(p.szCustom[i], rec->szCustom[i]);
        p.dBirthday = PmPutStoredDouble(p.dBirthday, rec->dtBirthday);
        Put(p.szIM[0], rec->szIM1);
        Put(p.szIM[1], rec->szIM2);
        PmPutCategory(p.szCategoryName, sizeof p.szCategoryName, rec->szCategory, sizeof p.szCategoryName - 1);
        p.nPrivate = rec->nPrivate;
        customCount = 9;
        break;
    }
    case PM_GEN_6X: {
        tagPmAddrEx2Rec& p = item->Rec.Ex2;
        Put(p.szFirstName, rec->szFirstName);
        Put(p.szMiddleName, rec->szMiddleName);
        Put(p.szLastName, rec->szLastName);
        Put(p.szEnglishName, rec->szDisplayName);
        Put(p.szPrefix, rec->szPrefix);
        Put(p.szSuffix, rec->szSuffix);
        Put(p.szNickName, rec->szNickName);
        Put(p.szCompany, rec->szCompany);
        Put(p.szJobTitle, rec->szTitle);
        Put(p.szAssistantName, rec->szAssistantName);
        Put(p.szAssistantPhone, rec->szAssistantPhone);
        for (int b = 0; b < 3; ++b) PutEx2Address(p.Address[b], rec->Address[b]);
        Put(p.szChat1, rec->szIM1);
        Put(p.szChat2, rec->szIM2);
        Put(p.szNote, rec->szNote);
        for (int i = 0; i < 10; ++i) Put(p.szCustom[i], rec->szCustom[i]);
        // The casts only bridge the signed member and the unsigned helper; the current day is
        // passed along with the new date.
        p.nBirthday = static_cast<int32_t>(PmPutStoredDay(static_cast<uint32_t>(p.nBirthday), rec->dtBirthday));
        p.nAnniversary =
            static_cast<int32_t>(PmPutStoredDay(static_cast<uint32_t>(p.nAnniversary), rec->dtAnniversary));
        PmPutCategory(p.szCategoryName, sizeof p.szCategoryName, rec->szCategory, sizeof p.szCategoryName - 1);
        customCount = 10;
        break;
    }
    default:
        break;
    }
    // Mapped custom texts of the other side replace the Palm custom fields.
    for (int i = 0; i < customCount; ++i) {
        const char* mapped = rec->szMappedCustom[i];
        // An empty mapped text leaves the custom field as the switch above filled it. This loop
        // has to come after the switch, or the ordinary custom texts would overwrite the mapped
        // ones.
        if (!mapped[0]) continue;
        if (item->nGeneration == PM_GEN_OLD) {
            PmPutText(item->Rec.Old.szCustom[i], sizeof item->Rec.Old.szCustom[i], mapped, 63);
        } else if (item->nGeneration == PM_GEN_41X) {
            PmPutText(item->Rec.Ex.szCustom[i], 256, mapped, 63);
        } else {
            PmPutText(item->Rec.Ex2.szCustom[i], 256, mapped, 63);
        }
    }
    // Placed after the switch because the category name from rec must already have been put into
    // the item.
    ResolveCategory(item);
    if (item->nGeneration == PM_GEN_6X) {
        // The category ID is resolved first, so that the completion step
        // refreshes the name of the new category, not of the old one.
        m_pEx2Util->CompleteRec(&item->Rec.Ex2);
    }
    // True means the record was converted, not that everything fitted: the results of PutPhone and
    // CompleteRec are not looked at.
    return true;
}

// Generates the shared base class's members for contacts in this unit, so that other units can
// link to them.
template class PmInfoBase<PmAddrInfo, PmAddrInfoTraits>;
