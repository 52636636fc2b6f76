// The demo data, built into a temporary folder and read back through the
// real connectors: the Palm Desktop facades, the Outlook object-model
// utilities over the stand-in automation server and the MAPI connectors with
// the stand-in agents. Each data type compares as the demo intends: records
// that are the same, in conflict and new on each side.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/misc/Base64.h"
#include "common/misc/WinUtil.h"
#include "common/outlook/OlAddr.h"
#include "common/outlook/OlDate.h"
#include "common/outlook/OlNote.h"
#include "common/outlook/OlTask.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "platform/com/activation.h"
#include "platform/palm/userdata.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/demo/DemoSides.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using qb::demo::DemoCounts;
using qb::demo::DemoLayout;
using qb::demo::DemoRecords;
using qb::test::Classify;
using qb::test::ExpectCounts;
using qb::test::PalmSide;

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

std::string Text(const SYSTEMTIME& st) {
    return std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay);
}

class DemoData : public ::testing::Test {
protected:
    void TearDown() override {
        m_env.clear();
        PmAddrInfo::ResetAddrGeneration();
        CxAgentDataReader::SetAgentFolder(nullptr);
    }

    // Builds the demo for a day into a sub-folder and points the process at it.
    void Build(const SYSTEMTIME& day, const std::string& name = "demo") {
        m_env.clear();
        m_layout = std::make_unique<DemoLayout>(m_dir.File(name));
        std::string error;
        // The Google records are written through the stand-in agents.
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        ASSERT_TRUE(qb::demo::BuildDemo(m_layout->root, day, &error)) << error;
        m_records = std::make_unique<DemoRecords>(qb::demo::MakeDemoRecords(day));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_REGISTRY_FILE", m_layout->registryFile));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_OUTLOOK_STORE", m_layout->outlookStore));
        m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_GOOGLE_STORE", m_layout->googleStore));
        PmAddrInfo::ResetAddrGeneration();
    }

    // The four types, Palm Desktop against the Outlook object model.
    void ExpectObjectModelSideComparesAsIntended() {
        PalmSide palm;
        ASSERT_TRUE(palm.loaded);
        ASSERT_EQ(palm.addr.GetLoadedGeneration(), 3);  // Palm Desktop 6 databases
        qb::test::OutlookSide outlook;
        ASSERT_TRUE(outlook.loaded);
        ExpectCounts(Classify(*palm.addr.GetCommMgr(), *outlook.addr.GetDataMgr()), m_records->contacts.counts,
                     "contacts");
        ExpectCounts(Classify(*palm.date.GetCommMgr(), *outlook.date.GetDataMgr()), m_records->events.counts, "events");
        ExpectCounts(Classify(*palm.todo.GetCommMgr(), *outlook.task.GetDataMgr()), m_records->tasks.counts, "tasks");
        ExpectCounts(Classify(*palm.memo.GetCommMgr(), *outlook.note.GetDataMgr()), m_records->notes.counts, "notes");
    }

    qb::test::TempDir m_dir;
    std::unique_ptr<DemoLayout> m_layout;
    std::unique_ptr<DemoRecords> m_records;
    std::vector<std::unique_ptr<qb::test::ScopedEnv>> m_env;
};

TEST_F(DemoData, EveryTypeHasSameConflictingAndNewRecordsOnEachSide) {
    DemoRecords r = qb::demo::MakeDemoRecords(Today());
    struct Case {
        const char* what;
        DemoCounts counts;
        size_t palm, outlook;
        int fewest, most;  // records per side
    } cases[] = {
        {"contacts", r.contacts.counts, r.contacts.side[0].size(), r.contacts.side[1].size(), 10, 15},
        {"events", r.events.counts, r.events.side[0].size(), r.events.side[1].size(), 10, 10},
        {"tasks", r.tasks.counts, r.tasks.side[0].size(), r.tasks.side[1].size(), 6, 6},
        {"notes", r.notes.counts, r.notes.side[0].size(), r.notes.side[1].size(), 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(c.counts.same, 0);
        EXPECT_GT(c.counts.conflict, 0);
        EXPECT_GT(c.counts.newPalm, 0);
        EXPECT_GT(c.counts.newOutlook, 0);
        EXPECT_EQ(c.palm, static_cast<size_t>(c.counts.PerSide(qb::demo::kPalmSide)));
        EXPECT_EQ(c.outlook, static_cast<size_t>(c.counts.PerSide(qb::demo::kOutlookSide)));
        for (size_t n : {c.palm, c.outlook}) {
            EXPECT_GE(n, static_cast<size_t>(c.fewest));
            EXPECT_LE(n, static_cast<size_t>(c.most));
        }
    }
}

TEST_F(DemoData, PalmDesktopAndOutlookObjectModelCompareAsIntended) {
    // Today, and days whose neighbourhood has a leap day, a change of
    // daylight saving time and a change of year.
    for (SYSTEMTIME day : {Today(), Date(2024, 2, 27), Date(2025, 3, 27), Date(2025, 10, 24), Date(2025, 12, 30)}) {
        SCOPED_TRACE(Text(day));
        Build(day, "demo-" + Text(day));
        if (HasFatalFailure()) return;
        ExpectObjectModelSideComparesAsIntended();
        if (HasFatalFailure()) return;
    }
}

TEST_F(DemoData, MapiConnectorsSeeTheSameOutlookSide) {
    Build(Today());
    PalmSide palm;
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
    ExpectCounts(Classify(*palm.addr.GetCommMgr(), *addr.GetDataMgr()), m_records->contacts.counts, "contacts");
    ExpectCounts(Classify(*palm.date.GetCommMgr(), *date.GetDataMgr()), m_records->events.counts, "events");
    ExpectCounts(Classify(*palm.todo.GetCommMgr(), *task.GetDataMgr()), m_records->tasks.counts, "tasks");
    ExpectCounts(Classify(*palm.memo.GetCommMgr(), *note.GetDataMgr()), m_records->notes.counts, "notes");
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

TEST_F(DemoData, EventsRepeatAlikeOnBothSidesAndFallAroundTheDay) {
    const SYSTEMTIME day = Today();
    Build(day);
    PalmSide palm;
    ASSERT_TRUE(palm.loaded);
    qb::test::OutlookSide outlook;
    ASSERT_TRUE(outlook.loaded);
    CommDateMgr& pm = *palm.date.GetCommMgr();
    CommDateMgr& om = *outlook.date.GetDataMgr();
    Classify(pm, om);
    std::set<int32_t> rules[2];
    CommDateMgr* sides[2] = {&pm, &om};
    for (int s = 0; s < 2; ++s) {
        for (tagCommDateRec* r = sides[s]->GetFirstRec(); r; r = sides[s]->GetNextRec()) {
            SCOPED_TRACE(r->szDescription);
            rules[s].insert(r->Repeat.nType);
            // A matched event repeats the same way on the other side.
            if (r->pPartner) {
                EXPECT_TRUE(SameRule(r->Repeat, r->pPartner->Repeat));
            }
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
    }
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s == 0 ? "Palm Desktop" : "Outlook");
        EXPECT_TRUE(rules[s].count(kRepeatNone));
        EXPECT_TRUE(rules[s].count(kRepeatWeekly));
        EXPECT_TRUE(rules[s].count(kRepeatYearlyByDate));
    }
    EXPECT_TRUE(rules[0].count(kRepeatMonthlyByDate) && rules[0].count(kRepeatMonthlyByWeekday));
}

TEST_F(DemoData, InstallationIsFoundAndTextStaysAnsi) {
    Build(Today());
    {
        PalmSide palm;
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
    // The programs' data folders start empty.
    EXPECT_TRUE(qb::fs::DirectoryExists(m_layout->commonAppData));
    EXPECT_TRUE(qb::fs::DirectoryExists(m_layout->documents));
}

TEST_F(DemoData, RefusesAFolderThatHoldsFiles) {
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

TEST_F(DemoData, TheGoogleAccountHoldsWhatOutlookHolds) {
    Build(Today());
    PalmSide palm;
    ASSERT_TRUE(palm.loaded);
    CxGAddrUtil addr;
    addr.SetTempFilePath(m_dir.Folder().c_str());
    addr.SetUserName(qb::demo::kDemoGoogleAccount);
    addr.SetPassword(qb::demo::kDemoGooglePassword);
    ASSERT_TRUE(addr.LoadAll() && !addr.HasError()) << addr.GetLastErrorMsg();
    ExpectCounts(Classify(*palm.addr.GetCommMgr(), *addr.GetDataMgr()), m_records->contacts.counts, "contacts");
    // The account's own calendar comes first and holds what Outlook holds;
    // the team calendar holds its own events.
    auto login = [&](CxGDateUtil& conn, const char* calendar) {
        conn.SetTempFilePath(m_dir.Folder().c_str());
        conn.SetUserName(qb::demo::kDemoGoogleAccount);
        conn.SetPassword(qb::demo::kDemoGooglePassword);
        conn.SetCalendarID(calendar);
        return conn.LoadAll() && !conn.HasError();
    };
    CxGDateUtil own;
    ASSERT_TRUE(login(own, "")) << own.GetLastErrorMsg();
    ExpectCounts(Classify(*palm.date.GetCommMgr(), *own.GetDataMgr()), m_records->events.counts, "events");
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

}  // namespace
