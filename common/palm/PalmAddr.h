// The contacts file of the oldest .dat generation: "address/address.dat"
// below a user's folder.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/palm/PalmOldDB.h"

// One contact (texts NUL-terminated; widths include the NUL).
struct tagPmAddrRec {
    int32_t nRecordID;        // position 0
    uint32_t dwStatus;        // 1: status bits
    int32_t nPosition;        // 2: placement
    char szLastName[32];      // 3 (4 with swapped names)
    char szFirstName[32];     // 4 (3 with swapped names)
    char szTitle[32];         // 5
    char szCompany[256];      // 6
    int32_t nPhoneLabel[5];   // 7, 9, 11, 13, 15: label of phone slot 0..4
    char szPhone[5][32];      // 8, 10, 12, 14, 16: text of phone slot 0..4
    char szAddress[256];      // 17
    char szCity[32];          // 18
    char szState[32];         // 19
    char szZip[32];           // 20
    char szCountry[32];       // 21
    char szNote[8192];        // 22
    int32_t bPrivate;         // 23 (type 6)
    int32_t nCategoryID;      // 24
    char szCustom[4][64];     // 25 .. 28: Custom 1 to 4
    int32_t nField29;         // 29, carried unchanged
    char szCategory[16];      // name of category nCategoryID, filled on load
};
static_assert(std::is_trivially_copyable_v<tagPmAddrRec>);

class PmAddrDataMgr : public PmRecordList<tagPmAddrRec> {};

class PmAddrUtil : public PmOldDBUtil {
public:
    PmAddrUtil();
    // Loads the file; the outcome is IsLoaded().
    explicit PmAddrUtil(const char* path);
    ~PmAddrUtil() override = default;

    bool LoadByUser(int32_t userID) override;
    bool Load(const char* path) override;

    // Positions 3 and 4 hold first and last name the other way round.
    void SetSwapNames(bool swap) { m_bSwapNames = swap; }
    bool GetSwapNames() const { return m_bSwapNames; }

    PmAddrDataMgr* GetDataMgr() const { return static_cast<PmAddrDataMgr*>(m_pRecords); }

    // The custom field labels of the header text: its first four lines, each
    // with its LF, at most 511 bytes. The whole text is written back.
    const char* GetCustomLabels() const { return m_szHeaderText; }
    // Label 0..3 without its line end; false when there is no such line.
    bool GetCustomLabel(int index, char* out, uint32_t size) const;

    static constexpr uint32_t kTag = 0x41420100;
    static constexpr int kMaxLabels = 4;

protected:
    bool LoadHeaderText() override;
    void UpdateHeaderView_() override;
    const PmOldField* FieldAt(uint32_t position) const override;

private:
    bool m_bSwapNames;
};
