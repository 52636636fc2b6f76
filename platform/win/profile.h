// The private-profile (INI file) engine: the Windows GetPrivateProfileString /
// WritePrivateProfileString behaviour on plain files.
//
// Reads parse the file on every call. Section and key names match without
// regard to ASCII case; blanks around names and values are trimmed; a value
// enclosed in matching quotes loses them; lines starting with ';' are
// comments; of duplicate keys the first wins.
// A UTF-8 byte-order mark at the start of the file is passed over (and kept).
// Writes create the file and the section when missing, replace the key's line
// in place and keep every other byte of the file; new lines end with CR LF.
// Each CR or LF of a value is written as a space. A file that is there but
// cannot be read is never written (the write fails).
// The file is replaced atomically under a lock file (removed afterwards),
// since agent processes and the program write the same run-state files; it
// is left owner-only (0600).
#pragma once

#include <string>
#include <vector>

#include "platform/win/wintypes.h"

// Copies the value (or the default, null meaning "") into buffer, at most
// size - 1 characters, and returns the number of characters stored.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName);
// The integer value (leading decimal digits with an optional sign), or the
// default when the key is missing.
UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char* fileName);
// A null key deletes the section, a null value deletes the key.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

namespace qb::profile {

// True and the value when the key is present.
bool Read(const std::string& fileName, const std::string& section, const std::string& key, std::string* value);
// The keys of a section in file order (first of duplicates only).
std::vector<std::string> Keys(const std::string& fileName, const std::string& section);
// The section names in file order.
std::vector<std::string> Sections(const std::string& fileName);

// The same lookups over text already in memory.
bool ReadText(const std::string& text, const std::string& section, const std::string& key, std::string* value);
std::vector<std::string> KeysText(const std::string& text, const std::string& section);
std::vector<std::string> SectionsText(const std::string& text);

// Edits INI text in memory: sets (value non-null) or deletes (value null) a
// key, or deletes the section (key null). Returns the new text.
std::string EditText(const std::string& text, const char* section, const char* key, const char* value);

}  // namespace qb::profile
