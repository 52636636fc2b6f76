// The start-up wizard: shown before the first load while ShowWizard is on
// (or while a program misses its account data), and by a program's "Show
// Wizard" command. It collects what a program needs before it can load
// anything, on one page with OK and Cancel or on several pages with "< Prev",
// "Next >" / "Finish" and "&Cancel"; below the pages the box "Show this
// Quellbright Wizard at software startup." switches it off for later starts.
//
// A program makes the frame, adds its pages and fills each page with blocks
// (the groups of SetupGroups.h, NotesGroups.h and WizardGroups.h, or its
// own), each bound to the settings it edits. A page is stored when Next (or
// OK, or Finish) leaves it and stays stored whatever comes later; a page that
// refuses keeps the wizard on it. Prev goes back without storing or filling;
// a page is filled when it is entered forward. The wizard never writes the
// settings file.
//
// TfmWizardConfig and TfmWizardBinding compose the one-page wizard of the
// programs that pair Palm Desktop, Outlook, Google and ACT! from the usual
// groups (the defaults are the Outlook / Palm Desktop program's).
#pragma once

#include <cstdint>
#include <vector>

#include "common/forms/DialogParts.h"
#include "common/forms/SetupGroups.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

// A page of the wizard: an optional bold heading over a column of blocks.
// Its name is fmWizardStep1, fmWizardStep2, ... by its place in the wizard.
class TfmWizardStep : public QWidget {
public:
    TfmWizardStep(QWidget* parent, const char* name, const char* heading, int width);

    // The width a block of the page is made with.
    int BlockWidth() const { return width(); }
    void Add(qb::forms::SetupBlock* block) { m_column.AddBlock(block); }
    void Insert(int index, qb::forms::SetupBlock* block) { m_column.InsertBlock(index, block); }
    // The place of a block or of the heading; -1 when it is not on the page.
    int IndexOf(const QWidget* section) const { return m_column.IndexOf(section); }
    // With it, one store asks at most one question: a later block's question
    // is left out once an earlier one was asked.
    void SetOneQuestion(bool on) { m_oneQuestion = on; }

    // false: fills every block; true: stores them in order until one refuses.
    bool UpdateData(bool store);
    // Places the heading and the blocks; the page takes the height they need.
    void Arrange();

    qb::ui::Label* lblHeading = nullptr;

private:
    qb::forms::SectionColumn m_column;
    bool m_oneQuestion = false;
};

// The frame's own settings.
struct TfmWizardFrameConfig {
    uint8_t* showWizard = nullptr;  // ShowWizard, edited by cbShow
    // When cbShow is stored: whenever the wizard closes, whatever the result
    // (the wizards of several pages), or only with OK / Finish.
    bool showFlagOnClose = false;
    bool debugButton = true;  // "&Debug Options": the program's debug-log options
    // Whether a click on imgText, imgLogo opens the program's home page.
    bool textOpensHomePage = true;
    bool logoOpensHomePage = true;
    int width = 480;
};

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

class TfmWizard;
// Shows the wizard modally (which fills it, once) and destroys it; the
// modal result.
int RunWizard(TfmWizard* wizard);
// The one-page wizard of the binding and the configuration, run as above.
int RunWizardDialog(QWidget* owner, const TfmWizardBinding& binding, const TfmWizardConfig& config = {});

class TfmWizard : public qb::ui::Form {
public:
    // The frame without pages.
    TfmWizard(QWidget* owner, const TfmWizardFrameConfig& frame);
    // The one-page wizard of the usual groups.
    TfmWizard(QWidget* owner, const TfmWizardBinding& binding, const TfmWizardConfig& config = {});
    ~TfmWizard() override;

    // Adds a page (with a bold heading, or none) after the others.
    TfmWizardStep* AddPage(const char* heading = nullptr);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TfmWizardStep* Page(int index) const;
    // The current step: 0 for the first page.
    int Step() const { return m_step; }

    // false: cbShow from ShowWizard, then the first page filled and shown;
    // true: stores cbShow into ShowWizard. Always true.
    bool UpdateData(bool store);
    // Back to step 0 with the first page filled.
    void InitPages();
    // Shows the current step's page and hides the others; "< Prev" is
    // enabled after the first step, "Next >" reads "Finish" on the last.
    void ShowStep();
    // "< Prev": one step back (nothing on the first), without storing or
    // filling any page.
    void PrevStep();
    // "Next >" / "Finish" / "&OK": stores the current page; when it refuses
    // the wizard stays. Otherwise the next page is filled and shown, or, on
    // the last page, the wizard closes with OK.
    void NextStep();

    void FormCreate();
    void btnDebugClick();

    qb::ui::Image* imgText;
    qb::ui::Image* imgLogo;
    QWidget* pMain;
    qb::ui::CheckBox* cbShow;
    qb::ui::Button* btnDebug = nullptr;
    // A wizard of several pages has "< Prev" and "Next >"; one of one page
    // has "&OK" instead.
    qb::ui::Button* btnPrev = nullptr;
    qb::ui::Button* btnNext = nullptr;
    qb::ui::Button* btnOK = nullptr;
    qb::ui::Button* btnCancel;

    // The controls of the one-page wizard of the usual groups (null where a
    // group is not shown).
    qb::ui::Label* lblPDVer = nullptr;
    qb::ui::ComboBox* cbUser = nullptr;
    qb::ui::Label* lblOLVer = nullptr;
    qb::ui::CheckBox* cbSubFolder = nullptr;
    qb::forms::GoogleLoginGroup* gbLogin = nullptr;
    qb::forms::ACTLoginGroup* gbACTLogin = nullptr;
    qb::forms::DotNetRow* pnlDotNet = nullptr;  // lblDotNet
    qb::ui::CheckBox* cbSyncAddr = nullptr;
    qb::ui::CheckBox* cbSyncDate = nullptr;
    qb::ui::CheckBox* cbSyncTask = nullptr;
    qb::ui::CheckBox* cbSyncNote = nullptr;

private:
    // The buttons of the page count, once the pages are there.
    void MakeButtons();
    // Places the pages, the show box and the buttons and sizes the form.
    void Arrange();

    TfmWizardFrameConfig m_frame;
    std::vector<TfmWizardStep*> m_pages;
    int m_step = 0;
    bool m_filled = false;
};
