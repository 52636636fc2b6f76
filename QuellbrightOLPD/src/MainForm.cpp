// The main window's form: its controls, menus, pages, resize rules and the
// wiring of its handlers.
#include "QuellbrightOLPD/src/MainForm.h"

#include "common/forms/DialogParts.h"

#include <QKeyEvent>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/CxDebugUtil.h"
#include "common/widgets/CxCalendarCtrl.h"
#include "common/widgets/CxDateBook.h"
#include "platform/ui/Align.h"
#include "platform/ui/Prompts.h"

// Builds the main window in code and connects its widgets to the form's handlers. The constructor
// creates the widgets first, then the handlers that point at them, and leaves start-up work to
// onCreate. A record type number runs through the whole form: 1 contacts, 2 calendar, 3 tasks, 4
// notes. It equals the page index of that type, with the dashboard at 0 and the history at 5.
// Types 1, 3 and 4 share one list page layout, while the calendar has its own controls, so the
// lookup helpers at the end treat type 2 apart. The open page is kept in AppSettings and restored
// at start.
TfmMain* fmMain = nullptr;

using namespace qb;

namespace {

// Holds what the contacts, task and note pages have in common; the caller adds the columns. Index
// 0 is Palm Desktop and index 1 is Outlook, the same order as lv[0] and lv[1] on the built page.
// The radio entries must stay in the order P2O, O2P, Sync, because Radio returns them by the same
// index as the calendar's buttons.
forms::DataPageSpec ListPageSpec(const char* type) {
    forms::DataPageSpec s;
    s.type = type;
    s.sideCode[0] = "PD";
    s.sideCode[1] = "OL";
    s.radioCode[0] = "P2O";
    s.radioCode[1] = "O2P";
    s.radioCode[2] = "Sync";
    s.radioCaption[0] = "Palm Desktop to Outlook";
    s.radioCaption[1] = "Outlook to Palm Desktop";
    s.radioCaption[2] = "Synchronize All";
    s.userCaption = "Palm User:";
    s.sideDataCaption[0] = "Palm Desktop Data:";
    s.sideDataCaption[1] = "Outlook Data:";
    return s;
}

}  // namespace

TfmMain::TfmMain(QWidget* owner, SideFactory* factory)
    : ui::Form(owner, "fmMain", "Quellbright for Outlook and Palm Desktop"), m_factory(factory) {
    fmMain = this;
    BuildForm();
    // Must follow BuildForm: it assigns through the widget pointers that BuildForm fills in.
    ConnectHandlers();
    onCreate = [this] {
        InitApp();
        int page = AppSettings.PageIndex;
        // The history page has index 5, so a saved 5 counts as valid only while ShowHistory is on.
        // With it off the limit is 4, and a saved 5, like a negative number, falls back to the
        // dashboard at 0.
        int last = AppSettings.ShowHistory ? 5 : 4;
        if (page < 0 || page > last) page = 0;
        spMain->SetActivePageIndex(page);
        UpdateViewMenu();
    };
    onDestroy = [this] { ExitApp(); };
    // Enforces a minimum of 800 by 600 by changing the proposed size through the references. A
    // request for 700 by 650 becomes 800 by 650 and returns false to tell the caller it was
    // altered; 900 by 700 passes unchanged with true.
    onCanResize = [](int& width, int& height) {
        if (width < 800 || height < 600) {
            if (width < 800) width = 800;
            if (height < 600) height = 600;
            return false;
        }
        return true;
    };
    onResize = [this] {
        // The progress bar has no alignment of its own, so it is placed over the status bar again
        // after each resize.
        pbSync->LayOver(sbMain);
        // Both buttons keep their distance from the right edge. With pTop 1024 wide, Exit spans
        // 914 to 1004 and Help 809 to 899, leaving 20 pixels at the edge and 15 between them.
        ui::SetBounds(btnExit, pTop->width() - 110, 15, 90, 26);
        ui::SetBounds(btnHelp, pTop->width() - 110 - 105, 15, 90, 26);
    };
    onKeyPress = [this](char& key) {
        if (key == 'p') ShowHelp();
    };
    qb::core::SetAppHost(this);
}

// The message box appears only when the help file fails to open, and it names the path that was
// tried. The text sits in a local string so that the pointer from c_str stays valid while the box
// is open.
void TfmMain::ShowHelp() {
    if (core::OpenHelpFile()) return;
    const std::string text = "The help file \"" + core::HelpFilePath() + "\" could not be opened.";
    ui::MessageBox(this, text.c_str(), "Error", ui::MB_OK | ui::MB_ICONERROR);
}

TfmMain::~TfmMain() {
    // Runs first because the destroy handler calls ExitApp on this object, which needs the form's
    // members still alive.
    RunDestroyHandler();
    // The two global pointers are cleared only if they still refer to this form, so a form that
    // has since taken its place keeps its registration.
    if (qb::core::GetAppHost() == this) qb::core::SetAppHost(nullptr);
    if (fmMain == this) fmMain = nullptr;
}

void TfmMain::BuildForm() {
    SetClientSize(1024, 720);
    BuildMenus();

    pTop = new ui::Panel(Client(), "pTop");
    pTop->setFixedHeight(56);
    ui::SetAlign(pTop, ui::Align::Top);
    imgText = new ui::Image(pTop, "imgText");
    ui::SetBounds(imgText, 70, 8, 300, 40);
    imgText->SetPicture(forms::TextLogoPicture(300, 40));
    imgLogo = new ui::Image(pTop, "imgLogo");
    ui::SetBounds(imgLogo, 8, 4, 48, 48);
    imgLogo->SetPicture(forms::EmblemPicture(48));
    btnExit = new ui::Button(pTop, "btnExit", "Exit");
    btnHelp = new ui::Button(pTop, "btnHelp", "Help");

    sbMain = new ui::StatusBar(Client(), "sbMain");
    sbMain->setFixedHeight(22);
    ui::SetAlign(sbMain, ui::Align::Bottom);
    pbSync = new ui::ProgressBar(Client(), "pbSync");
    pbSync->SetRange(0, 100);
    pbSync->setVisible(false);

    spMain = new ui::PageControl(Client(), "spMain");
    ui::SetAlign(spMain, ui::Align::Client);
    // The order of these calls fixes the page numbers. ShowPage, the dashboard handlers and the
    // saved PageIndex all rely on it, so a page inserted in the middle would shift every number
    // after it.
    tDashBoard = spMain->AddPage("tDashBoard", "Dashboard");
    tAddr = spMain->AddPage("tAddr", "Contacts");
    tDate = spMain->AddPage("tDate", "Calendar");
    tTask = spMain->AddPage("tTask", "Tasks");
    tNote = spMain->AddPage("tNote", "Notes");
    tHistory = spMain->AddPage("tHistory", "Synchronization History");

    forms::DashboardSpec ds;
    ds.syncButton[3] = "btnNoteMode";
    ds.modeCaption[0] = "Palm Desktop to Outlook";
    ds.modeCaption[1] = "Outlook to Palm Desktop";
    ds.modeCaption[2] = "Two-way Synchronization";
    ds.sliceLabel[0] = "Same Records";
    ds.sliceLabel[1] = "Conflict Records";
    ds.sliceLabel[2] = "New in Palm Desktop";
    ds.sliceLabel[3] = "New in Outlook";
    board = std::make_unique<forms::DashboardView>(tDashBoard, ds);

    forms::DataPageSpec as = ListPageSpec("Addr");
    as.columns = {{"First Name", 90},  {"Last Name", 90},    {"Email", 130},  {"Business Phone", 100},
                  {"Home Phone", 100}, {"Mobile Phone", 100}, {"Company", 100}, {"Title", 80}};
    as.fieldMapButton = true;
    addrPage = std::make_unique<forms::DataPageView>(tAddr, as);
    forms::DataPageSpec ts = ListPageSpec("Task");
    ts.columns = {{"Description", 200}, {"Due Date", 80}, {"Completed", 70}, {"Priority", 60}};
    taskPage = std::make_unique<forms::DataPageView>(tTask, ts);
    forms::DataPageSpec ns = ListPageSpec("Note");
    ns.columns = {{"Description", 400}};
    notePage = std::make_unique<forms::DataPageView>(tNote, ns);
    // Shortcuts to lists that the page views created. ConnectHandlers uses them in pairs, because
    // both lists of a pair hold the same record struct.
    lvPDAddr = addrPage->lv[0];
    lvOLAddr = addrPage->lv[1];
    lvPDTask = taskPage->lv[0];
    lvOLTask = taskPage->lv[1];
    lvPDNote = notePage->lv[0];
    lvOLNote = notePage->lv[1];

    BuildDatePage();
    BuildHistoryPage();
}

void TfmMain::BuildMenus() {
    mnuMain = new ui::MenuBar(this, "mnuMain");
    ui::Menu* file = mnuMain->AddMenu("miFile", "&File");
    miFileSync = file->AddItem("miFileSync", "Synchronize ...");
    file->AddSeparator();
    miFileExit = file->AddItem("miFileExit", "E&xit");
    ui::Menu* view = mnuMain->AddMenu("miView", "&View");
    miViewBoard = view->AddItem("miViewBoard", "Dashboard");
    miViewAddr = view->AddItem("miViewAddr", "Contact");
    miViewDate = view->AddItem("miViewDate", "Calendar");
    miViewTodo = view->AddItem("miViewTodo", "Tasks");
    miViewNote = view->AddItem("miViewNote", "Notes");
    miViewHistory = view->AddItem("miViewHistory", "Sync History");
    // Made checkable so that the View menu can mark the page on show.
    for (ui::MenuItem* item : {miViewBoard, miViewAddr, miViewDate, miViewTodo, miViewNote, miViewHistory})
        item->setCheckable(true);
    ui::Menu* tools = mnuMain->AddMenu("miTool", "&Tools");
    miToolOption = tools->AddItem("miToolOption", "&Options ...");
    miToolDebug = tools->AddItem("miToolDebug", "&Debug Log Options ...");
    miToolFieldMapping = tools->AddItem("miToolFieldMapping", "Contacts Field Mapping ...");
    ui::Menu* help = mnuMain->AddMenu("miHelp", "&Help");
    miHelpContent = help->AddItem("miHelpContent", "&Content");
    miHelpOnline = help->AddItem("miHelpOnline", "Online Tutorial");
    miHelpWeb = help->AddItem("miHelpWeb", "Quellbright Web Site");
    help->AddSeparator();
    miHelpAbout = help->AddItem("miHelpAbout", "&About Quellbright ...");
    SetMainMenu(mnuMain);
}

// Creates the calendar page by hand, since it is not a DataPageView. The controls in the top strip
// get no bounds here; the page's resize handler calls ArrangeDataPage with type 2.
void TfmMain::BuildDatePage() {
    pDateTop = new ui::Panel(tDate, "pDateTop");
    lblDateUser = new ui::Label(pDateTop, "lblDateUser", "Palm User:");
    cbDateUser = new ui::ComboBox(pDateTop, "cbDateUser");
    lblDateMode = new ui::Label(pDateTop, "lblDateMode", "Sync Mode:");
    rbtnDateP2O = new ui::RadioButton(pDateTop, "rbtnDateP2O", "Palm Desktop to Outlook");
    rbtnDateO2P = new ui::RadioButton(pDateTop, "rbtnDateO2P", "Outlook to Palm Desktop");
    rbtnDateSync = new ui::RadioButton(pDateTop, "rbtnDateSync", "Two-way Synchronization");
    btnDateStart = new ui::Button(pDateTop, "btnDateStart", "Start");
    btnDateOption = new ui::Button(pDateTop, "btnDateOption", "Options");

    pDateLeft = new ui::Panel(tDate, "pDateLeft");
    ui::SetBounds(pDateLeft, 15, 50, 215, 400);
    const char* names[5] = {"btnSyncToday", "btnSyncWeek", "btnSyncMonth", "btnSyncYear", "btnSyncMore"};
    const char* captions[5] = {"Synchronize Today", "Synchronize This Week", "Synchronize This Month",
                               "Synchronize This Year", "Synchronize ..."};
    // Holds the addresses of the member pointers, so the loop can store each new button in its own
    // member. The three arrays must keep the same order.
    ui::Button** buttons[5] = {&btnSyncToday, &btnSyncWeek, &btnSyncMonth, &btnSyncYear, &btnSyncMore};
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new ui::Button(pDateLeft, names[i], captions[i]);
        // Tops step by 32 from 215, giving 215, 247, 279, 311 and 343. At 26 high the buttons
        // stand 6 pixels apart, and the last ends at 369, inside the 400 high panel.
        ui::SetBounds(*buttons[i], 15, 215 + 32 * i, 185, 26);
    }
    pDateMain = new ui::Panel(tDate, "pDateMain");
    ui::SetBounds(pDateMain, 226, 50, 400, 400);
    pPDDate = new ui::Panel(pDateMain, "pPDDate");
    auto* pdCaption = new ui::Label(pPDDate, "lblPDDate", "Palm Desktop Calendar");
    ui::SetBounds(pdCaption, 5, 4, 200, 16);
    ui::SetBounds(pPDDate, 0, 0, 196, 24);
    pOLDate = new ui::Panel(pDateMain, "pOLDate");
    auto* olCaption = new ui::Label(pOLDate, "lblOLDate", "Outlook Calendar");
    ui::SetBounds(olCaption, 5, 4, 200, 16);
    // The two headings stand side by side: the first ends at 196, this one starts at 198 and ends
    // at 394 of the 400 wide panel.
    ui::SetBounds(pOLDate, 198, 0, 196, 24);
}

void TfmMain::BuildHistoryPage() {
    lvHistory = new ui::ListView(tHistory, "lvHistory");
    lvHistory->SetCheckBoxes(true);
    lvHistory->AddColumn("Sync Start Time", 140);
    lvHistory->AddColumn("Sync End Time", 140);
    lvHistory->AddColumn("Description", 380);
    lvHistory->AddColumn("Number of Records", 110);
    btnHistoryAll = new ui::Button(tHistory, "btnHistoryAll", "Select All");
    btnHistoryClear = new ui::Button(tHistory, "btnHistoryClear", "Clear Selections");
    btnHistoryDel = new ui::Button(tHistory, "btnHistoryDel", "Delete History");
    // Gives the page its first layout; it needs the list and the three buttons to exist. The same
    // method runs again whenever the page is resized.
    ArrangeHistoryPage();
}

// Lets the list take the free space and keeps the buttons in a row at the bottom. On a page 500
// high the list runs from 15 to 430 and the buttons from 455 to 480.
void TfmMain::ArrangeHistoryPage() {
    const int W = tHistory->width();
    const int H = tHistory->height();
    ui::SetBounds(lvHistory, 15, 15, W - 30, H - 85);
    ui::SetBounds(btnHistoryAll, 15, H - 45, 100, 25);
    ui::SetBounds(btnHistoryClear, 125, H - 45, 110, 25);
    ui::SetBounds(btnHistoryDel, 245, H - 45, 100, 25);
}

// Assigns the handlers once, after all pages exist. The lambdas capture raw pointers to this form
// and its widgets, so those must outlive any event that can still reach them.
void TfmMain::ConnectHandlers() {
    miFileSync->onClick = [this] { SyncActivePage(); };
    miFileExit->onClick = [this] { close(); };
    btnExit->onClick = [this] { close(); };
    miViewBoard->onClick = [this] { ShowPage(0); };
    miViewAddr->onClick = [this] { ShowPage(1); };
    miViewDate->onClick = [this] { ShowPage(2); };
    miViewTodo->onClick = [this] { ShowPage(3); };
    miViewNote->onClick = [this] { ShowPage(4); };
    miViewHistory->onClick = [this] { ShowPage(5); };
    miToolOption->onClick = [this] { ShowOptions(); };
    miToolDebug->onClick = [this] { ShowDebugOptions(); };
    miToolFieldMapping->onClick = [this] { ShowFieldMapping(); };
    miHelpContent->onClick = [this] { ShowHelp(); };
    btnHelp->onClick = [this] { ShowHelp(); };
    miHelpOnline->onClick = [] { core::OpenOnlineHelp(); };
    miHelpWeb->onClick = [] { core::OpenHomePage(); };
    board->lblHome->onClick = [] { core::OpenHomePage(); };
    imgText->onClick = [] { core::OpenHomePage(); };
    imgLogo->onClick = [] { core::OpenHomePage(); };
    miHelpAbout->onClick = [this] {
        // The About hook is optional; while it is empty the menu item does nothing.
        if (onShowAbout) onShowAbout(*this);
    };

    // Covers page changes made on the page control itself, so the menu and the saved index follow
    // them as they do after ShowPage.
    spMain->onChange = [this] {
        UpdateViewMenu();
        AppSettings.PageIndex = spMain->ActivePageIndex();
    };

    // The list pages.
    forms::DataPageView* pages[3] = {addrPage.get(), taskPage.get(), notePage.get()};
    // Type 2 is left out because the calendar has no DataPageView; its handlers are set separately
    // below. The entries must match the order of the pages array.
    const int types[3] = {1, 3, 4};
    for (int p = 0; p < 3; ++p) {
        forms::DataPageView* page = pages[p];
        // A constant per pass, captured by value, so each handler keeps its own type after the
        // loop has ended.
        const int type = types[p];
        page->btnStart->onClick = [this, type] { StartClick(type); };
        page->btnOption->onClick = [this] { ShowOptions(); };
        page->cbUser->onChange = [this, type] { UserComboChange(type); };
        // Side 0 is Palm Desktop and side 1 Outlook. ListDblClick receives the side as well as the
        // type, because one handler body serves both lists.
        for (int side = 0; side < 2; ++side) {
            ui::ListView* list = page->lv[side];
            page->btnAll[side]->onClick = [list] { forms::DataPageView::CheckAll(list, true); };
            page->btnDiff[side]->onClick = [this, list] { SelectDiff(list); };
            page->btnClear[side]->onClick = [list] { forms::DataPageView::CheckAll(list, false); };
            list->onDblClick = [this, side, type] { ListDblClick(side, type); };
        }
        page->page->onResize = [page] { page->Arrange(); };
    }
    // Row colours need the record type: set them per list.
    auto colourOf = [](int32_t status) -> COLORREF {
        // The settings are read on each call, so changed colours need no rewiring. With colours
        // off the result is 0, which is black as a COLORREF.
        if (!AppSettings.ShowColor) return 0;
        if (status == 2) return static_cast<COLORREF>(AppSettings.DiffColor);
        if (status == 1) return static_cast<COLORREF>(AppSettings.NewColor);
        // Takes status 0 and any value other than 1 or 2.
        return static_cast<COLORREF>(AppSettings.SameColor);
    };
    for (ui::ListView* list : {lvPDAddr, lvOLAddr})
        list->onRowColour = [list, colourOf](int row) {
            // The cast must name the struct this list really stores as row data, since nothing
            // checks it at run time. That is why the lists are wired in pairs by record type. A
            // row without data counts as status 0 and gets the colour for equal records.
            auto* r = static_cast<tagCommAddrRec*>(list->RowData(row));
            return colourOf(r ? r->nStatus : 0);
        };
    for (ui::ListView* list : {lvPDTask, lvOLTask})
        list->onRowColour = [list, colourOf](int row) {
            auto* r = static_cast<tagCommTaskRec*>(list->RowData(row));
            return colourOf(r ? r->nStatus : 0);
        };
    for (ui::ListView* list : {lvPDNote, lvOLNote})
        list->onRowColour = [list, colourOf](int row) {
            auto* r = static_cast<tagCommNoteRec*>(list->RowData(row));
            return colourOf(r ? r->nStatus : 0);
        };
    addrPage->btnFieldMap->onClick = [this] { ShowFieldMapping(); };

    // The calendar page.
    btnDateStart->onClick = [this] { StartClick(2); };
    btnDateOption->onClick = [this] { ShowOptions(); };
    cbDateUser->onChange = [this] { UserComboChange(2); };
    // The number selects the range: 1 today, 2 this week, 3 this month, 4 this year. The button
    // without a fixed range passes 0.
    btnSyncToday->onClick = [this] { RangeClick(1); };
    btnSyncWeek->onClick = [this] { RangeClick(2); };
    btnSyncMonth->onClick = [this] { RangeClick(3); };
    btnSyncYear->onClick = [this] { RangeClick(4); };
    btnSyncMore->onClick = [this] { RangeClick(0); };
    tDate->onResize = [this] { ArrangeDataPage(2); };

    // History.
    btnHistoryAll->onClick = [this] { forms::DataPageView::CheckAll(lvHistory, true); };
    btnHistoryClear->onClick = [this] { forms::DataPageView::CheckAll(lvHistory, false); };
    btnHistoryDel->onClick = [this] { HistoryDelClick(); };
    tHistory->onResize = [this] { ArrangeHistoryPage(); };

    // Dashboard.
    for (int t = 0; t < 4; ++t) {
        // Dashboard slots count from 0 and record types from 1, hence t + 1. Slot 1 is therefore
        // type 2, the calendar, and the same number serves as the page index in the two lines
        // below.
        board->btnSync[t]->onClick = [this, t] { BoardSyncClick(t + 1); };
        board->lblInfo[t]->onClick = [this, t] { ShowPage(t + 1); };
        board->chart[t]->onClick = [this, t] { ShowPage(t + 1); };
    }
    board->btnSyncAll->onClick = [this] { SyncAllClick(); };
    tDashBoard->onResize = [this] { board->Arrange(); };
    ConnectModes();
}

void TfmMain::ShowPage(int index) {
    // Only the four data pages depend on a switch; the dashboard and the history pass straight
    // through. If SyncDate is 0, ShowPage(2) returns here and the open page and saved index stay
    // as they were.
    if (index >= 1 && index <= 4 && !SyncSwitch(index)) return;
    spMain->SetActivePageIndex(index);
    // Stored here as well as in onChange, so the saved index does not depend on the page control
    // reporting a change made from code.
    AppSettings.PageIndex = index;
    UpdateViewMenu();
}

// Gives one way to reach a mode button, whichever kind of page holds it. The index must be 0 to 2
// and is not checked. A type without a page, such as 0 or 5, yields null, so callers must test the
// result.
qb::ui::RadioButton* TfmMain::Radio(int type, int index) const {
    if (type == 2) {
        qb::ui::RadioButton* r[3] = {rbtnDateP2O, rbtnDateO2P, rbtnDateSync};
        return r[index];
    }
    forms::DataPageView* page = ListPage(type);
    return page ? page->rbtn[index] : nullptr;
}

// Returns null for the calendar as well as for unknown types. The form keeps ownership of the
// view, so the caller must not delete it.
qb::forms::DataPageView* TfmMain::ListPage(int type) const {
    switch (type) {
        case 1:
            return addrPage.get();
        case 3:
            return taskPage.get();
        case 4:
            return notePage.get();
        default:
            return nullptr;
    }
}

// Any value other than 0 means the type is switched on. Unknown types count as off, which makes
// ShowPage's test fail closed.
uint8_t TfmMain::SyncSwitch(int type) const {
    switch (type) {
        case 1:
            return AppSettings.SyncAddr;
        case 2:
            return AppSettings.SyncDate;
        case 3:
            return AppSettings.SyncTask;
        case 4:
            return AppSettings.SyncNote;
        default:
            return 0;
    }
}

// Returns a reference into AppSettings, so assigning to the result changes the stored mode, even
// though the method is const.
int32_t& TfmMain::ModeSetting(int type) const {
    switch (type) {
        case 2:
            return AppSettings.DateSyncMode;
        case 3:
            return AppSettings.TaskSyncMode;
        case 4:
            return AppSettings.NoteSyncMode;
        // Contacts, type 1, are handled here together with any unknown number. Unlike SyncSwitch
        // there is no neutral answer, so a wrong type would read or overwrite the contacts mode.
        default:
            return AppSettings.AddrSyncMode;
    }
}
