/*
 * Lays out the group's two read-only path rows, then Fill looks up the log location and puts it
 * into them. The click handlers work from the text in the edits, not from a new lookup, so Fill
 * has to run before a click can open anything.
 */
#include "common/forms/LogInfoGroup.h"

#include <string>

#include "common/forms/core/DialogRules.h"
#include "common/misc/WinUtil.h"
#include "platform/ui/Form.h"
#include "platform/ui/Prompts.h"
#include "platform/win/files.h"

namespace qb::forms {

using namespace qb::ui;

LogInfoGroup::LogInfoGroup(QWidget* parent, int width, const char* note)
    : GroupBox(parent, "gbDebugInfo", " Debug Information ") {
    int y = 24;
    // The note takes 26 of height; without it both rows move up and the group gets shorter.
    if (note) {
        lblNote = new Label(this, "lblDebugNote", note);
        lblNote->move(12, y);
        y += 26;
    }
    auto* folder = new Label(this, "lblLogFolder", "Log Folder:");
    folder->move(12, y + 3);
    edtFolder = new Edit(this, "edtFolder");
    edtFolder->setReadOnly(true);
    // With a width of 400 the edit runs from 84 to 354 and the button from 360 to 388, which
    // leaves a margin of 12.
    edtFolder->setGeometry(84, y, width - 84 - 46, 22);
    btnFolder = new Button(this, "btnFolder", "...");
    btnFolder->setGeometry(width - 40, y, 28, 22);
    btnFolder->onClick = [this] { btnFolderClick(); };
    y += 30;
    auto* file = new Label(this, "lblLogFile", "Log File:");
    file->move(12, y + 3);
    edtFile = new Edit(this, "edtFile");
    edtFile->setReadOnly(true);
    edtFile->setGeometry(84, y, width - 84 - 46, 22);
    btnFile = new Button(this, "btnFile", "...");
    btnFile->setGeometry(width - 40, y, 28, 22);
    btnFile->onClick = [this] { btnFileClick(); };
    resize(width, y + 34);
}

void LogInfoGroup::Fill() {
    std::string folder, file;
    bool found = qb::core::GetLogLocation(&folder, &file);
    edtFolder->SetText(folder.c_str());
    edtFile->SetText(file.c_str());
    SetEnabled(btnFolder, found);
    SetEnabled(btnFile, found);
}

void LogInfoGroup::btnFolderClick() { RunProgram(edtFolder->Text().c_str()); }

void LogInfoGroup::btnFileClick() {
    std::string file = edtFile->Text();
    // Checked at the click, since the log can be missing or deleted after Fill has shown its path.
    if (file.empty() || !qb::fs::FileExists(file)) {
        MessageBox(OwningForm(this), "Debug log file doesn't exist", "Error", MB_OK | MB_ICONINFORMATION);
        return;
    }
    RunProgram(file.c_str());
}

}  // namespace qb::forms
