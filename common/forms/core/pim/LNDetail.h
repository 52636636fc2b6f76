// The Lotus Notes detail views' contents, worked out without a window from
// the Notes record a Notes-side common record carries as its attached record.
#pragma once

#include "common/forms/core/pim/DetailData.h"
#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
#include "common/model/CommRecords.h"

namespace qb::core {

// The Notes contact view (custom rows: "Seq.", "Custom Content").
using LNAddrDetailData = ContactPagesData;

// The Notes record of a common record: its attached record when the common
// record comes from Lotus Notes (source 9) and carries one. Null otherwise.
const tagCxLNAddrRec* LNRecordOf(const tagCommAddrRec* rec);
const tagCxLNDateRec* LNRecordOf(const tagCommDateRec* rec);
const tagCxLNTaskRec* LNRecordOf(const tagCommTaskRec* rec);
const tagCxLNNoteRec* LNRecordOf(const tagCommNoteRec* rec);

// Each fills every member of out from the record (out starts as new); false
// for a null argument. The calendar entry shows the start and end the
// conversion takes (its date-time items, else its single date and time
// items); a task is completed by its end date against CxLNTaskUtil's clock.
bool FillLNAddrDetail(const tagCxLNAddrRec* rec, LNAddrDetailData* out);
bool FillLNDateDetail(const tagCxLNDateRec* rec, DateDetailData* out);
bool FillLNTaskDetail(const tagCxLNTaskRec* rec, TaskDetailData* out);
bool FillLNNoteDetail(const tagCxLNNoteRec* rec, NoteDetailData* out);

}  // namespace qb::core
