// The Outlook / Google program's row of the shared per-program suites.
#include <QLineEdit>

#include "QuellbrightOLGG/src/AppSettings.h"
#include "QuellbrightOLGG/src/Olgg.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/Base64.h"
#include "demo/DemoBuilder.h"
#include "platform/win/files.h"
#include "tests/olgg/OlggRow.h"
#include "tests/support/Controls.h"
#include "tests/support/OutlookServer.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;
using qb::test::CheckBoxText;
using qb::test::ProgramRow;
using qb::test::SetEditText;

namespace {

// Builds the row of expected values from which the shared suites test the Outlook and Google
// program: message texts, window contents, options, field mapping, start-up and the demo.
// OlggRow() creates the row and hands it to the helpers, each of which fills one member of it.
// Much of the row is data, but some entries are lambdas that act on or inspect a live dialog when
// a suite calls them. Throughout, Outlook is kFirst and Google is kSecond, and the data types are
// contacts and calendar. The AppSettings global is shared by the field mapping and settings
// entries.
void Texts(ProgramRow& r) {
    r.texts.passes = {
        {kContacts, "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Outlook to Google.", "Transfer contact information from Google to Outlook.",
          "Perform two way contact synchronization between Outlook and Google."},
         {"No Outlook contact record is selected. \r\n\r\nPlease select the records that you want to update to Google.",
          "No Google contact record is selected.\r\n\r\nPlease select the records that you want to update to Outlook."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.", false,
         "Contacts synchronization completed. Result = %s"},
        {kCalendar, "Start calendar synchronization, mode=%d, silent=%s",
         {"Transfer calendar information from Outlook to Google.", "Transfer calendar information from Google to Outlook.",
          "Perform two way calendar synchronization between Outlook and Google."},
         {nullptr, nullptr},  // the silent calendar pass says nothing of an empty selection
         nullptr, "", false, "Calendar synchronization completed. Result = %s"},
    };
    // A pass refuses to write into a Google side that did not load, and says
    // how it is loaded again.
    const std::string again = " could not be loaded, so nothing is written into it. Load it again (restart the "
                              "program or enter the Google login again in Tools > Options) and synchronize once it "
                              "has loaded.";
    // Static because r.texts.sides keeps the c_str() pointers after this function returns; a local
    // array would leave them dangling. It is built once, on the first call, and later rows point
    // at the same text. Slot 0 is contacts and slot 1 calendar, so refused[0] begins "Google
    // Contacts could not be loaded, so nothing is written into it."
    static const std::string refused[2] = {"Google Contacts" + again, "Google Calendar" + again};
    // One entry for each side and data type. The null pointers differ by side: the Google entries
    // have no text for a successful load, and the Outlook entries have no refusal text at the end.
    // The wording is not uniform either: a failed calendar load says "Outlook/Exchange Calendar"
    // and a successful one "Outlook Calendar", so keep each string as it is.
    r.texts.sides = {
        {kFirst, kContacts, "Outlook Contacts", "Initializing Outlook Contacts Loader.",
         "Loading Microsoft Outlook Contacts...", "Failed to load Outlook/Exchange Contacts data.",
         "Load Outlook/Exchange Contacts information successfully.", "Submitting changes to Outlook Contacts...",
         "Error occurred when updating Outlook Contacts: %s", "Update Outlook Contacts information successfully.", "",
         nullptr},
        {kFirst, kCalendar, "Outlook Calendar", "Initializing Outlook Calendar Loader.",
         "Loading Microsoft Outlook Calendar...", "Failed to load Outlook/Exchange Calendar data.",
         "Load Outlook Calendar information successfully.", "Submitting changes to Outlook Calendar...",
         "Error occurred when updating Outlook Calendar: %s", "Update Outlook Calendar information successfully.", "",
         nullptr},
        {kSecond, kContacts, "Google Contacts", "Initializing Google Contacts Loader.", "Loading Google Contacts...",
         "Failed to load Google Contacts data.", nullptr, "Submitting changes to Google Contacts...",
         "Error occurred when updating Google Contacts: %s", "Update Google Contacts information successfully.", "",
         refused[0].c_str()},
        {kSecond, kCalendar, "Google Calendar", "Initializing Google Calendar Loader.", "Loading Google Calendar...",
         "Failed to load Google Calendar data.", nullptr, "Submitting changes to Google Calendar...",
         "Error occurred when updating Google Calendar: %s", "Update Google Calendar information successfully.", "",
         refused[1].c_str()},
    };
    // The %d takes the count, so 3 contacts read "3 contact records are synchronized."
    r.texts.syncAll = {{kContacts, "%d contact records are synchronized."},
                       {kCalendar, "%d calendar event records are synchronized."}};
}

void Window(ProgramRow& r) {
    // A reference, so that the assignments below land in the caller's row.
    qb::test::WindowRow& w = r.window;
    w.caption = "Quellbright for Outlook and Google";
    // Tasks and notes are not synchronised here.
    w.pages = {{"tDashboard", true}, {"tAddr", true}, {"tDate", true},
               {"tTask", false},     {"tNote", false}, {"tHistory", true}};
    // Must agree with w.startPages below, where each case opens on this page whatever PageIndex
    // holds.
    w.startPage = "tAddr";
    // Outlook left, Google right, with the Google calendar chooser.
    w.controls = {"lvOLAddr",     "lvGGAddr",      "lblAddrOLData",  "lblAddrGGData", "btnAddrOLAll",  "btnAddrOLDiff",
                  "btnAddrOLClear", "btnAddrGGAll", "btnAddrGGDiff", "btnAddrGGClear", "pmOLAddr",     "pmGGAddr",
                  "btnAddrStart", "btnAddrOption", "btnFieldMap",    "btnDateStart", "btnDateOption", "btnSyncToday",
                  "btnSyncWeek",  "btnSyncMonth",  "btnSyncYear",    "btnSyncMore",  "pDateLeft",     "pDateMain",
                  "pOLDate",      "pGGDate",       "cbGCal",         "pAddrBoard",   "pDateBoard",    "cbAddrMode",
                  "cbDateMode",   "btnAddrSync",   "btnDateSync",    "cbGlobalMode", "btnSyncAll",    "lvHistory"};
    w.absent = {"cbAddrUser", "cbDateUser", "miFileShowWizard"};
    // Each group ends by naming one of its own buttons, here the Outlook to Google one both times.
    // The two-way captions differ: "Synchronize All" for contacts, "Two-way Synchronization" for
    // the calendar.
    w.radios = {{kContacts,
                 {{"rbtnAddrO2G", "Outlook to Google"},
                  {"rbtnAddrG2O", "Google to Outlook"},
                  {"rbtnAddrSync", "Synchronize All"}},
                 "rbtnAddrO2G"},
                {kCalendar,
                 {{"rbtnDateO2G", "Outlook to Google"},
                  {"rbtnDateG2O", "Google to Outlook"},
                  {"rbtnDateSync", "Two-way Synchronization"}},
                 "rbtnDateO2G"}};
    w.dateModeCaption = "Sync Mode:";
    // The two-way entry has the calendar's wording, not the contacts page's "Synchronize All".
    w.globalModes = {"Outlook to Google", "Google to Outlook", "Two-way Synchronization", "Customized"};
    // The first string of each list is the menu's title and the rest are its items, with "-" for a
    // separator. The bracketed [Tasks] and [Notes] belong to the two pages that w.pages marks
    // false, so the two tables have to change together.
    w.menus = {{"&File", "Synchronize ...", "-", "E&xit"},
               {"&View", "Dashboard", "Contact", "Calendar", "[Tasks]", "[Notes]", "Sync History"},
               {"&Tools", "&Options ...", "&Debug Log Options ...", "Custom Field Mapping ..."},
               {"&Help", "&Content", "&Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}};
    // The program keeps no page: it always opens on the contacts (and
    // leaves a key it does not know as it was).
    w.startPages = {{"", "tAddr", -1}, {"PageIndex=3\r\n", "tAddr", 3}, {"PageIndex=0\r\n", "tAddr", 0}};
    w.historyIndex = -1;
}

// Each case pairs one edit of the dialog with the sides that must load again afterwards. An empty
// list means that no load is expected, and the "nothing" case has a null edit as its baseline.
void Options(ProgramRow& r) {
    // Shared by the e-mail and password cases. It names the Google side of both data types of this
    // program; a further data type would need its own pair here.
    const std::vector<std::pair<DataType, Side>> everyGoogleSide = {{kContacts, kSecond}, {kCalendar, kSecond}};
    // Another login is another account: the Google side of every data type
    // is read again; nothing else loads anything.
    r.options.cases = {
        {"nothing", "", nullptr, {}},
        {"colours only", "",
         [](qb::ui::Form& f) { static_cast<TfmOption&>(f).cbShowColor->SetChecked(false); }, {}},
        {"sub-folders only", "", [](qb::ui::Form& f) { static_cast<TfmOption&>(f).cbSubFolder->SetChecked(true); },
         {}},
        {"the e-mail", "", [](qb::ui::Form& f) { SetEditText(&f, "edtEmail", "sam@example.com"); }, everyGoogleSide},
        {"the password", "", [](qb::ui::Form& f) { SetEditText(&f, "edtPassword", "another"); }, everyGoogleSide},
    };
    // The cast is unchecked, so the form passed in has to be a TfmOption.
    r.options.inspect = [](qb::ui::Form& f) {
        auto& o = static_cast<TfmOption&>(f);
        EXPECT_EQ(o.Caption(), "Quellbright Options ...");
        EXPECT_EQ(o.cbShowWizard->text().toStdString(), "Show Quellbright Wizard at startup.");
        // An ASSERT, not an EXPECT, because the next line dereferences the pointer. It returns
        // from this lambda only; the calling test goes on.
        ASSERT_NE(o.cbSubFolder, nullptr);
        EXPECT_EQ(o.cbSubFolder->text().toStdString(), "Synchronize Outlook Sub-Folders");
        EXPECT_EQ(CheckBoxText(&f, "cbSaveEmail"), "Save Email");
        EXPECT_EQ(CheckBoxText(&f, "cbSavePassword"), "Save Password");
        EXPECT_EQ(qb::test::Control<qb::ui::Edit>(&f, "edtPassword")->echoMode(), QLineEdit::Password);
        // These controls must not exist in this program's dialog. The streamed name tells which
        // one was found when the check fails.
        for (const char* none : {"cbCatMapping", "cbCustom", "pcFiles", "cbAddrFile"})
            EXPECT_FALSE(qb::test::HasControl(&f, none)) << none;
        // The radios in this order, "Do Nothing" for ConfAction 3.
        const char* const radios[4][2] = {{"rbtnO2G", "Outlook overwrites Google"},
                                          {"rbtnG2O", "Google overwrites Outlook"},
                                          {"rbtnRemind", "Remind me"},
                                          {"rbtnNothing", "Do Nothing"}};
        // toStdString() makes this a comparison of the characters; two plain char pointers would
        // be compared by address.
        for (const auto& radio : radios)
            EXPECT_EQ(qb::test::Control<qb::ui::RadioButton>(&f, radio[0])->text().toStdString(), radio[1]);
        EXPECT_TRUE(o.rbtnAction[kConflictNothing]->Checked());
    };
    // The first number is not the button's position: from top to bottom the values run 1, 2, 0, 3,
    // so "Remind me", third in the dialog, goes with 0. The 3 of rbtnNothing is the ConfAction
    // value under which the inspection above expects that button to be checked.
    r.options.conflict = {{"rbtnO2G", 1, 1}, {"rbtnG2O", 2, 1}, {"rbtnRemind", 0, 0}, {"rbtnNothing", 3, 1}};
}

// The counts belong to the fields a page offers, which are the other side's. The Google page lists
// Outlook fields, 75 + 1 for "[Not Set]" = 76, and the Outlook page lists Google fields, 91 + 1 =
// 92. A field added to either list changes the count on the opposite page.
void FieldMap(ProgramRow& r) {
    qb::test::FieldMapRow& f = r.fieldMap;
    // The one flag is passed for both arguments, so the configuration is asked for with (true,
    // true) or (false, false), never a mixture.
    f.config = [](bool contacts) { return OlggFieldMapConfig(contacts, contacts); };
    f.heading = "Set Outlook and Google Contacts Custom Field Mapping";
    f.line1 = "If the custom field mapping information is not set, the Google Contacts custom fields will be sync "
              "with Outlook Contacts";
    // "[Not Set]" and the 75 Outlook fields; "[Not Set]" and the 91 Google
    // fields. Each page has the button of its side's labels.
    f.pages = {
        {"tGG", "Google Contacts Field Mapping",
         "In this sheet, you may choose which Outlook Contacts fields should be mapped to Google Contacts custom "
         "fields.",
         "Outlook Fields ==> Google Custom Fields", "cbGGCustom", "Custom", "btnGGLabel",
         "Edit Google Contacts Custom Labels", AppSettings.GGCustomID, 76, "Set Google Custom Field Labels",
         "When convert Outlook fields to Google Contact custom fields, you may specify the label information",
         AppSettings.GGCustomLabel},
        {"tOL", "Outlook Contacts Field Mapping",
         "In this sheet, you may choose which Google Contacts fields should be mapped to Outlook Contacts custom "
         "fields.",
         "Google Fields ==> Outlook User-Defined Fields", "cbOLCustom", "Custom", "btnOLLabel",
         "Edit Outlook Contacts Custom Labels", AppSettings.OLCustomID, 92},
    };
    // The label texts of the Outlook side. The tGG page carries its own title, line and label
    // store in its entry, while the tOL entry stops after its count of 92.
    f.labelTitle = "Set Outlook Custom Field Labels";
    f.labelLine1 = "When convert Google fields to Outlook Contact user-defined fields, you may specify the label "
                   "information";
    f.labels = AppSettings.OLCustomLabel;
}

void Start(ProgramRow& r) {
    qb::test::StartRow& s = r.start;
    // Also the login part of the first two wizard cases below, which differ only in ShowWizard.
    s.login = OlggLogin();
    s.dotNet = true;
    // Contacts, then the calendar; Outlook first, Google with its agent's
    // status file.
    s.firstLoads = {"OLAddr Loading Microsoft Outlook Contacts...|",
                    "GGAddr Loading Google Contacts...|{data}GAddrStatus.dat",
                    "OLDate Loading Microsoft Outlook Calendar...|",
                    "GGDate Loading Google Calendar...|{data}GDateStatus.dat"};
    // A complete stored password, so that in the cases using it the address alone is what brings
    // up the wizard.
    const std::string password = "SavePassword=1\r\nGGPassword=" + Base64EncodeText("pw") + "\r\n";
    // Each case pairs settings text with whether the wizard must appear. It stays away only with
    // ShowWizard=0 and a complete stored login; each later case keeps ShowWizard=0 and spoils one
    // part of the login. With SaveEmail=0, for example, the wizard is expected although GGEmail
    // still holds an address.
    s.wizard = {
        {"ShowWizard=0\r\n" + s.login, false},
        {"ShowWizard=1\r\n" + s.login, true},
        // The password is not kept: every start asks for it.
        {"ShowWizard=0\r\nSaveEmail=1\r\nGGEmail=alex@example.com\r\nSavePassword=0\r\n", true},
        {"ShowWizard=0\r\nGGEmail=\r\n" + password, true},
        // The address is not kept: every start asks for it.
        {"ShowWizard=0\r\nSaveEmail=0\r\nGGEmail=alex@example.com\r\n" + password, true},
        // A stored password that does not open.
        {"ShowWizard=0\r\nGGEmail=alex@example.com\r\nSavePassword=1\r\nGGPassword=" +
             std::string(qb::test::kSealedForAnotherUser) + "\r\n",
         true},
    };
    // The same line is expected again in s.wizardStored, so the two together show that the wizard
    // leaves this setting alone.
    s.wizardBefore = "SubFolder=1\r\n";
    // Checks the wizard first and then fills it in. What it enters has to match s.wizardStored and
    // s.typedSecret below.
    s.fillWizard = [](TfmWizard& wiz) {
        // The Google login, Outlook's version and profile (no sub-folder
        // switch here), the .NET Framework and the two data types.
        for (const char* name : {"gbGoogleLogin", "lblOLVer", "lblProfile", "lblDotNet", "cbSyncAddr", "cbSyncDate"})
            EXPECT_TRUE(qb::test::HasControl(&wiz, name)) << name;
        for (const char* name : {"cbSubFolder", "cbUser", "cbSyncTask", "cbSyncNote", "btnPrev", "btnNext"})
            EXPECT_FALSE(qb::test::HasControl(&wiz, name)) << name;
        EXPECT_EQ(CheckBoxText(&wiz, "cbSaveEmail"), "Remember E-mail Address");
        EXPECT_EQ(CheckBoxText(&wiz, "cbSavePassword"), "Remember Password");
        EXPECT_EQ(CheckBoxText(&wiz, "cbSyncAddr"), "Outlook and Google Gmail Contacts");
        EXPECT_EQ(CheckBoxText(&wiz, "cbSyncDate"), "Outlook and Google Calendar");
        EXPECT_EQ(CheckBoxText(&wiz, "cbShow"), "Show this Quellbright Wizard at software startup.");
        auto* password = qb::test::Control<qb::ui::Edit>(&wiz, "edtPassword");
        // Stops before the pointer is used. The wizard is then left unfilled, so checks of the
        // stored settings can fail as a consequence.
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        qb::test::Control<qb::ui::Edit>(&wiz, "edtEmail")->SetText("alex@example.com");
        password->SetText("secret");
        // Gives the "SavePassword=1" expected in s.wizardStored.
        qb::test::Control<qb::ui::CheckBox>(&wiz, "cbSavePassword")->SetChecked(true);
    };
    // The sub-folder switch is the options dialog's alone: kept as it was.
    s.wizardStored = {"GGEmail=alex@example.com", "SavePassword=1", "SubFolder=1"};
    // Only the contacts pair, the first two entries of s.firstLoads; no calendar load is listed
    // after the wizard. Text after the bar names the agent's status file, and Outlook has none
    // here.
    s.wizardLoads = {"OLAddr Loading Microsoft Outlook Contacts...|",
                     "GGAddr Loading Google Contacts...|{data}GAddrStatus.dat"};
    // Must equal the text typed in s.fillWizard. The password is given apart from s.wizardStored,
    // together with the key it belongs to.
    s.typedSecret = "secret";
    s.secretKey = "GGPassword";
}

// The settings lambda captures olMode by value because it is called after this function has
// returned. With olMode 2 it yields "OLMode=2" and a line end.
void Demo(ProgramRow& r, int olMode) {
    // The stand-in Outlook automation server is there while the program runs.
    qb::test::UseOutlookServer(r.demo);
    // mainBefore and mainAfter are read here, so the UseOutlookServer() call has to come first for
    // anything it puts in them to be included.
    r.demo.program = {MakeOlggProfile, MakeOlggSpec, ConnectOlggDialogs, r.demo.mainBefore, r.demo.mainAfter};
    // The demo holds the Google login; the Outlook mode is the row's.
    r.demo.settings = [olMode] { return "OLMode=" + std::to_string(olMode) + "\r\n"; };
    // The order matters: r.demo.brokenStore is 0, the Outlook store, and the messages expected for
    // it speak of the Outlook data file.
    r.demo.stores = [](const qb::demo::DemoLayout& l) { return std::vector<std::string>{l.outlookStore, l.googleStore}; };
    r.demo.written = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{qb::fs::FolderOf(l.outlookStore), qb::fs::FolderOf(l.googleStore)};
    };
    r.demo.winner = "rbtnO2G";
    // Properly encoded but wrong, so it can be read and is refused only at login. This differs
    // from the wizard case whose stored password does not open.
    r.demo.wrongPassword = "GGPassword=" + Base64EncodeText("not the password") + "\r\n";
    // The agent's text, never the password, once for every Google loader.
    r.demo.wrongPasswordTold = {"Error: Error occurred: Invalid Google account or password."};
    r.demo.passwordSide = kSecond;
    // Typed as plain text, unlike the encoded settings line above. A changed password makes both
    // Google sides load again, as the options cases expect.
    r.demo.rightPassword = [](qb::ui::Form& f) { SetEditText(&f, "edtPassword", qb::demo::kDemoGooglePassword); };
    // Outlook's data file, damaged or missing, is named with the reason.
    r.demo.brokenStore = 0;
    // Common start of both messages; {file} stays in the text as a placeholder. The damaged
    // store's message thus ends "cannot be opened: file is not a database."
    const std::string cannot = "Error: Error occurred: The Outlook data file \"{file}\" cannot be opened: ";
    r.demo.damagedTold = cannot + "file is not a database.";
    r.demo.missingTold = cannot + "there is no such file.";
}

}  // namespace

// Both Save switches are 1 because the wizard would otherwise ask for the login at each start. The
// last line ends with a line break too, so further settings can be appended directly.
std::string OlggLogin() {
    return "SaveEmail=1\r\nGGEmail=alex@example.com\r\nSavePassword=1\r\nGGPassword=" + Base64EncodeText("pw") +
           "\r\n";
}

// olMode affects only the row's name and the demo settings. The other parts are the same for both
// modes.
ProgramRow OlggRow(int olMode) {
    ProgramRow r;
    // The demo suite runs with the rows for modes 1 and 2, and the different names tell them
    // apart.
    r.name = olMode == 2 ? "QBOLGG_MAPI" : "QBOLGG";
    r.profile = MakeOlggProfile;
    r.spec = MakeOlggSpec;
    r.run = RunOlgg;
    // The Google side is served by the agents, the Outlook side by the MAPI
    // agents when OLMode says so.
    r.statusName = [](Side s, DataType t) -> std::string {
        // Google is decided first because its file names do not depend on the Outlook mode.
        if (s == kSecond) return t == kContacts ? "GAddrStatus.dat" : "GDateStatus.dat";
        // Asked at each call, so the answer follows the program's current mode and not the olMode
        // this row was built with. An empty name means that there is no status file.
        if (OlggObjectModel()) return "";
        return t == kContacts ? "MAPIAddrStatus.dat" : "MAPIDateStatus.dat";
    };
    // The table, the address and the size describe the same AppSettings object and must stay
    // together. The leading :: picks the global functions explicitly, despite the using directive
    // for qb::core.
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/olgg/data/torvane-defaults.ini"};
    // Each helper writes its own member of the row and reads none of the others', so the order of
    // these six calls is free.
    Start(r);
    Window(r);
    Texts(r);
    FieldMap(r);
    Options(r);
    Demo(r, olMode);
    return r;
}

QB_PROGRAM_SUITES(Olgg, OlggRow());
// The demo in both Outlook modes: the object model and the MAPI agents.
INSTANTIATE_TEST_SUITE_P(Olgg, ProgramDemo, ::testing::Values(OlggRow(1), OlggRow(2)), qb::test::RowName);
