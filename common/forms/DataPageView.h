// One data page of a main window (contacts, tasks or notes): a top strip with
// the user combo, the three mode radios, "Start" and "Options" (and, for
// contacts, "Field Mapping"); the two side-by-side lists with check boxes;
// a bottom strip with "Select All", "Select Diff" and "Clear" for each list;
// optionally a pop-up menu on each list ("Select &All", "Select &Diff",
// "&Clear", "Detail &Information").
// Every control is named as the programs name it, from the page's type name
// ("Addr") and the codes of the sides listed left and right ("PD", "OL"):
// cbAddrUser, rbtnAddrP2O, btnAddrStart, lvPDAddr, btnAddrPDAll, ...
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

struct DataPageSpec {
    std::string type;                 // "Addr", "Task", "Note"
    std::string sideCode[2];          // list codes: "PD", "OL"
    std::string radioCode[3];         // "P2O", "O2P", "Sync"
    std::string radioCaption[3];      // "Palm Desktop to Outlook", ...
    std::string userCaption;          // "Palm User:" (empty: no user combo)
    std::string sideDataCaption[2];   // "Palm Desktop Data:", "Outlook Data:"
    std::vector<std::pair<std::string, int>> columns;  // caption, width
    std::string fieldMapButton;       // name of a "Field Mapping" button ("btnFieldMap"); empty: none
    bool popups = false;              // a pop-up menu on each list: pmPDAddr, pmGGAddr, ...
    // The pop-up menus' last item, by list; empty: "Detail &Information".
    std::string detailCaption[2];
};

// A list's pop-up menu: pm<side><type> with the items pmi<side><type>All,
// ...Diff, ...Clear, a separator and ...Detail.
struct ListPopup {
    ui::Menu* menu = nullptr;
    ui::MenuItem* all = nullptr;
    ui::MenuItem* diff = nullptr;
    ui::MenuItem* clear = nullptr;
    ui::MenuItem* detail = nullptr;
};

class DataPageView {
public:
    DataPageView(ui::TabSheet* page, const DataPageSpec& spec);

    // Sizes the strips and lists to the page (the page's resize rule).
    void Arrange();

    // Ticks or clears every row of a list.
    static void CheckAll(ui::ListView* list, bool checked);

    ui::TabSheet* page;
    ui::Panel* pTop;
    ui::Panel* pMain;
    ui::Panel* pBottom;
    ui::Label* lblUser = nullptr;
    ui::ComboBox* cbUser = nullptr;
    ui::Label* lblMode;
    ui::RadioButton* rbtn[3];
    ui::Button* btnStart;
    ui::Button* btnOption;
    ui::Button* btnFieldMap = nullptr;
    ui::ListView* lv[2];
    ui::Label* lblSide[2];
    ui::Button* btnAll[2];
    ui::Button* btnDiff[2];
    ui::Button* btnClear[2];
    ListPopup popup[2];  // empty without pop-up menus

private:
    // The top strip's controls; the height it needs.
    int ArrangeTopStrip();
};

// The top strip of a data page (the calendar page has one too): optional
// user caption and combo, "Sync Mode:", three radios, up to three buttons
// (null ones are skipped).
struct ModeStrip {
    ui::Label* lblUser;
    ui::ComboBox* cbUser;
    ui::Label* lblMode;
    ui::RadioButton* rbtn[3];
    ui::Button* buttons[3];
};

// Places a strip's controls for a strip of the given width, each sized to
// its text, on one row or, when that is too narrow, on two. The height the
// strip needs (40 for one row, 72 for two).
int ArrangeModeStrip(const ModeStrip& strip, int width);

// The width a label's or button's text needs in its font, plus a small margin.
int TextWidth(QWidget* control);

}  // namespace qb::forms
