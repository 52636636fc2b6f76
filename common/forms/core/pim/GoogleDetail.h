// The Google detail views' contents, worked out without a window from the
// Google record a Google-side common record carries as its blob.
#pragma once

#include "common/forms/core/pim/DetailData.h"
#include "common/google/records/CxGRecords.h"
#include "common/model/CommRecords.h"

namespace qb::core {

// The Google record of a common record: its blob when the record comes from
// Google (Source Type 8) and the blob is borrowed (size 0), as the Google
// connectors attach their records. Null for a missing record or blob and for
// a record of another PIM.
const tagCxGAddrRec* GooglePrivateOf(const tagCommAddrRec* rec);
const tagCxGDateRec* GooglePrivateOf(const tagCommDateRec* rec);
const tagCxGTaskRec* GooglePrivateOf(const tagCommTaskRec* rec);
const tagCxGNoteRec* GooglePrivateOf(const tagCommNoteRec* rec);

// Each fills every member of out from the record (out starts as new); false
// for a null argument.
//
// Contact: the e-mails and phones (field ids 8-11, 36-43) with their names of
// the Google field table, the first home, work and other address slots, the
// custom fields with a value ("[None]" for an empty label), the note, and the
// further fields (ids 2, 5, 44-60, 81-88, 91, 92) that are not empty; dates
// as month/day/year, the two time stamps with their time.
bool FillGGAddrDetail(const tagCxGAddrRec* rec, GGAddrDetailData* out);
// Event: subject, date and times of the start and end, location, category,
// the all-day flag, alarm (a reminder set) and private (visibility 2); the
// recurrence page of the rule's type with its interval (weekly: the
// weekdays; monthly: by day or by date), the range's start and end as date
// and time (none at 0); the description; the two time stamps.
bool FillGGDateDetail(const tagCxGDateRec* rec, DateDetailData* out);

}  // namespace qb::core
