// The Palm Desktop / ACT! program's row of the shared per-program suites.
#include <QLineEdit>

#include "QuellbrightPDACT/src/AppSettings.h"
#include "QuellbrightPDACT/src/Pdact.h"
#include "common/forms/ACTSide.h"
#include "common/forms/SetupGroups.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/Base64.h"
#include "common/palm/PalmDataModule.h"
#include "platform/win/files.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;
using qb::test::Control;
using qb::test::ProgramRow;

namespace {

// Describes the Palm Desktop and ACT! program as one ProgramRow, the data that the shared suites
// compare the running program with. PdactRow makes the row and fills its start part, then Window,
// Texts, Options and Demo each fill the part of their own name. Throughout, kFirst is Palm Desktop
// and kSecond is ACT!. The row is built anew on each call and handed out by value, so whatever it
// points to must outlive these functions. Controls are found by their object names, which
// therefore have to match the forms exactly.
void SetText(qb::ui::Form& f, const char* edit, const char* text) { Control<qb::ui::Edit>(&f, edit)->SetText(text); }
// Sets the box to a given state and does not toggle it, so the outcome does not depend on the
// settings the form was opened with.
void Tick(qb::ui::Form& f, const char* box, bool on) { Control<qb::ui::CheckBox>(&f, box)->SetChecked(on); }

// Only contacts and tasks have a pass here; the calendar appears in the table of sides alone.
void Texts(ProgramRow& r) {
    // Each pass gives its log format first, then the texts for Palm to ACT!, ACT! to Palm and
    // two-way, and then the texts for an empty selection on either side. The %d and %s places must
    // stay as they are, since they take the mode, the silent flag and the record count.
    r.texts.passes = {
        {kContacts, "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Palm Desktop to ACT!.",
          "Transfer contact information from ACT! to Palm Desktop.",
          "Perform two way contact synchronization between Palm Desktop and ACT!."},
         {"No Palm Desktop contact record is selected. \r\n\r\nPlease select the records that you want to update to "
          "ACT!.",
          "No ACT! contact record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
          "Desktop."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.", false, nullptr},
        {kTasks, "Start task synchronization, mode=%d, silent=%s",
         {"Transfer task information from Palm Desktop to ACT!.", "Transfer task information from ACT! to Palm Desktop.",
          "Perform two way task synchronization between Palm Desktop and ACT!."},
         {"No Palm Desktop task record is selected. \r\n\r\nPlease select the records that you want to update to "
          "ACT!.",
          "No ACT! task record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
          "Desktop."},
         "No task information records found. Synchronization abort.",
         "Task information synchronized successfully. %d records updated.", false, nullptr},
    };
    // A pass refuses to write into an ACT! side that did not load, and says
    // how it is loaded again.
    const std::string again = " could not be loaded, so nothing is written into it. Load it again (restart the "
                              "program or enter the ACT! login again in Tools > Options) and synchronize once it has "
                              "loaded.";
    // Static because the table of sides below is given c_str() pointers into these strings, and
    // the row is used long after this function returns. With a local array those pointers would
    // dangle.
    static const std::string refused[3] = {"ACT! Contacts" + again, "ACT! Calendar" + again, "ACT! Tasks" + again};
    // Palm Desktop says its own failed loads; its saves are checked and said.
    r.texts.sides = {
        {kFirst, kContacts, "Palm Desktop Contacts", "Initializing Palm Desktop Conacts Loader.",
         "Loading Palm Desktop Contacts...", "", nullptr, "", "", nullptr, "Failed to save Palm Desktop Contacts.",
         nullptr},
        {kFirst, kCalendar, "Palm Desktop Calendar", "Initializing Palm Desktop Calendar Loader.",
         "Loading Palm Desktop Calendar...", "", nullptr, "", "", nullptr, "Failed to save Palm Desktop Calendar.",
         nullptr},
        {kFirst, kTasks, "Palm Desktop Tasks", "Initializing Palm Desktop Task Loader.", "Loading Palm Desktop Tasks...",
         "", nullptr, "", "", nullptr, "Failed to save Palm Desktop Tasks.", nullptr},
        {kSecond, kContacts, "ACT! Contacts", "Initializing ACT! Conacts Loader.", "Loading ACT! Contacts...",
         "Failed to load ACT! Contacts data.", nullptr, "Submitting changes to ACT! Contacts...",
         "Error occurred when updating ACT! Contacts: %s", nullptr, "", refused[0].c_str()},
        {kSecond, kCalendar, "ACT! Calendar", "Initializing ACT! Calendar Loader.", "Loading ACT! Calendar...",
         "Failed to load ACT! Calendar data.", nullptr, "Submitting changes to ACT! Calendar...",
         "Error occurred when updating ACT! Calendar: %s", nullptr, "", refused[1].c_str()},
        {kSecond, kTasks, "ACT! Tasks", "Initializing ACT! Todo Loader.", "Loading ACT! Todo and Opportunities...",
         "Failed to load ACT! task data.", nullptr, "Submitting changes to ACT! Tasks...",
         "Error occurred when updating ACT! Tasks: %s", nullptr, "", refused[2].c_str()},
    };
    // No Sync All.
    r.texts.syncAll = {};
}

// Lists what the main window must show and what it must not. Names in the absent list are as
// binding as those in the controls list.
void Window(ProgramRow& r) {
    qb::test::WindowRow& w = r.window;
    w.caption = "Quellbright for ACT! and Palm Desktop ";
    // The classic window: no dashboard; the notes page never shows.
    w.pages = {{"tAddr", true}, {"tDate", true}, {"tTask", true}, {"tNote", false}, {"tHistory", true}};
    w.startPage = "tAddr";
    // Palm Desktop left, ACT! right; the contact and task lists have pop-up
    // menus.
    w.controls = {"lvPDAddr", "lvACTAddr", "lvPDTask", "lvACTTask", "pmPDAddr", "pmACTAddr", "pmPDTask",
                  "pmACTTask", "cbAddrUser", "cbDateUser", "cbTaskUser", "pPDDate", "pACTDate", "btnAddrACTAll",
                  "btnAddrACTDiff", "btnAddrACTClear", "btnSyncWeek"};
    // These belong to a dashboard, to Sync All and to field mapping. The empty syncAll texts above
    // go with the missing button.
    w.absent = {"tDashboard", "cbGlobalMode", "btnSyncAll", "btnFieldMap", "miToolFieldMapping"};
    // The two arrays run in parallel: a code is the part of the control names that stands for the
    // data type at the same index. A change in the order of one needs the same change in the
    // other.
    const char* codes[3] = {"Addr", "Date", "Task"};
    const DataType types[3] = {kContacts, kCalendar, kTasks};
    for (int i = 0; i < 3; ++i) {
        const std::string c = codes[i];
        // For i = 0 this gives rbtnAddrP2A, rbtnAddrA2P and rbtnAddrSync, tied to kContacts.
        w.radios.push_back({types[i],
                            {{"rbtn" + c + "P2A", "Palm Desktop to ACT!"},
                             {"rbtn" + c + "A2P", "ACT! to Palm Desktop"},
                             {"rbtn" + c + "Sync", "Synchronize All"}},
                            "rbtn" + c + "P2A"});
    }
    w.dateModeCaption = "Sync Mode:";
    // The first text of each list is the menu's own caption and the rest are its entries in order,
    // with "-" for a separator line. An ampersand marks the access key.
    w.menus = {{"&File", "Synchronize ...", "-", "E&xit"},
               {"&View", "Contact", "Calendar", "Tasks", "[Notes]", "[-]", "Sync History"},
               {"&Tools", "&Options ...", "-", "&Debug Log Options ..."},
               {"&Help", "&Content", "&Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}};
    // The program keeps no page: it always opens on the contacts (and
    // leaves a key it does not know as it was).
    w.startPages = {{"PageIndex=2\r\n", "tAddr", 2}};
    w.historyIndex = -1;
}

// A case holds a name, the settings it starts from, an edit made in the dialog, and the loads that
// must follow in that order. An empty list means that the edit must not cause any load.
void Options(ProgramRow& r) {
    // Changing the Palm contacts file reads both sides again, not only the Palm one.
    const std::vector<std::pair<DataType, Side>> contacts = {{kContacts, kFirst}, {kContacts, kSecond}};
    // Another ACT! login: contacts and calendar are read again, Palm Desktop
    // first, and the ACT! tasks with them (they would be written into
    // another database than the one they were read from).
    const std::vector<std::pair<DataType, Side>> login = {
        {kContacts, kFirst}, {kContacts, kSecond}, {kCalendar, kFirst}, {kCalendar, kSecond}, {kTasks, kSecond}};
    // Starting from empty settings, a case changes one thing, so the loads that follow can be put
    // down to it. The unticking case needs a file in its settings first, or there would be nothing
    // to undo.
    r.options.cases = {
        {"colours only", "", [](qb::ui::Form& f) { Tick(f, "cbShowColor", false); }, {}},
        {"the contacts file", "",
         [](qb::ui::Form& f) {
             // Box and path are set together, as the next case has them in its settings under
             // UseAddrFile and AddrFileName.
             Tick(f, "cbAddrFile", true);
             SetText(f, "edtAddrFile", "/nowhere/address.dat");
         },
         contacts},
        // The store is another one again.
        {"the contacts file unticked", "UseAddrFile=1\r\nAddrFileName=/nowhere/address.dat\r\n",
         [](qb::ui::Form& f) { Tick(f, "cbAddrFile", false); }, contacts},
        {"the ACT! user", "", [](qb::ui::Form& f) { SetText(f, "edtUser", "Sam"); }, login},
        {"the ACT! password", "", [](qb::ui::Form& f) { SetText(f, "edtPassword", "other"); }, login},
        {"the opportunities", "", [](qb::ui::Form& f) { Control<qb::ui::CheckBox>(&f, "cbOpp")->click(); }, {}},
    };
    // Checks the dialog as it opens. A failed ASSERT leaves only this lambda, which is enough to
    // keep the null pointers below from being used.
    r.options.inspect = [](qb::ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Quellbright Options ...");
        // The lblPad hint is left out of this dialog but is present in the wizard, where
        // fillWizard expects it.
        for (const char* none : {"cbSubFolder", "cbCatMapping", "cbCustom", "lblPad"})
            EXPECT_FALSE(qb::test::HasControl(&f, none)) << none;
        // The same group class serves this dialog and the wizard with different settings: here the
        // user field is named edtUser and the opportunity boxes exist, while in the wizard it is
        // edtUserName and cbOpp is null.
        auto* act = f.findChild<qb::forms::ACTLoginGroup*>();
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(act->title().toStdString(), " ACT! Sync Information ");
        EXPECT_EQ(act->edtUser->objectName(), "edtUser");
        EXPECT_EQ(act->edtPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(act->cbOpp->text().toStdString(), "Sync Opportunities");
        EXPECT_EQ(act->cbOppNotes->text().toStdString(), "Sync Opportunity fields to Task Notes");
        // The Palm Desktop files open on the contacts, the only tab that
        // takes input.
        auto* files = Control<qb::ui::PageControl>(&f, "pcMain");
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->ActivePage()->objectName(), "tAddr");
        for (const char* tab : {"tDate", "tTodo", "tMemo"}) EXPECT_FALSE(Control<QWidget>(&f, tab)->isEnabled()) << tab;
        EXPECT_TRUE(Control<QWidget>(&f, "cbAddrSwap")->isEnabled());
        EXPECT_TRUE(Control<qb::ui::RadioButton>(&f, "rbtnNothing")->Checked());  // ConfAction 3
    };
    // The first number is the ConfAction value stored for the button. rbtnNothing has 3, which
    // agrees with the button found checked above.
    r.options.conflict = {{"rbtnP2A", 1, 1}, {"rbtnA2P", 2, 1}, {"rbtnRemind", 0, 0}, {"rbtnNothing", 3, 1}};
}

// Sets up the run against demo stores, including a start with a wrong ACT! password that is then
// put right in the options dialog.
void Demo(ProgramRow& r) {
    // The Palm Desktop data module lives as long as the window.
    auto dataModule = std::make_shared<std::unique_ptr<TdmMain>>();
    // Both lambdas hold the same shared pointer, so the one that makes the data module and the one
    // that destroys it act on a single TdmMain. A unique_ptr captured directly could not be copied
    // along with the row.
    r.demo.program = {MakePdactProfile, MakePdactSpec, ConnectPdactDialogs,
                      [dataModule] { *dataModule = std::make_unique<TdmMain>(); },
                      [dataModule] { dataModule->reset(); }};
    r.demo.stores = [](const qb::demo::DemoLayout& l) {
        std::vector<std::string> files;
        // Three Palm databases and no memo one, in keeping with the notes page that never shows.
        // The ACT! side adds a single database for all its data.
        for (const char* name : {"address/Address.mdb", "datebook/DateBook.mdb", "todo/Todolist.mdb"})
            files.push_back(qb::fs::Join(l.palmUserFolder, name));
        files.push_back(l.actDatabase);
        return files;
    };
    r.demo.written = [](const qb::demo::DemoLayout& l) { return std::vector<std::string>{l.palmDesktop, l.documents}; };
    // A button from the conflict table in Options, where it stands for ConfAction 1.
    r.demo.winner = "rbtnP2A";
    // The setting holds the password as Base64, so a wrong password must be encoded too. It is
    // then decoded normally and turned down by the ACT! login, which gives the message below.
    r.demo.wrongPassword = "ACTPassword=" + Base64EncodeText("not-the-password") + "\r\n";
    // What the agent said, once however many ACT! loads meet it.
    r.demo.wrongPasswordTold = {"Error: Error occurred: Invalid ACT! user name or password."};
    r.demo.passwordSide = kSecond;
    // Typed into the same edtPassword field as in the password case of Options, where a change
    // makes the ACT! data load again.
    r.demo.rightPassword = [](qb::ui::Form& f) { SetText(f, "edtPassword", qb::demo::kDemoACTPassword); };
}

}  // namespace

// Settings text with a complete login: pad, user name and password, with both save flags on. It
// stands outside the unnamed namespace, so other test sources can link to it.
std::string PdactLogin() {
    return "PadName=/data/Quellbright.pad\r\nSaveUser=1\r\nUserName=Alex\r\nSavePassword=1\r\nACTPassword=" +
           Base64EncodeText("pw") + "\r\n";
}

// Parts of the start data build on earlier ones, so the order of the assignments below matters.
ProgramRow PdactRow() {
    ProgramRow r;
    r.name = "QBPDACT";
    r.profile = MakePdactProfile;
    r.spec = MakePdactSpec;
    r.run = RunPdact;
    // The ACT! side is served by the agents.
    r.statusName = [](Side s, DataType t) -> std::string {
        // The data type is used directly as the index, so this order must follow the DataType
        // values: contacts, calendar, tasks, notes.
        const char* names[4] = {"ACTAddrStatus.dat", "ACTDateStatus.dat", "ACTTaskStatus.dat", "ACTNoteStatus.dat"};
        // Palm Desktop has no status file and gets an empty name. In wizardLoads its lines
        // accordingly end at the bar, while those of ACT! go on with a file name.
        return s == kSecond ? names[t] : "";
    };
    // The row points at the program's one AppSettings object and not at a copy, so a suite that
    // loads or edits settings through it changes what the program itself sees.
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/pdact/data/torvane-defaults.ini"};

    // A reference into the row, so the assignments below fill r itself.
    qb::test::StartRow& s = r.start;
    s.login = PdactLogin();
    s.dotNet = true;
    // No Palm Desktop on this machine: that is all the window says when it
    // is made.
    s.machineSays = {"Can not find any Palm users in your desktop environment."};
    // Palm Desktop is loaded; ACT! is not asked for anything without a
    // login, and that is said once.
    s.firstLoads = {"PDAddr Loading Palm Desktop Contacts...|", "PDDate Loading Palm Desktop Calendar...|",
                    "PDTask Loading Palm Desktop Tasks...|"};
    // Takes the first text of machineSays, which must therefore be set before this line.
    s.firstTold = {s.machineSays[0], qb::forms::kACTLoginMissingText};
    // Leaves out the pad and the user name, so that the cases below can add one of them and show
    // that the other is required.
    const std::string password = "SavePassword=1\r\nACTPassword=" + Base64EncodeText("pw") + "\r\n";
    // Each case gives the settings and whether the wizard must appear. ShowWizard=1 always brings
    // it up; with 0 it still appears if the pad, the user name or a readable password is missing.
    // The last case has a password, but one sealed for another user, which cannot be read here and
    // counts as missing.
    s.wizard = {
        {"ShowWizard=0\r\n" + s.login, false},
        {"ShowWizard=1\r\n" + s.login, true},
        // The password is not kept: every start asks for it.
        {"ShowWizard=0\r\nPadName=/a.pad\r\nUserName=Alex\r\nSavePassword=0\r\n", true},
        {"ShowWizard=0\r\nUserName=Alex\r\n" + password, true},
        {"ShowWizard=0\r\nPadName=/a.pad\r\n" + password, true},
        // The user name is read whatever SaveUser says.
        {"ShowWizard=0\r\nPadName=/a.pad\r\nSaveUser=0\r\nUserName=Alex\r\n" + password, false},
        {"ShowWizard=0\r\nPadName=/a.pad\r\nUserName=Alex\r\nSavePassword=1\r\nACTPassword=" +
             std::string(qb::test::kSealedForAnotherUser) + "\r\n",
         true},
    };
    // Checks the wizard's login page first and then fills it in. If the group is not found, the
    // ASSERT returns before anything is typed.
    s.fillWizard = [](TfmWizard& wiz) {
        EXPECT_EQ(wiz.Caption(), "Quellbright Wizard");
        EXPECT_FALSE(qb::test::HasControl(&wiz, "btnDebug"));
        EXPECT_TRUE(qb::test::HasControl(&wiz, "lblPDVer"));
        auto* act = wiz.findChild<qb::forms::ACTLoginGroup*>();
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(act->title().toStdString(), " ACT! Login Information ");
        EXPECT_EQ(act->edtUser->objectName(), "edtUserName");
        EXPECT_EQ(act->edtPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(act->cbSaveUser->text().toStdString(), "Save User Name");
        EXPECT_EQ(act->cbSavePassword->text().toStdString(), "Save Password");
        ASSERT_NE(act->lblPad, nullptr);
        EXPECT_EQ(act->lblPad->Caption(), "What is ACT! PAD?");
        // The wizard's group is made without the opportunity boxes, so the pointer is null and
        // must not be used here.
        EXPECT_EQ(act->cbOpp, nullptr);
        act->edtPadName->SetText("/data/Quellbright.pad");
        act->edtUser->SetText("Alex Morgan");
        act->edtPassword->SetText("secret");
        // Without this tick the password would not be kept, and SavePassword=1 could not be among
        // the stored lines below.
        act->cbSavePassword->SetChecked(true);
    };
    // These lines repeat the pad and user name typed in fillWizard, so a change there must be made
    // here too.
    s.wizardStored = {"PadName=/data/Quellbright.pad", "UserName=Alex Morgan", "SavePassword=1"};
    // Each data type: Palm Desktop, then ACT! with its agent's status file.
    s.wizardLoads = {"PDAddr Loading Palm Desktop Contacts...|",
                     "ACTAddr Loading ACT! Contacts...|{data}ACTAddrStatus.dat",
                     "PDDate Loading Palm Desktop Calendar...|",
                     "ACTDate Loading ACT! Calendar...|{data}ACTDateStatus.dat",
                     "PDTask Loading Palm Desktop Tasks...|",
                     "ACTTask Loading ACT! Todo and Opportunities...|{data}ACTTaskStatus.dat"};
    // Must equal the password typed in fillWizard; secretKey names the setting it belongs to.
    s.typedSecret = "secret";
    s.secretKey = "ACTPassword";

    // These four write to separate parts of the row and read nothing from each other, so their
    // order is free.
    Window(r);
    Texts(r);
    Options(r);
    Demo(r);
    return r;
}

QB_PROGRAM_SUITES(Pdact, PdactRow());
// Calls PdactRow a second time, so the demo suite gets a row with a data module holder of its own.
// The static texts are the only strings it shares with the row above.
INSTANTIATE_TEST_SUITE_P(Pdact, ProgramDemo, ::testing::Values(PdactRow()), qb::test::RowName);
