// The calendar sync wizard: a shell with a hint line and "< Prev", "Next >"
// and "Cancel", holding three pages in its client panel: the range of days
// (TfmSyncDateRange), the new and conflicting events to transfer with the
// action for conflicts (TfmSyncDateData), and the transfer with its log
// (TfmSyncDateProc). Step 0 range, 1 events, 2 transfer; "Finish" closes it
// with OK once the transfer has ended.
//
// A program hands over its settings, texts and calendar connectors in a
// SyncDateSetup and opens the wizard with RunSyncDateWizard.
#pragma once

#include <cstdint>
#include <functional>

#include "common/forms/TfmConfAlert.h"
#include "common/forms/core/CalendarWizard.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace qb::forms {

class TfmSyncDateRange;
class TfmSyncDateData;
class TfmSyncDateProc;

struct SyncDateSetup {
    qb::core::SyncDateContext context;
    qb::core::SyncDateParts* parts = nullptr;
    // The conflict dialog the transfer shows.
    ConfAlertProfile conflict;
    // Today as a whole OLE day; null: the local date.
    std::function<int32_t()> today;
    // Opens the detail view of an event (double-click on the event page).
    std::function<void(QWidget* owner, tagCommDateRec* rec)> showDetail;
};

class TfmSyncDate : public qb::ui::Form {
public:
    TfmSyncDate(QWidget* owner, const SyncDateSetup& setup);
    ~TfmSyncDate() override;

    // Step 0, then CreatePages.
    void InitPages();
    // Makes the three pages in pMain and fills the range page.
    void CreatePages();
    // Shows the page and the buttons of the current step.
    void ShowStep();
    void SetHint(const char* text);
    // Back one step (not from the transfer); true when it moved.
    bool PrevStep();
    // Leaves the current page and enters the next; on the transfer page,
    // once the transfer has ended, closes the wizard with OK. True when the
    // step changed.
    bool NextStep();

    int Step() const { return m_nStep; }
    // The transfer ran (the caller compares the two sides again, whether the
    // wizard then ends with "Finish" or "Cancel").
    bool TransferRan() const { return m_bTransferRan; }
    bool TransferDone() const { return m_bTransferDone; }

    // For the pages.
    SyncDateSetup& Setup() { return m_setup; }
    int32_t Today() const;
    void TransferStarted() { m_bTransferRan = true; }
    void TransferEnded();

    qb::ui::Panel* pTop;
    qb::ui::Label* lblTitle;
    qb::ui::Label* lblDesc;
    qb::ui::Panel* pMain;
    qb::ui::Panel* pBottom;
    qb::ui::Button* btnPrev;
    qb::ui::Button* btnNext;
    qb::ui::Button* btnCancel;

    TfmSyncDateRange* fmSyncDateRange = nullptr;
    TfmSyncDateData* fmSyncDateData = nullptr;
    TfmSyncDateProc* fmSyncDateProc = nullptr;

private:
    void FormDestroy();

    SyncDateSetup m_setup;
    int32_t m_nStep = 0;
    bool m_bTransferRan = false;
    bool m_bTransferDone = false;
};

// Opens the wizard the way an interactive calendar synchronisation does:
// InitPages, ShowStep, straight on to the event page when a range kind is
// set, modal, destroyed. True when the two calendar sides must be compared
// again: "Finish", or a transfer ran before the wizard was cancelled.
bool RunSyncDateWizard(QWidget* owner, const SyncDateSetup& setup);

}  // namespace qb::forms
