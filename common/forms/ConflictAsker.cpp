/*
 * Turns a conflict between two records into a modal question and its answer. The four AskConflict
 * overloads differ only in the TfmConfAlert method that loads their record type; Ask does the rest
 * with a new dialog each time, so no choice carries over through the dialog.
 */
#include "common/forms/ConflictAsker.h"

namespace qb::forms {

template <class Rec>
qb::core::ConflictAnswer ConflictAsker::Ask(const Rec* first, const Rec* second,
                                            void (TfmConfAlert::*fill)(const Rec*, const Rec*)) {
    TfmConfAlert dialog(m_owner, m_profile);
    // Swaps only the order in which the records are handed to the dialog; the action is returned
    // as the dialog gives it, with no swap back here.
    if (m_profile.secondSideFirst) (dialog.*fill)(second, first);
    else (dialog.*fill)(first, second);
    dialog.UpdateData(false);
    qb::core::ConflictAnswer answer;
    // On any other result the dialog's choices are not read, so callers must check ok before using
    // them.
    if (dialog.ShowModal() == qb::ui::mrOk) {
        answer.ok = true;
        answer.action = dialog.GetAction();
        answer.applyThis = dialog.GetApplyThis();
        answer.applyAll = dialog.GetApplyAll();
    }
    return answer;
}

qb::core::ConflictAnswer ConflictAsker::AskConflict(const tagCommAddrRec* first, const tagCommAddrRec* second) {
    return Ask(first, second, &TfmConfAlert::SetAddrRecords);
}

qb::core::ConflictAnswer ConflictAsker::AskConflict(const tagCommDateRec* first, const tagCommDateRec* second) {
    return Ask(first, second, &TfmConfAlert::SetDateRecords);
}

qb::core::ConflictAnswer ConflictAsker::AskConflict(const tagCommTaskRec* first, const tagCommTaskRec* second) {
    return Ask(first, second, &TfmConfAlert::SetTaskRecords);
}

qb::core::ConflictAnswer ConflictAsker::AskConflict(const tagCommNoteRec* first, const tagCommNoteRec* second) {
    return Ask(first, second, &TfmConfAlert::SetNoteRecords);
}

}  // namespace qb::forms
