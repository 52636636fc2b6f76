/*
 * Edits up to nine custom field labels of one side straight in the settings arrays that the
 * configuration points to. SetSide must come first: it picks the entry, shows its texts and loads
 * its labels. UpdateData moves text both ways between edits and labels, and OK stores before it
 * closes the dialog. Until a side with labels is chosen, loading and storing do nothing.
 */
#include "common/forms/TfmCustomLabel.h"

#include <cstring>
#include <string>

#include "common/forms/core/FieldMapRules.h"

using namespace qb::ui;

namespace {
constexpr int kWidth = 720;
constexpr int kTopHeight = 76;
}  // namespace

TfmCustomLabel::TfmCustomLabel(QWidget* owner, TfmCustomLabelConfig config)
    : Form(owner, "fmCustomLabel", "Set Default Custom Label", Border::Dialog), m_config(std::move(config)) {
    SetPosition(Position::OwnerCenter);
    QWidget* c = Client();
    pTop = new Panel(c, "pTop");
    pTop->SetColour(RGB(255, 255, 255));
    pTop->setGeometry(0, 0, kWidth, kTopHeight);
    lblTitle = new Label(pTop, "lblTitle", "");
    lblTitle->SetBold(true);
    lblTitle->move(16, 10);
    lblLine1 = new Label(pTop, "lblLine1", "");
    lblLine1->move(24, 32);
    lblLine2 = new Label(pTop, "lblLine2",
                         "of the converted fields. Now we support up to 9 user defined fields in the synchronization.");
    lblLine2->move(24, 50);

    // The rows start at 76 + 14 = 90 and step by 30, so after nine of them y is 360. The buttons
    // then stand at 368 and the client area ends at 406.
    int y = kTopHeight + 14;
    for (int i = 0; i < kLabels; ++i) {
        std::string n = std::to_string(i + 1);
        lblCustom[i] = new Label(c, ("lblCustom" + n).c_str(), ("Custom " + n + ":").c_str());
        lblCustom[i]->move(40, y + 4);
        edtCustomLabel[i] = new Edit(c, ("edtCustomLabel" + n).c_str());
        edtCustomLabel[i]->setGeometry(130, y, 260, 22);
        y += 30;
    }
    y += 8;
    btnOK = new Button(c, "btnOK", "OK");
    btnOK->setGeometry(kWidth - 204, y, 90, 26);
    btnOK->onClick = [this] { btnOKClick(); };
    btnCancel = new Button(c, "btnCancel", "Cancel");
    btnCancel->setGeometry(kWidth - 102, y, 90, 26);
    btnCancel->SetModalResult(mrCancel);
    SetDefaultButton(btnOK);
    SetCancelButton(btnCancel);
    SetClientSize(kWidth, y + 38);
    onCreate = [this] { FormCreate(); };
}

const TfmCustomLabelSide* TfmCustomLabel::CurrentSide() const {
    if (m_side == 0) return nullptr;
    // An entry whose labels pointer is null counts as not configured, so UpdateData can index
    // labels without a test of its own.
    for (const TfmCustomLabelSide& s : m_config.sides) {
        if (s.side == m_side && s.labels) return &s;
    }
    return nullptr;
}

void TfmCustomLabel::SetSide(int side) {
    m_side = side;
    if (const TfmCustomLabelSide* s = CurrentSide()) {
        lblTitle->SetCaption(s->title.c_str());
        lblLine1->SetCaption(s->line1.c_str());
    }
    UpdateData(false);
}

void TfmCustomLabel::FormCreate() { UpdateData(false); }

bool TfmCustomLabel::UpdateData(bool store) {
    const TfmCustomLabelSide* s = CurrentSide();
    if (!s) return true;
    for (int i = 0; i < kLabels; ++i) {
        // The slot carries the array's size, 32 bytes, so neither the read nor the store needs to
        // trust a terminator. strnlen stops at the slot's end when a stored label fills it.
        qb::core::TextSlot slot(s->labels[i], sizeof s->labels[i]);
        if (!store) {
            edtCustomLabel[i]->SetText(std::string(slot.data, strnlen(slot.data, slot.size)).c_str());
        } else {
            qb::core::StoreCustomLabel(edtCustomLabel[i]->Text(), slot, m_config.emptyKeepsLabel);
        }
    }
    return true;
}

void TfmCustomLabel::btnOKClick() {
    if (UpdateData(true)) SetModalResult(mrOk);
}
