// The main window of the Google / Palm Desktop program on fake sides: the
// passes in this pair's order and texts, the conflict dialog, the Google
// calendar chooser (kept through a reload), a Google side that did not load
// and the mode combos.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/forms/DashboardView.h"
#include "common/forms/TfmAddrFieldMap.h"
#include "common/forms/TfmConfAlert.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmOption.h"
#include "common/forms/core/AppGlobals.h"
#include "common/model/SyncHistoryMgr.h"
#include "common/forms/TfmDump.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"
#include "tests/ggpd/GgpdRow.h"
#include "tests/support/ProgramFakes.h"
#include "tests/support/Controls.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/FakeDateSides.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"

namespace {

using namespace qb::ui;
using namespace qb::core;
using qb::forms::TfmConfAlert;
using qb::test::FakeAddr;
using qb::test::ModalAnswer;

// Two contacts with the same name and e-mail but different titles are the same person in conflict.
// The title is therefore the one argument that can be left out.
tagCommAddrRec Contact(const char* first, const char* last, const char* email, const char* title = "") {
    return qb::test::MakeContact(first, last, email, title);
}

// Lists the side's records as "first name:title", for example "Ann:Clerk", which shows whose title
// won a conflict. It walks with the manager's own cursor, so it moves the current record.
std::vector<std::string> Names(FakeAddr* side) {
    std::vector<std::string> out;
    for (tagCommAddrRec* r = side->mgr.GetFirstRec(); r; r = side->mgr.GetNextRec())
        out.push_back(std::string(r->szFirstName) + ":" + r->szTitle);
    return out;
}

// Counts the entries that begin with the given word. rfind with position 0 can match only at the
// start, and the comparison adds 1 or 0.
int Count(const std::vector<std::string>& journal, const std::string& what) {
    int n = 0;
    for (const std::string& j : journal) n += j.rfind(what, 0) == 0;
    return n;
}

// Runs the real main window on fake sides in a temporary data folder. A test first changes the
// seeds or writes settings, then calls Start(), and only after that looks up controls or reads
// messages.
class GgpdWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        qb::core::InitAppGlobals(MakeGgpdProfile());
        // Side 0 is Google, side 1 Palm Desktop.
        fakes.addrSeed[1] = {Contact("Ann", "Lee", "ann@x", "Clerk"), Contact("Bob", "Ray", "bob@x"),
                             Contact("Palm", "Only", "po@x")};
        // Against the Palm Desktop seed this gives one record of each kind: Bob is equal, Ann
        // differs by title, and each side has one contact of its own. The counts, ticks and totals
        // in the tests follow from it.
        fakes.addrSeed[0] = {Contact("Ann", "Lee", "ann@x", "Boss"), Contact("Bob", "Ray", "bob@x"),
                             Contact("Google", "Only", "go@x")};
        fakes.calendars[0] = {{"Work", "work@group"}, {"Home", "home@group"}, {"Holidays", "hol@group"}};
        fakes.calendarEvents[0]["work@group"] = {qb::test::MarchEvent("Standup", 10, kSourceGoogle)};
        fakes.calendarEvents[0]["home@group"] = {qb::test::MarchEvent("Dentist", 11, kSourceGoogle),
                                              qb::test::MarchEvent("Party", 12, kSourceGoogle)};
        // Equals the event in the Work calendar and nothing in Home. Choosing Home therefore turns
        // one match into one new Palm Desktop event and two new Google events.
        fakes.dateSeed[1] = {qb::test::MarchEvent("Standup", 10, kSourcePalm)};
    }
    // The window goes first, while the application globals it works with still exist.
    void TearDown() override {
        main.reset();
        qb::core::FreeAppGlobals();
    }
    // Writes the program's settings file where the dataFolder variable makes the program look for
    // it. The folder is created first because the temporary directory starts empty. The lines go
    // under the section header and need their own line breaks.
    void WriteSettings(const std::string& lines) {
        const std::string folder = dir.File("torvane/Quellbright_GG_PD");
        qb::fs::CreateDirectories(folder);
        qb::fs::WriteFileAtomic(folder + "/torvane.ini", "[Quellbright_GG_PD]\r\n" + lines);
    }
    // Brings the window up to the point where a user would take over. The messages of the start-up
    // are moved to startUp, without the expected one about Palm users, and the recorder is
    // emptied. Texts() then shows only what the test itself causes.
    void Start() {
        main = std::make_unique<TfmMain>(nullptr, fakes.Spec(MakeGgpdSpec()));
        // The dialogs are connected before Create() and the first load, so they are in place
        // before anything can ask for them.
        ConnectGgpdDialogs(*main);
        main->Create();
        main->LoadAllData();
        main->ShowPage(main->PageOf(kContacts));
        startUp.clear();
        // The machine has no Palm Desktop users: the start-up says so.
        for (const MessageRequest& m : messages.messages)
            if (m.text.rfind("Can not find any Palm users in your desktop environment.", 0) != 0) startUp.push_back(m.text);
        messages.messages.clear();
    }
    template <class W>
    W* C(const std::string& name) {
        // Looks the control up under the current window, so it can be used only after Start().
        return qb::test::Control<W>(main.get(), name);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const MessageRequest& m : messages.messages) out.push_back(m.caption + ": " + m.text);
        return out;
    }

    // The order of the members matters. The folder must exist before the two variables below take
    // paths from it, and the window comes last so that it is destroyed before the fakes it runs
    // on.
    qb::test::TempDir dir;
    qb::test::ScopedEnv dataFolder{"QB_COMMON_APPDATA", dir.Path()};
    // No test creates this file, so the machine's own registry entries cannot influence the
    // result.
    qb::test::ScopedEnv registry{"QB_REGISTRY_FILE", dir.File("no-registry.ini")};
    qb::test::MessageRecorder messages;
    std::vector<std::string> startUp;
    qb::test::ProgramFakes fakes;
    std::unique_ptr<TfmMain> main;
};

// No settings are written here, so this also pins the default direction, Palm Desktop to Google.
TEST_F(GgpdWindow, ListsCountsAndModesFollowThePairsOrder) {
    Start();
    EXPECT_TRUE(startUp.empty());
    ListView* palm = C<ListView>("lvPDAddr");
    ListView* google = C<ListView>("lvGGAddr");
    ASSERT_EQ(palm->RowCount(), 3);
    EXPECT_EQ(palm->Cell(0, 2), "ann@x");
    EXPECT_EQ(google->Cell(2, 0), "Google");
    const int* counts = main->Core().Counts(kContacts);
    EXPECT_EQ(counts[0], 1);  // Bob
    EXPECT_EQ(counts[1], 1);  // Ann
    EXPECT_EQ(counts[2], 1);  // new in Palm Desktop
    EXPECT_EQ(counts[3], 1);  // new in Google
    auto* chart = C<PieChart>("AddrChart");
    ASSERT_EQ(chart->SliceCount(), 4);
    // The slices have the order of the four counts: slice 2 shows counts[2] and slice 3 shows
    // counts[3].
    EXPECT_EQ(chart->Slice(2).label, "New in Palm Desktop");
    EXPECT_EQ(chart->Slice(3).label, "New in Google");
    // The radios in the order P2G, G2P, Sync; the combos likewise.
    EXPECT_EQ(C<RadioButton>("rbtnAddrP2G")->text(), "Palm Desktop to Google");
    EXPECT_EQ(C<RadioButton>("rbtnAddrG2P")->text(), "Google to Palm Desktop");
    EXPECT_EQ(C<RadioButton>("rbtnAddrSync")->text(), "Synchronize All");
    EXPECT_EQ(C<RadioButton>("rbtnDateSync")->text(), "Two-way Synchronization");
    auto* global = C<ComboBox>("cbGlobalMode");
    ASSERT_EQ(global->Count(), 4);
    EXPECT_EQ(global->ItemText(0), "Palm Desktop to Google");
    EXPECT_EQ(global->ItemText(3), "Customized");
    EXPECT_EQ(C<Label>("lblDateMode")->Caption(), "Choose Sync Mode:");
    // Palm Desktop's new and conflicting rows are ticked for mode 2.
    EXPECT_TRUE(palm->Checked(0));
    // Bob is the same on both sides, so there is nothing to transfer. Google is the target in this
    // mode, so even its new record in row 2 stays without a tick.
    EXPECT_FALSE(palm->Checked(1));
    EXPECT_TRUE(palm->Checked(2));
    EXPECT_FALSE(google->Checked(2));

    // "Google to Palm Desktop" for all, while the calendar is two-way.
    AppSettings.DateSyncMode = 3;
    // The setting was written behind the window's back, so the controls are brought in line with
    // it before the combo is used.
    main->UpdateSyncModes(false);
    main->InitDashboard();
    global->SetItemIndex(1);
    // The handler is called by hand after the index is set, which stands for the user's choice.
    global->onChange();
    // Index 1 of the combo means mode 1 for both types, and the calendar's 3 is overwritten. The
    // ticks change sides as well: Google's Ann and its new record are ticked and Palm Desktop's
    // are cleared.
    EXPECT_EQ(AppSettings.AddrSyncMode, 1);
    EXPECT_EQ(AppSettings.DateSyncMode, 1);
    EXPECT_TRUE(C<RadioButton>("rbtnAddrG2P")->Checked());
    EXPECT_TRUE(google->Checked(0));
    EXPECT_TRUE(google->Checked(2));
    EXPECT_FALSE(palm->Checked(0));
}

TEST_F(GgpdWindow, PalmDesktopToGoogleWritesTheTickedRowsAndSubmitsOnce) {
    Start();
    QTest::mouseClick(C<Button>("btnAddrStart"), Qt::LeftButton);
    // The ticked rows are Ann and Palm Only. Bob is equal and is not written, so there are two
    // entries and the message below speaks of 2 records.
    EXPECT_EQ(Count(fakes.addr[0]->journal, "sync"), 2);
    EXPECT_EQ(fakes.addr[0]->submits, 1);
    // Palm Desktop is only read in this direction, so nothing may be saved there.
    EXPECT_EQ(fakes.addr[1]->submits, 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "Information: Contact information synchronized successfully. 2 records updated.");
    ASSERT_NE(AppHistory()->GetLastRec(), nullptr);
    EXPECT_STREQ(AppHistory()->GetLastRec()->szDescription, "Transfer contact information from Palm Desktop to Google.");
    // Google's Ann has taken over the title Clerk, so the conflict is gone once the counts are
    // made again.
    EXPECT_EQ(main->Core().Counts(kContacts)[1], 0);
}

TEST_F(GgpdWindow, TwoWayAsksWithPalmDesktopFirstAndTheRuleForAllIsKept) {
    // ConfAction=0 makes the pass ask, and mode 3 makes it meet conflicts in both directions. Both
    // have to be in the file before Start().
    WriteSettings("AddrSyncMode=3\r\nConfAction=0\r\n");
    Start();
    int asked = 0;
    // The click on btnAddrStart does not return while the dialog is open, so the answer has to be
    // in place beforehand. A failed ASSERT in here leaves only this callback, not the test.
    ModalAnswer answer([&](Form& form) {
        ASSERT_EQ(form.objectName(), "fmConfAlert");
        ++asked;
        auto& dlg = static_cast<TfmConfAlert&>(form);
        EXPECT_EQ(dlg.Caption(), "Conflict Records Alert");
        EXPECT_EQ(dlg.lvAddr->Cell(0, 0), "Palm Desktop");
        // Column 8 is the title, the one field in which the two Anns differ. It proves that each
        // row shows the record of the side named in its first cell.
        EXPECT_EQ(dlg.lvAddr->Cell(0, 8), "Clerk");
        EXPECT_EQ(dlg.lvAddr->Cell(1, 0), "Google");
        EXPECT_EQ(dlg.lvAddr->Cell(1, 8), "Boss");
        auto* p2g = qb::test::Control<RadioButton>(&dlg, "rbtnP2G");
        auto* g2p = qb::test::Control<RadioButton>(&dlg, "rbtnG2P");
        EXPECT_EQ(g2p->text(), "Google overwrites Palm Desktop");
        EXPECT_EQ(p2g->text(), "Palm Desktop overwrites Google");
        // The dialog lists Google's button above Palm Desktop's, although the pass itself walks
        // Palm Desktop first.
        EXPECT_LT(g2p->y(), p2g->y());
        EXPECT_TRUE(p2g->Checked());  // the dialog starts on choice 2
        // Ticking this box turns the answer into the rule for later conflicts. That is why
        // ConfAction goes from 0 to 2 below.
        qb::test::Control<CheckBox>(&dlg, "cbAll")->SetChecked(true);
        QTest::mouseClick(qb::test::Control<Button>(&dlg, "btnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(C<Button>("btnAddrStart"), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(AppSettings.ConfAction, 2);
    // Palm Desktop is walked first: its new record goes to Google, its Ann
    // overwrites Google's; then Google's new record comes to Palm Desktop.
    EXPECT_EQ(Count(fakes.addr[0]->journal, "add"), 1);
    EXPECT_EQ(Count(fakes.addr[0]->journal, "update"), 1);
    EXPECT_EQ(Count(fakes.addr[1]->journal, "add"), 1);
    EXPECT_EQ(Count(fakes.addr[1]->journal, "update"), 0);
    // Palm Desktop is saved before Google is submitted to.
    EXPECT_EQ(fakes.addr[1]->submits, 1);
    EXPECT_EQ(fakes.addr[0]->submits, 1);
    EXPECT_EQ(Names(fakes.addr[0])[0], "Ann:Clerk");
    ASSERT_EQ(Texts().size(), 1u);
    // Three is the one new and the one overwritten record in Google plus the one new record in
    // Palm Desktop. Bob is equal and does not count.
    EXPECT_EQ(Texts()[0], "Information: Contact information synchronized successfully. 3 records updated.");
}

TEST_F(GgpdWindow, CancelOnTheFirstConflictWritesNothingAndReportsNoSuccess) {
    WriteSettings("AddrSyncMode=3\r\nConfAction=0\r\n");
    // Palm Desktop's new record comes first, so the pass has queued it for
    // Google when it meets the conflict.
    std::swap(fakes.addrSeed[1][0], fakes.addrSeed[1][2]);
    // The seeds are read during Start(), so the swap has to come before it. Palm Desktop is then
    // walked as Palm Only, Bob, Ann.
    Start();
    ModalAnswer answer([&](Form& form) {
        QTest::mouseClick(qb::test::Control<Button>(&form, "btnCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(C<Button>("btnAddrStart"), Qt::LeftButton);
    EXPECT_EQ(fakes.addr[0]->submits, 0);
    EXPECT_EQ(fakes.addr[1]->submits, 0);
    EXPECT_TRUE(Texts().empty());
    // Cancelling changes the rule from the 0 in the settings file to 3, although the box for all
    // conflicts was not ticked.
    EXPECT_EQ(AppSettings.ConfAction, 3);
    // The record written before the question is dropped: Google is read
    // again.
    EXPECT_EQ(Count(fakes.addr[0]->journal, "load"), 2);
    // Ann, Bob and Google Only. If the queued Palm Only had stayed, there would be four.
    EXPECT_EQ(Names(fakes.addr[0]).size(), 3u);
    // A cancelled pass still leaves an entry in the history.
    ASSERT_NE(AppHistory()->GetLastRec(), nullptr);
}

TEST_F(GgpdWindow, TheCalendarChooserListsTheCalendarsAndAChoiceLoadsGoogleAgain) {
    Start();
    auto* chooser = C<ComboBox>("cbGCal");
    ASSERT_EQ(chooser->Count(), 3);
    EXPECT_EQ(chooser->ItemText(1), "Home");
    // The first calendar, Work, is chosen without any action by the user. Its Standup equals Palm
    // Desktop's, hence the single match below.
    EXPECT_EQ(chooser->ItemIndex(), 0);
    const int* counts = main->Core().Counts(kCalendar);
    EXPECT_EQ(counts[0], 1);  // Standup on both sides
    EXPECT_EQ(counts[3], 0);
    // The loads so far are taken as the base, so the checks below count only those the test
    // causes.
    const int loads = Count(fakes.choice[0]->journal, "load");

    chooser->SetItemIndex(1);
    chooser->onChange();
    EXPECT_EQ(Count(fakes.choice[0]->journal, "load"), loads + 1);
    EXPECT_EQ(fakes.choice[0]->loadedCalendar, "home@group");
    EXPECT_EQ(chooser->ItemIndex(), 1);
    counts = main->Core().Counts(kCalendar);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[2], 1);  // Standup is new in Palm Desktop now
    EXPECT_EQ(counts[3], 2);  // Dentist and Party new in Google
    // The same choice again loads nothing.
    chooser->onChange();
    EXPECT_EQ(Count(fakes.choice[0]->journal, "load"), loads + 1);

    // A reload for another reason keeps the choice.
    ModalAnswer answer([&](Form& form) {
        auto& dlg = static_cast<TfmOption&>(form);
        // A changed password makes both sides of both types load again. It serves here as a reason
        // for a reload that has nothing to do with the chooser.
        qb::test::Control<Edit>(&dlg, "edtPassword")->SetText("another");
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(C<Button>("btnDateOption"), Qt::LeftButton);
    EXPECT_EQ(Count(fakes.choice[0]->journal, "load"), loads + 2);
    // The list of calendars was loaded anew, yet Home is still the one that is read, not the first
    // entry.
    EXPECT_EQ(fakes.choice[0]->loadedCalendar, "home@group");
    EXPECT_EQ(chooser->ItemIndex(), 1);
}

TEST_F(GgpdWindow, AGoogleSideThatDidNotLoadIsToldOnceAndNeverWrittenInto) {
    // The two types fail in different ways. Contacts come back empty with an error text of their
    // own, which is shown after "Error occurred: ". The calendar load just fails, so the general
    // text for that side is shown.
    fakes.addrSeed[0].clear();
    fakes.lastError[0][kContacts] = "The user name or password is incorrect.";
    fakes.loadFails[0][kCalendar] = true;
    Start();
    ASSERT_EQ(startUp.size(), 2u);
    EXPECT_EQ(startUp[0], "Error occurred: The user name or password is incorrect.");
    EXPECT_EQ(startUp[1], "Failed to load Google Calendar data.");
    EXPECT_EQ(C<ComboBox>("cbGCal")->Count(), 0);
    // Every Palm Desktop record looks new, but nothing goes to Google.
    EXPECT_EQ(main->Core().Counts(kContacts)[2], 3);
    // Both types are set to two-way, the mode that would write to Google if the failed load did
    // not prevent it.
    AppSettings.AddrSyncMode = AppSettings.DateSyncMode = 3;
    main->UpdateSyncModes(false);
    main->SyncAllClick();
    EXPECT_EQ(Count(fakes.addr[0]->journal, "sync") + Count(fakes.addr[0]->journal, "add"), 0);
    EXPECT_EQ(fakes.addr[0]->submits, 0);
    EXPECT_EQ(fakes.date[0]->submits, 0);
    // The side's refusal is said once, by the first pass.
    const std::vector<std::string> texts = Texts();
    // One refusal and one summary for both passes together. The calendar pass is refused too, but
    // only the summary names it.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Google Contacts could not be loaded, so nothing is written into it."), std::string::npos);
    EXPECT_EQ(texts[1].rfind("Warning: Synchronization completed with errors in contacts and calendar. ", 0), 0u)
        << texts[1];
}

TEST_F(GgpdWindow, SyncAllRunsContactsThenTheCalendarSilently) {
    // ConfAction=2 settles Ann's conflict without a dialog. No answer to a dialog is prepared in
    // this test.
    WriteSettings("ConfAction=2\r\nAddrSyncMode=3\r\nDateSyncMode=3\r\n");
    Start();
    main->SyncAllClick();
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The 3 is made up as in the two-way contacts pass above. The calendar gives 0 because Standup
    // is already on both sides.
    EXPECT_EQ(texts[0],
              "Information: Synchronization completed successfully. \r\n\t3 contact records are synchronized.\r\n\t0 "
              "calendar event records are synchronized.");
    // Each pass has its history record, the calendar's with nothing
    // written.
    tagSyncHistoryRec* last = AppHistory()->GetLastRec();
    ASSERT_NE(last, nullptr);
    EXPECT_STREQ(last->szDescription, "Perform two way calendar synchronization between Palm Desktop and Google.");
    EXPECT_EQ(last->nRecords, 0);
    // Steps back from the record that GetLastRec() has reached, so the two calls have to stay in
    // this order.
    tagSyncHistoryRec* before = AppHistory()->GetPrevRec();
    ASSERT_NE(before, nullptr);
    EXPECT_STREQ(before->szDescription, "Perform two way contact synchronization between Palm Desktop and Google.");
    EXPECT_EQ(before->nRecords, 3);
}

TEST_F(GgpdWindow, EveryCommandOpensItsDialog) {
    Start();
    std::vector<std::string> shell;
    // Takes the place of really opening a target and only notes it, reporting success.
    qb::shell::SetOpenHook([&](const std::string& target) {
        shell.push_back(target);
        return true;
    });
    std::vector<std::string> shown;
    // One callback answers every dialog, also one opened from within another. The click on the
    // label button runs it again for fmCustomLabel while the call for the field map is still
    // active. Each name is noted before the branches, so the outer dialog comes first in the list.
    ModalAnswer answer([&](Form& form) {
        shown.push_back(form.objectName().toStdString() + ": " + form.Caption());
        if (form.objectName() == "fmAddrFieldMap") {
            // The Google page's label button opens the labels of Google.
            auto& map = static_cast<TfmAddrFieldMap&>(form);
            // Page 1 is the Google page, and only that page has a label button.
            QTest::mouseClick(map.LabelButton(1), Qt::LeftButton);
            QTest::mouseClick(qb::test::Control<Button>(&form, "btnOK"), Qt::LeftButton);
        } else if (form.objectName() == "fmCustomLabel") {
            EXPECT_EQ(qb::test::Control<Label>(&form, "lblTitle")->Caption(), "Set Google Custom Field Labels");
            // The edits are numbered from 1 and the settings array from 0, so edit 2 ends up in
            // GGCustomLabel[1].
            qb::test::Control<Edit>(&form, "edtCustomLabel2")->SetText("Shoe size");
            QTest::mouseClick(qb::test::Control<Button>(&form, "btnOK"), Qt::LeftButton);
        } else if (form.objectName() == "fmDump") {
            QTest::mouseClick(qb::test::Control<LinkLabel>(&form, "lblSupport"), Qt::LeftButton);
            // Following the link does not end the dialog, so it is closed here.
            form.SetModalResult(mrOk);
        } else {
            form.SetModalResult(mrCancel);
        }
    });
    main->miToolDebug->onClick();
    main->miHelpAbout->onClick();
    main->miToolFieldMapping->onClick();
    EXPECT_STREQ(AppSettings.GGCustomLabel[1], "Shoe size");
    ShowDumpDialog(main.get());
    // The lists' pop-up menus do what the buttons and a double click do.
    ListView* palm = C<ListView>("lvPDAddr");
    // The detail command works on the selected row, so one has to be selected first.
    palm->SetSelectedRow(0);
    C<MenuItem>("pmiPDAddrDetail")->onClick();
    ListView* google = C<ListView>("lvGGAddr");
    C<MenuItem>("pmiGGAddrAll")->onClick();
    for (int i = 0; i < google->RowCount(); ++i) EXPECT_TRUE(google->Checked(i)) << i;
    C<MenuItem>("pmiGGAddrClear")->onClick();
    for (int i = 0; i < google->RowCount(); ++i) EXPECT_FALSE(google->Checked(i)) << i;
    // Starts from the cleared list, so the ticks found afterwards come from this command alone.
    C<MenuItem>("pmiGGAddrDiff")->onClick();
    EXPECT_TRUE(google->Checked(0));   // Ann, in conflict
    EXPECT_FALSE(google->Checked(1));  // Bob, the same
    EXPECT_EQ(C<Menu>("pmGGAddr")->actions().size(), 5);
    main->ShowPage(main->PageOf(kCalendar));
    QTest::mouseClick(C<Button>("btnSyncMore"), Qt::LeftButton);
    // The hook refers to the local list, so it is removed before the test ends.
    qb::shell::SetOpenHook({});
    const std::vector<std::string> want = {
        "fmDebug: Quellbright Debug Log Options",
        "fmAbout: About Quellbright",
        "fmAddrFieldMap: Contacts Custom Field Mapping",
        "fmCustomLabel: Set Default Custom Label",
        "fmDump: Handle Quellbright Exception",
        "fmPDAddrDetail: View Palm Desktop Contact Record Details",
        "fmSyncDate: Quellbright for Google and Palm Desktop",
    };
    // Comparing the whole lists also catches a dialog that is missing, opens twice or comes in the
    // wrong order.
    EXPECT_EQ(shown, want);
    // Only the support link in the dump dialog may open something outside. Its target carries the
    // program's caption with the spaces encoded as %20.
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_NE(shell[0].find("Quellbright%20for%20Google%20and%20Palm%20Desktop%20Error%20Report"), std::string::npos)
        << shell[0];
    EXPECT_EQ(C<MenuItem>("miToolDebug")->text(), "&Debug Log Option ...");
}

}  // namespace
