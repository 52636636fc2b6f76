// The transfer records of the MAPI agent exchange and their data files
// ("MAPIAddr.dat", "MAPIDate.dat", "MAPITask.dat", "MAPINote.dat").
//
// The files follow the layout engine of the agent exchange
// (common/agent/CxAgentRecords.h): an int32 record count, then the records
// field by field. Both sides of the exchange use these records: the MAPI
// connectors and the MAPI agent programs. A layout row names the Outlook
// property its field carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/agent/CxAgentRecords.h"

// Action and kind of a transfer record.
constexpr int32_t MAPI_ACTION_NONE = 0;    // as loaded, or already applied
// IsQueued compares with this value alone, so a record with any other action, not just 0, counts
// as not queued.
constexpr int32_t MAPI_ACTION_WRITE = 2;   // to be written to Outlook
// The kind has a meaning only while the action is 2. MarkDone resets the action and leaves the
// kind, so a new record that was applied reads action 0, kind 1.
constexpr int32_t MAPI_KIND_NEW = 1;
constexpr int32_t MAPI_KIND_CHANGED = 2;

// Contact record, 73 fields. Position 20 has a slot of its own.
struct tagCxMAPIAddrRec {
    // The members stand in file order and the number beside each is its position in the layout
    // table; renumber both when a field is inserted.
    int32_t nAction;                       // 1
    int32_t nKind;                         // 2
    // Sizes include the terminator, so 64 bytes hold 63 characters and it.
    char szEntryID[64];                    // 3
    char szFirstName[64];                  // 4
    char szMiddleName[64];                 // 5
    char szLastName[64];                   // 6
    char szTitle[32];                      // 7  prefix
    char szFullName[128];                  // 8  display name
    char szNickName[64];                   // 9
    char szMHSCommonName[64];              // 10
    // The one int32 between the texts. It moves the fields after it off the 8-byte grid, which
    // shows at dtBirthday.
    int32_t nGender;                       // 11
    char szCompanyName[64];                // 12
    char szJobTitle[64];                   // 13
    char szDepartment[64];                 // 14
    char szAssistantName[64];              // 15
    char szAssistantTelephoneNumber[64];   // 16
    char szCustomerID[64];                 // 17
    char szOrganizationalIDNumber[64];     // 18
    char szManagerName[64];                // 19
    char szOfficeLocation[64];             // 20
    char szSpouse[64];                     // 21
    char szGovernmentIDNumber[64];         // 22
    char szProfession[64];                 // 23
    char szHobby[256];                     // 24
    char szKeywords[256];                  // 25
    char szComputerNetworkName[64];        // 26
    char szChildren[256];                  // 27
    char szBusinessAddressStreet[256];     // 28
    char szBusinessAddressCity[32];        // 29
    char szBusinessAddressState[32];       // 30
    char szBusinessAddressPostalCode[32];  // 31
    char szBusinessAddressCountry[32];     // 32
    char szHomeAddressStreet[256];         // 33
    char szHomeAddressCity[32];            // 34
    char szHomeAddressState[32];           // 35
    char szHomeAddressPostalCode[32];      // 36
    char szHomeAddressCountry[32];         // 37
    char szOtherAddressStreet[256];        // 38
    char szOtherAddressCity[32];           // 39
    char szOtherAddressState[32];          // 40
    char szOtherAddressPostalCode[32];     // 41
    char szOtherAddressCountry[32];        // 42
    char szBusinessTelephoneNumber[32];    // 43
    char szBusiness2TelephoneNumber[32];   // 44
    char szHomeTelephoneNumber[32];        // 45
    char szHome2TelephoneNumber[32];       // 46
    char szMobileTelephoneNumber[32];      // 47
    char szCarTelephoneNumber[32];         // 48
    char szRadioTelephoneNumber[32];       // 49
    char szPrimaryTelephoneNumber[32];     // 50
    char szOtherTelephoneNumber[32];       // 51
    char szBusinessFaxNumber[32];          // 52
    char szHomeFaxNumber[32];              // 53
    char szPagerNumber[32];                // 54
    char szCallbackTelephoneNumber[32];    // 55
    char szEmail1Address[128];             // 56
    char szEmail2Address[128];             // 57
    char szEmail3Address[128];             // 58
    char szEmail1AddressType[32];          // 59
    char szEmail2AddressType[32];          // 60
    char szEmail3AddressType[32];          // 61
    char szEmail1DisplayName[64];          // 62
    char szEmail2DisplayName[64];          // 63
    char szEmail3DisplayName[64];          // 64
    char szBusinessHomePage[256];          // 65
    char szPersonalHomePage[256];          // 66
    char szFTPSite[256];                   // 67
    // By far the largest field: 8192 of the record's 13648 bytes.
    char szBody[8192];                     // 68
    char szCategories[256];                // 69
    // The fields before this one end at offset 13612. With doubles aligned to 8 bytes it starts at
    // 13616, which leaves four padding bytes that have no row in the layout. The file is therefore
    // not an image of the struct and has to be handled field by field.
    double dtBirthday;                     // 70
    double dtAnniversary;                  // 71
    double dtCreationTime;                 // 72
    double dtLastModificationTime;         // 73
};

// Calendar record, 28 fields.
struct tagCxMAPIDateRec {
    int32_t nAction;                   // 1
    int32_t nKind;                     // 2
    char szEntryID[64];                // 3
    // FromCommRec writes 0 or 1 for any common value; ToCommRec passes the number on unchanged.
    int32_t nAllDayEvent;              // 4
    int32_t nSensitivity;              // 5
    // An OLE date: whole days since 30 December 1899, with the time of day as the fraction, so
    // noon on 1 January 1900 is 2.5. FromCommRec stores 0 when the time cannot be converted.
    double dtStart;                    // 6
    double dtEnd;                      // 7
    char szSubject[256];               // 8
    char szLocation[256];              // 9
    // Much larger than the 8192 bytes of a contact or task body, and half of a note's. Anything
    // moved between record types has to allow for the smaller field.
    char szBody[20480];                // 10
    char szCategories[256];            // 11
    // From here to dtPatternEndDate neither conversion reads or writes a field. An edited
    // appointment keeps the reminder, recurrence and meeting values its transfer record already
    // held.
    int32_t nReminderSet;              // 12
    int32_t nReminderMinutesBeforeStart; // 13
    int32_t nBusyStatus;               // 14
    int32_t nImportance;               // 15
    int32_t nIsRecurring;              // 16
    int32_t nRecurrenceType;           // 17
    int32_t nInterval;                 // 18
    int32_t nDayOfWeekMask;            // 19
    int32_t nDayOfMonth;               // 20
    int32_t nInstance;                 // 21
    int32_t nMonthOfYear;              // 22
    int32_t nOccurrences;              // 23
    int32_t nDuration;                 // 24
    int32_t nMeetingStatus;            // 25
    double dtPatternEndDate;           // 26
    // Goes to the common record only, as does the modification time.
    double dtCreationTime;             // 27
    double dtLastModificationTime;     // 28
};

// Task record, 25 fields.
struct tagCxMAPITaskRec {
    int32_t nAction;                   // 1
    int32_t nKind;                     // 2
    char szEntryID[64];                // 3
    // Any non-zero value counts as complete when the record is converted; the other yes/no fields
    // of the task are treated the same way.
    int32_t nComplete;                 // 4
    int32_t nImportance;               // 5
    double dtDueDate;                  // 6
    double dtStartDate;                // 7
    double dtReminderTime;             // 8
    // Not part of the task conversion, so it keeps its value through an edit.
    double dtPatternEndDate;           // 9
    int32_t nReminderSet;              // 10
    int32_t nPercentComplete;          // 11
    char szSubject[256];               // 12
    char szBody[8192];                 // 13
    char szCategories[256];            // 14
    int32_t nStatus;                   // 15
    int32_t nSensitivity;              // 16
    // This and the next fields up to nReminderPlaySound make the round trip through the scratch
    // Outlook task, so a value that the shared conversion does not change comes back as it was,
    // apart from flags reduced to 0 or 1.
    int32_t nOrdinal;                  // 17
    int32_t nTotalWork;                // 18
    int32_t nTeamTask;                 // 19
    int32_t nResponseState;            // 20
    int32_t nIsRecurring;              // 21
    int32_t nReminderPlaySound;        // 22
    // Left alone by the conversion as well, even when nComplete changes.
    double dtDateCompleted;            // 23
    double dtCreationTime;             // 24
    double dtLastModificationTime;     // 25
};

// Note record, 8 fields.
struct tagCxMAPINoteRec {
    int32_t nAction;                   // 1
    int32_t nKind;                     // 2
    char szEntryID[64];                // 3
    char szSubject[256];               // 4
    // Makes the record about 41 KB (41560 bytes), so avoid copies by value and large arrays of it
    // on the stack.
    char szBody[40960];                // 5
    char szCategories[256];            // 6
    // Read into the scratch note for the common record and not copied back.
    double dtCreationTime;             // 7
    double dtLastModificationTime;     // 8
};

namespace qb::mapi {

// The layout engine of the agent exchange under the names the MAPI code uses.
using qb::agent::ByteCursor;
using qb::agent::FieldAt;
using qb::agent::FieldDef;
using qb::agent::FieldOf;
using qb::agent::FieldType;
using qb::agent::Layout;
using qb::agent::ReadRecord;
using qb::agent::ReadRecordCount;
using qb::agent::AppendRecord;
using qb::agent::WriteRecord;

// The references point to constants with static lifetime; callers neither own nor release them.
const Layout& AddrLayout();
const Layout& DateLayout();
const Layout& TaskLayout();
const Layout& NoteLayout();

// Lets templates find the layout from the record type. The general form has no body, so a use with
// another type compiles but fails at link time.
template <class Rec> const Layout& LayoutOf();
// Full specializations are ordinary functions, so they need inline to be defined in a header that
// several sources include.
template <> inline const Layout& LayoutOf<tagCxMAPIAddrRec>() { return AddrLayout(); }
template <> inline const Layout& LayoutOf<tagCxMAPIDateRec>() { return DateLayout(); }
template <> inline const Layout& LayoutOf<tagCxMAPITaskRec>() { return TaskLayout(); }
template <> inline const Layout& LayoutOf<tagCxMAPINoteRec>() { return NoteLayout(); }

}  // namespace qb::mapi
