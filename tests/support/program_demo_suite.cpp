// Every program end to end on the demo data, its real window over its real
// connectors: the counts at the start, a two-way Sync All (or, without it,
// each page's Start, the calendar's through its wizard) that leaves every
// record the same (also after a restart) while a second one writes nothing
// and leaves both stores as they were to the byte, a cancelled conflict that
// writes nothing, and a wrong password that is said and writes nothing.
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/forms/TfmMain.h"
#include "common/forms/core/AppGlobals.h"
#include "common/model/SyncHistoryMgr.h"
#include "platform/win/files.h"
#include "tests/support/BuiltDemo.h"
#include "tests/support/CalendarWizardRun.h"
#include "tests/support/Controls.h"
#include "tests/support/DemoFirstStart.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TempDir.h"
#include "tests/support/ProgramEnv.h"
#include "tests/support/ProgramSuites.h"

namespace {

using qb::core::DataType;
using qb::demo::DemoCounts;

const char* const kModeKey[qb::core::kDataTypes] = {"AddrSyncMode", "DateSyncMode", "TaskSyncMode", "NoteSyncMode"};

// Every data type two-way.
std::string TwoWay() {
    std::string lines;
    for (const char* key : kModeKey) lines += std::string(key) + "=3\r\n";
    return lines;
}

std::string Format(const std::string& format, int count) {
    std::string text = format;
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
    return text;
}

int Written(const DemoCounts& c) { return c.conflict + c.newFirst + c.newSecond; }
DemoCounts AllSame(const DemoCounts& c) { return {c.same + Written(c), 0, 0, 0}; }

// Gives a folder and everything below it to the ordinary user, read-only (as
// a read-only mount shows it), or back to root as it was.
void GiveTree(const std::string& root, bool toOrdinaryUser) {
    namespace sfs = std::filesystem;
    const uid_t uid = toOrdinaryUser ? qb::test::kOrdinaryUid : 0;
    const gid_t gid = toOrdinaryUser ? qb::test::kOrdinaryGid : 0;
    auto give = [&](const sfs::path& p, bool folder) {
        if (::lchown(p.c_str(), uid, gid) != 0) return;
        if (!sfs::is_symlink(p)) ::chmod(p.c_str(), toOrdinaryUser ? (folder ? 0555 : 0444) : (folder ? 0755 : 0644));
    };
    give(root, true);
    for (const auto& e : sfs::recursive_directory_iterator(root)) give(e.path(), e.is_directory());
}

// Messages as lines of "caption: text" in a file, and back.
bool WriteTold(const std::string& file, const std::vector<std::string>& told) {
    std::string text;
    for (const std::string& m : told) text += m + '\x1e';
    return qb::fs::WriteFileAtomic(file, text) && ::chmod(file.c_str(), 0644) == 0;
}
std::vector<std::string> ReadTold(const std::string& file) {
    std::string text;
    std::vector<std::string> out;
    if (!qb::fs::ReadWholeFile(file, &text)) return out;
    for (size_t pos = 0, end; (end = text.find('\x1e', pos)) != std::string::npos; pos = end + 1)
        out.push_back(text.substr(pos, end - pos));
    return out;
}

}  // namespace

void ProgramDemo::SetUp() {
    if (!Row().demo.program.profile) GTEST_SKIP() << "no demo for this program yet";
    ASSERT_TRUE(Prepare());
}

std::vector<DataType> ProgramDemo::Types() const {
    std::vector<DataType> out;
    for (int t = 0; t < qb::core::kDataTypes; ++t)
        if (main->Spec().Enabled(static_cast<DataType>(t))) out.push_back(static_cast<DataType>(t));
    return out;
}

std::vector<std::string> ProgramDemo::StartPage(DataType t) {
    main->ShowPage(main->PageOf(t));
    const std::string start = "btn" + main->Spec().type[t].code + "Start";
    if (t != qb::core::kCalendar) return Click(start.c_str(), Row().demo.winner.c_str());
    // The calendar page's Start runs the calendar wizard over every event
    // it lists; it says nothing when it is done.
    qb::test::CalendarWizardRun run;
    messages.messages.clear();
    {
        qb::test::ModalAnswer answer([&](qb::ui::Form& f) { run(f); });
        QTest::mouseClick(C<qb::ui::Button>(start), Qt::LeftButton);
    }
    if (!run.actions.empty()) {
        EXPECT_TRUE(run.finished);
    }
    return Told();
}

void ProgramDemo::SyncEverything(const std::function<int(DataType)>& written) {
    const qb::core::PairSpec& spec = main->Spec();
    std::vector<std::string> want;
    std::vector<std::string> told;
    std::vector<DataType> rest = Types();
    if (!spec.syncAll.empty()) {
        std::string summary = "Information: " + spec.syncAllDone;
        for (DataType t : spec.syncAll) {
            if (!spec.Enabled(t)) continue;
            rest.erase(std::remove(rest.begin(), rest.end(), t), rest.end());
            if (spec.type[t].pass.doneWhenSilent)
                want.push_back("Information: " + Format(spec.type[t].pass.done, written(t)));
            summary += "\r\n\t" + Format(spec.type[t].syncAllLine, written(t));
        }
        want.push_back(summary);
        told = Click("btnSyncAll", Row().demo.winner.c_str());
    }
    // The others from their pages (a program without Sync All: every one).
    for (DataType t : rest) {
        if (t != qb::core::kCalendar) want.push_back("Information: " + Format(spec.type[t].pass.done, written(t)));
        for (std::string& m : StartPage(t)) told.push_back(std::move(m));
    }
    EXPECT_EQ(told, want);
}

TEST_P(ProgramDemo, TheWindowCountsTheDemo) {
    Start();
    EXPECT_TRUE(startUp.empty()) << startUp[0].text;
    ExpectCounts([&](DataType t) { return AtStart(t); }, "at start");
    const qb::core::PairSpec& spec = main->Spec();
    const DemoCounts c = AtStart(qb::core::kContacts);
    EXPECT_EQ(C<qb::ui::ListView>("lv" + spec.Left().code + "Addr")->RowCount(), c.OnSide(0));
    EXPECT_EQ(C<qb::ui::ListView>("lv" + spec.Right().code + "Addr")->RowCount(), c.OnSide(1));
    qb::ui::GrabWidget(main.get(), "fmMain_" + Row().name + "_demo");
}

// The first start on the demo's own settings, as "./run.sh --reset" makes
// it: the wizard shows every login and database of the demo filled in, and
// after OK every side loads and counts the demo.
TEST_P(ProgramDemo, TheFirstStartOnTheDemosOwnSettingsShowsThemAndLoadsAfterOK) {
    qb::test::SuiteDemo::Demo().Restore(layout->commonAppData);
    if (Row().demo.settings) AddLines(Row().demo.settings());
    const qb::test::ProgramRow& row = Row();
    row.demo.mainBefore();
    qb::test::ExpectFirstStartShowsTheDemo([&](const auto& loop) { row.run(row.spec(), loop); }, *layout,
                                           Demoed().program, row.demo.notInWizard);
    row.demo.mainAfter();
}

TEST_P(ProgramDemo, TwoWaySyncAllLeavesEverythingTheSameAndASecondRunWritesNothing) {
    AddSettings(TwoWay() + "ConfAction=0\r\n");
    Start();
    ASSERT_TRUE(startUp.empty()) << startUp[0].text;
    const size_t history = qb::core::AppHistory()->GetCount();
    const std::vector<std::string> atStart = Stores();
    SyncEverything([&](DataType t) { return Written(AtStart(t)); });
    ExpectCounts([&](DataType t) { return AllSame(AtStart(t)); }, "after the passes");
    // Each pass is in the history; both stores were written.
    EXPECT_EQ(qb::core::AppHistory()->GetCount(), history + Types().size());
    const std::vector<std::string> written = Stores();
    for (size_t i = 0; i < written.size(); ++i) EXPECT_NE(written[i], atStart[i]) << "store " << i;
    Stop();
    if (Row().demo.checkStores) Row().demo.checkStores(*layout);

    // What a fresh start reads from both stores is the same, in the modes
    // the user left, and another run writes nothing.
    Start();
    ASSERT_TRUE(startUp.empty()) << startUp[0].text;
    ExpectCounts([&](DataType t) { return AllSame(AtStart(t)); }, "read again");
    const qb::core::PairSpec& spec = main->Spec();
    for (DataType t : Types())
        EXPECT_TRUE(C<qb::ui::RadioButton>("rbtn" + spec.type[t].code + spec.modeCode[2])->Checked()) << t;
    const std::vector<std::string> before = Stores();
    SyncEverything([](DataType) { return 0; });
    EXPECT_TRUE(Stores() == before) << "a second run changed a store";
    ExpectCounts([&](DataType t) { return AllSame(AtStart(t)); }, "after the second run");
    const DemoCounts c = AllSame(AtStart(qb::core::kContacts));
    EXPECT_EQ(C<qb::ui::ListView>("lv" + spec.Left().code + "Addr")->RowCount(), c.same);
    EXPECT_EQ(C<qb::ui::ListView>("lv" + spec.Right().code + "Addr")->RowCount(), c.same);
    Stop();
    EXPECT_TRUE(Stores() == before) << "the end of the program changed a store";
}

TEST_P(ProgramDemo, CancelOnTheFirstConflictWritesNothingAndClaimsNoSuccess) {
    AddSettings("AddrSyncMode=3\r\nConfAction=0\r\n");
    Start();
    ASSERT_GT(AtStart(qb::core::kContacts).conflict, 0);
    const std::vector<std::string> before = Stores();
    main->ShowPage(main->PageOf(qb::core::kContacts));
    EXPECT_EQ(qb::test::CancelEveryDialog([&] { QTest::mouseClick(C<qb::ui::Button>("btnAddrStart"), Qt::LeftButton); }),
              1);
    for (const std::string& told : Told()) EXPECT_EQ(told.find("successfully"), std::string::npos) << told;
    EXPECT_TRUE(Stores() == before);
    ExpectCounts([&](DataType t) { return AtStart(t); }, "after the cancel");
    // Nothing went to a store later either.
    Stop();
    EXPECT_TRUE(Stores() == before);
}

TEST_P(ProgramDemo, AWrongPasswordIsSaidAndNothingIsWrittenUntilTheRightOneIsGiven) {
    const qb::test::DemoRow& d = Row().demo;
    if (d.wrongPassword.empty()) GTEST_SKIP() << "the program keeps no password";
    AddSettings(d.wrongPassword + TwoWay() + "ConfAction=1\r\n");
    Start();
    std::vector<std::string> said, want;
    for (const qb::ui::MessageRequest& m : startUp) said.push_back(m.caption + ": " + m.text);
    for (std::string text : d.wrongPasswordTold) {
        for (size_t at; (at = text.find(qb::test::kDemoFolder)) != std::string::npos;)
            text.replace(at, std::string(qb::test::kDemoFolder).size(), layout->root);
        want.push_back(text);
    }
    EXPECT_EQ(said, want);
    const std::vector<std::string> before = Stores();

    // Every pass into the side that could not load refuses, said once per
    // round, and Sync All says that it did not complete; without Sync All
    // each page's Start refuses.
    const qb::core::PairSpec& spec = main->Spec();
    const bool syncAll = !spec.syncAll.empty();
    std::vector<std::string> told;
    if (syncAll) told = Click("btnSyncAll", d.winner.c_str());
    std::vector<std::string> refused;
    // (A data type whose store needs no password loads as ever.)
    for (DataType t : syncAll ? spec.syncAll : Types()) {
        if (!spec.Enabled(t) || main->Core().Loaded(t, d.passwordSide)) continue;
        refused.push_back(spec.side[d.passwordSide].type[t].what + " could not be loaded, so nothing is written into it.");
        if (!syncAll)
            for (std::string& m : StartPage(t)) told.push_back(std::move(m));
    }
    // Sync All is one round: only its first refusal is said.
    if (syncAll && refused.size() > 1) refused.resize(1);
    ASSERT_EQ(told.size(), refused.size() + (syncAll ? 1 : 0)) << ::testing::PrintToString(told);
    for (size_t i = 0; i < refused.size(); ++i) EXPECT_NE(told[i].find(refused[i]), std::string::npos) << told[i];
    if (syncAll) {
        EXPECT_EQ(told.back().rfind("Warning: Synchronization completed with errors in ", 0), 0u) << told.back();
    }
    for (const std::string& m : told) EXPECT_EQ(m.find("successfully"), std::string::npos) << m;
    EXPECT_TRUE(Stores() == before);

    // The right password loads that side again.
    if (!d.rightPassword) return;
    {
        qb::test::ModalAnswer answer([&](qb::ui::Form& form) {
            d.rightPassword(form);
            QTest::mouseClick(qb::test::Control<qb::ui::Button>(&form, "btnOK"), Qt::LeftButton);
        });
        main->miToolOption->onClick();
    }
    EXPECT_TRUE(Told().empty());
    ExpectCounts([&](DataType t) { return AtStart(t); }, "with the right password");
}

// A store the program cannot open, damaged or missing: the start says which
// file and why, every pass of a two-way Sync All claims no success, and
// neither store is written (a missing one is not made).
TEST_P(ProgramDemo, AStoreThatCannotBeOpenedIsSaidAndNothingIsWritten) {
    const qb::test::DemoRow& d = Row().demo;
    if (d.damagedTold.empty()) GTEST_SKIP() << "no store to break in the row";
    const std::string file = d.stores(*layout).at(d.brokenStore);
    const struct {
        const char* name;
        bool present;
        std::string told;
    } cases[] = {{"damaged", true, d.damagedTold}, {"missing", false, d.missingTold}};
    // Each store's bytes; none for a missing one.
    auto bytes = [&] {
        std::vector<std::string> all;
        for (const std::string& store : d.stores(*layout)) {
            std::string b;
            all.push_back(qb::fs::ReadWholeFile(store, &b) ? b : "(missing)");
        }
        return all;
    };
    AddSettings(TwoWay() + "ConfAction=1\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qb::fs::RemoveFile(file);
        if (c.present) ASSERT_TRUE(qb::fs::WriteFileAtomic(file, std::string(4096, 'x')));
        const std::vector<std::string> before = bytes();
        Start();
        std::set<std::string> said;
        for (const qb::ui::MessageRequest& m : startUp) said.insert(m.caption + ": " + m.text);
        std::string told = c.told;
        const size_t at = told.find("{file}");
        if (at != std::string::npos) told.replace(at, 6, file);
        EXPECT_EQ(said, std::set<std::string>{told});
        for (const std::string& m : Click("btnSyncAll", d.winner.c_str()))
            EXPECT_EQ(m.find("successfully"), std::string::npos) << m;
        Stop();
        EXPECT_TRUE(bytes() == before);
        EXPECT_EQ(qb::fs::FileExists(file), c.present);
    }
}

// The whole demo on a read-only mount (the data folder, its agent exchange
// and history, the stores): the start and Sync All write nothing and claim
// no success; what could not be written is said with the place and the
// reason: a folder that is set but not writable is named so (never "not
// set"), and a history that could not be saved is said.
TEST_P(ProgramDemo, AReadOnlyDataFolderIsSaidAndNoSuccessIsClaimed) {
    AddSettings(TwoWay() + "ConfAction=1\r\n");
    const bool syncAll = !Row().spec().syncAll.empty();
    const std::vector<std::string> before = Stores();
    qb::test::TempDir out;
    qb::test::OpenToOrdinaryUser(out.Path());
    const std::string key = out.File("user.key"), startFile = out.File("start"), syncFile = out.File("sync");
    std::filesystem::copy_file(qb::test::SuiteDemo::Demo().KeyFile(), key);
    ASSERT_EQ(::chown(key.c_str(), qb::test::kOrdinaryUid, qb::test::kOrdinaryGid), 0);
    // The demo's folders above it may be passed through.
    for (std::string f = qb::fs::FolderOf(layout->root); f.size() > 1 && f != "/tmp"; f = qb::fs::FolderOf(f)) {
        while (f.size() > 1 && f.back() == '/') f.pop_back();
        ::chmod(f.c_str(), 0755);
    }
    GiveTree(layout->root, true);
    const bool ran = qb::test::AsOrdinaryUser([&] {
        ::setenv("QB_USER_KEY_FILE", key.c_str(), 1);
        Start();
        std::vector<std::string> start;
        for (const qb::ui::MessageRequest& m : startUp) start.push_back(m.caption + ": " + m.text);
        // Without Sync All, each page's Start.
        std::vector<std::string> sync;
        if (syncAll) {
            sync = Click("btnSyncAll", Row().demo.winner.c_str());
        } else {
            for (DataType t : Types())
                for (std::string& m : StartPage(t)) sync.push_back(std::move(m));
        }
        Stop();
        return WriteTold(startFile, start) && WriteTold(syncFile, sync);
    });
    GiveTree(layout->root, false);
    qb::test::SuiteDemo::Demo().Restore(layout->root);
    ASSERT_TRUE(ran);
    const std::vector<std::string> start = ReadTold(startFile), sync = ReadTold(syncFile);
    EXPECT_TRUE(Stores() == before) << "a store was written";
    std::vector<std::string> all = start;
    all.insert(all.end(), sync.begin(), sync.end());
    const std::string folder = qb::fs::Join(layout->commonAppData, "torvane/" + Row().profile().section);
    bool named = false;
    for (const std::string& m : all) {
        EXPECT_EQ(m.find("successfully"), std::string::npos) << m;
        EXPECT_EQ(m.find("not set"), std::string::npos) << m;
        named = named || m.find(folder) != std::string::npos;
    }
    EXPECT_TRUE(named) << "nothing names the data folder " << folder << ": " << ::testing::PrintToString(all);
    ASSERT_FALSE(sync.empty());
    if (syncAll) {
        EXPECT_EQ(sync.back().rfind("Warning: Synchronization completed with errors in ", 0), 0u) << sync.back();
    }
}
