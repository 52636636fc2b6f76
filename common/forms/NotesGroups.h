// The Lotus Notes blocks of the set-up dialogs: the Notes databases and the
// Notes password with the user ID file (the wizard pages), and the Notes
// connection of the options dialogs (program path, address book, mail
// database, Domino server, user name and password). Each program gives its
// own defaults for the Notes files its settings do not name yet.
#pragma once

#include <cstdint>

#include "common/forms/DialogParts.h"
#include "common/forms/core/DialogRules.h"
#include "platform/ui/Controls.h"

namespace qb::forms {

// The Lotus Notes settings of a program; a null slot or switch is neither
// shown nor stored, and each text keeps what its slot holds (paths 255
// characters, server, user and password 63).
struct NotesBinding {
    qb::core::TextSlot appName;   // LNAppName: the Notes program file
    qb::core::TextSlot addrBook;  // LNAddrName: the local address book
    qb::core::TextSlot mailDB;    // LNDateName: the mail database, "server!!database"
    qb::core::TextSlot notebook;  // LNNoteName: the notebook database
    qb::core::TextSlot server;    // LNServerName: the Domino server
    qb::core::TextSlot user;      // LNUserName
    qb::core::TextSlot password;  // LNPassword, plain (the settings file holds it protected)
    qb::core::TextSlot idFile;    // LNIDFile: the user ID file
    uint8_t* needPassword = nullptr;  // LNNeedPassword
    uint8_t* savePassword = nullptr;  // LNSavePassword
};

// The binding of a program whose settings record holds the Notes members
// (QB_NOTES_SETTINGS); a program without notes clears notebook afterwards.
template <class R>
NotesBinding NotesSettingsBinding(R& a) {
    using qb::core::TextSlot;
    return {TextSlot(a.LNAppName),    TextSlot(a.LNAddrName), TextSlot(a.LNDateName), TextSlot(a.LNNoteName),
            TextSlot(a.LNServerName), TextSlot(a.LNUserName), TextSlot(a.LNPassword), TextSlot(a.LNIDFile),
            &a.LNNeedPassword,        &a.LNSavePassword};
}

// Where a program finds the Notes files its settings do not name yet: written
// into the empty settings when a block is filled, and where a browse starts
// from an empty edit.
struct NotesDefaults {
    TextLookup exe;       // the Notes program file
    TextLookup addrBook;  // the local address book
    TextLookup notebook;  // the notebook database
    TextLookup idFile;    // the user ID file
};

// The file chooser's filter (description, pattern) of the Notes program.
inline constexpr const char* kNotesExeFilter[2] = {"Lotus Notes executable file (notes.exe)", "*.exe"};

// The page about the Lotus Notes options.
inline constexpr const char* kNotesOptionsPage = QB_HOME_PAGE_URL "lotus-notes-options.htm";

struct NotesDatabaseConfig {
    // The link to the page about these settings.
    const char* linkName = "Label5";
    const char* linkCaption = "( How to Set These Information?)";
    const char* helpPage = kNotesOptionsPage;
    const char* mailCaption =
        "Calendar and Todo (Mail) database (format: [Server]!![Database], example: Primary1/Org1!!mail/mydb.nsf) ";
    // The notebook database (programs that synchronise notes).
    bool notebook = true;
};

// The Notes databases of a wizard page: the link, "Local address book path
// (example: some path\name.nsf)" edtLNAddrPath with btnLNAddrBrowse, the mail
// database edtLNDBPath (no browse) and "Notebook path (example: some
// path\notebook.nsf)" edtLNNotePath with btnLNNoteBrowse. Filling writes the
// default address book and notebook into empty settings; storing stores the
// texts as they are, empty ones too.
class NotesDatabaseGroup : public Block<QWidget> {
public:
    NotesDatabaseGroup(QWidget* parent, int width, const NotesBinding& binding, const NotesDefaults& defaults,
                       const NotesDatabaseConfig& config = {});
    bool UpdateData(bool store, StorePass& pass) override;

    void btnLNAddrBrowseClick();
    void btnLNNoteBrowseClick();
    void LinkClick();

    qb::ui::LinkLabel* lblHelp;
    qb::ui::Edit* edtLNAddrPath;
    qb::ui::Button* btnLNAddrBrowse;
    qb::ui::Edit* edtLNDBPath;
    qb::ui::Edit* edtLNNotePath = nullptr;
    qb::ui::Button* btnLNNoteBrowse = nullptr;

private:
    NotesBinding m_binding;
    NotesDefaults m_defaults;
    NotesDatabaseConfig m_config;
};

// The Notes password of a wizard page: cbLNPassword "Password Required:",
// edtLNPassword (masked: the password is never shown), cbLNSavePassword "Save
// the Password", and "User ID File:" edtIDFile with btnIDFileBrowse. The box
// does not switch the edit: the password and its save switch take input
// whatever it shows. Filling writes the default ID file into an empty
// setting; storing stores the ID file, the password and the two switches.
class NotesPasswordGroup : public Block<QWidget> {
public:
    NotesPasswordGroup(QWidget* parent, int width, const NotesBinding& binding, const NotesDefaults& defaults);
    bool UpdateData(bool store, StorePass& pass) override;

    void btnIDFileBrowseClick();

    qb::ui::CheckBox* cbLNPassword;
    qb::ui::Edit* edtLNPassword;
    qb::ui::CheckBox* cbLNSavePassword;
    qb::ui::Edit* edtIDFile;
    qb::ui::Button* btnIDFileBrowse;

private:
    NotesBinding m_binding;
    NotesDefaults m_defaults;
};

struct NotesConnectionConfig {
    const char* userCaption = "Your User Name:";
    // The link "How to Configure Lotus Notes Data Options?".
    const char* linkName = "Label6";
    const char* helpPage = kNotesOptionsPage;
    // A click on "Password Required:" enables the password and its save
    // switch, or disables both and clears the switch.
    bool passwordClick = true;
    // "User ID File:" edtIDFile with btnIDFileBrowse below the password.
    bool idFile = false;
};

// " Lotus Notes Information ": "Notes Path:" edtNotesPath with
// btnNotesBrowse, cbAddrLocal "Sync Local Contacts DB (names.nsf)" enabling
// edtLNAddrPath and btnLNAddrBrowse, cbMailDBName "Specify Mail Database
// Absolute Path ([your maildb].nsf)" enabling edtLNDBPath, "Domino Server
// Name:" edtServerName, the user edtUserName, cbLNPassword, edtLNPassword
// (masked), cbLNSavePassword and the link. Filling writes the default program
// file and address book into empty settings and ticks each box when its text
// is set; the boxes only switch their edits, the texts are stored whatever
// they show. Storing stores the two password switches; when any of the six
// texts (program, address book, mail database, password, server, user)
// differs from the stored one, all six, and every data type is to be loaded
// again. The ID file, when shown, is stored as it is.
class NotesConnectionGroup : public Block<qb::ui::GroupBox> {
public:
    NotesConnectionGroup(QWidget* parent, int width, const NotesBinding& binding, const NotesDefaults& defaults,
                         const NotesConnectionConfig& config = {});
    bool UpdateData(bool store, StorePass& pass) override;

    void cbLNPasswordClick();
    void cbAddrLocalClick();
    void cbMailDBNameClick();
    void btnNotesBrowseClick();
    void btnLNAddrBrowseClick();
    void btnIDFileBrowseClick();
    void LinkClick();

    qb::ui::Edit* edtNotesPath;
    qb::ui::Button* btnNotesBrowse;
    qb::ui::CheckBox* cbAddrLocal;
    qb::ui::Edit* edtLNAddrPath;
    qb::ui::Button* btnLNAddrBrowse;
    qb::ui::CheckBox* cbMailDBName;
    qb::ui::Edit* edtLNDBPath;
    qb::ui::Edit* edtServerName;
    qb::ui::Edit* edtUserName;
    qb::ui::CheckBox* cbLNPassword;
    qb::ui::Edit* edtLNPassword;
    qb::ui::CheckBox* cbLNSavePassword;
    qb::ui::Edit* edtIDFile = nullptr;
    qb::ui::Button* btnIDFileBrowse = nullptr;
    qb::ui::LinkLabel* lblHelp;

private:
    NotesBinding m_binding;
    NotesDefaults m_defaults;
    NotesConnectionConfig m_config;
};

}  // namespace qb::forms
