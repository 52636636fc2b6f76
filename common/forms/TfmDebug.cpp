/*
 * Edits the debug switch and level through pointers into the program's settings and, on OK, passes
 * the same values to the running log. UpdateData(false) fills the controls and UpdateData(true)
 * writes them back. Cancel closes without a store, so settings and log stay as they were.
 */
#include "common/forms/TfmDebug.h"

#include "common/forms/DialogParts.h"
#include "common/forms/core/DialogRules.h"
#include "common/misc/CxDebugUtil.h"

using namespace qb::ui;

namespace {
constexpr int kWidth = 460;
}

TfmDebug::TfmDebug(QWidget* owner, const TfmDebugBinding& binding)
    : Form(owner, "fmDebug", "Quellbright Debug Log Options", Border::Dialog), m_binding(binding) {
    SetPosition(Position::ScreenCenter);
    QWidget* c = Client();
    qb::forms::Banner banner = qb::forms::MakeBanner(c, kWidth, true);
    imgText = banner.imgText;
    imgLogo = banner.imgLogo;

    int y = qb::forms::kBannerHeight + 12;
    cbEnable = new CheckBox(c, "cbEnable", "Enable Debug Log");
    cbEnable->setGeometry(16, y, 300, 22);
    y += 32;
    auto* level = new Label(c, "lblLevel", "Set Debug Level:");
    level->move(16, y + 4);
    cbxLevel = new ComboBox(c, "cbxLevel");
    cbxLevel->setGeometry(128, y, kWidth - 128 - 16, 24);
    y += 36;

    gbDebug = new qb::forms::LogInfoGroup(c, kWidth - 24, nullptr);
    gbDebug->move(12, y);
    // The group's controls are also reachable through the dialog's own members; both names point
    // to the same objects.
    edtFolder = gbDebug->edtFolder;
    btnFolder = gbDebug->btnFolder;
    edtFile = gbDebug->edtFile;
    btnFile = gbDebug->btnFile;
    y += gbDebug->height() + 14;

    btnOK = new Button(c, "btnOK", "&OK");
    btnOK->setGeometry(kWidth - 204, y, 90, 26);
    btnOK->onClick = [this] { btnOKClick(); };
    btnCancel = new Button(c, "btnCancel", "&Cancel");
    btnCancel->setGeometry(kWidth - 102, y, 90, 26);
    btnCancel->SetModalResult(mrCancel);
    SetDefaultButton(btnOK);
    SetCancelButton(btnCancel);
    SetClientSize(kWidth, y + 38);

    onCreate = [this] { FormCreate(); };
}

void TfmDebug::FormCreate() { UpdateData(false); }

bool TfmDebug::UpdateData(bool store) {
    if (!store) {
        gbDebug->Fill();
        if (m_binding.enableDebug) cbEnable->SetChecked(*m_binding.enableDebug != 0);
        // Both FormCreate and ShowDebugDialog fill the dialog. Clearing first keeps the levels
        // from being listed twice.
        cbxLevel->ClearItems();
        for (const qb::core::DebugLevelItem& item : qb::core::kDebugLevels) cbxLevel->AddItem(item.text, item.value);
        // The stored value is a level, not a list position, so it is translated here and back
        // again on store. Without a bound level setting, level 3 is selected.
        cbxLevel->SetItemIndex(qb::core::DebugLevelIndex(m_binding.logLevel ? *m_binding.logLevel : 3));
        return true;
    }
    bool on = cbEnable->Checked();
    int32_t level = qb::core::DebugLevelOfIndex(cbxLevel->ItemIndex());
    // Either setting may be unbound. The log below still gets the values from the controls, so the
    // choice then holds for the running log without being stored.
    if (m_binding.enableDebug) *m_binding.enableDebug = on ? 1 : 0;
    if (m_binding.logLevel) *m_binding.logLevel = level;
    CxDebugUtil& log = GetDebugUtil();
    log.EnableDebug(on);
    log.SetDebugLevel(level);
    return true;
}

void TfmDebug::btnOKClick() {
    if (UpdateData(true)) SetModalResult(mrOk);
}

// The dialog lives just for this call. Its results are already in the bound settings when it is
// deleted, so callers need nothing but the modal result.
int ShowDebugDialog(QWidget* owner, const TfmDebugBinding& binding) {
    auto* dialog = new TfmDebug(owner, binding);
    dialog->UpdateData(false);
    const int result = dialog->ShowModal();
    delete dialog;
    return result;
}
