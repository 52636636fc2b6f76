// The readable text fixtures of the stand-in stores (UTF-8):
//
//   # a comment (also ';')
//   [Header]                 a section; the text between the brackets is
//   [Header: argument]       split at the first ':' into name and argument
//   Property = value         an entry of the section above
//
// Values keep their inner blanks; the escapes \n, \r, \t and \\ stand for
// their characters. The seed tools of the stand-in stores give the sections
// and keys their meaning; this reader only splits the text and parses the
// value forms they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qb::standin {

struct FixtureEntry {
    std::string key;
    std::string value;  // unescaped
    size_t line = 0;
};

struct FixtureSection {
    std::string name;      // before the ':'
    std::string argument;  // after it; empty without one
    size_t line = 0;
    std::vector<FixtureEntry> entries;
};

// Splits a fixture into its sections. False, with "line N: reason" in error,
// for a header without its closing bracket, a line that is no "Property =
// value",
// or an entry before the first header.
bool ReadFixture(const std::string& text, std::vector<FixtureSection>* sections, std::string* error);

// "line N: what" (N = 0: what alone).
std::string FixtureError(size_t line, const std::string& what);

// Value forms: a decimal integer; a flag (0, 1, true, false, yes, no); a
// date YYYY-MM-DD with an optional HH:MM or HH:MM:SS, as an OLE date.
bool ParseFixtureInt(const std::string& text, int64_t* value);
bool ParseFixtureBool(const std::string& text, bool* value);
bool ParseFixtureDate(const std::string& text, double* oleDate);

}  // namespace qb::standin
