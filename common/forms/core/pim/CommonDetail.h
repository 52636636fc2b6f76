// The generic detail views' contents, worked out without a window from a
// common record itself, whichever PIM it came from: the contact, calendar,
// task and note views that show a record field by field without reading the
// connector's own record.
#pragma once

#include <string>

#include "common/forms/core/pim/DetailData.h"
#include "common/model/CommRecords.h"

namespace qb::core {

// The generic contact view: pages "General", "Address", "Notes" and "Other
// Information".
struct AddrDetailData {
    // General: the name group, the telephone group, the birthday, the
    // category and the private flag.
    std::string first, last, company, title;
    std::string busiTel, homeTel, mobileTel, otherTel, email, fax, pager, mainTel;
    std::string birthday;  // month/day/year; empty without one
    std::string category;
    bool isPrivate = false;
    // Address: the business, home and other addresses.
    DetailAddress busi, home, other;
    std::string notes;
    // Other Information: custom fields 1 to 9, the two chat names and the
    // home page.
    std::string custom[9];
    std::string im1, im2, homePage;
};

// The record a generic view shows is the common record itself (null for
// null).
inline const tagCommAddrRec* CommonRecordOf(const tagCommAddrRec* rec) { return rec; }
inline const tagCommDateRec* CommonRecordOf(const tagCommDateRec* rec) { return rec; }
inline const tagCommTaskRec* CommonRecordOf(const tagCommTaskRec* rec) { return rec; }
inline const tagCommNoteRec* CommonRecordOf(const tagCommNoteRec* rec) { return rec; }

// Each fills every member of out from the record (out starts as new); false
// for a null argument. A date the record does not hold shows as the view's
// empty state, never as a date of 1899 or a wrapped year.
//
// Contact: the record's texts (first and last name, company, job title,
// work, home, mobile, other and primary phone, first e-mail, work fax,
// pager, category, the three addresses, the note, custom 1 to 9, the chat
// names, the work home page), the birthday and the private flag.
bool FillAddrDetail(const tagCommAddrRec* rec, AddrDetailData* out);
// Event: the description, date, start and end time as the calendar field
// texts give them (no time without a date), all day, alarm, private,
// location, category and note; the recurrence page of the repeat kind with
// its interval (weekly: the weekdays; monthly: by weekday "Day" or by date
// "Date"; another kind: every sub-page as designed, no interval), the range
// start (the repeat's own start, else the event's date) and its end ("End
// by" only for an end the repeat has, of a year before 2100). No "Misc
// Fields" page.
bool FillDateDetail(const tagCommDateRec* rec, DateDetailData* out);
// Task: the subject, the priority number, the due date as its field text
// ("N/A" without one), completed, private, category and note. No "Misc
// Fields" page.
bool FillTodoDetail(const tagCommTaskRec* rec, TaskDetailData* out);
// Note: the category and the text; the subject is not shown. No "Misc
// Fields" page.
bool FillNoteDetail(const tagCommNoteRec* rec, NoteDetailData* out);

// Whether a home page a contact holds may be opened from its view: an http
// or https address, or a bare "www." name (opened as http). Anything else
// (a file, a program, another scheme, nothing) is not opened.
bool IsHomePageAddress(const char* text);

}  // namespace qb::core
