/*
 * Builds an options dialog from a config that decides which blocks exist, and moves values between
 * its controls and the settings its binding points at. The constructor stacks the general section,
 * then the optional login and Palm file blocks, and adds the buttons before the first Arrange.
 * UpdateData(false) fills the controls and UpdateData(true) writes them back; OK runs the latter
 * before it closes the dialog.
 */
#include "common/forms/TfmOption.h"

#include "platform/ui/Prompts.h"

using namespace qb::ui;

TfmOption::TfmOption(QWidget* owner, const TfmOptionBinding& binding, const TfmOptionConfig& config)
    : Form(owner, "fmOption", "Quellbright Options ...", Border::Dialog), m_binding(binding), m_config(config) {
    SetPosition(Position::OwnerCenter);
    QWidget* c = Client();
    m_sections.Add(MakeGeneralSection(c));
    if (config.googleLogin) {
        gbLogin = new qb::forms::GoogleLoginGroup(c, SectionWidth(), binding.login);
        // Goes to m_sections directly, not through the form's own AddBlock: that one calls
        // Arrange, which places btnOK and btnCancel, and they are not made yet.
        m_sections.AddBlock(gbLogin);
    }
    if (config.actLogin) {
        qb::forms::ACTLoginConfig act;
        act.userName = "User";
        act.padLink = false;
        act.opportunities = true;
        gbACTLogin = new qb::forms::ACTLoginGroup(c, SectionWidth(), binding.actLogin, act);
        m_sections.AddBlock(gbACTLogin);
    }
    if (config.palmFiles) {
        qb::forms::PalmFileConfig look;
        look.addrSwap = config.addrSwap;
        look.customFields = config.customFields;
        for (int t = 0; t < 4; ++t) look.checkFileType[t] = config.checkFileType[t];
        look.propertyName = config.propertyName;
        pcFiles = new qb::forms::PalmFileGroup(c, SectionWidth(), binding, look);
        m_sections.AddBlock(pcFiles);
        // The form's own fields become aliases of the group's controls. The order address, date,
        // to-do, memo has to match the group's indexes 0 to 3, the same ones ChooseFile and
        // m_bChanged use.
        CheckBox** boxes[4] = {&cbAddrFile, &cbDateFile, &cbTodoFile, &cbMemoFile};
        Edit** edits[4] = {&edtAddrFile, &edtDateFile, &edtTodoFile, &edtMemoFile};
        Button** buttons[4] = {&btnAddrBrowse, &btnDateBrowse, &btnTodoBrowse, &btnMemoBrowse};
        for (int t = 0; t < 4; ++t) {
            *boxes[t] = pcFiles->cbFile[t];
            *edits[t] = pcFiles->edtFile[t];
            *buttons[t] = pcFiles->btnBrowse[t];
        }
        cbAddrSwap = pcFiles->cbAddrSwap;
        cbCustom = pcFiles->cbCustom;
        btnAddrCustom = pcFiles->btnAddrCustom;
    }

    btnOK = new Button(c, "btnOK", "OK");
    // OK gets no modal result here, unlike Cancel, because the click has to store the settings
    // before the dialog may close.
    btnOK->onClick = [this] { btnOKClick(); };
    btnCancel = new Button(c, "btnCancel", "Cancel");
    btnCancel->SetModalResult(mrCancel);
    SetDefaultButton(btnOK);
    SetCancelButton(btnCancel);
    Arrange();

    onCreate = [this] { FormCreate(); };
}

// For blocks added after construction; the new layout moves the buttons down and resizes the
// window.
void TfmOption::AddBlock(qb::forms::SetupBlock* block) {
    m_sections.AddBlock(block);
    Arrange();
}

qb::forms::OptionTabs* TfmOption::AddTabs(const char* name) {
    auto* tabs = new qb::forms::OptionTabs(Body(), name, BlockWidth());
    AddBlock(tabs);
    return tabs;
}

// Stacks the rows by a running y, so an optional box that is left out leaves no gap: the section
// is 158 high without both and 206 with both, 24 for each.
QWidget* TfmOption::MakeGeneralSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("pnlGeneral"));
    int w = SectionWidth();
    int y = 0;
    cbShowWizard = new CheckBox(section, "cbShowWizard", "Show Quellbright Wizard at startup.");
    cbShowWizard->setGeometry(4, y, w - 8, 22);
    y += 24;
    if (m_config.subFolder) {
        cbSubFolder = new CheckBox(section, "cbSubFolder", m_config.subFolderCaption);
        cbSubFolder->setGeometry(4, y, w - 8, 22);
        y += 24;
    }
    if (m_config.catMapping) {
        cbCatMapping = new CheckBox(section, "cbCatMapping", "Enable Palm Desktop / Outlook Category Mapping");
        cbCatMapping->setGeometry(4, y, w - 8, 22);
        y += 24;
    }
    cbShowColor = new CheckBox(section, "cbShowColor", "Show records in different colors");
    cbShowColor->setGeometry(4, y, w - 8, 22);
    y += 26;
    struct ColourSpec {
        const char* label;
        const char* name;
        Panel** panel;
        void (TfmOption::*click)();
    };
    const ColourSpec colours[3] = {
        {"Same records:", "pnlSameColor", &pnlSameColor, &TfmOption::pnlSameColorClick},
        {"Different records:", "pnlDiffColor", &pnlDiffColor, &TfmOption::pnlDiffColorClick},
        {"New records:", "pnlNewColor", &pnlNewColor, &TfmOption::pnlNewColorClick},
    };
    // Label and panel pairs side by side.
    int x = 20;
    for (int i = 0; i < 3; ++i) {
        // Skips the "pnl" prefix to name the label after its panel: "pnlSameColor" gives
        // "lblSameColor".
        auto* label = new Label(section, (std::string("lbl") + (colours[i].name + 3)).c_str(), colours[i].label);
        label->move(x, y + 3);
        Panel* panel = new Panel(section, colours[i].name);
        panel->SetBevel(Panel::Bevel::Lowered);
        panel->setGeometry(label->x() + label->width() + 8, y, 32, 20);
        panel->setCursor(Qt::PointingHandCursor);
        // Copied out because the handler outlives the local colours table.
        auto click = colours[i].click;
        panel->onClick = [this, click] { (this->*click)(); };
        *colours[i].panel = panel;
        // Qt's right() is x + width - 1, so the next label starts 21 pixels after the panel.
        x = panel->geometry().right() + 22;
    }
    y += 30;
    gbConflict = new GroupBox(section, "gbConflict", " How to handle conflict records");
    gbConflict->setGeometry(0, y, w, 78);
    for (int i = 0; i < 4; ++i) {
        const TfmOptionConflictRadio& r = m_config.conflict[i];
        auto* radio = new RadioButton(gbConflict, r.name, r.caption);
        // Two columns, filled row by row: radio 3 lands in the right column of the second row, at
        // x = 16 + w / 2 and y = 48.
        radio->setGeometry(16 + (i % 2) * (w / 2), 24 + (i / 2) * 24, w / 2 - 24, 22);
        // Slots go by action code, not by position, so the config can show the choices in any
        // order while load and store still find them.
        if (r.action >= 0 && r.action < 4) rbtnAction[r.action] = radio;
    }
    y += 78;
    section->resize(w, y);
    return section;
}

// Buttons end 12 from the right edge with 12 between them; the 38 below y is their height of 26
// plus a margin of 12.
void TfmOption::Arrange() {
    int y = m_sections.Arrange(12, 12, SectionWidth(), 10) + 14;
    const int width = m_config.width;
    btnOK->setGeometry(width - 204, y, 90, 26);
    btnCancel->setGeometry(width - 102, y, 90, 26);
    SetClientSize(width, y + 38);
}

// Change flags start clear each time the form is created; UpdateData only ever sets them.
void TfmOption::FormCreate() {
    for (bool& changed : m_bChanged) changed = false;
    Arrange();
}

// One routine for both directions keeps load and store on the same pairs of control and setting. A
// pair with either half null is skipped, which covers boxes the config left out.
void TfmOption::UpdateGeneral(bool store) {
    const TfmOptionBinding& b = m_binding;
    auto box = [store](CheckBox* cb, uint8_t* setting) {
        if (!cb || !setting) return;
        if (store) *setting = cb->Checked() ? 1 : 0;
        else cb->SetChecked(*setting != 0);
    };
    auto colour = [store](Panel* panel, int32_t* setting) {
        if (!panel || !setting) return;
        if (store) *setting = static_cast<int32_t>(panel->Colour());
        else panel->SetColour(static_cast<COLORREF>(*setting));
    };
    box(cbShowWizard, b.showWizard);
    box(cbShowColor, b.showColor);
    colour(pnlSameColor, b.sameColor);
    colour(pnlDiffColor, b.diffColor);
    colour(pnlNewColor, b.newColor);
    box(cbCatMapping, b.enableCat);
    box(cbSubFolder, b.subFolder);
    if (!store) {
        if (b.confAction) {
            RadioButton* radio = rbtnAction[qb::core::ShownConflictAction(*b.confAction)];
            if (radio) radio->SetChecked(true);
        }
        return;
    }
    // Stays 0 when no radio is checked, so action 0 is stored then.
    int32_t chosen = 0;
    for (int action = 0; action < 4; ++action) {
        if (rbtnAction[action] && rbtnAction[action]->Checked()) chosen = action;
    }
    qb::core::StoreConflictAction(chosen, b.confAction, b.actionAlways);
}

bool TfmOption::UpdateData(bool store) {
    UpdateGeneral(store);
    qb::forms::StorePass pass(this);
    m_sections.UpdateData(store, pass);
    // Adds the pass's changes to the flags by data type; a later pass without changes leaves an
    // earlier flag set.
    for (int t = 0; t < 4; ++t) {
        if (pass.Changed(t)) m_bChanged[t] = true;
    }
    return true;
}

void TfmOption::btnOKClick() {
    if (UpdateData(true)) SetModalResult(mrOk);
}

// Changes only the panel; the setting follows when OK stores it, so Cancel drops the choice.
void TfmOption::PickColour(Panel* panel) {
    if (!panel) return;
    COLORREF c = panel->Colour();
    if (ChooseColour(this, &c)) panel->SetColour(c);
}

// Returns false without the Palm file block, before the group is touched.
bool TfmOption::ChooseFile(int type, std::string* path) { return pcFiles && pcFiles->ChooseFile(type, path); }
