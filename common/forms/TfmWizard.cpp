/*
 * Runs a modal wizard whose pages load and store their own blocks, while the frame handles the
 * step, the buttons and the show flag. Pages are added first; showing the form then calls
 * FormCreate, which lays everything out and fills the first page. From there NextStep stores the
 * current page, fills the next one and shows it, until no page is left and the form closes with
 * OK. The step index, the page list and the filled mark are the state these methods share.
 * RunWizard owns the wizard it is given and deletes it after the modal loop.
 */
#include "common/forms/TfmWizard.h"

#include <algorithm>
#include <string>

#include "common/forms/core/AppHost.h"

using namespace qb::ui;

TfmWizardStep::TfmWizardStep(QWidget* parent, const char* name, const char* heading, int width) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    resize(width, 0);
    if (heading) {
        lblHeading = new Label(this, "lblHeading", heading);
        lblHeading->SetBold(true);
        m_column.Add(lblHeading);
    }
}

bool TfmWizardStep::UpdateData(bool store) {
    // A new pass is made for each call, so the limit of one question counts per fill or store of
    // this page, not over the whole wizard.
    qb::forms::StorePass pass(window(), m_oneQuestion);
    return m_column.UpdateData(store, pass);
}

void TfmWizardStep::Arrange() { resize(width(), m_column.Arrange(0, 0, width(), 8)); }

TfmWizard::TfmWizard(QWidget* owner, const TfmWizardFrameConfig& frame)
    : Form(owner, "fmWizard", "Quellbright Wizard", Border::Dialog), m_frame(frame) {
    SetPosition(Position::ScreenCenter);
    QWidget* c = Client();
    qb::forms::Banner banner = qb::forms::MakeBanner(c, frame.width, true);
    imgText = banner.imgText;
    imgLogo = banner.imgLogo;
    // Clearing the handler leaves the picture in place but makes a click on it do nothing.
    if (!frame.textOpensHomePage) imgText->onClick = nullptr;
    if (!frame.logoOpensHomePage) imgLogo->onClick = nullptr;

    pMain = new QWidget(c);
    pMain->setObjectName(QStringLiteral("pMain"));
    cbShow = new CheckBox(c, "cbShow", "Show this Quellbright Wizard at software startup.");
    if (frame.debugButton) {
        btnDebug = new Button(c, "btnDebug", "&Debug Options");
        btnDebug->onClick = [this] { btnDebugClick(); };
    }
    btnCancel = new Button(c, "btnCancel", "&Cancel");
    btnCancel->SetModalResult(mrCancel);
    SetCancelButton(btnCancel);
    // Filling waits for this event because the caller adds the pages after this constructor has
    // run.
    onCreate = [this] { FormCreate(); };
}

TfmWizard::TfmWizard(QWidget* owner, const TfmWizardBinding& binding, const TfmWizardConfig& config)
    : TfmWizard(owner, TfmWizardFrameConfig{binding.showWizard, false, true, config.logosOpenHomePage,
                                            config.logosOpenHomePage, 480}) {
    TfmWizardStep* page = AddPage();
    const int width = page->BlockWidth();
    if (config.palmInfo) {
        auto* palm = new qb::forms::PalmInfoGroup(page, width, binding.pdUserID);
        lblPDVer = palm->lblPDVer;
        cbUser = palm->cbUser;
        page->Add(palm);
    }
    if (config.outlookInfo) {
        auto* outlook = new qb::forms::OutlookInfoGroup(page, width, binding.subFolder);
        lblOLVer = outlook->lblOLVer;
        cbSubFolder = outlook->cbSubFolder;
        page->Add(outlook);
    }
    if (config.googleLogin) {
        qb::forms::GoogleLoginConfig google;
        google.saveEmailCaption = "Remember E-mail address";
        google.savePasswordCaption = "Remember Password";
        gbLogin = new qb::forms::GoogleLoginGroup(page, width, binding.login, google);
        page->Add(gbLogin);
    }
    if (config.actLogin) {
        gbACTLogin = new qb::forms::ACTLoginGroup(page, width, binding.actLogin);
        page->Add(gbACTLogin);
    }
    auto* sync = new qb::forms::SyncSelectionGroup(page, width, config.syncCaption, binding.sync);
    cbSyncAddr = sync->cbSync[0];
    cbSyncDate = sync->cbSync[1];
    cbSyncTask = sync->cbSync[2];
    cbSyncNote = sync->cbSync[3];
    // The group still joins the page's column when it has no box; it is only hidden.
    if (!cbSyncAddr && !cbSyncDate && !cbSyncTask && !cbSyncNote) sync->hide();
    page->Add(sync);
    if (config.dotNetRow) {
        pnlDotNet = new qb::forms::DotNetRow(page, width);
        page->Add(pnlDotNet);
    }
}

TfmWizard::~TfmWizard() {
    // The wizards of several pages keep the show flag however they close.
    if (m_frame.showFlagOnClose && m_filled) UpdateData(true);
}

TfmWizardStep* TfmWizard::AddPage(const char* heading) {
    const std::string name = "fmWizardStep" + std::to_string(PageCount() + 1);
    auto* page = new TfmWizardStep(pMain, name.c_str(), heading, m_frame.width - 24);
    m_pages.push_back(page);
    return page;
}

TfmWizardStep* TfmWizard::Page(int index) const {
    // NextStep relies on the null past the end to recognise the last page.
    return index >= 0 && index < PageCount() ? m_pages[index] : nullptr;
}

void TfmWizard::MakeButtons() {
    // The buttons are made once, from the page count at that moment, so all pages must be added
    // before the wizard is shown.
    if (btnOK || btnNext) return;
    QWidget* c = Client();
    if (PageCount() > 1) {
        btnPrev = new Button(c, "btnPrev", "< Prev");
        btnPrev->onClick = [this] { PrevStep(); };
        btnNext = new Button(c, "btnNext", "Next >");
        btnNext->onClick = [this] { NextStep(); };
        SetDefaultButton(btnNext);
    } else {
        btnOK = new Button(c, "btnOK", "&OK");
        btnOK->onClick = [this] { NextStep(); };
        SetDefaultButton(btnOK);
    }
    // Tab order follows the screen: the buttons left to right.
    QWidget* previous = btnDebug ? static_cast<QWidget*>(btnDebug) : cbShow;
    for (Button* b : {btnPrev, btnNext, btnOK, btnCancel}) {
        if (!b) continue;
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
}

void TfmWizard::Arrange() {
    MakeButtons();
    const int width = m_frame.width;
    int height = 0;
    // The tallest page sets the height for all of them, so the form keeps its size from step to
    // step: pages of 120 and 200 both become 200.
    for (TfmWizardStep* page : m_pages) {
        page->Arrange();
        height = std::max(height, page->height());
    }
    int y = qb::forms::kBannerHeight + 10;
    pMain->setGeometry(12, y, width - 24, height);
    for (TfmWizardStep* page : m_pages) page->setGeometry(0, 0, width - 24, height);
    y += height + 8;
    cbShow->setGeometry(16, y, width - 32, 22);
    y += 36;
    if (btnDebug) btnDebug->setGeometry(12, y, 120, 26);
    // Buttons are placed from the right edge. At width 480, Cancel spans 378 to 468, OK or Next
    // 276 to 366, and Prev 180 to 270.
    btnCancel->setGeometry(width - 102, y, 90, 26);
    if (btnOK) btnOK->setGeometry(width - 204, y, 90, 26);
    if (btnNext) btnNext->setGeometry(width - 204, y, 90, 26);
    if (btnPrev) btnPrev->setGeometry(width - 300, y, 90, 26);
    SetClientSize(width, y + 38);
}

void TfmWizard::FormCreate() { UpdateData(false); }

bool TfmWizard::UpdateData(bool store) {
    if (store) {
        if (m_frame.showWizard) *m_frame.showWizard = cbShow->Checked() ? 1 : 0;
        return true;
    }
    // Arrange comes first because it makes the Prev and Next buttons that ShowStep then updates.
    Arrange();
    if (m_frame.showWizard) cbShow->SetChecked(*m_frame.showWizard != 0);
    InitPages();
    ShowStep();
    m_filled = true;
    return true;
}

void TfmWizard::InitPages() {
    m_step = 0;
    // Later pages are left unfilled until NextStep enters them, so they can show settings that an
    // earlier page has just stored.
    if (TfmWizardStep* first = Page(0)) first->UpdateData(false);
}

void TfmWizard::ShowStep() {
    for (int i = 0; i < PageCount(); ++i) m_pages[i]->setVisible(i == m_step);
    if (btnPrev) SetEnabled(btnPrev, m_step > 0);
    // With three pages, steps 0 and 1 read "Next >" and step 2 reads "Finish".
    if (btnNext) btnNext->SetCaption(m_step + 1 < PageCount() ? "Next >" : "Finish");
}

void TfmWizard::PrevStep() {
    if (m_step <= 0) return;
    // The page being left is not stored, and going forward to it again fills it afresh from its
    // settings.
    --m_step;
    ShowStep();
}

void TfmWizard::NextStep() {
    TfmWizardStep* page = Page(m_step);
    if (!page || !page->UpdateData(true)) return;
    if (TfmWizardStep* next = Page(m_step + 1)) {
        // The next page is filled while still hidden, and the step moves on only after that.
        next->UpdateData(false);
        ++m_step;
        ShowStep();
        return;
    }
    // With showFlagOnClose set, the destructor stores the flag instead, which also covers Cancel.
    if (!m_frame.showFlagOnClose) UpdateData(true);
    SetModalResult(mrOk);
}

void TfmWizard::btnDebugClick() {
    if (qb::core::AppHost* host = qb::core::GetAppHost()) host->ShowDebugOptions();
}

int RunWizard(TfmWizard* wizard) {
    if (!wizard) return mrCancel;
    // Showing it fills it (FormCreate): the first page is filled once.
    const int result = wizard->ShowModal();
    // The result is read before this. The destructor may still write the show flag, so the caller
    // sees its final value on return, but must not use the wizard pointer again.
    delete wizard;
    return result;
}

int RunWizardDialog(QWidget* owner, const TfmWizardBinding& binding, const TfmWizardConfig& config) {
    return RunWizard(new TfmWizard(owner, binding, config));
}
