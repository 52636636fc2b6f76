// Base64 (RFC 4648 alphabet, "=" padding, no line breaks) for the account
// passwords some programs keep in their settings, and the test whether the
// .NET Framework 2.0 runtime the Google and ACT! agents need is installed.
//
// Every output takes its capacity: a call that would write past it fails and
// writes nothing.
#pragma once

#include <cstddef>
#include <string>

// Encodes one group of up to three bytes into four characters (padding with
// "=" for a short group). No terminator is written.
void Base64Encode(char out[4], const unsigned char* in, int count);

// Encodes n bytes into text. The text is terminated, so it needs
// 4 * ceil(n / 3) + 1 characters. False, with nothing written, for a null
// pointer, n <= 0 or a too small capacity.
bool Base64EncodeString(const unsigned char* in, char* out, size_t outCapacity, int n);

// Decodes one group of four characters; *count receives the number of bytes
// (0 to 3). A character outside the alphabet or "=" ends the group.
void Base64Decode(unsigned char out[3], const char in[4], int* count);

// Decodes a whole terminated text, group by group (a group stops at its first
// character outside the alphabet; the next group goes on four characters
// further). True when at least one byte came out; count (optional) receives
// the number of bytes. No terminator is written. False, with nothing written,
// when the bytes would not fit in outCapacity.
bool Base64DecodeString(const char* in, unsigned char* out, size_t outCapacity, int* count = nullptr);

// Conveniences over the two above for callers that hold std::string.
std::string Base64EncodeText(const std::string& bytes);
// False when nothing decodes (empty or no valid group).
bool Base64DecodeText(const std::string& text, std::string* bytes);

// True when the registry key of the .NET Framework 2.0 policy exists under
// HKEY_LOCAL_MACHINE; nothing else is examined.
bool IsDotNet20Installed();
