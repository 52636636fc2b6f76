// A stand-in Notes installation in a temporary folder, found through the
// in-memory registry store: program folder <tmp>/Notes with notes.ini, data
// folder <tmp>/Notes/Data, server folders under <tmp>/Servers.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/notes/notesapi.h"
#include "platform/notes/notesid.h"
#include "platform/notes/notesinstall.h"
#include "platform/notes/notesstore.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "tests/support/TempDir.h"

namespace qb::test {

class NotesInstall {
public:
    // extraIni: further "Key=Value" lines of the [Notes] section.
    explicit NotesInstall(const std::vector<std::string>& extraIni = {}) {
        qb::fs::CreateDirectories(Data());
        qb::fs::CreateDirectories(m_dir.Path() + "/Servers");
        WriteIni(extraIni);
        qb::registry::SetTestStore({{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes", {{"Path", Program()}}},
                                    {"HKEY_CURRENT_USER\\SOFTWARE\\Lotus\\Notes\\Installer", {{"DATADIR", Data()}}}});
    }
    ~NotesInstall() {
        while (m_starts-- > 0) LnRuntimeEnd();
        qb::registry::ClearTestStore();
        if (m_registryFile) unsetenv("QB_REGISTRY_FILE");
    }

    // The registry lines in a registry store file named by QB_REGISTRY_FILE
    // (in place of the in-memory store), so that child processes find the
    // installation too.
    void UseRegistryFile() {
        std::string file = m_dir.Path() + "/registry.ini";
        qb::fs::WriteFileAtomic(file, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes]\nPath=" + Program() +
                                          "\n[HKEY_CURRENT_USER\\SOFTWARE\\Lotus\\Notes\\Installer]\nDATADIR=" +
                                          Data() + "\n");
        qb::registry::ClearTestStore();
        setenv("QB_REGISTRY_FILE", file.c_str(), 1);
        m_registryFile = true;
    }
    NotesInstall(const NotesInstall&) = delete;
    NotesInstall& operator=(const NotesInstall&) = delete;

    void WriteIni(const std::vector<std::string>& extra, const std::string& keyFile = "") {
        std::string text = "[Notes]\r\nDirectory=" + Data() + "/\r\nServersDirectory=" + m_dir.Path() + "/Servers/\r\n";
        if (!keyFile.empty()) text += "KeyFileName=" + keyFile + "\r\n";
        for (const auto& l : extra) text += l + "\r\n";
        qb::fs::CreateDirectories(Program());
        qb::fs::WriteFileAtomic(Program() + "/notes.ini", text);
    }

    std::string Root() const { return m_dir.Path(); }
    std::string Program() const { return m_dir.Path() + "/Notes"; }
    std::string Data() const { return m_dir.Path() + "/Notes/Data"; }
    std::string ServerFolder(const std::string& folderName) const { return m_dir.Path() + "/Servers/" + folderName; }

    // A new database in the data folder (or at a full path).
    std::string MakeDb(const std::string& name, const std::string& title = "") {
        std::string path = name[0] == '/' ? name : Data() + "/" + name;
        qb::fs::CreateDirectories(qb::fs::FolderOf(path));
        std::string error;
        qb::notes::Store::Create(path, title, &error);
        return path;
    }
    std::string MakeServerDb(const std::string& server, const std::string& file) {
        std::string folder = ServerFolder(qb::notes::ServerFolderName(server));
        qb::fs::CreateDirectories(folder);
        return MakeDb(folder + "/" + file);
    }
    std::string MakeId(const std::string& name, const std::string& user, const std::string& password) {
        std::string path = Data() + "/" + name;
        std::string error;
        qb::notes::WriteIdFile(path, user, password, &error);
        return path;
    }

    // Starts the runtime; ended by the destructor.
    STATUS Start() {
        STATUS st = LnRuntimeStart();
        if (st == LNSTATUS_OK) ++m_starts;
        return st;
    }

private:
    TempDir m_dir;
    int m_starts = 0;
    bool m_registryFile = false;
};

// Writes garbage over a page in the middle of a database file of more than
// eight pages (the file as it was is given back): a page the database cannot
// read, as a disk error leaves one.
inline bool DamageMiddlePage(const std::string& path, std::string* before = nullptr) {
    std::string bytes;
    if (!qb::fs::ReadWholeFile(path, &bytes) || bytes.size() <= 8u * 4096) return false;
    if (before) *before = bytes;
    const size_t page = bytes.size() / 4096 / 2 * 4096;
    for (size_t i = page; i < page + 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    return qb::fs::WriteFileAtomic(path, bytes);
}

}  // namespace qb::test
