// The Outlook / Palm Desktop program's row of the shared per-program suites.
#include <QTest>
#include <map>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmWizard.h"
#include "common/palm/PalmDataModule.h"
#include "platform/win/files.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/olpd/OlpdRow.h"
#include "tests/support/Controls.h"
#include "tests/support/OutlookServer.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;
using qb::test::ProgramRow;

namespace {

// A null path unticks the box and leaves the edit as it is, which is how a case goes back from a
// chosen file to the user's own data. With a path, the box is ticked first and the path is then
// typed into the edit.
void SetFile(qb::ui::Form& form, const char* box, const char* edit, const char* path) {
    qb::test::Control<qb::ui::CheckBox>(&form, box)->SetChecked(path != nullptr);
    if (path) qb::test::Control<qb::ui::Edit>(&form, edit)->SetText(path);
}

// Fills r.texts with the exact strings the shared suites compare. The entries are positional, so a
// string added or dropped in the middle shifts every one after it. Each pass lists its three
// directions as Palm Desktop to Outlook, Outlook to Palm Desktop, then two-way, and its two
// empty-selection texts with the Palm Desktop one first. The %d and %s places are part of the text
// and must keep their order.
void Texts(ProgramRow& r) {
    r.texts.passes = {
        {kContacts, "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Palm Desktop to Outlook.",
          "Transfer contact information from Outlook to Palm Desktop.",
          "Perform two way contact synchronization between Palm Desktop and Outlook."},
         {"No Palm Desktop contact record is selected. \r\n\r\nPlease select the records that you want to update to "
          "Outlook.",
          "No Outlook contact record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
          "Desktop."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.", false,
         "Contacts synchronization completed. Result = %s"},
        {kCalendar, "Start calendar synchronization, mode=%d, silent=%s",
         {"Transfer calendar information from Palm Desktop to Outlook.",
          "Transfer calendar information from Outlook to Palm Desktop.",
          "Perform two way calendar synchronization between Palm Desktop and Outlook."},
         {nullptr, nullptr},  // the silent calendar pass says nothing of an empty selection
         nullptr, "", false, "Calendar synchronization completed. Result = %s"},
        {kTasks, "Start task synchronization, mode=%d, silent=%s",
         {"Transfer task information from Palm Desktop to Outlook.", "Transfer task information from Outlook to Palm Desktop.",
          "Perform two way task synchronization between Palm Desktop and Outlook."},
         {"No Palm Desktop task record is selected. \r\n\r\nPlease select the records that you want to update to "
          "Outlook.",
          "No Outlook task record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
          "Desktop."},
         "No task information records found. Synchronization abort.",
         "Task information synchronized successfully. %d records updated.", false,
         "Task synchronization completed. Result = %s"},
        {kNotes, "Start notes synchronization, mode=%d, silent=%s",
         {"Transfer memo information from Palm Desktop to Outlook.", "Transfer note information from Outlook to Palm Desktop.",
          "Perform two way note synchronization between Palm Desktop and Outlook."},
         {"No Palm Desktop memo record is selected. \r\n\r\nPlease select the records that you want to update to "
          "Outlook.",
          "No Outlook note record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
          "Desktop."},
         "No note information records found. Synchronization abort.",
         "Note information synchronized successfully. %d records updated.", false,
         "Notes synchronization completed. Result = %s"},
    };
    // The Palm Desktop facades say their own load failures and are saved,
    // not submitted to.
    r.texts.sides = {
        {kFirst, kContacts, "Palm Desktop Contacts", "Initialize Palm Desktop contacts loader.",
         "Loading Palm Desktop Contacts...", "", "", "", "", "", "Failed to save Palm Desktop contacts information.",
         nullptr},
        {kFirst, kCalendar, "Palm Desktop Calendar", "Initialize Palm Desktop calendar loader.",
         "Loading Palm Desktop Calendar...", "", "", "", "", "", "Failed to save Palm Desktop Calendar information.",
         nullptr},
        {kFirst, kTasks, "Palm Desktop To Do", "Initialize Palm Desktop task loader.", "Loading Palm Desktop Tasks...",
         "", "", "", "", "", "Failed to save Palm Desktop tasks information.", nullptr},
        {kFirst, kNotes, "Palm Desktop Memos", "Initialize Palm Desktop memo loader.", "Loading Palm Desktop Memos...",
         "", "", "", "", "", "Failed to save Palm Desktop memo information.", nullptr},
        {kSecond, kContacts, "Outlook Contacts", "Initialize Outlook contacts loader.",
         "Loading Microsoft Outlook Contacts...", "Failed to load Outlook/Exchange Contacts data.",
         "Load Outlook/Exchange Contacts information successfully.", "Submitting changes to Outlook Contacts...",
         "Error occurred when updating Outlook Contacts: %s", "Update Outlook Contacts information successfully.", "",
         nullptr},
        {kSecond, kCalendar, "Outlook Calendar", "Initialize Outlook calendar loader.",
         "Loading Microsoft Outlook Calendar...", "Failed to load Outlook/Exchange Calendar data.",
         "Load Outlook Calendar information successfully.", "Submitting changes to Outlook Calendar...",
         "Error occurred when updating Outlook Calendar: %s", "Update Outlook Calendar information successfully.", "",
         nullptr},
        {kSecond, kTasks, "Outlook Tasks", "Initialize Outlook task loader.", "Loading Microsoft Outlook Tasks...",
         "Failed to load Outlook/Exchange Task data.", "Load Outlook Tasks information successfully.",
         "Submitting changes to Outlook Tasks...", "Error occurred when updating Outlook Tasks: %s",
         "Update Outlook Tasks information successfully.", "", nullptr},
        {kSecond, kNotes, "Outlook Notes", "Initialize Outlook notes loader.", "Loading Microsoft Outlook Notes...",
         "Failed to load Outlook/Exchange Notes data.", "Load Outlook Notes information successfully.",
         "Submitting changes to Outlook Notes...", "Error occurred when updating Outlook Notes: %s",
         "Update Outlook Notes information successfully.", "", nullptr},
    };
    // The per-type lines of the Sync All summary, in the order they are shown. Four contacts give
    // "4 contact records are synchronized.", which real_sides_test.cpp expects after a line break
    // and a tab.
    r.texts.syncAll = {{kContacts, "%d contact records are synchronized."},
                       {kCalendar, "%d calendar event records are synchronized."},
                       {kTasks, "%d task records are synchronized."},
                       {kNotes, "%d note records are synchronized."}};
}

// Describes the main window. The order of w.pages matters, because the stored PageIndex and
// historyIndex below are positions in it, counted from 0.
void Window(ProgramRow& r) {
    qb::test::WindowRow& w = r.window;
    w.caption = "Quellbright for Outlook and Palm Desktop";
    // Positions run from tDashBoard at 0 to tHistory at 5, so PageIndex=2 opens tDate. Inserting a
    // page means renumbering the startPages cases and historyIndex as well.
    w.pages = {{"tDashBoard", true}, {"tAddr", true}, {"tDate", true},
               {"tTask", true},      {"tNote", true}, {"tHistory", true}};
    w.startPage = "tDashBoard";
    w.controls = {"lvPDAddr", "lvOLAddr", "lvPDTask", "lvOLTask", "lvPDNote", "lvOLNote",
                  "btnFieldMap", "cbGlobalMode", "btnSyncAll", "cbAddrUser", "cbDateUser"};
    // The lists have no pop-up menus; Outlook has no calendar to choose.
    w.absent = {"pmPDAddr", "pmOLAddr", "cbGCal"};
    // Indexed by DataType, so the codes must stay in the order contacts, calendar, tasks, notes.
    // The loop runs to kDataTypes, which must not exceed the four entries here.
    const char* codes[4] = {"Addr", "Date", "Task", "Note"};
    for (int t = 0; t < kDataTypes; ++t) {
        // A std::string, so that the + signs below join text; two plain character pointers cannot
        // be added.
        const std::string c = codes[t];
        // For t = 1 this gives rbtnDateP2O, rbtnDateO2P and rbtnDateSync, the last captioned
        // "Two-way Synchronization" where the other three types say "Synchronize All". The closing
        // name repeats the Palm Desktop to Outlook button, the direction real_sides_test.cpp finds
        // in force when no mode is stored.
        w.radios.push_back({static_cast<DataType>(t),
                            {{"rbtn" + c + "P2O", "Palm Desktop to Outlook"},
                             {"rbtn" + c + "O2P", "Outlook to Palm Desktop"},
                             {"rbtn" + c + "Sync", t == kCalendar ? "Two-way Synchronization" : "Synchronize All"}},
                            "rbtn" + c + "P2O"});
    }
    w.dateModeCaption = "Sync Mode:";
    w.globalModes = {"Palm Desktop to Outlook", "Outlook to Palm Desktop", "Two-way Synchronization", "Customized"};
    // The first string of each row is the menu's own title and the rest are its items in order.
    // "-" stands for a separator line, and & marks the keyboard letter, so both belong to the
    // compared text.
    w.menus = {{"&File", "Synchronize ...", "-", "E&xit"},
               {"&View", "Dashboard", "Contact", "Calendar", "Tasks", "Notes", "Sync History"},
               {"&Tools", "&Options ...", "&Debug Log Options ...", "Contacts Field Mapping ..."},
               {"&Help", "&Content", "Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}};
    // The stored page counts every page; the history's shows only while it
    // is switched on.
    w.startPages = {{"PageIndex=2\r\n", "tDate", 2},
                    {"PageIndex=5\r\nShowHistory=1\r\n", "tHistory", 5},
                    {"PageIndex=5\r\nShowHistory=0\r\n", "tDashBoard", 5}};
    // The position of tHistory in w.pages, the same 5 that the last two startPages cases store.
    w.historyIndex = 5;
}

// Each case gives a name, the settings stored beforehand, the edit made on the form, and the data
// type and side pairs it concerns. An empty list means that no side is concerned, as with the
// custom fields box. A case that switches something off has to store it as on first, or the edit
// would change nothing: "back to the user's tasks" therefore starts from UseTaskFile=1.
void Options(ProgramRow& r) {
    // The file choices belong to the Palm Desktop side.
    r.options.cases = {
        {"nothing", "", nullptr, {}},
        {"the tasks file", "",
         [](qb::ui::Form& f) { SetFile(f, "cbTodoFile", "edtTodoFile", "/nowhere/todo.dat"); }, {{kTasks, kFirst}}},
        {"back to the user's tasks", "UseTaskFile=1\r\nTaskFileName=/nowhere/todo.dat\r\n",
         [](qb::ui::Form& f) { SetFile(f, "cbTodoFile", "edtTodoFile", nullptr); }, {{kTasks, kFirst}}},
        {"the contacts file", "",
         [](qb::ui::Form& f) { SetFile(f, "cbAddrFile", "edtAddrFile", "/nowhere/address.dat"); },
         {{kContacts, kFirst}}},
        {"no custom fields", "UseCustomFields=1\r\n",
         [](qb::ui::Form& f) { qb::test::Control<qb::ui::CheckBox>(&f, "cbCustom")->SetChecked(false); }, {}},
    };
    // The first number after each button follows the ConfAction setting: real_sides_test.cpp
    // stores 0 to be asked about each conflict and 1 to let Palm Desktop win.
    r.options.conflict = {{"rbtnRemind", 0, 0}, {"rbtnP2O", 1, 1}, {"rbtnO2P", 2, 1}, {"rbtnNothing", 3, 1}};
}

// Describes the custom field mapping dialog. Its two pages mirror each other: the tPD page picks
// Outlook fields for Palm Desktop's custom fields, and the tGG page picks Palm Desktop fields for
// Outlook's.
void FieldMap(ProgramRow& r) {
    qb::test::FieldMapRow& f = r.fieldMap;
    f.config = [](bool contacts) { return OlpdFieldMapConfig(contacts, contacts); };
    f.heading = "Set Palm Desktop and Outlook Contacts Custom Field Mapping";
    f.line1 = "If the custom field mapping information is not set, the Palm Desktop Contacts custom fields will be "
              "sync with Outlook Contacts";
    // The order counts here, since firstPage below is a position from 0 and its 1 means tGG. That
    // page alone names a label button, btnOLLabel; the label texts further down go with it.
    f.pages = {
        {"tPD", "Palm Desktop Contacts Field Mapping",
         "In this sheet, you may choose which Outlook Contacts fields should be mapped to Palm Desktop Contacts "
         "custom fields.",
         "Outlook Fields ==> Palm Desktop Custom Fields", "cbPDCustom", "Custom", "", "", AppSettings.PDCustomID, 76},
        {"tGG", "Outlook Contacts Field Mapping",
         "In this sheet, you may choose which Palm Desktop Contacts fields should be mapped to Outlook Contacts "
         "custom fields.",
         "Palm Desktop Fields ==> Outlook User-Defined Fields", "cbOLCustom", "Custom", "btnOLLabel",
         "Edit Outlook Contacts Custom Labels", AppSettings.OLCustomID, 55},
    };
    // The Outlook page shows first.
    f.firstPage = 1;
    f.labelTitle = "Set Outlook Custom Field Labels";
    f.labelLine1 = "When convert Palm Desktop fields to Outlook Contact user-defined fields, you may specify the "
                   "label information";
    f.labels = AppSettings.OLCustomLabel;
}

// The two lambdas that create and destroy the data module share one slot through a shared_ptr. A
// unique_ptr captured directly would belong to one lambda and would make it impossible to copy,
// while the row is copied into the test parameters.
void Demo(ProgramRow& r) {
    // The Palm Desktop data module and the stand-in Outlook automation
    // server live as long as the window.
    auto dataModule = std::make_shared<std::unique_ptr<TdmMain>>();
    // Has to come before the assignment below, whose lambdas copy mainBefore and mainAfter at the
    // moment they are made. A hook put into r.demo later would not be called through them.
    qb::test::UseOutlookServer(r.demo);
    r.demo.program = {MakeOlpdProfile, MakeOlpdSpec, ConnectDialogs,
                      [dataModule, before = r.demo.mainBefore] {
                          // The earlier hook runs first and the data module is built on top of it;
                          // the closing lambda undoes the two in reverse order.
                          before();
                          *dataModule = std::make_unique<TdmMain>();
                      },
                      [dataModule, after = r.demo.mainAfter] {
                          // The data module goes before the earlier hook cleans up, so it never
                          // outlives what that hook takes down.
                          dataModule->reset();
                          after();
                      }};
    r.demo.stores = [](const qb::demo::DemoLayout& l) {
        std::vector<std::string> files;
        for (const char* name : {"address/Address.mdb", "datebook/DateBook.mdb", "todo/Todolist.mdb", "MemoPad/MemoPad.mdb"})
            files.push_back(qb::fs::Join(l.palmUserFolder, name));
        files.push_back(l.outlookStore);
        return files;
    };
    // Unlike the list above, this names the Outlook store by the folder that holds it, not by its
    // file.
    r.demo.written = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{l.palmDesktop, qb::fs::FolderOf(l.outlookStore)};
    };
    // The same button name as in the conflict choices of Options. The values checked below hold
    // only for this winner, so changing it means changing them too.
    r.demo.winner = "rbtnP2O";
    // Palm Desktop won every conflict: Outlook holds its side of them, and
    // the contacts that were only in Palm Desktop.
    r.demo.checkStores = [](const qb::demo::DemoLayout& l) {
        // Opens the store file itself, so the checks see what was saved and not what the window
        // holds in memory. A failed ASSERT leaves just this lambda, which is why it returns
        // nothing.
        qb::standin::OutlookStore store;
        ASSERT_TRUE(store.Open(l.outlookStore));
        std::map<std::string, std::string> workPhone, company;
        for (const auto& item : store.Items(store.DefaultFolder(qb::standin::OlFolder::Contacts))) {
            // Both maps are keyed by "First Last"; of two contacts with the same name, the later
            // one would replace the earlier.
            const std::string name = item.Text("FirstName") + " " + item.Text("LastName");
            workPhone[name] = item.Text("BusinessTelephoneNumber");
            company[name] = item.Text("CompanyName");
        }
        // Looking up a missing name gives an empty string, so a contact that never reached Outlook
        // shows up as a mismatch here.
        EXPECT_EQ(company["Jack Turner"], "Blue Yonder Airlines");
        EXPECT_EQ(workPhone["Peter Novak"], "+1 425 555 0142");
        EXPECT_EQ(company["Lucas Moreau"], "Moreau Design");
    };
}

}  // namespace

// Builds the whole row afresh on each call, so rows from separate calls do not share a data module
// slot.
ProgramRow OlpdRow() {
    ProgramRow r;
    r.name = "QBOLPD";
    r.profile = MakeOlpdProfile;
    r.spec = MakeOlpdSpec;
    r.run = RunOlpd;
    // The Outlook side runs the MAPI agents with OLMode 2.
    r.statusName = [](Side s, DataType t) -> std::string {
        // Indexed by DataType. OLMode is read when the lambda is called, not when the row is
        // built: with OLMode 2, the Outlook side's tasks give MAPITaskStatus.dat, while OLMode 1
        // or the Palm Desktop side gives an empty name.
        const char* names[4] = {"MAPIAddrStatus.dat", "MAPIDateStatus.dat", "MAPITaskStatus.dat", "MAPINoteStatus.dat"};
        return s == kSecond && AppSettings.OLMode == 2 ? names[t] : "";
    };
    // The address and the size must describe the same global object. The leading :: picks the
    // global functions whatever qb::core brings into view.
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/olpd/data/torvane-defaults.ini"};

    qb::test::StartRow& s = r.start;
    s.machineSays = {"Can not find any Palm users in your desktop environment."};
    // Each entry joins a side's short name, its loading text from Texts and a "|", with Palm
    // Desktop before Outlook for every type. A loading text changed in Texts has to be changed
    // here and in wizardLoads too.
    s.firstLoads = {"PDAddr Loading Palm Desktop Contacts...|", "OLAddr Loading Microsoft Outlook Contacts...|",
                    "PDDate Loading Palm Desktop Calendar...|", "OLDate Loading Microsoft Outlook Calendar...|",
                    "PDTask Loading Palm Desktop Tasks...|",    "OLTask Loading Microsoft Outlook Tasks...|",
                    "PDNote Loading Palm Desktop Memos...|",    "OLNote Loading Microsoft Outlook Notes...|"};
    // Copies the list, so machineSays must already be filled.
    s.firstTold = s.machineSays;
    // The last case stores nothing and still expects the wizard: a missing ShowWizard counts as 1.
    s.wizard = {{"ShowWizard=0\r\n", false}, {"ShowWizard=1\r\n", true}, {"", true}};
    // Stored as 0 so that ticking the box in fillWizard is a real change, which wizardStored then
    // looks for as SubFolder=1.
    s.wizardBefore = "SubFolder=0\r\n";
    s.fillWizard = [](TfmWizard& wiz) {
        auto* subFolders = qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSubFolder");
        // Shows that the stored 0 reached the wizard before the box is ticked.
        EXPECT_FALSE(subFolders->Checked());
        subFolders->SetChecked(true);
    };
    s.wizardStored = {"SubFolder=1"};
    // Six loads instead of the eight at the start: the calendar pair is absent.
    s.wizardLoads = {"PDAddr Loading Palm Desktop Contacts...|", "OLAddr Loading Microsoft Outlook Contacts...|",
                     "PDTask Loading Palm Desktop Tasks...|",    "OLTask Loading Microsoft Outlook Tasks...|",
                     "PDNote Loading Palm Desktop Memos...|",    "OLNote Loading Microsoft Outlook Notes...|"};

    // Each of these helpers fills its own member of the row, so their order is free.
    Window(r);
    Texts(r);
    FieldMap(r);
    Options(r);
    Demo(r);
    return r;
}

QB_PROGRAM_SUITES(Olpd, OlpdRow());
// Runs the demo suite on a row of its own, with RowName supplying the end of each test's name.
INSTANTIATE_TEST_SUITE_P(Olpd, ProgramDemo, ::testing::Values(OlpdRow()), qb::test::RowName);
