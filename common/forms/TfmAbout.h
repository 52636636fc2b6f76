// The about box of the Help menu: the program's pictures (a click opens the
// home page), who makes it, and a warning against copying it.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TfmAbout : public qb::ui::Form {
public:
    explicit TfmAbout(QWidget* owner);

    qb::ui::Image* imgText;
    qb::ui::Image* imgLogo;
    qb::ui::Label* lblTitle;
    qb::ui::Label* lblMaker;
    qb::ui::GroupBox* gbWarning;
    qb::ui::Button* btnOK;
};

// Shows the about box modally, owned by owner, and destroys it.
void ShowAboutBox(QWidget* owner);
