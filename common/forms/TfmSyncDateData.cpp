/*
 * Lets the user pick which events to transfer and what to do about conflicts. On entry the rows
 * come from the setup's parts, each carrying a pointer to its event record as row data; on
 * leaving, the pointers of the ticked rows go to CollectEvents together with the shared context.
 * That row pointer also serves the row colours and the detail view, so it must stay valid for as
 * long as the row is listed.
 */
#include "common/forms/TfmSyncDateData.h"

#include <vector>

#include "common/forms/TfmSyncDate.h"
#include "platform/ui/Align.h"
#include "platform/ui/Prompts.h"

namespace qb::forms {

using namespace qb::ui;
using namespace qb::core;

TfmSyncDateData::TfmSyncDateData(TfmSyncDate* wizard)
    : Form(wizard, "fmSyncDateData", "", Border::None), m_wizard(wizard) {
    QWidget* c = Client();
    lvDate = new ListView(c, "lvDate");
    SetBounds(lvDate, 8, 8, 604, 250);
    lvDate->SetCheckBoxes(true);
    lvDate->AddColumn("Subject", 180);
    lvDate->AddColumn("Date", 80);
    lvDate->AddColumn("Start Time", 80);
    lvDate->AddColumn("End Time", 80);
    lvDate->AddColumn("Sync Type", 140);
    lvDate->onRowColour = [this](int row) { return lvDateCustomDrawItem(row); };
    lvDate->onDblClick = [this] { lvDateDblClick(); };

    btnSelAll = new Button(c, "btnSelAll", "Select All");
    SetBounds(btnSelAll, 8, 270, 90, 26);
    btnSelAll->onClick = [this] { btnSelAllClick(); };
    btnClear = new Button(c, "btnClear", "Clear All");
    SetBounds(btnClear, 104, 270, 90, 26);
    btnClear->onClick = [this] { btnClearClick(); };
    lblAction = new Label(c, "lblAction", "Action on Conflict Records:");
    lblAction->SetBold(true);
    lblAction->move(270, 275);
    cbAction = new ComboBox(c, "cbAction");
    SetBounds(cbAction, 452, 271, 160, 24);
}

// Each entry refills the page, so ticks changed before going back to the range page are lost and
// every row is ticked again.
bool TfmSyncDateData::UpdateData(bool toData) {
    if (!toData) {
        FillEventList();
        FillActionCombo();
        m_wizard->SetHint("Please select the Calendar event records you want to synchronize.");
        return true;
    }
    // The action is stored before the events are collected, so it stays stored even when the
    // wizard then remains on this page.
    if (int32_t* action = m_wizard->Setup().context.binding.confAction)
        *action = static_cast<int32_t>(cbAction->ItemObject(cbAction->ItemIndex()));
    return CollectSelected();
}

void TfmSyncDateData::FillEventList() {
    SyncDateSetup& s = m_wizard->Setup();
    std::vector<EventRow> rows;
    if (s.parts) rows = s.parts->FillEventList(s.context);
    // Emptied even when a side is missing: no row may keep a record of a
    // side that is gone.
    lvDate->BeginUpdate();
    lvDate->ClearRows();
    for (const EventRow& r : rows) {
        // Cell 0 is the row's own text, cells 1 to 3 follow as columns, and the sync type goes
        // into column 4. AddRow takes the record as untyped data, so readers must cast it back to
        // tagCommDateRec.
        int row = lvDate->AddRow(r.cells[0].c_str(), r.rec);
        for (int i = 1; i < 4; ++i) lvDate->SetCell(row, i, r.cells[i].c_str());
        lvDate->SetCell(row, 4, r.syncType.c_str());
        lvDate->SetChecked(row, true);
    }
    lvDate->EndUpdate();
}

void TfmSyncDateData::FillActionCombo() {
    SyncDateSetup& s = m_wizard->Setup();
    cbAction->ClearItems();
    const int32_t stored = s.context.binding.confAction ? *s.context.binding.confAction : 0;
    // Without a match the first entry is selected, and leaving the page then stores that entry's
    // action.
    int selected = 0;
    const auto& actions = s.context.texts.actions;
    for (size_t i = 0; i < actions.size(); ++i) {
        cbAction->AddItem(actions[i].first.c_str(), actions[i].second);
        // The item's value is compared, not its position: with values 0, 2, 3 and a stored 2,
        // index 1 is selected. If a value occurs twice, the later entry wins.
        if (actions[i].second == stored) selected = static_cast<int>(i);
    }
    // An empty list has no entry 0 to select, hence -1.
    cbAction->SetItemIndex(actions.empty() ? -1 : selected);
}

bool TfmSyncDateData::CollectSelected() {
    SyncDateSetup& s = m_wizard->Setup();
    std::vector<tagCommDateRec*> ticked;
    for (int i = 0; i < lvDate->RowCount(); ++i)
        if (lvDate->Checked(i)) ticked.push_back(static_cast<tagCommDateRec*>(lvDate->RowData(i)));
    const int collected = CollectEvents(ticked, s.context);
    // A negative count stops the step without a message here; only a count of 0 brings up the text
    // for nothing selected.
    if (collected < 0) return false;
    if (collected == 0) {
        MessageBox(this, s.context.texts.noneSelected.c_str(), "Error", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void TfmSyncDateData::btnSelAllClick() {
    for (int i = 0; i < lvDate->RowCount(); ++i) lvDate->SetChecked(i, true);
}

void TfmSyncDateData::btnClearClick() {
    for (int i = 0; i < lvDate->RowCount(); ++i) lvDate->SetChecked(i, false);
}

// Conflicts are blue and new events green; a row without a record or with another status is black.
COLORREF TfmSyncDateData::lvDateCustomDrawItem(int row) const {
    const auto* rec = static_cast<const tagCommDateRec*>(lvDate->RowData(row));
    if (rec && rec->nStatus == kStatusConflict) return RGB(0, 0, 255);
    if (rec && rec->nStatus == kStatusNew) return RGB(0, 128, 0);
    return RGB(0, 0, 0);
}

void TfmSyncDateData::lvDateDblClick() {
    const int row = lvDate->SelectedRow();
    // A double-click with no row selected gives a negative index, which must not reach RowData.
    if (row < 0) return;
    auto* rec = static_cast<tagCommDateRec*>(lvDate->RowData(row));
    SyncDateSetup& s = m_wizard->Setup();
    if (rec && s.showDetail) s.showDetail(this, rec);
}

}  // namespace qb::forms
