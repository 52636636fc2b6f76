/*
 * Walks from the user's documents folder down to a ".pad" file, one folder level at a time. Each
 * step lists a folder through SortedEntries and hands the chosen path to the next step, and an
 * empty string stands for "not found" at every level. DefaultDatabase needs each level to exist,
 * while DefaultDatabaseFolder fills in fixed names for missing levels and creates nothing on disk.
 * Nothing is kept between calls, so each call reads the disk again.
 */
#include "common/ACT/ACTDatabase.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/win/shell.h"
#include "platform/win/strutil.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    bool folder;
};

// The entries of a folder in sorted order (without regard to case, then
// byte by byte); none when it cannot be read.
std::vector<Entry> SortedEntries(const std::string& folder) {
    std::vector<Entry> entries;
    std::error_code ec;
    // The error_code forms end the loop on a failure instead of throwing; a failure part way keeps
    // the entries read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        entries.push_back({it->path().filename().string(), it->is_directory(kind)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        int order = qb::CompareNoCase(a.name, b.name);
        // Names that differ only in case tie in the first comparison; the byte order settles them,
        // so "ACT" comes before "act" whatever order the disk lists them in.
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return entries;
}

// The first sub-folder of a folder named so without regard to case.
std::string SubFolderNamed(const std::string& folder, std::string_view name) {
    for (const Entry& e : SortedEntries(folder)) {
        if (e.folder && qb::EqualsNoCase(e.name, name)) return folder + "/" + e.name;
    }
    return {};
}

std::string Documents() {
    char folder[MAX_PATH] = {};
    // Any result but S_OK counts as unknown, even a success code such as S_FALSE.
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, folder) != S_OK || !folder[0]) return {};
    return folder;
}

// The first sub-folder of the ACT folder that counts, or empty.
std::string FirstActFolder(const std::string& act) {
    for (const Entry& e : SortedEntries(act)) {
        if (e.folder && e.name.size() > 1 && e.name.back() != '.') return act + "/" + e.name;
    }
    return {};
}

bool IsPadFile(const Entry& e) {
    // The length test keeps the substr start from wrapping below zero and rules out a file named
    // just ".pad". "a.PAD" has 5 characters, so the last 4 are ".PAD" and it matches.
    return !e.folder && e.name.size() > 4 && qb::EqualsNoCase(std::string_view(e.name).substr(e.name.size() - 4), ".pad");
}

}  // namespace

namespace qb::act {

std::string DefaultDatabase() {
    std::string documents = Documents();
    if (documents.empty()) return {};
    std::string act = SubFolderNamed(documents, "ACT");
    // A level is looked up only when the one above it was found, so an empty path is never
    // searched as a folder.
    std::string first = act.empty() ? std::string() : FirstActFolder(act);
    std::string databases = first.empty() ? std::string() : SubFolderNamed(first, "Databases");
    if (databases.empty()) return {};
    for (const Entry& e : SortedEntries(databases)) {
        if (IsPadFile(e)) return databases + "/" + e.name;
    }
    return {};
}

std::string DefaultDatabaseFolder() {
    std::string documents = Documents();
    if (documents.empty()) return {};
    std::string act = SubFolderNamed(documents, "ACT");
    // When this path does not exist FirstActFolder finds nothing in it, and the result becomes
    // "<documents>/ACT/ACT for Windows/Databases/".
    if (act.empty()) act = documents + "/ACT";
    std::string first = FirstActFolder(act);
    if (first.empty()) first = act + "/ACT for Windows";
    std::string databases = SubFolderNamed(first, "Databases");
    return (databases.empty() ? first + "/Databases" : databases) + "/";
}

}  // namespace qb::act

bool FindDefaultACTDatabase(char* output, size_t size) {
    if (!output || size == 0) return false;
    output[0] = '\0';
    std::string path = qb::act::DefaultDatabase();
    // An equal size is refused too, because the closing null needs a place: a path of 259
    // characters needs a size of 260. The output stays empty then, not cut.
    if (path.empty() || path.size() >= size) return false;
    qb::CopyText(output, size, path);
    return true;
}
