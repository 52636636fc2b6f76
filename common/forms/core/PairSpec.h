// What one sync program is, as data: its two sides, its data types and how
// its one main window pairs them. Every program fills one PairSpec; the
// generic main window, the per-data-type slots and the start-up routine do
// the rest. Nothing here touches a widget.
//
// Sides are numbered as the sync modes number them: kFirst is the source of
// mode 1 and the winner of conflict action 1, kSecond the other. Where a
// program lists them, walks them or saves them in another order, the pair
// says so (left, walkFirst, saveFirst, modeOrder).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/core/AppProfile.h"
#include "common/forms/core/CalendarWizard.h"
#include "common/forms/core/FieldMapRules.h"
#include "common/forms/core/SyncEngine.h"

class QWidget;

namespace qb::core {

// The data types, in the order of their pages.
enum DataType : int { kContacts = 0, kCalendar = 1, kTasks = 2, kNotes = 3 };
constexpr int kDataTypes = 4;

// The record manager and data type of each common record type.
template <class Rec>
struct RecordKind;
template <>
struct RecordKind<tagCommAddrRec> {
    using Mgr = CommAddrMgr;
    static constexpr DataType type = kContacts;
};
template <>
struct RecordKind<tagCommDateRec> {
    using Mgr = CommDateMgr;
    static constexpr DataType type = kCalendar;
};
template <>
struct RecordKind<tagCommTaskRec> {
    using Mgr = CommTaskMgr;
    static constexpr DataType type = kTasks;
};
template <>
struct RecordKind<tagCommNoteRec> {
    using Mgr = CommNoteMgr;
    static constexpr DataType type = kNotes;
};

template <class Rec>
using ConnectorOf = SideConnector<Rec, typename RecordKind<Rec>::Mgr>;
template <class Rec>
using ConnectorFactory = std::function<std::unique_ptr<ConnectorOf<Rec>>()>;

// What one side says and does for one data type.
struct SideTypeSpec {
    std::string initLog;      // level 2 before its connector is made: "Initialize Palm Desktop contacts loader."
    std::string freeLog;      // level 2 before it is freed: "Cleaning Palm Desktop Contacts Loader."
    std::string loadMessage;  // the wait window's message while it loads: "Loading Palm Desktop Contacts..."
    // A failed load is shown as "Error occurred: <the connector's error>"
    // when the connector has one, else as loadFailText; with neither it is
    // not shown (the Palm Desktop facades say it themselves).
    std::string loadFailText;  // "Failed to load Outlook/Exchange Contacts data."
    std::string loadFailLog;   // the level-0 line, followed by the text: "Load Outlook/Exchange Contacts error:"
    std::string loadOkLog;     // level 2 after a load: "Load Outlook/Exchange Contacts information successfully."
    std::string submitWait;    // the wait window around an agent's submit: "Submitting changes to Outlook Contacts..."
    // What the passes say of this side's save or submit. Its refusal to write
    // into a side that did not load (pass.notLoaded), when not given, is made
    // from what: "Outlook Contacts could not be loaded, so ...".
    SideTexts pass;
    std::string what;  // "Palm Desktop Contacts"
    // What a pass says instead of pass.notLoaded when this data type was
    // left unloaded because the side is not set up for it (shouldLoad said
    // no at its last load): "The Lotus Notes mail database is not set up,
    // ...". Empty: pass.notLoaded.
    std::string notSetUp;
};

struct SideSpec {
    std::string code;     // in control names: "PD" gives lvPDAddr, pPDDate, btnAddrPDAll
    std::string name;     // "Palm Desktop"
    int32_t source = 0;   // nSource of its records (kSourcePalm ...)
    uint32_t sliceColour = 0;  // its "New in" slice of the dashboard pies (0x00BBGGRR)
    // The connector of each data type; null or a null result: that type
    // cannot be loaded ("Failed to initialize ... data.").
    ConnectorFactory<tagCommAddrRec> makeContacts;
    ConnectorFactory<tagCommDateRec> makeCalendar;
    ConnectorFactory<tagCommTaskRec> makeTasks;
    ConnectorFactory<tagCommNoteRec> makeNotes;
    // Runs before every load of a data type (hands a login to the connector).
    std::function<void(DataType, SideBase&)> beforeLoad;
    // How a failed load shows the connector's own error text ("%s" where it
    // goes), and whether it is shown at all (null: always); a program whose
    // side has no store chosen yet may stay silent.
    std::string loadErrorFormat = "Error occurred: %s";
    std::function<bool(DataType)> reportLoadError;
    // Where a failed load is said otherwise by the kind of connector that
    // serves a data type (the Outlook object model beside the MAPI agents,
    // as the settings choose): given the type's loadFailText and loadFailLog,
    // changes them for that load. Null: they stand.
    std::function<void(DataType, std::string& failText, std::string& failLog)> loadFailTexts;
    // The refusal to write into this side after a failed load also gives the
    // connector's error text (what failed, where and why).
    bool explainRefusal = false;
    // Whether a data type is loaded at all; false leaves the side unloaded
    // (an account not set up). Null: always. What is then said, once for all
    // data types until the side may load again; empty: nothing.
    std::function<bool(DataType)> shouldLoad;
    std::string notLoadedOnce;
    // Sync All leaves out the data types of a side that shouldLoad kept
    // unloaded (it is not set up) and says so in one line of its summary;
    // empty: "<name> is not set up, so its data was not synchronized."
    std::string notSetUpLine;
    // What names the account, login or database this side's connectors
    // read (compared only, never shown); null: nothing. When it changes
    // across a dialog (options, wizard), this side of every active data type
    // is loaded again: a pass compares against what it writes into.
    std::function<std::string()> login;
    SideTypeSpec type[kDataTypes];
    // The user whose store a data type reads (Palm Desktop: PDAddrUserID ...):
    // the page then has a user combo. Null: none.
    int32_t* userID[kDataTypes] = {};
    // The detail view of a record (the side's connector object as native).
    std::function<void(QWidget* owner, DataType type, void* record, void* native)> showDetail;
    // The contact fields the field-mapping dialog offers of this side.
    std::function<FieldTable()> contactFields;
    // Whether an event of this side shows in the day books and makes its day
    // bold, and is offered by the calendar wizard. Null: every event. (A side
    // whose connector works on one chosen calendar, CalendarChoicePort, also
    // shows only that calendar's events.)
    std::function<bool(const tagCommDateRec*)> showEvent;
    // The object name of a chooser in this side's calendar header (the
    // Google calendar chooser "cbGCal"); empty: none. It lists the calendars
    // of the side's last calendar load (its connector is a
    // CalendarChoicePort); choosing another loads the side again.
    std::string calendarChooser;
    // The caption of its calendar header; empty: "<name> Calendar".
    std::string calendarCaption;
    // Process-wide set-up when the main window is made (the Palm Desktop
    // libraries and users) and release at the end; a set-up that throws
    // shows prepareFailText and the error dump dialog.
    std::function<void()> prepare;
    std::string prepareFailText;
    std::function<void()> release;
};

struct ColumnSpec {
    std::string caption;
    int width = 80;
    int field = 0;  // common field id
};

// One data type of the pair.
struct TypeSpec {
    bool shown = true;           // part of this program; otherwise its page, board and menu entry stay hidden
    uint8_t* enabled = nullptr;  // SyncAddr ...; off: no connectors, page hidden. Null: always on
    int32_t* mode = nullptr;     // AddrSyncMode ...
    std::string code;            // in control names: "Addr", "Date", "Task", "Note"
    std::string caption;         // the page's tab: "Contacts"
    std::vector<ColumnSpec> columns;           // the two lists (not the calendar)
    std::vector<int32_t> keyFields;            // empty: the manager's own
    std::vector<int32_t> compareFields;        // empty: the manager's own
    // The side whose rows give the same and conflict counts (and its new
    // ones); the other side gives only its new ones.
    Side countSide = kFirst;
    PassTexts pass;
    std::string initFailText;  // "Failed to initialize Contacts data."
    std::string syncAllLine;   // Sync All's line: "%d contact records are synchronized."
    std::string syncAllName;   // in Sync All's heading when this pass failed: "contacts"
    std::string viewItem;      // the View menu entry: "miViewAddr"
    std::string viewCaption;   // "Contact"
    std::string boardCaption;  // the dashboard's link: "Contacts Information:"
    std::string boardSync;     // the dashboard's button: "btnAddrSync"
    std::string fieldMapButton;  // a "Field Mapping" button on the page: "btnFieldMap"; empty: none
    // Each list has a pop-up menu doing what the page's buttons and a
    // double-click do ("Select &All", "Select &Diff", "&Clear", "Detail
    // &Information").
    bool listPopups = false;
    // The pop-up menu's "Detail" item of each side's list, by side; empty:
    // "Detail &Information".
    std::string detailItemCaption[2];
    // After every compare (a load, a pass) the rows are ticked again by the
    // checked mode radio; false: the refilled rows stay unticked (the mode
    // radios and the start-up still tick them).
    bool retickAfterCompare = true;
};

// What Start and File > Synchronize do to the calendar range kind that a
// range button ("Synchronize Today" ...) chose.
enum class StartRange {
    kCalendarStartResets,  // the calendar page's Start button sets it to 0
    kResets,               // every Start, the dashboard's Sync buttons and File > Synchronize set it to 0
    kKept,                 // it stays until "Synchronize ..." or the wizard's range page changes it
};

// The program's settings the window reads and changes (members of its
// settings record). Null members are not used.
struct PairSettings {
    uint8_t* showWizard = nullptr;
    uint8_t* showHistory = nullptr;
    int32_t* pageIndex = nullptr;
    uint8_t* showColor = nullptr;
    int32_t* diffColor = nullptr;
    int32_t* newColor = nullptr;
    int32_t* sameColor = nullptr;
    int32_t* confAction = nullptr;
    int32_t* globalMode = nullptr;
    int32_t* rangeKind = nullptr;
    int32_t* rangeFrom = nullptr;
    int32_t* rangeTo = nullptr;
    uint8_t* enableDebug = nullptr;
    int32_t* logLevel = nullptr;
    uint8_t* emailOnly = nullptr;  // AddrEmailOnly: contacts without an e-mail are not listed
    // The program's LoadSettings and SaveSettings.
    std::function<void()> load;
    std::function<void()> save;
};

// The binding of a program whose settings record has the usual members
// (ShowWizard, ShowHistory, PageIndex, ShowColor, DiffColor, NewColor,
// SameColor, ConfAction, GlobalSyncMode, SyncRangeKind, SyncRangeFrom,
// SyncRangeTo, EnableDebug, LogLevel, AddrEmailOnly).
template <class R>
PairSettings CommonPairSettings(R& a, std::function<void()> load, std::function<void()> save) {
    return PairSettings{&a.ShowWizard, &a.ShowHistory, &a.PageIndex, &a.ShowColor, &a.DiffColor,
                        &a.NewColor,   &a.SameColor,   &a.ConfAction, &a.GlobalSyncMode, &a.SyncRangeKind,
                        &a.SyncRangeFrom, &a.SyncRangeTo, &a.EnableDebug, &a.LogLevel, &a.AddrEmailOnly,
                        std::move(load), std::move(save)};
}

struct PairSpec {
    AppProfile profile;
    // The main window's caption where it differs from the title; empty: the
    // title.
    std::string caption;
    SideSpec side[2];
    Side left = kFirst;       // listed left: lists, day books, the first "New in" slice
    Side walkFirst = kFirst;  // two-way passes walk this side first
    Side saveFirst = kFirst;  // and save or submit it first
    // The modes of the radios and of the combo items, in order, and the mode
    // a stored value outside 1 to 3 becomes.
    int modeOrder[3] = {1, 2, 3};
    int fallbackMode = 1;
    // By mode (index mode - 1): the radio's name part ("P2O" gives
    // rbtnAddrP2O), its caption on the list pages and on the calendar page,
    // and the dashboard combos' item.
    std::string modeCode[3];
    std::string radioCaption[3];
    std::string dateRadioCaption[3];
    std::string comboCaption[3];
    TypeSpec type[kDataTypes];
    // Whether a click on the pictures of the top strip (imgText, imgLogo)
    // opens the program's home page; false: they are pictures only.
    bool logosOpenHomePage = true;
    // The dashboard page; false: the classic layout without one.
    bool dashboard = true;
    std::string dashboardPage = "tDashboard";
    std::string viewBoardItem = "miViewBoard";
    // The stored PageIndex counts only the pages of the data types the pair
    // has (a type not shown takes no index); else every page counts.
    bool pageIndexOfShownPages = false;
    // The data type whose page the window opens on, whatever a stored page
    // index says; -1: the stored page index (the first page without one).
    int openOn = -1;
    StartRange startRange = StartRange::kCalendarStartResets;
    // The modes are read from the radios only when a pass starts: a radio
    // click only ticks the rows again, and leaving the window keeps the
    // modes of the last start (the classic layout, without mode combos).
    bool modesReadAtStart = false;
    // A File menu item "Show Wizard" (its object name: "miFileShowWizard");
    // empty: none. It shows the program's wizard (TfmMain::onShowWizard);
    // on OK the data types switched off are freed, those switched on are
    // loaded and the others are loaded again. An exception on the way says
    // wizardReloadFailText ("Failed to load Lotus Notes or Outlook data.").
    std::string showWizardItem;
    std::string wizardReloadFailText;
    // Sync All: the passes it runs, in order, then its summary: the heading
    // and one line per pass. A failed or cancelled pass gives the errors
    // heading, which names the failed passes ("%s": "contacts and tasks").
    std::vector<DataType> syncAll = {kContacts, kCalendar, kTasks, kNotes};
    std::string syncAllDone = "Synchronization completed successfully. ";
    std::string syncAllErrors = "Synchronization completed with errors in %s. ";
    std::string syncFailText;     // an exception in a pass: "Error occurred when synchronizing Palm Desktop and Outlook."
    std::string loadAllFailText;  // an exception in the start-up load
    // The field-mapping menu entry ("miToolFieldMapping", its caption);
    // empty: none.
    std::string fieldMapItem = "miToolFieldMapping";
    std::string fieldMapCaption = "Contacts Field Mapping ...";
    std::string userCaption = "Palm User:";
    // The calendar page's caption before its mode radios; with
    // dateUserInHeader the calendar's user combo sits in its side's calendar
    // header instead of the page's top strip.
    std::string dateModeCaption = "Sync Mode:";
    bool dateUserInHeader = false;
    // The Tools menu entry of the debug options.
    std::string debugItemCaption = "&Debug Log Options ...";
    // Where the programs' main menus differ: separators after the View
    // menu's "Dashboard" and the Tools menu's "&Options ...", an invisible
    // one before "Sync History", and the caption of the online tutorial.
    struct MainMenu {
        bool lineAfterDashboard = false;
        bool lineAfterOptions = false;
        bool hiddenLineBeforeHistory = false;
        std::string onlineCaption = "Online Tutorial";
    } menu;
    PairSettings settings;
    // How the calendar wizard's transfer settles conflicts and logs.
    SyncDateRules calendarRules;
    // Hands the stored field mapping and custom labels to the contact
    // connectors (connector of each side, null when missing).
    std::function<void(SideBase* first, SideBase* second)> applyFieldMapping;
    std::function<void(SideBase* first, SideBase* second)> applyCustomLabels;

    const SideSpec& Left() const { return side[left]; }
    const SideSpec& Right() const { return side[Other(left)]; }
    // The position (0-2) of a mode's radio, or -1.
    int RadioOf(int mode) const {
        for (int i = 0; i < 3; ++i)
            if (modeOrder[i] == mode) return i;
        return -1;
    }
    bool Shown(DataType t) const { return type[t].shown; }
    bool Enabled(DataType t) const { return type[t].shown && (!type[t].enabled || *type[t].enabled != 0); }
};

// The mode names of a pair: the radios' name parts by mode ("P2O", "O2P",
// "Sync"), and the captions from the two directions ("Palm Desktop to
// Outlook", "Outlook to Palm Desktop"): the list pages' third radio reads
// "Synchronize All", the calendar page's and the combos' "Two-way
// Synchronization".
void SetModeNames(PairSpec& spec, const char* const codes[3], const char* firstToSecond, const char* secondToFirst);

// The usual texts of a side's loads and submits, from its name ("Google"):
// per data type (what: "Google Contacts", "Google Calendar", "Google Tasks",
// "Google Notes") "Initializing <what> Loader.", "Cleaning <what> Loader.",
// "Loading <what>...", "Failed to load <what> data.", "Load <what> error:",
// "Load <what> information successfully.", "Submitting changes to
// <what>...", "Error occurred when updating <what>: %s", "Update <what>
// information successfully.", and what itself. A program changes the ones it
// says differently afterwards.
void SetUsualSideTexts(SideSpec& side, const std::string& name);

// The usual texts of a list or calendar pass between two sides named
// first and second (the names of modes 1 and 2): noun as in "contact",
// logName as in "contacts", done as in "Contact" (null: no success message,
// the silent calendar pass) and how the end log gives the result ("Result =
// %s"). The
// two-way history text names the sides in the order given by betweenFirst;
// the "nothing selected" message of mode spacedMode has a blank before its
// line breaks.
struct PassTextNames {
    std::string side[2];     // "Outlook", "ACT!"
    Side betweenFirst = kFirst;
    int spacedMode = 1;
};
PassTexts MakePassTexts(const PassTextNames& names, const std::string& noun, const std::string& logName,
                        const char* done, const char* result = "Result = %s");

// The contact key fields most pairs match on (1 First Name, 3 Last Name, 41
// Email) and the fifteen compare fields of the ACT! pairs (Company, Title,
// the three phones, the work and home addresses).
extern const std::vector<int32_t> kContactKeyFields;
extern const std::vector<int32_t> kContactCompareFields;

// The usual description of the data types, so that a program states only
// what differs (changing those members afterwards): per type its code
// ("Addr", "Date", "Task", "Note"), page caption ("Contacts", "Calendar",
// "Tasks", "Notes"), list columns (contacts: "First Name" 80, "Last Name"
// 80, "Email" 100, "Business Phone" 100, "Home Phone" 80, "Mobile Phone"
// 80, "Company" 80, "Title" 80; tasks: "Description" 200, "Due Date" 80,
// "Completed" 70, "Priority" 60; notes: "Description" 320), the managers'
// own key and compare fields, the pass texts between the sides named in
// names (MakePassTexts: "contact"/"contacts"/"Contact", "calendar" without
// a success message, "task"/"task"/"Task", "note"/"note"/"Note"), "Failed
// to initialize <caption> data.", Sync All's line and name ("%d contact
// records are synchronized.", "contacts"; "%d calendar event records ...";
// "%d task records ..."; "%d note records ..."), the View entry
// ("miViewAddr" "Contact", "miViewDate" "Calendar", "miViewTodo" "Tasks",
// "miViewNote" "Notes") and the dashboard's link and button ("Contacts
// Information:" "btnAddrSync", ..., "Notes Information:" "btnNoteMode"),
// counted from the side listed left (spec.left, set before). The types in
// shown are the program's (the others keep their names but never show);
// their switches and modes are enabled[t] and mode[t].
void SetUsualTypes(PairSpec& spec, uint8_t* const enabled[kDataTypes], int32_t* const mode[kDataTypes],
                   const PassTextNames& names, std::initializer_list<DataType> shown);

// The same for a settings record with the usual members (SyncAddr ...
// SyncNote, AddrSyncMode ... NoteSyncMode). A program that keeps no
// SyncAddr ... SyncNote rows sets each type's enabled to null afterwards
// (the members would stay 0: every type off).
template <class R>
void SetUsualTypes(PairSpec& spec, R& a, const PassTextNames& names,
                   std::initializer_list<DataType> shown = {kContacts, kCalendar, kTasks, kNotes}) {
    uint8_t* const enabled[kDataTypes] = {&a.SyncAddr, &a.SyncDate, &a.SyncTask, &a.SyncNote};
    int32_t* const mode[kDataTypes] = {&a.AddrSyncMode, &a.DateSyncMode, &a.TaskSyncMode, &a.NoteSyncMode};
    SetUsualTypes(spec, enabled, mode, names, shown);
}

// Gives a type's columns other widths, in column order.
void SetColumnWidths(TypeSpec& type, std::initializer_list<int> widths);

// "a and b", "a, b and c".
std::string JoinNames(const std::vector<std::string>& names);

// What a pass says when it would write into a side that did not load: what
// names the side and data type ("Outlook Contacts"); error, when given, is
// the side's own text of the failure.
std::string NotLoadedText(const std::string& what, const std::string& error = std::string());

}  // namespace qb::core
