#include "common/forms/DataPageView.h"

#include "platform/ui/Align.h"

namespace qb::forms {

DataPageView::DataPageView(ui::TabSheet* sheet, const DataPageSpec& s) : page(sheet) {
    const std::string& t = s.type;
    pTop = new ui::Panel(page, ("p" + t + "Top").c_str());
    pMain = new ui::Panel(page, ("p" + t + "Main").c_str());
    pBottom = new ui::Panel(page, ("p" + t + "Bottom").c_str());

    int x = 8;
    if (!s.userCaption.empty()) {
        lblUser = new ui::Label(pTop, ("lbl" + t + "User").c_str(), s.userCaption.c_str());
        ui::SetBounds(lblUser, x, 12, 60, 16);
        cbUser = new ui::ComboBox(pTop, ("cb" + t + "User").c_str());
        ui::SetBounds(cbUser, x + 62, 8, 150, 22);
        x += 225;
    }
    lblMode = new ui::Label(pTop, ("lbl" + t + "Mode").c_str(), "Sync Mode:");
    ui::SetBounds(lblMode, x, 12, 70, 16);
    x += 72;
    for (int i = 0; i < 3; ++i) {
        rbtn[i] = new ui::RadioButton(pTop, ("rbtn" + t + s.radioCode[i]).c_str(), s.radioCaption[i].c_str());
        int w = 40 + 7 * static_cast<int>(s.radioCaption[i].size());
        ui::SetBounds(rbtn[i], x, 10, w, 20);
        x += w + 6;
    }
    btnStart = new ui::Button(pTop, ("btn" + t + "Start").c_str(), "Start");
    ui::SetBounds(btnStart, x + 4, 7, 75, 25);
    x += 84;
    btnOption = new ui::Button(pTop, ("btn" + t + "Option").c_str(), "Options");
    ui::SetBounds(btnOption, x + 4, 7, 75, 25);
    x += 84;
    if (s.fieldMapButton) {
        btnFieldMap = new ui::Button(pTop, "btnFieldMap", "Field Mapping");
        ui::SetBounds(btnFieldMap, x + 4, 7, 95, 25);
    }

    for (int side = 0; side < 2; ++side) {
        lv[side] = new ui::ListView(page, ("lv" + s.sideCode[side] + t).c_str());
        lv[side]->SetCheckBoxes(true);
        for (const auto& [caption, width] : s.columns) lv[side]->AddColumn(caption.c_str(), width);
        const std::string prefix = "btn" + t + s.sideCode[side];
        lblSide[side] = new ui::Label(pBottom, ("lbl" + t + s.sideCode[side] + "Data").c_str(),
                                      s.sideDataCaption[side].c_str());
        btnAll[side] = new ui::Button(pBottom, (prefix + "All").c_str(), "Select All");
        btnDiff[side] = new ui::Button(pBottom, (prefix + "Diff").c_str(), "Select Diff");
        btnClear[side] = new ui::Button(pBottom, (prefix + "Clear").c_str(), "Clear");
    }
    Arrange();
}

void DataPageView::Arrange() {
    const int W = page->width();
    const int H = page->height();
    ui::SetBounds(pTop, 15, 5, W - 30, 40);
    ui::SetBounds(pMain, 15, 50, W - 30, H - 125);
    ui::SetBounds(pBottom, 15, H - 71, W - 30, 40);
    const int half = (W - 3) / 2;
    ui::SetBounds(lv[0], 15, 50, half - 15, H - 125);
    const int olLeft = half + 3;
    ui::SetBounds(lv[1], olLeft, 50, W - olLeft - 15, H - 125);
    // Bottom strip: each side's label and its three buttons.
    const int labels[2] = {5, pBottom->width() / 2 + 5};
    for (int side = 0; side < 2; ++side) {
        const int l = labels[side];
        ui::SetBounds(lblSide[side], l, 12, 70, 16);
        ui::SetBounds(btnAll[side], l + 75, 8, 85, 24);
        ui::SetBounds(btnDiff[side], l + 75 + 90, 8, 85, 24);
        ui::SetBounds(btnClear[side], l + 75 + 180, 8, 85, 24);
    }
}

void DataPageView::CheckAll(ui::ListView* list, bool checked) {
    if (!list) return;
    for (int i = 0; i < list->RowCount(); ++i) list->SetChecked(i, checked);
}

}  // namespace qb::forms
