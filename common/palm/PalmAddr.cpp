/*
 * Reads the contacts of an address.dat by describing its rows to the shared PmOldDBUtil reader:
 * kFormat ties 30 field positions to a type number and to a place in tagPmAddrRec. PmAddrUtil adds
 * what is special to contacts, the custom label text in the header and the order of the two names.
 * The label text is held twice, whole in m_strHeaderText and as a short view in m_szHeaderText, so
 * UpdateHeaderView_ has to run after the first one changes.
 */
#include "common/palm/PalmAddr.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/strutil.h"

namespace {

#define ADDR_INT(m) {PM_OLD_INT, false, offsetof(tagPmAddrRec, m), 0}
#define ADDR_TEXT(m) {PM_OLD_TEXT, false, offsetof(tagPmAddrRec, m), sizeof(tagPmAddrRec::m)}
// Makes two entries, label then text, so slot i takes positions 7 + 2i and 8 + 2i: slot 2 is 11
// and 12. The 32 is both stride and width of szPhone and must follow the record.
#define ADDR_PHONE(i)                                                                             \
    {PM_OLD_INT, false, offsetof(tagPmAddrRec, nPhoneLabel) + (i) * sizeof(int32_t), 0},          \
        {PM_OLD_TEXT, false, offsetof(tagPmAddrRec, szPhone) + (i) * 32, 32}
#define ADDR_CUSTOM(i) {PM_OLD_TEXT, false, offsetof(tagPmAddrRec, szCustom) + (i) * 64, 64}

const PmOldField kFields[30] = {
    ADDR_INT(nRecordID),
    ADDR_INT(dwStatus),
    ADDR_INT(nPosition),
    ADDR_TEXT(szLastName),
    ADDR_TEXT(szFirstName),
    ADDR_TEXT(szTitle),
    ADDR_TEXT(szCompany),
    ADDR_PHONE(0),
    ADDR_PHONE(1),
    ADDR_PHONE(2),
    ADDR_PHONE(3),
    ADDR_PHONE(4),
    ADDR_TEXT(szAddress),
    ADDR_TEXT(szCity),
    ADDR_TEXT(szState),
    ADDR_TEXT(szZip),
    ADDR_TEXT(szCountry),
    ADDR_TEXT(szNote),
    {PM_OLD_BOOL, false, offsetof(tagPmAddrRec, bPrivate), 0},
    {PM_OLD_CATEGORY, false, offsetof(tagPmAddrRec, nCategoryID), 0},
    ADDR_CUSTOM(0),
    ADDR_CUSTOM(1),
    ADDR_CUSTOM(2),
    ADDR_CUSTOM(3),
    ADDR_INT(nField29),
};

// Positions 3 and 4 with swapped names.
const PmOldField kSwapped[2] = {ADDR_TEXT(szFirstName), ADDR_TEXT(szLastName)};

// Runs parallel to kFields: position 7, a phone label, has 1 and position 8, its text, has 5. A
// new field changes both arrays and the 30 in kFormat.
const uint16_t kTypes[30] = {1, 1, 1, 5, 5, 5, 5, 1, 5, 1, 5, 1, 5, 1, 5, 1, 5, 5, 5, 5, 5, 5, 5, 6, 1, 5, 5, 5, 5, 1};

const PmOldFormat kFormat = {PmAddrUtil::kTag, 74,  30, kTypes, kFields, offsetof(tagPmAddrRec, szCategory),
                             260,              512};

}  // namespace

PmAddrUtil::PmAddrUtil() : PmOldDBUtil(kFormat, new PmAddrDataMgr()), m_bSwapNames(false) { m_bLogSteps = true; }

// Load runs while m_bSwapNames is still false; for swapped names use the default constructor,
// SetSwapNames and then Load.
PmAddrUtil::PmAddrUtil(const char* path) : PmAddrUtil() { Load(path); }

// Swaps the table entries, not the texts; kTypes needs no counterpart because both positions have
// type 5.
const PmOldField* PmAddrUtil::FieldAt(uint32_t position) const {
    if (m_bSwapNames && (position == 3 || position == 4)) return &kSwapped[position - 3];
    return PmOldDBUtil::FieldAt(position);
}

bool PmAddrUtil::LoadByUser(int32_t userID) {
    std::string path;
    if (!UserFile_(userID, "address", "address.dat", &path)) {
        QB_LOG(0, "Failed to get Palm Desktop data path by user, User ID=%d", userID);
        return false;
    }
    QB_LOG(2, "Loading Palm Desktop address book file by user: User(%d) - File(%s)", userID, path.c_str());
    return Load(path.c_str());
}

bool PmAddrUtil::Load(const char* path) {
    QB_LOG(2, "Loading Palm Desktop Address Book:%s", path ? path : "");
    if (!LoadFile_(path)) {
        QB_LOG(0, "Can not load Palm Desktop Contacts: %s", path ? path : "");
        return false;
    }
    return true;
}

bool PmAddrUtil::LoadHeaderText() {
    QB_LOG(2, "Start loading Palm Desktop address book custom label information.");
    // The length prefix by hand: a byte, or 0xFF and a 16-bit length.
    uint8_t first = 0;
    if (!ReadByte(&first)) {
        QB_LOG(0, "Failed to read the length of custom labels.");
        return false;
    }
    uint32_t length = first;
    if (first == 0xFF) {
        uint16_t word = 0;
        if (!ReadWord(&word)) {
            QB_LOG(0, "Incorrect custom label length reading.");
            return false;
        }
        length = word;
    }
    // Taken before Skip moves the position; Skip goes first so that a length it refuses never
    // reaches Bytes.
    uint32_t start = Tell();
    if (!Skip(length)) {
        QB_LOG(0, "Custom label content reading error.");
        return false;
    }
    m_strHeaderText.assign(Bytes(start, start + length));
    UpdateHeaderView_();
    return true;
}

void PmAddrUtil::UpdateHeaderView_() {
    // The first four lines, each with its LF.
    size_t end = 0;
    int lines = 0;
    while (lines < kMaxLabels) {
        size_t lf = m_strHeaderText.find('\n', end);
        if (lf == std::string::npos) {
            // With fewer than four LFs the unfinished last line still counts: for Work, LF, Home
            // the end is 9, the whole text.
            end = m_strHeaderText.size();
            break;
        }
        end = lf + 1;
        ++lines;
    }
    if (lines == kMaxLabels && end < m_strHeaderText.size())
        QB_LOG(2, "For Palm Desktop ealier than v4.1.2, the max custom label is 4. Break now.");
    qb::CopyText(m_szHeaderText, std::string_view(m_strHeaderText).substr(0, end));
}

bool PmAddrUtil::GetCustomLabel(int index, char* out, uint32_t size) const {
    if (!out || size == 0) return false;
    out[0] = '\0';
    if (index < 0 || index >= kMaxLabels) return false;
    std::string_view labels(m_szHeaderText);
    for (int i = 0; i < index; ++i) {
        size_t lf = labels.find('\n');
        if (lf == std::string_view::npos) return false;
        labels.remove_prefix(lf + 1);
    }
    // Nothing after the last LF means no such line, while a blank line counts as a label with
    // empty text: for Work LF LF Home LF, index 1 gives true and an empty text, index 2 Home and
    // index 3 false.
    if (labels.empty()) return false;
    size_t lf = labels.find('\n');
    qb::CopyText(out, size, labels.substr(0, lf));
    return true;
}
