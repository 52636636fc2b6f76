// Fills a stand-in ACT! database from a readable text fixture (UTF-8, the
// form of standins/agentkit/Fixture.h):
//
//   [User]                          an ACT! user; the first one is the
//   Name = Alex Morgan              record manager and creator of the items
//   Password = secret               kept only as its hash
//
//   [Contact]                       any field of the ACT! contact field
//   First Name = Ann                table by its name (texts; flags 0/1,
//   Business Phone = 555-1234       yes/no; dates YYYY-MM-DD [HH:MM])
//   Business Phone Extension = 12
//   Business Address 1 = 1 Main Street
//
//   [Activity]                      Type (Appointment, Meeting, Call, Todo
//   Type = Meeting                  or 0 to 3), Description, Location,
//   Start = 2024-03-04 10:00        Notes, Start, End, AllDay, Private,
//   Repeat = weekly                 Priority (high, normal, low or 0 to 2),
//   Days = Monday Wednesday         Repeat (none, daily, weekly, monthly,
//                                   yearly), Interval, Days (week-day names
//                                   or a mask), DayOfMonth, WeekIndex,
//                                   Month, By (date or weekday), RepeatEnd
//   [ToDo]                          Description, Regarding, Notes, Priority,
//                                   Completed, Private, Due
//   [Opportunity]                   Name, Regarding, Notes, Stage,
//                                   Probability, Amount, Status (open, won,
//                                   lost or 0 to 2), CloseDate, Private
//   [Note]                          Text, Private, User, Created
//
// Items without a creation time are stamped with the time of seeding.
#pragma once

#include <cstddef>
#include <string>

#include "standins/act/ActStore.h"

namespace qb::standin {

struct ActSeedCounts {
    size_t users = 0, contacts = 0, activities = 0, todos = 0, opportunities = 0, notes = 0;
};

// Adds everything of the fixture in one transaction. False, with the line
// and the reason in error, for a fixture that cannot be read or stored;
// nothing is added then.
bool SeedActFromText(ActStore& store, const std::string& text, std::string* error, ActSeedCounts* counts = nullptr);

}  // namespace qb::standin
