/*
 * Runs the transfer and shows its course. UpdateData(false) resets the page and starts a timer,
 * whose tick calls RunSync; the transfer then calls back into this object through TransferPorts
 * for log lines, progress, the busy cursor, pauses and conflict questions. The wizard is told of
 * start and end, which unlocks Finish.
 */
#include "common/forms/TfmSyncDateProc.h"

#include <QApplication>
#include <QThread>

#include "common/forms/ConflictAsker.h"
#include "common/forms/TfmSyncDate.h"
#include "platform/ui/Align.h"

namespace qb::forms {

using namespace qb::ui;
using namespace qb::core;

TfmSyncDateProc::TfmSyncDateProc(TfmSyncDate* wizard)
    : Form(wizard, "fmSyncDateProc", "", Border::None), m_wizard(wizard) {
    QWidget* c = Client();
    memLog = new Memo(c, "memLog");
    SetBounds(memLog, 8, 8, 604, 256);
    memLog->SetBothScrollBars(true);
    memLog->setReadOnly(true);
    pbProgress = new ProgressBar(c, "pbProgress");
    SetBounds(pbProgress, 8, 274, 604, 22);
    pbProgress->SetRange(0, 100);
    pbProgress->SetShowPercent(true);
    tmStart = new Timer(this, "tmStart", 1000, false);
    tmStart->onTimer = [this] { tmStartTimer(); };
}

bool TfmSyncDateProc::UpdateData(bool toData) {
    if (toData) return true;
    m_wizard->SetHint("Calendar synchronizing in progress...");
    pbProgress->SetPosition(0);
    memLog->Clear();
    AddLog("Start synchronizing Calendar records ...");
    AddLog(std::string(80, '='));
    AddLog("\r\n");
    tmStart->SetEnabled(true);
    return true;
}

void TfmSyncDateProc::tmStartTimer() {
    // Stopped before the transfer, since a further tick handled while it is still running would
    // start a second one.
    tmStart->SetEnabled(false);  // fires once
    RunSync();
}

void TfmSyncDateProc::RunSync() {
    SyncDateSetup& s = m_wizard->Setup();
    // Marked before any event is written, so a later Cancel still makes the caller compare the
    // sides again.
    m_wizard->TransferStarted();
    m_nCount[0] = m_nCount[1] = 0;
    if (s.parts) {
        TransferResult r = s.parts->RunTransfer(s.context, *this);
        m_nCount[0] = r.written[0];
        m_nCount[1] = r.written[1];
    }
    // Takes back the wait cursor if the transfer left it on; otherwise this does nothing.
    SetBusy(false);
    m_wizard->SetHint("Calendar synchronization completed.");
    m_wizard->TransferEnded();
}

void TfmSyncDateProc::AddLog(const std::string& text) { memLog->AddLine(text.c_str()); }

void TfmSyncDateProc::SetProgress(int percent) {
    pbProgress->SetPosition(percent);
    // Paints at once, because a normal update would wait until the transfer lets the event loop
    // run.
    pbProgress->repaint();
}

void TfmSyncDateProc::SetBusy(bool busy) {
    // Qt stacks override cursors, so each one set needs exactly one restore; repeated calls with
    // the same state are dropped to keep them paired.
    if (busy == m_bBusy) return;
    m_bBusy = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

// Blocks the calling thread for 100 ms, with no events handled meanwhile.
void TfmSyncDateProc::Pause() { QThread::msleep(100); }

ConflictAnswer TfmSyncDateProc::AskConflict(const tagCommDateRec* first, const tagCommDateRec* second) {
    ConflictAsker asker(this, m_wizard->Setup().conflict);
    return asker.AskConflict(first, second);
}

}  // namespace qb::forms
