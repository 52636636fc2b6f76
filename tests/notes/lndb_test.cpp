// The lndb tool: a fixture seeded and dumped gives the golden text, bad
// fixtures change nothing, ID files take their password from standard input,
// and an installation laid out by it is what the runtime finds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/notes/notesapi.h"
#include "platform/notes/notesfixture.h"
#include "platform/notes/notesinstall.h"
#include "platform/notes/notesstore.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "tests/support/TempDir.h"

namespace {

// Runs a command line, feeding input to it; its standard output and status.
int RunTool(const std::string& command, std::string* out, const std::string& input = "") {
    // Holds the input file for the length of this call, so it must outlive the child process.
    qb::test::TempDir tmp;
    std::string in = tmp.File("in.txt");
    qb::fs::WriteFileAtomic(in, input);
    // popen gives a pipe in one direction only, so the input comes from a file. Even an empty
    // input is redirected: the tool then meets the end of its input instead of waiting on the
    // standard input of the test run.
    FILE* p = popen((command + " < '" + in + "' 2>/dev/null").c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    // The output is read to its end first, so the child is not stopped by a full pipe or a closed
    // one. The value is a wait status and has to be taken apart to get the exit code.
    int status = pclose(p);
    if (out) *out = text;
    // A tool ended by a signal gives -1, which no test here can mistake for the exit codes 1 and 2
    // it expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Lndb() { return std::string("'") + QB_LNDB + "'"; }
// Quotes an argument for the shell, so paths may hold blanks. The text itself must not contain a
// single quote.
std::string Q(const std::string& s) { return "'" + s + "'"; }

TEST(Lndb, DumpOfTheFixtureEqualsTheGoldenText) {
    qb::test::TempDir dir;
    std::string db = dir.File("names.nsf");
    // No create command comes first: seed makes the database when there is none.
    ASSERT_EQ(RunTool(Lndb() + " seed " + Q(db) + " " + Q(std::string(QB_NOTES_DATA) + "/contacts.txt"), nullptr), 0);
    std::string dump, golden;
    ASSERT_EQ(RunTool(Lndb() + " dump " + Q(db), &dump), 0);
    ASSERT_TRUE(qb::fs::ReadWholeFile(std::string(QB_NOTES_DATA) + "/contacts.dump", &golden));
    EXPECT_EQ(dump, golden);
    // The dump is itself a fixture: seeding it into a new database dumps the same.
    std::string again = dir.File("again.nsf");
    std::string dumpFile = dir.File("dump.txt");
    qb::fs::WriteFileAtomic(dumpFile, dump);
    ASSERT_EQ(RunTool(Lndb() + " seed " + Q(again) + " " + Q(dumpFile), nullptr), 0);
    std::string second;
    ASSERT_EQ(RunTool(Lndb() + " dump " + Q(again), &second), 0);
    EXPECT_EQ(second, golden);
}

TEST(Lndb, ABadFixtureChangesNothing) {
    qb::test::TempDir dir;
    std::string db = dir.File("names.nsf");
    std::string good = dir.File("good.txt"), bad = dir.File("bad.txt");
    qb::fs::WriteFileAtomic(good, "[Document]\nForm = Person\nFirstName = Ann\n");
    ASSERT_EQ(RunTool(Lndb() + " seed " + Q(db) + " " + Q(good), nullptr), 0);
    qb::fs::WriteFileAtomic(bad, "[Document]\nForm = Person\n[Document]\nBirthday (time) = 1970-02-30\n");
    // The first document is valid and the second has 30 February as a date. The tool must fail
    // with 1 for the whole fixture, not keep the first document.
    EXPECT_EQ(RunTool(Lndb() + " seed " + Q(db) + " " + Q(bad), nullptr), 1);
    // The same reader in process, over a table of bad fixtures.
    qb::notes::Store store;
    ASSERT_EQ(store.Open(db), LNSTATUS_OK);
    const std::string before = qb::notes::DumpToText(store);
    const char* bads[] = {
        "[Document]\nForm = Person\n[Document]\nBirthday (time) = 1970-02-30\n",
        "[Document]\nVisits (number) = three\n",
        "[Document]\nX (blob) = 1\n",
        "[Document]\nX (text = 1\n",
        "[Document]\n (list) = 1\n",
        "Form = Person\n",
        "[Documents]\nForm = Person\n",
        "[Document x]\nForm = Person\n",
        "[Document\nForm = Person\n",
        "[ACL]\nJane = Boss\n",
        "[Database]\nName = x\n",
        "[Document]\nno equals sign\n",
    };
    for (const char* text : bads) {
        std::string error;
        EXPECT_FALSE(qb::notes::SeedFromText(store, text, &error)) << text;
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the message begins with the line it complains about.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        // Comparing whole dumps also catches a document stored before the reader reached the bad
        // line.
        EXPECT_EQ(qb::notes::DumpToText(store), before) << text;
    }
}

TEST(Lndb, CommandLinesAndAccessList) {
    qb::test::TempDir dir;
    std::string db = dir.File("mail.nsf");
    // Exit code 2 stands for a command line the tool does not understand, 1 for a known command
    // that failed.
    EXPECT_EQ(RunTool(Lndb(), nullptr), 2);
    EXPECT_EQ(RunTool(Lndb() + " frobnicate", nullptr), 2);
    EXPECT_EQ(RunTool(Lndb() + " dump " + Q(db), nullptr), 1);  // no such database
    ASSERT_EQ(RunTool(Lndb() + " create " + Q(db) + " Mail", nullptr), 0);
    EXPECT_EQ(RunTool(Lndb() + " create " + Q(db), nullptr), 1);  // there already
    ASSERT_EQ(RunTool(Lndb() + " acl " + Q(db) + " 'CN=Jane Roe/O=Acme' Author", nullptr), 0);
    ASSERT_EQ(RunTool(Lndb() + " acl " + Q(db) + " -Default- NoAccess", nullptr), 0);
    EXPECT_EQ(RunTool(Lndb() + " acl " + Q(db) + " Jane Boss", nullptr), 1);
    std::string list;
    ASSERT_EQ(RunTool(Lndb() + " acl " + Q(db), &list), 0);
    // The refused entry for Jane has left no trace, and the default entry is listed first although
    // it was added last.
    EXPECT_EQ(list, "-Default- = NoAccess\nCN=Jane Roe/O=Acme = Author\n");
    // The short form of the name removes the entry that was added under its full form with CN= and
    // O=.
    ASSERT_EQ(RunTool(Lndb() + " acl " + Q(db) + " 'Jane Roe/Acme' remove", nullptr), 0);
    ASSERT_EQ(RunTool(Lndb() + " acl " + Q(db), &list), 0);
    EXPECT_EQ(list, "-Default- = NoAccess\n");
    std::string text = dir.File("plain.txt");
    qb::fs::WriteFileAtomic(text, "not a database");
    EXPECT_EQ(RunTool(Lndb() + " dump " + Q(text), nullptr), 1);
}

TEST(Lndb, InstallLaysOutWhatTheRuntimeFinds) {
    qb::test::TempDir dir;
    std::string out;
    // The password arrives on standard input and contains a blank; the line break after it is not
    // part of it, as the switch to the ID file below shows.
    ASSERT_EQ(RunTool(Lndb() + " install " + Q(dir.Path()) + " --user 'CN=Jane Roe/O=Acme' --server Srv/Org" +
                          " --version 8.5.2.0 --ini DateOrder=DMY",
                      &out, "pass word\n"),
              0);
    std::string program = dir.Path() + "/Notes";
    EXPECT_EQ(out, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lotus\\Notes]\nPath=" + program +
                       "\n[HKEY_CURRENT_USER\\SOFTWARE\\Lotus\\Notes\\Installer]\nDATADIR=" + program + "/Data\n");
    // The slash in the server name becomes an underscore in the folder name.
    EXPECT_TRUE(qb::fs::DirectoryExists(dir.Path() + "/Servers/Srv_Org"));
    // The printed lines are a registry store.
    std::string store = dir.File("registry.ini");
    qb::fs::WriteFileAtomic(store, out);
    // From here the lookup reads the file just written. The variable belongs to the whole process,
    // so it is removed again once the runtime has ended.
    setenv("QB_REGISTRY_FILE", store.c_str(), 1);
    qb::notes::Installation inst;
    ASSERT_TRUE(qb::notes::FindInstallation(&inst));
    // The folders come back with a slash at the end, which the printed registry lines do not have.
    EXPECT_EQ(inst.programFolder, program + "/");
    EXPECT_EQ(inst.dataFolder, program + "/Data/");
    EXPECT_EQ(inst.keyFile, program + "/Data/user.id");
    // Comes from the DateOrder=DMY line given to install, which shows that the extra setting
    // reached the runtime's configuration.
    EXPECT_TRUE(inst.intl.wFlags & LNINTL_DMY);
    ASSERT_EQ(LnRuntimeStart(), LNSTATUS_OK);
    char user[256];
    EXPECT_EQ(LnSwitchToIdFile("user.id", "pass word", user, sizeof user, 0), LNSTATUS_OK);
    EXPECT_STREQ(user, "CN=Jane Roe/O=Acme");
    // The beginning of the right password is not enough.
    EXPECT_EQ(LnSwitchToIdFile("user.id", "pass", user, sizeof user, 0), LNERR_WRONG_PASSWORD);
    LnRuntimeEnd();
    unsetenv("QB_REGISTRY_FILE");

    // makeid alone.
    std::string id = dir.File("other.id");
    ASSERT_EQ(RunTool(Lndb() + " makeid " + Q(id) + " 'Max Mustermann'", nullptr, "geheim\r\n"), 0);
    std::string text;
    ASSERT_TRUE(qb::fs::ReadWholeFile(id, &text));
    // The ID file names its user in plain text but must not contain the password.
    EXPECT_EQ(text.find("geheim"), std::string::npos);
    EXPECT_NE(text.find("User=Max Mustermann\n"), std::string::npos);
}

}  // namespace
