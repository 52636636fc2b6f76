// The Google / Palm Desktop program's row of the shared per-program suites.
#include <QLineEdit>

#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/Base64.h"
#include "common/palm/PalmDataModule.h"
#include "platform/win/files.h"
#include "tests/ggpd/GgpdRow.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;
using qb::test::ProgramRow;
using qb::test::SetEditText;

namespace {

// The three mode texts of a pass stand in the order of the stored sync modes: 1 is Google to Palm
// Desktop, 2 the reverse and 3 two-way. This is not the order of the radio buttons in Window(),
// where Palm Desktop to Google comes first.
void Texts(ProgramRow& r) {
    r.texts.passes = {
        {kContacts, "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Google to Palm Desktop.",
          "Transfer contact information from Palm Desktop to Google.",
          "Perform two way contact synchronization between Palm Desktop and Google."},
         {"No Google contact record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
          "Desktop.",
          "No Palm Desktop contact record is selected. \r\n\r\nPlease select the records that you want to update to "
          "Google."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.", false,
         "Contacts synchronization completed. Result = %s"},
        {kCalendar, "Start calendar synchronization, mode=%d, silent=%s",
         {"Transfer calendar information from Google to Palm Desktop.",
          "Transfer calendar information from Palm Desktop to Google.",
          "Perform two way calendar synchronization between Palm Desktop and Google."},
         {nullptr, nullptr},  // the silent calendar pass says nothing of an empty selection
         nullptr, "", false, "Calendar synchronization completed. Result = %s"},
    };
    // kFirst is Google and kSecond Palm Desktop throughout this row. The Google entries carry
    // texts for loading, submitting and their failures. The Palm Desktop entries leave those empty
    // and end with a text for a failed save instead.
    r.texts.sides = {
        {kFirst, kContacts, "Google Contacts", "Initializing Google Conacts Loader.", "Loading Google Contacts...",
         "Failed to load Google Contacts data.", "Load Google Contacts information successfully.",
         "Submitting changes to Google Contacts...", "Error occurred when updating Google Contacts: %s",
         "Update Google Contacts information successfully.", "", nullptr},
        {kFirst, kCalendar, "Google Calendar", "Initializing Google Calendar Loader.", "Loading Google Calendar...",
         "Failed to load Google Calendar data.", "Load Google Calendar information successfully.",
         "Submitting changes to Google Calendar...", "Error occurred when updating Google Calendar: %s",
         "Update Google Calendar information successfully.", "", nullptr},
        {kSecond, kContacts, "Palm Desktop Contacts", "Initializing Palm Desktop Conacts Loader.",
         "Loading Palm Desktop Contacts...", "", "", "", "", "", "Failed to save Palm Desktop Contacts.", nullptr},
        {kSecond, kCalendar, "Palm Desktop Calendar", "Initializing Palm Desktop Calendar Loader.",
         "Loading Palm Desktop Calendar...", "", "", "", "", "", "Failed to save Palm Desktop Calendar.", nullptr},
    };
    // Each %d takes the record count of its own data type. In the window test the two lines come
    // out joined in one message, contacts first, with 3 and 0 filled in.
    r.texts.syncAll = {{kContacts, "%d contact records are synchronized."},
                       {kCalendar, "%d calendar event records are synchronized."}};
}

void Window(ProgramRow& r) {
    qb::test::WindowRow& w = r.window;
    w.caption = "Quellbright for Google and Palm Desktop";
    // Tasks and notes are not synchronised here.
    w.pages = {{"tDashboard", true}, {"tAddr", true}, {"tDate", true},
               {"tTask", false},     {"tNote", false}, {"tHistory", true}};
    w.startPage = "tDashboard";
    // Palm Desktop left, Google right.
    w.controls = {"lvPDAddr", "lvGGAddr", "cbGCal", "btnFieldMapping", "pmPDAddr", "pmGGAddr", "cbGlobalMode",
                  "btnSyncAll"};
    // The button order is Palm Desktop to Google, Google to Palm Desktop, both ways. The third
    // caption differs between the two types, "Synchronize All" against "Two-way Synchronization",
    // so the lists cannot share one set of captions.
    w.radios = {{kContacts,
                 {{"rbtnAddrP2G", "Palm Desktop to Google"},
                  {"rbtnAddrG2P", "Google to Palm Desktop"},
                  {"rbtnAddrSync", "Synchronize All"}},
                 "rbtnAddrP2G"},
                {kCalendar,
                 {{"rbtnDateP2G", "Palm Desktop to Google"},
                  {"rbtnDateG2P", "Google to Palm Desktop"},
                  {"rbtnDateSync", "Two-way Synchronization"}},
                 "rbtnDateP2G"}};
    w.dateModeCaption = "Choose Sync Mode:";
    // The first three entries follow the radio order, not the numbers of the stored modes. Index 1
    // gives mode 1 to contacts and calendar alike, as the window test checks.
    w.globalModes = {"Palm Desktop to Google", "Google to Palm Desktop", "Two-way Synchronization", "Customized"};
    // Each list starts with the menu's own title, and "-" marks a separator. The bracketed entries
    // belong to the two pages that are marked false above.
    w.menus = {{"&File", "Synchronize ...", "-", "E&xit"},
               {"&View", "Dashboard", "-", "Contact", "Calendar", "[Tasks]", "[Notes]", "Sync History"},
               {"&Tools", "&Options ...", "-", "&Debug Log Option ...", "&Contacts Field Mapping"},
               {"&Help", "&Content", "Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}};
    // The stored page counts the program's own pages: the history is 3.
    w.startPages = {
        {"PageIndex=1\r\n", "tAddr", 1},
        {"PageIndex=2\r\n", "tDate", 2},
        {"PageIndex=3\r\n", "tHistory", 3},
        {"PageIndex=4\r\n", "tDashboard", 4},
        {"PageIndex=5\r\n", "tDashboard", 5},
        {"PageIndex=3\r\nShowHistory=0\r\n", "tDashboard", 3},
        {"PageIndex=2\r\nShowHistory=0\r\n", "tDate", 2},
    };
    // This is the same 3 that opens tHistory in the list above. A stored 4 or 5 lies past it and
    // opens the dashboard, and so does 3 itself once ShowHistory=0. The stored number is still
    // expected unchanged in those cases.
    w.historyIndex = 3;
}

// A case pairs a step that edits the options dialog with the loads it must cause. An empty list
// means that the edit may not trigger any load.
void Options(ProgramRow& r) {
    // A Palm Desktop file or the Google login: both sides of the data type
    // are read again.
    r.options.cases = {
        {"nothing", "", nullptr, {}},
        {"the contacts file", "",
         [](qb::ui::Form& f) {
             qb::test::Control<qb::ui::CheckBox>(&f, "cbAddrFile")->SetChecked(true);
             SetEditText(&f, "edtAddrFile", "/nowhere/address.dat");
         },
         {{kContacts, kFirst}, {kContacts, kSecond}}},
        {"the tasks file", "",
         [](qb::ui::Form& f) {
             // The tasks file can be edited in the dialog, but this program has no tasks pass. The
             // list of loads therefore stays empty, unlike that of the contacts file above.
             qb::test::Control<qb::ui::CheckBox>(&f, "cbTodoFile")->SetChecked(true);
             SetEditText(&f, "edtTodoFile", "/nowhere/todo.dat");
         },
         {}},
        {"the e-mail", "", [](qb::ui::Form& f) { SetEditText(&f, "edtEmail", "sam@example.com"); },
         {{kContacts, kFirst}, {kContacts, kSecond}, {kCalendar, kFirst}, {kCalendar, kSecond}}},
        {"the password", "", [](qb::ui::Form& f) { SetEditText(&f, "edtPassword", "another"); },
         {{kContacts, kFirst}, {kContacts, kSecond}, {kCalendar, kFirst}, {kCalendar, kSecond}}},
    };
    // Runs on the open dialog and checks two things: controls that this program must not offer are
    // absent, and the password field hides what is typed.
    r.options.inspect = [](qb::ui::Form& f) {
        for (const char* none : {"cbSubFolder", "cbCatMapping", "cbCustom"})
            EXPECT_FALSE(qb::test::HasControl(&f, none)) << none;
        EXPECT_EQ(qb::test::Control<qb::ui::Edit>(&f, "edtPassword")->echoMode(), QLineEdit::Password);
    };
    // The first number is the ConfAction value that belongs to the button. 0 asks at each
    // conflict, 2 lets Palm Desktop win and 1 lets Google win. 3 leaves conflicts alone, and the
    // window test also finds 3 after a cancelled conflict dialog.
    r.options.conflict = {{"rbtnRemind", 0, 0}, {"rbtnP2G", 2, 1}, {"rbtnG2P", 1, 1}, {"rbtnNothing", 3, 1}};
}

// The last number of a page is the length of its choice list, with the "[Not Set]" entry included:
// 91 + 1 = 92 and 54 + 1 = 55. A field added on one side changes the number on the other side's
// page.
void FieldMap(ProgramRow& r) {
    qb::test::FieldMapRow& f = r.fieldMap;
    f.config = GgpdFieldMapConfig;
    f.heading = "Set Palm Desktop and Google Contacts Custom Field Mapping";
    f.line1 = "If the custom field mapping information is not set, the Palm Desktop Contacts custom fields will be "
              "sync with Google Contacts";
    // "[Not Set]" and the 91 Google fields; "[Not Set]" and the 54 Palm
    // Desktop fields.
    f.pages = {
        {"tPD", "Palm Desktop Contacts Field Mapping",
         "In this sheet, you may choose which Google Contacts fields should be mapped to Palm Desktop Contacts "
         "custom fields.",
         "Google Contact Fields ==> Palm Desktop Custom Fields", "cbPDCustom", "Custom", "", "",
         AppSettings.PDCustomID, 92},
        {"tGG", "Google Contacts Field Mapping",
         "In this sheet, you may choose which Palm Desktop Contacts fields should be mapped to Google Contacts "
         "custom fields.",
         "Palm Desktop Fields ==> Google Contact Custom Fields", "cbGGCustom", "Custom", "btnGGLabel",
         "Edit Google Contacts Custom Labels", AppSettings.GGCustomID, 55},
    };
    // Only the Google page has a label button, btnGGLabel, so there is one label dialog to
    // describe. The Palm Desktop page leaves its button name and caption empty.
    f.labelTitle = "Set Google Custom Field Labels";
    f.labelLine1 = "When convert Palm Desktop fields to Google Contact custom fields, you may specify the label "
                   "information";
    f.labels = AppSettings.GGCustomLabel;
    f.appliedOnCancel = true;
}

void Demo(ProgramRow& r) {
    // The Palm Desktop data module lives as long as the window.
    auto dataModule = std::make_shared<std::unique_ptr<TdmMain>>();
    // Both lambdas hold a copy of the same shared pointer, so the second destroys the module that
    // the first created, even after Demo() has returned. Capturing a local by reference would
    // leave them dangling.
    r.demo.program = {MakeGgpdProfile, MakeGgpdSpec, ConnectGgpdDialogs,
                      [dataModule] { *dataModule = std::make_unique<TdmMain>(); },
                      [dataModule] { dataModule->reset(); }};
    // The paths are worked out from the layout handed in at the call, because the row is built
    // before any demo folder is known to it.
    r.demo.stores = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{qb::fs::Join(l.palmUserFolder, "address/Address.mdb"),
                                        qb::fs::Join(l.palmUserFolder, "datebook/DateBook.mdb"), l.googleStore};
    };
    r.demo.written = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{l.palmDesktop, qb::fs::FolderOf(l.googleStore)};
    };
    r.demo.winner = "rbtnP2G";
    // The text is encoded just as GgpdLogin() encodes a saved password. It can therefore be read
    // back from the settings, and the refusal has to come from the login itself.
    r.demo.wrongPassword = "GGPassword=" + Base64EncodeText("not the password") + "\r\n";
    // The agent's text, never the password, once for both loaders.
    r.demo.wrongPasswordTold = {"Error: Error occurred: Invalid Google account or password."};
    r.demo.passwordSide = kFirst;
    r.demo.rightPassword = [](qb::ui::Form& f) { SetEditText(&f, "edtPassword", qb::demo::kDemoGooglePassword); };
}

}  // namespace

// Gives the settings lines of a complete, remembered login. The text ends with a line break, so
// further lines can follow it, and it can itself be appended to another line.
std::string GgpdLogin() {
    return "SaveEmail=1\r\nGGEmail=alex@example.com\r\nSavePassword=1\r\nGGPassword=" + Base64EncodeText("pw") + "\r\n";
}

// Builds a new row at each call. The common parts and the start-up expectations are filled here,
// the larger sections by the helpers above.
ProgramRow GgpdRow() {
    ProgramRow r;
    r.name = "QBGGPD";
    r.profile = MakeGgpdProfile;
    r.spec = MakeGgpdSpec;
    r.run = RunGgpd;
    // The Google side is served by the agents.
    r.statusName = [](Side s, DataType t) -> std::string {
        // Palm Desktop has no status file and gets an empty name. On the Google side everything
        // other than contacts gets the calendar's name.
        return s == kFirst ? (t == kContacts ? "GAddrStatus.dat" : "GDateStatus.dat") : "";
    };
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/ggpd/data/torvane-defaults.ini"};

    qb::test::StartRow& s = r.start;
    // Has to be set before s.wizard, because the first two cases there append it. Without it the
    // first case would have no stored login, and the wizard could not be expected to stay closed.
    s.login = GgpdLogin();
    s.dotNet = true;
    // No Palm Desktop on this machine: that is all the start-up says.
    s.machineSays = {"Can not find any Palm users in your desktop environment."};
    // Contacts, then the calendar; Palm Desktop first, Google with its
    // agent's status file.
    s.firstLoads = {"PDAddr Loading Palm Desktop Contacts...|", "GGAddr Loading Google Contacts...|{data}GAddrStatus.dat",
                    "PDDate Loading Palm Desktop Calendar...|", "GGDate Loading Google Calendar...|{data}GDateStatus.dat"};
    s.firstTold = s.machineSays;
    // The flag tells whether the wizard opens. It stays closed only in the first case, where
    // ShowWizard is 0 and both e-mail and password are stored. Any missing part of the login
    // brings it back in spite of ShowWizard=0.
    s.wizard = {
        {"ShowWizard=0\r\n" + s.login, false},
        {"ShowWizard=1\r\n" + s.login, true},
        // The password is not kept: every start asks for it.
        {"ShowWizard=0\r\nSaveEmail=1\r\nGGEmail=alex@example.com\r\nSavePassword=0\r\n", true},
        {"ShowWizard=0\r\nSavePassword=1\r\nGGPassword=" + Base64EncodeText("pw") + "\r\nGGEmail=\r\n", true},
        // A stored password that does not open.
        {"ShowWizard=0\r\nGGEmail=alex@example.com\r\nSavePassword=1\r\nGGPassword=" +
             std::string(qb::test::kSealedForAnotherUser) + "\r\n",
         true},
    };
    // Checks the wizard's controls first and then types a login, as a user would. The three null
    // members are parts that this program's wizard does not have.
    s.fillWizard = [](TfmWizard& wiz) {
        EXPECT_EQ(wiz.lblOLVer, nullptr);
        EXPECT_EQ(wiz.cbSyncTask, nullptr);
        EXPECT_EQ(wiz.cbSyncNote, nullptr);
        auto* email = qb::test::Control<qb::ui::Edit>(&wiz, "edtEmail");
        auto* password = qb::test::Control<qb::ui::Edit>(&wiz, "edtPassword");
        // A failed ASSERT leaves the lambda here, before the pointers are used below.
        ASSERT_TRUE(email && password);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSaveEmail")->text(), "Remember E-mail address");
        EXPECT_EQ(qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSavePassword")->text(), "Remember Password");
        email->SetText("alex@example.com");
        password->SetText("secret");
        // The password is kept only on request, and s.wizardStored expects SavePassword=1 from
        // this tick. The e-mail box is not touched, yet the address is expected to be stored.
        qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSavePassword")->SetChecked(true);
    };
    s.wizardStored = {"GGEmail=alex@example.com", "SavePassword=1"};
    s.wizardLoads = {"PDAddr Loading Palm Desktop Contacts...|", "GGAddr Loading Google Contacts...|{data}GAddrStatus.dat"};
    // Has to be the text that fillWizard types into edtPassword. The key after it is the settings
    // entry that holds the password.
    s.typedSecret = "secret";
    s.secretKey = "GGPassword";

    // Each helper writes only its own section of the row, so their order does not matter.
    Window(r);
    Texts(r);
    FieldMap(r);
    Options(r);
    Demo(r);
    return r;
}

QB_PROGRAM_SUITES(Ggpd, GgpdRow());
// ProgramDemo gets its own instantiation beside the macro. It calls GgpdRow() again, so the demo
// works on a separate row with its own holder for the data module.
INSTANTIATE_TEST_SUITE_P(Ggpd, ProgramDemo, ::testing::Values(GgpdRow()), qb::test::RowName);
