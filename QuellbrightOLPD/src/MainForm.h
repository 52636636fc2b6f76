// TfmMain: the main window of the Outlook / Palm Desktop program. It owns the
// connector pair of every data type that is switched on, shows both sides
// side by side, runs the synchronisation passes and keeps the dashboard and
// the history page.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "common/forms/ConflictAsker.h"
#include "common/forms/DashboardView.h"
#include "common/forms/DataPageView.h"
#include "common/forms/ModeController.h"
#include "common/forms/core/AppHost.h"
#include "common/forms/core/SyncEngine.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"

class CxCalendarCtrl;
class CxDateBook;
class CxList;

// Makes the connectors of one side and data type. The program's factory
// makes the Palm Desktop facades and the Outlook connectors (object model or
// MAPI agents by the settings); tests put fakes in its place.
class SideFactory {
public:
    virtual ~SideFactory() = default;
    // side 0 Palm Desktop, 1 Outlook
    virtual std::unique_ptr<qb::core::AddrConnector> MakeAddr(int side) = 0;
    virtual std::unique_ptr<qb::core::DateConnector> MakeDate(int side) = 0;
    virtual std::unique_ptr<qb::core::TaskConnector> MakeTask(int side) = 0;
    virtual std::unique_ptr<qb::core::NoteConnector> MakeNote(int side) = 0;
    // Hands the stored field mapping and custom labels to the contact
    // connectors (object-model mode only).
    virtual void ApplyFieldMapping(qb::core::AddrConnector* palm, qb::core::AddrConnector* outlook) {
        (void)palm;
        (void)outlook;
    }
    virtual void ApplyCustomLabels(qb::core::AddrConnector* outlook) { (void)outlook; }
    // Shows the detail view of a record (side 0 Palm Desktop, 1 Outlook; type
    // 1 contacts .. 4 notes) with the side's connector object.
    virtual void ShowDetail(QWidget* owner, int side, int type, void* record, void* connector) {
        (void)owner, (void)side, (void)type, (void)record, (void)connector;
    }
};

class TfmMain : public qb::ui::Form, public qb::core::AppHost, public qb::core::SyncHost {
public:
    // The factory is kept (not owned) for the life of the window.
    TfmMain(QWidget* owner, SideFactory* factory);
    ~TfmMain() override;

    // Life cycle.
    void InitApp();
    void InitPalmUtilities();
    void LoadAllData();
    void ExitApp();
    void FreeAllLoaders();
    void FreeAddrLoader();
    void FreeDateLoader();
    void FreeTaskLoader();
    void FreeNoteLoader();

    // Loaders, lists and comparison.
    void InitAddrLoader();
    void InitDateLoader();
    void InitTaskLoader();
    void InitNoteLoader();
    void LoadPDAddrList(bool load);
    void LoadOLAddrList(bool load);
    void LoadPDTaskList(bool load);
    void LoadOLTaskList(bool load);
    void LoadPDNoteList(bool load);
    void LoadOLNoteList(bool load);
    void LoadPDDate(bool load);
    void LoadOLDate(bool load);
    void CompareAddr();
    void CompareDate();
    void CompareTask();
    void CompareNote();

    // Synchronisation.
    void SyncAddr(int mode, bool silent);
    void SyncDate(int mode, bool silent);
    void SyncTask(int mode, bool silent);
    void SyncNote(int mode, bool silent);
    void SyncActivePage();

    // Modes, dashboard, history.
    bool UpdateSyncModes(bool fromRadios);
    void InitDashboard();
    void UpdateChart(int type);
    void UpdateModeCombos();
    void ApplyModeToRadios(int type);
    void FillUserCombo(int type);
    void ArrangeDataPage(int type);
    void LoadHistoryList();
    void UpdateViewMenu();

    // Calendar.
    bool HasEventsOnDate(const SYSTEMTIME* day);
    bool ShowDayEvents(const SYSTEMTIME* day);

    // AppHost.
    void ShowDebugOptions() override;
    void ApplyFieldMapping() override;
    void ApplyCustomLabels() override;
    void PostCloseRequest() override;
    // SyncHost: refresh after a pass of the data type being synchronised.
    void RefreshAfterSync() override;

    // Accessors for the dialogs.
    CommDateMgr* GetPDDateMgr() const { return m_pPDDateMgr; }
    CommDateMgr* GetOLDateMgr() const { return m_pOLDateMgr; }
    qb::core::DateConnector* GetDateSide(int side) const { return m_dateSide[side].get(); }

    // The dashboard counts of a type (0 contacts .. 3 notes): same, conflict,
    // new in Palm Desktop, new in Outlook.
    const int* BoardCount(int type) const { return m_nBoardCount[type]; }
    int SyncedCount(int type) const { return m_nSynced[type]; }

    // Overridable for tests: the dialogs the window opens.
    std::function<void(TfmMain&)> onShowOptions;
    std::function<void(TfmMain&)> onShowFieldMapping;
    std::function<void(TfmMain&)> onShowAbout;
    std::function<void(TfmMain&)> onShowDebugOptions;
    // The calendar wizard (interactive calendar synchronisation); returns the
    // modal result.
    std::function<int(TfmMain&)> onShowCalendarWizard;
    // Today for the calendar wizard's ranges, as a whole OLE day; null: the
    // local date.
    std::function<int32_t()> calendarToday;
    // Asks the conflict questions of the passes (the conflict dialog); none
    // answers "do nothing".
    std::unique_ptr<qb::forms::ConflictAsker> conflictAsker;

    // Controls (named as the form names them).
    qb::ui::Panel* pTop;
    qb::ui::Image* imgText;
    qb::ui::Image* imgLogo;
    qb::ui::Button* btnHelp;
    qb::ui::Button* btnExit;
    qb::ui::StatusBar* sbMain;
    qb::ui::ProgressBar* pbSync;
    qb::ui::MenuBar* mnuMain;
    qb::ui::MenuItem* miFileSync;
    qb::ui::MenuItem* miFileExit;
    qb::ui::MenuItem* miViewBoard;
    qb::ui::MenuItem* miViewAddr;
    qb::ui::MenuItem* miViewDate;
    qb::ui::MenuItem* miViewTodo;
    qb::ui::MenuItem* miViewNote;
    qb::ui::MenuItem* miViewHistory;
    qb::ui::MenuItem* miToolOption;
    qb::ui::MenuItem* miToolDebug;
    qb::ui::MenuItem* miToolFieldMapping;
    qb::ui::MenuItem* miHelpContent;
    qb::ui::MenuItem* miHelpOnline;
    qb::ui::MenuItem* miHelpWeb;
    qb::ui::MenuItem* miHelpAbout;
    qb::ui::PageControl* spMain;
    qb::ui::TabSheet* tDashBoard;
    qb::ui::TabSheet* tAddr;
    qb::ui::TabSheet* tDate;
    qb::ui::TabSheet* tTask;
    qb::ui::TabSheet* tNote;
    qb::ui::TabSheet* tHistory;
    std::unique_ptr<qb::forms::DashboardView> board;
    std::unique_ptr<qb::forms::DataPageView> addrPage;
    std::unique_ptr<qb::forms::DataPageView> taskPage;
    std::unique_ptr<qb::forms::DataPageView> notePage;
    // Calendar page.
    qb::ui::Panel* pDateTop;
    qb::ui::Label* lblDateUser;
    qb::ui::ComboBox* cbDateUser;
    qb::ui::Label* lblDateMode;
    qb::ui::RadioButton* rbtnDateP2O;
    qb::ui::RadioButton* rbtnDateO2P;
    qb::ui::RadioButton* rbtnDateSync;
    qb::ui::Button* btnDateStart;
    qb::ui::Button* btnDateOption;
    qb::ui::Panel* pDateLeft;
    qb::ui::Button* btnSyncToday;
    qb::ui::Button* btnSyncWeek;
    qb::ui::Button* btnSyncMonth;
    qb::ui::Button* btnSyncYear;
    qb::ui::Button* btnSyncMore;
    qb::ui::Panel* pDateMain;
    qb::ui::Panel* pPDDate;
    qb::ui::Panel* pOLDate;
    // History page.
    qb::ui::ListView* lvHistory;
    qb::ui::Button* btnHistoryAll;
    qb::ui::Button* btnHistoryClear;
    qb::ui::Button* btnHistoryDel;

    // Shorthands for the lists and radios of the three list pages.
    qb::ui::ListView* lvPDAddr;
    qb::ui::ListView* lvOLAddr;
    qb::ui::ListView* lvPDTask;
    qb::ui::ListView* lvOLTask;
    qb::ui::ListView* lvPDNote;
    qb::ui::ListView* lvOLNote;

    // Calendar controls: made once, live as long as the window.
    CxCalendarCtrl* m_pCalendar = nullptr;
    CxDateBook* m_pPDDateBook = nullptr;
    CxDateBook* m_pOLDateBook = nullptr;

    // Managers (borrowed from the connectors; null when the type is off).
    CommAddrMgr* m_pOLAddrMgr = nullptr;
    CommAddrMgr* m_pPDAddrMgr = nullptr;
    CommDateMgr* m_pOLDateMgr = nullptr;
    CommDateMgr* m_pPDDateMgr = nullptr;
    CommTaskMgr* m_pOLTaskMgr = nullptr;
    CommTaskMgr* m_pPDTaskMgr = nullptr;
    CommNoteMgr* m_pOLNoteMgr = nullptr;
    CommNoteMgr* m_pPDNoteMgr = nullptr;

    // The mode radios, the dashboard combos and their guards.
    qb::forms::ModeController modes;
    int m_nBoardCount[4][4] = {};
    int m_nSynced[4] = {};  // contacts, calendar, tasks, notes
    // Per data type and side (0 Palm Desktop, 1 Outlook): whether the last
    // load of that side succeeded. A pass never writes into a side whose
    // load failed.
    bool m_sideLoaded[4][2] = {{true, true}, {true, true}, {true, true}, {true, true}};

    // The calendar wizard's transfer lists (the records belong to the managers).
    CxList* PDDateSyncList = nullptr;
    CxList* OLDateSyncList = nullptr;

private:
    void BuildForm();
    void BuildDatePage();
    void BuildHistoryPage();
    void BuildMenus();
    void ConnectHandlers();
    void ArrangeHistoryPage();

    // Handlers.
    void ConnectModes();
    void SelectDiff(qb::ui::ListView* list);
    void UserComboChange(int type);
    void StartClick(int type);
    void RangeClick(int kind);
    void BoardSyncClick(int type);
    void SyncAllClick();
    void HistoryDelClick();
    void ListDblClick(int side, int type);
    void ShowOptions();
    void ShowFieldMapping();
    void ShowPage(int index);
    // Opens the help file, or says that it could not be opened.
    void ShowHelp();

    // Radios of a type: 0 first to second, 1 second to first, 2 two-way.
    qb::ui::RadioButton* Radio(int type, int index) const;
    qb::forms::DataPageView* ListPage(int type) const;
    uint8_t SyncSwitch(int type) const;
    int32_t& ModeSetting(int type) const;

    // One pass's ports.
    class Ui;
    template <class Rec>
    class Rows;
    // Runs the list pass of a data type (1 contacts, 3 tasks, 4 notes) over
    // its two lists and keeps its count.
    template <class Rec, class Mgr>
    void RunListType(int type, int mode, bool silent, qb::ui::ListView* palm, qb::ui::ListView* outlook,
                     qb::core::PassSides<Rec, Mgr>& sides, const qb::core::PassTexts& texts);
    qb::core::PassContext Context();

    void ReportLoadFailure(const std::string& text, const char* logPrefix);
    // Loads the Outlook side of a type (1 contacts .. 4 notes), keeps whether
    // it loaded, and reports a failure ("Failed to load Outlook/Exchange
    // <what> data.", or the agent's error). True when it loaded.
    template <class Rec, class Mgr>
    bool LoadOutlookSide(qb::core::SideConnector<Rec, Mgr>& side, int type, const char* what, const char* okLog);
    // Loads a Palm Desktop side; a failed load of a store (a file, or a
    // user's store) is said at once with the store's path and the reason.
    template <class Rec, class Mgr>
    void LoadPalmSide(qb::core::SideConnector<Rec, Mgr>& side, int type, bool byFile);
    int m_syncingType = -1;  // the type whose pass refreshes next

    SideFactory* m_factory;
    std::unique_ptr<qb::core::AddrConnector> m_addrSide[2];
    std::unique_ptr<qb::core::DateConnector> m_dateSide[2];
    std::unique_ptr<qb::core::TaskConnector> m_taskSide[2];
    std::unique_ptr<qb::core::NoteConnector> m_noteSide[2];
    struct UiDeleter {
        void operator()(Ui* ui) const;
    };
    std::unique_ptr<Ui, UiDeleter> m_ui;
};

// The one main window of the program (null until it is made).
extern TfmMain* fmMain;
