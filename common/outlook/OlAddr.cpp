/*
 * Moves contacts between Outlook ContactItem objects, the private record tagOlAddrRec and the
 * common record tagCommAddrRec. One table, kRows, ties a field id to its slot in the private
 * record, its ContactItem property and its common field; the lookups, the item transfer and most
 * of the conversion run from it. Coming from Outlook, ReadItem fills the private record and
 * ToCommRec converts it; going there, FromCommRec converts and WriteItem sets the properties, then
 * saves. Custom labels belong to each object, while the custom field mapping is one array shared
 * by all of them. Construction and Initialize clear both, so labels and mappings have to be set
 * afterwards.
 */
#include "common/outlook/OlAddr.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "common/misc/CxDateTime.h"
#include "common/outlook/conv/OlConvert.h"
#include "platform/win/codepage.h"
#include "platform/win/strutil.h"

namespace {

// How the bytes of a slot are to be handled: as a char array, a double date or an int32_t. The
// transfer code casts the slot by this value alone, so it has to agree with the member's real
// type.
enum class Slot : uint8_t { Text, Date, Int };

// Derives the kind from the member's declared type, so the table cannot disagree with the record.
// Whatever is neither double nor int32_t counts as text; a member of a new numeric type needs a
// branch of its own here, or it would be handled as characters.
template <class M>
constexpr Slot SlotOf() {
    if constexpr (std::is_same_v<M, double>) {
        return Slot::Date;
    } else if constexpr (std::is_same_v<M, int32_t>) {
        return Slot::Int;
    } else {
        return Slot::Text;
    }
}

// Expands to three initialisers, offset, size and kind. FieldRow and PropSlot must keep those
// three fields adjacent and in this order.
#define OL_SLOT(member) \
    offsetof(tagOlAddrRec, member), sizeof(tagOlAddrRec::member), SlotOf<decltype(tagOlAddrRec::member)>()

// Common fields that are not texts of the field ids, for the slots that take
// them.
enum : int32_t {
    kNoField = 0,         // read from and written to Outlook, not converted
    kWorkPOBox = -1,      // the post-office box of an address block, to Outlook only
    kHomePOBox = -2,
    kOtherPOBox = -3,
    // Lies outside the P/O box range -1 to -3 that FromCommRec tests, so the generic loops pass
    // over the dates; both conversions copy them by hand.
    kDateField = -4,      // the anniversary and the birthday
};

// One row of the Outlook contact field table.
struct FieldRow {
    // Not an index: ids 24, 27 and 30 have no row, so row 22 is id 23 but row 23 is id 25.
    int32_t id;
    const char* name;      // in the table
    const char* property;  // the property name list's name
    // ItemProps strips the leading lower-case letters to get the property, so szAccount gives
    // Account and dtBirthday gives Birthday. Renaming a member of tagOlAddrRec therefore changes
    // which Outlook property is accessed.
    const OLECHAR* member;  // the slot's name: its type prefix, then the ContactItem property
    size_t offset;          // the slot in tagOlAddrRec
    // In bytes; for a text this includes the terminator, so a slot of 64 holds 63 characters.
    size_t size;
    Slot slot;
    int32_t common;  // the common contact field id, or one of the codes above
    // False keeps the row out of ItemProps and of the limits in HeldFields_; the lookups and the
    // conversions still use it.
    bool item;       // the slot is a ContactItem property, read and written
};

// The empty u"" literal joins with the stringised member name and makes the whole a UTF-16
// literal, as OLECHAR needs.
#define ROW(id, name, property, member, common) {id, name, property, u"" #member, OL_SLOT(member), common, true}
// Slots of the private record alone.
#define OWN_ROW(id, name, property, member, common) {id, name, property, u"" #member, OL_SLOT(member), common, false}

// The position in this table is the row number that the BySeq functions take, so inserting or
// moving a row renumbers those after it, while ids stay stable. The positive common ids are
// distinct: no two rows convert to the same common field.
const FieldRow kRows[] = {
    ROW(1, "Account", "Account", szAccount, 82),
    ROW(2, "Anniversary", "Anniversary", dtAnniversary, kDateField),
    ROW(3, "Assistant Name", "AssistantName", szAssistantName, 75),
    ROW(4, "Assistant Phone", "AssistantTelephoneNumber", szAssistantTelephoneNumber, 76),
    ROW(5, "Birthday", "Birthday", dtBirthday, kDateField),
    ROW(6, "Business Phone 2", "Business2TelephoneNumber", szBusiness2TelephoneNumber, kNoField),
    ROW(7, "Business City", "BusinessAddressCity", szBusinessAddressCity, 10),
    ROW(8, "Business Country", "BusinessAddressCountry", szBusinessAddressCountry, 13),
    ROW(9, "Business Postal", "BusinessAddressPostal", szBusinessAddressPostalCode, 12),
    ROW(10, "Business P/O Box", "BusinessAddressPostOfficeBox", szBusinessAddressPostOfficeBox, kWorkPOBox),
    ROW(11, "Business State", "BusinessAddressState", szBusinessAddressState, 11),
    ROW(12, "Business Street", "BusinessAddressStreet", szBusinessAddressStreet, 9),
    ROW(13, "Business Fax", "BusinessFaxNumber", szBusinessFaxNumber, 38),
    ROW(14, "Business Home Page", "BusinessHomePage", szBusinessHomePage, 45),
    ROW(15, "Business Phone", "BusinessTelephoneNumber", szBusinessTelephoneNumber, 29),
    ROW(16, "Callback Phone", "CallbackTelephoneNumber", szCallbackTelephoneNumber, 33),
    ROW(17, "Car Phone", "CarTelephoneNumber", szCarTelephoneNumber, 34),
    ROW(18, "Company Phone", "CompanyTelephoneNumber", szCompanyMainTelephoneNumber, kNoField),
    ROW(19, "Company Name", "CompanyName", szCompanyName, 69),
    ROW(20, "Computer Name", "ComputerNetworkName", szComputerNetworkName, kNoField),
    ROW(21, "Customer ID", "CustomerID", szCustomerID, 89),
    ROW(22, "Department", "Department", szDepartment, 70),
    ROW(23, "Email 1", "Email1Address", szEmail1Address, 41),
    ROW(25, "Email 1 Display Name", "Email1DisplayName", szEmail1DisplayName, kNoField),
    ROW(26, "Email 2", "Email2Address", szEmail2Address, 42),
    ROW(28, "Email 2 Display Name", "Email2DisplayName", szEmail2DisplayName, kNoField),
    ROW(29, "Email 3", "Email3Address", szEmail3Address, 43),
    ROW(31, "Email 3 Display Name", "Email3DisplayName", szEmail3DisplayName, kNoField),
    ROW(32, "First Name", "FirstName", szFirstName, 1),
    ROW(33, "FTP Site", "FTPSite", szFTPSite, 47),
    ROW(34, "Gender", "Gender", nGender, kNoField),
    ROW(35, "Hobbies", "Hobby", szHobby, 81),
    ROW(36, "Home Phone 2", "Home2TelephoneNumber", szHome2TelephoneNumber, kNoField),
    ROW(37, "Home City", "HomeAddressCity", szHomeAddressCity, 17),
    ROW(38, "Home Country", "HomeAddressCountry", szHomeAddressCountry, 20),
    ROW(39, "Home Postal", "HomeAddressPostal", szHomeAddressPostalCode, 19),
    ROW(40, "Home P/O Box", "HomeAddressPostOfficeBox", szHomeAddressPostOfficeBox, kHomePOBox),
    ROW(41, "Home State", "HomeAddressState", szHomeAddressState, 18),
    ROW(42, "Home Street", "HomeAddressStreet", szHomeAddressStreet, 16),
    ROW(43, "Home Fax", "HomeAddressFaxNumber", szHomeFaxNumber, 39),
    ROW(44, "Home Phone", "HomeAddressTelephoneNumber", szHomeTelephoneNumber, 28),
    ROW(45, "ISDN Number", "ISDNNumber", szISDNNumber, kNoField),
    ROW(46, "Job Title", "JobTitle", szJobTitle, 71),
    ROW(47, "Last Name", "LastName", szLastName, 3),
    ROW(48, "Mail City", "MailAddressCity", szMailingAddressCity, kNoField),
    ROW(49, "Mail Country", "MailAddressCountry", szMailingAddressCountry, kNoField),
    ROW(50, "Mail Postal", "MailAddressPostal", szMailingAddressPostalCode, kNoField),
    ROW(51, "Mail P/O Box", "MailAddressPostOfficeBox", szMailingAddressPostOfficeBox, kNoField),
    ROW(52, "Mail State", "MailAddressState", szMailingAddressState, kNoField),
    ROW(53, "Mail Street", "MailAddressStreet", szMailingAddressStreet, kNoField),
    ROW(54, "Manager Name", "ManagerName", szManagerName, 74),
    ROW(55, "Middle Name", "MiddleName", szMiddleName, 2),
    ROW(56, "Mobile Phone", "MobileTelephoneNumber", szMobileTelephoneNumber, 30),
    ROW(57, "Nick Name", "NickName", szNickName, 6),
    ROW(58, "Other City", "OtherAddressCity", szOtherAddressCity, 24),
    ROW(59, "Other Country", "OtherAddressCountry", szOtherAddressCountry, 27),
    ROW(60, "Other Postal", "OtherAddressPostal", szOtherAddressPostalCode, 26),
    ROW(61, "Other P/O Box", "OtherAddressPostOfficeBox", szOtherAddressPostOfficeBox, kOtherPOBox),
    ROW(62, "Other State", "OtherAddressState", szOtherAddressState, 25),
    ROW(63, "Other Street", "OtherAddressStreet", szOtherAddressStreet, 23),
    ROW(64, "Home Page", "PersonalHomePage", szPersonalHomePage, 44),
    ROW(65, "Phone Number", "PrimaryTelephoneNumber", szPrimaryTelephoneNumber, 32),
    ROW(66, "Profession", "Profession", szProfession, 80),
    ROW(67, "Web", "WebPage", szWebPage, kNoField),
    ROW(68, "Notes", "Body", szBody, 48),
    OWN_ROW(69, "Folder Name", "FolderName", szFolderName, kNoField),
    ROW(70, "Other Phone", "OtherTelephoneNumber", szOtherTelephoneNumber, 31),
    ROW(71, "Radio Phone", "RadioTelephoneNumber", szRadioTelephoneNumber, 35),
    ROW(72, "Pager", "PagerNumber", szPagerNumber, kNoField),
    ROW(73, "Full Name", "FullName", szFullName, 7),
    ROW(74, "Spouse Name", "Spouse", szSpouse, 77),
    OWN_ROW(75, "Suffix", "Suffix", szSuffix, 5),
    ROW(76, "Language", "Language", szLanguage, 86),
    ROW(77, "IM Address", "IMAddress", szIMAddress, 72),
    ROW(78, "Category", "Category", szCategories, 92),
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];
// Ids run from 1 to 78 with three gaps, which gives 75 rows. Adding or dropping a row means
// changing this number as well.
static_assert(kRowCount == 75);

// The ContactItem properties read and written besides the table's.
struct PropSlot {
    const OLECHAR* property;
    size_t offset;
    size_t size;
    Slot slot;
};

// Here the property name is spelled out rather than taken from the member, so no prefix is
// stripped.
#define PROP(property, member) {u##property, OL_SLOT(member)}

// These slots have no field id and no common id, so they travel to and from Outlook but the table
// lookups cannot reach them. The conversions handle szInitials by hand and do not touch the
// address types.
const PropSlot kMoreProps[] = {
    PROP("Email1AddressType", szEmail1AddressType),
    PROP("Email2AddressType", szEmail2AddressType),
    PROP("Email3AddressType", szEmail3AddressType),
    PROP("Initials", szInitials),
};

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Folding case changes the order: FirstName comes before FTPSite here, whereas a plain comparison
// would put the capital T first. Only ASCII letters are folded, which is enough for property
// names.
bool LessNoCase(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return LowerAscii(x) < LowerAscii(y); });
}

// The ContactItem properties in the order they are written: alphabetical
// without regard to case, Body and Categories last.
const std::vector<PropSlot>& ItemProps() {
    // Built once, on the first call, and then shared by reading and writing. The entries point
    // into string literals, so they stay valid for the life of the program.
    static const std::vector<PropSlot> props = [] {
        std::vector<PropSlot> v;
        for (const FieldRow& r : kRows) {
            const OLECHAR* property = r.member;
            while (*property >= u'a' && *property <= u'z') ++property;  // the slot's type prefix
            if (r.item) v.push_back({property, r.offset, r.size, r.slot});
        }
        v.insert(v.end(), std::begin(kMoreProps), std::end(kMoreProps));
        // Rank is compared before the name, so Body (1) and Categories (2) follow all names of
        // rank 0 whatever their spelling.
        auto rank = [](const PropSlot& p) {
            std::u16string_view name(p.property);
            return name == u"Body" ? 1 : (name == u"Categories" ? 2 : 0);
        };
        std::sort(v.begin(), v.end(), [&](const PropSlot& a, const PropSlot& b) {
            return rank(a) != rank(b) ? rank(a) < rank(b) : LessNoCase(a.property, b.property);
        });
        return v;
    }();
    return props;
}

// Per custom slot, the field id whose text ToCommRec copies into szMappedCustom; 0 means unmapped,
// which works because no row has id 0. One array serves all OlAddrUtil objects, so constructing or
// initialising one of them clears the mapping for the others too.
uint32_t g_mappedCustom[kOlUserProps] = {};

// A linear search, since the gaps in the ids rule out indexing by id. Null for an id without a
// row, including 0, 24, 27 and 30.
const FieldRow* RowOf(uint32_t id) {
    for (const FieldRow& r : kRows) {
        if (static_cast<uint32_t>(r.id) == id) return &r;
    }
    return nullptr;
}

int32_t RowType(const FieldRow& r) {
    switch (r.slot) {
    case Slot::Date:
        return kFieldDate;
    case Slot::Int:
        return kFieldInteger;
    case Slot::Text:
        break;
    }
    return kFieldText;
}

void FillInfo(const FieldRow& r, tagCommFieldInfo* out) {
    out->nID = r.id;
    qb::CopyText(out->szName, r.name);
    out->nType = RowType(r);
    out->nSize = static_cast<int32_t>(r.size);
}

// Plain address arithmetic, used for slots of every kind; for dates and integers the caller casts
// the result to the slot's type.
char* TextSlot(tagOlAddrRec* rec, size_t offset) { return reinterpret_cast<char*>(rec) + offset; }
const char* TextSlot(const tagOlAddrRec* rec, size_t offset) { return reinterpret_cast<const char*>(rec) + offset; }

// The writable text of a common contact field id, with its capacity.
char* CommText(tagCommAddrRec* comm, int32_t id, int* capacity) {
    const char* field = CommAddrMgr::FieldTextOf(comm, id, capacity);
    return field ? reinterpret_cast<char*>(comm) + (field - reinterpret_cast<const char*>(comm)) : nullptr;
}

// The default branch stands for kOtherPOBox; the caller has already limited the code to the three
// P/O box values.
int POBoxBlock(int32_t code) {
    switch (code) {
    case kWorkPOBox:
        return kAddrWork;
    case kHomePOBox:
        return kAddrHome;
    default:
        return kAddrOther;
    }
}

// Converts the ANSI text to UTF-16 and keeps at most 255 units. The caller owns the BSTR and must
// release it with VariantClear.
VARIANT Bstr255(const char* ansi) {
    VARIANT v;
    VariantInit(&v);
    std::u16string wide = qb::cp::AnsiToUtf16(ansi);
    if (wide.size() > 255) wide.resize(255);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return v;
}

}  // namespace

OlAddrUtil::OlAddrUtil() {
    ClearCustom_();
    HeldFields_();
}

// Repeats the constructor's setup after the base class has initialised, so labels and mappings set
// before this call are lost.
void OlAddrUtil::Initialize() {
    OlItemUtil::Initialize();
    ClearCustom_();
    HeldFields_();
}

// The manager learns what the contact record keeps of each common text: a
// slot shorter than the common field keeps only its first characters.
void OlAddrUtil::HeldFields_() {
    CommAddrMgr* mgr = GetDataMgr();
    if (!mgr) return;
    // Only the capacity of each common field is wanted, but FieldTextOf needs a record to point
    // into; an empty one will do.
    static const tagCommAddrRec probe{};
    for (const FieldRow& r : kRows) {
        if (r.common <= 0 || r.slot != Slot::Text || !r.item) continue;
        int capacity = 0;
        if (!CommAddrMgr::FieldTextOf(&probe, r.common, &capacity)) continue;
        // A slot at least as large as the common field loses nothing and sets no limit. A 64-byte
        // slot for a 128-byte field goes on and gives a limit of 63.
        if (static_cast<int>(r.size) >= capacity) continue;
        // Of two slots of one common field, the longer counts.
        const int32_t kept = static_cast<int32_t>(r.size) - 1;
        // Makes a repeated run harmless: Initialize finds the limit the constructor set, which
        // equals kept, and leaves it alone.
        const int32_t before = mgr->FieldLimit(r.common);
        if (before == qb::model::CommRecList<CommAddrTraits>::kWhole || before < kept) mgr->SetFieldLimit(r.common, kept);
    }
}

void OlAddrUtil::ClearCustom_() {
    std::memset(m_szCustomLabel, 0, sizeof m_szCustomLabel);
    std::memset(g_mappedCustom, 0, sizeof g_mappedCustom);
}

bool OlAddrUtil::SetMappedCustomLabel(int32_t slot, const char* text) {
    if (slot < 0 || slot >= kOlUserProps || !text) return false;
    qb::CopyText(m_szCustomLabel[slot], text);
    return true;
}

const char* OlAddrUtil::GetMappedCustomLabel(int32_t slot) const {
    return slot >= 0 && slot < kOlUserProps ? m_szCustomLabel[slot] : "";
}

bool OlAddrUtil::SetMappedCustomID(int32_t slot, uint32_t fieldId) {
    if (slot < 0 || slot >= kOlUserProps) return false;
    // The id is not checked here; ToCommRec skips ids that have no row or are not texts. Passing 0
    // removes the mapping.
    g_mappedCustom[slot] = fieldId;
    return true;
}

// ---- The field table -----------------------------------------------------------

int OlAddrUtil::GetCommonFieldCount() { return kRowCount; }

bool OlAddrUtil::GetCommonFieldInfoBySeq(int row, tagCommFieldInfo* out) {
    if (row < 0 || row >= kRowCount || !out) return false;
    FillInfo(kRows[row], out);
    return true;
}

uint32_t OlAddrUtil::GetCommonFieldIDBySeq(int row) {
    // 0 marks a row out of range and cannot be confused with a real id.
    return row >= 0 && row < kRowCount ? static_cast<uint32_t>(kRows[row].id) : 0;
}

const char* OlAddrUtil::GetCommonFieldNameBySeq(int row) { return row >= 0 && row < kRowCount ? kRows[row].name : "N/A"; }

bool OlAddrUtil::GetCommonFieldInfoByID(uint32_t id, tagCommFieldInfo* out) {
    const FieldRow* r = RowOf(id);
    if (!r || !out) return false;
    FillInfo(*r, out);
    return true;
}

// Returns the address inside rec itself, so writing through it changes the record. The size is the
// whole slot including a text's terminator, and it is left unset when the result is null.
void* OlAddrUtil::GetCommonFieldBuffer(tagOlAddrRec* rec, uint32_t id, int* size) {
    const FieldRow* r = RowOf(id);
    if (!rec || !r) return nullptr;
    if (size) *size = static_cast<int>(r->size);
    return reinterpret_cast<char*>(rec) + r->offset;
}

// Texts are returned in place, from rec. Dates are formatted into one static buffer, so the next
// date call overwrites the earlier result and the function is not for concurrent use. A null
// record gives an empty text, but an unknown id or an integer field such as Gender gives null,
// which callers must check for.
const char* OlAddrUtil::GetCommonFieldText(const tagOlAddrRec* rec, uint32_t id) {
    static char dateText[64];
    if (!rec) return "";
    const FieldRow* r = RowOf(id);
    if (!r) return nullptr;
    switch (r->slot) {
    case Slot::Text:
        return TextSlot(rec, r->offset);
    case Slot::Date: {
        double date = 0;
        std::memcpy(&date, reinterpret_cast<const char*>(rec) + r->offset, sizeof date);
        dateText[0] = '\0';
        CxDateTime(date).GetDateText(dateText, sizeof dateText);
        return dateText;
    }
    case Slot::Int:
        break;
    }
    return nullptr;
}

const char* OlAddrUtil::GetPropertyName(uint32_t id) {
    // These ids have names but no row, so the other lookups by id do not find them.
    switch (id) {
    case 0:
        return "None";
    case 24:
        return "Email1AddressType";
    case 27:
        return "Email2AddressType";
    case 30:
        return "Email3AddressType";
    default:
        break;
    }
    const FieldRow* r = RowOf(id);
    return r ? r->property : "";
}

// ---- Items -----------------------------------------------------------------------

bool OlAddrUtil::ReadItem(CDispCmd* item, tagOlAddrRec* rec) {
    if (!item || !rec) return false;
    // The entry id and, below, the two timestamps are read outside the property list because
    // WriteItem does not send them back.
    qb::outlook::ReadText(*item, u"EntryID", rec->szEntryID);
    for (const PropSlot& p : ItemProps()) {
        char* slot = TextSlot(rec, p.offset);
        switch (p.slot) {
        case Slot::Text:
            item->GetPropString(p.property, slot, static_cast<unsigned>(p.size));
            break;
        case Slot::Date:
            qb::outlook::ReadDate(*item, p.property, *reinterpret_cast<double*>(slot));
            break;
        case Slot::Int:
            qb::outlook::ReadInt(*item, p.property, *reinterpret_cast<int32_t*>(slot));
            break;
        }
    }
    qb::outlook::ReadDate(*item, u"CreationTime", rec->dtCreationTime);
    qb::outlook::ReadDate(*item, u"LastModificationTime", rec->dtLastModificationTime);
    // Its result is ignored: a contact whose user properties cannot be read still counts as read.
    ReadUserProperties(item, rec);
    return true;
}

bool OlAddrUtil::WriteItem(CDispCmd* item, const tagOlAddrRec* rec) {
    if (!item || !rec) return false;
    for (const PropSlot& p : ItemProps()) {
        const char* slot = TextSlot(rec, p.offset);
        switch (p.slot) {
        case Slot::Text: {
            // The length is bounded by the slot, and the std::string copy supplies a terminator
            // even when the slot is filled to its last byte. Empty slots are passed on as well,
            // not skipped.
            std::string_view text(slot, strnlen(slot, p.size));
            item->SetPropString(p.property, std::string(text).c_str());
            break;
        }
        case Slot::Date:
            item->SetPropDate(p.property, *reinterpret_cast<const double*>(slot));
            break;
        case Slot::Int:
            item->SetPropInt(p.property, *reinterpret_cast<const int32_t*>(slot));
            break;
        }
    }
    // Has to come before SaveItem, since Outlook keeps changes to an item only once it is saved.
    // Failures of single properties do not reach the caller; the result is that of the save.
    WriteUserProperties(item, rec);
    return qb::outlook::SaveItem(*item);
}

bool OlAddrUtil::ReadUserProperties(CDispCmd* item, tagOlAddrRec* rec) {
    if (!item || !rec) return false;
    std::unique_ptr<CDispCmd> props;
    HRESULT hr = S_OK;
    if (!qb::outlook::GetObject(*item, u"UserProperties", &props, &hr)) {
        QB_LOG(0, "Failed to get the \"UserProperties\" of contact item, hr=0x%x.", static_cast<unsigned>(hr));
        return false;
    }
    int32_t count = 0;
    int rc = props->GetPropInt(u"Count", &count);
    if (rc != 0) {
        QB_LOG(0, "Failed to get the \"Count\" property of UserProperties collection, hr=0x%x",
               static_cast<unsigned>(rc));
        return false;
    }
    // Reads no more than the record has room for. Slots beyond the collection's count are not
    // touched and keep what the caller left in them.
    for (int32_t i = 0; i < count && i < kOlUserProps; ++i) {
        // Outlook collections count from 1, so slot 0 is item 1. The argument refers to this
        // variable by address, so it must outlive the call.
        LONG position = i + 1;
        VARIANT arg;
        VariantInit(&arg);
        arg.vt = VT_I4 | VT_BYREF;
        arg.plVal = &position;
        std::unique_ptr<CDispCmd> prop;
        if (!qb::outlook::CallObject(*props, u"Item", &arg, 1, &prop, &hr)) {
            QB_LOG(0, "One user defined property is not loaded correctly, hr=0x%x", static_cast<unsigned>(hr));
            // Ends the reading, but the function still returns true with the properties loaded so
            // far.
            break;
        }
        rc = prop->GetPropString(u"Name", rec->szUserPropName[i], sizeof rec->szUserPropName[i]);
        if (rc < 0) QB_LOG(0, "Failed to get the name of user defined property. hr=0x%x", static_cast<unsigned>(rc));
        prop->GetPropString(u"Value", rec->szUserPropValue[i], sizeof rec->szUserPropValue[i]);
    }
    return true;
}

bool OlAddrUtil::WriteUserProperties(CDispCmd* item, const tagOlAddrRec* rec) {
    if (!item || !rec) return false;
    bool any = false;
    // Without a name or value in some slot there is nothing to write, and the collection is not
    // even fetched.
    for (int i = 0; i < kOlUserProps && !any; ++i) any = rec->szUserPropName[i][0] || rec->szUserPropValue[i][0];
    if (!any) return true;
    std::unique_ptr<CDispCmd> props;
    HRESULT hr = S_OK;
    if (!qb::outlook::GetObject(*item, u"UserProperties", &props, &hr)) {
        QB_LOG(0, "Failed to get the \"UserProperties\" of contact item, hr=0x%x.", static_cast<unsigned>(hr));
        return false;
    }
    for (int i = 0; i < kOlUserProps; ++i) {
        const char* value = rec->szUserPropValue[i];
        // A slot with neither name nor value is passed over, which leaves an existing Outlook
        // property as it is. A name with an empty value does go through and sets that property to
        // an empty text.
        if (!rec->szUserPropName[i][0] && !value[0]) continue;
        char name[64];
        // The record's own name wins; the label set through SetMappedCustomLabel serves only when
        // that name is empty.
        qb::CopyText(name, rec->szUserPropName[i][0] ? rec->szUserPropName[i] : m_szCustomLabel[i]);
        std::unique_ptr<CDispCmd> prop;
        VARIANT find = Bstr255(name);
        // Looking the name up first makes a repeated write update the existing property; Add runs
        // only when nothing is found.
        bool found = qb::outlook::CallObject(*props, u"Find", &find, 1, &prop);
        VariantClear(&find);
        if (!found) {
            // The arguments stand in reverse, as IDispatch expects them: args[3] is the first
            // parameter, the name, and args[0] the last.
            VARIANT args[4];
            for (VARIANT& a : args) VariantInit(&a);
            args[0].vt = VT_I4;  // display format: text
            args[0].lVal = 1;
            args[1].vt = VT_BOOL;  // not added to the folder's fields
            args[1].boolVal = VARIANT_FALSE;
            args[2].vt = VT_I4;  // a text property
            args[2].lVal = 1;
            args[3] = Bstr255(name);
            bool added = qb::outlook::CallObject(*props, u"Add", args, 4, &prop, &hr);
            VariantClear(&args[3]);
            if (!added) {
                QB_LOG(0, "Failed to add the user property. hr=0x%x", static_cast<unsigned>(hr));
                // One property that cannot be added does not stop the others, and the function
                // still returns true.
                continue;
            }
        }
        hr = prop->SetPropString(u"Value", value);
        if (FAILED(hr)) QB_LOG(0, "Failed to set the value of user property. hr=0x%x", static_cast<unsigned>(hr));
    }
    return true;
}

// ---- Conversion ---------------------------------------------------------------------

bool OlAddrUtil::FromCommRec(const tagCommAddrRec* comm, tagOlAddrRec* rec) {
    if (!comm || !rec) return false;
    for (const FieldRow& r : kRows) {
        char* slot = TextSlot(rec, r.offset);
        if (r.common > 0 && r.slot == Slot::Text) {
            int capacity = 0;
            const char* text = CommAddrMgr::FieldTextOf(comm, r.common, &capacity);
            if (!text) continue;
            // The last two arguments are the characters each side can hold, one less than its size
            // because of the terminator.
            qb::outlook::MergeText(slot, r.size, text, static_cast<size_t>(capacity), r.size - 1,
                                   static_cast<size_t>(capacity) - 1);
        } else if (r.common <= kWorkPOBox && r.common >= kOtherPOBox) {
            // The P/O box goes this way only; ToCommRec skips the negative codes.
            const tagCommAddress& block = comm->Address[POBoxBlock(r.common)];
            qb::CopyText(slot, r.size, std::string_view(block.szPOBox, strnlen(block.szPOBox, sizeof block.szPOBox)));
        }
    }
    rec->dtAnniversary = comm->dtAnniversary;
    rec->dtBirthday = comm->dtBirthday;
    // The common prefix travels in the Outlook Initials slot, and ToCommRec takes it back from
    // there.
    qb::outlook::MergeText(rec->szInitials, comm->szPrefix, sizeof rec->szInitials - 1, sizeof comm->szPrefix - 1);
    for (int i = 0; i < kOlUserProps; ++i) {
        qb::CopyText(rec->szUserPropName[i], std::string_view(comm->szCustomLabel[i], strnlen(comm->szCustomLabel[i], 64)));
        qb::CopyText(rec->szUserPropValue[i], std::string_view(comm->szCustom[i], strnlen(comm->szCustom[i], 64)));
        // A mapped text replaces the plain custom text just copied: with "A" in szCustom and "B"
        // in szMappedCustom the value becomes "B". An empty mapped text leaves "A".
        if (comm->szMappedCustom[i][0]) {
            qb::CopyText(rec->szUserPropValue[i],
                         std::string_view(comm->szMappedCustom[i], strnlen(comm->szMappedCustom[i], 64)));
        }
    }
    return true;
}

bool OlAddrUtil::ToCommRec(const tagOlAddrRec* rec, tagCommAddrRec* comm) {
    if (!comm || !rec) return false;
    for (const FieldRow& r : kRows) {
        // The item flag is not tested, so the Suffix slot is converted although it is not a
        // ContactItem property.
        if (r.common <= 0 || r.slot != Slot::Text) continue;
        int capacity = 0;
        char* field = CommText(comm, r.common, &capacity);
        if (!field) continue;
        const char* slot = TextSlot(rec, r.offset);
        // Unlike the merge in the other direction, this replaces the common text with what the
        // slot holds, even when the slot is empty.
        qb::CopyText(field, static_cast<size_t>(capacity), std::string_view(slot, strnlen(slot, r.size)));
    }
    comm->dtAnniversary = rec->dtAnniversary;
    comm->dtBirthday = rec->dtBirthday;
    qb::CopyText(comm->szPrefix, std::string_view(rec->szInitials, strnlen(rec->szInitials, sizeof rec->szInitials)));
    comm->dtCreationTime = rec->dtCreationTime;
    comm->dtLastModificationTime = rec->dtLastModificationTime;
    for (int i = 0; i < kOlUserProps; ++i) {
        qb::CopyText(comm->szCustomLabel[i], std::string_view(rec->szUserPropName[i], strnlen(rec->szUserPropName[i], 64)));
        qb::CopyText(comm->szCustom[i], std::string_view(rec->szUserPropValue[i], strnlen(rec->szUserPropValue[i], 64)));
    }
    // Custom slots mapped to an Outlook text field carry that field's text.
    tagOlAddrRec* source = const_cast<tagOlAddrRec*>(rec);  // read only below
    for (int i = 0; i < kOlUserProps; ++i) {
        const FieldRow* r = g_mappedCustom[i] ? RowOf(g_mappedCustom[i]) : nullptr;
        // An unmapped slot, an unknown id, a date or integer field, or a slot with room for the
        // terminator alone leaves szMappedCustom as the caller passed it.
        if (!r || RowType(*r) != kFieldText || r->size <= 1) continue;
        int size = 0;
        const char* text = static_cast<const char*>(GetCommonFieldBuffer(source, g_mappedCustom[i], &size));
        qb::CopyText(comm->szMappedCustom[i], std::string_view(text, strnlen(text, static_cast<size_t>(size))));
    }
    comm->nSourceType = kSourceOutlook;
    return true;
}
