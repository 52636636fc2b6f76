// The readable text form of a stand-in Notes database (UTF-8), read by
// "lndb seed" and written by "lndb dump":
//
//   # a comment
//   [Database]
//   Title = Contacts
//   [ACL]
//   -Default- = NoAccess
//   CN=Jane Doe/O=Acme = Editor       (the level after the last '=')
//   [Document]                        ("[Document 12]" in a dump: its note id)
//   Form = Person
//   FirstName = Ann                   (a text item)
//   Categories (list) = Business | Friends
//   Birthday (time) = 1970-03-01      (or "2012-03-05 14:07:09")
//   RepeatFor (number) = 3
//   Body (richtext) = First line\nSecond line
//
// Values: blanks around them are dropped; "\n", "\t", "\\" and, in lists,
// "\|" stand for a line break, a tab, a backslash and a bar.
#pragma once

#include <string>

namespace qb::notes {

class Store;

// Adds the fixture to an open database in one transaction: the title, the
// access list entries and one new document per [Document]. False, with the
// line and the reason in error, and nothing changed, for a fixture that
// cannot be read.
bool SeedFromText(Store& store, const std::string& text, std::string* error);

// The text form of the whole database.
std::string DumpToText(Store& store);

}  // namespace qb::notes
