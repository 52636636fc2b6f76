// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightLNPD/src/AppSettings.h"
#include "QuellbrightLNPD/src/Lnpd.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/NotesGroups.h"
#include "common/forms/OptionGroups.h"
#include "common/forms/PalmSide.h"
#include "common/forms/SetupGroups.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/sides/InstallPaths.h"

using namespace qb::core;

namespace {

// Built afresh from AppSettings on each call, so the options tab and the wizard page edit the same
// members and both leave the notebook entry empty.
qb::forms::NotesBinding Notes() {
    // No notebook database here.
    qb::forms::NotesBinding b = qb::forms::NotesSettingsBinding(AppSettings);
    b.notebook = {};
    return b;
}

// Entry 0 stands for Palm Desktop and entry 1 for Lotus Notes, the same order as the sides in
// MakeLnpdSpec. Each radio carries its own outcome, so a caption must move together with its
// constant, or the choice would overwrite the other side.
qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnP2L", "Palm Desktop overwrites Lotus Notes", kConflictFirstWins};
    p.radios[1] = {"rbtnL2P", "Lotus Notes overwrites Palm Desktop", kConflictSecondWins};
    p.rowCaption[0] = "Palm Desktop";
    p.rowCaption[1] = "Lotus Notes";
    return p;
}

}  // namespace

// The password counts only while LNNeedPassword is set: with an address book named, LNNeedPassword
// 0 and an empty password, the result is false. The user name is not tested.
bool LnpdLoginMissing() {
    const tagAppSettings& a = AppSettings;
    return a.LNAddrName[0] == '\0' || (a.LNNeedPassword && a.LNPassword[0] == '\0');
}

// Builds and fills the dialog without showing it. The caller gets a plain pointer and must delete
// it, as ShowLnpdOptions does.
TfmOption* MakeLnpdOptions(QWidget* owner) {
    using namespace qb::forms;
    TfmOptionConfig look;
    look.width = 560;
    look.subFolder = false;
    look.catMapping = false;
    look.palmFiles = false;
    look.conflict[0] = {"rbtnP2L", "Palm Desktop overwrites Notes", kConflictFirstWins};
    look.conflict[1] = {"rbtnL2P", "Notes overwrites Palm Desktop", kConflictSecondWins};
    look.conflict[2] = {"rbtnRemind", "Remind me", kConflictAsk};
    look.conflict[3] = {"rbtnNothing", "Do Nothing", kConflictNothing};
    auto* dialog = new TfmOption(owner, ViewOptionBinding(AppSettings), look);
    OptionTabs* tabs = dialog->AddTabs();

    // The Palm Desktop files show what is stored and take no input.
    qb::ui::TabSheet* pd = tabs->AddTab("tPD", "Palm Desktop Specific Options");
    const TfmOptionBinding stored = CommonOptionBinding(AppSettings);
    PalmFileConfig files;
    files.name = "pcMain";
    const char* names[4] = {"tAddr", "tDate", "tTodo", "tMemo"};
    for (int t = 0; t < 4; ++t) files.tabName[t] = names[t];
    files.inputTabs = 1;
    files.allFilesFilter = false;
    files.customFields = false;
    CheckPalmFiles(files);
    tabs->Add(pd, new PalmFileGroup(pd, tabs->BlockWidth(), stored, files));
    tabs->SetTabInput(pd, false);

    qb::ui::TabSheet* ln = tabs->AddTab("tLN", "Lotus Notes Specific Options");
    NotesConnectionConfig notes;
    notes.userCaption = "User Name:";
    notes.passwordClick = false;
    tabs->Add(ln, new NotesConnectionGroup(ln, tabs->BlockWidth(), Notes(),
                                           {GetNotesExePath, GetDefaultNotesAddrBook, nullptr, nullptr}, notes));
    // The Notes tab is brought to the front although it was added last, because the Palm Desktop
    // tab takes no input.
    tabs->SetActivePage(ln);
    // Filling comes last, once both tabs have their groups, so that the stored settings reach the
    // controls in them as well.
    dialog->UpdateData(false);
    return dialog;
}

// Runs the dialog from MakeLnpdOptions and reloads only after OK. IsChanged is asked of the dialog
// itself, so the deletion has to stay below the loop. Notes are not in the list, since this pair
// never shows a Notes page.
void ShowLnpdOptions(TfmMain& main) {
    TfmOption* dialog = MakeLnpdOptions(&main);
    // Every data type whose source changed is read again on both sides (the
    // tasks too).
    if (dialog->ShowModal() == qb::ui::mrOk)
        for (DataType t : {kContacts, kCalendar, kTasks})
            if (dialog->IsChanged(t)) main.Core().ReloadType(t);
    delete dialog;
}

// Builds the single page from two groups, the Notes connection above the Palm Desktop users, and
// returns the wizard without running it. ShowLnpdWizard passes it on to RunWizard.
TfmWizard* MakeLnpdWizard(QWidget* owner) {
    using namespace qb::forms;
    TfmWizardFrameConfig frame;
    frame.showWizard = &AppSettings.ShowWizard;
    frame.textOpensHomePage = frame.logoOpensHomePage = false;
    auto* wizard = new TfmWizard(owner, frame);
    TfmWizardStep* page = wizard->AddPage();
    NotesConnectionConfig notes;
    notes.userCaption = "User Name:";
    notes.linkName = "Label3";
    // The ID file entry goes with GetNotesIDFilePath, the fourth function below. The options
    // dialog passes nullptr in that place.
    notes.idFile = true;
    page->Add(new NotesConnectionGroup(page, page->BlockWidth(), Notes(),
                                       {GetNotesExePath, GetDefaultNotesAddrBook, nullptr, GetNotesIDFilePath}, notes));
    // The order is contacts, calendar, tasks, notes, as in the users array of MakeLnpdSpec. Two
    // swapped pointers would store a chosen user under the wrong data type.
    int32_t* users[4] = {&AppSettings.PDAddrUserID, &AppSettings.PDDateUserID, &AppSettings.PDTaskUserID,
                         &AppSettings.PDNoteUserID};
    page->Add(new PalmInfoGroup(page, page->BlockWidth(), users));
    return wizard;
}

void ShowLnpdWizard(QWidget* owner) { RunWizard(MakeLnpdWizard(owner)); }

// Only stores handlers; no dialog is built until a command runs, so each one starts from the
// settings as they are then. The window comes in as an argument, so the handlers capture nothing.
void ConnectLnpdDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowLnpdOptions(m); };
    main.onShowDebugOptions = [](TfmMain& m) {
        ShowDebugDialog(&m, {&AppSettings.EnableDebug, &AppSettings.LogLevel});
    };
    main.onShowAbout = [](TfmMain& m) { ShowAboutBox(&m); };
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

// LnpdLoginMissing is handed over as a function, not called here, so the login is judged when the
// start-up asks and not when the steps are put together.
PairStartSteps LnpdStartSteps() {
    PairStartSteps steps;
    steps.dataModule = true;
    steps.connect = ConnectLnpdDialogs;
    steps.wizardMustShow = LnpdLoginMissing;
    steps.showWizard = [](TfmMain& main) { ShowLnpdWizard(&main); };
    return steps;
}

int RunLnpd(const PairSpec& spec, const std::function<void(TfmMain&)>& loop) {
    return RunPairProgram(spec, LnpdStartSteps(), loop);
}
