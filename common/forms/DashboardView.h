// The dashboard page of a main window: one panel per data type the program
// shows (contacts, calendar, tasks, notes; two per row), each with a link
// label, a mode combo, a "Sync" button and a pie of four slices; along the
// bottom the home-page link, "Set Global Sync Mode:" with the global combo,
// and "Sync All". The members of a type that is not shown stay null.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PieChart.h"

namespace qb::forms {

struct DashboardSpec {
    std::string type[4] = {"Addr", "Date", "Task", "Note"};
    std::string infoCaption[4] = {"Contacts Information:", "Calendar Information:", "Tasks Information:",
                                  "Notes Information:"};
    std::string syncButton[4] = {"btnAddrSync", "btnDateSync", "btnTaskSync", "btnNoteSync"};
    bool shown[4] = {true, true, true, true};
    std::string modeCaption[3];   // the items of modes 1, 2, 3 of every mode combo
    int modeOrder[3] = {1, 2, 3};  // the order of those items
    std::string sliceLabel[4];    // "Same Records", "Conflict Records", "New in ...", "New in ..."
    COLORREF sliceColour[4] = {0x99C983, 0x617DFA, 0xEDAB9A, 0x5FF5F0};
    std::string homeCaption = "Visit the Quellbright web site";
};

class DashboardView {
public:
    DashboardView(ui::TabSheet* page, const DashboardSpec& spec);

    // The page's resize rule and each panel's (the chart fills the panel but
    // for a margin of 40 by 60 pixels).
    void Arrange();
    void ArrangeBoard(int type);  // 0 contacts .. 3 notes

    // Fills the mode combos in the mode order ("Customized" 4, last, only in
    // the global one).
    void FillModeCombos();
    // Adds the four slices with the given counts (same, conflict, new first,
    // new second).
    void InitChart(int type, const int counts[4]);
    // Sets the four values when the pie has exactly four slices.
    void UpdateChart(int type, const int counts[4]);

    ui::TabSheet* page;
    ui::Panel* pBoard[4] = {};
    ui::LinkLabel* lblInfo[4] = {};
    ui::ComboBox* cbMode[4] = {};
    ui::Button* btnSync[4] = {};
    ui::PieChart* chart[4] = {};
    ui::LinkLabel* lblHome;
    ui::Label* lblGlobalMode;
    ui::ComboBox* cbGlobalMode;
    ui::Button* btnSyncAll;

private:
    DashboardSpec m_spec;
};

// The value of a mode combo's selected item; 4 for no combo or no selection.
int GetModeItem(const ui::ComboBox* combo);
// Selects the first item whose value is the mode; none when no item has it.
void SelectModeItem(ui::ComboBox* combo, int mode);

}  // namespace qb::forms
