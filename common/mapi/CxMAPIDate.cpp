/*
 * Converts calendar entries both ways between the agent's transfer record and the common record.
 * Times travel as OLE dates and texts are read within the bounds of their fields. FromCommRec
 * writes just the converted fields, so the reminder, recurrence and entry id of the transfer
 * record stay as they were.
 */
#include "common/mapi/CxMAPIDate.h"

#include <cstring>

#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace {

template <size_t N>
std::string_view View(const char (&field)[N]) {
    // A text that fills all N bytes has no terminator, so the search must stop at N.
    return std::string_view(field, strnlen(field, N));
}

// An OLE date to the second (milliseconds dropped); 0 for a time outside the
// range.
double ToOle(const SYSTEMTIME& st) {
    double d = 0;
    return SystemTimeToVariantTime(&st, &d) ? d : 0.0;
}

}  // namespace

void CxMAPIDateTraits::FromCommRec(const tagCommDateRec& comm, tagCxMAPIDateRec& rec) {
    rec.nAllDayEvent = comm.nAllDay != 0 ? 1 : 0;
    // Outlook holds an all-day event from midnight to midnight.
    SYSTEMTIME start = comm.stStart, end = comm.stEnd;
    // The span is worked out on local copies, so comm keeps its own times.
    CommDateMgr::GetAllDaySpan(&comm, &start, &end);
    rec.dtStart = ToOle(start);
    rec.dtEnd = ToOle(end);
    qb::CopyText(rec.szSubject, View(comm.szDescription));
    qb::CopyText(rec.szLocation, View(comm.szLocation));
    qb::CopyText(rec.szBody, View(comm.szNote));
    qb::CopyText(rec.szCategories, View(comm.szCategory));
}

void CxMAPIDateTraits::ToCommRec(const tagCxMAPIDateRec& rec, tagCommDateRec& comm) {
    comm.nAllDay = rec.nAllDayEvent;
    VariantTimeToSystemTime(rec.dtStart, &comm.stStart);  // fills the weekday
    VariantTimeToSystemTime(rec.dtEnd, &comm.stEnd);
    qb::CopyText(comm.szDescription, View(rec.szSubject));
    qb::CopyText(comm.szLocation, View(rec.szLocation));
    qb::CopyText(comm.szNote, View(rec.szBody));
    qb::CopyText(comm.szCategory, View(rec.szCategories));
    // Both times go this way only; FromCommRec does not write them back.
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSource = kSourceOutlook;
}
