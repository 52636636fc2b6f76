/*
 * Finds the Lotus Notes record borrowed by a common record and turns contacts, events, tasks and
 * notes into view data. The LNRecordOf overloads return a pointer into the common record's blob,
 * or null, and the fill functions answer false for null, so the result of one can be passed
 * straight to the other. Each fill function resets its output first, then copies texts through
 * Text and dates through the shared OLE date helpers. Values without a box of their own become
 * labelled rows in the misc list.
 */
#include "common/forms/core/pim/LNDetail.h"

#include <cctype>
#include <cstdio>

#include "common/forms/core/pim/OutlookDetail.h"
#include "common/misc/CxIniUtil.h"

namespace qb::core {

const tagCxLNAddrRec* LNRecordOf(const tagCommAddrRec* rec) {
    return BorrowedItemOf<tagCxLNAddrRec>(rec, kSourceDomino);
}
const tagCxLNDateRec* LNRecordOf(const tagCommDateRec* rec) {
    return BorrowedItemOf<tagCxLNDateRec>(rec, kSourceDomino);
}
const tagCxLNTaskRec* LNRecordOf(const tagCommTaskRec* rec) {
    return BorrowedItemOf<tagCxLNTaskRec>(rec, kSourceDomino);
}
const tagCxLNNoteRec* LNRecordOf(const tagCommNoteRec* rec) {
    return BorrowedItemOf<tagCxLNNoteRec>(rec, kSourceDomino);
}

bool FillLNAddrDetail(const tagCxLNAddrRec* rec, LNAddrDetailData* out) {
    if (!rec || !out) return false;
    const tagCxLNAddrRec& r = *rec;
    *out = LNAddrDetailData{};
    out->displayName = Text(r.szDisplayName);
    out->company = Text(r.szCompanyName);
    out->title = Text(r.szJobTitle);
    out->notes = Text(r.szNote);

    // The third e-mail address (held in the assistant phone) has no row.
    const struct {
        // The label points to a string literal, but the text has to be an owned string because
        // Text returns a temporary. The order of the entries is the order of the rows.
        const char* label;
        std::string text;
    } phones[] = {{"Primary Phone", Text(r.szPrimaryPhone)},   {"Work Phone", Text(r.szBusinessPhone)},
                  {"Home Phone", Text(r.szHomePhone)},         {"Mobile Phone", Text(r.szMobilePhone)},
                  {"Work Fax", Text(r.szBusinessFax)},         {"Home Fax", Text(r.szHomeFax)},
                  {"Pager", Text(r.szPager)},                  {"Work Email", Text(r.szBusinessEmail)},
                  {"Personal Email", Text(r.szPersonalEmail)}, {"Work Email 2", Text(r.szBusinessEmail2)},
                  {"Personal Email 2", Text(r.szPersonalEmail2)}};
    // AddTextRow drops empty texts, so a contact with only a pager number gets a single row.
    for (const auto& p : phones) AddTextRow(out->phones, p.label, p.text);

    out->work = {Text(r.szBusinessStreet), Text(r.szBusinessCity), Text(r.szBusinessState), Text(r.szBusinessPostal),
                 Text(r.szBusinessCountry)};
    out->home = {Text(r.szHomeStreet), Text(r.szHomeCity), Text(r.szHomeState), Text(r.szHomePostal),
                 Text(r.szHomeCountry)};
    out->other = {Text(r.szOtherStreet), Text(r.szOtherCity), Text(r.szOtherState), Text(r.szOtherPostal),
                  Text(r.szOtherCountry)};

    // Unlike the phone list, this one keeps its empty entries: there are ten rows numbered 1 to
    // 10, with "[Empty]" where no value is held.
    for (int n = 0; n < 10; ++n) {
        std::string value = Text(r.szCustomValue[n]);
        out->custom.push_back({Number(n + 1), value.empty() ? "[Empty]" : value});
    }

    const struct {
        const char* label;
        std::string text;
    } misc[] = {{"First Name", Text(r.szFirstName)},
                {"Middle/Initial", Text(r.szMiddleName)},
                {"Last Name", Text(r.szLastName)},
                {"Suffix", Text(r.szSuffix)},
                {"Department", Text(r.szDepartment)},
                {"Location", Text(r.szLocation)},
                {"Assistant Name", Text(r.szAssistantName)},
                {"Manager Name", Text(r.szManagerName)},
                {"Instant Messenger", Text(r.szInstantMessenger)},
                {"Website", Text(r.szWebSite)},
                {"Blog Site", Text(r.szBlogSite)},
                {"Spouse", Text(r.szSpouseName)},
                {"Children", Text(r.szChildrenNames)},
                {"Category", Text(r.szCategory)}};
    for (const auto& m : misc) AddTextRow(out->misc, m.label, m.text);
    // The two dates are tested here because AddTextRow only looks at the text, and a zero date
    // must not be formatted as if it were a day.
    if (r.dtBirthDate != 0) out->misc.push_back({"Birthday", LifeDateText(r.dtBirthDate)});
    if (r.dtAnniversary != 0) out->misc.push_back({"Anniversary", LifeDateText(r.dtAnniversary)});
    return true;
}

bool FillLNDateDetail(const tagCxLNDateRec* rec, DateDetailData* out) {
    if (!rec || !out) return false;
    const tagCxLNDateRec& r = *rec;
    using Recur = DateDetailData::Recur;
    using By = DateDetailData::By;
    *out = DateDetailData{};
    out->desc = Text(r.szSubject);
    out->location = Text(r.szLocation);
    SetEventTimes(out, qb::lotus::EntryStart(r), qb::lotus::EntryEnd(r));
    out->isPrivate = r.bPrivate != 0;
    out->notes = Text(r.szBody);

    // The repeat fields are read only when this text is exactly "1"; otherwise recur stays None
    // and the interval and range stay empty.
    if (Text(r.szRepeats) == "1") {
        std::string unit = Text(r.szRepeatUnit);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a char above 0x7F can have. After this "md" and "MD" are the same unit.
        for (char& c : unit) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (unit == "D") {
            out->recur = Recur::Daily;
        } else if (unit == "W") {
            out->recur = Recur::Weekly;
            // The weekdays are held as text and masked to seven bits: 62 is 0x3E, bits 1 to 5,
            // Monday to Friday.
            out->weekDays = static_cast<uint8_t>(CxIniUtil::StrToLong(r.szRepeatAdjust) & 0x7F);
        } else if (unit == "MD" || unit == "MP") {
            out->recur = Recur::Monthly;
            // "MD" repeats by date, "MP" by weekday.
            out->monthBy = unit == "MD" ? By::Date : By::Day;
        } else if (unit == "Y") {
            out->recur = Recur::Yearly;
        }
        // The interval is already text in the record and is copied as it stands, without a
        // conversion to a number.
        out->interval = Text(r.szRepeatInterval);
        // The range, also for a unit the page has no sub-page for.
        out->hasRange = true;
        out->endBy = r.dtRepeatUntil > 0;
        // recurEnd is filled only together with endBy, so a rule without an end leaves it empty.
        if (out->endBy) out->recurEnd = OleDateText(r.dtRepeatUntil);
    }

    AddTextRow(out->misc, "Resources", Text(r.szResources));
    AddTextRow(out->misc, "Start Time Zone", Text(r.szStartTimeZone));
    AddTextRow(out->misc, "End Time Zone", Text(r.szEndTimeZone));
    return true;
}

bool FillLNTaskDetail(const tagCxLNTaskRec* rec, TaskDetailData* out) {
    if (!rec || !out) return false;
    const tagCxLNTaskRec& r = *rec;
    *out = TaskDetailData{};
    out->desc = Text(r.szSubject);
    out->category = Text(r.szCategories);
    // 0 is high and 2 is low; 1 and any other value show as "Normal".
    out->priority = r.nImportance == 0 ? "High" : r.nImportance == 2 ? "Low" : "Normal";
    // A task without a due date keeps the empty text of the new struct.
    if (r.dtDueDate > 0) out->dueDate = OleDateText(r.dtDueDate);
    out->isPrivate = r.bPrivate != 0;
    out->completed = qb::lotus::TaskCompleted(r);
    out->notes = Text(r.szBody);
    if (r.dtStartDate > 0) out->misc.push_back({"Start Time", OleDateTimeText(r.dtStartDate)});
    if (r.dtEndDate > 0) out->misc.push_back({"End Time", OleDateTimeText(r.dtEndDate)});
    return true;
}

bool FillLNNoteDetail(const tagCxLNNoteRec* rec, NoteDetailData* out) {
    if (!rec || !out) return false;
    const tagCxLNNoteRec& r = *rec;
    *out = NoteDetailData{};
    out->notes = Text(r.szBody);
    AddTextRow(out->misc, "Subject", Text(r.szSubject));
    AddTextRow(out->misc, "Categories", Text(r.szCategories));
    char colour[16];
    // At least six hex digits, padded with zeros: 255 gives "0x0000FF". A full 32-bit value takes
    // 8 digits, so with "0x" and the NUL it needs 11 of the 16 bytes.
    std::snprintf(colour, sizeof colour, "0x%06X", static_cast<unsigned>(r.nBorderColor));
    out->misc.push_back({"Border Color", colour});
    // Tested against 0 and not for being positive: OLE dates before 30 December 1899 are negative,
    // and such a date still gets its row.
    if (r.dtDiaryDate != 0) out->misc.push_back({"Diary Date", OleDateText(r.dtDiaryDate)});
    if (r.dtCreateTime != 0) out->misc.push_back({"Create Time", OleDateTimeText(r.dtCreateTime)});
    if (r.dtEditTime != 0) out->misc.push_back({"Edit Time", OleDateTimeText(r.dtEditTime)});
    return true;
}

}  // namespace qb::core
