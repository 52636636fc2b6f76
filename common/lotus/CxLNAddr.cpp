/*
 * Describes the Lotus Notes contact record and converts it to and from the common contact record.
 * One table gives the record's layout in the exchange file; a second gives the fields by id, with
 * name, size and offset, and serves the lookups by row or id. LN_ADDR_PAIRS lists which Notes
 * member matches which common member, and the conversions expand it into their copies. The mapped
 * custom ids are shared static state: they have to be set before ToCommRec runs, which reads them
 * to fill the mapped custom texts. With QB_NOTESKIT the common table has another shape and further
 * accessors are built.
 */
#include "common/lotus/CxLNAddr.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/CxIniUtil.h"
#include "common/model/CommMatch.h"
#include "platform/win/strutil.h"

// The field id each mapped custom slot takes its text from; 0 means the slot is not mapped. One
// set serves the whole process.
uint32_t CxLNAddrUtil::m_dwMappedCustomIDs[10] = {};

// ---- The record file ---------------------------------------------------------------

namespace qb::lotus {
namespace {

using qb::agent::FieldDef;
using qb::agent::Layout;

// F describes a member with a single value, R one with several slots, such as the custom values
// and labels.
#define F(pos, member, item, converted) QB_AGENT_FIELD(pos, tagCxLNAddrRec, member, item, converted)
#define R(pos, member, item, converted) QB_AGENT_ARRAY(pos, tagCxLNAddrRec, member, item, converted)
// The Notes item each field travels as.
constexpr FieldDef kAddrFields[] = {
    F(1, nAction, "", false),
    F(2, nKind, "", false),
    F(3, szID, "", false),
    F(4, szFirstName, "FirstName", true),
    F(5, szMiddleName, "MiddleInitial", true),
    F(6, szLastName, "LastName", true),
    F(7, szSuffix, "Suffix", true),
    F(8, szDisplayName, "FullName", true),
    F(9, szCompanyName, "CompanyName", true),
    F(10, szDepartment, "Department", true),
    F(11, szJobTitle, "JobTitle", true),
    F(12, szLocation, "Location", true),
    F(13, szAssistantName, "Assistant", true),
    F(14, szManagerName, "Manager", true),
    F(15, szBusinessEmail, "email_1", true),
    F(16, szPersonalEmail, "MiscPhone1", true),
    F(17, szAssistantPhone, "MiscPhone2", true),
    F(18, szBusinessEmail2, "MiscPhone3", false),
    F(19, szPersonalEmail2, "email_5", false),
    F(20, szBusinessStreet, "OfficeStreetAddress", true),
    F(21, szBusinessCity, "OfficeCity", true),
    F(22, szBusinessState, "OfficeState", true),
    F(23, szBusinessCountry, "OfficeCountry", true),
    F(24, szBusinessPostal, "OfficeZIP", true),
    F(25, szHomeStreet, "StreetAddress", true),
    F(26, szHomeCity, "City", true),
    F(27, szHomeState, "State", true),
    F(28, szHomeCountry, "Country", true),
    F(29, szHomePostal, "ZIP", true),
    F(30, szOtherStreet, "OtherStreetAddress", true),
    F(31, szOtherCity, "OtherCity", true),
    F(32, szOtherState, "OtherState", true),
    F(33, szOtherCountry, "OtherCountry", true),
    F(34, szOtherPostal, "OtherZIP", true),
    F(35, szPrimaryPhone, "primaryPhoneNumber", true),
    F(36, szBusinessPhone, "OfficePhoneNumber", true),
    F(37, szHomePhone, "PhoneNumber", true),
    F(38, szMobilePhone, "CellPhoneNumber", true),
    F(39, szBusinessFax, "OfficeFAXPhoneNumber", true),
    F(40, szHomeFax, "HomeFAXPhoneNumber", true),
    F(41, szPager, "PhoneNumber_6", true),
    F(42, szInstantMessenger, "SametimeLogin", true),
    F(43, szWebSite, "WebSite", true),
    F(44, szBlogSite, "Blogsite", true),
    F(45, szSpouseName, "Spouse", true),
    F(46, szChildrenNames, "Children", true),
    F(47, szNote, "Comment", true),
    F(48, szCategory, "Categories", true),
    R(49, szCustomValue, "Custom", true),
    R(50, szCustomLabel, "CLabel", true),
    F(51, dtBirthDate, "Birthday", true),
    F(52, dtAnniversary, "Anniversary", true),
};
#undef F
#undef R
// The file position is not the field id used further down. Up to the children's names it is the id
// plus 2 (the first name has position 4 and id 2), but after that the orders part: the note has
// position 47 and id 51.
static_assert(qb::agent::InFileOrder(kAddrFields));
// Two int32 values, 66 texts at 4 bytes and two 8-byte dates, 288 bytes in all. The 66 are 46
// single texts plus ten custom values and ten custom labels.
static_assert(qb::agent::MinBytes(kAddrFields) == 4 + 4 + 66 * 4 + 16);

constexpr Layout kAddrLayout = {"Contacts", kAddrFields, sizeof kAddrFields / sizeof kAddrFields[0],
                                sizeof(tagCxLNAddrRec), qb::agent::MinBytes(kAddrFields)};

}  // namespace

// The layout is a constant that lives as long as the program, so the reference may be kept.
const Layout& AddrLayout() { return kAddrLayout; }

}  // namespace qb::lotus

// ---- Field tables -------------------------------------------------------------------

namespace {

// Also the highest id. The ids must run from 1 without a gap, because FieldOf uses id - 1 as the
// index.
constexpr uint32_t kFieldCount = 54;

// Where a field lies in the record. With size and offset in the table, a single piece of code can
// reach any field by its id.
struct AddrField {
    uint32_t id;
    const char* name;
    uint32_t size;
    size_t offset;
};

// Size and offset are taken from the member itself, so they follow when a text in the record is
// made wider.
#define NF(id, name, member) {id, name, sizeof(tagCxLNAddrRec::member), offsetof(tagCxLNAddrRec, member)}
// The same for one element of an array: the member's offset plus i element widths. Three of the
// ten custom values and three of the labels have ids this way; the others are reached only by the
// conversions.
#define NC(id, name, member, i) \
    {id, name, sizeof(tagCxLNAddrRec::member[0]), offsetof(tagCxLNAddrRec, member) + (i) * sizeof(tagCxLNAddrRec::member[0])}

// The Notes contact fields in id order.
const AddrField kFields[kFieldCount] = {
    NF(1, "ID", szID),
    NF(2, "First Name", szFirstName),
    NF(3, "Middle Name / Initial", szMiddleName),
    NF(4, "Last Name", szLastName),
    NF(5, "Suffix", szSuffix),
    NF(6, "Display Name", szDisplayName),
    NF(7, "Company Name", szCompanyName),
    NF(8, "Department", szDepartment),
    NF(9, "Job Title", szJobTitle),
    NF(10, "Location", szLocation),
    NF(11, "Assistant Name", szAssistantName),
    NF(12, "Manager Name", szManagerName),
    NF(13, "Business Email", szBusinessEmail),
    NF(14, "Personal Email", szPersonalEmail),
    NF(15, "Assistant Phone", szAssistantPhone),
    NF(16, "Business Email 2", szBusinessEmail2),
    NF(17, "Personal Email 2", szPersonalEmail2),
    NF(18, "Business Street", szBusinessStreet),
    NF(19, "Business City", szBusinessCity),
    NF(20, "Business State", szBusinessState),
    NF(21, "Business Country", szBusinessCountry),
    NF(22, "Business Postal", szBusinessPostal),
    NF(23, "Home Street", szHomeStreet),
    NF(24, "Home City", szHomeCity),
    NF(25, "Home State", szHomeState),
    NF(26, "Home Country", szHomeCountry),
    NF(27, "Home Postal", szHomePostal),
    NF(28, "Other Street", szOtherStreet),
    NF(29, "Other City", szOtherCity),
    NF(30, "Other State", szOtherState),
    NF(31, "Other Country", szOtherCountry),
    NF(32, "Other Postal", szOtherPostal),
    NF(33, "Primary Phone", szPrimaryPhone),
    NF(34, "Business Phone", szBusinessPhone),
    NF(35, "Home Phone", szHomePhone),
    NF(36, "Mobile Phone", szMobilePhone),
    NF(37, "Business Fax", szBusinessFax),
    NF(38, "Home Fax", szHomeFax),
    NF(39, "Pager", szPager),
    NF(40, "Instant Messenger", szInstantMessenger),
    NF(41, "Web Site", szWebSite),
    NF(42, "Blog Site", szBlogSite),
    NF(43, "Spouse Name", szSpouseName),
    NF(44, "Children's Names", szChildrenNames),
    NC(45, "Custom Field 1", szCustomValue, 0),
    NC(46, "Custom Field 2", szCustomValue, 1),
    NC(47, "Custom Field 3", szCustomValue, 2),
    NC(48, "Custom Label 1", szCustomLabel, 0),
    NC(49, "Custom Label 2", szCustomLabel, 1),
    NC(50, "Custom Label 3", szCustomLabel, 2),
    NF(51, "Note", szNote),
    NF(52, "Category", szCategory),
    NF(53, "Birth Date", dtBirthDate),
    NF(54, "Anniversary", dtAnniversary),
};
#undef NF
#undef NC

// These two ids must match the last rows of kFields; they decide which fields are treated as dates
// instead of texts.
constexpr uint32_t kIdBirthDate = 53;
constexpr uint32_t kIdAnniversary = 54;

bool IsDateId(uint32_t id) { return id == kIdBirthDate || id == kIdAnniversary; }
// Covers the values (45 to 47) and the labels (48 to 50).
bool IsCustomId(uint32_t id) { return id >= 45 && id <= 50; }

// Null for 0 and for ids above 54, so callers can pass an unchecked id and test the pointer.
const AddrField* FieldOf(uint32_t id) { return id >= 1 && id <= kFieldCount ? &kFields[id - 1] : nullptr; }

// Only forms the address and does not look at the type. For ids 53 and 54 it points at a double,
// so callers that want text must rule out the dates first.
char* TextAt(tagCxLNAddrRec& rec, const AddrField& f) { return reinterpret_cast<char*>(&rec) + f.offset; }

// The rows of the common field table.
#ifdef QB_NOTESKIT
// The library's table: the fields but the custom ones, then empty rows.
constexpr uint32_t kCommonRows = 55;
// Packs the fields without the six custom ones to the front. The 48 others fill rows 0 to 47 and
// rows 48 to 54 stay null. From id 51 on, row and id no longer go together: the note is row 44.
struct CommonRows {
    const AddrField* row[kCommonRows] = {};
    CommonRows() {
        uint32_t n = 0;
        for (const AddrField& f : kFields)
            if (!IsCustomId(f.id)) row[n++] = &f;
    }
};
const CommonRows kCommon;
// Null stands both for an empty row and for a row past the end, so callers that treat the two
// differently compare with kCommonRows themselves.
const AddrField* CommonRow(uint32_t n) { return n < kCommonRows ? kCommon.row[n] : nullptr; }
#else
// In this build the common table is the full field table, custom fields included, and row n holds
// id n + 1.
constexpr uint32_t kCommonRows = kFieldCount;
const AddrField* CommonRow(uint32_t n) { return n < kCommonRows ? &kFields[n] : nullptr; }
#endif

// Clears the whole struct first, so that nothing from an earlier use remains behind a shorter
// name. The size is the field's width in the record in bytes, which is 8 for a date.
bool CopyInfo(const AddrField& f, tagCommFieldInfo* out) {
    if (!out) return false;
    std::memset(out, 0, sizeof *out);
    out->nID = static_cast<int32_t>(f.id);
    qb::CopyText(out->szName, f.name);
    out->nType = IsDateId(f.id) ? kFieldDate : kFieldText;
    out->nSize = static_cast<int32_t>(f.size);
    return true;
}

}  // namespace

uint32_t CxLNAddrUtil::GetCommonFieldCount() { return kCommonRows; }

uint32_t CxLNAddrUtil::GetCommonFieldIDBySeq(uint32_t row) {
    const AddrField* f = CommonRow(row);
    // Ids start at 1, so 0 is free to mean an empty row or one past the end.
    return f ? f->id : 0;
}

const char* CxLNAddrUtil::GetCommonFieldNameBySeq(uint32_t row) {
    // A row past the table gives "N/A", an empty row within it gives "", so a caller can tell them
    // apart.
    if (row >= kCommonRows) return "N/A";
    const AddrField* f = CommonRow(row);
    return f ? f->name : "";
}

// An empty row succeeds with a zeroed struct, so a loop up to GetCommonFieldCount does not stop at
// it; it shows up as id 0. A row past the end fails.
bool CxLNAddrUtil::GetCommonFieldInfoBySeq(uint32_t row, tagCommFieldInfo* out) {
    const AddrField* f = CommonRow(row);
    if (row < kCommonRows && !f && out) {
        std::memset(out, 0, sizeof *out);  // an empty row
        return true;
    }
    return f && CopyInfo(*f, out);
}

bool CxLNAddrUtil::GetCommonFieldInfoByID(uint32_t id, tagCommFieldInfo* out) {
    // Searches this build's rows instead of indexing by id, so a custom id is found in the plain
    // build and not with QB_NOTESKIT, where those rows are left out.
    for (uint32_t n = 0; n < kCommonRows; ++n) {
        const AddrField* f = CommonRow(n);
        if (f && f->id == id) return CopyInfo(*f, out);
    }
    return false;
}

// Gives the place of a field's value, for the dates the address of the double.
void* CxLNAddrUtil::GetCommonFieldBuffer(tagCxLNAddrRec* rec, uint32_t id, uint32_t& size) {
    const AddrField* f = FieldOf(id);
    if (!rec || !f) return nullptr;
    // The size is set before the id is refused, so for the record's ID and the custom fields the
    // caller gets null together with a valid size. With a null record or an unknown id, size keeps
    // its old value.
    size = f->size;
    if (id == 1 || IsCustomId(id)) return nullptr;
    return TextAt(*rec, *f);
}

// Goes further than GetCommonFieldBuffer for texts, since the record's ID and the custom fields
// are allowed, and refuses the dates. The capacity is the full width of the member, so a writer
// has to fit the terminator within it.
char* CxLNAddrUtil::TextSlot(tagCxLNAddrRec* rec, uint32_t id, uint32_t* capacity) {
    const AddrField* f = FieldOf(id);
    if (!rec || !f || IsDateId(id)) return nullptr;
    if (capacity) *capacity = f->size;
    return TextAt(*rec, *f);
}

// Works for all 54 ids, dates included, without needing a record. Either out pointer may be null
// when the caller wants just the other value.
bool CxLNAddrUtil::FieldPlace(uint32_t id, uint32_t* offset, uint32_t* size) {
    const AddrField* f = FieldOf(id);
    if (!f) return false;
    if (offset) *offset = static_cast<uint32_t>(f->offset);
    if (size) *size = f->size;
    return true;
}

bool CxLNAddrUtil::SetMappedCustomID(uint32_t slot, uint32_t id) {
    if (slot > 9) return false;
    // The id is not checked here. ToCommRec skips an id it can't use, and storing 0 clears the
    // slot.
    m_dwMappedCustomIDs[slot] = id;
    return true;
}

uint32_t CxLNAddrUtil::GetMappedCustomCount() { return 10; }

// A slot out of range reads as 0, the same as one that is not mapped.
uint32_t CxLNAddrUtil::GetMappedCustomID(uint32_t slot) { return slot <= 9 ? m_dwMappedCustomIDs[slot] : 0; }

// ---- Conversions ---------------------------------------------------------------------

// The Notes text fields and the common fields they pair with, by Notes id.
#define LN_ADDR_PAIRS(X)                                   \
    X(2, szFirstName, szFirstName)                         \
    X(3, szMiddleName, szMiddleName)                       \
    X(4, szLastName, szLastName)                           \
    X(5, szSuffix, szSuffix)                               \
    X(6, szDisplayName, szDisplayName)                     \
    X(7, szCompanyName, szCompany)                         \
    X(8, szDepartment, szDepartment)                       \
    X(9, szJobTitle, szTitle)                              \
    X(10, szLocation, szLocation)                          \
    X(11, szAssistantName, szAssistantName)                \
    X(12, szManagerName, szManagerName)                    \
    X(13, szBusinessEmail, szEmail[0])                     \
    X(14, szPersonalEmail, szEmail[1])                     \
    X(15, szAssistantPhone, szEmail[2])                    \
    X(18, szBusinessStreet, Address[kAddrWork].szStreet)   \
    X(19, szBusinessCity, Address[kAddrWork].szCity)       \
    X(20, szBusinessState, Address[kAddrWork].szState)     \
    X(21, szBusinessCountry, Address[kAddrWork].szCountry) \
    X(22, szBusinessPostal, Address[kAddrWork].szPostal)   \
    X(23, szHomeStreet, Address[kAddrHome].szStreet)       \
    X(24, szHomeCity, Address[kAddrHome].szCity)           \
    X(25, szHomeState, Address[kAddrHome].szState)         \
    X(26, szHomeCountry, Address[kAddrHome].szCountry)     \
    X(27, szHomePostal, Address[kAddrHome].szPostal)       \
    X(28, szOtherStreet, Address[kAddrOther].szStreet)     \
    X(29, szOtherCity, Address[kAddrOther].szCity)         \
    X(30, szOtherState, Address[kAddrOther].szState)       \
    X(31, szOtherCountry, Address[kAddrOther].szCountry)   \
    X(32, szOtherPostal, Address[kAddrOther].szPostal)     \
    X(33, szPrimaryPhone, szPrimaryPhone)                  \
    X(34, szBusinessPhone, szWorkPhone)                    \
    X(35, szHomePhone, szHomePhone)                        \
    X(36, szMobilePhone, szMobilePhone)                    \
    X(37, szBusinessFax, szWorkFax)                        \
    X(38, szHomeFax, szHomeFax)                            \
    X(39, szPager, szPager)                                \
    X(40, szInstantMessenger, szIM1)                       \
    X(41, szWebSite, szWorkHomePage)                       \
    X(42, szBlogSite, szPersonalHomePage)                  \
    X(43, szSpouseName, szSpouseName)                      \
    X(44, szChildrenNames, szChildrenNames)                \
    X(51, szNote, szNote)                                  \
    X(52, szCategory, szCategory)

namespace {

// Takes both arrays by reference, so the width of each is known to the copy. A plain pointer on
// either side would not compile.
template <size_t N, size_t M>
void Out(char (&dst)[N], const char (&src)[M]) {
    qb::CopyText(dst, qb::model::FieldText(src));
}

}  // namespace

// The action, the kind, the ID and the second business and personal e-mail are not in the pair
// list, so this leaves them in rec as they were.
void CxLNAddrTraits::FromCommRec(const CommRec& comm, Rec& rec) {
// Expands to one copy for each of the 43 pairs. A new pair in the list therefore reaches both
// conversions and SetFieldValueByText at once.
#define LN_FROM(id, notes, common) qb::agent::CopyKeepingCut(rec.notes, comm.common);
    LN_ADDR_PAIRS(LN_FROM)
#undef LN_FROM
    rec.dtBirthDate = comm.dtBirthday;
    rec.dtAnniversary = comm.dtAnniversary;
    for (int i = 0; i < 10; ++i) {
        qb::agent::CopyKeepingCut(rec.szCustomValue[i], comm.szCustom[i]);
        qb::agent::CopyKeepingCut(rec.szCustomLabel[i], comm.szCustomLabel[i]);
    }
    // Has to come after the plain custom values, because a mapped text that is not empty takes
    // their place: with szCustom[2] = "A" and szMappedCustom[2] = "B", value 2 ends as "B". The
    // label of the slot stays.
    for (int i = 0; i < 10; ++i) {
        if (comm.szMappedCustom[i][0]) qb::agent::CopyKeepingCut(rec.szCustomValue[i], comm.szMappedCustom[i]);
    }
}

// The way back, over the same pair list. The fields FromCommRec leaves alone are not passed on
// here either.
void CxLNAddrTraits::ToCommRec(const Rec& rec, CommRec& comm) {
#define LN_TO(id, notes, common) Out(comm.common, rec.notes);
    LN_ADDR_PAIRS(LN_TO)
#undef LN_TO
    comm.dtBirthday = rec.dtBirthDate;
    comm.dtAnniversary = rec.dtAnniversary;
    for (int i = 0; i < 10; ++i) {
        Out(comm.szCustom[i], rec.szCustomValue[i]);
        Out(comm.szCustomLabel[i], rec.szCustomLabel[i]);
    }
    // Copies the text of the chosen field into each mapped slot: with slot 0 set to 8,
    // szMappedCustom[0] receives the department. A slot with id 0, an id not in this build's
    // common table or a date is skipped and keeps its content.
    for (uint32_t s = 0; s < 10; ++s) {
        const uint32_t id = CxLNAddrUtil::GetMappedCustomID(s);
        tagCommFieldInfo info;
        uint32_t size = 0;
        if (!id || !CxLNAddrUtil::GetCommonFieldInfoByID(id, &info) || info.nType != kFieldText) continue;
        // The getter takes a record that may be written, hence the const_cast; the text is only
        // read. For the ID and the custom fields it returns null, which the next test skips.
        const void* text = CxLNAddrUtil::GetCommonFieldBuffer(const_cast<Rec*>(&rec), id, size);
        if (text && size > 1)
            qb::CopyText(comm.szMappedCustom[s], std::string_view(static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size)));
    }
    comm.nSourceType = kSourceDomino;
}

const tagLNConnTexts& CxLNAddrTraits::Texts() {
    // The texts fill the struct's members by position, so their order must follow its declaration.
    // Two entries are alike because they belong to different members. The placeholders %s and %d
    // must stay as they are, since arguments are put in for them.
    static const tagLNConnTexts texts = {
        "Start loading Lotus Notes Contacts.",
        "Load Lotus Notes Contacts information successfully.",
        "Failed to load Lotus Notes Contacts information.",
        "Start loading Lotus Notes Contacts from temperary file: %s",
        "There are %d Contact records in total.",
        "Load Lotus Notes Contact information from file successfully.",
        "Start saving Lotus Notes Contacts information to file: %s",
        "Save Lotus Notes Contacts information to file successfully.",
        "Submit changes to Lotus Notes contacts database",
        "Can not save information to temperary file.",
        "Failed to open file: %s",
        "Failed to open file: %s",
    };
    return texts;
}

// Instantiates both connector templates for these traits here, so that other units can link to
// them without having the template bodies.
template class CxAgentConnector<CxLNAddrTraits>;
template class CxLNConnector<CxLNAddrTraits>;

CxLNAddrUtil::CxLNAddrUtil() = default;

CxLNAddrUtil::~CxLNAddrUtil() = default;

// ---- Library build --------------------------------------------------------------------

#ifdef QB_NOTESKIT

namespace {

// The Notes record field table: ids 1 to 54, names and sizes of the field
// table above.
struct RecFields {
    tagLNRecField rows[kFieldCount] = {};
    RecFields() {
        for (uint32_t i = 0; i < kFieldCount; ++i) {
            rows[i].nID = static_cast<int32_t>(kFields[i].id);
            qb::CopyText(rows[i].szName, kFields[i].name);
            rows[i].nType = IsDateId(kFields[i].id) ? kLNFieldDate : kLNFieldText;
            rows[i].nSize = static_cast<int32_t>(kFields[i].size);
        }
    }
};
const RecFields kRecFields;

const char* TextAt(const tagCxLNAddrRec& rec, const AddrField& f) {
    return reinterpret_cast<const char*>(&rec) + f.offset;
}
// Any id but 53 gives the anniversary, so IsDateId has to be asked first.
double DateAt(const tagCxLNAddrRec& rec, uint32_t id) { return id == kIdBirthDate ? rec.dtBirthDate : rec.dtAnniversary; }

}  // namespace

// One more than the highest id, 55, so that the valid ids 1 to 54 lie below it.
uint32_t CxLNAddrUtil::GetFieldCount() { return kFieldCount + 1; }

// Copies the row for callers that want their own; *out is not written on failure.
bool CxLNAddrUtil::GetFieldInfo(uint32_t id, tagLNRecField* out) {
    const tagLNRecField* row = GetFieldInfo(id);
    if (!row || !out) return false;
    *out = *row;
    return true;
}

const tagLNRecField* CxLNAddrUtil::GetFieldInfo(uint32_t id) {
    // Points into the constant table, so the row stays valid for the whole run.
    return id >= 1 && id <= kFieldCount ? &kRecFields.rows[id - 1] : nullptr;
}

const char* CxLNAddrUtil::GetFieldName(uint32_t id) {
    const tagLNRecField* row = GetFieldInfo(id);
    return row ? row->szName : "";
}

// The result points into the record itself and is good only as long as the record is. The ID and
// the custom fields can be read here; dates give "" because they are not stored as text.
const char* CxLNAddrUtil::GetFieldText(const tagCxLNAddrRec* rec, uint32_t id) {
    const AddrField* f = FieldOf(id);
    if (!rec || !f || IsDateId(id)) return "";
    return TextAt(*rec, *f);
}

const char* CxLNAddrUtil::GetCommonFieldText(tagCxLNAddrRec* rec, uint32_t id) {
    // Holds the text of a date, one buffer per thread. Each call empties it first, even one for a
    // text field, so a date's text must be copied before the next call on the same thread. Text
    // fields are returned as pointers into the record.
    thread_local char buffer[64];
    buffer[0] = '\0';
    if (!rec) return buffer;
    if (IsDateId(id)) {
        double value = DateAt(*rec, id);
        // 0 means no date and gives an empty text.
        if (value != 0) CxDateTime(value).GetDateText(buffer, sizeof buffer);
        return buffer;
    }
    uint32_t size = 0;
    const char* text = static_cast<const char*>(GetCommonFieldBuffer(rec, id, size));
    return text ? text : buffer;
}

// Writes into the common record, not the Notes one. The ID, the second e-mails (16 and 17) and the
// dates have no case and return false.
bool CxLNAddrUtil::SetFieldValueByText(uint32_t id, const char* text, LNCommAddrRec* comm) {
    if (!text || !comm) return false;
    switch (id) {
#define LN_SET(nid, notes, common) \
    case nid:                      \
        qb::CopyText(comm->common, text); \
        return true;
        // Each pair becomes a case label, so an id listed twice in LN_ADDR_PAIRS fails to compile
        // here.
        LN_ADDR_PAIRS(LN_SET)
#undef LN_SET
    case 45:
    case 46:
    case 47:
        // Ids 45 to 47 go to custom values 0 to 2, and 48 to 50 below to the labels 0 to 2.
        qb::CopyText(comm->szCustom[id - 45], text);
        return true;
    case 48:
    case 49:
    case 50:
        qb::CopyText(comm->szCustomLabel[id - 48], text);
        return true;
    default:
        return false;
    }
}

void* CxLNAddrUtil::GetFieldValue(tagCxLNAddrRec*, uint32_t) { return nullptr; }

#endif  // QB_NOTESKIT
