// The stand-in Google contacts agent applying submits: what a record has no
// slot for stays in the store, updates by id or by key fields, refused
// records, and a record the store refuses.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/google/CxGContact.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"
#include "standins/google/GoogleStore.h"
#include "tests/standins/RefusedRecord.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;

class GoogleAgentSubmit : public ::testing::Test {
protected:
    void SetUp() override {
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        ASSERT_TRUE(m_store.Open(GoogleStore::DefaultPath()));
        ASSERT_TRUE(m_store.AddAccount("alex@example.com", "pw", "Alex", &m_account));
        GContact c;
        c.givenName = "Ann";
        c.familyName = "Lee";
        for (int i = 0; i < 7; ++i) c.emails.push_back({GAPP_EMAIL_OTHER, "other" + std::to_string(i) + "@x"});
        c.emails[0] = {GAPP_EMAIL_WORK, "ann@work.example"};
        c.primaryEmail = "ann@work.example";
        c.primaryWebsite = "https://ann.example/";
        c.websites = {{GAPP_WEB_BLOG, "https://ann.example/blog"}};
        for (int i = 0; i < 12; ++i) c.customs.push_back({"label" + std::to_string(i), "value" + std::to_string(i)});
        c.notes = std::string(12000, 'n');
        c.fullName = "Ann \xE2\x80\x93 Lee";  // a dash the code page has no room for
        ASSERT_TRUE(m_store.AddContact(m_account, &c));
        m_id = c.id;
        m_conn.SetTempFilePath(m_dir.Folder().c_str());
        m_conn.SetDebugPath(m_dir.Folder().c_str());
        m_conn.SetUserName("alex@example.com");
        m_conn.SetPassword("pw");
    }
    void TearDown() override { CxAgentDataReader::SetAgentFolder(nullptr); }

    GContact Stored() {
        GContact c;
        EXPECT_TRUE(m_store.GetContact(m_account, m_id, &c));
        return c;
    }

    qb::test::TempDir m_dir;
    qb::test::ScopedEnv m_env{"QB_GOOGLE_STORE", m_dir.File("Google.db")};
    GoogleStore m_store;
    int64_t m_account = 0;
    int64_t m_id = 0;
    CxGAddrUtil m_conn;
};

TEST_F(GoogleAgentSubmit, WhatARecordHasNoSlotForStays) {
    ASSERT_TRUE(m_conn.LoadAll()) << m_conn.GetLastErrorMsg();
    ASSERT_EQ(m_conn.GetRecCount(), 1u);
    EXPECT_EQ(m_conn.GetRecAt(0)->nReserved, m_id);
    auto comm = std::make_unique<tagCommAddrRec>();
    std::memcpy(comm.get(), m_conn.GetDataMgr()->GetFirstRec(), sizeof *comm);
    qb::CopyText(comm->szLastName, "Stone");
    qb::CopyText(comm->szEmail[2], "");  // the first other e-mail goes
    ASSERT_TRUE(m_conn.UpdateRecord(comm.get(), 0, false));
    ASSERT_TRUE(m_conn.SubmitChanges()) << m_conn.GetLastErrorMsg();
    GContact c = Stored();
    EXPECT_EQ(c.familyName, "Stone");
    ASSERT_EQ(c.emails.size(), 6u);  // five slots were loaded; the two beyond them stay
    EXPECT_EQ(c.emails[0].value, "ann@work.example");
    EXPECT_EQ(c.emails[1].value, "other2@x");
    EXPECT_EQ(c.emails[5].value, "other6@x");
    ASSERT_EQ(c.customs.size(), 12u);
    EXPECT_EQ(c.customs[11].value, "value11");
    EXPECT_EQ(c.notes, std::string(12000, 'n'));  // held cut in the record, kept whole
    EXPECT_EQ(c.fullName, "Ann \xE2\x80\x93 Lee");  // unchanged, kept in its own form
    EXPECT_EQ(c.primaryWebsite, "https://ann.example/");
    EXPECT_EQ(c.websites.size(), 1u);
}

TEST_F(GoogleAgentSubmit, ARecordWithoutIdUpdatesTheContactOfItsKeys) {
    tagCxGAddrRec rec{};
    rec.nState = GAPP_STATE_CHANGED;
    rec.nAction = GAPP_ACTION_UPDATE;
    qb::CopyText(rec.szFirstName, "ANN");
    qb::CopyText(rec.szLastName, "lee");
    rec.nEmailType[0] = GAPP_EMAIL_WORK;
    qb::CopyText(rec.szEmail[0], "Ann@Work.Example");
    qb::CopyText(rec.szCompanyName, "Lee & Partner");
    ASSERT_NE(m_conn.AddRec(&rec), nullptr);
    tagCxGAddrRec other{};
    other.nState = GAPP_STATE_CHANGED;
    other.nAction = GAPP_ACTION_UPDATE;
    qb::CopyText(other.szFirstName, "Bob");
    ASSERT_NE(m_conn.AddRec(&other), nullptr);
    tagCxGAddrRec untouched{};
    untouched.nState = GAPP_STATE_LOADED;
    untouched.nReserved = static_cast<int32_t>(m_id);
    ASSERT_NE(m_conn.AddRec(&untouched), nullptr);  // as loaded: left alone
    ASSERT_TRUE(m_conn.SubmitChanges()) << m_conn.GetLastErrorMsg();
    std::vector<GContact> all = m_store.Contacts(m_account);
    ASSERT_EQ(all.size(), 2u);  // Ann updated, Bob created
    EXPECT_EQ(all[0].orgName, "Lee & Partner");
    EXPECT_EQ(all[0].givenName, "ANN");
    EXPECT_EQ(all[0].primaryWebsite, "https://ann.example/");  // a record found by its keys never held it
    EXPECT_EQ(all[0].customs.size(), 2u);  // customs beyond the ten slots stay
    EXPECT_EQ(all[1].givenName, "Bob");
}

// An added record whose contact is already there (it landed in a submit that
// was ended after its commit) updates that contact; a second record of the
// same keys in one submit still adds its own.
TEST_F(GoogleAgentSubmit, AnAddedRecordWhoseContactLandedUpdatesIt) {
    auto added = [](const char* company) {
        tagCxGAddrRec rec{};
        rec.nState = GAPP_STATE_CHANGED;
        rec.nAction = GAPP_ACTION_ADD;
        qb::CopyText(rec.szFirstName, "Ann");
        qb::CopyText(rec.szLastName, "LEE");
        rec.nEmailType[0] = GAPP_EMAIL_WORK;
        qb::CopyText(rec.szEmail[0], "ann@work.example");
        qb::CopyText(rec.szCompanyName, company);
        return rec;
    };
    tagCxGAddrRec first = added("Lee & Partner");
    tagCxGAddrRec second = added("Lee Two");
    ASSERT_NE(m_conn.AddRec(&first), nullptr);
    ASSERT_NE(m_conn.AddRec(&second), nullptr);
    ASSERT_TRUE(m_conn.SubmitChanges()) << m_conn.GetLastErrorMsg();
    std::vector<GContact> all = m_store.Contacts(m_account);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, m_id);
    EXPECT_EQ(all[0].orgName, "Lee & Partner");
    EXPECT_EQ(all[1].orgName, "Lee Two");
}

TEST_F(GoogleAgentSubmit, RefusedRecordsSaveNothing) {
    struct Case {
        const char* name;
        int32_t reserved;
        int32_t action;
        const char* error;
    } cases[] = {
        {"unknown id", 999, GAPP_ACTION_UPDATE, "No Google contacts item has the id 999."},
        {"unknown action", 0, 7, "Record 2 has the unknown action 7."},
    };
    for (const Case& k : cases) {
        CxGAddrUtil conn;
        conn.SetTempFilePath(m_dir.Folder().c_str());
        conn.SetUserName("alex@example.com");
        conn.SetPassword("pw");
        tagCxGAddrRec add{};
        add.nState = GAPP_STATE_CHANGED;
        add.nAction = GAPP_ACTION_ADD;
        qb::CopyText(add.szFirstName, "Carl");
        ASSERT_NE(conn.AddRec(&add), nullptr);
        tagCxGAddrRec bad{};
        bad.nState = GAPP_STATE_CHANGED;
        bad.nAction = k.action;
        bad.nReserved = k.reserved;
        ASSERT_NE(conn.AddRec(&bad), nullptr);
        EXPECT_FALSE(conn.SubmitChanges()) << k.name;
        // The error file went with its run; the agent's log (in the work
        // folder) has every message.
        std::string log;
        ASSERT_TRUE(qb::fs::ReadWholeFile(m_dir.File("appdebug.log"), &log));
        EXPECT_NE(log.find(k.error), std::string::npos) << k.name;
        EXPECT_STREQ(conn.GetLastErrorMsg(), "No change was saved to the Google contacts.") << k.name;
        EXPECT_EQ(m_store.Contacts(m_account).size(), 1u) << k.name;  // Carl was not kept
    }
}

// A record the store refuses is named by its place in the data file: neither
// the error file nor the agent's log (with logging off it still takes error
// lines) holds the record's values.
TEST_F(GoogleAgentSubmit, ARecordTheStoreRefusesIsNamedByItsPlaceNotItsValues) {
    qb::test::RefuseAdds<GoogleStore>("Contacts");
    const std::string logs = m_dir.File("logs");
    ASSERT_TRUE(qb::fs::CreateDirectories(logs));
    m_conn.SetDebugPath(logs.c_str());
    m_conn.EnableDebug(false);
    tagCxGAddrRec add{};
    add.nState = GAPP_STATE_CHANGED;
    add.nAction = GAPP_ACTION_ADD;
    qb::CopyText(add.szFirstName, "Carla");
    qb::CopyText(add.szLastName, "Quist");
    ASSERT_NE(m_conn.AddRec(&add), nullptr);
    EXPECT_FALSE(m_conn.SubmitChanges());
    // The error file went with its run; the agent's log tells.
    qb::test::ExpectNamedByPlace("", qb::fs::Join(logs, "appdebug.log"),
                                 "Record 1 of the Google contacts cannot be saved: ", {"Carla", "Quist"});
    EXPECT_EQ(m_store.Contacts(m_account).size(), 1u);
}

}  // namespace

namespace {

// The agent opens only a Google store: an empty file and an SQLite file of
// another kind are refused with that reason and left as they are (no schema
// is added to them).
TEST(GoogleAgentStore, AFileThatHoldsNoGoogleStoreIsRefusedAndLeftAlone) {
    CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
    struct Case {
        const char* name;
        const char* sql;  // null: an empty file
    } cases[] = {{"an empty file", nullptr}, {"another SQLite file", "CREATE TABLE notes(id INTEGER)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qb::test::TempDir dir;
        const std::string path = dir.File("Google.db");
        qb::test::ScopedEnv env("QB_GOOGLE_STORE", path);
        ASSERT_TRUE(qb::fs::WriteFileAtomic(path, ""));
        if (c.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        std::string before;
        ASSERT_TRUE(qb::fs::ReadWholeFile(path, &before));
        CxGAddrUtil conn;
        conn.SetTempFilePath(dir.Folder().c_str());
        conn.SetUserName("alex@example.com");
        conn.SetPassword("pw");
        EXPECT_FALSE(conn.LoadAll());
        EXPECT_STREQ(conn.GetLastErrorMsg(), "Cannot open the Google store: the file holds no Google store");
        std::string after;
        ASSERT_TRUE(qb::fs::ReadWholeFile(path, &after));
        EXPECT_TRUE(after == before);
    }
    CxAgentDataReader::SetAgentFolder(nullptr);
}

}  // namespace
