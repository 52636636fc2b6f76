/*
 * Builds a fixed-size dialog from top to bottom: a running y starts below the banner, moves down
 * past each block of controls and finally sets the client height. ShowAboutBox creates the form,
 * waits in ShowModal until it closes and then deletes it, so its caller gets no pointer to look
 * after.
 */
#include "common/forms/TfmAbout.h"

#include "common/forms/DialogParts.h"
#include "common/forms/core/AppProfile.h"

using namespace qb::ui;

namespace {
constexpr int kWidth = 480;
const char* const kWarning[4] = {
    "Warning: this computer program is protected by copyright law and",
    "international treaties. Unauthorized reproduction or distribution of",
    "this program, or any portion of it, may result in severe civil and",
    "criminal penalties, and will be prosecuted to the full extent of the law.",
};
}  // namespace

TfmAbout::TfmAbout(QWidget* owner) : Form(owner, "fmAbout", "About Quellbright", Border::Dialog) {
    SetPosition(Position::OwnerCenter);
    QWidget* c = Client();
    qb::forms::Banner banner = qb::forms::MakeBanner(c, kWidth, true);
    imgText = banner.imgText;
    imgLogo = banner.imgLogo;

    int y = qb::forms::kBannerHeight + 12;
    const std::string& title = qb::core::GetAppProfile().title;
    lblTitle = new Label(c, "lblTitle", title.empty() ? "Quellbright" : title.c_str());
    lblTitle->SetBold(true);
    lblTitle->move(16, y);
    y += 24;
    lblMaker = new Label(c, "lblMaker", "Quellbright is made by Torvane.");
    lblMaker->move(16, y);
    y += 28;
    gbWarning = new GroupBox(c, "gbWarning", " Warning ");
    // The height is 24 for the caption, 18 for each of the four warning lines and 10 below them,
    // 106 in all. A change to the number of lines in kWarning has to be made here and in the loop
    // bound too.
    gbWarning->setGeometry(12, y, kWidth - 24, 24 + 4 * 18 + 10);
    for (int i = 0; i < 4; ++i) {
        auto* line = new Label(gbWarning, ("lblWarning" + std::to_string(i + 1)).c_str(), kWarning[i]);
        line->move(12, 24 + i * 18);
    }
    y += gbWarning->height() + 14;
    btnOK = new Button(c, "btnOK", "OK");
    btnOK->setGeometry((kWidth - 90) / 2, y, 90, 26);
    btnOK->SetModalResult(mrOk);
    // The same button answers Enter and Escape, so both keys end the dialog with mrOk.
    SetDefaultButton(btnOK);
    SetCancelButton(btnOK);
    SetClientSize(kWidth, y + 38);
}

void ShowAboutBox(QWidget* owner) {
    auto* dialog = new TfmAbout(owner);
    dialog->ShowModal();
    delete dialog;
}
