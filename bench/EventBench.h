// Calendar events of realistic size for the benchmarks.
#pragma once

#include <cstdio>
#include <cstring>

#include "common/model/CommRecords.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace qb::bench {

// Event number i: an hour on a day from 2 January 2024 on (seven years
// round), with a description of its own, a location and a note. The record
// is cleared first.
inline void FillEvent(tagCommDateRec* rec, int i, const char* location) {
    std::memset(static_cast<void*>(rec), 0, sizeof *rec);
    std::snprintf(rec->szDescription, sizeof rec->szDescription, "Meeting %05d about the spring order", i);
    SYSTEMTIME day{};
    VariantTimeToSystemTime(45293.0 + (i / 8) % 2500, &day);
    rec->stStart = day;
    rec->stStart.wHour = static_cast<WORD>(8 + i % 8);
    rec->stEnd = rec->stStart;
    rec->stEnd.wHour = static_cast<WORD>(rec->stStart.wHour + 1);
    rec->nDuration = 60;
    qb::CopyText(rec->szLocation, location);
    qb::CopyText(rec->szNote, "Bring the minutes of the last meeting and the figures of the quarter.");
}

}  // namespace qb::bench
