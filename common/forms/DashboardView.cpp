/*
 * Lays out a dashboard of up to four panels and keeps their mode combos and pies filled. Arrays
 * indexed by data type hold each panel's controls, and a null slot marks a type that is not shown,
 * which the loops and chart methods test before use. The constructor creates the controls, fills
 * the combos and arranges them; Arrange can run again after a resize. InitChart must give a pie
 * its slices before UpdateChart has any effect. The two free functions translate between a combo's
 * selection and a mode number.
 */
#include "common/forms/DashboardView.h"

#include <algorithm>

#include "platform/ui/Align.h"

namespace qb::forms {

// The spec is copied because Arrange, FillModeCombos and InitChart read it again after
// construction.
DashboardView::DashboardView(ui::TabSheet* sheet, const DashboardSpec& spec) : page(sheet), m_spec(spec) {
    for (int i = 0; i < 4; ++i) {
        if (!spec.shown[i]) continue;
        const std::string& t = spec.type[i];
        pBoard[i] = new ui::Panel(page, ("p" + t + "Board").c_str());
        lblInfo[i] = new ui::LinkLabel(pBoard[i], ("lbl" + t + "Info").c_str(), spec.infoCaption[i].c_str());
        // The label keeps these bounds; Arrange below places the combo, button and chart again
        // from the panel's width.
        ui::SetBounds(lblInfo[i], 10, 10, 150, 18);
        cbMode[i] = new ui::ComboBox(pBoard[i], ("cb" + t + "Mode").c_str());
        ui::SetBounds(cbMode[i], 165, 7, 180, 22);
        btnSync[i] = new ui::Button(pBoard[i], spec.syncButton[i].c_str(), "Sync");
        ui::SetBounds(btnSync[i], 352, 6, 60, 24);
        chart[i] = new ui::PieChart(pBoard[i], (t + "Chart").c_str());
    }
    lblHome = new ui::LinkLabel(page, "lblHome", spec.homeCaption.c_str());
    lblGlobalMode = new ui::Label(page, "lblGlobalMode", "Set Global Sync Mode:");
    cbGlobalMode = new ui::ComboBox(page, "cbGlobalMode");
    btnSyncAll = new ui::Button(page, "btnSyncAll", "Sync All");
    // The combos hold their items from the start, as designed: the mode
    // radios select their items before the dashboard is filled.
    FillModeCombos();
    Arrange();
}

void DashboardView::Arrange() {
    const int W = page->width();
    const int H = page->height();
    int boards = 0;
    for (bool shown : m_spec.shown) boards += shown ? 1 : 0;
    // Two panels per row.
    const int rows = std::max(1, (boards + 1) / 2);
    // The 60 pixels are two outer margins of 20 and a gap of 20: with W = 660 each panel is 300
    // wide, at 20 and 340. For H = 500 and two rows, h is 215 and the second row ends at 460,
    // above the bottom controls.
    const int w = (W - 60) / 2;
    const int h = (H - 40 - 15 * rows) / rows;
    // n counts shown panels only, so a hidden type leaves no hole: with only types 0 and 2 shown,
    // type 2 takes the second column.
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (!pBoard[i]) continue;
        const int row = n / 2, column = n % 2;
        ++n;
        ui::SetBounds(pBoard[i], column == 0 ? 20 : W - w - 20, 15 + row * (h + 15), w, h);
        // Must follow SetBounds, since ArrangeBoard reads the panel's new size.
        ArrangeBoard(i);
    }
    ui::SetBounds(lblHome, 20, H - 26, 200, 18);
    ui::SetBounds(lblGlobalMode, W - 470, H - 26, 140, 18);
    ui::SetBounds(cbGlobalMode, W - 325, H - 28, 190, 22);
    ui::SetBounds(btnSyncAll, W - 125, H - 30, 105, 25);
}

void DashboardView::ArrangeBoard(int type) {
    if (type < 0 || type > 3 || !pBoard[type]) return;
    const int pw = pBoard[type]->width();
    ui::SetBounds(chart[type], 20, 40, pw - 40, pBoard[type]->height() - 60);
    // The sync button keeps to the panel's right edge; the mode combo fills
    // what lies between the caption and the button.
    const int buttonLeft = pw - 70;
    ui::SetBounds(btnSync[type], buttonLeft, 6, 60, 24);
    // The width stays between 100 and 180. A panel 400 wide puts the button at 330 and gives the
    // combo 160, ending 5 pixels before it.
    ui::SetBounds(cbMode[type], 165, 7, std::max(100, std::min(180, buttonLeft - 170)), 22);
}

void DashboardView::FillModeCombos() {
    for (ui::ComboBox* combo : cbMode) {
        if (!combo) continue;
        combo->ClearItems();
        // Each item carries its mode number, so the display order can change without affecting
        // lookups. Modes must be 1 to 3, as mode - 1 indexes the captions.
        for (int mode : m_spec.modeOrder) combo->AddItem(m_spec.modeCaption[mode - 1].c_str(), mode);
    }
    cbGlobalMode->ClearItems();
    for (int mode : m_spec.modeOrder) cbGlobalMode->AddItem(m_spec.modeCaption[mode - 1].c_str(), mode);
    cbGlobalMode->AddItem("Customized", 4);
}

void DashboardView::InitChart(int type, const int counts[4]) {
    if (type < 0 || type > 3 || !chart[type]) return;
    // Clearing first keeps the pie at four slices when this runs again, the count UpdateChart
    // insists on.
    chart[type]->ClearSlices();
    for (int s = 0; s < 4; ++s) chart[type]->AddSlice(m_spec.sliceLabel[s].c_str(), counts[s], m_spec.sliceColour[s]);
}

void DashboardView::UpdateChart(int type, const int counts[4]) {
    if (type < 0 || type > 3 || !chart[type] || chart[type]->SliceCount() != 4) return;
    for (int s = 0; s < 4; ++s) chart[type]->SetValue(s, counts[s]);
    chart[type]->update();
}

int GetModeItem(const ui::ComboBox* combo) {
    // 4 is also the value of "Customized", so an unselected combo reads as customized.
    if (!combo || combo->ItemIndex() < 0) return 4;
    return static_cast<int>(combo->ItemObject(combo->ItemIndex()));
}

void SelectModeItem(ui::ComboBox* combo, int mode) {
    if (!combo) return;
    for (int i = 0; i < combo->Count(); ++i) {
        if (combo->ItemObject(i) == mode) {
            combo->SetItemIndex(i);
            return;
        }
    }
    // A panel combo has no item 4, so selecting mode 4 there clears the selection, and GetModeItem
    // then returns 4 again.
    combo->SetItemIndex(-1);
}

}  // namespace qb::forms
