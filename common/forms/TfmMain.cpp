/*
 * Runs the main window of a sync program for one pair of sides, as described by a PairSpec. The
 * constructor builds and connects the controls; InitApp then loads settings and prepares the
 * sides, and LoadAllData fills lists, calendar, dashboard and history. PairCore loads, compares
 * and synchronises, and calls back through the list ports, WindowUi, SideLoaded and Compared. User
 * commands first bring the mode radios into the settings and then start a pass for the active page
 * or for all types. ExitApp frees the loaders before it saves the settings and releases the sides.
 */
#include "common/forms/TfmMain.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>

#include "common/forms/DialogParts.h"
#include "common/forms/PalmUsers.h"
#include "common/forms/TfmDump.h"
#include "common/forms/TfmSyncDate.h"
#include "common/forms/core/AppGlobals.h"
#include "common/misc/AppData.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxIniUtil.h"
#include "common/misc/CxList.h"
#include "common/model/SyncHistoryMgr.h"
#include "common/widgets/CxCalendarCtrl.h"
#include "common/widgets/CxCommWaitWindow.h"
#include "common/widgets/CxDateBook.h"
#include "platform/ui/Align.h"
#include "platform/ui/Prompts.h"

using namespace qb;
using core::DataType;
using core::kCalendar;
using core::kContacts;
using core::kDataTypes;
using core::Other;
using core::Side;

// ---- ports ------------------------------------------------------------------

// A list view as the pair's slots fill and read it.
class TfmMain::ListViewPort : public core::ListPort {
public:
    explicit ListViewPort(ui::ListView* list) : m_list(list) {}
    // Opens an update bracket that Filled closes. A fill must therefore run Clear, Add for each
    // row, then Filled; without the last call the list would stay in its update state.
    void Clear() override {
        m_list->BeginUpdate();
        m_list->ClearRows();
    }
    void Add(const std::vector<std::string>& cells, void* record) override {
        // A record without cells still gets a row with an empty first column, so row count and
        // record pointers stay complete.
        const int row = m_list->AddRow(cells.empty() ? "" : cells[0].c_str(), record);
        for (size_t c = 1; c < cells.size(); ++c) m_list->SetCell(row, static_cast<int>(c), cells[c].c_str());
    }
    void Filled() override { m_list->EndUpdate(); }
    int Count() override { return m_list->RowCount(); }
    void* Record(int row) override { return m_list->RowData(row); }
    bool Checked(int row) override { return m_list->Checked(row); }
    void SetChecked(int row, bool checked) override { m_list->SetChecked(row, checked); }

private:
    ui::ListView* m_list;
};

// The window's side of a pass: messages (the wait window is closed before
// each), the progress bar, the cursor, the conflict dialog and the wait
// window around agent runs.
class TfmMain::WindowUi : public core::SyncUi {
public:
    explicit WindowUi(TfmMain* main) : m_main(main) {}
    void Message(const std::string& text, const std::string& caption, core::MsgIcon icon) override {
        CxCommWaitWindow::Stop();
        UINT type = ui::MB_OK;
        switch (icon) {
            case core::MsgIcon::Information: type |= ui::MB_ICONINFORMATION; break;
            case core::MsgIcon::Error: type |= ui::MB_ICONERROR; break;
            case core::MsgIcon::Warning: type |= ui::MB_ICONWARNING; break;
            case core::MsgIcon::Question: type |= ui::MB_ICONQUESTION; break;
        }
        ui::MessageBox(m_main, text.c_str(), caption.c_str(), type);
    }
    void ShowProgress(bool visible) override {
        // The bar is a child of the client area, not of the status bar, so it has to be laid over
        // the status bar again whenever it is shown; the resize handler does the same while the
        // window changes size.
        if (visible) m_main->pbSync->LayOver(m_main->sbMain);
        m_main->pbSync->setVisible(visible);
    }
    void SetProgress(int percent) override { m_main->pbSync->SetPosition(percent); }
    void SetBusy(bool busy) override {
        // Qt keeps override cursors on a stack. Each SetBusy(true) needs its own SetBusy(false),
        // or the wait cursor remains.
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }
    core::ConflictAnswer AskConflict(const tagCommAddrRec* a, const tagCommAddrRec* b) override { return Ask(a, b); }
    core::ConflictAnswer AskConflict(const tagCommDateRec* a, const tagCommDateRec* b) override { return Ask(a, b); }
    core::ConflictAnswer AskConflict(const tagCommTaskRec* a, const tagCommTaskRec* b) override { return Ask(a, b); }
    core::ConflictAnswer AskConflict(const tagCommNoteRec* a, const tagCommNoteRec* b) override { return Ask(a, b); }
    void BeginWait(const std::string& message, const std::string& statusFile) override {
        // Started by the first step, and again by the next step after a
        // message closed it (the start-up load goes on after a failed side).
        ++m_depth;
        // m_started records that the window was opened from here. A wait window that somebody else
        // already has open gets the new message and status file, but EndWait does not close it on
        // that account.
        if (!CxCommWaitWindow::Current() && CxCommWaitWindow::Start(m_main)) m_started = true;
        CxCommWaitWindow::SetMessage(message.c_str());
        CxCommWaitWindow::SetStatusFile(statusFile.c_str());
    }
    void EndWait() override {
        // Nested waits close the window only at the outermost end: LoadAllData raises the depth to
        // 1, loading a side raises it to 2 and drops it back to 1, and the last EndWait reaches 0.
        // A call at depth 0 is ignored, which LoadAllData's error path relies on when the failure
        // comes after its own EndWait.
        if (m_depth > 0 && --m_depth == 0 && m_started) {
            CxCommWaitWindow::Stop();
            m_started = false;
        }
    }

private:
    template <class Rec>
    core::ConflictAnswer Ask(const Rec* a, const Rec* b) {
        if (m_main->conflictAsker) return m_main->conflictAsker->AskConflict(a, b);
        // Without a conflict asker no dialog is shown and the conflict is answered with
        // kConflictNothing.
        return core::ConflictAnswer{true, core::kConflictNothing, false, false};
    }
    TfmMain* m_main;
    int m_depth = 0;
    bool m_started = false;
};

// WindowUi is a complete type only in this source file, so the deletion has to be compiled here
// and not wherever the header's unique_ptr is used.
void TfmMain::UiDeleter::operator()(WindowUi* ui) const { delete ui; }

core::SyncUi& TfmMain::Ui() {
    // Made on first use and then kept. The wait depth lives in this object, so all callers have to
    // share the one instance for nested waits to add up.
    if (!m_ui) m_ui.reset(new WindowUi(this));
    return *m_ui;
}

// Null for the calendar, which has no list page and therefore no ports.
core::ListPort* TfmMain::List(DataType t, Side s) { return m_ports[t][s].get(); }

// ---- construction -----------------------------------------------------------

namespace {

// The context is the window that MakeCalendarControls registered as callback owner. A null context
// reports a day without events.
bool DayStateCallback(const SYSTEMTIME* day, void* context) {
    auto* main = static_cast<TfmMain*>(context);
    return main && main->HasEventsOnDate(day);
}

void DateChangedCallback(CxCalendarCtrl* control, const SYSTEMTIME* day, void* context) {
    auto* main = static_cast<TfmMain*>(context);
    if (!main || !day) return;
    // The day is copied before the control is changed, so ShowDayEvents gets the chosen day even
    // if the pointer leads into the control's own date.
    SYSTEMTIME copy = *day;
    control->SetDate(&copy, false);
    main->ShowDayEvents(&copy);
}

// Settings reach the window as pointers, and a program may leave out those it does not have.
// Reading through this helper turns a null pointer into the fallback: Value(logLevel, 3) gives 3
// when there is no level setting.
template <class T>
T Value(const T* p, T fallback = T{}) {
    return p ? *p : fallback;
}

}  // namespace

TfmMain::TfmMain(QWidget* owner, const core::PairSpec& spec)
    : ui::Form(owner, "fmMain", (spec.caption.empty() ? spec.profile.title : spec.caption).c_str()), m_spec(spec) {
    core::PairView& view = *this;
    // The core gets the window as its view, so that it can ask for lists and report loads and
    // comparisons. It is made before the form because later steps, such as row colours and charts,
    // go through it.
    m_core = std::make_unique<core::PairCore>(m_spec, view);
    BuildForm();
    ConnectHandlers();
    onCreate = [this] {
        InitApp();
        // An openOn between 0 and 3 names a data type to open on and overrides the stored page;
        // other values fall through to the stored index.
        if (m_spec.openOn >= 0 && m_spec.openOn < kDataTypes) {
            spMain->SetActivePageIndex(PageOf(static_cast<DataType>(m_spec.openOn)));
        } else {
            // The stored index counts the program's own pages; the last one
            // (the history) only while ShowHistory is on.
            int stored = Value(m_spec.settings.pageIndex);
            // With a dashboard and all pages counted, the history is stored index 5, so last is 5
            // with ShowHistory on and 4 with it off. A stored 5 then falls back to 0, the first
            // page. A program without the setting counts as having it on.
            const int last = StoredIndex(HistoryPage()) - (Value(m_spec.settings.showHistory, uint8_t{1}) ? 0 : 1);
            if (stored < 0 || stored > last) stored = 0;
            spMain->SetActivePageIndex(PageOfStored(stored));
        }
        UpdateViewMenu();
    };
    onDestroy = [this] { ExitApp(); };
    onCanResize = [this](int& width, int& height) {
        // 800 x 600 at least, unless the screen has less room: the window
        // then fits the screen.
        const QSize room = ScreenRoom();
        // An empty room means the screen's size is not known, and the plain minimum applies. On a
        // screen with room for 1024 x 560 the minimum height drops from 600 to 560, while the
        // width stays at 800.
        const int minWidth = room.isEmpty() ? kMinWidth : std::min(kMinWidth, room.width());
        const int minHeight = room.isEmpty() ? kMinHeight : std::min(kMinHeight, room.height());
        if (width < minWidth || height < minHeight) {
            if (width < minWidth) width = minWidth;
            if (height < minHeight) height = minHeight;
            return false;
        }
        return true;
    };
    onResize = [this] {
        pbSync->LayOver(sbMain);
        // Both buttons are placed from the right edge: at a width of 1024, Exit starts at 914 and
        // Help at 809.
        ui::SetBounds(btnExit, pTop->width() - 110, 15, 90, 26);
        ui::SetBounds(btnHelp, pTop->width() - 110 - 105, 15, 90, 26);
    };
    onKeyPress = [this](char& key) {
        if (key == 'p') ShowHelp();
    };
    // Dialogs that know nothing of this class, such as the error dump, reach the window through
    // this registration.
    core::SetAppHost(this);
}

TfmMain::~TfmMain() {
    // The destroy handler runs ExitApp, which needs the core, the spec and the calendar controls.
    // It must run here, while the members still exist; after this body they are gone.
    RunDestroyHandler();
    // Cleared only if this window is still the registered host, so a host registered later is left
    // in place.
    if (core::GetAppHost() == this) core::SetAppHost(nullptr);
}

// The dashboard, when there is one, takes page 0 and moves the data pages up by one: type 0 is
// page 1 with it and page 0 without it. Page arithmetic belongs here and in TypeOfPage, its
// inverse.
int TfmMain::PageOf(DataType t) const { return m_spec.dashboard ? t + 1 : t; }

int TfmMain::HistoryPage() const { return m_spec.dashboard ? 5 : 4; }

// Dashboard and history have no data type and are always counted. A data page is left out only if
// the program stores indexes of shown pages and does not show that type.
bool TfmMain::Counted(int page) const {
    const int t = TypeOfPage(page);
    return !m_spec.pageIndexOfShownPages || t < 0 || m_spec.type[t].shown;
}

// Counts the counted pages before this one. With a dashboard and page 3 not counted, page 4 is
// stored as 3 and the history, page 5, as 4.
int TfmMain::StoredIndex(int page) const {
    int index = 0;
    for (int p = 0; p < page; ++p)
        if (Counted(p)) ++index;
    return index;
}

// The inverse of StoredIndex, found by trying each page. An uncounted page shares its index with
// the next counted one, so Counted is tested as well; an index without a page gives page 0.
int TfmMain::PageOfStored(int stored) const {
    for (int p = 0; p <= HistoryPage(); ++p)
        if (Counted(p) && StoredIndex(p) == stored) return p;
    return 0;
}

void TfmMain::StorePage(int page) {
    if (m_spec.settings.pageIndex) *m_spec.settings.pageIndex = StoredIndex(page);
}

// Gives -1 for the dashboard, the history and indexes out of range. Callers test for it before
// they index anything by type.
int TfmMain::TypeOfPage(int index) const {
    const int t = m_spec.dashboard ? index - 1 : index;
    return t >= 0 && t < kDataTypes ? t : -1;
}

// The side that has a user setting for this type, or -1 when neither has. If both had one, the
// left side would win.
int TfmMain::UserSide(DataType t) const {
    for (Side s : {m_spec.left, Other(m_spec.left)})
        if (m_spec.side[s].userID[t]) return s;
    return -1;
}

// The combo beside a side's calendar caption: the calendar chooser if the side has one, otherwise
// the user combo when the spec puts it in the header and it belongs to this side. Null means the
// caption stands alone.
ui::ComboBox* TfmMain::HeaderCombo(Side s) const {
    if (cbChooser[s]) return cbChooser[s];
    return m_spec.dateUserInHeader && UserSide(kCalendar) == s ? cbDateUser : nullptr;
}

ui::ComboBox* TfmMain::UserCombo(DataType t) const {
    if (t == kCalendar) return cbDateUser;
    return listPage[t] ? listPage[t]->cbUser : nullptr;
}

// Sides are fixed as first and second, but columns follow the screen: the spec's left side is
// always column 0. Going through this method keeps the two numberings apart. The calendar has no
// list page and gives null.
ui::ListView* TfmMain::ListView(DataType t, Side s) const {
    if (!listPage[t]) return nullptr;
    return listPage[t]->lv[s == m_spec.left ? 0 : 1];
}

void TfmMain::BuildForm() {
    SetClientSize(1024, 720);
    // The menus come first because the end of this method hides the View entries of types that are
    // not shown.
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
    if (m_spec.dashboard) {
        tDashBoard = spMain->AddPage(m_spec.dashboardPage.c_str(), "Dashboard");
        forms::DashboardSpec ds;
        for (int t = 0; t < kDataTypes; ++t) {
            const core::TypeSpec& ts = m_spec.type[t];
            // Every type is described to the dashboard, even one that is not shown; the shown flag
            // tells them apart, and handlers later test whether a board exists.
            ds.type[t] = ts.code;
            ds.infoCaption[t] = ts.boardCaption;
            ds.syncButton[t] = ts.boardSync;
            ds.shown[t] = ts.shown;
        }
        for (int m = 0; m < 3; ++m) {
            ds.modeCaption[m] = m_spec.comboCaption[m];
            ds.modeOrder[m] = m_spec.modeOrder[m];
        }
        ds.sliceLabel[0] = "Same Records";
        ds.sliceLabel[1] = "Conflict Records";
        // Slices 2 and 3 follow the left and right side as displayed, not the first and second
        // side. Only these two get colours from the spec.
        ds.sliceLabel[2] = "New in " + m_spec.Left().name;
        ds.sliceLabel[3] = "New in " + m_spec.Right().name;
        ds.sliceColour[2] = m_spec.Left().sliceColour;
        ds.sliceColour[3] = m_spec.Right().sliceColour;
        board = std::make_unique<forms::DashboardView>(tDashBoard, ds);
    }

    const core::SideSpec& left = m_spec.Left();
    const core::SideSpec& right = m_spec.Right();
    for (int i = 0; i < kDataTypes; ++i) {
        const auto t = static_cast<DataType>(i);
        const core::TypeSpec& ts = m_spec.type[t];
        tType[t] = spMain->AddPage(("t" + ts.code).c_str(), ts.caption.c_str());
        // The calendar page is built differently and gets neither a DataPageView nor ports.
        // listPage and m_ports stay null for it, which is why users of listPage test it or treat
        // the calendar apart.
        if (t == kCalendar) {
            BuildDatePage(tType[t]);
            continue;
        }
        forms::DataPageSpec ps;
        ps.type = ts.code;
        ps.sideCode[0] = left.code;
        ps.sideCode[1] = right.code;
        for (int r = 0; r < 3; ++r) {
            // Modes are numbered from 1 and the code and caption arrays are ordered by mode, while
            // r is the place on the page. With a modeOrder of 3, 1, 2 the top radio takes array
            // index 2.
            ps.radioCode[r] = m_spec.modeCode[m_spec.modeOrder[r] - 1];
            ps.radioCaption[r] = m_spec.radioCaption[m_spec.modeOrder[r] - 1];
        }
        if (UserSide(t) >= 0) ps.userCaption = m_spec.userCaption;
        ps.sideDataCaption[0] = left.name + " Data:";
        ps.sideDataCaption[1] = right.name + " Data:";
        for (const core::ColumnSpec& c : ts.columns) ps.columns.emplace_back(c.caption, c.width);
        ps.fieldMapButton = ts.fieldMapButton;
        ps.popups = ts.listPopups;
        // The spec keeps these captions by side, the page by column, so they are put in screen
        // order here.
        ps.detailCaption[0] = ts.detailItemCaption[m_spec.left];
        ps.detailCaption[1] = ts.detailItemCaption[Other(m_spec.left)];
        listPage[t] = std::make_unique<forms::DataPageView>(tType[t], ps);
        for (Side s : {core::kFirst, core::kSecond}) m_ports[t][s] = std::make_unique<ListViewPort>(ListView(t, s));
    }
    tHistory = spMain->AddPage("tHistory", "Synchronization History");
    BuildHistoryPage();

    // Data types the program does not have: their pages never show.
    for (int t = 0; t < kDataTypes; ++t) {
        // Pages and menu entries of such types are built all the same and only hidden, so the
        // handlers can be connected by type without a null test for each menu entry.
        if (m_spec.type[t].shown) continue;
        spMain->SetTabVisible(tType[t], false);
        tType[t]->setEnabled(false);
        if (miViewType[t]) miViewType[t]->setVisible(false);
    }
}

void TfmMain::BuildMenus() {
    mnuMain = new ui::MenuBar(this, "mnuMain");
    ui::Menu* file = mnuMain->AddMenu("miFile", "&File");
    // The wizard entry exists only if the spec names it. Entries left out stay null, and
    // ConnectHandlers tests them before it sets a handler.
    if (!m_spec.showWizardItem.empty()) miFileShowWizard = file->AddItem(m_spec.showWizardItem.c_str(), "Show Wizard");
    miFileSync = file->AddItem("miFileSync", "Synchronize ...");
    file->AddSeparator();
    miFileExit = file->AddItem("miFileExit", "E&xit");
    ui::Menu* view = mnuMain->AddMenu("miView", "&View");
    if (m_spec.dashboard) {
        miViewBoard = view->AddItem(m_spec.viewBoardItem.c_str(), "Dashboard");
        if (m_spec.menu.lineAfterDashboard) view->AddSeparator();
    }
    for (int t = 0; t < kDataTypes; ++t)
        miViewType[t] = view->AddItem(m_spec.type[t].viewItem.c_str(), m_spec.type[t].viewCaption.c_str());
    if (m_spec.menu.hiddenLineBeforeHistory) view->addSeparator()->setVisible(false);
    miViewHistory = view->AddItem("miViewHistory", "Sync History");
    if (miViewBoard) miViewBoard->setCheckable(true);
    for (ui::MenuItem* item : miViewType) item->setCheckable(true);
    miViewHistory->setCheckable(true);
    ui::Menu* tools = mnuMain->AddMenu("miTool", "&Tools");
    miToolOption = tools->AddItem("miToolOption", "&Options ...");
    if (m_spec.menu.lineAfterOptions) tools->AddSeparator();
    miToolDebug = tools->AddItem("miToolDebug", m_spec.debugItemCaption.c_str());
    if (!m_spec.fieldMapItem.empty())
        miToolFieldMapping = tools->AddItem(m_spec.fieldMapItem.c_str(), m_spec.fieldMapCaption.c_str());
    ui::Menu* help = mnuMain->AddMenu("miHelp", "&Help");
    miHelpContent = help->AddItem("miHelpContent", "&Content");
    miHelpOnline = help->AddItem("miHelpOnline", m_spec.menu.onlineCaption.c_str());
    miHelpWeb = help->AddItem("miHelpWeb", "Quellbright Web Site");
    help->AddSeparator();
    miHelpAbout = help->AddItem("miHelpAbout", "&About Quellbright ...");
    SetMainMenu(mnuMain);
}

void TfmMain::BuildDatePage(ui::TabSheet* page) {
    pDateTop = new ui::Panel(page, "pDateTop");
    const int userSide = UserSide(kCalendar);
    // The user combo goes into the strip at the top unless the spec wants it in a calendar header,
    // where the loop over the sides creates it instead.
    if (userSide >= 0 && !m_spec.dateUserInHeader) {
        lblDateUser = new ui::Label(pDateTop, "lblDateUser", m_spec.userCaption.c_str());
        cbDateUser = new ui::ComboBox(pDateTop, "cbDateUser");
    }
    lblDateMode = new ui::Label(pDateTop, "lblDateMode", m_spec.dateModeCaption.c_str());
    for (int r = 0; r < 3; ++r) {
        const int mode = m_spec.modeOrder[r];
        rbtnDate[r] = new ui::RadioButton(pDateTop, ("rbtnDate" + m_spec.modeCode[mode - 1]).c_str(),
                                          m_spec.dateRadioCaption[mode - 1].c_str());
    }
    btnDateStart = new ui::Button(pDateTop, "btnDateStart", "Start");
    btnDateOption = new ui::Button(pDateTop, "btnDateOption", "Options");

    pDateLeft = new ui::Panel(page, "pDateLeft");
    ui::SetBounds(pDateLeft, 15, 50, 215, 400);
    const char* names[5] = {"btnSyncToday", "btnSyncWeek", "btnSyncMonth", "btnSyncYear", "btnSyncMore"};
    const char* captions[5] = {"Synchronize Today", "Synchronize This Week", "Synchronize This Month",
                               "Synchronize This Year", "Synchronize ..."};
    for (int i = 0; i < 5; ++i) {
        btnSyncRange[i] = new ui::Button(pDateLeft, names[i], captions[i]);
        // The calendar control occupies 15 to 200 in this panel, so the buttons begin at 215 and
        // step by 32; the last one stands at 343 and ends at 369.
        ui::SetBounds(btnSyncRange[i], 15, 215 + 32 * i, 185, 26);
    }
    pDateMain = new ui::Panel(page, "pDateMain");
    ui::SetBounds(pDateMain, 226, 50, 400, 400);
    int x = 0;
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        const core::SideSpec& side = m_spec.side[s];
        pSideDate[s] = new ui::Panel(pDateMain, ("p" + side.code + "Date").c_str());
        const std::string text = side.calendarCaption.empty() ? side.name + " Calendar" : side.calendarCaption;
        ui::Label* caption = lblSideDate[s] =
            new ui::Label(pSideDate[s], ("lbl" + side.code + "Date").c_str(), text.c_str());
        ui::SetBounds(caption, 5, 4, 200, 16);
        // A calendar chooser takes the place in the header before the user combo does; a header
        // never holds both.
        if (!side.calendarChooser.empty()) {
            cbChooser[s] = new ui::ComboBox(pSideDate[s], side.calendarChooser.c_str());
        } else if (s == userSide && m_spec.dateUserInHeader) {
            cbDateUser = new ui::ComboBox(pSideDate[s], "cbDateUser");
        }
        // The caption is cut to the width of its text because ArrangeDatePage reads that width to
        // place the combo. A caption left at 200 would push the combo far to the right.
        if (HeaderCombo(s)) ui::SetBounds(caption, 5, 4, forms::TextWidth(caption), 16);
        ui::SetBounds(pSideDate[s], x, 0, 196, 24);
        x += 198;
    }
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
    ArrangeHistoryPage();
}

void TfmMain::ArrangeHistoryPage() {
    const int W = tHistory->width();
    const int H = tHistory->height();
    // At a page height of 500 the list ends at 430 and the buttons run from 455 to 480, which
    // leaves 20 under them.
    ui::SetBounds(lvHistory, 15, 15, W - 30, H - 85);
    ui::SetBounds(btnHistoryAll, 15, H - 45, 100, 25);
    ui::SetBounds(btnHistoryClear, 125, H - 45, 110, 25);
    ui::SetBounds(btnHistoryDel, 245, H - 45, 100, 25);
}

void TfmMain::ArrangeDatePage() {
    ui::TabSheet* page = tType[kCalendar];
    const int W = page->width();
    const int H = page->height();
    // The strip gets its width first, since its controls are arranged to fit that width. The
    // height which results is then applied, and everything below starts from it: a strip of 40
    // puts the body at 50.
    ui::SetBounds(pDateTop, 15, 5, W - 30, 40);
    const int top = forms::ArrangeModeStrip({lblDateUser, cbDateUser, lblDateMode, {rbtnDate[0], rbtnDate[1], rbtnDate[2]},
                                             {btnDateStart, btnDateOption, nullptr}},
                                            pDateTop->width());
    ui::SetBounds(pDateTop, 15, 5, W - 30, top);
    const int bodyTop = 10 + top;
    const int bodyHeight = std::max(0, H - bodyTop - 25);
    ui::SetBounds(pDateLeft, pDateLeft->x(), bodyTop, pDateLeft->width(), bodyHeight);
    // The main panel overlaps the left one by 4 and gains those 4 in width, so its right edge
    // meets that of the strip. With a page width of 1000 and a left panel of 215 the strip is 970
    // wide; the main panel starts at 226, is 759 wide and ends at 985, like the strip.
    const int mainWidth = pDateTop->width() - pDateLeft->width() + 4;
    ui::SetBounds(pDateMain, pDateLeft->x() + pDateLeft->width() - 4, bodyTop, mainWidth, bodyHeight);
    // Half of 759 less 4 is 375, so the second header starts at 377. The lower limit of 0 keeps
    // widths from going negative in a very narrow window.
    const int halfWidth = std::max(0, mainWidth / 2 - 4);
    const Side first = m_spec.left, second = Other(m_spec.left);
    ui::Panel* head[2] = {pSideDate[first], pSideDate[second]};
    ui::SetBounds(head[0], head[0]->x(), head[0]->y(), halfWidth, head[0]->height());
    ui::SetBounds(head[1], head[0]->x() + halfWidth + 2, head[0]->y(), halfWidth, head[1]->height());
    for (Side s : {first, second}) {
        if (ui::ComboBox* chooser = HeaderCombo(s)) {
            // With a caption 90 wide the combo starts at 101. It takes the rest of the header but
            // never less than 80.
            const int left = 5 + lblSideDate[s]->width() + 6;
            ui::SetBounds(chooser, left, 1, std::max(80, halfWidth - left - 4), 22);
        }
    }
    const int mainHeight = pDateMain->height();
    for (int i = 0; i < 2; ++i) {
        CxDateBook* book = m_pDateBook[i == 0 ? first : second];
        // The page can be resized before MakeCalendarControls has run, when there are no books to
        // move yet.
        if (!book) continue;
        RECT rc{head[i]->x(), head[i]->y() + head[i]->height(), head[i]->x() + halfWidth, mainHeight};
        book->Move(&rc, true);
    }
}

void TfmMain::MakeCalendarControls() {
    // A second call must not make new controls over the existing ones.
    if (m_pCalendar) return;
    for (Side s : {m_spec.left, Other(m_spec.left)}) m_pDateBook[s] = new CxDateBook;
    m_pCalendar = new CxCalendarCtrl;
    RECT rc{15, 15, 200, 200};
    m_pCalendar->Create(pDateLeft, &rc, 0x50800000, 0);
    m_pCalendar->setObjectName("calDate");
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        m_pDateBook[s]->Create(pDateMain, nullptr, 0x50200000, 0x200);
        m_pDateBook[s]->setObjectName(("dbk" + m_spec.side[s].code + "Date").c_str());
    }
    // The page is arranged once all three controls have been created, because arranging moves the
    // books. The callbacks follow last, so no day is asked for or chosen before the books are in
    // place.
    ArrangeDatePage();
    m_pCalendar->SetCallbackOwner(this);
    m_pCalendar->SetDayStateCallback(DayStateCallback);
    m_pCalendar->SetDateChangedCallback(DateChangedCallback);
}

void TfmMain::ConnectHandlers() {
    miFileSync->onClick = [this] { FileSyncClick(); };
    if (miFileShowWizard) miFileShowWizard->onClick = [this] { ShowWizardClick(); };
    miFileExit->onClick = [this] { close(); };
    btnExit->onClick = [this] { close(); };
    if (miViewBoard) miViewBoard->onClick = [this] { ShowPage(0); };
    for (int t = 0; t < kDataTypes; ++t)
        miViewType[t]->onClick = [this, t] { ShowPage(PageOf(static_cast<DataType>(t))); };
    miViewHistory->onClick = [this] { ShowPage(HistoryPage()); };
    miToolOption->onClick = [this] { ShowOptions(); };
    miToolDebug->onClick = [this] { ShowDebugOptions(); };
    if (miToolFieldMapping) miToolFieldMapping->onClick = [this] { ShowFieldMapping(); };
    miHelpContent->onClick = [this] { ShowHelp(); };
    btnHelp->onClick = [this] { ShowHelp(); };
    miHelpOnline->onClick = [] { core::OpenOnlineHelp(); };
    miHelpWeb->onClick = [] { core::OpenHomePage(); };
    if (m_spec.logosOpenHomePage) {
        imgText->onClick = [] { core::OpenHomePage(); };
        imgLogo->onClick = [] { core::OpenHomePage(); };
    }
    miHelpAbout->onClick = [this] {
        if (onShowAbout) onShowAbout(*this);
    };
    spMain->onChange = [this] {
        // Covers page changes made on the tab bar. ShowPage and BoardSyncClick store the page and
        // set the menu themselves.
        UpdateViewMenu();
        StorePage(spMain->ActivePageIndex());
    };

    // The list pages.
    for (int i = 0; i < kDataTypes; ++i) {
        const auto t = static_cast<DataType>(i);
        forms::DataPageView* page = listPage[t].get();
        if (!page) continue;
        page->btnStart->onClick = [this, t] { StartClick(t); };
        page->btnOption->onClick = [this] { ShowOptions(); };
        if (page->cbUser) page->cbUser->onChange = [this, t] { UserComboChange(t); };
        if (page->btnFieldMap) page->btnFieldMap->onClick = [this] { ShowFieldMapping(); };
        for (Side s : {core::kFirst, core::kSecond}) {
            ui::ListView* list = ListView(t, s);
            const int column = s == m_spec.left ? 0 : 1;
            page->btnAll[column]->onClick = [list] { forms::DataPageView::CheckAll(list, true); };
            page->btnDiff[column]->onClick = [this, t, s] { SelectDiff(t, s); };
            page->btnClear[column]->onClick = [list] { forms::DataPageView::CheckAll(list, false); };
            list->onDblClick = [this, t, s] { ListDblClick(t, s); };
            if (const forms::ListPopup& popup = page->popup[column]; popup.menu) {
                // The popup entries take over the handlers as they are at this moment, so this
                // block must stay after the buttons and the double click have been given theirs.
                popup.all->onClick = page->btnAll[column]->onClick;
                popup.diff->onClick = page->btnDiff[column]->onClick;
                popup.clear->onClick = page->btnClear[column]->onClick;
                popup.detail->onClick = list->onDblClick;
            }
            list->onRowColour = [this, t, list](int row) -> COLORREF {
                const core::PairSettings& ps = m_spec.settings;
                // Colours are looked up per row on request and not stored with the rows. A repaint
                // is therefore enough after a comparison or a change of the colour settings.
                if (!Value(ps.showColor)) return 0;
                const int32_t status = m_core->StatusOf(t, list->RowData(row));
                // Status 2 is a difference and 1 a new record; everything else gets the colour for
                // equal records.
                if (status == 2) return static_cast<COLORREF>(Value(ps.diffColor));
                if (status == 1) return static_cast<COLORREF>(Value(ps.newColor));
                return static_cast<COLORREF>(Value(ps.sameColor));
            };
        }
        page->page->onResize = [page] { page->Arrange(); };
    }

    // The calendar page.
    btnDateStart->onClick = [this] { StartClick(kCalendar); };
    btnDateOption->onClick = [this] { ShowOptions(); };
    if (cbDateUser) cbDateUser->onChange = [this] { UserComboChange(kCalendar); };
    for (Side s : {core::kFirst, core::kSecond})
        if (cbChooser[s]) cbChooser[s]->onChange = [this, s] { CalendarChooserChange(s); };
    // The kinds match the buttons from top to bottom. The last one passes 0, which makes
    // RangeClick keep the stored from and to dates.
    const int kinds[5] = {1, 2, 3, 4, 0};
    for (int i = 0; i < 5; ++i) btnSyncRange[i]->onClick = [this, kind = kinds[i]] { RangeClick(kind); };
    tType[kCalendar]->onResize = [this] { ArrangeDatePage(); };

    // History.
    btnHistoryAll->onClick = [this] { forms::DataPageView::CheckAll(lvHistory, true); };
    btnHistoryClear->onClick = [this] { forms::DataPageView::CheckAll(lvHistory, false); };
    btnHistoryDel->onClick = [this] { HistoryDelClick(); };
    tHistory->onResize = [this] { ArrangeHistoryPage(); };

    // Dashboard.
    if (board) {
        for (int i = 0; i < kDataTypes; ++i) {
            const auto t = static_cast<DataType>(i);
            if (!board->pBoard[t]) continue;
            board->btnSync[t]->onClick = [this, t] { BoardSyncClick(t); };
            board->lblInfo[t]->onClick = [this, t] { ShowPage(PageOf(t)); };
            board->chart[t]->onClick = [this, t] { ShowPage(PageOf(t)); };
        }
        board->btnSyncAll->onClick = [this] { SyncAllClick(); };
        board->lblHome->onClick = [] { core::OpenHomePage(); };
        tDashBoard->onResize = [this] { board->Arrange(); };
    }
    // Must follow the building of pages and board, because it hands their radios and combos to the
    // mode controller.
    ConnectModes();
}

void TfmMain::ConnectModes() {
    for (int m = 0; m < 3; ++m) modes.modeOrder[m] = m_spec.modeOrder[m];
    modes.fallbackMode = m_spec.fallbackMode;
    modes.readAtStartOnly = m_spec.modesReadAtStart;
    for (int i = 0; i < kDataTypes; ++i) {
        const auto t = static_cast<DataType>(i);
        forms::ModeController::TypeControls& c = modes.type[t];
        c.shown = m_spec.type[t].shown;
        c.mode = m_spec.type[t].mode;
        // Without a mode setting there is nothing to switch, so the radios and the dashboard combo
        // of this type stay unconnected.
        if (!c.mode) continue;
        for (int r = 0; r < 3; ++r) {
            c.radio[r] = t == kCalendar ? rbtnDate[r] : listPage[t]->rbtn[r];
            // The handler captures the mode number, not the radio's place, so modeOrder is needed
            // only here to translate it.
            c.radio[r]->onClick = [this, t, mode = m_spec.modeOrder[r]] { modes.RadioClick(t, mode); };
        }
        if (board && board->cbMode[t]) {
            c.combo = board->cbMode[t];
            c.combo->onChange = [this, t] { modes.ComboChange(t); };
        }
        // Only list pages have check boxes to set again when the mode changes; the calendar gets
        // no retick.
        if (listPage[t]) c.retick = [this, t](int mode) { Retick(t, mode); };
    }
    if (board) {
        modes.globalCombo = board->cbGlobalMode;
        modes.globalMode = m_spec.settings.globalMode;
        board->cbGlobalMode->onChange = [this] { modes.GlobalChange(); };
    }
}

// ---- life cycle -------------------------------------------------------------

void TfmMain::ShowError(const std::string& text) {
    // The wait window is closed before the user has to answer. After the message, the dump dialog
    // offers the log and a way to quit.
    CxCommWaitWindow::Stop();
    ui::MessageBox(this, text.c_str(), "Error", ui::MB_OK | ui::MB_ICONERROR);
    ShowDumpDialog(this);
}

void TfmMain::InitApp() {
    char folder[MAX_PATH] = "";
    const bool haveFolder = GetAppDataDir(folder, sizeof folder);
    // The ini path has to be set before the settings are loaded, and the log is set up after that
    // because its switch and level are among them. The file name is appended directly, so the
    // folder must already end in a separator.
    if (haveFolder && core::AppIni()) core::AppIni()->SetIniFile((std::string(folder) + "torvane.ini").c_str());
    if (m_spec.settings.load) m_spec.settings.load();
    tzset();
    CxDebugUtil& log = GetDebugUtil();
    if (haveFolder) log.SetDebugPath(folder);
    log.EnableDebug(Value(m_spec.settings.enableDebug) != 0);
    log.SetDebugLevel(Value(m_spec.settings.logLevel, int32_t{3}));
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        const core::SideSpec& side = m_spec.side[s];
        if (!side.prepare) continue;
        // Each side is tried by itself: a failure is reported and the next side is still prepared,
        // as is the rest of the window.
        try {
            side.prepare();
        } catch (const std::exception&) {
            ShowError(side.prepareFailText);
        }
    }
    MakeCalendarControls();
    modes.m_bComboGuard = modes.m_bGlobalApply = modes.m_bRadioGuard = false;
}

void TfmMain::LoadAllData() {
    core::SyncUi& ui = Ui();
    try {
        // An outer wait around all types keeps one window open from side to side instead of
        // opening and closing it for each.
        ui.BeginWait("", "");
        for (int t = 0; t < kDataTypes; ++t) InitLoader(static_cast<DataType>(t));
        ui.EndWait();
        // Modes and charts come after the loads, since the charts draw the counts that the
        // comparisons in InitLoader produce.
        UpdateSyncModes(false);
        InitDashboard();
        if (SyncHistoryMgr* history = core::AppHistory()) {
            history->LoadFromFile(nullptr);
            // A damaged history is kept aside; the user is told once.
            std::string notice;
            if (history->TakeLoadNotice(&notice))
                ui::MessageBox(this, notice.c_str(), "Warning", ui::MB_OK | ui::MB_ICONWARNING);
        }
        LoadHistoryList();
    } catch (const std::exception&) {
        ui.EndWait();
        ShowError(m_spec.loadAllFailText);
    }
}

void TfmMain::InitLoader(DataType t) {
    const core::TypeSpec& ts = m_spec.type[t];
    if (!ts.shown) return;
    try {
        if (!m_spec.Enabled(t)) {
            // Switched off: no connectors; its button, page and View entry go.
            ShowTypeControls(t, false);
            return;
        }
        m_core->InitType(t);
        // Must precede the loading of the sides: with no user stored yet it writes the first
        // user's ID into the setting, so the load finds one chosen.
        FillUserCombo(t);
        for (Side s : {m_spec.left, Other(m_spec.left)}) {
            // Without a connector the status file is passed as an empty string.
            core::SideBase* conn = m_core->Connector(t, s);
            Ui().BeginWait(m_spec.side[s].type[t].loadMessage, conn ? conn->StatusFile() : std::string());
            m_core->LoadSide(t, s, true);
            Ui().EndWait();
        }
        // The comparison needs both sides, so it waits until the loop has ended.
        m_core->Compare(t);
        // Lists that exist are kept, because this method runs again when the wizard switches a
        // type back on. FreeLoader deletes them.
        if (t == kCalendar)
            for (CxList*& list : m_transfer)
                if (!list) list = new CxList;
    } catch (const std::exception&) {
        // Errors stop here, so one type that fails does not keep the remaining types from loading.
        ShowError(ts.initFailText);
    }
}

void TfmMain::ExitApp() {
    // Comes first because it can still bring the mode radios into the settings, which are saved
    // next. The sides are released at the very end, when no connector is left that might use them.
    FreeAllLoaders();
    if (m_saveSettings && m_spec.settings.save) m_spec.settings.save();
    for (Side s : {m_spec.left, Other(m_spec.left)})
        if (m_spec.side[s].release) m_spec.side[s].release();
}

void TfmMain::FreeAllLoaders() {
    // Without mode combos a mode changes only when a pass starts.
    if (!m_spec.modesReadAtStart) UpdateSyncModes(true);
    for (int t = 0; t < kDataTypes; ++t) FreeLoader(static_cast<DataType>(t));
}

void TfmMain::FreeLoader(DataType t) {
    // The books were handed the managers' own records by ShowDayEvents. They are emptied before
    // FreeType disposes of those records.
    if (t == kCalendar)
        for (CxDateBook* book : m_pDateBook)
            if (book) book->ClearEvents();
    m_core->FreeType(t);
    if (t == kCalendar) {
        for (CxList*& list : m_transfer) {
            delete list;
            list = nullptr;
        }
    }
}

// ---- comparison and the calendar --------------------------------------------

void TfmMain::Compared(DataType t) {
    if (t == kCalendar) {
        if (m_pCalendar) {
            // The calendar asks again which days have events, and the books are refilled for the
            // current day. The control may not exist yet, hence the test.
            m_pCalendar->Refresh(true);
            ShowDayEvents(m_pCalendar->GetDate());
        }
    } else {
        for (Side s : {core::kFirst, core::kSecond})
            if (ui::ListView* list = ListView(t, s)) list->viewport()->update();
    }
    if (m_spec.type[t].mode && m_spec.type[t].retickAfterCompare) {
        // Treats the checked radio as clicked again, so that the ticks match the new comparison
        // result. This discards ticks the user had set by hand and is done only for types that ask
        // for it.
        for (int r = 0; r < 3; ++r)
            if (modes.type[t].radio[r] && modes.type[t].radio[r]->Checked()) modes.RadioClick(t, m_spec.modeOrder[r]);
    }
    UpdateChart(t);
}

void TfmMain::SideLoaded(DataType t, Side s) {
    if (t == kCalendar) FillCalendarChooser(s);
}

void TfmMain::FillCalendarChooser(Side s) {
    ui::ComboBox* chooser = cbChooser[s];
    if (!chooser) return;
    // Cleared before the tests below, so a side that failed to load shows an empty combo and not
    // its earlier calendars.
    chooser->ClearItems();
    const core::CalendarChoicePort* choice = m_core->CalendarChoice(s);
    if (!choice || !m_core->Loaded(kCalendar, s)) return;
    const std::string chosen = choice->ChosenCalendar();
    int selected = -1;
    const std::vector<core::CalendarChoicePort::Calendar> calendars = choice->Calendars();
    for (size_t i = 0; i < calendars.size(); ++i) {
        // The item keeps the calendar's index and not a pointer, since the vector is a local copy
        // that ends with this method.
        const int index = chooser->AddItem(calendars[i].title.c_str(), static_cast<intptr_t>(i));
        // The first calendar with the chosen ID is selected. If none matches, nothing is selected.
        if (selected < 0 && calendars[i].id == chosen) selected = index;
    }
    if (selected >= 0) chooser->SetItemIndex(selected);
}

void TfmMain::CalendarChooserChange(Side s) {
    ui::ComboBox* chooser = cbChooser[s];
    core::CalendarChoicePort* choice = m_core->CalendarChoice(s);
    if (!chooser || !choice || chooser->ItemIndex() < 0) return;
    const std::vector<core::CalendarChoicePort::Calendar> calendars = choice->Calendars();
    const auto index = static_cast<size_t>(chooser->ItemObject(chooser->ItemIndex()));
    // The list is fetched anew, so the index from the combo may no longer fit and is checked.
    // Picking the calendar already in use does not cause a reload.
    if (index >= calendars.size() || calendars[index].id == choice->ChosenCalendar()) return;
    // The lists compare against the calendar the passes write into: the
    // side is loaded again from the chosen calendar.
    choice->ChooseCalendar(calendars[index].id);
    m_core->ReloadSide(kCalendar, s);
}

bool TfmMain::HasEventsOnDate(const SYSTEMTIME* day) {
    if (!day) return false;
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        CommDateMgr* mgr = m_core->CalendarManager(s);
        if (!mgr) continue;
        // Walks with the manager's own position (GetFirstRec, GetNextRec). It must not be called
        // from inside another walk over the same manager, which would lose its place.
        for (tagCommDateRec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec())
            if (m_core->EventShown(s, r) && CommDateMgr::OccursOnDate(r, day)) return true;
    }
    return false;
}

bool TfmMain::ShowDayEvents(const SYSTEMTIME* day) {
    if (!day) return false;
    SYSTEMTIME copy = *day;
    for (Side s : {m_spec.left, Other(m_spec.left)}) {
        CxDateBook* book = m_pDateBook[s];
        if (!book) continue;
        // The book gets its date before its events. Unlike HasEventsOnDate, this method does not
        // filter by day: each event that EventShown accepts is handed over.
        book->SetDate(&copy);
        book->ClearEvents();
        if (CommDateMgr* mgr = m_core->CalendarManager(s))
            for (tagCommDateRec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec())
                if (m_core->EventShown(s, r)) book->AddEvent(r);
        book->Refresh(true);
    }
    return true;
}

namespace {

// The calendar sides of the window as the wizard asks for them; the submits
// of agent sides run under the wait window.
class PairDateParts : public core::SyncDateParts {
public:
    PairDateParts(TfmMain& main, core::SyncUi& ui) : m_main(main), m_ui(ui) {}
    core::DateAdapter* Adapter(Side side) override { return m_main.Core().CalendarAdapter(side); }
    bool AcceptEvent(Side side, const tagCommDateRec* rec) override { return m_main.Core().EventShown(side, rec); }
    core::SubmitResult Submit(Side side, core::DateAdapter& adapter) override {
        core::SideBase* conn = m_main.Core().Connector(kCalendar, side);
        const std::string status = conn ? conn->StatusFile() : std::string();
        // Only a side with a status file gets the wait window here. The same test guards EndWait,
        // so the two calls always pair up.
        if (!status.empty()) m_ui.BeginWait(m_main.Spec().side[side].type[kCalendar].submitWait, status);
        core::SubmitResult r = adapter.SubmitChanges();
        if (!status.empty()) m_ui.EndWait();
        // Set once and never cleared, as are the wrote flags. RunCalendarWizard reads them after
        // the wizard, so one failed submit counts even if a later one succeeds.
        if (!r.ok) failed[side] = true;
        return r;
    }
    core::TransferResult RunTransfer(const core::SyncDateContext& ctx, core::TransferPorts& ports) override {
        core::TransferResult r = SyncDateParts::RunTransfer(ctx, ports);
        for (Side s : {core::kFirst, core::kSecond})
            if (r.written[s] > 0) wrote[s] = true;
        return r;
    }
    bool failed[2] = {false, false};
    bool wrote[2] = {false, false};

private:
    TfmMain& m_main;
    core::SyncUi& m_ui;
};

}  // namespace

int TfmMain::RunCalendarWizard() {
    PairDateParts parts(*this, Ui());
    forms::SyncDateSetup setup;
    const core::SideSpec* side = m_spec.side;
    setup.context.texts =
        core::MakeSyncDateTexts(side[0].name, side[1].name, side[0].source, side[1].source, m_spec.left);
    core::SyncDateBinding& b = setup.context.binding;
    // The binding takes the settings' own pointers, so the wizard reads and changes the program's
    // values directly, and they are there when a later pass starts.
    b.rangeFrom = m_spec.settings.rangeFrom;
    b.rangeTo = m_spec.settings.rangeTo;
    b.rangeKind = m_spec.settings.rangeKind;
    b.dateSyncMode = m_spec.type[kCalendar].mode;
    b.confAction = m_spec.settings.confAction;
    b.transferList[0] = m_transfer[0];
    b.transferList[1] = m_transfer[1];
    setup.context.rules = m_spec.calendarRules;
    setup.parts = &parts;
    if (conflictAsker) setup.conflict = conflictAsker->Profile();
    setup.showDetail = [this](QWidget* owner, tagCommDateRec* rec) {
        if (!rec) return;
        for (Side s : {core::kFirst, core::kSecond}) {
            // A record belongs to the side whose source number it carries. The search ends at that
            // side even if it has no detail view, and a record from neither side shows nothing.
            if (rec->nSource != m_spec.side[s].source) continue;
            core::SideBase* conn = m_core->Connector(kCalendar, s);
            if (m_spec.side[s].showDetail) m_spec.side[s].showDetail(owner, kCalendar, rec, conn ? conn->Native() : nullptr);
            return;
        }
    };
    setup.today = calendarToday;
    const bool ran = forms::RunSyncDateWizard(this, setup);
    // What a failed submit left queued is dropped, and what the sides were
    // written is shown as their stores keep it: those sides are read again.
    const bool reload[2] = {parts.failed[0] || parts.wrote[0], parts.failed[1] || parts.wrote[1]};
    // Does not depend on how the wizard ended: if the first side was written and the user then
    // cancelled, that side is still read again.
    if (reload[0] || reload[1]) m_core->ShowStores(kCalendar, reload);
    return ran ? ui::mrOk : ui::mrCancel;
}

// ---- passes -----------------------------------------------------------------

void TfmMain::SyncType(DataType t, int mode, bool silent) {
    if (!m_spec.Enabled(t) || !m_core->Active(t)) return;
    // Only a calendar pass started by the user goes through the wizard. A silent one runs in the
    // core like the other types.
    if (t == kCalendar && !silent) {
        // The wizard does its own transfer and history record.
        if (!m_core->CalendarTargetsLoaded(mode)) return;
        const int result = onShowCalendarWizard ? onShowCalendarWizard(*this) : RunCalendarWizard();
        if (result == ui::mrOk) {
            // Compared and listed again only on OK; a cancelled wizard made no history entry to
            // show.
            m_core->Compare(kCalendar);
            LoadHistoryList();
        }
        return;
    }
    m_core->Sync(t, mode, silent);
}

void TfmMain::SyncActivePage() {
    try {
        // The radios go into the settings first, because the mode is read from there two lines on.
        // A false result ends the command before anything is synchronised.
        if (!UpdateSyncModes(true)) return;
        const int t = TypeOfPage(spMain->ActivePageIndex());
        // On the dashboard or history page t is -1 and nothing happens, and likewise for a type
        // without a mode setting.
        if (t >= 0 && m_spec.type[t].mode) SyncType(static_cast<DataType>(t), *m_spec.type[t].mode, false);
    } catch (const std::exception&) {
        ShowError(m_spec.syncFailText);
    }
}

void TfmMain::SyncAllClick() {
    try {
        // As in SyncActivePage, the core must find the current radios in the settings before it
        // goes through the types.
        if (!UpdateSyncModes(true)) return;
        const core::SyncAllResult r = m_core->SyncAll();
        ui::MessageBox(this, r.text.c_str(), r.ok ? "Information" : "Warning",
                       ui::MB_OK | (r.ok ? ui::MB_ICONINFORMATION : ui::MB_ICONWARNING));
    } catch (const std::exception&) {
        ShowError(m_spec.syncFailText);
    }
}

void TfmMain::StartClick(DataType t) {
    const bool reset = m_spec.startRange == core::StartRange::kResets ||
                       (m_spec.startRange == core::StartRange::kCalendarStartResets && t == kCalendar);
    // Drops the range left by an earlier quick button: after Synchronize Today the kind is 1, and
    // Start sets it back to 0. Whether this applies to every page, to the calendar alone or not at
    // all depends on startRange.
    if (reset && m_spec.settings.rangeKind) *m_spec.settings.rangeKind = 0;
    SyncActivePage();
}

void TfmMain::FileSyncClick() {
    // The menu command is not tied to a page, so it resets the range only under kResets. Under
    // kCalendarStartResets it keeps the last kind.
    if (m_spec.startRange == core::StartRange::kResets && m_spec.settings.rangeKind) *m_spec.settings.rangeKind = 0;
    SyncActivePage();
}

void TfmMain::RangeClick(int kind) {
    const core::PairSettings& s = m_spec.settings;
    if (s.rangeKind) *s.rangeKind = kind;
    // A fixed kind clears the stored dates, so that old limits do not outlive it. Kind 0 keeps
    // them as the starting point for the user's own range.
    if (kind != 0) {
        if (s.rangeFrom) *s.rangeFrom = 0;
        if (s.rangeTo) *s.rangeTo = 0;
    }
    SyncActivePage();
}

void TfmMain::BoardSyncClick(DataType t) {
    // StartClick ends in SyncActivePage, which works on the active page and not on t. The page has
    // to be changed first, or another type would be synchronised.
    spMain->SetActivePageIndex(PageOf(t));
    StorePage(PageOf(t));
    UpdateViewMenu();
    StartClick(t);
}

// ---- modes, dashboard, history ----------------------------------------------

bool TfmMain::UpdateSyncModes(bool fromRadios) { return modes.UpdateSyncModes(fromRadios); }

void TfmMain::Retick(DataType t, int mode) {
    // Both sides are cleared, then the sending sides are ticked: first to second ticks only the
    // first list, two-way ticks both. A mode that is none of the three leaves all rows clear.
    for (Side s : {core::kFirst, core::kSecond}) forms::DataPageView::CheckAll(ListView(t, s), false);
    if (mode == core::kModeFirstToSecond || mode == core::kModeTwoWay) SelectDiff(t, core::kFirst);
    if (mode == core::kModeSecondToFirst || mode == core::kModeTwoWay) SelectDiff(t, core::kSecond);
}

void TfmMain::SelectDiff(DataType t, Side s) {
    ui::ListView* list = ListView(t, s);
    if (!list) return;
    for (int i = 0; i < list->RowCount(); ++i) {
        const int32_t status = m_core->StatusOf(t, list->RowData(i));
        // Sets every row one way or the other, so a tick on an equal record is removed as well.
        list->SetChecked(i, status == 1 || status == 2);
    }
}

void TfmMain::InitDashboard() {
    if (!board) return;
    // The combos need their entries before UpdateModeCombos can select the current modes in them.
    board->FillModeCombos();
    modes.UpdateModeCombos();
    for (int t = 0; t < kDataTypes; ++t) board->InitChart(t, m_core->Counts(static_cast<DataType>(t)));
}

void TfmMain::UpdateChart(DataType t) {
    if (board) board->UpdateChart(t, m_core->Counts(t));
}

void TfmMain::FillUserCombo(DataType t) {
    const int side = UserSide(t);
    ui::ComboBox* combo = UserCombo(t);
    if (side < 0 || !combo) return;
    int32_t* stored = m_spec.side[side].userID[t];
    combo->ClearItems();
    CxList* users = GetPalmUserList();
    if (!users) return;
    auto* first = static_cast<tagPmUserInfo*>(users->GetFirst());
    // A stored 0 means no user has been chosen. The first user's ID goes into the setting itself,
    // so loads and the saved settings use it too.
    if (*stored == 0 && first) *stored = static_cast<int32_t>(first->nUserID);
    int match = -1;
    for (void* p = users->GetFirst(); p; p = users->GetNext()) {
        auto* u = static_cast<tagPmUserInfo*>(p);
        // The item holds a pointer to the entry in the shared user list, which UserComboChange
        // follows later. That list must outlive the combo's items.
        const int index = combo->AddItem(u->szUserName, reinterpret_cast<intptr_t>(u));
        if (static_cast<int32_t>(u->nUserID) == *stored && match < 0) match = index;
    }
    if (match >= 0) combo->SetItemIndex(match);
    else if (combo->Count() > 0) combo->SetItemIndex(0);
}

void TfmMain::UserComboChange(DataType t) {
    const int side = UserSide(t);
    ui::ComboBox* combo = UserCombo(t);
    if (side < 0 || !combo) return;
    const int index = combo->ItemIndex();
    if (index < 0) return;
    auto* user = reinterpret_cast<tagPmUserInfo*>(combo->ItemObject(index));
    if (!user) return;
    *m_spec.side[side].userID[t] = static_cast<int32_t>(user->nUserID);
    // The new user ID is stored before this call, because the reload has to run for that user.
    // Only this type and side are loaded again.
    m_core->ReloadSide(t, static_cast<Side>(side));
}

void TfmMain::LoadHistoryList() {
    lvHistory->BeginUpdate();
    lvHistory->ClearRows();
    if (SyncHistoryMgr* history = core::AppHistory()) {
        // Runs from the last record back to the first, so the latest one added stands at the top.
        for (tagSyncHistoryRec* r = history->GetLastRec(); r; r = history->GetPrevRec()) {
            char start[64], end[64], count[16];
            CxDateTime(r->dtStart).GetDateTimeText(start, sizeof start);
            CxDateTime(r->dtEnd).GetDateTimeText(end, sizeof end);
            std::snprintf(count, sizeof count, "%d", r->nRecords);
            // The row keeps the record's address for HistoryDelClick. Rows must be rebuilt or
            // their data cleared whenever records are deleted.
            const int row = lvHistory->AddRow(start, r);
            lvHistory->SetCell(row, 1, end);
            lvHistory->SetCell(row, 2, r->szDescription);
            lvHistory->SetCell(row, 3, count);
        }
    }
    lvHistory->WidenColumnsToText();
    lvHistory->EndUpdate();
}

void TfmMain::HistoryDelClick() {
    SyncHistoryMgr* history = core::AppHistory();
    if (!history) return;
    bool deleted = false;
    for (int i = 0; i < lvHistory->RowCount(); ++i) {
        auto* r = static_cast<tagSyncHistoryRec*>(lvHistory->RowData(i));
        if (lvHistory->Checked(i) && r) {
            history->DelRec(r);
            // The record is gone after DelRec, so the row gives up its pointer at once; it would
            // dangle until the list is rebuilt below.
            lvHistory->SetRowData(i, nullptr);
            deleted = true;
        }
    }
    if (deleted) {
        // Saved once after all deletions, and not at all if no row was ticked.
        history->SaveToFile(nullptr);
        LoadHistoryList();
    }
}

void TfmMain::UpdateViewMenu() {
    const int active = spMain->ActivePageIndex();
    if (miViewBoard) miViewBoard->SetChecked(active == 0);
    // All entries are set, not just the new one, so the mark of the page just left disappears.
    for (int t = 0; t < kDataTypes; ++t) miViewType[t]->SetChecked(active == PageOf(static_cast<DataType>(t)));
    miViewHistory->SetChecked(active == HistoryPage());
}

void TfmMain::ShowTypeControls(DataType t, bool on) {
    if (board && board->btnSync[t]) board->btnSync[t]->setEnabled(on);
    spMain->SetTabVisible(tType[t], on);
    miViewType[t]->SetEnabled(on);
    // Switching on needs no page change. Switching off goes on to hide the page's body too, since
    // it may be the one on display.
    if (on) return;
    tType[t]->setVisible(false);
    // The window leaves the page: the first page whose tab shows instead.
    if (spMain->ActivePage() != tType[t]) return;
    for (int p = 0; p < spMain->PageCount(); ++p) {
        // Pages of other switched-off or absent types are passed over, so the window never lands
        // on a page without a tab.
        if (!spMain->TabVisible(spMain->Page(p))) continue;
        spMain->SetActivePageIndex(p);
        UpdateViewMenu();
        break;
    }
}

void TfmMain::ShowPage(int index) {
    const int t = TypeOfPage(index);
    // Menu and dashboard clicks can ask for a type that is switched off; the window then stays
    // where it is. Dashboard and history have type -1 and pass.
    if (t >= 0 && !m_spec.Enabled(static_cast<DataType>(t))) return;
    spMain->SetActivePageIndex(index);
    StorePage(index);
    UpdateViewMenu();
}

// ---- commands ---------------------------------------------------------------

void TfmMain::ListDblClick(DataType t, Side s) {
    ui::ListView* list = ListView(t, s);
    if (!list) return;
    const int row = list->SelectedRow();
    if (row < 0) return;
    void* record = list->RowData(row);
    // Rows without a record and sides without a detail view ignore the double click. The
    // connector's native object is passed along, or null when there is no connector.
    if (!record || !m_spec.side[s].showDetail) return;
    core::SideBase* conn = m_core->Connector(t, s);
    m_spec.side[s].showDetail(this, t, record, conn ? conn->Native() : nullptr);
}

void TfmMain::ShowHelp() {
    if (core::OpenHelpFile()) return;
    const std::string text = "The help file \"" + core::HelpFilePath() + "\" could not be opened.";
    ui::MessageBox(this, text.c_str(), "Error", ui::MB_OK | ui::MB_ICONERROR);
}

void TfmMain::ShowOptions() {
    if (!onShowOptions) return;
    // The logins are marked before the dialog and compared after it, so only what changed in
    // between is loaded again. Taking the mark later would hide the change.
    const core::PairCore::LoginMark mark = m_core->MarkLogins();
    onShowOptions(*this);
    m_core->ReloadChangedLogins(mark);
}

void TfmMain::ShowWizardClick() {
    if (!onShowWizard) return;
    // What the wizard's pages stored stays stored even when it is
    // cancelled: a login changed on the way is loaded again either way.
    const core::PairCore::LoginMark mark = m_core->MarkLogins();
    // The type switches take effect only on OK, unlike the logins.
    if (onShowWizard(*this) == ui::mrOk) ApplyTypeSwitches();
    m_core->ReloadChangedLogins(mark);
}

bool TfmMain::ApplyTypeSwitches() {
    core::SyncUi& ui = Ui();
    try {
        ui.BeginWait("", "");
        for (int i = 0; i < kDataTypes; ++i) {
            const auto t = static_cast<DataType>(i);
            if (!m_spec.Shown(t)) continue;
            if (!m_spec.Enabled(t)) {
                // Switched off: not loaded, listed or synchronised any more.
                if (m_core->Active(t)) {
                    FreeLoader(t);
                    if (t == kCalendar && m_pCalendar) {
                        // FreeLoader has emptied the books, but the month still marks days with
                        // events until it asks again.
                        m_pCalendar->Refresh(true);
                        ShowDayEvents(m_pCalendar->GetDate());
                    }
                    UpdateChart(t);
                }
                ShowTypeControls(t, false);
            } else if (!m_core->Active(t)) {
                // The controls come back before the load. If InitLoader finds the type disabled it
                // hides them again.
                ShowTypeControls(t, true);
                InitLoader(t);
            } else {
                // Already running and still wanted: it is loaded afresh, because the wizard may
                // have changed settings the load depends on.
                m_core->ReloadType(t);
            }
        }
        ui.EndWait();
    } catch (const std::exception&) {
        ui.EndWait();
        ShowError(m_spec.wizardReloadFailText);
        return false;
    }
    return true;
}

void TfmMain::ShowFieldMapping() {
    if (onShowFieldMapping) onShowFieldMapping(*this);
}

void TfmMain::ShowDebugOptions() {
    if (onShowDebugOptions) onShowDebugOptions(*this);
}

void TfmMain::ApplyFieldMapping() {
    // Also reached from the options dialog while contacts are switched off.
    if (!m_core->Active(kContacts) || !m_spec.applyFieldMapping) return;
    m_spec.applyFieldMapping(m_core->Connector(kContacts, core::kFirst), m_core->Connector(kContacts, core::kSecond));
}

void TfmMain::ApplyCustomLabels() {
    // Labels matter to live contact connectors only. With contacts off or no hook in the spec,
    // nothing is applied here.
    if (!m_core->Active(kContacts) || !m_spec.applyCustomLabels) return;
    m_spec.applyCustomLabels(m_core->Connector(kContacts, core::kFirst), m_core->Connector(kContacts, core::kSecond));
}

void TfmMain::PostCloseRequest() {
    // The close is queued and runs after the current handler has returned. This matters for the
    // error dump, whose Quit button calls here while its modal dialog is still on the stack. With
    // the window as the timer's context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { close(); });
}
