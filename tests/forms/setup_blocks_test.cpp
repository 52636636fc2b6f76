// The blocks of the wizard pages and options dialogs, each both ways: the
// settings into the controls (with the defaults written into empty
// settings), the controls into the settings (cut to their slots), the
// messages and questions on empty values, the browse buttons, and the names
// of two logins in one window.
#include <QApplication>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "tests/forms/SetupFixture.h"
#include "tests/forms/WizardCompositions.h"
#include "tests/support/Controls.h"
#include "tests/support/UiHooks.h"

using namespace qb::ui;
using namespace qb::forms;
using setuptest::SetupDialogs;
using wiztest::Settings;

namespace {

// Fills a block, lets edit work on it, stores it; the store's result.
struct Stored {
    // False until the storing UpdateData returns, so it stays false if that call is never reached.
    bool ok;
    // Built on the block's own widget, unlike the pass used for filling. Tests read from it which
    // data types the store marked as changed.
    StorePass pass;
};
// Runs UpdateData twice: first with false to load the controls, then with true to store them. The
// fill already writes defaults into empty settings, so a setting can differ from what the test put
// there even when edit does nothing. The result of the fill is dropped; only the store's result is
// returned. An empty edit is skipped, because calling an empty std::function would throw.
Stored FillEditStore(SetupBlock& block, const std::function<void()>& edit = {}) {
    Stored r{false, StorePass(block.Widget())};
    StorePass fill;
    block.UpdateData(false, fill);
    if (edit) edit();
    r.ok = block.UpdateData(true, r.pass);
    return r;
}

// True if at least one of the types 0 to 3 is marked. Tests use it where it matters whether the
// store reported a change, not for which type.
bool AnyChanged(const StorePass& pass) {
    for (int t = 0; t < 4; ++t) {
        if (pass.Changed(t)) return true;
    }
    return false;
}

// One group holds both programs, so the order of the rows is also the order in which the paths are
// checked and stored.
TEST_F(SetupDialogs, ProgramPathsShowTheRegisteredProgramsAndRefuseAnEmptyPathInOrder) {
    Settings s;
    // Only the Notes path is preset; the Outlook path stays empty, so one fill shows both ways.
    std::strcpy(s.LNAppName, "/own/notes.exe");
    ProgramPathGroup group(nullptr, 480, {wiztest::OutlookRow(s), wiztest::NotesRow(s)});
    StorePass fill;
    group.UpdateData(false, fill);
    // An empty setting gets the registered program; a set one stays.
    EXPECT_STREQ(s.OLAppName, wiztest::kOutlookExe);
    EXPECT_EQ(group.Controls(0).edit->Text(), wiztest::kOutlookExe);
    EXPECT_EQ(group.Controls(1).edit->Text(), "/own/notes.exe");
    // The version label follows the path in the edit: the registered Outlook has a version, shown
    // in blue, while /own/notes.exe has none, which gives "Unknown" in red.
    EXPECT_EQ(group.Controls(0).version->objectName(), "lblOLVersion");
    EXPECT_EQ(group.Controls(0).version->Caption(), "11.0.8217.0");
    EXPECT_EQ(LabelColour(group.Controls(0).version), RGB(0, 0, 255));
    EXPECT_EQ(group.Controls(1).version->Caption(), "Unknown");
    EXPECT_EQ(LabelColour(group.Controls(1).version), RGB(255, 0, 0));
    EXPECT_EQ(Find<Label>(group, "edtOLPathCaption")->Caption(), "Outlook.exe Path:");
    EXPECT_EQ(Find<Label>(group, "lblNotesVersionCaption")->Caption(), "Lotus Notes Version:");

    // One recorder serves the whole table, so each case must clear it before storing.
    qb::test::MessageRecorder messages;
    struct Case {
        const char* what;
        std::string outlook, notes;
        bool ok;
        std::string storedOutlook, storedNotes;
        const char* message;
    };
    const std::string longPath(300, 'p');
    // The cases share one Settings and build on each other, so their order matters. The third case
    // stores nothing and therefore still expects /c/OUTLOOK.EXE from the second case and
    // /b/notes.exe from the first. Moving or removing a row changes what the rows after it must
    // expect.
    const Case cases[] = {
        {"both given", "/a/OUTLOOK.EXE", "/b/notes.exe", true, "/a/OUTLOOK.EXE", "/b/notes.exe", nullptr},
        // Outlook is stored before the Notes path is found empty.
        {"Notes empty", "/c/OUTLOOK.EXE", "", false, "/c/OUTLOOK.EXE", "/b/notes.exe",
         "Invalid path for Lotus Notes note.exe. Lotus Notes executable not found."},
        {"Outlook empty", "", "/d/notes.exe", false, "/c/OUTLOOK.EXE", "/b/notes.exe",
         "Invalid path for outlook.exe. Outlook executable not found."},
        // Only emptiness is checked; a long path keeps 255 characters.
        {"a long path", longPath, "no such file", true, std::string(255, 'p'), "no such file", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        group.Controls(0).edit->SetText(c.outlook.c_str());
        group.Controls(1).edit->SetText(c.notes.c_str());
        StorePass pass;
        EXPECT_EQ(group.UpdateData(true, pass), c.ok);
        EXPECT_EQ(std::string(s.OLAppName), c.storedOutlook);
        EXPECT_EQ(std::string(s.LNAppName), c.storedNotes);
        if (!c.message) {
            EXPECT_TRUE(messages.messages.empty());
            continue;
        }
        // An assertion that ends the test, because the next lines read the first message.
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].caption, "Error");
        EXPECT_EQ(messages.messages[0].Icon(), MB_ICONERROR);
        // A refused store marks no change, even in the "Notes empty" case, where the new Outlook
        // path has already reached the settings.
        EXPECT_FALSE(AnyChanged(pass));
    }
}

// The same sequence runs for the browse buttons of four blocks: cancel with an empty edit, then
// pick a file with a typed path. The blocks are not filled first, so each edit holds just what the
// loop puts there.
TEST_F(SetupDialogs, BrowseButtonsStartFromTheEditElseTheDefaultWithTheirFilter) {
    Settings s;
    ProgramPathGroup programs(nullptr, 480, {wiztest::OutlookRow(s), wiztest::ACTRow(s)});
    NotesDatabaseGroup databases(nullptr, 480, s.Notes(), wiztest::NotesDefaults());
    NotesPasswordGroup password(nullptr, 480, s.Notes(), wiztest::NotesDefaults());
    NotesConnectionGroup connection(nullptr, 480, s.Notes(), wiztest::NotesDefaults());
    struct Case {
        const char* what;
        Edit* edit;
        Button* browse;
        const char* description;
        const char* pattern;
        // The path expected as the dialog's initial name when the edit is empty or its folder does
        // not exist.
        const char* byDefault;
    };
    const Case cases[] = {
        {"Outlook", programs.Controls(0).edit, programs.Controls(0).browse,
         "Microsoft Outlook executable file (outlook.exe)", "*.exe", wiztest::kOutlookExe},
        {"ACT!", programs.Controls(1).edit, programs.Controls(1).browse, "ACT! executable file (ActSage.exe)", "*.exe",
         wiztest::kACTExe},
        {"address book", databases.edtLNAddrPath, databases.btnLNAddrBrowse,
         "Lotus Notes Contacts Database file (names.nsf)", "*.nsf", wiztest::kAddrBook},
        {"notebook", databases.edtLNNotePath, databases.btnLNNoteBrowse,
         "Lotus Notes Notebook Database file (notebook.nsf)", "*.nsf", wiztest::kNotebook},
        {"ID file", password.edtIDFile, password.btnIDFileBrowse, "Lotus Notes user ID file (user.id)", "*.id",
         wiztest::kIDFile},
        {"Notes program", connection.edtNotesPath, connection.btnNotesBrowse, "Lotus Notes executable file (notes.exe)",
         "*.exe", wiztest::kNotesExe},
        {"options' address book", connection.edtLNAddrPath, connection.btnLNAddrBrowse,
         "Lotus Notes Contacts Database file (names.nsf)", "*.nsf", wiztest::kAddrBook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A disabled Qt button ignores clicks, and some of these blocks switch their edits and
        // buttons by check boxes. Enabling both keeps the case independent of those boxes.
        c.edit->setEnabled(true);
        c.browse->setEnabled(true);
        c.edit->SetText("");
        {
            // An empty answer plays the cancelled dialog: the request is still recorded, and the
            // edit must stay empty and not take over the default that the dialog started from.
            qb::test::FileAnswer cancel("");
            Click(c.browse);
            ASSERT_EQ(cancel.requests.size(), 1u);
            const FileRequest& r = cancel.requests[0];
            ASSERT_EQ(r.filters.size(), 1u);
            EXPECT_EQ(r.filters[0], (std::pair<std::string, std::string>{c.description, c.pattern}));
            EXPECT_EQ(r.initialName, c.byDefault);
            EXPECT_EQ(r.title, "");
            EXPECT_EQ(r.maxPath, 259);
            // The dialog does not insist on an existing file, so a path that is not there yet can
            // be chosen.
            EXPECT_FALSE(r.mustExist);
            EXPECT_EQ(c.edit->Text(), "");
        }
        // A typed path starts the dialog where its folder is; one whose
        // folder is not there starts from the default.
        const std::string mine = qb::fs::Join(std::filesystem::temp_directory_path().string(), "file");
        // The first pair uses the temp directory, which exists, so the typed path is kept as the
        // initial name although the test creates no file there. The second relies on the machine
        // having no /mine folder. In both, the picked path then replaces the typed text.
        for (const auto& [typed, initial] : {std::pair<std::string, std::string>{mine, mine}, {"/mine/file", c.byDefault}}) {
            c.edit->SetText(typed.c_str());
            qb::test::FileAnswer pick("/chosen/file");
            Click(c.browse);
            ASSERT_EQ(pick.requests.size(), 1u);
            EXPECT_EQ(pick.requests[0].initialName, initial);
            EXPECT_EQ(c.edit->Text(), "/chosen/file");
        }
    }
}

// This block stores its texts as they are, asks nothing and marks no change, unlike
// NotesConnectionGroup with the same settings.
TEST_F(SetupDialogs, NotesDatabasesWriteTheirDefaultsAndStoreWhatTheySay) {
    Settings s;
    // A database name with a server part before "!!" must come through the fill unchanged.
    std::strcpy(s.LNDateName, "Primary1/Org1!!mail/me.nsf");
    NotesDatabaseGroup group(nullptr, 480, s.Notes(), wiztest::NotesDefaults());
    // The checks inside the lambda see the state between fill and store, the only moment when the
    // defaults written by the fill can be observed before the edits replace them.
    Stored r = FillEditStore(group, [&] {
        EXPECT_EQ(group.edtLNAddrPath->Text(), wiztest::kAddrBook);
        EXPECT_EQ(group.edtLNDBPath->Text(), "Primary1/Org1!!mail/me.nsf");
        EXPECT_EQ(group.edtLNNotePath->Text(), wiztest::kNotebook);
        // Written into the settings by the fill itself.
        EXPECT_STREQ(s.LNAddrName, wiztest::kAddrBook);
        EXPECT_STREQ(s.LNNoteName, wiztest::kNotebook);
        group.edtLNAddrPath->SetText("");
        group.edtLNDBPath->SetText(std::string(300, 'm').c_str());
    });
    // No check: an empty text is stored empty, a long one cut to 255.
    EXPECT_TRUE(r.ok);
    // Two texts have changed by now, yet the pass stays unmarked; a caller cannot learn from this
    // block that data must be loaded again.
    EXPECT_FALSE(AnyChanged(r.pass));
    EXPECT_STREQ(s.LNAddrName, "");
    EXPECT_EQ(std::string(s.LNDateName), std::string(255, 'm'));
    EXPECT_EQ(group.lblHelp->objectName(), "Label5");
    EXPECT_EQ(group.lblHelp->Caption(), "( How to Set These Information?)");
    // The help text is a clickable label; the fixture collects the address in opened.
    Click(group.lblHelp);
    EXPECT_EQ(opened, std::vector<std::string>{"https://quellbright.example/lotus-notes-options.htm"});

    // Without a notebook: no notebook field, the notebook setting untouched.
    Settings t;
    NotesDatabaseConfig two;
    // Switches off the notebook part for both directions, not just its display.
    two.notebook = false;
    NotesDatabaseGroup contactsAndCalendar(nullptr, 480, t.Notes(), wiztest::NotesDefaults(), two);
    FillEditStore(contactsAndCalendar);
    // The control is not created at all, so code working on this block must not count on the
    // notebook edit being there.
    EXPECT_EQ(contactsAndCalendar.findChild<QWidget*>("edtLNNotePath"), nullptr);
    // NotesDefaults offers a notebook path, but without the field the fill does not write it,
    // while the address book default is written as usual.
    EXPECT_STREQ(t.LNNoteName, "");
    EXPECT_STREQ(t.LNAddrName, wiztest::kAddrBook);
}

TEST_F(SetupDialogs, NotesPasswordPageStoresThePasswordCutAndItsBoxSwitchesNothing) {
    Settings s;
    // Starts with the box ticked, so the single click below unticks it and would switch the edits
    // off if the box had any say here.
    s.LNNeedPassword = 1;
    std::strcpy(s.LNPassword, "old");
    NotesPasswordGroup group(nullptr, 480, s.Notes(), wiztest::NotesDefaults());
    Stored r = FillEditStore(group, [&] {
        EXPECT_EQ(group.edtIDFile->Text(), wiztest::kIDFile);
        EXPECT_TRUE(group.cbLNPassword->Checked());
        EXPECT_FALSE(group.cbLNSavePassword->Checked());
        EXPECT_EQ(group.edtLNPassword->Text(), "old");
        EXPECT_EQ(group.edtLNPassword->echoMode(), QLineEdit::Password);
        // After this click the password edit and the save box must stay enabled. In
        // NotesConnectionGroup, clearing the same box switches the password edit off.
        ClickBox(group.cbLNPassword);
        EXPECT_TRUE(group.edtLNPassword->isEnabled());
        EXPECT_TRUE(group.cbLNSavePassword->isEnabled());
        // 70 characters against a slot that holds 63 and its terminator, so 7 are dropped without
        // a message.
        group.edtLNPassword->SetText(std::string(70, 'x').c_str());
        ClickBox(group.cbLNSavePassword);
        group.edtIDFile->SetText("/me/user.id");
    });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(std::string(s.LNPassword), std::string(63, 'x'));
    EXPECT_EQ(s.LNNeedPassword, 0);
    EXPECT_EQ(s.LNSavePassword, 1);
    EXPECT_STREQ(s.LNIDFile, "/me/user.id");
}

// The address book and mail database boxes have no settings of their own: the fill ticks them when
// their text is not empty, and a click on them only enables or disables the edit beside them.
TEST_F(SetupDialogs, NotesConnectionShowsItsBoxesByTheTextsAndSwitchesItsEdits) {
    Settings s;
    // No password required but saving it switched on: a mismatched pair that the fill accepts and
    // only a click on the password box resolves.
    s.LNNeedPassword = 0;
    s.LNSavePassword = 1;
    NotesConnectionGroup group(nullptr, 480, s.Notes(), wiztest::NotesDefaults());
    StorePass fill;
    group.UpdateData(false, fill);
    EXPECT_EQ(group.title().toStdString(), " Lotus Notes Information ");
    EXPECT_STREQ(s.LNAppName, wiztest::kNotesExe);
    EXPECT_STREQ(s.LNAddrName, wiztest::kAddrBook);
    // The address book setting was empty, so the box can only be ticked because the default is
    // written before the box is set from the text.
    EXPECT_TRUE(group.cbAddrLocal->Checked());
    EXPECT_TRUE(group.edtLNAddrPath->isEnabled());
    // No mail database is set, so its box is clear and its edit off.
    EXPECT_FALSE(group.cbMailDBName->Checked());
    EXPECT_FALSE(group.edtLNDBPath->isEnabled());
    // The password takes input when the dialog opens, whatever the box shows.
    EXPECT_FALSE(group.cbLNPassword->Checked());
    EXPECT_TRUE(group.edtLNPassword->isEnabled());
    EXPECT_TRUE(group.cbLNSavePassword->isEnabled());
    EXPECT_EQ(Find<Label>(group, "lblUserName")->Caption(), "Your User Name:");
    EXPECT_EQ(group.lblHelp->objectName(), "Label6");
    // The ID file edit is made only when the config asks for it, as the second group below does.
    EXPECT_EQ(group.findChild<QWidget*>("edtIDFile"), nullptr);

    ClickBox(group.cbAddrLocal);
    EXPECT_FALSE(group.edtLNAddrPath->isEnabled());
    EXPECT_FALSE(group.btnLNAddrBrowse->isEnabled());
    ClickBox(group.cbMailDBName);
    EXPECT_TRUE(group.edtLNDBPath->isEnabled());
    // The box starts clear, so the first click ticks it and the second unticks it. Two clicks are
    // needed to reach the unticking that clears the save box.
    ClickBox(group.cbLNPassword);
    ClickBox(group.cbLNPassword);
    // Unticking "Password Required:" unticks "Save the Password" at once.
    EXPECT_FALSE(group.cbLNSavePassword->Checked());
    EXPECT_FALSE(group.edtLNPassword->isEnabled());
    StorePass pass;
    // The store must carry the cleared save box into the settings, where LNSavePassword goes from
    // 1 to 0.
    group.UpdateData(true, pass);
    // The boxes only switch their edits: the address book stays.
    EXPECT_STREQ(s.LNAddrName, wiztest::kAddrBook);
    EXPECT_EQ(s.LNSavePassword, 0);

    // No address book anywhere: the box is clear and the edit off.
    Settings t;
    NotesDefaults none = wiztest::NotesDefaults();
    // A null default means there is nothing to write: the setting stays empty, and the box and
    // edit follow the empty text.
    none.addrBook = nullptr;
    NotesConnectionConfig quiet;
    // Takes away the reaction to clicks on the password box, so the same two clicks that disabled
    // the edit above leave it enabled here.
    quiet.passwordClick = false;
    quiet.idFile = true;
    quiet.userCaption = "User Name:";
    NotesConnectionGroup bare(nullptr, 480, t.Notes(), none, quiet);
    bare.UpdateData(false, fill);
    EXPECT_FALSE(bare.cbAddrLocal->Checked());
    EXPECT_FALSE(bare.edtLNAddrPath->isEnabled());
    EXPECT_EQ(bare.edtIDFile->Text(), wiztest::kIDFile);
    ClickBox(bare.cbLNPassword);
    ClickBox(bare.cbLNPassword);
    EXPECT_TRUE(bare.edtLNPassword->isEnabled());
}

// The store compares the six texts with the settings and marks all four types together if one
// differs. Boxes and the ID file are left out of the comparison.
TEST_F(SetupDialogs, NotesConnectionReloadsEverythingWhenOneOfItsSixTextsChanged) {
    struct Case {
        const char* what;
        std::function<void(NotesConnectionGroup&)> edit;
        // The value expected from Changed for each of the four types; a partly marked pass fails
        // the case.
        bool reload;
    };
    // The "nothing" row also covers the defaults: the program and address book settings start
    // empty and are written by the fill, and that alone must not count as a change at the store.
    const Case cases[] = {
        {"nothing", [](NotesConnectionGroup&) {}, false},
        {"the password switches", [](NotesConnectionGroup& g) { g.cbLNPassword->SetChecked(true); }, false},
        {"the address book box", [](NotesConnectionGroup& g) { g.cbAddrLocal->SetChecked(false); }, false},
        {"the ID file", [](NotesConnectionGroup& g) { g.edtIDFile->SetText("/other/user.id"); }, false},
        {"the program", [](NotesConnectionGroup& g) { g.edtNotesPath->SetText("/x/notes.exe"); }, true},
        {"the address book", [](NotesConnectionGroup& g) { g.edtLNAddrPath->SetText("/x/names.nsf"); }, true},
        {"the mail database", [](NotesConnectionGroup& g) { g.edtLNDBPath->SetText("S!!mail/x.nsf"); }, true},
        {"the password", [](NotesConnectionGroup& g) { g.edtLNPassword->SetText("other"); }, true},
        {"the Domino server", [](NotesConnectionGroup& g) { g.edtServerName->SetText("Primary2/Org"); }, true},
        {"the user", [](NotesConnectionGroup& g) { g.edtUserName->SetText("Sam"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for each row, so a text stored by one row cannot hide or cause a change
        // in the next.
        Settings s;
        std::strcpy(s.LNServerName, "Primary1/Org");
        std::strcpy(s.LNUserName, "Alex");
        std::strcpy(s.LNPassword, "pw");
        NotesConnectionConfig withID;
        // Needed for the "ID file" row, which would otherwise reach for an edit that was not
        // created.
        withID.idFile = true;
        NotesConnectionGroup group(nullptr, 480, s.Notes(), wiztest::NotesDefaults(), withID);
        Stored r = FillEditStore(group, [&] { c.edit(group); });
        EXPECT_TRUE(r.ok);
        for (int t = 0; t < 4; ++t) EXPECT_EQ(r.pass.Changed(t), c.reload) << t;
    }
    // Stored cut: paths 255, server, user and password 63.
    Settings s;
    NotesConnectionGroup group(nullptr, 480, s.Notes(), wiztest::NotesDefaults());
    // Each text is longer than its slot: 300 characters become 255 for the path, 70 become 63 for
    // the server and the password.
    FillEditStore(group, [&] {
        group.edtLNDBPath->SetText(std::string(300, 'd').c_str());
        group.edtServerName->SetText(std::string(70, 's').c_str());
        group.edtLNPassword->SetText(std::string(70, 'p').c_str());
    });
    EXPECT_EQ(std::string(s.LNDateName), std::string(255, 'd'));
    EXPECT_EQ(std::string(s.LNServerName), std::string(63, 's'));
    EXPECT_EQ(std::string(s.LNPassword), std::string(63, 'p'));
}

TEST_F(SetupDialogs, GoogleLoginAsksBeforeAnEmptyAddressAndKeepsWhatItsSlotsHold) {
    struct Case {
        const char* what;
        // Goes into askEmptyEmail. With false, an empty address is stored without a question.
        bool ask;
        std::string email;
        int answer;  // to the question
        bool ok;
        size_t questions;
        std::string stored;
    };
    const Case cases[] = {
        {"an address", true, "me@gmail.com", IDOK, true, 0, "me@gmail.com"},
        {"empty, Cancel", true, "", IDCANCEL, false, 1, "old@gmail.com"},
        {"empty, OK", true, "", IDOK, true, 1, ""},
        {"empty, no question here", false, "", IDCANCEL, true, 0, ""},
        {"70 characters", true, std::string(70, 'e'), IDOK, true, 0, std::string(63, 'e')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        // An old address tells a store that was stopped from one that wrote an empty address.
        std::strcpy(s.GGEmail, "old@gmail.com");
        GoogleLoginConfig look;
        look.askEmptyEmail = c.ask;
        // The group sits in a real window because the focus after Cancel is read from that window.
        // The window owns the group through Qt's parent chain, so deleting it at the end of the
        // case deletes both.
        auto* window = new Form(nullptr, "fmHost", "");
        auto* group = new GoogleLoginGroup(window->Client(), 420, s.Google(), look);
        qb::test::MessageRecorder messages;
        // Set before the store, which asks its question while UpdateData is running. Rows that
        // expect no question leave the answer unused.
        messages.answers = {c.answer};
        Stored r = FillEditStore(*group, [&] {
            group->edtEmail->SetText(c.email.c_str());
            group->edtPassword->SetText(std::string(80, 'p').c_str());
        });
        EXPECT_EQ(r.ok, c.ok);
        ASSERT_EQ(messages.messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(messages.messages[0].text,
                      "Invalid Google account Email address. Quellbright can not load Google data correctly, are you "
                      "sure to continue?");
            EXPECT_EQ(messages.messages[0].caption, "Confirm");
            EXPECT_EQ(messages.messages[0].Icon(), MB_ICONQUESTION);
            EXPECT_EQ(messages.messages[0].Buttons(), MB_OKCANCEL);
        }
        if (!c.ok) {
            // After Cancel the user must land in the address edit, ready to correct it.
            EXPECT_EQ(window->focusWidget(), group->edtEmail);
        }
        EXPECT_EQ(std::string(s.GGEmail), c.stored);
        // The address is checked before anything is stored, so Cancel leaves the password setting
        // empty although 80 characters were typed. Otherwise the slot keeps 63 of them.
        EXPECT_EQ(std::string(s.GGPassword), c.ok ? std::string(63, 'p') : "");
        delete window;
    }
    // A record that keeps 255 characters keeps a password of 100 whole.
    Settings s;
    // The slot length comes with the record handed to the group, not from the group itself: the
    // same edit is cut to 63 characters with Google() but not with Google255().
    GoogleLoginGroup wide(nullptr, 420, s.Google255());
    FillEditStore(wide, [&] { wide.edtPassword->SetText(std::string(100, 'w').c_str()); });
    EXPECT_EQ(std::string(s.GGPassword255), std::string(100, 'w'));
}

// Controls are looked up by object name, so two logins sharing a name in one window would make a
// lookup return whichever comes first.
TEST_F(SetupDialogs, OneWindowWithAnACTAndAGoogleLoginHasUniqueNames) {
    Settings s;
    auto* w = wiztest::GgactWizard(s);
    std::set<std::string> names;
    for (QObject* o : w->findChildren<QObject*>()) {
        const std::string name = o->objectName().toStdString();
        // Objects without a name cannot clash, and names beginning with "qt_" belong to Qt's own
        // inner widgets, which may repeat.
        if (name.empty() || name.rfind("qt_", 0) == 0) continue;
        // insert reports false in second when the name is already in the set, which points out the
        // duplicate by name.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    // The ACT! login carries its own names here, edtACTUserName for instance, while a page with
    // that login alone uses edtUserName.
    for (const char* name : {"edtPadName", "btnPadBrowse", "lblPad", "edtACTUserName", "edtACTPassword",
                             "cbACTSaveUser", "cbACTSavePassword", "edtGGEmail", "edtGGPassword", "cbGGSaveEmail",
                             "cbGGSavePassword", "gbACTLogin", "gbGoogleLogin"})
        EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(qb::test::Control<CheckBox>(w, "cbACTSaveUser")->text().toStdString(), "Remember ACT! User Name");
    EXPECT_EQ(qb::test::Control<CheckBox>(w, "cbGGSavePassword")->text().toStdString(), "Remember Google Password");
    // The wizard is never run here, so the test deletes it itself.
    delete w;
}

// Runs the whole wizard modally. The order is database, user, e-mail, and a question answered with
// OK lets the remaining empty fields pass without another one.
TEST_F(SetupDialogs, OnePageWizardAsksAtMostOneQuestionInItsOrder) {
    struct Case {
        const char* what;
        std::string pad, user, email;
        std::vector<int> answers;
        std::vector<std::string> asked;  // the first words of each question
        bool closed;
        // Null for rows in which OK closes the wizard; otherwise the edit that must hold the focus
        // while the wizard is still open.
        const char* focus;  // after a Cancel
        std::string storedPad, storedEmail;
    };
    const std::string padQ = "Invalid ACT! database name.";
    const std::string userQ = "Invalid ACT! user name.";
    const std::string mailQ = "Invalid Google account Email address.";
    // In the second row both the database and the e-mail are empty, yet only the database is asked
    // about; after OK both are stored empty. The rows with Cancel expect the old values, except
    // where the ACT! login came through before the e-mail stopped the store.
    const Case cases[] = {
        {"all given", "/a.pad", "Alex", "me@gmail.com", {}, {}, true, nullptr, "/a.pad", "me@gmail.com"},
        {"no database and no e-mail: one question", "", "Alex", "", {IDOK}, {padQ}, true, nullptr, "", ""},
        {"no user, OK: the e-mail is not asked", "/a.pad", "", "", {IDOK}, {userQ}, true, nullptr, "/a.pad", ""},
        {"no database, Cancel", "", "", "", {IDCANCEL}, {padQ}, false, "edtPadName", "/old.pad", "old@gmail.com"},
        {"no user, Cancel", "/a.pad", "", "x@gmail.com", {IDCANCEL}, {userQ}, false, "edtACTUserName", "/old.pad",
         "old@gmail.com"},
        // The ACT! login is stored before the e-mail is asked for.
        {"no e-mail, Cancel", "/b.pad", "Alex", "", {IDCANCEL}, {mailQ}, false, "edtGGEmail", "/b.pad",
         "old@gmail.com"},
        {"no e-mail, OK", "/b.pad", "Alex", "", {IDOK}, {mailQ}, true, nullptr, "/b.pad", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        std::strcpy(s.ACTPadName, "/old.pad");
        std::strcpy(s.ACTUserName, "Old");
        std::strcpy(s.GGEmail255, "old@gmail.com");
        // Starts at 1 so that the click on the box makes a visible difference: 0 if the OK went
        // through, still 1 if it did not.
        s.SyncDate = 1;
        qb::test::MessageRecorder messages;
        messages.answers = {c.answers.begin(), c.answers.end()};
        // Must exist before RunWizard, which blocks until the form closes; the lambda plays the
        // user while the form is open.
        qb::test::ModalAnswer answer([&](Form& form) {
            auto& w = static_cast<TfmWizard&>(form);
            qb::test::Control<Edit>(&w, "edtPadName")->SetText(c.pad.c_str());
            qb::test::Control<Edit>(&w, "edtACTUserName")->SetText(c.user.c_str());
            qb::test::Control<Edit>(&w, "edtGGEmail")->SetText(c.email.c_str());
            w.cbSyncDate = qb::test::Control<CheckBox>(&w, "cbSyncDate");
            w.cbSyncDate->click();
            w.cbShow->click();
            QTest::mouseClick(w.btnOK, Qt::LeftButton);
            // Cancel on the question must keep the wizard open with no modal result. It then has
            // to be closed with its Cancel button, or the modal run would not end.
            if (c.focus) {
                EXPECT_EQ(w.ModalResult(), mrNone);
                EXPECT_EQ(w.focusWidget(), qb::test::Control<QWidget>(&w, c.focus));
                QTest::mouseClick(w.btnCancel, Qt::LeftButton);
            }
        });
        const int result = RunWizard(wiztest::GgactWizard(s));
        EXPECT_EQ(result, c.closed ? mrOk : mrCancel);
        // Ends the test on a wrong number of questions, because the loop below indexes both lists
        // together.
        ASSERT_EQ(messages.messages.size(), c.asked.size());
        for (size_t i = 0; i < c.asked.size(); ++i) {
            // rfind with position 0 matches only at the start, so the table needs just the opening
            // words of each question.
            EXPECT_EQ(messages.messages[i].text.rfind(c.asked[i], 0), 0u) << messages.messages[i].text;
            EXPECT_EQ(messages.messages[i].caption, "Confirm");
        }
        EXPECT_EQ(std::string(s.ACTPadName), c.storedPad);
        EXPECT_EQ(std::string(s.GGEmail255), c.storedEmail);
        // The sync choices and the show flag only with a successful OK.
        EXPECT_EQ(s.SyncDate, c.closed ? 0 : 1);
        EXPECT_EQ(s.ShowWizard, c.closed ? 0 : 1);
    }
}

// Unlike in the one-page wizard, an empty user name is stored here with no question.
TEST_F(SetupDialogs, ACTAccessPageAcceptsEmptyTextsAndItsLinkMayOpenNothing) {
    Settings s;
    std::strcpy(s.ACTPadName, "/act/Firm.pad");
    std::strcpy(s.ACTUserName, "Alex");
    std::strcpy(s.ACTPassword, "pw");
    ACTLoginConfig look;
    // The label is still created and clickable, but a click on it must leave opened empty.
    look.padLinkOpens = false;
    ACTLoginGroup group(nullptr, 480, s.ACT(), look);
    Stored r = FillEditStore(group, [&] {
        EXPECT_EQ(group.edtUser->objectName(), "edtUserName");
        EXPECT_EQ(group.edtPadName->Text(), "/act/Firm.pad");
        // The config did not ask for this box, so the member is null and must be checked before
        // use.
        EXPECT_EQ(group.cbOpp, nullptr);
        ASSERT_NE(group.lblPad, nullptr);
        EXPECT_EQ(group.lblPad->Caption(), "What is ACT! PAD?");
        Click(group.lblPad);
        group.edtUser->SetText("");
        ClickBox(group.cbSaveUser);
    });
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(opened.empty());
    EXPECT_STREQ(s.ACTUserName, "");
    // The password was not edited and comes back from its control unchanged, although the user
    // name beside it was emptied.
    EXPECT_STREQ(s.ACTPassword, "pw");
    EXPECT_EQ(s.ACTSaveUser, 1);
    // The edits to the login are reported in the pass, so the caller can tell that this store
    // changed something.
    EXPECT_TRUE(AnyChanged(r.pass));
}

}  // namespace
