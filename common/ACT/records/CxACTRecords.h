// The native records of the ACT! agent exchange and their data files
// ("ACTAddr.dat", "ACTDate.dat", "ACTTask.dat", "ACTNote.dat"), shared by the
// ACT! connectors and the ACT! agent programs.
//
// The files follow the layout engine of the agent exchange
// (common/agent/CxAgentRecords.h): an int32 record count, then the records
// field by field. A text read from a file keeps its field's width less one
// byte; a flag is an int32 0 or 1 in the file and one byte in the record
// (the int32's low byte when read).
//
// Every record begins with the ACT! header:
//   reserved  int32 that lives in memory only (zero, never in the file);
//   state     int32: 2 = added or changed by the program (queued for the
//             agent), 1 = as loaded or applied;
//   action    int32: 1 add, 2 update (with state 2), 0 otherwise.
// The agents give each ACT! item a record ID (text); a record the program
// adds has none, and an update without one is found by its key fields.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/agent/CxAgentRecords.h"
#include "platform/win/wintypes.h"

constexpr int32_t ACT_STATE_LOADED = 1;
constexpr int32_t ACT_STATE_CHANGED = 2;
constexpr int32_t ACT_ACTION_NONE = 0;
constexpr int32_t ACT_ACTION_ADD = 1;
constexpr int32_t ACT_ACTION_UPDATE = 2;

// Types of the rows of the ACT! contact field table.
constexpr int32_t kACTFieldText = 1;
constexpr int32_t kACTFieldFlag = 3;
constexpr int32_t kACTFieldDate = 6;

// The 89 fields of an ACT! contact in file order: id, name, member, and
// whether the connector writes the field from a common record (the others
// keep what the record holds).
#define QB_ACT_ADDR_FIELDS(X)                                        \
    X(1, "Record ID", szRecordID, false)                             \
    X(2, "Record Creator", szRecordCreator, false)                   \
    X(3, "Last Edited By", szLastEditedBy, false)                    \
    X(4, "Record Manager", szRecordManager, false)                   \
    X(5, "Category", szCategory, true)                               \
    X(6, "Name Prefix", szNamePrefix, false)                         \
    X(7, "Name Suffix", szNameSuffix, false)                         \
    X(8, "First Name", szFirstName, true)                            \
    X(9, "Middle Name", szMiddleName, true)                          \
    X(10, "Last Name", szLastName, true)                             \
    X(11, "Full Name", szFullName, true)                             \
    X(12, "Salutation", szSalutation, true)                          \
    X(13, "Referred By", szReferredBy, false)                        \
    X(14, "Company", szCompany, true)                                \
    X(15, "Department", szDepartment, true)                          \
    X(16, "Title", szTitle, true)                                    \
    X(17, "Business Country", szBusinessCountry, true)               \
    X(18, "Business State", szBusinessState, true)                   \
    X(19, "Business City", szBusinessCity, true)                     \
    X(20, "Business Address 1", szBusinessAddress1, true)            \
    X(21, "Business Address 2", szBusinessAddress2, true)            \
    X(22, "Business Address 3", szBusinessAddress3, true)            \
    X(23, "Business Postal", szBusinessPostal, true)                 \
    X(24, "Home Country", szHomeCountry, true)                       \
    X(25, "Home State", szHomeState, true)                           \
    X(26, "Home City", szHomeCity, true)                             \
    X(27, "Home Address 1", szHomeAddress1, true)                    \
    X(28, "Home Address 2", szHomeAddress2, true)                    \
    X(29, "Home Address 3", szHomeAddress3, true)                    \
    X(30, "Home Postal", szHomePostal, true)                         \
    X(31, "Business Phone", szBusinessPhone, true)                   \
    X(32, "Home Phone", szHomePhone, true)                           \
    X(33, "Mobile Phone", szMobilePhone, true)                       \
    X(34, "Pager", szPager, true)                                    \
    X(35, "Fax", szFax, true)                                        \
    X(36, "Alternate Phone", szAlternatePhone, false)                \
    X(37, "Fax Extension", szFaxExt, true)                           \
    X(38, "Pager Extension", szPagerExt, true)                       \
    X(39, "Business Phone Extension", szBusinessPhoneExt, true)      \
    X(40, "Home Phone Extension", szHomePhoneExt, true)              \
    X(41, "Mobile Phone Extension", szMobilePhoneExt, true)          \
    X(42, "Alternate Phone Extension", szAlternatePhoneExt, false)   \
    X(43, "Business E-mail", szBusinessEmail, true)                  \
    X(44, "Personal E-mail", szPersonalEmail, true)                  \
    X(45, "Website", szWebsite, true)                                \
    X(46, "Instant Messenger", szMessenger, true)                    \
    X(47, "Spouse Name", szSpouseName, true)                         \
    X(48, "User Defined 1", szUserDefined1, true)                    \
    X(49, "User Defined 2", szUserDefined2, true)                    \
    X(50, "User Defined 3", szUserDefined3, true)                    \
    X(51, "User Defined 4", szUserDefined4, true)                    \
    X(52, "User Defined 5", szUserDefined5, true)                    \
    X(53, "User Defined 6", szUserDefined6, true)                    \
    X(54, "User Defined 7", szUserDefined7, true)                    \
    X(55, "User Defined 8", szUserDefined8, true)                    \
    X(56, "User Defined 9", szUserDefined9, true)                    \
    X(57, "User Defined 10", szUserDefined10, true)                  \
    X(58, "Last Results", szLastResults, false)                      \
    X(59, "Is User", bIsUser, false)                                 \
    X(60, "Is Imported", bIsImported, false)                         \
    X(61, "Is Private", bIsPrivate, false)                           \
    X(62, "Birthday", dtBirthday, true)                              \
    X(63, "Create Date", dtCreateDate, false)                        \
    X(64, "Edit Date", dtEditDate, false)                            \
    X(65, "Last Attempt", dtLastAttempt, false)                      \
    X(66, "Last E-mail", dtLastEmail, false)                         \
    X(67, "Last Meeting", dtLastMeeting, false)                      \
    X(68, "Last Reach", dtLastReach, false)                          \
    X(69, "Last Letter", dtLastLetter, false)                        \
    X(70, "Secondary First Name", szSecFirstName, false)             \
    X(71, "Secondary Last Name", szSecLastName, false)               \
    X(72, "Secondary Contact", szSecContact, false)                  \
    X(73, "Secondary Company", szSecCompany, false)                  \
    X(74, "Secondary Title", szSecTitle, false)                      \
    X(75, "Secondary Country", szSecCountry, true)                   \
    X(76, "Secondary State", szSecState, true)                       \
    X(77, "Secondary City", szSecCity, true)                         \
    X(78, "Secondary Address 1", szSecAddress1, true)                \
    X(79, "Secondary Address 2", szSecAddress2, true)                \
    X(80, "Secondary Address 3", szSecAddress3, true)                \
    X(81, "Secondary Postal", szSecPostal, true)                     \
    X(82, "Secondary Phone", szSecPhone, false)                      \
    X(83, "Secondary Mobile Phone", szSecMobilePhone, false)         \
    X(84, "Secondary Fax", szSecFax, false)                          \
    X(85, "Secondary Phone Extension", szSecPhoneExt, false)         \
    X(86, "Secondary E-mail", szSecEmail, false)                     \
    X(87, "Secondary Website", szSecWebsite, false)                  \
    X(88, "Secondary Category", szSecCategory, false)                \
    X(89, "Secondary Is Private", bSecIsPrivate, false)

// Contact record: the header, then the 89 fields of the table in order.
struct tagCxACTAddrRec {
    int32_t nReserved;
    int32_t nState;
    int32_t nAction;
    char szRecordID[64];
    char szRecordCreator[32];
    char szLastEditedBy[32];
    char szRecordManager[32];
    char szCategory[256];
    char szNamePrefix[32];
    char szNameSuffix[32];
    char szFirstName[32];
    char szMiddleName[32];
    char szLastName[32];
    char szFullName[32];
    char szSalutation[32];
    char szReferredBy[32];
    char szCompany[64];
    char szDepartment[32];
    char szTitle[32];
    char szBusinessCountry[32];
    char szBusinessState[32];
    char szBusinessCity[32];
    char szBusinessAddress1[256];
    char szBusinessAddress2[256];
    char szBusinessAddress3[256];
    char szBusinessPostal[16];
    char szHomeCountry[32];
    char szHomeState[32];
    char szHomeCity[32];
    char szHomeAddress1[256];
    char szHomeAddress2[256];
    char szHomeAddress3[256];
    char szHomePostal[16];
    char szBusinessPhone[24];
    char szHomePhone[24];
    char szMobilePhone[24];
    char szPager[24];
    char szFax[24];
    char szAlternatePhone[24];
    char szFaxExt[24];
    char szPagerExt[24];
    char szBusinessPhoneExt[24];
    char szHomePhoneExt[24];
    char szMobilePhoneExt[24];
    char szAlternatePhoneExt[24];
    char szBusinessEmail[64];
    char szPersonalEmail[64];
    char szWebsite[256];
    char szMessenger[64];
    char szSpouseName[32];
    char szUserDefined1[64];
    char szUserDefined2[64];
    char szUserDefined3[64];
    char szUserDefined4[64];
    char szUserDefined5[64];
    char szUserDefined6[64];
    char szUserDefined7[64];
    char szUserDefined8[64];
    char szUserDefined9[64];
    char szUserDefined10[64];
    char szLastResults[64];
    BYTE bIsUser;
    BYTE bIsImported;
    BYTE bIsPrivate;
    double dtBirthday;
    double dtCreateDate;
    double dtEditDate;
    double dtLastAttempt;
    double dtLastEmail;
    double dtLastMeeting;
    double dtLastReach;
    double dtLastLetter;
    char szSecFirstName[32];
    char szSecLastName[32];
    char szSecContact[32];
    char szSecCompany[64];
    char szSecTitle[32];
    char szSecCountry[32];
    char szSecState[32];
    char szSecCity[32];
    char szSecAddress1[256];
    char szSecAddress2[256];
    char szSecAddress3[256];
    char szSecPostal[16];
    char szSecPhone[24];
    char szSecMobilePhone[24];
    char szSecFax[24];
    char szSecPhoneExt[24];
    char szSecEmail[64];
    char szSecWebsite[256];
    char szSecCategory[256];
    BYTE bSecIsPrivate;
};

// Activity types of a calendar record.
enum : int32_t { ACT_ACTIVITY_APPOINTMENT = 0, ACT_ACTIVITY_MEETING = 1, ACT_ACTIVITY_CALL = 2, ACT_ACTIVITY_TODO = 3 };
// Recurrence kinds and sub-kinds of a calendar record.
enum : int32_t { ACT_RECUR_NONE = 0, ACT_RECUR_DAILY = 1, ACT_RECUR_WEEKLY = 2, ACT_RECUR_MONTHLY = 3, ACT_RECUR_YEARLY = 4 };
enum : int32_t { ACT_RECUR_BY_DATE = 1, ACT_RECUR_BY_WEEKDAY = 2, ACT_RECUR_BY_WEEKDAY_YEARLY = 3 };

// Calendar activity record.
struct tagCxACTDateRec {
    int32_t nReserved;
    int32_t nState;
    int32_t nAction;
    char szRecordID[64];
    char szDescription[256];
    char szLocation[256];
    char szNotes[8192];
    int32_t nActivityType;    // ACT_ACTIVITY_*
    double dtStart;
    double dtEnd;
    double dtCreateTime;
    double dtEditDate;
    int32_t nCarried;         // the agent's own, carried
    int32_t nRecurValue;      // day of month, or weekday mask (bit 0 Sunday .. bit 6 Saturday)
    int32_t nRecurSubKind;    // ACT_RECUR_BY_*; 3 also for daily
    int32_t nRecurInterval;   // every n days, weeks, months or years
    int32_t nRecurWeekIndex;  // week within the month
    int32_t nRecurMonth;
    int32_t nRecurKind;       // ACT_RECUR_*
    double dtRecurEnd;        // 0: no end
    BYTE bPrivate;
    BYTE bAllDay;
};

// The carried values of a to-do or opportunity.
constexpr int kACTTaskValues = 6;

// To-do or opportunity record. The file holds its fields in another order
// than memory: state, action, record ID, description, second text, notes,
// create time, edit date, priority, the six values, the carried date,
// private, due date, completed.
struct tagCxACTTaskRec {
    int32_t nReserved;
    int32_t nState;
    int32_t nAction;
    char szRecordID[64];
    char szDescription[256];
    char szSecondText[256];   // the agent's own, carried
    char szNotes[8192];
    int32_t nPriority;        // 0 high, 1 normal, 2 low
    BYTE bCompleted;
    BYTE bPrivate;
    int32_t nValues[kACTTaskValues];  // the agent's own, carried
    double dtCarried;         // the agent's own, carried
    double dtDueDate;         // 0: none
    double dtCreateTime;
    double dtEditDate;
};

// Note record.
struct tagCxACTNoteRec {
    int32_t nReserved;
    int32_t nState;
    int32_t nAction;
    char szRecordID[64];
    char szCreateUser[64];
    char szEditUser[64];
    char szManageUser[64];
    char szText[8192];
    BYTE bPrivate;
    double dtCreateTime;
    double dtEditTime;
};

namespace qb::act {

// One row of the ACT! contact field table, with the field's place in the
// record.
struct AddrField {
    int32_t id;
    const char* name;
    int32_t type;     // kACTFieldText, kACTFieldFlag or kACTFieldDate
    int32_t size;     // the width in the record
    uint32_t offset;  // of the field in tagCxACTAddrRec
    bool converted;   // written from a common record
};

constexpr int32_t kAddrFieldCount = 89;
// The rows in table (and file) order.
const AddrField* AddrFields();
// The row of a field id, or null.
const AddrField* AddrFieldOf(int32_t id);
// The row whose name is this one (without regard to case), or null.
const AddrField* AddrFieldNamed(const char* name);

const qb::agent::Layout& AddrLayout();
const qb::agent::Layout& DateLayout();
const qb::agent::Layout& TaskLayout();
const qb::agent::Layout& NoteLayout();

}  // namespace qb::act
