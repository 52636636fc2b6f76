/*
 * Answers registry reads from a test store in memory or, when none is set, from the INI file,
 * which is looked up anew on every call. A key is known by its full path, and an open handle is a
 * heap object holding just that path, so a query after opening searches the store again.
 * RegOpenKeyExA creates the handle and RegCloseKey frees it; g_mutex guards the test store.
 */
#include "platform/win/registry.h"

#include <cstring>
#include <mutex>
#include <optional>

#include "platform/win/env.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"

namespace qb::registry {
namespace {

std::mutex g_mutex;
// Once set, this hides the file even when the map is empty; g_mutex must be held to touch it.
std::optional<Store> g_testStore;

const char* RootName(HKEY root) {
    if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    if (root == HKEY_USERS) return "HKEY_USERS";
    return nullptr;
}

// "A/B/" becomes "A\B". KeyExists and ReadValue apply this to the stored names only, so their
// callers must pass a path already in this form.
std::string Normalise(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// An open key: its full path.
struct OpenKey {
    std::string path;
};

// The root constants are numbers, not pointers to an OpenKey, so this test has to come before a
// handle is cast and read.
bool IsPredefined(HKEY key) {
    uintptr_t v = reinterpret_cast<uintptr_t>(key);
    return v >= 0x80000000u && v <= 0x80000003u;
}

// The whole path must match: a section for "HKEY_USERS\A\B" does not make "HKEY_USERS\A" exist.
bool KeyExists(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_testStore) {
        for (const auto& [k, values] : *g_testStore)
            if (EqualsNoCase(Normalise(k), path)) return true;
        return false;
    }
    std::string file = env::Get("QB_REGISTRY_FILE");
    if (file.empty()) return false;
    for (const std::string& s : profile::Sections(file))
        if (EqualsNoCase(Normalise(s), path)) return true;
    return false;
}

bool ReadValue(const std::string& path, const std::string& name, std::string* value) {
    std::string valueName = name.empty() ? "@" : name;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_testStore) {
        for (const auto& [k, values] : *g_testStore) {
            if (!EqualsNoCase(Normalise(k), path)) continue;
            for (const auto& [n, v] : values) {
                if (EqualsNoCase(n, valueName)) {
                    *value = v;
                    return true;
                }
            }
        }
        return false;
    }
    std::string file = env::Get("QB_REGISTRY_FILE");
    if (file.empty()) return false;
    // Read once, so the section names and the value come from the same state of the file even if
    // it is replaced meanwhile.
    std::string text;
    if (!fs::ReadWholeFile(file, &text)) return false;
    for (const std::string& s : profile::SectionsText(text))
        if (EqualsNoCase(Normalise(s), path)) return profile::ReadText(text, s, valueName, value);
    return false;
}

}  // namespace

void SetTestStore(const Store& store) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_testStore = store;
}

void ClearTestStore() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_testStore.reset();
}

bool HasStore() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_testStore) return true;
    }
    return env::Has("QB_REGISTRY_FILE");
}

std::string DescribeStore() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_testStore) return "the registry store of the tests";
    }
    std::string file = env::Get("QB_REGISTRY_FILE");
    if (file.empty()) return "no registry store (QB_REGISTRY_FILE is not set)";
    return "the registry store \"" + file + "\"";
}

bool QueryString(HKEY root, const std::string& subKey, const std::string& valueName, std::string* value) {
    const char* rootName = RootName(root);
    if (!rootName || !value) return false;
    // An empty subKey leaves a trailing backslash, which Normalise removes. The text is returned
    // as stored, with a "dword:" prefix still on it.
    return ReadValue(Normalise(std::string(rootName) + "\\" + subKey), valueName, value);
}

}  // namespace qb::registry

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD, DWORD access, HKEY* result) {
    using namespace qb::registry;
    if (!result) return ERROR_INVALID_HANDLE;
    *result = nullptr;
    // KEY_READ and KEY_WRITE share the bit 0x20000, so it is masked out: 0x20006 without the bits
    // of 0x20019 leaves 0x6, and a plain KEY_READ request passes.
    if (access & (KEY_WRITE & ~KEY_READ)) return ERROR_ACCESS_DENIED;
    std::string base;
    if (root && !IsPredefined(root)) {
        base = reinterpret_cast<OpenKey*>(root)->path;
    } else if (const char* name = RootName(root)) {
        base = name;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    std::string path = Normalise(subKey && *subKey ? base + "\\" + subKey : base);
    if (!KeyExists(path)) return ERROR_FILE_NOT_FOUND;
    *result = reinterpret_cast<HKEY>(new OpenKey{path});
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize) {
    using namespace qb::registry;
    if (!key || IsPredefined(key)) return ERROR_INVALID_HANDLE;
    auto* open = reinterpret_cast<OpenKey*>(key);
    std::string text;
    if (!ReadValue(open->path, valueName ? valueName : "", &text)) return ERROR_FILE_NOT_FOUND;
    std::string bytes;
    DWORD kind = REG_SZ;
    // "dword:0000002a" becomes the number 42 in four bytes of the machine's own order; a bare
    // "dword:" has no digits and stays a string.
    if (text.size() > 6 && qb::EqualsNoCase(std::string_view(text).substr(0, 6), "dword:")) {
        kind = REG_DWORD;
        uint32_t v = static_cast<uint32_t>(std::strtoul(text.c_str() + 6, nullptr, 16));
        bytes.assign(reinterpret_cast<const char*>(&v), 4);
    } else {
        bytes = text;
        // The NUL counts in the reported size: "/opt/palm" needs 10 bytes.
        bytes.push_back('\0');
    }
    // Set before the size checks, so a size query or ERROR_MORE_DATA also tells the type.
    if (type) *type = kind;
    if (!dataSize) return data ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(bytes.size());
    if (!data) {
        *dataSize = needed;
        return ERROR_SUCCESS;
    }
    if (*dataSize < needed) {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.data(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (!key || qb::registry::IsPredefined(key)) return ERROR_INVALID_HANDLE;
    delete reinterpret_cast<qb::registry::OpenKey*>(key);
    return ERROR_SUCCESS;
}
