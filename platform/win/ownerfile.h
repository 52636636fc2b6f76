// Files that only their owner may read: exchange files that carry passwords
// for other programs. Windows gives such files an owner-only ACL; here they
// get the mode 0600.
#pragma once

#include <string>

namespace qb::fs {

// Creates the file, or empties an existing one, with the mode 0600 (an
// existing file's mode is narrowed to it). A symbolic link in the last
// component is refused. True when the file is there, empty and owner-only;
// a writer that opens it afterwards keeps the mode.
bool CreateOwnerOnlyFile(const std::string& path);
// The same, keeping the file open: its write-only descriptor, so the file is
// written through what was created (never opened again by name); -1 on
// failure.
int OpenOwnerOnlyFile(const std::string& path);

// The file's permission bits, or -1 when it does not exist.
int FileMode(const std::string& path);

}  // namespace qb::fs
