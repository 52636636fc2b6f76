// The wizard's transfer page: a second after it is entered, the chosen
// events are transferred one by one while the log and the progress bar show
// what happens.
#pragma once

#include <string>

#include "common/forms/core/CalendarWizard.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace qb::forms {

class TfmSyncDate;

class TfmSyncDateProc : public qb::ui::Form, private qb::core::TransferPorts {
public:
    explicit TfmSyncDateProc(TfmSyncDate* wizard);

    // false: hint, progress 0, the log's heading, and the start timer on.
    // true does nothing. Always true.
    bool UpdateData(bool toData);
    // The transfer (the start timer runs it once).
    void RunSync();
    // Appends one entry to the log.
    void AddLog(const std::string& text) override;

    // Events written into a side in this run.
    int Count(qb::core::Side side) const { return m_nCount[side]; }

    qb::ui::Memo* memLog;
    qb::ui::ProgressBar* pbProgress;
    qb::ui::Timer* tmStart;

private:
    void tmStartTimer();
    void SetProgress(int percent) override;
    void SetBusy(bool busy) override;
    void Pause() override;
    qb::core::ConflictAnswer AskConflict(const tagCommDateRec* first, const tagCommDateRec* second) override;

    TfmSyncDate* m_wizard;
    int m_nCount[2] = {0, 0};
    bool m_bBusy = false;
};

}  // namespace qb::forms
