// The Lotus Notes / Palm Desktop program's row of the shared per-program
// suites.
#include <QLineEdit>
#include <memory>

#include "QuellbrightLNPD/src/AppSettings.h"
#include "QuellbrightLNPD/src/Lnpd.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/Base64.h"
#include "common/palm/PalmDataModule.h"
#include "platform/win/files.h"
#include "tests/support/Controls.h"
#include "tests/lnpd/LnpdRow.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;
using qb::test::ProgramRow;

namespace {

// These lines are settings text, one key=value each. The last line ends in CRLF too, so the wizard
// cases can append further keys directly after it. The first three values are also the ones the
// wizard test types in.
const char kLogin[] = "LNAddrName=/notes/names.nsf\r\nLNServerName=Mail01/Acme\r\nLNUserName=Jane Roe/Acme\r\n"
                      "LNDateName=Mail01/Acme!!mail/jroe.nsf\r\n";

// The control is looked up by its object name and used at once, without a null check, so the name
// must be that of an Edit on the form passed in.
void SetText(qb::ui::Form& f, const char* edit, const char* text) {
    qb::test::Control<qb::ui::Edit>(&f, edit)->SetText(text);
}

// The entries are positional, so the order of the strings matters. In each pass the three
// descriptions run Palm to Notes, Notes to Palm, then two way, the same order as the radio buttons
// in Window. The two "no record is selected" texts follow with the Palm side first. Contacts and
// tasks have a pass entry here; the calendar has none.
void Texts(ProgramRow& r) {
    r.texts.passes = {
        {kContacts, "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Palm Desktop to Lotus Notes.",
          "Transfer contact information from Lotus Notes to Palm Desktop.",
          "Perform two way contact synchronization between Palm Desktop and Lotus Notes."},
         {"No Palm Desktop contact record is selected. \r\n\r\nPlease select the records that you want to update to "
          "Lotus Notes.",
          "No Lotus Notes contact record is selected.\r\n\r\nPlease select the records that you want to update to "
          "Palm Desktop."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.", false, nullptr},
        {kTasks, "Start task synchronization, mode=%d, silent=%s",
         {"Transfer task information from Palm Desktop to Lotus Notes.",
          "Transfer task information from Lotus Notes to Palm Desktop.",
          "Perform two way task synchronization between Palm Desktop and Lotus Notes."},
         {"No Palm Desktop task record is selected. \r\n\r\nPlease select the records that you want to update to "
          "Lotus Notes.",
          "No Lotus Notes task record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
          "Desktop."},
         "No task information records found. Synchronization abort.",
         "Task information synchronized successfully. %d records updated.", false, nullptr},
    };
    // One entry per side and data type, six in all: kFirst is Palm Desktop, kSecond is Lotus
    // Notes. The two sides fill different slots. The Palm entries carry a "Failed to save" text
    // and an empty string where the Notes entries have their load failure, while the Notes entries
    // carry an update error whose %s takes the detail. Keep the nullptr placeholders when editing,
    // because dropping one shifts every later text into the wrong slot.
    r.texts.sides = {
        {kFirst, kContacts, "Palm Desktop Contacts", "Initializing Palm Desktop Conacts Loader.",
         "Loading Palm Desktop Contacts...", "", nullptr, nullptr, nullptr, nullptr,
         "Failed to save Palm Desktop Contacts.", nullptr},
        {kFirst, kCalendar, "Palm Desktop Calendar", "Initializing Palm Desktop Calendar Loader.",
         "Loading Palm Desktop Calendar...", "", nullptr, nullptr, nullptr, nullptr,
         "Failed to save Palm Desktop Calendar.", nullptr},
        {kFirst, kTasks, "Palm Desktop Tasks", "Initializing Palm Desktop Task Loader.", "Loading Palm Desktop To-do...",
         "", nullptr, nullptr, nullptr, nullptr, "Failed to save Palm Desktop Tasks.", nullptr},
        {kSecond, kContacts, "Lotus Notes Contacts", "Initializing Lotus Notes Conacts Loader.",
         "Loading Lotus Notes Contacts...", "Failed to load Lotus Notes Contacts data.", nullptr, nullptr,
         "Error occurred when updating Lotus Notes Contacts: %s", nullptr, nullptr, nullptr},
        {kSecond, kCalendar, "Lotus Notes Calendar", "Initializing Lotus Notes Calendar Loader.",
         "Loading Lotus Notes Calendar...", "Failed to load Lotus Notes Calendar data.", nullptr, nullptr,
         "Error occurred when updating Lotus Notes Calendar: %s", nullptr, nullptr, nullptr},
        {kSecond, kTasks, "Lotus Notes Tasks", "Initializing Lotus Notes Task Loader.", "Loading Lotus Notes Tasks...",
         "Failed to load Lotus Notes task data.", nullptr, nullptr, "Error occurred when updating Lotus Notes Tasks: %s",
         nullptr, nullptr, nullptr},
    };
    // No Sync All: each data type is synchronised from its page.
    r.texts.syncAll = {};
}

void Window(ProgramRow& r) {
    qb::test::WindowRow& w = r.window;
    w.caption = "Quellbright for Lotus Notes and Palm Desktop";
    // The classic window: no dashboard; the Notes page is there but hidden.
    w.pages = {{"tAddr", true}, {"tDate", true}, {"tTask", true}, {"tNote", false}, {"tHistory", true}};
    w.startPage = "tAddr";
    // Palm Desktop left, Lotus Notes right; "Palm User:" on every page.
    w.controls = {"lvPDAddr",     "lvLNAddr",      "cbAddrUser",    "btnAddrStart",  "btnAddrOption", "btnAddrPDAll",
                  "btnAddrPDDiff", "btnAddrPDClear", "btnAddrLNAll", "btnAddrLNDiff", "btnAddrLNClear", "pmPDAddr",
                  "pmLNAddr",     "lvPDTask",      "lvLNTask",      "cbTaskUser",    "pmPDTask",      "pmLNTask",
                  "cbDateUser",   "btnDateStart",  "btnDateOption", "btnSyncToday",  "btnSyncWeek",   "btnSyncMonth",
                  "btnSyncYear",  "btnSyncMore",   "pDateLeft",     "pDateMain",     "pPDDate",       "pLNDate",
                  "lvHistory",    "btnHistoryAll", "btnHistoryClear", "btnHistoryDel"};
    // Two spellings of the dashboard page are listed, so neither may turn up. btnSyncAll belongs
    // here as well, in line with the empty syncAll texts.
    w.absent = {"tDashboard", "tDashBoard", "cbGlobalMode", "btnSyncAll", "miFileShowWizard", "btnFieldMap",
                "miToolFieldMapping"};
    // The button names are built from a short code for each type. For kTasks the code is "Task",
    // which gives rbtnTaskP2L, rbtnTaskL2P and rbtnTaskSync, and rbtnTaskP2L is named once more as
    // the last value of the entry.
    for (DataType t : {kContacts, kCalendar, kTasks}) {
        // Whatever is neither contacts nor calendar becomes "Task", so a further data type added
        // to the loop would need its own branch here.
        const std::string code = t == kContacts ? "Addr" : t == kCalendar ? "Date" : "Task";
        w.radios.push_back({t,
                            {{"rbtn" + code + "P2L", "Palm Desktop to Lotus Notes"},
                             {"rbtn" + code + "L2P", "Lotus Notes to Palm Desktop"},
                             {"rbtn" + code + "Sync", "Synchronize All"}},
                            "rbtn" + code + "P2L"});
    }
    w.dateModeCaption = "Sync Mode:";
    // The first string of each row is the menu title and the rest are its items in order. An
    // ampersand marks the access key and "-" stands for a separator. The bracketed Notes entry
    // goes with the tNote page, which the page list above marks false.
    w.menus = {{"&File", "Synchronize ...", "-", "E&xit"},
               {"&View", "Contact", "Calendar", "Tasks", "[Notes]", "[-]", "Sync History"},
               {"&Tools", "&Options ...", "-", "&Debug Log Options ..."},
               {"&Help", "&Content", "&Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}};
    // The program keeps no page: it always opens on the contacts (and
    // leaves a key it does not know as it was).
    w.startPages = {{"", "tAddr", -1}, {"PageIndex=2\r\n", "tAddr", 2}};
    w.historyIndex = -1;
}

// Each case gives a name, extra settings text, an edit made in the options dialog and the loads
// expected afterwards. An empty list means that nothing is read again, as when only the colour box
// is changed. The password case first stores "pw" as a needed and saved password, so that typing
// "another" is a real change.
void Options(ProgramRow& r) {
    // The nested loops pair three data types with two sides, giving six entries: contacts first
    // side, contacts second side, then calendar and tasks in the same way.
    std::vector<std::pair<DataType, Side>> everything;
    for (DataType t : {kContacts, kCalendar, kTasks})
        for (Side s : {kFirst, kSecond}) everything.emplace_back(t, s);
    // Another Notes login or database: every data type is read again on both
    // sides (the tasks too); the Palm Desktop files take no input here.
    r.options.cases = {
        {"nothing", "", nullptr, {}},
        {"colours only", "", [](qb::ui::Form& f) { static_cast<TfmOption&>(f).cbShowColor->SetChecked(false); }, {}},
        {"the Notes user", "", [](qb::ui::Form& f) { SetText(f, "edtUserName", "John Doe/Acme"); }, everything},
        {"the mail database", "", [](qb::ui::Form& f) { SetText(f, "edtLNDBPath", "Mail02/Acme!!mail/jroe.nsf"); },
         everything},
        {"the password", "LNNeedPassword=1\r\nLNSavePassword=1\r\nLNPassword=" + Base64EncodeText("pw") + "\r\n",
         [](qb::ui::Form& f) { SetText(f, "edtLNPassword", "another"); }, everything},
    };
    // The cast is unchecked, so the form handed in must be a TfmOption. The ASSERT macros leave
    // the lambda at once on failure, which keeps the lines below from using a null page control or
    // asking for a page that does not exist. They need a function returning void, so this lambda
    // must not return a value.
    r.options.inspect = [](qb::ui::Form& f) {
        auto& o = static_cast<TfmOption&>(f);
        EXPECT_EQ(o.Caption(), "Quellbright Options ...");
        auto* tabs = qb::test::Control<qb::ui::PageControl>(&f, "pOption");
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->PageCount(), 2);
        EXPECT_EQ(tabs->Page(0)->objectName(), "tPD");
        // Palm Desktop is page 0 of the two, yet the dialog opens on the Lotus Notes page.
        EXPECT_EQ(tabs->ActivePage()->objectName(), "tLN");
        // The Palm Desktop files show what is stored and take no input.
        EXPECT_FALSE(tabs->Page(0)->isEnabled());
        for (const char* name : {"pcMain", "cbAddrFile", "edtAddrFile", "cbAddrSwap", "cbDateFile", "cbTodoFile",
                                 "cbMemoFile", "edtNotesPath", "cbAddrLocal", "cbMailDBName", "edtServerName",
                                 "edtUserName", "cbLNPassword", "cbLNSavePassword", "Label6"})
            EXPECT_TRUE(qb::test::HasControl(&f, name)) << name;
        for (const char* none : {"cbSubFolder", "cbCatMapping", "cbCustom", "edtIDFile", "pcFiles"})
            EXPECT_FALSE(qb::test::HasControl(&f, none)) << none;
        // In Password mode Qt shows mask characters in place of the typed text.
        EXPECT_EQ(qb::test::Control<qb::ui::Edit>(&f, "edtLNPassword")->echoMode(), QLineEdit::Password);
        const char* const radios[4][2] = {{"rbtnP2L", "Palm Desktop overwrites Notes"},
                                          {"rbtnL2P", "Notes overwrites Palm Desktop"},
                                          {"rbtnRemind", "Remind me"},
                                          {"rbtnNothing", "Do Nothing"}};
        for (const auto& radio : radios)
            EXPECT_EQ(qb::test::Control<qb::ui::RadioButton>(&f, radio[0])->text().toStdString(), radio[1]);
        // rbtnAction is indexed by the conflict constants, and the "Do Nothing" button must be the
        // one checked when the dialog is inspected.
        EXPECT_TRUE(o.rbtnAction[kConflictNothing]->Checked());
    };
    r.options.conflict = {{"rbtnP2L", 1, 1}, {"rbtnL2P", 2, 1}, {"rbtnRemind", 0, 0}, {"rbtnNothing", 3, 1}};
}

void Start(ProgramRow& r) {
    qb::test::StartRow& s = r.start;
    // Set this before the wizard cases below, which join s.login into their settings text. If it
    // came later, those cases would be built without the login lines.
    s.login = kLogin;
    // No Palm Desktop on this machine: that is all the start-up says.
    s.machineSays = {"Can not find any Palm users in your desktop environment."};
    // Contacts, calendar, tasks; Palm Desktop first. A first start names no
    // mail database: only the Notes contacts load (from the address book
    // the wizard proposed).
    s.firstLoads = {"PDAddr Loading Palm Desktop Contacts...|", "LNAddr Loading Lotus Notes Contacts...|{data}LNAddrStatus.dat",
                    "PDDate Loading Palm Desktop Calendar...|", "PDTask Loading Palm Desktop To-do...|"};
    // This copies the list, so machineSays has to be filled first.
    s.firstTold = s.machineSays;
    // The wizard proposes the address book below the user's local
    // application data (no Notes is installed here: no program, no ID file).
    s.wizardDefaults = {std::string("LNAddrName=") + qb::test::kLocalFolder + "/Lotus/Notes/Data/names.nsf"};
    // The text stops right after the last equals sign, so each case adds its own stored value and
    // the closing CRLF.
    const std::string password = "LNNeedPassword=1\r\nLNSavePassword=1\r\nLNPassword=";
    // Each case pairs settings text with whether the wizard must show. ShowWizard=0 keeps it away
    // only while the login is complete: an empty address book brings it back, and so does a needed
    // password that is not saved. In the last two cases a password is stored, but the value sealed
    // for another user still brings the wizard up, so the mere presence of a value is not enough.
    s.wizard = {
        {"ShowWizard=0\r\n" + s.login, false},
        {"ShowWizard=1\r\n" + s.login, true},
        // No address book named.
        {"ShowWizard=0\r\nLNAddrName=\r\n", true},
        // A password is needed: the wizard shows while none is kept.
        {"ShowWizard=0\r\n" + s.login + "LNNeedPassword=1\r\nLNSavePassword=0\r\n", true},
        {"ShowWizard=0\r\n" + s.login + password + Base64EncodeText("pw") + "\r\n", false},
        {"ShowWizard=0\r\n" + s.login + password + qb::test::kSealedForAnotherUser + "\r\n", true},
    };
    // The lambda first checks which controls the wizard has and lacks, then fills it in as a user
    // would.
    s.fillWizard = [](TfmWizard& wiz) {
        for (const char* name : {"edtNotesPath", "edtLNAddrPath", "edtLNDBPath", "edtServerName", "edtUserName",
                                 "cbLNPassword", "cbLNSavePassword", "edtIDFile", "Label3", "lblPDVer", "cbUser",
                                 "btnDebug", "btnOK"})
            EXPECT_TRUE(qb::test::HasControl(&wiz, name)) << name;
        for (const char* name : {"lblOLVer", "lblDotNet", "cbSyncAddr", "btnPrev", "btnNext"})
            EXPECT_FALSE(qb::test::HasControl(&wiz, name)) << name;
        auto* password = qb::test::Control<qb::ui::Edit>(&wiz, "edtLNPassword");
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        // What is typed from here on must agree with s.wizardStored: this path, for example, comes
        // back as LNAddrName=/notes/names.nsf, and the two ticked boxes as LNNeedPassword=1 and
        // LNSavePassword=1. The mail database field is left alone, so no LNDateName line is
        // expected.
        SetText(wiz, "edtLNAddrPath", "/notes/names.nsf");
        SetText(wiz, "edtServerName", "Mail01/Acme");
        SetText(wiz, "edtUserName", "Jane Roe/Acme");
        qb::test::Control<qb::ui::CheckBox>(&wiz, "cbLNPassword")->SetChecked(true);
        password->SetText("secret");
        qb::test::Control<qb::ui::CheckBox>(&wiz, "cbLNSavePassword")->SetChecked(true);
    };
    s.wizardStored = {"LNAddrName=/notes/names.nsf", "LNServerName=Mail01/Acme", "LNUserName=Jane Roe/Acme",
                      "LNNeedPassword=1", "LNSavePassword=1"};
    // The password is kept out of wizardStored and described by this pair instead: the text typed
    // into edtLNPassword, which must stay identical, and the settings key it belongs to.
    s.typedSecret = "secret";
    s.secretKey = "LNPassword";
}

void Demo(ProgramRow& r) {
    // The Palm Desktop data module lives as long as the window.
    auto dataModule = std::make_shared<std::unique_ptr<TdmMain>>();
    // The last two lambdas create and destroy the data module, and both must reach the same slot,
    // hence the shared pointer around the unique one. It also keeps the lambdas copyable, which a
    // captured unique_ptr would not, and copies of one row go on sharing that slot. The slot stays
    // empty until the first of them runs, and resetting an empty slot does nothing.
    r.demo.program = {MakeLnpdProfile, MakeLnpdSpec, ConnectLnpdDialogs,
                      [dataModule] { *dataModule = std::make_unique<TdmMain>(); },
                      [dataModule] { dataModule->reset(); }};
    // Five files: three Palm databases below the user's folder, then the Notes address book and
    // mail file. The paths come from the layout passed in, so they are worked out only when the
    // lambda is called.
    r.demo.stores = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{qb::fs::Join(l.palmUserFolder, "address/Address.mdb"),
                                        qb::fs::Join(l.palmUserFolder, "datebook/DateBook.mdb"),
                                        qb::fs::Join(l.palmUserFolder, "todo/Todolist.mdb"), l.notesAddrBook,
                                        l.notesMailFile};
    };
    r.demo.written = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{l.palmDesktop, l.notesFolder};
    };
    // This is the conflict choice labelled "Palm Desktop overwrites Notes" in the options dialog.
    r.demo.winner = "rbtnP2L";
    r.demo.wrongPassword = "LNPassword=" + Base64EncodeText("not the password") + "\r\n";
    // The calendar and the tasks open the mail database with the ID file,
    // said once for both; the local address book needs no password.
    const std::string told = std::string("Error: Error occurred: Can not switch to user ID file: ") +
                             qb::test::kDemoFolder +
                             "/local/Lotus/Notes/Data/user.id, error code=1283; message=Wrong password\r\n\r\nLotus "
                             "Notes database: Mail01/Quellbright!!mail/amorgan.nsf";
    r.demo.wrongPasswordTold = {told};
    r.demo.passwordSide = kSecond;
    // The correction is typed into the same password field that the options cases use.
    r.demo.rightPassword = [](qb::ui::Form& f) { SetText(f, "edtLNPassword", qb::demo::kDemoNotesPassword); };
}

}  // namespace

// Each call builds a new row with its own data module slot. The five helpers fill separate parts
// of the row and read nothing from one another, so their order here is free.
ProgramRow LnpdRow() {
    ProgramRow r;
    r.name = "QBLNPD";
    r.profile = MakeLnpdProfile;
    r.spec = MakeLnpdSpec;
    r.run = RunLnpd;
    // The Notes side is served by the agents.
    r.statusName = [](Side s, DataType t) -> std::string {
        // The array is indexed by the data type, so its order must follow the enum: kTasks on the
        // Notes side gives LNTaskStatus.dat. The fourth entry is an empty string rather than left
        // out, because a missing one would be null and a std::string must not be built from null.
        // The Palm side gets an empty name for every type.
        const char* names[kDataTypes] = {"LNAddrStatus.dat", "LNDateStatus.dat", "LNTaskStatus.dat", ""};
        return s == kSecond ? names[t] : "";
    };
    // The row holds the address and size of the global AppSettings, not a copy, so all rows work
    // on the same settings object.
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/lnpd/data/torvane-defaults.ini"};
    Start(r);
    Window(r);
    Texts(r);
    Options(r);
    Demo(r);
    return r;
}

QB_PROGRAM_SUITES(Lnpd, LnpdRow());
// The demo suite is instantiated on its own with a single value, so each of its parameterised
// tests runs once for this program.
INSTANTIATE_TEST_SUITE_P(Lnpd, ProgramDemo, ::testing::Values(LnpdRow()), qb::test::RowName);
