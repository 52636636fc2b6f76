// The main window's life cycle, the data-type loaders, the list filling and
// the comparison.
#include <ctime>
#include <exception>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/MainForm.h"
#include "common/forms/PalmUsers.h"
#include "common/forms/TfmDump.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/AppData.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxIniUtil.h"
#include "common/misc/CxList.h"
#include "common/model/SyncHistoryMgr.h"
#include "common/palm/PalmComm.h"
#include "common/widgets/CxCalendarCtrl.h"
#include "common/widgets/CxCommWaitWindow.h"
#include "common/widgets/CxDateBook.h"
#include "platform/ui/Prompts.h"

using namespace qb;

namespace {

// A failure of a start-up step: its message, then the error dump dialog.
void ShowError(QWidget* owner, const char* text) {
    ui::MessageBox(owner, text, "Error", ui::MB_OK | ui::MB_ICONERROR);
    ShowDumpDialog(owner);
}

// Asked by the calendar control whether a day has events. The context is the main window
// registered with SetCallbackOwner; without one the day counts as empty.
bool DayStateCallback(const SYSTEMTIME* day, void* context) {
    auto* main = static_cast<TfmMain*>(context);
    return main && main->HasEventsOnDate(day);
}

void DateChangedCallback(CxCalendarCtrl* control, const SYSTEMTIME* day, void* context) {
    auto* main = static_cast<TfmMain*>(context);
    if (!main || !day) return;
    // Works on a copy, so that setting the control's date cannot alter the day passed on to
    // ShowDayEvents, even if the pointer refers to the control's own data.
    SYSTEMTIME copy = *day;
    control->SetDate(&copy, false);
    main->ShowDayEvents(&copy);
}

// Fills one list from a manager with the columns' fields.
template <class Mgr, class Rec>
void FillList(ui::ListView* list, Mgr* mgr, const int* fields, int count, bool emailOnly = false) {
    // A data type that is switched off has no manager, so its list is left as it is. Rows store
    // the record's address, not a copy: they must be cleared before the manager's records go away.
    if (!list || !mgr) return;
    for (Rec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) {
        char text[1024];
        tagCommFieldInfo info{};
        if (emailOnly) {
            // The buffer is emptied before each lookup, because a field that GetFieldInfo does not
            // know would otherwise repeat the previous text. With emailOnly, a record whose field
            // 41 is empty gets no row at all.
            text[0] = '\0';
            if (Mgr::GetFieldInfo(41, &info)) Mgr::GetFieldText(r, &info, text, sizeof text);
            if (!text[0]) continue;
        }
        int row = -1;
        for (int c = 0; c < count; ++c) {
            text[0] = '\0';
            if (Mgr::GetFieldInfo(fields[c], &info)) Mgr::GetFieldText(r, &info, text, sizeof text);
            // Column 0 creates the row and yields its index, which the later columns need; it must
            // therefore come first.
            if (c == 0) row = list->AddRow(text, r);
            else list->SetCell(row, c, text);
        }
    }
}

// Field numbers in column order. The count handed to FillList, SetKeyFields or SetCompareFields is
// written out at the call, so it must be changed together with the array.
constexpr int kAddrColumns[8] = {1, 3, 41, 29, 28, 30, 69, 71};
constexpr int kTaskColumns[4] = {0, 4, 3, 2};
constexpr int kNoteColumns[1] = {3};
constexpr int32_t kAddrKeys[3] = {1, 3, 41};
constexpr int32_t kAddrCompare[20] = {69, 71, 29, 28, 30, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27};

}  // namespace

// The order matters: the ini path must be set before LoadSettings reads the file, and the log is
// set up afterwards because its switch and level come from those settings. Without a data folder,
// the ini path and the log path are left as they were, but the settings are still loaded.
void TfmMain::InitApp() {
    char folder[MAX_PATH] = "";
    bool haveFolder = GetAppDataDir(folder, sizeof folder);
    if (haveFolder && core::AppIni()) {
        std::string ini = std::string(folder) + "torvane.ini";
        core::AppIni()->SetIniFile(ini.c_str());
    }
    LoadSettings();
    tzset();
    CxDebugUtil& log = GetDebugUtil();
    if (haveFolder) log.SetDebugPath(folder);
    log.EnableDebug(AppSettings.EnableDebug != 0);
    log.SetDebugLevel(AppSettings.LogLevel);
    // The window only borrows the managers from the side connectors. Null means the type is not
    // loaded, and the list filling and comparisons test for it.
    m_pOLAddrMgr = m_pPDAddrMgr = nullptr;
    m_pOLDateMgr = m_pPDDateMgr = nullptr;
    m_pOLTaskMgr = m_pPDTaskMgr = nullptr;
    m_pOLNoteMgr = m_pPDNoteMgr = nullptr;
    InitPalmUtilities();
    for (auto& row : m_nBoardCount)
        for (int& c : row) c = 0;
    modes.m_bComboGuard = modes.m_bGlobalApply = modes.m_bRadioGuard = false;
}

void TfmMain::InitPalmUtilities() {
    try {
        // The libraries load from the Palm Desktop folder by explicit path,
        // so the process's current folder is left alone.
        LoadPalmDesktopLibs(PALM_LIB_ALL);
        LoadPalmUsers();
        // The calendar and the two date books are created only once; a later call loads just the
        // libraries and users again.
        if (!m_pCalendar) {
            m_pPDDateBook = new CxDateBook;
            m_pOLDateBook = new CxDateBook;
            m_pCalendar = new CxCalendarCtrl;
            RECT rc{15, 15, 200, 200};
            m_pCalendar->Create(pDateLeft, &rc, 0x50800000, 0);
            m_pPDDateBook->Create(pDateMain, nullptr, 0x50200000, 0x200);
            m_pOLDateBook->Create(pDateMain, nullptr, 0x50200000, 0x200);
            m_pCalendar->setObjectName("calDate");
            m_pPDDateBook->setObjectName("dbkPDDate");
            m_pOLDateBook->setObjectName("dbkOLDate");
            // The date books were created without a rectangle, so this layout gives them their
            // place. It has to wait until both exist, because ArrangeDataPage skips a missing one.
            ArrangeDataPage(2);
            // The owner is set before the callbacks, which receive it as their context and do
            // nothing useful without it.
            m_pCalendar->SetCallbackOwner(this);
            m_pCalendar->SetDayStateCallback(DayStateCallback);
            m_pCalendar->SetDateChangedCallback(DateChangedCallback);
        }
    } catch (const std::exception&) {
        ShowError(this, "Error occurred when initializing Palm Desktop utilities.");
    }
}

// Loads all data types behind one wait window, then fills the dashboard and the history. Each
// loader catches its own standard exceptions, so contacts that fail do not keep the calendar from
// loading. The dashboard comes after the loaders because its charts show the counts they produce.
void TfmMain::LoadAllData() {
    try {
        CxCommWaitWindow::Start(this);
        InitAddrLoader();
        InitDateLoader();
        InitTaskLoader();
        InitNoteLoader();
        CxCommWaitWindow::Stop();
        UpdateSyncModes(false);
        InitDashboard();
        // The file must be read before LoadHistoryList, which only shows what the manager already
        // holds. A notice left by the read is shown once the wait window is gone.
        if (SyncHistoryMgr* history = core::AppHistory()) {
            history->LoadFromFile(nullptr);
            std::string notice;
            if (history->TakeLoadNotice(&notice))
                ui::MessageBox(this, notice.c_str(), "Warning", ui::MB_OK | ui::MB_ICONWARNING);
        }
        LoadHistoryList();
    } catch (const std::exception&) {
        // An exception may arrive before the regular Stop, and the wait window must not stay up
        // behind the error message.
        CxCommWaitWindow::Stop();
        ShowError(this, "Error occurred when initializing Palm Desktop and Outlook data.");
    }
}

// FreeAllLoaders must run before SaveSettings, because it first takes the modes from the radio
// buttons over into the settings; the other way round, the last choice would not be saved. The
// Palm utilities go last, after the connectors.
void TfmMain::ExitApp() {
    FreeAllLoaders();
    SaveSettings();
    FreePalmUtilities();
}

void TfmMain::FreeAllLoaders() {
    UpdateSyncModes(true);
    FreeAddrLoader();
    FreeDateLoader();
    FreeTaskLoader();
    FreeNoteLoader();
}

// Each list is emptied before its connector is destroyed, since the rows point at records reached
// through that connector's manager. The borrowed manager pointers are nulled at the end so that
// nothing uses them afterwards.
void TfmMain::FreeAddrLoader() {
    QB_LOG(2, "Cleaning Palm Desktop Contacts Loader.");
    lvPDAddr->ClearRows();
    m_addrSide[0].reset();
    QB_LOG(2, "Cleaning Outlook Contacts Loader.");
    lvOLAddr->ClearRows();
    m_addrSide[1].reset();
    m_pPDAddrMgr = m_pOLAddrMgr = nullptr;
}

void TfmMain::FreeDateLoader() {
    QB_LOG(2, "Cleaning Palm Desktop Calendar Loader.");
    // The date books were handed the same record addresses as the managers hold, so their events
    // go before the connectors. The books themselves stay for a later load.
    if (m_pPDDateBook) m_pPDDateBook->ClearEvents();
    if (m_pOLDateBook) m_pOLDateBook->ClearEvents();
    m_dateSide[0].reset();
    QB_LOG(2, "Cleaning Outlook Calendar Loader.");
    m_dateSide[1].reset();
    m_pPDDateMgr = m_pOLDateMgr = nullptr;
    // Deleting a null list does nothing, and the reset to null keeps a second call from deleting
    // the same list twice.
    delete PDDateSyncList;
    delete OLDateSyncList;
    PDDateSyncList = OLDateSyncList = nullptr;
}

// Keeps the order of the contacts: rows first, then the connector they depend on, then the
// borrowed pointers.
void TfmMain::FreeTaskLoader() {
    QB_LOG(2, "Cleaning Palm Desktop Task Loader.");
    lvPDTask->ClearRows();
    m_taskSide[0].reset();
    QB_LOG(2, "Cleaning Outlook Task Loader.");
    lvOLTask->ClearRows();
    m_taskSide[1].reset();
    m_pPDTaskMgr = m_pOLTaskMgr = nullptr;
}

void TfmMain::FreeNoteLoader() {
    QB_LOG(2, "Cleaning Palm Desktop Memos Loader.");
    lvPDNote->ClearRows();
    m_noteSide[0].reset();
    QB_LOG(2, "Cleaning Outlook Notes Loader.");
    lvOLNote->ClearRows();
    m_noteSide[1].reset();
    m_pPDNoteMgr = m_pOLNoteMgr = nullptr;
}

// ---- loaders ----------------------------------------------------------------

namespace {

// Disables a data type that is switched off: its dashboard button, its page
// and its View menu entry.
void SwitchOff(ui::Button* sync, ui::PageControl* pages, ui::TabSheet* page, ui::MenuItem* view) {
    sync->setEnabled(false);
    pages->SetTabVisible(page, false);
    page->setVisible(false);
    view->SetEnabled(false);
}

std::string StatusFile(const char* name) {
    char folder[MAX_PATH] = "";
    GetAppDataDir(folder, sizeof folder);
    // The name is appended without a separator, so the folder text must already end with one, as
    // it must for the ini path in InitApp.
    return std::string(folder) + name;
}

}  // namespace

// Takes the wait window down first so that it does not cover the message. The text goes to the log
// as an argument, not as the format, so a percent sign in an Outlook error is harmless. Prefix and
// text are joined without a space.
void TfmMain::ReportLoadFailure(const std::string& text, const char* logPrefix) {
    CxCommWaitWindow::Stop();
    QB_LOG(0, "%s%s", logPrefix, text.c_str());
    ui::MessageBox(this, text.c_str(), "Error", ui::MB_OK | ui::MB_ICONERROR);
}

// Brings up contacts from connectors to comparison. When contacts are switched off it returns
// early, leaving connectors and managers null, which the later steps take as not loaded. An
// exception at any step ends this data type with a message and lets LoadAllData go on with the
// next.
void TfmMain::InitAddrLoader() {
    try {
        if (!AppSettings.SyncAddr) {
            SwitchOff(board->btnSync[0], spMain, tAddr, miViewAddr);
            return;
        }
        QB_LOG(2, "Initialize Palm Desktop contacts loader.");
        m_addrSide[0] = m_factory->MakeAddr(0);
        QB_LOG(2, "Initialize Outlook contacts loader.");
        m_addrSide[1] = m_factory->MakeAddr(1);
        // Both sides are needed, as there is nothing to compare with only one. A connector that
        // was made stays in its slot until FreeAddrLoader.
        if (!m_addrSide[0] || !m_addrSide[1]) throw std::runtime_error("no contacts connector");
        // The mapping and labels are applied between making the connectors and the first load, so
        // that the loads below already run with them. Outside OLMode 1 both calls return at once.
        ApplyFieldMapping();
        ApplyCustomLabels();
        m_pPDAddrMgr = m_addrSide[0]->Manager();
        // Both managers get the same key and compare fields because CompareAddr runs the
        // comparison in both directions, and differing fields could make the two results disagree.
        m_pPDAddrMgr->SetKeyFields(kAddrKeys, 3);
        m_pPDAddrMgr->SetCompareFields(kAddrCompare, 20);
        m_pOLAddrMgr = m_addrSide[1]->Manager();
        m_pOLAddrMgr->SetKeyFields(kAddrKeys, 3);
        m_pOLAddrMgr->SetCompareFields(kAddrCompare, 20);
        // Must come before the Palm load: when no user is stored yet, this call puts the first one
        // into the settings.
        FillUserCombo(1);
        CxCommWaitWindow::SetMessage("Loading Palm Desktop Contacts...");
        LoadPDAddrList(true);
        CxCommWaitWindow::SetMessage("Loading Microsoft Outlook Contacts...");
        // Only the MAPI mode, 2, names a status file. It is set before the load, as the load is
        // what the wait window accompanies.
        if (AppSettings.OLMode == 2) CxCommWaitWindow::SetStatusFile(StatusFile("MAPIAddrStatus.dat").c_str());
        LoadOLAddrList(true);
        CompareAddr();
    } catch (const std::exception&) {
        ShowError(this, "Failed to initialize Contacts data.");
    }
}

// Follows the same steps as contacts but without mapping, labels or key fields. The events reach
// the screen through CompareDate, as this page has no lists to fill.
void TfmMain::InitDateLoader() {
    try {
        if (!AppSettings.SyncDate) {
            SwitchOff(board->btnSync[1], spMain, tDate, miViewDate);
            return;
        }
        QB_LOG(2, "Initialize Palm Desktop calendar loader.");
        m_dateSide[0] = m_factory->MakeDate(0);
        QB_LOG(2, "Initialize Outlook calendar loader.");
        m_dateSide[1] = m_factory->MakeDate(1);
        if (!m_dateSide[0] || !m_dateSide[1]) throw std::runtime_error("no calendar connector");
        m_pPDDateMgr = m_dateSide[0]->Manager();
        m_pOLDateMgr = m_dateSide[1]->Manager();
        FillUserCombo(2);
        CxCommWaitWindow::SetMessage("Loading Palm Desktop Calendar...");
        LoadPDDate(true);
        CxCommWaitWindow::SetMessage("Loading Microsoft Outlook Calendar...");
        if (AppSettings.OLMode == 2) CxCommWaitWindow::SetStatusFile(StatusFile("MAPIDateStatus.dat").c_str());
        LoadOLDate(true);
        CompareDate();
        // Created last, so an exception further up skips them. An Outlook load that merely reports
        // failure does not throw, and the lists are then still made. FreeDateLoader deletes them.
        PDDateSyncList = new CxList;
        OLDateSyncList = new CxList;
    } catch (const std::exception&) {
        ShowError(this, "Failed to initialize Calendar data.");
    }
}

// Takes the steps of the contacts loader without mapping and key fields; the user must again be
// settled by FillUserCombo before the Palm load.
void TfmMain::InitTaskLoader() {
    try {
        if (!AppSettings.SyncTask) {
            SwitchOff(board->btnSync[2], spMain, tTask, miViewTodo);
            return;
        }
        QB_LOG(2, "Initialize Palm Desktop task loader.");
        m_taskSide[0] = m_factory->MakeTask(0);
        QB_LOG(2, "Initialize Outlook task loader.");
        m_taskSide[1] = m_factory->MakeTask(1);
        if (!m_taskSide[0] || !m_taskSide[1]) throw std::runtime_error("no task connector");
        m_pPDTaskMgr = m_taskSide[0]->Manager();
        m_pOLTaskMgr = m_taskSide[1]->Manager();
        FillUserCombo(3);
        CxCommWaitWindow::SetMessage("Loading Palm Desktop Tasks...");
        LoadPDTaskList(true);
        CxCommWaitWindow::SetMessage("Loading Microsoft Outlook Tasks...");
        if (AppSettings.OLMode == 2) CxCommWaitWindow::SetStatusFile(StatusFile("MAPITaskStatus.dat").c_str());
        LoadOLTaskList(true);
        CompareTask();
    } catch (const std::exception&) {
        ShowError(this, "Failed to initialize Tasks data.");
    }
}

// Works like the task loader. What Palm Desktop calls memos and Outlook calls notes is one data
// type here, number 4.
void TfmMain::InitNoteLoader() {
    try {
        if (!AppSettings.SyncNote) {
            SwitchOff(board->btnSync[3], spMain, tNote, miViewNote);
            return;
        }
        QB_LOG(2, "Initialize Palm Desktop memo loader.");
        m_noteSide[0] = m_factory->MakeNote(0);
        QB_LOG(2, "Initialize Outlook notes loader.");
        m_noteSide[1] = m_factory->MakeNote(1);
        if (!m_noteSide[0] || !m_noteSide[1]) throw std::runtime_error("no note connector");
        m_pPDNoteMgr = m_noteSide[0]->Manager();
        m_pOLNoteMgr = m_noteSide[1]->Manager();
        FillUserCombo(4);
        CxCommWaitWindow::SetMessage("Loading Palm Desktop Memos...");
        LoadPDNoteList(true);
        CxCommWaitWindow::SetMessage("Loading Microsoft Outlook Notes...");
        if (AppSettings.OLMode == 2) CxCommWaitWindow::SetStatusFile(StatusFile("MAPINoteStatus.dat").c_str());
        LoadOLNoteList(true);
        CompareNote();
    } catch (const std::exception&) {
        ShowError(this, "Failed to initialize Notes data.");
    }
}

// ---- side loads and lists -----------------------------------------------------

void TfmMain::LoadPDAddrList(bool load) {
    lvPDAddr->BeginUpdate();
    lvPDAddr->ClearRows();
    if (load && m_addrSide[0]) m_sideLoaded[0][0] = m_addrSide[0]->Load();
    FillList<CommAddrMgr, tagCommAddrRec>(lvPDAddr, m_pPDAddrMgr, kAddrColumns, 8, AppSettings.AddrEmailOnly);
    lvPDAddr->EndUpdate();
}

// Loads one Outlook connector and reports a failure itself, so callers only decide what to do with
// their list. The load counts as good only if Load returns true and no error text is left. If Load
// returns true but leaves the text "busy", OLMode 2 shows "Error occurred: busy", while other
// modes show the general message for the data type.
template <class Rec, class Mgr>
bool TfmMain::LoadOutlookSide(core::SideConnector<Rec, Mgr>& side, int type, const char* what, const char* okLog) {
    const bool ok = side.Load();
    const std::string error = side.LastError();
    // A reference, so the assignment below writes the flag itself. Types count from 1 but rows
    // from 0, and column 1 is Outlook: calendar, type 2, lands in m_sideLoaded[1][1].
    bool& loaded = m_sideLoaded[type - 1][1];
    loaded = ok && error.empty();
    if (loaded) {
        QB_LOG(2, "%s", okLog);
        return true;
    }
    ReportLoadFailure(AppSettings.OLMode == 2 && !error.empty()
                          ? "Error occurred: " + error
                          : std::string("Failed to load Outlook/Exchange ") + what + " data.",
                      (std::string("Load Outlook/Exchange ") + what + " error:").c_str());
    return false;
}

void TfmMain::LoadOLAddrList(bool load) {
    lvOLAddr->BeginUpdate();
    lvOLAddr->ClearRows();
    // The load runs only when asked for and when a connector exists; otherwise the list is filled
    // from the records at hand. A failed load leaves the list empty.
    if (load && m_addrSide[1] &&
        !LoadOutlookSide(*m_addrSide[1], 1, "Contacts", "Load Outlook/Exchange Contacts information successfully.")) {
        // The early return needs its own EndUpdate to match the BeginUpdate above, or the list
        // would stay in its update state.
        lvOLAddr->EndUpdate();
        return;
    }
    FillList<CommAddrMgr, tagCommAddrRec>(lvOLAddr, m_pOLAddrMgr, kAddrColumns, 8, AppSettings.AddrEmailOnly);
    lvOLAddr->EndUpdate();
}

void TfmMain::LoadPDTaskList(bool load) {
    lvPDTask->BeginUpdate();
    // Row 2 is tasks, type 3 counted from 0, and column 0 is Palm Desktop.
    if (load && m_taskSide[0]) m_sideLoaded[2][0] = m_taskSide[0]->Load();
    lvPDTask->ClearRows();
    FillList<CommTaskMgr, tagCommTaskRec>(lvPDTask, m_pPDTaskMgr, kTaskColumns, 4);
    lvPDTask->EndUpdate();
}

void TfmMain::LoadOLTaskList(bool load) {
    lvOLTask->BeginUpdate();
    lvOLTask->ClearRows();
    // As with contacts, a failed load has already been reported and leaves the Outlook list empty
    // instead of refilling it.
    if (load && m_taskSide[1] &&
        !LoadOutlookSide(*m_taskSide[1], 3, "Task", "Load Outlook Tasks information successfully.")) {
        lvOLTask->EndUpdate();
        return;
    }
    FillList<CommTaskMgr, tagCommTaskRec>(lvOLTask, m_pOLTaskMgr, kTaskColumns, 4);
    lvOLTask->EndUpdate();
}

void TfmMain::LoadPDNoteList(bool load) {
    lvPDNote->BeginUpdate();
    if (load && m_noteSide[0]) m_sideLoaded[3][0] = m_noteSide[0]->Load();
    lvPDNote->ClearRows();
    FillList<CommNoteMgr, tagCommNoteRec>(lvPDNote, m_pPDNoteMgr, kNoteColumns, 1);
    lvPDNote->EndUpdate();
}

void TfmMain::LoadOLNoteList(bool load) {
    lvOLNote->BeginUpdate();
    lvOLNote->ClearRows();
    // Type 4 makes LoadOutlookSide record the result in m_sideLoaded[3][1], next to the Palm flag
    // set by LoadPDNoteList.
    if (load && m_noteSide[1] &&
        !LoadOutlookSide(*m_noteSide[1], 4, "Notes", "Load Outlook Notes information successfully.")) {
        lvOLNote->EndUpdate();
        return;
    }
    FillList<CommNoteMgr, tagCommNoteRec>(lvOLNote, m_pOLNoteMgr, kNoteColumns, 1);
    lvOLNote->EndUpdate();
}

void TfmMain::LoadPDDate(bool load) {
    // Only the manager is loaded here; the caller must run CompareDate afterwards to bring the
    // date books and the counts up to date.
    if (load && m_dateSide[0]) m_sideLoaded[1][0] = m_dateSide[0]->Load();
}

void TfmMain::LoadOLDate(bool load) {
    // The result can be dropped because there is no list to leave empty, and LoadOutlookSide has
    // already set the flag and shown the message.
    if (load && m_dateSide[1])
        LoadOutlookSide(*m_dateSide[1], 2, "Calendar", "Load Outlook Calendar information successfully.");
}

// ---- comparison ---------------------------------------------------------------

namespace {

// Counts the rows of both lists: same, conflict, new in Palm Desktop, new in
// Outlook.
template <class Rec>
void CountRows(ui::ListView* palm, ui::ListView* outlook, int counts[4]) {
    for (int i = 0; i < 4; ++i) counts[i] = 0;
    for (int i = 0; i < palm->RowCount(); ++i) {
        auto* r = static_cast<Rec*>(palm->RowData(i));
        if (!r) continue;
        if (r->nStatus == 2) ++counts[1];
        else if (r->nStatus == 1) ++counts[2];
        else ++counts[0];
    }
    // Only new records are counted on the Outlook side, since matching and conflicting ones were
    // already counted from Palm Desktop. Palm statuses 0, 1, 2 and Outlook statuses 0, 1, 1, 2
    // give the counts 1, 1, 1, 2. Rows are counted, not manager records, so contacts hidden by the
    // e-mail filter are left out.
    for (int i = 0; i < outlook->RowCount(); ++i) {
        auto* r = static_cast<Rec*>(outlook->RowData(i));
        if (r && r->nStatus == 1) ++counts[3];
    }
}

}  // namespace

// Compares in both directions because the records of each side carry their own status. Everything
// after that reads those statuses, so the comparison must come first. With one manager missing it
// is skipped, but the ticks and the chart are still renewed.
void TfmMain::CompareAddr() {
    if (m_pPDAddrMgr && m_pOLAddrMgr) {
        m_pPDAddrMgr->CompareAll(m_pOLAddrMgr);
        m_pOLAddrMgr->CompareAll(m_pPDAddrMgr);
    }
    lvPDAddr->viewport()->update();
    lvOLAddr->viewport()->update();
    // Runs the handler of the selected mode again, as if its radio had been clicked, so that the
    // row ticks can follow the new statuses. Modes count from 1, hence m + 1.
    for (int m = 0; m < 3; ++m)
        if (addrPage->rbtn[m]->Checked()) modes.RadioClick(0, m + 1);
    CountRows<tagCommAddrRec>(lvPDAddr, lvOLAddr, m_nBoardCount[0]);
    UpdateChart(1);
}

// The same sequence as for contacts. The mode controller and the counts use index 2 for tasks,
// while UpdateChart takes the type number 3.
void TfmMain::CompareTask() {
    if (m_pPDTaskMgr && m_pOLTaskMgr) {
        m_pPDTaskMgr->CompareAll(m_pOLTaskMgr);
        m_pOLTaskMgr->CompareAll(m_pPDTaskMgr);
    }
    lvPDTask->viewport()->update();
    lvOLTask->viewport()->update();
    for (int m = 0; m < 3; ++m)
        if (taskPage->rbtn[m]->Checked()) modes.RadioClick(2, m + 1);
    CountRows<tagCommTaskRec>(lvPDTask, lvOLTask, m_nBoardCount[2]);
    UpdateChart(3);
}

// The same sequence for notes, with index 3 for the controller and the counts and type 4 for the
// chart.
void TfmMain::CompareNote() {
    if (m_pPDNoteMgr && m_pOLNoteMgr) {
        m_pPDNoteMgr->CompareAll(m_pOLNoteMgr);
        m_pOLNoteMgr->CompareAll(m_pPDNoteMgr);
    }
    lvPDNote->viewport()->update();
    lvOLNote->viewport()->update();
    for (int m = 0; m < 3; ++m)
        if (notePage->rbtn[m]->Checked()) modes.RadioClick(3, m + 1);
    CountRows<tagCommNoteRec>(lvPDNote, lvOLNote, m_nBoardCount[3]);
    UpdateChart(4);
}

void TfmMain::CompareDate() {
    if (m_pPDDateMgr && m_pOLDateMgr) {
        m_pOLDateMgr->CompareAll(m_pPDDateMgr);
        m_pPDDateMgr->CompareAll(m_pOLDateMgr);
    }
    // The calendar exists only if InitPalmUtilities got as far as creating it. Its refresh and the
    // refilled date books come after the comparison so that they show the new statuses.
    if (m_pCalendar) {
        m_pCalendar->Refresh(true);
        ShowDayEvents(m_pCalendar->GetDate());
    }
    qb::ui::RadioButton* radios[3] = {rbtnDateP2O, rbtnDateO2P, rbtnDateSync};
    for (int m = 0; m < 3; ++m)
        if (radios[m]->Checked()) modes.RadioClick(1, m + 1);
    int* counts = m_nBoardCount[1];
    for (int i = 0; i < 4; ++i) counts[i] = 0;
    // Calendar records have no list rows, so the counts come straight from the managers and cover
    // all loaded events, not just those of the day shown. The slots mean the same as in CountRows.
    if (m_pPDDateMgr)
        for (tagCommDateRec* r = m_pPDDateMgr->GetFirstRec(); r; r = m_pPDDateMgr->GetNextRec()) {
            if (r->nStatus == 1) ++counts[2];
            else if (r->nStatus == 2) ++counts[1];
            else ++counts[0];
        }
    if (m_pOLDateMgr)
        for (tagCommDateRec* r = m_pOLDateMgr->GetFirstRec(); r; r = m_pOLDateMgr->GetNextRec())
            if (r->nStatus == 1) ++counts[3];
    UpdateChart(2);
}

// ---- calendar ---------------------------------------------------------------

bool TfmMain::HasEventsOnDate(const SYSTEMTIME* day) {
    if (!day) return false;
    for (CommDateMgr* mgr : {m_pPDDateMgr, m_pOLDateMgr}) {
        if (!mgr) continue;
        for (tagCommDateRec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec())
            if (CommDateMgr::OccursOnDate(r, day)) return true;
    }
    return false;
}

// Sets both date books to the given day and fills them again. A null day changes nothing and
// returns false.
bool TfmMain::ShowDayEvents(const SYSTEMTIME* day) {
    if (!day) return false;
    SYSTEMTIME copy = *day;
    struct Pair {
        CxDateBook* book;
        CommDateMgr* mgr;
    } pairs[2] = {{m_pPDDateBook, m_pPDDateMgr}, {m_pOLDateBook, m_pOLDateMgr}};
    for (const Pair& p : pairs) {
        if (!p.book) continue;
        p.book->SetDate(&copy);
        p.book->ClearEvents();
        // Every record of the manager is handed over without a test for the day, so it is left to
        // the book, whose date is set beforehand, to show the right ones. Without a manager the
        // book is still cleared and redrawn, so no old events remain on screen.
        if (p.mgr)
            for (tagCommDateRec* r = p.mgr->GetFirstRec(); r; r = p.mgr->GetNextRec()) p.book->AddEvent(r);
        p.book->Refresh(true);
    }
    return true;
}
