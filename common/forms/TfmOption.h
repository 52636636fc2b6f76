// The options dialog: start-up wizard on or off, the list colours, the stored
// conflict rule, Outlook sub-folders and category mapping, and below them the
// blocks of the program: the Google or ACT! login, the Lotus Notes
// connection, per data type opening the Palm Desktop data from a file chosen
// by name (with the contacts' name swap and custom fields), or tabs holding
// such blocks. It edits the program's settings in memory; after OK the
// caller reads the reload flags and loads again each data type whose data
// source changed.
//
// A program configures which parts show and its conflict radios (the defaults
// are the Outlook / Palm Desktop program's), then adds its own blocks
// (AddBlock, AddTabs) before the dialog is filled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/forms/DialogParts.h"
#include "common/forms/OptionGroups.h"
#include "common/forms/SetupGroups.h"
#include "common/forms/TfmAddrCustom.h"
#include "common/forms/core/DialogRules.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"

// One radio of the group " How to handle conflict records" and the conflict
// action it stands for (0 remind me, 1 the first side wins, 2 the second
// side wins, 3 do nothing).
struct TfmOptionConflictRadio {
    const char* name;
    const char* caption;
    int32_t action;
};

struct TfmOptionConfig {
    int width = 500;         // of the dialog's client area
    bool subFolder = true;   // cbSubFolder
    const char* subFolderCaption = "Sync Outlook Sub-Folders";
    bool catMapping = true;  // "Enable Palm Desktop / Outlook Category Mapping"
    // " Google Login Information " ("Save Email", "Save Password"); a change
    // of the e-mail or the password sets every reload flag.
    bool googleLogin = false;
    // " ACT! Login Information " (database file, user, password, the two
    // save switches and the opportunity switches); a change of the database,
    // the user or the password sets every reload flag.
    bool actLogin = false;
    // The conflict radios in screen order; each action 0-3 exactly once.
    TfmOptionConflictRadio conflict[4] = {
        {"rbtnRemind", "Remind me", 0},
        {"rbtnP2O", "PD overwrites Outlook", 1},
        {"rbtnO2P", "Outlook overwrites PD", 2},
        {"rbtnNothing", "Do Nothing", 3},
    };
    // The pages "Contacts", "Calendar", "Tasks", "Notes" with "Open Palm
    // Desktop ... by File Name:" (qb::forms::PalmFileGroup).
    bool palmFiles = true;
    bool addrSwap = true;      // "Swap Last Name and First Name"
    bool customFields = true;  // "Enable Custom Fields Mapping" with "&Setup Now"
    // Tests a chosen Palm Desktop file of each data type (contacts, calendar,
    // tasks, memos): the Palm Desktop facade's CheckFileType, 255 for a file
    // of no generation. Empty: every file is taken.
    std::function<uint8_t(const char* path)> checkFileType[4];
    // The Outlook contact property names of the custom-field dialog.
    PropertyNameFn propertyName = nullptr;
};

// The settings the dialog edits; a null member is neither shown nor stored.
// The Palm Desktop file settings are those of its base.
struct TfmOptionBinding : qb::forms::PalmFileBinding {
    uint8_t* showWizard = nullptr;  // ShowWizard
    uint8_t* showColor = nullptr;   // ShowColor
    int32_t* sameColor = nullptr;   // SameColor, DiffColor, NewColor (0x00BBGGRR)
    int32_t* diffColor = nullptr;
    int32_t* newColor = nullptr;
    int32_t* confAction = nullptr;    // ConfAction
    uint8_t* actionAlways = nullptr;  // ActionAlways
    uint8_t* enableCat = nullptr;     // EnableCat
    uint8_t* subFolder = nullptr;     // SubFolder
    qb::forms::GoogleLoginBinding login;  // with TfmOptionConfig::googleLogin
    qb::forms::ACTLoginBinding actLogin;  // with TfmOptionConfig::actLogin
};

// The binding of the view settings every program's record has (ShowWizard,
// ShowColor, SameColor, DiffColor, NewColor, ConfAction, ActionAlways).
template <class R>
TfmOptionBinding ViewOptionBinding(R& a) {
    TfmOptionBinding b;
    b.showWizard = &a.ShowWizard;
    b.showColor = &a.ShowColor;
    b.sameColor = &a.SameColor;
    b.diffColor = &a.DiffColor;
    b.newColor = &a.NewColor;
    b.confAction = &a.ConfAction;
    b.actionAlways = &a.ActionAlways;
    return b;
}

// The binding of a program whose settings record has the usual members (the
// view settings, UseAddrFile ... UseNoteFile, AddrFileName ... NoteFileName,
// AddrSwapName).
template <class R>
TfmOptionBinding CommonOptionBinding(R& a) {
    TfmOptionBinding b = ViewOptionBinding(a);
    uint8_t* use[4] = {&a.UseAddrFile, &a.UseDateFile, &a.UseTaskFile, &a.UseNoteFile};
    char(*names[4])[256] = {&a.AddrFileName, &a.DateFileName, &a.TaskFileName, &a.NoteFileName};
    for (int t = 0; t < 4; ++t) {
        b.useFile[t] = use[t];
        b.fileName[t] = qb::core::TextSlot(*names[t]);
    }
    b.addrSwapName = &a.AddrSwapName;
    return b;
}

class TfmOption : public qb::ui::Form {
public:
    // Data types of the file choices and reload flags.
    enum { Addr = 0, Date = 1, Task = 2, Note = 3 };

    TfmOption(QWidget* owner, const TfmOptionBinding& binding, const TfmOptionConfig& config = {});

    // Adds a block of the program below the others; it is filled and stored
    // with the dialog, and the data types whose source it changed set their
    // reload flags.
    void AddBlock(qb::forms::SetupBlock* block);
    // Adds a page control (pOption) of tabs that hold blocks.
    qb::forms::OptionTabs* AddTabs(const char* name = "pOption");
    // The parent and width a block of the dialog is made with.
    QWidget* Body() const { return Client(); }
    int BlockWidth() const { return SectionWidth(); }

    // false: settings into the controls; true: the controls into the
    // settings, setting the reload flags. Always true.
    bool UpdateData(bool store);

    // The reload flags (false until OK changed the data source of the type).
    bool IsChanged(int type) const { return type >= 0 && type < 4 && m_bChanged[type]; }
    bool IsAddrFileChanged() const { return m_bChanged[Addr]; }
    bool IsDateFileChanged() const { return m_bChanged[Date]; }
    bool IsTaskFileChanged() const { return m_bChanged[Task]; }
    bool IsNoteFileChanged() const { return m_bChanged[Note]; }
    bool AddrChanged() const { return m_bChanged[Addr]; }
    bool DateChanged() const { return m_bChanged[Date]; }
    bool TaskChanged() const { return m_bChanged[Task]; }
    bool NoteChanged() const { return m_bChanged[Note]; }

    void FormCreate();
    void btnOKClick();
    void pnlSameColorClick() { PickColour(pnlSameColor); }
    void pnlDiffColorClick() { PickColour(pnlDiffColor); }
    void pnlNewColorClick() { PickColour(pnlNewColor); }
    // The open-file dialog for a Palm Desktop file of type 1 contacts, 2
    // calendar, 3 tasks, 4 memos; false for another type, no output, without
    // the Palm Desktop files or when the user cancels.
    bool ChooseFile(int type, std::string* path);

    qb::ui::CheckBox* cbShowWizard;
    qb::ui::CheckBox* cbSubFolder = nullptr;
    qb::ui::CheckBox* cbCatMapping = nullptr;
    qb::ui::CheckBox* cbShowColor;
    qb::ui::Panel* pnlSameColor;
    qb::ui::Panel* pnlDiffColor;
    qb::ui::Panel* pnlNewColor;
    qb::ui::GroupBox* gbConflict;
    // The Google login (edtEmail, edtPassword, cbSaveEmail, cbSavePassword).
    qb::forms::GoogleLoginGroup* gbLogin = nullptr;
    // The ACT! login (edtPadName, btnPadBrowse, edtUser, edtPassword,
    // cbSaveUser, cbSavePassword, cbOpp, cbOppNotes).
    qb::forms::ACTLoginGroup* gbACTLogin = nullptr;
    // The conflict radios by the action they stand for (rbtnRemind,
    // rbtnP2O, rbtnO2P, rbtnNothing in this program).
    qb::ui::RadioButton* rbtnAction[4] = {};
    // The Palm Desktop files (pcFiles) and their controls.
    qb::forms::PalmFileGroup* pcFiles = nullptr;
    qb::ui::CheckBox* cbAddrFile = nullptr;
    qb::ui::Edit* edtAddrFile = nullptr;
    qb::ui::Button* btnAddrBrowse = nullptr;
    qb::ui::CheckBox* cbAddrSwap = nullptr;
    qb::ui::CheckBox* cbCustom = nullptr;
    qb::ui::Button* btnAddrCustom = nullptr;
    qb::ui::CheckBox* cbDateFile = nullptr;
    qb::ui::Edit* edtDateFile = nullptr;
    qb::ui::Button* btnDateBrowse = nullptr;
    qb::ui::CheckBox* cbTodoFile = nullptr;
    qb::ui::Edit* edtTodoFile = nullptr;
    qb::ui::Button* btnTodoBrowse = nullptr;
    qb::ui::CheckBox* cbMemoFile = nullptr;
    qb::ui::Edit* edtMemoFile = nullptr;
    qb::ui::Button* btnMemoBrowse = nullptr;
    qb::ui::Button* btnOK;
    qb::ui::Button* btnCancel;

private:
    int SectionWidth() const { return m_config.width - 24; }
    // Places the sections and the buttons and sizes the form.
    void Arrange();
    void PickColour(qb::ui::Panel* panel);
    QWidget* MakeGeneralSection(QWidget* parent);
    void UpdateGeneral(bool store);

    TfmOptionBinding m_binding;
    TfmOptionConfig m_config;
    bool m_bChanged[4] = {false, false, false, false};
    qb::forms::SectionColumn m_sections;
};
