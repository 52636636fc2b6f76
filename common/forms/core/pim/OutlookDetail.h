// The Outlook detail views' contents, worked out without a window from the
// Outlook private record an Outlook-side common record carries as its blob.
#pragma once

#include "common/forms/core/pim/DetailData.h"
#include "common/model/CommRecords.h"
#include "common/outlook/conv/OlRecords.h"

namespace qb::core {

// The Outlook private record of a common record: its blob when the blob is
// such a record (its size is the record's size). Null for a missing record
// or blob, and for the MAPI agents' transfer records, which the views never
// read.
const tagOlAddrRec* OutlookPrivateOf(const tagCommAddrRec* rec);
const tagOlDateRec* OutlookPrivateOf(const tagCommDateRec* rec);
const tagOlTaskRec* OutlookPrivateOf(const tagCommTaskRec* rec);
const tagOlNoteRec* OutlookPrivateOf(const tagCommNoteRec* rec);

// Date texts of OLE dates (CxDateTime): month/day/year, hours:minutes:seconds
// and the two joined by a blank.
std::string OleDateText(double date);
std::string OleTimeText(double date);
std::string OleDateTimeText(double date);
// A date of a life (a birthday, an anniversary) as month/day/year whatever
// its year: one before 1931 is a date like any other, though the date texts
// of the lists leave it empty.
std::string LifeDateText(double date);
// The day and the start and end times of an event, from OLE dates.
void SetEventTimes(DateDetailData* out, double start, double end);

// Each fills every member of out from the record (out starts as new); false
// for a null argument.
bool FillOLAddrDetail(const tagOlAddrRec* rec, OLAddrDetailData* out);
bool FillOLDateDetail(const tagOlDateRec* rec, DateDetailData* out);
bool FillOLTaskDetail(const tagOlTaskRec* rec, TaskDetailData* out);
bool FillOLNoteDetail(const tagOlNoteRec* rec, NoteDetailData* out);

// The names the views give to Outlook's numbers.
const char* OutlookGenderText(int32_t gender);      // "Female", "Male", "Not Specified"
const char* OutlookImportanceText(int32_t level);   // "Low", "Normal", "High"
const char* OutlookTaskStatusText(int32_t status);  // "Not Started" ... "Unknown"
const char* OutlookNoteColorText(int32_t color);    // "Blue" ... "White"; null without a name

}  // namespace qb::core
