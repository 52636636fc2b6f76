// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightPDACT/src/AppSettings.h"
#include "QuellbrightPDACT/src/Pdact.h"
#include "common/forms/ACTSide.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/OptionGroups.h"
#include "common/forms/PalmSide.h"
#include "common/forms/SetupGroups.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/WizardGroups.h"

using namespace qb::core;

namespace {

// Builds the options dialog, the start-up wizard and the conflict prompt for Palm Desktop and
// ACT!, and hands them to the shared start-up code. RunPdact passes the steps from PdactStartSteps
// to RunPairProgram; its connect step, ConnectPdactDialogs, hangs the dialogs on the main window's
// callbacks. The dialogs work on the one global AppSettings, through pointers and bindings to its
// members.
qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnP2A", "Palm Desktop overwrites ACT!", kConflictFirstWins};
    p.radios[1] = {"rbtnA2P", "ACT! overwrites Palm Desktop", kConflictSecondWins};
    p.rowCaption[0] = "Palm Desktop";
    p.rowCaption[1] = "ACT!";
    return p;
}

}  // namespace

bool PdactLoginMissing() { return qb::forms::ACTLoginMissing(AppSettings); }

// Returns a heap dialog that the caller must delete, as ShowPdactOptions does. The Palm block is
// added before the ACT! login block.
TfmOption* MakePdactOptions(QWidget* owner) {
    using namespace qb::forms;
    tagAppSettings& a = AppSettings;
    TfmOptionConfig config;
    config.subFolder = false;
    config.catMapping = false;
    config.palmFiles = false;
    // These are standing choices, so asking and doing nothing are offered too; ConflictProfile
    // offers only the two directions, because it settles a conflict at hand.
    config.conflict[0] = {"rbtnP2A", "PD overwrites ACT!", kConflictFirstWins};
    config.conflict[1] = {"rbtnA2P", "ACT! overwrites PD", kConflictSecondWins};
    config.conflict[2] = {"rbtnRemind", "Remind me", kConflictAsk};
    config.conflict[3] = {"rbtnNothing", "Do Nothing", kConflictNothing};
    // One binding serves both the dialog and its Palm file block, so both work on the same
    // settings.
    const TfmOptionBinding binding = CommonOptionBinding(a);
    auto* dialog = new TfmOption(owner, binding, config);
    // The Palm Desktop files: only the contacts take input.
    PalmFileConfig files;
    files.name = "pcMain";
    const char* tabs[4] = {"tAddr", "tDate", "tTodo", "tMemo"};
    for (int t = 0; t < 4; ++t) files.tabName[t] = tabs[t];
    files.inputTabs = 1;
    files.allFilesFilter = false;
    files.customFields = false;
    // Must come after the last change to files, because the group below is built from the result.
    CheckPalmFiles(files);
    dialog->AddBlock(new PalmFileGroup(dialog->Body(), dialog->BlockWidth(), binding, files));
    ACTLoginConfig login;
    login.caption = " ACT! Sync Information ";
    login.userName = "User";
    login.padLink = false;
    login.opportunities = true;
    login.oppCaption = "Sync Opportunities";
    login.oppNotesCaption = "Sync Opportunity fields to Task Notes";
    dialog->AddBlock(new ACTLoginGroup(dialog->Body(), dialog->BlockWidth(), qb::forms::ACTLoginOf(AppSettings), login));
    return dialog;
}

void ShowPdactOptions(TfmMain& main) {
    TfmOption* dialog = MakePdactOptions(&main);
    dialog->UpdateData(false);
    // Another ACT! login is loaded again by the window itself (every ACT!
    // data type); the options load the contacts and the calendar again,
    // Palm Desktop first.
    if (dialog->ShowModal() == qb::ui::mrOk)
        for (DataType t : {kContacts, kCalendar})
            if (dialog->IsChanged(t)) main.Core().ReloadType(t);
    // Deleted only after the last IsChanged call; each opening builds a new dialog.
    delete dialog;
}

// One page holds the .NET row, the ACT! login and the Palm users, in that order.
TfmWizard* MakePdactWizard(QWidget* owner) {
    using namespace qb::forms;
    tagAppSettings& a = AppSettings;
    TfmWizardFrameConfig frame;
    frame.showWizard = &a.ShowWizard;
    frame.debugButton = false;
    frame.textOpensHomePage = frame.logoOpensHomePage = false;
    auto* wizard = new TfmWizard(owner, frame);
    TfmWizardStep* page = wizard->AddPage();
    page->Add(new DotNetRow(page, page->BlockWidth()));
    page->Add(new ACTLoginGroup(page, page->BlockWidth(), qb::forms::ACTLoginOf(AppSettings)));
    // The same order as the users array in MakePdactSpec: contacts, calendar, tasks, notes.
    int32_t* users[4] = {&a.PDAddrUserID, &a.PDDateUserID, &a.PDTaskUserID, &a.PDNoteUserID};
    page->Add(new PalmInfoGroup(page, page->BlockWidth(), users));
    return wizard;
}

// The callbacks capture nothing and get the window as an argument, whereas the conflict asker
// keeps to this window and is owned by it.
void ConnectPdactDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowPdactOptions(m); };
    main.onShowDebugOptions = [](TfmMain& m) {
        ShowDebugDialog(&m, {&AppSettings.EnableDebug, &AppSettings.LogLevel});
    };
    main.onShowAbout = [](TfmMain& m) { ShowAboutBox(&m); };
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

PairStartSteps PdactStartSteps() {
    PairStartSteps steps;
    steps.dataModule = true;
    steps.connect = ConnectPdactDialogs;
    steps.preCheck = [](TfmMain& main) { return CheckDotNetFramework(&main); };
    // The function itself is stored, so the login is checked when the step runs, not when the
    // steps are built.
    steps.wizardMustShow = PdactLoginMissing;
    steps.showWizard = [](TfmMain& main) { RunWizard(MakePdactWizard(&main)); };
    return steps;
}

int RunPdact(const PairSpec& spec, const std::function<void(TfmMain&)>& loop) {
    return RunPairProgram(spec, PdactStartSteps(), loop);
}
