// The sync mode controls of a main window, kept in step: per data type three
// mode radios (in the program's mode order: radio i is mode modeOrder[i]) and
// a dashboard combo, plus the global combo. Types the program does not show
// have no controls and take no part in the global mode. A radio click re-ticks the page's lists and
// moves the combo; a combo change moves the radios; the global combo pushes
// its mode into every type. Three guards keep them from re-triggering each
// other:
//   - comboGuard: the program itself selects combo items; their change
//     handlers do nothing;
//   - globalApply: the global combo is pushing its mode into the types;
//   - radioGuard: a radio's click handler runs; the radios are not set again
//     from the combos.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/Controls.h"

namespace qb::forms {

class ModeController {
public:
    static constexpr int kTypes = 4;  // contacts, calendar, tasks, notes

    struct TypeControls {
        bool shown = true;
        ui::RadioButton* radio[3] = {nullptr, nullptr, nullptr};
        ui::ComboBox* combo = nullptr;  // null without a dashboard
        int32_t* mode = nullptr;  // the type's mode setting
        // Re-ticks the page's lists for a mode (pages with lists only).
        std::function<void(int mode)> retick;
    };

    TypeControls type[kTypes];
    ui::ComboBox* globalCombo = nullptr;
    int32_t* globalMode = nullptr;
    // The mode of each radio position, and the mode a stored value outside
    // 1 to 3 becomes.
    int modeOrder[3] = {1, 2, 3};
    int fallbackMode = 1;
    // The modes are read from the radios only by UpdateSyncModes(true) (a
    // pass starts): a radio click only ticks the rows again.
    bool readAtStartOnly = false;

    bool m_bComboGuard = false;
    bool m_bGlobalApply = false;
    bool m_bRadioGuard = false;

    // The click handler of a type's mode radio (t 0-3, mode 1-3).
    void RadioClick(int t, int mode);
    // The change handler of a type's combo.
    void ComboChange(int t);
    // The change handler of the global combo.
    void GlobalChange();
    // Ticks the radio of the type's mode; for pages with lists its click
    // handler runs; a mode outside 1-3 becomes the fallback mode. Nothing
    // while a radio's handler runs.
    void ApplyModeToRadios(int t);
    // Selects every type's mode in its combo and the global mode (the
    // types' common mode, else 4) in the global combo, under the combo guard.
    void UpdateModeCombos();
    // true: the checked radios into the mode settings (false at once when a
    // type has none checked); false: the settings into the radios, running
    // their handlers.
    bool UpdateSyncModes(bool fromRadios);
    // The common mode of the shown types, or 4.
    int GlobalOfTypes() const;
    // The radio of a mode (a mode outside 1-3: none).
    ui::RadioButton* RadioOf(int t, int mode) const;
};

}  // namespace qb::forms
