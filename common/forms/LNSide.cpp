/*
 * Fills a SideSpec with what a pair needs to work with Lotus Notes: factories, load rule, login
 * text, detail views and messages. The settings are not read here. The stored lambdas keep their
 * own copy of the binding and call it each time they run, so settings changed later take effect at
 * the next call.
 */
#include "common/forms/LNSide.h"

#include <string>

#include "common/forms/DetailOpeners.h"

namespace qb::forms {

using namespace qb::core;

namespace {

// The Notes views (the Notes connector of the type as native).
void ShowNotesDetail(QWidget* owner, DataType type, void* record, void* native) {
    // The four openers stand in the order contacts, calendar, tasks, notes; the type picks one of
    // them.
    ShowDetailOfType<ShowLNAddrDetail, ShowLNDateDetail, ShowLNTaskDetail, ShowLNNoteDetail>(owner, type, record,
                                                                                          native);
}

// What a pass says of a data type left unloaded for want of its database.
std::string NotSetUpText(NotesNeeds need, const std::string& what) {
    // The middle part is shared by both texts. For kNotebook and "Lotus Notes Notebook" the result
    // starts "The Lotus Notes notebook database is not set up, so Lotus Notes Notebook is not
    // loaded".
    const std::string unloaded = ", so " + what + " is not loaded and nothing is written into it. ";
    switch (need) {
        case NotesNeeds::kMailDatabase:
            return "The Lotus Notes mail database is not set up" + unloaded +
                   "Name the mail database, or the server and the user name, in Tools > Options, and it is loaded.";
        case NotesNeeds::kNotebook:
            return "The Lotus Notes notebook database is not set up" + unloaded +
                   "Name the notebook database in Tools > Options, and it is loaded.";
        case NotesNeeds::kNothing: break;
    }
    // A type that needs no database gets an empty text.
    return {};
}

}  // namespace

void DescribeNotesSide(SideSpec& side, std::function<SideSettings()> binding, const NotesLoadRule& rule) {
    side.code = "LN";
    side.name = "Lotus Notes";
    side.source = kSourceDomino;
    side.sliceColour = 0xEDAB9A;
    side.makeContacts = [binding] { return MakeNotesContacts(binding()); };
    side.makeCalendar = [binding] { return MakeNotesCalendar(binding()); };
    side.makeTasks = [binding] { return MakeNotesTasks(binding()); };
    side.makeNotes = [binding] { return MakeNotesNotes(binding()); };
    side.contactFields = NotesAddrFieldTable;
    side.showDetail = ShowNotesDetail;
    // A data type without its database is left out silently.
    side.shouldLoad = [binding, rule](DataType t) { return NotesTypeSetUp(rule, t, binding()); };
    // Another account or database: the Notes side of every active data type
    // is read again, whichever dialog changed it.
    side.login = [binding] { return NotesLoginText(binding()); };
    // Must run before the loop, which reads st.what for contacts, calendar and tasks without
    // setting it, and replaces some texts for the notebook.
    SetUsualSideTexts(side, "Lotus Notes");

    // Indexed by data type, because the wording differs by message: index 2 gives "Task Loader",
    // "task data" and "To Do database".
    const char* initLogs[kDataTypes] = {"Contacts", "Calendar", "Task", "Notebook"};
    const char* loadFails[kDataTypes] = {"Contacts", "Calendar", "task", "notes"};
    const char* databases[kDataTypes] = {"Contacts", "Calendar", "To Do", "Notebook"};
    for (int t = 0; t < kDataTypes; ++t) {
        SideTypeSpec& st = side.type[t];
        if (t == kNotes) {
            st.what = "Lotus Notes Notebook";
            st.loadMessage = "Loading Lotus Notes Notebook...";
            st.freeLog = "Cleaning Lotus Notes Notebook Loader.";
        }
        st.initLog = std::string("Initializing Lotus Notes ") + initLogs[t] + " Loader.";
        st.loadFailText = std::string("Failed to load Lotus Notes ") + loadFails[t] + " data.";
        st.submitWait = std::string("Submitting changes to Lotus Notes ") + databases[t] + " database...";
        // Uses st.what, so the notebook's own name has to be set above first.
        st.notSetUp = NotSetUpText(rule.needs[t], st.what);
        st.pass.notLoaded = st.what +
                            " could not be loaded, so nothing is written into it. Load it again (restart the program, "
                            "or set up the Lotus Notes databases and the password again in Tools > Options) and "
                            "synchronize once it has loaded.";
    }
}

}  // namespace qb::forms
