// The agent half of CxLNAddrUtil: the Person documents of a Notes address
// book into Notes records, and the records' marks back into the address book.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/lotus/CxLNAddr.h"
#include "common/lotus/db/CxLNDatabase.h"
#include "common/misc/CxIniUtil.h"

const tagLNPassTexts kLNAddrPassTexts = {
    "Open Lotus Notes Contacts database.",
    "Can not open Lotus Notes Contacts file: %s, error code=%d",
    "Search Lotus Notes contact database ...",
    "Failed to search Lotus Notes Contacts database, error code=%d",
    "Failed to close Lotus Notes Contacts database, error code=%d",
    "Close Lotus Notes Contacts database successfully.",
    "Invalid Lotus Notes Contacts database name.",
    "Open Lotus Notes Contacts database: %s",
    "Can not open Lotus Notes Contacts Database file: %s, error code=%d; message=%s",
    "Create new Notes contact item.",
    "Modify existed Notes contact item, item ID = %d",
    "Delete existed Notes contact item, item ID = %d",
    "Close Notes Contact database successfully.",
};

namespace {

// The items of a Person document and the fields they fill; -1: known and
// read past. The rows after the named ones never match.
const tagLNItemRow kItems[] = {
    {"Type", -1},
    {"Form", -1},
    {"Comment", 51},
    {"FullNameInput", -1},
    {"CompanyName", 7},
    {"JobTitle", 9},
    {"FirstName", 2},
    {"MiddleInitial", 3},
    {"LastName", 4},
    {"Title", -1},
    {"Suffix", 5},
    {"MailAddress", -1},
    {"InternetAddress", -1},
    {"primaryPhoneNumber", 33},
    {"primaryAddress", -1},
    {"email_1", 13},
    {"MiscPhone1", 14},
    {"MiscPhone2", 15},
    {"MiscPhone3", 16},
    {"email_5", 17},
    {"OfficePhoneNumber", 34},
    {"PhoneNumber", 35},
    {"CellPhoneNumber", 36},
    {"OfficeFAXPhoneNumber", 37},
    {"PhoneNumber_6", 39},
    {"PhoneNumber_8", -1},
    {"HomeFAXPhoneNumber", 38},
    {"PersPager", -1},
    {"PhoneNumber_9", -1},
    {"PhoneNumber_10", -1},
    {"SametimeLogin", 40},
    {"Department", 8},
    {"Location", 10},
    {"Manager", 12},
    {"Assistant", 11},
    {"WebSite", 41},
    {"Blogsite", 42},
    {"Spouse", 43},
    {"Children", 44},
    {"Birthday", 53},
    {"Anniversary", 54},
    {"Custom1", 45},
    {"Custom2", 46},
    {"Custom3", 47},
    {"OfficeStreetAddress", 18},
    {"OfficeCity", 19},
    {"OfficeState", 20},
    {"OfficeZIP", 22},
    {"OfficeCountry", 21},
    {"StreetAddress", 23},
    {"City", 24},
    {"State", 25},
    {"ZIP", 27},
    {"Country", 26},
    {"OtherStreetAddress", 28},
    {"OtherCity", 29},
    {"OtherState", 30},
    {"OtherZIP", 32},
    {"OtherCountry", 31},
    {"Categories", 52},
    {"FullName", 6},
    {"CLabel1", 48},
    {"CLabel2", 49},
    {"CLabel3", 50},
    {"", -1},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
};
constexpr int kItemRows = static_cast<int>(sizeof kItems / sizeof kItems[0]);
static_assert(kItemRows == 70);

// What a submit writes into a Person document, in this order. The ID, the
// primary phone and the custom values and labels are read, never written.
struct WriteItem {
    const char* item;
    uint32_t id;
};
const WriteItem kWrites[] = {
    {"FirstName", 2},         {"MiddleInitial", 3},        {"LastName", 4},
    {"Suffix", 5},            {"CompanyName", 7},          {"JobTitle", 9},
    {"email_1", 13},          {"MiscPhone1", 14},          {"MiscPhone2", 15},
    {"MiscPhone3", 16},       {"email_5", 17},             {"OfficePhoneNumber", 34},
    {"PhoneNumber", 35},      {"CellPhoneNumber", 36},     {"OfficeFAXPhoneNumber", 37},
    {"PhoneNumber_6", 39},    {"HomeFAXPhoneNumber", 38},  {"SametimeLogin", 40},
    {"Department", 8},        {"Location", 10},            {"Manager", 12},
    {"Assistant", 11},        {"WebSite", 41},             {"Blogsite", 42},
    {"Spouse", 43},           {"Children", 44},            {"Birthday", 53},
    {"Anniversary", 54},      {"OfficeStreetAddress", 18}, {"OfficeCity", 19},
    {"OfficeState", 20},      {"OfficeZIP", 22},           {"OfficeCountry", 21},
    {"StreetAddress", 23},    {"City", 24},                {"State", 25},
    {"ZIP", 27},              {"Country", 26},             {"OtherStreetAddress", 28},
    {"OtherCity", 29},        {"OtherState", 30},          {"OtherZIP", 32},
    {"OtherCountry", 31},     {"Categories", 52},          {"FullName", 6},
    // The note is a compare field: unwritten, a changed note would keep the
    // pair in conflict and be lost on the Notes side.
    {"Comment", 51},
};

bool IsDateId(uint32_t id) { return id == 53 || id == 54; }

double* DateField(tagCxLNAddrRec& rec, uint32_t id) { return id == 53 ? &rec.dtBirthDate : &rec.dtAnniversary; }

// What each field id takes: a text for 2 to 52, a time for the two dates.
struct AddrRules {
    tagLNItemRule rules[55];
    AddrRules() {
        for (uint32_t id = 0; id < 55; ++id) {
            uint32_t offset = 0, size = 0;
            rules[id] = id >= 2 && CxLNAddrUtil::FieldPlace(id, &offset, &size)
                            ? tagLNItemRule{IsDateId(id) ? LNItemKind::Time : LNItemKind::Text, offset, size}
                            : LN_ITEM_IGNORE;
        }
    }
};
const AddrRules kAddrRules;
const tagLNItemTable kAddrItemTable = {kItems, kItemRows, kAddrRules.rules, 55};

}  // namespace

const tagLNPassTexts& CxLNAddrUtil::PassTexts() const { return kLNAddrPassTexts; }

STATUS CxLNAddrUtil::PassReadNote(NOTEHANDLE note, NOTEID id) { return ReadNote_(note, id, kAddrItemTable, false); }

void CxLNAddrUtil::PassSetNewItems(NOTEHANDLE note, size_t) {
    NSFItemSetText(note, "Form", "Person", 6);
    NSFItemSetText(note, "Type", "Person", 6);
}

void CxLNAddrUtil::PassWriteItems(NOTEHANDLE note, size_t index, bool) {
    tagCxLNAddrRec* rec = RecAt_(index);
    if (!rec) return;
    for (const WriteItem& w : kWrites) {
        if (IsDateId(w.id)) {
            WriteTimeItem(note, w.item, *DateField(*rec, w.id));
            continue;
        }
        uint32_t capacity = 0;
        if (const char* text = TextSlot(rec, w.id, &capacity))
            WriteTextItem(note, w.item, std::string(text, strnlen(text, capacity)).c_str());
    }
}
