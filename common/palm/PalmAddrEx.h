// The contacts file of Palm Desktop 4.1.x: "address/address.dat" below a
// user's folder, 73 fields per row.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/palm/PalmExDB.h"

// One address block: work, home and other in that order.
struct tagPmAddrExAddress {
    int32_t nAddrLabel;
    char szStreet[256];
    char szCity[32];
    char szState[32];
    char szZip[32];
    char szCountry[32];
};

// One contact (texts NUL-terminated; widths include the NUL). The comments
// give the file's field numbers.
struct tagPmAddrExRec {
    int32_t nRecordID;    // 0
    int32_t nSerial;      // 1
    int32_t nStatus;      // 2
    int32_t nFieldIndex;  // 3
    int32_t nPlacement;   // 4
    int32_t nCategory;    // 5
    int32_t nPrivate;     // 6 (written as type 1)
    tagPmBlobField Blob[4];        // 7 .. 10
    char szField11[32];            // 11
    char szField12[32];            // 12
    char szLastName[32];           // 14 (13 with swapped names)
    char szFirstName[32];          // 13 (14 with swapped names)
    char szJobTitle[32];           // 15
    char szCompany[256];           // 16
    int32_t nField17;              // 17
    char szNote[2048];             // 18
    char szPhone[7][32];           // 19 .. 25: phone slot 1 to 7
    int32_t nPhoneLabel[7];        // 26 .. 32: label of phone slot 1 to 7
    char szCustom[9][256];         // 33 .. 41: Custom 1 to 9
    tagPmAddrExAddress Address[3]; // 42 .. 47, 48 .. 53, 54 .. 59
    char szIM[2][32];              // 60, 61: chat slot 1, 2
    int32_t nIMLabel[2];           // 62, 63
    char szHomePage[256];          // 64
    double dBirthday;              // 65 (8 bytes, type 68)
    int32_t nField66;              // 66 (type 6)
    int32_t nField67;              // 67
    int32_t nField68;              // 68
    char szField69[32];            // 69
    char szField70[32];            // 70
    char szField71[32];            // 71
    char szField72[32];            // 72
    char szCategoryName[20];       // name of category nCategory, filled on load
};
static_assert(std::is_trivially_copyable_v<tagPmAddrExRec>);

class PmAddrExDataMgr : public PmExRecordList<tagPmAddrExRec> {};

class PmAddrExUtil : public PmExDBUtil {
public:
    PmAddrExUtil();
    // Loads the file; the outcome is IsLoaded().
    explicit PmAddrExUtil(const char* path);
    ~PmAddrExUtil() override = default;

    // Fields 13 and 14 hold last and first name instead of first and last.
    // Set it before the load; a save writes each name back where it came
    // from while the flag stays as it was.
    void SetSwapNames(bool swap) { m_bSwapNames = swap; }
    bool GetSwapNames() const { return m_bSwapNames; }

    PmAddrExDataMgr* GetDataMgr() const { return static_cast<PmAddrExDataMgr*>(m_pRecords); }

    // Custom label 0..8 (Custom 1 to 9), at most 256 characters; empty for
    // another index. Written back as read.
    const char* GetCustomLabel(int index) const;
    // The int32 that follows each label in the file, kept and written back.
    int32_t GetCustomLabelWord(int index) const;
    const uint8_t* GetReserved3() const { return m_byReserved3; }

    // Copies a non-empty text into dest (cut to capacity - 1 and terminated);
    // an empty or null text leaves dest as it was. False when nothing was
    // copied.
    static bool CopyIfNotEmpty(char* dest, uint32_t capacity, const char* text);
    // The offset between a common birthday (OLE date) and dBirthday:
    // 0x07B20101 minus the OLE day number of 1970-01-01.
    static uint32_t GetPalmDayOffset();

    static constexpr uint32_t kTag = 0x41420200;
    static constexpr int kLabels = 9;
    static constexpr uint32_t kReserved3Size = 42;

protected:
    bool LoadCustomLabels() override;
    bool SaveCustomLabels() override;
    const PmFieldDef* FieldAt(uint32_t position) const override;

private:
    bool m_bSwapNames;
    char m_szCustomLabels[kLabels][257];
    int32_t m_nLabelWords[kLabels];
    uint8_t m_byReserved3[kReserved3Size];
};
