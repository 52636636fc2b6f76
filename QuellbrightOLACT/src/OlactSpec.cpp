// The Outlook / ACT! pair as data.
#include <string>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/ACT/CxACTAddr.h"
#include "common/forms/ACTSide.h"
#include "common/forms/OutlookSide.h"
#include "common/outlook/OlAddr.h"

using namespace qb::core;

namespace {

// What the settings say to the side adapters: Outlook sub-folders, the ACT!
// login and opportunity switches, the agents' log.
SideSettings Binding() {
    tagAppSettings& a = AppSettings;
    SideSettings s;
    s.subFolder = &a.SubFolder;
    s.enableDebug = &a.EnableDebug;
    s.logLevel = &a.LogLevel;
    s.database = TextSlot(a.PadName);
    s.account = TextSlot(a.UserName);
    s.password = TextSlot(a.ACTPassword);
    s.opportunities = &a.Opp;
    s.oppNotes = &a.OppNotes;
    return s;
}

// The texts of a list or calendar pass.
PassTexts Texts(const std::string& noun, const std::string& logName, const char* done, const char* result) {
    return MakePassTexts({{"Outlook", "ACT!"}, kFirst, 1}, noun, logName, done, result);
}

// Where this program's load texts differ from the sides' usual ones.
void LoadTexts(SideSpec& outlook, SideSpec& act) {
    const char* nouns[kDataTypes] = {"Conacts", "Calendar", "Task", "Note"};
    const char* actNouns[kDataTypes] = {"Conacts", "Calendar", "Todo", "Note"};
    for (int t = 0; t < kDataTypes; ++t) {
        outlook.type[t].initLog = std::string("Initializing Outlook ") + nouns[t] + " Loader.";
        act.type[t].initLog = std::string("Initializing ACT! ") + actNouns[t] + " Loader.";
    }
    outlook.type[kContacts].loadOkLog = "Load Outlook/Exchange Contacts information successfully.";
    outlook.type[kTasks].loadMessage = "Loading Outlook Tasks ...";
    outlook.type[kTasks].loadOkLog = "Load Outlook Task information successfully.";
    outlook.type[kNotes].loadMessage = "Loading Outlook Notes ...";
    act.type[kTasks].loadMessage = "Loading ACT! Todo Items...";
    act.type[kTasks].loadFailText = "Failed to load ACT! task data.";
    act.type[kTasks].loadOkLog = "Load ACT! Task information successfully.";
    act.type[kNotes].loadFailText = "Failed to load ACT! notes data.";
}

}  // namespace

AppProfile MakeOlactProfile() {
    AppProfile p = MakeAppProfile("Quellbright_OL_ACT", "Quellbright for Outlook and ACT!", "Outlook", "ACT!");
    p.errorReportSubject = "Quellbright for Outlook and ACT! Error Report";
    return p;
}

PairSpec MakeOlactSpec() {
    tagAppSettings& a = AppSettings;
    PairSpec spec;
    spec.profile = MakeOlactProfile();

    SideSpec& outlook = spec.side[kFirst];
    qb::forms::DescribeOutlookSide(outlook, Binding, [](DataType) { return OlactObjectModel(); });
    SideSpec& act = spec.side[kSecond];
    qb::forms::DescribeACTSide(act, Binding);
    LoadTexts(outlook, act);

    // Outlook is listed left and walked first; ACT! is submitted to before
    // the MAPI agents.
    spec.left = spec.walkFirst = kFirst;
    spec.saveFirst = kSecond;
    const char* codes[3] = {"O2A", "A2O", "Sync"};
    SetModeNames(spec, codes, "Outlook to ACT!", "ACT! to Outlook");

    TypeSpec& addr = spec.type[kContacts];
    addr = {true, &a.SyncAddr, &a.AddrSyncMode, "Addr", "Contacts",
            {{"First Name", 90, 1}, {"Last Name", 90, 3}, {"Email", 130, 41}, {"Business Phone", 100, 29},
             {"Home Phone", 100, 28}, {"Mobile Phone", 100, 30}, {"Company", 100, 69}, {"Title", 80, 71}},
            {1, 3, 41}, {69, 71, 29, 28, 30, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20}, kFirst,
            Texts("contact", "contacts", "Contact", "Result = %s"), "Failed to initialize Contacts data",
            "%d contact records are synchronized.", "contacts", "miViewAddr", "Contact", "Contacts Information:",
            "btnAddrSync", "btnFieldMap"};
    // Only the contact lists have pop-up menus (pmOLAddr, pmACTAddr).
    addr.listPopups = true;
    TypeSpec& date = spec.type[kCalendar];
    date = {true, &a.SyncDate, &a.DateSyncMode, "Date", "Calendar", {}, {}, {}, kFirst,
            Texts("calendar", "calendar", nullptr, "Result = %s"), "Failed to initialize Calendar Data.",
            "%d calendar event records are synchronized.", "calendar", "miViewDate", "Calendar",
            "Calendar Information:", "btnDateSync", ""};
    TypeSpec& task = spec.type[kTasks];
    task = {true, &a.SyncTask, &a.TaskSyncMode, "Task", "Tasks",
            {{"Description", 200, 0}, {"Due Date", 80, 4}, {"Completed", 70, 3}, {"Priority", 60, 2}}, {}, {}, kFirst,
            Texts("task", "task", "Task", "result=%s"), "Failed to initialize Tasks Data.",
            "%d task records are synchronized.", "tasks", "miViewTodo", "Tasks", "Tasks Information:", "btnTaskSync",
            ""};
    TypeSpec& note = spec.type[kNotes];
    note = {true, &a.SyncNote, &a.NoteSyncMode, "Note", "Notes", {{"Description", 400, 3}}, {}, {}, kFirst,
            Texts("note", "note", "Note", "result=%s"), "Failed to initialize Notes Data.",
            "%d note records are synchronized.", "notes", "miViewNote", "Notes", "Notes Information:", "btnNoteSync",
            ""};
    // The tasks and notes passes say how they went even when silent: Sync
    // All shows the tasks' box before its summary.
    task.pass.doneWhenSilent = note.pass.doneWhenSilent = true;
    // Sync All leaves the notes out.
    spec.syncAll = {kContacts, kCalendar, kTasks};

    spec.syncFailText = "Error occurred when synchronizing Outlook and ACT!.";
    spec.loadAllFailText = "Failed to initialize data.";
    spec.fieldMapItem = "miToolCustomIDMap";
    spec.fieldMapCaption = "Custom Field Mapping ...";
    spec.menu.lineAfterDashboard = spec.menu.lineAfterOptions = spec.menu.hiddenLineBeforeHistory = true;
    spec.menu.onlineCaption = "&Online Tutorial";
    spec.settings = CommonPairSettings(a, [] { ::LoadSettings(); }, [] { ::SaveSettings(); });

    // Outlook fields fill the ACT! user fields (ACTCustomID: the Outlook
    // contact field table is process-wide), ACT! fields the Outlook custom
    // fields (OLCustomID: the ACT! contact field table is process-wide).
    spec.applyFieldMapping = [](SideBase*, SideBase*) {
        for (int slot = 0; slot < 9; ++slot) {
            OlAddrUtil::SetMappedCustomID(slot, static_cast<uint32_t>(AppSettings.ACTCustomID[slot]));
            CxACTAddrUtil::SetMappedCustomID(slot, AppSettings.OLCustomID[slot]);
        }
    };
    // The labels are the Outlook object-model contacts utility's.
    spec.applyCustomLabels = [](SideBase* outlookSide, SideBase*) {
        if (!OlactObjectModel() || !outlookSide || !outlookSide->Native()) return;
        auto* util = static_cast<OlAddrUtil*>(outlookSide->Native());
        for (int slot = 0; slot < 9; ++slot) util->SetMappedCustomLabel(slot, AppSettings.OLCustomLabel[slot]);
    };
    return spec;
}
