// The native records of the Google agent exchange and their data files
// ("GAddr.dat", "GDate.dat", "GCal.dat", "GTask.dat", "GNote.dat"), shared by
// the Google connectors and the Google agent programs.
//
// The files follow the layout engine of the agent exchange
// (common/agent/CxAgentRecords.h): an int32 record count, then the records
// field by field, arrays element by element, every slot written whether used
// or not. A text read from a file keeps its field's width less one byte.
//
// Every record but the calendar entry begins with the Google header:
//   reserved  int32: 0 in the records the connector creates; the agents put
//             the item's id there on a load and find the item by it;
//   state     int32: 2 = changed by the program (queued for the agent),
//             1 = as loaded or applied;
//   action    int32: 1 add, 2 update (with state 2), 0 otherwise.
#pragma once

#include <cstdint>

#include "common/agent/CxAgentRecords.h"

constexpr int32_t GAPP_STATE_LOADED = 1;
constexpr int32_t GAPP_STATE_CHANGED = 2;
constexpr int32_t GAPP_ACTION_NONE = 0;
constexpr int32_t GAPP_ACTION_ADD = 1;
constexpr int32_t GAPP_ACTION_UPDATE = 2;

// Slots of the typed groups of a contact.
constexpr int kGEmailSlots = 5;
constexpr int kGAddrSlots = 5;
constexpr int kGPhoneSlots = 10;
constexpr int kGWebSlots = 10;
constexpr int kGIMSlots = 10;
constexpr int kGCustomSlots = 10;
constexpr int kGDateSlots = 5;
constexpr int kGRelationSlots = 20;

// Type codes of the typed groups (0 marks a free slot).
enum : int32_t { GAPP_EMAIL_HOME = 1, GAPP_EMAIL_WORK = 2, GAPP_EMAIL_OTHER = 3 };
enum : int32_t { GAPP_ADDR_HOME = 1, GAPP_ADDR_WORK = 2, GAPP_ADDR_OTHER = 3 };
enum : int32_t {
    GAPP_PHONE_HOME = 1,
    GAPP_PHONE_WORK = 2,
    GAPP_PHONE_MOBILE = 3,
    GAPP_PHONE_HOME_FAX = 4,
    GAPP_PHONE_WORK_FAX = 5,
    GAPP_PHONE_PAGER = 6,
    GAPP_PHONE_OTHER = 7
};
enum : int32_t {
    GAPP_WEB_HOME = 1,
    GAPP_WEB_WORK = 2,
    GAPP_WEB_HOME_PAGE = 3,
    GAPP_WEB_FTP = 4,
    GAPP_WEB_BLOG = 5,
    GAPP_WEB_PROFILE = 6,
    GAPP_WEB_OTHER = 7
};
enum : int32_t {
    GAPP_IM_GTALK = 1,
    GAPP_IM_AIM = 2,
    GAPP_IM_YAHOO = 3,
    GAPP_IM_SKYPE = 4,
    GAPP_IM_QQ = 5,
    GAPP_IM_MSN = 6,
    GAPP_IM_ICQ = 7,
    GAPP_IM_JABBER = 8
};
enum : int32_t { GAPP_DATE_BIRTHDAY = 1, GAPP_DATE_ANNIVERSARY = 2, GAPP_DATE_OTHER = 3 };
enum : int32_t {
    GAPP_REL_SPOUSE = 1,
    GAPP_REL_MOTHER = 3,
    GAPP_REL_FATHER = 4,
    GAPP_REL_MANAGER = 11,
    GAPP_REL_ASSISTANT = 12
};

// Contact record, 36 fields in the file (the seven name and company texts
// count as one).
struct tagCxGAddrRec {
    int32_t nReserved;                        // 1
    int32_t nState;                           // 2
    int32_t nAction;                          // 3
    char szFirstName[64];                     // 4
    char szMiddleName[64];
    char szLastName[64];
    char szDisplayName[64];
    char szNickName[64];
    char szCompanyName[64];
    char szJobTitle[64];
    int32_t nEmailType[kGEmailSlots];         // 5
    char szEmail[kGEmailSlots][64];           // 6
    char szPrimaryEmail[64];                  // 7
    int32_t nAddrType[kGAddrSlots];           // 8
    char szAddrFormatted[kGAddrSlots][256];   // 9
    char szAddrCity[kGAddrSlots][32];         // 10
    char szAddrState[kGAddrSlots][16];        // 11
    char szAddrCountry[kGAddrSlots][16];      // 12
    char szAddrPostal[kGAddrSlots][32];       // 13
    char szAddrStreet[kGAddrSlots][128];      // 14
    char szAddrPOBox[kGAddrSlots][32];        // 15
    char szAddrNeighborhood[kGAddrSlots][64]; // 16
    int32_t nPhoneType[kGPhoneSlots];         // 17
    char szPhone[kGPhoneSlots][32];           // 18
    char szPrimaryPhone[32];                  // 19
    int32_t nWebType[kGWebSlots];             // 20
    char szWeb[kGWebSlots][256];              // 21
    char szPrimaryWeb[256];                   // 22
    int32_t nIMType[kGIMSlots];               // 23
    char szIM[kGIMSlots][64];                 // 24
    char szPrimaryIM[64];                     // 25
    char szCustomLabel[kGCustomSlots][64];    // 26
    char szCustomValue[kGCustomSlots][64];    // 27
    int32_t nDateType[kGDateSlots];           // 28
    double dtDate[kGDateSlots];               // 29
    int32_t nRelationType[kGRelationSlots];   // 30
    char szRelation[kGRelationSlots][64];     // 31
    char szAgentText[4096];                   // 32 the agent's own, carried
    char szNote[10240];                       // 33
    char szCategory[256];                     // 34
    double dtCreationTime;                    // 35
    double dtLastModificationTime;            // 36
};

// Task record.
struct tagCxGTaskRec {
    int32_t nReserved;
    int32_t nState;
    int32_t nAction;
    char szTitle[256];
    double dtDueDate;   // OLE date; 0: none
    int32_t nPriority;
    int32_t nCompleted; // 0 or 1
    char szNotes[10240];
    double dtCreationTime;
    double dtLastModificationTime;
};

// Note record.
struct tagCxGNoteRec {
    int32_t nReserved;
    int32_t nState;
    int32_t nAction;
    char szTitle[256];
    char szBody[10240];
    double dtCreationTime;
    double dtLastModificationTime;
};

// Event record. In "GDate.dat" the category follows the description (unlike
// its place here).
constexpr int kGReminderSlots = 3;
struct tagCxGDateRec {
    int32_t nReserved;
    int32_t nState;
    int32_t nAction;
    char szShortText[32];                     // the agent's own, carried
    char szSubject[256];
    char szLocation[256];
    double dtStart;                           // local time
    double dtEnd;
    int32_t nAllDay;                          // 0 or 1
    char szCategory[256];
    int32_t nVisibility;                      // 2 private
    int32_t nStatus;                          // the second status code
    int32_t nReminderCount;                   // 0 to 3
    int32_t nReminderMethod[kGReminderSlots];
    int32_t nReminderLead[kGReminderSlots];
    int32_t nReminderUnit[kGReminderSlots];   // 0 to 3
    char szRecurrence[4096];                  // iCalendar lines (CxGRecurrence.h)
    int32_t nRecurType;                       // the common repeat types, 0 none
    int32_t nHasEnd;                          // 0 or 1
    double dtRecurStart;                      // the range's start
    double dtRecurEnd;                        // 0: no end
    int32_t nInterval;
    int32_t nWeekDays;                        // bit 0 Sunday .. bit 6 Saturday
    int32_t nDayOfMonth;
    int32_t nMonth;
    int32_t nWeekOfMonth;                     // 1 to 5 (5: the last)
    char szAgentText[4096];                   // the agent's own, carried; empty when new
    char szCalendarID[4096];                  // the calendar the event belongs to
    char szDescription[10240];
    double dtCreationTime;
    double dtLastModificationTime;
};

// One calendar of the account's calendar list ("GCal.dat": an int32 count,
// then the four texts of each entry).
struct tagCxGCalRec {
    char szTitle[256];
    char szCalendarID[1024];
    char szSummary[1024];   // carried, not used
    char szTimeZone[256];   // an IANA zone name ("America/New_York")
};

namespace qb::google {

const qb::agent::Layout& AddrLayout();
const qb::agent::Layout& DateLayout();
const qb::agent::Layout& CalLayout();
const qb::agent::Layout& TaskLayout();
const qb::agent::Layout& NoteLayout();

}  // namespace qb::google
