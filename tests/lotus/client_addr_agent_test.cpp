// Lotus Notes contacts end to end: the sync programs' connector runs the
// contacts agent "Torvane.NotesAddrAgent.exe" on the Notes access library
// against a stand-in address book; "lndb dump" shows what reached it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/agent/CxAgentDataReader.h"
#include "common/lotus/CxLNAddr.h"
#include "platform/notes/notesfixture.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/TempDir.h"

namespace {

// The connector's records hold text in the ANSI code page, while this source and the dump are
// UTF-8. Expected record texts pass through here; expected dump texts do not.
std::string Ansi(const char* utf8) { return qb::cp::Utf8ToAnsi(utf8); }

// The numbers are the note IDs the documents get. The book mixes what a load has to tell apart: a
// Group that is no contact, persons with and without a Type, names with umlauts, fields that are
// text lists, and a comment whose \n is written out as two characters.
const char kBook[] =
    "[Document]\n"  // 4
    "Form = Person\nType = Person\nFirstName = Ann\nLastName = Lee\nCompanyName = Lee & Partner\n"
    "email_1 = ann@lee.example\nComment = First line\\nSecond line\n"
    "[Document]\n"  // 8
    "Form = Group\nListName = Friends\nMembers (list) = Ann Lee | Zoë Müller\n"
    "[Document]\n"  // 12
    "Form = Person\nFirstName = Zoë\nLastName = Müller\nFullName (list) = Zoë Müller/Acme | Zoë Müller\n"
    "Categories (list) = Business | Friends\n"
    "[Document]\n"  // 16
    "Form = Person\nFirstName = Jürgen\nLastName = Groß\n";


class LotusAddrEndToEnd : public ::testing::Test {
protected:
    // The store is a local, so it is gone before a test starts the agent on the same file.
    void SetUp() override {
        inst.UseRegistryFile();
        std::string db = inst.MakeDb("names.nsf");
        qb::notes::Store store;
        ASSERT_EQ(store.Open(db), LNSTATUS_OK);
        std::string error;
        ASSERT_TRUE(qb::notes::SeedFromText(store, kBook, &error)) << error;
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
    }
    // The agent folder is a static setting that lasts beyond the connector, and some tests point
    // it elsewhere; it is taken back so that the next test does not inherit it.
    void TearDown() override { CxAgentDataReader::SetAgentFolder(""); }
    // Sets paths and options only; the agent runs with LoadAll or SubmitChanges. Connectors set up
    // here share the work folder and so the exchange files in it, which is why the tests use them
    // one after another.
    void Setup(CxLNAddrUtil& conn, const char* book = "names.nsf") {
        conn.SetTempFilePath(work.Folder().c_str());
        conn.SetLocalName(book);
        conn.SetDebugPath(work.Folder().c_str());
        conn.SetDebugLevel(3);
        conn.EnableDebug(true);
    }
    // Reads the database through a separate program, so a check sees what reached the file and not
    // what the connector holds in memory.
    std::string Dump() { return qb::test::CommandOutput(std::string(QB_LNDB) + " dump '" + inst.Data() + "/names.nsf'"); }
    // A loaded connector with one contact added.
    void LoadAndAdd(CxLNAddrUtil& conn, const char* first) {
        // The book loads as three contacts at 0 to 2, so the added one is at index 3, where the
        // callers look for it. The function returns nothing because the ASSERT macros need a void
        // function.
        Setup(conn);
        ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
        tagCommAddrRec added{};
        qb::CopyText(added.szFirstName, first);
        ASSERT_TRUE(conn.AddRecord(&added, false));
    }
    // Compares the exact bytes, so a name with umlauts has to be passed through Ansi. With several
    // of the same first name the first one is returned, with none null.
    tagCommAddrRec* Find(CxLNAddrUtil& conn, const std::string& first) {
        for (uint32_t i = 0; i < conn.GetRecCount(); ++i) {
            if (first == conn.GetDataMgr()->GetRecAt(static_cast<int>(i))->szFirstName)
                return conn.GetDataMgr()->GetRecAt(static_cast<int>(i));
        }
        return nullptr;
    }
    qb::test::NotesInstall inst;
    qb::test::TempDir work;
};

TEST_F(LotusAddrEndToEnd, LoadAddUpdateSubmitAndLoadAgain) {
    CxLNAddrUtil conn;
    Setup(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    ASSERT_EQ(conn.GetRecCount(), 3u);
    // Note 8 is the Group and is left out, so the index of a record does not follow from its ID:
    // 0, 1 and 2 are the notes 4, 12 and 16.
    EXPECT_STREQ(conn.GetRecAt(0)->szID, "4");
    EXPECT_STREQ(conn.GetRecAt(1)->szID, "12");
    EXPECT_STREQ(conn.GetRecAt(2)->szID, "16");
    EXPECT_STREQ(conn.GetDataMgr()->GetRecAt(0)->szNote, "First line\nSecond line");
    EXPECT_EQ(std::string(conn.GetDataMgr()->GetRecAt(1)->szFirstName), Ansi("Zoë"));
    // Zoë's FullName is a list of two values, and it is not brought over as a display name.
    EXPECT_STREQ(conn.GetDataMgr()->GetRecAt(1)->szDisplayName, "");
    const std::string before = Dump();

    // Nobody in the book matches Hans, so SyncRecord queues him as a new contact.
    tagCommAddrRec hans{};
    qb::CopyText(hans.szFirstName, "Hans");
    qb::CopyText(hans.szLastName, Ansi("Müller"));
    qb::CopyText(hans.szEmail[0], "hans@example.com");
    ASSERT_TRUE(conn.SyncRecord(&hans, false));
    // A copy of the loaded record with one field changed: SyncRecord has to find its partner and
    // queue a change of note 4, not a second Ann.
    tagCommAddrRec ann = *conn.GetDataMgr()->GetRecAt(0);
    qb::CopyText(ann.szCompany, "Lee Partners");
    ASSERT_TRUE(conn.SyncRecord(&ann, false));
    tagCommAddrRec zoe = *conn.GetDataMgr()->GetRecAt(1);
    qb::CopyText(zoe.szDisplayName, Ansi("Zoë Müller"));  // Notes holds these as text lists
    qb::CopyText(zoe.szCategory, "Family");
    ASSERT_TRUE(conn.UpdateRecord(&zoe, 1, false));
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.IsDirty());
    const std::string afterFirst = Dump();
    // The expected text is the earlier dump with one company replaced and note 20 put at its end.
    // Zoë's document must come out as it was, so the display name and category given above have
    // not overwritten her text lists.
    EXPECT_EQ(afterFirst, qb::test::Replaced(before, "CompanyName = Lee & Partner", "CompanyName = Lee Partners") +
                              "\n[Document 20]\nForm = Person\nType = Person\nFirstName = Hans\nLastName = Müller\n"
                              "email_1 = hans@example.com\n");

    // A second submit sends what changed since, and nothing again.
    tagCommAddrRec jurgen = *conn.GetDataMgr()->GetRecAt(2);
    qb::CopyText(jurgen.szTitle, "Koch");
    ASSERT_TRUE(conn.UpdateRecord(&jurgen, 2, false));
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    // If Hans were still queued as new, a further document would follow here; the title is the one
    // difference from the first dump.
    EXPECT_EQ(Dump(), qb::test::Replaced(afterFirst, "LastName = Groß\n", "LastName = Groß\nJobTitle = Koch\n"));

    // A new connector knows nothing of the earlier one's memory, so what it finds came through the
    // address book.
    CxLNAddrUtil again;
    Setup(again);
    ASSERT_TRUE(again.LoadAll()) << again.GetLastErrorMsg();
    ASSERT_EQ(again.GetRecCount(), 4u);
    tagCommAddrRec* loaded = Find(again, "Hans");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::string(loaded->szLastName), Ansi("Müller"));
    EXPECT_STREQ(again.GetRecAt(3)->szID, "20");
    ASSERT_NE(Find(again, Ansi("Zoë")), nullptr);
    EXPECT_EQ(std::string(Find(again, Ansi("Jürgen"))->szLastName), Ansi("Groß"));
    // The pairs are equal now: nothing to sync.
    EXPECT_FALSE(again.SyncRecord(&hans, false));
}

TEST_F(LotusAddrEndToEnd, AFreshConnectorSubmitsOnceAndThenOnlyAfterChanges) {
    CxLNAddrUtil conn;
    Setup(conn);
    // Nothing was loaded or changed before, and the first submit still starts the agent.
    ASSERT_TRUE(conn.SubmitChanges());
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    // The process ID serves as a run counter here: if it is the same after the second submit, no
    // further agent was started.
    const int ran = CxLNAddrUtil::GetRunner().GetLastPid();
    EXPECT_NE(ran, 0);  // the agent ran
    ASSERT_TRUE(conn.SubmitChanges());
    EXPECT_EQ(CxLNAddrUtil::GetRunner().GetLastPid(), ran);  // and did not run again
}

TEST_F(LotusAddrEndToEnd, ASubmitThatNeverRanKeepsEverythingQueued) {
    CxLNAddrUtil conn;
    LoadAndAdd(conn, "Eve");
    // An empty folder in place of the agents' folder: the program cannot be started, so the
    // failure comes before anything reaches the book.
    qb::test::TempDir noAgents;
    CxAgentDataReader::SetAgentFolder(noAgents.Path().c_str());
    EXPECT_FALSE(conn.SubmitChanges());
    EXPECT_TRUE(conn.HasError());
    EXPECT_TRUE(conn.IsDirty());
    // Action 2 and kind 1 mean queued and new. They have to outlast the failure, or the next
    // submit would pass the record over.
    EXPECT_EQ(conn.GetRecAt(3)->nAction, 2);
    EXPECT_EQ(conn.GetRecAt(3)->nKind, 1);

    // The same connector goes on with the queue it kept; Eve is not added again.
    CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    EXPECT_EQ(conn.GetRecAt(3)->nAction, 0);
    // Action 0 above says that she is no longer queued, and the dump that she arrived, under the
    // next ID after 16.
    EXPECT_NE(Dump().find("[Document 20]\nForm = Person\nType = Person\nFirstName = Eve\n"), std::string::npos);
}

TEST_F(LotusAddrEndToEnd, AnAddressBookThatCannotBeOpenedKeepsEverythingQueued) {
    CxLNAddrUtil conn;
    LoadAndAdd(conn, "Eve");
    // The name changes after the load, so the three contacts are in memory and it is the submit
    // that meets the missing file.
    conn.SetLocalName("missing.nsf");
    EXPECT_FALSE(conn.SubmitChanges());
    EXPECT_TRUE(conn.HasError());
    EXPECT_EQ(std::string(conn.GetLastErrorMsg()),
              "Can not open Lotus Notes Contacts Database file: missing.nsf, error code=" +
                  std::to_string(LNERR_FILE_NOT_FOUND) + "; message=File does not exist");
    EXPECT_TRUE(conn.IsDirty());
    EXPECT_EQ(conn.GetRecAt(3)->nAction, 2);
    // Once the address book is there, the record goes in once.
    conn.SetLocalName("names.nsf");
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_EQ(conn.GetRecAt(3)->nAction, 0);
    const std::string dump = Dump();
    EXPECT_NE(dump.find("FirstName = Eve\n"), std::string::npos);
    // The first and the last place of the line are the same, so it is there exactly once: the
    // failed try left no copy behind.
    EXPECT_EQ(dump.find("FirstName = Eve\n"), dump.rfind("FirstName = Eve\n"));
}

// Kill points across a submit of the contacts agent, then the resend: the
// address book holds each record once. The submit is one transaction, so a
// killed agent left nothing; one ended after its commit left every record,
// and the resend finds them by their keys.
TEST_F(LotusAddrEndToEnd, FailedSubmitsSaveEachRecordOnce) {
    const std::string program = "Torvane.NotesAddrAgent.exe";
    const std::string killed = "The agent program " + program + " was ended by signal 9 (Killed) before it finished.";
    // The submit makes three stores, so 1, 2 and 3 are its first, middle and last. The last row
    // lets the commit pass and then holds the agent for 20000 ms against a limit of 5000: the
    // connector sees a failure although the records are saved. Its closing flag is therefore true,
    // and false in the four rows where nothing was committed.
    const std::vector<qb::test::FailedSubmit> cases = {
        {"killed at its first store", "QB_NOTES_KILL_AT_STORE", "1", 0, killed, false},
        {"killed in its middle", "QB_NOTES_KILL_AT_STORE", "2", 0, killed, false},
        {"killed at its last store", "QB_NOTES_KILL_AT_STORE", "3", 0, killed, false},
        {"killed as it commits", "QB_NOTES_KILL_AT_COMMIT", "1", 0, killed, false},
        {"still running after its commit", "QB_NOTES_AFTER_COMMIT_MS", "20000", 5000,
         "The agent program " + program + " did not finish in 5 seconds.", true},
    };
    // Collects the first names in the order of the dump and keeps doubles, so a record saved twice
    // shows as a name that comes twice.
    auto names = [&] {
        std::vector<std::string> out;
        const std::string dump = Dump();
        for (size_t at = dump.find("\nFirstName = "); at != std::string::npos;
             at = dump.find("\nFirstName = ", at + 1)) {
            // 13 is the length of "\nFirstName = ", the line break included. That leading break
            // ties the match to the start of a line.
            size_t start = at + 13, end = dump.find('\n', start);
            out.push_back(dump.substr(start, end - start));
        }
        return out;
    };
    qb::test::ExpectFailedSubmitsSaveEachRecordOnce<CxLNAddrUtil>(
        cases, [&](CxLNAddrUtil& conn) { Setup(conn); },
        [](CxLNAddrUtil& conn, const char* first) { qb::test::AddContactNamed(conn, first); }, names);
}

// An address book that cannot be read to its end fails the load, naming it
// and why; a submit into it writes nothing. Loaded as shorter than it is, the
// next pass would copy the other side into it.
TEST_F(LotusAddrEndToEnd, ADamagedAddressBookFailsTheLoadAndIsNeverWritten) {
    const std::string file = inst.Data() + "/names.nsf";
    {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(file), LNSTATUS_OK);
        std::string text, error;
        // Three hundred more contacts with last names of 60 characters add 18000 characters in
        // last names alone, so the file has a middle part that can be damaged.
        for (int i = 0; i < 300; ++i)
            text += "[Document]\nForm = Person\nFirstName = P" + std::to_string(i) + "\nLastName = " +
                    std::string(60, 'x') + "\n";
        ASSERT_TRUE(qb::notes::SeedFromText(store, text.c_str(), &error)) << error;
    }
    ASSERT_TRUE(qb::test::DamageMiddlePage(file));
    // Taken after the damage and before a connector touches the file, so any later difference
    // comes from the load or the submit.
    std::string bytes;
    ASSERT_TRUE(qb::fs::ReadWholeFile(file, &bytes));

    CxLNAddrUtil conn;
    Setup(conn);
    EXPECT_FALSE(conn.LoadAll());
    // The contacts before the damaged page could perhaps be read, but the load keeps none: a part
    // of the book must not pass for the whole.
    EXPECT_EQ(conn.GetRecCount(), 0u);
    EXPECT_TRUE(conn.HasError());
    const std::string error = conn.GetLastErrorMsg();
    EXPECT_NE(error.find("names.nsf"), std::string::npos) << error;
    EXPECT_NE(error.find("could not be read"), std::string::npos) << error;

    // A second connector that has not tried to load, so the refusal comes from the submit itself
    // and not from a failure remembered by the first one.
    CxLNAddrUtil writer;
    Setup(writer);
    tagCommAddrRec eve{};
    qb::CopyText(eve.szFirstName, "Eve");
    ASSERT_TRUE(writer.AddRecord(&eve, false));
    EXPECT_FALSE(writer.SubmitChanges());
    EXPECT_TRUE(writer.IsDirty());
    std::string after;
    ASSERT_TRUE(qb::fs::ReadWholeFile(file, &after));
    // Compared inside EXPECT_TRUE, so a difference does not print both binary files.
    EXPECT_TRUE(after == bytes);
}

// Two programs, each in its own folder, submit the same new contacts into one
// address book at once: the second waits for the first's transaction, finds
// the contacts it wrote by their keys, and each contact is there once.
TEST_F(LotusAddrEndToEnd, TwoProgramsSubmittingTheSameNewContactsAtOnceSaveEachOnce) {
    qb::test::TempDir second;
    std::vector<std::string> added;
    for (int i = 0; i < 200; ++i) added.push_back("N" + std::to_string(i));
    auto program = [&](const std::string& folder) {
        // A real process for each program, as in use: the connector's static state, such as its
        // runner, is then not shared between them.
        pid_t pid = ::fork();
        if (pid == 0) {
            CxLNAddrUtil conn;
            Setup(conn);
            // Setup has put the work folder here; the program's own folder takes its place, or
            // both would write over each other's exchange files. The debug path stays the same for
            // both.
            conn.SetTempFilePath(folder.c_str());
            bool ok = conn.LoadAll();
            for (const std::string& name : added) {
                tagCommAddrRec rec{};
                qb::CopyText(rec.szFirstName, name);
                ok = ok && conn.AddRecord(&rec, false);
            }
            ::_exit(ok && conn.SubmitChanges() && !conn.HasError() ? 0 : 1);
        }
        return pid;
    };
    // Both are started before either is waited for, which is what lets their submits overlap.
    const pid_t a = program(work.Folder()), b = program(second.Folder());
    for (pid_t pid : {a, b}) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string dump = Dump();
    for (const std::string& name : added) {
        // The line breaks on both sides are part of the search text. Without the closing one, N1
        // would also match N10 and N100 and seem to be there several times.
        const std::string line = "\nFirstName = " + name + "\n";
        const size_t at = dump.find(line);
        EXPECT_NE(at, std::string::npos) << name;
        EXPECT_EQ(at, dump.rfind(line)) << name;
    }
}

TEST_F(LotusAddrEndToEnd, AFailedLoadNeverReadsAnOldDataFile) {
    CxLNAddrUtil conn;
    Setup(conn);
    ASSERT_TRUE(conn.LoadAll());
    // A data file an earlier run left behind (a load removes the one it read).
    ASSERT_TRUE(conn.SaveToFile(nullptr));
    ASSERT_TRUE(qb::fs::FileExists(work.File("LNAddr.dat")));
    conn.SetLocalName("missing.nsf");
    EXPECT_FALSE(conn.LoadAll());
    // Three here would mean that the old file was read after the agent had failed.
    EXPECT_EQ(conn.GetRecCount(), 0u);
    EXPECT_TRUE(conn.HasError());
    EXPECT_EQ(std::string(conn.GetLastErrorMsg()),
              "Can not open Lotus Notes Contacts file: missing.nsf, error code=" + std::to_string(LNERR_FILE_NOT_FOUND));
}

TEST_F(LotusAddrEndToEnd, TheAgentFindsTheLibraryBesideItself) {
    qb::test::TempDir programs;
    // The agent and the library are alone in this folder, so the load tests the agent with just
    // its neighbour at hand.
    for (const char* name : {"Torvane.NotesAddrAgent.exe", "Torvane.NotesKit.so"}) {
        std::filesystem::copy_file(std::string(QB_AGENT_DIR) + "/" + name, programs.File(name));
    }
    CxAgentDataReader::SetAgentFolder(programs.Path().c_str());
    CxLNAddrUtil conn;
    Setup(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    EXPECT_EQ(conn.GetRecCount(), 3u);
}

}  // namespace
