// The Palm Desktop / ACT! pair as data.
#include <string>

#include "QuellbrightPDACT/src/AppSettings.h"
#include "QuellbrightPDACT/src/Pdact.h"
#include "common/forms/ACTSide.h"
#include "common/forms/DetailOpeners.h"
#include "common/forms/PalmSide.h"

using namespace qb::core;

namespace {

// What the settings say to the side adapters: the Palm Desktop stores and
// users, the ACT! login and opportunity switches, the agents' log.
SideSettings Binding() {
    SideSettings s = CommonSideSettings(AppSettings);
    qb::forms::BindACTLogin(s, AppSettings);
    return s;
}

// Where this program's ACT! texts differ from the side's usual ones.
void ACTTexts(SideSpec& act) {
    const char* nouns[kDataTypes] = {"Conacts", "Calendar", "Todo", "Note"};
    for (int t = 0; t < kDataTypes; ++t) act.type[t].initLog = std::string("Initializing ACT! ") + nouns[t] + " Loader.";
    SideTypeSpec& task = act.type[kTasks];
    task.loadMessage = "Loading ACT! Todo and Opportunities...";
    task.loadFailText = "Failed to load ACT! task data.";
    task.pass.twoWaySubmitErrorFormat = "Error occurred when updating ACT! tasks: %s";
}

}  // namespace

AppProfile MakePdactProfile() {
    return MakeAppProfile("Quellbright_PD_ACT", "Quellbright for ACT! and Palm Desktop", "Palm Desktop", "ACT!");
}

PairSpec MakePdactSpec() {
    tagAppSettings& a = AppSettings;
    PairSpec spec;
    spec.profile = MakePdactProfile();
    spec.caption = spec.profile.title + " ";

    SideSpec& palm = spec.side[kFirst];
    int32_t* const users[4] = {&a.PDAddrUserID, &a.PDDateUserID, &a.PDTaskUserID, &a.PDNoteUserID};
    qb::forms::DescribePalmSide(palm, Binding, users);
    qb::forms::SetPalmSideTexts(palm);
    SideSpec& act = spec.side[kSecond];
    qb::forms::DescribeACTSide(act, Binding);
    ACTTexts(act);
    // Both lists and the calendar wizard show the generic views.
    palm.showDetail = act.showDetail = qb::forms::ShowCommonDetail;

    const char* codes[3] = {"P2A", "A2P", "Sync"};
    SetModeNames(spec, codes, "Palm Desktop to ACT!", "ACT! to Palm Desktop");
    spec.dateRadioCaption[2] = spec.radioCaption[2];

    // Contacts, calendar and tasks, each always on; the notes page never
    // shows.
    SetUsualTypes(spec, a, {{"Palm Desktop", "ACT!"}, kFirst, 1}, {kContacts, kCalendar, kTasks});
    for (TypeSpec& type : spec.type) type.enabled = nullptr;
    TypeSpec& addr = spec.type[kContacts];
    addr.keyFields = kContactKeyFields;
    addr.compareFields = kContactCompareFields;
    addr.initFailText = "Failed to initialize Contacts data";
    addr.listPopups = true;
    spec.type[kCalendar].initFailText = "Failed to initialize Calendar Data.";
    TypeSpec& task = spec.type[kTasks];
    task.initFailText = "Failed to initialize Task Data.";
    task.listPopups = true;
    task.detailItemCaption[kSecond] = "Detail &Informaiton";
    // Refilled task rows stay unticked; only the mode radios tick them.
    task.retickAfterCompare = false;

    // The classic window: no dashboard and no Sync All, the pictures only
    // pictures, the Contacts page first at every start; the calendar range
    // stays until it is chosen again.
    spec.dashboard = false;
    spec.syncAll.clear();
    spec.logosOpenHomePage = false;
    spec.openOn = kContacts;
    spec.startRange = StartRange::kKept;
    spec.syncFailText = "Error occurred when synchronizing Palm Desktop and ACT!.";
    spec.loadAllFailText = "Failed to initialize data.";
    spec.fieldMapItem.clear();
    spec.menu.lineAfterOptions = spec.menu.hiddenLineBeforeHistory = true;
    spec.menu.onlineCaption = "&Online Tutorial";
    spec.settings = CommonPairSettings(a, [] { ::LoadSettings(); }, [] { ::SaveSettings(); });
    spec.settings.pageIndex = nullptr;
    spec.settings.globalMode = nullptr;
    // The calendar wizard settles a conflict by the conflict action alone and
    // logs each event by its subject.
    spec.calendarRules.modeWritesConflicts = false;
    spec.calendarRules.logSubjectOnly = true;
    return spec;
}
