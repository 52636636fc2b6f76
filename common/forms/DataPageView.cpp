/*
 * Builds a page with two lists side by side and the control strips above and below them, and
 * computes their layout from text widths. The constructor creates the controls from the spec,
 * leaving optional ones null, and ends with Arrange, which can run again at each resize. Arrange
 * sizes the top strip first, because the height that ArrangeModeStrip returns decides where the
 * lists begin. ArrangeModeStrip and TextWidth are free functions, so another page can lay out the
 * same kind of strip.
 */
#include "common/forms/DataPageView.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>

#include "platform/ui/Align.h"

namespace qb::forms {

DataPageView::DataPageView(ui::TabSheet* sheet, const DataPageSpec& s) : page(sheet) {
    const std::string& t = s.type;
    pTop = new ui::Panel(page, ("p" + t + "Top").c_str());
    pMain = new ui::Panel(page, ("p" + t + "Main").c_str());
    pBottom = new ui::Panel(page, ("p" + t + "Bottom").c_str());

    // Caption and combo exist together or not at all; ArrangeModeStrip gives them room only when
    // both are there.
    if (!s.userCaption.empty()) {
        lblUser = new ui::Label(pTop, ("lbl" + t + "User").c_str(), s.userCaption.c_str());
        cbUser = new ui::ComboBox(pTop, ("cb" + t + "User").c_str());
    }
    lblMode = new ui::Label(pTop, ("lbl" + t + "Mode").c_str(), "Sync Mode:");
    for (int i = 0; i < 3; ++i)
        rbtn[i] = new ui::RadioButton(pTop, ("rbtn" + t + s.radioCode[i]).c_str(), s.radioCaption[i].c_str());
    btnStart = new ui::Button(pTop, ("btn" + t + "Start").c_str(), "Start");
    btnOption = new ui::Button(pTop, ("btn" + t + "Option").c_str(), "Options");
    if (!s.fieldMapButton.empty()) btnFieldMap = new ui::Button(pTop, s.fieldMapButton.c_str(), "Field Mapping");

    for (int side = 0; side < 2; ++side) {
        // The lists are children of the page, not of pMain, so Arrange places them in page
        // coordinates over the same area. The side code comes before the type here but after it in
        // the button names: lvPDAddr, btnAddrPDAll.
        lv[side] = new ui::ListView(page, ("lv" + s.sideCode[side] + t).c_str());
        lv[side]->SetCheckBoxes(true);
        for (const auto& [caption, width] : s.columns) lv[side]->AddColumn(caption.c_str(), width);
        const std::string prefix = "btn" + t + s.sideCode[side];
        lblSide[side] = new ui::Label(pBottom, ("lbl" + t + s.sideCode[side] + "Data").c_str(),
                                      s.sideDataCaption[side].c_str());
        btnAll[side] = new ui::Button(pBottom, (prefix + "All").c_str(), "Select All");
        btnDiff[side] = new ui::Button(pBottom, (prefix + "Diff").c_str(), "Select Diff");
        btnClear[side] = new ui::Button(pBottom, (prefix + "Clear").c_str(), "Clear");
        if (s.popups) {
            const std::string name = s.sideCode[side] + t;
            ListPopup& p = popup[side];
            p.menu = new ui::Menu(lv[side], ("pm" + name).c_str(), "");
            p.all = p.menu->AddItem(("pmi" + name + "All").c_str(), "Select &All");
            p.diff = p.menu->AddItem(("pmi" + name + "Diff").c_str(), "Select &Diff");
            p.clear = p.menu->AddItem(("pmi" + name + "Clear").c_str(), "&Clear");
            p.menu->AddSeparator();
            const std::string detail = s.detailCaption[side].empty() ? "Detail &Information" : s.detailCaption[side];
            p.detail = p.menu->AddItem(("pmi" + name + "Detail").c_str(), detail.c_str());
            lv[side]->SetPopupMenu(p.menu);
        }
    }
    Arrange();
}

void DataPageView::Arrange() {
    const int W = page->width();
    const int H = page->height();
    // The top strip takes a second row when its controls need one.
    ui::SetBounds(pTop, 15, 5, W - 30, 40);
    // The strip's width must be set before this call, which reads it; the height of 40 is
    // provisional and is replaced by the result on the next line.
    const int top = ArrangeTopStrip();
    ui::SetBounds(pTop, 15, 5, W - 30, top);
    const int listTop = 10 + top;
    // With H = 500 and a one-row strip, listTop is 50 and the lists are 375 high, ending at 425,
    // just above the bottom strip at 429. A very low page gives 0 instead of a negative height.
    const int listHeight = std::max(0, H - listTop - 75);
    ui::SetBounds(pMain, 15, listTop, W - 30, listHeight);
    ui::SetBounds(pBottom, 15, H - 71, W - 30, 40);
    // Leaves a gap of 3 pixels between the lists: for W = 803 the left one spans 15 to 400 and the
    // right one 403 to 788.
    const int half = (W - 3) / 2;
    ui::SetBounds(lv[0], 15, listTop, half - 15, listHeight);
    const int olLeft = half + 3;
    ui::SetBounds(lv[1], olLeft, listTop, W - olLeft - 15, listHeight);
    // Bottom strip: each side's label and its three buttons (at least 75
    // pixels right of the label, more when the label's text needs it). In a
    // narrow strip the buttons give up width down to what their texts need.
    const int halfStrip = pBottom->width() / 2;
    const int labels[2] = {5, halfStrip + 5};
    for (int side = 0; side < 2; ++side) {
        const int l = labels[side];
        const int lw = TextWidth(lblSide[side]);
        ui::SetBounds(lblSide[side], l, 12, lw, 16);
        const int b = l + std::max(75, lw + 6);
        // The left side's room ends at the middle of the strip, the right side's at its right
        // edge. For a half strip of 386 and a label width of 100, b is 111 and room is 270, so a
        // third would be 86 and the cap makes it 85.
        const int room = (side == 0 ? halfStrip : pBottom->width()) - b - 5;
        int width = std::min(85, (room - 10) / 3);
        // All three buttons take the same width, at least that of the longest text, even if that
        // exceeds the room.
        for (ui::Button* button : {btnAll[side], btnDiff[side], btnClear[side]})
            width = std::max(width, TextWidth(button) + 10);
        ui::SetBounds(btnAll[side], b, 8, width, 24);
        ui::SetBounds(btnDiff[side], b + width + 5, 8, width, 24);
        ui::SetBounds(btnClear[side], b + 2 * (width + 5), 8, width, 24);
    }
}

void DataPageView::CheckAll(ui::ListView* list, bool checked) {
    if (!list) return;
    for (int i = 0; i < list->RowCount(); ++i) list->SetChecked(i, checked);
}

int DataPageView::ArrangeTopStrip() {
    // The order of the buttons here is their order from left to right; a null user combo or "Field
    // Mapping" button is passed on and skipped.
    ModeStrip strip{lblUser, cbUser, lblMode, {rbtn[0], rbtn[1], rbtn[2]}, {btnStart, btnOption, btnFieldMap}};
    return ArrangeModeStrip(strip, pTop->width());
}

// Measures in the control's own font, so layouts follow a font change at the next arrangement. A
// control that is neither label nor button counts as empty text and gives 4; null is not allowed.
int TextWidth(QWidget* control) {
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    return control->fontMetrics().horizontalAdvance(text) + 4;
}

int ArrangeModeStrip(const ModeStrip& c, int W) {
    // One row, left to right: user caption and combo, "Sync Mode:", the
    // radios, then the buttons at the right. When that row is too narrow for
    // every text, "Sync Mode:" and the radios take a second row below, so
    // that no text is cut and "Start" stays where it is.
    int buttonWidth[3] = {};
    int buttonsTotal = 0;
    for (int i = 0; i < 3; ++i) {
        if (!c.buttons[i]) continue;
        // The 14 pixels leave space around the text, and 64 is the least width. Each total
        // includes a gap after its last control as well.
        buttonWidth[i] = std::max(64, TextWidth(c.buttons[i]) + 14);
        buttonsTotal += buttonWidth[i] + 5;
    }
    int radioWidth[3];
    int radiosTotal = 0;
    for (int i = 0; i < 3; ++i) {
        radioWidth[i] = TextWidth(c.rbtn[i]) + 24;
        radiosTotal += radioWidth[i] + 6;
    }
    int x = 8;
    if (c.lblUser && c.cbUser) {
        const int lw = TextWidth(c.lblUser);
        ui::SetBounds(c.lblUser, x, 12, lw, 16);
        ui::SetBounds(c.cbUser, x + lw + 2, 8, 120, 22);
        x += lw + 2 + 120 + 10;
    }
    const int mw = TextWidth(c.lblMode);
    // Example: user label 60, mode label 70, radios of 150 each and two buttons of 64 need 200 +
    // 72 + 468 + 4 + 138 = 882 pixels, so one row is used from W = 886 on.
    const bool oneRow = x + mw + 2 + radiosTotal + 4 + buttonsTotal <= W - 4;
    const int modeTop = oneRow ? 0 : 32;
    if (!oneRow) x = 8;
    ui::SetBounds(c.lblMode, x, modeTop + 12, mw, 16);
    x += mw + 2;
    // Narrower still than the second row: the radios share what is left.
    const int room = W - 4 - x - (oneRow ? buttonsTotal : 0);
    if (radiosTotal > room) {
        // Scales in proportion, but not below 30: radios of 150 with a total of 468 and a room of
        // 234 become 75 each. One row never gets here, because its test already reserved the full
        // radio widths.
        for (int& w : radioWidth) w = std::max(30, w * std::max(room, 0) / radiosTotal);
    }
    for (int i = 0; i < 3; ++i) {
        ui::SetBounds(c.rbtn[i], x, modeTop + 10, radioWidth[i], 20);
        x += radioWidth[i] + 6;
    }
    // In one row the buttons follow the radios. In two they are right-aligned, the last one ending
    // 9 pixels before the edge because buttonsTotal includes its trailing gap of 5.
    x = oneRow ? std::min(x + 4, W - 4 - buttonsTotal) : W - 4 - buttonsTotal;
    for (int i = 0; i < 3; ++i) {
        if (!c.buttons[i]) continue;
        ui::SetBounds(c.buttons[i], x, 7, buttonWidth[i], 25);
        x += buttonWidth[i] + 5;
    }
    return oneRow ? 40 : 72;
}

}  // namespace qb::forms
