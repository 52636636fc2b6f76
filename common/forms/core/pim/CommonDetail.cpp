/*
 * Converts the connector-neutral contact, event, task and note records into plain view data. The
 * four fill functions reject a null argument before touching the output, then assign a fresh
 * struct, so nothing of an earlier record is left behind. Fixed-size texts are copied through
 * Text, while an event's date and times and a task's due date come from the field tables of
 * CommDateMgr and CommTaskMgr. IsHomePageAddress stands apart and only judges a string.
 */
#include "common/forms/core/pim/CommonDetail.h"

#include <cstdio>
#include <string_view>

#include "common/forms/core/pim/OutlookDetail.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/WinUtil.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommTaskMgr.h"
#include "platform/win/strutil.h"

namespace qb::core {

namespace {

// The repeat's end of a rule without one.
constexpr int kNoEndYear = 2100;

// A day the record holds: a real month and day of a year the date texts
// show (not the empty date, not a date of 1899 or before).
bool HeldDate(const SYSTEMTIME& st) {
    return st.wYear >= CxDateTime::kFirstTextYear && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= 31;
}

std::string DayText(const SYSTEMTIME& st) {
    char text[24];
    // Three WORDs of 65535 would take 17 characters and the NUL, so 24 bytes hold whatever the
    // record contains.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", st.wMonth, st.wDay, st.wYear);
    return text;
}

// The text of a calendar field as the field table's routine gives it.
std::string DateFieldText(const tagCommDateRec* rec, int id) {
    tagCommFieldInfo field{};
    char text[256] = "";
    // GetFieldText takes the description that GetFieldInfo fills in, so the lookup comes first.
    // When it fails, the text stays the empty string set above.
    if (CommDateMgr::GetFieldInfo(id, &field)) CommDateMgr::GetFieldText(rec, &field, text, sizeof text);
    return text;
}

}  // namespace

bool FillAddrDetail(const tagCommAddrRec* rec, AddrDetailData* out) {
    if (!rec || !out) return false;
    const tagCommAddrRec& r = *rec;
    *out = AddrDetailData{};
    out->first = Text(r.szFirstName);
    out->last = Text(r.szLastName);
    out->company = Text(r.szCompany);
    out->title = Text(r.szTitle);
    out->busiTel = Text(r.szWorkPhone);
    out->homeTel = Text(r.szHomePhone);
    out->mobileTel = Text(r.szMobilePhone);
    out->otherTel = Text(r.szOtherPhone);
    out->email = Text(r.szEmail[0]);
    out->fax = Text(r.szWorkFax);
    out->pager = Text(r.szPager);
    out->mainTel = Text(r.szPrimaryPhone);
    // Zero means no birthday; skipping the call keeps the member empty.
    if (r.dtBirthday != 0) out->birthday = LifeDateText(r.dtBirthday);
    out->category = Text(r.szCategory);
    out->isPrivate = r.nPrivate != 0;
    DetailAddress* addresses[3] = {&out->busi, &out->home, &out->other};
    // Paired by index with the array above: slots[i] is the record's address for addresses[i].
    // Reordering one without the other would show an address under the wrong heading.
    const int slots[3] = {kAddrWork, kAddrHome, kAddrOther};
    for (int i = 0; i < 3; ++i) {
        const tagCommAddress& a = r.Address[slots[i]];
        *addresses[i] = {Text(a.szStreet), Text(a.szCity), Text(a.szState), Text(a.szPostal), Text(a.szCountry)};
    }
    out->notes = Text(r.szNote);
    for (int i = 0; i < 9; ++i) out->custom[i] = Text(r.szCustom[i]);
    out->im1 = Text(r.szIM1);
    out->im2 = Text(r.szIM2);
    out->homePage = Text(r.szWorkHomePage);
    return true;
}

bool FillDateDetail(const tagCommDateRec* rec, DateDetailData* out) {
    if (!rec || !out) return false;
    const tagCommDateRec& r = *rec;
    using Recur = DateDetailData::Recur;
    using By = DateDetailData::By;
    *out = DateDetailData{};
    out->desc = Text(r.szDescription);
    out->date = DateFieldText(rec, 6);
    // A time belongs to a day: without the day there is no time either.
    if (HeldDate(r.stStart)) out->startTime = DateFieldText(rec, 2);
    // Start and end are tested separately, so an event with only a start day still shows its start
    // time.
    if (HeldDate(r.stEnd)) out->endTime = DateFieldText(rec, 3);
    out->allDay = r.nAllDay != 0;
    out->location = Text(r.szLocation);
    out->alarm = r.nAlarm != 0;
    out->isPrivate = r.nPrivate != 0;
    out->category = Text(r.szCategory);
    out->notes = Text(r.szNote);
    // The struct starts with this flag true, so it has to be cleared to leave the page out.
    out->miscShown = false;

    const tagCommRepeatInfo& repeat = r.Repeat;
    switch (repeat.nType) {
        case kRepeatNone: out->recur = Recur::None; break;
        case kRepeatDaily: out->recur = Recur::Daily; break;
        case kRepeatWeekly:
            out->recur = Recur::Weekly;
            // Keeps the seven day bits, Sunday in bit 0: 0x83 becomes 0x03, Sunday and Monday.
            out->weekDays = static_cast<uint8_t>(repeat.nWeekDays & 0x7F);
            break;
        case kRepeatMonthlyByWeekday:
        case kRepeatMonthlyByDate:
            out->recur = Recur::Monthly;
            out->monthBy = repeat.nType == kRepeatMonthlyByDate ? By::Date : By::Day;
            break;
        case kRepeatYearlyByWeekday:
        // Both yearly kinds share one page, and yearBy stays None for either.
        case kRepeatYearlyByDate: out->recur = Recur::Yearly; break;
        default: out->recur = Recur::AsDesigned; break;
    }
    // A pattern without a page of its own has no edit to put the number in, so the interval stays
    // empty there.
    if (out->recur != Recur::None && out->recur != Recur::AsDesigned) out->interval = Number(repeat.nInterval);

    out->hasRange = true;
    const SYSTEMTIME& first = repeat.stRangeStart;
    // The fallback reads out->date, so the date must have been filled before this point.
    out->recurStart = HeldDate(first) ? DayText(first) : out->date;
    const SYSTEMTIME& last = repeat.stEndDate;
    // The end needs the flag, a held date and a year below the limit: 2099 shows as an end, 2100
    // counts as none and leaves recurEnd empty.
    out->endBy = repeat.bHasEnd != 0 && HeldDate(last) && last.wYear < kNoEndYear;
    if (out->endBy) out->recurEnd = DayText(last);
    return true;
}

bool FillTodoDetail(const tagCommTaskRec* rec, TaskDetailData* out) {
    if (!rec || !out) return false;
    const tagCommTaskRec& r = *rec;
    *out = TaskDetailData{};
    out->desc = Text(r.szSubject);
    out->priority = Number(r.nPriority);
    tagCommFieldInfo field{};
    // Starts empty so that a failed field lookup gives an empty due date and not stray bytes.
    char due[31] = "";
    if (CommTaskMgr::GetFieldInfo(4, &field)) CommTaskMgr::GetFieldText(rec, &field, due, sizeof due);
    out->dueDate = due;
    out->completed = r.bCompleted != 0;
    out->isPrivate = r.bPrivate != 0;
    out->category = Text(r.szCategory);
    out->notes = Text(r.szNote);
    out->miscShown = false;
    return true;
}

bool FillNoteDetail(const tagCommNoteRec* rec, NoteDetailData* out) {
    if (!rec || !out) return false;
    *out = NoteDetailData{};
    out->category = Text(rec->szCategory);
    out->notes = Text(rec->szNote);
    out->miscShown = false;
    return true;
}

bool IsHomePageAddress(const char* text) {
    // Only what the shell may be handed at all (an http or https address, a
    // name it opens as http) ...
    if (WebAddressToOpen(text).empty()) return false;
    // ... and of the bare names only a "www." name: a "program.exe" or a
    // "host:port" is not taken for a home page.
    std::string_view given(text);
    while (!given.empty() && (given.front() == ' ' || given.front() == '\t')) given.remove_prefix(1);
    for (std::string_view prefix : {"http://", "https://", "www."})
        if (given.size() > prefix.size() && qb::EqualsNoCase(given.substr(0, prefix.size()), prefix)) return true;
    return false;
}

}  // namespace qb::core
