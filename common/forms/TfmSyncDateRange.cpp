/*
 * Moves a range of days between the wizard's binding and two radio buttons, a preset combo and two
 * date pickers. The stored numbers sit behind pointers, where 0 means that no day is stored; a
 * null pointer reads as 0 and is skipped on writing. Filling sets the pickers first and then lets
 * the stored kind override them through cbRangeChange. Storing looks at the radio buttons and the
 * pickers, because the combo writes its kind as soon as it changes.
 */
#include "common/forms/TfmSyncDateRange.h"

#include "common/forms/TfmSyncDate.h"
#include "platform/ui/Align.h"

namespace qb::forms {

using namespace qb::ui;
using namespace qb::core;

namespace {

int32_t Get(const int32_t* p) { return p ? *p : 0; }
void Put(int32_t* p, int32_t v) {
    if (p) *p = v;
}

}  // namespace

TfmSyncDateRange::TfmSyncDateRange(TfmSyncDate* wizard)
    : Form(wizard, "fmSyncDateRange", "", Border::None), m_wizard(wizard) {
    QWidget* c = Client();
    rbtnAll = new RadioButton(c, "rbtnAll", "All Calendar Data");
    SetBounds(rbtnAll, 40, 30, 300, 22);
    rbtnAll->onClick = [this] { rbtnAllClick(); };
    rbtnSpec = new RadioButton(c, "rbtnSpec", "Special Date Range");
    SetBounds(rbtnSpec, 40, 64, 300, 22);
    rbtnSpec->onClick = [this] { rbtnSpecClick(); };
    cbRange = new ComboBox(c, "cbRange");
    SetBounds(cbRange, 64, 96, 180, 24);
    cbRange->onChange = [this] { cbRangeChange(); };
    dtpFrom = new DatePicker(c, "dtpFrom");
    SetBounds(dtpFrom, 64, 132, 130, 24);
    lblTo = new Label(c, "lblTo", "~");
    lblTo->move(204, 136);
    dtpTo = new DatePicker(c, "dtpTo");
    SetBounds(dtpTo, 222, 132, 130, 24);
}

bool TfmSyncDateRange::UpdateData(bool toData) {
    SyncDateBinding& b = m_wizard->Setup().context.binding;
    if (toData) {
        if (rbtnAll->Checked()) {
            // Zeros in all three are what a later fill reads back as "All Calendar Data".
            Put(b.rangeFrom, 0);
            Put(b.rangeTo, 0);
            Put(b.rangeKind, 0);
        } else {
            // The kind stays what the combo made it.
            DayRange r = WholeDayRange(dtpFrom->DateTime(), dtpTo->DateTime());
            Put(b.rangeFrom, r.from);
            Put(b.rangeTo, r.to);
        }
        return true;
    }
    // The pickers start on the stored days (a Custom range keeps them), else
    // on today.
    const int32_t from = Get(b.rangeFrom), to = Get(b.rangeTo), today = m_wizard->Today();
    dtpFrom->SetDateTime(from ? from : today);
    // A missing last day falls back to the first day before it falls back to today: with from
    // 20000 and to 0, both pickers show 20000.
    dtpTo->SetDateTime(to ? to : from ? from : today);
    // This has to follow the pickers, since a stored preset replaces their days with days worked
    // out from today.
    FillRangeCombo();
    if (from || to || Get(b.rangeKind)) {
        rbtnSpec->SetChecked(true);
        rbtnSpecClick();
        cbRangeChange();
    } else {
        rbtnAll->SetChecked(true);
        rbtnAllClick();
    }
    m_wizard->SetHint("Please choose the range of dates to synchronize your Calendars.");
    return true;
}

void TfmSyncDateRange::FillRangeCombo() {
    cbRange->ClearItems();
    const char* names[] = {"Custom", "Today", "This Week", "This Month", "This Year"};
    for (int i = 0; i < 5; ++i) cbRange->AddItem(names[i], i);
    // The kind doubles as the item index, so the names above must stay in the order of the kRange
    // values. A kind outside them selects nothing here.
    const int32_t kind = Get(m_wizard->Setup().context.binding.rangeKind);
    if (kind >= kRangeCustom && kind <= kRangeThisYear) {
        cbRange->SetItemIndex(kind);
        cbRangeChange();
    }
}

void TfmSyncDateRange::rbtnAllClick() {
    rbtnAll->SetChecked(true);
    SetEnabled(cbRange, false);
    SetEnabled(dtpFrom, false);
    SetEnabled(dtpTo, false);
}

void TfmSyncDateRange::rbtnSpecClick() {
    rbtnSpec->SetChecked(true);
    SetEnabled(cbRange, true);
    SetEnabled(dtpFrom, true);
    SetEnabled(dtpTo, true);
}

void TfmSyncDateRange::cbRangeChange() {
    if (cbRange->ItemIndex() < 0) return;  // no kind chosen: nothing to apply
    SyncDateBinding& b = m_wizard->Setup().context.binding;
    const int32_t kind = static_cast<int32_t>(cbRange->ItemObject(cbRange->ItemIndex()));
    Put(b.rangeKind, kind);
    const int32_t today = m_wizard->Today();
    DayRange r;
    // A preset overwrites both pickers. Custom resets them to today only while no day is stored;
    // otherwise they keep what they show, so going from "This Week" to "Custom" leaves that week's
    // days to edit.
    if (PresetRange(kind, today, &r)) {
        dtpFrom->SetDateTime(r.from);
        dtpTo->SetDateTime(r.to);
    } else if (kind == kRangeCustom && Get(b.rangeFrom) == 0 && Get(b.rangeTo) == 0) {
        dtpFrom->SetDateTime(today);
        dtpTo->SetDateTime(today);
    }
}

}  // namespace qb::forms
