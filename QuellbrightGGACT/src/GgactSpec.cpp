// The Google / ACT! pair as data.
#include "QuellbrightGGACT/src/AppSettings.h"
#include "QuellbrightGGACT/src/Ggact.h"
#include "common/ACT/CxACTAddr.h"
#include "common/forms/ACTSide.h"
#include "common/forms/DetailOpeners.h"
#include "common/forms/sides/GoogleSides.h"

using namespace qb::core;

namespace {

// What the settings say to each side's agents: its login and the agents' log.
SideSettings GoogleBinding() {
    tagAppSettings& a = AppSettings;
    SideSettings s;
    s.enableDebug = &a.EnableDebug;
    s.logLevel = &a.LogLevel;
    s.account = TextSlot(a.GGEmail);
    s.password = TextSlot(a.GGPassword);
    return s;
}

SideSettings ACTBinding() {
    SideSettings s = GoogleBinding();
    s.database = TextSlot(AppSettings.ACTPadName);
    s.account = TextSlot(AppSettings.ACTUserName);
    s.password = TextSlot(AppSettings.ACTPassword);
    return s;
}

}  // namespace

AppProfile MakeGgactProfile() {
    return MakeAppProfile("Quellbright_GG_ACT", "Quellbright for ACT! and Google", "Google", "ACT!");
}

PairSpec MakeGgactSpec() {
    tagAppSettings& a = AppSettings;
    PairSpec spec;
    spec.profile = MakeGgactProfile();
    spec.caption = "Quellbright for Google and ACT!";

    SideSpec& google = spec.side[kFirst];
    DescribeGoogleSide(google, GoogleBinding);
    google.sliceColour = 0xEDAB9A;
    google.type[kContacts].initLog = "Initializing Google Conacts Loader.";
    google.calendarCaption = "Google Calendar:";
    google.showDetail = qb::forms::ShowGoogleDetail;
    SideSpec& act = spec.side[kSecond];
    qb::forms::DescribeACTSide(act, ACTBinding);
    act.sliceColour = 0x5FF5F0;
    act.type[kContacts].initLog = "Initializing ACT! Conacts Loader.";

    // Google is listed left, walked first and submitted to first; the
    // calendar wizard lists the ACT! events first.
    spec.left = spec.walkFirst = spec.saveFirst = kFirst;
    spec.calendarWizardFirst = kSecond;
    const char* codes[3] = {"G2A", "A2G", "Sync"};
    SetModeNames(spec, codes, "Google to ACT!", "ACT! to Google");

    // Contacts and calendar; tasks and notes are not synchronised here, their
    // pages never show. The calendar's View entry is hidden too.
    SetUsualTypes(spec, a, {{"Google", "ACT!"}, kFirst, 1}, {kContacts, kCalendar});
    TypeSpec& addr = spec.type[kContacts];
    addr.keyFields = kContactKeyFields;
    addr.compareFields = kContactCompareFields;
    addr.initFailText = "Failed to initialize Contacts data";
    addr.fieldMapButton = "btnFieldMapping";
    addr.listPopups = true;
    TypeSpec& date = spec.type[kCalendar];
    date.initFailText = "Failed to initialize Calendar Data.";
    date.viewHidden = true;
    spec.syncAll = {kContacts, kCalendar};
    // The Start buttons leave the range a range button chose.
    spec.startRange = StartRange::kKept;

    spec.syncFailText = "Error occurred when synchronizing ACT! and Google.";
    spec.loadAllFailText = "Failed to initialize data.";
    spec.fieldMapCaption = "&Custom Field Mapping";
    spec.menu.lineAfterDashboard = spec.menu.lineAfterOptions = spec.menu.hiddenLineBeforeHistory = true;
    spec.menu.onlineCaption = "&Online Tutorial";
    spec.settings = CommonPairSettings(a, [] { ::LoadSettings(); }, [] { ::SaveSettings(); });

    // Google fields fill the ACT! custom fields 1-9 (ACTCustomID, through the
    // Google conversion; the tenth is kept but not handed on), ACT! fields
    // the Google custom fields (GGCustomID, through the ACT! conversion).
    spec.applyFieldMapping = [](SideBase*, SideBase*) {
        MapGoogleCustomFields(AppSettings.ACTCustomID);
        for (int slot = 0; slot < 9; ++slot) CxACTAddrUtil::SetMappedCustomID(slot, AppSettings.GGCustomID[slot]);
    };
    spec.applyCustomLabels = [](SideBase*, SideBase*) { LabelGoogleCustomFields(AppSettings.GGCustomLabel); };
    return spec;
}
