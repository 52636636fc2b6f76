// The Lotus Notes detail views, driven headless through their openers, with
// a picture of each (QB_GRAB_DIR); and the views without a Notes record or
// connector (first, so that the pictures left behind show filled views).
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "common/forms/PimDetail.h"
#include "common/forms/TfmLNAddrDetail.h"
#include "common/forms/TfmLNDateDetail.h"
#include "common/forms/TfmLNNoteDetail.h"
#include "common/forms/TfmLNTaskDetail.h"
#include "platform/win/strutil.h"
#include "tests/support/Controls.h"
#include "tests/support/DetailViews.h"
#include "tests/support/QtApp.h"
#include "tests/support/Records.h"

using namespace qb::ui;

namespace {

// Wraps a Notes record in the common record type the views take, with kSourceDomino as its source.
// The wrapper points at the Notes record instead of copying it: the tests below change the Notes
// record and pass the same wrapper again, and the views show the new values. The Notes record must
// therefore outlive the wrapper.
template <class Rec, class Item>
Rec Carrying(Item* item) {
    return qb::test::Borrowing<Rec>(item, kSourceDomino);
}

using qb::test::Connector;
using qb::test::Ole;
using qb::test::OpenView;
using qb::test::Rows;
using qb::test::Zeroed;
using Table = std::vector<std::vector<std::string>>;

class LotusViews : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is constructed, and each test here
    // builds at least one view.
    void SetUp() override { qb::test::EnsureQtApp(); }
};

// A view takes a record only with both a connector and a Notes record behind it. The cases remove
// one of these at a time and check that SetRecord refuses and the controls stay empty.
TEST_F(LotusViews, WithoutANotesRecordOrConnectorTheViewsShowNothing) {
    auto r = Zeroed<tagCxLNNoteRec>();
    // The body is filled so that an empty memo below proves a refusal, not merely a record with
    // nothing to show.
    qb::CopyText(r->szBody, "hidden");
    auto rec = Carrying<tagCommNoteRec>(r.get());
    {
        // SetUtil is not called on this view, so a valid Notes record meets a missing connector.
        TfmLNNoteDetail v(nullptr);
        EXPECT_FALSE(v.SetRecord(&rec));
        EXPECT_EQ(v.memNotes->Text(), "");
        EXPECT_FALSE(v.UpdateData(true));
    }
    // The copy still points at the same filled Notes record. Only its source differs, so the
    // source alone must make the view refuse it.
    auto other = rec;
    other.nSource = kSourceOutlook;
    const struct {
        const char* name;
        tagCommNoteRec* rec;
    } cases[] = {{"another PIM's record", &other}, {"no record", nullptr}};
    for (const auto& c : cases) {
        TfmLNNoteDetail v(nullptr);
        // The connector is in place this time, which leaves the record as the only cause of the
        // refusal.
        v.SetUtil(Connector<CxLNNoteUtil>());
        EXPECT_FALSE(v.SetRecord(c.rec)) << c.name;
        EXPECT_EQ(v.memNotes->Text(), "") << c.name;
        EXPECT_EQ(v.lvMisc->RowCount(), 0) << c.name;
    }
    // The opener still shows the empty view.
    auto none = Zeroed<tagCommAddrRec>();
    // The opener builds the view itself, so the test reaches it only through the second callback.
    // OpenView returns the view's name, which shows that the right form came up.
    std::string name = OpenView<TfmLNAddrDetail>([&] { ShowLNAddrDetail(nullptr, none.get(), nullptr); },
                                                 [](TfmLNAddrDetail& v) {
                                                     EXPECT_EQ(v.lvPhone->RowCount(), 0);
                                                     EXPECT_EQ(v.lvCustom->RowCount(), 0);
                                                 });
    EXPECT_EQ(name, "fmLNAddrDetail");
}

// Fills one contact and checks where each value lands: the head, the phone list, the three address
// pages, the custom list, the notes and the list of remaining fields.
TEST_F(LotusViews, AContact) {
    auto r = Zeroed<tagCxLNAddrRec>();
    qb::CopyText(r->szDisplayName, "Ann Lee");
    qb::CopyText(r->szCompanyName, "Lee & Partner");
    qb::CopyText(r->szJobTitle, "Owner");
    qb::CopyText(r->szMobilePhone, "+49 171 1234567");
    qb::CopyText(r->szBusinessEmail, "ann@lee.example");
    // The street carries a CR LF line break, which has to reach the edit unchanged.
    qb::CopyText(r->szBusinessStreet, "Friedrichstr. 123\r\n3rd floor");
    qb::CopyText(r->szBusinessCity, "Berlin");
    qb::CopyText(r->szBusinessState, "BE");
    qb::CopyText(r->szBusinessPostal, "10117");
    // Only the country is set for the other address and nothing for the home address, so a page
    // reading a neighbour's fields would show up in the checks below.
    qb::CopyText(r->szOtherCountry, "Austria");
    qb::CopyText(r->szFirstName, "Ann");
    qb::CopyText(r->szNote, "Met at the fair");
    r->dtBirthDate = Ole(1925, 4, 3);
    auto rec = Carrying<tagCommAddrRec>(r.get());
    std::string name = OpenView<TfmLNAddrDetail>(
        [&] { ShowLNAddrDetail(nullptr, &rec, Connector<CxLNAddrUtil>()); },
        [&](TfmLNAddrDetail& v) {
            EXPECT_EQ(v.Caption(), "Lotus Notes Contact Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the Lotus Notes Contact record.");
            EXPECT_EQ(v.btnClose->Caption(), "&Close");
            // The view keeps the caller's pointer, not a copy, so the record has to stay alive
            // while the view is open.
            EXPECT_EQ(v.Record(), &rec);
            EXPECT_EQ(v.pMain->ActivePage(), v.tPhone);
            EXPECT_EQ(v.edtDisplayName->Text(), "Ann Lee");
            EXPECT_EQ(v.edtCompany->Text(), "Lee & Partner");
            EXPECT_EQ(v.edtTitle->Text(), "Owner");
            // Only the fields that hold something.
            EXPECT_EQ(Rows(v.lvPhone), (Table{{"Mobile Phone", "+49 171 1234567"}, {"Work Email", "ann@lee.example"}}));
            EXPECT_EQ(v.pAddr->ActivePage(), v.tWorkAddr);
            EXPECT_EQ(v.work.street->Text(), "Friedrichstr. 123\r\n3rd floor");
            EXPECT_EQ(v.work.city->Text(), "Berlin");
            EXPECT_EQ(v.work.state->Text(), "BE");
            EXPECT_EQ(v.work.zip->Text(), "10117");
            EXPECT_EQ(v.other.country->Text(), "Austria");
            EXPECT_EQ(v.home.city->Text(), "");
            // Ten custom rows, all empty.
            ASSERT_EQ(v.lvCustom->RowCount(), 10);
            // Rows count from 0 but their labels from 1: row 0 reads "1" and row 9 reads "10". An
            // empty slot keeps its row and shows a placeholder, unlike the phone list, which drops
            // empty fields.
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(Rows(v.lvCustom)[i], (std::vector<std::string>{std::to_string(i + 1), "[Empty]"}));
            EXPECT_EQ(v.lvCustom->ColumnCaption(1), "Custom Content");
            EXPECT_EQ(v.memNotes->Text(), "Met at the fair");
            // This list takes filled fields that have no place elsewhere in the view, so the
            // display name, company and job title do not appear again. Dates are month first: 3
            // April 1925 becomes 04/03/1925.
            EXPECT_EQ(Rows(v.lvMisc), (Table{{"First Name", "Ann"}, {"Birthday", "04/03/1925"}}));
            EXPECT_EQ(v.lvMisc->ColumnCaption(0), "Label");
            EXPECT_EQ(v.ClientWidth(), 634);
            EXPECT_EQ(v.ClientHeight(), 474);
            GrabWidget(&v, "fmLNAddrDetail");
            // The other pages, as the user turns to them.
            const struct {
                TabSheet* page;
                const char* picture;
            } pages[] = {{v.tAddr, "fmLNAddrDetail-addresses"},
                         {v.tCustom, "fmLNAddrDetail-custom"},
                         {v.tMisc, "fmLNAddrDetail-misc"}};
            for (const auto& p : pages) {
                // The picture shows whichever page is active, so the page has to be turned before
                // each grab.
                v.pMain->SetActivePage(p.page);
                GrabWidget(&v, p.picture);
            }
        });
    EXPECT_EQ(name, "fmLNAddrDetail");
}

// Opens a weekly entry and checks both pages in full, then feeds the other repeat units straight
// into fresh views to see which recurrence page each one selects.
TEST_F(LotusViews, ACalendarEntryAndItsRecurrencePage) {
    auto r = Zeroed<tagCxLNDateRec>();
    qb::CopyText(r->szSubject, "Team meeting");
    qb::CopyText(r->szLocation, "Room 4.12");
    qb::CopyText(r->szBody, "Weekly status\r\nBring the numbers.");
    // Date and time share one double. The view splits it: the day goes to one edit and 10:00 and
    // 11:00 to the two time edits.
    r->dtStartDateTime = Ole(2025, 3, 3, 10);
    r->dtEndDateTime = Ole(2025, 3, 3, 11);
    r->bPrivate = 1;
    qb::CopyText(r->szRepeats, "1");
    // A lower-case unit is accepted: "w" selects the weekly page, as "y" selects the yearly one in
    // the table below.
    qb::CopyText(r->szRepeatUnit, "w");
    qb::CopyText(r->szRepeatInterval, "2");
    // The text is a decimal bit mask with Sunday as bit 0: 34 = 2 + 32 sets bits 1 and 5.
    qb::CopyText(r->szRepeatAdjust, "34");  // Monday and Friday
    r->dtRepeatUntil = Ole(2025, 6, 30);
    qb::CopyText(r->szResources, "Beamer");
    auto rec = Carrying<tagCommDateRec>(r.get());
    OpenView<TfmLNDateDetail>(
        [&] { ShowLNDateDetail(nullptr, &rec, Connector<CxLNDateUtil>()); },
        [&](TfmLNDateDetail& v) {
            EXPECT_EQ(v.Caption(), "Lotus Notes Calendar Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the Lotus Notes Calendar record.");
            EXPECT_EQ(v.pDate->ActivePage(), v.tGen);
            EXPECT_EQ(v.edtDesc->Text(), "Team meeting");
            EXPECT_EQ(v.edtLocation->Text(), "Room 4.12");
            EXPECT_EQ(v.edtDate->Text(), "03/03/2025");
            EXPECT_EQ(v.edtStartTime->Text(), "10:00:00");
            EXPECT_EQ(v.edtEndTime->Text(), "11:00:00");
            EXPECT_TRUE(v.cbPrivate->Checked());
            EXPECT_EQ(v.memNotes->Text(), "Weekly status\r\nBring the numbers.");
            EXPECT_TRUE(v.pDate->TabVisible(v.tRecur));
            EXPECT_EQ(v.pRecur->ActivePage(), v.tWeekly);
            // Only the page of the entry's own unit stays visible; the tabs of the other three
            // units are hidden.
            for (TabSheet* p : {v.tDaily, v.tMonthly, v.tYearly}) EXPECT_FALSE(v.pRecur->TabVisible(p));
            EXPECT_EQ(v.edtRecurWeeks->Text(), "2");
            for (int d = 0; d < 7; ++d) EXPECT_EQ(v.WeekDay(d)->Checked(), d == 1 || d == 5) << d;
            // A date in dtRepeatUntil selects this button and fills the end edit. A zero there
            // selects rbtnNoEnd instead, as the cases below check.
            EXPECT_TRUE(v.rbtnEndBy->Checked());
            EXPECT_EQ(v.edtRecurEnd->Text(), "06/30/2025");
            ASSERT_NE(v.edtRecurStart, nullptr);
            EXPECT_EQ(v.edtRecurStart->Text(), "");  // not filled
            // The member exists but has no control behind it, so code using this view must not
            // dereference it.
            EXPECT_EQ(v.rbtnYearDate, nullptr);
            EXPECT_EQ(v.ClientWidth(), 634);
            EXPECT_EQ(v.ClientHeight(), 474);
            EXPECT_EQ(Rows(v.lvMisc), (Table{{"Resources", "Beamer"}}));
            v.pDate->SetActivePage(v.tRecur);
            GrabWidget(&v, "fmLNDateDetail-weekly");
        });
    // Each unit shows its own page with the interval in its edit; repeats
    // other than "1" and unknown units show no recurrence page.
    const struct {
        const char* repeats;
        const char* unit;
        bool shown;
        const char* page;
        const char* interval;  // the edit of the interval
    } cases[] = {{"1", "D", true, "tDaily", "edtRecurDays"},     {"1", "MD", true, "tMonthly", "edtRecurMonths"},
                 {"1", "MP", true, "tMonthly", "edtRecurMonths"}, {"1", "y", true, "tYearly", "edtRecurYears"},
                 {"1", "Q", false, "", ""},                       {"", "W", false, "", ""},
                 {"0", "D", false, "", ""}};
    // The interval differs from the "2" used above, and each unit must bring it to its own edit.
    qb::CopyText(r->szRepeatInterval, "3");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.repeats) + "/" + c.unit);
        qb::CopyText(r->szRepeats, c.repeats);
        qb::CopyText(r->szRepeatUnit, c.unit);
        r->dtRepeatUntil = 0;
        // A new view for each case keeps the tabs and buttons chosen for one unit from carrying
        // over to the next. The wrapper can be reused because it points at the record just
        // changed.
        TfmLNDateDetail v(nullptr);
        v.SetUtil(Connector<CxLNDateUtil>());
        ASSERT_TRUE(v.SetRecord(&rec));
        EXPECT_EQ(v.pDate->TabVisible(v.tRecur), c.shown);
        if (!c.shown) continue;
        // The table names pages and edits as text, since the view whose members they are does not
        // exist until the loop runs. They are matched by object name.
        EXPECT_EQ(v.pRecur->ActivePage()->objectName().toStdString(), c.page);
        Edit* interval = qb::test::Control<Edit>(&v, c.interval);
        ASSERT_NE(interval, nullptr);
        EXPECT_EQ(interval->Text(), "3");
        EXPECT_TRUE(v.rbtnNoEnd->Checked());
        // "MD" and "MP" share the monthly page and the same interval edit; only the selected
        // button tells them apart.
        if (std::string(c.unit) == "MD") EXPECT_TRUE(v.rbtnDate->Checked());
        if (std::string(c.unit) == "MP") EXPECT_TRUE(v.rbtnDay->Checked());
    }
}

// A fixed present of noon on 10 March 2025, so that whether a task counts as completed does not
// depend on the day the test runs.
double Pinned() { return Ole(2025, 3, 10, 12); }

TEST_F(LotusViews, ATask) {
    // The clock is static in the connector class and must be set before a view reads the record,
    // because the completed box compares the end date with it.
    CxLNTaskUtil::SetClock(Pinned);
    auto r = Zeroed<tagCxLNTaskRec>();
    qb::CopyText(r->szSubject, "Tax return");
    qb::CopyText(r->szCategories, "Home");
    qb::CopyText(r->szBody, "Receipts in the blue folder");
    r->nImportance = 3;
    r->bPrivate = 1;
    r->dtDueDate = Ole(2025, 4, 10, 17);
    // This is 20 hours before the pinned noon, so the task counts as done.
    r->dtEndDate = Ole(2025, 3, 9, 16);
    auto rec = Carrying<tagCommTaskRec>(r.get());
    OpenView<TfmLNTaskDetail>(
        [&] { ShowLNTaskDetail(nullptr, &rec, Connector<CxLNTaskUtil>()); },
        [&](TfmLNTaskDetail& v) {
            EXPECT_EQ(v.Caption(), "Lotus Notes Task Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the Lotus Notes Task record.");
            EXPECT_EQ(v.pMain->ActivePage(), v.tGeneral);
            EXPECT_EQ(v.edtDesc->Text(), "Tax return");
            EXPECT_EQ(v.edtCategory->Text(), "Home");
            EXPECT_EQ(v.edtPriority->Text(), "Normal");
            // The due time of 17:00 is dropped here, while the end time in the misc list below
            // keeps its hours.
            EXPECT_EQ(v.edtDueDate->Text(), "04/10/2025");
            EXPECT_TRUE(v.cbPrivate->Checked());
            EXPECT_TRUE(v.cbCompleted->Checked());
            EXPECT_EQ(v.memNotes->Text(), "Receipts in the blue folder");
            EXPECT_EQ(Rows(v.lvMisc), (Table{{"End Time", "03/09/2025 16:00:00"}}));
            EXPECT_EQ(v.ClientWidth(), 634);
            EXPECT_EQ(v.ClientHeight(), 474);
            GrabWidget(&v, "fmLNTaskDetail");
        });
    // An end after now is not done yet; without a due date the box is empty.
    r->dtEndDate = Ole(2025, 3, 11);
    r->dtDueDate = 0;
    TfmLNTaskDetail v(nullptr);
    v.SetUtil(Connector<CxLNTaskUtil>());
    ASSERT_TRUE(v.SetRecord(&rec));
    EXPECT_FALSE(v.cbCompleted->Checked());
    EXPECT_EQ(v.edtDueDate->Text(), "");
    // The clock belongs to the class, not to this test, so Pinned would otherwise stay in force
    // for later tests in the same process.
    CxLNTaskUtil::SetClock(nullptr);
}

// The notebook view has only the body as a control of its own; the other filled fields go to the
// misc list.
TEST_F(LotusViews, ANotebookEntry) {
    auto r = Zeroed<tagCxLNNoteRec>();
    qb::CopyText(r->szSubject, "Ideas");
    qb::CopyText(r->szBody, "A shorter way to the station");
    r->nBorderColor = 255;
    r->dtDiaryDate = Ole(2025, 2, 14);
    r->dtCreateTime = Ole(2025, 2, 14, 8, 30);
    auto rec = Carrying<tagCommNoteRec>(r.get());
    OpenView<TfmLNNoteDetail>(
        [&] { ShowLNNoteDetail(nullptr, &rec, Connector<CxLNNoteUtil>()); },
        [&](TfmLNNoteDetail& v) {
            EXPECT_EQ(v.Caption(), "Lotus Notes Notebook Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the Lotus Notes Notebook record.");
            EXPECT_EQ(v.pMain->ActivePage(), v.tNote);
            EXPECT_EQ(v.memNotes->Text(), "A shorter way to the station");
            // Each row is formatted by its field: the colour 255 as six hex digits, 0x0000FF, the
            // diary date without a time, and the creation time with one.
            EXPECT_EQ(Rows(v.lvMisc), (Table{{"Subject", "Ideas"},
                                             {"Border Color", "0x0000FF"},
                                             {"Diary Date", "02/14/2025"},
                                             {"Create Time", "02/14/2025 08:30:00"}}));
            v.pMain->SetActivePage(v.tMisc);
            GrabWidget(&v, "fmLNNoteDetail-misc");
        });
}

}  // namespace
