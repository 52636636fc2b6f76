// The custom-label dialog: the labels under which one side's nine custom
// contact fields are created (for this program the Outlook user-defined
// fields). It is opened from the field-mapping dialog's label button, which
// gives it the side; the labels it stores on OK are in the settings at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

// One side whose labels the dialog can edit.
struct TfmCustomLabelSide {
    int side = 0;  // as the program numbers its sides
    std::string title;  // e.g. "Set Outlook Custom Field Labels"
    std::string line1;  // the first line of explanation
    char (*labels)[32] = nullptr;  // nine 32-byte label settings
};

struct TfmCustomLabelConfig {
    std::vector<TfmCustomLabelSide> sides;
    // An emptied edit keeps the stored label (true) or stores an empty one.
    bool emptyKeepsLabel = false;
};

class TfmCustomLabel : public qb::ui::Form {
public:
    static constexpr int kLabels = 9;

    // The side starts as 0 (none): nothing is loaded or stored until SetSide.
    TfmCustomLabel(QWidget* owner, TfmCustomLabelConfig config);

    // Keeps the side, shows its title and explanation and loads its labels.
    void SetSide(int side);
    int Side() const { return m_side; }
    // false: the side's labels into the edits; true: each edit into its label,
    // cut to 31 characters (see TfmCustomLabelConfig::emptyKeepsLabel). A side
    // the configuration does not name loads and stores nothing. Always true.
    bool UpdateData(bool store);

    void FormCreate();
    void btnOKClick();

    qb::ui::Panel* pTop;
    qb::ui::Label* lblTitle;
    qb::ui::Label* lblLine1;
    qb::ui::Label* lblLine2;
    qb::ui::Label* lblCustom[kLabels];            // lblCustom1 ... lblCustom9
    qb::ui::Edit* edtCustomLabel[kLabels];        // edtCustomLabel1 ... edtCustomLabel9
    qb::ui::Button* btnOK;
    qb::ui::Button* btnCancel;

private:
    const TfmCustomLabelSide* CurrentSide() const;

    TfmCustomLabelConfig m_config;
    int m_side = 0;
};
