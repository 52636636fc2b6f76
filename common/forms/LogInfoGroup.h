// The " Debug Information " group of the error dump and debug options
// dialogs: where the debug log lies ("Log Folder:" and "Log File:", each
// read-only with a "..." button that opens it).
#pragma once

#include "platform/ui/Controls.h"

namespace qb::forms {

class LogInfoGroup : public qb::ui::GroupBox {
public:
    // note: a line shown above the two fields (null for none).
    LogInfoGroup(QWidget* parent, int width, const char* note);

    // The data folder and "appdebug.log" in it; when the folder cannot be
    // had both edits stay empty and both buttons are disabled.
    void Fill();
    // Opens the folder shown.
    void btnFolderClick();
    // Opens the log file, or says "Debug log file doesn't exist".
    void btnFileClick();

    qb::ui::Label* lblNote = nullptr;
    qb::ui::Edit* edtFolder;
    qb::ui::Button* btnFolder;
    qb::ui::Edit* edtFile;
    qb::ui::Button* btnFile;
};

}  // namespace qb::forms
