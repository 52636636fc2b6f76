#include "common/forms/ModeController.h"

#include "common/forms/DashboardView.h"

namespace qb::forms {

int ModeController::GlobalOfTypes() const {
    const int32_t first = *type[0].mode;
    for (int t = 1; t < kTypes; ++t)
        if (*type[t].mode != first) return 4;
    return first;
}

void ModeController::RadioClick(int t, int mode) {
    m_bRadioGuard = true;
    if (type[t].retick) type[t].retick(mode);
    *type[t].mode = mode;
    SelectModeItem(type[t].combo, mode);
    ComboChange(t);
    m_bRadioGuard = false;
}

void ModeController::ComboChange(int t) {
    if (m_bComboGuard) return;
    *type[t].mode = GetModeItem(type[t].combo);
    ApplyModeToRadios(t);
    if (m_bGlobalApply) return;
    const int global = GlobalOfTypes();
    if (global != *globalMode) {
        *globalMode = global;
        m_bComboGuard = true;
        SelectModeItem(globalCombo, global);
        m_bComboGuard = false;
    }
}

void ModeController::GlobalChange() {
    if (m_bComboGuard) return;
    const int m = GetModeItem(globalCombo);
    if (m == *globalMode) return;
    *globalMode = m;
    if (m == 4) return;
    m_bGlobalApply = true;
    for (int t = 0; t < kTypes; ++t) {
        if (*type[t].mode == m) continue;
        *type[t].mode = m;
        SelectModeItem(type[t].combo, m);
        ComboChange(t);
    }
    m_bGlobalApply = false;
}

void ModeController::ApplyModeToRadios(int t) {
    if (m_bRadioGuard) return;
    int32_t& mode = *type[t].mode;
    if (mode < 1 || mode > 3) mode = 1;
    type[t].radio[mode - 1]->SetChecked(true);
    if (type[t].retick) RadioClick(t, mode);
}

void ModeController::UpdateModeCombos() {
    m_bComboGuard = true;
    for (int t = 0; t < kTypes; ++t) SelectModeItem(type[t].combo, *type[t].mode);
    *globalMode = GlobalOfTypes();
    SelectModeItem(globalCombo, *globalMode);
    m_bComboGuard = false;
}

bool ModeController::UpdateSyncModes(bool fromRadios) {
    for (int t = 0; t < kTypes; ++t) {
        int32_t& mode = *type[t].mode;
        if (fromRadios) {
            int checked = 0;
            for (int m = 0; m < 3; ++m)
                if (type[t].radio[m]->Checked()) checked = m + 1;
            if (checked == 0) return false;
            mode = checked;
        } else {
            if (mode < 1 || mode > 3) mode = 1;
            type[t].radio[mode - 1]->SetChecked(true);
            RadioClick(t, mode);
        }
    }
    return true;
}

}  // namespace qb::forms
