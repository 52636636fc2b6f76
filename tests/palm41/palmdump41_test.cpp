// The developer tool prints the records of 4.1.x files, alone or in a Palm
// Desktop folder next to users with old-generation files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/win/files.h"
#include "tests/palm41/Palm41Fixtures.h"

using palmtest::WriteFile;

namespace {

#ifdef QB_PALMDUMP
// Runs the tool through the shell and returns what it printed. The single quotes keep a path with
// spaces as one argument, so the path itself must not contain a single quote. 2>&1 folds stderr
// into the pipe, so error messages can be matched too. The exit status is dropped, and a failed
// popen gives an empty string.
std::string RunTool(const std::string& arg) {
    std::string command = std::string("'") + QB_PALMDUMP + "' '" + arg + "' 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

TEST(PalmDump41, PrintsTheRecordsOfBothGenerations) {
    qb::test::TempDir dir;
    std::string desktop = dir.File("Palm");
    std::string user = desktop + "/SmithJ";
    auto put = [&](const char* sub, const char* file, palm41::ExFile (*make)(const std::string&)) {
        std::string folder = user + "/" + sub;
        qb::fs::CreateDirectories(folder);
        std::string path = folder + "/" + file;
        WriteFile(path, palm41::ExFileBytes(make(path)));
    };
    put("address", "address.dat", palm41::CanonicalAddr);
    put("datebook", "datebook.dat", palm41::CanonicalDate);
    put("memopad", "memopad.dat", palm41::CanonicalMemo);
    put("todo", "todo.dat", palm41::CanonicalTodo);
    // Doe gets only an old-generation address file; together with SmithJ this makes the two users
    // expected in the output.
    std::string old = desktop + "/Doe/address";
    qb::fs::CreateDirectories(old);
    WriteFile(old + "/address.dat", palmtest::OldFileBytes(palmtest::CanonicalAddr(old + "/address.dat")));

    std::string out = RunTool(desktop);
    EXPECT_TRUE(Has(out, "Users: 2")) << out;
    EXPECT_TRUE(Has(out, "contacts (4.1.x): " + user + "/address/address.dat, 3 record(s)")) << out;
    EXPECT_TRUE(Has(out, "labels: \"Birthday\" \"Spouse\"")) << out;
    // The expected names are UTF-8: the bytes C3 BC are one "ü". Each hex escape ends by itself
    // because "l" and "r" are not hex digits.
    EXPECT_TRUE(Has(out, "last=\"M\xC3\xBCller\" first=\"J\xC3\xBCrgen\"")) << out;
    // An empty blob must still be listed, as 0B, and 300B is a length that does not fit in one
    // byte.
    EXPECT_TRUE(Has(out, "blob64=3B blob65=16B blob66=0B blob67=300B")) << out;
    EXPECT_TRUE(Has(out, "calendar (4.1.x): ")) << out;
    EXPECT_TRUE(Has(out, "location: \"Room 4\"")) << out;
    EXPECT_TRUE(Has(out, "memos (4.1.x): ")) << out;
    EXPECT_TRUE(Has(out, "to-dos (4.1.x): ")) << out;
    EXPECT_TRUE(Has(out, "\"Pay bills\"")) << out;
    // The old-generation user next to it.
    EXPECT_TRUE(Has(out, "    contacts: " + old + "/address.dat, 3 record(s)")) << out;

    // Given one file instead of the folder, the tool must leave out the address.dat of the same
    // user, hence the check that "contacts" is absent.
    std::string file = RunTool(user + "/todo/todo.dat");
    EXPECT_TRUE(Has(file, "to-dos (4.1.x): ")) << file;
    EXPECT_TRUE(Has(file, "repeat=4/1")) << file;
    EXPECT_FALSE(Has(file, "contacts")) << file;
    std::string other = dir.File("notes.txt");
    WriteFile(other, "not a store");
    EXPECT_TRUE(Has(RunTool(other), "cannot be read as a Palm Desktop .dat file"));
}
#endif

}  // namespace
