// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightGGACT/src/AppSettings.h"
#include "QuellbrightGGACT/src/Ggact.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/sides/ACTSides.h"
#include "common/forms/sides/GoogleSides.h"

using namespace qb::core;

namespace {

// Points at the fields of AppSettings themselves, so the options dialog and the wizard edit the
// same record. The initialiser goes by position: database, user and password, then the switches
// for saving the user and the password.
qb::forms::ACTLoginBinding ACTLogin() {
    tagAppSettings& a = AppSettings;
    return {TextSlot(a.ACTPadName), TextSlot(a.ACTUserName), TextSlot(a.ACTPassword), &a.ACTSaveUser,
            &a.ACTSavePassword};
}

// Also by position: the e-mail and password texts come before their two save switches.
qb::forms::GoogleLoginBinding GoogleLogin() {
    tagAppSettings& a = AppSettings;
    return {TextSlot(a.GGEmail), TextSlot(a.GGPassword), &a.GGSaveEmail, &a.GGSavePassword};
}

// Both logins carry a prefix in their controls' names, so that one window
// holds both: edtACTPassword beside edtGGPassword.
qb::forms::ACTLoginConfig ACTLook() {
    qb::forms::ACTLoginConfig act;
    act.prefix = "ACT";
    return act;
}

qb::forms::GoogleLoginConfig GoogleLook() {
    qb::forms::GoogleLoginConfig google;
    google.prefix = "GG";
    return google;
}

qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    // The constants speak of first and second side, and Google is the pair's first. Caption and
    // constant must change together, or a choice would overwrite the wrong side.
    p.radios[0] = {"rbtnG2A", "Google overwrites ACT!", kConflictFirstWins};
    p.radios[1] = {"rbtnA2G", "ACT! overwrites Google", kConflictSecondWins};
    p.rowCaption[0] = "Google";
    p.rowCaption[1] = "ACT!";
    return p;
}

}  // namespace

// A password is kept in the file only while its save switch is on, so with the switch off it is
// empty at the next start and this asks for the wizard again.
bool GgactLoginMissing() {
    const tagAppSettings& a = AppSettings;
    return a.ACTPadName[0] == '\0' || a.ACTUserName[0] == '\0' || a.ACTPassword[0] == '\0' || a.GGEmail[0] == '\0' ||
           a.GGPassword[0] == '\0';
}

void ShowGgactOptions(TfmMain& main) {
    TfmOptionConfig config;
    config.subFolder = false;
    config.catMapping = false;
    config.palmFiles = false;
    config.customFields = false;
    // The two overwrite choices must pair captions and constants as ConflictProfile does, so that
    // the option and the conflict dialog mean the same direction.
    config.conflict[0] = {"rbtnG2A", "Google overwrites ACT!", kConflictFirstWins};
    config.conflict[1] = {"rbtnA2G", "ACT! overwrites Google", kConflictSecondWins};
    config.conflict[2] = {"rbtnRemind", "Remind me", kConflictAsk};
    config.conflict[3] = {"rbtnNothing", "Do Nothing", kConflictNothing};
    auto* dialog = new TfmOption(&main, ViewOptionBinding(AppSettings), config);
    // ACTLook returns a fresh value, so the changes below affect this dialog only and the wizard
    // sets its own captions.
    qb::forms::ACTLoginConfig act = ACTLook();
    act.userName = "User";
    act.padLink = false;
    dialog->AddBlock(new qb::forms::ACTLoginGroup(dialog->Body(), dialog->BlockWidth(), ACTLogin(), act));
    dialog->AddBlock(
        new qb::forms::GoogleLoginGroup(dialog->Body(), dialog->BlockWidth(), GoogleLogin(), GoogleLook()));
    // Comes after both login groups are added, so that their controls exist when the values are
    // put into them.
    dialog->UpdateData(false);
    // Another login is another account or database: the window reads that
    // side of every data type again itself.
    dialog->ShowModal();
    // The dialog is made on the heap with the main window as owner; without this it would stay
    // until that window goes.
    delete dialog;
}

TfmWizard* MakeGgactWizard(QWidget* owner) {
    using namespace qb::forms;
    tagAppSettings& a = AppSettings;
    TfmWizardFrameConfig frame;
    // The wizard keeps addresses inside AppSettings, here and in the blocks below, so the record
    // has to outlive it.
    frame.showWizard = &a.ShowWizard;
    auto* wizard = new TfmWizard(owner, frame);
    TfmWizardStep* page = wizard->AddPage();
    // Both login groups are told to ask about empty fields; this holds one OK to a single question
    // even when several are empty.
    page->SetOneQuestion(true);
    const int width = page->BlockWidth();
    ACTLoginConfig act = ACTLook();
    act.saveUserCaption = "Remember ACT! User Name";
    act.savePasswordCaption = "Remember ACT! Password";
    act.askEmpty = true;
    page->Add(new ACTLoginGroup(page, width, ACTLogin(), act));
    GoogleLoginConfig google = GoogleLook();
    google.saveEmailCaption = "Remember Email Address";
    google.savePasswordCaption = "Remember Google Password";
    google.askEmptyEmail = true;
    page->Add(new GoogleLoginGroup(page, width, GoogleLogin(), google));
    page->Add(new DotNetRow(page, width));
    // The two arrays run in parallel, contacts at index 0 and calendar at 1. The null entries
    // stand for the types this program does not offer, and must be null in both.
    const char* const types[4] = {"Sync ACT! and Google Contacts", "Sync ACT! and Google Calendar", nullptr, nullptr};
    uint8_t* sync[4] = {&a.SyncAddr, &a.SyncDate, nullptr, nullptr};
    page->Add(new SyncSelectionGroup(page, width, types, sync));
    return wizard;
}

void ConnectGgactDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowGgactOptions(m); };
    main.onShowFieldMapping = [](TfmMain& m) { ShowGgactFieldMapping(m); };
    main.onShowDebugOptions = [](TfmMain& m) {
        // Passes the addresses of the two settings, so the dialog works on AppSettings directly.
        ShowDebugDialog(&m, {&AppSettings.EnableDebug, &AppSettings.LogLevel});
    };
    main.onShowAbout = [](TfmMain& m) { ShowAboutBox(&m); };
    // The main window owns the asker through this pointer, and the asker is handed the window in
    // return, so it must not be moved to a longer-lived owner.
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

// Nothing runs here: the steps are only stored as callables. The wizard is built when showWizard
// is called, so a start that needs none never makes one.
PairStartSteps GgactStartSteps() {
    PairStartSteps steps;
    steps.connect = ConnectGgactDialogs;
    steps.preCheck = [](TfmMain& main) { return CheckDotNetFramework(&main); };
    steps.wizardMustShow = GgactLoginMissing;
    steps.showWizard = [](TfmMain& main) { RunWizard(MakeGgactWizard(&main)); };
    return steps;
}

int RunGgact(const PairSpec& spec, const std::function<void(TfmMain&)>& loop) {
    return RunPairProgram(spec, GgactStartSteps(), loop);
}

// ---- field mapping -----------------------------------------------------------

TfmAddrFieldMapConfig GgactFieldMapConfig(bool contacts) {
    // The custom-field array is handed over in place, so the dialog's result lands in AppSettings.
    // Without contacts an empty table takes the place of the field list, here and for Google.
    const PairFieldMapSide act{"ACT!", "tACT", "ACT", "ACT! Fields", "ACT! Custom Fields", "",
                               AppSettings.ACTCustomID, contacts ? ACTAddrFieldTable() : FieldTable()};
    const PairFieldMapSide google{"Google", "tGG", "GG", "Google Fields", "Google Custom Fields",
                                  "Google Contact custom fields", AppSettings.GGCustomID,
                                  contacts ? GoogleAddrFieldTable() : FieldTable(), AppSettings.GGCustomLabel};
    // The argument order decides the pages: ACT! becomes pages[0] and Google pages[1]. Swapping
    // the arguments would put the count and the disabling below on the wrong side.
    TfmAddrFieldMapConfig c = PairFieldMapConfig(act, google);
    // Ten ACT! custom fields; the Google page shows its choices but cannot be
    // used, and its label button does nothing.
    c.pages[0].count = 10;
    c.pages[1].enabled = false;
    c.pages[1].labelSide = 0;
    c.labels.sides.clear();
    return c;
}

// The contacts connector is looked up each time the dialog opens, so the offered fields follow its
// present state. The mapping is applied only on OK, before the dialog is deleted.
void ShowGgactFieldMapping(TfmMain& main) {
    auto* dialog = new TfmAddrFieldMap(&main, GgactFieldMapConfig(main.Core().Active(kContacts)));
    dialog->UpdateData(false);
    if (dialog->ShowModal() == qb::ui::mrOk) main.ApplyFieldMapping();
    delete dialog;
}
