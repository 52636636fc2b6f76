/*
 * Checks how SyncHistoryMgr keeps sync records in memory and in its file, comparing saved files
 * byte for byte with images built by hand. Records made by Rec enter the manager through AddRec,
 * SaveToFile writes them, and a second manager reads them back, while Bytes builds the same layout
 * without the manager's help. Files that do not load whole take another path: they are renamed
 * aside where the folder allows it, a notice waits to be taken once, and a later save starts
 * afresh. The tests of a failing save and of the default file change process-wide state and undo
 * it as their last steps.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/misc/AppData.h"
#include "common/model/SyncHistoryMgr.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "platform/win/strutil.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDir.h"

namespace {

// Test-side byte builder from the documented file layout.
class Bytes {
public:
    // Least significant byte first, whatever the byte order of the machine. The unsigned copy
    // gives negative values a fixed bit pattern: -3 becomes 0xFFFFFFFD and is written as FD FF FF
    // FF.
    Bytes& Int(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
        return *this;
    }
    // The bits are taken over with memcpy, because reading a double through an integer pointer is
    // undefined; they are then written low byte first, as Int does.
    Bytes& Double(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int k = 0; k < 8; ++k) s.push_back(static_cast<char>((bits >> (8 * k)) & 0xFF));
        return *this;
    }
    // A text is its length in four bytes and then its characters, with no terminator, so an empty
    // text still takes four bytes.
    Bytes& Str(const std::string& t) {
        Int(static_cast<int32_t>(t.size()));
        s += t;
        return *this;
    }
    // One record: description, start, end, count, ten reserved ints, ten
    // reserved texts.
    Bytes& Record(const std::string& description, double start, double end, int32_t records,
                  int32_t reserved3 = 0, const std::string& text2 = "") {
        Str(description).Double(start).Double(end).Int(records);
        // With empty texts a record comes to 104 bytes: 4 for the description's length, 8 + 8 for
        // the two times, 4 for the count, 40 for the ten ints and 40 for the ten text lengths. Int
        // 3 and text 2 can be set, which is enough to notice reserved slots written in another
        // order.
        for (int k = 0; k < 10; ++k) Int(k == 3 ? reserved3 : 0);
        for (int k = 0; k < 10; ++k) Str(k == 2 ? text2 : "");
        return *this;
    }
    std::string s;
};

std::string ReadAll(const std::string& path) {
    std::string out;
    qb::fs::ReadWholeFile(path, &out);
    return out;
}

// ASSERT_TRUE returns from the function it stands in and so needs one that returns void. A failed
// write marks the test as failed but leaves only this helper.
void WriteAll(const std::string& path, const std::string& bytes) { ASSERT_TRUE(qb::fs::WriteFileAtomic(path, bytes)); }

tagSyncHistoryRec Rec(const char* description, int32_t records = 0) {
    tagSyncHistoryRec r;
    // Clears the bytes behind the description and any padding too. ByteImages compares whole
    // records with memcmp, where leftover stack bytes would count as a difference.
    std::memset(&r, 0, sizeof r);
    qb::CopyText(r.szDescription, description);
    r.nRecords = records;
    return r;
}

TEST(SyncHistoryMgr, ByteImages) {
    qb::test::TempDir dir;
    std::string path = dir.File("synchis.dat");
    SyncHistoryMgr mgr;
    ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
    // An empty history still has a file: the four zero bytes of its count.
    EXPECT_EQ(ReadAll(path), std::string(4, '\0'));
    EXPECT_STREQ(mgr.GetFilePath(), path.c_str());
    ASSERT_TRUE(mgr.LoadFromFile(path.c_str()));
    EXPECT_EQ(mgr.GetCount(), 0);

    tagSyncHistoryRec empty = Rec("");
    mgr.AddRec(&empty);
    ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
    std::string one = ReadAll(path);
    ASSERT_EQ(one.size(), 4u + 104u);
    EXPECT_EQ(one, Bytes().Int(1).Record("", 0, 0, 0).s);

    tagSyncHistoryRec full = Rec("Contacts: 12 records", 12);
    // Halves and quarters are exact in binary, so these times can be compared bit for bit after
    // the round trip.
    full.dtStart = 39511.5;
    full.dtEnd = 39511.75;
    full.nReserved[3] = 7;
    full.szReserved[2][0] = 'x';
    mgr.AddRec(&full);
    ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
    EXPECT_EQ(ReadAll(path), Bytes()
                                 .Int(2)
                                 .Record("", 0, 0, 0)
                                 .Record("Contacts: 12 records", 39511.5, 39511.75, 12, 7, "x")
                                 .s);

    SyncHistoryMgr back;
    ASSERT_TRUE(back.LoadFromFile(path.c_str()));
    ASSERT_EQ(back.GetCount(), 2);
    tagSyncHistoryRec* last = back.GetLastRec();
    // Compares raw bytes, so a nonzero member of full that the save or the load dropped shows up
    // here without being named.
    EXPECT_EQ(std::memcmp(last, &full, sizeof full), 0);
}

TEST(SyncHistoryMgr, LongDescriptionRoundTrips) {
    qb::test::TempDir dir;
    std::string path = dir.File("h.dat");
    // The longest description that loads; a stored one of 256 characters counts as damage in the
    // cases further down.
    std::string text(255, 'd');
    SyncHistoryMgr mgr;
    tagSyncHistoryRec r = Rec(text.c_str());
    mgr.AddRec(&r);
    ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
    SyncHistoryMgr back;
    ASSERT_TRUE(back.LoadFromFile(path.c_str()));
    ASSERT_NE(back.GetLastRec(), nullptr);
    EXPECT_EQ(std::string(back.GetLastRec()->szDescription), text);
}

TEST(SyncHistoryMgr, WalkNewestFirstAndDelete) {
    qb::test::TempDir dir;
    SyncHistoryMgr mgr;
    tagSyncHistoryRec a = Rec("A"), b = Rec("B"), c = Rec("C");
    // AddRec returns the address of the listed record, which is not that of the argument. DelRec
    // goes by this address: with &a it finds nothing, with pa it removes the record.
    tagSyncHistoryRec* pa = mgr.AddRec(&a);
    tagSyncHistoryRec* pb = mgr.AddRec(&b);
    tagSyncHistoryRec* pc = mgr.AddRec(&c);
    EXPECT_EQ(mgr.AddRec(nullptr), nullptr);
    std::string walked;
    // GetLastRec sets the starting point and GetPrevRec steps from there towards older records
    // until it returns null, so the walk has to begin with GetLastRec.
    for (tagSyncHistoryRec* r = mgr.GetLastRec(); r; r = mgr.GetPrevRec()) walked += r->szDescription;
    EXPECT_EQ(walked, "CBA");

    mgr.DelRec(pc);
    EXPECT_EQ(mgr.GetLastRec(), pb);
    mgr.DelRec(nullptr);
    mgr.DelRec(&a);  // not listed: nothing happens
    EXPECT_EQ(mgr.GetCount(), 2);
    mgr.DelRec(pa);
    mgr.DelRec(pb);
    EXPECT_EQ(mgr.GetLastRec(), nullptr);
    std::string path = dir.File("h.dat");
    ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
    EXPECT_EQ(ReadAll(path), std::string(4, '\0'));
}

// The files of a folder other than the given name.
std::vector<std::string> OtherFiles(const std::string& folder, const std::string& name) {
    // Looks at the folder itself, not into subfolders, and returns full paths so that callers can
    // read the files directly.
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != name) files.push_back(e.path().string());
    return files;
}

// A history that does not load whole is never written over: it is renamed
// aside, the user is told once, and a new history starts.
TEST(SyncHistoryMgr, AHistoryThatDoesNotLoadWholeIsKeptAsideAndANewOneStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // One record without a leading count, 107 bytes long: 104 and the three letters of its
    // description. Cases below repeat it or cut it.
    std::string full = Bytes().Record("one", 1, 2, 3).s;
    // The damage covers counts that disagree with the records, data that ends early, bytes left
    // over and text lengths that do not fit. The literal of two bytes needs its explicit length,
    // as its zero byte would end it otherwise. In the last case substr(7) drops four length bytes
    // and three letters, so a length of -1 stands in front of an otherwise ordinary rest of a
    // record.
    const Case cases[] = {
        {"count 5, two records", Bytes().Int(5).Record("a", 1, 2, 3).Record("b", 4, 5, 6).s},
        {"huge count, one record", Bytes().Int(0x7FFFFFFF).Record("a", 1, 2, 3).s},
        {"negative count", Bytes().Int(-3).Record("a", 1, 2, 3).s},
        {"no count", std::string("\x01\x00", 2)},
        {"a record cut short", Bytes().Int(2).s + full + full.substr(0, 20)},
        {"a description longer than the file", Bytes().Int(1).Int(1000).s + "abc"},
        {"a few stray bytes after the last record", Bytes().Int(1).Record("a", 1, 2, 3).s + "xyz"},
        {"a huge count with stray bytes", Bytes().Int(0x7FFFFFFF).s + "xy"},
        {"a description longer than its field", Bytes().Int(1).Record(std::string(256, 'd'), 1, 2, 3).s},
        {"a reserved text longer than its field", Bytes().Int(1).Record("a", 1, 2, 3, 0, "xy").s},
        {"a negative text length", Bytes().Int(1).Int(-1).s + full.substr(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the one file found beside synchis.dat can only come
        // from this load.
        qb::test::TempDir dir;
        std::string path = dir.File("synchis.dat");
        WriteAll(path, c.bytes);
        SyncHistoryMgr mgr;
        EXPECT_FALSE(mgr.LoadFromFile(path.c_str()));
        // Records read before the damage are not kept either: the first case holds two good ones
        // and still leaves the count at 0.
        EXPECT_EQ(mgr.GetCount(), 0);
        std::string notice;
        ASSERT_TRUE(mgr.TakeLoadNotice(&notice));
        EXPECT_FALSE(mgr.TakeLoadNotice(&notice));  // told once
        std::vector<std::string> aside = OtherFiles(dir.Path(), "synchis.dat");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(aside[0].find("/synchis.dat.damaged-"), std::string::npos) << aside[0];
        EXPECT_EQ(ReadAll(aside[0]), c.bytes);
        EXPECT_NE(notice.find(path), std::string::npos) << notice;
        EXPECT_NE(notice.find(aside[0]), std::string::npos) << notice;
        // The damaged file was moved and not copied, which leaves its name free for the new
        // history.
        EXPECT_FALSE(qb::fs::FileExists(path));

        // The next run starts a new history; the damaged one stays as it was.
        tagSyncHistoryRec r = Rec("next run", 4);
        mgr.AddRec(&r);
        ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
        EXPECT_EQ(ReadAll(path), Bytes().Int(1).Record("next run", 0, 0, 4).s);
        EXPECT_EQ(ReadAll(aside[0]), c.bytes);
    }
}

TEST(SyncHistoryMgr, WholeFilesLoadWithoutANotice) {
    struct Case {
        const char* name;
        std::string bytes;
        int loaded;
    };
    // A file of zero bytes is whole and has no records, while two bytes, too few for a count, are
    // damage in the test above. The last row has texts of 255 and 1 characters, one less than the
    // lengths refused there.
    const Case cases[] = {
        {"empty file", std::string(), 0},
        {"no records", Bytes().Int(0).s, 0},
        {"two records", Bytes().Int(2).Record("a", 1, 2, 3).Record("b", 4, 5, 6).s, 2},
        {"the longest texts", Bytes().Int(1).Record(std::string(255, 'd'), 1, 2, 3, 0, "x").s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::test::TempDir dir;
        std::string path = dir.File("synchis.dat");
        WriteAll(path, c.bytes);
        SyncHistoryMgr mgr;
        EXPECT_TRUE(mgr.LoadFromFile(path.c_str()));
        EXPECT_EQ(mgr.GetCount(), c.loaded);
        EXPECT_FALSE(mgr.TakeLoadNotice(nullptr));
        EXPECT_TRUE(OtherFiles(dir.Path(), "synchis.dat").empty());
    }
}

TEST(SyncHistoryMgr, AnUnreadableHistoryIsKeptAside) {
    qb::test::TempDir dir;
    qb::test::OpenToOrdinaryUser(dir.Path());
    const std::string path = dir.File("synchis.dat");
    const std::string bytes = Bytes().Int(1).Record("kept", 1, 2, 3).s;
    WriteAll(path, bytes);
    // Mode 0 takes away reading, but a rename depends on the mode of the folder, so the file can
    // still be set aside. Mode bits do not hold root back, hence the call through AsOrdinaryUser.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_TRUE(qb::test::AsOrdinaryUser([&] {
        SyncHistoryMgr mgr;
        if (mgr.LoadFromFile(path.c_str()) || mgr.GetCount() != 0) return false;
        std::string notice;
        if (!mgr.TakeLoadNotice(&notice) || notice.find("cannot be read") == std::string::npos) return false;
        tagSyncHistoryRec r = Rec("next run");
        mgr.AddRec(&r);
        return mgr.SaveToFile(path.c_str());
    }));
    std::vector<std::string> aside = OtherFiles(dir.Path(), "synchis.dat");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), bytes);
    EXPECT_EQ(ReadAll(path), Bytes().Int(1).Record("next run", 0, 0, 0).s);
}

TEST(SyncHistoryMgr, ADamagedHistoryThatCannotBeSetAsideIsNeverWritten) {
    qb::test::TempDir dir;
    qb::test::OpenToOrdinaryUser(dir.Path());
    const std::string folder = dir.File("data");
    ASSERT_TRUE(qb::fs::CreateDirectories(folder));
    const std::string path = folder + "/synchis.dat";
    const std::string bytes = Bytes().Int(3).Record("kept", 1, 2, 3).s;
    WriteAll(path, bytes);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // Renaming or creating a file needs write permission on its folder, so 0555 blocks both,
    // although the file itself is open for writing with 0666.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);  // no renames in the folder
    EXPECT_TRUE(qb::test::AsOrdinaryUser([&] {
        SyncHistoryMgr mgr;
        if (mgr.LoadFromFile(path.c_str())) return false;
        std::string notice;
        if (!mgr.TakeLoadNotice(&notice) || notice.find("could not be set aside") == std::string::npos) return false;
        tagSyncHistoryRec r = Rec("next run");
        mgr.AddRec(&r);
        // With the damaged file still under its own name, the save has to fail; the checks below
        // find the old bytes and no second file.
        return !mgr.SaveToFile(path.c_str());
    }));
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_TRUE(OtherFiles(folder, "synchis.dat").empty());
}

TEST(SyncHistoryMgr, LoadAppendsAndAMissingFileChangesNothing) {
    qb::test::TempDir dir;
    std::string path = dir.File("h.dat");
    WriteAll(path, Bytes().Int(1).Record("stored", 1, 2, 3).s);
    SyncHistoryMgr mgr;
    tagSyncHistoryRec r = Rec("in memory");
    mgr.AddRec(&r);
    ASSERT_TRUE(mgr.LoadFromFile(path.c_str()));
    // One record in memory and one from the file make two, and the loaded one is last: a load
    // appends behind what is listed.
    EXPECT_EQ(mgr.GetCount(), 2);
    EXPECT_STREQ(mgr.GetLastRec()->szDescription, "stored");
    EXPECT_FALSE(mgr.LoadFromFile(dir.File("missing.dat").c_str()));
    EXPECT_FALSE(mgr.TakeLoadNotice(nullptr));  // a missing history is a new one
    EXPECT_FALSE(mgr.LoadFromFile(""));
    EXPECT_EQ(mgr.GetCount(), 2);
    // A file written on Windows under another case is found.
    WriteAll(dir.File("SyncHis.DAT"), Bytes().Int(1).Record("upper", 1, 2, 3).s);
    ASSERT_TRUE(mgr.LoadFromFile(dir.File("synchis.dat").c_str()));
    EXPECT_STREQ(mgr.GetLastRec()->szDescription, "upper");
}

TEST(SyncHistoryMgr, TheHistoryIsItsOwnersOnly) {
    qb::test::TempDir dir;
    std::string path = dir.File("synchis.dat");
    SyncHistoryMgr mgr;
    ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
    EXPECT_EQ(qb::fs::FileMode(path), 0600);
    // Opens the existing file to other readers, so the second check shows that a save sets 0600
    // again and does not carry over the mode of the file it replaces.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
    EXPECT_EQ(qb::fs::FileMode(path), 0600);
}

TEST(SyncHistoryMgr, AFailingSaveLeavesTheOldFile) {
    qb::test::TempDir dir;
    std::string path = dir.File("synchis.dat");
    SyncHistoryMgr mgr;
    tagSyncHistoryRec r = Rec("kept");
    mgr.AddRec(&r);
    ASSERT_TRUE(mgr.SaveToFile(path.c_str()));
    const std::string before = ReadAll(path);
    // Brings the list to 51 records of 108 bytes each, 104 and the four letters of the
    // description. With the count that is 5512 bytes, well past the limit of 1000 set below.
    for (int k = 0; k < 50; ++k) mgr.AddRec(&r);

    // The file size limit makes the writes of the new file fail part way.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // A write past the limit raises SIGXFSZ, which ends the process by default. Once the signal is
    // ignored, the write fails with an error instead and SaveToFile can report it.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers the soft limit and keeps the hard one, since an ordinary process may raise the soft
    // limit again only up to the hard one.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = mgr.SaveToFile(path.c_str());
    // Put back before the checks, because the limit applies to whatever file the process writes,
    // not just to the history.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(path), before);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // no temporary file left behind

    EXPECT_FALSE(mgr.SaveToFile(dir.File("no/such/folder/synchis.dat").c_str()));
    // An empty path is refused, unlike a null one, which the next test uses for the default file.
    EXPECT_FALSE(mgr.SaveToFile(""));
    EXPECT_FALSE(mgr.SaveToFile(std::string(300, 'x').c_str()));
}

TEST(SyncHistoryMgr, DefaultFileLivesInTheDataFolder) {
    qb::test::TempDir dir;
    // The environment variable and the section belong to the process, so both are cleared again at
    // the end; otherwise later tests would inherit this folder, which goes with the test.
    setenv("QB_COMMON_APPDATA", dir.Path().c_str(), 1);
    SetAppSection(nullptr);
    SyncHistoryMgr mgr;
    EXPECT_FALSE(mgr.SaveToFile(nullptr));  // no program section: no data folder
    SetAppSection("Quellbright_Test");
    tagSyncHistoryRec r = Rec("run");
    mgr.AddRec(&r);
    ASSERT_TRUE(mgr.SaveToFile(nullptr));
    std::string expected = dir.Path() + "/torvane/Quellbright_Test/synchis.dat";
    EXPECT_STREQ(mgr.GetFilePath(), expected.c_str());
    // The count, a record with empty texts and the three letters of its description: 111 bytes.
    EXPECT_EQ(ReadAll(expected).size(), 4u + 104u + 3u);
    SyncHistoryMgr back;
    ASSERT_TRUE(back.LoadFromFile(nullptr));
    EXPECT_EQ(back.GetCount(), 1);
    SetAppSection(nullptr);
    unsetenv("QB_COMMON_APPDATA");
}

}  // namespace
