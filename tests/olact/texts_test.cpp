// What the Outlook / ACT! program says and logs around its passes and its
// ACT! loads and submits, and what its field-mapping dialog says, word for
// word.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"

namespace {

using namespace qb::core;

// The expected wording of one data type's pass. A null text is not compared, while an empty one is
// and must be empty. The history texts stand in the order Outlook to ACT!, ACT! to Outlook,
// two-way; the texts for an empty selection exist only for the two one-way directions.
struct PassCase {
    DataType type;
    const char* startLog;
    const char* history[3];
    const char* nothingSelected[2];
    const char* nothingFound;
    const char* done;  // "": none
    bool doneWhenSilent;
    const char* endLog;
};

// The texts are compared as stored, with %d and %s still unfilled, so a changed placeholder fails
// just as a changed word does. Spacing counts as well: the Outlook selection texts have a space
// before the line break and the ACT! ones have none, and the end logs of contacts and tasks write
// the result differently.
TEST(OlactTexts, EveryPassSaysWhatItDid) {
    const PassCase cases[] = {
        {kContacts,
         "Start contacts synchronization, mode=%d, silent=%s",
         {"Transfer contact information from Outlook to ACT!.", "Transfer contact information from ACT! to Outlook.",
          "Perform two way contact synchronization between Outlook and ACT!."},
         {"No Outlook contact record is selected. \r\n\r\nPlease select the records that you want to update to ACT!.",
          "No ACT! contact record is selected.\r\n\r\nPlease select the records that you want to update to Outlook."},
         "No contact information records found. Synchronization abort.",
         "Contact information synchronized successfully. %d records updated.",
         false,
         "Contacts synchronization completed. Result = %s"},
        {kCalendar,
         "Start calendar synchronization, mode=%d, silent=%s",
         {"Transfer calendar information from Outlook to ACT!.", "Transfer calendar information from ACT! to Outlook.",
          "Perform two way calendar synchronization between Outlook and ACT!."},
         {nullptr, nullptr},  // the silent calendar pass says nothing of an empty selection
         nullptr,
         "",
         false,
         "Calendar synchronization completed. Result = %s"},
        {kTasks,
         "Start task synchronization, mode=%d, silent=%s",
         {"Transfer task information from Outlook to ACT!.", "Transfer task information from ACT! to Outlook.",
          "Perform two way task synchronization between Outlook and ACT!."},
         {"No Outlook task record is selected. \r\n\r\nPlease select the records that you want to update to ACT!.",
          "No ACT! task record is selected.\r\n\r\nPlease select the records that you want to update to Outlook."},
         "No task information records found. Synchronization abort.",
         "Task information synchronized successfully. %d records updated.",
         true,
         "Task synchronization completed. result=%s"},
        {kNotes,
         "Start note synchronization, mode=%d, silent=%s",
         {"Transfer note information from Outlook to ACT!.", "Transfer note information from ACT! to Outlook.",
          "Perform two way note synchronization between Outlook and ACT!."},
         {"No Outlook note record is selected. \r\n\r\nPlease select the records that you want to update to ACT!.",
          "No ACT! note record is selected.\r\n\r\nPlease select the records that you want to update to Outlook."},
         "No note information records found. Synchronization abort.",
         "Note information synchronized successfully. %d records updated.",
         true,
         "Note synchronization completed. result=%s"},
    };
    // Building the spec is enough to read the texts; no program is started and no side is loaded.
    const PairSpec spec = MakeOlactSpec();
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.type);
        // The pass is looked up by the case's data type, so the order of the table above does not
        // matter.
        const PassTexts& p = spec.type[c.type].pass;
        EXPECT_EQ(p.startLog, c.startLog);
        for (int m = 0; m < 3; ++m) EXPECT_EQ(p.history[m], c.history[m]) << m;
        // The null check skips the calendar, whose row gives no selection texts. Comparing a
        // string with a null pointer would not be valid.
        for (int m = 0; m < 2; ++m)
            if (c.nothingSelected[m]) EXPECT_EQ(p.nothingSelected[m], c.nothingSelected[m]) << m;
        if (c.nothingFound) EXPECT_EQ(p.nothingFound, c.nothingFound);
        EXPECT_EQ(p.done, c.done);
        // Tasks and notes have this set, contacts and calendar do not. For the calendar the
        // finished text is empty as well.
        EXPECT_EQ(p.doneWhenSilent, c.doneWhenSilent);
        EXPECT_EQ(p.endLog, c.endLog);
    }
}

// The expected wording of the ACT! side for one data type, from creating the loader through the
// load to the submit.
struct SideCase {
    DataType type;
    const char* initLog;
    const char* loadMessage;
    const char* loadFailText;
    const char* loadOkLog;
    const char* submitWait;
    const char* submitError;
    const char* submitOkLog;  // null: not checked
};

// Covers the second side of the pair only. The load texts lie directly in the side's type entry
// and the submit results in its pass part, so a maintainer who moves one has to follow it in both
// places.
TEST(OlactTexts, TheACTSideSaysWhatItLoadsAndSubmits) {
    const SideCase cases[] = {
        {kContacts, "Initializing ACT! Conacts Loader.", "Loading ACT! Contacts...", "Failed to load ACT! Contacts data.",
         "Load ACT! Contacts information successfully.", "Submitting changes to ACT! Contacts...",
         "Error occurred when updating ACT! Contacts: %s", "Update ACT! Contacts information successfully."},
        {kCalendar, "Initializing ACT! Calendar Loader.", "Loading ACT! Calendar...",
         "Failed to load ACT! Calendar data.", "Load ACT! Calendar information successfully.",
         "Submitting changes to ACT! Calendar...", "Error occurred when updating ACT! Calendar: %s",
         "Update ACT! Calendar information successfully."},
        {kTasks, "Initializing ACT! Todo Loader.", "Loading ACT! Todo Items...", "Failed to load ACT! task data.",
         "Load ACT! Task information successfully.", "Submitting changes to ACT! Tasks...",
         "Error occurred when updating ACT! Tasks: %s", nullptr},
        {kNotes, "Initializing ACT! Note Loader.", "Loading ACT! Notes...", "Failed to load ACT! notes data.",
         "Load ACT! Notes information successfully.", "Submitting changes to ACT! Notes...",
         "Error occurred when updating ACT! Notes: %s", nullptr},
    };
    const PairSpec spec = MakeOlactSpec();
    // In this program kSecond is ACT!, which the name check below confirms before the texts are
    // compared.
    const SideSpec& act = spec.side[kSecond];
    EXPECT_EQ(act.name, "ACT!");
    // This format belongs to the side as a whole, so it is checked once and not for each data
    // type.
    EXPECT_EQ(act.loadErrorFormat, "Error occurred: %s");
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.type);
        const SideTypeSpec& t = act.type[c.type];
        EXPECT_EQ(t.initLog, c.initLog);
        EXPECT_EQ(t.loadMessage, c.loadMessage);
        EXPECT_EQ(t.loadFailText, c.loadFailText);
        EXPECT_EQ(t.loadOkLog, c.loadOkLog);
        EXPECT_EQ(t.submitWait, c.submitWait);
        EXPECT_EQ(t.pass.submitErrorFormat, c.submitError);
        // Tasks and notes leave this null in the table, so their success log is not compared.
        if (c.submitOkLog) EXPECT_EQ(t.pass.submitOkLog, c.submitOkLog);
        // A pass refuses to write into an ACT! side that did not load, and
        // says how it is loaded again.
        EXPECT_EQ(t.pass.notLoaded, t.what + " could not be loaded, so nothing is written into it. Load it again "
                                             "(restart the program or enter the ACT! login again in Tools > Options) "
                                             "and synchronize once it has loaded.");
    }
    // The refusal text in the loop is built from the spec's own name for the data, so it would
    // follow a change of that name. This fixes the name for contacts, whose refusal therefore
    // begins "ACT! Contacts could not be loaded".
    EXPECT_EQ(act.type[kContacts].what, "ACT! Contacts");
}

// The configuration is checked without opening the dialog. Page 0 fills the ACT! fields from
// Outlook and page 1 the Outlook fields from ACT!, so each page is named after the side that
// receives the data.
TEST(OlactTexts, TheFieldMappingDialogNamesWhichFieldsFillWhich) {
    const TfmAddrFieldMapConfig c = OlactFieldMapConfig(true, true);
    // These two sizes are asserted because everything below reads the pages and the label side by
    // index.
    ASSERT_EQ(c.pages.size(), 2u);
    ASSERT_EQ(c.labels.sides.size(), 1u);
    EXPECT_EQ(c.firstPage, 0);
    // Each page must work on the choices of the side it fills. Swapping these two lines' arrays
    // would store Outlook field choices as ACT! ones and the reverse.
    EXPECT_EQ(c.pages[0].ids, AppSettings.ACTCustomID);
    EXPECT_EQ(c.pages[1].ids, AppSettings.OLCustomID);
    // Only the Outlook page has a button for editing labels; an empty name means the page has
    // none.
    EXPECT_EQ(c.pages[0].labelButton, "");
    // The side number 1 stands for Outlook, although its labels are the entry at index 0 of the
    // label sides. The two numbers count differently, and index 1 would lie outside that list of
    // one.
    EXPECT_EQ(c.pages[1].labelSide, 1);
    EXPECT_EQ(c.labels.sides[0].labels, AppSettings.OLCustomLabel);
    // Pairs of actual and expected text. Where a text is split over two lines the pieces are
    // joined directly, so the space between them has to stand inside one of the quotes.
    const std::pair<std::string, std::string> texts[] = {
        {c.heading, "Set Outlook and ACT! Contacts Custom Field Mapping"},
        {c.line1, "If the custom field mapping information is not set, the ACT! Contacts custom fields will be sync "
                  "with Outlook Contacts"},
        {c.pages[0].name, "tACT"},
        {c.pages[0].caption, "ACT! Contacts Field Mapping"},
        {c.pages[0].intro, "In this sheet, you may choose which Outlook Contacts fields should be mapped to ACT! "
                           "Contacts user fields."},
        {c.pages[0].heading, "Outlook Fields ==> ACT! User Fields"},
        {c.pages[0].comboName, "cbACTCustom"},
        {c.pages[0].labelWord, "User"},
        {c.pages[1].name, "tOL"},
        {c.pages[1].caption, "Outlook Contacts Field Mapping"},
        {c.pages[1].intro, "In this sheet, you may choose which ACT! Contacts fields should be mapped to Outlook "
                           "Contacts custom fields."},
        {c.pages[1].heading, "ACT! Fields ==> Outlook User-Defined Fields"},
        {c.pages[1].comboName, "cbOLCustom"},
        {c.pages[1].labelWord, "Custom"},
        {c.pages[1].labelButton, "btnOLLabel"},
        {c.pages[1].labelButtonCaption, "Edit Outlook Contacts Custom Labels"},
        {c.labels.sides[0].title, "Set Outlook Custom Field Labels"},
        {c.labels.sides[0].line1, "When convert ACT! fields to Outlook Contact user-defined fields, you may specify "
                                  "the label information"},
    };
    // An expected failure does not end the loop, so one run reports every text that differs.
    for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);

    // The ACT! page lists the Outlook fields only through the object model;
    // a side without its contacts connector offers none.
    const TfmAddrFieldMapConfig mapi = OlactFieldMapConfig(true, false);
    // Asks only whether the page has a source for its field list, without fetching the fields. The
    // second argument is false here, and page 0 loses its Outlook fields while page 1 keeps the
    // ACT! ones.
    EXPECT_FALSE(static_cast<bool>(mapi.pages[0].fields));
    EXPECT_TRUE(static_cast<bool>(mapi.pages[1].fields));
    const TfmAddrFieldMapConfig none = OlactFieldMapConfig(false, false);
    // Only the first argument has changed from the configuration before, so it is the one that
    // decides whether page 1 can offer ACT! fields.
    EXPECT_FALSE(static_cast<bool>(none.pages[1].fields));
}

}  // namespace
