// The demo data, built into a temporary folder and read back through the
// real connectors of all five managers: the Palm Desktop facades, the
// Outlook object-model utilities over the stand-in automation server (and the
// MAPI connectors with the stand-in agents), and the Google, ACT! and Lotus
// Notes connectors with their agents. Every pair of managers compares as the
// demo counts it: records the same, in conflict and new on each side.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/ACT/ACTDatabase.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/forms/core/Settings.h"
#include "common/forms/sides/InstallPaths.h"
#include "common/lotus/LNInstall.h"
#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "common/misc/Base64.h"
#include "common/misc/WinUtil.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "demo/DemoSettings.h"
#include "platform/notes/notesid.h"
#include "platform/palm/userdata.h"
#include "platform/win/env.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/userprotect.h"
#include "standins/act/ActStore.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/demo/DemoSides.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/support/BuiltDemo.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using qb::demo::DemoCounts;
using qb::demo::DemoLayout;
using qb::demo::DemoRecords;
using qb::demo::DemoType;
using qb::demo::Manager;
using qb::test::Classify;
using qb::test::ExpectCounts;

const char* const kTypeNames[qb::demo::kDemoTypes] = {"contacts", "calendar", "tasks", "notes"};

SYSTEMTIME Date(int y, int m, int d) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    return st;
}

SYSTEMTIME Today() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return Date(st.wYear, st.wMonth, st.wDay);
}

std::string PairName(const qb::demo::DemoProgram& p) {
    return std::string(p.program) + " (" + qb::demo::ManagerName(p.first) + " / " + qb::demo::ManagerName(p.second) +
           ")";
}

// A demo, its records, and the process pointed at it.
class DemoFixture : public ::testing::Test {
protected:
    void TearDown() override {
        m_env.clear();
        PmAddrInfo::ResetAddrGeneration();
        CxAgentDataReader::SetAgentFolder(nullptr);
    }

    // Points the process at a demo: its registry and stores, the key of its
    // settings' passwords, the agents that read it.
    void PointAt(const std::string& folder, const std::string& keyFile, const SYSTEMTIME& day) {
        m_env.clear();
        m_layout = std::make_unique<DemoLayout>(folder);
        m_records = std::make_unique<DemoRecords>(qb::demo::MakeDemoRecords(day));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_USER_KEY_FILE", keyFile));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_REGISTRY_FILE", m_layout->registryFile));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_LOCAL_APPDATA", m_layout->localAppData));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_OUTLOOK_STORE", m_layout->outlookStore));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_GOOGLE_STORE", m_layout->googleStore));
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        PmAddrInfo::ResetAddrGeneration();
    }

    // Builds the demo for a day into a sub-folder and points the process at
    // it.
    void Build(const SYSTEMTIME& day, const std::string& name) {
        const std::string folder = m_dir.File(name), key = m_dir.File("keys/user.key");
        qb::test::ScopedEnv sealWith("QB_USER_KEY_FILE", key);
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        std::string error;
        ASSERT_TRUE(qb::demo::BuildDemo(folder, day, &error)) << error;
        PointAt(folder, key, day);
    }

    // Every manager of the demo, loaded through its connectors.
    std::unique_ptr<qb::test::DemoManagers> LoadAll() {
        auto m = std::make_unique<qb::test::DemoManagers>(*m_layout, m_dir.Folder());
        EXPECT_TRUE(m->Loaded()) << m->errors;
        return m;
    }

    // Each program's pair, of each data type both its managers hold,
    // compares as counted.
    void ExpectEveryPairComparesAsCounted(qb::test::DemoManagers& m) {
        for (const qb::demo::DemoProgram& p : qb::demo::DemoPrograms()) {
            for (int t = 0; t < qb::demo::kDemoTypes; ++t) {
                const auto type = static_cast<DemoType>(t);
                if (!qb::demo::Holds(p.first, type) || !qb::demo::Holds(p.second, type)) continue;
                ExpectCounts(m.Compare(p.first, p.second, type), qb::demo::PairCounts(p.first, p.second, type),
                             PairName(p) + " " + kTypeNames[t]);
            }
        }
    }

    qb::test::TempDir m_dir;
    std::unique_ptr<DemoLayout> m_layout;
    std::unique_ptr<DemoRecords> m_records;
    std::vector<std::unique_ptr<qb::test::ScopedEnv>> m_env;
};

// The demo built for today once for the suite; the tests only read it.
class DemoData : public DemoFixture {
protected:
    static void SetUpTestSuite() { qb::test::SuiteDemo::Build(QB_AGENT_DIR); }
    static void TearDownTestSuite() { qb::test::SuiteDemo::Drop(); }

    void SetUp() override {
        ASSERT_TRUE(qb::test::SuiteDemo::Ok());
        PointAt(qb::test::SuiteDemo::Demo().Folder(), qb::test::SuiteDemo::Demo().KeyFile(), Today());
    }
};

// What needs no demo built.
using DemoPlan = DemoFixture;

// The demo built for the day of the parameter (year, month, day; 0: today).
using DayParam = std::array<int, 3>;
class DemoDays : public DemoFixture, public ::testing::WithParamInterface<DayParam> {
protected:
    SYSTEMTIME Day() const {
        const auto [y, m, d] = GetParam();
        return y ? Date(y, m, d) : Today();
    }
};

// What the counts promise, before anything is written: every program's pair
// has, of each data type both managers hold, records the same, in conflict
// and new on either side, and the counts agree with what each manager holds.
TEST_F(DemoPlan, EveryPairHasSameConflictingAndNewRecordsOfEveryTypeBothHold) {
    const DemoRecords r = qb::demo::MakeDemoRecords(Today());
    const size_t held[qb::demo::kDemoTypes][qb::demo::kManagers] = {
        {r.contacts.Of(qb::demo::kPalmDesktop).size(), r.contacts.Of(qb::demo::kOutlook).size(),
         r.contacts.Of(qb::demo::kGoogle).size(), r.contacts.Of(qb::demo::kACT).size(),
         r.contacts.Of(qb::demo::kLotusNotes).size()},
        {r.events.Of(qb::demo::kPalmDesktop).size(), r.events.Of(qb::demo::kOutlook).size(),
         r.events.Of(qb::demo::kGoogle).size(), r.events.Of(qb::demo::kACT).size(),
         r.events.Of(qb::demo::kLotusNotes).size()},
        {r.tasks.Of(qb::demo::kPalmDesktop).size(), r.tasks.Of(qb::demo::kOutlook).size(),
         r.tasks.Of(qb::demo::kGoogle).size(), r.tasks.Of(qb::demo::kACT).size() + qb::demo::kDemoOpportunities,
         r.tasks.Of(qb::demo::kLotusNotes).size()},
        {r.notes.Of(qb::demo::kPalmDesktop).size(), r.notes.Of(qb::demo::kOutlook).size(),
         r.notes.Of(qb::demo::kGoogle).size(), r.notes.Of(qb::demo::kACT).size(),
         r.notes.Of(qb::demo::kLotusNotes).size()},
    };
    ASSERT_EQ(qb::demo::DemoPrograms().size(), 10u);
    std::set<std::pair<int, int>> pairs;
    for (const qb::demo::DemoProgram& p : qb::demo::DemoPrograms()) {
        pairs.insert({std::min(p.first, p.second), std::max(p.first, p.second)});
        for (int t = 0; t < qb::demo::kDemoTypes; ++t) {
            const auto type = static_cast<DemoType>(t);
            SCOPED_TRACE(PairName(p) + " " + kTypeNames[t]);
            const DemoCounts c = qb::demo::PairCounts(p.first, p.second, type);
            if (!qb::demo::Holds(p.first, type) || !qb::demo::Holds(p.second, type)) {
                EXPECT_EQ(c, DemoCounts{});
                continue;
            }
            EXPECT_GT(c.same, 0);
            EXPECT_GT(c.conflict, 0);
            EXPECT_GT(c.newFirst, 0);
            EXPECT_GT(c.newSecond, 0);
            EXPECT_EQ(static_cast<size_t>(c.OnSide(0)), held[t][p.first]);
            EXPECT_EQ(static_cast<size_t>(c.OnSide(1)), held[t][p.second]);
            // The other way round, the sides swap.
            EXPECT_EQ(qb::demo::PairCounts(p.second, p.first, type),
                      (DemoCounts{c.same, c.conflict, c.newSecond, c.newFirst}));
        }
    }
    EXPECT_EQ(pairs.size(), 10u);  // every pair of the five managers once
    // Google has contacts and a calendar only.
    EXPECT_EQ(held[qb::demo::kDemoTasks][qb::demo::kGoogle] + held[qb::demo::kDemoNotes][qb::demo::kGoogle], 0u);
}

// The managers' stores read back through their connectors: today, and days
// whose neighbourhood has a leap day, a change of daylight saving time and a
// change of year.
TEST_P(DemoDays, EveryPairComparesAsCountedThroughTheConnectors) {
    Build(Day(), "demo");
    if (HasFatalFailure()) return;
    auto managers = LoadAll();
    ASSERT_TRUE(managers->Loaded());
    ASSERT_EQ(managers->palm.addr.GetLoadedGeneration(), 3);  // Palm Desktop 6 databases
    ExpectEveryPairComparesAsCounted(*managers);
}

INSTANTIATE_TEST_SUITE_P(Days, DemoDays,
                         ::testing::Values(DayParam{0, 0, 0}, DayParam{2024, 2, 27}, DayParam{2025, 3, 27},
                                           DayParam{2025, 10, 24}, DayParam{2025, 12, 30}),
                         [](const auto& info) {
                             const auto& d = info.param;
                             return d[0] ? std::to_string(d[0]) + "_" + std::to_string(d[1]) + "_" +
                                               std::to_string(d[2])
                                         : std::string("Today");
                         });

TEST_F(DemoData, MapiConnectorsSeeTheSameOutlookSide) {
    qb::test::PalmSide palm;
    ASSERT_TRUE(palm.loaded);
    auto configure = [&](auto& conn) {
        conn.SetTempFilePath(m_dir.Folder().c_str());
        conn.SetDebugPath(m_dir.Folder().c_str());
        EXPECT_TRUE(conn.LoadAll() && !conn.HasError()) << conn.GetLastErrorMsg();
    };
    CxMAPIAddrUtil addr;
    CxMAPIDateUtil date;
    CxMAPITaskUtil task;
    CxMAPINoteUtil note;
    configure(addr);
    configure(date);
    configure(task);
    configure(note);
    auto want = [](DemoType t) { return qb::demo::PairCounts(qb::demo::kPalmDesktop, qb::demo::kOutlook, t); };
    ExpectCounts(Classify(*palm.addr.GetCommMgr(), *addr.GetDataMgr()), want(qb::demo::kDemoContacts), "contacts");
    ExpectCounts(Classify(*palm.date.GetCommMgr(), *date.GetDataMgr()), want(qb::demo::kDemoCalendar), "events");
    ExpectCounts(Classify(*palm.todo.GetCommMgr(), *task.GetDataMgr()), want(qb::demo::kDemoTasks), "tasks");
    ExpectCounts(Classify(*palm.memo.GetCommMgr(), *note.GetDataMgr()), want(qb::demo::kDemoNotes), "notes");
}

// The parts of a repeat rule that mean something for its type (Palm Desktop
// gives weekly rules a week of the month of 1).
bool SameRule(const tagCommRepeatInfo& a, const tagCommRepeatInfo& b) {
    if (a.nType != b.nType || a.nInterval != b.nInterval) return false;
    switch (a.nType) {
        case kRepeatWeekly: return a.nWeekDays == b.nWeekDays;
        case kRepeatMonthlyByWeekday: return a.nWeekDays == b.nWeekDays && a.nWeekOfMonth == b.nWeekOfMonth;
        case kRepeatMonthlyByDate: return a.nDayOfMonth == b.nDayOfMonth;
        case kRepeatYearlyByDate: return a.nDayOfMonth == b.nDayOfMonth && a.nMonth == b.nMonth;
        default: return true;
    }
}

// Every manager's calendar has repeating, all-day and (where the manager
// keeps the mark) private events, all shown around the day; an event found
// in two managers repeats the same way in both.
TEST_F(DemoData, EveryCalendarRepeatsAlikeAndFallsAroundTheDay) {
    const SYSTEMTIME day = Today();
    auto managers = LoadAll();
    ASSERT_TRUE(managers->Loaded());
    for (int m = 0; m < qb::demo::kManagers; ++m) {
        const auto manager = static_cast<Manager>(m);
        SCOPED_TRACE(qb::demo::ManagerName(manager));
        CommDateMgr& events = *managers->Events(manager);
        std::set<int32_t> rules;
        int allDay = 0, priv = 0;
        for (tagCommDateRec* r = events.GetFirstRec(); r; r = events.GetNextRec()) {
            SCOPED_TRACE(r->szDescription);
            rules.insert(r->Repeat.nType);
            allDay += r->nAllDay != 0;
            priv += r->nPrivate != 0;
            // Every event shows in the calendar between a week before and a
            // month after the day.
            bool shown = false;
            for (int offset = -7; offset <= 31 && !shown; ++offset) {
                double v = 0;
                SystemTimeToVariantTime(&day, &v);
                SYSTEMTIME d{};
                VariantTimeToSystemTime(v + offset, &d);
                shown = CommDateMgr::OccursOnDate(r, &d);
            }
            EXPECT_TRUE(shown);
        }
        EXPECT_TRUE(rules.count(kRepeatNone));
        EXPECT_TRUE(rules.count(kRepeatWeekly));
        EXPECT_TRUE(rules.count(kRepeatMonthlyByDate));
        EXPECT_TRUE(rules.count(kRepeatYearlyByDate));
        EXPECT_GT(allDay, 0);
        // Outlook's and Google's events have no private mark here, and the
        // Notes calendar loader does not read the mark it writes.
        if (manager == qb::demo::kPalmDesktop || manager == qb::demo::kACT) {
            EXPECT_GT(priv, 0);
        }
        for (int o = m + 1; o < qb::demo::kManagers; ++o) {
            const auto other = static_cast<Manager>(o);
            SCOPED_TRACE(std::string("with ") + qb::demo::ManagerName(other));
            Classify(events, *managers->Events(other));
            for (tagCommDateRec* r = events.GetFirstRec(); r; r = events.GetNextRec()) {
                if (r->pPartner) {
                    EXPECT_TRUE(SameRule(r->Repeat, r->pPartner->Repeat)) << r->szDescription;
                }
            }
        }
    }
}

// Tasks keep their private mark where the manager has one.
TEST_F(DemoData, PrivateTasksStayPrivate) {
    auto managers = LoadAll();
    ASSERT_TRUE(managers->Loaded());
    for (Manager m : {qb::demo::kPalmDesktop, qb::demo::kOutlook, qb::demo::kACT, qb::demo::kLotusNotes}) {
        std::set<std::string> marked, want;
        CommTaskMgr& tasks = *managers->Tasks(m);
        for (tagCommTaskRec* r = tasks.GetFirstRec(); r; r = tasks.GetNextRec())
            if (r->bPrivate) marked.insert(r->szSubject);
        for (const tagCommTaskRec& r : m_records->tasks.Of(m))
            if (r.bPrivate) want.insert(r.szSubject);
        EXPECT_FALSE(want.empty()) << qb::demo::ManagerName(m);
        EXPECT_EQ(marked, want) << qb::demo::ManagerName(m);
    }
}

TEST_F(DemoData, InstallationsAreFoundAndTextStaysAnsi) {
    {
        qb::test::PalmSide palm;
        ASSERT_TRUE(palm.loaded);
        EXPECT_EQ(GetPalmDesktopVersion(), 60202);
        char name[64] = "";
        uint16_t size = sizeof name;
        ASSERT_EQ(CallUmGetUserName(palm.user, name, &size), 0);
        EXPECT_STREQ(name, "Alex Morgan");
        // Texts in records are Windows-1252: "Jürgen Müller" on the Palm side ...
        bool found = false;
        CommAddrMgr& mgr = *palm.addr.GetCommMgr();
        for (tagCommAddrRec* r = mgr.GetFirstRec(); r; r = mgr.GetNextRec())
            found = found || (std::strcmp(r->szFirstName, "J\xFCrgen") == 0 && std::strcmp(r->szLastName, "M\xFCller") == 0);
        EXPECT_TRUE(found);
    }
    char version[64] = "";
    ASSERT_TRUE(GetOutlookVersion(version, sizeof version));
    EXPECT_STREQ(version, "16.0.4266.1001");
    // ... and UTF-8 in the stand-in Outlook store.
    qb::standin::OutlookStore store;
    ASSERT_TRUE(store.Open(m_layout->outlookStore));
    bool found = false;
    for (const auto& item : store.Items(store.DefaultFolder(qb::standin::OlFolder::Contacts)))
        found = found || (item.Text("FirstName") == "J\xC3\xBCrgen" && item.Text("LastName") == "M\xC3\xBCller");
    EXPECT_TRUE(found);

    // Lotus Notes: the program and data folders and the version, as the
    // wizards find them.
    char folder[MAX_PATH] = "";
    ASSERT_TRUE(GetNotesPath(folder, sizeof folder));
    EXPECT_EQ(std::string(folder), m_layout->notesProgram);
    ASSERT_TRUE(GetNotesDataDir(folder, sizeof folder));
    EXPECT_EQ(std::string(folder), m_layout->notesData + "/");
    ASSERT_TRUE(GetNotesVersion(version, sizeof version));
    EXPECT_STREQ(version, qb::demo::kDemoNotesVersion);
    qb::notes::IdFile id;
    ASSERT_EQ(qb::notes::ReadIdFile(m_layout->notesIdFile, &id), LNSTATUS_OK);
    EXPECT_EQ(id.user, qb::demo::kDemoNotesUser);
    EXPECT_TRUE(qb::notes::VerifyIdPassword(id, qb::demo::kDemoNotesPassword));
    EXPECT_FALSE(qb::notes::VerifyIdPassword(id, "not the password"));
    // ACT!: the program file the install key names, with its version.
    char path[MAX_PATH] = "";
    ASSERT_TRUE(GetACTExePath(path, sizeof path));
    EXPECT_EQ(std::string(path), m_layout->actProgram);
    ASSERT_TRUE(GetACTVersion(version, sizeof version));
    EXPECT_STREQ(version, qb::demo::kDemoACTVersion);
    // The programs' data folders are there.
    EXPECT_TRUE(qb::fs::DirectoryExists(m_layout->commonAppData));
    EXPECT_TRUE(qb::fs::DirectoryExists(m_layout->documents));
}

// Every default path a wizard offers is the one the demo's settings name:
// Notes lies where it goes by default.
TEST_F(DemoData, TheDefaultPathsAreTheDemosOwn) {
    using Lookup = bool (*)(char*, int);
    struct Case {
        const char* what;
        Lookup lookup;
        std::string want;
    } cases[] = {
        {"GetNotesExePath", GetNotesExePath, m_layout->notesProgram + "/Notes.exe"},
        {"GetNotesIDFilePath", GetNotesIDFilePath, m_layout->notesIdFile},
        {"GetDefaultNotesIDFile", GetDefaultNotesIDFile, m_layout->notesIdFile},
        {"GetNotesAddrBookPath", GetNotesAddrBookPath, m_layout->notesAddrBook},
        {"GetDefaultNotesAddrBook", GetDefaultNotesAddrBook, m_layout->notesAddrBook},
        {"GetNotesNotebookPath", GetNotesNotebookPath, m_layout->notesNotebook},
        {"GetOutlookExePath", GetOutlookExePath, m_layout->officeFolder + "/OUTLOOK.EXE"},
        {"GetACTExePath", GetACTExePath, m_layout->actProgram},
    };
    std::map<std::string, std::string> settings;
    for (const qb::demo::DemoSetting& s : qb::demo::DemoSettingsOf(*m_layout, "Quellbright_LN_ACT")) settings[s.key] = s.value;
    for (const Case& c : cases) {
        char path[MAX_PATH] = "";
        ASSERT_TRUE(c.lookup(path, sizeof path)) << c.what;
        EXPECT_EQ(std::string(path), c.want) << c.what;
        EXPECT_TRUE(qb::fs::FileExists(path)) << c.what;
    }
    EXPECT_EQ(settings["LNAppName"], m_layout->notesProgram + "/Notes.exe");
    EXPECT_EQ(settings["LNIDFile"], m_layout->notesIdFile);
    EXPECT_EQ(settings["LNAddrName"], m_layout->notesAddrBook);
    EXPECT_EQ(settings["LNNoteName"], m_layout->notesNotebook);
    EXPECT_EQ(settings["ACTAppName"], m_layout->actProgram);
}

TEST_F(DemoPlan, RefusesAFolderThatHoldsFiles) {
    std::string folder = m_dir.File("taken");
    ASSERT_TRUE(qb::fs::CreateDirectories(folder));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(folder + "/keep.txt", "mine"));
    std::string error;
    EXPECT_FALSE(qb::demo::BuildDemo(folder, Today(), &error));
    EXPECT_NE(error.find("not empty"), std::string::npos) << error;
    std::string kept;
    ASSERT_TRUE(qb::fs::ReadWholeFile(folder + "/keep.txt", &kept));
    EXPECT_EQ(kept, "mine");
    EXPECT_FALSE(qb::fs::FileExists(folder + "/registry.ini"));
}

TEST_F(DemoData, TheGoogleAccountHasTwoCalendarsAndAPassword) {
    // The account's own calendar comes first; the team calendar holds its
    // own events.
    auto login = [&](CxGDateUtil& conn, const char* calendar) {
        conn.SetTempFilePath(m_dir.Folder().c_str());
        conn.SetUserName(qb::demo::kDemoGoogleAccount);
        conn.SetPassword(qb::demo::kDemoGooglePassword);
        conn.SetCalendarID(calendar);
        return conn.LoadAll() && !conn.HasError();
    };
    CxGDateUtil own;
    ASSERT_TRUE(login(own, "")) << own.GetLastErrorMsg();
    EXPECT_EQ(own.GetDataMgr()->GetRecCount(), m_records->events.Of(qb::demo::kGoogle).size());
    std::vector<std::string> calendars;
    for (const tagCxGCalRec* c = own.GetFirstCalendar(); c; c = own.GetNextCalendar())
        calendars.push_back(std::string(c->szTitle) + " " + c->szCalendarID);
    EXPECT_EQ(calendars, (std::vector<std::string>{"alex.morgan@example.com alex.morgan@example.com",
                                                   std::string("Team ") + qb::demo::kDemoTeamCalendar}));
    CxGDateUtil team;
    ASSERT_TRUE(login(team, qb::demo::kDemoTeamCalendar)) << team.GetLastErrorMsg();
    std::vector<std::string> titles, want;
    for (tagCommDateRec* r = team.GetDataMgr()->GetFirstRec(); r; r = team.GetDataMgr()->GetNextRec())
        titles.push_back(r->szDescription);
    for (const tagCommDateRec& r : m_records->teamEvents) want.push_back(r.szDescription);
    EXPECT_EQ(titles, want);
    // Another password does not open the account.
    CxGAddrUtil wrong;
    wrong.SetTempFilePath(m_dir.Folder().c_str());
    wrong.SetUserName(qb::demo::kDemoGoogleAccount);
    wrong.SetPassword("not the password");
    EXPECT_FALSE(wrong.LoadAll() && !wrong.HasError());
    // The registry store says the .NET Framework 2.0 is there.
    EXPECT_TRUE(IsDotNet20Installed());
}

TEST_F(DemoData, TheACTDatabaseHoldsACTsRecordsAndAnOpportunity) {
    qb::standin::ActStore store;
    ASSERT_TRUE(store.OpenExisting(m_layout->actDatabase)) << store.LastError();
    EXPECT_EQ(store.CheckUser(qb::demo::kDemoACTUser, qb::demo::kDemoACTPassword), qb::demo::kDemoACTUser);
    EXPECT_EQ(store.CheckUser(qb::demo::kDemoACTUser, "not the password"), "");
    EXPECT_EQ(store.Contacts().size(), m_records->contacts.Of(qb::demo::kACT).size());
    EXPECT_EQ(store.ToDos().size(), m_records->tasks.Of(qb::demo::kACT).size());
    EXPECT_EQ(store.Notes().size(), m_records->notes.Of(qb::demo::kACT).size());
    EXPECT_EQ(store.Opportunities().size(), static_cast<size_t>(qb::demo::kDemoOpportunities));
    // It is the default ACT! database of the demo's documents folder.
    qb::test::ScopedEnv documents("QB_DOCUMENTS", m_layout->documents);
    char found[MAX_PATH] = "";
    ASSERT_TRUE(FindDefaultACTDatabase(found, sizeof found));
    EXPECT_EQ(std::string(found), m_layout->actDatabase);
}

// The Notes agents load all four types from the demo's databases as the
// programs' settings name them; the mail database on the server admits the
// demo user's ID alone, and only with its password.
TEST_F(DemoData, TheNotesDatabasesLoadEveryTypeAndTheMailDatabaseAdmitsTheDemoUserAlone) {
    std::string errors;
    {
        qb::test::NotesSide notes(*m_layout, m_dir.Folder(), &errors);
        ASSERT_TRUE(notes.loaded) << errors;
        EXPECT_EQ(notes.addr.GetRecCount(), m_records->contacts.Of(qb::demo::kLotusNotes).size());
        EXPECT_EQ(notes.date.GetRecCount(), m_records->events.Of(qb::demo::kLotusNotes).size());
        EXPECT_EQ(notes.task.GetRecCount(), m_records->tasks.Of(qb::demo::kLotusNotes).size());
        EXPECT_EQ(notes.note.GetRecCount(), m_records->notes.Of(qb::demo::kLotusNotes).size());
    }
    // Another user of the domain, with an ID file of their own, and the demo
    // user with a wrong password: the mail database refuses both (its
    // calendar and tasks do not load); the local databases know no access
    // list.
    std::string other = m_dir.File("other.id"), why;
    ASSERT_TRUE(qb::notes::WriteIdFile(other, "Sam Taylor/Quellbright", "sams-password", &why)) << why;
    struct Case {
        const char* what;
        std::string idFile;
        const char* password;
    } cases[] = {{"another user", other, "sams-password"}, {"a wrong password", "", "not the password"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string refused;
        qb::test::NotesSide notes(*m_layout, m_dir.Folder(), &refused, c.idFile, c.password);
        EXPECT_FALSE(notes.loaded);
        EXPECT_EQ(notes.date.GetRecCount(), 0u);
        EXPECT_EQ(notes.task.GetRecCount(), 0u);
        EXPECT_NE(refused.find("Lotus Notes calendar: "), std::string::npos) << refused;
        EXPECT_NE(refused.find("Lotus Notes tasks: "), std::string::npos) << refused;
        EXPECT_EQ(refused.find("Lotus Notes contacts: "), std::string::npos) << refused;
        EXPECT_EQ(notes.addr.GetRecCount(), m_records->contacts.Of(qb::demo::kLotusNotes).size());
    }
}

// Each program finds its logins and databases in its settings, the
// passwords sealed for the user: never in the clear, and not opened by
// another user's key.
TEST_F(DemoData, EveryProgramsSettingsHoldTheDemoLoginsWithThePasswordsSealed) {
    std::map<std::string, std::string> passwords = {{"LNPassword", qb::demo::kDemoNotesPassword},
                                                    {"ACTPassword", qb::demo::kDemoACTPassword},
                                                    {"GGPassword", qb::demo::kDemoGooglePassword}};
    int sections = 0;
    for (const qb::demo::DemoProgram& p : qb::demo::DemoPrograms()) {
        SCOPED_TRACE(p.program);
        const std::string file = qb::fs::Join(m_layout->commonAppData, std::string("torvane/") + p.section + "/torvane.ini");
        const std::vector<qb::demo::DemoSetting> settings = qb::demo::DemoSettingsOf(*m_layout, p.section);
        if (settings.empty()) {
            EXPECT_FALSE(qb::fs::FileExists(file));
            continue;
        }
        ++sections;
        std::string text;
        ASSERT_TRUE(qb::fs::ReadWholeFile(file, &text));
        EXPECT_EQ(qb::profile::SectionsText(text), std::vector<std::string>{p.section});
        for (const qb::demo::DemoSetting& s : settings) {
            std::string value;
            ASSERT_TRUE(qb::profile::ReadText(text, p.section, s.key, &value)) << s.key;
            if (!s.secret) {
                EXPECT_EQ(value, s.value) << s.key;
                continue;
            }
            ASSERT_TRUE(passwords.count(s.key)) << s.key;
            EXPECT_EQ(s.value, passwords[s.key]);
            EXPECT_EQ(qb::core::DecodeSecret(value, 64), s.value) << s.key;
            std::string bytes;
            ASSERT_TRUE(Base64DecodeText(value, &bytes));
            EXPECT_TRUE(qb::protect::HasProtectedMark(bytes)) << s.key;
        }
        EXPECT_EQ(text.find("demo-password"), std::string::npos);
        EXPECT_EQ(text.find(Base64EncodeText("demo-password")), std::string::npos);
    }
    EXPECT_EQ(sections, 9);
    // Another user's key opens none of them.
    qb::test::ScopedEnv otherKey("QB_USER_KEY_FILE", m_dir.File("other/user.key"));
    std::string value;
    ASSERT_TRUE(qb::profile::Read(
        qb::fs::Join(m_layout->commonAppData, "torvane/Quellbright_LN_ACT/torvane.ini"), "Quellbright_LN_ACT",
        "LNPassword", &value));
    EXPECT_EQ(qb::core::DecodeSecret(value, 64), "");
}

// The README's table of what each pair's demo shows is what the demo holds.
TEST_F(DemoPlan, TheReadmeTableIsWhatEachPairShows) {
    std::string readme;
    ASSERT_TRUE(qb::fs::ReadWholeFile(qb::env::Get("QB_TEST_SOURCE_DIR") + "/README.md", &readme));
    std::map<std::string, qb::demo::DemoProgram> programs;
    for (const qb::demo::DemoProgram& p : qb::demo::DemoPrograms()) programs[p.program] = p;
    std::map<std::string, Manager> managers;
    for (int m = 0; m < qb::demo::kManagers; ++m) managers[qb::demo::ManagerName(static_cast<Manager>(m))] = static_cast<Manager>(m);
    // Rows "| `QBOLPD` | Palm Desktop / Outlook | 7 / 3 / 3 / 3 | ... |".
    std::set<std::string> seen;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `QB", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) {
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? std::string() : cell.substr(a, b - a + 1));
        }
        ASSERT_EQ(cells.size(), 6u) << line;
        const std::string program = cells[0].substr(1, cells[0].size() - 2);
        SCOPED_TRACE(program);
        ASSERT_TRUE(programs.count(program));
        seen.insert(program);
        const qb::demo::DemoProgram& p = programs[program];
        const size_t slash = cells[1].find(" / ");
        ASSERT_NE(slash, std::string::npos);
        EXPECT_EQ(managers.at(cells[1].substr(0, slash)), p.first);
        EXPECT_EQ(managers.at(cells[1].substr(slash + 3)), p.second);
        for (int t = 0; t < qb::demo::kDemoTypes; ++t) {
            const DemoCounts c = qb::demo::PairCounts(p.first, p.second, static_cast<DemoType>(t));
            const std::string want = c == DemoCounts{} ? "-"
                                                       : std::to_string(c.same) + " / " + std::to_string(c.conflict) +
                                                             " / " + std::to_string(c.newFirst) + " / " +
                                                             std::to_string(c.newSecond);
            EXPECT_EQ(cells[2 + t], want) << kTypeNames[t];
        }
    }
    EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
