#include "platform/notes/notesinstall.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/notes/notestime.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/strutil.h"

namespace qb::notes {
namespace {

std::string Slashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string Inside(const std::string& folder, const std::string& path) {
    std::string p = Slashes(path);
    if (!p.empty() && p[0] == '/') return p;
    return qb::fs::Join(folder, p);
}

std::string CurrentFolder() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    return ec ? std::string("./") : qb::fs::WithSlash(cwd);
}

bool Within(const std::string& folder, const std::string& file) {
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto target = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    auto b = base.lexically_normal().string();
    auto t = target.lexically_normal().string();
    if (!b.empty() && b.back() != '/') b += '/';
    return t.compare(0, b.size(), b) == 0;
}

}  // namespace

bool FindInstallation(Installation* out) {
    if (!out) return false;
    std::string program;
    if (qb::registry::QueryString(HKEY_LOCAL_MACHINE, kNotesKey, "Path", &program) && !program.empty()) {
        program = qb::fs::WithSlash(Slashes(program));
    } else {
        program = CurrentFolder();
    }
    std::string ini = qb::fs::ResolveNoCase(program + kNotesIni);
    if (!qb::fs::FileExists(ini)) return false;

    Installation inst;
    inst.programFolder = program;
    std::string v;
    std::string data = qb::profile::Read(ini, "Notes", "Directory", &v) && !v.empty() ? v : "Data";
    inst.dataFolder = qb::fs::WithSlash(Inside(program, data));
    if (qb::profile::Read(ini, "Notes", "ServersDirectory", &v) && !v.empty()) {
        inst.serversFolder = qb::fs::WithSlash(Inside(inst.dataFolder, v));
    } else {
        inst.serversFolder = inst.dataFolder + "servers/";
    }
    if (qb::profile::Read(ini, "Notes", "KeyFileName", &v) && !v.empty()) inst.keyFile = Inside(inst.dataFolder, v);
    inst.intl = IntlFromIni(ini);
    *out = inst;
    return true;
}

std::string DataPath(const Installation& inst, const std::string& path) { return Inside(inst.dataFolder, path); }

std::string ServerFolderName(const std::string& server) {
    std::string_view s = qb::TrimBlanks(server);
    std::string name;
    size_t start = 0;
    while (start <= s.size()) {
        size_t slash = s.find('/', start);
        std::string_view part = s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        size_t eq = part.find('=');
        if (eq != std::string_view::npos && eq <= 2) part = part.substr(eq + 1);
        part = qb::TrimBlanks(part);
        if (!name.empty()) name += '_';
        name += part;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (name.empty() || name == "." || name == "..") return {};
    for (char c : name)
        if (c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x20) return {};
    if (name.find("..") != std::string::npos) return {};
    return name;
}

STATUS ResolveDatabasePath(const Installation& inst, const std::string& path, ResolvedPath* out) {
    if (!out) return LNERR_BAD_ARGUMENT;
    size_t sep = path.find("!!");
    std::string server = sep == std::string::npos ? std::string() : std::string(qb::TrimBlanks(path.substr(0, sep)));
    std::string file = Slashes(sep == std::string::npos ? path : path.substr(sep + 2));
    if (file.empty()) return LNERR_BAD_PATH;
    if (server.empty()) {
        out->server.clear();
        out->file = qb::fs::ResolveNoCase(Inside(inst.dataFolder, file));
        return LNSTATUS_OK;
    }
    std::string folderName = ServerFolderName(server);
    if (folderName.empty()) return LNERR_NO_SERVER;
    std::string folder = qb::fs::ResolveNoCase(inst.serversFolder + folderName);
    if (!qb::fs::DirectoryExists(folder)) return LNERR_NO_SERVER;
    // The file part stays inside the server's folder.
    if (file[0] == '/') return LNERR_BAD_PATH;
    size_t start = 0;
    while (start <= file.size()) {
        size_t slash = file.find('/', start);
        std::string part = file.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return LNERR_BAD_PATH;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string full = qb::fs::ResolveNoCase(qb::fs::Join(folder, file));
    if (!Within(folder, full)) return LNERR_BAD_PATH;
    out->server = server;
    out->file = full;
    return LNSTATUS_OK;
}

}  // namespace qb::notes
