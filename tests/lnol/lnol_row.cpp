// The Lotus Notes / Outlook program's row of the shared per-program suites.
#include <QLineEdit>

#include "QuellbrightLNOL/src/AppSettings.h"
#include "QuellbrightLNOL/src/Lnol.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/misc/Base64.h"
#include "platform/com/activation.h"
#include "platform/win/files.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/lnol/LnolRow.h"
#include "tests/support/Controls.h"
#include "tests/support/ProgramSuites.h"

using namespace qb::core;
using qb::test::ProgramRow;

namespace {

// Describes one synchronization program as data and callbacks for test suites that several
// programs share. LnolRow creates the row and hands it to a helper for each part: start, window,
// texts, field mapping, options and demo. The suites then drive the program's forms through the
// row's lambdas and compare captions, stored settings and loads with its lists. In these lists
// kFirst is the Lotus Notes side and kSecond the Outlook side. The general suites use the object
// model mode, and the demo suite runs in both Outlook modes.
void SetText(QWidget& f, const char* edit, const std::string& text) {
    qb::test::Control<qb::ui::Edit>(&f, edit)->SetText(text.c_str());
}

std::string CheckText(QWidget* w, const char* box) {
    // A box that is not on the form gives "(none)", so the comparison fails with a readable text
    // instead of using a null pointer.
    auto* b = qb::test::Control<qb::ui::CheckBox>(w, box);
    return b ? b->text().toStdString() : std::string("(none)");
}

void Texts(ProgramRow& r) {
    // The three start texts of a pass are in mode order: 1 is Notes to Outlook, 2 is Outlook to
    // Notes, and the last is two-way. The %d and %s are part of the format texts and stay
    // unfilled. The Outlook texts for an empty selection have a blank before the line break that
    // the Notes ones lack, so copying one over the other changes what is expected.
    r.texts.passes = {
        {kContacts, "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Lotus Notes to Outlook.",
          "Transfer contact information from Outlook to Lotus Notes.",
          "Perform two way contact synchronization between Outlook and Lotus Notes."},
         {"No Lotus Notes contact record is selected.\r\n\r\nPlease select the records that you want to update to "
          "Outlook.",
          "No Outlook contact record is selected. \r\n\r\nPlease select the records that you want to update to Lotus "
          "Notes."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.", false,
         "Contacts synchronization completed. Result = %s"},
        {kCalendar, "Start calendar synchronization, mode=%d, silent=%s",
         {"Transfer calendar information from Lotus Notes to Outlook.",
          "Transfer calendar information from Outlook to Lotus Notes.",
          "Perform two way calendar synchronization between Outlook and Lotus Notes."},
         {nullptr, nullptr},  // the silent calendar pass says nothing of an empty selection
         nullptr, "", false, ""},
        // Only the contacts pass logs how it ended.
        {kTasks, "Start tasks synchronization, mode=%d, silent=%s",
         {"Transfer task information from Lotus Notes to Outlook.",
          "Transfer task information from Outlook to Lotus Notes.",
          "Perform two way task synchronization between Outlook and Lotus Notes."},
         {"No Lotus Notes task record is selected.\r\n\r\nPlease select the records that you want to update to "
          "Outlook.",
          "No Outlook task record is selected. \r\n\r\nPlease select the records that you want to update to Lotus "
          "Notes."},
         "No task information records found. Synchronization abort.",
         "Task information synchronized successfully. %d records updated.", false, ""},
        {kNotes, "Start notes synchronization, mode=%d, silent=%s",
         {"Transfer note information from Lotus Notes to Outlook.",
          "Transfer note information from Outlook to Lotus Notes.",
          "Perform two way note synchronization between Outlook and Lotus Notes."},
         {"No Lotus Notes note record is selected.\r\n\r\nPlease select the records that you want to update to "
          "Outlook.",
          "No Outlook note record is selected. \r\n\r\nPlease select the records that you want to update to Lotus "
          "Notes."},
         "No note information records found. Synchronization abort.",
         "Note information synchronized successfully. %d records updated.", false, ""},
    };
    // A pass refuses to write into a Notes side that did not load, and says
    // how it is loaded again.
    const std::string again = " could not be loaded, so nothing is written into it. Load it again (restart the "
                              "program, or set up the Lotus Notes databases and the password again in Tools > "
                              "Options) and synchronize once it has loaded.";
    // Static because the rows below keep only c_str() pointers into these strings, and the row is
    // used long after this function has returned. The array is built once and shared by every row,
    // which works because nothing in it depends on the mode. Its order is contacts, calendar,
    // tasks, notes.
    static const std::string refused[4] = {"Lotus Notes Contacts" + again, "Lotus Notes Calendar" + again,
                                           "Lotus Notes Tasks" + again, "Lotus Notes Notebook" + again};
    // Only the Notes rows end in a refusal text; the Outlook rows have null there.
    r.texts.sides = {
        {kSecond, kContacts, "Outlook Contacts", "Initializing Outlook Contacts Loader.",
         "Loading Microsoft Outlook Contacts...", "Failed to load Outlook/Exchange Contacts data.",
         "Load Outlook/Exchange Contacts information successfully.", "Submitting changes to Outlook Contacts...",
         "Error occurred when updating Outlook Contacts: %s", "Update Outlook Contacts information successfully.", "",
         nullptr},
        {kSecond, kCalendar, "Outlook Calendar", "Initializing Outlook Calendar Loader.",
         "Loading Microsoft Outlook Calendar...", "Failed to load Outlook/Exchange Calendar data.",
         "Load Outlook Calendar information successfully.", "Submitting changes to Outlook Calendar...",
         "Error occurred when updating Outlook Calendar: %s", nullptr, "", nullptr},
        {kSecond, kTasks, "Outlook Tasks", "Initializing Outlook Task Loader.", "Loading Microsoft Outlook Tasks...",
         "Failed to load Outlook/Exchange Task data.", "Load Outlook Task information successfully.", nullptr, nullptr,
         nullptr, "", nullptr},
        {kSecond, kNotes, "Outlook Notes", "Initializing Outlook Note Loader.", "Loading Microsoft Outlook Notes...",
         "Failed to load Outlook/Exchange Notes data.", "Load Outlook Notes information successfully.", nullptr,
         nullptr, nullptr, "", nullptr},
        {kFirst, kContacts, "Lotus Notes Contacts", "Initializing Lotus Notes Contacts Loader.",
         "Loading Lotus Notes Contacts...", "Failed to load Lotus Notes Contacts data.", nullptr,
         "Submitting changes to Lotus Notes Contacts database...",
         "Error occurred when updating Lotus Notes Contacts: %s",
         "Update Lotus Notes Contacts information successfully.", "", refused[0].c_str()},
        {kFirst, kCalendar, "Lotus Notes Calendar", "Initializing Lotus Notes Calendar Loader.",
         "Loading Lotus Notes Calendar...", "Failed to load Lotus Notes Calendar data.", nullptr,
         "Submitting changes to Lotus Notes Calendar database...",
         "Error occurred when updating Lotus Notes Calendar: %s", nullptr, "", refused[1].c_str()},
        {kFirst, kTasks, "Lotus Notes Tasks", "Initializing Lotus Notes Task Loader.", "Loading Lotus Notes Tasks...",
         "Failed to load Lotus Notes task data.", nullptr, "Submitting changes to Lotus Notes To Do database...",
         "Error occurred when updating Lotus Notes Tasks: %s", nullptr, "", refused[2].c_str()},
        {kFirst, kNotes, "Lotus Notes Notebook", "Initializing Lotus Notes Notebook Loader.",
         "Loading Lotus Notes Notebook...", "Failed to load Lotus Notes notes data.", nullptr,
         "Submitting changes to Lotus Notes Notebook database...",
         "Error occurred when updating Lotus Notes Notes: %s", nullptr, "", refused[3].c_str()},
    };
    // One line for each data type, with the number of records left as %d.
    r.texts.syncAll = {{kContacts, "%d contact records are synchronized."},
                       {kCalendar, "%d calendar event records are synchronized."},
                       {kTasks, "%d task records are synchronized."},
                       {kNotes, "%d note records are synchronized."}};
}

void Window(ProgramRow& r) {
    qb::test::WindowRow& w = r.window;
    // The trailing blank belongs to the expected caption.
    w.caption = "Quellbright for Outlook and Lotus Notes ";
    w.pages = {{"tDashboard", true}, {"tAddr", true}, {"tDate", true},
               {"tTask", true},      {"tNote", true}, {"tHistory", true}};
    w.startPage = "tDashboard";
    // Outlook left, Notes right; every list has its pop-up menu.
    w.controls = {"lvOLAddr", "lvLNAddr", "lvOLTask", "lvLNTask", "lvOLNote", "lvLNNote", "btnFieldMap",
                  "cbGlobalMode", "btnSyncAll", "pmOLAddr", "pmLNAddr", "pmOLTask", "pmLNTask", "pmOLNote",
                  "pmLNNote", "btnSyncToday", "btnSyncMore", "btnAddrOLDiff", "btnNoteLNClear"};
    // These two must not exist in this program's window, so adding a control under either name
    // fails the suite.
    w.absent = {"cbAddrUser", "btnNoteSync"};
    // Indexed by data type, so the order must stay contacts, calendar, tasks, notes. The codes
    // form the radio names: t = 1 gives rbtnDateO2L, rbtnDateL2O and rbtnDateSync. The calendar's
    // two-way radio also has a caption of its own.
    const char* codes[4] = {"Addr", "Date", "Task", "Note"};
    for (int t = 0; t < kDataTypes; ++t) {
        const std::string c = codes[t];
        // The radios list mode 2 first, and it is the first start's.
        w.radios.push_back({static_cast<DataType>(t),
                            {{"rbtn" + c + "O2L", "Outlook to Lotus Notes"},
                             {"rbtn" + c + "L2O", "Lotus Notes to Outlook"},
                             {"rbtn" + c + "Sync", t == kCalendar ? "Two-way Synchronization" : "Synchronize All"}},
                            "rbtn" + c + "O2L"});
    }
    w.dateModeCaption = "Sync Mode:";
    w.globalModes = {"Outlook to Lotus Notes", "Lotus Notes to Outlook", "Two-way Synchronization", "Customized"};
    // The first text of each list is the menu's own caption and the rest are its entries from top
    // to bottom, with "-" for a separator. The ampersands mark the access keys and are compared as
    // part of the caption.
    w.menus = {{"&File", "Show Wizard", "Synchronize ...", "-", "E&xit"},
               {"&View", "Dashboard", "-", "Contact", "Calendar", "Tasks", "Notes", "[-]", "Sync History"},
               {"&Tools", "&Options ...", "-", "&Debug Log Options ...", "Custom Field Mapping ..."},
               {"&Help", "&Content", "&Online Tutorial", "Quellbright Web Site", "-", "&About Quellbright ..."}};
    // The program keeps no page: it always opens on the dashboard (and
    // leaves a key it does not know as it was).
    w.startPages = {{"PageIndex=3\r\n", "tDashboard", 3}};
    w.historyIndex = -1;
}

void Options(ProgramRow& r) {
    // What a change of account or database must load again: all four data types, on the Notes side
    // alone. The other cases below expect an empty list, so no edit tried here may reload Outlook.
    const std::vector<std::pair<DataType, Side>> everyNotesSide = {
        {kContacts, kFirst}, {kCalendar, kFirst}, {kTasks, kFirst}, {kNotes, kFirst}};
    // Another Notes account or database: the Notes side of every data type
    // is read again, the notes too; the switches that only enable an edit
    // and what the agents never see load nothing.
    r.options.cases = {
        {"colours only", "", [](qb::ui::Form& f) { static_cast<TfmOption&>(f).cbShowColor->SetChecked(false); }, {}},
        {"server", "", [](qb::ui::Form& f) { SetText(f, "edtServerName", "Other/Org"); }, everyNotesSide},
        {"user", "", [](qb::ui::Form& f) { SetText(f, "edtUserName", "Jane Roe"); }, everyNotesSide},
        {"mail database", "", [](qb::ui::Form& f) { SetText(f, "edtLNDBPath", "Srv/Org!!mail/other.nsf"); },
         everyNotesSide},
        {"password needed", "LNNeedPassword=1\r\nLNSavePassword=1\r\nLNPassword=" + Base64EncodeText("pw") + "\r\n",
         [](qb::ui::Form& f) { SetText(f, "edtLNPassword", "other"); }, everyNotesSide},
        {"password not needed", "", [](qb::ui::Form& f) { SetText(f, "edtLNPassword", "other"); }, {}},
        {"address book switch", "",
         [](qb::ui::Form& f) { qb::test::Control<qb::ui::CheckBox>(&f, "cbAddrLocal")->click(); }, {}},
        {"program file", "", [](qb::ui::Form& f) { SetText(f, "edtNotesPath", "/other/Notes.exe"); }, {}},
    };
    // Looks at the dialog before anything is changed. The cast relies on the suite passing this
    // program's own option form, which is the type the lambda needs to reach cbSubFolder and
    // rbtnAction.
    r.options.inspect = [](qb::ui::Form& f) {
        auto& o = static_cast<TfmOption&>(f);
        EXPECT_EQ(o.cbSubFolder->text(), "Sync Outlook Sub-Folders");
        EXPECT_EQ(CheckText(&f, "cbAddrLocal"), "Sync Local Contacts DB (names.nsf)");
        EXPECT_EQ(CheckText(&f, "cbMailDBName"), "Specify Mail Database Absolute Path ([your maildb].nsf)");
        EXPECT_EQ(CheckText(&f, "cbLNPassword"), "Password Required:");
        EXPECT_EQ(CheckText(&f, "cbLNSavePassword"), "Save the Password");
        // The stored password must be masked in the dialog, just as it is in the wizard.
        EXPECT_EQ(qb::test::Control<qb::ui::Edit>(&f, "edtLNPassword")->echoMode(), QLineEdit::Password);
        // The value is LNServerName from LnolLogin, so the two have to be changed together.
        EXPECT_EQ(qb::test::Control<qb::ui::Edit>(&f, "edtServerName")->Text(), "Mail01/Quellbright");
        EXPECT_TRUE(o.rbtnAction[3]->Checked());  // "Do Nothing" for ConfAction 3
    };
    // The first number is the action the radio stands for, counted as in the passes: 1 writes
    // Notes to Outlook and 2 Outlook to Notes. 3 does nothing, and it is the value behind
    // rbtnAction[3], which is checked above.
    r.options.conflict = {{"rbtnL2O", 1, 1}, {"rbtnO2L", 2, 1}, {"rbtnNothing", 3, 1}, {"rbtnRemind", 0, 0}};
}

void FieldMap(ProgramRow& r) {
    qb::test::FieldMapRow& f = r.fieldMap;
    f.config = [](bool contacts) { return LnolFieldMapConfig(contacts, contacts); };
    // The headings and introductions are compared as whole texts, so their wording here follows
    // the program's own, grammar included.
    f.heading = "Set Outlook and Lotus Notes Contacts Custom Field Mapping";
    f.line1 = "If the custom field mapping information is not set, the Lotus Notes Contacts custom fields will be "
              "sync with Outlook Contacts";
    // "[Not Set]" and the 75 Outlook fields; "[Not Set]" and the 54 Notes
    // fields. The Outlook page shows first.
    f.pages = {
        {"tGG", "Lotus Notes Contacts Field Mapping",
         "In this sheet, you may choose which Outlook Contacts fields should be mapped to Lotus Notes Contacts custom "
         "fields.",
         "Outlook Fields ==> Lotus Notes Custom Fields", "cbLNCustom", "Custom", "", "", AppSettings.LNCustomID, 76},
        {"tOL", "Outlook Contacts Field Mapping",
         "In this sheet, you may choose which Lotus Notes Contacts fields should be mapped to Outlook Contacts custom "
         "fields.",
         "Lotus Notes Fields ==> Outlook User-Defined Fields", "cbOLCustom", "Custom", "btnOLLabel",
         "Edit Outlook Contacts Custom Labels", AppSettings.OLCustomID, 55},
    };
    // An index into the list above, counted from 0: the dialog opens on tOL although tGG is listed
    // first.
    f.firstPage = 1;
    f.labelTitle = "Set Outlook Custom Field Labels";
    f.labelLine1 = "When convert Lotus Notes fields to Outlook Contact user-defined fields, you may specify the label "
                   "information";
    f.labels = AppSettings.OLCustomLabel;
}

void Start(ProgramRow& r) {
    qb::test::StartRow& s = r.start;
    // The same complete set-up is the base of most wizard cases below, each of which adds or
    // spoils one thing.
    s.login = LnolLogin();
    // Contacts, calendar, tasks, notes, each Outlook first; the Notes side
    // with its agent's status file, the calendar, tasks and notes only once
    // their databases are named (a first start names none of them).
    s.firstLoads = {"OLAddr Loading Microsoft Outlook Contacts...|",
                    "LNAddr Loading Lotus Notes Contacts...|{data}LNAddrStatus.dat",
                    "OLDate Loading Microsoft Outlook Calendar...|", "OLTask Loading Microsoft Outlook Tasks...|",
                    "OLNote Loading Microsoft Outlook Notes...|"};
    const std::string needed = "LNNeedPassword=1\r\n";
    // Each row is a settings text and whether the wizard must open with it. ShowWizard=1 opens it
    // even when the set-up is complete. With ShowWizard=0 it opens only if something needed is
    // absent or unusable: the address book, or a required password that is not stored or cannot be
    // opened.
    s.wizard = {
        {"ShowWizard=0\r\n" + s.login, false},
        {"ShowWizard=1\r\n" + s.login, true},
        // No address book named.
        {"ShowWizard=0\r\nLNAddrName=\r\n", true},
        // The databases need a password that is not kept.
        {"ShowWizard=0\r\n" + s.login + needed + "LNSavePassword=0\r\n", true},
        {"ShowWizard=0\r\n" + s.login + needed + "LNSavePassword=1\r\nLNPassword=" + Base64EncodeText("pw") + "\r\n",
         false},
        // A password not needed is not asked for.
        {"ShowWizard=0\r\n" + s.login + "LNNeedPassword=0\r\nLNSavePassword=0\r\n", false},
        // A stored password that does not open.
        {"ShowWizard=0\r\n" + s.login + needed + "LNSavePassword=1\r\nLNPassword=" +
             std::string(qb::test::kSealedForAnotherUser) + "\r\n",
         true},
    };
    // The wizard has no box for this setting, as the check for cbSubFolder below shows. It is set
    // beforehand and expected again in wizardStored, which proves that finishing the wizard keeps
    // settings it does not show.
    s.wizardBefore = "SubFolder=1\r\n";
    // Handles the first page only. The pages after it are filled by fillWizardPage.
    s.fillWizard = [](TfmWizard& wiz) {
        // Three pages: the requirements first.
        EXPECT_EQ(wiz.PageCount(), 3);
        for (const char* name : {"edtOLPath", "btnOLBrowse", "lblOLVersion", "edtNotesPath", "btnNotesBrowse",
                                 "lblNotesVersion", "btnPrev", "btnNext", "btnDebug"})
            EXPECT_TRUE(qb::test::HasControl(&wiz, name)) << name;
        // Controls that must be missing from this program's wizard.
        for (const char* name : {"cbSubFolder", "cbUser", "btnOK", "lblDotNet"})
            EXPECT_FALSE(qb::test::HasControl(&wiz, name)) << name;
        EXPECT_EQ(CheckText(&wiz, "cbSyncTask"), "Sync Todo/Tasks");
        EXPECT_EQ(CheckText(&wiz, "cbSyncNote"), "Sync Notebook/Notes");
        EXPECT_EQ(wiz.btnNext->text(), "Next >");
        // There is no page before the first, so going back must be disabled.
        EXPECT_FALSE(wiz.btnPrev->isEnabled());
        // The two paths typed here come back as OLAppName and LNAppName in wizardStored.
        SetText(wiz, "edtOLPath", "/office/OUTLOOK.EXE");
        SetText(wiz, "edtNotesPath", "/lotus/notes/Notes.exe");
    };
    // Called with the number of the page, counted from 0, so step 1 is the second page with the
    // databases. Any other step is treated as the last page, the one with the password, where the
    // button must already read "Finish".
    s.fillWizardPage = [](TfmWizard& wiz, int step) {
        if (step == 1) {
            SetText(wiz, "edtLNAddrPath", "/lotus/data/names.nsf");
            SetText(wiz, "edtLNDBPath", "Mail01/Org!!mail/alex.nsf");
            SetText(wiz, "edtLNNotePath", "/lotus/data/notebook.nsf");
            return;
        }
        EXPECT_EQ(wiz.btnNext->text(), "Finish");
        auto* password = qb::test::Control<qb::ui::Edit>(&wiz, "edtLNPassword");
        // An assertion inside a lambda leaves just the lambda. That is enough to keep the lines
        // below from using a null pointer.
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        // Ticking this box and the one for saving is what makes LNNeedPassword and LNSavePassword
        // come out as 1 in the stored settings.
        qb::test::Control<qb::ui::CheckBox>(&wiz, "cbLNPassword")->SetChecked(true);
        password->SetText("secret");
        qb::test::Control<qb::ui::CheckBox>(&wiz, "cbLNSavePassword")->SetChecked(true);
        SetText(wiz, "edtIDFile", "/lotus/data/alex.id");
    };
    // Pairs every value typed on the three pages with the key it is stored under. The password is
    // absent from this list; it is named separately through typedSecret and secretKey.
    s.wizardStored = {"OLAppName=/office/OUTLOOK.EXE", "LNAppName=/lotus/notes/Notes.exe",
                      "LNAddrName=/lotus/data/names.nsf", "LNDateName=Mail01/Org!!mail/alex.nsf",
                      "LNNoteName=/lotus/data/notebook.nsf", "LNNeedPassword=1", "LNSavePassword=1",
                      "LNIDFile=/lotus/data/alex.id", "SubFolder=1"};
    // Now that the wizard has named the databases, the tasks and notes are loaded from the Notes
    // side as well, which a first start could not do. No calendar load is expected on either side.
    // For each data type Outlook comes first.
    s.wizardLoads = {"OLAddr Loading Microsoft Outlook Contacts...|",
                     "LNAddr Loading Lotus Notes Contacts...|{data}LNAddrStatus.dat",
                     "OLTask Loading Microsoft Outlook Tasks...|",
                     "LNTask Loading Lotus Notes Tasks...|{data}LNTaskStatus.dat",
                     "OLNote Loading Microsoft Outlook Notes...|",
                     "LNNote Loading Lotus Notes Notebook...|{data}LNNoteStatus.dat"};
    // Must be the same text that fillWizardPage types into the password box, or the suite would
    // look for a password that was never entered.
    s.typedSecret = "secret";
    s.secretKey = "LNPassword";
}

void Demo(ProgramRow& r, int olMode) {
    // The stand-in Outlook automation server is there while the window lives.
    r.demo.mainBefore = [] {
        CoInitialize(nullptr);
        qb::standin::olapp::Register();
    };
    r.demo.mainAfter = [] {
        qb::standin::olapp::Unregister();
        CoUninitialize();
    };
    // Takes the before and after functions from the row itself, so both must have been assigned by
    // this point; moved further up, this line would pick up empty ones.
    r.demo.program = {MakeLnolProfile, MakeLnolSpec, ConnectLnolDialogs, r.demo.mainBefore, r.demo.mainAfter};
    // The demo holds the Notes set-up; the Outlook mode is the row's.
    r.demo.settings = [olMode] { return "OLMode=" + std::to_string(olMode) + "\r\n"; };
    // The data files of both sides: the Outlook store and the three Notes databases for addresses,
    // mail and the notebook.
    r.demo.stores = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{l.outlookStore, l.notesAddrBook, l.notesMailFile, l.notesNotebook};
    };
    // The folders in which the demo may write, one for each side: the one holding the Outlook
    // store and the Notes folder.
    r.demo.written = [](const qb::demo::DemoLayout& l) {
        return std::vector<std::string>{qb::fs::FolderOf(l.outlookStore), l.notesFolder};
    };
    // The conflict choice for the demo is the radio of action 2, so Outlook's version replaces the
    // one in Notes.
    r.demo.winner = "rbtnO2L";
    // The contacts of the local address book open without the password:
    // they are left out, so that nothing at all may be written.
    r.demo.wrongPassword = "LNPassword=" + Base64EncodeText("not-the-password") + "\r\nSyncAddr=0\r\n";
    // Each Notes load that opens the ID file says what failed and names its
    // database.
    const std::string wrong = "Error: Error occurred: Can not switch to user ID file: {demo}/local/Lotus/Notes/Data/"
                              "user.id, error code=1283; message=Wrong password\r\n\r\nLotus Notes database: ";
    // With the contacts switched off, three Notes loads are left to fail. Two of them name the
    // mail database, so its message is expected twice, and the third names the notebook. The order
    // of the messages is that of the loads.
    r.demo.wrongPasswordTold = {wrong + qb::demo::kDemoNotesServer + "!!mail/amorgan.nsf",
                                wrong + qb::demo::kDemoNotesServer + "!!mail/amorgan.nsf",
                                wrong + "{demo}/local/Lotus/Notes/Data/notebook.nsf"};
    // The wizard has no place for the server and the user.
    r.demo.notInWizard = {"LNServerName", "LNUserName"};
    // The password belongs to the Notes side, so that is the side which recovers once the right
    // one is typed into the option dialog below.
    r.demo.passwordSide = kFirst;
    r.demo.rightPassword = [](qb::ui::Form& f) { SetText(f, "edtLNPassword", qb::demo::kDemoNotesPassword); };
}

}  // namespace

// Every line ends in CRLF, including the last, so that callers can append further settings
// directly. The server name is expected again by the option checks.
std::string LnolLogin() {
    return "LNAddrName=/lotus/data/names.nsf\r\nLNServerName=Mail01/Quellbright\r\nLNUserName=Alex "
           "Morgan/Quellbright\r\nLNDateName=Mail01/Quellbright!!mail/amorgan.nsf\r\nLNNoteName=/lotus/data/"
           "notebook.nsf\r\n";
}

ProgramRow LnolRow(int olMode) {
    ProgramRow r;
    // The demo suite runs both modes side by side, and the name is what tells the two rows apart.
    // Apart from the name, the mode affects only the demo settings.
    r.name = olMode == 2 ? "QBLNOL_MAPI" : "QBLNOL";
    r.profile = MakeLnolProfile;
    r.spec = MakeLnolSpec;
    r.run = RunLnol;
    // The Notes side is served by its agents, the Outlook side by the MAPI
    // agents when OLMode says so.
    r.statusName = [](Side s, DataType t) -> std::string {
        // Both arrays are indexed by data type, so they must keep the order contacts, calendar,
        // tasks, notes.
        const char* notes[4] = {"LNAddrStatus.dat", "LNDateStatus.dat", "LNTaskStatus.dat", "LNNoteStatus.dat"};
        const char* mapi[4] = {"MAPIAddrStatus.dat", "MAPIDateStatus.dat", "MAPITaskStatus.dat", "MAPINoteStatus.dat"};
        if (s == kFirst) return notes[t];
        // Asks for the mode when the name is needed instead of capturing olMode, so the answer
        // follows the settings in force at that moment. Through the object model no agent runs for
        // Outlook, and the empty name says that there is no status file.
        return LnolObjectModel() ? "" : mapi[t];
    };
    // The table describes the members of AppSettings, so the pointer, the size and the table must
    // all belong to the same structure. The file named last holds the expected defaults; a new or
    // changed default needs an update there too.
    r.settings = {AppSettingsTable, &AppSettings, sizeof AppSettings, ::LoadSettings, ::SaveSettings,
                  "tests/lnol/data/torvane-defaults.ini"};
    // Each helper fills its own part of the row and reads none of the others, so their order does
    // not matter. Demo alone needs the mode.
    Start(r);
    Window(r);
    Texts(r);
    FieldMap(r);
    Options(r);
    Demo(r, olMode);
    return r;
}

// Runs the shared suites once, with the default mode 1. The MAPI mode is covered by the demo suite
// alone.
QB_PROGRAM_SUITES(Lnol, LnolRow());
// The demo in both Outlook modes: the object model and the MAPI agents.
INSTANTIATE_TEST_SUITE_P(Lnol, ProgramDemo, ::testing::Values(LnolRow(1), LnolRow(2)), qb::test::RowName);
