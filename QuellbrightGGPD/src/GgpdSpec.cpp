// The Google / Palm Desktop pair as data.
#include <string>

#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/forms/DetailOpeners.h"
#include "common/forms/PalmSide.h"
#include "common/forms/sides/GoogleSides.h"
#include "common/google/CxGContact.h"
#include "common/palm/PalmAddrInfo.h"

using namespace qb::core;

namespace {

// What the settings say to the side adapters: the Palm Desktop stores and
// users, the Google login, the agents' log.
SideSettings Binding() {
    SideSettings s = CommonSideSettings(AppSettings);
    s.account = TextSlot(AppSettings.GGEmail);
    s.password = TextSlot(AppSettings.GGPassword);
    return s;
}

}  // namespace

AppProfile MakeGgpdProfile() {
    AppProfile p = MakeAppProfile("Quellbright_GG_PD", "Quellbright for Google and Palm Desktop", "Google", "Palm Desktop");
    p.errorReportSubject = "Quellbright for Google and Palm Desktop Error Report";
    return p;
}

PairSpec MakeGgpdSpec() {
    tagAppSettings& a = AppSettings;
    PairSpec spec;
    spec.profile = MakeGgpdProfile();

    SideSpec& google = spec.side[kFirst];
    DescribeGoogleSide(google, Binding);
    google.sliceColour = 0x5FF5F0;
    google.type[kContacts].initLog = "Initializing Google Conacts Loader.";
    google.calendarCaption = "Google Calendar:";
    google.showDetail = qb::forms::ShowGoogleDetail;

    SideSpec& palm = spec.side[kSecond];
    int32_t* const users[4] = {&a.PDAddrUserID, &a.PDDateUserID, &a.PDTaskUserID, &a.PDNoteUserID};
    qb::forms::DescribePalmSide(palm, Binding, users);
    qb::forms::SetPalmSideTexts(palm);
    palm.calendarCaption = "Palm Desktop Calendar:";

    // Palm Desktop is listed left, walked first in two-way passes and saved
    // before Google is submitted to.
    spec.left = spec.walkFirst = spec.saveFirst = kSecond;
    spec.modeOrder[0] = 2;
    spec.modeOrder[1] = 1;
    spec.modeOrder[2] = 3;
    spec.fallbackMode = 2;
    const char* codes[3] = {"G2P", "P2G", "Sync"};
    SetModeNames(spec, codes, "Google to Palm Desktop", "Palm Desktop to Google");

    // Contacts and calendar; tasks and notes are not synchronised here, their
    // pages never show.
    SetUsualTypes(spec, a, {{"Google", "Palm Desktop"}, kSecond, 2}, {kContacts, kCalendar});
    TypeSpec& addr = spec.type[kContacts];
    addr.keyFields = {1, 2, 3, 41};
    addr.compareFields = {69, 71, 48};
    addr.compareFields.insert(addr.compareFields.end(), kContactCompareFields.begin() + 2, kContactCompareFields.end());
    addr.compareFields.insert(addr.compareFields.end(), {23, 24, 25, 26, 27});
    addr.initFailText = "Failed to initialize Contacts data";
    addr.fieldMapButton = "btnFieldMapping";
    addr.listPopups = true;
    TypeSpec& date = spec.type[kCalendar];
    date.initFailText = "Failed to initialize Calendar Data.";
    spec.syncAll = {kContacts, kCalendar};
    // File > Synchronize and every Start set the calendar range kind to 0.
    spec.startRange = StartRange::kResets;

    spec.syncFailText = "Error occurred when synchronizing Palm Desktop and Google.";
    spec.loadAllFailText = "Failed to initialize data.";
    spec.fieldMapCaption = "&Contacts Field Mapping";
    spec.debugItemCaption = "&Debug Log Option ...";
    spec.menu.lineAfterDashboard = spec.menu.lineAfterOptions = true;
    spec.dateModeCaption = "Choose Sync Mode:";
    spec.dateUserInHeader = true;
    spec.pageIndexOfShownPages = true;
    spec.settings = CommonPairSettings(a, [] { ::LoadSettings(); }, [] { ::SaveSettings(); });

    // Google fields fill the Palm Desktop custom fields (PDCustomID), Palm
    // Desktop fields the Google custom fields (GGCustomID).
    spec.applyFieldMapping = [](SideBase*, SideBase* palmSide) {
        if (auto* facade = palmSide ? static_cast<PmAddrInfo*>(palmSide->Native()) : nullptr)
            for (int slot = 0; slot < 9; ++slot) facade->SetMappedCustomID(slot, AppSettings.GGCustomID[slot]);
        // The Google contact field mapping is process-wide.
        for (int slot = 0; slot < 9; ++slot) CxGAddrUtil::SetMappedCustomID(slot, AppSettings.PDCustomID[slot]);
    };
    spec.applyCustomLabels = [](SideBase*, SideBase*) {
        for (int slot = 0; slot < 9; ++slot) CxGAddrUtil::SetMappedCustomLabel(slot, AppSettings.GGCustomLabel[slot]);
    };
    return spec;
}
