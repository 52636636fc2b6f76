// The PIM-neutral records every connector converts its items into, and the
// row form of the field tables.
//
// Conventions shared by all records:
// - "sz" members are NUL-terminated ANSI texts; the array size includes the
//   NUL, and every copy into them goes through qb::CopyText (cut to size - 1).
// - "dt" members are OLE dates (local time), "st" members SYSTEMTIME values,
//   "tm" members 32-bit time_t values (seconds since 1970-01-01 UTC).
// - A fresh record is all zero bytes and a zero field means empty.
// - nStatus, pBlob, dwBlobSize and pPartner: the state against the other
//   side's manager after CompareAll (0 same, 1 new, 2 conflict), the
//   connector's native item (owned when both pointer and size are non-zero;
//   a size of 0 means the pointer is borrowed and never copied or freed with
//   the record) and the matched record of the other side (non-owning).
//
// Records are plain data: copied whole with memcpy and allocated with the C
// heap, because lists free their items with free().
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/win/wintypes.h"

// One row of a field table. In the contact table nType is the field's type
// (kFieldText, kFieldInteger, kFieldEnum, kFieldDate) and nSize its size in
// bytes (the text capacity; 4 for integers; 8 for dates). In the calendar,
// note and task tables nType holds a display size and nSize is 0.
struct tagCommFieldInfo {
    int32_t nID;
    char szName[32];
    int32_t nType;
    int32_t nSize;
};

constexpr int32_t kFieldText = 1;
constexpr int32_t kFieldInteger = 4;
constexpr int32_t kFieldEnum = 5;
constexpr int32_t kFieldDate = 6;

// Repeat types of tagCommRepeatInfo::nType.
enum : int32_t {
    kRepeatNone = 0,
    kRepeatDaily = 1,
    kRepeatWeekly = 2,
    kRepeatMonthlyByWeekday = 3,
    kRepeatMonthlyByDate = 4,
    kRepeatYearlyByWeekday = 5,
    kRepeatYearlyByDate = 6,
};

// The repeat rule of a calendar event (and of a task's recurrence).
// Two rules are the same when nType, nInterval, nWeekDays, nDayOfMonth, nMonth
// and nWeekOfMonth agree (IsSameRepeat); the two dates do not count.
struct tagCommRepeatInfo {
    int32_t nType;            // kRepeat*
    BYTE bHasEnd;             // stEndDate applies
    SYSTEMTIME stRangeStart;  // first day of the recurrence range (carried for connectors)
    SYSTEMTIME stEndDate;     // last day an occurrence may fall on (inclusive)
    int32_t nInterval;        // every n days, weeks, months or years; 0: no repetition
    int32_t nWeekDays;        // bit 0 Sunday .. bit 6 Saturday
    int32_t nDayOfMonth;      // by-date rules
    int32_t nMonth;           // 1-12, yearly rules
    int32_t nWeekOfMonth;     // 1-5 (5: the last such weekday of the month)
};

inline bool IsSameRepeat(const tagCommRepeatInfo& a, const tagCommRepeatInfo& b) {
    return a.nType == b.nType && a.nInterval == b.nInterval && a.nWeekDays == b.nWeekDays &&
           a.nDayOfMonth == b.nDayOfMonth && a.nMonth == b.nMonth && a.nWeekOfMonth == b.nWeekOfMonth;
}

// One postal address of a contact: 0 work, 1 home, 2 other.
struct tagCommAddress {
    char szStreet[256];
    char szCity[32];
    char szState[32];
    char szPostal[16];
    char szCountry[32];
    char szPOBox[16];         // no field id
    char szNeighborhood[32];  // no field id
};

enum : int { kAddrWork = 0, kAddrHome = 1, kAddrOther = 2 };

// The contact record.
struct tagCommAddrRec {
    char szFirstName[32];    // 1
    char szLastName[32];     // 3
    char szMiddleName[32];   // 2
    char szPrefix[32];       // 4
    char szSuffix[32];       // 5
    char szNickName[32];     // 6
    char szDisplayName[32];  // 7
    char szSalutation[32];   // no field id
    int32_t nGender;         // 8
    tagCommAddress Address[3];  // work 9-13, home 16-20, other 23-27
    char szHomePhone[24];       // 28
    char szWorkPhone[24];       // 29
    char szMobilePhone[24];     // 30
    char szPrimaryPhone[24];    // 32
    char szOtherPhone[24];      // 31
    char szCallbackPhone[24];   // 33
    char szRadioPhone[24];      // 35
    char szCarPhone[24];        // 34
    char szWorkPhone2[24];      // 36
    char szHomePhone2[24];      // 37
    char szWorkFax[24];         // 38
    char szHomeFax[24];         // 39
    char szPager[24];           // 40
    char szEmail[3][64];        // 41, 42, 43
    char szWorkHomePage[256];      // 45
    char szPersonalHomePage[256];  // 44
    char szFTPSite[256];           // 47
    char szNote[8192];             // 48
    char szCustom[10][64];         // 49-57 (slot 9 has no id)
    // For custom slot i, the other PIM's field text that the user mapped to
    // it; a non-empty mapped text wins over the slot's own value when a
    // connector writes its PIM.
    char szMappedCustom[10][64];
    char szCustomLabel[10][64];  // 59-67 (slot 9 has no id)
    char szCompany[64];          // 69
    char szTitle[32];            // 71
    char szDepartment[32];       // 70
    char szIM1[32];              // 72
    char szIM2[32];              // 73
    char szManagerName[32];      // 74
    char szAssistantName[32];    // 75
    char szAssistantPhone[24];   // 76
    char szSpouseName[32];       // 77
    char szChildrenNames[32];    // 78
    char szProfession[64];       // 80
    char szHobby[64];            // 81
    char szAccount[32];          // 82
    double dtBirthday;           // 84
    double dtAnniversary;        // 83
    char szKeyword[64];          // 85
    char szLanguage[64];         // 86
    char szLocation[64];         // 87
    char szMHSCommonName[32];    // 88
    char szCustomerID[32];       // 89
    char szGovernmentID[32];     // 90
    char szOrganizationID[32];   // 91
    char szCategory[256];        // 92
    double dtCreationTime;          // 93
    double dtLastModificationTime;  // 94
    int32_t nSourceType;            // 95 (kSource*)
    int32_t nStatus;                // 96
    char szID[64];                  // 97
    int32_t nPrivate;               // 98
    void* pBlob;
    DWORD dwBlobSize;
    tagCommAddrRec* pPartner;
};

// Source types (contacts' nSourceType, the other records' nSource).
enum : int32_t {
    kSourcePalm = 1,
    kSourcePalm412 = 2,
    kSourceOutlook = 3,
    kSourceWAB = 4,
    kSourceMSN = 5,
    kSourceICQ = 6,
    kSourceYahoo = 7,
    kSourceGoogle = 8,
    kSourceDomino = 9,
    kSourceEndora = 10,
    kSourceCSV = 11,
    kSourceXML = 12,
    kSourceVCard = 13,
    kSourceDatabase = 14,
    kSourceCordavel = 15,
    kSourcePalm6 = 16,  // tasks: Palm Desktop 6.x
    kSourceACT = 17,
};

// Match states left in nStatus by CompareAll.
enum : int32_t { kStatusSame = 0, kStatusNew = 1, kStatusConflict = 2 };

// One reminder of a calendar event, carried for the connectors that have them.
struct tagCommReminder {
    int32_t nMethod;  // 1 or 2
    int32_t nLead;    // lead value, in nUnit units
    int32_t nUnit;    // 1 to 4
};

// The calendar record.
struct tagCommDateRec {
    int32_t nEventType;       // the connector's event type (no field id)
    char szDescription[256];  // 1
    int32_t nAllDay;          // 13
    SYSTEMTIME stStart;       // 2 start time, 4 start date-time, 6 date
    SYSTEMTIME stEnd;         // 3 end time, 5 end date-time
    int32_t nAlarm;           // 12
    int32_t nDuration;        // minutes from the start's time of day to the end's
    char szNote[8192];        // 7
    char szLocation[256];     // 9
    tagCommRepeatInfo Repeat;    // 14
    int32_t nReminderCount;      // 0 to 3
    tagCommReminder Reminder[3];
    int32_t nConnStatus[2];      // two status codes only connectors fill (0, 1 or 2)
    int32_t nPrivate;            // 8
    char szCategory[64];         // 11
    char szReserved[64];         // a further text that only UpdateRec carries
    int32_t nImportance;         // 10
    int32_t nAlarmAdvanceSet;    // 1 when the alarm has a lead time
    int32_t nAlarmAdvance;       // lead time in nAlarmAdvanceUnit units
    int32_t nAlarmAdvanceUnit;   // 1 minutes, 2 hours, 3 days
    double dtCreationTime;
    double dtLastModificationTime;
    int32_t nSource;
    int32_t nStatus;
    void* pBlob;
    DWORD dwBlobSize;
    tagCommDateRec* pPartner;
};

// The note record.
struct tagCommNoteRec {
    int32_t nColor;           // 0, an RGB value
    int32_t nPrivate;         // 1
    char szSubject[256];      // 2
    char szNote[20480];       // 3
    char szCategory[256];     // 4
    double dtCreationTime;          // 5
    double dtLastModificationTime;  // 6
    int32_t nSource;          // 7
    int32_t nStatus;          // 8
    int32_t nID;              // 9
    char szID[32];            // 10
    void* pBlob;
    DWORD dwBlobSize;
    tagCommNoteRec* pPartner;
};

// The task record. The members from bReminderSet to nResponseState are the
// Outlook task block: filled and read by the Outlook tasks connector (the
// Palm to-do facade also fills bReminderSet, Recurrence and nSensitivity);
// every other connector leaves them zero.
struct tagCommTaskRec {
    char szSubject[256];   // 0
    char szNote[8192];     // 1
    char szCategory[256];  // 7
    int32_t nPriority;     // 2: 1 high, 2 low, anything else normal
    BYTE bCompleted;       // 3
    int32_t tmDueDate;     // 4; 0 when the task has no due date
    BYTE bAlarm;           // 5
    BYTE bPrivate;         // 6
    // Outlook task block.
    BYTE bReminderSet;
    BYTE bReminderOverrideDefault;
    BYTE bReminderPlaySound;
    char szReminderSoundFile[260];
    int32_t tmReminderTime;
    tagCommRepeatInfo Recurrence;
    char szRole[32];
    char szMileage[32];
    char szCardData[255];
    int32_t nOrdinal;
    BYTE bTeamTask;
    int32_t nTotalWork;
    int32_t nPercentComplete;
    BYTE bIsRecurring;
    int32_t tmStartDate;
    int32_t nSensitivity;    // 0 normal, 1 personal, 2 private, 3 confidential
    int32_t nTaskStatus;     // 0 to 4
    int32_t nResponseState;  // 0 to 3
    // End of the Outlook task block.
    double dtCreationTime;
    double dtLastModificationTime;
    int32_t nSource;  // 1 Palm old generation, 2 Palm 4.1.x, 16 Palm 6.x, 3 Outlook
    int32_t nStatus;
    int32_t nID;      // the store's record id (Palm to-do facade), else 0
    void* pBlob;
    DWORD dwBlobSize;
    tagCommTaskRec* pPartner;
};

static_assert(std::is_trivially_copyable_v<tagCommFieldInfo>);
static_assert(std::is_trivially_copyable_v<tagCommRepeatInfo>);
static_assert(std::is_trivially_copyable_v<tagCommAddrRec>);
static_assert(std::is_trivially_copyable_v<tagCommDateRec>);
static_assert(std::is_trivially_copyable_v<tagCommNoteRec>);
static_assert(std::is_trivially_copyable_v<tagCommTaskRec>);
static_assert(std::is_standard_layout_v<tagCommAddrRec> && std::is_standard_layout_v<tagCommDateRec> &&
              std::is_standard_layout_v<tagCommNoteRec> && std::is_standard_layout_v<tagCommTaskRec>);
