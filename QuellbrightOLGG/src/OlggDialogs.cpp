// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightOLGG/src/AppSettings.h"
#include "QuellbrightOLGG/src/Olgg.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/forms/sides/GoogleSides.h"

using namespace qb::core;

namespace {

// Radio 0 lets the first side win and radio 1 the second. In this program's pair Outlook is the
// first side and Google the second, so the captions and both rows must stay in that order. The
// starting action, kConflictNothing, belongs to neither radio.
qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnO2G", "Microsoft Outlook overwrites Google", kConflictFirstWins};
    p.radios[1] = {"rbtnG2O", "Google overwrites Microsoft Outlook", kConflictSecondWins};
    p.rowCaption[0] = "Outlook";
    p.rowCaption[1] = "Google";
    p.initialAction = kConflictNothing;
    return p;
}

}  // namespace

bool OlggLoginMissing() { return qb::forms::GoogleLoginMissing(AppSettings); }

// The binding holds pointers into the global AppSettings, so the dialog works on the live record
// rather than on a copy made here.
void ShowOlggOptions(TfmMain& main) {
    tagAppSettings& a = AppSettings;
    TfmOptionBinding b = ViewOptionBinding(a);
    b.subFolder = &a.SubFolder;
    b.login = qb::forms::SettingsGoogleLogin(AppSettings);
    TfmOptionConfig config;
    config.subFolderCaption = "Synchronize Outlook Sub-Folders";
    config.catMapping = false;
    config.palmFiles = false;
    config.googleLogin = true;
    // As in the conflict dialog, first means Outlook and second means Google. The button names and
    // captions must agree with the constants beside them, since the constant is the value that
    // stands for the choice.
    config.conflict[0] = {"rbtnO2G", "Outlook overwrites Google", kConflictFirstWins};
    config.conflict[1] = {"rbtnG2O", "Google overwrites Outlook", kConflictSecondWins};
    config.conflict[2] = {"rbtnRemind", "Remind me", kConflictAsk};
    config.conflict[3] = {"rbtnNothing", "Do Nothing", kConflictNothing};
    auto* dialog = new TfmOption(&main, b, config);
    dialog->UpdateData(false);
    dialog->ShowModal();
    // The dialog is made anew for each opening and ends here; without this every visit to the
    // options would leave one more dialog behind.
    delete dialog;
}

// Builds one page from top to bottom in the order of the Add calls. The groups get addresses
// inside AppSettings, which outlives the wizard, so those pointers stay good after this function
// returns.
TfmWizard* MakeOlggWizard(QWidget* owner) {
    using namespace qb::forms;
    tagAppSettings& a = AppSettings;
    TfmWizardFrameConfig frame;
    frame.showWizard = &a.ShowWizard;
    frame.logoOpensHomePage = false;
    auto* wizard = new TfmWizard(owner, frame);
    TfmWizardStep* page = wizard->AddPage();
    const int width = page->BlockWidth();
    GoogleLoginConfig google;
    google.saveEmailCaption = "Remember E-mail Address";
    google.savePasswordCaption = "Remember Password";
    page->Add(new GoogleLoginGroup(page, width, qb::forms::SettingsGoogleLogin(AppSettings), google));
    page->Add(new OutlookInfoGroup(page, width, nullptr));
    page->Add(new DotNetRow(page, width));
    // Captions and switches are matched by index: slot 0 is contacts with SyncAddr, slot 1 is
    // calendar with SyncDate. The null slots are tasks and notes, which this program does not
    // synchronise.
    const char* const types[4] = {"Outlook and Google Gmail Contacts", "Outlook and Google Calendar", nullptr, nullptr};
    uint8_t* sync[4] = {&a.SyncAddr, &a.SyncDate, nullptr, nullptr};
    page->Add(new SyncSelectionGroup(page, width, types, sync));
    return wizard;
}

void ShowOlggWizard(QWidget* owner) { RunWizard(MakeOlggWizard(owner)); }

// The handlers capture nothing and get the window as an argument, so they hold no reference of
// their own to it. The conflict asker does keep the window's address, but it is owned by that same
// window.
void ConnectOlggDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowOlggOptions(m); };
    main.onShowFieldMapping = [](TfmMain& m) { ShowOlggFieldMapping(m); };
    main.onShowDebugOptions = [](TfmMain& m) {
        ShowDebugDialog(&m, {&AppSettings.EnableDebug, &AppSettings.LogLevel});
    };
    main.onShowAbout = [](TfmMain& m) { ShowAboutBox(&m); };
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

// Only functions are stored here and nothing runs yet. The login check therefore looks at the
// settings as they are when the step is called, not as they are now.
PairStartSteps OlggStartSteps() {
    PairStartSteps steps;
    steps.connect = ConnectOlggDialogs;
    steps.preCheck = [](TfmMain& main) { return CheckDotNetFramework(&main); };
    steps.wizardMustShow = OlggLoginMissing;
    steps.showWizard = [](TfmMain& main) { ShowOlggWizard(&main); };
    return steps;
}

int RunOlgg(const PairSpec& spec, const std::function<void(TfmMain&)>& loop) {
    return RunPairProgram(spec, OlggStartSteps(), loop);
}

// ---- field mapping -----------------------------------------------------------

TfmAddrFieldMapConfig OlggFieldMapConfig(bool contacts, bool outlookObjectModel) {
    const PairFieldMapSide google{"Google", "tGG", "GG", "Google Fields", "Google Custom Fields",
                                  "Google Contact custom fields", AppSettings.GGCustomID,
                                  contacts ? GoogleAddrFieldTable() : FieldTable(), AppSettings.GGCustomLabel};
    // The condition groups as (contacts && outlookObjectModel). With contacts on in MAPI mode,
    // Google still offers its fields while Outlook gets an empty table; with contacts off both
    // tables are empty.
    const PairFieldMapSide outlook{"Outlook", "tOL", "OL", "Outlook Fields", "Outlook User-Defined Fields",
                                   "Outlook Contact user-defined fields", AppSettings.OLCustomID,
                                   contacts && outlookObjectModel ? OutlookAddrFieldTable() : FieldTable(),
                                   AppSettings.OLCustomLabel};
    TfmAddrFieldMapConfig c = PairFieldMapConfig(google, outlook);
    c.heading = "Set Outlook and Google Contacts Custom Field Mapping";
    // An emptied label keeps the stored one.
    c.labels.emptyKeepsLabel = true;
    return c;
}

void ShowOlggFieldMapping(TfmMain& main) {
    auto* dialog = new TfmAddrFieldMap(&main, OlggFieldMapConfig(main.Core().Active(kContacts), OlggObjectModel()));
    dialog->UpdateData(false);
    // The new mapping reaches the connectors only after OK; any other way out of the dialog skips
    // this step.
    if (dialog->ShowModal() == qb::ui::mrOk) main.ApplyFieldMapping();
    delete dialog;
}
