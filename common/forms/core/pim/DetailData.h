// What the read-only detail views show, worked out without a window: the
// fill functions of PalmDetail.h, OutlookDetail.h and GoogleDetail.h turn a
// connector's own record into one of these, and the views of common/forms put
// it into their controls. Texts are ANSI, as the records hold them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qb::core {

// One row of a report list: its cells from the first column on.
using DetailRow = std::vector<std::string>;

// The texts "Yes" and "No" of a flag.
inline const char* YesNo(bool on) { return on ? "Yes" : "No"; }

// The text of a fixed-size record field (up to its first NUL).
template <size_t N>
std::string Text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// A number as "%d".
inline std::string Number(int32_t n) { return std::to_string(n); }

// A row of a label and a text, added when the text is not empty.
inline void AddTextRow(std::vector<DetailRow>& rows, const char* label, const std::string& text) {
    if (!text.empty()) rows.push_back({label, text});
}

// The record of an agent-based connector that a common record carries:
// its attached record when the common record comes from that PIM (source)
// and borrows it (size 0). Null otherwise.
template <class Item, class Rec>
const Item* BorrowedItemOf(const Rec* rec, int32_t source) {
    if (!rec || !rec->pBlob || rec->dwBlobSize != 0) return nullptr;
    int32_t from = 0;
    if constexpr (requires { rec->nSourceType; }) {
        from = rec->nSourceType;
    } else {
        from = rec->nSource;
    }
    return from == source ? static_cast<const Item*>(rec->pBlob) : nullptr;
}

// The calendar views (Palm Desktop, Outlook and Google): pages "General",
// "Recurrence", "Notes" and "Misc Fields".
struct DateDetailData {
    std::string desc, date, startTime, endTime, location, category, notes;
    bool allDay = false;
    bool alarm = false;
    bool isPrivate = false;

    // The "Recurrence" page: hidden (None), one sub-page shown alone, or
    // every sub-page left as designed (a pattern the view has no page for).
    enum class Recur { None, Daily, Weekly, Monthly, Yearly, AsDesigned };
    Recur recur = Recur::None;
    std::string interval;   // "%d", into the shown sub-page's edit
    uint8_t weekDays = 0;   // Weekly: bit 0 Sunday .. bit 6 Saturday
    enum class By { None, Day, Date };
    By monthBy = By::None;  // Monthly: rbtnDay or rbtnDate
    By yearBy = By::None;   // Yearly: rbtnYearDay or rbtnYearDate
    // The " Recurrence Range " group (filled for every shown page).
    bool hasRange = false;
    bool endBy = false;  // "End by" with recurEnd, else "No end date"
    std::string recurEnd;
    std::string recurStart;  // "Start:", in the views that show it

    bool miscShown = true;
    std::vector<DetailRow> misc;  // "Field Name", "Field Content"
};

// The task views: pages "General", "Notes" and "Misc Fields".
struct TaskDetailData {
    std::string desc, priority, dueDate, category, notes;
    bool completed = false;
    bool isPrivate = false;
    bool miscShown = true;
    std::vector<DetailRow> misc;
};

// The note and memo views: pages "Notes" and "Misc Fields" (and a
// "Category:" box in the views that have one).
struct NoteDetailData {
    std::string notes;
    std::string category;
    bool miscShown = true;
    std::vector<DetailRow> misc;
};

// Street (a memo), city, state, postal code and country of one address.
struct DetailAddress {
    std::string street, city, state, zip, country;
    bool operator==(const DetailAddress&) const = default;
};

// The Palm Desktop contact view, by storage generation.
struct PDAddrDetailData {
    int generation = 0;  // 1 old, 2 4.1.x, 3 6.x
    std::string firstName, lastName, englishName, company, jobTitle, profession;
    int phoneCount = 0;  // phone rows shown: 5 or 6
    std::string phoneLabel[6], phone[6];
    std::string primaryContact;  // the label name of the primary phone
    std::string workCaption;     // "Work", or "Address" when it is the only address
    DetailAddress work, home, other;
    bool homeShown = false, otherShown = false;
    std::string anniversary, birthday;
    bool assistantShown = false;
    std::string assistantName, assistantPhone;
    bool onlineShown = false;
    std::string im1, im2, url;
    int customCount = 0;  // custom rows shown: 4 or 9
    std::string custom[9];
    std::string notes;
};

// The Outlook contact view.
struct OLAddrDetailData {
    std::string displayName, company, title, notes;
    std::vector<DetailRow> phones;  // "Description", "Content"
    DetailAddress work, home, mail, other;
    std::vector<DetailRow> misc;    // "Label", "Content"
    std::vector<DetailRow> custom;  // "Seq.", "Custom Label", "Custom Content"
};

// The contact views of Google and Lotus Notes: the name boxes and the lists
// of the pages "Phones and Emails", "Addresses", "Custom Fields", "Notes" and
// "Misc Fields".
struct ContactPagesData {
    std::string displayName, company, title, notes;
    std::vector<DetailRow> phones;  // "Description", "Content"
    DetailAddress work, home, other;
    std::vector<DetailRow> custom;  // Google: "Seq.", "Custom Label", "Custom Content"; Notes: no label
    std::vector<DetailRow> misc;    // "Label", "Content"
};
using GGAddrDetailData = ContactPagesData;

}  // namespace qb::core
