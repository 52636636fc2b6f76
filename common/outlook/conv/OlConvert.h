// Conversions between Outlook's own values and the common records that both
// ways to Outlook share: the object-model connectors and the MAPI
// connectors convert tasks and notes, and the recurrence patterns of
// appointments and tasks, with these functions, so both give the same common
// records for the same Outlook items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/model/CommRecords.h"
#include "common/outlook/conv/OlRecords.h"

namespace qb::outlook {

// OLE date <-> the 32-bit time_t of the common task record; 0 stands for
// "none" both ways (as does a date that has no 32-bit time_t).
double OleFromTimeT(int32_t t);
int32_t TimeTFromOle(double oleDate);

// Writes a common text into an Outlook slot: at most `most` characters, cut
// to the slot. When the slot holds a text longer than commonMost characters
// and the common text is exactly that text cut to commonMost characters (all
// the common record could take of it), the slot keeps its whole text: a
// long Outlook text that the other side never changed is not cut.
void MergeText(char* slot, size_t slotSize, const char* text, size_t textSize, size_t most, size_t commonMost);

template <size_t N, size_t M>
void MergeText(char (&slot)[N], const char (&text)[M], size_t most, size_t commonMost) {
    MergeText(slot, N, text, M, most, commonMost);
}

// The common repeat rule <-> Outlook's recurrence pattern. A rule without
// repetition gives type -1; type -1 (or a type Outlook does not have) gives
// no repetition. Every pattern field is set (those the rule does not use
// are 0); the end date is kept when the rule has one (pattern end date
// above 1.0 the other way round). The rule's range start is not touched.
void RecurrenceFromRepeat(const tagCommRepeatInfo& repeat, tagOlRecurrence& out);
void RepeatFromRecurrence(const tagOlRecurrence& pattern, tagCommRepeatInfo& out);

// Tasks. FromCommRec writes every converted property of the private record
// (the entry id, folder name and times stay). ToCommRec fills the common
// task and its Outlook task block; the recurrence is not taken into it.
void TaskFromCommRec(const tagCommTaskRec& comm, tagOlTaskRec& task);
void TaskToCommRec(const tagOlTaskRec& task, tagCommTaskRec& comm);

// Notes: subject, body and categories (254, 20478 and 254 characters), the
// colour unchanged. ToCommRec also sets the times, the first 30 characters
// of the entry id as the text id, and the source.
void NoteFromCommRec(const tagCommNoteRec& comm, tagOlNoteRec& note);
void NoteToCommRec(const tagOlNoteRec& note, tagCommNoteRec& comm);

}  // namespace qb::outlook
