// The conflict dialog driven headless: pages, rows and cells for each data
// type, and the answer each radio, box and button gives.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "common/forms/ConflictAsker.h"
#include "common/forms/TfmConfAlert.h"
#include "platform/win/strutil.h"
#include "tests/forms/FormsTestProfiles.h"
#include "tests/support/QtApp.h"
#include "tests/support/UiHooks.h"

namespace {

using namespace qb::forms;
using namespace qb::ui;

// Only the name varies between contacts made here; the other fields are the same, so a test
// changes a field itself when its rows must differ there. The record starts zeroed, which leaves
// the remaining fields empty.
tagCommAddrRec Contact(const char* first, const char* last) {
    tagCommAddrRec r{};
    qb::CopyText(r.szFirstName, first);
    qb::CopyText(r.szLastName, last);
    qb::CopyText(r.szEmail[0], "ann@example.com");
    qb::CopyText(r.szWorkPhone, "555-0100");
    qb::CopyText(r.szHomePhone, "555-0101");
    qb::CopyText(r.szMobilePhone, "555-0102");
    qb::CopyText(r.szCompany, "Torvane");
    qb::CopyText(r.szTitle, "Engineer");
    return r;
}

// A one-hour meeting on Wednesday, 12 March 2008, from 9:00 to 10:00. The third number of each
// time is the weekday and the fourth the day.
tagCommDateRec Event(const char* text, const char* location) {
    tagCommDateRec r{};
    qb::CopyText(r.szDescription, text);
    qb::CopyText(r.szLocation, location);
    r.stStart = {2008, 3, 3, 12, 9, 0, 0, 0};
    r.stEnd = {2008, 3, 3, 12, 10, 0, 0, 0};
    return r;
}

// Collects the cells from left to right. Cell 0 is the software name, so the fields of the record
// start at 1.
std::vector<std::string> Row(const ListView* list, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < list->ColumnCount(); ++c) cells.push_back(list->Cell(row, c));
    return cells;
}

// Clicks a radio button or check box the way a user does.
void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

TEST(ConfAlert, ContactsPageShowsEightFieldColumnsFilledFromTheirFields) {
    qb::test::EnsureQtApp();
    TfmConfAlert dlg(nullptr, qb::test::OutlookPalmAlert());
    // Same first name, different last name: the rows can be told apart while most cells are equal.
    tagCommAddrRec palm = Contact("Ann", "Lee"), outlook = Contact("Ann", "Leigh");
    qb::CopyText(outlook.szCompany, "Torvane Ltd");
    dlg.SetAddrRecords(&palm, &outlook);

    ListView* lv = dlg.lvAddr;
    ASSERT_EQ(lv->ColumnCount(), 9);
    std::vector<std::string> headers;
    for (int c = 0; c < 9; ++c) headers.push_back(lv->ColumnCaption(c));
    EXPECT_EQ(headers, (std::vector<std::string>{"Software", "First Name", "Last Name", "Email", "Business Phone",
                                                 "Home Phone", "Mobile Phone", "Company", "Title"}));
    ASSERT_EQ(lv->RowCount(), 2);
    EXPECT_EQ(Row(lv, 0), (std::vector<std::string>{"Palm Desktop", "Ann", "Lee", "ann@example.com", "555-0100",
                                                    "555-0101", "555-0102", "Torvane", "Engineer"}));
    EXPECT_EQ(Row(lv, 1)[0], "Microsoft Outlook");
    // Index 2 is the last name and index 7 the company, counted with the software column as 0.
    EXPECT_EQ(Row(lv, 1)[2], "Leigh");
    EXPECT_EQ(Row(lv, 1)[7], "Torvane Ltd");
    // The row data is the address passed in, so a row leads back to the caller's record and not to
    // a copy of it.
    EXPECT_EQ(lv->RowData(0), &palm);
    EXPECT_EQ(lv->RowData(1), &outlook);
    EXPECT_EQ(dlg.pcData->ActivePage(), dlg.tAddr);

    // Filling again replaces the rows.
    dlg.SetAddrRecords(&outlook, &palm);
    ASSERT_EQ(lv->RowCount(), 2);
    // With this profile the first argument fills the first row, so swapping the arguments brings
    // "Leigh" to the top, and two rows rather than four show that the old ones were removed.
    EXPECT_EQ(lv->Cell(0, 2), "Leigh");
}

// Fills a fresh dialog for each data type and expects one visible tab, that type's columns and two
// rows. Contacts have a test of their own, so the cases start at page 1.
TEST(ConfAlert, EachDataTypeShowsOnlyItsPage) {
    qb::test::EnsureQtApp();
    tagCommDateRec e1 = Event("Meeting", "Room 1"), e2 = Event("Meeting", "Room 2");
    tagCommTaskRec t1{}, t2{};
    qb::CopyText(t1.szSubject, "Report");
    qb::CopyText(t2.szSubject, "Report");
    // The first task has priority 1, no due date and is not completed, which the first row must
    // word as "High", "N/A" and "No". The second is completed, to make the two differ.
    t1.nPriority = 1;
    t2.bCompleted = 1;
    tagCommNoteRec n1{}, n2{};
    qb::CopyText(n1.szNote, "Short note");
    std::string longNote(5000, 'x');
    // Five characters replace five, so the length stays 5000 and the beginning becomes
    // recognisable.
    longNote.replace(0, 5, "Start");
    qb::CopyText(n2.szNote, longNote);

    struct Case {
        const char* what;
        std::function<void(TfmConfAlert&)> fill;
        int page;
        std::vector<std::string> headers;
        std::vector<std::string> firstRow;
    } cases[] = {
        {"calendar", [&](TfmConfAlert& d) { d.SetDateRecords(&e1, &e2); }, 1,
         {"Software", "Description", "Date", "Start Time", "End Time"},
         {"Palm Desktop", "Meeting", "03/12/2008", "09:00", "10:00"}},
        {"tasks", [&](TfmConfAlert& d) { d.SetTaskRecords(&t1, &t2); }, 2,
         {"Software", "Description", "Due Date", "Completed", "Priority"},
         {"Palm Desktop", "Report", "N/A", "No", "High"}},
        {"notes", [&](TfmConfAlert& d) { d.SetNoteRecords(&n1, &n2); }, 3, {"Software", "Description"},
         {"Palm Desktop", "Short note"}},
    };
    for (const Case& c : cases) {
        TfmConfAlert dlg(nullptr, qb::test::OutlookPalmAlert());
        dlg.Show();
        c.fill(dlg);
        PageControl* pc = dlg.pcData;
        EXPECT_EQ(pc->ActivePageIndex(), c.page) << c.what;
        // Checks all tabs and not just the active one, because an active page would not show
        // whether the others were hidden.
        for (int i = 0; i < pc->PageCount(); ++i) EXPECT_EQ(pc->TabVisible(pc->Page(i)), i == c.page) << c.what << i;
        EXPECT_TRUE(pc->TabRowVisible()) << c.what;
        // The list is found by its type within the page, so the table of cases needs only a page
        // number.
        auto* lv = pc->Page(c.page)->findChild<ListView*>();
        ASSERT_NE(lv, nullptr);
        std::vector<std::string> headers;
        for (int col = 0; col < lv->ColumnCount(); ++col) headers.push_back(lv->ColumnCaption(col));
        EXPECT_EQ(headers, c.headers) << c.what;
        ASSERT_EQ(lv->RowCount(), 2) << c.what;
        // The loop below stops at the shorter of the two rows, so a missing column is reported by
        // the header comparison above and not by the cells.
        std::vector<std::string> row = Row(lv, 0);
        // Times may carry seconds; compare their start.
        for (size_t i = 0; i < c.firstRow.size() && i < row.size(); ++i)
            EXPECT_EQ(row[i].substr(0, c.firstRow[i].size()), c.firstRow[i]) << c.what << " cell " << i;
        EXPECT_EQ(lv->Cell(1, 0), "Microsoft Outlook") << c.what;
    }
    // A long note shows its first 255 characters.
    TfmConfAlert dlg(nullptr, qb::test::OutlookPalmAlert());
    dlg.SetNoteRecords(&n1, &n2);
    // The expected cell is "Start" followed by 250 times x.
    EXPECT_EQ(dlg.lvMemo->Cell(1, 1), longNote.substr(0, 255));
    EXPECT_EQ(dlg.lvTodo->RowCount(), 0);
}

// A call with a missing record or an unknown page is ignored as a whole: the active page and the
// rows already shown stay as they are.
TEST(ConfAlert, MissingRecordOrUnknownPageChangesNothing) {
    qb::test::EnsureQtApp();
    TfmConfAlert dlg(nullptr, qb::test::OutlookPalmAlert());
    tagCommDateRec e = Event("Meeting", "Room");
    // Puts the dialog into a known state first, with the calendar page active and filled, so that
    // any change by the later calls can be seen.
    dlg.SetDateRecords(&e, &e);
    dlg.SetAddrRecords(nullptr, nullptr);
    tagCommTaskRec t{};
    // One null of the two is enough for the call to be refused, and the valid record is not shown
    // either.
    dlg.SetTaskRecords(&t, nullptr);
    EXPECT_EQ(dlg.pcData->ActivePage(), dlg.tDate);
    EXPECT_EQ(dlg.lvAddr->RowCount(), 0);
    EXPECT_EQ(dlg.lvTodo->RowCount(), 0);
    EXPECT_EQ(dlg.lvDate->RowCount(), 2);
    // ShowPage counts the data types from 1, while page indices start at 0. So 0 is not the
    // contacts page but an unknown type, like 5 and -1.
    for (int type : {0, 5, -1}) {
        dlg.ShowPage(type);
        EXPECT_EQ(dlg.pcData->ActivePage(), dlg.tDate);
        EXPECT_TRUE(dlg.pcData->TabVisible(dlg.tDate));
    }
}

TEST(ConfAlert, ProfileNamesTheRadiosAndMayHideAPagesTab) {
    qb::test::EnsureQtApp();
    TfmConfAlert dlg(nullptr, qb::test::GooglePalmAlert());
    dlg.Show();
    auto* g2p = dlg.findChild<RadioButton*>("rbtnG2P");
    auto* p2g = dlg.findChild<RadioButton*>("rbtnP2G");
    ASSERT_TRUE(g2p && p2g);
    EXPECT_EQ(g2p->text().toStdString(), "Google overwrites Palm Desktop");
    // Created with choice 2.
    EXPECT_EQ(dlg.GetAction(), 2);
    // Passes the stored action on to the radio buttons; with this profile action 2 is Palm Desktop
    // overwriting Google.
    dlg.UpdateData(false);
    EXPECT_TRUE(p2g->Checked());
    tagCommDateRec e = Event("Meeting", "Room");
    dlg.SetDateRecords(&e, &e);
    EXPECT_EQ(dlg.pcData->ActivePage(), dlg.tDate);
    // The page is active but its tab row is hidden. That depends on the data type within the
    // profile, as the contacts below bring the row back.
    EXPECT_FALSE(dlg.pcData->TabRowVisible());
    EXPECT_EQ(dlg.lvDate->Cell(1, 0), "Google");
    tagCommAddrRec a = Contact("Ann", "Lee");
    dlg.SetAddrRecords(&a, &a);
    EXPECT_TRUE(dlg.pcData->TabRowVisible());
}

TEST(ConfAlert, UpdateDataSelectsTheRadioOfTheAction) {
    qb::test::EnsureQtApp();
    TfmConfAlert dlg(nullptr, qb::test::OutlookPalmAlert());
    // This profile starts with action 1, the other one with 2, so the starting choice comes from
    // the profile and not from the dialog.
    EXPECT_EQ(dlg.GetAction(), 1);
    EXPECT_FALSE(dlg.GetApplyThis());
    EXPECT_FALSE(dlg.GetApplyAll());
    // False means from the stored values to the controls; both boxes start clear.
    dlg.UpdateData(false);
    EXPECT_TRUE(dlg.findChild<RadioButton*>("rbtnP2O")->Checked());
    EXPECT_FALSE(dlg.cbThis->Checked());
    EXPECT_FALSE(dlg.cbAll->Checked());
}

// Each control, then OK or Cancel: the modal result and the three results.
TEST(ConfAlert, AnswersFollowTheControls) {
    qb::test::EnsureQtApp();
    // The expected values are what the getters return after the dialog has closed. After Cancel or
    // a plain close they must be the starting ones: "do nothing" was clicked, yet the action stays
    // 1 and not 3.
    struct Case {
        const char* what;
        std::vector<const char*> clicks;  // object names, clicked in order
        int result;
        int action;
        bool applyThis, applyAll;
    } cases[] = {
        {"OK untouched", {"btnOK"}, mrOk, 1, false, false},
        {"Outlook overwrites", {"rbtnO2P", "btnOK"}, mrOk, 2, false, false},
        {"Palm overwrites after Outlook", {"rbtnO2P", "rbtnP2O", "btnOK"}, mrOk, 1, false, false},
        {"do nothing", {"rbtnNothing", "btnOK"}, mrOk, 3, false, false},
        {"this run", {"cbThis", "btnOK"}, mrOk, 1, true, false},
        {"all future runs", {"rbtnO2P", "cbAll", "btnOK"}, mrOk, 2, false, true},
        {"both boxes", {"cbThis", "cbAll", "btnOK"}, mrOk, 1, true, true},
        {"cancel", {"rbtnNothing", "cbAll", "btnCancel"}, mrCancel, 1, false, false},
        {"closed", {"rbtnNothing", "close"}, mrCancel, 1, false, false},
    };
    for (const Case& c : cases) {
        // Installed before ShowModal, which does not return until the dialog is answered; the
        // clicks have to come from inside this callable.
        qb::test::ModalAnswer answer([&](Form& f) {
            for (const char* name : c.clicks) {
                // "close" is no object name but stands for closing the window itself, which must
                // count as Cancel.
                if (std::string(name) == "close") {
                    f.close();
                    continue;
                }
                auto* b = f.findChild<QAbstractButton*>(name);
                ASSERT_NE(b, nullptr) << name;
                // Push buttons take a click in their middle, the default of mouseClick. Radio
                // buttons and check boxes go through Click, which aims near the left edge, where
                // the mark is.
                if (qobject_cast<QPushButton*>(b)) QTest::mouseClick(b, Qt::LeftButton);
                else Click(b);
            }
        });
        TfmConfAlert dlg(nullptr, qb::test::OutlookPalmAlert());
        tagCommDateRec e = Event("Meeting", "Room");
        dlg.SetDateRecords(&e, &e);
        // Has to come before the dialog is shown, so that an untouched OK reads back the profile's
        // starting action.
        dlg.UpdateData(false);
        EXPECT_EQ(dlg.ShowModal(), c.result) << c.what;
        EXPECT_EQ(dlg.GetAction(), c.action) << c.what;
        EXPECT_EQ(dlg.GetApplyThis(), c.applyThis) << c.what;
        EXPECT_EQ(dlg.GetApplyAll(), c.applyAll) << c.what;
    }
}

TEST(ConflictAsker, AsksThroughTheDialogWithTheProfilesRowOrder) {
    qb::test::EnsureQtApp();
    tagCommDateRec first = Event("First side", "A"), second = Event("Second side", "B");
    std::vector<std::string> rows;
    // The callable refers to this list, so changing it before each question gives the next dialog
    // its clicks without a new hook.
    std::vector<const char*> clicks;
    qb::test::ModalAnswer answer([&](Form& f) {
        auto* dlg = dynamic_cast<TfmConfAlert*>(&f);
        ASSERT_NE(dlg, nullptr);
        // Joins software name and description, so that one comparison shows which side's record
        // stands in which row.
        rows = {dlg->lvDate->Cell(0, 0) + ":" + dlg->lvDate->Cell(0, 1),
                dlg->lvDate->Cell(1, 0) + ":" + dlg->lvDate->Cell(1, 1)};
        for (const char* name : clicks) {
            auto* b = f.findChild<QAbstractButton*>(name);
            if (qobject_cast<QPushButton*>(b)) QTest::mouseClick(b, Qt::LeftButton);
            else Click(b);
        }
    });

    ConflictAsker olpd(nullptr, qb::test::OutlookPalmAlert());
    clicks = {"rbtnO2P", "cbThis", "btnOK"};
    qb::core::ConflictAnswer a = olpd.AskConflict(&first, &second);
    EXPECT_EQ(rows, (std::vector<std::string>{"Palm Desktop:First side", "Microsoft Outlook:Second side"}));
    EXPECT_TRUE(a.ok);
    // O2P lets the second side win here, which is action 2.
    EXPECT_EQ(a.action, 2);
    EXPECT_TRUE(a.applyThis);
    EXPECT_FALSE(a.applyAll);

    // The second side's record in the first row; the answer keeps the
    // actions' meaning (1: the first side wins).
    ConflictAsker ggpd(nullptr, qb::test::GooglePalmAlert());
    clicks = {"rbtnG2P", "btnOK"};
    a = ggpd.AskConflict(&first, &second);
    EXPECT_EQ(rows, (std::vector<std::string>{"Palm Desktop:Second side", "Google:First side"}));
    EXPECT_TRUE(a.ok);
    // Google is the first side in this profile although its record stands in the second row, so
    // "Google overwrites" gives 1. The row order must not leak into the answer.
    EXPECT_EQ(a.action, 1);

    clicks = {"cbAll", "btnCancel"};
    a = olpd.AskConflict(&first, &second);
    // After Cancel the ticked box is dropped along with the answer, so a caller has to look at ok
    // before the other fields.
    EXPECT_FALSE(a.ok);
    EXPECT_FALSE(a.applyAll);

    // The other data types reach their pages.
    tagCommAddrRec c1 = Contact("Ann", "Lee"), c2 = Contact("Ann", "Leigh");
    tagCommTaskRec t1{}, t2{};
    tagCommNoteRec n1{}, n2{};
    clicks = {"btnOK"};
    std::vector<int> pages;
    // Takes over from the callable above, which reads the calendar list and would not suit these
    // pages. It only notes the active page and presses OK.
    qb::test::ModalAnswer pageAnswer([&](Form& f) {
        pages.push_back(dynamic_cast<TfmConfAlert&>(f).pcData->ActivePageIndex());
        QTest::mouseClick(f.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    // The type of the two records selects the overload and with it the page: contacts 0, tasks 2,
    // notes 3. Calendar, page 1, was covered by the questions above.
    EXPECT_TRUE(olpd.AskConflict(&c1, &c2).ok);
    EXPECT_TRUE(olpd.AskConflict(&t1, &t2).ok);
    EXPECT_TRUE(olpd.AskConflict(&n1, &n2).ok);
    EXPECT_EQ(pages, (std::vector<int>{0, 2, 3}));
}

TEST(ConflictAsker, APassPlugsItInThroughTheAskingUi) {
    qb::test::EnsureQtApp();
    // Only the unrelated calls are filled in, with empty bodies; AskConflict is left as inherited,
    // because that is the one under test.
    struct Ui : ConflictAskingUi {
        using ConflictAskingUi::ConflictAskingUi;
        void Message(const std::string&, const std::string&, qb::core::MsgIcon) override {}
        void ShowProgress(bool) override {}
        void SetProgress(int) override {}
        void SetBusy(bool) override {}
    } ui(nullptr, qb::test::OutlookPalmAlert());
    qb::test::ModalAnswer answer([](Form& f) {
        Click(f.findChild<QAbstractButton*>("rbtnNothing"));
        QTest::mouseClick(f.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    // The question is asked through the base interface, so it must reach the dialog by virtual
    // dispatch, without the caller knowing the type of the object.
    qb::core::SyncUi& port = ui;
    tagCommNoteRec a{}, b{};
    qb::core::ConflictAnswer r = port.AskConflict(&a, &b);
    EXPECT_TRUE(r.ok);
    // 3 is the action of the "do nothing" button, which the asker must pass through unchanged.
    EXPECT_EQ(r.action, 3);
}

}  // namespace
