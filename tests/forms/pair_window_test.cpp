// The generic main window on a pair made for the test: two data types
// (contacts and calendar), the second side listed left and walked and saved
// first, the modes in the order 2, 1, 3 with 2 as the fallback, and both
// sides served by agent-like fakes that queue their writes until a submit,
// which runs under the wait window.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/DashboardView.h"
#include "common/forms/PairStart.h"
#include "common/forms/TfmConfAlert.h"
#include "common/forms/TfmMain.h"
#include "common/forms/core/AppGlobals.h"
#include "common/widgets/CxCommWaitWindow.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "platform/win/strutil.h"
#include "tests/support/Controls.h"
#include "tests/support/FakeDateSides.h"
#include "tests/support/FakeSides.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiHooks.h"
#include "tests/support/WaitWindowState.h"

namespace {

using namespace qb::ui;
using namespace qb::core;
using qb::forms::ConfAlertProfile;
using qb::forms::TfmConfAlert;
using qb::test::Control;

struct TestSettings {
    uint8_t ShowWizard = 0;
    uint8_t ShowHistory = 1;
    int32_t PageIndex = 0;
    uint8_t ShowColor = 1;
    int32_t DiffColor = 0xFF0000, NewColor = 0x8000, SameColor = 0;
    int32_t ConfAction = 0;
    int32_t GlobalSyncMode = 0;
    int32_t RangeKind = 0, RangeFrom = 0, RangeTo = 0;
    uint8_t EnableDebug = 0;
    int32_t LogLevel = 3;
    uint8_t EmailOnly = 0;
    uint8_t Sync[4] = {1, 1, 1, 1};
    int32_t Mode[4] = {2, 2, 2, 2};
};

std::string Name(const tagCommAddrRec* r) { return r->szFirstName; }
std::string Name(const tagCommDateRec* r) { return r->szDescription; }

// An agent-like side: writes wait in a queue until a submit hands them on;
// a load starts from the store again and drops the queue. Each submit notes
// what the wait window showed. Like an agent it takes the login of the
// settings at every run, load or submit, and notes it.
template <class Rec, class Mgr>
class QueuingSide : public qb::test::FakeConnector<Rec, Mgr> {
    using Base = qb::test::FakeConnector<Rec, Mgr>;

public:
    bool Load() override {
        ++loads;
        queued.clear();
        if (login) loadedFrom = *login;
        return Base::Load();
    }
    bool SyncRecord(Rec* rec) override { return Queue(Base::SyncRecord(rec), rec); }
    bool AddRecord(Rec* rec) override { return Queue(Base::AddRecord(rec), rec); }
    bool UpdateRecord(Rec* rec, int index) override { return Queue(Base::UpdateRecord(rec, index), rec); }
    SubmitResult SubmitChanges() override {
        waitShown.push_back(qb::test::WaitWindowState());
        if (login) sentTo.push_back(*login + " (loaded from " + loadedFrom + ")");
        if (Base::submitResult.ok) sent.insert(sent.end(), queued.begin(), queued.end());
        queued.clear();
        return Base::SubmitChanges();
    }

    int loads = 0;
    std::vector<std::string> queued, sent, waitShown;
    const std::string* login = nullptr;  // the settings' login
    std::string loadedFrom;
    std::vector<std::string> sentTo;

private:
    bool Queue(bool written, Rec* rec) {
        if (written) queued.push_back(Name(rec));
        return written;
    }
};

using QueuingContacts = QueuingSide<tagCommAddrRec, CommAddrMgr>;
using QueuingCalendar = QueuingSide<tagCommDateRec, CommDateMgr>;

// A contacts store that keeps four characters of a title: what it is
// given stays whole in its memory until it is loaded again.
class CuttingContacts : public QueuingContacts {
public:
    SubmitResult SubmitChanges() override {
        SubmitResult r = QueuingContacts::SubmitChanges();
        for (tagCommAddrRec& rec : seed) rec.szTitle[4] = '\0';
        return r;
    }
};

tagCommAddrRec Contact(const char* first, const char* last, const char* title = "") {
    tagCommAddrRec r{};
    qb::CopyText(r.szFirstName, first);
    qb::CopyText(r.szLastName, last);
    qb::CopyText(r.szTitle, title);
    return r;
}

class PairWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        setenv("QB_COMMON_APPDATA", dir.Path().c_str(), 1);
        setenv("QB_REGISTRY_FILE", dir.File("no-registry.ini").c_str(), 1);
        // Beta (the second side, listed left) holds a record of its own
        // first, so a two-way pass queues something before its conflict.
        seed[kSecond] = {Contact("Beta", "Only"), Contact("Ann", "Lee", "Clerk"), Contact("Bob", "Ray")};
        seed[kFirst] = {Contact("Ann", "Lee", "Boss"), Contact("Bob", "Ray"), Contact("Alpha", "Only")};
        events[kFirst] = {qb::test::MarchEvent("Alpha event", 10, 31)};
        events[kSecond] = {qb::test::MarchEvent("Beta event", 11, 32)};
        qb::core::InitAppGlobals(Spec().profile);
    }
    void TearDown() override {
        main.reset();
        qb::core::FreeAppGlobals();
        unsetenv("QB_COMMON_APPDATA");
        unsetenv("QB_REGISTRY_FILE");
    }

    PairSpec Spec() {
        PairSpec spec;
        spec.profile.section = "Quellbright_AA_BB";
        spec.profile.title = "Quellbright for Alpha and Beta";
        spec.profile.homePage = "https://alpha-beta.example/";
        const char* names[2] = {"Alpha", "Beta"};
        static const char* const codes[2] = {"AA", "BB"};
        for (Side s : {kFirst, kSecond}) {
            SideSpec& side = spec.side[s];
            side.code = codes[s];
            side.name = names[s];
            side.source = 31 + s;
            side.sliceColour = s == kFirst ? 0x111111 : 0x222222;
            side.makeContacts = [this, s]() -> std::unique_ptr<AddrConnector> {
                if (noContacts[s]) return nullptr;
                auto c = cutTitles[s] ? std::make_unique<CuttingContacts>() : std::make_unique<QueuingContacts>();
                c->seed = seed[s];
                c->loadResult = !loadFails[s];
                c->statusFile = dir.File(std::string(codes[s]) + "AddrStatus.dat");
                c->login = &login[s];
                contacts[s] = c.get();
                return c;
            };
            side.makeCalendar = [this, s]() -> std::unique_ptr<DateConnector> {
                auto c = std::make_unique<QueuingCalendar>();
                c->seed = events[s];
                c->statusFile = dir.File(std::string(codes[s]) + "DateStatus.dat");
                c->login = &login[s];
                calendar[s] = c.get();
                return c;
            };
            for (int t = 0; t < kDataTypes; ++t) {
                const std::string what = std::string(names[s]) + (t == kContacts ? " Contacts" : " Calendar");
                SideTypeSpec& st = side.type[t];
                st.loadMessage = "Loading " + what + "...";
                st.loadFailText = "Failed to load " + what + " data.";
                st.submitWait = "Submitting changes to " + what + "...";
                st.pass.submitErrorFormat = "Error occurred when updating " + what + ": %s";
                st.pass.notLoaded = NotLoadedText(what);
            }
        }
        spec.side[kSecond].calendarChooser = "cbBBCal";
        spec.side[kFirst].login = [this] { return login[kFirst]; };
        spec.left = spec.walkFirst = spec.saveFirst = kSecond;
        spec.modeOrder[0] = 2;
        spec.modeOrder[1] = 1;
        spec.modeOrder[2] = 3;
        spec.fallbackMode = 2;
        const char* modeCodes[3] = {"A2B", "B2A", "Sync"};
        const char* captions[3] = {"Alpha to Beta", "Beta to Alpha", "Two-way Synchronization"};
        for (int m = 0; m < 3; ++m) {
            spec.modeCode[m] = modeCodes[m];
            spec.radioCaption[m] = spec.dateRadioCaption[m] = spec.comboCaption[m] = captions[m];
        }
        const char* typeCodes[4] = {"Addr", "Date", "Task", "Note"};
        const char* typeNames[4] = {"contacts", "calendar", "tasks", "notes"};
        for (int t = 0; t < kDataTypes; ++t) {
            TypeSpec& ts = spec.type[t];
            ts.shown = t == kContacts || t == kCalendar;
            ts.enabled = &settings.Sync[t];
            ts.mode = &settings.Mode[t];
            ts.code = typeCodes[t];
            ts.caption = typeNames[t];
            ts.countSide = kSecond;
            ts.pass.history[0] = std::string("Alpha to Beta, ") + typeNames[t];
            ts.pass.history[1] = std::string("Beta to Alpha, ") + typeNames[t];
            ts.pass.history[2] = std::string("Two-way, ") + typeNames[t];
            ts.pass.done = "%d records updated.";
            ts.syncAllLine = std::string("%d ") + typeNames[t];
            ts.syncAllName = typeNames[t];
            ts.viewItem = std::string("miView") + typeCodes[t];
            ts.viewCaption = typeNames[t];
            ts.boardCaption = std::string(typeNames[t]) + ":";
            ts.boardSync = std::string("btn") + typeCodes[t] + "Sync";
            ts.initFailText = std::string("Failed to initialize ") + typeNames[t] + ".";
        }
        spec.type[kContacts].columns = {{"First Name", 90, 1}, {"Last Name", 90, 3}, {"Title", 80, 71}};
        spec.type[kContacts].keyFields = {1, 3};
        spec.type[kContacts].compareFields = {71};
        spec.syncAll = {kContacts, kCalendar};
        spec.dashboard = !classic;
        spec.fieldMapItem.clear();
        PairSettings& p = spec.settings;
        TestSettings& s = settings;
        p = {&s.ShowWizard, &s.ShowHistory, &s.PageIndex, &s.ShowColor, &s.DiffColor, &s.NewColor, &s.SameColor,
             &s.ConfAction, &s.GlobalSyncMode, &s.RangeKind, &s.RangeFrom, &s.RangeTo, &s.EnableDebug,
             &s.LogLevel, &s.EmailOnly, {}, {}};
        if (tweak) tweak(spec);
        return spec;
    }

    void Start() {
        main = std::make_unique<TfmMain>(nullptr, Spec());
        ConfAlertProfile conflict;
        conflict.radios[0] = {"rbtnB2A", "Beta overwrites Alpha", 2};
        conflict.radios[1] = {"rbtnA2B", "Alpha overwrites Beta", 1};
        conflict.rowCaption[0] = "Beta";
        conflict.rowCaption[1] = "Alpha";
        conflict.initialAction = 2;
        conflict.secondSideFirst = true;
        main->conflictAsker = std::make_unique<qb::forms::ConflictAsker>(main.get(), conflict);
        main->Create();
        main->LoadAllData();
    }
    template <class W>
    W* C(const std::string& name) {
        return Control<W>(main.get(), name);
    }
    std::vector<std::string> Checked(const std::string& list) {
        std::vector<std::string> names;
        ListView* lv = C<ListView>(list);
        for (int i = 0; i < lv->RowCount(); ++i)
            if (lv->Checked(i)) names.push_back(lv->Cell(i, 0));
        return names;
    }
    std::vector<int> Counts(DataType t) {
        const int* c = main->Core().Counts(t);
        return {c[0], c[1], c[2], c[3]};
    }
    void Press(const std::string& button) { QTest::mouseClick(C<Button>(button), Qt::LeftButton); }
    void ShowContacts() { C<PageControl>("spMain")->SetActivePage(C<TabSheet>("tAddr")); }
    std::vector<std::string> Texts() {
        std::vector<std::string> t;
        for (const auto& m : messages.messages) t.push_back(m.text);
        messages.messages.clear();
        return t;
    }

    qb::test::TempDir dir;
    qb::test::MessageRecorder messages;
    TestSettings settings;
    std::vector<tagCommAddrRec> seed[2];
    std::vector<tagCommDateRec> events[2];
    bool loadFails[2] = {};
    bool cutTitles[2] = {};
    bool noContacts[2] = {};  // the side has no contacts connector
    bool classic = false;
    std::string login[2] = {"ann@alpha", "beta"};
    std::function<void(PairSpec&)> tweak;  // a switch the test sets on the pair
    QueuingContacts* contacts[2] = {};
    QueuingCalendar* calendar[2] = {};
    std::unique_ptr<TfmMain> main;
};

TEST_F(PairWindow, TheSecondSideIsListedLeftAndTheModesFollowTheirOrder) {
    settings.Mode[kContacts] = 7;  // no such mode: the fallback
    Start();
    EXPECT_TRUE(Texts().empty());
    // Two boards, two data pages; tasks and notes never show.
    EXPECT_TRUE(qb::test::HasControl(main.get(), "pAddrBoard"));
    EXPECT_TRUE(qb::test::HasControl(main.get(), "pDateBoard"));
    EXPECT_FALSE(qb::test::HasControl(main.get(), "pTaskBoard"));
    auto* pages = C<PageControl>("spMain");
    EXPECT_FALSE(pages->TabVisible(C<TabSheet>("tTask")));
    EXPECT_FALSE(pages->TabVisible(C<TabSheet>("tNote")));
    EXPECT_FALSE(C<MenuItem>("miViewNote")->isVisible());
    // Beta's list, buttons and day book on the left.
    main->resize(1024, 720);
    ShowContacts();
    QCoreApplication::processEvents();
    EXPECT_LT(C<ListView>("lvBBAddr")->x(), C<ListView>("lvAAAddr")->x());
    EXPECT_LT(C<Button>("btnAddrBBAll")->x(), C<Button>("btnAddrAAAll")->x());
    C<PageControl>("spMain")->SetActivePage(C<TabSheet>("tDate"));
    QCoreApplication::processEvents();
    EXPECT_LT(C<Panel>("pBBDate")->x(), C<Panel>("pAADate")->x());
    EXPECT_LT(C<QWidget>("dbkBBDate")->x(), C<QWidget>("dbkAADate")->x());
    EXPECT_TRUE(qb::test::HasControl(C<Panel>("pBBDate"), "cbBBCal"));
    // Radios and combo items in the mode order 2, 1, 3.
    EXPECT_LT(C<RadioButton>("rbtnAddrB2A")->x(), C<RadioButton>("rbtnAddrA2B")->x());
    EXPECT_LT(C<RadioButton>("rbtnDateB2A")->x(), C<RadioButton>("rbtnDateA2B")->x());
    auto* combo = C<ComboBox>("cbAddrMode");
    ASSERT_EQ(combo->Count(), 3);
    EXPECT_EQ(combo->ItemObject(0), 2);
    EXPECT_EQ(combo->ItemObject(1), 1);
    EXPECT_EQ(C<ComboBox>("cbGlobalMode")->ItemObject(3), 4);
    // The stored mode 7 became the fallback 2: Beta's new and conflicting
    // rows are ticked.
    EXPECT_EQ(settings.Mode[kContacts], 2);
    EXPECT_TRUE(C<RadioButton>("rbtnAddrB2A")->Checked());
    EXPECT_EQ(Checked("lvBBAddr"), (std::vector<std::string>{"Beta", "Ann"}));
    // Counts from Beta's rows: same, conflict, new in Beta, new in Alpha.
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{1, 1, 1, 1}));
    auto* pie = C<PieChart>("AddrChart");
    ASSERT_EQ(pie->SliceCount(), 4);
    EXPECT_EQ(pie->Slice(2).label, "New in Beta");
    EXPECT_EQ(pie->Slice(3).label, "New in Alpha");
    EXPECT_EQ(Counts(kCalendar), (std::vector<int>{0, 0, 1, 1}));
    // The global mode comes from the two shown types only.
    EXPECT_EQ(qb::forms::GetModeItem(C<ComboBox>("cbGlobalMode")), 2);
}

TEST_F(PairWindow, TheThreeModesWriteTheirWayAndAgentSubmitsRunUnderTheWaitWindow) {
    Start();
    ShowContacts();
    // Mode 2 (the first radio): Beta to Alpha.
    Press("btnAddrStart");
    EXPECT_EQ(Texts(), std::vector<std::string>{"2 records updated."});
    EXPECT_EQ(contacts[kFirst]->sent, (std::vector<std::string>{"Beta", "Ann"}));
    ASSERT_EQ(contacts[kFirst]->waitShown.size(), 1u);
    EXPECT_EQ(contacts[kFirst]->waitShown[0], "Submitting changes to Alpha Contacts...|" + dir.File("AAAddrStatus.dat"));
    EXPECT_EQ(CxCommWaitWindow::Current(), nullptr);
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{3, 0, 0, 1}));

    // Mode 1: Alpha to Beta.
    QTest::mouseClick(C<RadioButton>("rbtnAddrA2B"), Qt::LeftButton);
    EXPECT_EQ(Checked("lvAAAddr"), std::vector<std::string>{"Alpha"});
    Press("btnAddrStart");
    EXPECT_EQ(Texts(), std::vector<std::string>{"1 records updated."});
    EXPECT_EQ(contacts[kSecond]->sent, std::vector<std::string>{"Alpha"});
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{4, 0, 0, 0}));

    // Two-way on fresh stores: Beta is walked first; the conflict is asked
    // with Beta's record in the first row, and Beta wins.
    main.reset();
    Start();
    ShowContacts();
    std::vector<std::string> rows;
    qb::test::ModalAnswer answer([&](Form& form) {
        auto& dlg = static_cast<TfmConfAlert&>(form);
        rows.push_back(dlg.lvAddr->Cell(0, 0) + ":" + dlg.lvAddr->Cell(0, 1) + ":" + dlg.lvAddr->Cell(0, 8));
        QTest::mouseClick(form.findChild<RadioButton*>("rbtnB2A"), Qt::LeftButton);
        form.SetModalResult(mrOk);
    });
    QTest::mouseClick(C<RadioButton>("rbtnAddrSync"), Qt::LeftButton);
    EXPECT_EQ(settings.Mode[kContacts], 3);
    Press("btnAddrStart");
    EXPECT_EQ(rows, std::vector<std::string>{"Beta:Ann:Clerk"});
    EXPECT_EQ(Texts(), std::vector<std::string>{"3 records updated."});
    EXPECT_EQ(contacts[kFirst]->sent, (std::vector<std::string>{"Beta", "Ann"}));
    EXPECT_EQ(contacts[kSecond]->sent, std::vector<std::string>{"Alpha"});
    // Beta, the side saved first, submitted first.
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{4, 0, 0, 0}));
    EXPECT_EQ(C<ListView>("lvHistory")->Cell(0, 2), "Two-way, contacts");
}

// No message box shows over the wait window: a failed load or set-up at
// start-up, a failed submit and a failed reading again of the side it went
// to each close the wait window before their box is up.
TEST_F(PairWindow, TheWaitWindowIsClosedBeforeAMessageOfALoadOrASubmit) {
    struct Case {
        const char* what;
        std::function<void()> before;  // before the start
        std::function<void()> after;   // once the window is loaded
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"a load at start-up fails", [&] { loadFails[kSecond] = true; }, [] {},
         {"Failed to load Beta Contacts data. | no wait window"}},
        {"a side has no connector at start-up", [&] { noContacts[kSecond] = true; }, [] {},
         {"Failed to initialize contacts. | no wait window"}},
        {"a submit fails and so does the reading again",
         [] {},
         [&] {
             contacts[kFirst]->submitResult = {false, "The store is locked."};
             contacts[kFirst]->loadResult = false;
             ShowContacts();
             Press("btnAddrStart");
         },
         {"Error occurred when updating Alpha Contacts: The store is locked. | no wait window",
          "Failed to load Alpha Contacts data. | no wait window"}},
    };
    // The error dialog that follows an error at start-up is closed.
    qb::test::ModalAnswer closeDialogs([](Form& form) { form.SetModalResult(mrCancel); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main.reset();
        loadFails[kSecond] = noContacts[kSecond] = false;
        c.before();
        std::vector<std::string> shown;
        messages.onShow = [&](const MessageRequest& r) { shown.push_back(r.text + " | " + qb::test::WaitWindowState()); };
        Start();
        c.after();
        messages.onShow = nullptr;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(CxCommWaitWindow::Current(), nullptr);
    }
}

TEST_F(PairWindow, SyncAllNamesTheFailedPassAndReadsItsSideAgain) {
    settings.Mode[kContacts] = settings.Mode[kCalendar] = 1;
    Start();
    calendar[kSecond]->submitResult = {false, "The calendar is locked."};
    const int calendarLoads = calendar[kSecond]->loads;
    Press("btnSyncAll");
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text, "Error occurred when updating Beta Calendar: The calendar is locked.");
    EXPECT_EQ(messages.messages[1].text,
              "Synchronization completed with errors in calendar. \r\n\t2 contacts\r\n\t0 calendar");
    EXPECT_EQ(messages.messages[1].caption, "Warning");
    EXPECT_EQ(messages.messages[1].Icon(), MB_ICONWARNING);
    // The Beta calendar was read again: the event it never received is
    // neither in its queue nor shown as there.
    EXPECT_EQ(calendar[kSecond]->loads, calendarLoads + 1);
    EXPECT_TRUE(calendar[kSecond]->queued.empty());
    EXPECT_EQ(Counts(kCalendar), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(contacts[kSecond]->sent, (std::vector<std::string>{"Ann", "Alpha"}));

    // Once every pass succeeds, the summary says so.
    messages.messages.clear();
    calendar[kSecond]->submitResult = {};
    Press("btnSyncAll");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Synchronization completed successfully. \r\n\t0 contacts\r\n\t1 calendar");
    EXPECT_EQ(messages.messages[0].caption, "Information");
}

// The lists and the pie after a pass show what the stores hold: the side
// written into is read again, the other one only listed again.
TEST_F(PairWindow, AfterAPassTheWrittenSideIsReadAgainAndShowsWhatItsStoreKept) {
    cutTitles[kFirst] = true;
    Start();
    ShowContacts();
    const int loads[2] = {contacts[kFirst]->loads, contacts[kSecond]->loads};
    // Mode 2: Beta to Alpha; Alpha's store keeps "Cler" of Ann's "Clerk".
    Press("btnAddrStart");
    EXPECT_EQ(Texts(), std::vector<std::string>{"2 records updated."});
    EXPECT_EQ(contacts[kFirst]->loads, loads[kFirst] + 1);
    EXPECT_EQ(contacts[kSecond]->loads, loads[kSecond]);
    auto rows = [this](const std::string& list) {
        std::vector<std::string> out;
        ListView* lv = C<ListView>(list);
        for (int i = 0; i < lv->RowCount(); ++i)
            out.push_back(lv->Cell(i, 0) + " " + lv->Cell(i, 2) + " " +
                          std::to_string(main->Core().StatusOf(kContacts, lv->RowData(i))));
        return out;
    };
    EXPECT_EQ(rows("lvAAAddr"), (std::vector<std::string>{"Ann Cler 2", "Bob  0", "Alpha  1", "Beta  0"}));
    EXPECT_EQ(rows("lvBBAddr"), (std::vector<std::string>{"Beta  0", "Ann Clerk 2", "Bob  0"}));
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{2, 1, 0, 1}));
    // A fresh start on what the stores hold shows the same.
    const std::vector<std::string> shown[2] = {rows("lvAAAddr"), rows("lvBBAddr")};
    const std::vector<int> counts = Counts(kContacts);
    seed[kFirst] = contacts[kFirst]->seed;
    seed[kSecond] = contacts[kSecond]->seed;
    main.reset();
    Start();
    EXPECT_EQ(rows("lvAAAddr"), shown[0]);
    EXPECT_EQ(rows("lvBBAddr"), shown[1]);
    EXPECT_EQ(Counts(kContacts), counts);
}

TEST_F(PairWindow, CancelReadsTheWrittenSideAgainAndNothingQueuedGoesOutLater) {
    settings.Mode[kContacts] = 3;
    Start();
    ShowContacts();
    // Walking Beta first, its own contact is queued for Alpha; the conflict
    // that follows is cancelled.
    {
        qb::test::ModalAnswer cancel([](Form& form) { form.SetModalResult(mrCancel); });
        Press("btnAddrStart");
    }
    EXPECT_TRUE(Texts().empty());  // no success
    EXPECT_EQ(settings.ConfAction, kConflictNothing);
    EXPECT_EQ(contacts[kFirst]->submits, 0);
    EXPECT_EQ(contacts[kSecond]->submits, 0);
    EXPECT_EQ(contacts[kFirst]->loads, 2);   // read again
    EXPECT_EQ(contacts[kSecond]->loads, 1);  // not written into
    EXPECT_TRUE(contacts[kFirst]->queued.empty());
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(C<ListView>("lvHistory")->RowCount(), 1);

    // A later pass into Alpha sends only what it wrote itself.
    QTest::mouseClick(C<RadioButton>("rbtnAddrB2A"), Qt::LeftButton);
    ListView* beta = C<ListView>("lvBBAddr");
    for (int i = 0; i < beta->RowCount(); ++i) beta->SetChecked(i, beta->Cell(i, 0) == "Ann");
    Press("btnAddrStart");
    EXPECT_EQ(Texts(), std::vector<std::string>{"1 records updated."});
    EXPECT_EQ(contacts[kFirst]->sent, std::vector<std::string>{"Ann"});
}

TEST_F(PairWindow, AFailedLoadLeavesOnlyRowsOfWhatTheManagerHoldsAndBlocksWrites) {
    Start();
    ShowContacts();
    // The rows are there before the next load ...
    ListView* beta = C<ListView>("lvBBAddr");
    ASSERT_EQ(beta->RowCount(), 3);
    // ... which fails: the rows are refilled from what the manager holds,
    // never left pointing at records the load freed.
    contacts[kSecond]->loadResult = false;
    contacts[kSecond]->seed = {Contact("Zed", "New")};
    main->Core().ReloadSide(kContacts, kSecond);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to load Beta Contacts data."});
    ASSERT_EQ(beta->RowCount(), 1);
    EXPECT_EQ(beta->RowData(0), contacts[kSecond]->mgr.GetFirstRec());
    EXPECT_FALSE(main->Core().Loaded(kContacts, kSecond));
    // Nothing is written into a side that did not load.
    QTest::mouseClick(C<RadioButton>("rbtnAddrA2B"), Qt::LeftButton);
    Press("btnAddrStart");
    EXPECT_EQ(Texts(), std::vector<std::string>{NotLoadedText("Beta Contacts")});
    EXPECT_EQ(contacts[kSecond]->submits, 0);
}

TEST_F(PairWindow, TheClassicLayoutHasNoDashboardAndItsPagesCountFromTheFirstType) {
    classic = true;
    settings.PageIndex = 4;  // the history page here
    Start();
    EXPECT_FALSE(qb::test::HasControl(main.get(), "tDashboard"));
    EXPECT_FALSE(qb::test::HasControl(main.get(), "btnSyncAll"));
    EXPECT_FALSE(qb::test::HasControl(main.get(), "miViewBoard"));
    auto* pages = C<PageControl>("spMain");
    ASSERT_EQ(pages->PageCount(), 5);
    EXPECT_EQ(pages->Page(0)->objectName(), "tAddr");
    EXPECT_EQ(pages->ActivePageIndex(), 4);
    EXPECT_TRUE(C<MenuItem>("miViewHistory")->isChecked());
    C<MenuItem>("miViewAddr")->onClick();
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    EXPECT_EQ(settings.PageIndex, 0);
    // The modes live in the radios alone; the passes run as with a dashboard.
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{1, 1, 1, 1}));
    QTest::mouseClick(C<RadioButton>("rbtnAddrA2B"), Qt::LeftButton);
    EXPECT_EQ(settings.Mode[kContacts], 1);
    Press("btnAddrStart");
    EXPECT_EQ(Texts(), std::vector<std::string>{"2 records updated."});
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{3, 0, 1, 0}));
}

// The start-up routine's optional steps.
TEST_F(PairWindow, APreCheckThatSaysNoEndsTheProgramWithoutWritingSettings) {
    PairSpec spec = Spec();
    bool saved = false;
    spec.settings.save = [&] { saved = true; };
    PairStartSteps steps;
    int wizards = 0;
    steps.preCheck = [](TfmMain&) { return false; };
    steps.showWizard = [&](TfmMain&) { ++wizards; };
    bool looped = false;
    EXPECT_EQ(RunPairProgram(spec, steps, [&](TfmMain&) { looped = true; }), 0);
    EXPECT_FALSE(looped);
    EXPECT_FALSE(saved);
    EXPECT_EQ(wizards, 0);
    EXPECT_EQ(contacts[kFirst], nullptr);  // nothing was loaded
    EXPECT_FALSE(qb::fs::FileExists(dir.File("torvane/Quellbright_AA_BB/torvane.ini")));
    qb::core::InitAppGlobals(spec.profile);
}

// Two programs on one data folder would send the same records twice and
// write over each other's history: the second says the first is running and
// ends without loading or writing anything.
TEST_F(PairWindow, ASecondProgramOnTheSameDataFolderSaysItIsRunningAndEnds) {
    PairSpec spec = Spec();
    int saves = 0;
    spec.settings.save = [&] { ++saves; };
    PairStartSteps steps;
    int runs = 0;
    RunPairProgram(spec, steps, [&](TfmMain&) {
        ++runs;
        messages.messages.clear();
        QueuingContacts* first = contacts[kFirst];
        const int loads = first->loads;
        EXPECT_EQ(RunPairProgram(spec, steps, [&](TfmMain&) { ++runs; }), kAlreadyRunningExit);
        EXPECT_EQ(runs, 1);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Quellbright for Alpha and Beta is already running.");
        EXPECT_EQ(messages.messages[0].caption, "Quellbright for Alpha and Beta");
        EXPECT_EQ(contacts[kFirst], first);  // no window, no sides
        EXPECT_EQ(first->loads, loads);
        EXPECT_EQ(saves, 0);
    });
    EXPECT_EQ(saves, 1);
    // Once the first has ended, the next one runs, and no lock file stays.
    EXPECT_FALSE(qb::fs::FileExists(dir.File("torvane/Quellbright_AA_BB/instance.lock")));
    EXPECT_EQ(RunPairProgram(spec, steps, [&](TfmMain&) { ++runs; }), 0);
    EXPECT_EQ(runs, 2);
    qb::core::InitAppGlobals(spec.profile);
}

TEST_F(PairWindow, TheWizardShowsWhenTheProgramSaysItMustEvenWithShowWizardOff) {
    struct Case {
        uint8_t showWizard;
        bool mustShow;
        int wizards;
    };
    for (const Case& c : {Case{0, false, 0}, Case{1, false, 1}, Case{0, true, 1}}) {
        settings.ShowWizard = c.showWizard;
        PairSpec spec = Spec();
        int saves = 0;
        spec.settings.save = [&] { ++saves; };
        PairStartSteps steps;
        int wizards = 0, loadsAtWizard = -1;
        steps.wizardMustShow = [&] { return c.mustShow; };
        steps.showWizard = [&](TfmMain&) {
            ++wizards;
            loadsAtWizard = contacts[kFirst] ? contacts[kFirst]->loads : 0;
        };
        contacts[kFirst] = nullptr;
        RunPairProgram(spec, steps, {});
        EXPECT_EQ(wizards, c.wizards);
        if (wizards) EXPECT_EQ(loadsAtWizard, 0);  // before the first load
        EXPECT_EQ(saves, 1);
    }
    qb::core::InitAppGlobals(Spec().profile);
}

TEST_F(PairWindow, TheDotNetCheckAsksOnlyWhenTheFrameworkIsMissingAndCancelEndsTheProgram) {
    std::vector<std::string> opened;
    qb::shell::SetOpenHook([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    struct Case {
        bool installed;
        int answer;
        bool runs;
    };
    for (const Case& c : {Case{true, IDOK, true}, Case{false, IDOK, true}, Case{false, IDCANCEL, false}}) {
        SCOPED_TRACE(std::to_string(c.installed) + "/" + std::to_string(c.answer));
        qb::fs::WriteFileAtomic(dir.File("registry.ini"),
                                c.installed ? "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\v2.0]\r\n"
                                              "50727=50727-50727\r\n"
                                            : "");
        setenv("QB_REGISTRY_FILE", dir.File("registry.ini").c_str(), 1);
        messages.messages.clear();
        messages.answers = {c.answer};
        opened.clear();
        PairSpec spec = Spec();
        int saves = 0;
        spec.settings.save = [&] { ++saves; };
        PairStartSteps steps;
        steps.preCheck = [](TfmMain& main) { return CheckDotNetFramework(&main); };
        bool looped = false;
        RunPairProgram(spec, steps, [&](TfmMain&) { looped = true; });
        EXPECT_EQ(looped, c.runs);
        EXPECT_EQ(saves, c.runs ? 1 : 0);
        if (c.installed) {
            EXPECT_TRUE(messages.messages.empty());
        } else {
            ASSERT_FALSE(messages.messages.empty());
            EXPECT_EQ(messages.messages[0].text,
                      "Quellbright requires the Microsoft .NET Framework 2.0 but cannot find it and may not work "
                      "properly. Are you sure to continue?");
            EXPECT_EQ(messages.messages[0].caption, "Confirm");
        }
        EXPECT_EQ(opened, c.runs ? std::vector<std::string>{} : std::vector<std::string>{QB_DOTNET_PAGE_URL});
    }
    qb::shell::SetOpenHook({});
    qb::core::InitAppGlobals(Spec().profile);
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

// Where the programs' windows differ, their pairs say so with a switch; each
// switch against the window without it.
TEST_F(PairWindow, EachSwitchOfThePairChangesWhatItSays) {
    // The range kind the calendar wizard finds after a range button chose
    // "This Week" and the user starts the calendar page again.
    auto rangeAtWizard = [this](const std::function<void()>& start) {
        int seen = -1;
        main->onShowCalendarWizard = [&](TfmMain&) {
            seen = settings.RangeKind;
            return static_cast<int>(mrCancel);
        };
        C<PageControl>("spMain")->SetActivePage(C<TabSheet>("tDate"));
        settings.RangeKind = 2;
        start();
        return std::to_string(seen);
    };
    auto calendarStart = [&] { return rangeAtWizard([&] { Press("btnDateStart"); }); };
    auto fileSync = [&] { return rangeAtWizard([&] { C<MenuItem>("miFileSync")->onClick(); }); };
    // The page the window opens on, and the index stored once the user
    // picks the history.
    auto openingPage = [this] {
        const std::string opened = C<PageControl>("spMain")->ActivePage()->objectName().toStdString();
        C<MenuItem>("miViewHistory")->onClick();
        return opened + " " + std::to_string(settings.PageIndex);
    };
    // A click on "Alpha to Beta": the contact mode, the rows ticked, and the
    // mode kept after the window closed.
    auto radioAndExit = [this] {
        ShowContacts();
        QTest::mouseClick(C<RadioButton>("rbtnAddrA2B"), Qt::LeftButton);
        std::string seen = std::to_string(settings.Mode[kContacts]) + " " + Join(Checked("lvAAAddr"));
        main.reset();
        return seen + " " + std::to_string(settings.Mode[kContacts]);
    };
    // The rows ticked after Beta's contacts were loaded and compared again.
    auto tickedAfterCompare = [this] {
        main->Core().ReloadSide(kContacts, kSecond);
        return Join(Checked("lvBBAddr"));
    };
    auto fileMenu = [this] {
        std::vector<std::string> names;
        for (QAction* item : C<Menu>("miFile")->actions()) names.push_back(item->objectName().toStdString());
        return Join(names);
    };
    // A failed submit into Alpha, one-way and two-way.
    auto submitErrors = [this] {
        contacts[kFirst]->submitResult = {false, "locked"};
        settings.ConfAction = kConflictSecondWins;
        ShowContacts();
        Press("btnAddrStart");
        QTest::mouseClick(C<RadioButton>("rbtnAddrSync"), Qt::LeftButton);
        Press("btnAddrStart");
        std::vector<std::string> shown = Texts();
        return Join(shown);
    };
    // What a failed load of Beta's contacts says.
    auto failedLoad = [this] {
        contacts[kSecond]->loadResult = false;
        main->Core().ReloadSide(kContacts, kSecond);
        return Join(Texts());
    };
    // A click on each picture of the top strip, and what it opened.
    auto pictureClicks = [this] {
        std::vector<std::string> opened;
        qb::shell::SetOpenHook([&](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        QTest::mouseClick(C<Image>("imgText"), Qt::LeftButton);
        QTest::mouseClick(C<Image>("imgLogo"), Qt::LeftButton);
        qb::shell::SetOpenHook({});
        for (std::string& target : opened)
            if (target == qb::core::GetAppProfile().homePage) target = "home page";
        return Join(opened);
    };
    // The last item of each contact list's pop-up menu (left, right).
    auto detailItems = [this] {
        return C<MenuItem>("pmiBBAddrDetail")->text().toStdString() + "|" +
               C<MenuItem>("pmiAAAddrDetail")->text().toStdString();
    };
    const std::string locked = "Error occurred when updating Alpha Contacts: locked";
    struct Case {
        const char* name;
        std::function<void(PairSpec&)> tweak;
        std::function<std::string()> run;
        std::string seen;
    };
    const Case cases[] = {
        {"caption: the title", {}, [this] { return main->Caption(); }, "Quellbright for Alpha and Beta"},
        {"caption: its own", [](PairSpec& s) { s.caption = "Quellbright for Beta and Alpha "; },
         [this] { return main->Caption(); }, "Quellbright for Beta and Alpha "},
        {"opening page: the stored one", [this](PairSpec&) { settings.PageIndex = 2; }, openingPage, "tDate 5"},
        {"opening page: a data type's, nothing stored",
         [this](PairSpec& s) {
             settings.PageIndex = 2;
             s.openOn = kContacts;
             s.settings.pageIndex = nullptr;
         },
         openingPage, "tAddr 2"},
        {"range: the calendar's Start resets it", {}, calendarStart, "0"},
        {"range: File > Synchronize keeps it", {}, fileSync, "2"},
        {"range: File > Synchronize resets it", [](PairSpec& s) { s.startRange = StartRange::kResets; }, fileSync,
         "0"},
        {"range: the calendar's Start keeps it", [](PairSpec& s) { s.startRange = StartRange::kKept; },
         calendarStart, "2"},
        {"modes: a radio sets its mode", [](PairSpec& s) { s.dashboard = false; }, radioAndExit, "1 Ann,Alpha 1"},
        {"modes: read only when a pass starts",
         [](PairSpec& s) {
             s.dashboard = false;
             s.modesReadAtStart = true;
         },
         radioAndExit, "2 Ann,Alpha 2"},
        {"ticks: again after a compare", {}, tickedAfterCompare, "Beta,Ann"},
        {"ticks: not after a compare", [](PairSpec& s) { s.type[kContacts].retickAfterCompare = false; },
         tickedAfterCompare, ""},
        {"File menu: without Show Wizard", {}, fileMenu, "miFileSync,,miFileExit"},
        {"File menu: with Show Wizard", [](PairSpec& s) { s.showWizardItem = "miFileWizard"; }, fileMenu,
         "miFileWizard,miFileSync,,miFileExit"},
        {"submit error: one text for every mode", {}, submitErrors, locked + "," + locked},
        {"submit error: worded otherwise two-way",
         [](PairSpec& s) {
             s.side[kFirst].type[kContacts].pass.twoWaySubmitErrorFormat =
                 "Error occurred when updating Alpha contacts: %s";
         },
         submitErrors, locked + ",Error occurred when updating Alpha contacts: locked"},
        {"pictures: open the home page", {}, pictureClicks, "home page,home page"},
        {"pictures: pictures only", [](PairSpec& s) { s.logosOpenHomePage = false; }, pictureClicks, ""},
        {"detail item: the usual", [](PairSpec& s) { s.type[kContacts].listPopups = true; }, detailItems,
         "Detail &Information|Detail &Information"},
        {"detail item: its own on one side",
         [](PairSpec& s) {
             s.type[kContacts].listPopups = true;
             s.type[kContacts].detailItemCaption[kFirst] = "Detail &Informaiton";
         },
         detailItems, "Detail &Information|Detail &Informaiton"},
        {"failed load: the type's text", {}, failedLoad, "Failed to load Beta Contacts data."},
        {"failed load: worded by the connector that serves it",
         [](PairSpec& s) {
             s.side[kSecond].loadFailTexts = [](DataType t, std::string& text, std::string& log) {
                 if (t != kContacts) return;
                 text = "Failed to load Beta Contacts information.";
                 log.clear();
             };
         },
         failedLoad, "Failed to load Beta Contacts information."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.reset();
        settings = TestSettings{};
        tweak = c.tweak;
        Start();
        messages.messages.clear();
        EXPECT_EQ(c.run(), c.seen);
    }
}

// File > "Show Wizard": on OK a data type the wizard switched off is freed
// and no longer synchronised, one it switched on is loaded, and the others
// are loaded again.
TEST_F(PairWindow, ShowWizardFreesATypeSwitchedOffAndLoadsOneSwitchedOn) {
    settings.Sync[kCalendar] = 0;
    settings.Mode[kContacts] = settings.Mode[kCalendar] = 1;
    tweak = [](PairSpec& s) { s.showWizardItem = "miFileShowWizard"; };
    Start();
    auto* pages = C<PageControl>("spMain");
    EXPECT_EQ(calendar[kFirst], nullptr);
    EXPECT_FALSE(pages->TabVisible(C<TabSheet>("tDate")));
    ShowContacts();
    main->onShowWizard = [this](TfmMain&) {
        settings.Sync[kContacts] = 0;
        settings.Sync[kCalendar] = 1;
        return static_cast<int>(mrOk);
    };
    C<MenuItem>("miFileShowWizard")->onClick();
    EXPECT_TRUE(Texts().empty());
    main->resize(1024, 720);
    QCoreApplication::processEvents();
    GrabWidget(main.get(), "PairWindowContactsSwitchedOff");
    // Contacts: freed, their page, board button and View entry gone, the
    // window off their page.
    EXPECT_FALSE(main->Core().Active(kContacts));
    EXPECT_EQ(C<ListView>("lvAAAddr")->RowCount(), 0);
    EXPECT_FALSE(pages->TabVisible(C<TabSheet>("tAddr")));
    EXPECT_NE(pages->ActivePage(), C<TabSheet>("tAddr"));
    EXPECT_FALSE(C<Button>("btnAddrSync")->isEnabled());
    EXPECT_FALSE(C<MenuItem>("miViewAddr")->isEnabled());
    EXPECT_EQ(Counts(kContacts), (std::vector<int>{0, 0, 0, 0}));
    // Calendar: loaded, compared and shown.
    ASSERT_TRUE(main->Core().Active(kCalendar));
    EXPECT_EQ(calendar[kFirst]->loads, 1);
    EXPECT_TRUE(pages->TabVisible(C<TabSheet>("tDate")));
    EXPECT_TRUE(C<Button>("btnDateSync")->isEnabled());
    EXPECT_EQ(Counts(kCalendar), (std::vector<int>{0, 0, 1, 1}));
    // Sync All runs the calendar only.
    Press("btnSyncAll");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Synchronization completed successfully. \r\n\t0 contacts\r\n\t1 calendar"});
    EXPECT_EQ(calendar[kSecond]->sent, std::vector<std::string>{"Alpha event"});

    // Back on: contacts are loaded and ticked by their mode; the calendar,
    // on all along, is loaded again.
    main->onShowWizard = [this](TfmMain&) {
        settings.Sync[kContacts] = 1;
        return static_cast<int>(mrOk);
    };
    const int calendarLoads = calendar[kSecond]->loads;
    C<MenuItem>("miFileShowWizard")->onClick();
    ASSERT_TRUE(main->Core().Active(kContacts));
    EXPECT_TRUE(pages->TabVisible(C<TabSheet>("tAddr")));
    EXPECT_TRUE(C<MenuItem>("miViewAddr")->isEnabled());
    EXPECT_EQ(Checked("lvAAAddr"), (std::vector<std::string>{"Ann", "Alpha"}));
    EXPECT_EQ(calendar[kSecond]->loads, calendarLoads + 1);

    // Cancel loads nothing.
    main->onShowWizard = [](TfmMain&) { return static_cast<int>(mrCancel); };
    const int contactLoads = contacts[kFirst]->loads;
    C<MenuItem>("miFileShowWizard")->onClick();
    EXPECT_EQ(contacts[kFirst]->loads, contactLoads);
}

// A program's options dialog loads again only the data types it names; a
// changed login is another account for every type, since each agent run
// takes the login of the settings. Every type of that side is loaded again,
// so a later pass compares against the account it writes into.
TEST_F(PairWindow, ALoginChangedInTheOptionsLoadsThatSideOfEveryTypeAgain) {
    settings.Mode[kContacts] = settings.Mode[kCalendar] = 2;  // Beta to Alpha
    Start();
    main->onShowOptions = [this](TfmMain& m) {
        login[kFirst] = "bob@alpha";
        m.Core().ReloadSide(kContacts, kFirst);  // the type the dialog names
    };
    const int calendarLoads = calendar[kFirst]->loads;
    C<MenuItem>("miToolOption")->onClick();
    EXPECT_EQ(contacts[kFirst]->loads, 2);  // by the dialog, not twice
    EXPECT_EQ(calendar[kFirst]->loads, calendarLoads + 1);
    EXPECT_EQ(calendar[kSecond]->loads, 1);  // Beta's login did not change
    Press("btnSyncAll");
    EXPECT_EQ(calendar[kFirst]->sentTo, std::vector<std::string>{"bob@alpha (loaded from bob@alpha)"});
    EXPECT_EQ(contacts[kFirst]->sentTo, std::vector<std::string>{"bob@alpha (loaded from bob@alpha)"});

    // The wizard too, even when it is cancelled after its page stored the
    // login; a dialog that changes no login loads nothing.
    main->onShowWizard = [this](TfmMain&) {
        login[kFirst] = "cy@alpha";
        return static_cast<int>(mrCancel);
    };
    main->ShowWizardClick();
    EXPECT_EQ(contacts[kFirst]->loadedFrom, "cy@alpha");
    EXPECT_EQ(calendar[kFirst]->loadedFrom, "cy@alpha");
    const int loads = contacts[kFirst]->loads;
    main->onShowOptions = [](TfmMain&) {};
    C<MenuItem>("miToolOption")->onClick();
    EXPECT_EQ(contacts[kFirst]->loads, loads);
}

// A side that is not set up is not loaded (said once); Sync All leaves its
// data types out and says why in one line, instead of reporting errors.
TEST_F(PairWindow, SyncAllLeavesOutTheTypesOfASideThatIsNotSetUpAndSaysWhy) {
    tweak = [this](PairSpec& s) {
        s.side[kFirst].shouldLoad = [this](DataType) { return !login[kFirst].empty(); };
        s.side[kFirst].notLoadedOnce = "Alpha is not set up.";
    };
    login[kFirst].clear();
    Start();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Alpha is not set up."});
    Press("btnSyncAll");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Synchronization completed successfully. \r\n\tAlpha is not set up, so its data was not synchronized.");
    EXPECT_EQ(messages.messages[0].caption, "Information");
    EXPECT_EQ(contacts[kFirst]->submits + contacts[kSecond]->submits + calendar[kFirst]->submits +
                  calendar[kSecond]->submits,
              0);
    messages.messages.clear();

    // Once the login is given, Alpha is loaded and Sync All runs both types.
    main->onShowOptions = [this](TfmMain&) { login[kFirst] = "ann@alpha"; };
    C<MenuItem>("miToolOption")->onClick();
    EXPECT_TRUE(main->Core().Loaded(kContacts, kFirst));
    EXPECT_TRUE(main->Core().Loaded(kCalendar, kFirst));
    Press("btnSyncAll");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Synchronization completed successfully. \r\n\t2 contacts\r\n\t1 calendar"});
}

}  // namespace
