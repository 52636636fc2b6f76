// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/PalmSide.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/forms/sides/GoogleSides.h"

using namespace qb::core;

namespace {

// Google is the pair's first side, so kConflictFirstWins stands for Google overwriting Palm
// Desktop. The radios follow that side order while the row captions list Palm Desktop first, which
// is why secondSideFirst is set. Swapping the captions alone would put the wrong name on a row.
qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnG2P", "Google overwrites Palm Desktop", kConflictFirstWins};
    p.radios[1] = {"rbtnP2G", "Palm Desktop overwrites Google", kConflictSecondWins};
    p.rowCaption[0] = "Palm Desktop";
    p.rowCaption[1] = "Google";
    p.initialAction = kConflictSecondWins;
    p.secondSideFirst = true;
    // The calendar page shows without its tab.
    p.tabVisible[kCalendar] = false;
    return p;
}

}  // namespace

// Serves as wizardMustShow in the start steps, so an incomplete login brings up the wizard even
// when ShowWizard is off.
bool GgpdLoginMissing() { return qb::forms::GoogleLoginMissing(AppSettings); }

// Binds the shared options dialog to AppSettings, picks the blocks this pair needs and runs it
// modally. Each conflict radio carries its own action value, so the order of the radios can change
// without altering what a choice means.
void ShowGgpdOptions(TfmMain& main) {
    TfmOptionBinding b = CommonOptionBinding(AppSettings);
    b.login = qb::forms::SettingsGoogleLogin(AppSettings);
    TfmOptionConfig config;
    config.subFolder = false;
    config.catMapping = false;
    config.customFields = false;
    config.googleLogin = true;
    config.conflict[0] = {"rbtnRemind", "Remind me", kConflictAsk};
    config.conflict[1] = {"rbtnP2G", "PD overwrites Google", kConflictSecondWins};
    config.conflict[2] = {"rbtnG2P", "Google overwrites PD", kConflictFirstWins};
    config.conflict[3] = {"rbtnNothing", "Do Nothing", kConflictNothing};
    qb::forms::CheckPalmFiles(config);
    auto* dialog = new TfmOption(&main, b, config);
    // Has to run before ShowModal, which returns when the user has closed the dialog.
    dialog->UpdateData(false);
    if (dialog->ShowModal() == qb::ui::mrOk) {
        // A Palm Desktop file or the Google login changed: both sides of the
        // data type are read again (a switched-off type has no loader).
        for (DataType t : {kContacts, kCalendar})
            if (dialog->IsChanged(t)) main.Core().ReloadType(t);
    }
    // Deleted here and not earlier because IsChanged is still asked after the dialog closes. An
    // early return added above would have to delete it too.
    delete dialog;
}

// Reached from the start steps and run with the same Google login binding as the options dialog,
// so both edit the same stored account.
void ShowGgpdWizard(QWidget* owner) {
    TfmWizardBinding b = CommonWizardBinding(AppSettings);
    b.login = qb::forms::SettingsGoogleLogin(AppSettings);
    TfmWizardConfig config;
    config.outlookInfo = false;
    config.googleLogin = true;
    config.dotNetRow = true;
    // Tasks and notes get no caption, as this pair does not synchronise them.
    config.syncCaption[2] = config.syncCaption[3] = nullptr;
    RunWizardDialog(owner, b, config);
}

// Called through PairStartSteps::connect. The handlers capture nothing and work on the window
// passed to them, so they hold no reference that could go stale; the conflict asker is owned by
// the main window through its unique_ptr.
void ConnectGgpdDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowGgpdOptions(m); };
    main.onShowFieldMapping = [](TfmMain& m) { ShowGgpdFieldMapping(m); };
    main.onShowDebugOptions = [](TfmMain& m) { ShowDebugDialog(&m, {&AppSettings.EnableDebug, &AppSettings.LogLevel}); };
    main.onShowAbout = [](TfmMain& m) { ShowAboutBox(&m); };
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

// Hands the start-up over as callbacks and runs none of them itself; RunPairProgram receives the
// finished set. The result of the .NET check is returned to the caller, so preCheck must keep its
// return value.
PairStartSteps GgpdStartSteps() {
    PairStartSteps steps;
    steps.dataModule = true;
    steps.connect = ConnectGgpdDialogs;
    steps.preCheck = [](TfmMain& main) { return CheckDotNetFramework(&main); };
    steps.wizardMustShow = GgpdLoginMissing;
    steps.showWizard = [](TfmMain& main) { ShowGgpdWizard(&main); };
    return steps;
}

int RunGgpd(const PairSpec& spec, const std::function<void(TfmMain&)>& loop) {
    return RunPairProgram(spec, GgpdStartSteps(), loop);
}

// ---- field mapping ---------------------------------------

TfmAddrFieldMapConfig GgpdFieldMapConfig(bool contacts) {
    // Each side's ID array holds the fields chosen from the other side: GGCustomID takes Palm
    // Desktop fields and PDCustomID takes Google fields. With contacts false both tables are
    // empty, so neither page offers a field.
    const PalmPairFieldMapSide google{"Google", "tGG", "GG", "Google Contact Fields", "Google Contact Custom Fields",
                                      "Google Contact custom fields", AppSettings.GGCustomID,
                                      contacts ? GoogleAddrFieldTable() : FieldTable(), AppSettings.GGCustomLabel};
    return PalmPairFieldMapConfig(google, AppSettings.PDCustomID, contacts ? PalmAddrFieldTable() : FieldTable());
}

// One Active(kContacts) flag decides for both sides, so their field tables are filled or left
// empty together.
void ShowGgpdFieldMapping(TfmMain& main) {
    auto* dialog = new TfmAddrFieldMap(&main, GgpdFieldMapConfig(main.Core().Active(kContacts)));
    dialog->UpdateData(false);
    dialog->ShowModal();
    // Whatever the answer: the stored mapping goes to the connectors.
    main.ApplyFieldMapping();
    delete dialog;
}
