// Fills the stand-in Outlook store from a readable text fixture (UTF-8).
//
//   # a comment
//   [Contact]                      a new item in the default Contacts folder
//   FirstName = Ann
//   LastName = Lee
//   Birthday = 1980-05-17
//   Body = First line\nSecond line
//   User.Anrede = Frau             a user-defined property
//
//   [Appointment: Work/Projects]   a new item in a sub-folder of Calendar
//   Subject = Review
//   Start = 2024-03-05 09:30
//   End = 2024-03-05 10:00
//
// A header names the item type (Contact, Appointment, Task or Note, or its
// folder: Contacts, Calendar, Tasks, Notes) and optionally a sub-folder path.
// Keys are the Outlook property names of that type, and "EntryID" to fix the
// item's id. Values: text with the escapes \n, \r, \t and \\; dates as
// YYYY-MM-DD with an optional HH:MM or HH:MM:SS; integers in decimal; flags
// as 0, 1, true or false. A "Duration" left out of an appointment follows
// from its start and end.
#pragma once

#include <string>

#include "standins/outlook/OutlookStore.h"

namespace qb::standin {

// Adds every item of the fixture in one transaction. False, with the line and
// the reason in error, for a fixture that cannot be read; nothing is added
// then.
bool SeedFromText(OutlookStore& store, const std::string& text, std::string* error, size_t* added = nullptr);

// Parses a date value as above into an OLE date; false when it is not one.
bool ParseSeedDate(const std::string& text, double* oleDate);

}  // namespace qb::standin
