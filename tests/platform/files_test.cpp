// Saves that replace a file in one step: through links, with temporary files
// no one can redirect, and with the modes they should have.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/misc/CxFile.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::string text;
    qb::fs::ReadWholeFile(path, &text);
    return text;
}

std::string LinkTarget(const std::string& link) {
    char buffer[4096];
    ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// The names in a folder.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save through a symbolic link replaces the file it leads to and keeps the
// link (users keep their settings or stores elsewhere and link them in).
TEST(Files, AtomicSaveThroughALinkReplacesItsTarget) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link -> what it names
        std::string saved;                                        // the link saved through
        std::string target;                                       // the file that gets the bytes
        bool targetExists;
    };
    const Case cases[] = {
        {"absolute link", {{"data/store.dat", "@real/store.dat"}}, "data/store.dat", "real/store.dat", true},
        {"relative link", {{"data/store.dat", "../real/store.dat"}}, "data/store.dat", "real/store.dat", true},
        {"chain of links",
         {{"data/store.dat", "hop.dat"}, {"data/hop.dat", "../real/store.dat"}},
         "data/store.dat",
         "real/store.dat",
         true},
        {"link to a file not there yet", {{"data/store.dat", "../real/new.dat"}}, "data/store.dat", "real/new.dat",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::test::TempDir dir;
        ASSERT_TRUE(qb::fs::CreateDirectories(dir.File("data")));
        ASSERT_TRUE(qb::fs::CreateDirectories(dir.File("real")));
        if (c.targetExists) {
            ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(c.target), "old"));
            ASSERT_EQ(::chmod(dir.File(c.target).c_str(), 0640), 0);
        }
        for (const auto& [link, names] : c.links) {
            std::string to = names[0] == '@' ? dir.File(names.substr(1)) : names;
            ASSERT_EQ(::symlink(to.c_str(), dir.File(link).c_str()), 0);
        }
        const std::vector<std::string> dataBefore = Names(dir.File("data"));
        ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(c.saved), "new"));
        for (const auto& [link, names] : c.links) {
            struct stat st{};
            ASSERT_EQ(::lstat(dir.File(link).c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
            std::string to = names[0] == '@' ? dir.File(names.substr(1)) : names;
            EXPECT_EQ(LinkTarget(dir.File(link)), to);
        }
        EXPECT_EQ(ReadAll(dir.File(c.target)), "new");
        EXPECT_EQ(ReadAll(dir.File(c.saved)), "new");
        EXPECT_EQ(qb::fs::FileMode(dir.File(c.target)), c.targetExists ? 0640 : 0600);
        // No temporary file is left in either folder.
        EXPECT_EQ(Names(dir.File("data")), dataBefore);
        EXPECT_EQ(Names(dir.File("real")).size(), 1u);
    }
}

// Temporary files get names no one can tell beforehand and are created
// exclusively: a link planted where one would be is never followed.
TEST(Files, APlantedLinkAtATemporaryNameIsNeverFollowed) {
    qb::test::TempDir dir;
    const std::string path = dir.File("synchis.dat");
    const std::string victim = dir.File("victim.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(victim, "precious"));
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, "old"));
    // Links at every name of the form "<path>.tmp.<pid>.<n>" a counter would give.
    const std::string prefix = path + ".tmp." + std::to_string(::getpid()) + ".";
    for (int n = 0; n < 2000; ++n) ASSERT_EQ(::symlink(victim.c_str(), (prefix + std::to_string(n)).c_str()), 0);
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, "new"));
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(ReadAll(victim), "precious");

    // Names differ from call to call in more than a counter.
    const std::string a = qb::fs::TempNameFor(path), b = qb::fs::TempNameFor(path);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(prefix, 0), 0u);
    EXPECT_EQ(a.size() - prefix.size(), 16u);

    // Exclusive creation refuses a link and a file already there.
    const std::string link = dir.File("planted");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    EXPECT_LT(qb::fs::CreateExclusive(link, 0600), 0);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_LT(qb::fs::CreateExclusive(victim, 0600), 0);
    EXPECT_EQ(ReadAll(victim), "precious");
    std::string made;
    int fd = qb::fs::CreateTempFile(path, &made);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(qb::fs::FileMode(made), 0600);
}

// Exchange files that carry secrets are written through the descriptor they
// were created with: owner-only, never through a link.
TEST(Files, OwnerOnlyFilesAreWrittenThroughTheirOwnDescriptor) {
    qb::test::TempDir dir;
    const std::string path = dir.File("param.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(path, "old contents that are longer"));
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    CxFile file;
    ASSERT_TRUE(file.OpenOwnerOnly(path.c_str()));
    ASSERT_TRUE(file.WriteInt(7));
    ASSERT_TRUE(file.Flush());
    file.Close();
    EXPECT_EQ(ReadAll(path), std::string("\x07\0\0\0", 4));
    EXPECT_EQ(qb::fs::FileMode(path), 0600);

    const std::string victim = dir.File("victim.dat");
    ASSERT_TRUE(qb::fs::WriteFileAtomic(victim, "precious"));
    const std::string link = dir.File("link.dat");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    EXPECT_FALSE(file.OpenOwnerOnly(link.c_str()));
    EXPECT_EQ(ReadAll(victim), "precious");

    // A new temporary file for a link's name is made beside it, the link
    // and what it leads to left alone.
    std::string temp;
    ASSERT_TRUE(file.OpenNewTempFor(link.c_str(), &temp));
    EXPECT_EQ(temp.rfind(link + ".tmp.", 0), 0u) << temp;
    ASSERT_TRUE(file.WriteInt(9));
    ASSERT_TRUE(file.Flush());
    file.Close();
    EXPECT_EQ(ReadAll(temp), std::string("\x09\0\0\0", 4));
    EXPECT_EQ(qb::fs::FileMode(temp), 0600);
    EXPECT_EQ(ReadAll(victim), "precious");
}

}  // namespace

namespace {

// Temporary files of saves whose writer is gone (a killed agent, a crashed
// program) are deleted; one whose writer still runs, and whatever only looks
// a little like one, stay.
TEST(Files, LeftoversOfSavesWhoseWriterIsGoneAreDeleted) {
    qb::test::TempDir dir;
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string gone = std::to_string(child);
    const std::string alive = std::to_string(::getpid());
    const std::string hex = "0123456789abcdef";
    for (const std::string& name : std::vector<std::string>{"MAPIAddr.dat.tmp." + gone + "." + hex, "synchis.dat.tmp." + gone + "." + hex,
          "MAPIAddr.dat.tmp." + alive + "." + hex, "MAPIAddr.dat", "MAPIAddr.dat.tmp", "notes.tmp.txt",
          "x.tmp." + gone + ".0123456789ABCDEF", "x.tmp.." + hex, ".tmp." + gone + "." + hex}) {
        ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File(name), "records"));
    }
    ASSERT_TRUE(qb::fs::CreateDirectories(dir.File("folder.tmp." + gone + "." + hex)));
    EXPECT_EQ(qb::fs::RemoveTempLeftovers(dir.Path()), 2);
    EXPECT_EQ(Names(dir.Path()),
              (std::vector<std::string>{".tmp." + gone + "." + hex, "MAPIAddr.dat", "MAPIAddr.dat.tmp",
                                        "MAPIAddr.dat.tmp." + alive + "." + hex, "folder.tmp." + gone + "." + hex,
                                        "notes.tmp.txt", "x.tmp.." + hex, "x.tmp." + gone + ".0123456789ABCDEF"}));
    EXPECT_EQ(qb::fs::RemoveTempLeftovers(dir.File("missing")), 0);
}

}  // namespace

namespace {

// A lock only tried tells a held lock from one it could not make.
TEST(Files, ATriedLockSaysWhenAnotherHoldsIt) {
    qb::test::TempDir dir;
    const std::string path = dir.File("instance");
    {
        qb::fs::FileLock first(path, false);
        EXPECT_TRUE(first.Locked());
        EXPECT_FALSE(first.Busy());
        qb::fs::FileLock second(path, false);
        EXPECT_FALSE(second.Locked());
        EXPECT_TRUE(second.Busy());
    }
    EXPECT_FALSE(qb::fs::FileExists(path + ".lock"));
    qb::fs::FileLock third(path, false);
    EXPECT_TRUE(third.Locked());
    qb::fs::FileLock nowhere(dir.File("missing/instance"), false);
    EXPECT_FALSE(nowhere.Locked());
    EXPECT_FALSE(nowhere.Busy());
}

}  // namespace
