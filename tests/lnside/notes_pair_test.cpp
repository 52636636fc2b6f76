// A pair of two Lotus Notes sides made for the test, on the real Notes agents
// and stand-in databases: the first side's address book, mail database and
// notebook lie in the local data folder; the second side's on a server,
// under an access list that admits only the user, reached with the user's ID
// file and password. The program core runs them without a window: every data
// type loads, compares, is written both ways and submitted; loaded again
// from the databases, every record is "same", and a second Sync All writes
// nothing. A side whose database is not set up, or whose load failed, is
// never written into.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/agent/CxAgentDataReader.h"
#include "common/forms/LNSide.h"
#include "common/forms/core/AppGlobals.h"
#include "common/forms/core/PairCore.h"
#include "common/forms/core/SettingRows.h"
#include "common/lotus/CxLNCommon.h"
#include "platform/notes/notesfixture.h"
#include "platform/notes/notesstore.h"
#include "platform/win/strutil.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/MemoryPairView.h"

namespace {

using namespace qb::core;

struct NotesRecord {
    QB_NOTES_SETTINGS;
    QB_DEBUG_SETTINGS;
};

const char kServer[] = "Srv/Org";
const char kPassword[] = "Sup3rSecret";

const char kLocalBook[] =
    "[Document]\nForm = Person\nType = Person\nFirstName = Ann\nLastName = Lee\nCompanyName = Lee & Partner\n"
    "email_1 = ann@lee.example\nOfficePhoneNumber = 555-0100\n"
    "[Document]\nForm = Group\nListName = Friends\nMembers (list) = Ann Lee | Zoe Miller\n"
    "[Document]\nForm = Person\nFirstName = Zoe\nLastName = Miller\nJobTitle = Gardener\n"
    "Comment = First line\\nSecond line\n";
const char kServerBook[] =
    "[Document]\nForm = Person\nType = Person\nFirstName = Ann\nLastName = Lee\nCompanyName = Lee Consulting\n"
    "email_1 = ann@lee.example\n"
    "[Document]\nForm = Person\nFirstName = Bo\nLastName = Chen\nemail_1 = bo@chen.example\n"
    "CellPhoneNumber = 555-0199\n";
const char kServerMail[] =
    "[Document]\nForm = Appointment\nAppointmentType = 0\nSubject = Dentist\nLocation = Dr. Weiss, Marktplatz 1\n"
    "StartDateTime (time) = 2025-03-10 09:00:00\nEndDateTime (time) = 2025-03-10 10:00:00\n$PublicAccess = 1\n"
    "[Document]\nForm = Appointment\nAppointmentType = 0\nSubject = Server review\nLocation = Room 1\n"
    "StartDateTime (time) = 2025-03-20 15:00:00\nEndDateTime (time) = 2025-03-20 16:30:00\n$PublicAccess = 1\n"
    "[Document]\nForm = Task\nTaskType = 1\nSubject = Water the plants\nImportance = 2\n$PublicAccess = 1\n"
    "[Document]\nForm = Task\nTaskType = 1\nSubject = Call the bank\nImportance = 0\n"
    "DueDateTime (time) = 2025-03-21 10:00:00\n$PublicAccess = 1\n";
const char kServerNotebook[] =
    "[Document]\nForm = JournalEntry\nSubject = Server thoughts\nBody (richtext) = One\\nTwo\n"
    "DiaryDate (time) = 2025-03-05\n";

class NotesPair : public ::testing::Test {
protected:
    void SetUp() override {
        inst.WriteIni({}, inst.Data() + "/jdoe.id");
        inst.UseRegistryFile();
        inst.MakeId("jdoe.id", "CN=John Doe/O=Acme", kPassword);
        paths = {Seed(inst.MakeDb("names.nsf"), kLocalBook), Seed(inst.MakeDb("mail/jdoe.nsf"), SeedText("mail.txt")),
                 Seed(inst.MakeDb("notebook.nsf"), SeedText("notebook.txt")),
                 Seed(inst.MakeServerDb(kServer, "names.nsf"), kServerBook, true),
                 Seed(inst.MakeServerDb(kServer, "mail/jdoe.nsf"), kServerMail, true),
                 Seed(inst.MakeServerDb(kServer, "notebook.nsf"), kServerNotebook, true)};
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);

        qb::CopyText(local.LNAddrName, "names.nsf");
        qb::CopyText(local.LNDateName, "mail/jdoe.nsf");
        qb::CopyText(local.LNNoteName, "notebook.nsf");
        // On the server the mail database is the one of the user's name.
        qb::CopyText(server.LNServerName, kServer);
        qb::CopyText(server.LNUserName, "jdoe");
        qb::CopyText(server.LNAddrName, std::string(kServer) + "!!names.nsf");
        qb::CopyText(server.LNNoteName, std::string(kServer) + "!!notebook.nsf");
        qb::CopyText(server.LNIDFile, inst.Data() + "/jdoe.id");
        qb::CopyText(server.LNPassword, kPassword);
        server.LNNeedPassword = 1;
        for (NotesRecord* r : {&local, &server}) {
            r->EnableDebug = 1;
            r->LogLevel = 3;
        }

        spec.profile.section = "Quellbright_LN_LN";
        spec.profile.title = "Quellbright for Lotus Notes and Lotus Notes";
        InitAppGlobals(spec.profile);
        qb::forms::DescribeNotesSide(spec.side[kFirst], [this] { return NotesSideSettings(local); },
                                     kNotesNotebookWhenNamed);
        qb::forms::DescribeNotesSide(spec.side[kSecond], [this] { return NotesSideSettings(server); },
                                     kNotesNotebookWhenNamed);
        const int firstColumn[kDataTypes] = {1, 0, 0, 3};
        const char* names[kDataTypes] = {"contacts", "calendar", "tasks", "notes"};
        for (int t = 0; t < kDataTypes; ++t) {
            TypeSpec& ts = spec.type[t];
            ts.mode = &modes[t];
            ts.caption = ts.syncAllName = names[t];
            ts.syncAllLine = std::string("%d ") + names[t];
            if (t == kContacts) ts.columns = {{"First", 80, 1}, {"Last", 80, 3}, {"Email", 80, 41}};
            else if (t != kCalendar) ts.columns = {{"Subject", 80, firstColumn[t]}};
            for (int m = 0; m < 3; ++m) ts.pass.history[m] = std::string("Sync ") + names[t];
        }
        spec.settings.confAction = &confAction;
    }
    void TearDown() override {
        core.reset();
        FreeAppGlobals();
        CxAgentDataReader::SetAgentFolder(nullptr);
    }

    static std::string SeedText(const char* name) { return qb::test::SeedText(name); }
    std::string Seed(const std::string& path, const std::string& text, bool onServer = false) {
        qb::notes::Store store;
        EXPECT_EQ(store.Open(path), LNSTATUS_OK) << path;
        std::string error;
        EXPECT_TRUE(qb::notes::SeedFromText(store, text, &error)) << error;
        if (onServer) {
            store.SetAcl("-Default-", qb::notes::kNoAccess);
            store.SetAcl("John Doe/Acme", qb::notes::kEditor);
        }
        return path;
    }
    // Every database as its readable text.
    std::vector<std::string> Dumps() {
        std::vector<std::string> out;
        for (const std::string& p : paths) out.push_back(qb::test::DumpOf(p));
        return out;
    }

    // A fresh start: every in-memory object dropped, both sides of every
    // data type loaded from the databases and compared.
    void Load() {
        core.reset();
        view.messages.clear();
        core = std::make_unique<PairCore>(spec, view);
        for (int t = 0; t < kDataTypes; ++t) {
            const auto type = static_cast<DataType>(t);
            core->InitType(type);
            for (Side s : {kFirst, kSecond}) core->LoadSide(type, s, true);
            core->Compare(type);
        }
    }
    // The records of a data type that do not show as "same", by their first
    // column or description ("" when every one does).
    std::string NotSame(DataType t) {
        std::string out;
        for (Side s : {kFirst, kSecond}) {
            const std::string side = s == kFirst ? "local " : "server ";
            if (t == kCalendar) {
                CommDateMgr* mgr = core->CalendarManager(s);
                for (tagCommDateRec* r = mgr ? mgr->GetFirstRec() : nullptr; r; r = mgr->GetNextRec())
                    if (r->nStatus != 0) out += side + r->szDescription + " (" + std::to_string(r->nStatus) + "); ";
                continue;
            }
            for (const auto& row : view.lists[t][s].rows)
                if (core->StatusOf(t, row.record) != 0)
                    out += side + row.cells[0] + " (" + std::to_string(core->StatusOf(t, row.record)) + "); ";
        }
        return out;
    }
    void ExpectFailedLoads(const std::vector<DataType>& failing, const std::vector<std::string>& named);
    std::string Messages() {
        std::string out;
        for (const std::string& m : view.messages) out += m + "\n";
        return out;
    }

    qb::test::NotesInstall inst;
    qb::test::ScopedEnv appData{"QB_COMMON_APPDATA", inst.Root() + "/data"};
    std::vector<std::string> paths;  // local book, mail, notebook; then the server's
    NotesRecord local{}, server{};
    int32_t modes[kDataTypes] = {kModeTwoWay, kModeTwoWay, kModeTwoWay, kModeTwoWay};
    int32_t confAction = kConflictFirstWins;
    PairSpec spec;
    qb::test::MemoryPairView view{&confAction};
    std::unique_ptr<PairCore> core;
};

TEST_F(NotesPair, EveryDataTypeBothWaysThenAllSameAndASecondPassWritesNothing) {
    Load();
    ASSERT_EQ(Messages(), "");
    for (int t = 0; t < kDataTypes; ++t) {
        const auto type = static_cast<DataType>(t);
        ASSERT_TRUE(core->Loaded(type, kFirst) && core->Loaded(type, kSecond)) << t;
        // Each side holds something the other lacks.
        EXPECT_GT(core->Counts(type)[2], 0) << t;
        EXPECT_GT(core->Counts(type)[3], 0) << t;
    }
    EXPECT_EQ(core->Counts(kContacts)[1], 1) << "Ann Lee works elsewhere on the server";

    const SyncAllResult first = core->SyncAll();
    EXPECT_TRUE(first.ok) << first.text;
    EXPECT_EQ(Messages(), "");
    for (int t = 0; t < kDataTypes; ++t) EXPECT_GT(core->Synced(static_cast<DataType>(t)), 0) << t;
    const std::vector<std::string> written = Dumps();

    Load();
    ASSERT_EQ(Messages(), "");
    for (int t = 0; t < kDataTypes; ++t) {
        const auto type = static_cast<DataType>(t);
        EXPECT_EQ(NotSame(type), "") << t;
        const int* counts = core->Counts(type);
        EXPECT_GT(counts[0], 0) << t;
        EXPECT_EQ(counts[1] + counts[2] + counts[3], 0) << t;
    }
    EXPECT_NE(written[3].find("Zoe"), std::string::npos) << "the local contact reached the server";
    EXPECT_NE(written[0].find("Bo"), std::string::npos) << "the server's contact reached the local book";
    EXPECT_NE(written[3].find("Lee & Partner"), std::string::npos) << "the local side won the conflict";

    const SyncAllResult second = core->SyncAll();
    EXPECT_TRUE(second.ok) << second.text;
    for (int t = 0; t < kDataTypes; ++t) EXPECT_EQ(core->Synced(static_cast<DataType>(t)), 0) << t;
    EXPECT_EQ(Dumps(), written);
}

TEST_F(NotesPair, ADataTypeWithoutItsDatabaseIsNeitherLoadedNorWrittenInto) {
    // The server side names neither a mail database nor a server, nor a
    // notebook: its calendar, tasks and notes are left out.
    server.LNServerName[0] = '\0';
    server.LNNoteName[0] = '\0';
    const std::vector<std::string> before = Dumps();
    Load();
    EXPECT_EQ(Messages(), "") << "nothing is said of a database that is not set up";
    EXPECT_TRUE(core->Loaded(kContacts, kSecond));
    for (DataType t : {kCalendar, kTasks, kNotes}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(core->Loaded(t, kSecond));
        const auto* conn = static_cast<const CxLNBaseUtil*>(core->Connector(t, kSecond)->Native());
        EXPECT_EQ(conn->GetOperation(), 0) << "no agent ran";
        EXPECT_EQ(core->Counts(t)[0] + core->Counts(t)[1], 0);
        EXPECT_GT(core->Counts(t)[2], 0) << "every local record is new";
    }

    // A pass into the calendar is refused with what is missing.
    const PassResult r = core->Sync(kCalendar, kModeFirstToSecond, false);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(Messages(), spec.side[kSecond].type[kCalendar].notSetUp + "\n");
    view.messages.clear();
    core->SyncAll();
    const std::vector<std::string> after = Dumps();
    for (int db : {4, 5}) EXPECT_EQ(after[static_cast<size_t>(db)], before[static_cast<size_t>(db)]) << db;
    EXPECT_EQ(Messages().find("could not be loaded"), std::string::npos) << Messages();
}

TEST_F(NotesPair, ADatabaseNoLongerSetUpShowsNothingOfItsEarlierLoad) {
    Load();
    ASSERT_TRUE(core->Loaded(kCalendar, kSecond));
    ASSERT_GT(core->CalendarManager(kSecond)->GetRecCount(), 0);
    server.LNServerName[0] = '\0';
    core->ReloadSide(kCalendar, kSecond);
    EXPECT_FALSE(core->Loaded(kCalendar, kSecond));
    EXPECT_EQ(core->CalendarManager(kSecond)->GetRecCount(), 0);
    EXPECT_EQ(core->Counts(kCalendar)[0] + core->Counts(kCalendar)[1] + core->Counts(kCalendar)[3], 0);
    EXPECT_EQ(core->Counts(kCalendar)[2], core->CalendarManager(kFirst)->GetRecCount());
    EXPECT_EQ(Messages(), "");
}

// A server side that cannot load some data types: each failure is said
// once, at its load, naming the database, never showing the password, and
// the failed data types are never written into.
void NotesPair::ExpectFailedLoads(const std::vector<DataType>& failing, const std::vector<std::string>& named) {
    const std::vector<std::string> before = Dumps();
    Load();
    ASSERT_EQ(view.messages.size(), failing.size()) << Messages();
    for (size_t i = 0; i < failing.size(); ++i) {
        EXPECT_FALSE(core->Loaded(failing[i], kSecond)) << failing[i];
        EXPECT_EQ(view.messages[i].rfind("Error occurred: ", 0), 0u) << view.messages[i];
        EXPECT_NE(view.messages[i].find(named[i]), std::string::npos) << view.messages[i];
        EXPECT_EQ(view.messages[i].find("Xyzzy"), std::string::npos) << "the password is never shown";
    }
    EXPECT_TRUE(core->Loaded(kContacts, kSecond));

    view.messages.clear();
    core->SyncAll();
    const std::vector<std::string> after = Dumps();
    for (DataType t : failing) {
        const size_t db = t == kNotes ? 5 : 4;
        EXPECT_EQ(after[db], before[db]) << t;
        EXPECT_NE(Messages().find(spec.side[kSecond].type[t].pass.notLoaded), std::string::npos) << Messages();
    }
}

TEST_F(NotesPair, AWrongPasswordIsSaidPerDatabaseAndNothingIsWrittenThere) {
    // The calendar, tasks and notebook agents cannot switch to the ID file.
    qb::CopyText(server.LNPassword, "Xyzzy-9");
    ExpectFailedLoads({kCalendar, kTasks, kNotes},
                      {"Lotus Notes database: mail/jdoe.nsf on Srv/Org", "Lotus Notes database: mail/jdoe.nsf on Srv/Org",
                       "Lotus Notes database: Srv/Org!!notebook.nsf"});
}

TEST_F(NotesPair, ADatabaseTheAccessListRefusesIsSaidAndNothingIsWrittenThere) {
    {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(paths[5]), LNSTATUS_OK);
        store.SetAcl("John Doe/Acme", qb::notes::kNoAccess);
    }
    ExpectFailedLoads({kNotes}, {"Srv/Org!!notebook.nsf"});
}

}  // namespace
