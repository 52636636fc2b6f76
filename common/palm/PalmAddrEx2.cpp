/*
 * Binds the Contacts table of Address.mdb to tagPmAddrEx2Rec. One static column table tells for a
 * column id its database name, its kind and its place in the record, and the shared PmEx2
 * functions work from it, so conversion to and from VARIANT, comparison and diff agree on the same
 * columns. PmAddrEx2Util hands that table and kInfo to the PmEx2Reader base. CompleteRec then
 * derives what no column delivers, the phone texts sorted by label and the category name, and so
 * needs a record whose columns are already filled.
 */
#include "common/palm/PalmAddrEx2.h"

#include <cstddef>
#include <cstring>

#include "platform/win/strutil.h"

namespace {

// Also takes a path such as Address[1].szCity or szPhone[3], which gives the offset of that one
// element and not of the whole array.
#define F(field) offsetof(tagPmAddrEx2Rec, field)
// Size of one text slot, NUL included. The operand of sizeof is not evaluated, so the null pointer
// is never followed.
#define S(field) sizeof(static_cast<tagPmAddrEx2Rec*>(nullptr)->field)

// The index in this array is the column id used by kChangeOrder, kKeys and the functions below, so
// a row put in the middle shifts the ids after it and those lists must follow. Columns without a
// place in the record keep a kNone row for that reason: without rows 41 to 47, Custom 1 would no
// longer be 48. Custom texts stand in two runs: Custom 1 to 4 are ids 48 to 51, Custom 5 to 14 are
// ids 68 to 77, while szCustom runs on from 0 to 13.
const PmEx2Column kColumns[PM_ADDREX2_COLUMNS] = {
    {"Record ID", PmEx2Kind::kInt, F(nRecordID), 0, 0, 0, true},  // 0
    {"Status", PmEx2Kind::kInt, F(nStatus), 0, 0, 0, true},  // 1
    {"Placement", PmEx2Kind::kInt, F(nPlacement), 0, 0, 0, false},  // 2
    {"Private", PmEx2Kind::kFlag, F(bPrivate), 0, 0, 0, true},  // 3
    {"Category", PmEx2Kind::kCategory, F(nCategory), 0, 0, 0, true},  // 4
    {"Note", PmEx2Kind::kText, F(szNote), S(szNote), 0, 0, true},  // 5
    {"Prefix", PmEx2Kind::kText, F(szPrefix), S(szPrefix), 0, 0, true},  // 6
    {"First Name", PmEx2Kind::kText, F(szFirstName), S(szFirstName), 0, 0, true},  // 7
    {"Middle Name", PmEx2Kind::kText, F(szMiddleName), S(szMiddleName), 0, 0, true},  // 8
    {"Last Name", PmEx2Kind::kText, F(szLastName), S(szLastName), 0, 0, true},  // 9
    {"Suffix", PmEx2Kind::kText, F(szSuffix), S(szSuffix), 0, 0, true},  // 10
    {"NickName", PmEx2Kind::kText, F(szNickName), S(szNickName), 0, 0, true},  // 11
    {"Anniversary", PmEx2Kind::kInt, F(nAnniversary), 0, 0, 0, true},  // 12
    {"Birthday", PmEx2Kind::kInt, F(nBirthday), 0, 0, 0, true},  // 13
    {"Profession", PmEx2Kind::kText, F(szProfession), S(szProfession), 0, 0, true},  // 14
    {"Company", PmEx2Kind::kText, F(szCompany), S(szCompany), 0, 0, true},  // 15
    {"Job Title", PmEx2Kind::kText, F(szJobTitle), S(szJobTitle), 0, 0, true},  // 16
    {"Assistant Name", PmEx2Kind::kText, F(szAssistantName), S(szAssistantName), 0, 0, true},  // 17
    {"Assistant Phone", PmEx2Kind::kText, F(szAssistantPhone), S(szAssistantPhone), 0, 0, true},  // 18
    {"Work Street", PmEx2Kind::kText, F(Address[0].szStreet), S(Address[0].szStreet), 0, 0, true},  // 19
    {"Work City", PmEx2Kind::kText, F(Address[0].szCity), S(Address[0].szCity), 0, 0, true},  // 20
    {"Work State", PmEx2Kind::kText, F(Address[0].szState), S(Address[0].szState), 0, 0, true},  // 21
    {"Work Zip", PmEx2Kind::kText, F(Address[0].szZip), S(Address[0].szZip), 0, 0, true},  // 22
    {"Work Country", PmEx2Kind::kText, F(Address[0].szCountry), S(Address[0].szCountry), 0, 0, true},  // 23
    {"Home Street", PmEx2Kind::kText, F(Address[1].szStreet), S(Address[1].szStreet), 0, 0, true},  // 24
    {"Home City", PmEx2Kind::kText, F(Address[1].szCity), S(Address[1].szCity), 0, 0, true},  // 25
    {"Home State", PmEx2Kind::kText, F(Address[1].szState), S(Address[1].szState), 0, 0, true},  // 26
    {"Home Zip", PmEx2Kind::kText, F(Address[1].szZip), S(Address[1].szZip), 0, 0, true},  // 27
    {"Home Country", PmEx2Kind::kText, F(Address[1].szCountry), S(Address[1].szCountry), 0, 0, true},  // 28
    {"Other Street", PmEx2Kind::kText, F(Address[2].szStreet), S(Address[2].szStreet), 0, 0, true},  // 29
    {"Other City", PmEx2Kind::kText, F(Address[2].szCity), S(Address[2].szCity), 0, 0, true},  // 30
    {"Other State", PmEx2Kind::kText, F(Address[2].szState), S(Address[2].szState), 0, 0, true},  // 31
    {"Other Zip", PmEx2Kind::kText, F(Address[2].szZip), S(Address[2].szZip), 0, 0, true},  // 32
    {"Other Country", PmEx2Kind::kText, F(Address[2].szCountry), S(Address[2].szCountry), 0, 0, true},  // 33
    {"Work Phone", PmEx2Kind::kText, F(szPhone[0]), S(szPhone[0]), 0, 0, true},  // 34
    {"Work Fax", PmEx2Kind::kText, F(szPhone[1]), S(szPhone[1]), 0, 0, true},  // 35
    {"Work Mobile", PmEx2Kind::kText, F(szPhone[2]), S(szPhone[2]), 0, 0, true},  // 36
    {"Home Phone", PmEx2Kind::kText, F(szPhone[3]), S(szPhone[3]), 0, 0, true},  // 37
    {"Home Fax", PmEx2Kind::kText, F(szPhone[4]), S(szPhone[4]), 0, 0, true},  // 38
    {"Home Mobile", PmEx2Kind::kText, F(szPhone[5]), S(szPhone[5]), 0, 0, true},  // 39
    {"Other Phone", PmEx2Kind::kText, F(szPhone[6]), S(szPhone[6]), 0, 0, true},  // 40
    {"Other Fax", PmEx2Kind::kNone, 0, 0, 0, 0, false},  // 41
    {"Other Mobile", PmEx2Kind::kNone, 0, 0, 0, 0, false},  // 42
    {"Work E-mail", PmEx2Kind::kNone, 0, 0, 0, 0, false},  // 43
    {"E-mail 1", PmEx2Kind::kNone, 0, 0, 0, 0, false},  // 44
    {"E-mail 2", PmEx2Kind::kNone, 0, 0, 0, 0, false},  // 45
    {"E-mail 3", PmEx2Kind::kNone, 0, 0, 0, 0, false},  // 46
    {"Pager", PmEx2Kind::kNone, 0, 0, 0, 0, false},  // 47
    {"Custom 1", PmEx2Kind::kText, F(szCustom[0]), S(szCustom[0]), 0, 0, true},  // 48
    {"Custom 2", PmEx2Kind::kText, F(szCustom[1]), S(szCustom[1]), 0, 0, true},  // 49
    {"Custom 3", PmEx2Kind::kText, F(szCustom[2]), S(szCustom[2]), 0, 0, true},  // 50
    {"Custom 4", PmEx2Kind::kText, F(szCustom[3]), S(szCustom[3]), 0, 0, true},  // 51
    {"Primary Contact", PmEx2Kind::kInt, F(nPrimaryContact), 0, 0, 0, true},  // 52
    {"Phone Label1", PmEx2Kind::kInt, F(nPhoneLabel[0]), 0, 0, 0, true},  // 53
    {"Phone Label2", PmEx2Kind::kInt, F(nPhoneLabel[1]), 0, 0, 0, true},  // 54
    {"Phone Label3", PmEx2Kind::kInt, F(nPhoneLabel[2]), 0, 0, 0, true},  // 55
    {"Phone Label4", PmEx2Kind::kInt, F(nPhoneLabel[3]), 0, 0, 0, true},  // 56
    {"Phone Label5", PmEx2Kind::kInt, F(nPhoneLabel[4]), 0, 0, 0, true},  // 57
    {"Phone Label6", PmEx2Kind::kInt, F(nPhoneLabel[5]), 0, 0, 0, true},  // 58
    {"Phone Label7", PmEx2Kind::kInt, F(nPhoneLabel[6]), 0, 0, 0, true},  // 59
    {"First Yomi", PmEx2Kind::kText, F(szFirstYomi), S(szFirstYomi), 0, 0, false},  // 60
    {"Last Yomi", PmEx2Kind::kText, F(szLastYomi), S(szLastYomi), 0, 0, false},  // 61
    {"Company Yomi", PmEx2Kind::kText, F(szCompanyYomi), S(szCompanyYomi), 0, 0, false},  // 62
    {"Chat1", PmEx2Kind::kText, F(szChat1), S(szChat1), 0, 0, true},  // 63
    {"Chat2", PmEx2Kind::kText, F(szChat2), S(szChat2), 0, 0, true},  // 64
    {"Chat1 LabelID", PmEx2Kind::kInt, F(nChat1LabelID), 0, 0, 0, true},  // 65
    {"Chat2 LabelID", PmEx2Kind::kInt, F(nChat2LabelID), 0, 0, 0, true},  // 66
    {"Website", PmEx2Kind::kText, F(szWebsite), S(szWebsite), 0, 0, true},  // 67
    {"Custom 5", PmEx2Kind::kText, F(szCustom[4]), S(szCustom[4]), 0, 0, true},  // 68
    {"Custom 6", PmEx2Kind::kText, F(szCustom[5]), S(szCustom[5]), 0, 0, true},  // 69
    {"Custom 7", PmEx2Kind::kText, F(szCustom[6]), S(szCustom[6]), 0, 0, true},  // 70
    {"Custom 8", PmEx2Kind::kText, F(szCustom[7]), S(szCustom[7]), 0, 0, true},  // 71
    {"Custom 9", PmEx2Kind::kText, F(szCustom[8]), S(szCustom[8]), 0, 0, true},  // 72
    {"Custom 10", PmEx2Kind::kText, F(szCustom[9]), S(szCustom[9]), 0, 0, true},  // 73
    {"Custom 11", PmEx2Kind::kText, F(szCustom[10]), S(szCustom[10]), 0, 0, true},  // 74
    {"Custom 12", PmEx2Kind::kText, F(szCustom[11]), S(szCustom[11]), 0, 0, true},  // 75
    {"Custom 13", PmEx2Kind::kText, F(szCustom[12]), S(szCustom[12]), 0, 0, true},  // 76
    {"Custom 14", PmEx2Kind::kText, F(szCustom[13]), S(szCustom[13]), 0, 0, true},  // 77
    {"Birthday AlarmSet", PmEx2Kind::kFlag, F(bBirthdayAlarmSet), 0, 0, 0, true},  // 78
    {"Birthday AlarmAdv", PmEx2Kind::kInt, F(nBirthdayAlarmAdv), 0, 0, 0, true},  // 79
    {"Avatar", PmEx2Kind::kInt, F(nAvatar), 0, 0, 0, false},  // 80
    {"Addr Label1", PmEx2Kind::kInt, F(nAddrLabel[0]), 0, 0, 0, true},  // 81
    {"Addr Label2", PmEx2Kind::kInt, F(nAddrLabel[1]), 0, 0, 0, true},  // 82
    {"Addr Label3", PmEx2Kind::kInt, F(nAddrLabel[2]), 0, 0, 0, true},  // 83
    {"Anniversary AlarmSet", PmEx2Kind::kFlag, F(bAnniversaryAlarmSet), 0, 0, 0, true},  // 84
    {"Anniversary AlarmAdv", PmEx2Kind::kInt, F(nAnniversaryAlarmAdv), 0, 0, 0, true},  // 85
    {"English Name", PmEx2Kind::kText, F(szEnglishName), S(szEnglishName), 0, 0, true},  // 86
    {"Picture URL", PmEx2Kind::kText, F(szPictureURL), S(szPictureURL), 0, 0, true},  // 87
    {"Picture Filename", PmEx2Kind::kText, F(szPictureFilename), S(szPictureFilename), 0, 0, true},  // 88
    {"Picture MIME type", PmEx2Kind::kText, F(szPictureMIMEType), S(szPictureMIMEType), 0, 0, true},  // 89
    {"Picture Sync counter", PmEx2Kind::kText, F(szPictureSyncCounter), S(szPictureSyncCounter), 0, 0, true},  // 90
    {"Ringtone URL", PmEx2Kind::kText, F(szRingtoneURL), S(szRingtoneURL), 0, 0, true},  // 91
    {"Ringtone Filename", PmEx2Kind::kText, F(szRingtoneFilename), S(szRingtoneFilename), 0, 0, true},  // 92
    {"Ringtone MIME type", PmEx2Kind::kText, F(szRingtoneMIMEType), S(szRingtoneMIMEType), 0, 0, true},  // 93
    {"Ringtone Sync counter", PmEx2Kind::kText, F(szRingtoneSyncCounter), S(szRingtoneSyncCounter), 0, 0, true},  // 94
};

#undef F
#undef S

// The change list: the columns an UPDATE can carry, in the order it lists
// them. Phone labels, chats with their label IDs and address labels are
// written like every other change the equality test sees.
const int kChangeOrder[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    48, 49, 50, 51, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 52, 53, 54, 55, 56, 57, 58, 59,
    63, 64, 65, 66, 67, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94,
};

// The length of the change list is computed, so an id added to kChangeOrder counts at once. The
// list has 85 of the 95 ids: 41 to 47 have no place in the record, and the three Yomi columns 60
// to 62 are left out too.
const PmEx2Table kTable = {kColumns, PM_ADDREX2_COLUMNS, kChangeOrder,
                           static_cast<int>(sizeof(kChangeOrder) / sizeof(kChangeOrder[0]))};

// These are indexes into kColumns and must be renumbered with it.
const int kKeys[] = {0, 7, 9};  // Record ID, First Name, Last Name

// The 3 after kKeys is the number of its entries and is written by hand, so a further key column
// needs both changed.
const PmEx2ReaderInfo kInfo = {
    1, "address/", "Address.mdb", "Contacts", "Contacts", "Contacts:", nullptr, kKeys, 3, 4096,
};

}  // namespace

// Hands out the one constant table, which lives as long as the program; a caller may keep the
// reference but must use the same column ids.
const PmEx2Table& GetAddrEx2Table() { return kTable; }

// Finds the text entry for a phone label, not for a phone slot: the argument is a value out of
// nPhoneLabel. The result points into rec itself, so writing through it changes the record and it
// is valid only as long as rec is. On a null rec or an unknown label the result is null and
// *capacity stays as it was, so test the pointer before using the size.
char* GetAddrEx2PhoneByLabel(tagPmAddrEx2Rec* rec, int label, size_t* capacity) {
    if (!rec) return nullptr;
    tagPmAddrEx2PhoneTexts& t = rec->szPhoneByLabel;
    char* entries[8] = {t.szLabel0, t.szLabel1, t.szLabel2, t.szLabel3,
                        t.szLabel4, t.szLabel5, t.szLabel6, t.szLabel7};
    // Taken from the arrays themselves, because the pointers in entries no longer know their
    // lengths. Both lists must keep the same order, or a copy would be cut to the size of another
    // entry.
    size_t sizes[8] = {sizeof t.szLabel0, sizeof t.szLabel1, sizeof t.szLabel2, sizeof t.szLabel3,
                       sizeof t.szLabel4, sizeof t.szLabel5, sizeof t.szLabel6, sizeof t.szLabel7};
    // The label comes from a database column and can hold any int, so it is checked before it
    // indexes the two lists.
    if (label < 0 || label > 7) return nullptr;
    if (capacity) *capacity = sizes[label];
    return entries[label];
}

const char* GetAddrEx2ColumnName(int id) { return PmEx2ColumnName(kTable, id); }

// The id selects the row of kColumns, and VariantToAddrEx2Rec goes through the same row: id 7
// takes szFirstName out here and puts it back there, so one change of the row serves both
// directions.
bool AddrEx2RecToVariant(const tagPmAddrEx2Rec* rec, int id, VARIANT* out) {
    return PmEx2RecToVariant(kTable, rec, id, out);
}

bool VariantToAddrEx2Rec(tagPmAddrEx2Rec* rec, int id, const VARIANT* value) {
    return PmEx2VariantToRec(kTable, rec, id, value);
}

// Judges by the column table, not by the bytes of the record, so the phone texts by label, which
// have no column, are not looked at as such.
bool IsSameAddrEx2Rec(const tagPmAddrEx2Rec* a, const tagPmAddrEx2Rec* b) { return PmEx2IsSame(kTable, a, b); }

// No length is passed with ids, so the caller has to provide the room; an array of
// PM_ADDREX2_COLUMNS ints has a place for each column id.
int DiffAddrEx2Rec(const tagPmAddrEx2Rec* a, const tagPmAddrEx2Rec* b, int* ids) {
    return PmEx2Diff(kTable, a, b, ids);
}

// Copies the record bytewise, derived texts included. This holds as long as the record owns no
// memory: a member with a pointer of its own would need a deep copy here and its release in
// ReleaseAddrEx2Rec. A null on either side leaves dst as it was, and copying onto itself is
// skipped because memcpy does not allow overlapping ranges.
void CopyAddrEx2Rec(tagPmAddrEx2Rec* dst, const tagPmAddrEx2Rec* src) {
    if (dst && src && dst != src) std::memcpy(dst, src, sizeof *dst);
}

// Leaves the record untouched, as nothing in these functions allocates memory for it.
void ReleaseAddrEx2Rec(tagPmAddrEx2Rec*) {}

PmAddrEx2Util::PmAddrEx2Util() : PmEx2Reader(kTable, kInfo) {}

// A constructor returns nothing, so a failed load shows in m_bLoaded and the object exists either
// way.
PmAddrEx2Util::PmAddrEx2Util(const char* path) : PmEx2Reader(kTable, kInfo) { m_bLoaded = LoadFromFile(path); }

PmAddrEx2Util::~PmAddrEx2Util() = default;

// Expects szPhone and nPhoneLabel, columns 34 to 40 and 53 to 59, to be filled already. The result
// is false for a null rec, without a category list, or when the category step fails; the phone
// texts may have been set even then.
bool PmAddrEx2Util::CompleteRec(tagPmAddrEx2Rec* rec) {
    if (!rec) return false;
    // Sorts the seven slots into the eight entries by label. When two slots have the same label
    // the later one wins: with label 1 in slots 0 and 2, entry 1 ends with the text of slot 2.
    // Entries that no slot names are not cleared here and keep what the record held before, which
    // is at least one of the eight.
    for (int slot = 0; slot < 7; ++slot) {
        size_t capacity = 0;
        char* entry = GetAddrEx2PhoneByLabel(rec, rec->nPhoneLabel[slot], &capacity);
        // A label outside 0 to 7 gives no entry and the slot is passed over; its text stays in
        // szPhone. strnlen ends at the NUL or after 128 bytes, so the view has a bound of its own,
        // and capacity cuts the copy to the entry's size.
        if (entry) qb::CopyText(entry, capacity, std::string_view(rec->szPhone[slot], strnlen(rec->szPhone[slot], 128)));
    }
    // Tested after the phone loop on purpose of order: the phone texts do not depend on the
    // categories and are filled even when there is no list.
    if (!m_pCategories) return false;
    return CategoryNameStep(rec);
}
