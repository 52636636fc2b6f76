// The shared Outlook connection: version classes, one Application for every
// utility, the failing activation steps and their log lines.
#include <gtest/gtest.h>

#include "common/outlook/OlAddr.h"
#include "common/outlook/OlDate.h"
#include "common/outlook/OlNote.h"
#include "common/outlook/OlTask.h"
#include "tests/outlook/OutlookTestSupport.h"

namespace {

using namespace qb::standin;
using qb::com::Step;

using OutlookConnection = qb::test::OutlookTest;

// The classes follow the major number but are no simple ranking: 13 gives 6 while 14 gives 5, as a
// number without a class of its own falls to 6, even -3. Below 9, 8 shares class 1, and an empty
// or null text gives 0.
TEST(OutlookVersionClass, ByMajorVersion) {
    struct Case {
        const char* version;
        int expected;
    } cases[] = {
        {"16.0.4266.1001", 6}, {"9.0.0.2711", 1}, {"12.0.6425.1000", 4}, {"14.0.7015.1000", 5},
        {"13.0.1.0", 6},       {"15.0.4420.1017", 6}, {"10.0.2627.1", 2},  {"11.0.8217.0", 3},
        {"8", 1},              {"", 0},           {nullptr, 0},        {"-3.0", 6},
    };
    for (const Case& c : cases) {
        // A null version is a case of its own, and a null char pointer must not be streamed, so
        // the message prints a word for it.
        EXPECT_EQ(OlBaseUtil::ClassifyOutlookVersion(c.version), c.expected) << (c.version ? c.version : "null");
    }
}

TEST_F(OutlookConnection, VersionComesFromTheAppPathsEntry) {
    // Without an App Paths entry the class is 0, but the connection still succeeds: the version is
    // not needed to start Outlook. The block ends the connection, so the next one reads the
    // version afresh.
    SetOutlookVersion("");
    {
        OlNoteUtil notes;
        ASSERT_TRUE(notes.IsConnected());
        EXPECT_EQ(OlBaseUtil::GetOutlookVersionClass(), 0);
    }
    SetOutlookVersion("12.0.6425.1000");
    {
        OlNoteUtil notes;
        EXPECT_EQ(OlBaseUtil::GetOutlookVersionClass(), 4);
        // A second utility while the connection is ready neither starts
        // Outlook again nor reclassifies the version.
        SetOutlookVersion("9.0.0.1");
        OlTaskUtil tasks;
        EXPECT_EQ(OlBaseUtil::GetOutlookVersionClass(), 4);
        // SetUp reset the counter, so the 2 are the connection of the first block and that of this
        // one; the tasks utility added none.
        EXPECT_EQ(qb::com::StepCalls(Step::CoCreateInstance), 2);  // one per connection
    }
    OlTaskUtil tasks;  // a new connection
    EXPECT_EQ(OlBaseUtil::GetOutlookVersionClass(), 1);
}

TEST_F(OutlookConnection, OneApplicationForAllFourReleasedWithTheLast) {
    {
        auto contacts = std::make_unique<OlAddrUtil>();
        auto calendar = std::make_unique<OlDateUtil>();
        auto tasks = std::make_unique<OlTaskUtil>();
        auto notes = std::make_unique<OlNoteUtil>();
        // The element type is spelled out because the four pointers have different types, from
        // which a braced list cannot deduce one.
        for (OlBaseUtil* u : std::initializer_list<OlBaseUtil*>{contacts.get(), calendar.get(), tasks.get(), notes.get()})
            EXPECT_TRUE(u->IsConnected());
        EXPECT_EQ(qb::com::StepCalls(Step::CLSIDFromProgID), 1);
        EXPECT_EQ(qb::com::StepCalls(Step::CoCreateInstance), 1);
        EXPECT_EQ(qb::com::StepCalls(Step::OleRun), 1);
        EXPECT_EQ(olapp::LiveObjects("Application"), 1);
        EXPECT_EQ(olapp::LiveObjects("NameSpace"), 1);
        // Application and NameSpace are shared, but each utility holds a folder of its own.
        EXPECT_EQ(olapp::LiveObjects("MAPIFolder"), 4);
        EXPECT_EQ(OlBaseUtil::GetUserCount(), 8);  // two uses each
        EXPECT_TRUE(contacts->LoadAll());
        calendar.reset();
        tasks.reset();
        // Two of the four utilities are gone, so 8 - 2 * 2 = 4 uses remain and the Application
        // must stay alive.
        EXPECT_EQ(OlBaseUtil::GetUserCount(), 4);
        EXPECT_EQ(olapp::LiveObjects("Application"), 1);
        notes.reset();
        EXPECT_TRUE(contacts->LoadAll());
    }
    EXPECT_EQ(OlBaseUtil::GetUserCount(), 0);
    EXPECT_EQ(olapp::LiveObjects(), 0);
    OlDateUtil again;  // a later utility starts a new connection
    EXPECT_TRUE(again.IsConnected());
    EXPECT_EQ(qb::com::StepCalls(Step::CoCreateInstance), 2);
}

TEST_F(OutlookConnection, EachFailingStepIsLoggedAndLeavesNothingBehind) {
    // The code is E_ACCESSDENIED. Finding it in each log line shows that the result of the failing
    // step is passed on unchanged.
    const HRESULT kHr = static_cast<HRESULT>(0x80070005u);
    struct Case {
        const char* name;
        Step step;  // Count: the namespace call fails instead
        const char* line;
        const char* lastGood;
    } cases[] = {
        {"progid", Step::CLSIDFromProgID, "Can not get the CLSID of Outlook.Application, hr=0x80070005",
         "Outlook automation started."},
        {"create", Step::CoCreateInstance, "Failed to execute CoCreateInstance, hr=0x80070005",
         "Get Outlook.Application CLSID succeeded."},
        {"run", Step::OleRun, "Failed to execute OleRun, hr=0x80070005", "CoCreateInstance succeeded."},
        {"query", Step::QueryInterface, "Failed to query IDispatch interface of Outlook App, hr=0x80070005",
         "Microsoft Outlook started successfully."},
        {"namespace", Step::Count, "Failed to call Outlook.Application GetNameSpace method, hr=0x80070005",
         "Got Outlook IDispatch interface successfully."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets take back the failure set by the previous case, so that each round stops at
        // its own step and not at an earlier one.
        qb::com::ResetSteps();
        olapp::ClearFailures();
        if (c.step == Step::Count) {
            olapp::FailMember("GetNameSpace", kHr);
        } else {
            qb::com::FailStep(c.step, kHr);
        }
        {
            OlAddrUtil contacts;
            EXPECT_FALSE(contacts.IsConnected());
            // Checked while the utility still exists: a failed connection must give back its uses
            // at once and not wait for the destructor.
            EXPECT_EQ(OlBaseUtil::GetUserCount(), 0);
            EXPECT_EQ(olapp::LiveObjects(), 0);
            EXPECT_FALSE(contacts.LoadAll());
            auto rec = qb::test::Zeroed<tagCommAddrRec>();
            qb::CopyText(rec->szFirstName, "Ann");
            EXPECT_FALSE(contacts.AddRecord(rec.get()));
            EXPECT_FALSE(contacts.SyncRecord(rec.get()));
            EXPECT_FALSE(contacts.UpdateRecord(rec.get(), 0));
        }
        EXPECT_TRUE(Logged(c.line)) << Log();
        EXPECT_TRUE(Logged(c.lastGood));
        // The log grows over all the cases, so this also covers the earlier rounds. It has to
        // stand before the successful connection at the end of the test, which writes that very
        // line.
        EXPECT_FALSE(Logged("Outlook Automation Succeeded."));
    }
    // Without the component library on the thread.
    qb::com::ResetSteps();
    olapp::ClearFailures();
    // This undoes the CoInitialize of SetUp. The ProgID lookup still works without it, so the
    // failure shows up in CoCreateInstance, as CO_E_NOTINITIALIZED.
    CoUninitialize();
    {
        OlNoteUtil notes;
        EXPECT_FALSE(notes.IsConnected());
    }
    EXPECT_TRUE(Logged("Failed to execute CoCreateInstance, hr=0x800401f0"));
    // S_OK, and not S_FALSE, confirms that the thread really was uninitialised. The call also
    // restores the balance for the CoUninitialize in TearDown.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // Without a registered automation server.
    olapp::Unregister();
    {
        OlNoteUtil notes;
        EXPECT_FALSE(notes.IsConnected());
    }
    EXPECT_TRUE(Logged("Can not get the CLSID of Outlook.Application, hr=0x800401f3"));
    olapp::Register();
    OlNoteUtil notes;
    EXPECT_TRUE(notes.IsConnected());
    EXPECT_TRUE(Logged("Outlook Automation Succeeded."));
}

TEST_F(OutlookConnection, AUtilityWithoutItsFolderDoesNotEndTheOthersConnection) {
    SeedFile();
    OlAddrUtil contacts;
    ASSERT_TRUE(contacts.IsConnected());
    // The contacts utility already has its folder, so the failure hits only utilities made from
    // here on.
    olapp::FailMember("GetDefaultFolder", E_FAIL);
    {
        OlDateUtil calendar;
        OlTaskUtil tasks;
        EXPECT_FALSE(calendar.IsConnected());
        EXPECT_FALSE(tasks.IsConnected());
        EXPECT_FALSE(calendar.LoadAll());
        EXPECT_TRUE(Logged("Failed to call \"GetDefaultFolder\" method. hr=0x80004005"));
    }
    olapp::ClearFailures();
    // The 2 are the contacts utility's own uses; the two failed utilities have left none behind.
    EXPECT_EQ(OlBaseUtil::GetUserCount(), 2);
    EXPECT_EQ(olapp::LiveObjects("Application"), 1);
    ASSERT_TRUE(contacts.LoadAll());
    int count = 0;
    for (auto* r = contacts.GetDataMgr()->GetFirstRec(); r; r = contacts.GetDataMgr()->GetNextRec()) ++count;
    EXPECT_EQ(count, 3);
}

// A store Outlook cannot open (damaged, missing, or a database that holds no
// Outlook store): each utility says which data file and why, the log has it
// too, instead of an HRESULT alone, and the file is left as it was (a missing
// one is not made).
TEST_F(OutlookConnection, ADamagedOrMissingDataFileIsNamedWithItsReason) {
    const std::string file = m_dir.File("Outlook.db");
    // The bytes decide the reason: 4096 letters are no database at all, while an empty file passes
    // as a database and fails only for lack of an Outlook store.
    struct Case {
        const char* name;
        bool present;
        std::string bytes;  // with present
        const char* reason;
    } cases[] = {
        {"damaged", true, std::string(4096, 'x'), "file is not a database"},
        {"missing", false, "", "there is no such file"},
        {"no Outlook store", true, "", "the file is no Outlook data file"},
    };
    // The fixture's own store is on this same path and has to let go of the file before it is
    // replaced.
    m_store.Close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::fs::RemoveFile(file);
        if (c.present) ASSERT_TRUE(qb::fs::WriteFileAtomic(file, c.bytes));
        const std::string said = "The Outlook data file \"" + file + "\" cannot be opened: " + c.reason + ".";
        {
            OlAddrUtil contacts;
            OlNoteUtil notes;
            EXPECT_FALSE(contacts.IsConnected());
            EXPECT_FALSE(contacts.LoadAll());
            EXPECT_EQ(contacts.GetLastError(), said);
            EXPECT_EQ(notes.GetLastError(), said);
        }
        EXPECT_TRUE(Logged("Failed to execute CoCreateInstance, hr=0x80004005: " + said)) << Log();
        std::string after;
        // Reading fails for a missing file, so the result must equal "present"; this is how the
        // test notices a file made by the attempt to connect.
        EXPECT_EQ(qb::fs::ReadWholeFile(file, &after), c.present);
        EXPECT_EQ(after, c.bytes);
    }
    // Once the file can be opened, nothing of the old reason stays.
    ASSERT_TRUE(qb::fs::RemoveFile(file));
    // With the bad file removed, Open creates a new store, as it does in SetUp.
    ASSERT_TRUE(m_store.Open(file)) << m_store.LastError();
    OlAddrUtil contacts;
    EXPECT_TRUE(contacts.IsConnected());
    EXPECT_EQ(contacts.GetLastError(), "");
}

}  // namespace
