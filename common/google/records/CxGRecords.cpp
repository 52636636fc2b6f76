/*
 * Describes the Google records field by field for the layout engine of the agent exchange. Each
 * table lists a record's members in file order with a position, a property name and a converted
 * flag, and the asserts check the tables at compile time. A Layout then joins a table with its
 * title, row count, record size and least size in the file. The accessors at the end hand out
 * these constant layouts, which are the sole way to reach them from other units.
 */
#include "common/google/records/CxGRecords.h"

namespace qb::google {
namespace {

using qb::agent::FieldDef;
using qb::agent::InFileOrder;
using qb::agent::Layout;
using qb::agent::MinBytes;

// F describes a member that holds one value or one text, R a member with several slots. Using the
// wrong one would describe the member with the wrong shape.
#define F(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxGAddrRec, member, property, converted)
#define R(pos, member, property, converted) QB_AGENT_ARRAY(pos, tagCxGAddrRec, member, property, converted)
// The positions run to 42 because the seven name and company texts have a row each; the record's
// own numbering counts them as one, hence 36 + 6. The first three rows are the Google header and
// carry no property name.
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

// Tasks have no slot groups, so one macro is enough.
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

#define E(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxGDateRec, member, property, converted)
#define A(pos, member, property, converted) QB_AGENT_ARRAY(pos, tagCxGDateRec, member, property, converted)
// The row order decides the file order, not the order of the struct's members: the category is row
// 29, after the description, although it follows nAllDay in the record. Sorting the rows like the
// struct would shift the fields from row 10 on in existing files.
constexpr FieldDef kDateFields[] = {
    E(1, nReserved, "", false),
    E(2, nState, "", false),
    E(3, nAction, "", false),
    E(4, szShortText, "ShortAgentText", false),
    E(5, szSubject, "Subject", true),
    E(6, szLocation, "Location", true),
    E(7, dtStart, "Start", true),
    E(8, dtEnd, "End", true),
    E(9, nAllDay, "AllDay", true),
    E(10, nVisibility, "Visibility", true),
    E(11, nStatus, "Status", true),
    E(12, nReminderCount, "ReminderCount", true),
    A(13, nReminderMethod, "ReminderMethod", true),
    A(14, nReminderLead, "ReminderLead", true),
    A(15, nReminderUnit, "ReminderUnit", true),
    E(16, szRecurrence, "Recurrence", false),
    E(17, nRecurType, "RecurrenceType", true),
    E(18, nHasEnd, "RecurrenceHasEnd", true),
    E(19, dtRecurStart, "RecurrenceStart", true),
    E(20, dtRecurEnd, "RecurrenceEnd", true),
    E(21, nInterval, "Interval", true),
    E(22, nWeekDays, "WeekDays", true),
    E(23, nDayOfMonth, "DayOfMonth", true),
    E(24, nMonth, "Month", true),
    E(25, nWeekOfMonth, "WeekOfMonth", true),
    E(26, szAgentText, "AgentText", false),
    E(27, szCalendarID, "CalendarID", false),
    E(28, szDescription, "Description", true),
    E(29, szCategory, "Category", true),
    E(30, dtCreationTime, "CreationTime", false),
    E(31, dtLastModificationTime, "LastModificationTime", false),
};
#undef E
#undef A

// The flag is fixed at false, since none of the four texts is marked as converted. This record has
// no Google header, so the table starts with the title.
#define C(pos, member, property) QB_AGENT_FIELD(pos, tagCxGCalRec, member, property, false)
constexpr FieldDef kCalFields[] = {
    C(1, szTitle, "Title"),
    C(2, szCalendarID, "CalendarID"),
    C(3, szSummary, "Summary"),
    C(4, szTimeZone, "TimeZone"),
};
#undef C

#define N(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxGNoteRec, member, property, converted)
// Besides the header and the two times, a note consists of a title and a body, the two rows marked
// as converted.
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

// Takes the table by reference so that its length is known at compile time; a plain pointer would
// not compile.
template <size_t N>
constexpr uint32_t Rows(const FieldDef (&)[N]) {
    return static_cast<uint32_t>(N);
}

// A row added, dropped or put out of place stops the build here. Whoever changes a table on
// purpose has to change its count too, which is the moment to think of files and agent programs
// that still use the old layout.
static_assert(InFileOrder(kAddrFields) && Rows(kAddrFields) == 42);
static_assert(InFileOrder(kDateFields) && Rows(kDateFields) == 31);
static_assert(InFileOrder(kCalFields) && Rows(kCalFields) == 4);
static_assert(InFileOrder(kTaskFields) && Rows(kTaskFields) == 10);
static_assert(InFileOrder(kNoteFields) && Rows(kNoteFields) == 7);

// Both sizes are needed because they measure different things: sizeof is the record in memory with
// its padding and full text widths, MinBytes comes from the rows of the table.
const Layout kAddr{"Contacts", kAddrFields, Rows(kAddrFields), sizeof(tagCxGAddrRec), MinBytes(kAddrFields)};
const Layout kDate{"Calendar", kDateFields, Rows(kDateFields), sizeof(tagCxGDateRec), MinBytes(kDateFields)};
const Layout kCal{"Calendar list", kCalFields, Rows(kCalFields), sizeof(tagCxGCalRec), MinBytes(kCalFields)};
const Layout kTask{"Tasks", kTaskFields, Rows(kTaskFields), sizeof(tagCxGTaskRec), MinBytes(kTaskFields)};
const Layout kNote{"Notes", kNoteFields, Rows(kNoteFields), sizeof(tagCxGNoteRec), MinBytes(kNoteFields)};

}  // namespace

// The layouts are constants of this unit that live as long as the program, so callers may keep the
// references.
const Layout& AddrLayout() { return kAddr; }
const Layout& DateLayout() { return kDate; }
const Layout& CalLayout() { return kCal; }
const Layout& TaskLayout() { return kTask; }
const Layout& NoteLayout() { return kNote; }

}  // namespace qb::google
