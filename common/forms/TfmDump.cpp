/*
 * Tells the user about an unhandled exception and offers ways on from it: mail, log folder or
 * file, debug options, carry on or quit. The dialog does not know the main window; debug options
 * and quitting go through the registered AppHost and are skipped when there is none. The address
 * and mail subject are read from the application profile.
 */
#include "common/forms/TfmDump.h"

#include <memory>

#include "common/forms/DialogParts.h"
#include "common/forms/core/AppHost.h"
#include "common/forms/core/AppProfile.h"
#include "common/forms/core/DialogRules.h"
#include "common/misc/WinUtil.h"

using namespace qb::ui;

namespace {
constexpr int kWidth = 560;
}

TfmDump::TfmDump(QWidget* owner) : Form(owner, "fmDump", "Handle Quellbright Exception", Border::Dialog) {
    SetPosition(Position::ScreenCenter);
    QWidget* c = Client();
    qb::forms::Banner banner = qb::forms::MakeBanner(c, kWidth, true);
    imgText = banner.imgText;
    imgLogo = banner.imgLogo;

    int y = qb::forms::kBannerHeight + 12;
    auto* sorry = new Label(c, "lblSorry", "We're sorry that an unhandled exception occurred in Quellbright. ");
    sorry->move(16, y);
    y += 24;
    auto* contact = new Label(c, "lblContact", "Please contact us at:");
    contact->move(16, y);
    lblSupport = new LinkLabel(c, "lblSupport", qb::core::GetAppProfile().supportMail.c_str());
    lblSupport->move(150, y);
    lblSupport->onClick = [this] { lblSupportClick(); };
    y += 28;

    gbDebug = new qb::forms::LogInfoGroup(
        c, kWidth - 24, "It is very appreciated if you can include the debug information in your error report.");
    gbDebug->move(12, y);
    edtFolder = gbDebug->edtFolder;
    btnFolder = gbDebug->btnFolder;
    edtFile = gbDebug->edtFile;
    btnFile = gbDebug->btnFile;
    y += gbDebug->height() + 14;

    btnDebug = new Button(c, "btnDebug", "&Debug Options");
    btnDebug->setGeometry(12, y, 120, 26);
    btnDebug->onClick = [this] { btnDebugClick(); };
    btnOK = new Button(c, "btnOK", "&OK");
    btnOK->setGeometry(kWidth - 228, y, 90, 26);
    btnOK->onClick = [this] { btnOKClick(); };
    btnExit = new Button(c, "btnExit", "Quit Quellbright");
    btnExit->setGeometry(kWidth - 132, y, 120, 26);
    btnExit->onClick = [this] { btnExitClick(); };
    SetDefaultButton(btnOK);
    // OK is the cancel button as well, so Escape means carry on. Quitting takes a click on
    // btnExit.
    SetCancelButton(btnOK);
    SetClientSize(kWidth, y + 38);

    onCreate = [this] { FormCreate(); };
}

void TfmDump::FormCreate() { UpdateData(false); }

bool TfmDump::UpdateData(bool store) {
    if (!store) gbDebug->Fill();
    return true;
}

void TfmDump::lblSupportClick() {
    const qb::core::AppProfile& profile = qb::core::GetAppProfile();
    // With no address in the profile there is nobody to write to, so the click does nothing.
    if (profile.supportMail.empty()) return;
    RunProgram(qb::core::MailLink(profile.supportMail, profile.errorReportSubject).c_str());
}

void TfmDump::btnOKClick() { SetModalResult(mrOk); }

void TfmDump::btnDebugClick() {
    if (qb::core::AppHost* host = qb::core::GetAppHost()) host->ShowDebugOptions();
}

void TfmDump::btnExitClick() {
    // The modal result ends the dialog's own loop; a dialog shown without ShowModal has no such
    // loop and is closed directly. The main window is asked last, so the dialog is already on its
    // way out when the program begins to close.
    SetModalResult(mrCancel);
    if (!IsShowingModal()) close();
    if (qb::core::AppHost* host = qb::core::GetAppHost()) host->PostCloseRequest();
}

void ShowDumpDialog(QWidget* owner) {
    // The unique_ptr destroys the dialog even if ShowModal leaves by an exception.
    auto dlg = std::make_unique<TfmDump>(owner);
    dlg->ShowModal();
}
