/*
 * Describes the four transfer records as constant tables with one row per field: file position,
 * struct member, Outlook property and a converted flag. Each table is checked at compile time for
 * its order and row count, then wrapped in a Layout together with its name, the size of its struct
 * and a minimum byte count. The accessors return references to these constants, which live as long
 * as the program, so callers need not copy or free them. A new field has to be added to the
 * struct, the table and the row counts together.
 */
#include "common/mapi/records/CxMAPIRecords.h"

namespace qb::mapi {
namespace {

// The short macro supplies the record type, so a row names just the member. It is undefined after
// the table, which keeps the one-letter name from reaching later code.
#define A(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxMAPIAddrRec, member, property, converted)
// The first two rows have an empty property name because action and kind steer the exchange and
// are not Outlook values. Of the 73 rows, 55 are marked converted. A group can be split: the three
// e-mail addresses at 56 to 58 are marked, while their types and display names at 59 to 64 are
// not.
constexpr FieldDef kAddrFields[] = {
    A(1, nAction, "", false),
    A(2, nKind, "", false),
    A(3, szEntryID, "EntryID", false),
    A(4, szFirstName, "FirstName", true),
    A(5, szMiddleName, "MiddleName", true),
    A(6, szLastName, "LastName", true),
    A(7, szTitle, "Title", true),
    A(8, szFullName, "FullName", true),
    A(9, szNickName, "NickName", true),
    A(10, szMHSCommonName, "MHSCommonName", true),
    A(11, nGender, "Gender", false),
    A(12, szCompanyName, "CompanyName", true),
    A(13, szJobTitle, "JobTitle", true),
    A(14, szDepartment, "Department", true),
    A(15, szAssistantName, "AssistantName", true),
    A(16, szAssistantTelephoneNumber, "AssistantTelephoneNumber", true),
    A(17, szCustomerID, "CustomerID", true),
    A(18, szOrganizationalIDNumber, "OrganizationalIDNumber", true),
    A(19, szManagerName, "ManagerName", true),
    A(20, szOfficeLocation, "OfficeLocation", false),
    A(21, szSpouse, "Spouse", false),
    A(22, szGovernmentIDNumber, "GovernmentIDNumber", true),
    A(23, szProfession, "Profession", true),
    A(24, szHobby, "Hobby", true),
    A(25, szKeywords, "Keywords", true),
    A(26, szComputerNetworkName, "ComputerNetworkName", false),
    A(27, szChildren, "Children", false),
    A(28, szBusinessAddressStreet, "BusinessAddressStreet", true),
    A(29, szBusinessAddressCity, "BusinessAddressCity", true),
    A(30, szBusinessAddressState, "BusinessAddressState", true),
    A(31, szBusinessAddressPostalCode, "BusinessAddressPostalCode", true),
    A(32, szBusinessAddressCountry, "BusinessAddressCountry", true),
    A(33, szHomeAddressStreet, "HomeAddressStreet", true),
    A(34, szHomeAddressCity, "HomeAddressCity", true),
    A(35, szHomeAddressState, "HomeAddressState", true),
    A(36, szHomeAddressPostalCode, "HomeAddressPostalCode", true),
    A(37, szHomeAddressCountry, "HomeAddressCountry", true),
    A(38, szOtherAddressStreet, "OtherAddressStreet", true),
    A(39, szOtherAddressCity, "OtherAddressCity", true),
    A(40, szOtherAddressState, "OtherAddressState", true),
    A(41, szOtherAddressPostalCode, "OtherAddressPostalCode", true),
    A(42, szOtherAddressCountry, "OtherAddressCountry", true),
    A(43, szBusinessTelephoneNumber, "BusinessTelephoneNumber", true),
    A(44, szBusiness2TelephoneNumber, "Business2TelephoneNumber", true),
    A(45, szHomeTelephoneNumber, "HomeTelephoneNumber", true),
    A(46, szHome2TelephoneNumber, "Home2TelephoneNumber", true),
    A(47, szMobileTelephoneNumber, "MobileTelephoneNumber", true),
    A(48, szCarTelephoneNumber, "CarTelephoneNumber", true),
    A(49, szRadioTelephoneNumber, "RadioTelephoneNumber", true),
    A(50, szPrimaryTelephoneNumber, "PrimaryTelephoneNumber", true),
    A(51, szOtherTelephoneNumber, "OtherTelephoneNumber", true),
    A(52, szBusinessFaxNumber, "BusinessFaxNumber", true),
    A(53, szHomeFaxNumber, "HomeFaxNumber", true),
    A(54, szPagerNumber, "PagerNumber", false),
    A(55, szCallbackTelephoneNumber, "CallbackTelephoneNumber", false),
    A(56, szEmail1Address, "Email1Address", true),
    A(57, szEmail2Address, "Email2Address", true),
    A(58, szEmail3Address, "Email3Address", true),
    A(59, szEmail1AddressType, "Email1AddressType", false),
    A(60, szEmail2AddressType, "Email2AddressType", false),
    A(61, szEmail3AddressType, "Email3AddressType", false),
    A(62, szEmail1DisplayName, "Email1DisplayName", false),
    A(63, szEmail2DisplayName, "Email2DisplayName", false),
    A(64, szEmail3DisplayName, "Email3DisplayName", false),
    A(65, szBusinessHomePage, "BusinessHomePage", true),
    A(66, szPersonalHomePage, "PersonalHomePage", true),
    A(67, szFTPSite, "FTPSite", true),
    A(68, szBody, "Body", true),
    A(69, szCategories, "Categories", true),
    A(70, dtBirthday, "Birthday", true),
    A(71, dtAnniversary, "Anniversary", true),
    A(72, dtCreationTime, "CreationTime", false),
    A(73, dtLastModificationTime, "LastModificationTime", false),
};
#undef A

// Same arguments as for the contact rows, bound to the calendar record; a member that the struct
// lacks does not compile.
#define D(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxMAPIDateRec, member, property, converted)
// The seven rows marked converted are exactly the fields that CxMAPIDateTraits::FromCommRec
// writes: the all-day flag, start, end and four texts. The flag speaks for that direction only:
// creation and modification time are marked false, yet ToCommRec reads them. Keep the flags in
// step with FromCommRec when a field is added to the conversion.
constexpr FieldDef kDateFields[] = {
    D(1, nAction, "", false),
    D(2, nKind, "", false),
    D(3, szEntryID, "EntryID", false),
    D(4, nAllDayEvent, "AllDayEvent", true),
    D(5, nSensitivity, "Sensitivity", false),
    D(6, dtStart, "Start", true),
    D(7, dtEnd, "End", true),
    D(8, szSubject, "Subject", true),
    D(9, szLocation, "Location", true),
    D(10, szBody, "Body", true),
    D(11, szCategories, "Categories", true),
    D(12, nReminderSet, "ReminderSet", false),
    D(13, nReminderMinutesBeforeStart, "ReminderMinutesBeforeStart", false),
    D(14, nBusyStatus, "BusyStatus", false),
    D(15, nImportance, "Importance", false),
    D(16, nIsRecurring, "IsRecurring", false),
    D(17, nRecurrenceType, "RecurrenceType", false),
    D(18, nInterval, "Interval", false),
    D(19, nDayOfWeekMask, "DayOfWeekMask", false),
    D(20, nDayOfMonth, "DayOfMonth", false),
    D(21, nInstance, "Instance", false),
    D(22, nMonthOfYear, "MonthOfYear", false),
    D(23, nOccurrences, "Occurrences", false),
    D(24, nDuration, "Duration", false),
    D(25, nMeetingStatus, "MeetingStatus", false),
    D(26, dtPatternEndDate, "PatternEndDate", false),
    D(27, dtCreationTime, "CreationTime", false),
    D(28, dtLastModificationTime, "LastModificationTime", false),
};
#undef D

// Bound to the task record, again for this one table.
#define T(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxMAPITaskRec, member, property, converted)
// The 18 rows marked converted are the fields that FromOutlookTask copies back into the transfer
// record. The pattern end date at 9 and the completion date at 23 are marked false and pass
// through neither copy function, so a conversion leaves them as they were. The order here is the
// file's, which differs from the order of the assignments in those functions.
constexpr FieldDef kTaskFields[] = {
    T(1, nAction, "", false),
    T(2, nKind, "", false),
    T(3, szEntryID, "EntryID", false),
    T(4, nComplete, "Complete", true),
    T(5, nImportance, "Importance", true),
    T(6, dtDueDate, "DueDate", true),
    T(7, dtStartDate, "StartDate", true),
    T(8, dtReminderTime, "ReminderTime", true),
    T(9, dtPatternEndDate, "PatternEndDate", false),
    T(10, nReminderSet, "ReminderSet", true),
    T(11, nPercentComplete, "PercentComplete", true),
    T(12, szSubject, "Subject", true),
    T(13, szBody, "Body", true),
    T(14, szCategories, "Categories", true),
    T(15, nStatus, "Status", true),
    T(16, nSensitivity, "Sensitivity", true),
    T(17, nOrdinal, "Ordinal", true),
    T(18, nTotalWork, "TotalWork", true),
    T(19, nTeamTask, "TeamTask", true),
    T(20, nResponseState, "ResponseState", true),
    T(21, nIsRecurring, "IsRecurring", true),
    T(22, nReminderPlaySound, "ReminderPlaySound", true),
    T(23, dtDateCompleted, "DateCompleted", false),
    T(24, dtCreationTime, "CreationTime", false),
    T(25, dtLastModificationTime, "LastModificationTime", false),
};
#undef T

#define N(pos, member, property, converted) QB_AGENT_FIELD(pos, tagCxMAPINoteRec, member, property, converted)
// Subject, body and categories are marked converted, matching the three texts that
// CxMAPINoteTraits::FromCommRec copies back. The entry id and both times are read for the common
// note but not written from it.
constexpr FieldDef kNoteFields[] = {
    N(1, nAction, "", false),
    N(2, nKind, "", false),
    N(3, szEntryID, "EntryID", false),
    N(4, szSubject, "Subject", true),
    N(5, szBody, "Body", true),
    N(6, szCategories, "Categories", true),
    N(7, dtCreationTime, "CreationTime", false),
    N(8, dtLastModificationTime, "LastModificationTime", false),
};
#undef N

using qb::agent::InFileOrder;
using qb::agent::MinBytes;

// A row left out or added without changing the count stops the build here, before a program could
// read or write files with a shifted layout.
static_assert(InFileOrder(kAddrFields) && sizeof kAddrFields / sizeof kAddrFields[0] == 73);
static_assert(InFileOrder(kDateFields) && sizeof kDateFields / sizeof kDateFields[0] == 28);
static_assert(InFileOrder(kTaskFields) && sizeof kTaskFields / sizeof kTaskFields[0] == 25);
static_assert(InFileOrder(kNoteFields) && sizeof kNoteFields / sizeof kNoteFields[0] == 8);

// The row count is written out again, so it must be changed along with the assertion above. The
// struct size is the size in memory, padding included, and so is not the sum of the field sizes:
// for a contact it is 13648 against 13644 with doubles aligned to 8 bytes.
const Layout kAddr{"Contacts", kAddrFields, 73, sizeof(tagCxMAPIAddrRec), MinBytes(kAddrFields)};
const Layout kDate{"Calendar", kDateFields, 28, sizeof(tagCxMAPIDateRec), MinBytes(kDateFields)};
const Layout kTask{"Tasks", kTaskFields, 25, sizeof(tagCxMAPITaskRec), MinBytes(kTaskFields)};
const Layout kNote{"Notes", kNoteFields, 8, sizeof(tagCxMAPINoteRec), MinBytes(kNoteFields)};

}  // namespace

// The layouts are local to this source, so other code reaches them through these functions.
const Layout& AddrLayout() { return kAddr; }
const Layout& DateLayout() { return kDate; }
const Layout& TaskLayout() { return kTask; }
const Layout& NoteLayout() { return kNote; }

}  // namespace qb::mapi
