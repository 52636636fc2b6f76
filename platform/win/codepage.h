// Conversions between the system's ANSI code page and Unicode. Records and
// files hold one byte per character in the ANSI code page (Windows-1252 unless
// QB_CODEPAGE names another supported page); text is converted only at the
// edges: Qt and automation (UTF-16), the SQLite stand-ins (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace qb::cp {

// The code page in use: 1252 (default) or 28591 (ISO-8859-1).
int ActiveCodePage();
// Replaces the active code page (tests); an unsupported value selects 1252.
void SetActiveCodePage(int codePage);

// Characters that the code page cannot represent become '?'.
std::u16string AnsiToUtf16(std::string_view ansi);
std::string Utf16ToAnsi(std::u16string_view text);
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

// Decodes UTF-8 to UTF-16 and back (invalid sequences become U+FFFD).
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace qb::cp
