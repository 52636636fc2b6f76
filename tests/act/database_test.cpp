// The default ACT! database below the user's documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ACT/ACTDatabase.h"
#include "platform/win/files.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

// Makes the files (and their folders) below the documents folder; a name
// ending in '/' is a folder.
void Make(const qb::test::TempDir& docs, const std::vector<std::string>& entries) {
    for (const std::string& e : entries) {
        std::filesystem::path p = std::filesystem::path(docs.Path()) / e;
        // The trailing slash alone decides the kind: "ACT/" makes just the folder, while
        // "ACT/A.pad" makes ACT and then a small file in it. An entry must not be empty, since
        // back() needs a last character.
        if (e.back() == '/') {
            std::filesystem::create_directories(p);
        } else {
            std::filesystem::create_directories(p.parent_path());
            // A failed assertion returns from Make but not from the calling test, so the remaining
            // entries stay unmade while the test runs on, already marked as failed.
            ASSERT_TRUE(qb::fs::WriteFileAtomic(p.string(), "pad"));
        }
    }
}

// Each row gives a folder tree and the one file the search should settle on. The search takes the
// first usable sub-folder in order and stops there: with "A first" lacking a database, "B second"
// is not tried and the answer is none.
TEST(ACTDefaultDatabase, TheFirstPadFileOfTheFirstSubFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        const char* found;  // below the documents folder; null: none
    } cases[] = {
        {"no ACT folder", {"Other/Databases/a.pad"}, nullptr},
        {"an empty ACT folder", {"ACT/"}, nullptr},
        {"one database", {"ACT/ACT for Windows/Databases/Demo.pad"}, "ACT/ACT for Windows/Databases/Demo.pad"},
        {"names of any case", {"act/Act 2010/DATABASES/Demo.PAD"}, "act/Act 2010/DATABASES/Demo.PAD"},
        {"sorted folders and files",
         {"ACT/beta/Databases/b.pad", "ACT/Alpha/Databases/zz.pad", "ACT/Alpha/Databases/Aa.pad",
          "ACT/Alpha/Databases/notes.txt"},
         "ACT/Alpha/Databases/Aa.pad"},
        {"the first sub-folder has no Databases folder",
         {"ACT/A first/Backups/x.pad", "ACT/B second/Databases/y.pad"}, nullptr},
        {"the first sub-folder's Databases holds no .pad file",
         {"ACT/A first/Databases/x.adf", "ACT/B second/Databases/y.pad"}, nullptr},
        {"a one-character name is skipped", {"ACT/X/Databases/x.pad", "ACT/Zeta/Databases/z.pad"},
         "ACT/Zeta/Databases/z.pad"},
        {"a name ending in a dot is skipped", {"ACT/Old./Databases/o.pad", "ACT/Zeta/Databases/z.pad"},
         "ACT/Zeta/Databases/z.pad"},
        {"files in the ACT folder do not count", {"ACT/A.pad", "ACT/Work/Databases/w.pad"},
         "ACT/Work/Databases/w.pad"},
        {"a folder named like a database file", {"ACT/Work/Databases/folder.pad/", "ACT/Work/Databases/x.pad"},
         "ACT/Work/Databases/x.pad"},
    };
    for (const Case& c : cases) {
        // A new folder for each row keeps the trees apart. The environment setting comes second
        // because it holds the folder's path, and so it is also undone first.
        qb::test::TempDir docs;
        qb::test::ScopedEnv env("QB_DOCUMENTS", docs.Path());
        Make(docs, c.entries);
        // The old text shows that a search without a result empties the buffer instead of leaving
        // it as it was.
        char out[260] = "old";
        bool found = FindDefaultACTDatabase(out, sizeof out);
        EXPECT_EQ(found, c.found != nullptr) << c.name;
        EXPECT_EQ(std::string(out), c.found ? docs.File(c.found) : std::string()) << c.name;
        EXPECT_EQ(qb::act::DefaultDatabase(), c.found ? docs.File(c.found) : std::string()) << c.name;
    }
}

TEST(ACTDefaultDatabase, APathTooLongForTheBufferIsNone) {
    qb::test::TempDir docs;
    qb::test::ScopedEnv env("QB_DOCUMENTS", docs.Path());
    Make(docs, {"ACT/ACT for Windows/Databases/Demo.pad"});
    // The part below the documents folder alone has 38 characters, so 16 bytes cannot hold the
    // path. The answer is an empty buffer, not a cut-off path.
    char small[16] = "old";
    EXPECT_FALSE(FindDefaultACTDatabase(small, sizeof small));
    EXPECT_STREQ(small, "");
    EXPECT_FALSE(FindDefaultACTDatabase(nullptr, 10));
}

TEST(ACTDefaultDatabase, WhereANewDefaultDatabaseGoes) {
    qb::test::TempDir docs;
    qb::test::ScopedEnv env("QB_DOCUMENTS", docs.Path());
    // With no ACT folder at all, the default names are used. The result ends in a slash, so a file
    // name can be appended directly.
    EXPECT_EQ(qb::act::DefaultDatabaseFolder(), docs.File("ACT/ACT for Windows/Databases/"));
    Make(docs, {"act/Premium/"});
    EXPECT_EQ(qb::act::DefaultDatabaseFolder(), docs.File("act/Premium/Databases/"));
    // This adds to the tree made above. An existing folder is returned in its own spelling, here
    // in lower case, where a missing one gets the default "Databases".
    Make(docs, {"act/Premium/databases/"});
    EXPECT_EQ(qb::act::DefaultDatabaseFolder(), docs.File("act/Premium/databases/"));
}

}  // namespace
