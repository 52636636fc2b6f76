// Blocks of the wizard pages that check the system requirements: the path of
// each program the pair needs (Outlook, Lotus Notes, ACT!) with its browse
// button and the version found in the registry.
#pragma once

#include <vector>

#include "common/forms/DialogParts.h"
#include "common/forms/core/DialogRules.h"
#include "platform/ui/Controls.h"

namespace qb::forms {

// One program of the requirements page and the setting of its path.
struct ProgramPathRow {
    const char* pathCaption;        // "Outlook.exe Path:"
    const char* edit;               // edtOLPath
    const char* browse;             // btnOLBrowse
    const char* versionCaption;     // "Outlook Version:"
    const char* versionLabel;       // lblOLVersion
    const char* filterDescription;  // of the file chooser's one filter
    const char* filterPattern;
    const char* emptyMessage;  // said (caption "Error") when the path is left empty
    TextLookup defaultPath;    // the program file registered with the system
    TextLookup version;        // the registered program's version text
    qb::core::TextSlot setting;
};

// The rows of the programs, bound to the setting of the program's path: the
// program file and version registered with the system (Outlook's App Paths
// entry, the Lotus Notes program folder, ACT!'s install key), their browse
// filters and the message on an empty path.
ProgramPathRow OutlookPathRow(const qb::core::TextSlot& setting);
ProgramPathRow NotesPathRow(const qb::core::TextSlot& setting);
ProgramPathRow ACTPathRow(const qb::core::TextSlot& setting);

// The rows of the requirements page: "... Path:" with the edit and "...",
// then "... Version:" with the version found (blue), or "Unknown" (red). The
// version describes the program registered with the system, not the path
// typed. Filling writes the registered program into an empty setting first.
// Storing checks and stores the rows in order: an empty path is refused with
// its message (the rows before it are stored already).
class ProgramPathGroup : public Block<QWidget> {
public:
    ProgramPathGroup(QWidget* parent, int width, const std::vector<ProgramPathRow>& rows);
    bool UpdateData(bool store, StorePass& pass) override;

    // The browse routine of a row's "..." (the registered program when the
    // edit is empty).
    void BrowseClick(int row);

    struct RowControls {
        qb::ui::Edit* edit;
        qb::ui::Button* browse;
        qb::ui::Label* version;
    };
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const RowControls& Controls(int row) const { return m_controls.at(static_cast<size_t>(row)); }

private:
    std::vector<ProgramPathRow> m_rows;
    std::vector<RowControls> m_controls;
};

}  // namespace qb::forms
