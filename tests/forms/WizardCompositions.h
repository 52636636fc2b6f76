// Wizards and options dialogs composed from the shared blocks the way the
// programs that pair Lotus Notes, Palm Desktop, Google and ACT! compose
// theirs, over one test settings record: the Notes / Outlook wizard of three
// pages, the Notes / ACT! wizard of four, the Notes / Google wizard of three
// with its Google page, the one-page Google / ACT! wizard with its ordered
// questions, the one-page wizards of Notes / Palm Desktop and Palm Desktop /
// ACT!, and the options dialogs of those programs.
// They find the programs and the Notes files as the programs do; the blocks'
// own tests use the fixed defaults below.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "common/forms/NotesGroups.h"
#include "common/forms/OptionGroups.h"
#include "common/forms/SetupGroups.h"
#include "common/forms/TfmOption.h"
#include "common/forms/TfmWizard.h"
#include "common/forms/WizardGroups.h"
#include "common/forms/sides/InstallPaths.h"
#include "platform/win/strutil.h"

namespace wiztest {

using qb::core::TextSlot;

// The settings the compositions edit, with the sizes of the programs'
// records (the Google / ACT! program keeps 255 characters of the Google
// login, the others 63).
struct Settings {
    uint8_t ShowWizard = 1;
    char OLAppName[256] = "";
    char ACTAppName[256] = "";
    uint8_t SyncAddr = 1, SyncDate = 1, SyncTask = 1, SyncNote = 1;
    char LNAppName[256] = "";
    char LNServerName[64] = "";
    char LNUserName[64] = "";
    uint8_t LNSavePassword = 0, LNNeedPassword = 0;
    char LNAddrName[256] = "";
    char LNDateName[256] = "";
    char LNNoteName[256] = "";
    char LNPassword[64] = "";
    char LNIDFile[256] = "";
    char ACTPadName[256] = "";
    char ACTUserName[64] = "";
    char ACTPassword[64] = "";
    uint8_t ACTSaveUser = 0, ACTSavePassword = 0;
    char GGEmail[64] = "";
    char GGPassword[64] = "";
    char GGEmail255[256] = "";
    char GGPassword255[256] = "";
    uint8_t GGSaveEmail = 0, GGSavePassword = 0;
    uint8_t Opp = 0, OppNotes = 0;
    uint8_t ShowColor = 1;
    int32_t SameColor = 0, DiffColor = 0xFF, NewColor = 0xFF00;
    int32_t ConfAction = 0;
    uint8_t ActionAlways = 0;
    uint8_t UseFile[4] = {0, 0, 0, 0};
    char FileName[4][256] = {"", "", "", ""};
    uint8_t AddrSwapName = 0;
    uint8_t SubFolder = 0;
    int32_t PDUserID[4] = {0, 0, 0, 0};

    bool operator==(const Settings&) const = default;

    qb::forms::NotesBinding Notes() { return qb::forms::NotesSettingsBinding(*this); }
    qb::forms::ACTLoginBinding ACT(bool opportunities = false) {
        return {TextSlot(ACTPadName), TextSlot(ACTUserName), TextSlot(ACTPassword), &ACTSaveUser, &ACTSavePassword,
                opportunities ? &Opp : nullptr, opportunities ? &OppNotes : nullptr};
    }
    qb::forms::GoogleLoginBinding Google() {
        return {TextSlot(GGEmail), TextSlot(GGPassword), &GGSaveEmail, &GGSavePassword};
    }
    qb::forms::GoogleLoginBinding Google255() {
        return {TextSlot(GGEmail255), TextSlot(GGPassword255), &GGSaveEmail, &GGSavePassword};
    }
    void PalmUsers(int32_t* ids[4]) {
        for (int t = 0; t < 4; ++t) ids[t] = &PDUserID[t];
    }
};

// The defaults of the tests' installations.
inline const char* const kOutlookExe = "/office/OUTLOOK.EXE";
inline const char* const kNotesExe = "/lotus/notes/Notes.exe";
inline const char* const kACTExe = "/act/ActSage.exe";
inline const char* const kAddrBook = "/lotus/data/names.nsf";
inline const char* const kNotebook = "/lotus/data/notebook.nsf";
inline const char* const kIDFile = "/lotus/notes/Data/user.id";

inline qb::forms::TextLookup Fixed(const char* text) {
    return [text](char* buffer, int size) {
        if (!buffer || size < 1 || !text) return false;
        qb::CopyText(buffer, static_cast<size_t>(size), text);
        return true;
    };
}

inline qb::forms::NotesDefaults NotesDefaults() {
    return {Fixed(kNotesExe), Fixed(kAddrBook), Fixed(kNotebook), Fixed(kIDFile)};
}

// The program rows with fixed defaults and versions (none for Notes).
inline qb::forms::ProgramPathRow OutlookRow(Settings& s) {
    qb::forms::ProgramPathRow row = qb::forms::OutlookPathRow(TextSlot(s.OLAppName));
    row.defaultPath = Fixed(kOutlookExe);
    row.version = Fixed("11.0.8217.0");
    return row;
}
inline qb::forms::ProgramPathRow NotesRow(Settings& s) {
    qb::forms::ProgramPathRow row = qb::forms::NotesPathRow(TextSlot(s.LNAppName));
    row.defaultPath = Fixed(kNotesExe);
    row.version = nullptr;
    return row;
}
inline qb::forms::ProgramPathRow ACTRow(Settings& s) {
    qb::forms::ProgramPathRow row = qb::forms::ACTPathRow(TextSlot(s.ACTAppName));
    row.defaultPath = Fixed(kACTExe);
    row.version = Fixed("10.0.2.191");
    return row;
}

inline TfmWizardFrameConfig ManyPages(Settings& s) {
    TfmWizardFrameConfig f;
    f.showWizard = &s.ShowWizard;
    f.showFlagOnClose = true;
    f.width = 520;
    return f;
}

inline const char* const kFourTypes[4] = {"Sync Contacts", "Sync Calendar", "Sync Todo/Tasks", "Sync Notebook/Notes"};

// Lotus Notes / Outlook: requirements, Notes databases, Notes password.
inline TfmWizard* LnolWizard(Settings& s) {
    using namespace qb::forms;
    auto* w = new TfmWizard(nullptr, ManyPages(s));
    uint8_t* sync[4] = {&s.SyncAddr, &s.SyncDate, &s.SyncTask, &s.SyncNote};
    const qb::forms::NotesDefaults notes{GetNotesExePath, GetNotesAddrBookPath, GetNotesNotebookPath,
                                         GetNotesIDFilePath};
    TfmWizardStep* p1 = w->AddPage("Check Quellbright system requirements");
    p1->Add(new ProgramPathGroup(p1, p1->BlockWidth(),
                                 {OutlookPathRow(TextSlot(s.OLAppName)), NotesPathRow(TextSlot(s.LNAppName))}));
    p1->Add(new SyncSelectionGroup(p1, p1->BlockWidth(), kFourTypes, sync));
    TfmWizardStep* p2 = w->AddPage("Specify Lotus Notes database(NSF) information");
    p2->Add(new NotesDatabaseGroup(p2, p2->BlockWidth(), s.Notes(), notes));
    TfmWizardStep* p3 = w->AddPage("Specify Lotus Notes User and Password");
    p3->Add(new NotesPasswordGroup(p3, p3->BlockWidth(), s.Notes(), notes));
    return w;
}

// Lotus Notes / ACT!: requirements, Notes databases, Notes password, ACT!.
inline TfmWizard* LnactWizard(Settings& s) {
    using namespace qb::forms;
    auto* w = new TfmWizard(nullptr, ManyPages(s));
    uint8_t* sync[4] = {&s.SyncAddr, &s.SyncDate, &s.SyncTask, &s.SyncNote};
    const qb::forms::NotesDefaults notes{GetNotesExePath, GetDefaultNotesAddrBook, GetNotesNotebookPath,
                                         GetNotesIDFilePath};
    TfmWizardStep* p1 = w->AddPage("Check Quellbright system requirements");
    p1->Add(new ProgramPathGroup(p1, p1->BlockWidth(),
                                 {ACTPathRow(TextSlot(s.ACTAppName)), NotesPathRow(TextSlot(s.LNAppName))}));
    p1->Add(new SyncSelectionGroup(p1, p1->BlockWidth(), kFourTypes, sync));
    TfmWizardStep* p2 = w->AddPage("Specify Lotus Notes database(NSF) information");
    NotesDatabaseConfig databases;
    databases.linkCaption = "( How to Set these Information? )";
    p2->Add(new NotesDatabaseGroup(p2, p2->BlockWidth(), s.Notes(), notes, databases));
    TfmWizardStep* p3 = w->AddPage("Specify Lotus Notes User and Password");
    p3->Add(new NotesPasswordGroup(p3, p3->BlockWidth(), s.Notes(), notes));
    TfmWizardStep* p4 = w->AddPage("Specify ACT! Access Information:");
    ACTLoginConfig act;
    act.caption = "";
    act.padLinkOpens = false;
    p4->Add(new ACTLoginGroup(p4, p4->BlockWidth(), s.ACT(), act));
    return w;
}

// Lotus Notes / Google: requirements with the .NET row, Google account,
// Notes databases and password.
inline TfmWizard* LnggWizard(Settings& s) {
    using namespace qb::forms;
    auto* w = new TfmWizard(nullptr, ManyPages(s));
    const char* const types[4] = {"Sync Lotus Notes and Gmail Contacts", "Sync Lotus Notes and Google Calendar",
                                  nullptr, nullptr};
    uint8_t* sync[4] = {&s.SyncAddr, &s.SyncDate, nullptr, nullptr};
    const qb::forms::NotesDefaults notes{GetNotesExePath, GetNotesAddrBookPath, nullptr, GetDefaultNotesIDFile};
    TfmWizardStep* p1 = w->AddPage("Check Quellbright system requirements");
    p1->Add(new DotNetRow(p1, p1->BlockWidth(), "Microsoft .NET Framework 2.0 (Required for Google account access) : "));
    p1->Add(new ProgramPathGroup(p1, p1->BlockWidth(), {NotesPathRow(TextSlot(s.LNAppName))}));
    p1->Add(new SyncSelectionGroup(p1, p1->BlockWidth(), types, sync));
    TfmWizardStep* p2 = w->AddPage("Specify Google account access information");
    GoogleLoginConfig google;
    google.saveEmailCaption = "Remember E-mail Address";
    google.savePasswordCaption = "Remember Password";
    google.emailHint = "(including @gmail.com)";
    google.askEmptyEmail = true;
    p2->Add(new GoogleLoginGroup(p2, p2->BlockWidth(), s.Google(), google));
    TfmWizardStep* p3 = w->AddPage("Specify Lotus Notes database(NSF) information");
    NotesDatabaseConfig databases;
    databases.linkName = "Label4";
    databases.linkCaption = "( How to Set these Information? )";
    databases.mailCaption =
        "Calendar(Mail) database (format: [Server]!![Database], example: Primary1/Org1!!mail/mydb.nsf) ";
    databases.notebook = false;
    p3->Add(new NotesDatabaseGroup(p3, p3->BlockWidth(), s.Notes(), notes, databases));
    p3->Add(new NotesPasswordGroup(p3, p3->BlockWidth(), s.Notes(), notes));
    return w;
}

// Google / ACT!: one page, the ACT! and the Google login with at most one
// question per OK.
inline TfmWizard* GgactWizard(Settings& s) {
    using namespace qb::forms;
    TfmWizardFrameConfig f;
    f.showWizard = &s.ShowWizard;
    auto* w = new TfmWizard(nullptr, f);
    TfmWizardStep* page = w->AddPage();
    page->SetOneQuestion(true);
    ACTLoginConfig act;
    act.prefix = "ACT";
    act.saveUserCaption = "Remember ACT! User Name";
    act.savePasswordCaption = "Remember ACT! Password";
    act.askEmpty = true;
    page->Add(new ACTLoginGroup(page, page->BlockWidth(), s.ACT(), act));
    GoogleLoginConfig google;
    google.prefix = "GG";
    google.saveEmailCaption = "Remember Email Address";
    google.savePasswordCaption = "Remember Google Password";
    google.askEmptyEmail = true;
    page->Add(new GoogleLoginGroup(page, page->BlockWidth(), s.Google255(), google));
    const char* const types[4] = {"Sync ACT! and Google Contacts", "Sync ACT! and Google Calendar", nullptr, nullptr};
    uint8_t* sync[4] = {&s.SyncAddr, &s.SyncDate, nullptr, nullptr};
    page->Add(new SyncSelectionGroup(page, page->BlockWidth(), types, sync));
    page->Add(new DotNetRow(page, page->BlockWidth()));
    return w;
}

// A one-page wizard that keeps its show flag only with OK and whose pictures
// open nothing.
inline TfmWizardFrameConfig OnePage(Settings& s, bool debugButton) {
    TfmWizardFrameConfig f;
    f.showWizard = &s.ShowWizard;
    f.debugButton = debugButton;
    f.textOpensHomePage = false;
    f.logoOpensHomePage = false;
    return f;
}

// Lotus Notes / Palm Desktop: one page with the Notes connection (with the
// user ID file) and the Palm Desktop user.
inline TfmWizard* LnpdWizard(Settings& s) {
    using namespace qb::forms;
    auto* w = new TfmWizard(nullptr, OnePage(s, true));
    TfmWizardStep* page = w->AddPage();
    NotesConnectionConfig notes;
    notes.userCaption = "User Name:";
    notes.linkName = "Label3";
    notes.idFile = true;
    const qb::forms::NotesDefaults defaults{GetNotesExePath, GetDefaultNotesAddrBook, nullptr, GetNotesIDFilePath};
    page->Add(new NotesConnectionGroup(page, page->BlockWidth(), s.Notes(), defaults, notes));
    int32_t* users[4];
    s.PalmUsers(users);
    page->Add(new PalmInfoGroup(page, page->BlockWidth(), users));
    return w;
}

// Palm Desktop / ACT!: one page with the ACT! login, the .NET state and the
// Palm Desktop user; no debug button.
inline TfmWizard* PdactWizard(Settings& s) {
    using namespace qb::forms;
    auto* w = new TfmWizard(nullptr, OnePage(s, false));
    TfmWizardStep* page = w->AddPage();
    page->Add(new DotNetRow(page, page->BlockWidth()));
    page->Add(new ACTLoginGroup(page, page->BlockWidth(), s.ACT()));
    int32_t* users[4];
    s.PalmUsers(users);
    page->Add(new PalmInfoGroup(page, page->BlockWidth(), users));
    return w;
}

// The options' view settings.
inline TfmOptionBinding OptionView(Settings& s) {
    TfmOptionBinding b;
    b.showWizard = &s.ShowWizard;
    b.showColor = &s.ShowColor;
    b.sameColor = &s.SameColor;
    b.diffColor = &s.DiffColor;
    b.newColor = &s.NewColor;
    b.confAction = &s.ConfAction;
    b.actionAlways = &s.ActionAlways;
    return b;
}

inline TfmOptionConfig OptionLook(const char* first, const char* firstCaption, const char* second,
                                  const char* secondCaption) {
    TfmOptionConfig c;
    c.subFolder = false;
    c.catMapping = false;
    c.palmFiles = false;
    c.conflict[0] = {second, secondCaption, 2};
    c.conflict[1] = {first, firstCaption, 1};
    c.conflict[2] = {"rbtnRemind", "Remind me", 0};
    c.conflict[3] = {"rbtnNothing", "Do Nothing", 3};
    return c;
}

// Lotus Notes / ACT! options: the Notes tab and the ACT! tab that shows its
// values without taking input.
inline TfmOption* LnactOptions(Settings& s) {
    using namespace qb::forms;
    TfmOptionConfig look =
        OptionLook("rbtnL2A", "Lotus Notes overwrites ACT!", "rbtnA2L", "ACT! overwrites Lotus Notes");
    look.width = 560;
    auto* o = new TfmOption(nullptr, OptionView(s), look);
    OptionTabs* tabs = o->AddTabs();
    qb::ui::TabSheet* ln = tabs->AddTab("tLN", "Lotus Notes Specific Options");
    NotesConnectionConfig notes;
    notes.linkName = "Label10";
    notes.passwordClick = false;
    const qb::forms::NotesDefaults defaults{GetNotesExePath, GetDefaultNotesAddrBook, nullptr, nullptr};
    tabs->Add(ln, new NotesConnectionGroup(ln, tabs->BlockWidth(), s.Notes(), defaults, notes));
    qb::ui::TabSheet* act = tabs->AddTab("tACT", "ACT! Specific Options");
    ACTLoginConfig login;
    login.caption = " ACT! Login Information ";
    login.prefix = "ACT";
    login.userName = "User";
    login.padLink = false;
    login.opportunities = true;
    login.oppCaption = "Synchronize ACT! Opportunites with Lotus Notes Tasks";
    login.oppNotesCaption = "Synchronize Opportunites fields to the Note field of Lotus Notes Task items.";
    tabs->Add(act, new ACTLoginGroup(act, tabs->BlockWidth(), s.ACT(true), login));
    tabs->SetTabInput(act, false);
    tabs->SetActivePage(ln);
    return o;
}

// Palm Desktop / ACT! options: the Palm Desktop files with only the contacts
// taking input, and the ACT! login with the opportunities.
inline TfmOption* PdactOptions(Settings& s) {
    using namespace qb::forms;
    auto* o = new TfmOption(nullptr, OptionView(s),
                            OptionLook("rbtnP2A", "PD overwrites ACT!", "rbtnA2P", "ACT! overwrites PD"));
    PalmFileBinding files;
    for (int t = 0; t < 4; ++t) {
        files.useFile[t] = &s.UseFile[t];
        files.fileName[t] = TextSlot(s.FileName[t]);
    }
    files.addrSwapName = &s.AddrSwapName;
    PalmFileConfig look;
    look.name = "pcMain";
    const char* tabs[4] = {"tAddr", "tDate", "tTodo", "tMemo"};
    for (int t = 0; t < 4; ++t) look.tabName[t] = tabs[t];
    look.inputTabs = 1;
    look.allFilesFilter = false;
    look.customFields = false;
    o->AddBlock(new PalmFileGroup(o->Body(), o->BlockWidth(), files, look));
    ACTLoginConfig login;
    login.caption = " ACT! Sync Information ";
    login.userName = "User";
    login.padLink = false;
    login.opportunities = true;
    login.oppCaption = "Sync Opportunities";
    login.oppNotesCaption = "Sync Opportunity fields to Task Notes";
    o->AddBlock(new ACTLoginGroup(o->Body(), o->BlockWidth(), s.ACT(true), login));
    return o;
}

// Lotus Notes / Outlook options: the Outlook sub-folders and the Notes
// connection below the conflict rule.
inline TfmOption* LnolOptions(Settings& s) {
    using namespace qb::forms;
    TfmOptionConfig look = OptionLook("rbtnL2O", "Notes overwrites Outlook", "rbtnO2L", "Outlook overwrites Notes");
    look.subFolder = true;
    TfmOptionBinding b = OptionView(s);
    b.subFolder = &s.SubFolder;
    auto* o = new TfmOption(nullptr, b, look);
    const qb::forms::NotesDefaults defaults{GetNotesExePath, GetNotesAddrBookPath, nullptr, nullptr};
    o->AddBlock(new NotesConnectionGroup(o->Body(), o->BlockWidth(), s.Notes(), defaults));
    return o;
}

// Lotus Notes / Google options: the Notes tab and the Google tab that shows
// its values without taking input.
inline TfmOption* LnggOptions(Settings& s) {
    using namespace qb::forms;
    TfmOptionConfig look = OptionLook("rbtnL2G", "Notes overwrites Google", "rbtnG2L", "Google overwrites Notes");
    look.width = 560;
    auto* o = new TfmOption(nullptr, OptionView(s), look);
    OptionTabs* tabs = o->AddTabs();
    qb::ui::TabSheet* ln = tabs->AddTab("tLN", "Lotus Notes Specific Options");
    NotesConnectionConfig notes;
    notes.userCaption = "User Name:";
    notes.linkName = "Label9";
    notes.passwordClick = false;
    const qb::forms::NotesDefaults defaults{GetNotesExePath, GetDefaultNotesAddrBook, nullptr, nullptr};
    tabs->Add(ln, new NotesConnectionGroup(ln, tabs->BlockWidth(), s.Notes(), defaults, notes));
    qb::ui::TabSheet* gg = tabs->AddTab("tGG", "Google Specific Options");
    GoogleLoginConfig google;
    google.prefix = "GG";
    tabs->Add(gg, new GoogleLoginGroup(gg, tabs->BlockWidth(), s.Google(), google));
    tabs->SetTabInput(gg, false);
    tabs->SetActivePage(ln);
    return o;
}

// Google / ACT! options: both logins on one page, with names of their own.
inline TfmOption* GgactOptions(Settings& s) {
    using namespace qb::forms;
    auto* o = new TfmOption(nullptr, OptionView(s),
                            OptionLook("rbtnG2A", "Google overwrites ACT!", "rbtnA2G", "ACT! overwrites Google"));
    ACTLoginConfig act;
    act.prefix = "ACT";
    act.userName = "User";
    act.padLink = false;
    o->AddBlock(new ACTLoginGroup(o->Body(), o->BlockWidth(), s.ACT(), act));
    GoogleLoginConfig google;
    google.prefix = "GG";
    o->AddBlock(new GoogleLoginGroup(o->Body(), o->BlockWidth(), s.Google255(), google));
    return o;
}

}  // namespace wiztest
