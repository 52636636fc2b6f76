/*
 * Creates the folder tree of an installation, then the optional ID file, then notes.ini and the
 * program file with its version. LayOutInstallation stops at the first failure and leaves in place
 * what it has already made. The folders it hands back are the input for InstallationRegistryLines,
 * which only builds text.
 */
#include "platform/notes/noteslayout.h"

#include "platform/notes/notesid.h"
#include "platform/notes/notesinstall.h"
#include "platform/win/files.h"

namespace qb::notes {

bool LayOutInstallation(const InstallationLayout& layout, InstalledFolders* out, std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    // Trailing slashes are dropped before the parts are joined: "/demo//" gives "/demo/Notes".
    std::string root = layout.folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    InstalledFolders folders{root + "/Notes", root + "/Notes/Data", root + "/Servers"};
    if (!qb::fs::CreateDirectories(folders.data) || !qb::fs::CreateDirectories(folders.servers))
        return fail("cannot make the folders under " + root);
    for (const std::string& s : layout.servers) {
        // The folder gets the reduced name, so "CN=Srv/O=Org" is laid out as "Srv_Org".
        const std::string name = ServerFolderName(s);
        if (name.empty()) return fail("not a server name: " + s);
        if (!qb::fs::CreateDirectories(folders.servers + "/" + name)) return fail("cannot make the server folder " + name);
    }
    std::string text = "[Notes]\r\nDirectory=" + folders.data + "/\r\nServersDirectory=" + folders.servers + "/\r\n";
    if (!layout.user.empty()) {
        std::string why;
        if (!WriteIdFile(folders.data + "/user.id", layout.user, layout.password, &why)) return fail(why);
        // The bare name is enough because a relative KeyFileName is looked up in the data folder,
        // where the ID file was just written.
        text += "KeyFileName=user.id\r\n";
    }
    for (const std::string& kv : layout.ini) text += kv + "\r\n";
    const std::string exe = folders.program + "/Notes.exe";
    if (!qb::fs::WriteFileAtomic(folders.program + "/" + kNotesIni, text) || !qb::fs::WriteFileAtomic(exe, "") ||
        !qb::fs::WriteFileAtomic(exe + ".version", layout.version + "\n"))
        return fail("cannot write the program folder " + folders.program);
    if (out) *out = folders;
    return true;
}

std::string InstallationRegistryLines(const InstalledFolders& folders) {
    return std::string("[HKEY_LOCAL_MACHINE\\") + kNotesKey + "]\nPath=" + folders.program +
           "\n[HKEY_CURRENT_USER\\" + kNotesKey + "\\Installer]\nDATADIR=" + folders.data + "\n";
}

}  // namespace qb::notes
