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

// The texts of a list or calendar pass; noun as in "contact", done as in
// "Contact" (null: no success message, the silent calendar pass).
PassTexts Texts(const std::string& noun, const std::string& logName, const char* done) {
    PassTexts p;
    p.startLog = "Start " + logName + " synchronization, mode=%d, silent=%s";
    p.history[0] = "Transfer " + noun + " information from Google to Palm Desktop.";
    p.history[1] = "Transfer " + noun + " information from Palm Desktop to Google.";
    p.history[2] = "Perform two way " + noun + " synchronization between Palm Desktop and Google.";
    p.nothingSelected[0] = "No Google " + noun +
                           " record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
                           "Desktop.";
    p.nothingSelected[1] = "No Palm Desktop " + noun +
                           " record is selected. \r\n\r\nPlease select the records that you want to update to Google.";
    p.nothingFound = "No " + noun + " information records found. Synchronization abort.";
    if (done) p.done = std::string(done) + " information synchronized successfully. %d records updated.";
    p.endLog = logName + " synchronization completed. Result = %s";
    p.endLog[0] = static_cast<char>(p.endLog[0] - 'a' + 'A');
    return p;
}

void PalmTexts(SideSpec& palm) {
    const char* init[2] = {"Initializing Palm Desktop Conacts Loader.", "Initializing Palm Desktop Calendar Loader."};
    const char* nouns[2] = {"Contacts", "Calendar"};
    for (int t = 0; t < 2; ++t) {
        SideTypeSpec& st = palm.type[t];
        const std::string what = std::string("Palm Desktop ") + nouns[t];
        st.initLog = init[t];
        st.freeLog = "Cleaning " + what + " Loader.";
        st.loadMessage = "Loading " + what + "...";
        st.loadFailLog = "Load Palm Desktop error:";
        st.what = what;
        st.pass.saveOkLog = "Save " + what + " successfully.";
        st.pass.saveFailLog = st.pass.saveFailMessage = "Failed to save " + what + ".";
    }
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
    PalmTexts(palm);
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

    TypeSpec& addr = spec.type[kContacts];
    addr = {true, &a.SyncAddr, &a.AddrSyncMode, "Addr", "Contacts",
            {{"First Name", 80, 1}, {"Last Name", 80, 3}, {"Email", 100, 41}, {"Business Phone", 100, 29},
             {"Home Phone", 80, 28}, {"Mobile Phone", 80, 30}, {"Company", 80, 69}, {"Title", 80, 71}},
            {1, 2, 3, 41}, {69, 71, 48, 29, 28, 30, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27},
            kSecond, Texts("contact", "contacts", "Contact"), "Failed to initialize Contacts data",
            "%d contact records are synchronized.", "contacts", "miViewAddr", "Contact", "Contacts Information:",
            "btnAddrSync", "btnFieldMapping"};
    addr.listPopups = true;
    TypeSpec& date = spec.type[kCalendar];
    date = {true, &a.SyncDate, &a.DateSyncMode, "Date", "Calendar", {}, {}, {}, kSecond,
            Texts("calendar", "calendar", nullptr), "Failed to initialize Calendar Data.",
            "%d calendar event records are synchronized.", "calendar", "miViewDate", "Calendar",
            "Calendar Information:", "btnDateSync", ""};
    // Tasks and notes are not synchronised here: their pages never show.
    struct Hidden {
        DataType type;
        uint8_t* enabled;
        int32_t* mode;
        const char* code;
        const char* caption;
    } hidden[] = {{kTasks, &a.SyncTask, &a.TaskSyncMode, "Task", "Tasks"},
                  {kNotes, &a.SyncNote, &a.NoteSyncMode, "Note", "Notes"}};
    for (const Hidden& h : hidden) {
        TypeSpec& t = spec.type[h.type];
        t.shown = false;
        t.enabled = h.enabled;
        t.mode = h.mode;
        t.code = h.code;
        t.caption = t.viewCaption = h.caption;
        t.viewItem = std::string("miView") + h.code;
    }
    spec.syncAll = {kContacts, kCalendar};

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
