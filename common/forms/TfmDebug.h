// The debug-log options dialog: switches the debug log on or off and sets its
// level. OK stores both in the program's settings and applies them to the
// running debug log at once.
#pragma once

#include <cstdint>

#include "common/forms/LogInfoGroup.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

// The settings the dialog edits (members of the program's settings record).
struct TfmDebugBinding {
    uint8_t* enableDebug = nullptr;  // EnableDebug
    int32_t* logLevel = nullptr;     // LogLevel
};

class TfmDebug : public qb::ui::Form {
public:
    TfmDebug(QWidget* owner, const TfmDebugBinding& binding);

    // false: the log location, the switch and the level into the controls;
    // true: the controls into the settings and into the running log. Always
    // true.
    bool UpdateData(bool store);

    void FormCreate();
    void btnOKClick();

    qb::ui::Image* imgText;
    qb::ui::Image* imgLogo;
    qb::ui::CheckBox* cbEnable;
    qb::ui::ComboBox* cbxLevel;
    qb::forms::LogInfoGroup* gbDebug;
    qb::ui::Edit* edtFolder;
    qb::ui::Button* btnFolder;
    qb::ui::Edit* edtFile;
    qb::ui::Button* btnFile;
    qb::ui::Button* btnOK;
    qb::ui::Button* btnCancel;

private:
    TfmDebugBinding m_binding;
};

// Shows the dialog modally, owned by owner, and destroys it; the modal result.
int ShowDebugDialog(QWidget* owner, const TfmDebugBinding& binding);
