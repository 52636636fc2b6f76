/*
 * Describes the 73-field contact rows to the shared PmExDBUtil code and handles the custom label
 * section that contacts files carry. kFields says where a field's value lives in tagPmAddrExRec
 * and kTypes which type number the field has; both are indexed by field number and meet in
 * kFormat. The label section is read into members of PmAddrExUtil and written from them in the
 * same order, so that what the program does not interpret survives a load and save.
 */
#include "common/palm/PalmAddrEx.h"

#include <cstddef>
#include <cstring>

#include "common/misc/CxDebugUtil.h"
#include "common/misc/WinUtil.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace {

using R = tagPmAddrExRec;

#define ADDR_INT(m) {PM_KIND_INT, false, offsetof(R, m), 0}
#define ADDR_TEXT(m) {PM_KIND_TEXT, false, offsetof(R, m), sizeof(R::m)}
// The width w serves as stride and as capacity, so it must equal the size of one array element:
// szPhone slot 3 starts 96 bytes into the array.
#define ADDR_TEXT_AT(m, i, w) {PM_KIND_TEXT, false, static_cast<uint32_t>(offsetof(R, m) + (i) * (w)), (w)}
#define ADDR_INT_AT(m, i) {PM_KIND_INT, false, static_cast<uint32_t>(offsetof(R, m) + (i) * sizeof(int32_t)), 0}
// One address block is six fields, a label and five texts, so block i starts at field 42 + 6i:
// block 2 covers 54 to 59.
#define ADDR_BLOCK(i)                                                                                       \
    {PM_KIND_INT, false, static_cast<uint32_t>(offsetof(R, Address) + (i) * sizeof(tagPmAddrExAddress) +    \
                                               offsetof(tagPmAddrExAddress, nAddrLabel)), 0},               \
        ADDR_BLOCK_TEXT(i, szStreet), ADDR_BLOCK_TEXT(i, szCity), ADDR_BLOCK_TEXT(i, szState),              \
        ADDR_BLOCK_TEXT(i, szZip), ADDR_BLOCK_TEXT(i, szCountry)
#define ADDR_BLOCK_TEXT(i, m)                                                                                  \
    {PM_KIND_TEXT, false,                                                                                      \
     static_cast<uint32_t>(offsetof(R, Address) + (i) * sizeof(tagPmAddrExAddress) + offsetof(tagPmAddrExAddress, m)), \
     sizeof(tagPmAddrExAddress::m)}

const PmFieldDef kFields[73] = {
    PM_EX_ROW_HEADER(R),
    ADDR_TEXT(szFirstName),  // 13
    ADDR_TEXT(szLastName),   // 14
    ADDR_TEXT(szJobTitle),
    ADDR_TEXT(szCompany),
    ADDR_INT(nField17),
    ADDR_TEXT(szNote),  // 18
    ADDR_TEXT_AT(szPhone, 0, 32),
    ADDR_TEXT_AT(szPhone, 1, 32),
    ADDR_TEXT_AT(szPhone, 2, 32),
    ADDR_TEXT_AT(szPhone, 3, 32),
    ADDR_TEXT_AT(szPhone, 4, 32),
    ADDR_TEXT_AT(szPhone, 5, 32),
    ADDR_TEXT_AT(szPhone, 6, 32),
    ADDR_INT_AT(nPhoneLabel, 0),  // 26
    ADDR_INT_AT(nPhoneLabel, 1),
    ADDR_INT_AT(nPhoneLabel, 2),
    ADDR_INT_AT(nPhoneLabel, 3),
    ADDR_INT_AT(nPhoneLabel, 4),
    ADDR_INT_AT(nPhoneLabel, 5),
    ADDR_INT_AT(nPhoneLabel, 6),
    ADDR_TEXT_AT(szCustom, 0, 256),  // 33
    ADDR_TEXT_AT(szCustom, 1, 256),
    ADDR_TEXT_AT(szCustom, 2, 256),
    ADDR_TEXT_AT(szCustom, 3, 256),
    ADDR_TEXT_AT(szCustom, 4, 256),
    ADDR_TEXT_AT(szCustom, 5, 256),
    ADDR_TEXT_AT(szCustom, 6, 256),
    ADDR_TEXT_AT(szCustom, 7, 256),
    ADDR_TEXT_AT(szCustom, 8, 256),
    ADDR_BLOCK(0),  // 42 .. 47
    ADDR_BLOCK(1),  // 48 .. 53
    ADDR_BLOCK(2),  // 54 .. 59
    ADDR_TEXT_AT(szIM, 0, 32),  // 60
    ADDR_TEXT_AT(szIM, 1, 32),
    ADDR_INT_AT(nIMLabel, 0),  // 62
    ADDR_INT_AT(nIMLabel, 1),
    ADDR_TEXT(szHomePage),  // 64
    {PM_KIND_QWORD, false, offsetof(R, dBirthday), 0},
    {PM_KIND_BOOL, false, offsetof(R, nField66), 0},
    ADDR_INT(nField67),
    ADDR_INT(nField68),
    ADDR_TEXT(szField69),
    ADDR_TEXT(szField70),
    ADDR_TEXT(szField71),
    ADDR_TEXT(szField72),
};

// Fields 13 and 14 with swapped names.
const PmFieldDef kSwapped[2] = {ADDR_TEXT(szLastName), ADDR_TEXT(szFirstName)};

// Has to stay in step with kFields by position; the row header macro supplies fields 0 to 12 in
// both arrays, which is why the first names stand at 13 and 14.
const uint16_t kTypes[73] = {
    PM_EX_ROW_HEADER_TYPES,
    5, 5, 5, 5,                 // 13 .. 16
    1,                          // 17
    5, 5, 5, 5, 5, 5, 5, 5,     // 18 .. 25
    1, 1, 1, 1, 1, 1, 1,        // 26 .. 32
    5, 5, 5, 5, 5, 5, 5, 5, 5,  // 33 .. 41
    1, 5, 5, 5, 5, 5,           // 42 .. 47
    1, 5, 5, 5, 5, 5,           // 48 .. 53
    1, 5, 5, 5, 5, 5, 5, 5,     // 54 .. 61
    1, 1,                       // 62, 63
    5, 68, 6, 1, 1,             // 64 .. 68
    5, 5, 5, 5,                 // 69 .. 72
};

const PmExFormat kFormat = {PM_EX_CONTACTS, PmAddrExUtil::kTag, "Contacts", "address", "address.dat",
                            74,             73,                 kTypes,     kFields,   offsetof(R, szCategoryName),
                            11};

}  // namespace

// The arrays start zeroed, so the label getters give empty texts and 0 before a load.
PmAddrExUtil::PmAddrExUtil()
    : PmExDBUtil(kFormat, new PmAddrExDataMgr()),
      m_bSwapNames(false),
      m_szCustomLabels{},
      m_nLabelWords{},
      m_byReserved3{} {}

// The delegated constructor has finished by now, so the overrides of this class are in force
// during Load. The swap flag is still false, though: swapped names need the default constructor
// and SetSwapNames first.
PmAddrExUtil::PmAddrExUtil(const char* path) : PmAddrExUtil() { Load(path); }

const PmFieldDef* PmAddrExUtil::FieldAt(uint32_t position) const {
    if (m_bSwapNames && (position == 13 || position == 14)) return &kSwapped[position - 13];
    return PmExDBUtil::FieldAt(position);
}

const char* PmAddrExUtil::GetCustomLabel(int index) const {
    return index >= 0 && index < kLabels ? m_szCustomLabels[index] : "";
}

int32_t PmAddrExUtil::GetCustomLabelWord(int index) const {
    return index >= 0 && index < kLabels ? m_nLabelWords[index] : 0;
}

// Reads nine pairs of label and int32, then the reserved bytes. Clearing first keeps labels of an
// earlier file from showing through when a read fails half way; the pairs read before the failure
// stay.
bool PmAddrExUtil::LoadCustomLabels() {
    QB_LOG(2, "Start loading Palm Desktop Contacts custom labels.");
    std::memset(m_szCustomLabels, 0, sizeof m_szCustomLabels);
    std::memset(m_nLabelWords, 0, sizeof m_nLabelWords);
    for (int i = 0; i < kLabels; ++i) {
        // Set anew for each label because ReadPalmString gets its address and may change it; 257
        // bytes are 256 characters and the NUL.
        uint32_t capacity = sizeof m_szCustomLabels[i];
        uint32_t word = 0;
        if (!ReadPalmString(m_szCustomLabels[i], &capacity) || !ReadDWord(&word)) return false;
        m_nLabelWords[i] = static_cast<int32_t>(word);
    }
    if (!ReadReserved(m_byReserved3, kReserved3Size, 3)) return false;
    QB_LOG(2, "Load custom label information successfully.");
    return true;
}

// Must mirror the order of LoadCustomLabels exactly. The cast back to unsigned restores the bits
// read: 0xFFFFFFFF is held as -1 and goes out as 0xFFFFFFFF.
bool PmAddrExUtil::SaveCustomLabels() {
    for (int i = 0; i < kLabels; ++i) {
        if (!WritePalmString(m_szCustomLabels[i]) || !WriteDWord(static_cast<uint32_t>(m_nLabelWords[i])))
            return false;
    }
    return Write(m_byReserved3, kReserved3Size);
}

// Capacity 0 is refused because not even the NUL would fit.
bool PmAddrExUtil::CopyIfNotEmpty(char* dest, uint32_t capacity, const char* text) {
    if (!dest || capacity == 0 || !text || !*text) return false;
    qb::CopyText(dest, capacity, text);
    return true;
}

uint32_t PmAddrExUtil::GetPalmDayOffset() {
    SYSTEMTIME epoch{};
    epoch.wYear = 1970;
    epoch.wMonth = 1;
    epoch.wDay = 1;
    double day = 0;
    SystemTimeToVariantTime(&epoch, &day);
    // The OLE day number of 1970-01-01 is 25569, a whole number as the time is midnight, so the
    // cast loses nothing and the result is 0x07B19D20.
    return 0x07B20101u - static_cast<uint32_t>(day);
}
