#include "common/forms/TfmOption.h"

#include <memory>

#include "common/forms/core/AppHost.h"
#include "platform/ui/Prompts.h"

using namespace qb::ui;

namespace {

// The longest file name a settings slot holds.
constexpr int kMaxFileName = 255;

const char* const kFileTitle[4] = {
    "Open Palm Desktop Contacts data file",
    "Open Palm Desktop Calendar data file",
    "Open Palm Desktop Task data file",
    "Open Palm Desktop Memos data file",
};
const char* const kInvalidFile[4] = {
    "Invalid Palm Desktop contacts database file, please try another one.",
    "Invalid Palm Desktop calendar database file, please try another one.",
    "Invalid Palm Desktop task database file, please try another one.",
    "Invalid Palm Desktop memo database file, please try another one.",
};

}  // namespace

TfmOption::TfmOption(QWidget* owner, const TfmOptionBinding& binding, const TfmOptionConfig& config)
    : Form(owner, "fmOption", "Quellbright Options ...", Border::Dialog), m_binding(binding), m_config(config) {
    SetPosition(Position::OwnerCenter);
    QWidget* c = Client();
    m_sections.Add(MakeGeneralSection(c));
    if (config.googleLogin) {
        gbLogin = new qb::forms::GoogleLoginGroup(c, SectionWidth(), "Save Email", "Save Password");
        m_sections.Add(gbLogin);
    }
    if (config.actLogin) {
        gbACTLogin = new qb::forms::ACTLoginGroup(c, SectionWidth(), "edtUser", false, true);
        m_sections.Add(gbACTLogin);
    }
    if (config.palmFiles) m_sections.Add(MakeFilePages(c));

    btnOK = new Button(c, "btnOK", "OK");
    btnOK->onClick = [this] { btnOKClick(); };
    btnCancel = new Button(c, "btnCancel", "Cancel");
    btnCancel->SetModalResult(mrCancel);
    SetDefaultButton(btnOK);
    SetCancelButton(btnCancel);
    Arrange();

    onCreate = [this] { FormCreate(); };
}

QWidget* TfmOption::MakeGeneralSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("pnlGeneral"));
    int w = SectionWidth();
    int y = 0;
    cbShowWizard = new CheckBox(section, "cbShowWizard", "Show Quellbright Wizard at startup.");
    cbShowWizard->setGeometry(4, y, w - 8, 22);
    y += 24;
    if (m_config.subFolder) {
        cbSubFolder = new CheckBox(section, "cbSubFolder", "Sync Outlook Sub-Folders");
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
        auto* label = new Label(section, (std::string("lbl") + (colours[i].name + 3)).c_str(), colours[i].label);
        label->move(x, y + 3);
        Panel* panel = new Panel(section, colours[i].name);
        panel->SetBevel(Panel::Bevel::Lowered);
        panel->setGeometry(label->x() + label->width() + 8, y, 32, 20);
        panel->setCursor(Qt::PointingHandCursor);
        auto click = colours[i].click;
        panel->onClick = [this, click] { (this->*click)(); };
        *colours[i].panel = panel;
        x = panel->geometry().right() + 22;
    }
    y += 30;
    gbConflict = new GroupBox(section, "gbConflict", " How to handle conflict records");
    gbConflict->setGeometry(0, y, w, 78);
    for (int i = 0; i < 4; ++i) {
        const TfmOptionConflictRadio& r = m_config.conflict[i];
        auto* radio = new RadioButton(gbConflict, r.name, r.caption);
        radio->setGeometry(16 + (i % 2) * (w / 2), 24 + (i / 2) * 24, w / 2 - 24, 22);
        if (r.action >= 0 && r.action < 4) rbtnAction[r.action] = radio;
    }
    y += 78;
    section->resize(w, y);
    return section;
}

QWidget* TfmOption::MakeFilePages(QWidget* parent) {
    int w = SectionWidth();
    pcFiles = new PageControl(parent, "pcFiles");
    struct PageSpec {
        const char* page;
        const char* caption;
        const char* box;
        const char* boxCaption;
        const char* edit;
        const char* browse;
        void (TfmOption::*boxClick)();
        void (TfmOption::*browseClick)();
    };
    const PageSpec pages[4] = {
        {"tsAddr", "Contacts", "cbAddrFile", "Open Palm Desktop Contacts by File Name:", "edtAddrFile",
         "btnAddrBrowse", &TfmOption::cbAddrFileClick, &TfmOption::btnAddrBrowseClick},
        {"tsDate", "Calendar", "cbDateFile", "Open Palm Desktop Calendar by File Name:", "edtDateFile",
         "btnDateBrowse", &TfmOption::cbDateFileClick, &TfmOption::btnDateBrowseClick},
        {"tsTask", "Tasks", "cbTodoFile", "Open Palm Desktop Tasks by File Name:", "edtTodoFile", "btnTodoBrowse",
         &TfmOption::cbTodoFileClick, &TfmOption::btnTodoBrowseClick},
        {"tsNote", "Notes", "cbMemoFile", "Open Palm Desktop Memos by File Name:", "edtMemoFile", "btnMemoBrowse",
         &TfmOption::cbMemoFileClick, &TfmOption::btnMemoBrowseClick},
    };
    int pageWidth = w - 8;
    for (int i = 0; i < 4; ++i) {
        const PageSpec& s = pages[i];
        TabSheet* page = pcFiles->AddPage(s.page, s.caption);
        m_fileBox[i] = new CheckBox(page, s.box, s.boxCaption);
        m_fileBox[i]->setGeometry(12, 10, pageWidth - 24, 22);
        auto boxClick = s.boxClick;
        m_fileBox[i]->onClick = [this, boxClick] { (this->*boxClick)(); };
        m_fileEdit[i] = new Edit(page, s.edit);
        m_fileEdit[i]->SetMaxLength(kMaxFileName);
        m_fileEdit[i]->setGeometry(30, 36, pageWidth - 30 - 52, 22);
        m_fileBrowse[i] = new Button(page, s.browse, "...");
        m_fileBrowse[i]->setGeometry(pageWidth - 46, 36, 28, 22);
        auto browseClick = s.browseClick;
        m_fileBrowse[i]->onClick = [this, browseClick] { (this->*browseClick)(); };
    }
    cbAddrFile = m_fileBox[Addr];
    edtAddrFile = m_fileEdit[Addr];
    btnAddrBrowse = m_fileBrowse[Addr];
    cbDateFile = m_fileBox[Date];
    edtDateFile = m_fileEdit[Date];
    btnDateBrowse = m_fileBrowse[Date];
    cbTodoFile = m_fileBox[Task];
    edtTodoFile = m_fileEdit[Task];
    btnTodoBrowse = m_fileBrowse[Task];
    cbMemoFile = m_fileBox[Note];
    edtMemoFile = m_fileEdit[Note];
    btnMemoBrowse = m_fileBrowse[Note];

    TabSheet* addr = pcFiles->Page(Addr);
    if (m_config.addrSwap) {
        cbAddrSwap = new CheckBox(addr, "cbAddrSwap", "Swap Last Name and First Name");
        cbAddrSwap->setGeometry(12, 68, pageWidth - 24, 22);
    }
    if (m_config.customFields) {
        cbCustom = new CheckBox(addr, "cbCustom", "Enable Custom Fields Mapping");
        cbCustom->setGeometry(12, 96, 240, 22);
        cbCustom->onClick = [this] { cbCustomClick(); };
        btnAddrCustom = new Button(addr, "btnAddrCustom", "&Setup Now");
        btnAddrCustom->setGeometry(260, 94, 100, 26);
        btnAddrCustom->onClick = [this] { btnAddrCustomClick(); };
    }
    pcFiles->resize(w, 160);
    pcFiles->SetActivePageIndex(0);
    return pcFiles;
}

void TfmOption::Arrange() {
    int y = m_sections.Arrange(12, 12, SectionWidth(), 10) + 14;
    btnOK->setGeometry(kWidth - 204, y, 90, 26);
    btnCancel->setGeometry(kWidth - 102, y, 90, 26);
    SetClientSize(kWidth, y + 38);
}

void TfmOption::FormCreate() {
    for (bool& changed : m_bChanged) changed = false;
    Arrange();
}

bool TfmOption::UpdateData(bool store) {
    const TfmOptionBinding& b = m_binding;
    auto box = [](CheckBox* cb, uint8_t* setting, bool toSetting) {
        if (!cb || !setting) return;
        if (toSetting) *setting = cb->Checked() ? 1 : 0;
        else cb->SetChecked(*setting != 0);
    };
    auto colour = [](Panel* panel, int32_t* setting, bool toSetting) {
        if (!panel || !setting) return;
        if (toSetting) *setting = static_cast<int32_t>(panel->Colour());
        else panel->SetColour(static_cast<COLORREF>(*setting));
    };
    if (!store) {
        box(cbShowWizard, b.showWizard, false);
        box(cbShowColor, b.showColor, false);
        colour(pnlSameColor, b.sameColor, false);
        colour(pnlDiffColor, b.diffColor, false);
        colour(pnlNewColor, b.newColor, false);
        if (b.confAction) {
            RadioButton* radio = rbtnAction[qb::core::ShownConflictAction(*b.confAction)];
            if (radio) radio->SetChecked(true);
        }
        for (int i = 0; i < 4; ++i) {
            if (!m_fileBox[i]) continue;
            if (b.fileName[i]) m_fileEdit[i]->SetText(b.fileName[i].data);
            box(m_fileBox[i], b.useFile[i], false);
            FileBoxClick(i);
        }
        box(cbAddrSwap, b.addrSwapName, false);
        box(cbCustom, b.useCustomFields, false);
        if (cbCustom) cbCustomClick();
        box(cbCatMapping, b.enableCat, false);
        box(cbSubFolder, b.subFolder, false);
        if (gbLogin) gbLogin->Show(b.login);
        if (gbACTLogin) gbACTLogin->Show(b.actLogin);
        return true;
    }

    box(cbShowWizard, b.showWizard, true);
    box(cbShowColor, b.showColor, true);
    colour(pnlSameColor, b.sameColor, true);
    colour(pnlDiffColor, b.diffColor, true);
    colour(pnlNewColor, b.newColor, true);
    int32_t chosen = 0;
    for (int action = 0; action < 4; ++action) {
        if (rbtnAction[action] && rbtnAction[action]->Checked()) chosen = action;
    }
    qb::core::StoreConflictAction(chosen, b.confAction, b.actionAlways);
    for (int i = 0; i < 4; ++i) {
        if (!m_fileBox[i]) continue;
        if (qb::core::StoreFileChoice(m_fileBox[i]->Checked(), m_fileEdit[i]->Text(), b.useFile[i], b.fileName[i]))
            m_bChanged[i] = true;
    }
    box(cbAddrSwap, b.addrSwapName, true);
    if (cbCustom) {
        box(cbCustom, b.useCustomFields, true);
        if (!cbCustom->Checked()) {
            if (b.customFieldIDs) {
                for (int i = 0; i < TfmAddrCustom::kFields; ++i) b.customFieldIDs[i] = 0;
            }
            if (qb::core::AppHost* host = qb::core::GetAppHost()) host->ApplyFieldMapping();
        }
    }
    box(cbCatMapping, b.enableCat, true);
    box(cbSubFolder, b.subFolder, true);
    // Another account (or password) gives other data on every page.
    if (gbLogin && gbLogin->Store(b.login))
        for (bool& changed : m_bChanged) changed = true;
    if (gbACTLogin && gbACTLogin->Store(b.actLogin))
        for (bool& changed : m_bChanged) changed = true;
    return true;
}

void TfmOption::btnOKClick() {
    if (UpdateData(true)) SetModalResult(mrOk);
}

void TfmOption::FileBoxClick(int type) {
    if (type < 0 || type >= 4 || !m_fileBox[type]) return;
    bool on = m_fileBox[type]->Checked();
    SetEnabled(m_fileEdit[type], on);
    SetEnabled(m_fileBrowse[type], on);
}

void TfmOption::cbCustomClick() {
    if (cbCustom) SetEnabled(btnAddrCustom, cbCustom->Checked());
}

void TfmOption::PickColour(Panel* panel) {
    if (!panel) return;
    COLORREF c = panel->Colour();
    if (ChooseColour(this, &c)) panel->SetColour(c);
}

bool TfmOption::ChooseFile(int type, std::string* path) {
    if (type < 1 || type > 4 || !path) return false;
    FileRequest request;
    request.owner = this;
    request.title = kFileTitle[type - 1];
    request.filters = {{"Palm Desktop 4.x Database File(*.dat)", "*.dat"},
                       {"Palm Desktop 6.x Database File(*.mdb)", "*.mdb"},
                       {"All Files(*.*)", "*.*"}};
    request.filterIndex = 1;
    request.mustExist = true;
    request.maxPath = 259;
    return qb::ui::ChooseFile(request, path);
}

void TfmOption::BrowseFile(int type) {
    std::string path;
    if (!ChooseFile(type, &path)) return;
    int i = type - 1;
    const auto& check = m_config.checkFileType[i];
    if (check && check(path.c_str()) == 255) {
        MessageBox(this, kInvalidFile[i], "Error", MB_OK | MB_ICONERROR);
        if (m_fileEdit[i]) m_fileEdit[i]->setFocus();
        return;
    }
    if (m_fileEdit[i]) m_fileEdit[i]->SetText(path.c_str());
}

void TfmOption::btnAddrCustomClick() {
    auto dlg = std::make_unique<TfmAddrCustom>(this, m_binding.olMode ? *m_binding.olMode : 0, m_config.propertyName);
    dlg->SetData(m_binding.customFieldIDs);
    dlg->ShowModal();
}
