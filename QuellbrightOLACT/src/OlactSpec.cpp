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
    qb::forms::BindACTLogin(s, a);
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

    SetUsualTypes(spec, a, {{"Outlook", "ACT!"}, kFirst, 1});
    TypeSpec& addr = spec.type[kContacts];
    SetColumnWidths(addr, {90, 90, 130, 100, 100, 100, 100});
    addr.keyFields = kContactKeyFields;
    addr.compareFields = kContactCompareFields;
    addr.initFailText = "Failed to initialize Contacts data";
    addr.fieldMapButton = "btnFieldMap";
    // Only the contact lists have pop-up menus (pmOLAddr, pmACTAddr).
    addr.listPopups = true;
    spec.type[kCalendar].initFailText = "Failed to initialize Calendar Data.";
    TypeSpec& task = spec.type[kTasks];
    task.pass = Texts("task", "task", "Task", "result=%s");
    task.initFailText = "Failed to initialize Tasks Data.";
    TypeSpec& note = spec.type[kNotes];
    SetColumnWidths(note, {400});
    note.pass = Texts("note", "note", "Note", "result=%s");
    note.initFailText = "Failed to initialize Notes Data.";
    note.boardSync = "btnNoteSync";
    // The tasks and notes passes say how they went even when silent: Sync
    // All shows the tasks' box before its summary.
    task.pass.doneWhenSilent = note.pass.doneWhenSilent = true;
    // Sync All leaves the notes out.
    spec.syncAll = {kContacts, kCalendar, kTasks};
    // File > Synchronize and every Start set the calendar range kind to 0.
    spec.startRange = StartRange::kResets;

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
