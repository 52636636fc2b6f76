// Palm Desktop 6 contacts: the table "Main" of "Address.mdb" in the user's
// "address" folder, 95 columns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/palm/PalmEx2Reader.h"

struct tagPmAddrEx2Address {
    char szStreet[256];
    char szCity[32];
    char szState[32];
    char szZip[32];
    char szCountry[32];
};

// The phone texts by label 0 to 7 (label 4 is the long one).
struct tagPmAddrEx2PhoneTexts {
    char szLabel0[32];
    char szLabel1[32];
    char szLabel2[32];
    char szLabel3[32];
    char szLabel4[128];
    char szLabel5[32];
    char szLabel6[32];
    char szLabel7[32];
};

struct tagPmAddrEx2Rec {
    int32_t nRecordID;
    int32_t nStatus;
    int32_t nPlacement;
    uint8_t bPrivate;
    int32_t nCategory;
    char szCategoryName[32];
    char szNote[2048];
    char szPrefix[32];
    char szFirstName[64];
    char szMiddleName[64];
    char szLastName[64];
    char szSuffix[32];
    char szNickName[64];
    int32_t nAnniversary;
    int32_t nBirthday;
    char szProfession[128];
    char szCompany[128];
    char szJobTitle[128];
    char szAssistantName[64];
    char szAssistantPhone[64];
    tagPmAddrEx2Address Address[3];  // 0 work, 1 home, 2 other
    tagPmAddrEx2PhoneTexts szPhoneByLabel;
    char szCustom[14][256];
    char szPhone[7][128];
    int32_t nPhoneLabel[7];
    int32_t nPrimaryContact;
    char szFirstYomi[64];
    char szLastYomi[64];
    char szCompanyYomi[64];
    char szChat1[128];
    char szChat2[128];
    int32_t nChat1LabelID;
    int32_t nChat2LabelID;
    char szWebsite[256];
    uint8_t bBirthdayAlarmSet;
    int32_t nBirthdayAlarmAdv;
    int32_t nAvatar;
    int32_t nAddrLabel[3];
    uint8_t bAnniversaryAlarmSet;
    int32_t nAnniversaryAlarmAdv;
    char szEnglishName[128];
    char szPictureURL[256];
    char szPictureFilename[256];
    char szPictureMIMEType[32];
    char szPictureSyncCounter[32];
    char szRingtoneURL[256];
    char szRingtoneFilename[256];
    char szRingtoneMIMEType[32];
    char szRingtoneSyncCounter[32];
};

constexpr int PM_ADDREX2_COLUMNS = 95;

// The phone text entry of a label (0 to 7) and its capacity; null for any
// other label.
char* GetAddrEx2PhoneByLabel(tagPmAddrEx2Rec* rec, int label, size_t* capacity);

const char* GetAddrEx2ColumnName(int id);
bool AddrEx2RecToVariant(const tagPmAddrEx2Rec* rec, int id, VARIANT* out);
bool VariantToAddrEx2Rec(tagPmAddrEx2Rec* rec, int id, const VARIANT* value);
bool IsSameAddrEx2Rec(const tagPmAddrEx2Rec* a, const tagPmAddrEx2Rec* b);
// The ids of the differing columns of the change list; returns their number
// (ids holds room for PM_ADDREX2_COLUMNS).
int DiffAddrEx2Rec(const tagPmAddrEx2Rec* a, const tagPmAddrEx2Rec* b, int* ids);
void CopyAddrEx2Rec(tagPmAddrEx2Rec* dst, const tagPmAddrEx2Rec* src);
void ReleaseAddrEx2Rec(tagPmAddrEx2Rec* rec);

// The column map of the contacts table.
const PmEx2Table& GetAddrEx2Table();

class PmAddrEx2DataMgr : public PmEx2DataMgr<tagPmAddrEx2Rec> {};

class PmAddrEx2Util : public PmEx2Reader<tagPmAddrEx2Rec, PmAddrEx2DataMgr> {
public:
    PmAddrEx2Util();
    // Loads the file; the result is IsLoaded().
    explicit PmAddrEx2Util(const char* path);
    ~PmAddrEx2Util() override;

    // The completion step: the phone texts by label and the category name.
    // False for a null record, without a category list, or when the category
    // ID is not in it.
    bool CompleteRec(tagPmAddrEx2Rec* rec);

protected:
    void AfterLoad(tagPmAddrEx2Rec* rec) override { CompleteRec(rec); }
    bool BeforeSave(tagPmAddrEx2Rec*) override { return true; }
};
