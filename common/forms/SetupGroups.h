// Groups the start-up wizards and the options dialogs share: the Palm
// Desktop information (version and user), the Outlook information (version,
// profile, sub-folders), the data types to synchronise, the Google login, the
// ACT! login and the state of the .NET Framework 2.0 that some agents need;
// with the helpers behind them. Each group is a block bound to the settings
// it edits; the object names of the logins can carry a prefix, so that one
// window holds both an ACT! and a Google login with names of their own.
#pragma once

#include <cstdint>

#include "common/forms/DialogParts.h"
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
// cbUser (a drop-down list of the program's Palm Desktop users). Bound to
// PDAddrUserID, PDDateUserID, PDTaskUserID, PDNoteUserID: the user shown is
// the first one's (else the first user); a chosen user is stored into all
// four, and with no user to choose they stay as they were.
class PalmInfoGroup : public Block<qb::ui::GroupBox> {
public:
    PalmInfoGroup(QWidget* parent, int width, int32_t* const userIDs[4]);
    // The Palm Desktop version, blue when found, red when not.
    void ShowVersion();
    void FillUserCombo();
    bool UpdateData(bool store, StorePass& pass) override;

    qb::ui::Label* lblPDVer;
    qb::ui::ComboBox* cbUser;

private:
    int32_t* m_userIDs[4] = {};
};

// "Microsoft Outlook Information ": "Version:" lblOLVer, "Outlook Profile:"
// with the fixed text "Default", and cbSubFolder "Sync Outlook Sub-Folders"
// when bound to SubFolder.
class OutlookInfoGroup : public Block<qb::ui::GroupBox> {
public:
    OutlookInfoGroup(QWidget* parent, int width, uint8_t* subFolder);
    // Outlook's version, blue when found, red when not.
    void ShowVersion();
    bool UpdateData(bool store, StorePass& pass) override;

    qb::ui::Label* lblOLVer;
    qb::ui::Label* lblProfile;
    qb::ui::CheckBox* cbSubFolder = nullptr;

private:
    uint8_t* m_subFolder;
};

// " Sync Selection ": one box per data type (contacts, calendar, tasks,
// notes: cbSyncAddr, cbSyncDate, cbSyncTask, cbSyncNote) in two columns,
// bound to SyncAddr ... SyncNote; a data type without a caption has no box.
class SyncSelectionGroup : public Block<qb::ui::GroupBox> {
public:
    SyncSelectionGroup(QWidget* parent, int width, const char* const captions[4], uint8_t* const sync[4]);
    bool UpdateData(bool store, StorePass& pass) override;

    qb::ui::CheckBox* cbSync[4] = {};

private:
    uint8_t* m_sync[4] = {};
};

// The login of a Google account as a program keeps it: the e-mail and the
// plain password in memory (null slots are neither shown nor stored; each
// keeps what its slot holds) and the two switches that keep them in the
// settings file.
struct GoogleLoginBinding {
    qb::core::TextSlot email;     // GGEmail
    qb::core::TextSlot password;  // GGPassword, plain (the settings file holds it protected)
    uint8_t* saveEmail = nullptr;     // SaveEmail
    uint8_t* savePassword = nullptr;  // SavePassword
};

// The Google login of a program whose settings record has the usual members
// (GGEmail, GGPassword, SaveEmail, SavePassword).
template <class R>
GoogleLoginBinding SettingsGoogleLogin(R& a) {
    return {qb::core::TextSlot(a.GGEmail), qb::core::TextSlot(a.GGPassword), &a.SaveEmail, &a.SavePassword};
}
// Whether that login lacks the e-mail or the password (the start-up wizard
// must then show).
template <class R>
bool GoogleLoginMissing(const R& a) {
    return a.GGEmail[0] == '\0' || a.GGPassword[0] == '\0';
}

// What differs between the Google logins of the dialogs.
struct GoogleLoginConfig {
    // Put after "edt" and "cb" in every control's name: "GG" gives
    // edtGGEmail, edtGGPassword, cbGGSaveEmail, cbGGSavePassword.
    const char* prefix = "";
    const char* saveEmailCaption = "Save Email";
    const char* savePasswordCaption = "Save Password";
    // A line beside the e-mail (null: none).
    const char* emailHint = nullptr;
    // Before an empty e-mail is stored: "Invalid Google account Email
    // address. Quellbright can not load Google data correctly, are you sure
    // to continue?"; Cancel keeps the page with the focus in the e-mail.
    bool askEmptyEmail = false;
};

// " Google Login Information ": "Email:" edtEmail, "Password:" edtPassword
// (masked: the password is never shown), and the two switches cbSaveEmail
// and cbSavePassword. Storing stores the switches, then the login: when the
// e-mail or the password differs from the stored one, both (each cut to its
// slot) and every data type is to be loaded again.
class GoogleLoginGroup : public Block<qb::ui::GroupBox> {
public:
    GoogleLoginGroup(QWidget* parent, int width, const GoogleLoginBinding& binding,
                     const GoogleLoginConfig& config = {});
    bool UpdateData(bool store, StorePass& pass) override;

    qb::ui::Edit* edtEmail;
    qb::ui::Edit* edtPassword;
    qb::ui::CheckBox* cbSaveEmail;
    qb::ui::CheckBox* cbSavePassword;
    qb::ui::Label* lblEmailHint = nullptr;

private:
    GoogleLoginBinding m_binding;
    GoogleLoginConfig m_config;
};

// The page that explains the ACT! database file.
inline constexpr const char* kACTPadPage = QB_HOME_PAGE_URL "act-pad.htm";

// The login of an ACT! database as a program keeps it: the database file
// (".pad"), the user and the plain password in memory (null slots are neither
// shown nor stored; each keeps what its slot holds), the two switches that
// keep the user and the password in the settings file, and the tasks agent's
// opportunity switches (null: no boxes).
struct ACTLoginBinding {
    qb::core::TextSlot database;  // PadName
    qb::core::TextSlot user;      // UserName
    qb::core::TextSlot password;  // ACTPassword, plain (the settings file holds it protected)
    uint8_t* saveUser = nullptr;      // SaveUser
    uint8_t* savePassword = nullptr;  // SavePassword
    uint8_t* opportunities = nullptr;  // Opp
    uint8_t* oppNotes = nullptr;       // OppNotes
};

// What differs between the ACT! logins of the dialogs.
struct ACTLoginConfig {
    const char* caption = " ACT! Login Information ";
    // Put after "edt" and "cb" in the names of the user, password and switch
    // controls: "ACT" gives edtACTUser (or edtACTUserName), edtACTPassword,
    // cbACTSaveUser, cbACTSavePassword. The database keeps edtPadName and
    // btnPadBrowse.
    const char* prefix = "";
    // The user edit's name after "edt" and the prefix: "User" or "UserName".
    const char* userName = "UserName";
    const char* saveUserCaption = "Save User Name";
    const char* savePasswordCaption = "Save Password";
    // The label lblPad "What is ACT! PAD?" under the database, and whether a
    // click on it opens the page about the database file.
    bool padLink = true;
    bool padLinkOpens = true;
    // cbOpp and cbOppNotes with their captions.
    bool opportunities = false;
    const char* oppCaption = "Sync ACT! Opportunities as Tasks";
    const char* oppNotesCaption = "Convert Non-supported opportuniities fileds to Task notes";
    // Before an empty database, else an empty user, is stored, one question
    // ("Invalid ACT! database name. ..." / "Invalid ACT! user name. ...");
    // Cancel keeps the page with the focus in that edit.
    bool askEmpty = false;
};

// The ACT! login: "PAD:" edtPadName with btnPadBrowse ("..."), "User:",
// "Password:" (masked: the password is never shown), the two save switches
// and, when configured, the opportunity switches cbOpp and cbOppNotes (the
// second enabled only while the first is ticked). Storing stores the
// switches, then the login: when the database file, the user or the password
// differs from the stored one, all three (each cut to its slot) and every
// data type is to be loaded again.
class ACTLoginGroup : public Block<qb::ui::GroupBox> {
public:
    ACTLoginGroup(QWidget* parent, int width, const ACTLoginBinding& binding, const ACTLoginConfig& config = {});
    bool UpdateData(bool store, StorePass& pass) override;

    // The file-open dialog for the database ("ACT! Database File (*.pad)"),
    // starting from the edit's text, else from the default ACT! database.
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

private:
    ACTLoginBinding m_binding;
    ACTLoginConfig m_config;
};

// The caption and lblDotNet: "OK" in blue when the .NET Framework 2.0 is
// installed, "Not Found!" in red when not. Nothing to store.
class DotNetRow : public Block<QWidget> {
public:
    DotNetRow(QWidget* parent, int width, const char* caption = "Microsoft .NET Framework 2.0: ");
    void ShowState();
    bool UpdateData(bool store, StorePass& pass) override;

    qb::ui::Label* lblDotNet;
};

}  // namespace qb::forms
