/*
 * Drives the calendar wizard as a small state machine: m_nStep picks the visible page and the
 * state of the buttons. The pages work on one SyncDateSetup held by the wizard, so what one page
 * stores is there when the next one fills. InitPages must come before ShowStep and NextStep, since
 * it makes the pages. The transfer page reports back through TransferStarted and TransferEnded,
 * and these two flags decide when Finish works and what RunSyncDateWizard returns.
 */
#include "common/forms/TfmSyncDate.h"

#include <memory>

#include "common/forms/TfmSyncDateData.h"
#include "common/forms/TfmSyncDateProc.h"
#include "common/forms/TfmSyncDateRange.h"
#include "common/forms/core/AppProfile.h"
#include "platform/ui/Align.h"

namespace qb::forms {

using namespace qb::ui;

// The setup is copied, but the pointers in it still lead to the caller's settings and parts, which
// must outlive the wizard.
TfmSyncDate::TfmSyncDate(QWidget* owner, const SyncDateSetup& setup)
    : Form(owner, "fmSyncDate", qb::core::GetAppProfile().title.c_str(), Border::Dialog), m_setup(setup) {
    SetPosition(Position::ScreenCenter);
    SetClientSize(620, 420);
    QWidget* c = Client();

    pTop = new Panel(c, "pTop");
    pTop->SetColour(RGB(255, 255, 255));
    pTop->setAutoFillBackground(true);
    pTop->resize(620, 64);
    SetAlign(pTop, Align::Top);
    lblTitle = new Label(pTop, "lblTitle", "Synchronize Calendar Step by Step:");
    lblTitle->SetBold(true);
    lblTitle->move(16, 12);
    lblDesc = new Label(pTop, "lblDesc", "");
    lblDesc->SetAutoSize(false);
    SetBounds(lblDesc, 32, 36, 570, 20);

    pBottom = new Panel(c, "pBottom");
    pBottom->resize(620, 48);
    SetAlign(pBottom, Align::Bottom);
    btnPrev = new Button(pBottom, "btnPrev", "< Prev");
    SetBounds(btnPrev, 330, 11, 84, 26);
    btnPrev->onClick = [this] { PrevStep(); };
    btnNext = new Button(pBottom, "btnNext", "Next >");
    SetBounds(btnNext, 420, 11, 84, 26);
    btnNext->onClick = [this] { NextStep(); };
    btnCancel = new Button(pBottom, "btnCancel", "Cancel");
    SetBounds(btnCancel, 520, 11, 84, 26);
    btnCancel->SetModalResult(mrCancel);
    SetCancelButton(btnCancel);

    pMain = new Panel(c, "pMain");
    SetAlign(pMain, Align::Client);

    onDestroy = [this] { FormDestroy(); };
}

// The handler runs here because it clears members of this class, which no longer exist once the
// base destructor runs.
TfmSyncDate::~TfmSyncDate() { RunDestroyHandler(); }

void TfmSyncDate::FormDestroy() {
    // The pages go with the wizard.
    fmSyncDateRange = nullptr;
    fmSyncDateData = nullptr;
    fmSyncDateProc = nullptr;
}

int32_t TfmSyncDate::Today() const { return m_setup.today ? m_setup.today() : qb::core::TodayOleDay(); }

void TfmSyncDate::InitPages() {
    m_nStep = 0;
    CreatePages();
}

void TfmSyncDate::CreatePages() {
    if (fmSyncDateRange) return;  // made once
    fmSyncDateRange = new TfmSyncDateRange(this);
    fmSyncDateRange->EmbedIn(pMain);
    // The range page is filled at once because NextStep may store its controls before the user has
    // seen them.
    fmSyncDateRange->UpdateData(false);
    fmSyncDateData = new TfmSyncDateData(this);
    fmSyncDateData->EmbedIn(pMain);
    fmSyncDateProc = new TfmSyncDateProc(this);
    fmSyncDateProc->EmbedIn(pMain);
}

void TfmSyncDate::ShowStep() {
    // The step is also the index into pages, so a value outside 0 to 2 is ignored.
    if (m_nStep < 0 || m_nStep > 2) return;
    Form* pages[3] = {fmSyncDateRange, fmSyncDateData, fmSyncDateProc};
    for (int i = 0; i < 3; ++i)
        if (pages[i]) pages[i]->setVisible(i == m_nStep);
    ArrangeAligned(pMain);
    switch (m_nStep) {
        case 0:
            btnPrev->setEnabled(false);
            btnNext->setEnabled(true);
            btnNext->SetCaption("Next >");
            break;
        case 1:
            btnPrev->setEnabled(true);
            btnNext->setEnabled(true);
            btnNext->SetCaption("Next >");
            break;
        case 2:
            btnPrev->setEnabled(false);
            btnNext->SetCaption("Finish");
            // Finish waits for the end of the transfer.
            btnNext->setEnabled(m_bTransferDone);
            break;
    }
}

void TfmSyncDate::SetHint(const char* text) { lblDesc->SetCaption(text); }

// Only step 1 can go back: 0 has no earlier page, and 2 has already started the transfer.
bool TfmSyncDate::PrevStep() {
    if (m_nStep <= 0 || m_nStep >= 2) return false;
    --m_nStep;
    ShowStep();
    return true;
}

bool TfmSyncDate::NextStep() {
    if (!fmSyncDateRange) return false;
    if (m_nStep >= 2) {
        // Closing is not a step change, so the result is false even when the wizard ends with OK.
        if (m_bTransferDone) SetModalResult(mrOk);
        return false;
    }
    if (m_nStep == 1) {
        // A refusal, such as no ticked event, leaves step and page as they were.
        if (!fmSyncDateData->UpdateData(true)) return false;
        m_nStep = 2;
        ShowStep();
        // Started after the page is shown, so its log and progress bar are visible before the
        // timer fires.
        fmSyncDateProc->UpdateData(false);
        return true;
    }
    // The range is taken over before the event list is filled from the same setup. Going back and
    // forward again therefore builds a new list.
    fmSyncDateRange->UpdateData(true);
    fmSyncDateData->UpdateData(false);
    m_nStep = 1;
    ShowStep();
    return true;
}

void TfmSyncDate::TransferEnded() {
    m_bTransferDone = true;
    // On another step the button is left alone; ShowStep reads the flag when it reaches step 2.
    if (m_nStep == 2) btnNext->setEnabled(true);
}

bool RunSyncDateWizard(QWidget* owner, const SyncDateSetup& setup) {
    auto wizard = std::make_unique<TfmSyncDate>(owner, setup);
    wizard->InitPages();
    wizard->ShowStep();
    const int32_t* kind = setup.context.binding.rangeKind;
    // A range kind other than 0, for example 2, opens the wizard on the event page; null or 0
    // starts on the range page.
    if (kind && *kind != 0) wizard->NextStep();
    const int result = wizard->ShowModal();
    // Read before the wizard is destroyed; a cancelled wizard still returns true if its transfer
    // had started.
    const bool ran = wizard->TransferRan();
    wizard.reset();
    return result == mrOk || ran;
}

}  // namespace qb::forms
