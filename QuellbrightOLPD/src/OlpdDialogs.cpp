#include "QuellbrightOLPD/src/OlpdDialogs.h"

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/MainForm.h"
#include "QuellbrightOLPD/src/OlpdDetail.h"
#include "common/forms/ConflictAsker.h"
#include "common/forms/TfmAbout.h"
#include "common/forms/TfmSyncDate.h"
#include "common/forms/core/CalendarWizard.h"
#include "common/forms/TfmDebug.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/outlook/OlAddr.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"

namespace {

uint8_t FileType(int32_t type) { return static_cast<uint8_t>(type & 0xFF); }

}  // namespace

void ShowOptionsDialog(TfmMain& main) {
    TfmOptionBinding b;
    b.showWizard = &AppSettings.ShowWizard;
    b.showColor = &AppSettings.ShowColor;
    b.sameColor = &AppSettings.SameColor;
    b.diffColor = &AppSettings.DiffColor;
    b.newColor = &AppSettings.NewColor;
    b.confAction = &AppSettings.ConfAction;
    b.actionAlways = &AppSettings.ActionAlways;
    b.enableCat = &AppSettings.EnableCat;
    b.subFolder = &AppSettings.SubFolder;
    b.useFile[0] = &AppSettings.UseAddrFile;
    b.useFile[1] = &AppSettings.UseDateFile;
    b.useFile[2] = &AppSettings.UseTaskFile;
    b.useFile[3] = &AppSettings.UseNoteFile;
    b.fileName[0] = qb::core::TextSlot(AppSettings.AddrFileName);
    b.fileName[1] = qb::core::TextSlot(AppSettings.DateFileName);
    b.fileName[2] = qb::core::TextSlot(AppSettings.TaskFileName);
    b.fileName[3] = qb::core::TextSlot(AppSettings.NoteFileName);
    b.addrSwapName = &AppSettings.AddrSwapName;
    b.useCustomFields = &AppSettings.UseCustomFields;
    b.customFieldIDs = AppSettings.CustomFieldIDs;
    b.olMode = &AppSettings.OLMode;
    TfmOptionConfig config;
    config.checkFileType[0] = [](const char* p) { return FileType(PmAddrInfo::CheckFileType(p)); };
    config.checkFileType[1] = [](const char* p) { return FileType(PmDateInfo::CheckFileType(p)); };
    config.checkFileType[2] = [](const char* p) { return FileType(PmTodoInfo::CheckFileType(p)); };
    config.checkFileType[3] = [](const char* p) { return FileType(PmMemoInfo::CheckFileType(p)); };
    config.propertyName = &OlAddrUtil::GetPropertyName;
    auto* dialog = new TfmOption(&main, b, config);
    dialog->UpdateData(false);
    if (dialog->ShowModal() == qb::ui::mrOk) {
        if (dialog->IsAddrFileChanged()) {
            main.LoadPDAddrList(true);
            main.CompareAddr();
        }
        if (dialog->IsDateFileChanged()) {
            main.LoadPDDate(true);
            main.CompareDate();
        }
        if (dialog->IsTaskFileChanged()) {
            main.LoadPDTaskList(true);
            main.CompareTask();
        }
        if (dialog->IsNoteFileChanged()) {
            main.LoadPDNoteList(true);
            main.CompareNote();
        }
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

void ShowWizardDialog(QWidget* owner, bool show) {
    if (!show) return;
    TfmWizardBinding b;
    b.showWizard = &AppSettings.ShowWizard;
    b.subFolder = &AppSettings.SubFolder;
    b.pdUserID[0] = &AppSettings.PDAddrUserID;
    b.pdUserID[1] = &AppSettings.PDDateUserID;
    b.pdUserID[2] = &AppSettings.PDTaskUserID;
    b.pdUserID[3] = &AppSettings.PDNoteUserID;
    b.sync[0] = &AppSettings.SyncAddr;
    b.sync[1] = &AppSettings.SyncDate;
    b.sync[2] = &AppSettings.SyncTask;
    b.sync[3] = &AppSettings.SyncNote;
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

namespace {

qb::forms::ConfAlertProfile ConflictProfile() {
    qb::forms::ConfAlertProfile p;
    p.radios[0] = {"rbtnO2P", "Microsoft Outlook overwrites Palm Desktop", 2};
    p.radios[1] = {"rbtnP2O", "Palm Desktop overwrites Microsoft Outlook", 1};
    p.rowCaption[0] = "Palm Desktop";
    p.rowCaption[1] = "Microsoft Outlook";
    return p;
}

// The calendar connectors of the main window, as the wizard asks for them.
class OlpdDateParts : public qb::core::SyncDateParts {
public:
    explicit OlpdDateParts(TfmMain& main) : m_main(main) {}
    qb::core::DateAdapter* Adapter(qb::core::Side side) override { return m_main.GetDateSide(side); }

private:
    TfmMain& m_main;
};

int ShowCalendarWizard(TfmMain& main) {
    OlpdDateParts parts(main);
    qb::forms::SyncDateSetup setup;
    setup.context.texts =
        qb::core::MakeSyncDateTexts("Palm Desktop", "Outlook", kSourcePalm, kSourceOutlook);
    setup.context.binding.rangeFrom = &AppSettings.SyncRangeFrom;
    setup.context.binding.rangeTo = &AppSettings.SyncRangeTo;
    setup.context.binding.rangeKind = &AppSettings.SyncRangeKind;
    setup.context.binding.dateSyncMode = &AppSettings.DateSyncMode;
    setup.context.binding.confAction = &AppSettings.ConfAction;
    setup.context.binding.transferList[0] = main.PDDateSyncList;
    setup.context.binding.transferList[1] = main.OLDateSyncList;
    setup.parts = &parts;
    setup.conflict = ConflictProfile();
    setup.showDetail = [&main](QWidget* owner, tagCommDateRec* rec) { ShowOlpdDateDetail(main, owner, rec); };
    setup.today = main.calendarToday;
    return qb::forms::RunSyncDateWizard(&main, setup) ? qb::ui::mrOk : qb::ui::mrCancel;
}

}  // namespace

void ConnectDialogs(TfmMain& main) {
    main.onShowOptions = [](TfmMain& m) { ShowOptionsDialog(m); };
    main.onShowFieldMapping = [](TfmMain& m) { ShowFieldMappingDialog(m); };
    main.onShowDebugOptions = [](TfmMain& m) { ShowDebugOptionsDialog(&m); };
    main.onShowAbout = [](TfmMain& m) { ShowAboutDialog(&m); };
    main.onShowCalendarWizard = [](TfmMain& m) { return ShowCalendarWizard(m); };
    main.conflictAsker = std::make_unique<qb::forms::ConflictAsker>(&main, ConflictProfile());
}
