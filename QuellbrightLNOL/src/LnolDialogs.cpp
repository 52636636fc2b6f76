// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightLNOL/src/AppSettings.h"
#include "QuellbrightLNOL/src/Lnol.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/NotesGroups.h"
#include "common/forms/SetupGroups.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/WizardGroups.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/forms/sides/InstallPaths.h"
#include "common/forms/sides/LNSides.h"

using namespace qb::core;

namespace {

// Lotus Notes is the pair's first side, so kConflictFirstWins means that Notes overwrites Outlook.
// Radios and row captions both keep that order; the remaining profile members stay at their
// defaults.
qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnL2O", "Lotus Notes overwrites Outlook", kConflictFirstWins};
    p.radios[1] = {"rbtnO2L", "Outlook overwrites Lotus Notes", kConflictSecondWins};
    p.rowCaption[0] = "Lotus Notes";
    p.rowCaption[1] = "Outlook";
    return p;
}

}  // namespace

// An empty address book name is enough by itself. An empty password counts only while one is
// needed: with LNNeedPassword 1 and no password the result is true, with LNNeedPassword 0 and an
// address book named it is false.
bool LnolWizardMustShow() {
    const tagAppSettings& a = AppSettings;
    return (a.LNNeedPassword != 0 && a.LNPassword[0] == '\0') || a.LNAddrName[0] == '\0';
}

// Combines the shared view options with a Notes connection block that is added by hand. The
// sub-folder switch is bound by pointer to the global AppSettings, which outlives the dialog.
void ShowLnolOptions(TfmMain& main) {
    using namespace qb::forms;
    tagAppSettings& a = AppSettings;
    TfmOptionBinding b = ViewOptionBinding(a);
    b.subFolder = &a.SubFolder;
    TfmOptionConfig config;
    config.catMapping = false;
    config.palmFiles = false;
    config.conflict[0] = {"rbtnO2L", "Outlook overwrites Notes", kConflictSecondWins};
    config.conflict[1] = {"rbtnL2O", "Notes overwrites Outlook", kConflictFirstWins};
    config.conflict[2] = {"rbtnRemind", "Remind me", kConflictAsk};
    config.conflict[3] = {"rbtnNothing", "Do Nothing", kConflictNothing};
    auto* dialog = new TfmOption(&main, b, config);
    // The two null entries are the notebook and ID file finders, which the wizard below does
    // supply.
    const NotesDefaults defaults{GetNotesExePath, GetNotesAddrBookPath, nullptr, nullptr};
    // The block must be added before UpdateData, so that its controls are part of the dialog when
    // that call runs.
    dialog->AddBlock(new NotesConnectionGroup(dialog->Body(), dialog->BlockWidth(), NotesSettingsBinding(a), defaults));
    dialog->UpdateData(false);
    // Another Notes account or database: the window reads the Notes side of
    // every active data type again itself.
    dialog->ShowModal();
    delete dialog;
}

// Builds the pages in the order they are added and returns the wizard without running it; both
// callers in this code pass it straight to RunWizard. Its groups are bound to AppSettings, so the
// settings record must stay in place while the wizard exists.
TfmWizard* MakeLnolWizard(QWidget* owner) {
    using namespace qb::forms;
    tagAppSettings& a = AppSettings;
    TfmWizardFrameConfig frame;
    frame.showWizard = &a.ShowWizard;
    frame.showFlagOnClose = true;
    frame.width = 520;
    auto* wizard = new TfmWizard(owner, frame);
    const NotesDefaults notes{GetNotesExePath, GetNotesAddrBookPath, GetNotesNotebookPath, GetNotesIDFilePath};
    // The database page and the password page share this binding, so both work on the same stored
    // Notes login.
    const NotesBinding login = NotesSettingsBinding(a);

    TfmWizardStep* p1 = wizard->AddPage("Check Quellbright system requirements");
    p1->Add(new ProgramPathGroup(p1, p1->BlockWidth(),
                                 {OutlookPathRow(TextSlot(a.OLAppName)), NotesPathRow(TextSlot(a.LNAppName))}));
    const char* const types[4] = {"Sync Contacts", "Sync Calendar", "Sync Todo/Tasks", "Sync Notebook/Notes"};
    uint8_t* sync[4] = {&a.SyncAddr, &a.SyncDate, &a.SyncTask, &a.SyncNote};
    p1->Add(new SyncSelectionGroup(p1, p1->BlockWidth(), types, sync));
    TfmWizardStep* p2 = wizard->AddPage("Specify Lotus Notes database(NSF) information");
    p2->Add(new NotesDatabaseGroup(p2, p2->BlockWidth(), login, notes));
    TfmWizardStep* p3 = wizard->AddPage("Specify Lotus Notes User and Password");
    p3->Add(new NotesPasswordGroup(p3, p3->BlockWidth(), login, notes));
    return wizard;
}

void ConnectLnolDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowLnolOptions(m); };
    // The menu command passes RunWizard's result back to the window, whereas the start-up step
    // below drops it.
    main.onShowWizard = [](TfmMain& m) { return RunWizard(MakeLnolWizard(&m)); };
    main.onShowFieldMapping = [](TfmMain& m) { ShowLnolFieldMapping(m); };
    main.onShowDebugOptions = [](TfmMain& m) {
        ShowDebugDialog(&m, {&AppSettings.EnableDebug, &AppSettings.LogLevel});
    };
    main.onShowAbout = [](TfmMain& m) { ShowAboutBox(&m); };
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

// Sets just the dialog hookup and the wizard steps; the data module and pre-check members keep
// their defaults. LnolWizardMustShow is passed as a function, so it is evaluated when called, not
// while this set is built.
PairStartSteps LnolStartSteps() {
    PairStartSteps steps;
    steps.connect = ConnectLnolDialogs;
    steps.wizardMustShow = LnolWizardMustShow;
    steps.showWizard = [](TfmMain& main) { RunWizard(MakeLnolWizard(&main)); };
    return steps;
}

int RunLnol(const PairSpec& spec, const std::function<void(TfmMain&)>& loop) {
    return RunPairProgram(spec, LnolStartSteps(), loop);
}

// ---- field mapping -----------------------------------------------------------

TfmAddrFieldMapConfig LnolFieldMapConfig(bool notesContacts, bool outlookObjectModel) {
    // The ID arrays cross over: LNCustomID stores the Outlook fields chosen for Notes, and
    // OLCustomID the Notes fields chosen for Outlook. Exchanging them would save each choice under
    // the wrong side.
    const PairFieldMapSide notes{"Lotus Notes", "tGG", "LN", "Lotus Notes Fields", "Lotus Notes Custom Fields",
                                 "", AppSettings.LNCustomID, notesContacts ? NotesAddrFieldTable() : FieldTable()};
    // The label array belongs to the Outlook side alone, since its user-defined fields are the
    // ones that carry labels here.
    const PairFieldMapSide outlook{"Outlook", "tOL", "OL", "Outlook Fields", "Outlook User-Defined Fields",
                                   "Outlook Contact user-defined fields", AppSettings.OLCustomID,
                                   outlookObjectModel ? OutlookAddrFieldTable() : FieldTable(),
                                   AppSettings.OLCustomLabel};
    // The Outlook page shows first.
    TfmAddrFieldMapConfig c = PairFieldMapConfig(notes, outlook, 1);
    c.heading = "Set Outlook and Lotus Notes Contacts Custom Field Mapping";
    return c;
}

// Outlook fields need both active contacts and the object model. With contacts active and OLMode 1
// both tables are filled, with OLMode 2 just the Notes one, and with contacts inactive neither.
void ShowLnolFieldMapping(TfmMain& main) {
    const bool contacts = main.Core().Active(kContacts);
    auto* dialog = new TfmAddrFieldMap(&main, LnolFieldMapConfig(contacts, contacts && LnolObjectModel()));
    dialog->UpdateData(false);
    // The mapping reaches the connectors on OK; any other answer leaves the one they already use.
    if (dialog->ShowModal() == qb::ui::mrOk) main.ApplyFieldMapping();
    delete dialog;
}
