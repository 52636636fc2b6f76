// Blocks of the options dialogs: the Palm Desktop file choices (one tab per
// data type) and a page control whose tabs each hold blocks, where a tab can
// show its values without taking input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/forms/DialogParts.h"
#include "common/forms/TfmAddrCustom.h"
#include "common/forms/core/DialogRules.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

// The Palm Desktop file settings; a null member is neither shown nor stored.
struct PalmFileBinding {
    // UseAddrFile ... UseNoteFile and AddrFileName ... NoteFileName.
    uint8_t* useFile[4] = {};
    qb::core::TextSlot fileName[4];
    uint8_t* addrSwapName = nullptr;     // AddrSwapName
    uint8_t* useCustomFields = nullptr;  // UseCustomFields
    int32_t* customFieldIDs = nullptr;   // CustomFieldIDs (nine entries used)
    int32_t* olMode = nullptr;           // OLMode (read only)
};

struct PalmFileConfig {
    // The page control and its tabs (contacts, calendar, tasks, notes).
    const char* name = "pcFiles";
    const char* tabName[4] = {"tsAddr", "tsDate", "tsTask", "tsNote"};
    // The tabs that take input, one bit per data type (1 contacts, 2
    // calendar, 4 tasks, 8 notes); the others show their values disabled and
    // store them back unchanged.
    unsigned inputTabs = 0xF;
    // "All Files(*.*)" after the two Palm Desktop filters of the file chooser.
    bool allFilesFilter = true;
    bool addrSwap = true;      // "Swap Last Name and First Name"
    bool customFields = true;  // "Enable Custom Fields Mapping" with "&Setup Now"
    // Tests a chosen Palm Desktop file of each data type (contacts, calendar,
    // tasks, memos): the Palm Desktop facade's CheckFileType, 255 for a file
    // of no generation. Empty: every file is taken.
    std::function<uint8_t(const char* path)> checkFileType[4];
    // The Outlook contact property names of the custom-field dialog.
    PropertyNameFn propertyName = nullptr;
};

// Pages "Contacts", "Calendar", "Tasks", "Notes", each with "Open Palm
// Desktop ... by File Name:" (cbAddrFile, cbDateFile, cbTodoFile, cbMemoFile)
// enabling its edit and "..." (edtAddrFile, btnAddrBrowse and the like); the
// contacts page also has cbAddrSwap and the custom fields. Storing stores each
// switch, and a used file's changed name; a data type whose source changed
// (the switch, or the name of a used file) is to be loaded again.
class PalmFileGroup : public Block<qb::ui::PageControl> {
public:
    enum { Addr = 0, Date = 1, Task = 2, Note = 3 };

    PalmFileGroup(QWidget* parent, int width, const PalmFileBinding& binding, const PalmFileConfig& config = {});
    bool UpdateData(bool store, StorePass& pass) override;

    // The open-file dialog for a Palm Desktop file of type 1 contacts, 2
    // calendar, 3 tasks, 4 memos; false for another type, no output or when
    // the user cancels.
    bool ChooseFile(int type, std::string* path);
    // The box of a data type enables or disables its edit and button.
    void FileBoxClick(int type);
    // Chooses a file of type 1-4, tests it and puts it into the edit, or
    // says it cannot be read and puts the focus into the edit.
    void BrowseFile(int type);
    void cbCustomClick();
    void btnAddrCustomClick();

    qb::ui::CheckBox* cbFile[4] = {};
    qb::ui::Edit* edtFile[4] = {};
    qb::ui::Button* btnBrowse[4] = {};
    qb::ui::CheckBox* cbAddrSwap = nullptr;
    qb::ui::CheckBox* cbCustom = nullptr;
    qb::ui::Button* btnAddrCustom = nullptr;

private:
    PalmFileBinding m_binding;
    PalmFileConfig m_config;
};

// A page control whose tabs each hold a column of blocks; its height follows
// the tallest tab. Blocks are filled and stored tab by tab.
class OptionTabs : public Block<qb::ui::PageControl> {
public:
    OptionTabs(QWidget* parent, const char* name, int width);

    qb::ui::TabSheet* AddTab(const char* name, const char* caption);
    // The width a block on a tab is made with.
    int BlockWidth() const { return width() - 16; }
    void Add(qb::ui::TabSheet* tab, SetupBlock* block);
    // A tab without input: it can still be chosen, its controls show their
    // values, greyed, and take no input.
    void SetTabInput(qb::ui::TabSheet* tab, bool on);
    bool TabInput(const qb::ui::TabSheet* tab) const;
    bool UpdateData(bool store, StorePass& pass) override;

private:
    void Arrange();

    struct Tab {
        qb::ui::TabSheet* sheet;
        SectionColumn column;
    };
    std::vector<Tab> m_tabs;
};

}  // namespace qb::forms
