// End to end on the demo data: what only the Google / ACT! program does, with
// its real window and connectors (the stand-in Google and ACT! agents over
// the demo's account and database).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "QuellbrightGGACT/src/AppSettings.h"
#include "QuellbrightGGACT/src/Ggact.h"
#include "common/forms/TfmMain.h"
#include "common/forms/TfmSyncDate.h"
#include "common/forms/TfmSyncDateData.h"
#include "common/forms/core/Settings.h"
#include "common/model/CommRecords.h"
#include "platform/win/files.h"
#include "standins/google/GoogleStore.h"
#include "tests/demo/DemoSides.h"
#include "tests/ggact/GgactRow.h"
#include "tests/support/Controls.h"
#include "tests/support/DemoWindow.h"
#include "tests/support/ProgramSuites.h"

namespace {

using qb::core::kCalendar;
using qb::core::kContacts;
using qb::core::kFirst;
using qb::core::kSecond;
using qb::demo::DemoCounts;
using qb::standin::GCalendar;
using qb::standin::GContact;
using qb::standin::GoogleStore;

class GgactDemo : public ::testing::Test, public qb::test::RowDemo {
protected:
    GgactDemo() : RowDemo(GgactRow()) {}
    // The demo data is built once for the suite, while SetUp runs Prepare before each test. If
    // that ASSERT fails, GoogleTest skips the test body.
    static void SetUpTestSuite() { BuildDemo(); }
    static void TearDownTestSuite() { DropDemo(); }
    void SetUp() override { ASSERT_TRUE(Prepare()); }

    // The result of the read is not checked here; the test's search for the GGEmail line would
    // fail on an empty text.
    std::string Ini() const {
        std::string text;
        qb::fs::ReadWholeFile(qb::fs::Join(layout->commonAppData, "torvane/Quellbright_GG_ACT/torvane.ini"), &text);
        return text;
    }
};

// A Google password of 255 characters, typed into the options, opens the
// account through the agents, is kept in the settings file only protected,
// and opens it again after a restart.
TEST_F(GgactDemo, A255CharacterGooglePasswordReachesTheAgentsAndSurvivesARestart) {
    std::string password;
    // Runs through the 90 characters from '!' (33) to 'z' (122) and starts over: index 89 gives
    // 'z', 90 gives '!' again, and the last, 254, gives 'k' (33 + 74). Quotes, semicolons, equals
    // signs and backslashes are thus all included.
    for (int i = 0; i < 255; ++i) password += static_cast<char>('!' + i % 90);
    {
        // The block destroys the test's own store object before the program starts and opens the
        // account through the agents.
        GoogleStore store;
        ASSERT_TRUE(store.Open(layout->googleStore));
        int64_t account = 0;
        // Fills in the account id that the calendar and the contact below are added under.
        ASSERT_TRUE(store.AddAccount("long@example.com", password, "Long Password", &account));
        GCalendar primary;
        primary.identifier = "long@example.com";
        primary.title = "long@example.com";
        primary.primary = true;
        ASSERT_TRUE(store.AddCalendar(account, &primary));
        GContact contact;
        contact.givenName = "Robin";
        contact.familyName = "Long";
        ASSERT_TRUE(store.AddContact(account, &contact));
    }
    AddSettings("");
    Start();
    // The message is evaluated only when the expectation fails, that is when startUp has an
    // element, so startUp[0] is never read from an empty list.
    EXPECT_TRUE(startUp.empty()) << startUp[0].text;
    {
        // Must be in place before onClick, which opens the options as a modal dialog.
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            qb::test::SetEditText(&form, "edtGGEmail", "long@example.com");
            qb::test::SetEditText(&form, "edtGGPassword", password);
            QTest::mouseClick(qb::test::Control<qb::ui::Button>(&form, "btnOK"), Qt::LeftButton);
        });
        main->miToolOption->onClick();
    }
    EXPECT_EQ(Told(), std::vector<std::string>{});
    EXPECT_EQ(std::string(AppSettings.GGPassword), password);
    for (auto t : {kContacts, kCalendar}) EXPECT_TRUE(main->Core().Loaded(t, kFirst)) << t;
    // The account's one contact is new in Google.
    EXPECT_EQ(Counts(kContacts).newFirst, 1);
    Stop();
    // Read after Stop and before the next Start, so this is the file as the first run left it.
    const std::string ini = Ini();
    EXPECT_EQ(ini.find(password), std::string::npos);
    // Also backs the check above: a missing or empty file would contain no password either, but it
    // would fail here.
    EXPECT_NE(ini.find("GGEmail=long@example.com\r\n"), std::string::npos);

    // Nobody types the password this time. The same contact count shows that the account could be
    // opened again.
    Start();
    EXPECT_TRUE(startUp.empty()) << startUp[0].text;
    EXPECT_EQ(std::string(AppSettings.GGPassword), password);
    EXPECT_EQ(Counts(kContacts).newFirst, 1);
}

// The calendar wizard lists, collects and transfers the ACT! events first
// and offers "ACT! to Google" before "Google to ACT!"; its rows open each
// side's event view, and its transfer leaves both calendars the same.
TEST_F(GgactDemo, TheCalendarWizardListsACTFirstAndLeavesBothCalendarsTheSame) {
    AddSettings("DateSyncMode=3\r\nConfAction=2\r\n");
    Start();
    // The counts before the transfer; all the expected row numbers and totals below are worked out
    // from them.
    const DemoCounts events = AtStart(kCalendar);
    std::vector<std::string> types, views, actions;
    std::vector<intptr_t> actionCodes;
    std::string caption;
    // A failed ASSERT inside the lambda leaves only the lambda. This flag tells the test itself
    // whether the handler got to its end.
    bool finished = false;
    {
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            // One handler answers two kinds of dialog. Double-clicking a row below opens a detail
            // view while the wizard's own call is still running, and the handler is entered again
            // for it: it notes the form's name and cancels it, and then the row loop goes on.
            auto* w = dynamic_cast<qb::forms::TfmSyncDate*>(&form);
            if (!w) {
                views.push_back(form.objectName().toStdString());
                form.SetModalResult(qb::ui::mrCancel);
                return;
            }
            caption = w->Caption();
            QTest::mouseClick(w->btnNext, Qt::LeftButton);  // all dates: on to the events
            qb::ui::ListView* lv = w->fmSyncDateData->lvDate;
            for (int row = 0; row < lv->RowCount(); ++row) {
                const auto* rec = static_cast<const tagCommDateRec*>(lv->RowData(row));
                // The side comes from the record behind the row, not from the displayed text; a
                // row without a record is put down as Google.
                types.push_back((rec && rec->nSource == kSourceACT ? "ACT!: " : "Google: ") + lv->Cell(row, 4));
                // The row is selected first because the double-click handler is called directly,
                // without a mouse position to tell it which row is meant.
                lv->SetSelectedRow(row);
                lv->onDblClick();
            }
            qb::ui::ComboBox* action = w->fmSyncDateData->cbAction;
            for (int i = 0; i < action->Count(); ++i) {
                actions.push_back(action->ItemText(i));
                actionCodes.push_back(action->ItemObject(i));
            }
            qb::ui::GrabWidget(w, "fmSyncDate_ggact_demo_events");
            QTest::mouseClick(w->btnNext, Qt::LeftButton);
            QElapsedTimer t;
            // The wait below uses qWait, which keeps events running so that the transfer can
            // proceed, and gives up after 20 seconds.
            t.start();
            while (!w->TransferDone() && t.elapsed() < 20000) QTest::qWait(10);
            ASSERT_TRUE(w->TransferDone());
            QTest::mouseClick(w->btnNext, Qt::LeftButton);  // Finish
            finished = true;
        });
        main->ShowPage(main->PageOf(kCalendar));
        // Returns only after the wizard has closed, so everything the handler collected is
        // complete from here on.
        QTest::mouseClick(C<qb::ui::Button>("btnSyncMore"), Qt::LeftButton);
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(caption, "Quellbright for ACT! and Google");
    EXPECT_EQ(actions, (std::vector<std::string>{"Remind Me", "ACT! to Google", "Google to ACT!", "Do Nothing"}));
    // The codes belong to the actions, not to their positions: "ACT! to Google" is at index 1 but
    // carries 2, "Google to ACT!" is at index 2 and carries 1.
    EXPECT_EQ(actionCodes, (std::vector<intptr_t>{0, 2, 1, 3}));
    // Two-way: the new and conflicting events of both sides, ACT!'s first.
    ASSERT_EQ(types.size(), static_cast<size_t>(2 * events.conflict + events.newFirst + events.newSecond));
    // A conflicting event has a row on each side, a new one only on its own. With 2 conflicts, 3
    // new in Google and 4 new in ACT! there would be 11 rows, the first 6 of them ACT!'s.
    const size_t actRows = static_cast<size_t>(events.conflict + events.newSecond);
    for (size_t i = 0; i < types.size(); ++i) {
        const bool act = types[i].rfind("ACT!: ", 0) == 0;
        // Holds only if the two sides do not mix: every row before actRows is ACT!'s and every
        // later one Google's.
        EXPECT_EQ(act, i < actRows) << i << " " << types[i];
        EXPECT_TRUE(types[i] == (act ? "ACT!: ACT! to Google" : "Google: Google to ACT!") ||
                    types[i].find("Have Conflicts") != std::string::npos)
            << types[i];
    }
    // Views are counted by form name; the totals match the rows of each side, so each double-click
    // opened exactly one view.
    std::map<std::string, int> opened;
    for (const std::string& v : views) ++opened[v];
    EXPECT_EQ(opened, (std::map<std::string, int>{{"fmACTDateDetail", static_cast<int>(actRows)},
                                                  {"fmGGDateDetail", events.conflict + events.newFirst}}));
    // Each conflict becomes one matching pair and each new event gets its counterpart. With 5 the
    // same, 2 conflicts, 3 and 4 new, all 14 would end up the same.
    const int all = events.same + events.conflict + events.newFirst + events.newSecond;
    qb::test::ExpectCounts(Counts(kCalendar), DemoCounts{all, 0, 0, 0}, "events after");
    Stop();
    // Starting again reads both calendars afresh, which shows that the transfer was stored and not
    // just reflected in the running window.
    Start();
    qb::test::ExpectCounts(Counts(kCalendar), DemoCounts{all, 0, 0, 0}, "events read again");
}

// Each contact list opens its own side's detail view.
TEST_F(GgactDemo, EachContactListOpensItsSidesDetailView) {
    AddSettings("");
    Start();
    std::vector<std::string> opened;
    // Cancels each view at once, since the double-click does not return while its dialog is open.
    qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
        opened.push_back(form.objectName().toStdString());
        qb::ui::GrabWidget(&form, form.objectName().toStdString() + "_ggact_demo");
        form.SetModalResult(qb::ui::mrCancel);
    });
    main->ShowPage(main->PageOf(kContacts));
    for (const char* list : {"lvGGAddr", "lvACTAddr"}) {
        auto* lv = C<qb::ui::ListView>(list);
        // Row 0 must exist before it is selected; an empty list stops the test here and names the
        // list.
        ASSERT_GT(lv->RowCount(), 0) << list;
        lv->SetSelectedRow(0);
        lv->onDblClick();
    }
    // The order follows the loop, Google's list first, and comparing whole vectors also catches a
    // view that opened twice or not at all.
    EXPECT_EQ(opened, (std::vector<std::string>{"fmGGAddrDetail", "fmACTAddrDetail"}));
}

}  // namespace
