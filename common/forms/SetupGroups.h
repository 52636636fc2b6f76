// Groups the start-up wizards share: the Palm Desktop information (version
// and user), the Outlook information (version, profile, sub-folders), the
// data types to synchronise, the Google login (also in the options dialogs)
// and the state of the .NET Framework 2.0 that some agents need; with the
// helpers behind them.
#pragma once

#include <cstdint>

#include "common/forms/core/DialogRules.h"
#include "platform/ui/Controls.h"

class CxList;

namespace qb::forms {

// "Not Found." when the version cannot be had.
inline constexpr const char* kNotFound = "Not Found.";

// The version of "palm.exe" in the Palm Desktop folder as "%d.%d.%d.%d";
// false with "Not Found." when the folder or the version is missing.
bool GetPalmDesktopVersionText(char* out, int size);
// Outlook's version as "%d.%d.%d.%d"; false with "Not Found.".
bool GetOutlookVersionText(char* out, int size);

// Empties the combo and, when the list has users (tagPmUserInfo), adds each by
// name with the entry as its object and selects the one of the stored id
// (qb::core::PickUserIndex). Returns the selected index, -1 for none.
int FillUserCombo(qb::ui::ComboBox* combo, CxList* users, int32_t storedId);
// The id of the selected user; false when none is selected.
bool SelectedUserID(const qb::ui::ComboBox* combo, uint32_t* id);

// " Palm Desktop Information ": "Version:" lblPDVer, "Select A Palm User:"
// cbUser (a drop-down list).
class PalmInfoGroup : public qb::ui::GroupBox {
public:
    PalmInfoGroup(QWidget* parent, int width);
    // The Palm Desktop version, blue when found, red when not.
    void ShowVersion();

    qb::ui::Label* lblPDVer;
    qb::ui::ComboBox* cbUser;
};

// "Microsoft Outlook Information ": "Version:" lblOLVer, "Outlook Profile:"
// with the fixed text "Default", cbSubFolder "Sync Outlook Sub-Folders".
class OutlookInfoGroup : public qb::ui::GroupBox {
public:
    OutlookInfoGroup(QWidget* parent, int width);
    // Outlook's version, blue when found, red when not.
    void ShowVersion();

    qb::ui::Label* lblOLVer;
    qb::ui::Label* lblProfile;
    qb::ui::CheckBox* cbSubFolder;
};

// " Sync Selection ": one box per data type (contacts, calendar, tasks,
// notes: cbSyncAddr, cbSyncDate, cbSyncTask, cbSyncNote) in two columns; a
// data type without a caption has no box.
class SyncSelectionGroup : public qb::ui::GroupBox {
public:
    SyncSelectionGroup(QWidget* parent, int width, const char* const captions[4]);

    qb::ui::CheckBox* cbSync[4] = {};
};

// The login of a Google account as a program keeps it: the e-mail and the
// plain password in memory (null slots are neither shown nor stored) and the
// two switches that keep them in the settings file.
struct GoogleLoginBinding {
    qb::core::TextSlot email;     // GGEmail
    qb::core::TextSlot password;  // GGPassword, plain (the settings file holds it protected)
    uint8_t* saveEmail = nullptr;     // SaveEmail
    uint8_t* savePassword = nullptr;  // SavePassword
};

// " Google Login Information ": "Email:" edtEmail, "Password:" edtPassword
// (masked: the password is never shown), and the two switches cbSaveEmail and
// cbSavePassword with the captions the dialog gives them.
class GoogleLoginGroup : public qb::ui::GroupBox {
public:
    GoogleLoginGroup(QWidget* parent, int width, const char* saveEmailCaption, const char* savePasswordCaption);

    // The login and the switches into the controls.
    void Show(const GoogleLoginBinding& b);
    // The switches, then the login (StoreLogin); true when the e-mail or the
    // password changed.
    bool Store(const GoogleLoginBinding& b);

    qb::ui::Edit* edtEmail;
    qb::ui::Edit* edtPassword;
    qb::ui::CheckBox* cbSaveEmail;
    qb::ui::CheckBox* cbSavePassword;
};

// The page that explains the ACT! database file.
inline constexpr const char* kACTPadPage = QB_HOME_PAGE_URL "act-pad/";

// The login of an ACT! database as a program keeps it: the database file
// (".pad"), the user and the plain password in memory (null slots are neither
// shown nor stored), the two switches that keep the user and the password in
// the settings file, and the tasks agent's opportunity switches (null: no
// boxes).
struct ACTLoginBinding {
    qb::core::TextSlot database;  // PadName
    qb::core::TextSlot user;      // UserName
    qb::core::TextSlot password;  // ACTPassword, plain (the settings file holds it protected)
    uint8_t* saveUser = nullptr;      // SaveUser
    uint8_t* savePassword = nullptr;  // SavePassword
    uint8_t* opportunities = nullptr;  // Opp
    uint8_t* oppNotes = nullptr;       // OppNotes
};

// " ACT! Login Information ": "PAD:" edtPadName with btnPadBrowse ("..."),
// "User:" (the edit named as the dialog names it: edtUser, edtUserName),
// "Password:" edtPassword (masked: the password is never shown),
// cbSaveUser "Save User Name" and cbSavePassword "Save Password"; with
// padLink the link lblPad "What is ACT! PAD?" (opens the page about the ACT!
// database file); with the binding's opportunity switches cbOpp "Sync ACT!
// Opportunities as Tasks" and cbOppNotes "Convert Non-supported
// opportuniities fileds to Task notes", the second enabled only while the
// first is ticked.
class ACTLoginGroup : public qb::ui::GroupBox {
public:
    ACTLoginGroup(QWidget* parent, int width, const char* userEditName, bool padLink, bool opportunities);

    // The login and the switches into the controls.
    void Show(const ACTLoginBinding& b);
    // The switches, then the login: when the database file, the user or the
    // password differs from the stored one all three are stored (database
    // 255 characters, user and password 63). True when they were.
    bool Store(const ACTLoginBinding& b);

    // The file-open dialog for the database ("ACT! Database File (*.pad)"),
    // starting from the edit's text, else from the default ACT! database;
    // the chosen path replaces the edit's text.
    void btnPadBrowseClick();
    void cbOppClick();
    void lblPadClick();

    qb::ui::Edit* edtPadName;
    qb::ui::Button* btnPadBrowse;
    qb::ui::Label* lblPad = nullptr;
    qb::ui::Edit* edtUser;
    qb::ui::Edit* edtPassword;
    qb::ui::CheckBox* cbSaveUser;
    qb::ui::CheckBox* cbSavePassword;
    qb::ui::CheckBox* cbOpp = nullptr;
    qb::ui::CheckBox* cbOppNotes = nullptr;
};

// "Microsoft .NET Framework 2.0: " with lblDotNet: "OK" in blue when the
// framework is installed, "Not Found!" in red when not.
class DotNetRow : public QWidget {
public:
    DotNetRow(QWidget* parent, int width);
    void ShowState();

    qb::ui::Label* lblDotNet;
};

}  // namespace qb::forms
