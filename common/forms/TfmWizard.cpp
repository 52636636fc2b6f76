#include "common/forms/TfmWizard.h"

#include "common/forms/PalmUsers.h"
#include "common/forms/core/AppHost.h"

using namespace qb::ui;

TfmWizard::TfmWizard(QWidget* owner, const TfmWizardBinding& binding, const TfmWizardConfig& config)
    : Form(owner, "fmWizard", "Quellbright Wizard", Border::Dialog), m_binding(binding), m_config(config) {
    SetPosition(Position::ScreenCenter);
    QWidget* c = Client();
    qb::forms::Banner banner = qb::forms::MakeBanner(c, kWidth, config.logosOpenHomePage);
    imgText = banner.imgText;
    imgLogo = banner.imgLogo;

    if (config.palmInfo) {
        m_palm = new qb::forms::PalmInfoGroup(c, SectionWidth());
        lblPDVer = m_palm->lblPDVer;
        cbUser = m_palm->cbUser;
        m_sections.Add(m_palm);
    }
    if (config.outlookInfo) {
        m_outlook = new qb::forms::OutlookInfoGroup(c, SectionWidth());
        lblOLVer = m_outlook->lblOLVer;
        cbSubFolder = m_outlook->cbSubFolder;
        m_sections.Add(m_outlook);
    }
    if (config.googleLogin) {
        gbLogin = new qb::forms::GoogleLoginGroup(c, SectionWidth(), "Remember E-mail address", "Remember Password");
        m_sections.Add(gbLogin);
    }
    if (config.actLogin) {
        gbACTLogin = new qb::forms::ACTLoginGroup(c, SectionWidth(), "edtUserName", true, false);
        m_sections.Add(gbACTLogin);
    }
    m_sync = new qb::forms::SyncSelectionGroup(c, SectionWidth(), config.syncCaption);
    cbSyncAddr = m_sync->cbSync[0];
    cbSyncDate = m_sync->cbSync[1];
    cbSyncTask = m_sync->cbSync[2];
    cbSyncNote = m_sync->cbSync[3];
    if (!cbSyncAddr && !cbSyncDate && !cbSyncTask && !cbSyncNote) m_sync->hide();
    m_sections.Add(m_sync);
    if (config.dotNetRow) {
        pnlDotNet = new qb::forms::DotNetRow(c, SectionWidth());
        m_sections.Add(pnlDotNet);
    }

    m_showRow = new QWidget(c);
    m_showRow->setObjectName(QStringLiteral("pnlShow"));
    m_showRow->resize(SectionWidth(), 24);
    cbShow = new CheckBox(m_showRow, "cbShow", "Show this Quellbright Wizard at software startup.");
    cbShow->setGeometry(4, 1, SectionWidth() - 8, 22);
    m_sections.Add(m_showRow);

    btnDebug = new Button(c, "btnDebug", "&Debug Options");
    btnDebug->onClick = [this] { btnDebugClick(); };
    btnOK = new Button(c, "btnOK", "&OK");
    btnOK->onClick = [this] { btnOKClick(); };
    btnCancel = new Button(c, "btnCancel", "&Cancel");
    btnCancel->SetModalResult(mrCancel);
    SetDefaultButton(btnOK);
    SetCancelButton(btnCancel);
    Arrange();

    onCreate = [this] { FormCreate(); };
}

void TfmWizard::Arrange() {
    int y = m_sections.Arrange(qb::forms::kBannerHeight + 10, 12, SectionWidth(), 8) + 14;
    btnDebug->setGeometry(12, y, 120, 26);
    btnOK->setGeometry(kWidth - 204, y, 90, 26);
    btnCancel->setGeometry(kWidth - 102, y, 90, 26);
    SetClientSize(kWidth, y + 38);
}

void TfmWizard::FormCreate() {
    Arrange();
    UpdateData(false);
}

void TfmWizard::FillUserCombo() {
    if (!cbUser) return;
    qb::forms::FillUserCombo(cbUser, GetPalmUserList(), m_binding.pdUserID[0] ? *m_binding.pdUserID[0] : 0);
}

bool TfmWizard::UpdateData(bool store) {
    CheckBox* sync[4] = {cbSyncAddr, cbSyncDate, cbSyncTask, cbSyncNote};
    if (!store) {
        if (gbLogin) gbLogin->Show(m_binding.login);
        if (gbACTLogin) gbACTLogin->Show(m_binding.actLogin);
        if (pnlDotNet) pnlDotNet->ShowState();
        if (m_binding.showWizard) cbShow->SetChecked(*m_binding.showWizard != 0);
        if (cbSubFolder && m_binding.subFolder) cbSubFolder->SetChecked(*m_binding.subFolder != 0);
        FillUserCombo();
        if (m_outlook) m_outlook->ShowVersion();
        if (m_palm) m_palm->ShowVersion();
        for (int i = 0; i < 4; ++i) {
            if (sync[i] && m_binding.sync[i]) sync[i]->SetChecked(*m_binding.sync[i] != 0);
        }
        return true;
    }
    if (gbLogin) gbLogin->Store(m_binding.login);
    if (gbACTLogin) gbACTLogin->Store(m_binding.actLogin);
    if (m_binding.showWizard) *m_binding.showWizard = cbShow->Checked() ? 1 : 0;
    if (cbSubFolder && m_binding.subFolder) *m_binding.subFolder = cbSubFolder->Checked() ? 1 : 0;
    uint32_t id = 0;
    if (cbUser && qb::forms::SelectedUserID(cbUser, &id)) {
        for (int32_t* p : m_binding.pdUserID) {
            if (p) *p = static_cast<int32_t>(id);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (sync[i] && m_binding.sync[i]) *m_binding.sync[i] = sync[i]->Checked() ? 1 : 0;
    }
    return true;
}

void TfmWizard::btnOKClick() {
    if (UpdateData(true)) SetModalResult(mrOk);
}

void TfmWizard::btnDebugClick() {
    if (qb::core::AppHost* host = qb::core::GetAppHost()) host->ShowDebugOptions();
}

int RunWizardDialog(QWidget* owner, const TfmWizardBinding& binding, const TfmWizardConfig& config) {
    auto* dialog = new TfmWizard(owner, binding, config);
    dialog->UpdateData(false);
    const int result = dialog->ShowModal();
    delete dialog;
    return result;
}
