// The ACT! detail views, driven headless through their openers, with a
// picture of each (QB_GRAB_DIR); and the views without an ACT! record or
// connector (first, so that the pictures left behind show filled views).
#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <memory>
#include <string>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/forms/PimDetail.h"
#include "common/forms/TfmACTAddrDetail.h"
#include "common/forms/TfmACTDateDetail.h"
#include "common/forms/TfmACTNoteDetail.h"
#include "common/forms/TfmACTTaskDetail.h"
#include "platform/win/strutil.h"
#include "tests/support/DetailViews.h"
#include "tests/support/QtApp.h"
#include "tests/support/Records.h"

using namespace qb::ui;

namespace {

// A common record carrying the ACT! record as the ACT! connectors make them.
template <class Rec, class Item>
Rec Carrying(Item* item) {
    // The common record refers to the ACT! record and does not own it, so the item must outlive
    // the result. Later changes to the item are seen through the same common record, which the
    // recurrence cases below rely on.
    return qb::test::Borrowing<Rec>(item, kSourceACT);
}

using qb::test::Connector;
using qb::test::Ole;
using qb::test::OpenView;
using qb::test::Zeroed;

using qb::test::Rows;

class ACTViews : public ::testing::Test {
protected:
    // Qt widgets need an application object before the first one is constructed. Asking for it
    // before each test lets a test also run alone.
    void SetUp() override { qb::test::EnsureQtApp(); }
};

TEST_F(ACTViews, WithoutAnACTRecordOrConnectorTheViewsShowNothing) {
    // A zeroed record has empty texts, cleared flags and dates of 0, which the views treat as not
    // set. Each test therefore fills in just the fields it wants to see.
    auto r = Zeroed<tagCxACTNoteRec>();
    // The text is there so that an empty memo proves the view held it back, rather than that there
    // was nothing to show.
    qb::CopyText(r->szText, "hidden");
    // No connector: nothing shown, and SetRecord says so.
    auto rec = Carrying<tagCommNoteRec>(r.get());
    {
        TfmACTNoteDetail v(nullptr);
        EXPECT_FALSE(v.SetRecord(&rec));
        EXPECT_EQ(v.memNotes->Text(), "");
        EXPECT_FALSE(v.UpdateData(true));
    }
    // A record of another PIM (an Outlook record's blob) or none at all.
    auto other = rec;
    // The copy still carries the same ACT! record and differs only in its source number, so the
    // refusal has to rest on nSource and not on the data behind it.
    other.nSource = 3;
    struct Case {
        const char* name;
        tagCommNoteRec* rec;
    } cases[] = {{"another PIM's record", &other}, {"no record", nullptr}};
    for (const Case& c : cases) {
        TfmACTNoteDetail v(nullptr);
        // The connector is set here, unlike in the block above, so that the record is the sole
        // reason for SetRecord to fail.
        v.SetUtil(Connector<CxACTNoteUtil>());
        EXPECT_FALSE(v.SetRecord(c.rec)) << c.name;
        EXPECT_EQ(v.memNotes->Text(), "") << c.name;
        EXPECT_EQ(v.lvMisc->RowCount(), 0) << c.name;
    }
    // The opener still shows the empty view.
    auto none = Zeroed<tagCommAddrRec>();
    // OpenView runs the opener given first and hands the view to the second function for checking.
    // Here the common record is zeroed and the connector is null; the opener must still bring up a
    // view, with no rows in it.
    std::string name = OpenView<TfmACTAddrDetail>([&] { ShowACTAddrDetail(nullptr, none.get(), nullptr); },
                                                  [](TfmACTAddrDetail& v) { EXPECT_EQ(v.lvPhone->RowCount(), 0); });
    EXPECT_EQ(name, "fmACTAddrDetail");
}

TEST_F(ACTViews, AContactShowsItsPhonesAddressesCustomMiscAndSecondaryFields) {
    auto r = Zeroed<tagCxACTAddrRec>();
    qb::CopyText(r->szFullName, "Ann Lee");
    qb::CopyText(r->szCompany, "Lee & Partner");
    qb::CopyText(r->szTitle, "Director");
    qb::CopyText(r->szBusinessPhone, "555-1234");
    qb::CopyText(r->szBusinessPhoneExt, "12");
    qb::CopyText(r->szHomePhoneExt, "12");  // no number: no row
    qb::CopyText(r->szFax, "555-0100");
    qb::CopyText(r->szAlternatePhone, "555-9999");
    qb::CopyText(r->szBusinessEmail, "ann@work.example");
    qb::CopyText(r->szBusinessAddress1, "1 Main Street");
    qb::CopyText(r->szBusinessAddress3, "Building C");
    qb::CopyText(r->szBusinessCity, "Springfield");
    qb::CopyText(r->szBusinessPostal, "62701");
    qb::CopyText(r->szHomeCity, "Berlin");
    // Two custom fields that are not neighbours, so that the list has to keep their own numbers
    // and cannot simply count its rows.
    qb::CopyText(r->szUserDefined2, "two");
    qb::CopyText(r->szUserDefined10, "ten");
    qb::CopyText(r->szRecordCreator, "Alex Morgan");
    qb::CopyText(r->szCategory, "Customer");
    qb::CopyText(r->szMessenger, "ann.lee");
    r->dtBirthday = Ole(1980, 5, 17);
    r->dtCreateDate = Ole(2024, 3, 1, 9, 15);
    qb::CopyText(r->szSecFirstName, "Clara");
    qb::CopyText(r->szSecPhone, "030 7654321");
    qb::CopyText(r->szSecPhoneExt, "9");
    qb::CopyText(r->szSecAddress2, "Hinterhaus");
    r->bSecIsPrivate = 1;
    auto rec = Carrying<tagCommAddrRec>(r.get());

    std::string name = OpenView<TfmACTAddrDetail>(
        [&] { ShowACTAddrDetail(nullptr, &rec, Connector<CxACTAddrUtil>()); },
        [&](TfmACTAddrDetail& v) {
            EXPECT_EQ(v.Caption(), "ACT! Contact Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the ACT! Contact record.");
            // The view keeps the caller's pointer and makes no copy, so rec must live as long as
            // the view uses it.
            EXPECT_EQ(v.Record(), &rec);
            EXPECT_EQ(v.pInfo->ActivePage(), v.tPhone);
            EXPECT_FALSE(v.pInfo->TabVisible(v.tNotes));
            EXPECT_EQ(v.edtFullName->Text(), "Ann Lee");
            EXPECT_EQ(v.edtCompany->Text(), "Lee & Partner");
            EXPECT_EQ(v.edtTitle->Text(), "Director");
            // The order is the view's own: the fax was filled in before the alternate phone but
            // comes after it. An extension is joined to its number with " * ", and the home
            // extension, having no number, makes no row.
            EXPECT_EQ(Rows(v.lvPhone), (std::vector<std::vector<std::string>>{{"Work Phone", "555-1234 * 12"},
                                                                               {"Alternate Phone", "555-9999"},
                                                                               {"Fax", "555-0100"},
                                                                               {"Work Email", "ann@work.example"}}));
            // The empty second line is left out of the join, so no blank line stands between the
            // street and the building.
            EXPECT_EQ(v.work.street->Text(), "1 Main Street\r\nBuilding C");
            EXPECT_EQ(v.work.city->Text(), "Springfield");
            EXPECT_EQ(v.work.zip->Text(), "62701");
            EXPECT_EQ(v.home.city->Text(), "Berlin");
            EXPECT_EQ(v.secondary.street->Text(), "");  // not filled
            // The first column is the number of the custom field, the second its text; the empty
            // fields between 2 and 10 make no rows.
            EXPECT_EQ(Rows(v.lvCustom), (std::vector<std::vector<std::string>>{{"2", "two"}, {"10", "ten"}}));
            EXPECT_EQ(v.lvCustom->ColumnCaption(1), "Custom Content");
            // Company and title appear here as well as in their own boxes above. The birthday is
            // written as a date alone, the creation time with its hours, minutes and seconds.
            EXPECT_EQ(Rows(v.lvMisc), (std::vector<std::vector<std::string>>{{"Rcord Creator", "Alex Morgan"},
                                                                              {"ID/Status", "Customer"},
                                                                              {"Company", "Lee & Partner"},
                                                                              {"Job Title", "Director"},
                                                                              {"Messenger ID", "ann.lee"},
                                                                              {"Birthday", "05/17/1980"},
                                                                              {"Create Time", "03/01/2024 09:15:00"}}));
            // The second contact's fields go to this list, which is why its address line appears
            // here while the street box of that group stays empty.
            EXPECT_EQ(Rows(v.lvSecondary), (std::vector<std::vector<std::string>>{{"First Name", "Clara"},
                                                                                   {"Address (line 2)", "Hinterhaus"},
                                                                                   {"Work Phone", "030 7654321 * 9"},
                                                                                   {"Is Private", "Yes"}}));
            // The picture is taken inside the check, while the view exists and is filled.
            GrabWidget(&v, "fmACTAddrDetail");
        });
    EXPECT_EQ(name, "fmACTAddrDetail");
}

TEST_F(ACTViews, ACalendarActivityShowsItsTypeAndRecurrence) {
    auto r = Zeroed<tagCxACTDateRec>();
    qb::CopyText(r->szDescription, "Team meeting");
    qb::CopyText(r->szLocation, "Room 1");
    qb::CopyText(r->szNotes, "Agenda\r\nBudget");
    r->nActivityType = 1;
    r->dtStart = Ole(2024, 3, 4, 10);
    r->dtEnd = Ole(2024, 3, 4, 11, 30);
    r->nRecurKind = 2;
    // A bit mask with Sunday as bit 0 and Saturday as bit 6: 1 + 64 = 65.
    r->nRecurValue = 65;  // Sunday and Saturday
    r->nRecurInterval = 2;
    r->bPrivate = 1;
    r->dtCreateTime = Ole(2024, 2, 1, 8);
    auto rec = Carrying<tagCommDateRec>(r.get());
    OpenView<TfmACTDateDetail>(
        [&] { ShowACTDateDetail(nullptr, &rec, Connector<CxACTDateUtil>()); },
        [&](TfmACTDateDetail& v) {
            EXPECT_EQ(v.Caption(), "ACT! Calendar Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the ACT! Calendar record.");
            EXPECT_EQ(v.pDate->ActivePage(), v.tGen);
            EXPECT_EQ(v.edtDesc->Text(), "Team meeting");
            EXPECT_EQ(v.edtDate->Text(), "03/04/2024");
            EXPECT_EQ(v.edtStartTime->Text(), "10:00:00");
            EXPECT_EQ(v.edtEndTime->Text(), "11:30:00");
            EXPECT_EQ(v.edtLocation->Text(), "Room 1");
            EXPECT_TRUE(v.cbPrivate->Checked());
            EXPECT_FALSE(v.cbAllday->Checked());
            // isHidden asks whether the widget itself was hidden. Its visible state would not do,
            // since that is also false for a widget on a page that is not in front.
            EXPECT_TRUE(v.cbAlarm->isHidden());
            EXPECT_TRUE(v.edtCategory->isHidden());
            // A failed ASSERT returns from this lambda only; the test goes on after OpenView.
            ASSERT_EQ(v.cbEventType->Count(), 4);
            EXPECT_EQ(v.cbEventType->ItemText(3), "Todo");
            EXPECT_EQ(v.cbEventType->Text(), "Meeting");
            EXPECT_TRUE(v.pDate->TabVisible(v.tRecur));
            // Kind 2 chooses the weekly page, and the pages of the other kinds are hidden rather
            // than left empty.
            EXPECT_TRUE(v.pRecur->TabVisible(v.tWeekly));
            EXPECT_FALSE(v.pRecur->TabVisible(v.tDaily));
            EXPECT_FALSE(v.pRecur->TabVisible(v.tMonthly));
            // The interval of 2 lands in the box of the page that is shown, meaning every second
            // week.
            EXPECT_EQ(v.edtRecurWeeks->Text(), "2");
            // The index of a day box equals its bit in the mask, so 65 must check boxes 0 and 6
            // and leave the five between them clear.
            for (int d = 0; d < 7; ++d) EXPECT_EQ(v.WeekDay(d)->Checked(), d == 0 || d == 6) << d;
            EXPECT_FALSE(v.rbtnNoEnd->Checked());  // the range is not filled
            EXPECT_FALSE(v.rbtnEndBy->Checked());
            EXPECT_EQ(v.memNotes->Text(), "Agenda\r\nBudget");
            EXPECT_EQ(Rows(v.lvMisc), (std::vector<std::vector<std::string>>{{"Create Time", "02/01/2024 08:00:00"}}));
            GrabWidget(&v, "fmACTDateDetail");
        });
    // Kinds 0 and above 4 hide the page; monthly and yearly choose their
    // option by the sub-kind; an unknown activity type shows an appointment.
    struct Case {
        int32_t kind, subKind, type;
        bool shown;
        // Read for kinds 3 and 4 alone; in the first two rows it has no effect. Sub-kind 1 means a
        // fixed date, while 2 for monthly and 3 for yearly mean a weekday, so {4, 3, 0} must check
        // the "Day" option of the yearly page.
        bool date;  // the "Date" option
    } cases[] = {{0, 0, 7, false, false}, {5, 1, 0, false, false}, {3, 1, 2, true, true},
                 {3, 2, 3, true, false},  {4, 1, 0, true, true},   {4, 3, 0, true, false}};
    for (const Case& c : cases) {
        // rec still refers to r, so changing r is enough to show the next case. Each case gets a
        // new view, so that no option or page stays set from the one before.
        r->nRecurKind = c.kind;
        r->nRecurSubKind = c.subKind;
        r->nActivityType = c.type;
        TfmACTDateDetail v(nullptr);
        v.SetUtil(Connector<CxACTDateUtil>());
        ASSERT_TRUE(v.SetRecord(&rec));
        EXPECT_EQ(v.pDate->TabVisible(v.tRecur), c.shown) << c.kind;
        // The list has entries 0 to 3. Type 7 in the first case lies beyond it and must fall back
        // to entry 0, while type 3 is still taken as it is.
        EXPECT_EQ(v.cbEventType->ItemIndex(), c.type <= 3 ? c.type : 0) << c.kind;
        if (c.kind == 3) {
            // Both options are checked, so that a page with neither or both of them set would fail
            // too.
            EXPECT_EQ(v.rbtnDate->Checked(), c.date);
            EXPECT_EQ(v.rbtnDay->Checked(), !c.date);
        }
        if (c.kind == 4) {
            EXPECT_EQ(v.rbtnYearDate->Checked(), c.date);
            EXPECT_EQ(v.rbtnYearDay->Checked(), !c.date);
        }
    }
}

TEST_F(ACTViews, ATodoShowsItsPriorityAsANumber) {
    auto r = Zeroed<tagCxACTTaskRec>();
    qb::CopyText(r->szDescription, "Renew passport");
    qb::CopyText(r->szNotes, "Photos first");
    r->nPriority = 0;
    r->bPrivate = 1;
    r->dtDueDate = Ole(2024, 4, 30);
    r->dtEditDate = Ole(2024, 3, 2, 12);
    auto rec = Carrying<tagCommTaskRec>(r.get());
    OpenView<TfmACTTaskDetail>(
        [&] { ShowACTTaskDetail(nullptr, &rec, Connector<CxACTTaskUtil>()); },
        [&](TfmACTTaskDetail& v) {
            EXPECT_EQ(v.Caption(), "ACT! Todo Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the ACT! Todo record.");
            EXPECT_EQ(v.edtDesc->Text(), "Renew passport");
            // 0 is a real priority and must show as "0"; it is not taken as missing, as a date of
            // 0 is.
            EXPECT_EQ(v.edtPriority->Text(), "0");
            EXPECT_EQ(v.edtDueDate->Text(), "04/30/2024");
            EXPECT_TRUE(v.cbPrivate->Checked());
            EXPECT_FALSE(v.cbCompleted->Checked());
            EXPECT_TRUE(v.edtCategory->isHidden());
            EXPECT_EQ(v.memNotes->Text(), "Photos first");
            // The edit date is the one time set besides the due date, which has its own box. The
            // times left at 0 make no rows.
            EXPECT_EQ(Rows(v.lvMisc), (std::vector<std::vector<std::string>>{{"Edit Date", "03/02/2024 12:00:00"}}));
            GrabWidget(&v, "fmACTTaskDetail");
        });
    // A date of 0 must leave the box empty instead of showing day zero of the OLE calendar,
    // 12/30/1899. The view is built afresh, so the empty text cannot be left over from a former
    // record.
    r->dtDueDate = 0;
    TfmACTTaskDetail v(nullptr);
    v.SetUtil(Connector<CxACTTaskUtil>());
    ASSERT_TRUE(v.SetRecord(&rec));
    EXPECT_EQ(v.edtDueDate->Text(), "");
}

TEST_F(ACTViews, ANoteShowsItsUsersPrivateFlagAndTimes) {
    auto r = Zeroed<tagCxACTNoteRec>();
    qb::CopyText(r->szText, "Shopping list\r\nMilk");
    qb::CopyText(r->szCreateUser, "Alex Morgan");
    qb::CopyText(r->szManageUser, "Sam Lee");
    r->dtCreateTime = Ole(2024, 3, 1, 9);
    auto rec = Carrying<tagCommNoteRec>(r.get());
    OpenView<TfmACTNoteDetail>(
        [&] { ShowACTNoteDetail(nullptr, &rec, Connector<CxACTNoteUtil>()); },
        [&](TfmACTNoteDetail& v) {
            EXPECT_EQ(v.Caption(), "ACT! Note Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the ACT! Note record.");
            EXPECT_EQ(v.memNotes->Text(), "Shopping list\r\nMilk");
            // The private flag makes a row even when it is not set, reading "No", whereas user
            // names and times make one only when they are filled.
            EXPECT_EQ(Rows(v.lvMisc), (std::vector<std::vector<std::string>>{{"Create User Name", "Alex Morgan"},
                                                                              {"Manage User Name", "Sam Lee"},
                                                                              {"Private", "No"},
                                                                              {"Create Time", "03/01/2024 09:00:00"}}));
            GrabWidget(&v, "fmACTNoteDetail");
        });
    // Without user names: only "Private" and the times that are set.
    auto bare = Zeroed<tagCxACTNoteRec>();
    // The flag is the only thing set, so its single row shows both that "Yes" is written for 1 and
    // that empty names and times add nothing.
    bare->bPrivate = 1;
    auto bareRec = Carrying<tagCommNoteRec>(bare.get());
    TfmACTNoteDetail v(nullptr);
    v.SetUtil(Connector<CxACTNoteUtil>());
    ASSERT_TRUE(v.SetRecord(&bareRec));
    EXPECT_EQ(Rows(v.lvMisc), (std::vector<std::vector<std::string>>{{"Private", "Yes"}}));
}

}  // namespace
