// The records of the demo data: a small believable set of contacts, calendar
// events, tasks and notes, dated around a given day so that the calendar
// shows them, as each of the five information managers holds them.
//
// Every record is written into some of the managers, each manager holding
// its own variant of it: the base record or an edited copy (another phone
// number, another room). Two managers compare a record as
//   the same      when both hold the same variant,
//   in conflict   when both hold it in different variants (the same key
//                 fields, a different compare field),
//   new           on the side of the one manager that holds it.
// The records are chosen so that every pair of managers has, of each data
// type both hold, records the same, in conflict and new on either side;
// PairCounts gives how many. The demo builder writes each manager's
// records through that manager's own connectors.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/model/CommRecords.h"

namespace qb::demo {

// The five information managers of the demo.
enum Manager : int { kPalmDesktop = 0, kOutlook = 1, kGoogle = 2, kACT = 3, kLotusNotes = 4 };
inline constexpr int kManagers = 5;
// "Palm Desktop", "Outlook", "Google", "ACT!", "Lotus Notes".
const char* ManagerName(Manager m);

// The data types, numbered as the programs number them (contacts, calendar,
// tasks, notes).
enum DemoType : int { kDemoContacts = 0, kDemoCalendar = 1, kDemoTasks = 2, kDemoNotes = 3 };
inline constexpr int kDemoTypes = 4;
// Whether the demo gives the manager records of the type: Google contacts
// and calendar only (the programs that pair Google offer no more), every
// other manager all four.
bool Holds(Manager m, DemoType t);

// How the records of one data type compare between two managers.
struct DemoCounts {
    int same = 0;       // on both sides, equal
    int conflict = 0;   // on both sides, different
    int newFirst = 0;   // only on the first side
    int newSecond = 0;  // only on the second side

    // The records of the first (0) or second (1) side.
    int OnSide(int side) const { return same + conflict + (side == 0 ? newFirst : newSecond); }
    // Every record of both sides, once: what each side holds after a
    // two-way synchronisation.
    int All() const { return same + conflict + newFirst + newSecond; }
    bool operator==(const DemoCounts&) const = default;
};

// One record of a data type: its variants (the first one the base record)
// and which variant each manager holds (-1: none).
template <class Rec>
struct DemoEntry {
    std::vector<Rec> variants;
    int8_t variant[kManagers] = {-1, -1, -1, -1, -1};
};

// The records of one data type.
template <class Rec>
struct DemoList {
    std::vector<DemoEntry<Rec>> entries;

    // A record held as given by holders: groups of manager letters (P Palm
    // Desktop, O Outlook, G Google, A ACT!, N Lotus Notes) separated by '|',
    // group i holding variants[i]. "POGAN": everywhere alike; "PA|O|GN": the
    // base in Palm Desktop and ACT!, a second variant in Outlook and a third
    // in Google and Lotus Notes. A malformed pattern is a fault of the demo
    // and ends the process.
    void Add(const char* holders, std::initializer_list<Rec> variants);

    // The records the manager holds, in order.
    std::vector<Rec> Of(Manager m) const;
    // How the two managers' records compare.
    DemoCounts Counts(Manager first, Manager second) const;
};

struct DemoRecords {
    DemoList<tagCommAddrRec> contacts;
    DemoList<tagCommDateRec> events;
    DemoList<tagCommTaskRec> tasks;
    DemoList<tagCommNoteRec> notes;
    // The events of a second calendar of the Google account (the first one
    // holds Google's events above), on no other side.
    std::vector<tagCommDateRec> teamEvents;
};

// The demo records for a day (its date counts, its time not).
DemoRecords MakeDemoRecords(const SYSTEMTIME& today);

// The ACT! database also holds opportunities, which the ACT! task loader
// lists among the tasks (while opportunities are synchronised, the
// programs' default).
inline constexpr int kDemoOpportunities = 1;

// What a program pairing the two managers shows of the type on the demo
// data: the same, in conflict, new on the first and new on the second side
// (the ACT! opportunities among ACT!'s new tasks). All zero when either
// manager has no records of the type in the demo.
DemoCounts PairCounts(Manager first, Manager second, DemoType type);

}  // namespace qb::demo
