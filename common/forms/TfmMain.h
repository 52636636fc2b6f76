// TfmMain: the one main window of every sync program, built from the
// program's PairSpec. It owns the per-data-type slots (through PairCore),
// shows both sides of each data type side by side (the side the pair lists
// left on the left), runs the synchronisation passes, and keeps the
// dashboard (when the program has one) and the history page.
//
// Controls carry the names the programs give them, formed from the PairSpec's
// type and side codes: lvPDAddr, rbtnAddrP2O, btnAddrStart, cbDateUser,
// pPDDate, btnAddrSync, ... Tests reach them with findChild.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/forms/ConflictAsker.h"
#include "common/forms/DashboardView.h"
#include "common/forms/DataPageView.h"
#include "common/forms/ModeController.h"
#include "common/forms/TfmConfAlert.h"
#include "common/forms/core/AppHost.h"
#include "common/forms/core/PairCore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"

class CxCalendarCtrl;
class CxDateBook;
class CxList;

class TfmMain : public qb::ui::Form, public qb::core::AppHost, private qb::core::PairView {
public:
    using DataType = qb::core::DataType;
    using Side = qb::core::Side;

    TfmMain(QWidget* owner, const qb::core::PairSpec& spec);
    ~TfmMain() override;

    // The smallest size the window takes (less where the screen has less
    // room).
    static constexpr int kMinWidth = 800;
    static constexpr int kMinHeight = 600;

    const qb::core::PairSpec& Spec() const { return m_spec; }
    qb::core::PairCore& Core() { return *m_core; }
    const qb::core::PairCore& Core() const { return *m_core; }

    // Life cycle. Create runs InitApp: the data folder, the settings, the
    // debug log, the sides' process-wide set-up and the calendar controls.
    void InitApp();
    // The start-up load: every data type under the wait window, then the
    // modes into the radios, the dashboard and the history.
    void LoadAllData();
    // At destruction: modes read back, connectors freed, settings saved
    // (unless discarded), the sides' set-up released.
    void ExitApp();
    void FreeAllLoaders();
    // Frees one data type's loader (its lists, day books and the calendar
    // wizard's lists go with it).
    void FreeLoader(DataType t);
    // The program ends without writing its settings (a start-up check said
    // no).
    void DiscardSettings() { m_saveSettings = false; }

    // One data type's loader: connectors, user combo, both loads, compare.
    void InitLoader(DataType t);
    // A pass of a data type: the list pass, or for the calendar the wizard
    // (interactive) or the silent pass.
    void SyncType(DataType t, int mode, bool silent);
    void SyncActivePage();
    void SyncAllClick();
    // File > Synchronize and the Start buttons (t: the page's type).
    void FileSyncClick();
    void StartClick(DataType t);
    // File > "Show Wizard": the program's wizard; on OK every data type
    // follows its switch (ApplyTypeSwitches).
    void ShowWizardClick();
    // After the wizard: the data types switched off are freed and their
    // page, board and View entry go; those switched on are loaded and shown;
    // the others are loaded again. False when an exception stopped it (said,
    // with the error dump dialog).
    bool ApplyTypeSwitches();

    // Modes, dashboard, history, pages.
    bool UpdateSyncModes(bool fromRadios);
    void InitDashboard();
    void UpdateChart(DataType t);
    void LoadHistoryList();
    void UpdateViewMenu();
    void ShowPage(int index);
    // The page index of a data type, of the history; -1 for none.
    int PageOf(DataType t) const;
    int HistoryPage() const;
    void FillUserCombo(DataType t);
    void ArrangeDatePage();

    // Calendar.
    bool HasEventsOnDate(const SYSTEMTIME* day);
    bool ShowDayEvents(const SYSTEMTIME* day);
    // The calendar wizard's lists of chosen events (by side).
    CxList* TransferList(Side s) const { return m_transfer[s]; }

    // AppHost.
    void ShowDebugOptions() override;
    void ApplyFieldMapping() override;
    void ApplyCustomLabels() override;
    void PostCloseRequest() override;

    // The dialogs the window opens, plugged in by the program.
    std::function<void(TfmMain&)> onShowOptions;
    std::function<void(TfmMain&)> onShowFieldMapping;
    std::function<void(TfmMain&)> onShowAbout;
    std::function<void(TfmMain&)> onShowDebugOptions;
    // File > "Show Wizard": the program's wizard, shown always; its modal
    // result.
    std::function<int(TfmMain&)> onShowWizard;
    // The calendar wizard; null: the shared one (RunCalendarWizard).
    std::function<int(TfmMain&)> onShowCalendarWizard;
    // Today for the calendar wizard's ranges, as a whole OLE day; null: the
    // local date.
    std::function<int32_t()> calendarToday;
    // Asks the conflict questions of the passes and gives the calendar
    // wizard its conflict dialog; none answers "do nothing".
    std::unique_ptr<qb::forms::ConflictAsker> conflictAsker;

    // The shared calendar wizard over this window's calendar sides; its
    // modal result.
    int RunCalendarWizard();

    // Controls.
    qb::ui::Panel* pTop;
    qb::ui::Image* imgText;
    qb::ui::Image* imgLogo;
    qb::ui::Button* btnHelp;
    qb::ui::Button* btnExit;
    qb::ui::StatusBar* sbMain;
    qb::ui::ProgressBar* pbSync;
    qb::ui::MenuBar* mnuMain;
    qb::ui::MenuItem* miFileShowWizard = nullptr;  // with PairSpec::showWizardItem
    qb::ui::MenuItem* miFileSync;
    qb::ui::MenuItem* miFileExit;
    qb::ui::MenuItem* miViewBoard = nullptr;
    qb::ui::MenuItem* miViewType[4] = {};
    qb::ui::MenuItem* miViewHistory;
    qb::ui::MenuItem* miToolOption;
    qb::ui::MenuItem* miToolDebug;
    qb::ui::MenuItem* miToolFieldMapping = nullptr;
    qb::ui::MenuItem* miHelpContent;
    qb::ui::MenuItem* miHelpOnline;
    qb::ui::MenuItem* miHelpWeb;
    qb::ui::MenuItem* miHelpAbout;
    qb::ui::PageControl* spMain;
    qb::ui::TabSheet* tDashBoard = nullptr;
    qb::ui::TabSheet* tType[4] = {};
    qb::ui::TabSheet* tHistory;
    std::unique_ptr<qb::forms::DashboardView> board;
    std::unique_ptr<qb::forms::DataPageView> listPage[4];  // null for the calendar
    // Calendar page.
    qb::ui::Panel* pDateTop;
    qb::ui::Label* lblDateUser = nullptr;
    qb::ui::ComboBox* cbDateUser = nullptr;
    qb::ui::Label* lblDateMode;
    qb::ui::RadioButton* rbtnDate[3];  // in the mode order
    qb::ui::Button* btnDateStart;
    qb::ui::Button* btnDateOption;
    qb::ui::Panel* pDateLeft;
    qb::ui::Button* btnSyncRange[5];  // Today, This Week, This Month, This Year, "Synchronize ..."
    qb::ui::Panel* pDateMain;
    qb::ui::Panel* pSideDate[2];          // the headers, by side
    qb::ui::Label* lblSideDate[2];
    qb::ui::ComboBox* cbChooser[2] = {};  // a side's calendar chooser, when it has one
    // History page.
    qb::ui::ListView* lvHistory;
    qb::ui::Button* btnHistoryAll;
    qb::ui::Button* btnHistoryClear;
    qb::ui::Button* btnHistoryDel;

    // Calendar controls: made once, live as long as the window.
    CxCalendarCtrl* m_pCalendar = nullptr;
    CxDateBook* m_pDateBook[2] = {};  // by side

    qb::forms::ModeController modes;

private:
    class WindowUi;
    class ListViewPort;
    struct UiDeleter {
        void operator()(WindowUi* ui) const;
    };

    // PairView.
    qb::core::ListPort* List(DataType t, Side s) override;
    void Compared(DataType t) override;
    void HistoryChanged() override { LoadHistoryList(); }
    void SideLoaded(DataType t, Side s) override;
    qb::core::SyncUi& Ui() override;

    void BuildForm();
    void BuildMenus();
    void BuildDatePage(qb::ui::TabSheet* page);
    void BuildHistoryPage();
    void ArrangeHistoryPage();
    void ConnectHandlers();
    void ConnectModes();
    void MakeCalendarControls();
    void ShowError(const std::string& text);
    void ShowHelp();
    // The type a page shows; -1 for the dashboard and the history.
    int TypeOfPage(int index) const;
    // The list view of a side of a type (null for the calendar).
    qb::ui::ListView* ListView(DataType t, Side s) const;
    void SelectDiff(DataType t, Side s);
    void Retick(DataType t, int mode);
    void UserComboChange(DataType t);
    void RangeClick(int kind);
    void BoardSyncClick(DataType t);
    // A data type's page, dashboard button and View entry shown (or hidden:
    // a type switched off; the window leaves its page when it shows it).
    void ShowTypeControls(DataType t, bool on);
    void HistoryDelClick();
    void ListDblClick(DataType t, Side s);
    void ShowOptions();
    void ShowFieldMapping();
    // The side whose user a data type's user combo picks; -1 for none.
    int UserSide(DataType t) const;
    qb::ui::ComboBox* UserCombo(DataType t) const;
    // The combo in a side's calendar header: its calendar chooser, or the
    // calendar's user combo when the pair places it there.
    qb::ui::ComboBox* HeaderCombo(Side s) const;
    // The stored page index of a page, and back (PairSpec's
    // pageIndexOfShownPages: whether a data type the program does not have
    // takes an index).
    bool Counted(int page) const;
    int StoredIndex(int page) const;
    int PageOfStored(int stored) const;
    void StorePage(int page);
    // The calendar chooser of a side: filled from the side's last calendar
    // load with its chosen calendar selected (emptied after a failed load);
    // choosing another calendar loads the side again.
    void FillCalendarChooser(Side s);
    void CalendarChooserChange(Side s);

    qb::core::PairSpec m_spec;
    std::unique_ptr<qb::core::PairCore> m_core;
    std::unique_ptr<ListViewPort> m_ports[4][2];
    std::unique_ptr<WindowUi, UiDeleter> m_ui;
    CxList* m_transfer[2] = {nullptr, nullptr};
    bool m_saveSettings = true;
};
