// The Outlook / Palm Desktop pair as data.
#include <cctype>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/forms/OutlookSide.h"
#include "common/forms/PalmSide.h"
#include "common/outlook/OlAddr.h"
#include "common/palm/PalmAddrInfo.h"

using namespace qb::core;

namespace {

// What the settings say to the side adapters.
SideSettings Binding() {
    // SubFolder is given by address, so an adapter that reads through it sees the current value,
    // not the one from when the settings were gathered.
    SideSettings s = CommonSideSettings(AppSettings);
    s.subFolder = &AppSettings.SubFolder;
    return s;
}

// The Outlook side of a data type goes through the object model or the MAPI
// agents as OLMode says (the calendar takes the agents only for 2, the other
// types the object model only for 1).
bool ObjectModel(DataType t) { return t == kCalendar ? AppSettings.OLMode != 2 : AppSettings.OLMode == 1; }

// One row of texts for a side and data type. The table below fills the members by position, so a
// member added or moved here must be added or moved in all eight rows.
struct SideRow {
    const char* init;
    const char* free;
    const char* loading;
    // Empty in the Palm Desktop rows, as is okLog.
    const char* loadFail;
    const char* failLog;
    const char* okLog;
    const char* what;  // in the save and submit texts
    const char* notLoaded;
};

const char kPalmFailLog[] = "Load Palm Desktop error:";

// Palm Desktop, then Outlook; contacts, calendar, tasks, notes.
const SideRow kSides[2][4] = {
    {{"Initialize Palm Desktop contacts loader.", "Cleaning Palm Desktop Contacts Loader.",
      "Loading Palm Desktop Contacts...", "", kPalmFailLog, "", "contacts infomration", "Palm Desktop Contacts"},
     {"Initialize Palm Desktop calendar loader.", "Cleaning Palm Desktop Calendar Loader.",
      "Loading Palm Desktop Calendar...", "", kPalmFailLog, "", "Calendar information", "Palm Desktop Calendar"},
     {"Initialize Palm Desktop task loader.", "Cleaning Palm Desktop Task Loader.", "Loading Palm Desktop Tasks...",
      "", kPalmFailLog, "", "tasks information", "Palm Desktop To Do"},
     {"Initialize Palm Desktop memo loader.", "Cleaning Palm Desktop Memos Loader.", "Loading Palm Desktop Memos...",
      "", kPalmFailLog, "", "memo information", "Palm Desktop Memos"}},
    {{"Initialize Outlook contacts loader.", "Cleaning Outlook Contacts Loader.", "Loading Microsoft Outlook Contacts...",
      "Failed to load Outlook/Exchange Contacts data.", "Load Outlook/Exchange Contacts error:",
      "Load Outlook/Exchange Contacts information successfully.", "Contacts", "Outlook Contacts"},
     {"Initialize Outlook calendar loader.", "Cleaning Outlook Calendar Loader.", "Loading Microsoft Outlook Calendar...",
      "Failed to load Outlook/Exchange Calendar data.", "Load Outlook/Exchange Calendar error:",
      "Load Outlook Calendar information successfully.", "Calendar", "Outlook Calendar"},
     {"Initialize Outlook task loader.", "Cleaning Outlook Task Loader.", "Loading Microsoft Outlook Tasks...",
      "Failed to load Outlook/Exchange Task data.", "Load Outlook/Exchange Task error:",
      "Load Outlook Tasks information successfully.", "Tasks", "Outlook Tasks"},
     {"Initialize Outlook notes loader.", "Cleaning Outlook Notes Loader.", "Loading Microsoft Outlook Notes...",
      "Failed to load Outlook/Exchange Notes data.", "Load Outlook/Exchange Notes error:",
      "Load Outlook Notes information successfully.", "Notes", "Outlook Notes"}}};

// This program's texts of a side's loads, saves and submits.
void SetSideTexts(SideSpec& side, Side s) {
    // kSides is indexed by side and then by data type, so its rows must keep the order of both
    // enums.
    for (int t = 0; t < kDataTypes; ++t) {
        const SideRow& r = kSides[s][t];
        SideTypeSpec& st = side.type[t];
        // This assignment replaces the whole entry, its pass texts included, so the save and
        // submit texts have to be filled in after it.
        st = {r.init, r.free, r.loading, r.loadFail, r.failLog, r.okLog, "", {}, r.notLoaded};
        const std::string what = r.what;
        // Palm Desktop is saved and Outlook is submitted, so each side gets its own set. For
        // Outlook contacts the error format becomes "Error occurred when updating Outlook
        // Contacts: %s", with the placeholder left for the reason.
        if (s == kFirst) {
            st.pass.saveOkLog = "Save Palm Desktop " + what + " successfully.";
            st.pass.saveFailLog = "Failed to save Palm Desktop " + what + ".";
        } else {
            st.submitWait = "Submitting changes to Outlook " + what + "...";
            st.pass.submitErrorFormat = "Error occurred when updating Outlook " + what + ": %s";
            st.pass.submitOkLog = "Update Outlook " + what + " information successfully.";
        }
        // Runs for both sides: Palm Desktop shows the sentence it logs, while for Outlook
        // saveFailLog is still as the assignment above left it.
        st.pass.saveFailMessage = st.pass.saveFailLog;
    }
}

// Returns a reference, so a caller can replace single texts after SetSideTexts has run.
SideTexts& TextsOf(SideSpec& side, DataType t) { return side.type[t].pass; }

// Builds the texts of one data type's pass. The nouns are separate because the sides name things
// differently: for notes, history[0] speaks of "memo information" and history[1] of "note
// information". The history and nothingSelected entries go in mode order, Palm Desktop to Outlook
// first.
PassTexts Texts(const char* noun, const char* palm, const char* outlook, const char* log, const char* done) {
    const std::string n = noun;
    PassTexts p;
    // The %d and %s stay in the text as placeholders for the mode and the silent flag.
    p.startLog = std::string("Start ") + log + " synchronization, mode=%d, silent=%s";
    p.history[0] = "Transfer " + n + " information from Palm Desktop to Outlook.";
    p.history[1] = "Transfer " + std::string(outlook) + " information from Outlook to Palm Desktop.";
    // Turns "contacts" into "contact" and uses any other word as given. Wrapping the literal in
    // std::string makes this compare the text; two plain char pointers would compare addresses.
    p.history[2] = "Perform two way " + std::string(log == std::string("contacts") ? "contact" : log) +
                   " synchronization between Palm Desktop and Outlook.";
    p.nothingSelected[0] = std::string("No Palm Desktop ") + palm +
                           " record is selected. \r\n\r\nPlease select the records that you want to update to Outlook.";
    p.nothingSelected[1] = std::string("No Outlook ") + outlook +
                           " record is selected.\r\n\r\nPlease select the records that you want to update to Palm "
                           "Desktop.";
    p.nothingFound = std::string("No ") + outlook + " information records found. Synchronization abort.";
    // A null done leaves the text at its default, as the calendar does.
    if (done) p.done = std::string(done) + " information synchronized successfully. %d records updated.";
    // Capitalizes the first letter and appends the rest: "contacts" gives "Contacts
    // synchronization completed. Result = %s". The word must not be empty, since log + 1 would
    // then point past its terminator.
    p.endLog = std::string(1, static_cast<char>(std::toupper(log[0]))) + (log + 1) +
               " synchronization completed. Result = %s";
    return p;
}

}  // namespace

AppProfile MakeOlpdProfile() {
    AppProfile p = MakeAppProfile("Quellbright_OL_PD", "Quellbright for Outlook and Palm Desktop", "Palm Desktop", "Outlook");
    return p;
}

// Describes the program as data. Settings are stored here as addresses and functions, so code that
// goes through them later works with the values of that moment. The order matters: general
// descriptions come first, and this program's own texts and widths are laid over them.
PairSpec MakeOlpdSpec() {
    tagAppSettings& a = AppSettings;
    PairSpec spec;
    spec.profile = MakeOlpdProfile();

    SideSpec& palm = spec.side[kFirst];
    // In data type order, contacts, calendar, tasks, notes, like the rows of kSides.
    int32_t* const users[4] = {&a.PDAddrUserID, &a.PDDateUserID, &a.PDTaskUserID, &a.PDNoteUserID};
    qb::forms::DescribePalmSide(palm, Binding, users);
    // Comes after DescribePalmSide so that this program's texts replace any set there.
    SetSideTexts(palm, kFirst);

    SideSpec& outlook = spec.side[kSecond];
    // ObjectModel is passed as a function rather than a result, so OLMode can be asked for each
    // data type when it is needed.
    qb::forms::DescribeOutlookSide(outlook, Binding, ObjectModel);
    SetSideTexts(outlook, kSecond);

    // In mode order, matching the history texts and the values 1 and 2 of the conflict dialog's
    // radios.
    const char* codes[3] = {"P2O", "O2P", "Sync"};
    SetModeNames(spec, codes, "Palm Desktop to Outlook", "Outlook to Palm Desktop");

    // The pass texts are this program's own.
    SetUsualTypes(spec, a, {});
    // The changes from here on are made to what SetUsualTypes has set up, so they must follow it.
    TypeSpec& addr = spec.type[kContacts];
    SetColumnWidths(addr, {90, 90, 130, 100, 100, 100, 100});
    addr.keyFields = kContactKeyFields;
    addr.compareFields = kContactCompareFields;
    // Extends the common comparison set for this pair; keyFields keeps the common set.
    addr.compareFields.insert(addr.compareFields.end(), {23, 24, 25, 26, 27});
    addr.pass = Texts("contact", "contact", "contact", "contacts", "Contact");
    addr.fieldMapButton = "btnFieldMap";
    // Replaces the two failure texts that SetSideTexts built for contacts, so it must come later.
    // The success text stays as built from the row.
    TextsOf(palm, kContacts).saveFailLog = TextsOf(palm, kContacts).saveFailMessage =
        "Failed to save Palm Desktop contacts information.";
    spec.type[kCalendar].pass = Texts("calendar", "", "calendar", "calendar", nullptr);
    TypeSpec& task = spec.type[kTasks];
    task.pass = Texts("task", "task", "task", "task", "Task");
    // Set for tasks alone; the other three types keep the default.
    task.pass.nothingIsFailure = true;
    TypeSpec& note = spec.type[kNotes];
    SetColumnWidths(note, {400});
    note.pass = Texts("memo", "memo", "note", "notes", "Note");
    // Texts would have put the log word "notes" into this sentence, so it is written out in the
    // singular after the call.
    note.pass.history[2] = "Perform two way note synchronization between Palm Desktop and Outlook.";

    spec.dashboardPage = "tDashBoard";
    spec.syncFailText = "Error occurred when synchronizing Palm Desktop and Outlook.";
    spec.loadAllFailText = "Error occurred when initializing Palm Desktop and Outlook data.";

    // The leading :: selects the program's own functions even if qb::core, opened by the using
    // directive, has others of the same name.
    spec.settings = CommonPairSettings(a, [] { ::LoadSettings(); }, [] { ::SaveSettings(); });

    // The mapping reaches the connectors only through the object model.
    spec.applyFieldMapping = [](SideBase* palmSide, SideBase*) {
        // Tested when the mapping is applied, not when the spec is built. In any other mode
        // neither the Palm facade nor the Outlook table is changed.
        if (AppSettings.OLMode != 1) return;
        // Handles both an absent side and a side without a native object; the Outlook table below
        // is set in either case.
        if (auto* facade = palmSide ? static_cast<PmAddrInfo*>(palmSide->Native()) : nullptr)
            for (int slot = 0; slot < 9; ++slot) facade->SetMappedCustomID(slot, AppSettings.OLCustomID[slot]);
        // The Outlook contact field table is process-wide.
        for (int slot = 0; slot < 9; ++slot)
            OlAddrUtil::SetMappedCustomID(slot, static_cast<uint32_t>(AppSettings.PDCustomID[slot]));
    };
    spec.applyCustomLabels = [](SideBase*, SideBase* outlookSide) {
        // The mode is tested before the cast because the native object is an OlAddrUtil just when
        // contacts use the object model.
        if (AppSettings.OLMode != 1 || !outlookSide || !outlookSide->Native()) return;
        auto* util = static_cast<OlAddrUtil*>(outlookSide->Native());
        for (int slot = 0; slot < 9; ++slot) util->SetMappedCustomLabel(slot, AppSettings.OLCustomLabel[slot]);
    };
    return spec;
}
