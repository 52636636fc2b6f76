/*
 * Shows two conflicting records one above the other and asks which action to take. The caller
 * passes one pair of records to the setter of its kind, which switches to that kind's page and
 * fills its list through the shared SetRecords template. The action and the two "apply" flags are
 * the results: FormCreate gives them starting values, UpdateData(false) selects the radio button
 * for the action, and OK reads the controls back through UpdateData(true). Cancel reads nothing
 * back, so the results stay as they were.
 */
#include "common/forms/TfmConfAlert.h"

#include "common/model/CommAddrMgr.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommTaskMgr.h"
#include "platform/ui/Align.h"

namespace qb::forms {
namespace {

using namespace qb::ui;

// Pairs a list heading with the number of the common field shown below it. The number is handed to
// GetFieldInfo of the record kind's own manager, so the same number means different fields in
// different tables: 1 is the first name of a contact but the description of a calendar entry.
struct Column {
    const char* caption;
    int field;
};

// The columns after "Software" and the common fields they show.
const Column kAddrColumns[] = {{"First Name", 1},     {"Last Name", 3},  {"Email", 41},   {"Business Phone", 29},
                               {"Home Phone", 28},    {"Mobile Phone", 30}, {"Company", 69}, {"Title", 71}};
const Column kDateColumns[] = {{"Description", 1}, {"Date", 6}, {"Start Time", 2}, {"End Time", 3}};
const Column kTaskColumns[] = {{"Description", 0}, {"Due Date", 4}, {"Completed", 3}, {"Priority", 2}};
const Column kNoteColumns[] = {{"Description", 3}};

// Takes the table by reference to an array, so N is its length and the columns cannot get out of
// step with it.
template <size_t N>
ListView* MakeList(TabSheet* page, const char* name, const Column (&columns)[N]) {
    auto* list = new ListView(page, name);
    SetAlign(list, Align::Client);
    list->AddColumn("Software", 120);
    // A single column gets the width the others would share: 120 + 440 = 560, just inside the 576
    // of the page control. Eight columns need 120 + 8 * 90 = 840, more than the page is wide.
    for (const Column& c : columns) list->AddColumn(c.caption, N == 1 ? 440 : 90);
    return list;
}

// Writes the first N entries and leaves the rest unset, so callers must pass SetRecords the length
// of the same table as its count. A table of more than eight columns would overrun the array.
template <size_t N>
void FieldsOf(const Column (&columns)[N], int (&fields)[8]) {
    for (size_t i = 0; i < N; ++i) fields[i] = columns[i].field;
}

}  // namespace

TfmConfAlert::TfmConfAlert(QWidget* owner, const ConfAlertProfile& profile)
    : Form(owner, "fmConfAlert", "Conflict Records Alert", Border::Dialog), m_profile(profile) {
    SetPosition(Position::ScreenCenter);
    SetClientSize(600, 372);
    QWidget* c = Client();

    Label1 = new Label(c, "Label1",
                       "Conflict records found  in the synchronization, please select the action to handle the "
                       "conflicts.");
    Label1->move(12, 12);

    pcData = new PageControl(c, "pcData");
    SetBounds(pcData, 12, 36, 576, 150);
    tAddr = pcData->AddPage("tAddr", "Contacts");
    tDate = pcData->AddPage("tDate", "Calendar");
    tTodo = pcData->AddPage("tTodo", "Tasks");
    tMemo = pcData->AddPage("tMemo", "Notes");
    lvAddr = MakeList(tAddr, "lvAddr", kAddrColumns);
    lvDate = MakeList(tDate, "lvDate", kDateColumns);
    lvTodo = MakeList(tTodo, "lvTodo", kTaskColumns);
    lvMemo = MakeList(tMemo, "lvMemo", kNoteColumns);

    // The captions and result values of these two choices come from the profile; "Do Nothing" is
    // fixed and sits one step of 24 below them, at 246.
    for (int i = 0; i < 2; ++i) {
        const ConfAlertRadio& r = m_profile.radios[i];
        rbtnAction[i] = new RadioButton(c, r.name.c_str(), r.caption.c_str());
        SetBounds(rbtnAction[i], 24, 198 + i * 24, 420, 22);
    }
    rbtnNothing = new RadioButton(c, "rbtnNothing", "Do Nothing");
    SetBounds(rbtnNothing, 24, 246, 420, 22);

    cbThis = new CheckBox(c, "cbThis", "Apply this rule to this synchronization");
    SetBounds(cbThis, 24, 282, 420, 22);
    cbAll = new CheckBox(c, "cbAll", "Apply this rule to all future synchronizations");
    SetBounds(cbAll, 24, 306, 420, 22);

    btnOK = new Button(c, "btnOK", "OK");
    SetBounds(btnOK, 412, 336, 84, 26);
    btnOK->onClick = [this] { btnOKClick(); };
    btnCancel = new Button(c, "btnCancel", "Cancel");
    SetBounds(btnCancel, 504, 336, 84, 26);
    btnCancel->SetModalResult(qb::ui::mrCancel);
    SetCancelButton(btnCancel);

    // The handler has to be assigned before Create() below for the results to get their starting
    // values there.
    onCreate = [this] { FormCreate(); };
    // The results are set up at once, as the callers fill the dialog before
    // they show it.
    Create();
}

void TfmConfAlert::FormCreate() {
    m_nAction = m_profile.initialAction;
    m_bApplyThis = false;
    m_bApplyAll = false;
}

void TfmConfAlert::ShowPage(int type) {
    // The page constants count from 1 in tab order and the page control counts from 0, hence the
    // subtraction below. A type outside the range changes nothing.
    if (type < kConfPageAddr || type > kConfPageNote) return;
    const int active = type - 1;
    pcData->SetActivePageIndex(active);
    // Hides the tabs of the other three kinds. The active page's own tab also stays hidden when
    // the profile says so, though its page has been made active.
    for (int i = 0; i < pcData->PageCount(); ++i)
        pcData->SetTabVisible(pcData->Page(i), i == active && m_profile.tabVisible[i]);
}

template <class Mgr, class Rec>
void TfmConfAlert::SetRecords(int type, ListView* list, const int* fields, int count, const Rec* row1,
                              const Rec* row2) {
    // With either record missing, neither the page nor the list changes.
    if (!row1 || !row2) return;
    ShowPage(type);
    list->BeginUpdate();
    list->ClearRows();
    const Rec* recs[2] = {row1, row2};
    for (int r = 0; r < 2; ++r) {
        // The row carries the record's address as its data. AddRow takes a pointer to non-const,
        // hence the cast; the record itself is only read here.
        int row = list->AddRow(m_profile.rowCaption[r].c_str(), const_cast<Rec*>(recs[r]));
        for (int i = 0; i < count; ++i) {
            tagCommFieldInfo info{};
            char text[256] = "";
            // A field the manager does not know leaves text empty, so its cell is blank and the
            // later columns keep their places.
            if (Mgr::GetFieldInfo(fields[i], &info)) Mgr::GetFieldText(recs[r], &info, text, sizeof text);
            // Cell 0 holds the row caption under "Software", so field i goes into cell i + 1.
            list->SetCell(row, i + 1, text);
        }
    }
    list->EndUpdate();
}

void TfmConfAlert::SetAddrRecords(const tagCommAddrRec* row1, const tagCommAddrRec* row2) {
    int fields[8];
    FieldsOf(kAddrColumns, fields);
    SetRecords<CommAddrMgr>(kConfPageAddr, lvAddr, fields, 8, row1, row2);
}

void TfmConfAlert::SetDateRecords(const tagCommDateRec* row1, const tagCommDateRec* row2) {
    int fields[8];
    FieldsOf(kDateColumns, fields);
    // The count of 4 is the length of kDateColumns; entries 4 to 7 of fields were not set and must
    // not be read.
    SetRecords<CommDateMgr>(kConfPageDate, lvDate, fields, 4, row1, row2);
}

void TfmConfAlert::SetTaskRecords(const tagCommTaskRec* row1, const tagCommTaskRec* row2) {
    int fields[8];
    FieldsOf(kTaskColumns, fields);
    SetRecords<CommTaskMgr>(kConfPageTask, lvTodo, fields, 4, row1, row2);
}

void TfmConfAlert::SetNoteRecords(const tagCommNoteRec* row1, const tagCommNoteRec* row2) {
    int fields[8];
    FieldsOf(kNoteColumns, fields);
    SetRecords<CommNoteMgr>(kConfPageNote, lvMemo, fields, 1, row1, row2);
}

bool TfmConfAlert::UpdateData(bool toData) {
    if (!toData) {
        // An action that matches neither radio value falls back to "Do Nothing". The check boxes
        // are not touched in this direction.
        RadioButton* selected = rbtnNothing;
        for (int i = 0; i < 2; ++i) {
            if (m_profile.radios[i].value == m_nAction) {
                selected = rbtnAction[i];
                break;
            }
        }
        selected->SetChecked(true);
        return true;
    }
    // 3 is the result for "Do Nothing". It also stands when no radio button is checked, because
    // the loop replaces it just for a checked action button.
    m_nAction = 3;
    for (int i = 0; i < 2; ++i) {
        if (rbtnAction[i]->Checked()) {
            m_nAction = m_profile.radios[i].value;
            break;
        }
    }
    m_bApplyThis = cbThis->Checked();
    m_bApplyAll = cbAll->Checked();
    return true;
}

void TfmConfAlert::btnOKClick() {
    if (UpdateData(true)) SetModalResult(qb::ui::mrOk);
}

}  // namespace qb::forms
