/*
 * Converts contacts between the common record and the Google record, and gives access to Google
 * fields by numeric id. The table kRows describes each field; RowOf finds a row by id, and ValueOf
 * turns the row into a pointer inside a record, claiming a typed slot on request. Both conversions
 * are built on these helpers, as are the field functions of CxGAddrUtil. The custom field mapping
 * is static and shared by all CxGAddrUtil objects: its ids steer ToCommRec and its labels steer
 * FromCommRec. Constructing a CxGAddrUtil clears the ids, so the mapping has to be set after that.
 */
#include "common/google/CxGContact.h"

#include <cstring>
#include <string_view>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/CxDebugUtil.h"
#include "common/model/CommRecords.h"
#include "platform/win/strutil.h"

// Field id mapped to each custom slot; 0 means unmapped, since RowOf finds no row for it.
int32_t CxGAddrUtil::m_dwMappedCustomIDs[10] = {};
// Default labels, one per custom slot, used by FromCommRec for a value that arrives without a
// label. The constructor does not clear them.
char CxGAddrUtil::m_szCustomLabels[10][64] = {};

namespace {

// Where a field id lives in the Google contact record.
enum class Place : uint8_t {
    // In the typed groups arg is a type code that must be searched for among the slots; for names
    // and custom fields it is a direct index.
    Name,          // arg: 0 first .. 6 job title
    Email,         // arg: type code
    PrimaryEmail,
    Address,       // arg: type code, part: component
    Phone,         // arg: type code
    PrimaryPhone,
    Web,           // arg: type code
    PrimaryWeb,
    IM,            // arg: type code
    PrimaryIM,
    CustomLabel,   // arg: slot
    CustomValue,   // arg: slot
    Date,          // arg: type code
    Relation,      // arg: type code
    Note,
    Created,
    Modified
};

// Address components.
enum : int32_t { kFormatted, kCity, kRegion, kCountry, kPostal, kStreet, kPOBox, kNeighborhood };

// One field of the Google contact: what callers are told about it (id, name, type, size) and where
// ValueOf finds it (place, arg, part).
struct Row {
    int32_t id;
    const char* name;
    int32_t type;  // kFieldText or kFieldDate
    // Size in bytes of the field. PutField hands it to the copy as the room in the target, so it
    // must never exceed the real size of the record member.
    int32_t size;
    Place place;
    int32_t arg;
    // Read for Place::Address alone, where it picks the component; 0 elsewhere.
    int32_t part;
};

constexpr int32_t T = kFieldText;
constexpr int32_t D = kFieldDate;

// The order here is the sequence the BySeq functions expose. Ids rise but skip 89, so position and
// id drift apart at the end: position 87 holds id 88, position 88 holds id 90.
constexpr Row kRows[] = {
    {1, "First Name", T, 64, Place::Name, 0, 0},
    {2, "Middle Name", T, 64, Place::Name, 1, 0},
    {3, "Last Name", T, 64, Place::Name, 2, 0},
    {4, "Display Name", T, 64, Place::Name, 3, 0},
    {5, "Nick Name", T, 64, Place::Name, 4, 0},
    {6, "Company Name", T, 64, Place::Name, 5, 0},
    {7, "Job Title", T, 64, Place::Name, 6, 0},
    {8, "Email(Home)", T, 64, Place::Email, GAPP_EMAIL_HOME, 0},
    {9, "Email(Work)", T, 64, Place::Email, GAPP_EMAIL_WORK, 0},
    {10, "Email(Other)", T, 64, Place::Email, GAPP_EMAIL_OTHER, 0},
    {11, "Email(Primary)", T, 64, Place::PrimaryEmail, 0, 0},
    {12, "Address(Home)", T, 256, Place::Address, GAPP_ADDR_HOME, kFormatted},
    {13, "Address(Work)", T, 256, Place::Address, GAPP_ADDR_WORK, kFormatted},
    {14, "Address(Other)", T, 256, Place::Address, GAPP_ADDR_OTHER, kFormatted},
    {15, "City(Home)", T, 32, Place::Address, GAPP_ADDR_HOME, kCity},
    {16, "City(Work)", T, 32, Place::Address, GAPP_ADDR_WORK, kCity},
    {17, "City(Other)", T, 32, Place::Address, GAPP_ADDR_OTHER, kCity},
    {18, "State(Home)", T, 16, Place::Address, GAPP_ADDR_HOME, kRegion},
    {19, "State(Work)", T, 16, Place::Address, GAPP_ADDR_WORK, kRegion},
    {20, "State(Other)", T, 16, Place::Address, GAPP_ADDR_OTHER, kRegion},
    {21, "Country(Home)", T, 16, Place::Address, GAPP_ADDR_HOME, kCountry},
    {22, "Country(Work)", T, 16, Place::Address, GAPP_ADDR_WORK, kCountry},
    {23, "Country(Other)", T, 16, Place::Address, GAPP_ADDR_OTHER, kCountry},
    {24, "Postal(Home)", T, 32, Place::Address, GAPP_ADDR_HOME, kPostal},
    {25, "Postal(Work)", T, 32, Place::Address, GAPP_ADDR_WORK, kPostal},
    {26, "Postal(Other)", T, 32, Place::Address, GAPP_ADDR_OTHER, kPostal},
    {27, "Street(Home)", T, 128, Place::Address, GAPP_ADDR_HOME, kStreet},
    {28, "Street(Work)", T, 128, Place::Address, GAPP_ADDR_WORK, kStreet},
    {29, "Street(Other)", T, 128, Place::Address, GAPP_ADDR_OTHER, kStreet},
    {30, "P.O.Box(Home)", T, 32, Place::Address, GAPP_ADDR_HOME, kPOBox},
    {31, "P.O.Box(Work)", T, 32, Place::Address, GAPP_ADDR_WORK, kPOBox},
    {32, "P.O.Box(Other)", T, 32, Place::Address, GAPP_ADDR_OTHER, kPOBox},
    {33, "Neighborhood(Home)", T, 64, Place::Address, GAPP_ADDR_HOME, kNeighborhood},
    {34, "Neighborhood(Work)", T, 64, Place::Address, GAPP_ADDR_WORK, kNeighborhood},
    {35, "Neighborhood(Other)", T, 64, Place::Address, GAPP_ADDR_OTHER, kNeighborhood},
    {36, "Phone(Home)", T, 32, Place::Phone, GAPP_PHONE_HOME, 0},
    {37, "Phone(Work)", T, 32, Place::Phone, GAPP_PHONE_WORK, 0},
    {38, "Phone(Mobile)", T, 32, Place::Phone, GAPP_PHONE_MOBILE, 0},
    {39, "Fax(Home)", T, 32, Place::Phone, GAPP_PHONE_HOME_FAX, 0},
    {40, "Fax(Work)", T, 32, Place::Phone, GAPP_PHONE_WORK_FAX, 0},
    {41, "Pager", T, 32, Place::Phone, GAPP_PHONE_PAGER, 0},
    {42, "Phone(Other)", T, 32, Place::Phone, GAPP_PHONE_OTHER, 0},
    {43, "Phone(Primary)", T, 32, Place::PrimaryPhone, 0, 0},
    {44, "Web Site(Home)", T, 256, Place::Web, GAPP_WEB_HOME, 0},
    {45, "Web Site(Work)", T, 256, Place::Web, GAPP_WEB_WORK, 0},
    {46, "Home Page", T, 256, Place::Web, GAPP_WEB_HOME_PAGE, 0},
    {47, "FTP", T, 256, Place::Web, GAPP_WEB_FTP, 0},
    {48, "Blog", T, 256, Place::Web, GAPP_WEB_BLOG, 0},
    {49, "Profile", T, 256, Place::Web, GAPP_WEB_PROFILE, 0},
    {50, "Web Site(Other)", T, 256, Place::Web, GAPP_WEB_OTHER, 0},
    {51, "Web Site(Primary)", T, 256, Place::PrimaryWeb, 0, 0},
    {52, "IM(GTalk)", T, 64, Place::IM, GAPP_IM_GTALK, 0},
    {53, "IM(AIM)", T, 64, Place::IM, GAPP_IM_AIM, 0},
    {54, "IM(Yahoo)", T, 64, Place::IM, GAPP_IM_YAHOO, 0},
    {55, "IM(Skype)", T, 64, Place::IM, GAPP_IM_SKYPE, 0},
    {56, "IM(QQ)", T, 64, Place::IM, GAPP_IM_QQ, 0},
    {57, "IM(MSN)", T, 64, Place::IM, GAPP_IM_MSN, 0},
    {58, "IM(ICQ)", T, 64, Place::IM, GAPP_IM_ICQ, 0},
    {59, "IM(Jabber)", T, 64, Place::IM, GAPP_IM_JABBER, 0},
    {60, "IM(Primary)", T, 64, Place::PrimaryIM, 0, 0},
    {61, "Custom Label 1", T, 64, Place::CustomLabel, 0, 0},
    {62, "Custom Label 2", T, 64, Place::CustomLabel, 1, 0},
    {63, "Custom Label 3", T, 64, Place::CustomLabel, 2, 0},
    {64, "Custom Label 4", T, 64, Place::CustomLabel, 3, 0},
    {65, "Custom Label 5", T, 64, Place::CustomLabel, 4, 0},
    {66, "Custom Label 6", T, 64, Place::CustomLabel, 5, 0},
    {67, "Custom Label 7", T, 64, Place::CustomLabel, 6, 0},
    {68, "Custom Label 8", T, 64, Place::CustomLabel, 7, 0},
    {69, "Custom Label 9", T, 64, Place::CustomLabel, 8, 0},
    {70, "Custom Label 10", T, 64, Place::CustomLabel, 9, 0},
    {71, "Custom Field 1", T, 64, Place::CustomValue, 0, 0},
    {72, "Custom Field 2", T, 64, Place::CustomValue, 1, 0},
    {73, "Custom Field 3", T, 64, Place::CustomValue, 2, 0},
    {74, "Custom Field 4", T, 64, Place::CustomValue, 3, 0},
    {75, "Custom Field 5", T, 64, Place::CustomValue, 4, 0},
    {76, "Custom Field 6", T, 64, Place::CustomValue, 5, 0},
    {77, "Custom Field 7", T, 64, Place::CustomValue, 6, 0},
    {78, "Custom Field 8", T, 64, Place::CustomValue, 7, 0},
    {79, "Custom Field 9", T, 64, Place::CustomValue, 8, 0},
    {80, "Custom Field 10", T, 64, Place::CustomValue, 9, 0},
    {81, "Birthday", D, 8, Place::Date, GAPP_DATE_BIRTHDAY, 0},
    {82, "Anniversary", D, 8, Place::Date, GAPP_DATE_ANNIVERSARY, 0},
    {83, "Date(Other)", D, 8, Place::Date, GAPP_DATE_OTHER, 0},
    {84, "Spouse", T, 64, Place::Relation, GAPP_REL_SPOUSE, 0},
    {85, "Mother", T, 64, Place::Relation, GAPP_REL_MOTHER, 0},
    {86, "Father", T, 64, Place::Relation, GAPP_REL_FATHER, 0},
    {87, "Manager", T, 64, Place::Relation, GAPP_REL_MANAGER, 0},
    {88, "Assistant", T, 64, Place::Relation, GAPP_REL_ASSISTANT, 0},
    {90, "Note", T, 10240, Place::Note, 0, 0},
    {91, "Creation Time", D, 8, Place::Created, 0, 0},
    {92, "Last Modification Time", D, 8, Place::Modified, 0, 0},
};
constexpr int32_t kRowCount = static_cast<int32_t>(sizeof kRows / sizeof kRows[0]);
// Ids 1 to 88 plus 90, 91 and 92 make 91 rows; a row added or lost by accident stops the build.
static_assert(kRowCount == 91);

// The row of each id, by id.
struct RowIndex {
    // Sized for the highest id, 92, plus one. Entries 0 and 89 stay null.
    const Row* rows[93] = {};
    constexpr RowIndex() {
        // Runs at compile time, so an id above 92 fails the build as an access outside the array.
        // A duplicate id would compile, and the later row would win.
        for (const Row& r : kRows) rows[r.id] = &r;
    }
};
constexpr RowIndex kRowIndex;

// Null for 0, negative ids, 89 and anything from 93 up. The limit 93 must grow together with the
// array in RowIndex.
const Row* RowOf(int32_t id) { return id > 0 && id < 93 ? kRowIndex.rows[id] : nullptr; }

// The slot of a type in a typed group: the first slot holding the type;
// with claim, else the first free one; -1 when there is none.
int SlotOf(int32_t* types, int slots, int32_t type, bool claim) {
    // The whole group is searched before anything is claimed; otherwise a type sitting behind a
    // free slot would be entered twice. When a type does occur twice, the first slot is used.
    for (int i = 0; i < slots; ++i) {
        if (types[i] == type) return i;
    }
    if (!claim) return -1;
    for (int i = 0; i < slots; ++i) {
        // Type 0 marks a free slot. The type is written at once, before any value, so claiming
        // already changes the record.
        if (types[i] == 0) {
            types[i] = type;
            return i;
        }
    }
    // The group is full and the type is not in it; callers drop the value.
    return -1;
}

// The components are parallel arrays, so one slot number addresses all parts of the same address.
// The default branch serves kNeighborhood.
char* AddressPart(tagCxGAddrRec& r, int slot, int32_t part) {
    switch (part) {
    case kFormatted:
        return r.szAddrFormatted[slot];
    case kCity:
        return r.szAddrCity[slot];
    case kRegion:
        return r.szAddrState[slot];
    case kCountry:
        return r.szAddrCountry[slot];
    case kPostal:
        return r.szAddrPostal[slot];
    case kStreet:
        return r.szAddrStreet[slot];
    case kPOBox:
        return r.szAddrPOBox[slot];
    default:
        return r.szAddrNeighborhood[slot];
    }
}

// The value of a row in a record (text or date); null when absent (reading)
// or when its group is full (claiming).
void* ValueOf(tagCxGAddrRec& r, const Row& row, bool claim) {
    int slot = -1;
    switch (row.place) {
    case Place::Name: {
        // The order must match arg 0 to 6 in kRows; for example id 6, "Company Name", has arg 5
        // and gets szCompanyName.
        char* names[] = {r.szFirstName,   r.szMiddleName,  r.szLastName, r.szDisplayName,
                         r.szNickName,    r.szCompanyName, r.szJobTitle};
        return names[row.arg];
    }
    case Place::Email:
        // The typed groups share this pattern: find or claim the slot by type code, then return
        // the value at the same index, or null if there is no slot.
        slot = SlotOf(r.nEmailType, kGEmailSlots, row.arg, claim);
        return slot < 0 ? nullptr : r.szEmail[slot];
    case Place::PrimaryEmail:
        return r.szPrimaryEmail;
    case Place::Address:
        slot = SlotOf(r.nAddrType, kGAddrSlots, row.arg, claim);
        return slot < 0 ? nullptr : AddressPart(r, slot, row.part);
    case Place::Phone:
        slot = SlotOf(r.nPhoneType, kGPhoneSlots, row.arg, claim);
        return slot < 0 ? nullptr : r.szPhone[slot];
    case Place::PrimaryPhone:
        return r.szPrimaryPhone;
    case Place::Web:
        slot = SlotOf(r.nWebType, kGWebSlots, row.arg, claim);
        return slot < 0 ? nullptr : r.szWeb[slot];
    case Place::PrimaryWeb:
        return r.szPrimaryWeb;
    case Place::IM:
        slot = SlotOf(r.nIMType, kGIMSlots, row.arg, claim);
        return slot < 0 ? nullptr : r.szIM[slot];
    case Place::PrimaryIM:
        return r.szPrimaryIM;
    case Place::CustomLabel:
        return r.szCustomLabel[row.arg];
    case Place::CustomValue:
        return r.szCustomValue[row.arg];
    case Place::Date:
        slot = SlotOf(r.nDateType, kGDateSlots, row.arg, claim);
        // Points to a date value, not text, so the caller must check the row type before using the
        // pointer.
        return slot < 0 ? nullptr : &r.dtDate[slot];
    case Place::Relation:
        slot = SlotOf(r.nRelationType, kGRelationSlots, row.arg, claim);
        return slot < 0 ? nullptr : r.szRelation[slot];
    case Place::Note:
        return r.szNote;
    case Place::Created:
        return &r.dtCreationTime;
    case Place::Modified:
        return &r.dtLastModificationTime;
    }
    // Each Place returns above, so this is reached only with a value outside the enum.
    return nullptr;
}

// Gives an empty text, never null, for an unknown id, a date field or an absent type. Otherwise
// the pointer leads into the record and lives no longer than it.
const char* TextOf(const tagCxGAddrRec& r, int32_t id) {
    const Row* row = RowOf(id);
    if (!row || row->type != kFieldText) return "";
    // With claim false SlotOf writes nothing, so casting away const does not change the record.
    const void* v = ValueOf(const_cast<tagCxGAddrRec&>(r), *row, false);
    return v ? static_cast<const char*>(v) : "";
}

// Gives 0, which stands for no date throughout this code, for an unknown id, a text field or an
// absent type.
double DateOf(const tagCxGAddrRec& r, int32_t id) {
    const Row* row = RowOf(id);
    if (!row || row->type != kFieldDate) return 0;
    const void* v = ValueOf(const_cast<tagCxGAddrRec&>(r), *row, false);
    double d = 0;
    if (v) std::memcpy(&d, v, sizeof d);
    return d;
}

// Writes a common text into the field of an id: an empty text claims no slot.
template <size_t M>
void PutField(tagCxGAddrRec& r, int32_t id, const char (&src)[M]) {
    // The row is used without a null test, so id must be one from kRows.
    const Row* row = RowOf(id);
    // An empty text claims nothing, but if the type already has a slot, that slot is found and the
    // empty text is still passed on to the copy.
    void* v = ValueOf(r, *row, src[0] != '\0');
    if (v) qb::agent::CopyKeepingCut(static_cast<char*>(v), static_cast<size_t>(row->size), src, M);
}

void PutDate(tagCxGAddrRec& r, int32_t id, double value) {
    // A date of 0 claims no slot, yet it overwrites the date of a slot that already holds this
    // type.
    void* v = ValueOf(r, *RowOf(id), value != 0);
    if (v) std::memcpy(v, &value, sizeof value);
}

// One address of the common record into the Google address of a type.
void PutAddress(tagCxGAddrRec& r, const tagCommAddress& a, int32_t type) {
    // One filled component is enough to claim a slot; a wholly empty address takes none from the
    // other types.
    bool any = a.szStreet[0] || a.szCity[0] || a.szState[0] || a.szPostal[0] || a.szCountry[0] || a.szPOBox[0] ||
               a.szNeighborhood[0];
    int slot = SlotOf(r.nAddrType, kGAddrSlots, type, any);
    // Either the address is empty and its type has no slot, or the group is full. The record stays
    // as it was.
    if (slot < 0) return;
    // The seven components are written one by one; szAddrFormatted is not touched.
    qb::agent::CopyKeepingCut(r.szAddrStreet[slot], a.szStreet);
    qb::agent::CopyKeepingCut(r.szAddrCity[slot], a.szCity);
    qb::agent::CopyKeepingCut(r.szAddrState[slot], a.szState);
    qb::agent::CopyKeepingCut(r.szAddrPostal[slot], a.szPostal);
    qb::agent::CopyKeepingCut(r.szAddrCountry[slot], a.szCountry);
    qb::agent::CopyKeepingCut(r.szAddrPOBox[slot], a.szPOBox);
    qb::agent::CopyKeepingCut(r.szAddrNeighborhood[slot], a.szNeighborhood);
}

void GetAddress(const tagCxGAddrRec& r, tagCommAddress& a, int32_t type) {
    int slot = SlotOf(const_cast<int32_t*>(r.nAddrType), kGAddrSlots, type, false);
    // Without a slot of this type the target address is left as it was, unlike Get, so the caller
    // should pass a cleared one.
    if (slot < 0) return;
    qb::CopyText(a.szStreet, r.szAddrStreet[slot]);
    qb::CopyText(a.szCity, r.szAddrCity[slot]);
    qb::CopyText(a.szState, r.szAddrState[slot]);
    qb::CopyText(a.szPostal, r.szAddrPostal[slot]);
    qb::CopyText(a.szCountry, r.szAddrCountry[slot]);
    qb::CopyText(a.szPOBox, r.szAddrPOBox[slot]);
    qb::CopyText(a.szNeighborhood, r.szAddrNeighborhood[slot]);
}

template <size_t N>
void Get(char (&dst)[N], const tagCxGAddrRec& r, int32_t id) {
    // An absent field arrives as an empty text, so dst does not keep an earlier value.
    qb::CopyText(dst, TextOf(r, id));
}

// Field ids of the Google table.
enum : int32_t {
    // These must agree with the ids in kRows, which nothing checks. Names without a number count
    // on from the one before: kIdPhoneHome is 36, so kIdPhonePrimary is 43.
    kIdFirst = 1, kIdMiddle, kIdLast, kIdDisplay, kIdNick, kIdCompany, kIdJobTitle,
    kIdEmailHome = 8, kIdEmailWork, kIdEmailOther, kIdEmailPrimary,
    kIdPhoneHome = 36, kIdPhoneWork, kIdPhoneMobile, kIdFaxHome, kIdFaxWork, kIdPager, kIdPhoneOther, kIdPhonePrimary,
    kIdIMGTalk = 52, kIdIMMSN = 57,
    kIdBirthday = 81, kIdAnniversary = 82,
    kIdSpouse = 84, kIdManager = 87, kIdAssistant = 88,
    kIdNote = 90, kIdCreated = 91, kIdModified = 92
};

}  // namespace

// Writes into rec without clearing it first, so types already present keep their slots and new
// ones take the free slots in the order of the calls below.
void CxGAddrTraits::FromCommRec(const tagCommAddrRec& comm, tagCxGAddrRec& rec) {
    PutField(rec, kIdFirst, comm.szFirstName);
    PutField(rec, kIdMiddle, comm.szMiddleName);
    PutField(rec, kIdLast, comm.szLastName);
    PutField(rec, kIdDisplay, comm.szDisplayName);
    PutField(rec, kIdNick, comm.szNickName);
    PutField(rec, kIdCompany, comm.szCompany);
    PutField(rec, kIdJobTitle, comm.szTitle);
    // Common e-mail 0 is the work address, 1 home and 2 other; ToCommRec uses the same order, and
    // the two must change together.
    PutField(rec, kIdEmailWork, comm.szEmail[0]);
    PutField(rec, kIdEmailHome, comm.szEmail[1]);
    PutField(rec, kIdEmailOther, comm.szEmail[2]);
    // The first common e-mail also serves as the Google primary address.
    PutField(rec, kIdEmailPrimary, comm.szEmail[0]);
    PutAddress(rec, comm.Address[kAddrWork], GAPP_ADDR_WORK);
    PutAddress(rec, comm.Address[kAddrHome], GAPP_ADDR_HOME);
    PutAddress(rec, comm.Address[kAddrOther], GAPP_ADDR_OTHER);
    PutField(rec, kIdPhoneHome, comm.szHomePhone);
    PutField(rec, kIdPhoneWork, comm.szWorkPhone);
    PutField(rec, kIdPhoneMobile, comm.szMobilePhone);
    PutField(rec, kIdFaxHome, comm.szHomeFax);
    PutField(rec, kIdFaxWork, comm.szWorkFax);
    PutField(rec, kIdPager, comm.szPager);
    PutField(rec, kIdPhoneOther, comm.szOtherPhone);
    PutField(rec, kIdPhonePrimary, comm.szPrimaryPhone);
    // Must follow the phone fields above, as it falls back on the first filled slot. In a new
    // record with just work and mobile numbers, work has claimed slot 0 and becomes the primary.
    if (!rec.szPrimaryPhone[0]) {
        for (int i = 0; i < kGPhoneSlots; ++i) {
            if (rec.szPhone[i][0]) {
                qb::CopyText(rec.szPrimaryPhone, rec.szPhone[i]);
                break;
            }
        }
    }
    PutDate(rec, kIdBirthday, comm.dtBirthday);
    PutDate(rec, kIdAnniversary, comm.dtAnniversary);
    // The common record's two messenger fields stand for GTalk and MSN; the other messenger types
    // in rec are left alone.
    PutField(rec, kIdIMGTalk, comm.szIM1);
    PutField(rec, kIdIMMSN, comm.szIM2);
    PutField(rec, kIdSpouse, comm.szSpouseName);
    PutField(rec, kIdManager, comm.szManagerName);
    PutField(rec, kIdAssistant, comm.szAssistantName);
    for (int i = 0; i < kGCustomSlots; ++i) {
        qb::agent::CopyKeepingCut(rec.szCustomValue[i], comm.szCustom[i]);
        qb::agent::CopyKeepingCut(rec.szCustomLabel[i], comm.szCustomLabel[i]);
    }
    qb::agent::CopyKeepingCut(rec.szNote, comm.szNote);
    qb::agent::CopyKeepingCut(rec.szCategory, comm.szCategory);
    for (int i = 0; i < kGCustomSlots; ++i) {
        // Comes after the plain custom values so that a filled mapped text takes precedence. With
        // szCustom[2] "A" and szMappedCustom[2] "B", a new record ends up with "B"; an empty
        // mapped text leaves "A".
        if (comm.szMappedCustom[i][0]) qb::agent::CopyKeepingCut(rec.szCustomValue[i], comm.szMappedCustom[i]);
    }
    // A custom value without a label gets the slot's default label.
    for (int i = 0; i < kGCustomSlots; ++i) {
        // Has to run last, because the mapped texts may just have filled a slot that was empty. If
        // no default label was set, the label stays empty.
        if (!rec.szCustomLabel[i][0] && rec.szCustomValue[i][0]) {
            qb::CopyText(rec.szCustomLabel[i], CxGAddrUtil::GetMappedCustomLabel(i));
        }
    }
}

void CxGAddrTraits::ToCommRec(const tagCxGAddrRec& rec, tagCommAddrRec& comm) {
    Get(comm.szFirstName, rec, kIdFirst);
    Get(comm.szMiddleName, rec, kIdMiddle);
    Get(comm.szLastName, rec, kIdLast);
    Get(comm.szDisplayName, rec, kIdDisplay);
    Get(comm.szNickName, rec, kIdNick);
    Get(comm.szCompany, rec, kIdCompany);
    Get(comm.szTitle, rec, kIdJobTitle);
    Get(comm.szEmail[0], rec, kIdEmailWork);
    Get(comm.szEmail[1], rec, kIdEmailHome);
    Get(comm.szEmail[2], rec, kIdEmailOther);
    // The primary address stands in only when there is no work address.
    if (!comm.szEmail[0][0]) Get(comm.szEmail[0], rec, kIdEmailPrimary);
    GetAddress(rec, comm.Address[kAddrWork], GAPP_ADDR_WORK);
    GetAddress(rec, comm.Address[kAddrHome], GAPP_ADDR_HOME);
    GetAddress(rec, comm.Address[kAddrOther], GAPP_ADDR_OTHER);
    Get(comm.szHomePhone, rec, kIdPhoneHome);
    Get(comm.szWorkPhone, rec, kIdPhoneWork);
    Get(comm.szMobilePhone, rec, kIdPhoneMobile);
    Get(comm.szHomeFax, rec, kIdFaxHome);
    Get(comm.szWorkFax, rec, kIdFaxWork);
    Get(comm.szPager, rec, kIdPager);
    Get(comm.szOtherPhone, rec, kIdPhoneOther);
    Get(comm.szPrimaryPhone, rec, kIdPhonePrimary);
    comm.dtBirthday = DateOf(rec, kIdBirthday);
    comm.dtAnniversary = DateOf(rec, kIdAnniversary);
    Get(comm.szIM1, rec, kIdIMGTalk);
    Get(comm.szIM2, rec, kIdIMMSN);
    Get(comm.szSpouseName, rec, kIdSpouse);
    Get(comm.szManagerName, rec, kIdManager);
    Get(comm.szAssistantName, rec, kIdAssistant);
    for (int i = 0; i < kGCustomSlots; ++i) {
        qb::CopyText(comm.szCustom[i], rec.szCustomValue[i]);
        qb::CopyText(comm.szCustomLabel[i], rec.szCustomLabel[i]);
    }
    qb::CopyText(comm.szNote, rec.szNote);
    qb::CopyText(comm.szCategory, rec.szCategory);
    for (int i = 0; i < kGCustomSlots; ++i) {
        const Row* row = RowOf(CxGAddrUtil::GetMappedCustomID(i));
        // Unmapped slots and date fields are skipped, leaving szMappedCustom as it was. If slot 0
        // is mapped to id 47, for example, the FTP text goes to szMappedCustom[0].
        if (row && row->type == kFieldText && row->size > 1) qb::CopyText(comm.szMappedCustom[i], TextOf(rec, row->id));
    }
    // These two times travel only in this direction; FromCommRec does not write them.
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSourceType = kSourceGoogle;
}

// Explicit instantiation compiles the members of the connector template for the contact traits in
// this unit.
template class CxAgentConnector<CxGAddrTraits>;

// The ids are static, so each new object wipes the mapping for all existing ones too. Call
// SetMappedCustomID after construction.
CxGAddrUtil::CxGAddrUtil() { std::memset(m_dwMappedCustomIDs, 0, sizeof m_dwMappedCustomIDs); }

bool CxGAddrUtil::ToCommRec(const tagCxGAddrRec* rec, tagCommAddrRec* comm) {
    // The qualified name selects the base class function; without it the call would come back to
    // this one.
    if (rec && comm) return CxAgentConnector::ToCommRec(rec, comm);
    QB_LOG(0, "Invalid parameter to convert Google Contact record to Common Contact record.");
    return false;
}

// Valid positions for the BySeq functions run from 0 to this count minus one, that is 0 to 90.
int32_t CxGAddrUtil::GetFieldCount() { return kRowCount; }

int32_t CxGAddrUtil::GetCommonFieldIDBySeq(int32_t row) {
    // Returns 0 outside the table, which is no valid field id.
    return row >= 0 && row < kRowCount ? kRows[row].id : 0;
}

const char* CxGAddrUtil::GetCommonFieldNameBySeq(int32_t row) {
    // Outside the table the caller gets a printable text instead of null.
    return row >= 0 && row < kRowCount ? kRows[row].name : "N/A";
}

namespace {

bool CopyRow(const Row& row, tagCommFieldInfo* info) {
    if (!info) return false;
    // Zeroed first, so that whatever is not set below has a defined value. A null info has already
    // returned false.
    std::memset(info, 0, sizeof *info);
    info->nID = row.id;
    qb::CopyText(info->szName, row.name);
    info->nType = row.type;
    info->nSize = row.size;
    return true;
}

}  // namespace

bool CxGAddrUtil::GetCommonFieldInfoBySeq(int32_t row, tagCommFieldInfo* info) {
    // The range is tested before kRows is indexed; on failure info is not written.
    return row >= 0 && row < kRowCount && CopyRow(kRows[row], info);
}

bool CxGAddrUtil::GetCommonFieldInfoByID(int32_t id, tagCommFieldInfo* info) {
    // Takes an id, not a position: id 90 is valid here and finds the row at position 88, while id
    // 89 fails.
    const Row* row = RowOf(id);
    return row && CopyRow(*row, info);
}

void* CxGAddrUtil::GetFieldBuffer(tagCxGAddrRec* rec, int32_t id, int32_t* size) {
    const Row* row = rec ? RowOf(id) : nullptr;
    // Claims a slot even if the caller then writes nothing. Asking for id 52 in a record without
    // GTalk enters that type in a free messenger slot, so use GetFieldText for mere reading.
    void* v = row ? ValueOf(*rec, *row, true) : nullptr;
    // Size is 0 whenever the result is null: for a null record, an unknown id or a full group. For
    // a date it is 8, the bytes of a double.
    if (size) *size = v ? row->size : 0;
    return v;
}

const char* CxGAddrUtil::GetFieldText(const tagCxGAddrRec* rec, int32_t id) {
    // Holds date texts and the empty result, one buffer per thread. Such a result lasts until the
    // next call on the same thread.
    thread_local char buffer[1024];
    buffer[0] = '\0';
    const Row* row = rec ? RowOf(id) : nullptr;
    if (!row) return buffer;
    // Text is returned straight from the record and is not cut to the buffer, so it is valid only
    // while the record exists unchanged.
    if (row->type == kFieldText) return TextOf(*rec, id);
    double value = DateOf(*rec, id);
    // No date gives an empty text rather than the text of day zero.
    if (value == 0) return buffer;
    CxDateTime date(value);
    // The two record times are shown with the time of day; birthday, anniversary and other dates
    // as a date alone.
    if (row->place == Place::Created || row->place == Place::Modified) {
        date.GetDateTimeText(buffer, sizeof buffer);
    } else {
        date.GetDateText(buffer, sizeof buffer);
    }
    return buffer;
}

bool CxGAddrUtil::SetMappedCustomID(int32_t index, int32_t fieldId) {
    if (index < 0 || index > 9) return false;
    // The field id is not checked here. An unknown one, or that of a date field, is accepted and
    // later skipped by ToCommRec; 0 removes the mapping.
    m_dwMappedCustomIDs[index] = fieldId;
    return true;
}

int32_t CxGAddrUtil::GetMappedCustomID(int32_t index) { return index >= 0 && index <= 9 ? m_dwMappedCustomIDs[index] : 0; }

bool CxGAddrUtil::SetMappedCustomLabel(int32_t index, const char* label) {
    // Null and empty labels are refused, so a label once set can be replaced but not emptied
    // through this call.
    if (index < 0 || index > 9 || !label || !*label) return false;
    qb::CopyText(m_szCustomLabels[index], label);
    return true;
}

const char* CxGAddrUtil::GetMappedCustomLabel(int32_t index) {
    // Points into the shared table, so a later SetMappedCustomLabel for the same slot changes the
    // text the caller holds.
    return index >= 0 && index <= 9 ? m_szCustomLabels[index] : "";
}
