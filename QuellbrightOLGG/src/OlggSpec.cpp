// The Outlook / Google pair as data.
#include "QuellbrightOLGG/src/AppSettings.h"
#include "QuellbrightOLGG/src/Olgg.h"
#include "common/forms/DetailOpeners.h"
#include "common/forms/OutlookSide.h"
#include "common/forms/sides/GoogleSides.h"

using namespace qb::core;

namespace {

// What the settings say to the side adapters: Outlook sub-folders, the
// Google login, the agents' log.
SideSettings Binding() {
    tagAppSettings& a = AppSettings;
    SideSettings s;
    s.subFolder = &a.SubFolder;
    s.enableDebug = &a.EnableDebug;
    s.logLevel = &a.LogLevel;
    s.account = TextSlot(a.GGEmail);
    s.password = TextSlot(a.GGPassword);
    return s;
}

bool ObjectModel(DataType) { return OlggObjectModel(); }

// Where this program's Outlook load texts differ from the side's usual ones.
void OutlookTexts(SideSpec& outlook) {
    outlook.type[kContacts].loadMessage = "Loading Microsoft Outlook Contacts...";
    outlook.type[kCalendar].loadMessage = "Loading Microsoft Outlook Calendar...";
    outlook.type[kContacts].loadOkLog = "Load Outlook/Exchange Contacts information successfully.";
    qb::forms::SetObjectModelLoadFailTexts(
        outlook, ObjectModel, {"Failed to load Outlook Contacts data.", "Failed to load Outlook Calendar information."});
}

}  // namespace

AppProfile MakeOlggProfile() {
    return MakeAppProfile("Quellbright_OL_GG", "Quellbright for Outlook and Google", "Outlook", "Google");
}

PairSpec MakeOlggSpec() {
    tagAppSettings& a = AppSettings;
    PairSpec spec;
    spec.profile = MakeOlggProfile();

    SideSpec& outlook = spec.side[kFirst];
    qb::forms::DescribeOutlookSide(outlook, Binding, ObjectModel);
    OutlookTexts(outlook);
    SideSpec& google = spec.side[kSecond];
    DescribeGoogleSide(google, Binding);
    google.sliceColour = 0xEDAB9A;
    google.calendarCaption = "Google Calendar:";
    google.showDetail = qb::forms::ShowGoogleDetail;

    // Outlook is listed left and walked first; Google is submitted to before
    // the MAPI agents.
    spec.left = spec.walkFirst = kFirst;
    spec.saveFirst = kSecond;
    const char* codes[3] = {"O2G", "G2O", "Sync"};
    SetModeNames(spec, codes, "Outlook to Google", "Google to Outlook");

    // Contacts and calendar; tasks and notes are not synchronised here, their
    // pages never show.
    SetUsualTypes(spec, a, {{"Outlook", "Google"}, kFirst, 1}, {kContacts, kCalendar});
    TypeSpec& addr = spec.type[kContacts];
    addr.fieldMapButton = "btnFieldMap";
    addr.listPopups = true;
    spec.syncAll = {kContacts, kCalendar};
    // The window always opens on the contacts; File > Synchronize and every
    // Start set the calendar range kind to 0.
    spec.openOn = kContacts;
    spec.startRange = StartRange::kResets;

    spec.syncFailText = "Error occurred when synchronizing Outlook and Google.";
    spec.loadAllFailText = "Failed to load Outlook or Google data.";
    spec.fieldMapItem = "miToolFieldMap";
    spec.fieldMapCaption = "Custom Field Mapping ...";
    spec.menu.onlineCaption = "&Online Tutorial";
    spec.settings = CommonPairSettings(a, [] { ::LoadSettings(); }, [] { ::SaveSettings(); });

    // Outlook fields fill the Google custom fields (GGCustomID), Google fields
    // the Outlook user-defined fields (OLCustomID); each side has its labels.
    spec.applyFieldMapping = [](SideBase*, SideBase*) {
        qb::forms::MapOutlookCustomFields(AppSettings.GGCustomID);
        MapGoogleCustomFields(AppSettings.OLCustomID);
    };
    spec.applyCustomLabels = [](SideBase* outlookSide, SideBase*) {
        qb::forms::LabelOutlookCustomFields(outlookSide, AppSettings.OLCustomLabel);
        LabelGoogleCustomFields(AppSettings.GGCustomLabel);
    };
    return spec;
}
