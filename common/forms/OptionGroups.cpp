/*
 * Moves option values between the settings and the controls of the dialog blocks. UpdateData fills
 * the controls when store is false and writes the settings when it is true, noting changed data
 * types in the StorePass. OptionTabs passes the same call on to the columns of blocks on its tabs.
 * Clicks only change the controls until the next store, but the custom-field dialog is handed the
 * settings' id array directly.
 */
#include "common/forms/OptionGroups.h"

#include <algorithm>
#include <memory>

#include "common/forms/core/AppHost.h"
#include "platform/ui/Form.h"
#include "platform/ui/Prompts.h"

namespace qb::forms {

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

// One row per page. The row index is also the data type's index in the binding and its bit in
// inputTabs, so the rows must keep the order of Addr, Date, Task and Note.
struct FilePage {
    const char* caption;
    const char* box;
    const char* boxCaption;
    const char* edit;
    const char* browse;
};
const FilePage kFilePages[4] = {
    {"Contacts", "cbAddrFile", "Open Palm Desktop Contacts by File Name:", "edtAddrFile", "btnAddrBrowse"},
    {"Calendar", "cbDateFile", "Open Palm Desktop Calendar by File Name:", "edtDateFile", "btnDateBrowse"},
    {"Tasks", "cbTodoFile", "Open Palm Desktop Tasks by File Name:", "edtTodoFile", "btnTodoBrowse"},
    {"Notes", "cbMemoFile", "Open Palm Desktop Memos by File Name:", "edtMemoFile", "btnMemoBrowse"},
};

}  // namespace

PalmFileGroup::PalmFileGroup(QWidget* parent, int width, const PalmFileBinding& binding, const PalmFileConfig& config)
    : Block(parent, config.name), m_binding(binding), m_config(config) {
    const int pageWidth = width - 8;
    for (int i = 0; i < 4; ++i) {
        const FilePage& s = kFilePages[i];
        TabSheet* page = AddPage(config.tabName[i], s.caption);
        cbFile[i] = new CheckBox(page, s.box, s.boxCaption);
        cbFile[i]->setGeometry(12, 10, pageWidth - 24, 22);
        cbFile[i]->onClick = [this, i] { FileBoxClick(i); };
        edtFile[i] = new Edit(page, s.edit);
        edtFile[i]->SetMaxLength(kMaxFileName);
        edtFile[i]->setGeometry(30, 36, pageWidth - 30 - 52, 22);
        btnBrowse[i] = new Button(page, s.browse, "...");
        btnBrowse[i]->setGeometry(pageWidth - 46, 36, 28, 22);
        // BrowseFile counts types from 1 while FileBoxClick counts from 0: the notes page, i = 3,
        // browses with type 4.
        btnBrowse[i]->onClick = [this, i] { BrowseFile(i + 1); };
        // Disabling the sheet greys its children too, and FileBoxClick can still switch them
        // without opening them to input. With inputTabs 0x5, bits 0 and 2 are set, so contacts and
        // tasks take input.
        if (!(config.inputTabs & (1u << i))) page->setEnabled(false);
    }
    TabSheet* addr = Page(Addr);
    if (config.addrSwap) {
        cbAddrSwap = new CheckBox(addr, "cbAddrSwap", "Swap Last Name and First Name");
        cbAddrSwap->setGeometry(12, 68, pageWidth - 24, 22);
    }
    if (config.customFields) {
        cbCustom = new CheckBox(addr, "cbCustom", "Enable Custom Fields Mapping");
        cbCustom->setGeometry(12, 96, 240, 22);
        cbCustom->onClick = [this] { cbCustomClick(); };
        btnAddrCustom = new Button(addr, "btnAddrCustom", "&Setup Now");
        btnAddrCustom->setGeometry(260, 94, 100, 26);
        btnAddrCustom->onClick = [this] { btnAddrCustomClick(); };
    }
    resize(width, 160);
    SetActivePageIndex(0);
}

// The helper skips a missing control or setting, which lets programs bind only part of the block.
// A stored switch is 1 or 0, while any value other than 0 fills as ticked.
bool PalmFileGroup::UpdateData(bool store, StorePass& pass) {
    const PalmFileBinding& b = m_binding;
    auto box = [store](CheckBox* cb, uint8_t* setting) {
        if (!cb || !setting) return;
        if (store) *setting = cb->Checked() ? 1 : 0;
        else cb->SetChecked(*setting != 0);
    };
    if (!store) {
        for (int i = 0; i < 4; ++i) {
            if (b.fileName[i]) edtFile[i]->SetText(b.fileName[i].Text().c_str());
            box(cbFile[i], b.useFile[i]);
            // Called here so that the edit and button match the box, even where no switch is
            // bound.
            FileBoxClick(i);
        }
        box(cbAddrSwap, b.addrSwapName);
        box(cbCustom, b.useCustomFields);
        cbCustomClick();
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        // A true result marks this data type as changed. The settings are compared and written in
        // the same call, so the type is marked here or not at all.
        if (qb::core::StoreFileChoice(cbFile[i]->Checked(), edtFile[i]->Text(), b.useFile[i], b.fileName[i]))
            pass.SetChanged(i);
    }
    box(cbAddrSwap, b.addrSwapName);
    if (cbCustom) {
        box(cbCustom, b.useCustomFields);
        // This runs at each store with the box clear, not just when it was unticked. The ids are
        // zeroed before the host applies the field mapping; a ticked box leaves them as they are.
        if (!cbCustom->Checked()) {
            if (b.customFieldIDs) {
                for (int i = 0; i < TfmAddrCustom::kFields; ++i) b.customFieldIDs[i] = 0;
            }
            if (qb::core::AppHost* host = qb::core::GetAppHost()) host->ApplyFieldMapping();
        }
    }
    return true;
}

void PalmFileGroup::FileBoxClick(int type) {
    if (type < 0 || type >= 4) return;
    bool on = cbFile[type]->Checked();
    SetEnabled(edtFile[type], on);
    SetEnabled(btnBrowse[type], on);
}

void PalmFileGroup::cbCustomClick() {
    if (cbCustom) SetEnabled(btnAddrCustom, cbCustom->Checked());
}

bool PalmFileGroup::ChooseFile(int type, std::string* path) {
    // Types run from 1 to 4 here, so type 1 reads title 0. On a refused type the path is left
    // untouched.
    if (type < 1 || type > 4 || !path) return false;
    FileRequest request;
    request.owner = window();
    request.title = kFileTitle[type - 1];
    request.filters = {{"Palm Desktop 4.x Database File(*.dat)", "*.dat"},
                       {"Palm Desktop 6.x Database File(*.mdb)", "*.mdb"}};
    if (m_config.allFilesFilter) request.filters.push_back({"All Files(*.*)", "*.*"});
    request.filterIndex = 1;
    request.mustExist = true;
    request.maxPath = 259;
    return qb::ui::ChooseFile(request, path);
}

// The chosen path reaches the edit only after passing the test, and the settings only at the next
// store. A cancelled or rejected choice leaves the edit's text as it was.
void PalmFileGroup::BrowseFile(int type) {
    std::string path;
    if (!ChooseFile(type, &path)) return;
    const int i = type - 1;
    const auto& check = m_config.checkFileType[i];
    if (check && check(path.c_str()) == 255) {
        MessageBox(window(), kInvalidFile[i], "Error", MB_OK | MB_ICONERROR);
        edtFile[i]->setFocus();
        return;
    }
    edtFile[i]->SetText(path.c_str());
}

void PalmFileGroup::btnAddrCustomClick() {
    // The mode is read at each click, so a change made since the dialog opened counts; with no
    // mode bound, 0 is passed.
    auto dlg = std::make_unique<TfmAddrCustom>(window(), m_binding.olMode ? *m_binding.olMode : 0,
                                               m_config.propertyName);
    dlg->SetData(m_binding.customFieldIDs);
    dlg->ShowModal();
}

OptionTabs::OptionTabs(QWidget* parent, const char* name, int width) : Block(parent, name) { resize(width, 40); }

TabSheet* OptionTabs::AddTab(const char* name, const char* caption) {
    TabSheet* sheet = AddPage(name, caption);
    m_tabs.push_back({sheet, {}});
    Arrange();
    return sheet;
}

// The sheet must come from AddTab. A block added for another sheet joins no column and is neither
// filled nor stored here.
void OptionTabs::Add(TabSheet* tab, SetupBlock* block) {
    for (Tab& t : m_tabs) {
        if (t.sheet == tab) t.column.AddBlock(block);
    }
    Arrange();
}

void OptionTabs::SetTabInput(TabSheet* tab, bool on) {
    if (tab) tab->setEnabled(on);
}

// Asks only up to the tab's parent, so a tab switched on still counts as taking input while the
// whole page control is disabled. A null tab gives false.
bool OptionTabs::TabInput(const TabSheet* tab) const { return tab && tab->isEnabledTo(tab->parentWidget()); }

// The first column to return false ends the pass: later tabs are not reached, and what earlier
// tabs stored stays stored.
bool OptionTabs::UpdateData(bool store, StorePass& pass) {
    for (Tab& t : m_tabs) {
        if (!t.column.UpdateData(store, pass)) return false;
    }
    return true;
}

void OptionTabs::Arrange() {
    int height = 0;
    // Each column is arranged again, not just the tallest, because this call also places its
    // blocks. If the largest result is 200, height becomes 208 and the control 240.
    for (Tab& t : m_tabs) height = std::max(height, t.column.Arrange(8, 8, BlockWidth(), 8) + 8);
    // The tab row above the tallest page.
    resize(width(), height + 32);
}

}  // namespace qb::forms
