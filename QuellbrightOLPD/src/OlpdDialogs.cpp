// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/PalmSide.h"
#include "common/forms/PimDetail.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/outlook/OlAddr.h"
#include "common/palm/PalmAddrInfo.h"

using namespace qb::core;

namespace {

// The last number is the value a choice stands for: 1 lets Palm Desktop win, 2 lets Outlook win,
// although the Outlook radio is listed first. The row captions follow side order instead, with
// Palm Desktop at 0.
qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnO2P", "Microsoft Outlook overwrites Palm Desktop", 2};
    p.radios[1] = {"rbtnP2O", "Palm Desktop overwrites Microsoft Outlook", 1};
    p.rowCaption[0] = "Palm Desktop";
    p.rowCaption[1] = "Microsoft Outlook";
    return p;
}

}  // namespace

// The binding holds addresses inside AppSettings, so the dialog edits the global settings directly
// and nothing is copied back here after OK.
void ShowOptionsDialog(TfmMain& main) {
    tagAppSettings& a = AppSettings;
    TfmOptionBinding b = CommonOptionBinding(a);
    b.enableCat = &a.EnableCat;
    b.subFolder = &a.SubFolder;
    b.useCustomFields = &a.UseCustomFields;
    b.customFieldIDs = a.CustomFieldIDs;
    b.olMode = &a.OLMode;
    TfmOptionConfig config;
    qb::forms::CheckPalmFiles(config);
    config.propertyName = &OlAddrUtil::GetPropertyName;
    auto* dialog = new TfmOption(&main, b, config);
    // Moves the bound settings into the controls, so it has to run before the dialog is shown.
    dialog->UpdateData(false);
    if (dialog->ShowModal() == qb::ui::mrOk) {
        // The file choices belong to the Palm Desktop side.
        for (int t = 0; t < kDataTypes; ++t)
            if (dialog->IsChanged(t)) main.Core().ReloadSide(static_cast<DataType>(t), kFirst);
    }
    // The change flags live in the dialog, so it is destroyed after the loop has asked for them.
    delete dialog;
}

void ShowDebugOptionsDialog(QWidget* owner) { ShowDebugDialog(owner, {&AppSettings.EnableDebug, &AppSettings.LogLevel}); }

void ShowWizardDialog(QWidget* owner) {
    TfmWizardBinding b = CommonWizardBinding(AppSettings);
    // Bound on top of the common wizard settings; the Outlook contacts connectors read it to
    // decide whether subfolders are included.
    b.subFolder = &AppSettings.SubFolder;
    RunWizardDialog(owner, b);
}

void ShowAboutDialog(QWidget* owner) { ShowAboutBox(owner); }

// The handlers capture nothing and receive the window as an argument. The conflict asker is handed
// over to the window, which owns it from then on.
void ConnectDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowOptionsDialog(m); };
    main.onShowFieldMapping = [](TfmMain& m) { ShowFieldMappingDialog(m); };
    main.onShowDebugOptions = [](TfmMain& m) { ShowDebugOptionsDialog(&m); };
    main.onShowAbout = [](TfmMain& m) { ShowAboutDialog(&m); };
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

// Stores functions without calling them; RunPairProgram gets them together with the spec and the
// event loop.
PairStartSteps OlpdStartSteps() {
    PairStartSteps steps;
    steps.dataModule = true;
    steps.connect = ConnectDialogs;
    steps.showWizard = [](TfmMain& main) { ShowWizardDialog(&main); };
    return steps;
}

int RunOlpd(const PairSpec& spec, const std::function<void(TfmMain&)>& loop) {
    return RunPairProgram(spec, OlpdStartSteps(), loop);
}

// ---- field mapping and the detail views ---------------------------------------

TfmAddrFieldMapConfig OlpdFieldMapConfig(bool palmContacts, bool outlookObjectModel) {
    // A false flag swaps in an empty field table for that side, while the settings arrays stay
    // bound. With palmContacts true and outlookObjectModel false, the Palm Desktop fields can
    // still be mapped.
    const PalmPairFieldMapSide outlook{"Outlook", "tGG", "OL", "Outlook Fields", "Outlook User-Defined Fields",
                                       "Outlook Contact user-defined fields", AppSettings.OLCustomID,
                                       outlookObjectModel ? OutlookAddrFieldTable() : FieldTable(),
                                       AppSettings.OLCustomLabel};
    // The Outlook page shows first.
    return PalmPairFieldMapConfig(outlook, AppSettings.PDCustomID, palmContacts ? PalmAddrFieldTable() : FieldTable(),
                                  1);
}

int RunFieldMappingDialog(QWidget* owner, bool palmContacts, bool outlookObjectModel) {
    auto* dialog = new TfmAddrFieldMap(owner, OlpdFieldMapConfig(palmContacts, outlookObjectModel));
    dialog->UpdateData(false);
    const int result = dialog->ShowModal();
    delete dialog;
    return result;
}

void ShowFieldMappingDialog(TfmMain& main) {
    // The managers exist exactly while the contacts connectors do.
    const bool contacts = main.Core().Active(kContacts);
    // Contacts that run through the MAPI agents have no object-model utility, so OLMode 2 passes
    // true and false here. After Cancel the connectors keep the mapping they already had.
    if (RunFieldMappingDialog(&main, contacts, contacts && AppSettings.OLMode == 1) == qb::ui::mrOk)
        main.ApplyFieldMapping();
}

void ShowOlpdDetail(QWidget* owner, Side side, DataType type, void* record, void* native) {
    // The record arrives untyped, so the caller must pass the type that matches it; the casts
    // below cannot check this. A null record opens nothing.
    if (!record) return;
    if (side == kFirst) {
        qb::forms::ShowPalmDetail(owner, type, record, native);
        return;
    }
    // A null native pointer stays null through these casts, which is how the views are opened with
    // the MAPI agents. A type outside the four opens no view.
    switch (type) {
        case kContacts: ShowOLAddrDetail(owner, static_cast<tagCommAddrRec*>(record), static_cast<OlAddrUtil*>(native)); break;
        case kCalendar: ShowOLDateDetail(owner, static_cast<tagCommDateRec*>(record), static_cast<OlDateUtil*>(native)); break;
        case kTasks: ShowOLTaskDetail(owner, static_cast<tagCommTaskRec*>(record), static_cast<OlTaskUtil*>(native)); break;
        case kNotes: ShowOLNoteDetail(owner, static_cast<tagCommNoteRec*>(record), static_cast<OlNoteUtil*>(native)); break;
    }
}
