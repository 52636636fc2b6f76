// The detail views a Notes side opens for a record of each data type, loaded
// by the real Notes agents from the stand-in databases: the view of the
// type, with the record and the side's own connector.
#include <gtest/gtest.h>

#include <string>

#include "common/agent/CxAgentDataReader.h"
#include "common/forms/LNSide.h"
#include "common/forms/TfmLNAddrDetail.h"
#include "common/forms/TfmLNDateDetail.h"
#include "common/forms/TfmLNNoteDetail.h"
#include "common/forms/TfmLNTaskDetail.h"
#include "common/forms/core/AppGlobals.h"
#include "common/forms/core/SettingRows.h"
#include "platform/notes/notesfixture.h"
#include "platform/notes/notesstore.h"
#include "platform/win/strutil.h"
#include "tests/lotus/LotusTestSupport.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/DetailViews.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/QtApp.h"

namespace {

using namespace qb::core;

// Opens a detail window for one record of each data type, going the whole way from database to
// view. The fixture seeds three databases, points the program at the built agents and describes a
// side over its settings. ShowFirst then makes a connector with the side's own factory, loads it,
// takes the first record and hands both to showDetail. The checks run inside the open view, and
// its object name comes back to the test.
struct NotesRecord {
    QB_NOTES_SETTINGS;
    QB_DEBUG_SETTINGS;
};

const char kBook[] =
    "[Document]\nForm = Person\nFirstName = Ann\nLastName = Lee\nFullName = Ann Lee\n"
    "CompanyName = Lee & Partner\nemail_1 = ann@lee.example\n";

class NotesSideViews : public ::testing::Test {
protected:
    void SetUp() override {
        qb::test::EnsureQtApp();
        inst.UseRegistryFile();
        Seed(inst.MakeDb("names.nsf"), kBook);
        Seed(inst.MakeDb("mail/jdoe.nsf"), qb::test::SeedText("mail.txt"));
        Seed(inst.MakeDb("notebook.nsf"), qb::test::SeedText("notebook.txt"));
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        qb::CopyText(settings.LNAddrName, "names.nsf");
        qb::CopyText(settings.LNDateName, "mail/jdoe.nsf");
        qb::CopyText(settings.LNNoteName, "notebook.nsf");
        AppProfile profile;
        profile.section = "Quellbright_LN_Views";
        InitAppGlobals(profile);
        // The callback reads the settings member when it is called, so the side sees the database
        // names of that moment.
        qb::forms::DescribeNotesSide(side, [this] { return NotesSideSettings(settings); }, kNotesNotebookWhenNamed);
    }
    void TearDown() override {
        FreeAppGlobals();
        CxAgentDataReader::SetAgentFolder(nullptr);
    }
    // ASSERT macros return from the function they stand in, which must be void. The store is
    // local, so it is gone before an agent opens the same database.
    static void Seed(const std::string& path, const std::string& text) {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(path), LNSTATUS_OK);
        std::string error;
        ASSERT_TRUE(qb::notes::SeedFromText(store, text, &error)) << error;
    }

    // The side's connector of a type loaded, its first record shown with the
    // side's opener; the view's name.
    template <class View, class Make>
    std::string ShowFirst(DataType t, Make make, const std::string& expected) {
        // The record belongs to this connector's manager, so the connector has to live until
        // OpenView has returned.
        auto conn = make();
        EXPECT_TRUE(conn->Load()) << conn->LastError();
        auto* rec = conn->Manager()->GetFirstRec();
        EXPECT_NE(rec, nullptr);
        return qb::test::OpenView<View>([&] { side.showDetail(nullptr, t, rec, conn->Native()); },
                                        [&](View& v) {
                                            // Compares addresses: the view must work on the
                                            // manager's own record, not on a copy.
                                            EXPECT_EQ(v.Record(), rec);
                                            EXPECT_EQ(v.Caption(), expected);
                                            qb::ui::GrabWidget(&v, v.objectName().toStdString());
                                        });
    }

    qb::test::NotesInstall inst;
    // Declared after inst because its value uses inst.Root(), and members are initialised in the
    // order they are declared. It is also in place before SetUp calls InitAppGlobals.
    qb::test::ScopedEnv appData{"QB_COMMON_APPDATA", inst.Root() + "/data"};
    NotesRecord settings{};
    SideSpec side;
};

TEST_F(NotesSideViews, EachDataTypeOpensItsNotesView) {
    EXPECT_EQ(ShowFirst<TfmLNAddrDetail>(kContacts, side.makeContacts, "Lotus Notes Contact Record Details"),
              "fmLNAddrDetail");
    EXPECT_EQ(ShowFirst<TfmLNDateDetail>(kCalendar, side.makeCalendar, "Lotus Notes Calendar Record Details"),
              "fmLNDateDetail");
    EXPECT_EQ(ShowFirst<TfmLNTaskDetail>(kTasks, side.makeTasks, "Lotus Notes Task Record Details"),
              "fmLNTaskDetail");
    EXPECT_EQ(ShowFirst<TfmLNNoteDetail>(kNotes, side.makeNotes, "Lotus Notes Notebook Record Details"),
              "fmLNNoteDetail");
}

}  // namespace
