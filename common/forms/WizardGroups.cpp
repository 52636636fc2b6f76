/*
 * Builds the page block that shows, for each needed program, an editable path and the version
 * found on the system. Each row function returns a plain description: captions, control names,
 * browse filter, error text, two lookup functions and the setting to edit. ProgramPathGroup keeps
 * copies of these rows and makes one set of controls per row, so the same index reaches both
 * lists. The wizard page then calls UpdateData to fill or store the rows, and a false result keeps
 * the wizard on the page.
 */
#include "common/forms/WizardGroups.h"

#include <string>

#include "common/forms/NotesGroups.h"
#include "common/forms/sides/InstallPaths.h"
#include "common/lotus/LNInstall.h"
#include "common/misc/WinUtil.h"
#include "platform/ui/Prompts.h"

namespace qb::forms {

using namespace qb::ui;

// The values follow the member order of ProgramPathRow, so a member added or moved there must be
// matched in all three row functions. The two lookups are passed uncalled and run when the block
// is filled or browsed.
ProgramPathRow OutlookPathRow(const qb::core::TextSlot& setting) {
    return {"Outlook.exe Path:",
            "edtOLPath",
            "btnOLBrowse",
            "Outlook Version:",
            "lblOLVersion",
            "Microsoft Outlook executable file (outlook.exe)",
            "*.exe",
            "Invalid path for outlook.exe. Outlook executable not found.",
            GetOutlookExePath,
            GetOutlookVersion,
            setting};
}

ProgramPathRow NotesPathRow(const qb::core::TextSlot& setting) {
    return {"Notes.exe Path:",
            "edtNotesPath",
            "btnNotesBrowse",
            "Lotus Notes Version:",
            "lblNotesVersion",
            kNotesExeFilter[0],
            kNotesExeFilter[1],
            "Invalid path for Lotus Notes note.exe. Lotus Notes executable not found.",
            GetNotesExePath,
            GetNotesVersion,
            setting};
}

ProgramPathRow ACTPathRow(const qb::core::TextSlot& setting) {
    return {"ACT!  Path:",
            "edtACTPath",
            "btnACTBrowse",
            "ACT! Version:",
            "lblACTVersion",
            "ACT! executable file (ActSage.exe)",
            "*.exe",
            "Invalid path for ACT! by Sage. ACT! executable not found.",
            GetACTExePath,
            GetACTVersion,
            setting};
}

ProgramPathGroup::ProgramPathGroup(QWidget* parent, int width, const std::vector<ProgramPathRow>& rows)
    : Block(parent), m_rows(rows) {
    setObjectName(QStringLiteral("pnlPrograms"));
    constexpr int kEditLeft = 130;
    int y = 4;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ProgramPathRow& r = m_rows[i];
        auto* caption = new Label(this, (std::string(r.edit) + "Caption").c_str(), r.pathCaption);
        caption->move(4, y + 4);
        PathEdit path = MakePathEdit(this, r.edit, r.browse, r.setting, kEditLeft, y, width - 4);
        RowControls c{path.edit, path.browse, nullptr};
        // The handler captures the row's index by value, because the controls are added to
        // m_controls only at the end of this pass.
        c.browse->onClick = [this, i] { BrowseClick(static_cast<int>(i)); };
        y += 28;
        auto* versionCaption = new Label(this, (std::string(r.versionLabel) + "Caption").c_str(), r.versionCaption);
        versionCaption->move(4, y);
        c.version = new Label(this, r.versionLabel, "");
        c.version->move(kEditLeft, y);
        y += 30;
        m_controls.push_back(c);
    }
    // Each row takes 28 + 30 = 58 units below a top margin of 4, so two rows give a height of 120.
    resize(width, y);
}

bool ProgramPathGroup::UpdateData(bool store, StorePass&) {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ProgramPathRow& r = m_rows[i];
        const RowControls& c = m_controls[i];
        if (store) {
            const std::string path = c.edit->Text();
            if (path.empty()) {
                MessageBox(window(), r.emptyMessage, "Error", MB_OK | MB_ICONERROR);
                // Returning here leaves this row and the ones after it unstored.
                return false;
            }
            StoreText(c.edit, r.setting);
            continue;
        }
        // The default goes into the setting before the edit is loaded from it, so a registered
        // path shows up at once. Filling can therefore change the setting even if the wizard is
        // cancelled later.
        DefaultIntoEmpty(r.setting, r.defaultPath);
        ShowText(c.edit, r.setting);
        const std::string version = LookupText(r.version);
        SetStateLabel(c.version, version.empty() ? "Unknown" : version.c_str(), !version.empty());
    }
    return true;
}

void ProgramPathGroup::BrowseClick(int row) {
    if (row < 0 || row >= RowCount()) return;
    const ProgramPathRow& r = m_rows[static_cast<size_t>(row)];
    BrowseForPath(m_controls[static_cast<size_t>(row)].edit, r.defaultPath, r.filterDescription, r.filterPattern);
}

}  // namespace qb::forms
