/*
 * Carries a mode change from whichever control was used to the others. A radio click stores the
 * mode and goes on through the combo to ComboChange, which recomputes the global mode; a global
 * change runs the other way through each shown type. The guards end these loops, so each is set
 * before the calls it must silence and cleared after them.
 */
#include "common/forms/ModeController.h"

#include "common/forms/DashboardView.h"

namespace qb::forms {

int ModeController::GlobalOfTypes() const {
    // 0 stands for no mode found yet. Shown types with modes 2, 2, 2 give 2; modes 2, 2, 3 give 4.
    int common = 0;
    for (int t = 0; t < kTypes; ++t) {
        if (!type[t].shown || !type[t].mode) continue;
        if (common == 0) common = *type[t].mode;
        else if (*type[t].mode != common) return 4;
    }
    return common == 0 ? 4 : common;
}

ui::RadioButton* ModeController::RadioOf(int t, int mode) const {
    for (int i = 0; i < 3; ++i)
        if (modeOrder[i] == mode) return type[t].radio[i];
    return nullptr;
}

void ModeController::RadioClick(int t, int mode) {
    if (readAtStartOnly) {
        if (type[t].retick) type[t].retick(mode);
        return;
    }
    m_bRadioGuard = true;
    if (type[t].retick) type[t].retick(mode);
    *type[t].mode = mode;
    if (type[t].combo) {
        SelectModeItem(type[t].combo, mode);
        // Called directly to update the global mode; the radio guard makes its ApplyModeToRadios
        // call return at once.
        ComboChange(t);
    }
    m_bRadioGuard = false;
}

void ModeController::ComboChange(int t) {
    if (m_bComboGuard || !type[t].combo) return;
    *type[t].mode = GetModeItem(type[t].combo);
    ApplyModeToRadios(t);
    // While a global mode is pushed, the types differ for a moment: going from 1 to 2, the first
    // step gives 2, 1, 1, 1, which would turn the global combo to 4.
    if (m_bGlobalApply || !globalCombo) return;
    const int global = GlobalOfTypes();
    if (global != *globalMode) {
        *globalMode = global;
        m_bComboGuard = true;
        SelectModeItem(globalCombo, global);
        m_bComboGuard = false;
    }
}

void ModeController::GlobalChange() {
    if (m_bComboGuard || !globalCombo) return;
    const int m = GetModeItem(globalCombo);
    if (m == *globalMode) return;
    *globalMode = m;
    // 4 means mixed modes, so there is nothing to push into the types.
    if (m == 4) return;
    m_bGlobalApply = true;
    for (int t = 0; t < kTypes; ++t) {
        if (!type[t].shown || !type[t].combo || *type[t].mode == m) continue;
        *type[t].mode = m;
        SelectModeItem(type[t].combo, m);
        ComboChange(t);
    }
    m_bGlobalApply = false;
}

void ModeController::ApplyModeToRadios(int t) {
    if (m_bRadioGuard) return;
    // A reference, so the fallback also corrects the stored setting.
    int32_t& mode = *type[t].mode;
    if (mode < 1 || mode > 3) mode = fallbackMode;
    if (ui::RadioButton* radio = RadioOf(t, mode)) radio->SetChecked(true);
    if (type[t].retick) RadioClick(t, mode);
}

void ModeController::UpdateModeCombos() {
    m_bComboGuard = true;
    for (int t = 0; t < kTypes; ++t)
        if (type[t].combo) SelectModeItem(type[t].combo, *type[t].mode);
    if (globalMode) {
        *globalMode = GlobalOfTypes();
        SelectModeItem(globalCombo, *globalMode);
    }
    m_bComboGuard = false;
}

bool ModeController::UpdateSyncModes(bool fromRadios) {
    for (int t = 0; t < kTypes; ++t) {
        if (!type[t].mode || !type[t].radio[0]) continue;
        int32_t& mode = *type[t].mode;
        if (fromRadios) {
            int checked = 0;
            for (int i = 0; i < 3; ++i)
                if (type[t].radio[i]->Checked()) checked = modeOrder[i];
            // Types before this one have already had their modes stored.
            if (checked == 0) return false;
            mode = checked;
        } else {
            if (mode < 1 || mode > 3) mode = fallbackMode;
            if (ui::RadioButton* radio = RadioOf(t, mode)) radio->SetChecked(true);
            RadioClick(t, mode);
        }
    }
    return true;
}

}  // namespace qb::forms
