// The synchronisation routines of the main window: the shared passes with
// this program's texts, lists and connectors.
#include <QApplication>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/MainForm.h"
#include "common/forms/core/AppGlobals.h"
#include "platform/ui/Prompts.h"

using namespace qb;

// The window's side of a pass: messages, the progress bar, the cursor and
// the conflict dialog.
class TfmMain::Ui : public core::SyncUi {
public:
    // The window is borrowed. This object is held by the window's own m_ui, so m_main stays valid
    // for as long as the ports are used.
    explicit Ui(TfmMain* main) : m_main(main) {}
    void Message(const std::string& text, const std::string& caption, core::MsgIcon icon) override {
        // The OK button is the base and exactly one icon flag is added to it, so an Error message
        // ends up as MB_OK | MB_ICONERROR.
        UINT type = ui::MB_OK;
        switch (icon) {
            case core::MsgIcon::Information:
                type |= ui::MB_ICONINFORMATION;
                break;
            case core::MsgIcon::Error:
                type |= ui::MB_ICONERROR;
                break;
            case core::MsgIcon::Warning:
                type |= ui::MB_ICONWARNING;
                break;
            case core::MsgIcon::Question:
                type |= ui::MB_ICONQUESTION;
                break;
        }
        ui::MessageBox(m_main, text.c_str(), caption.c_str(), type);
    }
    void ShowProgress(bool visible) override {
        // The bar is laid over the status bar again each time it is shown, so it follows the
        // status bar's present place. Hiding needs no placing.
        if (visible) m_main->pbSync->LayOver(m_main->sbMain);
        m_main->pbSync->setVisible(visible);
    }
    void SetProgress(int percent) override { m_main->pbSync->SetPosition(percent); }
    void SetBusy(bool busy) override {
        // Qt keeps override cursors on a stack, so every SetBusy(true) needs its own
        // SetBusy(false). An unpaired call would leave the wait cursor on for the whole
        // application.
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }
    // A virtual method cannot be a template, so the interface has one overload per record type,
    // and all four forward to the shared Ask template.
    core::ConflictAnswer AskConflict(const tagCommAddrRec* a, const tagCommAddrRec* b) override { return Ask(a, b); }
    core::ConflictAnswer AskConflict(const tagCommDateRec* a, const tagCommDateRec* b) override { return Ask(a, b); }
    core::ConflictAnswer AskConflict(const tagCommTaskRec* a, const tagCommTaskRec* b) override { return Ask(a, b); }
    core::ConflictAnswer AskConflict(const tagCommNoteRec* a, const tagCommNoteRec* b) override { return Ask(a, b); }

private:
    template <class Rec>
    core::ConflictAnswer Ask(const Rec* a, const Rec* b) {
        // The asker is looked up at each question, not when Ui is made, because Ui outlives a
        // single pass and conflictAsker is a public member that can be set or replaced later.
        if (m_main->conflictAsker) return m_main->conflictAsker->AskConflict(a, b);
        // With no asker set the pass still gets an answer, kConflictNothing, so it can run without
        // showing a dialog.
        return core::ConflictAnswer{true, core::kConflictNothing, false, false};
    }
    TfmMain* m_main;
};

// The two lists of a data page as the passes see them.
template <class Rec>
class TfmMain::Rows : public core::SyncRows<Rec> {
public:
    // The order of the arguments fixes the side numbers: the first list is side 0 (Palm Desktop)
    // and the second is side 1 (Outlook), matching adapter, texts and loaded in PassSides.
    Rows(ui::ListView* first, ui::ListView* second) : m_lists{first, second} {}
    int Count(core::Side s) override { return m_lists[s]->RowCount(); }
    // The row's data pointer is cast without a check, so the list must have been filled with
    // records of type Rec. The record is only borrowed here.
    Rec* Record(core::Side s, int row) override { return static_cast<Rec*>(m_lists[s]->RowData(row)); }
    bool Checked(core::Side s, int row) override { return m_lists[s]->Checked(row); }
    void SetChecked(core::Side s, int row, bool checked) override { m_lists[s]->SetChecked(row, checked); }

private:
    ui::ListView* m_lists[2];
};

namespace {

// Builds the texts of a side that is saved as a whole. The failure message shown to the user
// starts as a copy of the log line, so a caller that changes one must change the other too.
core::SideTexts PalmTexts(const char* what) {
    core::SideTexts t;
    t.saveOkLog = std::string("Save Palm Desktop ") + what + " successfully.";
    t.saveFailLog = std::string("Failed to save Palm Desktop ") + what + ".";
    t.saveFailMessage = t.saveFailLog;
    return t;
}

// Builds the texts of a side that is updated by submitting. The %s stays in the format for the
// error text: "Tasks" gives "Error occurred when updating Outlook Tasks: %s".
core::SideTexts OutlookTexts(const char* what) {
    core::SideTexts t;
    t.submitErrorFormat = std::string("Error occurred when updating Outlook ") + what + ": %s";
    t.submitOkLog = std::string("Update Outlook ") + what + " information successfully.";
    return t;
}

// What a pass says when it would write into a side whose load failed; with
// the side's own text of the failure (the store and the reason) when it has
// one.
std::string NotLoadedText(const char* side, const std::string& error) {
    // Without a reason the text can only suggest a restart or picking the user again. With one,
    // the reason stands in its own paragraph and the advice becomes to put that right first.
    if (error.empty())
        return std::string(side) +
               " could not be loaded, so nothing is written into it. Load it again (restart the program or pick the "
               "user again) and synchronize once it has loaded.";
    return std::string(side) + " could not be loaded, so nothing is written into it.\r\n\r\n" + error +
           "\r\n\r\nOnce that is put right, load it again (pick the user or the file again) and synchronize.";
}

// Copies the load flags into the sides and prepares both refusal texts in advance, whether or not
// the load failed, so that the pass has them ready if it must refuse to write.
template <class Rec, class Mgr, class Connector>
void SetLoadState(core::PassSides<Rec, Mgr>& sides, const bool loaded[2], const std::unique_ptr<Connector> (&side)[2],
                  const char* palm, const char* outlook) {
    sides.loaded[0] = loaded[0];
    sides.loaded[1] = loaded[1];
    // LastError is asked only when the load failed and the connector exists. The test for a null
    // connector must come before the call, and a side that loaded gets the general text without an
    // old error in it.
    sides.texts[0].notLoaded = NotLoadedText(palm, loaded[0] || !side[0] ? std::string() : side[0]->LastError());
    // The Outlook side passes no reason, so its refusal always uses the general wording.
    sides.texts[1].notLoaded = NotLoadedText(outlook, std::string());
}

// The history entries go by direction: 0 Palm Desktop to Outlook, 1 Outlook to Palm Desktop, 2
// two-way. The nothingSelected texts exist only for the two one-way directions. The placeholders
// must keep their number, order and kind, since the pass fills them: startLog takes the mode as %d
// and then silent as %s.
core::PassTexts AddrTexts() {
    core::PassTexts t;
    t.startLog = "Start contacts synchronization, mode=%d, silent=%s";
    t.history[0] = "Transfer contact information from Palm Desktop to Outlook.";
    t.history[1] = "Transfer contact information from Outlook to Palm Desktop.";
    t.history[2] = "Perform two way contact synchronization between Palm Desktop and Outlook.";
    t.nothingSelected[0] =
        "No Palm Desktop contact record is selected. \r\n\r\nPlease select the records that you want to update to "
        "Outlook.";
    t.nothingSelected[1] =
        "No Outlook contact record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
        "Desktop.";
    t.nothingFound = "No contact information records found. Synchronization abort.";
    t.done = "Contact information synchronized successfully. %d records updated.";
    t.endLog = "Contacts synchronization completed. Result = %s";
    return t;
}

core::PassTexts TaskTexts() {
    core::PassTexts t;
    t.startLog = "Start task synchronization, mode=%d, silent=%s";
    t.history[0] = "Transfer task information from Palm Desktop to Outlook.";
    t.history[1] = "Transfer task information from Outlook to Palm Desktop.";
    t.history[2] = "Perform two way task synchronization between Palm Desktop and Outlook.";
    t.nothingSelected[0] =
        "No Palm Desktop task record is selected. \r\n\r\nPlease select the records that you want to update to "
        "Outlook.";
    t.nothingSelected[1] =
        "No Outlook task record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
        "Desktop.";
    t.nothingFound = "No task information records found. Synchronization abort.";
    // Tasks are the only type here that sets this flag; the contact, note and calendar texts leave
    // it at its default.
    t.nothingIsFailure = true;
    t.done = "Task information synchronized successfully. %d records updated.";
    t.endLog = "Task synchronization completed. Result = %s";
    return t;
}

core::PassTexts NoteTexts() {
    core::PassTexts t;
    t.startLog = "Start notes synchronization, mode=%d, silent=%s";
    t.history[0] = "Transfer memo information from Palm Desktop to Outlook.";
    t.history[1] = "Transfer note information from Outlook to Palm Desktop.";
    t.history[2] = "Perform two way note synchronization between Palm Desktop and Outlook.";
    t.nothingSelected[0] =
        "No Palm Desktop memo record is selected. \r\n\r\nPlease select the records that you want to update to "
        "Outlook.";
    t.nothingSelected[1] =
        "No Outlook note record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
        "Desktop.";
    t.nothingFound = "No note information records found. Synchronization abort.";
    t.done = "Note information synchronized successfully. %d records updated.";
    t.endLog = "Notes synchronization completed. Result = %s";
    return t;
}

// Only the log and history texts are set, because this set is used by the silent calendar pass
// alone. An interactive run goes to the calendar wizard instead.
core::PassTexts DateTexts() {
    core::PassTexts t;
    t.startLog = "Start calendar synchronization, mode=%d, silent=%s";
    t.history[0] = "Transfer calendar information from Palm Desktop to Outlook.";
    t.history[1] = "Transfer calendar information from Outlook to Palm Desktop.";
    t.history[2] = "Perform two way calendar synchronization between Palm Desktop and Outlook.";
    t.endLog = "Calendar synchronization completed. Result = %s";
    return t;
}

}  // namespace

// Ui is only declared in the header, and deleting an incomplete type would not run its destructor
// properly. The deleter is therefore defined here, below the full class.
void TfmMain::UiDeleter::operator()(Ui* ui) const { delete ui; }

qb::core::PassContext TfmMain::Context() {
    // Ui is made on first use and then kept by the window, so the ctx.ui pointer stays valid after
    // this method returns and is shared by later passes.
    if (!m_ui) m_ui.reset(new Ui(this));
    core::PassContext ctx;
    ctx.ui = m_ui.get();
    ctx.host = this;
    ctx.history = core::AppHistory();
    // The address of the setting is handed over, so the pass works on the program's setting itself
    // and not on a copy taken at its start.
    ctx.confAction = &AppSettings.ConfAction;
    return ctx;
}

namespace {

// How a data type's two sides are named in the pass texts.
struct SideNames {
    const char* palmWhat;     // "contacts infomration": the Palm Desktop save log lines
    const char* outlookWhat;  // "Contacts": the Outlook submit texts
    const char* palm;         // "Palm Desktop Contacts": the refusal after a failed load
    const char* outlook;      // "Outlook Contacts"
};

// The connectors stay owned by the window and the adapters are plain pointers, so the result must
// not outlive them. The callers check first that both connectors exist.
template <class Rec, class Mgr, class Connector>
core::PassSides<Rec, Mgr> MakeSides(const std::unique_ptr<Connector> (&side)[2], const bool loaded[2],
                                    const SideNames& names) {
    core::PassSides<Rec, Mgr> sides;
    sides.adapter[0] = side[0].get();
    sides.adapter[1] = side[1].get();
    sides.texts[0] = PalmTexts(names.palmWhat);
    sides.texts[1] = OutlookTexts(names.outlookWhat);
    // This has to follow the two text assignments, because it writes notLoaded into the same
    // SideTexts objects; done earlier, the refusal texts would be overwritten.
    SetLoadState(sides, loaded, side, names.palm, names.outlook);
    return sides;
}

}  // namespace

// Types count from 1 while the arrays count from 0, so type 3 (tasks) keeps its result in
// m_nSynced[2].
template <class Rec, class Mgr>
void TfmMain::RunListType(int type, int mode, bool silent, ui::ListView* palm, ui::ListView* outlook,
                          core::PassSides<Rec, Mgr>& sides, const core::PassTexts& texts) {
    // The old count is cleared first and the new one stored only when the pass returns, so
    // whatever reads the count during the pass sees 0 and not the previous result.
    m_nSynced[type - 1] = 0;
    Rows<Rec> rows(palm, outlook);
    core::PassContext ctx = Context();
    // RefreshAfterSync takes no argument and learns from this member which lists to reload. It
    // must be set before the pass starts and returns to -1 afterwards, which makes a refresh
    // outside a pass do nothing.
    m_syncingType = type;
    m_nSynced[type - 1] = core::RunListPass(mode, silent, rows, sides, texts, ctx);
    m_syncingType = -1;
}

void TfmMain::SyncAddr(int mode, bool silent) {
    // Both connectors are needed even for a one-way transfer, so the call returns without a
    // message when the type is switched off or either side is absent.
    if (!AppSettings.SyncAddr || !m_addrSide[0] || !m_addrSide[1]) return;
    auto sides = MakeSides<tagCommAddrRec, CommAddrMgr>(
        m_addrSide, m_sideLoaded[0],
        {"contacts infomration", "Contacts", "Palm Desktop Contacts", "Outlook Contacts"});
    // These lines replace the failure texts that MakeSides has just filled from palmWhat, so they
    // must come after it. The success line stays as MakeSides built it.
    sides.texts[0].saveFailLog = "Failed to save Palm Desktop contacts information.";
    sides.texts[0].saveFailMessage = sides.texts[0].saveFailLog;
    RunListType(1, mode, silent, lvPDAddr, lvOLAddr, sides, AddrTexts());
}

void TfmMain::SyncTask(int mode, bool silent) {
    if (!AppSettings.SyncTask || !m_taskSide[0] || !m_taskSide[1]) return;
    auto sides = MakeSides<tagCommTaskRec, CommTaskMgr>(
        m_taskSide, m_sideLoaded[2], {"tasks information", "Tasks", "Palm Desktop To Do", "Outlook Tasks"});
    RunListType(3, mode, silent, lvPDTask, lvOLTask, sides, TaskTexts());
}

void TfmMain::SyncNote(int mode, bool silent) {
    if (!AppSettings.SyncNote || !m_noteSide[0] || !m_noteSide[1]) return;
    auto sides = MakeSides<tagCommNoteRec, CommNoteMgr>(
        m_noteSide, m_sideLoaded[3], {"memo information", "Notes", "Palm Desktop Memos", "Outlook Notes"});
    RunListType(4, mode, silent, lvPDNote, lvOLNote, sides, NoteTexts());
}

void TfmMain::SyncDate(int mode, bool silent) {
    if (!AppSettings.SyncDate || !m_dateSide[0] || !m_dateSide[1]) return;
    auto sides = MakeSides<tagCommDateRec, CommDateMgr>(
        m_dateSide, m_sideLoaded[1],
        {"Calendar information", "Calendar", "Palm Desktop Calendar", "Outlook Calendar"});
    if (!silent) {
        // The wizard does its own transfer and history record. The refusal is
        // shown through the window's side of the passes, made here when no
        // pass has run yet.
        if (!core::TargetsLoaded(mode, sides, Context().ui)) return;
        // With no wizard connected the result counts as a cancel, so nothing is compared or
        // reloaded.
        int result = onShowCalendarWizard ? onShowCalendarWizard(*this) : ui::mrCancel;
        // This path does not set m_syncingType, so RefreshAfterSync would return at once. The
        // comparison and the history are therefore refreshed here, and only after OK.
        if (result == ui::mrOk) {
            CompareDate();
            LoadHistoryList();
        }
        return;
    }
    m_nSynced[1] = 0;
    core::PassContext ctx = Context();
    m_syncingType = 2;
    m_nSynced[1] = core::RunSilentCalendarPass(mode, sides, DateTexts(), ctx);
    m_syncingType = -1;
}

// Called back through ctx.host. For the list types both lists are refilled before the comparison,
// so that it works on the rows now shown. The calendar has no such lists here and is only
// compared.
void TfmMain::RefreshAfterSync() {
    switch (m_syncingType) {
        case 1:
            LoadPDAddrList(false);
            LoadOLAddrList(false);
            CompareAddr();
            break;
        case 2:
            CompareDate();
            break;
        case 3:
            LoadPDTaskList(false);
            LoadOLTaskList(false);
            CompareTask();
            break;
        case 4:
            LoadPDNoteList(false);
            LoadOLNoteList(false);
            CompareNote();
            break;
        // Outside a pass the type is -1; returning here keeps that value from reaching
        // UpdateChart.
        default:
            return;
    }
    LoadHistoryList();
    UpdateChart(m_syncingType);
}
