// The records of the demo data: a small believable set of contacts, calendar
// events, tasks and notes for each side (Palm Desktop, Outlook), dated
// around a given day so that the calendar shows them.
//
// Of each data type some records are the same on both sides, some are in
// conflict (the same key fields, a different compare field) and some exist
// on one side only. The records are common records; the demo builder writes
// them through the connectors of each side.
#pragma once

#include <vector>

#include "common/model/CommRecords.h"

namespace qb::demo {

enum DemoSide : int { kPalmSide = 0, kOutlookSide = 1 };

// How the records of one data type are meant to compare.
struct DemoCounts {
    int same = 0;        // on both sides, equal
    int conflict = 0;    // on both sides, different
    int newPalm = 0;     // only in Palm Desktop
    int newOutlook = 0;  // only in Outlook

    int PerSide(int side) const { return same + conflict + (side == kPalmSide ? newPalm : newOutlook); }
};

// The records of one data type: [kPalmSide] and [kOutlookSide].
template <class Rec>
struct DemoList {
    std::vector<Rec> side[2];
    DemoCounts counts;

    void Same(const Rec& r) {
        side[0].push_back(r);
        side[1].push_back(r);
        ++counts.same;
    }
    void Conflict(const Rec& palm, const Rec& outlook) {
        side[0].push_back(palm);
        side[1].push_back(outlook);
        ++counts.conflict;
    }
    void PalmOnly(const Rec& r) {
        side[0].push_back(r);
        ++counts.newPalm;
    }
    void OutlookOnly(const Rec& r) {
        side[1].push_back(r);
        ++counts.newOutlook;
    }
};

struct DemoRecords {
    DemoList<tagCommAddrRec> contacts;
    DemoList<tagCommDateRec> events;
    DemoList<tagCommTaskRec> tasks;
    DemoList<tagCommNoteRec> notes;
    // The events of a second calendar of the Google account (the first one
    // holds the Outlook side of events), on no other side.
    std::vector<tagCommDateRec> teamEvents;
};

// The demo records for a day (its date counts, its time not).
DemoRecords MakeDemoRecords(const SYSTEMTIME& today);

}  // namespace qb::demo
