// The default ACT! database: the first ".pad" file in the "Databases" folder
// of the first sub-folder of the "ACT" folder in the user's documents
// (QB_DOCUMENTS on this platform), offered when the user browses for a
// database with an empty database field.
//
// Folder and file names match without regard to case (a tree copied from
// Windows), and the entries of a folder are taken in sorted order (without
// regard to case, then byte by byte): "first" means the same on every run.
// Sub-folders whose name has one character or ends in "." are skipped; when
// the first sub-folder has no "Databases" folder or no ".pad" file there is
// no default, also when a later one has.
#pragma once

#include <cstddef>
#include <string>

// The path of the default database into output (empty first); false when
// there is none or it does not fit.
bool FindDefaultACTDatabase(char* output, size_t size);

namespace qb::act {

// The same as a text; empty when there is none.
std::string DefaultDatabase();
// Where a new default database is made: "<documents>/ACT/<sub-folder>/
// Databases/" with the first sub-folder as above, or "ACT for Windows" when
// there is none. Empty when the documents folder is unknown.
std::string DefaultDatabaseFolder();

}  // namespace qb::act
