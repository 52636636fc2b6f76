// The ACT! detail views' contents, worked out without a window from the
// ACT! record an ACT!-side common record carries as its attached record.
#pragma once

#include "common/ACT/records/CxACTRecords.h"
#include "common/forms/core/pim/DetailData.h"
#include "common/model/CommRecords.h"

namespace qb::core {

// The ACT! contact view: the name boxes and the lists of its pages.
struct ACTAddrDetailData {
    std::string fullName, company, title;
    std::vector<DetailRow> phones;     // "Description", "Content"
    DetailAddress work, home;
    std::vector<DetailRow> custom;     // "Seq.", "Custom Content"
    std::vector<DetailRow> misc;       // "Label", "Content"
    std::vector<DetailRow> secondary;  // "Field", "Content"
};

// The ACT! calendar view: the calendar pages and the activity type (0
// "Appointment", 1 "Meeting", 2 "Call", 3 "Todo").
struct ACTDateDetailData : DateDetailData {
    int eventType = 0;
};

// The ACT! record of a common record: its attached record when the common
// record comes from ACT! (source 17) and carries one. Null otherwise.
const tagCxACTAddrRec* ACTRecordOf(const tagCommAddrRec* rec);
const tagCxACTDateRec* ACTRecordOf(const tagCommDateRec* rec);
const tagCxACTTaskRec* ACTRecordOf(const tagCommTaskRec* rec);
const tagCxACTNoteRec* ACTRecordOf(const tagCommNoteRec* rec);

// Each fills every member of out from the record (out starts as new); false
// for a null argument.
bool FillACTAddrDetail(const tagCxACTAddrRec* rec, ACTAddrDetailData* out);
bool FillACTDateDetail(const tagCxACTDateRec* rec, ACTDateDetailData* out);
bool FillACTTaskDetail(const tagCxACTTaskRec* rec, TaskDetailData* out);
bool FillACTNoteDetail(const tagCxACTNoteRec* rec, NoteDetailData* out);

// A number and its extension as the contact view shows them: "<number> *
// <extension>", the number alone without an extension, "[Empty]" when both
// are empty.
std::string ACTPhoneText(const char* number, const char* extension);

}  // namespace qb::core
