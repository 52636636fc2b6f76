// The start-up wizard: shown before the first load while ShowWizard is on
// (or while a program misses its account data). It shows which Outlook and
// Palm Desktop versions were found, lets the user pick the Palm Desktop user,
// enter the Google login, choose the data types to synchronise and whether
// Outlook sub-folders are included, shows whether the .NET Framework 2.0 is
// installed, and switches itself off for later starts.
//
// A program configures which groups show and the captions of the data-type
// boxes (the defaults are the Outlook / Palm Desktop program's); a program
// with groups of its own derives, adds or inserts its sections before the
// wizard is shown and extends UpdateData.
#pragma once

#include <cstdint>

#include "common/forms/DialogParts.h"
#include "common/forms/SetupGroups.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class CxList;

struct TfmWizardConfig {
    bool palmInfo = true;     // " Palm Desktop Information ": version and user
    bool outlookInfo = true;  // "Microsoft Outlook Information ": version, profile, sub-folders
    bool googleLogin = false; // " Google Login Information ": e-mail, password, the two save switches
    bool dotNetRow = false;   // "Microsoft .NET Framework 2.0: " with its state
    // " ACT! Login Information ": database file with "What is ACT! PAD?",
    // user (edtUserName), password and the two save switches.
    bool actLogin = false;
    // The data-type boxes (contacts, calendar, tasks, notes); null: no box.
    const char* syncCaption[4] = {"Sync Contacts", "Sync Calendar", "Sync Todo/Tasks", "Sync Memo/Notes"};
    bool logosOpenHomePage = true;
};

// The settings the wizard edits; a null member is neither shown nor stored.
struct TfmWizardBinding {
    uint8_t* showWizard = nullptr;  // ShowWizard
    uint8_t* subFolder = nullptr;   // SubFolder
    // PDAddrUserID, PDDateUserID, PDTaskUserID, PDNoteUserID: the user shown
    // is the first one's; OK stores the chosen user into all four.
    int32_t* pdUserID[4] = {};
    uint8_t* sync[4] = {};  // SyncAddr, SyncDate, SyncTask, SyncNote
    qb::forms::GoogleLoginBinding login;  // with TfmWizardConfig::googleLogin
    qb::forms::ACTLoginBinding actLogin;  // with TfmWizardConfig::actLogin
};

// The binding of a program whose settings record has the usual members
// (ShowWizard, PDAddrUserID ... PDNoteUserID, SyncAddr ... SyncNote).
template <class R>
TfmWizardBinding CommonWizardBinding(R& a) {
    TfmWizardBinding b;
    b.showWizard = &a.ShowWizard;
    int32_t* users[4] = {&a.PDAddrUserID, &a.PDDateUserID, &a.PDTaskUserID, &a.PDNoteUserID};
    uint8_t* sync[4] = {&a.SyncAddr, &a.SyncDate, &a.SyncTask, &a.SyncNote};
    for (int t = 0; t < 4; ++t) {
        b.pdUserID[t] = users[t];
        b.sync[t] = sync[t];
    }
    return b;
}

// Shows the wizard modally and destroys it; the modal result.
int RunWizardDialog(QWidget* owner, const TfmWizardBinding& binding, const TfmWizardConfig& config = {});

class TfmWizard : public qb::ui::Form {
public:
    TfmWizard(QWidget* owner, const TfmWizardBinding& binding, const TfmWizardConfig& config = {});

    // false: settings, versions and users into the controls; true: the
    // controls into the settings. Always true.
    virtual bool UpdateData(bool store);

    void FormCreate();
    // The users of the program's Palm Desktop user list; selects the one of
    // PDAddrUserID, else the first.
    void FillUserCombo();
    void btnOKClick();
    void btnDebugClick();

    qb::ui::Image* imgText;
    qb::ui::Image* imgLogo;
    qb::ui::Label* lblPDVer = nullptr;
    qb::ui::ComboBox* cbUser = nullptr;
    qb::ui::Label* lblOLVer = nullptr;
    qb::ui::CheckBox* cbSubFolder = nullptr;
    // The Google login (edtEmail, edtPassword, cbSaveEmail, cbSavePassword).
    qb::forms::GoogleLoginGroup* gbLogin = nullptr;
    // The ACT! login (edtPadName, btnPadBrowse, lblPad, edtUserName,
    // edtPassword, cbSaveUser, cbSavePassword).
    qb::forms::ACTLoginGroup* gbACTLogin = nullptr;
    qb::forms::DotNetRow* pnlDotNet = nullptr;  // lblDotNet
    qb::ui::CheckBox* cbSyncAddr = nullptr;
    qb::ui::CheckBox* cbSyncDate = nullptr;
    qb::ui::CheckBox* cbSyncTask = nullptr;
    qb::ui::CheckBox* cbSyncNote = nullptr;
    qb::ui::CheckBox* cbShow;
    qb::ui::Button* btnDebug;
    qb::ui::Button* btnOK;
    qb::ui::Button* btnCancel;

protected:
    // The width of a section and the column of sections below the banner.
    static constexpr int kWidth = 480;
    int SectionWidth() const { return kWidth - 24; }
    qb::forms::SectionColumn& Sections() { return m_sections; }
    // Places the sections, the buttons and sizes the form (run on create).
    void Arrange();

    qb::forms::PalmInfoGroup* m_palm = nullptr;
    qb::forms::OutlookInfoGroup* m_outlook = nullptr;
    qb::forms::SyncSelectionGroup* m_sync = nullptr;
    QWidget* m_showRow;
    TfmWizardBinding m_binding;
    TfmWizardConfig m_config;

private:
    qb::forms::SectionColumn m_sections;
};
