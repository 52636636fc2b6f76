/*
 * Gives generic, id-based access to the fields of an address record and merges one record into
 * another. Constant tables map a field id to its place in the record and to its name, kind and
 * size; the trait functions use them to compare two records or feed a normal form, and the manager
 * uses them to look up and print fields. Two predicates decide which ids are compared and which
 * have a printable text, so a new field usually touches the slot table, the field table, both
 * predicates and UpdateRec. The records themselves are held by m_list.
 */
#include "common/model/CommAddrMgr.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/misc/CxDateTime.h"
#include "platform/win/strutil.h"

using qb::model::FieldText;

namespace {

// Each of these macros expands to two initializers, the byte offset in the record and the size of
// the array, matching the last two members of TextSlot. Taking both from the same member keeps
// them from drifting apart.
#define ADDR_TEXT(member) offsetof(tagCommAddrRec, member), sizeof(tagCommAddrRec::member)
#define ADDR_ARR(member, i) offsetof(tagCommAddrRec, member[i]), sizeof(tagCommAddrRec::member[0])
// An address field lies inside one element of the Address array, so its offset is the element's
// offset plus the member's offset within the block.
#define ADDR_BLOCK(block, member)                                          \
    offsetof(tagCommAddrRec, Address[block]) + offsetof(tagCommAddress, member), \
        sizeof(tagCommAddress::member)

// The text field behind every text id.
struct TextSlot {
    int32_t id;
    size_t offset;
    size_t capacity;
};

// Rows may stand in any order because SlotTable finds them by id. Each id must lie within 0 to 98,
// since it is used as an array index without a check, and must appear once: a second row with the
// same id would take the place of the first.
const TextSlot kTextSlots[] = {
    {1, ADDR_TEXT(szFirstName)},          {2, ADDR_TEXT(szMiddleName)},
    {3, ADDR_TEXT(szLastName)},           {4, ADDR_TEXT(szPrefix)},
    {5, ADDR_TEXT(szSuffix)},             {6, ADDR_TEXT(szNickName)},
    {7, ADDR_TEXT(szDisplayName)},        {9, ADDR_BLOCK(kAddrWork, szStreet)},
    {10, ADDR_BLOCK(kAddrWork, szCity)},  {11, ADDR_BLOCK(kAddrWork, szState)},
    {12, ADDR_BLOCK(kAddrWork, szPostal)}, {13, ADDR_BLOCK(kAddrWork, szCountry)},
    {16, ADDR_BLOCK(kAddrHome, szStreet)}, {17, ADDR_BLOCK(kAddrHome, szCity)},
    {18, ADDR_BLOCK(kAddrHome, szState)}, {19, ADDR_BLOCK(kAddrHome, szPostal)},
    {20, ADDR_BLOCK(kAddrHome, szCountry)}, {23, ADDR_BLOCK(kAddrOther, szStreet)},
    {24, ADDR_BLOCK(kAddrOther, szCity)}, {25, ADDR_BLOCK(kAddrOther, szState)},
    {26, ADDR_BLOCK(kAddrOther, szPostal)}, {27, ADDR_BLOCK(kAddrOther, szCountry)},
    {28, ADDR_TEXT(szHomePhone)},         {29, ADDR_TEXT(szWorkPhone)},
    {30, ADDR_TEXT(szMobilePhone)},       {31, ADDR_TEXT(szOtherPhone)},
    {32, ADDR_TEXT(szPrimaryPhone)},      {33, ADDR_TEXT(szCallbackPhone)},
    {34, ADDR_TEXT(szCarPhone)},          {35, ADDR_TEXT(szRadioPhone)},
    {36, ADDR_TEXT(szWorkPhone2)},        {37, ADDR_TEXT(szHomePhone2)},
    {38, ADDR_TEXT(szWorkFax)},           {39, ADDR_TEXT(szHomeFax)},
    {40, ADDR_TEXT(szPager)},             {41, ADDR_ARR(szEmail, 0)},
    {42, ADDR_ARR(szEmail, 1)},           {43, ADDR_ARR(szEmail, 2)},
    {44, ADDR_TEXT(szPersonalHomePage)},  {45, ADDR_TEXT(szWorkHomePage)},
    {47, ADDR_TEXT(szFTPSite)},           {48, ADDR_TEXT(szNote)},
    {49, ADDR_ARR(szCustom, 0)},          {50, ADDR_ARR(szCustom, 1)},
    {51, ADDR_ARR(szCustom, 2)},          {52, ADDR_ARR(szCustom, 3)},
    {53, ADDR_ARR(szCustom, 4)},          {54, ADDR_ARR(szCustom, 5)},
    {55, ADDR_ARR(szCustom, 6)},          {56, ADDR_ARR(szCustom, 7)},
    {57, ADDR_ARR(szCustom, 8)},          {59, ADDR_ARR(szCustomLabel, 0)},
    {60, ADDR_ARR(szCustomLabel, 1)},     {61, ADDR_ARR(szCustomLabel, 2)},
    {62, ADDR_ARR(szCustomLabel, 3)},     {63, ADDR_ARR(szCustomLabel, 4)},
    {64, ADDR_ARR(szCustomLabel, 5)},     {65, ADDR_ARR(szCustomLabel, 6)},
    {66, ADDR_ARR(szCustomLabel, 7)},     {67, ADDR_ARR(szCustomLabel, 8)},
    {69, ADDR_TEXT(szCompany)},           {70, ADDR_TEXT(szDepartment)},
    {71, ADDR_TEXT(szTitle)},             {72, ADDR_TEXT(szIM1)},
    {73, ADDR_TEXT(szIM2)},               {74, ADDR_TEXT(szManagerName)},
    {75, ADDR_TEXT(szAssistantName)},     {76, ADDR_TEXT(szAssistantPhone)},
    {77, ADDR_TEXT(szSpouseName)},        {78, ADDR_TEXT(szChildrenNames)},
    {80, ADDR_TEXT(szProfession)},        {81, ADDR_TEXT(szHobby)},
    {82, ADDR_TEXT(szAccount)},           {85, ADDR_TEXT(szKeyword)},
    {86, ADDR_TEXT(szLanguage)},          {87, ADDR_TEXT(szLocation)},
    {88, ADDR_TEXT(szMHSCommonName)},     {89, ADDR_TEXT(szCustomerID)},
    {90, ADDR_TEXT(szGovernmentID)},      {91, ADDR_TEXT(szOrganizationID)},
    {92, ADDR_TEXT(szCategory)},          {97, ADDR_TEXT(szID)},
};

// Slot of each id 0..98 in kTextSlots, -1 for ids that are not texts.
struct SlotTable {
    // The array is indexed by field id and holds row numbers. The 82 rows fit int8_t, which
    // reaches 127. An id above 98 needs a larger array here and a higher bound in SlotFor.
    int8_t at[99];
    SlotTable() {
        // Filling with bytes of 0xFF makes each int8_t read as -1, so an id without a row counts
        // as not a text.
        std::memset(at, -1, sizeof at);
        for (size_t i = 0; i < sizeof kTextSlots / sizeof kTextSlots[0]; ++i)
            at[kTextSlots[i].id] = static_cast<int8_t>(i);
    }
};
const SlotTable kSlotOf;

const TextSlot* SlotFor(int32_t id) {
    // The range is tested before the array is read, so any int is accepted as an id. Id 9 is the
    // eighth row, so at[9] is 7 and leads to the work street; at[8] stays -1 and gives null.
    if (id < 0 || id > 98 || kSlotOf.at[id] < 0) return nullptr;
    return &kTextSlots[kSlotOf.at[id]];
}

std::string_view TextAt(const tagCommAddrRec& r, const TextSlot* s) {
    const char* p = reinterpret_cast<const char*>(&r) + s->offset;
    // strnlen stops at the field's capacity, so a field filled to its last byte without a
    // terminator is still read within bounds. The view points into the record and is valid only as
    // long as the record lives unchanged.
    return std::string_view(p, strnlen(p, s->capacity));
}

// Ids compared without regard to line breaks (each its own field).
bool IsLineBreakBlindId(int32_t id) {
    // Each id accepted here must have a row in kTextSlots, because CompareField and FormField use
    // the result of SlotFor without a null check. Text ids left out, such as 78, 80, 81, 88 to 92
    // and 97, play no part in comparisons.
    return (id >= 1 && id <= 7) || (id >= 9 && id <= 13) || (id >= 16 && id <= 20) || (id >= 23 && id <= 45) ||
           id == 47 || id == 48 || (id >= 49 && id <= 57) || (id >= 59 && id <= 67) || (id >= 69 && id <= 77) ||
           id == 82 || id == 85 || id == 86 || id == 87;
}

// Ids whose text GetFieldText gives.
bool IsTextFormId(int32_t id) {
    // This set differs from the compared one: 80, 81 and 88 to 92 are printable but not compared.
    // Ids 42, 43, 77, 78 and 97 have a slot but are not listed, so GetFieldText answers false for
    // them while FieldTextOf still reaches them. GetFieldText also relies on each id here having a
    // slot.
    return (id >= 1 && id <= 7) || (id >= 9 && id <= 13) || (id >= 16 && id <= 20) || (id >= 23 && id <= 41) ||
           id == 44 || id == 45 || id == 47 || id == 48 || (id >= 49 && id <= 57) || (id >= 59 && id <= 67) ||
           (id >= 69 && id <= 76) || (id >= 80 && id <= 82) || (id >= 85 && id <= 92);
}

// First name, last name and first email.
const int32_t kDefaultKeys[] = {1, 3, 41};
// Phones, first email, fax numbers, company, title, the three addresses and the note. The ids in
// both default lists are ones CompareField really compares; an id it does not know would count as
// equal in any two records.
const int32_t kDefaultCompare[] = {28, 29, 30, 41, 38, 39, 69, 71, 13, 11, 12, 10,
                                   9,  20, 18, 19, 17, 16, 27, 25, 26, 24, 23, 48};

// The size is taken from the record's member, so a changed array length reaches this table without
// an edit. GetFieldText later demands a buffer of at least this size.
#define TEXT_ROW(id, name, member) {id, name, kFieldText, static_cast<int32_t>(sizeof(tagCommAddrRec::member))}
#define TEXT_ROW_ARR(id, name, member) \
    {id, name, kFieldText, static_cast<int32_t>(sizeof(tagCommAddrRec::member[0]))}
// The three address blocks share one struct, so the size does not depend on which block the row's
// name mentions.
#define BLOCK_ROW(id, name, member) {id, name, kFieldText, static_cast<int32_t>(sizeof(tagCommAddress::member))}

// The rows are not in id order: 45 stands before 44, 71 before 70, 84 before 83, and the custom
// labels come after 98. Look a row up by nID, never by position. For dates, integers and enums the
// size is that of the stored value, 8 or 4, not the length of its text.
const tagCommFieldInfo kFields[CommAddrTraits::kRoom] = {
    TEXT_ROW(1, "First Name", szFirstName),
    TEXT_ROW(2, "Middle Name", szMiddleName),
    TEXT_ROW(3, "Last Name", szLastName),
    TEXT_ROW(4, "Prefix", szPrefix),
    TEXT_ROW(5, "Suffix", szSuffix),
    TEXT_ROW(6, "Nick Name", szNickName),
    TEXT_ROW(7, "Display Name", szDisplayName),
    {8, "Gender", kFieldInteger, 4},
    BLOCK_ROW(9, "(Work) Street", szStreet),
    BLOCK_ROW(10, "(Work) City", szCity),
    BLOCK_ROW(11, "(Work) State", szState),
    BLOCK_ROW(12, "(Work) Postal", szPostal),
    BLOCK_ROW(13, "(Work) Country", szCountry),
    BLOCK_ROW(16, "(Home) Street", szStreet),
    BLOCK_ROW(17, "(Home) City", szCity),
    BLOCK_ROW(18, "(Home) State", szState),
    BLOCK_ROW(19, "(Home) Postal", szPostal),
    BLOCK_ROW(20, "(Home) Country", szCountry),
    BLOCK_ROW(23, "(Other) Street", szStreet),
    BLOCK_ROW(24, "(Other) City", szCity),
    BLOCK_ROW(25, "(Other) State", szState),
    BLOCK_ROW(26, "(Other) Postal", szPostal),
    BLOCK_ROW(27, "(Other) Country", szCountry),
    TEXT_ROW(28, "Home Phone", szHomePhone),
    TEXT_ROW(29, "Work Phone", szWorkPhone),
    TEXT_ROW(30, "Mobile Phone", szMobilePhone),
    TEXT_ROW(31, "Other Phone", szOtherPhone),
    TEXT_ROW(32, "Primary Phone", szPrimaryPhone),
    TEXT_ROW(33, "Callback Phone", szCallbackPhone),
    TEXT_ROW(34, "Car Phone", szCarPhone),
    TEXT_ROW(35, "Radio Phone", szRadioPhone),
    TEXT_ROW(36, "Work Phone 2", szWorkPhone2),
    TEXT_ROW(37, "Home Phone 2", szHomePhone2),
    TEXT_ROW(38, "Work Fax", szWorkFax),
    TEXT_ROW(39, "Home Fax", szHomeFax),
    TEXT_ROW(40, "Pager", szPager),
    TEXT_ROW_ARR(41, "Email", szEmail),
    TEXT_ROW_ARR(42, "Email 2", szEmail),
    TEXT_ROW_ARR(43, "Email 3", szEmail),
    TEXT_ROW(45, "Work Home Page", szWorkHomePage),
    TEXT_ROW(44, "Personal Home Page", szPersonalHomePage),
    TEXT_ROW(47, "FTP Site", szFTPSite),
    TEXT_ROW(48, "Note", szNote),
    TEXT_ROW_ARR(49, "Custom 1", szCustom),
    TEXT_ROW_ARR(50, "Custom 2", szCustom),
    TEXT_ROW_ARR(51, "Custom 3", szCustom),
    TEXT_ROW_ARR(52, "Custom 4", szCustom),
    TEXT_ROW_ARR(53, "Custom 5", szCustom),
    TEXT_ROW_ARR(54, "Custom 6", szCustom),
    TEXT_ROW_ARR(55, "Custom 7", szCustom),
    TEXT_ROW_ARR(56, "Custom 8", szCustom),
    TEXT_ROW_ARR(57, "Custom 9", szCustom),
    TEXT_ROW(69, "Company", szCompany),
    TEXT_ROW(71, "Title", szTitle),
    TEXT_ROW(70, "Department", szDepartment),
    TEXT_ROW(72, "IM 1", szIM1),
    TEXT_ROW(73, "IM 2", szIM2),
    TEXT_ROW(74, "Manager Name", szManagerName),
    TEXT_ROW(75, "Assistant Name", szAssistantName),
    TEXT_ROW(76, "Assistant Phone", szAssistantPhone),
    TEXT_ROW(77, "Spouse Name", szSpouseName),
    TEXT_ROW(78, "Children's Names", szChildrenNames),
    TEXT_ROW(80, "Profession", szProfession),
    TEXT_ROW(81, "Hobby", szHobby),
    TEXT_ROW(82, "Account", szAccount),
    {84, "Birthday", kFieldDate, 8},
    {83, "Anniversary", kFieldDate, 8},
    TEXT_ROW(85, "Keyword", szKeyword),
    TEXT_ROW(86, "Language", szLanguage),
    TEXT_ROW(87, "Location", szLocation),
    TEXT_ROW(88, "MHS Common Name", szMHSCommonName),
    TEXT_ROW(89, "Customer ID", szCustomerID),
    TEXT_ROW(90, "Government ID", szGovernmentID),
    TEXT_ROW(91, "Organization ID", szOrganizationID),
    TEXT_ROW(92, "Category", szCategory),
    {93, "Creation Time", kFieldDate, 8},
    {94, "Last Modification Time", kFieldDate, 8},
    {95, "Source Type", kFieldEnum, 4},
    {96, "Status", kFieldEnum, 4},
    TEXT_ROW(97, "ID", szID),
    {98, "Private", kFieldEnum, 4},
    TEXT_ROW_ARR(59, "Custom Label 1", szCustomLabel),
    TEXT_ROW_ARR(60, "Custom Label 2", szCustomLabel),
    TEXT_ROW_ARR(61, "Custom Label 3", szCustomLabel),
    TEXT_ROW_ARR(62, "Custom Label 4", szCustomLabel),
    TEXT_ROW_ARR(63, "Custom Label 5", szCustomLabel),
    TEXT_ROW_ARR(64, "Custom Label 6", szCustomLabel),
    TEXT_ROW_ARR(65, "Custom Label 7", szCustomLabel),
    TEXT_ROW_ARR(66, "Custom Label 8", szCustomLabel),
    TEXT_ROW_ARR(67, "Custom Label 9", szCustomLabel),
};

// Source and target must have the same array length N, or the call does not compile. With
// copyEmpty false an empty source leaves the target's text alone, which turns a copy into a merge;
// with true it blanks the target.
template <size_t N>
void CopyField(char (&dst)[N], const char (&src)[N], bool copyEmpty) {
    std::string_view text = FieldText(src);
    if (copyEmpty || !text.empty()) qb::CopyText(dst, text);
}

bool OleDateTimeText(double ole, char* out, size_t size) {
    CxDateTime dt(ole);
    // Only a negative result counts as failure; an empty text of length 0 is still a success.
    return dt.GetDateTimeText(out, static_cast<int>(size)) >= 0;
}

}  // namespace

bool CommAddrTraits::CompareField(const Rec& a, const Rec& b, int32_t id, bool caseSensitive) {
    // Dates are compared as exact doubles, so two values that differ by a fraction of a second are
    // different. caseSensitive has no bearing on them.
    if (id == 83) return a.dtAnniversary == b.dtAnniversary;
    if (id == 84) return a.dtBirthday == b.dtBirthday;
    // An id that is not compared counts as equal, so listing 8 or 98 among the compared fields
    // never makes two records differ.
    if (!IsLineBreakBlindId(id)) return true;
    const TextSlot* s = SlotFor(id);
    return qb::model::EqualLineBreakBlind(TextAt(a, s), TextAt(b, s), caseSensitive);
}

// Takes the same branches as CompareField: what that compares is added to the form, and what it
// ignores adds nothing. Change the two together, or records that compare as equal could be given
// different forms.
void CommAddrTraits::FormField(qb::model::NormalForm& h, const Rec& r, int32_t id, bool caseSensitive) {
    if (id == 83) return h.Double(r.dtAnniversary);
    if (id == 84) return h.Double(r.dtBirthday);
    if (!IsLineBreakBlindId(id)) return;
    h.LineBreakBlind(TextAt(r, SlotFor(id)), caseSensitive);
}

void CommAddrTraits::FormField(qb::model::NormalForm& h, const Rec& r, int32_t id, bool caseSensitive, size_t limit) {
    // Dates and ignored ids have no length to cut, so they go to the overload without a limit.
    if (!IsLineBreakBlindId(id)) return FormField(h, r, id, caseSensitive);
    std::string_view text = TextAt(r, SlotFor(id));
    // The limit counts bytes of the stored text, line breaks included, and is applied before the
    // text is handed on: "Hello World" with limit 5 adds "Hello". A limit beyond the text's end
    // adds the whole text.
    h.LineBreakBlind(text.substr(0, std::min(limit, text.size())), caseSensitive);
}

CommAddrMgr::CommAddrMgr()
    : m_list(kDefaultKeys, sizeof kDefaultKeys / sizeof kDefaultKeys[0], kDefaultCompare,
             sizeof kDefaultCompare / sizeof kDefaultCompare[0]) {}

bool CommAddrMgr::GetFieldInfo(int id, tagCommFieldInfo* out) {
    if (!out) return false;
    // A plain walk is needed because the rows are not sorted by id. An id without a row, such as
    // 14 or 46, gives false and leaves out untouched.
    for (const tagCommFieldInfo& row : kFields) {
        if (row.nID == id) {
            *out = row;
            return true;
        }
    }
    return false;
}

const char* CommAddrMgr::FieldTextOf(const tagCommAddrRec* rec, int id, int* capacity) {
    // A null record and an id without a text slot are treated alike: null comes back and capacity
    // is not written, so test the pointer before using the number.
    const TextSlot* s = rec ? SlotFor(id) : nullptr;
    if (!s) return nullptr;
    if (capacity) *capacity = static_cast<int>(s->capacity);
    // The pointer leads into the record itself, not to a copy. Read it within the capacity, as
    // nothing here checks for a terminator.
    return reinterpret_cast<const char*>(rec) + s->offset;
}

const char* CommAddrMgr::SourceTypeName(int32_t type) {
    static const char* const kNames[15] = {"Palm",  "Palm(4.1.2 and aboves)",
                                           "Outlook", "Windows Address Book",
                                           "MSN",   "ICQ",
                                           "Yahoo", "Google",
                                           "Domino", "Endora",
                                           "CSV",   "XML",
                                           "VCard", "Database",
                                           "Cordavel"};
    // Types count from 1 and the array from 0: type 1 gives the first name, 15 the last, and 0 or
    // 16 gives null.
    return type >= 1 && type <= 15 ? kNames[type - 1] : nullptr;
}

bool CommAddrMgr::GetFieldText(const tagCommAddrRec* rec, const tagCommFieldInfo* field, char* buffer, int size) {
    if (!rec || !field || !buffer || size <= 0) return false;
    // The test uses the field's full capacity, not the length of the text it holds now, so whether
    // a buffer is accepted does not depend on the record's content.
    if (size < field->nSize) return false;  // too small: the buffer stays as it was
    // From here on the buffer is an empty text until something is written, so an id without a
    // printable form returns false with "" in it.
    buffer[0] = '\0';
    const size_t cap = static_cast<size_t>(size);
    const int32_t id = field->nID;
    if (IsTextFormId(id)) {
        qb::CopyText(buffer, cap, TextAt(*rec, SlotFor(id)));
        return true;
    }
    switch (id) {
        // A date passes the size test with as few as 8 bytes, since that is its stored size; the
        // real buffer size goes along so that the conversion can work to it.
        case 83: return OleDateTimeText(rec->dtAnniversary, buffer, cap);
        case 84: return OleDateTimeText(rec->dtBirthday, buffer, cap);
        case 93: return OleDateTimeText(rec->dtCreationTime, buffer, cap);
        case 94: return OleDateTimeText(rec->dtLastModificationTime, buffer, cap);
        case 95: {
            const char* name = SourceTypeName(rec->nSourceType);
            // A source type outside 1 to 15 has no name, so the caller gets false and an empty
            // text.
            if (!name) return false;
            qb::CopyText(buffer, cap, name);
            return true;
        }
        // An empty text with true, unlike 96 and 98, which reach the default and give false.
        case 8: return true;  // gender has no text form of its own
        default: return false;
    }
}

// Merges rec into the stored record at index. Texts follow m_bCopyEmpty, while the numbers and
// dates at the end are copied in any case. szID, the creation and modification times and
// nSourceType are not taken over, so the stored record keeps its own. A null rec or an index
// without a record gives false and changes nothing.
bool CommAddrMgr::UpdateRec(const tagCommAddrRec* rec, int index) {
    if (!rec) return false;
    tagCommAddrRec* r = m_list.RecAt(index);
    if (!r) return false;
    if (r == rec) return true;  // a record updated from itself stays as it is
    const bool e = m_bCopyEmpty;
    CopyField(r->szFirstName, rec->szFirstName, e);
    CopyField(r->szMiddleName, rec->szMiddleName, e);
    CopyField(r->szLastName, rec->szLastName, e);
    CopyField(r->szPrefix, rec->szPrefix, e);
    CopyField(r->szSuffix, rec->szSuffix, e);
    CopyField(r->szNickName, rec->szNickName, e);
    CopyField(r->szDisplayName, rec->szDisplayName, e);
    CopyField(r->szSalutation, rec->szSalutation, e);
    // The PO box and neighborhood have no field id, so they are merged here although the id-based
    // functions above cannot reach them.
    for (int a = 0; a < 3; ++a) {
        tagCommAddress& to = r->Address[a];
        const tagCommAddress& from = rec->Address[a];
        CopyField(to.szCountry, from.szCountry, e);
        CopyField(to.szState, from.szState, e);
        CopyField(to.szCity, from.szCity, e);
        CopyField(to.szStreet, from.szStreet, e);
        CopyField(to.szPostal, from.szPostal, e);
        CopyField(to.szPOBox, from.szPOBox, e);
        CopyField(to.szNeighborhood, from.szNeighborhood, e);
    }
    CopyField(r->szHomePhone, rec->szHomePhone, e);
    CopyField(r->szWorkPhone, rec->szWorkPhone, e);
    CopyField(r->szMobilePhone, rec->szMobilePhone, e);
    CopyField(r->szPrimaryPhone, rec->szPrimaryPhone, e);
    CopyField(r->szOtherPhone, rec->szOtherPhone, e);
    CopyField(r->szCallbackPhone, rec->szCallbackPhone, e);
    CopyField(r->szRadioPhone, rec->szRadioPhone, e);
    CopyField(r->szCarPhone, rec->szCarPhone, e);
    CopyField(r->szWorkPhone2, rec->szWorkPhone2, e);
    CopyField(r->szHomePhone2, rec->szHomePhone2, e);
    CopyField(r->szWorkFax, rec->szWorkFax, e);
    CopyField(r->szHomeFax, rec->szHomeFax, e);
    CopyField(r->szPager, rec->szPager, e);
    for (int i = 0; i < 3; ++i) CopyField(r->szEmail[i], rec->szEmail[i], e);
    CopyField(r->szWorkHomePage, rec->szWorkHomePage, e);
    CopyField(r->szPersonalHomePage, rec->szPersonalHomePage, e);
    CopyField(r->szFTPSite, rec->szFTPSite, e);
    CopyField(r->szNote, rec->szNote, e);
    // Ten entries are copied, while the field ids 49 to 57 cover only the first nine of szCustom;
    // the tenth and the mapped customs travel only through this loop.
    for (int i = 0; i < 10; ++i) {
        CopyField(r->szCustom[i], rec->szCustom[i], e);
        CopyField(r->szMappedCustom[i], rec->szMappedCustom[i], e);
    }
    CopyField(r->szCompany, rec->szCompany, e);
    CopyField(r->szTitle, rec->szTitle, e);
    CopyField(r->szDepartment, rec->szDepartment, e);
    CopyField(r->szIM1, rec->szIM1, e);
    CopyField(r->szIM2, rec->szIM2, e);
    CopyField(r->szManagerName, rec->szManagerName, e);
    CopyField(r->szAssistantName, rec->szAssistantName, e);
    CopyField(r->szAssistantPhone, rec->szAssistantPhone, e);
    CopyField(r->szSpouseName, rec->szSpouseName, e);
    CopyField(r->szChildrenNames, rec->szChildrenNames, e);
    CopyField(r->szProfession, rec->szProfession, e);
    CopyField(r->szHobby, rec->szHobby, e);
    CopyField(r->szAccount, rec->szAccount, e);
    CopyField(r->szKeyword, rec->szKeyword, e);
    CopyField(r->szLanguage, rec->szLanguage, e);
    CopyField(r->szLocation, rec->szLocation, e);
    CopyField(r->szMHSCommonName, rec->szMHSCommonName, e);
    CopyField(r->szCustomerID, rec->szCustomerID, e);
    CopyField(r->szGovernmentID, rec->szGovernmentID, e);
    CopyField(r->szOrganizationID, rec->szOrganizationID, e);
    CopyField(r->szCategory, rec->szCategory, e);
    // Labels run to nine, matching ids 59 to 67, so this loop cannot be joined with the one for
    // the custom texts.
    for (int i = 0; i < 9; ++i) CopyField(r->szCustomLabel[i], rec->szCustomLabel[i], e);
    // These four have no empty state that is tested, so a zero in rec overwrites the stored value
    // even when m_bCopyEmpty is false. A caller that fills rec only in part must set them first.
    r->nGender = rec->nGender;
    r->dtBirthday = rec->dtBirthday;
    r->dtAnniversary = rec->dtAnniversary;
    r->nPrivate = rec->nPrivate;
    // The list is told last, when the record already holds its new values. The early returns above
    // skip this, as they leave the record unchanged.
    m_list.Updated(index);
    return true;
}
