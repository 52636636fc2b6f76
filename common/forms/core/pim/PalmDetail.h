// The Palm Desktop detail views' contents, worked out without a window from
// the Palm item a Palm-side common record carries as its blob. What a view
// shows depends on the item's storage generation (1 the old .dat files, 2 the
// 4.1.x files, 3 the Palm Desktop 6 databases); each generation's record has
// its own fill function.
#pragma once

#include "common/forms/core/pim/DetailData.h"
#include "common/model/CommRecords.h"
#include "common/palm/PalmAddrEx.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateEx.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoEx.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoEx.h"
#include "common/palm/PalmTodoInfo.h"

namespace qb::core {

// The Palm item of a common record: its blob when the blob is such an item
// (its size is the item's size and it names a generation). Null otherwise.
// (The contact item is not const: PmAddrInfo::GetFieldText reads it.)
tagPmAddrItem* PalmItemOf(const tagCommAddrRec* rec);
const tagPmDateItem* PalmItemOf(const tagCommDateRec* rec);
const tagPmTodoItem* PalmItemOf(const tagCommTaskRec* rec);
const tagPmMemoItem* PalmItemOf(const tagCommNoteRec* rec);

// Texts of Palm time values (PmTime, local time): month/day/year and
// hours:minutes:seconds; empty for a value without a local-time breakdown.
std::string PalmDateText(pmtime_t value);
std::string PalmTimeText(pmtime_t value);

// By the item's generation; false for a null item or another generation.
bool FillPDAddrDetail(tagPmAddrItem* item, PDAddrDetailData* out);
bool FillPDDateDetail(const tagPmDateItem* item, DateDetailData* out);
bool FillPDTaskDetail(const tagPmTodoItem* item, TaskDetailData* out);
bool FillPDNoteDetail(const tagPmMemoItem* item, NoteDetailData* out);

// The generations one by one. For contacts, item (may be null) answers the
// date rows through PmAddrInfo::GetFieldText.
void FillPDAddrOld(const tagPmAddrRec& rec, PDAddrDetailData* out);
void FillPDAddr41(const tagPmAddrExRec& rec, tagPmAddrItem* item, PDAddrDetailData* out);
void FillPDAddr6(const tagPmAddrEx2Rec& rec, tagPmAddrItem* item, PDAddrDetailData* out);
void FillPDDateOld(const tagPmDateRec& rec, DateDetailData* out);
void FillPDDate41(const tagPmDateExRec& rec, DateDetailData* out);
void FillPDDate6(const tagPmDateEx2Rec& rec, DateDetailData* out);
void FillPDTaskOld(const tagPmTodoRec& rec, TaskDetailData* out);
void FillPDTask41(const tagPmTodoExRec& rec, TaskDetailData* out);
void FillPDTask6(const tagPmTodoEx2Rec& rec, TaskDetailData* out);
void FillPDNoteOld(const tagPmMemoRec& rec, NoteDetailData* out);
void FillPDNote41(const tagPmMemoExRec& rec, NoteDetailData* out);
void FillPDNote6(const tagPmMemoEx2Rec& rec, NoteDetailData* out);

}  // namespace qb::core
