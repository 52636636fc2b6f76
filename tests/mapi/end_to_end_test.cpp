#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "platform/win/strutil.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/support/AgentScript.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;
using qb::test::ScopedEnv;

class MapiEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        std::string text;
        ASSERT_TRUE(qb::fs::ReadWholeFile(QB_SEED_FIXTURE, &text));
        ASSERT_TRUE(m_store.Open(OutlookStore::DefaultPath()));
        std::string error;
        ASSERT_TRUE(SeedFromText(m_store, text, &error)) << error;
    }
    void TearDown() override { CxAgentDataReader::SetAgentFolder(nullptr); }

    template <class Conn>
    void Configure(Conn& conn) {
        conn.SetTempFilePath(m_dir.Folder().c_str());
        conn.SetDebugPath(m_dir.Folder().c_str());
    }
    // The contacts of the store by entry id.
    std::map<std::string, OlItem> Contacts() {
        std::map<std::string, OlItem> out;
        for (OlItem& item : m_store.Items(m_store.DefaultFolder(OlFolder::Contacts))) out[item.entryId] = item;
        return out;
    }

    qb::test::TempDir m_dir;
    ScopedEnv m_env{"QB_OUTLOOK_STORE", m_dir.File("Outlook.db")};
    OutlookStore m_store;
};

// Everything but the modification time.
bool SameItem(const OlItem& a, const OlItem& b) {
    if (a.props.size() != b.props.size()) return false;
    for (const auto& [name, value] : a.props) {
        if (name == "LastModificationTime") continue;
        auto it = b.props.find(name);
        if (it == b.props.end() || it->second.text != value.text || it->second.number != value.number ||
            it->second.date != value.date)
            return false;
    }
    return true;
}

TEST_F(MapiEndToEnd, ContactsLoadAddUpdateSubmitAndLoadAgain) {
    std::map<std::string, OlItem> before = Contacts();
    CxMAPIAddrUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll());
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    ASSERT_EQ(conn.GetRecCount(), 3u);

    // Update Bob Stone (position 2) and add Dora.
    tagCommAddrRec* bob = conn.GetDataMgr()->GetFirstRec();
    bob = conn.GetDataMgr()->GetNextRec();
    bob = conn.GetDataMgr()->GetNextRec();
    ASSERT_STREQ(bob->szLastName, "Stone");
    auto change = std::make_unique<tagCommAddrRec>();
    std::memcpy(change.get(), bob, sizeof *change);
    qb::CopyText(change->szCompany, "Stone & Sons");
    ASSERT_TRUE(conn.SyncRecord(change.get(), false));
    auto dora = std::make_unique<tagCommAddrRec>();
    std::memset(dora.get(), 0, sizeof *dora);
    qb::CopyText(dora->szFirstName, "Dora");
    qb::CopyText(dora->szLastName, "M\xFCller");
    qb::CopyText(dora->szEmail[0], "dora@example.com");
    ASSERT_TRUE(conn.SyncRecord(dora.get(), false));
    ASSERT_TRUE(conn.SubmitChanges());
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("MAPIAddrParam.dat")));

    std::map<std::string, OlItem> after = Contacts();
    ASSERT_EQ(after.size(), 4u);  // exactly one new item
    int added = 0, changed = 0, same = 0;
    for (const auto& [id, item] : after) {
        auto old = before.find(id);
        if (old == before.end()) {
            ++added;
            EXPECT_EQ(item.Text("LastName"), "M\xC3\xBCller");
        } else if (SameItem(old->second, item)) {
            ++same;
        } else {
            ++changed;
            EXPECT_EQ(item.Text("LastName"), "Stone");
            EXPECT_EQ(item.Text("CompanyName"), "Stone & Sons");
            EXPECT_EQ(item.Text("JobTitle"), "Mason");
            EXPECT_EQ(item.Int("Gender"), 2);
        }
    }
    EXPECT_EQ(added, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(same, 2);

    // A submit whose agent reports an error saves nothing and keeps the
    // change queued; the next submit sends it.
    auto ann = std::make_unique<tagCommAddrRec>();
    std::memcpy(ann.get(), conn.GetDataMgr()->GetFirstRec(), sizeof *ann);
    qb::CopyText(ann->szDepartment, "Sales");
    ASSERT_TRUE(conn.UpdateRecord(ann.get(), 0, false));
    {
        ScopedEnv errors("QB_MAPI_AGENT_ERRORS", "Outlook is busy");
        ASSERT_TRUE(conn.SubmitChanges());
        EXPECT_TRUE(conn.HasError());
        EXPECT_TRUE(conn.IsDirty());
        EXPECT_EQ(conn.GetRecAt(0)->nAction, 2);
        EXPECT_EQ(Contacts()["00000000AAAA000000000000000000000000000001"].Text("Department"), "");
    }
    // A later submit of the same connector does not add Dora again.
    ASSERT_TRUE(conn.SubmitChanges());
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    EXPECT_EQ(Contacts().size(), 4u);
    EXPECT_EQ(Contacts()["00000000AAAA000000000000000000000000000001"].Text("Department"), "Sales");

    // Loading again shows the new state.
    ASSERT_TRUE(conn.LoadAll());
    EXPECT_EQ(conn.GetRecCount(), 4u);
}

TEST_F(MapiEndToEnd, TheFirstSubmitRunsTheAgentAndAnUnchangedSecondDoesNot) {
    CxMAPIAddrUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll());
    int loadPid = CxMAPIAddrUtil::GetRunner().GetLastPid();
    ASSERT_TRUE(conn.SubmitChanges());  // dirty from construction: the agent runs
    int submitPid = CxMAPIAddrUtil::GetRunner().GetLastPid();
    EXPECT_NE(submitPid, loadPid);
    EXPECT_FALSE(conn.IsDirty());
    EXPECT_EQ(conn.GetOperation(), 2);
    ASSERT_TRUE(conn.SubmitChanges());
    EXPECT_EQ(CxMAPIAddrUtil::GetRunner().GetLastPid(), submitPid);
    EXPECT_EQ(Contacts().size(), 3u);
}

TEST_F(MapiEndToEnd, FailedRunsReportAndLoadNothing) {
    CxMAPIAddrUtil conn;
    Configure(conn);
    {
        ScopedEnv errors("QB_MAPI_AGENT_ERRORS", "Outlook is busy");
        EXPECT_TRUE(conn.LoadAll());
        EXPECT_TRUE(conn.HasError());
        EXPECT_STREQ(conn.GetLastErrorMsg(), "Outlook is busy");
        EXPECT_EQ(conn.GetRecCount(), 3u);
    }
    {
        ScopedEnv shortData("QB_MAPI_AGENT_SHORT_DATA", "1");
        EXPECT_FALSE(conn.LoadAll());
        EXPECT_EQ(conn.GetRecCount(), 0u);
        EXPECT_EQ(conn.GetDataMgr()->GetFirstRec(), nullptr);
    }
    {
        ScopedEnv noData("QB_MAPI_AGENT_NO_DATA", "1");
        EXPECT_FALSE(conn.LoadAll());  // the previous run's file is not taken
        EXPECT_EQ(conn.GetRecCount(), 0u);
    }
    {
        ScopedEnv delay("QB_MAPI_AGENT_DELAY_MS", "20000");
        CxMAPIAddrUtil::GetRunner().SetTimeout(300);
        EXPECT_FALSE(conn.LoadAll());
        CxMAPIAddrUtil::GetRunner().SetTimeout(CxMAPIDataReader::kTimeout);
        EXPECT_TRUE(conn.HasError());
        EXPECT_STREQ(conn.GetLastErrorMsg(), "The agent program Torvane.MapiAddrAgent.exe did not finish in 1 seconds.");
    }
    EXPECT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();  // the late agent is ended first
    EXPECT_EQ(conn.GetRecCount(), 3u);
    EXPECT_FALSE(conn.HasError());

    CxAgentDataReader::SetAgentFolder(m_dir.Path().c_str());  // no agents there
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_TRUE(conn.HasError());
    EXPECT_EQ(std::string(conn.GetLastErrorMsg()).rfind("CreateProcess Error: ", 0), 0u);
    // A submit whose agent did not run keeps its changes for the next one.
    EXPECT_TRUE(conn.SubmitChanges());
    EXPECT_TRUE(conn.IsDirty());
}

// An Outlook store the agent cannot open, damaged or missing: the load says
// which data file and why, reads nothing, and leaves the file as it was (a
// missing one is not made).
TEST_F(MapiEndToEnd, ADamagedOrMissingStoreIsNamedAndLeftAsItWas) {
    const std::string file = OutlookStore::DefaultPath();
    m_store.Close();
    struct Case {
        const char* name;
        bool present;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"damaged", true, std::string(4096, 'x'), "file is not a database"},
        {"missing", false, "", "there is no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::fs::RemoveFile(file);
        if (c.present) ASSERT_TRUE(qb::fs::WriteFileAtomic(file, c.bytes));
        CxMAPIAddrUtil conn;
        Configure(conn);
        conn.LoadAll();
        EXPECT_TRUE(conn.HasError());
        EXPECT_EQ(std::string(conn.GetLastErrorMsg()),
                  "The Outlook data file \"" + file + "\" cannot be opened: " + c.reason + ".");
        EXPECT_EQ(conn.GetRecCount(), 0u);
        std::string after;
        EXPECT_EQ(qb::fs::ReadWholeFile(file, &after), c.present);
        EXPECT_EQ(after, c.bytes);
    }
}

// Adds contacts of these first names to the connector, queued.
void AddContacts(CxMAPIAddrUtil& conn, std::initializer_list<const char*> names) {
    for (const char* first : names) {
        auto rec = std::make_unique<tagCommAddrRec>();
        std::memset(rec.get(), 0, sizeof *rec);
        qb::CopyText(rec->szFirstName, first);
        qb::CopyText(rec->szLastName, "Newman");
        ASSERT_TRUE(conn.AddRecord(rec.get(), false));
    }
}

// How many contacts of the store have that first name.
int CountNamed(const std::map<std::string, OlItem>& contacts, const std::string& first) {
    int n = 0;
    for (const auto& [id, item] : contacts) n += item.Text("FirstName") == first ? 1 : 0;
    return n;
}

// A submit whose agent was killed in its middle (it saved nothing) or that
// committed but did not end in time fails with what happened, and its
// records stay queued; sent again, each record makes one item: those that
// landed are found, not added twice. Records added twice on purpose still
// make two items.
TEST_F(MapiEndToEnd, AFailedSubmitKeepsItsRecordsAndTheNextSavesEachOnce) {
    struct Case {
        const char* name;
        const char* hook;
        const char* value;
        uint32_t timeout;
        const char* error;
        bool landed;            // the failed submit had committed
        const char* names[2];   // the first added once, the second twice
    } cases[] = {
        {"killed", "QB_MAPI_AGENT_KILL_AT", "2", CxMAPIDataReader::kTimeout,
         "The agent program Torvane.MapiAddrAgent.exe was ended by signal 9 (Killed) before it finished.", false,
         {"Eve", "Fay"}},
        // The time-out leaves a machine time to start the agent and commit
        // (a loaded one is given longer, below); it then waits far longer
        // than any of that.
        {"late", "QB_MAPI_AGENT_AFTER_COMMIT_MS", "600000", 5000,
         "The agent program Torvane.MapiAddrAgent.exe did not finish in 5 seconds.", true, {"Gus", "Hal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Contacts().size();
        CxMAPIAddrUtil conn;
        Configure(conn);
        ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
        ASSERT_EQ(conn.GetRecCount(), before);
        AddContacts(conn, {c.names[0], c.names[1], c.names[1]});
        auto submitFailing = [&](uint32_t timeout) {
            ScopedEnv hook(c.hook, c.value);
            CxMAPIAddrUtil::GetRunner().SetTimeout(timeout);
            CxMAPIAddrUtil::GetRunner().SetStopWait(200);
            conn.SubmitChanges();
            CxMAPIAddrUtil::GetRunner().SetTimeout(CxMAPIDataReader::kTimeout);
            CxMAPIAddrUtil::GetRunner().SetStopWait(CxMAPIDataReader::kStopWait);
        };
        submitFailing(c.timeout);
        EXPECT_TRUE(conn.HasError());
        EXPECT_STREQ(conn.GetLastErrorMsg(), c.error);
        // A loaded machine can reach the time-out before the agent commits:
        // nothing landed then, and the submit fails again the same way with
        // twice the time-out, until it lands.
        for (uint32_t ms = c.timeout * 2; c.landed && Contacts().size() == before && ms <= 80000; ms *= 2) {
            submitFailing(ms);
            EXPECT_TRUE(conn.HasError());
        }
        EXPECT_TRUE(conn.IsDirty());
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(conn.GetRecAt(static_cast<uint32_t>(before) + i)->nAction, 2) << i;
        EXPECT_EQ(Contacts().size(), before + (c.landed ? 3 : 0));

        ASSERT_TRUE(conn.SubmitChanges());
        EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
        EXPECT_FALSE(conn.IsDirty());
        std::map<std::string, OlItem> after = Contacts();
        EXPECT_EQ(after.size(), before + 3);
        EXPECT_EQ(CountNamed(after, c.names[0]), 1);
        EXPECT_EQ(CountNamed(after, c.names[1]), 2);
    }
}

// The data file holds every record of a store: it is owner-only while it
// exists, goes as soon as a load has read it or a submit's run has ended,
// and what a killed writer left half-written goes before the next run.
TEST_F(MapiEndToEnd, DataFilesAreOwnerOnlyAndGoOnceUsed) {
    CxMAPIAddrUtil conn;
    Configure(conn);
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string leftover = m_dir.File("MAPIAddr.dat.tmp." + std::to_string(child) + ".00000000deadbeef");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(leftover, "half the records"));
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    EXPECT_EQ(conn.GetRecCount(), 3u);
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("MAPIAddr.dat")));
    EXPECT_FALSE(qb::fs::FileExists(leftover));

    // The agent notes the mode of the file it was given, then runs.
    qb::test::TempDir agents;
    ASSERT_TRUE(qb::test::WriteScript(agents.File("Torvane.MapiAddrAgent.exe"),
                                      "stat -c %a \"$(dirname \"$1\")/MAPIAddr.dat\" > \"" + m_dir.File("mode.txt") +
                                          "\"\nexec \"" + std::string(QB_AGENT_DIR) +
                                          "/Torvane.MapiAddrAgent.exe\" \"$1\""));
    CxAgentDataReader::SetAgentFolder(agents.Path().c_str());
    AddContacts(conn, {"Eve"});
    ASSERT_TRUE(conn.SubmitChanges());
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    std::string mode;
    ASSERT_TRUE(qb::fs::ReadWholeFile(m_dir.File("mode.txt"), &mode));
    EXPECT_EQ(mode, "600\n");
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("MAPIAddr.dat")));
    EXPECT_EQ(Contacts().size(), 4u);
    // A failed run does not leave it either.
    AddContacts(conn, {"Fay"});
    {
        ScopedEnv kill("QB_MAPI_AGENT_KILL_AT", "1");
        conn.SubmitChanges();
    }
    EXPECT_TRUE(conn.HasError());
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("MAPIAddr.dat")));
}

TEST_F(MapiEndToEnd, ADataFileThatCannotBeWrittenSetsTheError) {
    CxMAPIAddrUtil conn;
    conn.SetTempFilePath(m_dir.File("missing/").c_str());
    EXPECT_FALSE(conn.SubmitChanges());
    EXPECT_TRUE(conn.HasError());
    EXPECT_TRUE(conn.IsDirty());
    conn.SetTempFilePath("");
    EXPECT_FALSE(conn.SubmitChanges());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "The work folder of the agent exchange is not set.");
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_TRUE(conn.HasError());
}

TEST_F(MapiEndToEnd, CalendarTasksAndNotesGoBothWays) {
    CxMAPIDateUtil dates;
    Configure(dates);
    ASSERT_TRUE(dates.LoadAll());
    ASSERT_EQ(dates.GetRecCount(), 2u);
    tagCommDateRec* dentist = dates.GetDataMgr()->GetFirstRec();
    EXPECT_STREQ(dentist->szDescription, "Dentist");
    EXPECT_EQ(dentist->stStart.wHour, 9);
    EXPECT_EQ(dentist->stStart.wMinute, 30);
    auto moved = std::make_unique<tagCommDateRec>();
    std::memcpy(moved.get(), dentist, sizeof *moved);
    qb::CopyText(moved->szLocation, "Side Street 9");
    moved->stEnd.wHour = 11;
    ASSERT_TRUE(dates.SyncRecord(moved.get(), false));
    ASSERT_TRUE(dates.SubmitChanges());
    EXPECT_FALSE(dates.HasError()) << dates.GetLastErrorMsg();
    OlItem item;
    ASSERT_TRUE(m_store.GetItem("00000000BBBB000000000000000000000000000001", &item));
    EXPECT_EQ(item.Text("Location"), "Side Street 9");
    EXPECT_EQ(item.Int("Duration"), 90);
    EXPECT_EQ(item.Int("ReminderMinutesBeforeStart"), 15);  // carried

    CxMAPITaskUtil tasks;
    Configure(tasks);
    ASSERT_TRUE(tasks.LoadAll());
    ASSERT_EQ(tasks.GetRecCount(), 2u);
    tagCommTaskRec* taxes = tasks.GetDataMgr()->GetFirstRec();
    EXPECT_STREQ(taxes->szSubject, "File taxes");
    EXPECT_EQ(taxes->nPriority, 1);
    EXPECT_EQ(taxes->nPercentComplete, 25);
    EXPECT_NE(taxes->tmDueDate, 0);
    auto newTask = std::make_unique<tagCommTaskRec>();
    std::memset(newTask.get(), 0, sizeof *newTask);
    qb::CopyText(newTask->szSubject, "Call the bank");
    newTask->nPriority = 2;
    ASSERT_TRUE(tasks.SyncRecord(newTask.get(), false));
    ASSERT_TRUE(tasks.SubmitChanges());
    auto allTasks = m_store.Items(m_store.DefaultFolder(OlFolder::Tasks));
    ASSERT_EQ(allTasks.size(), 3u);
    EXPECT_EQ(allTasks[2].Text("Subject"), "Call the bank");
    EXPECT_EQ(allTasks[2].Int("Importance"), 0);
    EXPECT_EQ(allTasks[0].Int("PercentComplete"), 25);  // untouched: nothing was changed there

    CxMAPINoteUtil notes;
    Configure(notes);
    ASSERT_TRUE(notes.LoadAll());
    ASSERT_EQ(notes.GetRecCount(), 2u);
    EXPECT_STREQ(notes.GetDataMgr()->GetFirstRec()->szSubject, "Shopping list");
    auto note = std::make_unique<tagCommNoteRec>();
    std::memset(note.get(), 0, sizeof *note);
    qb::CopyText(note->szSubject, "Ideas");
    qb::CopyText(note->szNote, "Ideas\r\nA boat");
    ASSERT_TRUE(notes.SyncRecord(note.get(), false));
    ASSERT_TRUE(notes.SubmitChanges());
    EXPECT_EQ(m_store.ItemCount(m_store.DefaultFolder(OlFolder::Notes)), 3u);
}

}  // namespace
