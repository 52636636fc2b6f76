// The read-only detail views, driven headless through their openers: the
// Palm Desktop views by storage generation, the Outlook and Google views, and the empty
// view without a connector object (the MAPI agents) or with a foreign blob.
#include <memory>
#include <string>
#include <type_traits>

#include "common/forms/PimDetail.h"
#include "common/forms/TfmGGAddrDetail.h"
#include "common/forms/TfmGGDateDetail.h"
#include "common/forms/TfmGGNoteDetail.h"
#include "common/forms/TfmGGTaskDetail.h"
#include "common/forms/TfmOLAddrDetail.h"
#include "common/forms/TfmOLDateDetail.h"
#include "common/forms/TfmOLNoteDetail.h"
#include "common/forms/TfmOLTaskDetail.h"
#include "common/forms/TfmPDAddrDetail.h"
#include "common/forms/TfmPDDateDetail.h"
#include "common/forms/TfmPDNoteDetail.h"
#include "common/forms/TfmPDTaskDetail.h"
#include "common/palm/PalmRepeatEx2.h"
#include "common/palm/PalmTime.h"
#include "platform/win/strutil.h"
#include "tests/forms/SetupFixture.h"
#include "tests/support/DetailViews.h"
#include "tests/support/Records.h"

using namespace qb::ui;
using setuptest::SetupDialogs;

namespace {

using qb::test::Zeroed;

// A common record carrying the item as its blob, as the connectors make them.
template <class Rec, class Item>
Rec Carrying(Item* item) {
    // Rec is named by the caller and Item is deduced from the pointer, so dwBlobSize follows the
    // type of the pointer passed in. The record borrows the item without owning it: the item has
    // to outlive the record, and a later change to the item shows through the same record, which
    // several tests rely on when they open a second view.
    Rec rec{};
    rec.pBlob = item;
    rec.dwBlobSize = sizeof(Item);
    return rec;
}

using Table = std::vector<std::vector<std::string>>;
using qb::test::Connector;
using qb::test::OpenView;
using qb::test::Press;

// Month and day count from 1 and seconds are fixed at 0, so Local(2024, 3, 5, 19, 0) is what the
// event view prints as 03/05/2024 and 19:00:00.
pmtime_t Local(int y, int mo, int d, int h = 0, int mi = 0) { return PmTime::MakeLocal(y, mo, d, h, mi, 0); }

// A weekly rule shows the recurrence tab with the weekly page alone, every
// weeks weeks.
template <class View>
void ExpectOnlyTheWeeklyPage(View& v, const char* weeks) {
    // A template because the Palm, Outlook and Google calendar views are separate types that share
    // these member names. Renaming one of the members in a single view stops its test from
    // compiling. The weeks argument is compared as text, exactly as the edit shows it.
    EXPECT_TRUE(v.pDate->TabVisible(v.tRecur));
    EXPECT_TRUE(v.pRecur->TabVisible(v.tWeekly));
    EXPECT_EQ(v.pRecur->ActivePage(), v.tWeekly);
    // The three other pages are checked one by one, since an active weekly page alone would not
    // prove that the rest are hidden.
    for (TabSheet* p : {v.tDaily, v.tMonthly, v.tYearly}) EXPECT_FALSE(v.pRecur->TabVisible(p));
    EXPECT_EQ(v.edtRecurWeeks->Text(), weeks);
}

// ---- Palm Desktop contacts -----------------------------------------------------

TEST_F(SetupDialogs, PalmContactOfTheOldGenerationShowsOneAddressFivePhonesAndFourCustomFields) {
    auto item = Zeroed<tagPmAddrItem>();
    // The generation number tells the view which member of Rec to read. The tests pair 1 with
    // Rec.Old and 3 with Rec.Ex2, and filling a member that does not match the number would test
    // nothing.
    item->nGeneration = 1;
    tagPmAddrRec& r = item->Rec.Old;
    qb::CopyText(r.szFirstName, "Ada");
    qb::CopyText(r.szLastName, "Lovelace");
    for (int i = 0; i < 5; ++i) {
        // Label and slot get the same number, so each row has its own label and its own text (slot
        // 0 holds "p1", slot 4 holds "p5"). A view that mixed up slots would fail on the text.
        r.nPhoneLabel[i] = i;
        qb::CopyText(r.szPhone[i], ("p" + std::to_string(i + 1)).c_str());
    }
    qb::CopyText(r.szCity, "London");
    // Index 3 is the fourth and last custom field of this generation. Filling the last one shows
    // that the view reads to the end of the array.
    qb::CopyText(r.szCustom[3], "c4");
    qb::CopyText(r.szNote, "Note");
    auto rec = Carrying<tagCommAddrRec>(item.get());

    // The first callback opens the view and the second one checks it. Both capture by reference,
    // so the item and the record must stay alive until OpenView returns. Its return value is the
    // form name compared after the call.
    std::string name = OpenView<TfmPDAddrDetail>(
        [&] { ShowPDAddrDetail(nullptr, &rec, Connector<PmAddrInfo>()); },
        [&](TfmPDAddrDetail& v) {
            EXPECT_EQ(v.Caption(), "View Palm Desktop Contact Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the Palm Desktop Contact record.");
            // The view hands back the very pointer it was given, so it works on the caller's
            // record and not on a copy.
            EXPECT_EQ(v.Record(), &rec);
            EXPECT_EQ(v.pInfo->ActivePage(), v.tGeneral);
            EXPECT_EQ(v.edtFirstName->Text(), "Ada");
            // The record sets no English name, and the view joins first and last name instead:
            // "Ada" and "Lovelace" give "Ada Lovelace". A 6.x record with a stored English name
            // shows that one.
            EXPECT_EQ(v.edtEnglishName->Text(), "Ada Lovelace");
            EXPECT_TRUE(v.edtFirstName->isReadOnly());
            for (int i = 0; i < 5; ++i) {
                // isHidden asks for the widget's own hidden state. A field on a tab page that is
                // not in front is still not hidden, whereas isVisible would be false for it and
                // make this check depend on the active page.
                EXPECT_FALSE(v.rbtnPhone[i]->isHidden()) << i;
                EXPECT_EQ(v.edtPhone[i]->Text(), "p" + std::to_string(i + 1));
            }
            // Slot 4 was given label number 4, which the view names "E-mail". The caption follows
            // the label stored in the record, not the position of the row.
            EXPECT_EQ(v.rbtnPhone[4]->text().toStdString(), "E-mail");
            // The view has more phone rows than this generation has numbers, so the sixth row
            // (index 5) must be hidden along with its edit. The 4.1.x record further down fills
            // the same row.
            EXPECT_TRUE(v.rbtnPhone[5]->isHidden());
            EXPECT_TRUE(v.edtPhone[5]->isHidden());
            // The test sets no primary contact. With that part of the record zeroed, the view
            // falls on the label numbered 0, "Work Phone".
            EXPECT_EQ(v.lblPrimaryContact->Caption(), "Work Phone");
            // With a single address the first page is renamed to "Address" and its siblings are
            // hidden. For 4.1.x the same page is called "Work".
            EXPECT_EQ(v.tWorkAddr->Caption(), "Address");
            // The address fields are looked up by a name string, so the compiler does not notice
            // when a field is renamed; the test finds out at run time.
            EXPECT_EQ(Find<Edit>(v, "edtWorkCity")->Text(), "London");
            EXPECT_FALSE(v.pAddr->TabVisible(v.tHomeAddr));
            EXPECT_FALSE(v.pAddr->TabVisible(v.tOtherAddr));
            EXPECT_FALSE(v.pInfo->TabVisible(v.tOnline));
            EXPECT_TRUE(v.edtAssistantName->isHidden());
            EXPECT_TRUE(v.lblAssistantPhone->isHidden());
            EXPECT_EQ(v.edtCustom[3]->Text(), "c4");
            // Four custom fields exist in this generation, indexes 0 to 3. The label and the edit
            // of the remaining five, 4 to 8, both have to go, or a lone label would stay on the
            // page.
            for (int i = 4; i < 9; ++i) {
                EXPECT_TRUE(v.lblCustom[i]->isHidden()) << i;
                EXPECT_TRUE(v.edtCustom[i]->isHidden()) << i;
            }
            EXPECT_EQ(v.memNotes->Text(), "Note");
            GrabWidget(&v, "fmPDAddrDetail-old");
        });
    EXPECT_EQ(name, "fmPDAddrDetail");
}

TEST_F(SetupDialogs, PalmContactOf41xAnd6xShowTheirPagesAndNotAvailableDates) {
    // 4.1.x: the view filled from that generation's record.
    auto ex = Zeroed<tagPmAddrExRec>();
    // This half bypasses the opener: FillPDAddr41 turns the stored record into plain view data,
    // and Apply puts that data on the form. The steps have to run in this order, because the form
    // sees nothing but the data object.
    qb::CopyText(ex->szFirstName, "Grace");
    qb::CopyText(ex->szIM[0], "grace@aim");
    qb::CopyText(ex->szHomePage, "http://example.org/");
    // Seven phones here against five in the old generation, so index 5 holds "p6" and proves that
    // the extra rows are switched on.
    for (int i = 0; i < 7; ++i) qb::CopyText(ex->szPhone[i], ("p" + std::to_string(i + 1)).c_str());
    // Index 8 is the ninth custom field, the last row that the old generation hides.
    qb::CopyText(ex->szCustom[8], "c9");
    qb::core::PDAddrDetailData d41;
    qb::core::FillPDAddr41(*ex, nullptr, &d41);
    // The checks run before Show, so hiding pages and filling fields must be done by Apply itself
    // and not be left to the moment the form appears.
    TfmPDAddrDetail v41(nullptr);
    v41.Apply(d41);
    EXPECT_EQ(v41.tWorkAddr->Caption(), "Work");
    EXPECT_TRUE(v41.pAddr->TabVisible(v41.tHomeAddr));
    EXPECT_TRUE(v41.pInfo->TabVisible(v41.tOnline));
    // The two dates differ for a zeroed 4.1.x record: the birthday reads "N/A" while the
    // anniversary stays blank. In the 6.x view below both read "N/A", so the two cannot share one
    // rule for every generation.
    EXPECT_EQ(v41.edtBirthday->Text(), "N/A");
    EXPECT_EQ(v41.edtAnniversary->Text(), "");
    EXPECT_FALSE(v41.edtAssistantName->isHidden());
    EXPECT_EQ(v41.edtIM1->Text(), "grace@aim");
    EXPECT_EQ(v41.edtURL->Text(), "http://example.org/");
    EXPECT_FALSE(v41.edtPhone[5]->isHidden());
    EXPECT_EQ(v41.edtPhone[5]->Text(), "p6");
    EXPECT_FALSE(v41.edtCustom[8]->isHidden());
    EXPECT_EQ(v41.edtCustom[8]->Text(), "c9");
    // Shown just for the picture; everything above was checked on the form while it had not been
    // shown.
    v41.Show();
    GrabWidget(&v41, "fmPDAddrDetail-41x");

    // 6.x through the opener.
    auto item = Zeroed<tagPmAddrItem>();
    item->nGeneration = 3;
    qb::CopyText(item->Rec.Ex2.szEnglishName, "A. M. Turing");
    qb::CopyText(item->Rec.Ex2.szProfession, "Mathematician");
    qb::CopyText(item->Rec.Ex2.szAssistantName, "Joan");
    // A non-zero number is stored on purpose. The view is still expected to print "N/A", and a
    // zeroed field could not tell that apart from a missing date.
    item->Rec.Ex2.nBirthday = 19120623;
    auto rec = Carrying<tagCommAddrRec>(item.get());
    OpenView<TfmPDAddrDetail>([&] { ShowPDAddrDetail(nullptr, &rec, Connector<PmAddrInfo>()); },
                              [&](TfmPDAddrDetail& v) {
                                  // The stored English name is used as it stands. First and last
                                  // name are empty in this record, so the text cannot have been
                                  // put together from them.
                                  EXPECT_EQ(v.edtEnglishName->Text(), "A. M. Turing");
                                  EXPECT_EQ(v.edtProfession->Text(), "Mathematician");
                                  EXPECT_EQ(v.edtAssistantName->Text(), "Joan");
                                  EXPECT_EQ(v.edtBirthday->Text(), "N/A");
                                  EXPECT_EQ(v.edtAnniversary->Text(), "N/A");
                                  EXPECT_TRUE(v.pAddr->TabVisible(v.tOtherAddr));
                                  GrabWidget(&v, "fmPDAddrDetail-6x");
                              });
}

TEST_F(SetupDialogs, DetailViewsWithoutTheirConnectorObjectOrItemOpenEmpty) {
    auto item = Zeroed<tagPmAddrItem>();
    item->nGeneration = 1;
    // The name is filled in so that an empty edit in the checks below means the view turned the
    // record down, and not that there was nothing to show.
    qb::CopyText(item->Rec.Old.szFirstName, "Ada");
    auto rec = Carrying<tagCommAddrRec>(item.get());
    // No facade.
    OpenView<TfmPDAddrDetail>([&] { ShowPDAddrDetail(nullptr, &rec, nullptr); },
                              [&](TfmPDAddrDetail& v) {
                                  EXPECT_EQ(v.edtFirstName->Text(), "");
                                  // UpdateData reports failure for either argument when there is
                                  // no connector object, so a caller can tell an empty view from a
                                  // filled one by the result.
                                  EXPECT_FALSE(v.UpdateData(false));
                                  EXPECT_FALSE(v.UpdateData(true));
                              });
    // A blob that is no Palm item (a borrowed one).
    rec.dwBlobSize = 0;
    // The connector is back and pBlob still points at the filled item, so the size of 0 alone
    // makes the view stay empty. Google records are the opposite case: there a size of 0 is
    // normal.
    OpenView<TfmPDAddrDetail>([&] { ShowPDAddrDetail(nullptr, &rec, Connector<PmAddrInfo>()); },
                              [&](TfmPDAddrDetail& v) { EXPECT_EQ(v.edtFirstName->Text(), ""); });
    // No record at all.
    OpenView<TfmPDAddrDetail>([&] { ShowPDAddrDetail(nullptr, nullptr, Connector<PmAddrInfo>()); },
                              [&](TfmPDAddrDetail& v) { EXPECT_EQ(v.Record(), nullptr); });

    // The MAPI agents: no Outlook utility, whatever the record carries.
    auto priv = Zeroed<tagOlAddrRec>();
    // Filled for the same reason as the Palm contact: with a name in the blob, an empty display
    // name shows that the record was never read.
    qb::CopyText(priv->szFullName, "Ada Lovelace");
    auto olRec = Carrying<tagCommAddrRec>(priv.get());
    std::string name = OpenView<TfmOLAddrDetail>([&] { ShowOLAddrDetail(nullptr, &olRec, nullptr); },
                                                 [&](TfmOLAddrDetail& v) {
                                                     EXPECT_EQ(v.edtDisplayName->Text(), "");
                                                     // A contact read with its connector lists at least
                                                     // the Gender row, even when the record is otherwise
                                                     // bare. No rows at all therefore means that the
                                                     // filling step did not run.
                                                     EXPECT_EQ(v.lvMisc->RowCount(), 0);
                                                     EXPECT_FALSE(v.UpdateData(true));
                                                 });
    EXPECT_EQ(name, "fmOLAddrDetail");
    auto note = Zeroed<tagOlNoteRec>();
    qb::CopyText(note->szBody, "text");
    auto noteRec = Carrying<tagCommNoteRec>(note.get());
    // The note view follows the same rule: a body is present, but without the connector the memo
    // stays blank and the view opens all the same.
    OpenView<TfmOLNoteDetail>([&] { ShowOLNoteDetail(nullptr, &noteRec, nullptr); },
                              [&](TfmOLNoteDetail& v) { EXPECT_EQ(v.memNotes->Text(), ""); });
}

// ---- Palm Desktop calendar, to-dos, memos ------------------------------------

TEST_F(SetupDialogs, PalmEventOfTheOldGenerationHasNoMiscPageAndAWeeklyRuleShowsOnlyItsPage) {
    auto item = Zeroed<tagPmDateItem>();
    item->nGeneration = 1;
    tagPmDateRec& r = item->Rec.Old;
    qb::CopyText(r.szDescription, "Choir");
    r.tStartTime = Local(2024, 3, 5, 19, 0);
    r.tEndTime = Local(2024, 3, 5, 21, 0);
    r.bAlarmSet = 1;
    // Type numbers belong to their connector: weekly is 2 here and in the Google record, but 1 in
    // the Outlook record. They must not be carried from one view to another.
    r.Repeat.nRepeatType = 2;
    r.Repeat.nInterval = 1;
    r.Repeat.byDays = 0x12;  // Monday and Thursday
    // Setting an end date is what moves the range choice to "end by". The Outlook and Google
    // weekly rules below leave theirs unset and expect "no end".
    r.Repeat.tEndDate = Local(2030, 6, 1);
    auto rec = Carrying<tagCommDateRec>(item.get());
    std::string name = OpenView<TfmPDDateDetail>(
        [&] { ShowPDDateDetail(nullptr, &rec, Connector<PmDateInfo>()); },
        [&](TfmPDDateDetail& v) {
            EXPECT_EQ(v.Caption(), "Palm Desktop Calendar Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the Palm Desktop Calendar record.");
            // The view has to open on the general page even when the event repeats, so the
            // recurrence page is brought forward by hand before the picture is taken.
            EXPECT_EQ(v.pDate->ActivePage(), v.tGen);
            EXPECT_EQ(v.edtDesc->Text(), "Choir");
            EXPECT_EQ(v.edtDate->Text(), "03/05/2024");
            EXPECT_EQ(v.edtStartTime->Text(), "19:00:00");
            EXPECT_EQ(v.edtEndTime->Text(), "21:00:00");
            EXPECT_EQ(v.edtLocation->Text(), "");
            EXPECT_TRUE(v.cbAlarm->Checked());
            EXPECT_FALSE(v.cbAllday->Checked());
            // The old generation has no Misc page at all, whereas a 4.1.x event keeps the page
            // even when its list is empty.
            EXPECT_FALSE(v.pDate->TabVisible(v.tMisc));
            ExpectOnlyTheWeeklyPage(v, "1");
            // Bit n of the mask stands for day n, with Sunday as day 0. 0x12 is 2 + 16, so bits 1
            // and 4 are set and boxes 1 and 4 are checked. The comparison also demands that the
            // five other boxes are clear.
            for (int day = 0; day < 7; ++day) EXPECT_EQ(v.WeekDay(day)->Checked(), day == 1 || day == 4) << day;
            EXPECT_TRUE(v.rbtnEndBy->Checked());
            EXPECT_EQ(v.edtRecurEnd->Text(), "06/01/2030");
            // Display only: a click changes nothing.
            Click(v.cbSunday);
            // Sunday is not in the mask, so its box starts clear and an accepted click would show
            // up here as a checked box.
            EXPECT_FALSE(v.cbSunday->Checked());
            v.pDate->SetActivePage(v.tRecur);
            GrabWidget(&v, "fmPDDateDetail-weekly");
        });
    EXPECT_EQ(name, "fmPDDateDetail");

    // A 4.1.x event: an empty Misc page and its location; no repetition, no
    // Recurrence page.
    auto ex = Zeroed<tagPmDateExRec>();
    qb::CopyText(ex->szLocation, "Hall");
    qb::core::DateDetailData d;
    qb::core::FillPDDate41(*ex, &d);
    TfmPDDateDetail v(nullptr);
    v.Apply(d);
    // Present but empty: the page depends on the generation, not on whether there are rows to
    // list. The column captions are set even so.
    EXPECT_TRUE(v.pDate->TabVisible(v.tMisc));
    EXPECT_EQ(v.lvMisc->RowCount(), 0);
    EXPECT_EQ(v.lvMisc->ColumnCaption(0), "Field Name");
    EXPECT_EQ(v.lvMisc->ColumnCaption(1), "Field Content");
    EXPECT_EQ(v.edtLocation->Text(), "Hall");
    // The zeroed repeat type means no repetition, which hides the whole page and not just its
    // sub-pages.
    EXPECT_FALSE(v.pDate->TabVisible(v.tRecur));
}

TEST_F(SetupDialogs, PalmTaskWithTheNoDateDueValueShowsAnEmptyDueDate) {
    auto item = Zeroed<tagPmTodoItem>();
    item->nGeneration = 3;
    tagPmTodoEx2Rec& r = item->Rec.Ex2;
    qb::CopyText(r.szDescription, "Taxes");
    r.nPriority = 1;
    // A marker value and not a real day. The view has to recognise it and leave the edit blank;
    // formatting it would show a due date that the task does not have.
    r.nDueDate = PM_REPEAT_NO_END;
    r.bCompleted = 1;
    r.nCompleteDate = Local(2024, 2, 1);
    qb::CopyText(r.szCategoryName, "Business");
    auto rec = Carrying<tagCommTaskRec>(item.get());
    OpenView<TfmPDTaskDetail>([&] { ShowPDTaskDetail(nullptr, &rec, Connector<PmTodoInfo>()); },
                              [&](TfmPDTaskDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Palm Desktop Task Record Details");
                                  EXPECT_EQ(v.edtDesc->Text(), "Taxes");
                                  EXPECT_EQ(v.edtPriority->Text(), "1");
                                  EXPECT_EQ(v.edtDueDate->Text(), "");
                                  EXPECT_TRUE(v.cbCompleted->Checked());
                                  EXPECT_EQ(v.edtCategory->Text(), "Business");
                                  // The whole table is compared, so an extra row fails as well as
                                  // a missing one. Due date, priority and category have edits of
                                  // their own and must not be repeated here.
                                  EXPECT_EQ(qb::test::Rows(v.lvMisc), (Table{{"Complete Date", "02/01/2024"}}));
                                  GrabWidget(&v, "fmPDTaskDetail-6x");
                              });
    // The common record still points at this item, so changing the generation in place is enough
    // to make the next view read Rec.Old. The blob size stays right because the item type has not
    // changed.
    item->nGeneration = 1;
    item->Rec.Old.tDueDate = Local(2024, 4, 15);
    OpenView<TfmPDTaskDetail>([&] { ShowPDTaskDetail(nullptr, &rec, Connector<PmTodoInfo>()); },
                              [&](TfmPDTaskDetail& v) {
                                  EXPECT_EQ(v.edtDueDate->Text(), "04/15/2024");
                                  // An old task has no Misc page, so its complete date has no list
                                  // to go to. This pass looks at nothing but the due date and that
                                  // page.
                                  EXPECT_FALSE(v.pMain->TabVisible(v.tMisc));
                              });
}

TEST_F(SetupDialogs, PalmMemoListsPrivateAndItsCategory) {
    auto item = Zeroed<tagPmMemoItem>();
    item->nGeneration = 1;
    qb::CopyText(item->Rec.Old.szMemo, "Shopping");
    // The flag is a number in the record and the word "Yes" in the list. Unlike old events and
    // tasks, an old memo does have a Misc page, which holds the flag and the category.
    item->Rec.Old.bPrivate = 1;
    qb::CopyText(item->Rec.Old.szCategory, "Personal");
    auto rec = Carrying<tagCommNoteRec>(item.get());
    OpenView<TfmPDNoteDetail>([&] { ShowPDNoteDetail(nullptr, &rec, Connector<PmMemoInfo>()); },
                              [&](TfmPDNoteDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Palm Desktop Memo Record Details");
                                  EXPECT_EQ(v.memNotes->Text(), "Shopping");
                                  // Row order is part of the check: Private comes before Category.
                                  EXPECT_EQ(qb::test::Rows(v.lvMisc),
                                            (Table{{"Private", "Yes"}, {"Category", "Personal"}}));
                                  v.pMain->SetActivePage(v.tMisc);
                                  GrabWidget(&v, "fmPDNoteDetail-misc");
                              });
}

// ---- Outlook -----------------------------------------------------------------

TEST_F(SetupDialogs, OutlookContactWithoutPhonesListsNoneAndAlwaysItsGender) {
    auto priv = Zeroed<tagOlAddrRec>();
    qb::CopyText(priv->szFullName, "Ada Lovelace");
    qb::CopyText(priv->szCompanyName, "Engines Ltd");
    // The mailing address has its own page in this view, so the city must turn up in edtMailCity
    // and not among the work fields.
    qb::CopyText(priv->szMailingAddressCity, "London");
    // Slot 0 is left empty on purpose. The list skips it but keeps the numbering of the slots, so
    // index 1 appears as the single row with sequence number "2".
    qb::CopyText(priv->szUserPropName[1], "Spouse");
    qb::CopyText(priv->szUserPropValue[1], "William");
    auto rec = Carrying<tagCommAddrRec>(priv.get());
    OpenView<TfmOLAddrDetail>([&] { ShowOLAddrDetail(nullptr, &rec, Connector<OlAddrUtil>()); },
                              [&](TfmOLAddrDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Outlook Contact Record Details");
                                  EXPECT_EQ(v.lblTitle->Caption(),
                                            "View detail information of the Outlook Contact record.");
                                  EXPECT_EQ(v.edtDisplayName->Text(), "Ada Lovelace");
                                  EXPECT_EQ(v.edtCompany->Text(), "Engines Ltd");
                                  EXPECT_EQ(v.lvPhone->RowCount(), 0);
                                  EXPECT_EQ(v.lvPhone->ColumnCaption(0), "Description");
                                  // The gender is never set. Its zero value is listed by name as
                                  // "Not Specified", while other empty fields give no row.
                                  EXPECT_EQ(qb::test::Rows(v.lvMisc), (Table{{"Gender", "Not Specified"}}));
                                  EXPECT_EQ(qb::test::Rows(v.lvCustom), (Table{{"2", "Spouse", "William"}}));
                                  const char* tabs[4] = {"Work", "Home", "Mail", "Other"};
                                  // Checks the order of the pages as well as their captions, since
                                  // code that picks a page by index relies on it.
                                  for (int i = 0; i < 4; ++i) EXPECT_EQ(v.pAddr->Page(i)->Caption(), tabs[i]);
                                  EXPECT_EQ(Find<Edit>(v, "edtMailCity")->Text(), "London");
                                  EXPECT_EQ(v.pInfo->ActivePage(), v.tPhone);
                                  v.pInfo->SetActivePage(v.tCustom);
                                  GrabWidget(&v, "fmOLAddrDetail-custom");
                              });
}

TEST_F(SetupDialogs, OutlookAppointmentWithoutRecurrenceHasNoRecurrenceTabAndAWeeklyOneOnlyItsPage) {
    auto priv = Zeroed<tagOlDateRec>();
    qb::CopyText(priv->szSubject, "Review");
    // No recurrence has to be stated with -1. Zeroed leaves 0 in the field, and in Outlook's own
    // numbering 0 is a daily pattern.
    priv->Recurrence.nRecurrenceType = -1;
    auto rec = Carrying<tagCommDateRec>(priv.get());
    OpenView<TfmOLDateDetail>([&] { ShowOLDateDetail(nullptr, &rec, Connector<OlDateUtil>()); },
                              [&](TfmOLDateDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Outlook Calendar Record Details");
                                  EXPECT_EQ(v.edtDesc->Text(), "Review");
                                  EXPECT_FALSE(v.pDate->TabVisible(v.tRecur));
                                  EXPECT_FALSE(v.cbPrivate->Checked());
                                  // Guards the cell access below. A failed ASSERT leaves the
                                  // enclosing function, which is the callback here, so the rest of
                                  // the test still runs.
                                  ASSERT_GE(v.lvMisc->RowCount(), 1);
                                  EXPECT_EQ(v.lvMisc->Cell(0, 0), "Reminder Set");
                              });
    // The same record is opened again after its pattern changes; the common record holds just a
    // pointer to it and needs no update.
    priv->Recurrence.nRecurrenceType = 1;
    priv->Recurrence.nInterval = 2;
    // Outlook's day mask gives Sunday 1, Monday 2 and Thursday 16, so 0x12 selects Monday and
    // Thursday, the same days as in the Palm event above.
    priv->Recurrence.nDayOfWeekMask = 0x12;
    OpenView<TfmOLDateDetail>([&] { ShowOLDateDetail(nullptr, &rec, Connector<OlDateUtil>()); },
                              [&](TfmOLDateDetail& v) {
                                  ExpectOnlyTheWeeklyPage(v, "2");
                                  EXPECT_TRUE(v.cbMonday->Checked());
                                  EXPECT_TRUE(v.cbThursday->Checked());
                                  EXPECT_FALSE(v.cbFriday->Checked());
                                  // The pattern sets no end, so the view chooses "no end" by
                                  // itself.
                                  EXPECT_TRUE(v.rbtnNoEnd->Checked());
                                  EXPECT_EQ(v.pDate->ActivePage(), v.tGen);
                                  v.pDate->SetActivePage(v.tRecur);
                                  GrabWidget(&v, "fmOLDateDetail-weekly");
                              });
    // A pattern without a page of its own leaves every sub-page as designed.
    priv->Recurrence.nRecurrenceType = 4;
    // The view is driven by hand here. SetUtil comes first because a record handed over without a
    // connector is refused.
    TfmOLDateDetail v(nullptr);
    v.SetUtil(Connector<OlDateUtil>());
    v.SetRecord(&rec);
    for (TabSheet* p : {v.tDaily, v.tWeekly, v.tMonthly, v.tYearly}) EXPECT_TRUE(v.pRecur->TabVisible(p));
    // The record still carries the interval of 2 from the weekly pattern. It must not leak into
    // the daily page, which stays blank.
    EXPECT_EQ(v.edtRecurDays->Text(), "");
}

TEST_F(SetupDialogs, OutlookTaskAndNoteShowTheirNamedValues) {
    auto task = Zeroed<tagOlTaskRec>();
    task->nImportance = 1;
    // Outlook's task states run from 0 to 4, so 7 has no name and the Status row must read
    // "Unknown" instead of reading past a list of names.
    task->nStatus = 7;
    // Sensitivity 2 is Outlook's value for private, which the view turns into the check box.
    task->nSensitivity = 2;
    auto taskRec = Carrying<tagCommTaskRec>(task.get());
    OpenView<TfmOLTaskDetail>([&] { ShowOLTaskDetail(nullptr, &taskRec, Connector<OlTaskUtil>()); },
                              [&](TfmOLTaskDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Outlook Task Record Details");
                                  EXPECT_EQ(v.edtPriority->Text(), "Normal");
                                  EXPECT_TRUE(v.cbPrivate->Checked());
                                  // The Status row is searched for by its label, so the test does
                                  // not depend on its position. Without this flag a missing row
                                  // would let the loop end with nothing checked and the test would
                                  // pass.
                                  bool found = false;
                                  for (int i = 0; i < v.lvMisc->RowCount(); ++i) {
                                      if (v.lvMisc->Cell(i, 0) == "Status") {
                                          EXPECT_EQ(v.lvMisc->Cell(i, 1), "Unknown");
                                          found = true;
                                      }
                                  }
                                  EXPECT_TRUE(found);
                              });
    auto note = Zeroed<tagOlNoteRec>();
    note->nColor = 3;
    qb::CopyText(note->szBody, "Buy milk");
    auto noteRec = Carrying<tagCommNoteRec>(note.get());
    OpenView<TfmOLNoteDetail>([&] { ShowOLNoteDetail(nullptr, &noteRec, Connector<OlNoteUtil>()); },
                              [&](TfmOLNoteDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Outlook Note Record Details");
                                  EXPECT_EQ(v.memNotes->Text(), "Buy milk");
                                  EXPECT_EQ(qb::test::Rows(v.lvMisc), (Table{{"Color", "Yellow"}}));
                                  v.pMain->SetActivePage(v.tMisc);
                                  GrabWidget(&v, "fmOLNoteDetail-misc");
                              });
    // A colour number without a name drops the row altogether, unlike the task status, which is
    // listed as "Unknown". Both records stay valid; they just show less.
    note->nColor = 9;
    OpenView<TfmOLNoteDetail>([&] { ShowOLNoteDetail(nullptr, &noteRec, Connector<OlNoteUtil>()); },
                              [&](TfmOLNoteDetail& v) { EXPECT_EQ(v.lvMisc->RowCount(), 0); });
}

// ---- Google -----------------------------------------------------------------------

// A Google-side common record: the connectors lend it their record (size 0).
template <class Rec, class Item>
Rec FromGoogle(Item* item) {
    Rec rec{};
    rec.pBlob = item;
    // Already 0 after rec{}, but written out because it matters: the size cannot identify a Google
    // blob, so the view has to go by the source field set below.
    rec.dwBlobSize = 0;
    // The contact record calls its source field nSourceType and the other common records call it
    // nSource. if constexpr drops the branch that does not fit; with a plain if both would have to
    // compile and one member name would be unknown.
    if constexpr (std::is_same_v<Rec, tagCommAddrRec>) {
        rec.nSourceType = kSourceGoogle;
    } else {
        rec.nSource = kSourceGoogle;
    }
    return rec;
}

TEST_F(SetupDialogs, GoogleContactShowsItsFieldsAndTheFirstAddressOfEachType) {
    auto g = Zeroed<tagCxGAddrRec>();
    qb::CopyText(g->szDisplayName, "Ann Lee");
    qb::CopyText(g->szCompanyName, "Lee & Partner");
    qb::CopyText(g->szJobTitle, "Architect");
    g->nEmailType[0] = GAPP_EMAIL_WORK;
    qb::CopyText(g->szEmail[0], "ann@work.example");
    g->nPhoneType[0] = GAPP_PHONE_MOBILE;
    qb::CopyText(g->szPhone[0], "+1 555 0100");
    // Two work addresses follow each other, in slots 0 and 1. The first one wins, so the work page
    // shows Springfield and Shelbyville appears nowhere.
    g->nAddrType[0] = GAPP_ADDR_WORK;
    qb::CopyText(g->szAddrCity[0], "Springfield");
    qb::CopyText(g->szAddrStreet[0], "1 Main Street");
    g->nAddrType[1] = GAPP_ADDR_WORK;
    qb::CopyText(g->szAddrCity[1], "Shelbyville");
    // The home address sits in slot 2, which shows that a page is chosen by the address type and
    // not by the slot number.
    g->nAddrType[2] = GAPP_ADDR_HOME;
    qb::CopyText(g->szAddrPostal[2], "62701");
    qb::CopyText(g->szCustomLabel[0], "Shoe size");
    qb::CopyText(g->szCustomValue[0], "38");
    // A value without a label still gets a row. The empty slots 1 and 2 are skipped, so index 3
    // becomes the second row with sequence number "4" and "[None]" as its label.
    qb::CopyText(g->szCustomValue[3], "no label");
    qb::CopyText(g->szNickName, "Annie");
    qb::CopyText(g->szNote, "Likes tea.");
    auto rec = FromGoogle<tagCommAddrRec>(g.get());
    std::string name = OpenView<TfmGGAddrDetail>(
        [&] { ShowGGAddrDetail(nullptr, &rec, Connector<CxGAddrUtil>()); },
        [&](TfmGGAddrDetail& v) {
            EXPECT_EQ(v.Caption(), "Google Contact Record Details");
            EXPECT_EQ(v.lblTitle->Caption(), "View detail information of the Google Contact record.");
            EXPECT_EQ(v.ClientWidth(), 634);
            EXPECT_EQ(v.ClientHeight(), 474);
            EXPECT_EQ(v.edtDisplayName->Text(), "Ann Lee");
            EXPECT_EQ(v.edtCompany->Text(), "Lee & Partner");
            EXPECT_EQ(v.edtTitle->Text(), "Architect");
            EXPECT_TRUE(v.edtDisplayName->isReadOnly());
            const char* pages[5] = {"Phones and Emails", "Addresses", "Custom Fields", "Notes", "Misc Fields"};
            for (int i = 0; i < 5; ++i) EXPECT_EQ(v.pMain->Page(i)->Caption(), pages[i]);
            EXPECT_EQ(v.pMain->ActivePage(), v.tPhone);
            // One e-mail and one phone share this list, e-mails first, so the phone number is
            // found in row 1. The count is asserted before the cells are read.
            ASSERT_EQ(v.lvPhone->RowCount(), 2);
            EXPECT_EQ(v.lvPhone->ColumnCaption(0), "Description");
            EXPECT_EQ(v.lvPhone->Cell(0, 0), "Email(Work)");
            EXPECT_EQ(v.lvPhone->Cell(1, 1), "+1 555 0100");
            const char* tabs[3] = {"Work", "Home", "Other"};
            for (int i = 0; i < 3; ++i) EXPECT_EQ(v.pAddr->Page(i)->Caption(), tabs[i]);
            EXPECT_EQ(Find<Edit>(v, "edtWorkCity")->Text(), "Springfield");
            EXPECT_EQ(Find<Memo>(v, "memWorkStreet")->Text(), "1 Main Street");
            EXPECT_EQ(Find<Edit>(v, "edtHomePostal")->Text(), "62701");
            // No address of the third type was given, so its page stays but its fields are blank.
            EXPECT_EQ(Find<Edit>(v, "edtOtherCity")->Text(), "");
            ASSERT_EQ(v.lvCustom->RowCount(), 2);
            EXPECT_EQ(v.lvCustom->ColumnCaption(0), "Seq.");
            EXPECT_EQ(v.lvCustom->ColumnCaption(2), "Custom Content");
            EXPECT_EQ(v.lvCustom->Cell(0, 0), "1");
            EXPECT_EQ(v.lvCustom->Cell(0, 1), "Shoe size");
            EXPECT_EQ(v.lvCustom->Cell(0, 2), "38");
            EXPECT_EQ(v.lvCustom->Cell(1, 0), "4");
            EXPECT_EQ(v.lvCustom->Cell(1, 1), "[None]");
            EXPECT_EQ(v.lvCustom->Cell(1, 2), "no label");
            EXPECT_EQ(v.memNotes->Text(), "Likes tea.");
            // The nick name has no edit of its own and ends up as the single Misc row.
            ASSERT_EQ(v.lvMisc->RowCount(), 1);
            EXPECT_EQ(v.lvMisc->ColumnCaption(0), "Label");
            EXPECT_EQ(v.lvMisc->Cell(0, 0), "Nick Name");
            GrabWidget(&v, "fmGGAddrDetail");
            v.pMain->SetActivePage(v.tAddr);
            GrabWidget(&v, "fmGGAddrDetail-addresses");
            v.pMain->SetActivePage(v.tCustom);
            GrabWidget(&v, "fmGGAddrDetail-custom");
        });
    EXPECT_EQ(name, "fmGGAddrDetail");
}

TEST_F(SetupDialogs, GoogleEventWithoutRecurrenceHasNoRecurrencePageAndAWeeklyOneShowsItsRange) {
    auto g = Zeroed<tagCxGDateRec>();
    qb::CopyText(g->szSubject, "Weekly review");
    qb::CopyText(g->szLocation, "Room 4");
    qb::CopyText(g->szCategory, "Work");
    qb::CopyText(g->szDescription, "Agenda first.");
    // Times are day counts whose fraction is the time of day: 0.375 of 24 hours is 9, hence 09:00,
    // and the end below has 0.4375, which is 10.5 hours or 10:30.
    g->dtStart = 45356.375;  // 03/05/2024 09:00
    g->dtEnd = 45356.4375;
    // One reminder is enough to check the alarm box; the view shows whether there is a reminder,
    // not how many.
    g->nReminderCount = 1;
    // Visibility 2 is the value that the view shows as private.
    g->nVisibility = 2;
    // 56 days before the start date and half a day in, so 01/09/2024 at noon.
    g->dtCreationTime = 45300.5;
    auto rec = FromGoogle<tagCommDateRec>(g.get());
    OpenView<TfmGGDateDetail>([&] { ShowGGDateDetail(nullptr, &rec, Connector<CxGDateUtil>()); },
                              [&](TfmGGDateDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Google Calendar Record Details");
                                  EXPECT_EQ(v.lblTitle->Caption(),
                                            "View detail information of the Google Calendar record.");
                                  EXPECT_EQ(v.ClientWidth(), 634);
                                  EXPECT_EQ(v.ClientHeight(), 474);
                                  EXPECT_EQ(v.edtDesc->Text(), "Weekly review");
                                  EXPECT_EQ(v.edtDate->Text(), "03/05/2024");
                                  EXPECT_EQ(v.edtStartTime->Text(), "09:00:00");
                                  EXPECT_EQ(v.edtEndTime->Text(), "10:30:00");
                                  EXPECT_EQ(v.edtLocation->Text(), "Room 4");
                                  EXPECT_EQ(v.edtCategory->Text(), "Work");
                                  EXPECT_TRUE(v.cbAlarm->Checked());
                                  EXPECT_TRUE(v.cbPrivate->Checked());
                                  EXPECT_FALSE(v.cbAllday->Checked());
                                  EXPECT_FALSE(v.pDate->TabVisible(v.tRecur));
                                  EXPECT_EQ(v.memNotes->Text(), "Agenda first.");
                                  // The modification time was never set, yet its row is listed
                                  // next to the creation time. The count therefore includes a
                                  // field that is still zero.
                                  ASSERT_EQ(v.lvMisc->RowCount(), 2);
                                  EXPECT_EQ(v.lvMisc->Cell(0, 0), "Creation Time");
                                  EXPECT_EQ(v.lvMisc->Cell(0, 1), "01/09/2024 12:00:00");
                                  EXPECT_EQ(v.lvMisc->Cell(1, 0), "Last Modification Time");
                                  EXPECT_EQ(v.pDate->ActivePage(), v.tGen);
                                  GrabWidget(&v, "fmGGDateDetail");
                              });
    g->nRecurType = 2;
    g->nInterval = 2;
    // 0x22 is 2 + 32, bits 1 and 5, which are Monday and Friday when Sunday is bit 0.
    g->nWeekDays = 0x22;
    g->dtRecurStart = 45356.375;
    OpenView<TfmGGDateDetail>([&] { ShowGGDateDetail(nullptr, &rec, Connector<CxGDateUtil>()); },
                              [&](TfmGGDateDetail& v) {
                                  ExpectOnlyTheWeeklyPage(v, "2");
                                  EXPECT_TRUE(v.cbMonday->Checked());
                                  EXPECT_TRUE(v.cbFriday->Checked());
                                  EXPECT_FALSE(v.cbSunday->Checked());
                                  // Asserted before use because some optional fields of the
                                  // calendar views are null pointers when a view does not have
                                  // them. rbtnYearDate below is such a case: this view leaves it
                                  // null.
                                  ASSERT_NE(v.edtRecurStart, nullptr);
                                  EXPECT_EQ(v.edtRecurStart->Text(), "03/05/2024 09:00:00");
                                  // dtRecurEnd is still 0 here, which counts as no end and leaves
                                  // the end date blank instead of printing day 0.
                                  EXPECT_TRUE(v.rbtnNoEnd->Checked());
                                  EXPECT_EQ(v.edtRecurEnd->Text(), "");
                                  EXPECT_EQ(v.rbtnYearDate, nullptr);
                                  v.pDate->SetActivePage(v.tRecur);
                                  GrabWidget(&v, "fmGGDateDetail-weekly");
                              });
    // Type 4 is a monthly rule in the Google record. The interval of 2 stays from the weekly case
    // and now counts months.
    g->nRecurType = 4;
    g->dtRecurEnd = 45656.375;  // 12/30/2024 09:00
    OpenView<TfmGGDateDetail>([&] { ShowGGDateDetail(nullptr, &rec, Connector<CxGDateUtil>()); },
                              [&](TfmGGDateDetail& v) {
                                  EXPECT_EQ(v.pRecur->ActivePage(), v.tMonthly);
                                  EXPECT_EQ(v.edtRecurMonths->Text(), "2");
                                  // The weekday mask is still 0x22 from the weekly rule, but this
                                  // monthly type goes by the date, so the leftover mask must not
                                  // select the weekday choice.
                                  EXPECT_TRUE(v.rbtnDate->Checked());
                                  EXPECT_FALSE(v.rbtnDay->Checked());
                                  EXPECT_TRUE(v.rbtnEndBy->Checked());
                                  // 45656 is 300 days after the start day 45356, which leads from
                                  // 03/05/2024 to 12/30/2024. The range edits print the time as
                                  // well, unlike edtDate.
                                  EXPECT_EQ(v.edtRecurEnd->Text(), "12/30/2024 09:00:00");
                                  v.pDate->SetActivePage(v.tRecur);
                                  GrabWidget(&v, "fmGGDateDetail-monthly");
                              });
}

TEST_F(SetupDialogs, GoogleTaskAndNoteShowOnlyTheirHeader) {
    auto task = Zeroed<tagCxGTaskRec>();
    qb::CopyText(task->szTitle, "Renew passport");
    auto taskRec = FromGoogle<tagCommTaskRec>(task.get());
    OpenView<TfmGGTaskDetail>([&] { ShowGGTaskDetail(nullptr, &taskRec, Connector<CxGTaskUtil>()); },
                              [&](TfmGGTaskDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Google Task Record Details");
                                  EXPECT_EQ(v.lblTitle->Caption(),
                                            "View detail information of the Google Task record.");
                                  EXPECT_EQ(v.ClientWidth(), 634);
                                  EXPECT_EQ(v.ClientHeight(), 474);
                                  // Success although no field is filled: the result tells that
                                  // connector and record were accepted, not that something was
                                  // displayed.
                                  EXPECT_TRUE(v.UpdateData(false));
                                  // The task has a title, yet the view holds no edit that could
                                  // show it. This check fails as soon as a field is added to the
                                  // form.
                                  EXPECT_EQ(v.findChildren<Edit*>().size(), 0);
                                  GrabWidget(&v, "fmGGTaskDetail");
                              });
    auto note = Zeroed<tagCxGNoteRec>();
    auto noteRec = FromGoogle<tagCommNoteRec>(note.get());
    OpenView<TfmGGNoteDetail>([&] { ShowGGNoteDetail(nullptr, &noteRec, Connector<CxGNoteUtil>()); },
                              [&](TfmGGNoteDetail& v) {
                                  EXPECT_EQ(v.Caption(), "Google Note Record Details");
                                  EXPECT_EQ(v.lblTitle->Caption(),
                                            "View detail information of the Google Note record.");
                                  EXPECT_TRUE(v.UpdateData(true));
                                  GrabWidget(&v, "fmGGNoteDetail");
                              });
    // Built by hand to see the result of each step. The early refusal leaves no trace: once the
    // connector is set, the same record is accepted, and a null record is refused even after that.
    TfmGGNoteDetail v(nullptr);
    EXPECT_FALSE(v.SetRecord(&noteRec));  // no connector
    v.SetUtil(Connector<CxGNoteUtil>());
    EXPECT_TRUE(v.SetRecord(&noteRec));
    EXPECT_FALSE(v.SetRecord(nullptr));
}

TEST_F(SetupDialogs, GoogleViewsWithoutTheirRecordOrConnectorOpenEmpty) {
    auto g = Zeroed<tagCxGAddrRec>();
    qb::CopyText(g->szDisplayName, "Ann Lee");
    auto rec = FromGoogle<tagCommAddrRec>(g.get());
    TfmGGAddrDetail v(nullptr);
    // Null is refused both before and after the connector is set, so neither condition hides the
    // other.
    EXPECT_FALSE(v.SetRecord(nullptr));
    v.SetUtil(Connector<CxGAddrUtil>());
    EXPECT_FALSE(v.SetRecord(nullptr));
    EXPECT_EQ(v.edtDisplayName->Text(), "");
    rec.nSourceType = 1;  // a Palm Desktop record's blob is no Google record
    // Pointer, size and connector are all as they should be for a Google record, so the source
    // number alone causes the refusal. The display name must stay blank, which shows that the blob
    // was not read first and judged later.
    EXPECT_FALSE(v.SetRecord(&rec));
    EXPECT_EQ(v.edtDisplayName->Text(), "");
    rec.nSourceType = kSourceGoogle;
    // The same view accepts the record once its source is right, so the earlier refusals do not
    // spoil it.
    EXPECT_TRUE(v.SetRecord(&rec));
    EXPECT_EQ(v.edtDisplayName->Text(), "Ann Lee");

    TfmGGDateDetail d(nullptr);
    auto e = Zeroed<tagCxGDateRec>();
    qb::CopyText(e->szSubject, "Luau");
    auto eventRec = FromGoogle<tagCommDateRec>(e.get());
    // The calendar view keeps the same rule: with a valid Google event but no connector, the
    // record is refused and the subject is not shown.
    EXPECT_FALSE(d.SetRecord(&eventRec));  // no connector
    EXPECT_EQ(d.edtDesc->Text(), "");
}

}  // namespace
