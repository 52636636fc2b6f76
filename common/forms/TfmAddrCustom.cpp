/*
 * Edits nine numbers in an array the caller owns, through one drop-down list for each. The
 * constructor builds the lists empty; SetData keeps the array pointer and fills them, and OK
 * writes the choices straight back into that array before it calls the host. Cancel skips the
 * writing, so the array stays as it was. The array has to stay valid until the dialog has closed.
 */
#include "common/forms/TfmAddrCustom.h"

#include <string>

#include "common/forms/core/AppHost.h"
#include "common/palm/PalmComm.h"

using namespace qb::ui;

namespace {
constexpr int kWidth = 380;
// Palm Desktop 4.1.2 brought Custom 5 to Custom 9.
constexpr int32_t kNinePalmCustomFields = 40102;
}  // namespace

TfmAddrCustom::TfmAddrCustom(QWidget* owner, int32_t olMode, PropertyNameFn propertyName)
    : Form(owner, "fmAddrCustom", "Setup contact custom fields mapping", Border::Dialog),
      m_olMode(olMode),
      m_propertyName(propertyName) {
    SetPosition(Position::OwnerCenter);
    QWidget* c = Client();
    gbCustom = new GroupBox(c, "gbCustom", "Contact Custom Fields Mapping  Setup ");
    for (int i = 0; i < kFields; ++i) {
        std::string n = std::to_string(i + 1);
        auto* label = new Label(gbCustom, ("lblCustom" + n).c_str(), ("Custom " + n + ":").c_str());
        label->move(16, 28 + i * 30);
        cbCustom[i] = new ComboBox(gbCustom, ("cbCustom" + n).c_str());
        cbCustom[i]->setGeometry(96, 24 + i * 30, kWidth - 24 - 96 - 16, 24);
    }
    int groupHeight = 24 + kFields * 30 + 8;
    gbCustom->setGeometry(12, 12, kWidth - 24, groupHeight);
    int y = 12 + groupHeight + 14;
    btnOK = new Button(c, "btnOK", "&OK");
    btnOK->setGeometry(kWidth - 204, y, 90, 26);
    btnOK->onClick = [this] { btnOKClick(); };
    btnCancel = new Button(c, "btnCancel", "&Cancel");
    btnCancel->setGeometry(kWidth - 102, y, 90, 26);
    btnCancel->SetModalResult(mrCancel);
    SetDefaultButton(btnOK);
    SetCancelButton(btnCancel);
    // Runs after the lists exist, because it may disable some of them, and before SetData, because
    // it clears the array pointer.
    SetClientSize(kWidth, y + 38);
    // Created for one use: SetData follows at once, before the dialog shows.
    FormCreate();
}

void TfmAddrCustom::FormCreate() {
    // A signed comparison: no Palm Desktop (-1) counts as an old one.
    if (GetPalmDesktopVersion() < kNinePalmCustomFields) {
        // Index 4 is Custom 5, so Custom 5 to Custom 9 are disabled. They are still filled and
        // still stored on OK, which writes their old values back.
        for (int i = 4; i < kFields; ++i) SetEnabled(cbCustom[i], false);
    }
    m_ids = nullptr;
}

bool TfmAddrCustom::SetData(int32_t* ids) {
    if (!ids) return false;
    m_ids = ids;
    UpdateData(false);
    return true;
}

void TfmAddrCustom::FillCombo(ComboBox* combo, int32_t value) {
    if (!combo) return;
    combo->ClearItems();
    if (m_olMode == 1 && m_propertyName) {
        // The bound is inclusive: 81 items, carrying the values 4 to 84. A number without a name
        // still gets an item with empty text, so item index and property number stay equal.
        for (uint32_t n = 0; n <= kLastProperty; ++n) {
            const char* name = m_propertyName(n);
            combo->AddItem(name ? name : "", static_cast<intptr_t>(n) + 4);
        }
    }
    // A value that no item carries, such as the 0 of an entry not yet chosen, leaves the list
    // without a selection; GetComboValue then returns false on OK and the entry keeps its value.
    int selected = -1;
    for (int i = 0; i < combo->Count(); ++i) {
        if (combo->ItemObject(i) == value) {
            selected = i;
            break;
        }
    }
    combo->SetItemIndex(selected);
}

bool TfmAddrCustom::GetComboValue(const ComboBox* combo, int32_t* value) const {
    if (!combo || combo->ItemIndex() < 0) return false;
    if (value) *value = static_cast<int32_t>(combo->ItemObject(combo->ItemIndex()));
    return true;
}

bool TfmAddrCustom::UpdateData(bool store) {
    if (!m_ids) return false;
    for (int i = 0; i < kFields; ++i) {
        if (!store) FillCombo(cbCustom[i], m_ids[i]);
        else GetComboValue(cbCustom[i], &m_ids[i]);
    }
    return true;
}

void TfmAddrCustom::btnOKClick() {
    // Without an array the dialog stays open. The host is called after the store, when the new
    // numbers are already in the array.
    if (!UpdateData(true)) return;
    if (qb::core::AppHost* host = qb::core::GetAppHost()) host->ApplyFieldMapping();
    SetModalResult(mrOk);
}
