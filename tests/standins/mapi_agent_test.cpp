#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/mapi/CxMAPIComm.h"
#include "common/mapi/records/CxMAPIRecords.h"
#include "common/misc/CxFile.h"
#include "platform/win/files.h"
#include "platform/win/ownerfile.h"
#include "platform/win/strutil.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/standins/RefusedRecord.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;
using qb::test::ProbeConnector;
using qb::test::ScopedEnv;

// Reads the record count and then that many records, stopping at the first failure. The records
// read up to there are still returned, so a caller who must tell a short file from a complete one
// has to pass ok.
template <class Rec>
std::vector<Rec> ReadDataFile(const std::string& path, bool* ok = nullptr) {
    std::vector<Rec> out;
    CxFile file;
    bool good = file.Open(path.c_str(), "rb");
    int32_t count = 0;
    good = good && qb::mapi::ReadRecordCount(file, qb::mapi::LayoutOf<Rec>(), &count);
    for (int32_t i = 0; good && i < count; ++i) {
        auto rec = std::make_unique<Rec>();
        // The record is zeroed first, so that bytes ReadRecord does not fill have a defined value
        // when the record is copied and later written back.
        std::memset(rec.get(), 0, sizeof(Rec));
        good = qb::mapi::ReadRecord(file, qb::mapi::LayoutOf<Rec>(), rec.get());
        if (good) out.push_back(*rec);
    }
    if (ok) *ok = good;
    return out;
}

// Writes the layout ReadDataFile expects: the count, then the records. A failed ASSERT_TRUE leaves
// this helper alone and the calling test runs on, so a write error may show up again as a later
// mismatch.
template <class Rec>
void WriteDataFile(const std::string& path, const std::vector<Rec>& records) {
    CxFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "wb"));
    ASSERT_TRUE(file.WriteInt(static_cast<int32_t>(records.size())));
    for (const Rec& r : records) ASSERT_TRUE(qb::mapi::WriteRecord(file, qb::mapi::LayoutOf<Rec>(), &r));
}

class MapiAgent : public ::testing::Test {
protected:
    void SetUp() override {
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        std::string text;
        ASSERT_TRUE(qb::fs::ReadWholeFile(QB_SEED_FIXTURE,
                                          &text));
        // The default path follows QB_OUTLOOK_STORE, which m_env has set by the time SetUp runs.
        // The store opened here is therefore the one the agent works on.
        ASSERT_TRUE(m_store.Open(OutlookStore::DefaultPath()));
        std::string error;
        ASSERT_TRUE(SeedFromText(m_store, text, &error)) << error;
    }
    // The agent folder is static and outlives the test object, so it is reset here to keep it from
    // reaching tests that run later in the same process.
    void TearDown() override { CxAgentDataReader::SetAgentFolder(nullptr); }

    // Each run replaces the connector, so errors read from m_conn belong to the latest run. A
    // pointer handed out through out is owned by m_conn and dangles after the next call.
    AgentRunResult Run(const tagCxMAPINames& names, int op, ProbeConnector** out = nullptr) {
        m_conn = std::make_unique<ProbeConnector>(names);
        // Both paths lead to the test's own folder, which is where Path looks for the data, status
        // and error files and for the log.
        m_conn->SetTempFilePath(m_dir.Folder().c_str());
        m_conn->SetDebugPath(m_dir.Folder().c_str());
        if (out) *out = m_conn.get();
        return m_conn->RunAgent(m_runner, op);
    }
    std::string Path(const char* name) const { return m_dir.File(name); }

    qb::test::TempDir m_dir;
    // The initializer uses m_dir, so this member must stay declared after it. Members are
    // destroyed in reverse order, so the variable is restored before the folder object goes.
    ScopedEnv m_env{"QB_OUTLOOK_STORE", m_dir.File("Outlook.db")};
    OutlookStore m_store;
    CxMAPIDataReader m_runner{"test"};
    std::unique_ptr<ProbeConnector> m_conn;
};

TEST_F(MapiAgent, LoadsTheDefaultFolderOfEachType) {
    ASSERT_EQ(Run(kMAPIAddrNames, 1), AgentRunResult::Finished);
    EXPECT_FALSE(m_conn->HasError()) << m_conn->GetLastErrorMsg();
    auto contacts = ReadDataFile<tagCxMAPIAddrRec>(Path("MAPIAddr.dat"));
    ASSERT_EQ(contacts.size(), 3u);  // the sub-folder's contact is not in the default folder
    EXPECT_EQ(contacts[0].nAction, 0);
    EXPECT_STREQ(contacts[0].szEntryID, "00000000AAAA000000000000000000000000000001");
    EXPECT_STREQ(contacts[0].szEmail1DisplayName, "Ann Lee (Work)");
    EXPECT_STREQ(contacts[0].szBody, "First line\nSecond line");
    EXPECT_STREQ(contacts[1].szFirstName, "J\xFCrgen");  // ANSI in the data file
    EXPECT_STREQ(contacts[1].szSpouse, "Maria");
    EXPECT_EQ(contacts[2].nGender, 2);
    std::string status;
    ASSERT_TRUE(qb::fs::ReadWholeFile(Path("MAPIAddrStatus.dat"), &status));
    // The status file holds the final count as one line ended by CR LF; its 3 of 3 agrees with the
    // three records in the data file.
    EXPECT_EQ(status, "Loaded Outlook contacts: 3 of 3\r\n");
    // What the agent leaves holds records: only its owner may read it.
    EXPECT_EQ(qb::fs::FileMode(Path("MAPIAddr.dat")), 0600);
    EXPECT_EQ(qb::fs::FileMode(Path("MAPIAddrErr.dat")), 0600);

    ASSERT_EQ(Run(kMAPIDateNames, 1), AgentRunResult::Finished);
    auto dates = ReadDataFile<tagCxMAPIDateRec>(Path("MAPIDate.dat"));
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_STREQ(dates[0].szSubject, "Dentist");
    EXPECT_EQ(dates[0].nReminderSet, 1);
    EXPECT_EQ(dates[0].nReminderMinutesBeforeStart, 15);
    EXPECT_EQ(dates[0].nDuration, 30);
    EXPECT_EQ(dates[1].nAllDayEvent, 1);

    ASSERT_EQ(Run(kMAPITaskNames, 1), AgentRunResult::Finished);
    auto tasks = ReadDataFile<tagCxMAPITaskRec>(Path("MAPITask.dat"));
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].nImportance, 2);
    EXPECT_EQ(tasks[0].nPercentComplete, 25);
    EXPECT_EQ(tasks[1].nComplete, 1);

    ASSERT_EQ(Run(kMAPINoteNames, 1), AgentRunResult::Finished);
    auto notes = ReadDataFile<tagCxMAPINoteRec>(Path("MAPINote.dat"));
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_STREQ(notes[0].szSubject, "Shopping list");
    // The note's body begins with the same text as its subject, and its line breaks arrive as CR
    // LF, while the contact's body above keeps a bare LF.
    EXPECT_STREQ(notes[0].szBody, "Shopping list\r\nMilk\r\nBread");
}

TEST_F(MapiAgent, AppliesTheRecordsMarkedForWriting) {
    // Loading first gives records with real entry ids, which the updates below need to find their
    // items.
    ASSERT_EQ(Run(kMAPIAddrNames, 1), AgentRunResult::Finished);
    auto recs = ReadDataFile<tagCxMAPIAddrRec>(Path("MAPIAddr.dat"));
    ASSERT_EQ(recs.size(), 3u);
    // A batch with a record the agent cannot apply saves nothing at all.
    {
        // The bad batch is a copy, so recs stays as loaded for the second half of the test.
        auto bad = recs;
        bad[0].nAction = MAPI_ACTION_WRITE;
        bad[0].nKind = MAPI_KIND_CHANGED;
        // This record could be applied on its own. Its job title must still not reach the store,
        // because the third record of the same batch fails.
        qb::CopyText(bad[0].szJobTitle, "Not saved");
        bad[2].nAction = MAPI_ACTION_WRITE;
        bad[2].nKind = MAPI_KIND_CHANGED;
        qb::CopyText(bad[2].szEntryID, "00000000FFFF");
        WriteDataFile(Path("MAPIAddr.dat"), bad);
        ASSERT_EQ(Run(kMAPIAddrNames, 2), AgentRunResult::Finished);
        EXPECT_TRUE(m_conn->HasError());
        EXPECT_STREQ(m_conn->GetLastErrorMsg(), "No change was saved to the Outlook contacts.");
        std::string errors;
        ASSERT_TRUE(qb::fs::ReadWholeFile(Path("MAPIAddrErr.dat"), &errors));
        EXPECT_NE(errors.find("Error.1=No Outlook item has the entry id 00000000FFFF."), std::string::npos);
        OlItem ann;
        // The store itself is asked, since the error message alone would not prove that the first
        // record was undone.
        ASSERT_TRUE(m_store.GetItem(recs[0].szEntryID, &ann));
        EXPECT_EQ(ann.Text("JobTitle"), "");
    }
    // 0: update by entry id; 1: left alone (action 0).
    recs[0].nAction = MAPI_ACTION_WRITE;
    recs[0].nKind = MAPI_KIND_CHANGED;
    qb::CopyText(recs[0].szJobTitle, "Architect");
    recs[0].szEmail1DisplayName[0] = '\0';  // every field is written by id
    qb::CopyText(recs[1].szLastName, "Changed but not marked");
    // A new contact.
    tagCxMAPIAddrRec added{};
    added.nAction = MAPI_ACTION_WRITE;
    added.nKind = MAPI_KIND_NEW;
    qb::CopyText(added.szFirstName, "Dora");
    qb::CopyText(added.szLastName, "M\xFCller");
    added.dtBirthday = 30000.0;
    recs.push_back(added);
    // Kind 2 without an entry id: found by first name, last name and e-mail,
    // only the converted fields are written (the display name stays).
    tagCxMAPIAddrRec byKeys{};
    byKeys.nAction = MAPI_ACTION_WRITE;
    byKeys.nKind = MAPI_KIND_CHANGED;
    // The stored name is "Jürgen", so the match has to ignore case. The spelling given here is
    // then written to the item, which is why the first name is checked below as "jüRGEN".
    qb::CopyText(byKeys.szFirstName, "j\xFCRGEN");
    qb::CopyText(byKeys.szLastName, "Gro\xDF");
    qb::CopyText(byKeys.szEmail1Address, "juergen@example.de");
    qb::CopyText(byKeys.szCompanyName, "Gro\xDF GmbH");
    recs.push_back(byKeys);
    // Kind 2 without an entry id and without a match: created.
    tagCxMAPIAddrRec unmatched{};
    unmatched.nAction = MAPI_ACTION_WRITE;
    unmatched.nKind = MAPI_KIND_CHANGED;
    qb::CopyText(unmatched.szFirstName, "Eve");
    recs.push_back(unmatched);
    WriteDataFile(Path("MAPIAddr.dat"), recs);

    ASSERT_EQ(Run(kMAPIAddrNames, 2), AgentRunResult::Finished);
    EXPECT_FALSE(m_conn->HasError()) << m_conn->GetLastErrorMsg();

    std::vector<OlItem> items = m_store.Items(m_store.DefaultFolder(OlFolder::Contacts));
    // Three seeded contacts plus Dora and Eve make five. The record found by its names and e-mail
    // updates the second contact and adds none.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].Text("JobTitle"), "Architect");
    EXPECT_EQ(items[0].Text("Email1DisplayName"), "");
    // The changed last name in recs[1] was not marked and is ignored. The value here comes from
    // the record matched by keys, turned from the single ANSI byte DF into the UTF-8 pair C3 9F.
    EXPECT_EQ(items[1].Text("LastName"), "Gro\xC3\x9F");
    EXPECT_EQ(items[1].Text("CompanyName"), "Gro\xC3\x9F GmbH");
    EXPECT_EQ(items[1].Text("FirstName"), "j\xC3\xBCRGEN");
    EXPECT_EQ(items[1].Text("Spouse"), "Maria");  // not converted: kept
    EXPECT_EQ(items[2].Text("LastName"), "Stone");
    EXPECT_EQ(items[3].Text("LastName"), "M\xC3\xBCller");
    EXPECT_EQ(items[3].Date("Birthday"), 30000.0);
    EXPECT_EQ(items[4].Text("FirstName"), "Eve");
}

// An added record whose contact already landed updates it wherever the
// contact stands in the folder, also past the first few hundred items.
TEST_F(MapiAgent, AnAddedRecordFindsItsLandedContactAnywhereInTheFolder) {
    const int64_t folder = m_store.DefaultFolder(OlFolder::Contacts);
    const size_t seeded = m_store.ItemCount(folder);
    // The 600 contacts are added inside one transaction, so they are committed together and not
    // one by one.
    ASSERT_TRUE(m_store.Begin());
    for (int i = 1; i <= 600; ++i) {
        OlItem item;
        item.type = OlFolder::Contacts;
        item.SetText("FirstName", "P" + std::to_string(i));
        item.SetText("LastName", "Page");
        ASSERT_TRUE(m_store.AddItem(folder, &item)) << m_store.LastError();
    }
    ASSERT_TRUE(m_store.Commit());
    std::vector<tagCxMAPIAddrRec> recs;
    // P1 and P600 are the first and last contacts added above, the others lie between them, and
    // P601 does not exist, so one record has to create its contact.
    for (const char* first : {"P1", "P256", "P257", "P513", "P600", "P601"}) {
        tagCxMAPIAddrRec rec{};
        rec.nAction = MAPI_ACTION_WRITE;
        // The records are marked as new and carry no entry id. The five that exist must still be
        // found by name and updated, not added a second time.
        rec.nKind = MAPI_KIND_NEW;
        qb::CopyText(rec.szFirstName, first);
        qb::CopyText(rec.szLastName, "Page");
        qb::CopyText(rec.szJobTitle, "Landed");
        recs.push_back(rec);
    }
    WriteDataFile(Path("MAPIAddr.dat"), recs);
    ASSERT_EQ(Run(kMAPIAddrNames, 2), AgentRunResult::Finished);
    EXPECT_FALSE(m_conn->HasError()) << m_conn->GetLastErrorMsg();

    std::vector<OlItem> items = m_store.Items(folder);
    // The 600 contacts added above and P601 make 601. A record that missed its contact would add a
    // duplicate and raise the count.
    ASSERT_EQ(items.size(), seeded + 601);  // only P601 was not there
    for (const OlItem& item : items) {
        if (item.Text("LastName") != "Page") continue;  // the seeded contacts
        const std::string first = item.Text("FirstName");
        const bool written = first == "P1" || first == "P256" || first == "P257" || first == "P513" ||
                             first == "P600" || first == "P601";
        // Contacts without a record must keep an empty job title, so an update that hit a
        // neighbour would show here as well.
        EXPECT_EQ(item.Text("JobTitle"), written ? "Landed" : "") << first;
    }
    EXPECT_EQ(items.back().Text("FirstName"), "P601");
}

// A record the store refuses is named by its place in the data file: neither
// the error file nor the agent's log (logging is off; error lines are still
// written) holds the record's values.
TEST_F(MapiAgent, ARecordTheStoreRefusesIsNamedByItsPlaceNotItsValues) {
    // The record itself is well formed, so the failure has to come from the store when the contact
    // is added.
    qb::test::RefuseAdds<OutlookStore>("ContactItem");
    tagCxMAPIAddrRec added{};
    added.nAction = MAPI_ACTION_WRITE;
    added.nKind = MAPI_KIND_NEW;
    qb::CopyText(added.szFirstName, "Dora");
    qb::CopyText(added.szLastName, "Quist");
    WriteDataFile(Path("MAPIAddr.dat"), std::vector<tagCxMAPIAddrRec>{added});
    ASSERT_EQ(Run(kMAPIAddrNames, 2), AgentRunResult::Finished);
    EXPECT_TRUE(m_conn->HasError());
    // Places are counted from 1, so the single record is "Record 1". The expected text ends at the
    // colon, and both names must be absent from the error file and the log.
    qb::test::ExpectNamedByPlace(Path("MAPIAddrErr.dat"), Path("appdebug.log"),
                                 "Record 1 of the Outlook contacts cannot be saved: ", {"Dora", "Quist"});
}

TEST_F(MapiAgent, CalendarDurationFollowsStartAndEnd) {
    ASSERT_EQ(Run(kMAPIDateNames, 1), AgentRunResult::Finished);
    auto recs = ReadDataFile<tagCxMAPIDateRec>(Path("MAPIDate.dat"));
    ASSERT_EQ(recs.size(), 2u);
    recs[0].nAction = MAPI_ACTION_WRITE;
    recs[0].nKind = MAPI_KIND_CHANGED;
    // Dates count in days and a day has 1440 minutes, so 90.0 / 1440.0 = 0.0625 moves the end to
    // 90 minutes after the start. nDuration keeps its loaded value, and the 90 expected below
    // shows that the agent goes by start and end.
    recs[0].dtEnd = recs[0].dtStart + 90.0 / 1440.0;
    WriteDataFile(Path("MAPIDate.dat"), recs);
    ASSERT_EQ(Run(kMAPIDateNames, 2), AgentRunResult::Finished);
    EXPECT_FALSE(m_conn->HasError()) << m_conn->GetLastErrorMsg();
    OlItem item;
    ASSERT_TRUE(m_store.GetItem(recs[0].szEntryID, &item));
    EXPECT_EQ(item.Int("Duration"), 90);
    EXPECT_EQ(item.Int("ReminderMinutesBeforeStart"), 15);  // carried back unchanged
}

TEST_F(MapiAgent, TestHooksShapeTheResult) {
    {
        // The variable is set for this block alone; the next run must not see it, or the two hooks
        // would act together.
        ScopedEnv shortData("QB_MAPI_AGENT_SHORT_DATA", "1");
        ASSERT_EQ(Run(kMAPITaskNames, 1), AgentRunResult::Finished);
        // It starts as true, so the false expected below can come from nothing but ReadDataFile.
        bool ok = true;
        ReadDataFile<tagCxMAPITaskRec>(Path("MAPITask.dat"), &ok);
        EXPECT_FALSE(ok);
    }
    {
        ScopedEnv noData("QB_MAPI_AGENT_NO_DATA", "1");
        ASSERT_EQ(Run(kMAPITaskNames, 1), AgentRunResult::Finished);
        // The file must be absent even if the run before left one, so that old records are not
        // taken for a new result.
        EXPECT_FALSE(qb::fs::FileExists(Path("MAPITask.dat")));
    }
    // A damaged data file on submit is reported and changes nothing.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(Path("MAPITask.dat"), std::string("\x05\0\0\0", 4)));
    // The file just written holds four bytes, a count of 5 with no records after it. Its length is
    // passed explicitly because the text contains zero bytes and would otherwise end after the
    // first one.
    ASSERT_EQ(Run(kMAPITaskNames, 2), AgentRunResult::Finished);
    EXPECT_TRUE(m_conn->HasError());
    EXPECT_EQ(m_store.ItemCount(m_store.DefaultFolder(OlFolder::Tasks)), 2u);
}

}  // namespace
