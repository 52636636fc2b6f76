#include "common/google/records/CxGRecords.h"

namespace qb::google {
namespace {

using qb::agent::FieldDef;
using qb::agent::InFileOrder;
using qb::agent::Layout;
using qb::agent::MinBytes;

#define F(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxGAddrRec, member, property, converted)
#define R(pos, member, property, converted) QB_AGENT_ARRAY(pos, tagCxGAddrRec, member, property, converted)
constexpr FieldDef kAddrFields[] = {
    F(1, nReserved, "", false),
    F(2, nState, "", false),
    F(3, nAction, "", false),
    F(4, szFirstName, "FirstName", true),
    F(5, szMiddleName, "MiddleName", true),
    F(6, szLastName, "LastName", true),
    F(7, szDisplayName, "DisplayName", true),
    F(8, szNickName, "NickName", true),
    F(9, szCompanyName, "CompanyName", true),
    F(10, szJobTitle, "JobTitle", true),
    R(11, nEmailType, "EmailType", true),
    R(12, szEmail, "Email", true),
    F(13, szPrimaryEmail, "PrimaryEmail", true),
    R(14, nAddrType, "AddressType", true),
    R(15, szAddrFormatted, "FormattedAddress", false),
    R(16, szAddrCity, "City", true),
    R(17, szAddrState, "Region", true),
    R(18, szAddrCountry, "Country", true),
    R(19, szAddrPostal, "PostalCode", true),
    R(20, szAddrStreet, "Street", true),
    R(21, szAddrPOBox, "POBox", true),
    R(22, szAddrNeighborhood, "Neighborhood", true),
    R(23, nPhoneType, "PhoneType", true),
    R(24, szPhone, "Phone", true),
    F(25, szPrimaryPhone, "PrimaryPhone", true),
    R(26, nWebType, "WebsiteType", false),
    R(27, szWeb, "Website", false),
    F(28, szPrimaryWeb, "PrimaryWebsite", false),
    R(29, nIMType, "IMType", true),
    R(30, szIM, "IM", true),
    F(31, szPrimaryIM, "PrimaryIM", false),
    R(32, szCustomLabel, "CustomLabel", true),
    R(33, szCustomValue, "CustomValue", true),
    R(34, nDateType, "DateType", true),
    R(35, dtDate, "Date", true),
    R(36, nRelationType, "RelationType", true),
    R(37, szRelation, "Relation", true),
    F(38, szAgentText, "AgentText", false),
    F(39, szNote, "Note", true),
    F(40, szCategory, "Category", true),
    F(41, dtCreationTime, "CreationTime", false),
    F(42, dtLastModificationTime, "LastModificationTime", false),
};
#undef F
#undef R

#define T(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxGTaskRec, member, property, converted)
constexpr FieldDef kTaskFields[] = {
    T(1, nReserved, "", false),
    T(2, nState, "", false),
    T(3, nAction, "", false),
    T(4, szTitle, "Title", true),
    T(5, dtDueDate, "Due", true),
    T(6, nPriority, "Priority", true),
    T(7, nCompleted, "Completed", true),
    T(8, szNotes, "Notes", true),
    T(9, dtCreationTime, "CreationTime", false),
    T(10, dtLastModificationTime, "LastModificationTime", false),
};
#undef T

#define N(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxGNoteRec, member, property, converted)
constexpr FieldDef kNoteFields[] = {
    N(1, nReserved, "", false),
    N(2, nState, "", false),
    N(3, nAction, "", false),
    N(4, szTitle, "Title", true),
    N(5, szBody, "Body", true),
    N(6, dtCreationTime, "CreationTime", false),
    N(7, dtLastModificationTime, "LastModificationTime", false),
};
#undef N

template <size_t N>
constexpr uint32_t Rows(const FieldDef (&)[N]) {
    return static_cast<uint32_t>(N);
}

static_assert(InFileOrder(kAddrFields) && Rows(kAddrFields) == 42);
static_assert(InFileOrder(kTaskFields) && Rows(kTaskFields) == 10);
static_assert(InFileOrder(kNoteFields) && Rows(kNoteFields) == 7);

const Layout kAddr{"Contacts", kAddrFields, Rows(kAddrFields), sizeof(tagCxGAddrRec), MinBytes(kAddrFields)};
const Layout kTask{"Tasks", kTaskFields, Rows(kTaskFields), sizeof(tagCxGTaskRec), MinBytes(kTaskFields)};
const Layout kNote{"Notes", kNoteFields, Rows(kNoteFields), sizeof(tagCxGNoteRec), MinBytes(kNoteFields)};

}  // namespace

const Layout& AddrLayout() { return kAddr; }
const Layout& TaskLayout() { return kTask; }
const Layout& NoteLayout() { return kNote; }

}  // namespace qb::google
