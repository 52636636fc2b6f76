// The Outlook private records: what one Outlook item holds, property by
// property, next to the common record it was converted into. Each
// Outlook-side common record owns its private record as blob (blob size =
// the record's size); the detail views show it.
//
// Texts are NUL-terminated ANSI arrays (every copy is cut to size - 1),
// dates OLE dates (0 = none), flags bytes. Records live in memory only.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/win/wintypes.h"

// The recurrence pattern of an appointment or a task. nRecurrenceType is
// Outlook's pattern type (0 daily, 1 weekly, 2 monthly, 3 monthly by
// weekday, 5 yearly, 6 yearly by weekday), -1 when the item does not recur.
struct tagOlRecurrence {
    int32_t nRecurrenceType;
    int32_t nInterval;
    int32_t nDayOfWeekMask;  // bit 0 Sunday .. bit 6 Saturday
    int32_t nDayOfMonth;
    int32_t nInstance;       // week of the month, 1-5
    int32_t nMonthOfYear;
    double dtPatternEndDate;  // taken only above 1.0
};

constexpr int kOlUserProps = 10;

// One ContactItem. The property slots stand in the alphabetical order of the
// property names; Body has the capacity of the common contact note, so a
// note survives the round trip whole.
struct tagOlAddrRec {
    char szEntryID[1024];
    char szStoreID[1024];  // of the folder the contact was loaded from
    char szAccount[32];
    double dtAnniversary;
    char szAssistantName[64];
    char szAssistantTelephoneNumber[24];
    double dtBirthday;
    char szBusiness2TelephoneNumber[24];
    char szBusinessAddressCity[24];
    char szBusinessAddressCountry[24];
    char szBusinessAddressPostalCode[12];
    char szBusinessAddressPostOfficeBox[12];
    char szBusinessAddressState[24];
    char szBusinessAddressStreet[128];
    char szBusinessFaxNumber[24];
    char szBusinessHomePage[256];
    char szBusinessTelephoneNumber[24];
    char szCallbackTelephoneNumber[24];
    char szCarTelephoneNumber[24];
    char szCompanyMainTelephoneNumber[24];
    char szCompanyName[64];
    char szComputerNetworkName[32];
    char szCustomerID[24];
    char szDepartment[32];
    char szEmail1Address[64];
    char szEmail1AddressType[16];
    char szEmail1DisplayName[64];
    char szEmail2Address[64];
    char szEmail2AddressType[16];
    char szEmail2DisplayName[64];
    char szEmail3Address[64];
    char szEmail3AddressType[16];
    char szEmail3DisplayName[64];
    char szFirstName[64];
    char szFTPSite[256];
    char szFullName[64];
    int32_t nGender;
    char szHobby[128];
    char szHome2TelephoneNumber[24];
    char szHomeAddressCity[24];
    char szHomeAddressCountry[24];
    char szHomeAddressPostalCode[12];
    char szHomeAddressPostOfficeBox[12];
    char szHomeAddressState[24];
    char szHomeAddressStreet[128];
    char szHomeFaxNumber[24];
    char szHomeTelephoneNumber[24];
    char szIMAddress[32];
    char szInitials[8];
    char szISDNNumber[24];
    char szJobTitle[32];
    char szLanguage[8];
    char szLastName[64];
    char szMailingAddressCity[24];
    char szMailingAddressCountry[24];
    char szMailingAddressPostalCode[12];
    char szMailingAddressPostOfficeBox[12];
    char szMailingAddressState[24];
    char szMailingAddressStreet[128];
    char szManagerName[64];
    char szMiddleName[64];
    char szMobileTelephoneNumber[24];
    char szNickName[64];
    char szOtherAddressCity[24];
    char szOtherAddressCountry[24];
    char szOtherAddressPostalCode[12];
    char szOtherAddressPostOfficeBox[12];
    char szOtherAddressState[24];
    char szOtherAddressStreet[128];
    char szOtherTelephoneNumber[24];
    char szPagerNumber[24];
    char szPersonalHomePage[256];
    char szPrimaryTelephoneNumber[24];
    char szProfession[32];
    char szRadioTelephoneNumber[24];
    char szSpouse[64];
    char szSuffix[8];  // neither read from nor written to Outlook
    char szWebPage[256];
    char szBody[8192];
    char szUserPropValue[kOlUserProps][64];
    char szUserPropName[kOlUserProps][64];
    char szFolderName[32];
    char szCategories[256];
    double dtCreationTime;
    double dtLastModificationTime;
};

// One AppointmentItem.
struct tagOlDateRec {
    BYTE bAllDayEvent;
    int32_t nDuration;  // minutes
    double dtEnd;
    char szEntryID[1016];
    char szStoreID[1024];
    BYTE bIsRecurring;
    char szLocation[256];
    BYTE bReminderSet;
    double dtReminderTime;
    int32_t nReminderMinutesBeforeStart;
    double dtStart;
    char szSubject[256];
    char szBody[20480];
    tagOlRecurrence Recurrence;
    char szFolderName[32];
    char szCategories[256];
    double dtCreationTime;
    double dtLastModificationTime;
};

// One TaskItem.
struct tagOlTaskRec {
    char szBody[20480];
    char szCardData[256];
    BYTE bComplete;
    double dtDueDate;
    char szEntryID[1024];
    int32_t nImportance;  // 0 low, 1 normal, 2 high
    BYTE bIsRecurring;
    char szMileage[256];
    int32_t nOrdinal;
    int32_t nPercentComplete;
    BYTE bReminderOverrideDefault;
    BYTE bReminderPlaySound;
    BYTE bReminderSet;
    char szReminderSoundFile[260];
    double dtReminderTime;
    int32_t nResponseState;
    char szRole[32];
    int32_t nSensitivity;
    double dtStartDate;
    int32_t nStatus;
    char szSubject[256];
    BYTE bTeamTask;
    int32_t nTotalWork;
    tagOlRecurrence Recurrence;
    char szFolderName[32];
    char szCategories[256];
    double dtCreationTime;
    double dtLastModificationTime;
};

// One NoteItem.
struct tagOlNoteRec {
    char szFolderName[32];
    char szCategories[256];
    char szEntryID[1024];
    char szSubject[256];  // Outlook's: the first line of the body
    char szBody[20480];
    double dtCreationTime;
    double dtLastModificationTime;
    BYTE bSaved;
    int32_t nColor;
};

static_assert(std::is_trivially_copyable_v<tagOlAddrRec> && std::is_trivially_copyable_v<tagOlDateRec> &&
              std::is_trivially_copyable_v<tagOlTaskRec> && std::is_trivially_copyable_v<tagOlNoteRec>);
