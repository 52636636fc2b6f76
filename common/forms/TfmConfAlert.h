// The conflict dialog: the two records of one conflict side by side (one row
// per program, one page per data type) and the choice of which side
// overwrites the other or that nothing is done, optionally for the rest of the
// run or for all future runs. It only shows and collects; the callers act on
// the answer. Every program uses it unchanged with its own ConfAlertProfile.
//
// Calling order: construct, Set...Records (the first row's record first),
// UpdateData(false), ShowModal, read GetAction / GetApplyThis / GetApplyAll
// when the result is OK, destroy. A new dialog for every conflict.
#pragma once

#include <cstdint>
#include <string>

#include "common/model/CommRecords.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PageControl.h"

namespace qb::forms {

// One choice above "Do Nothing".
struct ConfAlertRadio {
    std::string name;     // control name, e.g. "rbtnO2P"
    std::string caption;  // e.g. "Microsoft Outlook overwrites Palm Desktop"
    int32_t value = 0;    // the action it stands for: 1 or 2
};

// What a program shows in the dialog.
struct ConfAlertProfile {
    // The two choices, top to bottom, before "Do Nothing" (action 3).
    ConfAlertRadio radios[2];
    // The "Software" cell of the first and the second row, e.g. "Palm Desktop"
    // and "Microsoft Outlook".
    std::string rowCaption[2];
    // The action the dialog starts with.
    int32_t initialAction = 1;
    // Whether the page of contacts, calendar, tasks and notes shows its tab
    // when it is the page shown.
    bool tabVisible[4] = {true, true, true, true};
    // The first row shows the second side's record (AskConflict gets the first
    // side's record first; see ConflictAsker).
    bool secondSideFirst = false;
};

// Page types of ShowPage.
enum : int { kConfPageAddr = 1, kConfPageDate = 2, kConfPageTask = 3, kConfPageNote = 4 };

class TfmConfAlert : public qb::ui::Form {
public:
    TfmConfAlert(QWidget* owner, const ConfAlertProfile& profile);

    // Each shows its page and lists the two records, the first row's record
    // first; nothing when either is missing.
    void SetAddrRecords(const tagCommAddrRec* row1, const tagCommAddrRec* row2);
    void SetDateRecords(const tagCommDateRec* row1, const tagCommDateRec* row2);
    void SetTaskRecords(const tagCommTaskRec* row1, const tagCommTaskRec* row2);
    void SetNoteRecords(const tagCommNoteRec* row1, const tagCommNoteRec* row2);

    // Type 1 contacts, 2 calendar, 3 tasks, 4 notes becomes the active and
    // only page (with its tab where the profile says so); others do nothing.
    void ShowPage(int type);

    // false: the radio of the action ("Do Nothing" for any value that no
    // radio stands for). true: the action of the checked radio (3 when none)
    // and the two boxes; always true.
    bool UpdateData(bool toData);

    int32_t GetAction() const { return m_nAction; }
    bool GetApplyThis() const { return m_bApplyThis; }
    bool GetApplyAll() const { return m_bApplyAll; }

    qb::ui::Label* Label1;
    qb::ui::PageControl* pcData;
    qb::ui::TabSheet* tAddr;
    qb::ui::TabSheet* tDate;
    qb::ui::TabSheet* tTodo;
    qb::ui::TabSheet* tMemo;
    qb::ui::ListView* lvAddr;
    qb::ui::ListView* lvDate;
    qb::ui::ListView* lvTodo;
    qb::ui::ListView* lvMemo;
    qb::ui::RadioButton* rbtnAction[2];  // named by the profile
    qb::ui::RadioButton* rbtnNothing;
    qb::ui::CheckBox* cbThis;
    qb::ui::CheckBox* cbAll;
    qb::ui::Button* btnOK;
    qb::ui::Button* btnCancel;

private:
    void FormCreate();
    void btnOKClick();
    template <class Mgr, class Rec>
    void SetRecords(int type, qb::ui::ListView* list, const int* fields, int count, const Rec* row1, const Rec* row2);

    ConfAlertProfile m_profile;
    int32_t m_nAction = 1;
    bool m_bApplyThis = false;
    bool m_bApplyAll = false;
};

}  // namespace qb::forms
