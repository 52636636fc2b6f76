// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/forms/ACTSide.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/forms/sides/ACTSides.h"

using namespace qb::core;

namespace {

qb::forms::ACTLoginBinding Login() { return qb::forms::ACTLoginOf(AppSettings); }

// Outlook is entry 0 because MakeOlactSpec makes it the first side, so kConflictFirstWins means
// that Outlook overwrites ACT!. Captions and constants have to change together.
qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnO2A", "Outlook overwrites ACT!", kConflictFirstWins};
    p.radios[1] = {"rbtnA2O", "ACT! overwrites Outlook", kConflictSecondWins};
    p.rowCaption[0] = "Outlook";
    p.rowCaption[1] = "ACT!";
    return p;
}

}  // namespace

bool OlactLoginMissing() { return qb::forms::ACTLoginMissing(AppSettings); }

// Adds the sub-folder switch and the ACT! login to the usual view binding, runs the dialog, then
// compares the opportunity switches with their earlier values to decide on a reload.
void ShowOlactOptions(TfmMain& main) {
    tagAppSettings& a = AppSettings;
    TfmOptionBinding b = ViewOptionBinding(a);
    b.subFolder = &a.SubFolder;
    b.actLogin = Login();
    TfmOptionConfig config;
    config.catMapping = false;
    config.palmFiles = false;
    config.addrSwap = false;
    config.customFields = false;
    config.actLogin = true;
    // Each entry carries its own action, so the order here is free to differ from that of other
    // programs: here Do Nothing comes before Remind me.
    config.conflict[0] = {"rbtnO2A", "Outlook overwrites ACT!", kConflictFirstWins};
    config.conflict[1] = {"rbtnA2O", "ACT! overwrites Outlook", kConflictSecondWins};
    config.conflict[2] = {"rbtnNothing", "Do Nothing", kConflictNothing};
    config.conflict[3] = {"rbtnRemind", "Remind me", kConflictAsk};
    // Copies, not references: the dialog edits the live record, so the old values must be taken
    // before it runs. If Opp goes from 1 to 0 and OK is pressed, a.Opp differs from opp and the
    // ACT! tasks are loaded again.
    const uint8_t opp = a.Opp, oppNotes = a.OppNotes;
    auto* dialog = new TfmOption(&main, b, config);
    dialog->UpdateData(false);
    // Another login is another database: the window reads every ACT! side
    // again itself.
    if (dialog->ShowModal() == qb::ui::mrOk && (a.Opp != opp || a.OppNotes != oppNotes)) {
        // The tasks agent exchanges other records now.
        main.Core().ReloadSide(kTasks, kSecond);
    }
    delete dialog;
}

void ShowOlactWizard(QWidget* owner) {
    tagAppSettings& a = AppSettings;
    TfmWizardBinding b;
    b.showWizard = &a.ShowWizard;
    b.subFolder = &a.SubFolder;
    // The position is the data type: contacts 0, calendar 1, tasks 2, notes 3. The caption set
    // below at index 3 therefore belongs to SyncNote.
    uint8_t* sync[4] = {&a.SyncAddr, &a.SyncDate, &a.SyncTask, &a.SyncNote};
    for (int t = 0; t < 4; ++t) b.sync[t] = sync[t];
    b.actLogin = Login();
    TfmWizardConfig config;
    config.palmInfo = false;
    config.actLogin = true;
    config.dotNetRow = true;
    config.syncCaption[3] = "Sync Notes";
    RunWizardDialog(owner, b, config);
}

void ConnectOlactDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowOlactOptions(m); };
    main.onShowFieldMapping = [](TfmMain& m) { ShowOlactFieldMapping(m); };
    main.onShowDebugOptions = [](TfmMain& m) {
        ShowDebugDialog(&m, {&AppSettings.EnableDebug, &AppSettings.LogLevel});
    };
    main.onShowAbout = [](TfmMain& m) { ShowAboutBox(&m); };
    // The main window owns the asker through its unique pointer; connecting again would replace
    // the earlier one.
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

PairStartSteps OlactStartSteps() {
    PairStartSteps steps;
    steps.connect = ConnectOlactDialogs;
    // The check needs a window as its parent, so it is wrapped here and its result is returned to
    // the start-up.
    steps.preCheck = [](TfmMain& main) { return CheckDotNetFramework(&main); };
    steps.wizardMustShow = OlactLoginMissing;
    steps.showWizard = [](TfmMain& main) { ShowOlactWizard(&main); };
    return steps;
}

int RunOlact(const PairSpec& spec, const std::function<void(TfmMain&)>& loop) {
    return RunPairProgram(spec, OlactStartSteps(), loop);
}

// ---- field mapping -----------------------------------------------------------

TfmAddrFieldMapConfig OlactFieldMapConfig(bool actContacts, bool outlookObjectModel) {
    // ACTCustomID holds Outlook field numbers, although it stands beside the ACT! field table: the
    // IDs fill the ACT! user fields, while the table lists what ACT! can offer to the Outlook
    // page. An empty FieldTable offers nothing.
    PairFieldMapSide act{"ACT!", "tACT", "ACT", "ACT! Fields", "ACT! User Fields", "", AppSettings.ACTCustomID,
                         actContacts ? ACTAddrFieldTable() : FieldTable()};
    act.customWord = "user";
    act.labelWord = "User";
    // Only this side passes a label array, since the custom labels exist for the Outlook fields
    // alone.
    const PairFieldMapSide outlook{"Outlook", "tOL", "OL", "Outlook Fields", "Outlook User-Defined Fields",
                                   "Outlook Contact user-defined fields", AppSettings.OLCustomID,
                                   outlookObjectModel ? OutlookAddrFieldTable() : FieldTable(),
                                   AppSettings.OLCustomLabel};
    // ACT! goes in first here, although Outlook is the first side of the pair.
    TfmAddrFieldMapConfig c = PairFieldMapConfig(act, outlook);
    c.heading = "Set Outlook and ACT! Contacts Custom Field Mapping";
    return c;
}

// With contacts active and OLMode 2 the arguments are true and false, so ACT! fields are offered
// and Outlook fields are not. Without active contacts both are false.
void ShowOlactFieldMapping(TfmMain& main) {
    const bool contacts = main.Core().Active(kContacts);
    auto* dialog = new TfmAddrFieldMap(&main, OlactFieldMapConfig(contacts, contacts && OlactObjectModel()));
    dialog->UpdateData(false);
    // Storing the choices in AppSettings does not by itself reach the contact field tables, so the
    // mapping is applied after OK.
    if (dialog->ShowModal() == qb::ui::mrOk) main.ApplyFieldMapping();
    delete dialog;
}
