// The Notes access library "Torvane.NotesKit" as a program outside it sees
// it: this test links the shared library alone. What the library exports
// (against a golden list), what each agent program takes from it, its static
// operations, and the client half driving the contacts agent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
#include "tests/support/Command.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kBin = QB_BIN_DIR;
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
const std::string kLibrary = kBin + "/Torvane.NotesKit.so";

// The demangled names of an nm listing, each once. A line is the address
// column (16 characters, blank for an undefined name), a blank, the type
// letter, a blank and the name.
std::set<std::string> Names(const std::string& options, const std::string& file) {
    int status = -1;
    std::istringstream lines(qb::test::CommandOutput("nm " + options + " '" + file + "'", &status));
    EXPECT_EQ(status, 0) << "nm " << options << " " << file;
    std::set<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 19) names.insert(line.substr(19));
    }
    return names;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += "  " + n + "\n";
    return out;
}

TEST(LotusKitLibrary, ExportsExactlyItsConnectorClasses) {
    const std::set<std::string> exported = Names("-DC --defined-only", kLibrary);
    std::ifstream in(std::string(QB_TEST_DATA) + "/noteskit_exports.txt");
    ASSERT_TRUE(in) << "no golden list";
    std::set<std::string> golden;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') golden.insert(line);
    }
    std::vector<std::string> missing, extra;
    std::set_difference(golden.begin(), golden.end(), exported.begin(), exported.end(), std::back_inserter(missing));
    std::set_difference(exported.begin(), exported.end(), golden.begin(), golden.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "not exported:\n" << Listed(missing);
    EXPECT_TRUE(extra.empty()) << "exported beyond the list:\n" << Listed(extra);
}

// Each agent program takes from the library its object's constructor and
// destructor, the parameter-file reader and the run; nothing else.
TEST(LotusKitLibrary, EachAgentImportsOnlyWhatItCalls) {
    const std::set<std::string> exported = Names("-DC --defined-only", kLibrary);
    const struct {
        const char* program;
        const char* util;
    } agents[] = {
        {"Torvane.NotesAddrAgent.exe", "CxLNAddrUtil"},
        {"Torvane.NotesDateAgent.exe", "CxLNDateUtil"},
        {"Torvane.NotesTaskAgent.exe", "CxLNTaskUtil"},
        {"Torvane.NotesNoteAgent.exe", "CxLNNoteUtil"},
    };
    for (const auto& a : agents) {
        SCOPED_TRACE(a.program);
        const std::set<std::string> wanted = Names("-DC --undefined-only", kBin + "/" + a.program);
        std::set<std::string> fromLibrary;
        for (const auto& n : wanted) {
            // Built with the sanitizers, a program also reads the classes'
            // type information for its dynamic type checks.
            if (kSanitized && n.rfind("typeinfo for ", 0) == 0) continue;
            if (exported.count(n)) fromLibrary.insert(n);
        }
        const std::string util = a.util;
        const std::set<std::string> expected = {util + "::" + util + "()", util + "::~" + util + "()",
                                                "CxLNBaseUtil::ReadParamFile(char const*)", "CxLNBaseUtil::Run()"};
        EXPECT_EQ(fromLibrary, expected);
    }
}

TEST(LotusKitLibrary, TheStaticOperations) {
    // The mapped custom fields: ten slots, 0 and false outside them.
    EXPECT_EQ(CxLNAddrUtil::GetMappedCustomCount(), 10u);
    const struct {
        uint32_t slot;
        uint32_t id;
        bool set;
        uint32_t read;
    } slots[] = {{0, 37, true, 37}, {9, 53, true, 53}, {10, 25, false, 0}, {0xFFFFFFFFu, 25, false, 0}};
    for (const auto& s : slots) {
        SCOPED_TRACE(s.slot);
        EXPECT_EQ(CxLNAddrUtil::SetMappedCustomID(s.slot, s.id), s.set);
        EXPECT_EQ(CxLNAddrUtil::GetMappedCustomID(s.slot), s.read);
    }
    for (uint32_t slot : {0u, 9u}) CxLNAddrUtil::SetMappedCustomID(slot, 0);

    // The field tables by data type: their size, a row inside and the ends.
    const struct {
        const char* type;
        uint32_t (*count)();
        const tagLNRecField* (*row)(uint32_t);
        bool (*copy)(uint32_t, tagLNRecField*);
        const char* (*name)(uint32_t);
        uint32_t rows;
        const char* first;
    } tables[] = {
        {"contacts", &CxLNAddrUtil::GetFieldCount, &CxLNAddrUtil::GetFieldInfo, &CxLNAddrUtil::GetFieldInfo,
         &CxLNAddrUtil::GetFieldName, 55, CxLNAddrUtil::GetFieldName(1)},
        {"calendar", &CxLNDateUtil::GetFieldCount, &CxLNDateUtil::GetFieldInfo, &CxLNDateUtil::GetFieldInfo,
         &CxLNDateUtil::GetFieldName, 28, "Subject"},
        {"tasks", &CxLNTaskUtil::GetFieldCount, &CxLNTaskUtil::GetFieldInfo, &CxLNTaskUtil::GetFieldInfo,
         &CxLNTaskUtil::GetFieldName, 31, "Subject"},
        {"notebook", &CxLNNoteUtil::GetFieldCount, &CxLNNoteUtil::GetFieldInfo, &CxLNNoteUtil::GetFieldInfo,
         &CxLNNoteUtil::GetFieldName, 0, ""},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.type);
        EXPECT_EQ(t.count(), t.rows);
        EXPECT_STREQ(t.name(1), t.first);
        tagLNRecField row{};
        EXPECT_EQ(t.copy(1, &row), t.rows > 0);
        EXPECT_EQ(t.row(1) != nullptr, t.rows > 0);
        for (uint32_t outside : {0u, t.rows, t.rows + 1}) {
            EXPECT_EQ(t.row(outside), nullptr) << outside;
            EXPECT_FALSE(t.copy(outside, &row)) << outside;
            EXPECT_STREQ(t.name(outside), "") << outside;
        }
        EXPECT_FALSE(t.copy(1, nullptr));
    }
    EXPECT_STRNE(CxLNAddrUtil::GetFieldName(1), "");

    // Values by field id: none is handed out by value; tasks and notebook
    // entries have no texts by id.
    tagCxLNTaskRec task{};
    tagCommTaskRec commTask{};
    EXPECT_EQ(CxLNTaskUtil::GetFieldValue(&task, 0), nullptr);
    EXPECT_STREQ(CxLNTaskUtil::GetFieldText(&task, 0), "");
    EXPECT_FALSE(CxLNTaskUtil::SetFieldValueByText(0, "Call", &commTask));
    tagCxLNNoteRec note{};
    tagCommNoteRec commNote{};
    EXPECT_EQ(CxLNNoteUtil::GetFieldValue(&note, 0), nullptr);
    EXPECT_STREQ(CxLNNoteUtil::GetFieldText(&note, 0), "");
    EXPECT_FALSE(CxLNNoteUtil::SetFieldValueByText(0, "Idea", &commNote));
    tagCxLNDateRec date{};
    tagCommDateRec commDate{};
    EXPECT_EQ(CxLNDateUtil::GetFieldValue(&date, 0), nullptr);
    EXPECT_TRUE(CxLNDateUtil::SetFieldValueByText(0, "Dentist", &commDate));
    EXPECT_STREQ(commDate.szDescription, "Dentist");

    // The record operations.
    std::memset(&task, 0x5A, sizeof task);
    EXPECT_TRUE(CxLNTaskUtil::InitRec(&task));
    EXPECT_EQ(task.nAction, 0);
    EXPECT_STREQ(task.szID, "");
    EXPECT_FALSE(CxLNTaskUtil::InitRec(nullptr));
    qb::CopyText(commDate.szLocation, "Room 4");
    EXPECT_TRUE(CxLNDateUtil::FromCommRec(&commDate, &date));
    EXPECT_STREQ(date.szSubject, "Dentist");
    EXPECT_STREQ(date.szLocation, "Room 4");
    EXPECT_FALSE(CxLNDateUtil::ToCommRec(nullptr, &commDate));
}

TEST(LotusKitLibrary, TheBaseOperations) {
    CxLNTaskUtil util;
    EXPECT_FALSE(util.IsValid());
    util.SetValid(true);
    EXPECT_TRUE(util.IsValid());
    EXPECT_TRUE(util.IsDirty());
    util.SetDirty(false);
    EXPECT_FALSE(util.IsDirty());
    // The base's database passes do nothing.
    CxLNBaseUtil& base = util;
    EXPECT_FALSE(base.CxLNBaseUtil::LoadFromDB());
    EXPECT_FALSE(base.CxLNBaseUtil::SaveToDB());
    // No database named: the data type's passes refuse too.
    EXPECT_FALSE(util.LoadFromDB());

    // The reference list owns blocks of the C heap; ClearAll frees them.
    EXPECT_EQ(util.GetFirstRefRecord(), nullptr);
    EXPECT_FALSE(util.AddRefRecord(nullptr));
    void* one = std::malloc(8);
    void* two = std::malloc(8);
    ASSERT_TRUE(util.AddRefRecord(one));
    ASSERT_TRUE(util.AddRefRecord(two));
    EXPECT_EQ(util.GetFirstRefRecord(), one);
    EXPECT_EQ(util.GetNextRefRecord(), two);
    EXPECT_EQ(util.GetNextRefRecord(), nullptr);
    EXPECT_EQ(util.GetLastRefRecord(), two);
    EXPECT_EQ(util.GetPrevRefRecord(), one);
    EXPECT_EQ(util.GetPrevRefRecord(), nullptr);
    EXPECT_TRUE(util.ClearAll());
    EXPECT_EQ(util.GetFirstRefRecord(), nullptr);
}

// The client half through the library: load an address book through the
// contacts agent, add, change and delete, submit, and load again.
TEST(LotusKitLibrary, TheClientHalfDrivesTheContactsAgent) {
    qb::test::TempDir root, work;
    int status = -1;
    const std::string lndb = "'" + kBin + "/lndb'";
    const std::string registry =
        qb::test::CommandOutput(lndb + " install '" + root.Path() + "' < /dev/null", &status);
    ASSERT_EQ(status, 0) << registry;
    {
        std::ofstream(root.File("registry.ini")) << registry;
        std::ofstream(root.File("book.txt")) << "[Document]\nForm = Person\nFirstName = Ann\nLastName = Lee\n"
                                                "[Document]\nForm = Person\nFirstName = Bob\nLastName = Stone\n";
    }
    const std::string book = root.Path() + "/Notes/Data/names.nsf";
    qb::test::CommandOutput(lndb + " seed '" + book + "' '" + root.File("book.txt") + "'", &status);
    ASSERT_EQ(status, 0);
    setenv("QB_REGISTRY_FILE", root.File("registry.ini").c_str(), 1);

    {
        CxLNAddrUtil conn;
        conn.SetTempFilePath(work.Folder().c_str());
        conn.SetLocalName("names.nsf");
        ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
        EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
        std::vector<std::string> first;
        for (tagCxLNAddrRec* rec = conn.GetFirstRec(); rec; rec = conn.GetNextRec()) first.push_back(rec->szFirstName);
        EXPECT_EQ(first, (std::vector<std::string>{"Ann", "Bob"}));
        ASSERT_EQ(conn.GetRecCount(), 2u);

        qb::noteskit::tagCommAddrRec added{};
        qb::CopyText(added.szFirstName, "Cleo");
        qb::CopyText(added.szLastName, "Park");
        EXPECT_TRUE(conn.AddRecord(&added, false));
        qb::noteskit::tagCommAddrRec ann{};
        ASSERT_TRUE(CxLNAddrUtil::ToCommRec(conn.GetRecAt(0), &ann));
        qb::CopyText(ann.szCompany, "Lee Partners");
        EXPECT_TRUE(conn.UpdateRecord(&ann, 0, false));
        qb::noteskit::tagCommAddrRec bob{};
        ASSERT_TRUE(CxLNAddrUtil::ToCommRec(conn.GetRecAt(1), &bob));
        bob.pBlob = conn.GetRecAt(1);
        EXPECT_TRUE(conn.DelRecord(&bob, false));
        ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
        EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
        EXPECT_FALSE(conn.IsDirty());
    }

    const std::string dump = qb::test::CommandOutput(lndb + " dump '" + book + "'", &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(dump.find("FirstName = Ann\nLastName = Lee\nCompanyName = Lee Partners\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Bob"), std::string::npos) << dump;
    EXPECT_NE(dump.find("FirstName = Cleo\nLastName = Park\n"), std::string::npos) << dump;
    unsetenv("QB_REGISTRY_FILE");
}

}  // namespace
