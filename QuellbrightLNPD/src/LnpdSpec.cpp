// The Lotus Notes / Palm Desktop pair as data.
#include "QuellbrightLNPD/src/AppSettings.h"
#include "QuellbrightLNPD/src/Lnpd.h"
#include "common/forms/LNSide.h"
#include "common/forms/PalmSide.h"

using namespace qb::core;

namespace {

// What the settings say to the side adapters: the Palm Desktop stores and
// users, the Notes login and databases, the agents' log.
SideSettings PalmBinding() { return CommonSideSettings(AppSettings); }
SideSettings NotesBinding() { return NotesSideSettings(AppSettings); }

}  // namespace

AppProfile MakeLnpdProfile() {
    return MakeAppProfile("Quellbright_LN_PD", "Quellbright for Lotus Notes and Palm Desktop", "Palm Desktop",
                          "Lotus Notes");
}

PairSpec MakeLnpdSpec() {
    tagAppSettings& a = AppSettings;
    PairSpec spec;
    spec.profile = MakeLnpdProfile();

    SideSpec& palm = spec.side[kFirst];
    int32_t* const users[4] = {&a.PDAddrUserID, &a.PDDateUserID, &a.PDTaskUserID, &a.PDNoteUserID};
    qb::forms::DescribePalmSide(palm, PalmBinding, users);
    qb::forms::SetPalmSideTexts(palm);
    palm.type[kTasks].loadMessage = "Loading Palm Desktop To-do...";

    // The calendar and the tasks load only with a mail database, or a server
    // and a user to find one; the notes never.
    SideSpec& notes = spec.side[kSecond];
    qb::forms::DescribeNotesSide(notes, NotesBinding, kNotesNotebookWhenNamed);
    notes.type[kContacts].initLog = "Initializing Lotus Notes Conacts Loader.";

    const char* codes[3] = {"P2L", "L2P", "Sync"};
    SetModeNames(spec, codes, "Palm Desktop to Lotus Notes", "Lotus Notes to Palm Desktop");
    spec.dateRadioCaption[2] = "Synchronize All";

    // Contacts, calendar and tasks, always on; the Notes page never shows.
    uint8_t* const enabled[kDataTypes] = {};
    int32_t* const modes[kDataTypes] = {&a.AddrSyncMode, &a.DateSyncMode, &a.TaskSyncMode, &a.NoteSyncMode};
    SetUsualTypes(spec, enabled, modes, {{"Palm Desktop", "Lotus Notes"}}, {kContacts, kCalendar, kTasks});
    spec.type[kContacts].initFailText = "Failed to initialize Contacts data";
    spec.type[kCalendar].initFailText = "Failed to initialize Calendar Data.";
    spec.type[kTasks].initFailText = "Failed to initialize Task Data.";
    for (DataType t : {kContacts, kTasks}) spec.type[t].listPopups = true;
    spec.type[kTasks].detailItemCaption[kSecond] = "Detail &Informaiton";
    // Refilled task rows stay unticked; only the contacts follow the mode.
    spec.type[kTasks].retickAfterCompare = false;

    // The classic window: no dashboard, no Sync All, the modes read only by
    // Start, which (like File > Synchronize) resets the calendar range.
    spec.dashboard = false;
    spec.syncAll = {};
    spec.modesReadAtStart = true;
    spec.startRange = StartRange::kResets;
    spec.openOn = kContacts;
    spec.fieldMapItem.clear();
    spec.menu.lineAfterOptions = true;
    spec.menu.hiddenLineBeforeHistory = true;
    spec.menu.onlineCaption = "&Online Tutorial";
    spec.loadAllFailText = "Failed to initialize data.";
    spec.syncFailText = "Error occurred when synchronizing Palm Desktop and Lotus Notes.";

    // A conflicting event follows the conflict action whatever the mode; the
    // log names each event by its subject.
    spec.calendarRules.modeWritesConflicts = false;
    spec.calendarRules.logSubjectOnly = true;

    spec.settings = CommonPairSettings(a, [] { ::LoadSettings(); }, [] { ::SaveSettings(); });
    spec.settings.pageIndex = nullptr;
    spec.settings.globalMode = nullptr;
    return spec;
}
