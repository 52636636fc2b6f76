// The generic detail views, driven headless through their openers with
// records of every source, with a picture of each (QB_GRAB_DIR): what each
// page shows, the home page's ">>" (only web addresses reach the shell), and
// that a view changes nothing in its record.
#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "common/forms/DetailOpeners.h"
#include "common/forms/PimDetail.h"
#include "common/forms/TfmAddrDetail.h"
#include "common/forms/TfmDateDetail.h"
#include "common/forms/TfmNoteDetail.h"
#include "common/forms/TfmTodoDetail.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"
#include "tests/support/DetailViews.h"
#include "tests/support/QtApp.h"
#include "tests/support/Records.h"

using namespace qb::ui;

namespace {

using qb::test::OpenView;
using qb::test::Press;
using qb::test::Zeroed;

// Every source a common record may come from; the views show the record
// itself, whatever the source and whatever it carries as its blob.
constexpr int32_t kSources[] = {kSourcePalm,   kSourcePalm412, kSourceOutlook, kSourceGoogle,
                                kSourceDomino, kSourcePalm6,   kSourceACT};

// Writes the source into whichever of the two field names the record type has. The choice is made
// at compile time from the type, and the branch not taken is never instantiated, so one helper
// serves all four record types. A type with neither field fails to compile.
template <class Rec>
void SetSource(Rec* rec, int32_t source) {
    // The requires-expression only asks whether the member access would compile; it reads nothing
    // from the record.
    if constexpr (requires { rec->nSourceType; }) {
        rec->nSourceType = source;
    } else {
        rec->nSource = source;
    }
}

// A blob of some connector, borrowed, that the views never read.
char g_foreignBlob[64] = "not a record of this view";

// Holds no state of its own. SetUp makes sure the Qt application exists before a test builds its
// first widget, since widgets cannot be created without one.
class CommonViews : public ::testing::Test {
protected:
    void SetUp() override { qb::test::EnsureQtApp(); }
};

// Builds a contact in which each text is different, so a box bound to the wrong field shows a
// wrong value instead of passing by luck. The seven numbers run from 555-0101 to 555-0107 for the
// same reason. The record starts zeroed, so fields not set here stay empty.
std::unique_ptr<tagCommAddrRec> Contact(int32_t source) {
    auto r = Zeroed<tagCommAddrRec>();
    qb::CopyText(r->szFirstName, "Ada");
    qb::CopyText(r->szLastName, "Lovelace");
    qb::CopyText(r->szCompany, "Engines Ltd");
    qb::CopyText(r->szTitle, "Analyst");
    qb::CopyText(r->szWorkPhone, "555-0101");
    qb::CopyText(r->szHomePhone, "555-0102");
    qb::CopyText(r->szMobilePhone, "555-0103");
    qb::CopyText(r->szOtherPhone, "555-0104");
    qb::CopyText(r->szEmail[0], "ada@engines.example");
    qb::CopyText(r->szWorkFax, "555-0105");
    qb::CopyText(r->szPager, "555-0106");
    qb::CopyText(r->szPrimaryPhone, "555-0107");
    qb::CopyText(r->szCategory, "Business");
    r->nPrivate = 1;
    // Ole takes year, month and day; the view is expected to print this one month first, as
    // 12/10/1915.
    r->dtBirthday = qb::test::Ole(1915, 12, 10);
    // The line break is a carriage return plus line feed, and the street box must give back
    // exactly these two characters.
    qb::CopyText(r->Address[kAddrWork].szStreet, "12 St James's Square\r\nSecond floor");
    qb::CopyText(r->Address[kAddrWork].szCity, "London");
    qb::CopyText(r->Address[kAddrWork].szPostal, "SW1Y 4LB");
    qb::CopyText(r->Address[kAddrWork].szCountry, "England");
    // Home gets just a city and Other just a state, each different from the work address, so
    // mixed-up address pages would be noticed.
    qb::CopyText(r->Address[kAddrHome].szCity, "Marylebone");
    qb::CopyText(r->Address[kAddrOther].szState, "Surrey");
    qb::CopyText(r->szNote, "Poetical science");
    // Numbers the texts from one while the index starts at zero: slot 0 holds "c1" and slot 8
    // holds "c9".
    for (int i = 0; i < 9; ++i) qb::CopyText(r->szCustom[i], ("c" + std::to_string(i + 1)).c_str());
    qb::CopyText(r->szIM1, "ada-chat");
    qb::CopyText(r->szIM2, "ada-im");
    qb::CopyText(r->szWorkHomePage, "www.engines.example");
    SetSource(r.get(), source);
    // The pointer is set for every source, though it does not point to a connector's record. The
    // array is a global, so it outlives the record and nobody has to free it.
    r->pBlob = g_foreignBlob;
    return r;
}

// Opens the same contact once per source through the generic opener and expects identical pages
// each time. A failure for one source alone therefore means that the view has started to depend on
// the source.
TEST_F(CommonViews, AContactOfEverySourceShowsItsFieldsOnTheirPages) {
    for (int32_t source : kSources) {
        auto rec = Contact(source);
        // The snapshot has to be taken before the view opens; it is what the byte comparison after
        // closing is measured against.
        auto before = qb::test::CopyOf(rec.get());
        // The first callable opens the view, the second receives it for checking, and the returned
        // name is compared below once the view is done.
        std::string name = OpenView<TfmAddrDetail>(
            [&] { qb::forms::ShowCommonDetail(nullptr, qb::core::kContacts, rec.get(), nullptr); },
            [&](TfmAddrDetail& v) {
                EXPECT_EQ(v.Caption(), "Contact detail information");
                EXPECT_EQ(v.btnClose->Caption(), "&Close");
                // The view holds the caller's record by address and not a copy, so a stray write
                // in the view would land in the caller's data.
                EXPECT_EQ(v.Record(), rec.get());
                EXPECT_EQ(v.pMain->PageCount(), 4);
                const char* pages[4] = {"General", "Address", "Notes", "Other Information"};
                for (int i = 0; i < 4; ++i) EXPECT_EQ(v.pMain->Page(i)->Caption(), pages[i]) << i;
                EXPECT_EQ(v.pMain->ActivePage(), v.tGeneral);
                EXPECT_EQ(v.gbName->title().toStdString(), " Name ");
                EXPECT_EQ(v.gbPhone->title().toStdString(), " Telephone Numbers ");
                EXPECT_EQ(v.gbBirthday->title().toStdString(), " Birthday ");
                // Pairs each box with the text expected from Contact. A box added to the view
                // needs a line here to have both its text and its read-only state checked.
                const std::pair<Edit*, const char*> texts[] = {
                    {v.edtFirst, "Ada"},          {v.edtLast, "Lovelace"},
                    {v.edtCompany, "Engines Ltd"}, {v.edtTitle, "Analyst"},
                    {v.edtBusiTel, "555-0101"},    {v.edtHomeTel, "555-0102"},
                    {v.edtMobileTel, "555-0103"},  {v.edtOtherTel, "555-0104"},
                    {v.edtEmail, "ada@engines.example"},
                    {v.edtFax, "555-0105"},        {v.edtPager, "555-0106"},
                    {v.edtMainTel, "555-0107"},    {v.edtBirthday, "12/10/1915"},
                    {v.edtCategory, "Business"},   {v.edtIM1, "ada-chat"},
                    {v.edtIM2, "ada-im"},          {v.edtHomepage, "www.engines.example"}};
                for (const auto& [edit, text] : texts) {
                    // The object name goes into the failure message because a loop over many boxes
                    // would otherwise not tell which one was wrong.
                    EXPECT_EQ(edit->Text(), text) << edit->objectName().toStdString();
                    EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
                }
                EXPECT_TRUE(v.cbPrivate->Checked());
                const char* addressPages[3] = {"Business", "Home", "Other"};
                for (int i = 0; i < 3; ++i) EXPECT_EQ(v.pAddr->Page(i)->Caption(), addressPages[i]) << i;
                EXPECT_EQ(v.busi.street->Text(), "12 St James's Square\r\nSecond floor");
                EXPECT_EQ(v.busi.city->Text(), "London");
                EXPECT_EQ(v.busi.zip->Text(), "SW1Y 4LB");
                EXPECT_EQ(v.busi.country->Text(), "England");
                EXPECT_EQ(v.home.city->Text(), "Marylebone");
                EXPECT_EQ(v.other.state->Text(), "Surrey");
                // The three address pages use the same set of members, so the names are checked as
                // prefix plus part: "Busi" with "Street", "Home" with "Country". The member zip
                // carries the name part "Postal".
                EXPECT_EQ(v.busi.street->objectName().toStdString(), "memBusiStreet");
                EXPECT_EQ(v.busi.zip->objectName().toStdString(), "edtBusiPostal");
                EXPECT_EQ(v.home.country->objectName().toStdString(), "edtHomeCountry");
                EXPECT_EQ(v.memNotes->Text(), "Poetical science");
                for (int i = 0; i < 9; ++i) EXPECT_EQ(v.edtCustom[i]->Text(), "c" + std::to_string(i + 1)) << i;
                EXPECT_EQ(v.btnGo->Caption(), ">>");
                // One source is enough for the pictures because the checks above hold for each. A
                // page has to be made active before it is grabbed, and General comes last so that
                // the view ends on the page it opened with.
                if (source == kSourcePalm) {
                    v.pMain->SetActivePage(v.tOther);
                    GrabWidget(&v, "fmAddrDetail-other");
                    v.pMain->SetActivePage(v.tAddress);
                    GrabWidget(&v, "fmAddrDetail-address");
                    v.pMain->SetActivePage(v.tGeneral);
                    GrabWidget(&v, "fmAddrDetail-general");
                }
                // Typing into a box changes nothing in the record.
                v.edtFirst->setText("Typed");
            });
        EXPECT_EQ(name, "fmAddrDetail") << source;
        // Compares the whole structure, the blob pointer included, so a change to a field that no
        // box shows is caught too. The text typed above must not have reached szFirstName.
        EXPECT_EQ(std::memcmp(before.get(), rec.get(), sizeof(tagCommAddrRec)), 0) << source;
    }
}

// Presses the ">>" button once for each home page text and compares what reached the shell. Web
// addresses pass, a bare www name gets a scheme, and for the rest the expected list is empty.
TEST_F(CommonViews, HomePageOpensOnlyWebAddressesThroughTheShell) {
    std::vector<std::string> opened;
    // The hook takes the place of the real opening, so no browser starts during the test.
    // Returning true reports the opening as done.
    qb::shell::SetOpenHook([&](const std::string& t) {
        opened.push_back(t);
        return true;
    });
    const std::pair<const char*, const char*> cases[] = {
        {"https://x", "https://x"},
        {"http://x", "http://x"},
        {"www.x", "http://www.x"},
        {"file:/etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"javascript:alert(1)", nullptr},
        {"calc.exe", nullptr},
        {"", nullptr},
    };
    for (const auto& [page, url] : cases) {
        auto rec = Contact(kSourceOutlook);
        qb::CopyText(rec->szWorkHomePage, page);
        // The hook appends to this one vector for all cases, so it has to be emptied before each
        // press.
        opened.clear();
        OpenView<TfmAddrDetail>([&] { ShowAddrDetail(nullptr, rec.get()); },
                                [&](TfmAddrDetail& v) { Press(v.btnGo); });
        // Comparing the full list also catches an address that is opened twice.
        EXPECT_EQ(opened, url ? std::vector<std::string>{url} : std::vector<std::string>{}) << '"' << page << '"';
    }
    // The hook refers to the local vector, so it must be removed before the test returns; a later
    // opening would otherwise write to a vector that no longer exists.
    qb::shell::SetOpenHook(nullptr);
}

// Builds a half-past-ten ending meeting with a repeat rule of the given kind. The rule's interval,
// weekdays and range are filled for every kind, so the view must pick by nType and not by which
// fields hold something.
std::unique_ptr<tagCommDateRec> Event(int32_t source, int32_t kind) {
    auto r = Zeroed<tagCommDateRec>();
    qb::CopyText(r->szDescription, "Board meeting");
    // The order is year, month, weekday, day, hour, minute, second, millisecond: Wednesday, 12
    // March 2008, 9:00. The 3 in third place is the weekday, the 12 after it the day.
    r->stStart = {2008, 3, 3, 12, 9, 0, 0, 0};
    r->stEnd = {2008, 3, 3, 12, 10, 30, 0, 0};
    qb::CopyText(r->szLocation, "Room 1");
    qb::CopyText(r->szCategory, "Work");
    qb::CopyText(r->szNote, "Bring the plan");
    r->nAlarm = 1;
    r->Repeat.nType = kind;
    r->Repeat.nInterval = 3;
    // Bit 0 stands for Sunday, so Monday is 0x02 and Wednesday 0x08, together 0x0A.
    r->Repeat.nWeekDays = 0x0A;  // Monday and Wednesday
    // The weekday is left at 0 although 1 March 2008 was a Saturday; the view is expected to show
    // the date from year, month and day alone.
    r->Repeat.stRangeStart = {2008, 3, 0, 1, 0, 0, 0, 0};
    r->Repeat.bHasEnd = 1;
    r->Repeat.stEndDate = {2008, 12, 0, 31, 0, 0, 0, 0};
    SetSource(r.get(), source);
    r->pBlob = g_foreignBlob;
    return r;
}

// For a known kind one recurrence sub-page stays visible and its box shows the interval. Kind 9 is
// none of the named kinds: all four sub-pages stay visible and their interval boxes are empty,
// while the repeat's start and end are still shown.
TEST_F(CommonViews, AnEventShowsItsRecurrencePageByKind) {
    struct Case {
        int32_t kind;
        const char* page;  // the one sub-page shown; null: none hidden
        const char* edit;
    } cases[] = {
        {kRepeatDaily, "tDaily", "edtRecurDays"},       {kRepeatWeekly, "tWeekly", "edtRecurWeeks"},
        {kRepeatMonthlyByWeekday, "tMonthly", "edtRecurMonths"}, {kRepeatMonthlyByDate, "tMonthly", "edtRecurMonths"},
        {kRepeatYearlyByWeekday, "tYearly", "edtRecurYears"},   {kRepeatYearlyByDate, "tYearly", "edtRecurYears"},
        {9, nullptr, nullptr},
    };
    int source = 0;
    for (const Case& c : cases) {
        // Seven cases meet seven sources, so each source is used once. The remainder keeps the
        // index in range if cases are added.
        auto rec = Event(kSources[source++ % 7], c.kind);
        auto before = qb::test::CopyOf(rec.get());
        OpenView<TfmDateDetail>(
            [&] { qb::forms::ShowCommonDetail(nullptr, qb::core::kCalendar, rec.get(), nullptr); },
            [&](TfmDateDetail& v) {
                EXPECT_EQ(v.Caption(), "Calendar detail information");
                EXPECT_EQ(v.pDate->ActivePage(), v.tGen);
                EXPECT_EQ(v.tGen->Caption(), "General");
                EXPECT_EQ(v.tRecur->Caption(), "Recurrence");
                EXPECT_EQ(v.tNotes->Caption(), "Notes");
                EXPECT_FALSE(v.pDate->TabVisible(v.tMisc));
                EXPECT_TRUE(v.pDate->TabVisible(v.tRecur)) << c.kind;
                EXPECT_EQ(v.edtDesc->Text(), "Board meeting");
                EXPECT_EQ(v.edtDate->Text(), "03/12/2008");
                EXPECT_EQ(v.edtStartTime->Text(), "09:00:00");
                EXPECT_EQ(v.edtEndTime->Text(), "10:30:00");
                EXPECT_EQ(v.edtLocation->Text(), "Room 1");
                EXPECT_EQ(v.edtCategory->Text(), "Work");
                EXPECT_TRUE(v.cbAlarm->Checked());
                EXPECT_FALSE(v.cbAllday->Checked());
                EXPECT_FALSE(v.cbPrivate->Checked());
                EXPECT_EQ(v.memNotes->Text(), "Bring the plan");
                for (TabSheet* p : {v.tDaily, v.tWeekly, v.tMonthly, v.tYearly}) {
                    // A null page name makes this true for all four sub-pages.
                    const bool shown = !c.page || p->objectName().toStdString() == c.page;
                    EXPECT_EQ(v.pRecur->TabVisible(p), shown) << c.kind << " " << p->objectName().toStdString();
                }
                if (c.edit) {
                    // The box is looked up by its object name, so the table stays plain text; "3"
                    // is the nInterval set by Event.
                    EXPECT_EQ(v.findChild<Edit*>(c.edit)->Text(), "3") << c.kind;
                } else {
                    for (Edit* e : {v.edtRecurDays, v.edtRecurWeeks, v.edtRecurMonths, v.edtRecurYears})
                        EXPECT_EQ(e->Text(), "");
                }
                if (c.kind == kRepeatWeekly) {
                    EXPECT_TRUE(v.cbMonday->Checked());
                    EXPECT_TRUE(v.cbWednesday->Checked());
                    EXPECT_FALSE(v.cbSunday->Checked());
                }
                // Both monthly kinds share one page and differ in the radio button: rbtnDay for
                // the weekday rule, rbtnDate for the date rule.
                if (c.kind == kRepeatMonthlyByWeekday || c.kind == kRepeatMonthlyByDate) {
                    EXPECT_EQ(v.rbtnDay->isChecked(), c.kind == kRepeatMonthlyByWeekday);
                    EXPECT_EQ(v.rbtnDate->isChecked(), c.kind == kRepeatMonthlyByDate);
                }
                // This pointer stays null for every kind, the yearly ones included, so code that
                // uses it has to test it first.
                EXPECT_EQ(v.rbtnYearDate, nullptr);
                ASSERT_NE(v.edtRecurStart, nullptr);
                // The first day of the repeat range, not the date of the event, which is
                // 03/12/2008.
                EXPECT_EQ(v.edtRecurStart->Text(), "03/01/2008");
                EXPECT_TRUE(v.rbtnEndBy->isChecked());
                EXPECT_EQ(v.edtRecurEnd->Text(), "12/31/2008");
                if (c.kind == kRepeatDaily) GrabWidget(&v, "fmDateDetail-general");
                if (c.kind == kRepeatWeekly) {
                    v.pDate->SetActivePage(v.tRecur);
                    GrabWidget(&v, "fmDateDetail-weekly");
                    v.pDate->SetActivePage(v.tGen);
                }
            });
        EXPECT_EQ(std::memcmp(before.get(), rec.get(), sizeof(tagCommDateRec)), 0) << c.kind;
    }
}

TEST_F(CommonViews, AnEventWithoutRepeatOrWithoutDatesShowsTheEmptyState) {
    // No repeat: no "Recurrence" tab.
    auto rec = Event(kSourceDomino, kRepeatNone);
    OpenView<TfmDateDetail>([&] { ShowDateDetail(nullptr, rec.get()); },
                            [&](TfmDateDetail& v) {
                                EXPECT_FALSE(v.pDate->TabVisible(v.tRecur));
                                GrabWidget(&v, "fmDateDetail-norepeat");
                            });
    // An end of 2100 or later, no repeat start, no start or end at all.
    rec = Event(kSourceACT, kRepeatDaily);
    // Event leaves bHasEnd at 1, so it is the year alone that must turn this end into "no end" and
    // keep its box empty.
    rec->Repeat.stEndDate = {2100, 1, 0, 1, 0, 0, 0, 0};
    // With an empty range start the view falls back to the event's own start, hence 03/12/2008
    // below.
    rec->Repeat.stRangeStart = {};
    OpenView<TfmDateDetail>([&] { ShowDateDetail(nullptr, rec.get()); },
                            [&](TfmDateDetail& v) {
                                EXPECT_TRUE(v.rbtnNoEnd->isChecked());
                                EXPECT_FALSE(v.rbtnEndBy->isChecked());
                                EXPECT_EQ(v.edtRecurEnd->Text(), "");
                                EXPECT_EQ(v.edtRecurStart->Text(), "03/12/2008");
                                v.pDate->SetActivePage(v.tRecur);
                                GrabWidget(&v, "fmDateDetail-noend");
                            });
    // The same record goes on with its empty range start, so now the fallback has nothing to offer
    // and the repeat start stays empty as well. The end of 2100 still counts as no end.
    rec->stStart = {};
    rec->stEnd = {};
    OpenView<TfmDateDetail>([&] { ShowDateDetail(nullptr, rec.get()); },
                            [&](TfmDateDetail& v) {
                                EXPECT_EQ(v.edtDate->Text(), "");
                                EXPECT_EQ(v.edtStartTime->Text(), "");
                                EXPECT_EQ(v.edtEndTime->Text(), "");
                                EXPECT_EQ(v.edtRecurStart->Text(), "");
                                EXPECT_TRUE(v.rbtnNoEnd->isChecked());
                            });
}

// The flags are set as completed only, private only and both, so two swapped check boxes would
// fail. The priority is shown as its plain number, unlike the conflict dialog, which words it.
TEST_F(CommonViews, ATaskShowsItsPriorityNumberAndFlags) {
    struct Case {
        int32_t priority;
        BYTE completed, isPrivate;
        int32_t due;
        const char* dueText;
    } cases[] = {{1, 1, 0, 1209556800, "04/30/2008"}, {2, 0, 1, 0, "N/A"}, {5, 1, 1, 0, "N/A"}};
    int source = 0;
    for (const Case& c : cases) {
        auto r = Zeroed<tagCommTaskRec>();
        qb::CopyText(r->szSubject, "File taxes");
        qb::CopyText(r->szNote, "Before May");
        qb::CopyText(r->szCategory, "Home");
        r->nPriority = c.priority;
        r->bCompleted = c.completed;
        r->bPrivate = c.isPrivate;
        r->tmDueDate = c.due;
        // No remainder is taken here, so the table must not grow beyond the seven sources.
        SetSource(r.get(), kSources[source++]);
        r->pBlob = g_foreignBlob;
        OpenView<TfmTodoDetail>(
            [&] { qb::forms::ShowCommonDetail(nullptr, qb::core::kTasks, r.get(), nullptr); },
            [&](TfmTodoDetail& v) {
                EXPECT_EQ(v.Caption(), "Task detail information");
                EXPECT_EQ(v.edtDesc->Text(), "File taxes");
                EXPECT_EQ(v.edtPriority->Text(), std::to_string(c.priority));
                EXPECT_EQ(v.edtDueDate->Text(), c.dueText);
                EXPECT_EQ(v.cbCompleted->Checked(), c.completed != 0);
                EXPECT_EQ(v.cbPrivate->Checked(), c.isPrivate != 0);
                EXPECT_EQ(v.edtCategory->Text(), "Home");
                EXPECT_EQ(v.memNotes->Text(), "Before May");
                EXPECT_FALSE(v.pMain->TabVisible(v.tMisc));
                if (c.priority == 1) GrabWidget(&v, "fmTodoDetail-filled");
            });
    }
}

// The subject repeats the first line of the note, so the memo must show the note text once and as
// stored, line break included.
TEST_F(CommonViews, ANoteShowsCategoryAndTextWithoutItsSubject) {
    for (int32_t source : kSources) {
        auto r = Zeroed<tagCommNoteRec>();
        qb::CopyText(r->szSubject, "Door code");
        qb::CopyText(r->szNote, "Door code\r\n4711");
        qb::CopyText(r->szCategory, "Personal");
        SetSource(r.get(), source);
        r->pBlob = g_foreignBlob;
        std::string name = OpenView<TfmNoteDetail>(
            [&] { qb::forms::ShowCommonDetail(nullptr, qb::core::kNotes, r.get(), nullptr); },
            [&](TfmNoteDetail& v) {
                EXPECT_EQ(v.Caption(), "Note detail information");
                // Inside the callable an ASSERT leaves only the callable; it keeps the next line
                // from using a null pointer, and the test itself goes on.
                ASSERT_NE(v.edtCategory, nullptr);
                EXPECT_EQ(v.edtCategory->Text(), "Personal");
                EXPECT_EQ(v.memNotes->Text(), "Door code\r\n4711");
                EXPECT_FALSE(v.pMain->TabVisible(v.tMisc));
                if (source == kSourcePalm) GrabWidget(&v, "fmNoteDetail-filled");
            });
        EXPECT_EQ(name, "fmNoteDetail");
    }
}

// The openers differ for a null record: the typed ones still open an empty view, the generic one
// opens none.
TEST_F(CommonViews, WithoutARecordTheViewsOpenEmptyAndTheOpenerShowsNothing) {
    OpenView<TfmAddrDetail>([&] { ShowAddrDetail(nullptr, nullptr); },
                            [](TfmAddrDetail& v) {
                                EXPECT_EQ(v.Record(), nullptr);
                                // Without a record both directions, filling the boxes and reading
                                // them back, report false.
                                EXPECT_FALSE(v.UpdateData(false));
                                EXPECT_FALSE(v.UpdateData(true));
                                EXPECT_EQ(v.edtFirst->Text(), "");
                            });
    OpenView<TfmNoteDetail>([&] { ShowNoteDetail(nullptr, nullptr); },
                            [](TfmNoteDetail& v) { EXPECT_EQ(v.memNotes->Text(), ""); });
    // With a record the views need nothing else.
    auto task = Zeroed<tagCommTaskRec>();
    // Built directly and never shown, to prove that the record is all it needs. The record is
    // declared first and so outlives the view that was given its address.
    TfmTodoDetail v(nullptr);
    EXPECT_TRUE(v.SetRecord(task.get()));
    EXPECT_TRUE(v.UpdateData(true));
    // The generic opener shows nothing for no record.
    int shown = 0;
    // Counts every modal form that opens, so one wrongly opened view for any of the four types
    // makes the count differ from 0.
    qb::test::ModalAnswer answer([&](Form&) { ++shown; });
    for (auto type : {qb::core::kContacts, qb::core::kCalendar, qb::core::kTasks, qb::core::kNotes})
        qb::forms::ShowCommonDetail(nullptr, type, nullptr, nullptr);
    EXPECT_EQ(shown, 0);
}

}  // namespace
