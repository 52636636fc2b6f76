// What the facades tell their callers when a store cannot be read, saved or
// written: which store, its path and the reason. Read-only stores still load,
// and a store another program changed after the load is never written over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmMemoEx.h"
#include "common/palm/PalmMemo.h"
#include "platform/win/files.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palmfacade/FacadeFixture.h"
#include "tests/support/OrdinaryUser.h"

namespace {

using facadetest::FacadeTest;
using facadetest::Zeroed;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Failures : public FacadeTest {
protected:
    // The user's memo file of a generation (1 old, 2 4.1.x).
    std::string MemoFile(int generation) {
        std::string dir = UserFolder("Smith") + "memopad";
        qb::fs::CreateDirectories(dir);
        std::string path = dir + "/memopad.dat";
        if (generation == 1) {
            palmtest::WriteFile(path, palmtest::OldFileBytes(palmtest::CanonicalMemo(path)));
        } else {
            palmtest::WriteFile(path, palm41::ExFileBytes(palm41::CanonicalMemo(path)));
        }
        return path;
    }
    // A note from the other side, new to Palm Desktop.
    static bool AddNote(PmMemoInfo& memo, const char* text) {
        auto rec = Zeroed<tagCommNoteRec>();
        qb::CopyText(rec->szSubject, text);
        qb::CopyText(rec->szNote, text);
        return memo.AddRecord(rec.get());
    }
    static std::string Read(const std::string& path) {
        std::string bytes;
        qb::fs::ReadWholeFile(path, &bytes);
        return bytes;
    }
};

// A failed load says which store, where and why, when it happens.
TEST_F(Failures, AFailedLoadSaysWhatWhereAndWhy) {
    SetVersion(40102);
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;  // empty: not written
        const char* reason;
    };
    const std::string folder = m_dir.Path() + "/";
    const Case cases[] = {
        {"missing file", folder + "missing.dat", "", "the file cannot be read (No such file or directory)"},
        {"garbage", folder + "garbage.dat", "not a Palm Desktop store at all",
         "it is damaged, or it is not a Palm Desktop file of this kind"},
        {"4.1.x file with a damaged row count", folder + "damaged.dat",
         [] {
             palm41::ExFile f = palm41::CanonicalMemo("x");
             f.totalOverride = 14;
             return palm41::ExFileBytes(f);
         }(),
         "it is damaged, or it is not a Palm Desktop file of this kind"},
        {"a file of another kind", folder + "notes.txt", "text", "only .dat files and .mdb databases can be loaded"},
        {"a database that is none", folder + "MemoPad.mdb", std::string(2048, 'x'), "file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) {
            ASSERT_TRUE(palmtest::WriteFile(c.file, c.bytes));
        }
        PmMemoInfo memo;
        EXPECT_FALSE(memo.LoadFromFile(c.file.c_str()));
        const std::string& error = memo.GetLastError();
        EXPECT_TRUE(Has(error, "Palm Desktop memos could not be loaded from \"" + c.file + "\"")) << error;
        EXPECT_TRUE(Has(error, c.reason)) << error;
        // One full stop ends it, also after a reason that brings its own.
        EXPECT_TRUE(error.size() > 2 && error.back() == '.' && error[error.size() - 2] != '.') << error;
        EXPECT_EQ(memo.GetItemCount(), 0);
    }
    // No file named at all: the reason says so, not that the kind is wrong.
    {
        PmMemoInfo memo;
        EXPECT_FALSE(memo.LoadFromFile(""));
        EXPECT_TRUE(Has(memo.GetLastError(), "no file is named")) << memo.GetLastError();
    }
    // By user: the store's path is named too.
    std::string path = UserFolder("Smith") + "memopad/memopad.dat";
    qb::fs::CreateDirectories(UserFolder("Smith") + "memopad");
    ASSERT_TRUE(palmtest::WriteFile(path, "garbage"));
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    PmMemoInfo memo;
    EXPECT_FALSE(memo.LoadByUser(UserID("Smith")));
    EXPECT_TRUE(Has(memo.GetLastError(), "\"" + path + "\": it is damaged")) << memo.GetLastError();
    EXPECT_FALSE(memo.LoadByUser(12345));
    EXPECT_TRUE(Has(memo.GetLastError(), "the Palm Desktop user's folder cannot be found")) << memo.GetLastError();
    // A load that succeeds leaves nothing to say.
    palmtest::WriteFile(path, palm41::ExFileBytes(palm41::CanonicalMemo(path)));
    EXPECT_TRUE(memo.LoadByUser(UserID("Smith")));
    EXPECT_EQ(memo.GetLastError(), "");
}

// Read-only stores of both .dat generations load (they can be viewed and
// compared); only the save needs to write, and it says why it cannot.
TEST_F(Failures, AReadOnlyStoreLoadsAndItsSaveSaysWhy) {
    qb::test::OpenToOrdinaryUser(m_dir.Path());
    for (int generation : {1, 2}) {
        SCOPED_TRACE(generation);
        SetVersion(generation == 1 ? 40000 : 40102);
        const std::string path = MemoFile(generation);
        const std::string bytes = Read(path);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        EXPECT_TRUE(qb::test::AsOrdinaryUser([&] {
            PmMemoInfo memo;
            if (!memo.LoadFromFile(path.c_str()) || memo.GetItemCount() == 0) return false;
            if (!AddNote(memo, "Buy stamps")) return false;
            if (memo.SubmitChanges()) return false;
            const std::string& error = memo.GetLastError();
            return Has(error, "Palm Desktop memos could not be saved to \"" + path + "\"") &&
                   Has(error, "the file cannot be written (Permission denied)");
        }));
        EXPECT_EQ(Read(path), bytes);
        // A store that cannot be read at all says so.
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
        EXPECT_TRUE(qb::test::AsOrdinaryUser([&] {
            PmMemoInfo memo;
            return !memo.LoadFromFile(path.c_str()) &&
                   Has(memo.GetLastError(), "\"" + path + "\": the file cannot be read (Permission denied)");
        }));
        ::chmod(path.c_str(), 0644);
    }
}

// A .dat store another program changed between the load and the save is not
// written over: the save is refused and asks for a load first.
TEST_F(Failures, ASaveAfterAnotherProgramChangedTheStoreIsRefused) {
    struct Change {
        const char* name;
        void (*apply)(const std::string& path);
    };
    const Change changes[] = {
        {"rewritten in place",
         [](const std::string& path) {
             std::string bytes = Read(path);  // the same bytes, written anew
             FILE* f = std::fopen(path.c_str(), "r+b");
             ASSERT_NE(f, nullptr);
             std::fwrite(bytes.data(), 1, bytes.size(), f);
             std::fclose(f);
             // A later modification time, whatever the clock's grain.
             timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
             struct stat st{};
             ::stat(path.c_str(), &st);
             times[1].tv_sec = st.st_mtim.tv_sec + 5;
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"replaced by another file of the same size and time",
         [](const std::string& path) {
             struct stat st{};
             ::stat(path.c_str(), &st);
             std::string bytes = Read(path);
             ASSERT_TRUE(qb::fs::WriteFileAtomic(path, bytes));
             timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"saved by another program with a record of its own", [](const std::string& path) {
             PmMemoInfo other;
             ASSERT_TRUE(other.LoadFromFile(path.c_str()));
             ASSERT_TRUE(AddNote(other, "Theirs"));
             ASSERT_TRUE(other.SubmitChanges()) << other.GetLastError();
         }},
    };
    for (int generation : {1, 2}) {
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.name) + ", generation " + std::to_string(generation));
            SetVersion(generation == 1 ? 40000 : 40102);
            const std::string path = MemoFile(generation);
            PmMemoInfo memo;
            ASSERT_TRUE(memo.LoadFromFile(path.c_str()));
            ASSERT_TRUE(AddNote(memo, "Buy stamps"));
            // Saves of its own do not count as changes.
            ASSERT_TRUE(memo.SubmitChanges()) << memo.GetLastError();
            ASSERT_TRUE(AddNote(memo, "Post letters"));
            c.apply(path);
            const std::string theirs = Read(path);
            EXPECT_FALSE(memo.SubmitChanges());
            const std::string& error = memo.GetLastError();
            EXPECT_TRUE(Has(error, "Palm Desktop memos could not be saved to \"" + path + "\"")) << error;
            EXPECT_TRUE(Has(error, "changed by another program after it was loaded; load it again")) << error;
            EXPECT_EQ(Read(path), theirs);
            // Loaded again, the store saves.
            ASSERT_TRUE(memo.LoadFromFile(path.c_str()));
            ASSERT_TRUE(AddNote(memo, "Post letters"));
            EXPECT_TRUE(memo.SubmitChanges()) << memo.GetLastError();
        }
    }
}

// A Palm Desktop 6 folder the user may not write: every write fails, and the
// submit that follows fails with the database's path and reason.
TEST_F(Failures, Palm6WritesIntoAReadOnlyDatabaseFailTheSubmit) {
    SetVersion(60000);
    MakeDatabases("Jones");
    {
        qb::test::RawDb db(DatabasePath("Jones", qb::palm6::Database::kMemoPad));
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note]) "
                            "VALUES (12, 0, 0, 0, '0', 'First\r\nsecond')"));
    }
    const std::string path = DatabasePath("Jones", qb::palm6::Database::kMemoPad);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    qb::test::OpenToOrdinaryUser(m_dir.Path());
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    EXPECT_TRUE(qb::test::AsOrdinaryUser([&] {
        PmMemoInfo memo;
        if (!memo.LoadByUser(UserID("Jones")) || memo.GetItemCount() != 1) return false;
        if (AddNote(memo, "Buy stamps")) return false;
        const std::string written = memo.GetLastError();
        if (!Has(written, "Palm Desktop memos could not be written to \"" + path + "\": ")) return false;
        if (!Has(written, "readonly")) return false;
        // The failure is kept for the submit after it, which fails with the
        // same text; the next one is clean.
        if (!memo.HasWriteFailure()) return false;
        if (memo.SubmitChanges() || memo.GetLastError() != written || memo.HasWriteFailure()) return false;
        return memo.SubmitChanges() && memo.GetLastError().empty();
    }));
}

// A Palm Desktop 6 save is all or nothing: when a write fails in the middle
// of it, the writes before it are dropped (a change, a new row, a new
// category), those after it are refused, the submit says why, and the
// database is as it was before the first. The next save starts afresh.
TEST_F(Failures, AFailedPalm6WriteLeavesTheDatabaseAsItWas) {
    SetVersion(60000);
    MakeDatabases("Jones");
    const std::string path = DatabasePath("Jones", qb::palm6::Database::kAddress);
    {
        qb::test::RawDb db(path);
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], "
                            "[First Name], [Last Name], [Company]) VALUES "
                            "(3, 0, 0, 0, '0', 'Ann', 'Lee', 'Acme'), (4, 0, 1, 0, '0', 'Bob', 'Brown', '')"));
        ASSERT_TRUE(db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON Main WHEN NEW.[Last Name] = 'Refused' "
                            "BEGIN SELECT RAISE(ABORT, 'this row is refused'); END"));
    }
    const std::string before = Read(path);
    auto contact = [](const char* first, const char* last, const char* category) {
        auto rec = Zeroed<tagCommAddrRec>();
        qb::CopyText(rec->szFirstName, first);
        qb::CopyText(rec->szLastName, last);
        qb::CopyText(rec->szCategory, category);
        return rec;
    };
    ASSERT_TRUE(LoadPalmDesktopLibs(PALM_LIB_ALL));
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadByUser(UserID("Jones")));
    ASSERT_EQ(addr.GetItemCount(), 2);
    auto ann = Zeroed<tagCommAddrRec>();
    std::memcpy(ann.get(), addr.GetCommMgr()->GetFirstRec(), sizeof *ann);
    ann->pBlob = nullptr;
    ann->dwBlobSize = 0;
    qb::CopyText(ann->szCompany, "NewCo");
    ASSERT_TRUE(addr.UpdateRecord(ann.get(), 0));
    ASSERT_TRUE(addr.AddRecord(contact("Cid", "Cole", "Friends").get()));
    EXPECT_FALSE(addr.AddRecord(contact("Rex", "Refused", "").get()));
    const std::string failed = addr.GetLastError();
    EXPECT_TRUE(Has(failed, "Palm Desktop contacts could not be written to \"" + path + "\": ")) << failed;
    EXPECT_TRUE(Has(failed, "this row is refused")) << failed;
    // Later writes of the same save are refused, a new category too.
    EXPECT_FALSE(addr.AddRecord(contact("Dee", "Dale", "Family").get()));
    EXPECT_FALSE(addr.SubmitChanges());
    EXPECT_EQ(addr.GetLastError(), failed);
    EXPECT_EQ(Read(path), before);
    {
        qb::test::RawDb db(path);
        EXPECT_EQ(db.Column("SELECT [First Name] || ' ' || Company FROM Main ORDER BY [Record ID]"),
                  (std::vector<std::string>{"Ann Acme", "Bob "}));
        EXPECT_EQ(db.Column("SELECT Name FROM Category"), (std::vector<std::string>{"Unfiled"}));
    }

    // Loaded again, the next save writes what it is given.
    ASSERT_TRUE(addr.LoadByUser(UserID("Jones")));
    ASSERT_EQ(addr.GetItemCount(), 2);
    ASSERT_TRUE(addr.AddRecord(contact("Cid", "Cole", "Friends").get()));
    ASSERT_TRUE(addr.AddRecord(contact("Dee", "Dale", "").get()));
    EXPECT_TRUE(addr.SubmitChanges()) << addr.GetLastError();
    qb::test::RawDb db(path);
    EXPECT_EQ(db.Column("SELECT [First Name] FROM Main ORDER BY [Record ID]"),
              (std::vector<std::string>{"Ann", "Bob", "Cid", "Dee"}));
    EXPECT_EQ(db.Column("SELECT Name FROM Category ORDER BY ID"), (std::vector<std::string>{"Unfiled", "Friends"}));
}

}  // namespace
