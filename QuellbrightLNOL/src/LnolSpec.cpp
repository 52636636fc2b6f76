// The Lotus Notes / Outlook pair as data.
#include <string>

#include "QuellbrightLNOL/src/AppSettings.h"
#include "QuellbrightLNOL/src/Lnol.h"
#include "common/forms/LNSide.h"
#include "common/forms/OutlookSide.h"

using namespace qb::core;

namespace {

// What the settings say to the side adapters: the Notes login and databases,
// Outlook sub-folders, the agents' log.
SideSettings Binding() {
    tagAppSettings& a = AppSettings;
    SideSettings s = NotesSideSettings(a);
    s.subFolder = &a.SubFolder;
    return s;
}

bool ObjectModel(DataType) { return LnolObjectModel(); }

// Where this program's Outlook load texts differ from the side's usual ones.
void OutlookTexts(SideSpec& outlook) {
    const char* nouns[kDataTypes] = {"Contacts", "Calendar", "Task", "Note"};
    for (int t = 0; t < kDataTypes; ++t) {
        SideTypeSpec& st = outlook.type[t];
        st.initLog = std::string("Initializing Outlook ") + nouns[t] + " Loader.";
        st.loadMessage = "Loading Microsoft " + st.what + "...";
    }
    outlook.type[kContacts].loadOkLog = "Load Outlook/Exchange Contacts information successfully.";
    outlook.type[kTasks].loadFailText = "Failed to load Outlook/Exchange Task data.";
    outlook.type[kTasks].loadFailLog = "Load Outlook/Exchange Task error:";
    outlook.type[kTasks].loadOkLog = "Load Outlook Task information successfully.";
    qb::forms::SetObjectModelLoadFailTexts(
        outlook, ObjectModel,
        {"Failed to load Outlook Contacts information.", "Failed to load Outlook Calendar information.",
         "Failed to load Outlook Tasks information.", "Failed to load Outlook Notes information."});
}

}  // namespace

AppProfile MakeLnolProfile() {
    AppProfile p =
        MakeAppProfile("Quellbright_OL_LN", "Quellbright for Outlook and Lotus Notes", "Lotus Notes", "Outlook");
    // The help file names Notes first, the section Outlook first.
    p.helpFile = "Quellbright_LN_OL.chm";
    return p;
}

PairSpec MakeLnolSpec() {
    tagAppSettings& a = AppSettings;
    PairSpec spec;
    spec.profile = MakeLnolProfile();
    spec.caption = spec.profile.title + " ";

    // Contacts are always loaded, the calendar and the tasks once the mail
    // database (or the server and the user) is named, the notes once the
    // notebook is.
    SideSpec& notes = spec.side[kFirst];
    qb::forms::DescribeNotesSide(notes, Binding, kNotesNotebookWhenNamed);
    SideSpec& outlook = spec.side[kSecond];
    qb::forms::DescribeOutlookSide(outlook, Binding, ObjectModel);
    OutlookTexts(outlook);

    // Outlook is listed left and walked first; Notes is submitted to before
    // the MAPI agents. The radios and combos read "Outlook to Lotus Notes"
    // (2), "Lotus Notes to Outlook" (1), two-way (3); a stored mode outside
    // them becomes 2.
    spec.left = spec.walkFirst = kSecond;
    spec.saveFirst = kFirst;
    const char* codes[3] = {"L2O", "O2L", "Sync"};
    SetModeNames(spec, codes, "Lotus Notes to Outlook", "Outlook to Lotus Notes");
    spec.modeOrder[0] = 2;
    spec.modeOrder[1] = 1;
    spec.fallbackMode = 2;

    SetUsualTypes(spec, a, {{"Lotus Notes", "Outlook"}, kSecond, 2});
    const char* logNames[kDataTypes] = {"contacts", "calendar", "tasks", "notes"};
    const char* nouns[kDataTypes] = {"contact", "calendar", "task", "note"};
    const char* done[kDataTypes] = {"Contact", nullptr, "Task", "Note"};
    for (int t = 0; t < kDataTypes; ++t) {
        TypeSpec& ts = spec.type[t];
        ts.pass = MakePassTexts({{"Lotus Notes", "Outlook"}, kSecond, 2}, nouns[t], logNames[t], done[t]);
        // Only the contacts pass logs how it ended.
        if (t != kContacts) ts.pass.endLog.clear();
        ts.listPopups = t != kCalendar;
    }
    spec.type[kContacts].fieldMapButton = "btnFieldMap";
    spec.type[kTasks].initFailText = "Failed to initialize Task data.";
    // The notes are counted from the Notes rows.
    spec.type[kNotes].countSide = kFirst;
    spec.startRange = StartRange::kKept;
    spec.showWizardItem = "miFileShowWizard";
    spec.wizardReloadFailText = "Failed to load Lotus Notes or Outlook data.";

    spec.syncFailText = "Error occurred when synchronizing Outlook and Lotus Notes.";
    spec.loadAllFailText = "Failed to load Outlook or Lotus Notes data.";
    spec.viewBoardItem = "miViewDashboard";
    spec.fieldMapItem = "miToolCustomMap";
    spec.fieldMapCaption = "Custom Field Mapping ...";
    spec.menu.lineAfterDashboard = spec.menu.lineAfterOptions = spec.menu.hiddenLineBeforeHistory = true;
    spec.menu.onlineCaption = "&Online Tutorial";
    spec.settings = CommonPairSettings(a, [] { ::LoadSettings(); }, [] { ::SaveSettings(); });

    // Outlook fields fill the Notes custom fields (LNCustomID, through the
    // Outlook conversion), Notes fields the Outlook user-defined fields
    // (OLCustomID, through the Notes conversion); the labels are the Outlook
    // object-model contacts utility's.
    spec.applyFieldMapping = [](SideBase*, SideBase*) {
        qb::forms::MapOutlookCustomFields(AppSettings.LNCustomID);
        MapNotesCustomFields(AppSettings.OLCustomID);
    };
    spec.applyCustomLabels = [](SideBase*, SideBase* outlookSide) {
        qb::forms::LabelOutlookCustomFields(outlookSide, AppSettings.OLCustomLabel);
    };
    return spec;
}
