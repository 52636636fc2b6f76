// lndb: the developer tool of the stand-in Notes runtime.
//
//   lndb create DB [TITLE]            a new, empty database
//   lndb seed DB FIXTURE...           adds readable fixtures (made when missing)
//   lndb dump DB                      the database as a readable fixture
//   lndb makeid IDFILE USER           an ID file; the password is the first
//                                     line of standard input
//   lndb acl DB                       lists the access list
//   lndb acl DB NAME LEVEL            sets an entry (LEVEL "remove" drops it)
//   lndb install FOLDER [--user NAME] [--server NAME]... [--version V]
//                [--ini KEY=VALUE]...
//                                     lays out an installation (program
//                                     folder FOLDER/Notes with notes.ini and
//                                     Notes.exe, data folder FOLDER/Notes/Data,
//                                     server folders under FOLDER/Servers;
//                                     with --user an ID file "user.id" whose
//                                     password is read from standard input)
//                                     and prints the registry store lines
//                                     that point at it.
// Exit status 0 on success, 1 on failure (with a message on standard error),
// 2 for a wrong command line.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/notes/notesfixture.h"
#include "platform/notes/notesid.h"
#include "platform/notes/noteslayout.h"
#include "platform/notes/notesstore.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"

namespace {

int Usage() {
    std::fputs(
        "usage: lndb create DB [TITLE]\n"
        "       lndb seed DB FIXTURE...\n"
        "       lndb dump DB\n"
        "       lndb makeid IDFILE USER   (password on standard input)\n"
        "       lndb acl DB [NAME LEVEL|remove]\n"
        "       lndb install FOLDER [--user NAME] [--server NAME]... [--version V] [--ini KEY=VALUE]...\n",
        stderr);
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "lndb: %s\n", message.c_str());
    return 1;
}

std::string ReadPassword() {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool OpenStore(qb::notes::Store& store, const std::string& path, std::string* error) {
    STATUS st = store.Open(path);
    if (st == LNSTATUS_OK) return true;
    char text[256];
    LnErrorText(st, text, sizeof text);
    *error = std::string(text) + ": " + path;
    return false;
}

int Create(const std::vector<std::string>& a) {
    if (a.size() < 1 || a.size() > 2) return Usage();
    std::string error;
    if (!qb::notes::Store::Create(a[0], a.size() > 1 ? qb::cp::Utf8ToAnsi(a[1]) : std::string(), &error))
        return Fail(error);
    return 0;
}

int Seed(const std::vector<std::string>& a) {
    if (a.size() < 2) return Usage();
    std::string error;
    if (!qb::fs::FileExists(a[0]) && !qb::notes::Store::Create(a[0], "", &error)) return Fail(error);
    qb::notes::Store store;
    if (!OpenStore(store, a[0], &error)) return Fail(error);
    for (size_t i = 1; i < a.size(); ++i) {
        std::string text;
        if (!qb::fs::ReadWholeFile(a[i], &text)) return Fail("cannot read " + a[i]);
        if (!qb::notes::SeedFromText(store, text, &error)) return Fail(a[i] + ", " + error);
    }
    return 0;
}

int Dump(const std::vector<std::string>& a) {
    if (a.size() != 1) return Usage();
    qb::notes::Store store;
    std::string error;
    if (!OpenStore(store, a[0], &error)) return Fail(error);
    std::fputs(qb::notes::DumpToText(store).c_str(), stdout);
    return 0;
}

int MakeId(const std::vector<std::string>& a) {
    if (a.size() != 2) return Usage();
    std::string password = ReadPassword();
    std::string error;
    if (!qb::notes::WriteIdFile(a[0], qb::cp::Utf8ToAnsi(a[1]), password, &error)) return Fail(error);
    return 0;
}

int Acl(const std::vector<std::string>& a) {
    if (a.size() != 1 && a.size() != 3) return Usage();
    qb::notes::Store store;
    std::string error;
    if (!OpenStore(store, a[0], &error)) return Fail(error);
    if (a.size() == 1) {
        for (const auto& e : store.Acl())
            std::printf("%s = %s\n", qb::cp::AnsiToUtf8(e.name).c_str(), qb::notes::AccessName(e.level));
        return 0;
    }
    std::string name = qb::cp::Utf8ToAnsi(a[1]);
    if (a[2] == "remove") return store.RemoveAcl(name) ? 0 : Fail("no such entry: " + a[1]);
    int level;
    if (!qb::notes::AccessFromName(a[2], &level)) return Fail("unknown access level: " + a[2]);
    return store.SetAcl(name, level) ? 0 : Fail("the access list could not be written");
}

int Install(const std::vector<std::string>& a) {
    if (a.empty()) return Usage();
    qb::notes::InstallationLayout layout;
    for (size_t i = 1; i < a.size(); ++i) {
        if (i + 1 >= a.size()) return Usage();
        const std::string& opt = a[i];
        const std::string& val = a[++i];
        if (opt == "--user") {
            layout.user = qb::cp::Utf8ToAnsi(val);
        } else if (opt == "--server") {
            layout.servers.push_back(val);
        } else if (opt == "--version") {
            layout.version = val;
        } else if (opt == "--ini" && val.find('=') != std::string::npos) {
            layout.ini.push_back(val);
        } else {
            return Usage();
        }
    }
    std::error_code ec;
    layout.folder = std::filesystem::absolute(a[0], ec).lexically_normal().string();
    if (ec) return Fail("cannot use the folder " + a[0]);
    if (!layout.user.empty()) layout.password = ReadPassword();
    qb::notes::InstalledFolders folders;
    std::string error;
    if (!qb::notes::LayOutInstallation(layout, &folders, &error)) return Fail(error);
    std::fputs(qb::notes::InstallationRegistryLines(folders).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "create") return Create(args);
    if (command == "seed") return Seed(args);
    if (command == "dump") return Dump(args);
    if (command == "makeid") return MakeId(args);
    if (command == "acl") return Acl(args);
    if (command == "install") return Install(args);
    return Usage();
}
