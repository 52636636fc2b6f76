// The Outlook / ACT! program's row of the shared per-program suites.
#include <QLineEdit>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/forms/ACTSide.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/Base64.h"
#include "platform/win/files.h"
#include "tests/olact/OlactRow.h"
#include "tests/support/Controls.h"
#include "tests/support/OutlookServer.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;
using qb::test::ProgramRow;

namespace {

// The cast is unchecked and the group pointer is dereferenced at once, so the form must be the
// options dialog with its ACT! login group built. The wizard has a login group of its own and is
// reached directly in fillWizard, not through here. The reference is good only while the dialog
// lives.
qb::forms::ACTLoginGroup& Login(qb::ui::Form& f) { return *static_cast<TfmOption&>(f).gbACTLogin; }

// Fills the row with the literal messages of the four passes, the eight connectors and Sync All.
// The wording is kept to the letter, uneven spacing included: "Loading Outlook Tasks ..." has a
// blank before the dots, "Loading Outlook Contacts..." has none. The loading texts occur again in
// firstLoads and wizardLoads in OlactRow, so a change to one has to be made in both places.
void Texts(ProgramRow& r) {
    // Within a pass the three descriptions go by direction: Outlook to ACT!, ACT! to Outlook,
    // two-way. The two empty-selection messages go by the side the records come from, Outlook
    // first. The flag after the success text is the one that is true for tasks and notes, which
    // report even when silent. A null stands where a pass has no such message.
    r.texts.passes = {
        {kContacts, "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Outlook to ACT!.", "Transfer contact information from ACT! to Outlook.",
          "Perform two way contact synchronization between Outlook and ACT!."},
         {"No Outlook contact record is selected. \r\n\r\nPlease select the records that you want to update to ACT!.",
          "No ACT! contact record is selected.\r\n\r\nPlease select the records that you want to update to Outlook."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.", false,
         "Contacts synchronization completed. Result = %s"},
        {kCalendar, "Start calendar synchronization, mode=%d, silent=%s",
         {"Transfer calendar information from Outlook to ACT!.", "Transfer calendar information from ACT! to Outlook.",
          "Perform two way calendar synchronization between Outlook and ACT!."},
         {nullptr, nullptr},  // the silent calendar pass says nothing of an empty selection
         nullptr, "", false, "Calendar synchronization completed. Result = %s"},
        // The tasks and notes passes say how they went even when silent.
        {kTasks, "Start task synchronization, mode=%d, silent=%s",
         {"Transfer task information from Outlook to ACT!.", "Transfer task information from ACT! to Outlook.",
          "Perform two way task synchronization between Outlook and ACT!."},
         {"No Outlook task record is selected. \r\n\r\nPlease select the records that you want to update to ACT!.",
          "No ACT! task record is selected.\r\n\r\nPlease select the records that you want to update to Outlook."},
         "No task information records found. Synchronization abort.",
         "Task information synchronized successfully. %d records updated.", true,
         "Task synchronization completed. result=%s"},
        {kNotes, "Start note synchronization, mode=%d, silent=%s",
         {"Transfer note information from Outlook to ACT!.", "Transfer note information from ACT! to Outlook.",
          "Perform two way note synchronization between Outlook and ACT!."},
         {"No Outlook note record is selected. \r\n\r\nPlease select the records that you want to update to ACT!.",
          "No ACT! note record is selected.\r\n\r\nPlease select the records that you want to update to Outlook."},
         "No note information records found. Synchronization abort.",
         "Note information synchronized successfully. %d records updated.", true,
         "Note synchronization completed. result=%s"},
    };
    // A pass refuses to write into an ACT! side that did not load, and says
    // how it is loaded again.
    const std::string again = " could not be loaded, so nothing is written into it. Load it again (restart the "
                              "program or enter the ACT! login again in Tools > Options) and synchronize once it has "
                              "loaded.";
    // Static because the side rows below keep only the c_str() pointers, and the row is returned
    // to callers long after this function ends; with a plain local array those pointers would
    // dangle. The strings are built on the first call and shared by every later row. Their order,
    // contacts, calendar, tasks, notes, is what the indexes 0 to 3 below rely on.
    static const std::string refused[4] = {"ACT! Contacts" + again, "ACT! Calendar" + again, "ACT! Tasks" + again,
                                           "ACT! Notes" + again};
    // The Outlook rows end in a null because only the ACT! side has a refusal text. ACT! tasks and
    // notes also have a null where the others have their update success text. The %s in an update
    // error takes the connector's own words: a refused contacts submit in the demo reads "Error
    // occurred when updating ACT! Contacts: No change was saved to the ACT! contacts."
    r.texts.sides = {
        {kFirst, kContacts, "Outlook Contacts", "Initializing Outlook Conacts Loader.", "Loading Outlook Contacts...",
         "Failed to load Outlook/Exchange Contacts data.", "Load Outlook/Exchange Contacts information successfully.",
         "Submitting changes to Outlook Contacts...", "Error occurred when updating Outlook Contacts: %s",
         "Update Outlook Contacts information successfully.", "", nullptr},
        {kFirst, kCalendar, "Outlook Calendar", "Initializing Outlook Calendar Loader.", "Loading Outlook Calendar...",
         "Failed to load Outlook/Exchange Calendar data.", "Load Outlook Calendar information successfully.",
         "Submitting changes to Outlook Calendar...", "Error occurred when updating Outlook Calendar: %s",
         "Update Outlook Calendar information successfully.", "", nullptr},
        {kFirst, kTasks, "Outlook Tasks", "Initializing Outlook Task Loader.", "Loading Outlook Tasks ...",
         "Failed to load Outlook/Exchange Tasks data.", "Load Outlook Task information successfully.",
         "Submitting changes to Outlook Tasks...", "Error occurred when updating Outlook Tasks: %s",
         "Update Outlook Tasks information successfully.", "", nullptr},
        {kFirst, kNotes, "Outlook Notes", "Initializing Outlook Note Loader.", "Loading Outlook Notes ...",
         "Failed to load Outlook/Exchange Notes data.", "Load Outlook Notes information successfully.",
         "Submitting changes to Outlook Notes...", "Error occurred when updating Outlook Notes: %s",
         "Update Outlook Notes information successfully.", "", nullptr},
        {kSecond, kContacts, "ACT! Contacts", "Initializing ACT! Conacts Loader.", "Loading ACT! Contacts...",
         "Failed to load ACT! Contacts data.", "Load ACT! Contacts information successfully.",
         "Submitting changes to ACT! Contacts...", "Error occurred when updating ACT! Contacts: %s",
         "Update ACT! Contacts information successfully.", "", refused[0].c_str()},
        {kSecond, kCalendar, "ACT! Calendar", "Initializing ACT! Calendar Loader.", "Loading ACT! Calendar...",
         "Failed to load ACT! Calendar data.", "Load ACT! Calendar information successfully.",
         "Submitting changes to ACT! Calendar...", "Error occurred when updating ACT! Calendar: %s",
         "Update ACT! Calendar information successfully.", "", refused[1].c_str()},
        {kSecond, kTasks, "ACT! Tasks", "Initializing ACT! Todo Loader.", "Loading ACT! Todo Items...",
         "Failed to load ACT! task data.", "Load ACT! Task information successfully.",
         "Submitting changes to ACT! Tasks...", "Error occurred when updating ACT! Tasks: %s", nullptr, "",
         refused[2].c_str()},
        {kSecond, kNotes, "ACT! Notes", "Initializing ACT! Note Loader.", "Loading ACT! Notes...",
         "Failed to load ACT! notes data.", "Load ACT! Notes information successfully.",
         "Submitting changes to ACT! Notes...", "Error occurred when updating ACT! Notes: %s", nullptr, "",
         refused[3].c_str()},
    };
    // Sync All leaves the notes out.
    r.texts.syncAll = {{kContacts, "%d contact records are synchronized."},
                       {kCalendar, "%d calendar event records are synchronized."},
                       {kTasks, "%d task records are synchronized."}};
}

// Describes the main window by object names and captions. The names have to match those set on the
// real controls, since tests such as the demo's look controls up by name.
void Window(ProgramRow& r) {
    qb::test::WindowRow& w = r.window;
    w.caption = "Quellbright for Outlook and ACT!";
    w.pages = {{"tDashboard", true}, {"tAddr", true}, {"tDate", true},
               {"tTask", true},      {"tNote", true}, {"tHistory", true}};
    w.startPage = "tDashboard";
    // Outlook left, ACT! right; only the contact lists have pop-up menus.
    w.controls = {"lvOLAddr", "lvACTAddr", "lvOLTask", "lvACTTask", "lvOLNote", "lvACTNote", "btnFieldMap",
                  "cbGlobalMode", "btnSyncAll", "pmOLAddr", "pmACTAddr"};
    // The task and note lists have no pop-up menus, so these names must not be found in the
    // window; the demo test looks up the same four menus and expects null for each.
    w.absent = {"pmOLTask", "pmACTTask", "pmOLNote", "pmACTNote", "cbAddrUser"};
    // Indexed by the DataType value, so the order must stay that of the enum: contacts, calendar,
    // tasks, notes. A fifth data type would need a fifth code here, or the loop would read past
    // the end.
    const char* codes[4] = {"Addr", "Date", "Task", "Note"};
    // Radio names are put together from the code. For t = 1 the code is "Date", which gives
    // rbtnDateO2A, rbtnDateA2O and rbtnDateSync; that is also the one type whose third caption is
    // "Two-way Synchronization", while the other three say "Synchronize All".
    for (int t = 0; t < kDataTypes; ++t) {
        const std::string c = codes[t];
        w.radios.push_back({static_cast<DataType>(t),
                            {{"rbtn" + c + "O2A", "Outlook to ACT!"},
                             {"rbtn" + c + "A2O", "ACT! to Outlook"},
                             {"rbtn" + c + "Sync", t == kCalendar ? "Two-way Synchronization" : "Synchronize All"}},
                            "rbtn" + c + "O2A"});
    }
    w.dateModeCaption = "Sync Mode:";
    // The first three entries run in the same order as the descriptions of each pass in Texts;
    // "Customized" has no counterpart there.
    w.globalModes = {"Outlook to ACT!", "ACT! to Outlook", "Two-way Synchronization", "Customized"};
    w.menus = {{"&File", "Synchronize ...", "-", "E&xit"},
               {"&View", "Dashboard", "-", "Contact", "Calendar", "Tasks", "Notes", "[-]", "Sync History"},
               {"&Tools", "&Options ...", "-", "&Debug Log Options ...", "Custom Field Mapping ..."},
               {"&Help", "&Content", "&Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}};
    // The program keeps no page: it always opens on the dashboard (and
    // leaves a key it does not know as it was).
    w.startPages = {{"PageIndex=3\r\n", "tDashboard", 3}};
    w.historyIndex = -1;
}

// Each case changes one control in the open dialog and lists the sides that must be read again
// because of it, so a wrong reload can be traced to a single setting. An empty list, as for the
// colours, means that nothing is reloaded. The opportunities case uses click(), which toggles, so
// its effect depends on the box being checked at the start.
void Options(ProgramRow& r) {
    const std::vector<std::pair<DataType, Side>> everyACTSide = {
        {kContacts, kSecond}, {kCalendar, kSecond}, {kTasks, kSecond}, {kNotes, kSecond}};
    // Another login is another database: every ACT! side is read again; the
    // opportunity switches change what the tasks agent exchanges.
    r.options.cases = {
        {"colours only", "",
         [](qb::ui::Form& f) { static_cast<TfmOption&>(f).cbShowColor->SetChecked(false); }, {}},
        {"password", "", [](qb::ui::Form& f) { Login(f).edtPassword->SetText("other"); }, everyACTSide},
        {"database", "", [](qb::ui::Form& f) { Login(f).edtPadName->SetText("/data/b.pad"); }, everyACTSide},
        {"opportunities", "", [](qb::ui::Form& f) { Login(f).cbOpp->click(); }, {{kTasks, kSecond}}},
        {"opportunity notes", "", [](qb::ui::Form& f) { Login(f).cbOppNotes->SetChecked(false); },
         {{kTasks, kSecond}}},
    };
    // The ASSERT leaves the lambda when the login group is missing, so the lines after it may
    // dereference the group freely. The notes box is expected to be enabled because opportunities
    // are on at this point; unchecking them disables it.
    r.options.inspect = [](qb::ui::Form& f) {
        auto& o = static_cast<TfmOption&>(f);
        ASSERT_NE(o.gbACTLogin, nullptr);
        EXPECT_EQ(o.gbACTLogin->edtUser->objectName(), "edtUser");
        EXPECT_EQ(o.gbACTLogin->edtPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(o.cbSubFolder->text(), "Sync Outlook Sub-Folders");
        EXPECT_EQ(o.gbACTLogin->cbOpp->text(), "Sync ACT! Opportunities as Tasks");
        EXPECT_TRUE(o.gbACTLogin->cbOppNotes->isEnabled());
        EXPECT_TRUE(o.rbtnAction[3]->Checked());  // "Do Nothing" for ConfAction 3
    };
    // The first number of each entry follows ConfAction: 1 lets Outlook win, 3 does nothing, and 0
    // keeps asking at each conflict. The demo tests rely on the same values when they store
    // ConfAction=1 to get no conflicts and ConfAction=0 to get the conflict dialog.
    r.options.conflict = {{"rbtnO2A", 1, 1}, {"rbtnA2O", 2, 1}, {"rbtnNothing", 3, 1}, {"rbtnRemind", 0, 0}};
}

void FieldMap(ProgramRow& r) {
    qb::test::FieldMapRow& f = r.fieldMap;
    // One flag is passed for both arguments, so either both pages offer fields or neither does.
    // The arguments are not interchangeable: the ACT! page needs the second to list the Outlook
    // fields, and the Outlook page needs the first to list the ACT! fields. The mixed case, true
    // and false, is the MAPI one and has its own test in main_window_test.cpp.
    f.config = [](bool contacts) { return OlactFieldMapConfig(contacts, contacts); };
    f.heading = "Set Outlook and ACT! Contacts Custom Field Mapping";
    f.line1 = "If the custom field mapping information is not set, the ACT! Contacts custom fields will be sync with "
              "Outlook Contacts";
    // "[Not Set]" and the 75 Outlook fields; "[Not Set]" and the 89 ACT!
    // fields.
    f.pages = {
        {"tACT", "ACT! Contacts Field Mapping",
         "In this sheet, you may choose which Outlook Contacts fields should be mapped to ACT! Contacts user fields.",
         "Outlook Fields ==> ACT! User Fields", "cbACTCustom", "User", "", "", AppSettings.ACTCustomID, 76},
        {"tOL", "Outlook Contacts Field Mapping",
         "In this sheet, you may choose which ACT! Contacts fields should be mapped to Outlook Contacts custom "
         "fields.",
         "ACT! Fields ==> Outlook User-Defined Fields", "cbOLCustom", "Custom", "btnOLLabel",
         "Edit Outlook Contacts Custom Labels", AppSettings.OLCustomID, 90},
    };
    f.labelTitle = "Set Outlook Custom Field Labels";
    f.labelLine1 = "When convert ACT! fields to Outlook Contact user-defined fields, you may specify the label "
                   "information";
    // Only the Outlook page has labels to edit, which is why the ACT! page above leaves its button
    // name and caption empty.
    f.labels = AppSettings.OLCustomLabel;
}

// Fills the part of the row that runs on the built demo data. The settings lambda captures olMode
// by value because it is called after this function has returned; a reference would dangle.
void Demo(ProgramRow& r, int olMode) {
    // The stand-in Outlook automation server is there while the window lives.
    qb::test::UseOutlookServer(r.demo);
    // Passes on the two window hooks as they stand in r.demo at this moment, so UseOutlookServer
    // has to run first. With the order reversed, the program would be set up without the hooks
    // that call puts there.
    r.demo.program = {MakeOlactProfile, MakeOlactSpec, ConnectOlactDialogs, r.demo.mainBefore, r.demo.mainAfter};
    // The demo holds the login; the Outlook mode is the row's.
    r.demo.settings = [olMode] { return "OLMode=" + std::to_string(olMode) + "\r\n"; };
    // These are the two files that hold the records themselves, the same pair that StoreFiles in
    // demo_test.cpp compares before and after a run. The entry below names whole folders instead,
    // as a run may write more than the store file.
    r.demo.stores = [](const qb::demo::DemoLayout& l) { return std::vector<std::string>{l.outlookStore, l.actDatabase}; };
    r.demo.written = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{qb::fs::FolderOf(l.outlookStore), l.documents};
    };
    r.demo.winner = "rbtnO2A";
    // The value is encoded like a real stored password, so the login counts as complete and goes
    // to the agent, which refuses it. A missing login would bring up the program's own message
    // instead of the agent's.
    r.demo.wrongPassword = "ACTPassword=" + Base64EncodeText("not-the-password") + "\r\n";
    // What the agent said, once for the four ACT! loads.
    r.demo.wrongPasswordTold = {"Error: Error occurred: Invalid ACT! user name or password."};
    r.demo.passwordSide = kSecond;
    // Types the demo user's password into the options dialog. A changed password makes all four
    // ACT! sides load again, as the "password" case in Options expects, so this is the way back
    // from the refused login.
    r.demo.rightPassword = [](qb::ui::Form& f) { Login(f).edtPassword->SetText(qb::demo::kDemoACTPassword); };
}

}  // namespace

// Everything a start needs to go ahead without the wizard: the wizard cases in OlactRow show it
// opening when the pad is missing or when the user name or password is not kept. The text ends in
// a line break, so further settings can be appended directly.
std::string OlactLogin() {
    return "PadName=/data/Quellbright.pad\r\nSaveUser=1\r\nUserName=Alex\r\nSavePassword=1\r\nACTPassword=" +
           Base64EncodeText("pw") + "\r\n";
}

// Builds a fresh row on each call: first the program's entry points and start behaviour, then the
// five helpers for the remaining parts. The mode affects only the row's name and the OLMode line
// of the demo settings; a value other than 2 gets the plain name.
ProgramRow OlactRow(int olMode) {
    ProgramRow r;
    r.name = olMode == 2 ? "QBOLACT_MAPI" : "QBOLACT";
    r.profile = MakeOlactProfile;
    r.spec = MakeOlactSpec;
    r.run = RunOlact;
    // The ACT! side is served by the agents.
    r.statusName = [](Side s, DataType t) -> std::string {
        // Indexed by DataType like the codes in Window. The names equal what OlactFakes builds for
        // side 1, "ACT" + "Addr" + "Status.dat" for contacts, and they come back in wizardLoads,
        // so the three places have to change together. The Outlook side gives an empty name.
        const char* names[4] = {"ACTAddrStatus.dat", "ACTDateStatus.dat", "ACTTaskStatus.dat", "ACTNoteStatus.dat"};
        return s == kSecond ? names[t] : "";
    };
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/olact/data/torvane-defaults.ini"};

    // The load entries below have the form that WatchedLoad records: side and kind, a blank, then
    // the wait window's state. The part after the bar is the status file, which is empty for
    // Outlook.
    qb::test::StartRow& s = r.start;
    // Set before the wizard cases, since the first two of them build their settings from it.
    s.login = OlactLogin();
    s.dotNet = true;
    // Outlook is loaded; ACT! is not asked for anything without a login, and
    // that is said once.
    s.firstLoads = {"OLAddr Loading Outlook Contacts...|", "OLDate Loading Outlook Calendar...|",
                    "OLTask Loading Outlook Tasks ...|", "OLNote Loading Outlook Notes ...|"};
    s.firstTold = {qb::forms::kACTLoginMissingText};
    // The flag says whether the wizard opens. The first two cases hold the same complete login and
    // differ only in ShowWizard, so the second proves that the switch alone is enough. The other
    // four switch it off and spoil one part of the login: password not kept, pad missing, user
    // name not kept, and a password sealed for another user.
    s.wizard = {
        {"ShowWizard=0\r\n" + s.login, false},
        {"ShowWizard=1\r\n" + s.login, true},
        // The password is not kept: every start asks for it.
        {"ShowWizard=0\r\nPadName=/a.pad\r\nUserName=Alex\r\nSavePassword=0\r\n", true},
        {"ShowWizard=0\r\nSavePassword=1\r\nACTPassword=" + Base64EncodeText("pw") + "\r\nUserName=Alex\r\n", true},
        {"ShowWizard=0\r\nPadName=/a.pad\r\nSaveUser=0\r\nUserName=Alex\r\nSavePassword=1\r\nACTPassword=" +
             Base64EncodeText("pw") + "\r\n",
         true},
        {"ShowWizard=0\r\nPadName=/a.pad\r\nUserName=Alex\r\nSavePassword=1\r\nACTPassword=" +
             std::string(qb::test::kSealedForAnotherUser) + "\r\n",
         true},
    };
    // Stored before the wizard runs so that the sub-folder box has a known state to show. The step
    // below expects it checked and unchecks it, and wizardStored then expects SubFolder=0, which
    // proves both the reading and the writing.
    s.wizardBefore = "SubFolder=1\r\n";
    // Checks the page before changing it, as the sub-folder check would fail once the box has been
    // cleared. The two ASSERTs come ahead of the first use of the login group and its user field.
    // That field is called edtUserName here, but edtUser in the options dialog.
    s.fillWizard = [](TfmWizard& wiz) {
        EXPECT_EQ(wiz.cbUser, nullptr);
        ASSERT_NE(wiz.gbACTLogin, nullptr);
        ASSERT_NE(wiz.gbACTLogin->edtUser, nullptr);
        EXPECT_EQ(wiz.gbACTLogin->edtUser->objectName(), "edtUserName");
        EXPECT_EQ(wiz.gbACTLogin->edtPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(wiz.gbACTLogin->cbSaveUser->text(), "Save User Name");
        EXPECT_EQ(wiz.gbACTLogin->cbSavePassword->text(), "Save Password");
        EXPECT_EQ(wiz.gbACTLogin->lblPad->Caption(), "What is ACT! PAD?");
        EXPECT_EQ(wiz.cbSyncNote->text(), "Sync Notes");
        // The sub-folder switch shows its setting and keeps the change.
        EXPECT_TRUE(wiz.cbSubFolder->Checked());
        wiz.cbSubFolder->SetChecked(false);
        wiz.gbACTLogin->edtPadName->SetText("/data/Quellbright.pad");
        wiz.gbACTLogin->edtUser->SetText("Alex Morgan");
        wiz.gbACTLogin->edtPassword->SetText("secret");
        wiz.gbACTLogin->cbSavePassword->SetChecked(true);
    };
    // The password line is left out of this list; the typed text and its settings key are given
    // separately in typedSecret and secretKey.
    s.wizardStored = {"PadName=/data/Quellbright.pad", "UserName=Alex Morgan", "SavePassword=1", "SubFolder=0"};
    // The ACT! loads show their agent's status file.
    s.wizardLoads = {"OLAddr Loading Outlook Contacts...|",
                     "ACTAddr Loading ACT! Contacts...|{data}ACTAddrStatus.dat",
                     "OLTask Loading Outlook Tasks ...|",
                     "ACTTask Loading ACT! Todo Items...|{data}ACTTaskStatus.dat",
                     "OLNote Loading Outlook Notes ...|",
                     "ACTNote Loading ACT! Notes...|{data}ACTNoteStatus.dat"};
    // Has to be the same text that fillWizard types into the password field, so change both
    // together.
    s.typedSecret = "secret";
    s.secretKey = "ACTPassword";

    // Each helper fills its own member of the row and reads nothing from the others, so these
    // calls may stand in any order.
    Window(r);
    Texts(r);
    FieldMap(r);
    Options(r);
    Demo(r, olMode);
    return r;
}

// The shared suites get a single row, in object-model mode by default. ProgramDemo is instantiated
// separately below because it takes two rows, and their different names tell the two apart.
QB_PROGRAM_SUITES(Olact, OlactRow());
// The demo in both Outlook modes: the object model and the MAPI agents.
INSTANTIATE_TEST_SUITE_P(Olact, ProgramDemo, ::testing::Values(OlactRow(1), OlactRow(2)), qb::test::RowName);
