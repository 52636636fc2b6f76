// Free helpers: the program folder, the Windows version class, date
// comparisons and texts, file versions, the Outlook version, shell opening,
// hex dumps and code-page conversion.
#pragma once

#include <string>

#include "platform/win/wintypes.h"

// Folder of the module's file, ending with '/'; module null means the program
// itself. out must hold MAX_PATH bytes. False only for a null output.
bool GetModuleFolder(HMODULE module, char* out);

// The Windows version class of the system (see WindowsVersionClass).
int GetWindowsVersion();
// 9x family (platform 1) minor 0 -> 0, 10 -> 1, 90 -> 2; NT family
// (platform 2) 4.x -> 3, 5.0 -> 4, 5.1 -> 5, 5.2 -> 6, other 5.x -> 8,
// 6.x -> 7, other majors -> 8; -1 for anything else (NT 3.x among them).
int WindowsVersionClass(int platformId, int major, int minor);

// "%s %d, %d %s": English month, day, year, English weekday (for example
// "March 5, 2008 Wednesday"). False, output untouched, for missing arguments,
// a month outside 1-12 or a weekday outside 0-6, or a text that does not fit.
bool GetLongDateText(const SYSTEMTIME* st, char* out, unsigned size);

// -1, 0 or 1 by year, month, day; a null a is smaller, a null b larger.
int CompareSystemDate(const SYSTEMTIME* a, const SYSTEMTIME* b);
// The same by hour, minute, second.
int CompareSystemTimeOfDay(const SYSTEMTIME* a, const SYSTEMTIME* b);
// Copies year, month, day and weekday; the target's time stays.
bool CopySystemDate(const SYSTEMTIME* from, SYSTEMTIME* to);

// The file's version (all four zeroed first); false for an empty path or a
// file without version information.
bool GetFileVersion(const char* path, int* major, int* minor, int* build, int* revision);

// "%02d-%02d-%04d %02d:%02d:%02d" of month, day, year, hour, minute, second;
// out must hold 20 bytes. False when the conversion fails.
bool FormatVariantTime(double oleDate, char* out);

// Opens a file, folder or web address with the desktop's handler. False for
// an empty name and when the handler could not be started.
bool RunProgram(const char* file);

// A web address that came with PIM data (a contact's home page), as it would
// be opened: an http or https address as it stands, an address without a
// scheme ("www.example.org", "example.org:8080/x") with "http://" before it;
// blanks around it are dropped. Empty for anything else (a file, folder or
// program, another scheme, control characters, nothing after the scheme):
// such text is never handed to the shell.
std::string WebAddressToOpen(const char* address);
// Opens WebAddressToOpen(address) through RunProgram; false, nothing
// opened, when it is empty.
bool OpenWebAddress(const char* address);

// Outlook's version "%d.%d.%d.%d" from the App Paths entry of OUTLOOK.EXE.
// False with an empty output when the key, the value or the version is missing.
bool GetOutlookVersion(char* out, int size);

// "%02x" per byte with one blank between bytes, at most 1024 bytes, in one
// process-wide buffer that each call overwrites (GUI thread only).
const char* GetHexString(const void* data, unsigned length);

// UTF-16 <-> ANSI code page, at most size units, always terminated; empty
// output for a null or empty input.
void WideToAnsi(const char16_t* in, char* out, int size);
void AnsiToWide(const char* in, char16_t* out, int size);
