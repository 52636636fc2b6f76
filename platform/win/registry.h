// The registry store: read-only values under key paths, in the shape of the
// Windows registry functions the system calls.
//
// The store is an INI-style file named by QB_REGISTRY_FILE with one section
// per key path ("HKEY_LOCAL_MACHINE\SOFTWARE\Palm\Core") and one line per value
// ("Path=/opt/palm"); "@" names the key's default value and a value written as
// "dword:0000002a" is a REG_DWORD. Tests can put an in-memory store in place.
#pragma once

#include <map>
#include <string>

#include "platform/win/wintypes.h"

typedef void* HKEY;
#define HKEY_CLASSES_ROOT reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u))
#define HKEY_CURRENT_USER reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u))
#define HKEY_LOCAL_MACHINE reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u))
#define HKEY_USERS reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003u))

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

// Opens an existing key for reading; any write access is refused.
LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY* result);
// Reads a value: REG_SZ data is the text with its NUL, REG_DWORD four bytes.
// With data null only the size is reported; a too small buffer gives
// ERROR_MORE_DATA and the needed size.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegCloseKey(HKEY key);

namespace qb::registry {

// Key path -> value name -> value text (as in the file).
using Store = std::map<std::string, std::map<std::string, std::string>>;

// Replaces the file store with an in-memory one (tests); ClearTestStore goes
// back to the file.
void SetTestStore(const Store& store);
void ClearTestStore();

// The text of a value under root\subKey; false when key or value is missing.
bool QueryString(HKEY root, const std::string& subKey, const std::string& valueName, std::string* value);

// Where the values come from, for messages to the user: the registry store
// "<file>", the registry store of the tests, or that none is set.
std::string DescribeStore();
// True when a registry store is set (a file or the tests' store).
bool HasStore();

}  // namespace qb::registry
