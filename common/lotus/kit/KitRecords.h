// The common records of the Notes access library.
//
// The library keeps the older contact record: fewer fields than the sync
// programs' record (no salutation, no post-office box or neighbourhood, no
// tenth custom label id) and field ids numbered without gaps. The calendar,
// note and task records are those of the sync programs.
//
// A record handed from a connector of the library to its manager is copied
// whole, so both use exactly this layout.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/model/CommRecords.h"

namespace qb::noteskit {

// One postal address: 0 work, 1 home, 2 other.
struct tagCommAddress {
    char szStreet[256];
    char szCity[32];
    char szState[32];
    char szPostal[16];
    char szCountry[32];
};

// The older contact record; the comments give the field ids that the key
// and compare lists use ("-": never compared).
struct tagCommAddrRec {
    char szFirstName[32];       // 1
    char szLastName[32];        // 3
    char szMiddleName[32];      // 2
    char szPrefix[32];          // 4
    char szSuffix[32];          // 5
    char szNickName[32];        // 6
    char szDisplayName[32];     // 7
    int32_t nGender;            // -
    tagCommAddress Address[3];  // work 9-13, home 14-18, other 19-23 (street, city, state, postal, country)
    char szHomePhone[24];       // 24
    char szWorkPhone[24];       // 25
    char szMobilePhone[24];     // 26
    char szPrimaryPhone[24];    // 28
    char szOtherPhone[24];      // 27
    char szCallbackPhone[24];   // 29
    char szRadioPhone[24];      // 31
    char szCarPhone[24];        // 30
    char szWorkPhone2[24];      // 32
    char szHomePhone2[24];      // 33
    char szWorkFax[24];         // 34
    char szHomeFax[24];         // 35
    char szPager[24];           // 36
    char szEmail[3][64];        // 37, 38, 39
    char szWorkHomePage[256];      // 41
    char szPersonalHomePage[256];  // 40
    char szFTPSite[256];           // 42
    char szNote[8192];             // 43
    char szCustom[10][64];         // 44-52 (the tenth: -)
    char szMappedCustom[10][64];   // -: the other side's fields mapped to the custom slots
    char szCompany[64];            // 53
    char szTitle[32];              // 55
    char szDepartment[32];         // 54
    char szIM1[32];                // 56
    char szIM2[32];                // 57
    char szManagerName[32];        // 58
    char szAssistantName[32];      // 59
    char szAssistantPhone[24];     // 60
    char szSpouseName[32];         // 61
    char szChildrenNames[32];      // -
    char szProfession[64];         // -
    char szHobby[64];              // -
    char szAccount[32];            // 65
    double dtBirthday;             // 67
    double dtAnniversary;          // 66
    char szKeyword[64];            // 68
    char szLanguage[64];           // 69
    char szLocation[64];           // 70
    char szMHSCommonName[32];      // -
    char szCustomerID[32];         // -
    char szGovernmentID[32];       // -
    char szOrganizationID[32];     // -
    char szCategory[256];          // -
    double dtCreationTime;         // -
    double dtLastModificationTime; // -
    int32_t nSourceType;           // -
    int32_t nStatus;               // -
    char szID[64];                 // -
    int32_t nPrivate;              // -
    char szCustomLabel[10][64];    // 82-90 (the tenth: -)
    void* pBlob;
    DWORD dwBlobSize;
    tagCommAddrRec* pPartner;
};

using tagCommDateRec = ::tagCommDateRec;
using tagCommNoteRec = ::tagCommNoteRec;
using tagCommTaskRec = ::tagCommTaskRec;

static_assert(std::is_trivially_copyable_v<tagCommAddrRec> && std::is_standard_layout_v<tagCommAddrRec>);

}  // namespace qb::noteskit
