// Sync modes, the dashboard, the history list, the View menu and the main
// window's command handlers.
#include <QTimer>
#include <exception>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/MainForm.h"
#include "common/forms/PalmUsers.h"
#include "common/forms/TfmDump.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxList.h"
#include "common/model/SyncHistoryMgr.h"
#include "common/widgets/CxDateBook.h"
#include "platform/ui/Align.h"
#include "platform/ui/Prompts.h"

using namespace qb;

// ---- modes ------------------------------------------------------------------

bool TfmMain::UpdateSyncModes(bool fromRadios) { return modes.UpdateSyncModes(fromRadios); }

void TfmMain::UpdateModeCombos() { modes.UpdateModeCombos(); }

// The window counts data types from 1 (contacts, calendar, tasks, notes) while the mode controller
// counts from 0, so tasks, type 3, become index 2.
void TfmMain::ApplyModeToRadios(int type) { modes.ApplyModeToRadios(type - 1); }

// Hands the mode controller its widgets and the addresses of the mode settings, so both work on
// the same AppSettings values. The order of the settings array must match the controller's type
// order.
void TfmMain::ConnectModes() {
    int32_t* settings[4] = {&AppSettings.AddrSyncMode, &AppSettings.DateSyncMode, &AppSettings.TaskSyncMode,
                            &AppSettings.NoteSyncMode};
    for (int t = 0; t < 4; ++t) {
        forms::ModeController::TypeControls& c = modes.type[t];
        for (int m = 0; m < 3; ++m) {
            c.radio[m] = Radio(t + 1, m);
            // Radio index m stands for mode m + 1. The loop variables are captured by value
            // because the handler runs long after the loop: the third calendar radio (t = 1, m =
            // 2) keeps calling RadioClick(1, 3).
            c.radio[m]->onClick = [this, t, m] { modes.RadioClick(t, m + 1); };
        }
        c.combo = board->cbMode[t];
        c.combo->onChange = [this, t] { modes.ComboChange(t); };
        c.mode = settings[t];
        if (forms::DataPageView* page = ListPage(t + 1)) {
            // The page's lists: only the source side's new and conflicting rows.
            c.retick = [this, page](int mode) {
                // SelectDiff sets the tick of every row in the list it is given, so this clearing
                // matters for the list the mode leaves out. Going from mode 3 to mode 1 would
                // otherwise leave the ticks in list 1 standing.
                forms::DataPageView::CheckAll(page->lv[0], false);
                forms::DataPageView::CheckAll(page->lv[1], false);
                if (mode == 1 || mode == 3) SelectDiff(page->lv[0]);
                if (mode == 2 || mode == 3) SelectDiff(page->lv[1]);
            };
        }
    }
    modes.globalCombo = board->cbGlobalMode;
    modes.globalMode = &AppSettings.GlobalSyncMode;
    board->cbGlobalMode->onChange = [this] { modes.GlobalChange(); };
}

// Ticks the rows whose record is new (status 1) or in conflict (status 2) and unticks the rest,
// including rows without a record. Row data is untyped, so the list itself decides the cast; any
// list not named here is read as notes, and a list with another record type needs its own branch.
void TfmMain::SelectDiff(ui::ListView* list) {
    for (int i = 0; i < list->RowCount(); ++i) {
        void* data = list->RowData(i);
        int32_t status = 0;
        if (list == lvPDAddr || list == lvOLAddr) status = data ? static_cast<tagCommAddrRec*>(data)->nStatus : 0;
        else if (list == lvPDTask || list == lvOLTask) status = data ? static_cast<tagCommTaskRec*>(data)->nStatus : 0;
        else status = data ? static_cast<tagCommNoteRec*>(data)->nStatus : 0;
        list->SetChecked(i, status == 1 || status == 2);
    }
}

// ---- dashboard ---------------------------------------------------------------

void TfmMain::InitDashboard() {
    // The combos need their entries before UpdateModeCombos can select one. The charts come last
    // and start from the counts the comparisons have left in m_nBoardCount.
    board->FillModeCombos();
    UpdateModeCombos();
    for (int t = 0; t < 4; ++t) board->InitChart(t, m_nBoardCount[t]);
}

void TfmMain::UpdateChart(int type) {
    // The check guards the array index below: type 0 would become index -1 and type 5 would run
    // past the four rows.
    if (type < 1 || type > 4) return;
    board->UpdateChart(type - 1, m_nBoardCount[type - 1]);
}

// Lists the Palm users for one data type and selects the one stored in the settings. The combo is
// cleared before the user list is checked, so without a list it ends up empty.
void TfmMain::FillUserCombo(int type) {
    ui::ComboBox* combo = type == 2 ? cbDateUser : ListPage(type)->cbUser;
    // Slot 0 is a filler that lets the type, 1 to 4, serve directly as the index.
    int32_t* stored[5] = {nullptr, &AppSettings.PDAddrUserID, &AppSettings.PDDateUserID, &AppSettings.PDTaskUserID,
                          &AppSettings.PDNoteUserID};
    combo->ClearItems();
    CxList* users = GetPalmUserList();
    if (!users) return;
    auto* first = static_cast<tagPmUserInfo*>(users->GetFirst());
    // A stored ID of 0 means no user has been chosen yet. The first user is then written into the
    // settings, before the loop, so that the search below finds it.
    if (*stored[type] == 0 && first) *stored[type] = static_cast<int32_t>(first->nUserID);
    int match = -1;
    for (void* p = users->GetFirst(); p; p = users->GetNext()) {
        auto* u = static_cast<tagPmUserInfo*>(p);
        // The item carries the address of the user record, which UserComboChange casts back. The
        // records must therefore stay alive as long as the combo shows them.
        int index = combo->AddItem(u->szUserName, reinterpret_cast<intptr_t>(u));
        if (static_cast<int32_t>(u->nUserID) == *stored[type] && match < 0) match = index;
    }
    // A stored user that is no longer listed shows the first entry but leaves the setting as it
    // was: with 7 stored and users 3 and 5 listed, 3 is shown and 7 stays stored.
    if (match >= 0) combo->SetItemIndex(match);
    else if (combo->Count() > 0) combo->SetItemIndex(0);
}

// List pages arrange themselves; the calendar page is laid out here from the outside in, as each
// step reads sizes set by the one before.
void TfmMain::ArrangeDataPage(int type) {
    if (type != 2) {
        if (forms::DataPageView* page = ListPage(type)) page->Arrange();
        return;
    }
    const int W = tDate->width();
    const int H = tDate->height();
    ui::SetBounds(pDateTop, 15, 5, W - 30, 40);
    forms::ArrangeModeStrip({lblDateUser, cbDateUser, lblDateMode, {rbtnDateP2O, rbtnDateO2P, rbtnDateSync},
                             {btnDateStart, btnDateOption, nullptr}},
                            pDateTop->width());
    ui::SetBounds(pDateLeft, pDateLeft->x(), 50, pDateLeft->width(), H - 75);
    // The main panel overlaps the left one by 4 pixels, and the extra 4 in its width makes up for
    // that. With a page width of 800 the top strip is 770 wide; a left panel at x 15 and 220 wide
    // gives a main panel at 231 that is 554 wide, ending at 785 like the strip. Each half is then
    // 554 / 2 - 4 = 273.
    const int mainWidth = pDateTop->width() - pDateLeft->width() + 4;
    ui::SetBounds(pDateMain, pDateLeft->x() + pDateLeft->width() - 4, 50, mainWidth, H - 75);
    const int pdWidth = mainWidth / 2 - 4;
    ui::SetBounds(pPDDate, pPDDate->x(), pPDDate->y(), pdWidth, pPDDate->height());
    ui::SetBounds(pOLDate, pPDDate->x() + pdWidth + 2, pPDDate->y(), pdWidth, pOLDate->height());
    const int mainHeight = pDateMain->height();
    // The date books do not exist until InitPalmUtilities has made them, so a layout before that
    // must skip them. Each fills the space from the bottom of its heading panel to the bottom of
    // the main panel.
    if (m_pPDDateBook) {
        RECT rc{pPDDate->x(), pPDDate->y() + pPDDate->height(), pPDDate->x() + pdWidth, mainHeight};
        m_pPDDateBook->Move(&rc, true);
    }
    if (m_pOLDateBook) {
        RECT rc{pOLDate->x(), pOLDate->y() + pOLDate->height(), pOLDate->x() + pdWidth, mainHeight};
        m_pOLDateBook->Move(&rc, true);
    }
}

// Walks from the last record back to the first, so the latest entry stands on top. Each row keeps
// its record's address for HistoryDelClick. Without a history manager the list is simply emptied.
void TfmMain::LoadHistoryList() {
    lvHistory->BeginUpdate();
    lvHistory->ClearRows();
    if (SyncHistoryMgr* history = core::AppHistory()) {
        for (tagSyncHistoryRec* r = history->GetLastRec(); r; r = history->GetPrevRec()) {
            char start[64], end[64], count[16];
            CxDateTime(r->dtStart).GetDateTimeText(start, sizeof start);
            CxDateTime(r->dtEnd).GetDateTimeText(end, sizeof end);
            std::snprintf(count, sizeof count, "%d", r->nRecords);
            int row = lvHistory->AddRow(start, r);
            lvHistory->SetCell(row, 1, end);
            lvHistory->SetCell(row, 2, r->szDescription);
            lvHistory->SetCell(row, 3, count);
        }
    }
    lvHistory->EndUpdate();
}

void TfmMain::UpdateViewMenu() {
    // The array follows the order of the tabs: 0 is the dashboard, 1 to 4 the data types, 5 the
    // history. With no active page, all entries stay unticked.
    ui::MenuItem* items[6] = {miViewBoard, miViewAddr, miViewDate, miViewTodo, miViewNote, miViewHistory};
    for (ui::MenuItem* item : items) item->SetChecked(false);
    int active = spMain->ActivePageIndex();
    if (active >= 0 && active < 6) items[active]->SetChecked(true);
}

// ---- commands ----------------------------------------------------------------

void TfmMain::UserComboChange(int type) {
    ui::ComboBox* combo = type == 2 ? cbDateUser : ListPage(type)->cbUser;
    int index = combo->ItemIndex();
    if (index < 0) return;
    auto* user = reinterpret_cast<tagPmUserInfo*>(combo->ItemObject(index));
    if (!user) return;
    const int32_t id = static_cast<int32_t>(user->nUserID);
    // Each case stores the ID before loading, so that the load runs with the new user in the
    // settings. Only the Palm Desktop side is loaded again; the comparison must follow, because
    // the old statuses and counts belong to the previous user's records.
    switch (type) {
        case 1:
            AppSettings.PDAddrUserID = id;
            LoadPDAddrList(true);
            CompareAddr();
            break;
        case 2:
            AppSettings.PDDateUserID = id;
            LoadPDDate(true);
            CompareDate();
            break;
        case 3:
            AppSettings.PDTaskUserID = id;
            LoadPDTaskList(true);
            CompareTask();
            break;
        case 4:
            AppSettings.PDNoteUserID = id;
            LoadPDNoteList(true);
            CompareNote();
            break;
    }
}

// The type only decides whether the calendar range is reset. What gets synchronised is the active
// page, so the caller must have that page in front.
void TfmMain::StartClick(int type) {
    if (type == 2) AppSettings.SyncRangeKind = 0;
    SyncActivePage();
}

void TfmMain::RangeClick(int kind) {
    AppSettings.SyncRangeKind = kind;
    // Any kind other than 0 drops the stored from and to dates; kind 0 leaves them as they are.
    if (kind != 0) {
        AppSettings.SyncRangeFrom = 0;
        AppSettings.SyncRangeTo = 0;
    }
    SyncActivePage();
}

// The page must be switched before StartClick, which synchronises whatever page is active. The
// type doubles as the tab index here, 1 for contacts up to 4 for notes.
void TfmMain::BoardSyncClick(int type) {
    spMain->SetActivePageIndex(type);
    AppSettings.PageIndex = type;
    UpdateViewMenu();
    StartClick(type);
}

// Runs the four data types one after another within a single try. If the calendar throws, tasks
// and notes are not started and no summary appears, while contacts already synchronised stay so.
void TfmMain::SyncAllClick() {
    try {
        // Takes the modes over from the radio buttons first, since the calls below read them from
        // AppSettings. A false result ends the command without a message from here.
        if (!UpdateSyncModes(true)) return;
        SyncAddr(AppSettings.AddrSyncMode, true);
        SyncDate(AppSettings.DateSyncMode, true);
        SyncTask(AppSettings.TaskSyncMode, true);
        SyncNote(AppSettings.NoteSyncMode, true);
        char text[512];
        std::snprintf(text, sizeof text,
                      "Synchronization completed successfully. \r\n\t%d contact records are synchronized."
                      "\r\n\t%d calendar event records are synchronized.\r\n\t%d task records are synchronized."
                      "\r\n\t%d note records are synchronized.",
                      m_nSynced[0], m_nSynced[1], m_nSynced[2], m_nSynced[3]);
        ui::MessageBox(this, text, "Information", ui::MB_OK | ui::MB_ICONINFORMATION);
    } catch (const std::exception&) {
        ui::MessageBox(this, "Error occurred when synchronizing Palm Desktop and Outlook.", "Error",
                       ui::MB_OK | ui::MB_ICONERROR);
        ShowDumpDialog(this);
    }
}

// Synchronises only the page in front. On the dashboard (0) and the history (5) it falls through
// to the default and does nothing.
void TfmMain::SyncActivePage() {
    try {
        if (!UpdateSyncModes(true)) return;
        switch (spMain->ActivePageIndex()) {
            case 1:
                SyncAddr(AppSettings.AddrSyncMode, false);
                break;
            case 2:
                SyncDate(AppSettings.DateSyncMode, false);
                break;
            case 3:
                SyncTask(AppSettings.TaskSyncMode, false);
                break;
            case 4:
                SyncNote(AppSettings.NoteSyncMode, false);
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        ui::MessageBox(this, "Error occurred when synchronizing Palm Desktop and Outlook.", "Error",
                       ui::MB_OK | ui::MB_ICONERROR);
        ShowDumpDialog(this);
    }
}

void TfmMain::HistoryDelClick() {
    SyncHistoryMgr* history = core::AppHistory();
    if (!history) return;
    bool deleted = false;
    for (int i = 0; i < lvHistory->RowCount(); ++i) {
        auto* r = static_cast<tagSyncHistoryRec*>(lvHistory->RowData(i));
        if (lvHistory->Checked(i) && r) {
            history->DelRec(r);
            // The row must let go of its record once DelRec has removed it, because the row itself
            // stays until the list is rebuilt.
            lvHistory->SetRowData(i, nullptr);
            deleted = true;
        }
    }
    // Saving and rebuilding wait until the loop is over: rebuilding inside it would change the row
    // numbers still to be visited and lose the remaining ticks. With nothing ticked the file is
    // not touched.
    if (deleted) {
        history->SaveToFile(nullptr);
        LoadHistoryList();
    }
}

// Opens the detail view for the selected row. Side 0 is Palm Desktop and 1 is Outlook, for the
// lists as well as the connectors. A missing connector is passed on as null, whereas a missing row
// or record ends the call.
void TfmMain::ListDblClick(int side, int type) {
    forms::DataPageView* page = ListPage(type);
    if (!page) return;
    ui::ListView* list = page->lv[side];
    int row = list->SelectedRow();
    if (row < 0) return;
    void* record = list->RowData(row);
    if (!record) return;
    void* connector = nullptr;
    switch (type) {
        case 1:
            connector = m_addrSide[side] ? m_addrSide[side]->Native() : nullptr;
            break;
        case 3:
            connector = m_taskSide[side] ? m_taskSide[side]->Native() : nullptr;
            break;
        case 4:
            connector = m_noteSide[side] ? m_noteSide[side]->Native() : nullptr;
            break;
    }
    m_factory->ShowDetail(this, side, type, record, connector);
}

void TfmMain::ShowOptions() {
    // The dialogs are plugged in from outside through these hooks; a command whose hook is not set
    // does nothing.
    if (onShowOptions) onShowOptions(*this);
}

void TfmMain::ShowFieldMapping() {
    if (onShowFieldMapping) onShowFieldMapping(*this);
}

void TfmMain::ShowDebugOptions() {
    if (onShowDebugOptions) onShowDebugOptions(*this);
}

void TfmMain::ApplyFieldMapping() {
    // Also reached from the options dialog while contacts are switched off.
    if (AppSettings.OLMode != 1 || !m_addrSide[0] || !m_addrSide[1]) return;
    // Reached only with OLMode 1 and both contacts connectors present, which is why InitAddrLoader
    // makes the connectors before it calls this method.
    m_factory->ApplyFieldMapping(m_addrSide[0].get(), m_addrSide[1].get());
}

void TfmMain::PostCloseRequest() {
    // The zero timer runs close() from the event loop, after the handler that asked for it has
    // returned. Naming the window as context drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TfmMain::ApplyCustomLabels() {
    // Unlike the field mapping, the labels need only the Outlook connector.
    if (AppSettings.OLMode != 1 || !m_addrSide[1]) return;
    m_factory->ApplyCustomLabels(m_addrSide[1].get());
}
