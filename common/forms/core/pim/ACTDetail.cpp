/*
 * Turns ACT! contact, event, task and note records into the texts and label/value rows of the
 * detail views. The ACTRecordOf overloads get from a common record to its ACT! record, and the
 * matching Fill function copies that record into a view struct. Contact fields are read in two
 * ways: directly as struct members, or by numeric id through the ACT! field table, where the label
 * tables decide which ids appear and in what order. No state is kept between calls, and rows
 * appear in the order they are pushed.
 */
#include "common/forms/core/pim/ACTDetail.h"

#include <cstdio>
#include <cstring>

#include "common/forms/core/pim/OutlookDetail.h"

namespace qb::core {

namespace {

// A contact field by its id in the ACT! contact field table.
std::string Text(const tagCxACTAddrRec& rec, int32_t id) {
    // The id must be one the field table knows, because the entry is used straight away for its
    // offset and size.
    const qb::act::AddrField* f = qb::act::AddrFieldOf(id);
    const char* text = reinterpret_cast<const char*>(&rec) + f->offset;
    // The length is capped at the field's size, so a text that fills its field without a
    // terminating zero does not run on into the next field.
    return std::string(text, strnlen(text, static_cast<size_t>(f->size)));
}

// Copies the bytes at the field's offset instead of casting the pointer, which avoids alignment
// and aliasing trouble. It takes sizeof(double) bytes whatever size the table gives, so the id
// must name a date field.
double Date(const tagCxACTAddrRec& rec, int32_t id) {
    double d = 0;
    std::memcpy(&d, reinterpret_cast<const char*>(&rec) + qb::act::AddrFieldOf(id)->offset, sizeof d);
    return d;
}

// Zero means "no date" and gives no row. A negative value, an OLE date before 30 December 1899,
// still gets one.
void AddTime(std::vector<DetailRow>& rows, const char* label, double date) {
    if (date != 0) rows.push_back({label, OleDateTimeText(date)});
}

// Rows of the contact view: a label and the field id it shows.
struct Labelled {
    const char* label;
    int32_t id;
};

// The "Misc Fields" list: texts, then the birthday's date, then time stamps.
constexpr Labelled kMiscTexts[] = {{"Rcord Creator", 2}, {"Record Manager", 4}, {"Last Edited By", 3},
                                   {"ID/Status", 5},     {"Salutation", 12},    {"Referred By", 13},
                                   {"Company", 14},      {"Department", 15},    {"Job Title", 16},
                                   {"Website", 45},      {"Messenger ID", 46},  {"Spouse", 47},
                                   {"Last Results", 58}};
// Kept apart from the text ids because these fields are read as doubles through Date, not as
// characters.
constexpr Labelled kMiscTimes[] = {{"Create Time", 63},       {"Edit Time", 64},      {"Last Attempt Time", 65},
                                   {"Last Email Time", 66},   {"Last Meet Time", 67}, {"Last Reach Time", 68},
                                   {"Last Letter Time", 69}};
// The "Secondary Contacts" list; the work phone (82 with 85) has its place
// after "Postal".
constexpr Labelled kSecondaryBefore[] = {{"First Name", 70},       {"Last Name", 71},        {"Contact", 72},
                                         {"Company", 73},          {"Job Title", 74},        {"Country", 75},
                                         {"State", 76},            {"City", 77},             {"Address (line 1)", 78},
                                         {"Address (line 2)", 79}, {"Address (line 3)", 80}, {"Postal", 81}};
// The list is split in two so that the work phone row, built from two fields, can be pushed
// between the halves.
constexpr Labelled kSecondaryAfter[] = {
    {"Mobile Phone", 83}, {"Fax", 84}, {"Email", 86}, {"Website", 87}, {"ID/Status", 88}};

// The non-empty lines of three address lines, one under the other.
std::string Street(const char* l1, const char* l2, const char* l3) {
    // The separator goes in only before a line that follows another, so "1 Main St", "", "Suite 5"
    // gives two lines with no blank one between them.
    std::string street;
    for (const char* line : {l1, l2, l3}) {
        if (!*line) continue;
        if (!street.empty()) street += "\r\n";
        street += line;
    }
    return street;
}

}  // namespace

// The four overloads differ only in their record types. A null result can be handed straight to
// the matching Fill function, which then returns false.
const tagCxACTAddrRec* ACTRecordOf(const tagCommAddrRec* rec) {
    return BorrowedItemOf<tagCxACTAddrRec>(rec, kSourceACT);
}
const tagCxACTDateRec* ACTRecordOf(const tagCommDateRec* rec) {
    return BorrowedItemOf<tagCxACTDateRec>(rec, kSourceACT);
}
const tagCxACTTaskRec* ACTRecordOf(const tagCommTaskRec* rec) {
    return BorrowedItemOf<tagCxACTTaskRec>(rec, kSourceACT);
}
const tagCxACTNoteRec* ACTRecordOf(const tagCommNoteRec* rec) {
    return BorrowedItemOf<tagCxACTNoteRec>(rec, kSourceACT);
}

// Joins number and extension: "555-0100" and "12" give "555-0100 * 12". Null counts as empty, and
// "[Empty]" is returned only when both parts are empty.
std::string ACTPhoneText(const char* number, const char* extension) {
    std::string text = number ? number : "";
    if (extension && *extension) text += std::string(" * ") + extension;
    return text.empty() ? "[Empty]" : text;
}

// Returns false and leaves the output untouched when either pointer is null. Otherwise the output
// is reset first, so no rows of a previously shown contact remain.
bool FillACTAddrDetail(const tagCxACTAddrRec* rec, ACTAddrDetailData* out) {
    if (!rec || !out) return false;
    const tagCxACTAddrRec& r = *rec;
    *out = ACTAddrDetailData{};
    out->fullName = Text(r.szFullName);
    out->company = Text(r.szCompany);
    out->title = Text(r.szTitle);

    const struct {
        const char* label;
        const char* number;
        const char* ext;
    } phones[] = {{"Work Phone", r.szBusinessPhone, r.szBusinessPhoneExt},
                  {"Home Phone", r.szHomePhone, r.szHomePhoneExt},
                  {"Mobile Phone", r.szMobilePhone, r.szMobilePhoneExt},
                  {"Alternate Phone", r.szAlternatePhone, r.szAlternatePhoneExt},
                  {"Fax", r.szFax, r.szFaxExt},
                  {"Pager", r.szPager, r.szPagerExt}};
    // The number alone decides whether there is a row: an extension without a number is dropped,
    // and "[Empty]" never appears in this list.
    for (const auto& p : phones) {
        if (*p.number) out->phones.push_back({p.label, ACTPhoneText(p.number, p.ext)});
    }
    AddTextRow(out->phones, "Work Email", Text(r.szBusinessEmail));
    AddTextRow(out->phones, "Personal Email", Text(r.szPersonalEmail));

    // Filled by position as street, city, state, postal code and country, so this order must
    // follow the members of the address struct.
    out->work = {Street(r.szBusinessAddress1, r.szBusinessAddress2, r.szBusinessAddress3), Text(r.szBusinessCity),
                 Text(r.szBusinessState), Text(r.szBusinessPostal), Text(r.szBusinessCountry)};
    out->home = {Street(r.szHomeAddress1, r.szHomeAddress2, r.szHomeAddress3), Text(r.szHomeCity),
                 Text(r.szHomeState), Text(r.szHomePostal), Text(r.szHomeCountry)};

    // Custom fields 1 to 10 have the ids 48 to 57. The label is the field's own number, not a
    // running count: with only fields 1 and 3 filled, the rows are "1" and "3".
    for (int32_t n = 1; n <= 10; ++n) {
        std::string value = Text(r, 47 + n);
        if (!value.empty()) out->custom.push_back({Number(n), value});
    }

    for (const Labelled& m : kMiscTexts) AddTextRow(out->misc, m.label, Text(r, m.id));
    // Pushed between the two loops to keep its place after the texts, and shown as a date without
    // a time, unlike the stamps that follow.
    if (r.dtBirthday != 0) out->misc.push_back({"Birthday", OleDateText(r.dtBirthday)});
    for (const Labelled& m : kMiscTimes) AddTime(out->misc, m.label, Date(r, m.id));

    for (const Labelled& s : kSecondaryBefore) AddTextRow(out->secondary, s.label, Text(r, s.id));
    if (r.szSecPhone[0]) out->secondary.push_back({"Work Phone", ACTPhoneText(r.szSecPhone, r.szSecPhoneExt)});
    for (const Labelled& s : kSecondaryAfter) AddTextRow(out->secondary, s.label, Text(r, s.id));
    // Pushed unconditionally, so the secondary list has at least this row even for a contact
    // without secondary data.
    out->secondary.push_back({"Is Private", YesNo(r.bSecIsPrivate != 0)});
    return true;
}

bool FillACTDateDetail(const tagCxACTDateRec* rec, ACTDateDetailData* out) {
    if (!rec || !out) return false;
    const tagCxACTDateRec& r = *rec;
    using Recur = DateDetailData::Recur;
    using By = DateDetailData::By;
    *out = ACTDateDetailData{};
    out->desc = Text(r.szDescription);
    SetEventTimes(out, r.dtStart, r.dtEnd);
    out->location = Text(r.szLocation);
    out->allDay = r.bAllDay != 0;
    out->isPrivate = r.bPrivate != 0;
    // Only types 1 to 3 are passed on; any other value becomes 0.
    out->eventType = r.nActivityType >= 1 && r.nActivityType <= 3 ? r.nActivityType : 0;
    out->notes = Text(r.szNotes);

    // Used by the monthly and yearly cases only. Every sub-kind other than ACT_RECUR_BY_DATE
    // counts as by day.
    const By by = r.nRecurSubKind == ACT_RECUR_BY_DATE ? By::Date : By::Day;
    switch (r.nRecurKind) {
    case ACT_RECUR_DAILY:
        out->recur = Recur::Daily;
        break;
    case ACT_RECUR_WEEKLY:
        out->recur = Recur::Weekly;
        // Keeps the low seven bits, one for each weekday, and drops anything above them: 0x85
        // becomes 0x05.
        out->weekDays = static_cast<uint8_t>(r.nRecurValue & 0x7F);
        break;
    case ACT_RECUR_MONTHLY:
        out->recur = Recur::Monthly;
        out->monthBy = by;
        break;
    case ACT_RECUR_YEARLY:
        out->recur = Recur::Yearly;
        out->yearBy = by;
        break;
    // An unknown kind is shown as not recurring, and the interval below is then left as the reset
    // set it.
    default:
        out->recur = Recur::None;
        break;
    }
    if (out->recur != Recur::None) out->interval = Number(r.nRecurInterval);
    out->hasRange = false;  // the range group is not filled

    // Set even when both time stamps are zero and the list stays without rows.
    out->miscShown = true;
    AddTime(out->misc, "Create Time", r.dtCreateTime);
    AddTime(out->misc, "Edit Date", r.dtEditDate);
    return true;
}

bool FillACTTaskDetail(const tagCxACTTaskRec* rec, TaskDetailData* out) {
    if (!rec || !out) return false;
    const tagCxACTTaskRec& r = *rec;
    *out = TaskDetailData{};
    out->desc = Text(r.szDescription);
    out->isPrivate = r.bPrivate != 0;
    out->completed = r.bCompleted != 0;
    out->priority = Number(r.nPriority);
    // Only a positive date is shown; otherwise the due date keeps its value from the reset.
    if (r.dtDueDate > 0) out->dueDate = OleDateText(r.dtDueDate);
    out->notes = Text(r.szNotes);
    out->miscShown = true;
    // Stricter than the test inside AddTime: negative dates are left out here as well as zero.
    if (r.dtCreateTime > 0) AddTime(out->misc, "Create Time", r.dtCreateTime);
    if (r.dtEditDate > 0) AddTime(out->misc, "Edit Date", r.dtEditDate);
    return true;
}

bool FillACTNoteDetail(const tagCxACTNoteRec* rec, NoteDetailData* out) {
    if (!rec || !out) return false;
    const tagCxACTNoteRec& r = *rec;
    *out = NoteDetailData{};
    out->notes = Text(r.szText);
    AddTextRow(out->misc, "Create User Name", Text(r.szCreateUser));
    AddTextRow(out->misc, "Edit User Name", Text(r.szEditUser));
    AddTextRow(out->misc, "Manage User Name", Text(r.szManageUser));
    // Always present, whereas the time rows below depend on a non-zero date.
    out->misc.push_back({"Private", YesNo(r.bPrivate != 0)});
    AddTime(out->misc, "Create Time", r.dtCreateTime);
    AddTime(out->misc, "Edit Time", r.dtEditTime);
    return true;
}

}  // namespace qb::core
