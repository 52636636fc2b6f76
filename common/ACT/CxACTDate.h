// CxACTDateUtil: the calendar activities of one ACT! database (appointments,
// meetings, calls and to-dos scheduled in the calendar) through the calendar
// agent ("Torvane.ActDateAgent.exe") and "ACTDate.dat".
//
// Conversions: description, location and notes; the activity type (0 to 3,
// any other reads as an appointment) into the common event type; start and
// end; the private and all-day flags; the recurrence:
//
//   ACT! kind  sub-kind          common repeat type
//   1 daily    (3 written)       daily
//   2 weekly   (2 written)       weekly, the weekday mask
//   3 monthly  1 by date         monthly by date, the day of the month
//              else (2 written)  monthly by weekday, week index and mask
//   4 yearly   1 by date         yearly by date, day of month and month
//              else (3 written)  yearly by weekday, week index, mask, month
//
// with the interval. A kind the common record has no form for reads as no
// repetition, and stays as it is when no repetition comes back. A recurrence
// end date of 0 or before 1900 means no end; every other end is kept
// whatever its year (an end no common date can hold reads as no end and
// stays as it is when no end comes back).
#pragma once

#include "common/ACT/CxACTCommon.h"
#include "common/model/CommDateMgr.h"

struct CxACTDateTraits : CxACTTraitsBase<CxACTDateTraits> {
    using Rec = tagCxACTDateRec;
    using CommRec = tagCommDateRec;
    using Mgr = CommDateMgr;
    static const tagCxACTNames& Names() { return kACTDateNames; }
    static const qb::agent::Layout& RecLayout() { return qb::act::DateLayout(); }
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxAgentConnector<CxACTDateTraits>;

class CxACTDateUtil : public CxAgentConnector<CxACTDateTraits> {};
