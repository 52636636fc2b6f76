// What the side adapters read of a program's settings: a small binding of
// pointers into its settings record (null members are not used), so that the
// adapters never reach into a program.
#pragma once

#include <cstdint>
#include <string>

#include "common/forms/core/DialogRules.h"

namespace qb::core {

struct SideSettings {
    // Palm Desktop, per data type (contacts, calendar, tasks, notes): the
    // user whose store is read, or a store named by file (UseAddrFile,
    // AddrFileName, PDAddrUserID ...).
    const uint8_t* useFile[4] = {};
    TextSlot fileName[4];
    const int32_t* userID[4] = {};
    const uint8_t* swapNames = nullptr;  // AddrSwapName: first and last name swapped when read
    // Outlook and the agents.
    const uint8_t* subFolder = nullptr;    // SubFolder: include sub-folders
    const uint8_t* enableDebug = nullptr;  // EnableDebug, LogLevel: handed to the agents
    const int32_t* logLevel = nullptr;
    // Agents that log in to an account (Google): its e-mail and the plain
    // password, handed to the connector before every agent run.
    TextSlot account;
    TextSlot password;
    // ACT!: the database file (".pad") beside the user (account) and the
    // password, and the tasks agent's two opportunity switches (Opp,
    // OppNotes).
    TextSlot database;
    const uint8_t* opportunities = nullptr;
    const uint8_t* oppNotes = nullptr;
    // Lotus Notes: the server beside the user (account) and the password,
    // whether the databases need the password (LNNeedPassword: only then is
    // it handed to the agents), the local address book, the mail database,
    // the notebook database and the user ID file.
    TextSlot server;
    const uint8_t* needPassword = nullptr;
    TextSlot addressBook;
    TextSlot mailDatabase;
    TextSlot notebook;
    TextSlot idFile;
};

// What names the account a side's agents log in to (database, account and
// password), for telling whether it changed (SideSpec::login).
inline std::string LoginText(const SideSettings& s) {
    return s.database.Text() + '\n' + s.account.Text() + '\n' + s.password.Text();
}

// The binding of a program whose settings record has the usual members
// (UseAddrFile ... UseNoteFile, AddrFileName ... NoteFileName, PDAddrUserID
// ... PDNoteUserID, AddrSwapName, EnableDebug, LogLevel).
template <class R>
SideSettings CommonSideSettings(R& a) {
    SideSettings s;
    const uint8_t* use[4] = {&a.UseAddrFile, &a.UseDateFile, &a.UseTaskFile, &a.UseNoteFile};
    char(*names[4])[256] = {&a.AddrFileName, &a.DateFileName, &a.TaskFileName, &a.NoteFileName};
    const int32_t* users[4] = {&a.PDAddrUserID, &a.PDDateUserID, &a.PDTaskUserID, &a.PDNoteUserID};
    for (int t = 0; t < 4; ++t) {
        s.useFile[t] = use[t];
        s.fileName[t] = TextSlot(*names[t]);
        s.userID[t] = users[t];
    }
    s.swapNames = &a.AddrSwapName;
    s.enableDebug = &a.EnableDebug;
    s.logLevel = &a.LogLevel;
    return s;
}

// The binding of a Lotus Notes side to a program whose settings record holds
// the Notes members (QB_NOTES_SETTINGS) and EnableDebug and LogLevel.
template <class R>
SideSettings NotesSideSettings(R& a) {
    SideSettings s;
    s.enableDebug = &a.EnableDebug;
    s.logLevel = &a.LogLevel;
    s.server = TextSlot(a.LNServerName);
    s.account = TextSlot(a.LNUserName);
    s.password = TextSlot(a.LNPassword);
    s.needPassword = &a.LNNeedPassword;
    s.addressBook = TextSlot(a.LNAddrName);
    s.mailDatabase = TextSlot(a.LNDateName);
    s.notebook = TextSlot(a.LNNoteName);
    s.idFile = TextSlot(a.LNIDFile);
    return s;
}

}  // namespace qb::core
