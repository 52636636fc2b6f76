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

// The note and memo views: pages "Notes" and "Misc Fields".
struct NoteDetailData {
    std::string notes;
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

// The Google contact view.
struct GGAddrDetailData {
    std::string displayName, company, title, notes;
    std::vector<DetailRow> phones;  // "Description", "Content"
    DetailAddress work, home, other;
    std::vector<DetailRow> custom;  // "Seq.", "Custom Label", "Custom Content"
    std::vector<DetailRow> misc;    // "Label", "Content"
};

}  // namespace qb::core
