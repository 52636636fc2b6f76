// The error dump dialog, shown after an error that a user-level operation
// caught: it apologises, offers a mail to the support address, shows where the
// debug log lies and opens its folder or file, leads to the debug options and
// can quit the program. Its texts are the same in every program; the support
// address and the mail's subject come from the program's profile.
#pragma once

#include "common/forms/LogInfoGroup.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TfmDump : public qb::ui::Form {
public:
    explicit TfmDump(QWidget* owner);

    // false: the log location into the edits; true: nothing. Always true.
    bool UpdateData(bool store);

    void FormCreate();
    // A new mail to the support address with the profile's subject.
    void lblSupportClick();
    // Closes the dialog; the program goes on.
    void btnOKClick();
    // The program's debug options (through the host).
    void btnDebugClick();
    // Closes the dialog and asks the main window to close, so the program
    // ends through its normal shut-down.
    void btnExitClick();

    qb::ui::Image* imgText;
    qb::ui::Image* imgLogo;
    qb::ui::LinkLabel* lblSupport;
    qb::forms::LogInfoGroup* gbDebug;
    qb::ui::Edit* edtFolder;
    qb::ui::Button* btnFolder;
    qb::ui::Edit* edtFile;
    qb::ui::Button* btnFile;
    qb::ui::Button* btnDebug;
    qb::ui::Button* btnOK;
    qb::ui::Button* btnExit;
};

// Shows the error dump dialog modally, owned by owner, and destroys it.
void ShowDumpDialog(QWidget* owner);
