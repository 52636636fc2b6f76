// The conflict dialog as the synchronisation passes ask for it: the program
// hands its ConfAlertProfile over once, and each question makes, fills, shows
// and destroys one dialog. The first side's record always comes first here;
// the profile decides which row shows it.
#pragma once

#include "common/forms/TfmConfAlert.h"
#include "common/forms/core/SyncPorts.h"

class QWidget;

namespace qb::forms {

class ConflictAsker {
public:
    // owner: the dialogs' owner (the main window, or the wizard's transfer
    // page).
    ConflictAsker(QWidget* owner, const ConfAlertProfile& profile) : m_owner(owner), m_profile(profile) {}

    // ok false when the dialog was cancelled (or closed).
    qb::core::ConflictAnswer AskConflict(const tagCommAddrRec* first, const tagCommAddrRec* second);
    qb::core::ConflictAnswer AskConflict(const tagCommDateRec* first, const tagCommDateRec* second);
    qb::core::ConflictAnswer AskConflict(const tagCommTaskRec* first, const tagCommTaskRec* second);
    qb::core::ConflictAnswer AskConflict(const tagCommNoteRec* first, const tagCommNoteRec* second);

    const ConfAlertProfile& Profile() const { return m_profile; }

private:
    template <class Rec>
    qb::core::ConflictAnswer Ask(const Rec* first, const Rec* second,
                                 void (TfmConfAlert::*fill)(const Rec*, const Rec*));

    QWidget* m_owner;
    ConfAlertProfile m_profile;
};

// A SyncUi whose conflict questions go to the conflict dialog; the program
// derives from it and supplies the messages, the progress bar and the cursor.
class ConflictAskingUi : public qb::core::SyncUi {
public:
    ConflictAskingUi(QWidget* owner, const ConfAlertProfile& profile) : m_asker(owner, profile) {}

    qb::core::ConflictAnswer AskConflict(const tagCommAddrRec* first, const tagCommAddrRec* second) override {
        return m_asker.AskConflict(first, second);
    }
    qb::core::ConflictAnswer AskConflict(const tagCommDateRec* first, const tagCommDateRec* second) override {
        return m_asker.AskConflict(first, second);
    }
    qb::core::ConflictAnswer AskConflict(const tagCommTaskRec* first, const tagCommTaskRec* second) override {
        return m_asker.AskConflict(first, second);
    }
    qb::core::ConflictAnswer AskConflict(const tagCommNoteRec* first, const tagCommNoteRec* second) override {
        return m_asker.AskConflict(first, second);
    }

private:
    ConflictAsker m_asker;
};

}  // namespace qb::forms
