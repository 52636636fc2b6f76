// The shared dialogs as this program shows them, each bound to the members
// of AppSettings it edits, and its start-up.
#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/PimDetail.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/core/pim/ContactFieldTables.h"
#include "common/outlook/OlAddr.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"

using namespace qb::core;

namespace {

uint8_t FileType(int32_t type) { return static_cast<uint8_t>(type & 0xFF); }

qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnO2P", "Microsoft Outlook overwrites Palm Desktop", 2};
    p.radios[1] = {"rbtnP2O", "Palm Desktop overwrites Microsoft Outlook", 1};
    p.rowCaption[0] = "Palm Desktop";
    p.rowCaption[1] = "Microsoft Outlook";
    return p;
}

}  // namespace

void ShowOptionsDialog(TfmMain& main) {
    tagAppSettings& a = AppSettings;
    TfmOptionBinding b;
    b.showWizard = &a.ShowWizard;
    b.showColor = &a.ShowColor;
    b.sameColor = &a.SameColor;
    b.diffColor = &a.DiffColor;
    b.newColor = &a.NewColor;
    b.confAction = &a.ConfAction;
    b.actionAlways = &a.ActionAlways;
    b.enableCat = &a.EnableCat;
    b.subFolder = &a.SubFolder;
    uint8_t* use[4] = {&a.UseAddrFile, &a.UseDateFile, &a.UseTaskFile, &a.UseNoteFile};
    char(*names[4])[256] = {&a.AddrFileName, &a.DateFileName, &a.TaskFileName, &a.NoteFileName};
    for (int t = 0; t < 4; ++t) {
        b.useFile[t] = use[t];
        b.fileName[t] = TextSlot(*names[t]);
    }
    b.addrSwapName = &a.AddrSwapName;
    b.useCustomFields = &a.UseCustomFields;
    b.customFieldIDs = a.CustomFieldIDs;
    b.olMode = &a.OLMode;
    TfmOptionConfig config;
    config.checkFileType[0] = [](const char* p) { return FileType(PmAddrInfo::CheckFileType(p)); };
    config.checkFileType[1] = [](const char* p) { return FileType(PmDateInfo::CheckFileType(p)); };
    config.checkFileType[2] = [](const char* p) { return FileType(PmTodoInfo::CheckFileType(p)); };
    config.checkFileType[3] = [](const char* p) { return FileType(PmMemoInfo::CheckFileType(p)); };
    config.propertyName = &OlAddrUtil::GetPropertyName;
    auto* dialog = new TfmOption(&main, b, config);
    dialog->UpdateData(false);
    if (dialog->ShowModal() == qb::ui::mrOk) {
        // The file choices belong to the Palm Desktop side.
        for (int t = 0; t < kDataTypes; ++t)
            if (dialog->IsChanged(t)) main.Core().ReloadSide(static_cast<DataType>(t), kFirst);
    }
    delete dialog;
}

void ShowDebugOptionsDialog(QWidget* owner) {
    TfmDebugBinding b{&AppSettings.EnableDebug, &AppSettings.LogLevel};
    auto* dialog = new TfmDebug(owner, b);
    dialog->UpdateData(false);
    dialog->ShowModal();
    delete dialog;
}

void ShowWizardDialog(QWidget* owner) {
    tagAppSettings& a = AppSettings;
    TfmWizardBinding b;
    b.showWizard = &a.ShowWizard;
    b.subFolder = &a.SubFolder;
    int32_t* users[4] = {&a.PDAddrUserID, &a.PDDateUserID, &a.PDTaskUserID, &a.PDNoteUserID};
    uint8_t* sync[4] = {&a.SyncAddr, &a.SyncDate, &a.SyncTask, &a.SyncNote};
    for (int t = 0; t < 4; ++t) {
        b.pdUserID[t] = users[t];
        b.sync[t] = sync[t];
    }
    auto* dialog = new TfmWizard(owner, b);
    dialog->UpdateData(false);
    dialog->ShowModal();
    delete dialog;
}

void ShowAboutDialog(QWidget* owner) {
    auto* dialog = new TfmAbout(owner);
    dialog->ShowModal();
    delete dialog;
}

void ConnectDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowOptionsDialog(m); };
    main.onShowFieldMapping = [](TfmMain& m) { ShowFieldMappingDialog(m); };
    main.onShowDebugOptions = [](TfmMain& m) { ShowDebugOptionsDialog(&m); };
    main.onShowAbout = [](TfmMain& m) { ShowAboutDialog(&m); };
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}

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
    TfmAddrFieldMapConfig c;
    c.heading = "Set Palm Desktop and Outlook Contacts Custom Field Mapping";
    c.line1 =
        "If the custom field mapping information is not set, the Palm Desktop Contacts custom fields will be sync with "
        "Outlook Contacts";
    c.line2 = "custom fields. Otherwise, the custom fields will be sync with the options you specified here.";

    TfmFieldMapPage pd;
    pd.name = "tPD";
    pd.caption = "Palm Desktop Contacts Field Mapping";
    pd.intro = "In this sheet, you may choose which Outlook Contacts fields should be mapped to Palm Desktop Contacts "
               "custom fields.";
    pd.heading = "Outlook Fields ==> Palm Desktop Custom Fields";
    pd.comboName = "cbPDCustom";
    pd.count = 9;
    pd.ids = AppSettings.PDCustomID;
    if (outlookObjectModel) pd.fields = OutlookAddrFieldTable();

    TfmFieldMapPage ol;
    ol.name = "tGG";
    ol.caption = "Outlook Contacts Field Mapping";
    ol.intro = "In this sheet, you may choose which Palm Desktop Contacts fields should be mapped to Outlook Contacts "
               "custom fields.";
    ol.heading = "Palm Desktop Fields ==> Outlook User-Defined Fields";
    ol.comboName = "cbOLCustom";
    ol.count = 9;
    ol.ids = AppSettings.OLCustomID;
    if (palmContacts) ol.fields = PalmAddrFieldTable();
    ol.labelButton = "btnOLLabel";
    ol.labelButtonCaption = "Edit Outlook Contacts Custom Labels";
    ol.labelSide = 1;

    c.pages = {pd, ol};
    c.firstPage = 1;
    c.labels.sides = {{1, "Set Outlook Custom Field Labels",
                       "When convert Palm Desktop fields to Outlook Contact user-defined fields, you may specify the "
                       "label information",
                       AppSettings.OLCustomLabel}};
    c.labels.emptyKeepsLabel = false;
    return c;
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
    if (RunFieldMappingDialog(&main, contacts, contacts && AppSettings.OLMode == 1) == qb::ui::mrOk)
        main.ApplyFieldMapping();
}

void ShowOlpdDetail(QWidget* owner, Side side, DataType type, void* record, void* native) {
    if (!record) return;
    if (side == kFirst) {
        switch (type) {
            case kContacts: ShowPDAddrDetail(owner, static_cast<tagCommAddrRec*>(record), static_cast<PmAddrInfo*>(native)); break;
            case kCalendar: ShowPDDateDetail(owner, static_cast<tagCommDateRec*>(record), static_cast<PmDateInfo*>(native)); break;
            case kTasks: ShowPDTaskDetail(owner, static_cast<tagCommTaskRec*>(record), static_cast<PmTodoInfo*>(native)); break;
            case kNotes: ShowPDNoteDetail(owner, static_cast<tagCommNoteRec*>(record), static_cast<PmMemoInfo*>(native)); break;
        }
        return;
    }
    switch (type) {
        case kContacts: ShowOLAddrDetail(owner, static_cast<tagCommAddrRec*>(record), static_cast<OlAddrUtil*>(native)); break;
        case kCalendar: ShowOLDateDetail(owner, static_cast<tagCommDateRec*>(record), static_cast<OlDateUtil*>(native)); break;
        case kTasks: ShowOLTaskDetail(owner, static_cast<tagCommTaskRec*>(record), static_cast<OlTaskUtil*>(native)); break;
        case kNotes: ShowOLNoteDetail(owner, static_cast<tagCommNoteRec*>(record), static_cast<OlNoteUtil*>(native)); break;
    }
}
