// The Google / ACT! program's row of the shared per-program suites.
#include <QLineEdit>

#include "QuellbrightGGACT/src/AppSettings.h"
#include "QuellbrightGGACT/src/Ggact.h"
#include "common/forms/ACTSide.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/Base64.h"
#include "demo/DemoBuilder.h"
#include "platform/win/files.h"
#include "tests/ggact/GgactRow.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;
using qb::test::CheckBoxText;
using qb::test::ProgramRow;
using qb::test::SetEditText;

namespace {

// Builds the ProgramRow that tells the shared suites what to expect of the Google / ACT! program:
// its texts, window, options, field mapping, start-up and demo run. GgactRow creates the row, sets
// the entry points and passes it by reference through the section functions, which each fill a
// member of their own, so their order does not matter. Throughout, kFirst is Google and kSecond is
// ACT!, and only contacts and calendar have entries. The registrations at the end take rows from
// GgactRow, which therefore runs more than once and has to give an equal row each time.
void Texts(ProgramRow& r) {
    // The three direction texts stand in the order Google to ACT!, ACT! to Google, two-way, the
    // same order as the radios in Window. The two texts for an empty selection cover the one-way
    // directions only.
    r.texts.passes = {
        {kContacts, "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Google to ACT!.", "Transfer contact information from ACT! to Google.",
          "Perform two way contact synchronization between Google and ACT!."},
         {"No Google contact record is selected. \r\n\r\nPlease select the records that you want to update to ACT!.",
          "No ACT! contact record is selected.\r\n\r\nPlease select the records that you want to update to Google."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.", false, nullptr},
        {kCalendar, "Start calendar synchronization, mode=%d, silent=%s",
         {"Transfer calendar information from Google to ACT!.", "Transfer calendar information from ACT! to Google.",
          "Perform two way calendar synchronization between Google and ACT!."},
         {nullptr, nullptr},  // the silent calendar pass says nothing of an empty selection
         nullptr, "", false, nullptr},
    };
    // A pass refuses to write into a side that did not load, and says how it
    // is loaded again.
    const auto refused = [](const std::string& what, const char* login) {
        // The first argument names the side's data, the second only the login to enter again:
        // "ACT! Calendar" and "ACT!" give "ACT! Calendar could not be loaded, ... enter the ACT!
        // login again in Tools > Options".
        return what + " could not be loaded, so nothing is written into it. Load it again (restart the program or "
                      "enter the " + login + " login again in Tools > Options) and synchronize once it has loaded.";
    };
    // Static, because the entries below take c_str() pointers into these strings, and the row is
    // used long after this function has returned. The order has to match the indexes 0 to 3 used
    // there: both Google texts first, then both ACT! texts, contacts before calendar in each pair.
    static const std::string notLoaded[4] = {refused("Google Contacts", "Google"), refused("Google Calendar", "Google"),
                                             refused("ACT! Contacts", "ACT!"), refused("ACT! Calendar", "ACT!")};
    r.texts.sides = {
        {kFirst, kContacts, "Google Contacts", "Initializing Google Conacts Loader.", "Loading Google Contacts...",
         "Failed to load Google Contacts data.", nullptr, "Submitting changes to Google Contacts...",
         "Error occurred when updating Google Contacts: %s", nullptr, "", notLoaded[0].c_str()},
        {kFirst, kCalendar, "Google Calendar", "Initializing Google Calendar Loader.", "Loading Google Calendar...",
         "Failed to load Google Calendar data.", nullptr, "Submitting changes to Google Calendar...",
         "Error occurred when updating Google Calendar: %s", nullptr, "", notLoaded[1].c_str()},
        {kSecond, kContacts, "ACT! Contacts", "Initializing ACT! Conacts Loader.", "Loading ACT! Contacts...",
         "Failed to load ACT! Contacts data.", nullptr, "Submitting changes to ACT! Contacts...",
         "Error occurred when updating ACT! Contacts: %s", nullptr, "", notLoaded[2].c_str()},
        {kSecond, kCalendar, "ACT! Calendar", "Initializing ACT! Calendar Loader.", "Loading ACT! Calendar...",
         "Failed to load ACT! Calendar data.", nullptr, "Submitting changes to ACT! Calendar...",
         "Error occurred when updating ACT! Calendar: %s", nullptr, "", notLoaded[3].c_str()},
    };
    r.texts.syncAll = {{kContacts, "%d contact records are synchronized."},
                       {kCalendar, "%d calendar event records are synchronized."}};
}

// Controls are given by object name and captions by their exact text, so renaming either in the
// form has to be followed here.
void Window(ProgramRow& r) {
    qb::test::WindowRow& w = r.window;
    // The window names Google first, the application's title ACT!.
    w.caption = "Quellbright for Google and ACT!";
    // The flag says whether the page shows. Tasks and notes exist as pages but stay hidden, since
    // the program has no pass for them; the bracketed entries of the View menu below follow the
    // same idea.
    w.pages = {{"tDashboard", true}, {"tAddr", true}, {"tDate", true},
               {"tTask", false},     {"tNote", false}, {"tHistory", true}};
    w.startPage = "tDashboard";
    // Google left, ACT! right, with the Google calendar chooser.
    w.controls = {"lvGGAddr",       "lvACTAddr",     "lblAddrGGData", "lblAddrACTData", "btnAddrGGAll",
                  "btnAddrGGDiff",  "btnAddrGGClear", "btnAddrACTAll", "btnAddrACTDiff", "btnAddrACTClear",
                  "pmGGAddr",       "pmACTAddr",     "btnAddrStart",  "btnAddrOption",  "btnFieldMapping",
                  "btnDateStart",   "btnDateOption", "btnSyncToday",  "btnSyncWeek",    "btnSyncMonth",
                  "btnSyncYear",    "btnSyncMore",   "pDateLeft",     "pDateMain",      "pGGDate",
                  "pACTDate",       "cbGCal",        "pAddrBoard",    "pDateBoard",     "cbAddrMode",
                  "cbDateMode",     "btnAddrSync",   "btnDateSync",   "cbGlobalMode",   "btnSyncAll",
                  "lvHistory"};
    // The counterpart of the list above: these names must not be found. btnFieldMap is a different
    // name from the btnFieldMapping expected there, so the two lists do not contradict each other.
    w.absent = {"cbAddrUser", "cbDateUser", "miFileShowWizard", "btnFieldMap", "cbACTCal"};
    // The two-way choice is captioned "Synchronize All" for contacts but "Two-way Synchronization"
    // for the calendar, so the captions are spelled out for each data type.
    w.radios = {{kContacts,
                 {{"rbtnAddrG2A", "Google to ACT!"},
                  {"rbtnAddrA2G", "ACT! to Google"},
                  {"rbtnAddrSync", "Synchronize All"}},
                 "rbtnAddrG2A"},
                {kCalendar,
                 {{"rbtnDateG2A", "Google to ACT!"},
                  {"rbtnDateA2G", "ACT! to Google"},
                  {"rbtnDateSync", "Two-way Synchronization"}},
                 "rbtnDateG2A"}};
    w.dateModeCaption = "Sync Mode:";
    // The first three modes repeat the directions of the radios in the same order; "Customized"
    // comes on top of them and has no radio of its own.
    w.globalModes = {"Google to ACT!", "ACT! to Google", "Two-way Synchronization", "Customized"};
    // The calendar page shows, its View entry does not.
    w.menus = {{"&File", "Synchronize ...", "-", "E&xit"},
               {"&View", "Dashboard", "-", "Contact", "[Calendar]", "[Tasks]", "[Notes]", "[-]", "Sync History"},
               {"&Tools", "&Options ...", "-", "&Debug Log Options ...", "&Custom Field Mapping"},
               {"&Help", "&Content", "&Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}};
    // The program keeps no page: it always opens on the dashboard (and
    // leaves a key it does not know as it was).
    w.startPages = {{"", "tDashboard", -1}, {"PageIndex=2\r\n", "tDashboard", 2}};
    w.historyIndex = -1;
}

// Each case applies one edit to the options form and lists the data type and side pairs that have
// to be loaded afterwards. A null edit leaves the form untouched, and an empty list means that no
// load may follow.
void Options(ProgramRow& r) {
    const std::vector<std::pair<DataType, Side>> everyGoogleSide = {{kContacts, kFirst}, {kCalendar, kFirst}};
    const std::vector<std::pair<DataType, Side>> everyACTSide = {{kContacts, kSecond}, {kCalendar, kSecond}};
    // Another login is another account or database: that side of every data
    // type is read again; nothing else loads anything.
    r.options.cases = {
        {"nothing", "", nullptr, {}},
        {"colours only", "",
         [](qb::ui::Form& f) { static_cast<TfmOption&>(f).cbShowColor->SetChecked(false); }, {}},
        {"the save switches only", "",
         [](qb::ui::Form& f) {
             // These switches decide whether a login is kept in the settings, not which login is
             // used, so clearing them must not start a load.
             qb::test::Control<qb::ui::CheckBox>(&f, "cbGGSaveEmail")->SetChecked(false);
             qb::test::Control<qb::ui::CheckBox>(&f, "cbACTSavePassword")->SetChecked(false);
         },
         {}},
        {"the e-mail", "", [](qb::ui::Form& f) { SetEditText(&f, "edtGGEmail", "sam@example.com"); }, everyGoogleSide},
        {"the Google password", "", [](qb::ui::Form& f) { SetEditText(&f, "edtGGPassword", std::string(255, 'g')); },
         everyGoogleSide},
        {"the ACT! database", "", [](qb::ui::Form& f) { SetEditText(&f, "edtPadName", "/data/b.pad"); }, everyACTSide},
        {"the ACT! user", "", [](qb::ui::Form& f) { SetEditText(&f, "edtACTUser", "Sam"); }, everyACTSide},
        {"the ACT! password", "", [](qb::ui::Form& f) { SetEditText(&f, "edtACTPassword", "other"); }, everyACTSide},
    };
    r.options.inspect = [](qb::ui::Form& f) {
        // The cast is unchecked: it relies on the suite handing this function the options form and
        // no other.
        auto& o = static_cast<TfmOption&>(f);
        EXPECT_EQ(o.Caption(), "Quellbright Options ...");
        EXPECT_EQ(o.cbShowWizard->text().toStdString(), "Show Quellbright Wizard at startup.");
        EXPECT_EQ(CheckBoxText(&f, "cbACTSaveUser"), "Save User Name");
        EXPECT_EQ(CheckBoxText(&f, "cbACTSavePassword"), "Save Password");
        EXPECT_EQ(CheckBoxText(&f, "cbGGSaveEmail"), "Save Email");
        EXPECT_EQ(CheckBoxText(&f, "cbGGSavePassword"), "Save Password");
        // Both passwords have to be masked on screen. The name is streamed into the failure
        // message, as one assertion serves both edits.
        for (const char* secret : {"edtACTPassword", "edtGGPassword"})
            EXPECT_EQ(qb::test::Control<qb::ui::Edit>(&f, secret)->echoMode(), QLineEdit::Password) << secret;
        for (const char* there : {"edtPadName", "btnPadBrowse", "edtACTUser", "edtGGEmail"})
            EXPECT_TRUE(qb::test::HasControl(&f, there)) << there;
        // The plain names edtEmail, edtPassword and edtUser must be missing because this form
        // names its login edits by side, as in edtGGEmail and edtACTPassword.
        for (const char* none : {"cbSubFolder", "cbCatMapping", "cbCustom", "pcFiles", "cbAddrFile", "lblPad", "cbOpp",
                                 "edtEmail", "edtPassword", "edtUser"})
            EXPECT_FALSE(qb::test::HasControl(&f, none)) << none;
        // "Do Nothing" for ConfAction 3.
        EXPECT_TRUE(o.rbtnAction[kConflictNothing]->Checked());
    };
    // The first number is the radio's ConfAction value, which does not follow the order of this
    // list: "Remind me" comes third here but stands for 0, while "Do Nothing" is the 3 checked
    // above.
    r.options.conflict = {{"rbtnG2A", 1, 1, "Google overwrites ACT!"},
                          {"rbtnA2G", 2, 1, "ACT! overwrites Google"},
                          {"rbtnRemind", 0, 0, "Remind me"},
                          {"rbtnNothing", 3, 1, "Do Nothing"}};
}

void FieldMap(ProgramRow& r) {
    qb::test::FieldMapRow& f = r.fieldMap;
    f.config = GgactFieldMapConfig;
    f.heading = "Set ACT! and Google Contacts Custom Field Mapping";
    f.line1 = "If the custom field mapping information is not set, the ACT! Contacts custom fields will be sync with "
              "Google Contacts";
    // "[Not Set]" and the 91 Google fields into ten ACT! custom fields;
    // "[Not Set]" and the 89 ACT! fields on the Google page, which cannot be
    // used and whose label button opens nothing.
    f.pages = {
        {"tACT", "ACT! Contacts Field Mapping",
         "In this sheet, you may choose which Google Contacts fields should be mapped to ACT! Contacts custom fields.",
         "Google Fields ==> ACT! Custom Fields", "cbACTCustom", "Custom", "", "", AppSettings.ACTCustomID, 92},
        {"tGG", "Google Contacts Field Mapping",
         "In this sheet, you may choose which ACT! Contacts fields should be mapped to Google Contacts custom fields.",
         "ACT! Fields ==> Google Custom Fields", "cbGGCustom", "Custom", "btnGGLabel",
         "Edit Google Contacts Custom Labels", AppSettings.GGCustomID, 90},
    };
    // These settings go by position, 0 for tACT and 1 for tGG, so reordering the pages above means
    // changing the indexes too.
    f.pages[0].count = 10;
    f.pages[1].enabled = false;
    f.pages[1].labelDialog = false;
}

void Start(ProgramRow& r) {
    qb::test::StartRow& s = r.start;
    // A login with all five values present, so the wizard cases below can put a ShowWizard line in
    // front of it and have that switch alone decide.
    s.login = GgactLogin();
    s.dotNet = true;
    // Google is loaded; ACT! is not asked for anything without a login, and
    // that is said once.
    s.firstLoads = {"GGAddr Loading Google Contacts...|{data}GAddrStatus.dat",
                    "GGDate Loading Google Calendar...|{data}GDateStatus.dat"};
    s.firstTold = {qb::forms::kACTLoginMissingText};
    // The login is cut into pieces so that a wizard case can leave out exactly one value. Each
    // piece ends with a line break and can be joined to any other. The passwords are encoded
    // because that is the form in which the settings hold them.
    const std::string actPassword = "ACTSavePassword=1\r\nACTPassword=" + Base64EncodeText("pw") + "\r\n";
    const std::string ggPassword = "GGSavePassword=1\r\nGGPassword=" + Base64EncodeText("pw") + "\r\n";
    // This piece carries two values, so the cases that lack only the database or only the user
    // write the remaining line by hand.
    const std::string act = "ACTPadName=/a.pad\r\nACTUserName=Alex\r\n";
    const std::string google = "GGEmail=alex@example.com\r\n";
    // Any one of the five empty shows the wizard.
    s.wizard = {
        {"ShowWizard=0\r\n" + s.login, false},
        {"ShowWizard=1\r\n" + s.login, true},
        {"ShowWizard=0\r\nACTUserName=Alex\r\n" + actPassword + google + ggPassword, true},
        {"ShowWizard=0\r\nACTPadName=/a.pad\r\n" + actPassword + google + ggPassword, true},
        {"ShowWizard=0\r\n" + act + google + ggPassword, true},
        {"ShowWizard=0\r\n" + act + actPassword + ggPassword, true},
        {"ShowWizard=0\r\n" + act + actPassword + google, true},
        // The user and the e-mail are read even when they are not to be
        // kept; a password not kept is not.
        {"ShowWizard=0\r\nACTSaveUser=0\r\nGGSaveEmail=0\r\n" + act + actPassword + google + ggPassword, false},
        {"ShowWizard=0\r\n" + act + google + ggPassword + "ACTSavePassword=0\r\nACTPassword=" + Base64EncodeText("pw") +
             "\r\n",
         true},
        // A stored password that does not open.
        {"ShowWizard=0\r\n" + act + actPassword + google + "GGSavePassword=1\r\nGGPassword=" +
             std::string(qb::test::kSealedForAnotherUser) + "\r\n",
         true},
    };
    // Runs on the open wizard: it first checks which controls are there, then types a complete
    // login for both sides.
    s.fillWizard = [](TfmWizard& wiz) {
        // Both logins, the .NET Framework and the two data types.
        for (const char* name : {"gbACTLogin", "gbGoogleLogin", "lblDotNet", "cbSyncAddr", "cbSyncDate", "lblPad"})
            EXPECT_TRUE(qb::test::HasControl(&wiz, name)) << name;
        // There are no buttons for stepping back and forth; the wizard is completed with its OK
        // button.
        for (const char* name : {"cbSubFolder", "cbUser", "lblOLVer", "cbSyncTask", "cbSyncNote", "btnPrev", "btnNext"})
            EXPECT_FALSE(qb::test::HasControl(&wiz, name)) << name;
        EXPECT_EQ(CheckBoxText(&wiz, "cbACTSaveUser"), "Remember ACT! User Name");
        EXPECT_EQ(CheckBoxText(&wiz, "cbACTSavePassword"), "Remember ACT! Password");
        EXPECT_EQ(CheckBoxText(&wiz, "cbGGSaveEmail"), "Remember Email Address");
        EXPECT_EQ(CheckBoxText(&wiz, "cbGGSavePassword"), "Remember Google Password");
        EXPECT_EQ(CheckBoxText(&wiz, "cbSyncAddr"), "Sync ACT! and Google Contacts");
        EXPECT_EQ(CheckBoxText(&wiz, "cbSyncDate"), "Sync ACT! and Google Calendar");
        EXPECT_EQ(CheckBoxText(&wiz, "cbShow"), "Show this Quellbright Wizard at software startup.");
        for (const char* secret : {"edtACTPassword", "edtGGPassword"})
            EXPECT_EQ(qb::test::Control<qb::ui::Edit>(&wiz, secret)->echoMode(), QLineEdit::Password) << secret;
        SetEditText(&wiz, "edtPadName", "/data/Quellbright.pad");
        // The edit is called edtACTUserName here but edtACTUser in the options form, so the names
        // cannot be shared between the two.
        SetEditText(&wiz, "edtACTUserName", "Alex Morgan");
        SetEditText(&wiz, "edtACTPassword", "act-pw");
        SetEditText(&wiz, "edtGGEmail", "alex@example.com");
        SetEditText(&wiz, "edtGGPassword", "secret");
        // Only the Google password is marked to be kept. That is why the stored lines below expect
        // GGSavePassword=1 but an empty ACTPassword, although "act-pw" was typed.
        qb::test::Control<qb::ui::CheckBox>(&wiz, "cbGGSavePassword")->SetChecked(true);
    };
    s.wizardStored = {"ACTPadName=/data/Quellbright.pad", "ACTUserName=Alex Morgan", "GGEmail=alex@example.com",
                      "GGSavePassword=1", "ACTSavePassword=0", "ACTPassword="};
    // Unlike the first loads above, this list has the contacts of both sides. The file after the
    // bar is the name that statusName in GgactRow gives for the same side and data type.
    s.wizardLoads = {"GGAddr Loading Google Contacts...|{data}GAddrStatus.dat",
                     "ACTAddr Loading ACT! Contacts...|{data}ACTAddrStatus.dat"};
    // Has to equal the text typed into edtGGPassword above, the one password that is kept; with
    // another value the suite would look for a secret nobody entered.
    s.typedSecret = "secret";
    s.secretKey = "GGPassword";
}

void Demo(ProgramRow& r) {
    r.demo.program = {MakeGgactProfile, MakeGgactSpec, ConnectGgactDialogs};
    // Google's store comes first and the ACT! database second, in the order of the sides.
    r.demo.stores = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{l.googleStore, l.actDatabase};
    };
    // The first entry is the folder around the Google store, not the store file itself.
    r.demo.written = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{qb::fs::FolderOf(l.googleStore), l.documents};
    };
    // The conflict radio from the options: where both sides differ, Google overwrites ACT!.
    r.demo.winner = "rbtnG2A";
    // The value is properly encoded, so it opens and reaches the agent, which then rejects it.
    // That differs from the sealed password in Start, which cannot be opened at all and brings up
    // the wizard.
    r.demo.wrongPassword = "GGPassword=" + Base64EncodeText("not the password") + "\r\n";
    // The agent's text, once however many Google loaders meet it; never the
    // password.
    r.demo.wrongPasswordTold = {"Error: Error occurred: Invalid Google account or password."};
    r.demo.passwordSide = kFirst;
    // Replaces the wrong password with the one the demo account was built with, which should let
    // the Google side, named just above, load.
    r.demo.rightPassword = [](qb::ui::Form& f) { SetEditText(&f, "edtGGPassword", qb::demo::kDemoGooglePassword); };
}

}  // namespace

// Both save switches for the passwords have to be 1, because a password that is not to be kept is
// not read and the login would then be incomplete. The closing line break lets callers append
// further settings.
std::string GgactLogin() {
    return "ACTPadName=/data/Quellbright.pad\r\nACTSaveUser=1\r\nACTUserName=Alex\r\nACTSavePassword=1\r\n"
           "ACTPassword=" +
           Base64EncodeText("pw") +
           "\r\nGGSaveEmail=1\r\nGGEmail=alex@example.com\r\nGGSavePassword=1\r\nGGPassword=" +
           Base64EncodeText("pw") + "\r\n";
}

ProgramRow GgactRow() {
    ProgramRow r;
    r.name = "QBGGACT";
    r.profile = MakeGgactProfile;
    r.spec = MakeGgactSpec;
    r.run = RunGgact;
    // Both sides are served by the agents.
    r.statusName = [](Side s, DataType t) -> std::string {
        // Everything but contacts falls through to the calendar's file, which is enough while the
        // row has just these two data types. The Google names begin with a single G: kFirst with
        // kCalendar gives GDateStatus.dat.
        if (s == kFirst) return t == kContacts ? "GAddrStatus.dat" : "GDateStatus.dat";
        return t == kContacts ? "ACTAddrStatus.dat" : "ACTDateStatus.dat";
    };
    // The table, the address and the size describe the one global AppSettings, so every row works
    // on the same settings and a test that changes them has to put them back.
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/ggact/data/torvane-defaults.ini"};
    Start(r);
    Window(r);
    Texts(r);
    FieldMap(r);
    Options(r);
    Demo(r);
    return r;
}

QB_PROGRAM_SUITES(Ggact, GgactRow());
// The demo suite is instantiated apart from the macro, with a row of its own; RowName turns that
// row into the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Ggact, ProgramDemo, ::testing::Values(GgactRow()), qb::test::RowName);
