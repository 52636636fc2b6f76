/*
 * Compares, normalizes and updates the older contact record through one table that gives each text
 * member's byte offset and capacity. An id lookup built from that table serves CompareField and
 * FormField, which the record list is given through its traits, while UpdateRec walks the table
 * itself. The two date fields are doubles, so they stay outside the table and are handled by hand
 * in all three. A new text member needs a row here, or it is neither compared nor updated.
 */
#include "common/lotus/kit/KitManagers.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/win/strutil.h"

namespace qb::noteskit {

namespace {

// One text field of the older contact record: its compare id (0: never
// compared) and whether an update copies it.
struct TextField {
    int32_t id;
    size_t offset;
    size_t capacity;
    bool updated;
};

// The capacity is the whole array, terminator included. Rows made with this macro are always
// copied by an update.
#define KIT_TEXT(id, member) {id, offsetof(tagCommAddrRec, member), sizeof(tagCommAddrRec::member), true}
// Addresses one element of a two-dimensional member: KIT_ARR(38, szEmail, 1, true) starts 64 bytes
// into szEmail and has room for 64.
#define KIT_ARR(id, member, i, up) \
    {id, offsetof(tagCommAddrRec, member) + (i) * sizeof(tagCommAddrRec::member[0]), sizeof(tagCommAddrRec::member[0]), up}
// Adds up the start of the address array, the block and the member inside it. The city of block 1
// lies 368 + 256 = 624 bytes after the start of Address.
#define KIT_ADDR(id, block, member)                                                                           \
    {id, offsetof(tagCommAddrRec, Address) + (block) * sizeof(tagCommAddress) + offsetof(tagCommAddress, member), \
     sizeof(tagCommAddress::member), true}
// Gives five consecutive ids from first on, in the order street, city, state, postal, country.
// KIT_BLOCK(14, 1) thus makes 15 the home city and 18 the home country.
#define KIT_BLOCK(first, block)                                                                         \
    KIT_ADDR(first, block, szStreet), KIT_ADDR(first + 1, block, szCity), KIT_ADDR(first + 2, block, szState), \
        KIT_ADDR(first + 3, block, szPostal), KIT_ADDR(first + 4, block, szCountry)

// The row order carries no meaning, since lookups go by id. Positive ids must be unique, because a
// repeated one would replace the earlier row in the lookup, and must stay below 91. Rows with id 0
// take part in updates only; the tenth custom label and the ID take part in neither.
const TextField kTexts[] = {
    KIT_TEXT(1, szFirstName),        KIT_TEXT(3, szLastName),        KIT_TEXT(2, szMiddleName),
    KIT_TEXT(4, szPrefix),           KIT_TEXT(5, szSuffix),          KIT_TEXT(6, szNickName),
    KIT_TEXT(7, szDisplayName),      KIT_BLOCK(9, 0),                KIT_BLOCK(14, 1),
    KIT_BLOCK(19, 2),                KIT_TEXT(24, szHomePhone),      KIT_TEXT(25, szWorkPhone),
    KIT_TEXT(26, szMobilePhone),     KIT_TEXT(28, szPrimaryPhone),   KIT_TEXT(27, szOtherPhone),
    KIT_TEXT(29, szCallbackPhone),   KIT_TEXT(31, szRadioPhone),     KIT_TEXT(30, szCarPhone),
    KIT_TEXT(32, szWorkPhone2),      KIT_TEXT(33, szHomePhone2),     KIT_TEXT(34, szWorkFax),
    KIT_TEXT(35, szHomeFax),         KIT_TEXT(36, szPager),          KIT_ARR(37, szEmail, 0, true),
    KIT_ARR(38, szEmail, 1, true),   KIT_ARR(39, szEmail, 2, true),  KIT_TEXT(41, szWorkHomePage),
    KIT_TEXT(40, szPersonalHomePage), KIT_TEXT(42, szFTPSite),       KIT_TEXT(43, szNote),
    KIT_ARR(44, szCustom, 0, true),  KIT_ARR(45, szCustom, 1, true), KIT_ARR(46, szCustom, 2, true),
    KIT_ARR(47, szCustom, 3, true),  KIT_ARR(48, szCustom, 4, true), KIT_ARR(49, szCustom, 5, true),
    KIT_ARR(50, szCustom, 6, true),  KIT_ARR(51, szCustom, 7, true), KIT_ARR(52, szCustom, 8, true),
    KIT_ARR(0, szCustom, 9, true),   KIT_ARR(0, szMappedCustom, 0, true), KIT_ARR(0, szMappedCustom, 1, true),
    KIT_ARR(0, szMappedCustom, 2, true), KIT_ARR(0, szMappedCustom, 3, true), KIT_ARR(0, szMappedCustom, 4, true),
    KIT_ARR(0, szMappedCustom, 5, true), KIT_ARR(0, szMappedCustom, 6, true), KIT_ARR(0, szMappedCustom, 7, true),
    KIT_ARR(0, szMappedCustom, 8, true), KIT_ARR(0, szMappedCustom, 9, true), KIT_TEXT(53, szCompany),
    KIT_TEXT(55, szTitle),           KIT_TEXT(54, szDepartment),     KIT_TEXT(56, szIM1),
    KIT_TEXT(57, szIM2),             KIT_TEXT(58, szManagerName),    KIT_TEXT(59, szAssistantName),
    KIT_TEXT(60, szAssistantPhone),  KIT_TEXT(61, szSpouseName),     KIT_TEXT(0, szChildrenNames),
    KIT_TEXT(0, szProfession),       KIT_TEXT(0, szHobby),           KIT_TEXT(65, szAccount),
    KIT_TEXT(68, szKeyword),         KIT_TEXT(69, szLanguage),       KIT_TEXT(70, szLocation),
    KIT_TEXT(0, szMHSCommonName),    KIT_TEXT(0, szCustomerID),      KIT_TEXT(0, szGovernmentID),
    KIT_TEXT(0, szOrganizationID),   KIT_TEXT(0, szCategory),        KIT_ARR(82, szCustomLabel, 0, true),
    KIT_ARR(83, szCustomLabel, 1, true), KIT_ARR(84, szCustomLabel, 2, true), KIT_ARR(85, szCustomLabel, 3, true),
    KIT_ARR(86, szCustomLabel, 4, true), KIT_ARR(87, szCustomLabel, 5, true), KIT_ARR(88, szCustomLabel, 6, true),
    KIT_ARR(89, szCustomLabel, 7, true), KIT_ARR(90, szCustomLabel, 8, true), KIT_ARR(0, szCustomLabel, 9, false),
    {0, offsetof(tagCommAddrRec, szID), sizeof(tagCommAddrRec::szID), false},
};

// These two ids have no row in the table, so they must be tested before the lookup; otherwise the
// dates would count as equal without being looked at.
constexpr int32_t kIdAnniversary = 66;
constexpr int32_t kIdBirthday = 67;

// The text field of each compared id, by id.
struct IdTable {
    // Sized for the highest id, 90, plus the unused slot 0. Ids without a text row, such as 8 or
    // 66, keep a null pointer.
    const TextField* of[91] = {};
    IdTable() {
        for (const TextField& f : kTexts)
            if (f.id > 0) of[f.id] = &f;
    }
};
const IdTable kById;

// Accepts any number: zero, negative values, values above 90 and gaps in the numbering all give
// null.
const TextField* FieldOf(int32_t id) { return id > 0 && id < 91 ? kById.of[id] : nullptr; }

// The length stops at the capacity, so a field filled to its last byte without a terminator is not
// read past its end. The view points into the record and is valid only while that record lives
// unchanged.
std::string_view TextAt(const tagCommAddrRec& r, const TextField& f) {
    const char* p = reinterpret_cast<const char*>(&r) + f.offset;
    return std::string_view(p, strnlen(p, f.capacity));
}

const int32_t kDefaultKeys[] = {1, 3, 37};
// Each address is listed as country, state, postal, city, street: 13, 11, 12, 10, 9 for work. Of
// the three e-mails only the first, 37, is in the list.
const int32_t kDefaultCompare[] = {24, 25, 26, 37, 34, 35, 53, 55, 13, 11, 12, 10,
                                   9,  18, 16, 17, 15, 14, 23, 21, 22, 20, 19, 43};

}  // namespace

bool CommAddrTraits::CompareField(const Rec& a, const Rec& b, int32_t id, bool caseSensitive) {
    if (id == kIdAnniversary) return a.dtAnniversary == b.dtAnniversary;
    if (id == kIdBirthday) return a.dtBirthday == b.dtBirthday;
    const TextField* f = FieldOf(id);
    // An id without a text row gives true, so it can never make two records differ.
    return !f || qb::model::EqualLineBreakBlind(TextAt(a, *f), TextAt(b, *f), caseSensitive);
}

// Takes the same branches as CompareField, and the two must be changed together so that a form
// reflects the same fields as a comparison. An id without a rule adds nothing.
void CommAddrTraits::FormField(qb::model::NormalForm& form, const Rec& r, int32_t id, bool caseSensitive) {
    if (id == kIdAnniversary) return form.Double(r.dtAnniversary);
    if (id == kIdBirthday) return form.Double(r.dtBirthday);
    if (const TextField* f = FieldOf(id)) form.LineBreakBlind(TextAt(r, *f), caseSensitive);
}

CommAddrMgr::CommAddrMgr()
    : m_list(kDefaultKeys, sizeof kDefaultKeys / sizeof kDefaultKeys[0], kDefaultCompare,
             sizeof kDefaultCompare / sizeof kDefaultCompare[0]) {}

bool CommAddrMgr::UpdateRec(const tagCommAddrRec* rec, int index) {
    if (!rec) return false;
    tagCommAddrRec* r = m_list.RecAt(index);
    if (!r) return false;
    // The caller may pass the listed record itself; there is nothing to copy then, and the list is
    // not notified.
    if (r == rec) return true;
    for (const TextField& f : kTexts) {
        if (!f.updated) continue;
        std::string_view text = TextAt(*rec, f);
        // An empty source text leaves the old one in place, so an update can replace a text but
        // never clear it.
        if (!text.empty()) qb::CopyText(reinterpret_cast<char*>(r) + f.offset, f.capacity, text);
    }
    // These values have no empty state that is tested, so a zero in rec overwrites what was there.
    r->nGender = rec->nGender;
    r->dtBirthday = rec->dtBirthday;
    r->dtAnniversary = rec->dtAnniversary;
    r->nPrivate = rec->nPrivate;
    // Comes after the last change, so the list is told about the record in its final state.
    m_list.Updated(index);
    return true;
}

}  // namespace qb::noteskit
