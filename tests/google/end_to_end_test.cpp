// The Google connectors against the stand-in Google agents and store: real
// agent processes, a seeded store, loads and submits as the programs run
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "common/misc/CxDebugUtil.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/profile.h"
#include "platform/win/strutil.h"
#include "standins/google/GoogleSeed.h"
#include "standins/google/GoogleStore.h"
#include "tests/support/Clock.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;
using qb::test::Clock;
using qb::test::ScopedEnv;

constexpr const char* kAccount = "alex.morgan@example.com";
// The fixture file must hold the account with this password, or the loads below fail at sign-in.
// The log test also searches the work folder for this text.
constexpr const char* kPassword = "correct horse battery";

// Each test gets a folder, a store and a seeded account of its own, so a contact written by one
// test is not seen by the next. The connectors start agent processes, while m_store lets the test
// look at the stored data directly.
class GoogleEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is a static setting and not one of a connector, so it must be in place before
        // a load or submit starts an agent. TearDown clears it again.
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
        std::string text;
        ASSERT_TRUE(qb::fs::ReadWholeFile(QB_GOOGLE_FIXTURE, &text));
        ASSERT_TRUE(m_store.Open(GoogleStore::DefaultPath()));
        std::string error;
        ASSERT_TRUE(SeedGoogleFromText(m_store, text, &error)) << error;
        m_account = m_store.AccountId(kAccount);
        // An id of 0 means that the account was not found. Stopping here gives a clear failure in
        // place of later ones about empty lists.
        ASSERT_NE(m_account, 0);
    }
    void TearDown() override {
        CxAgentDataReader::SetAgentFolder(nullptr);
        // The runner is shared by the contact connectors and outlives the test. A time-out
        // shortened by one test would otherwise end the agents of the next one too early.
        CxGAddrUtil::GetRunner().SetTimeout(CxGAppDataReader::kTimeout);
    }

    // A template, because the contact, task, note and calendar connectors are set up through the
    // same setters. Calling it again on a configured connector changes the password, which the log
    // test uses to switch to a wrong one.
    template <class Conn>
    void Configure(Conn& conn, const char* password = kPassword) {
        conn.SetTempFilePath(m_dir.Folder().c_str());
        conn.SetDebugPath(m_dir.Folder().c_str());
        conn.SetDebugLevel(3);
        conn.EnableDebug(true);
        conn.SetUserName(kAccount);
        conn.SetPassword(password);
    }
    // The store is read anew on each call, and the result holds copies. A map taken before a
    // submit therefore stays as it was and can be compared with one taken afterwards.
    std::map<int64_t, GContact> Contacts() {
        std::map<int64_t, GContact> out;
        for (GContact& c : m_store.Contacts(m_account)) out[c.id] = c;
        return out;
    }

    // The order of these members matters. The folder must exist before the variable can name a
    // file in it, and the variable must be set before SetUp opens the store. Destruction runs
    // backwards, so the store goes before its folder is removed.
    qb::test::TempDir m_dir;
    ScopedEnv m_env{"QB_GOOGLE_STORE", m_dir.File("Google.db")};
    GoogleStore m_store;
    int64_t m_account = 0;
};

// Flattens a contact into one string, so that a change in one of its listed fields shows up as a
// difference. The id is left out, and the type is written before each value, so the same number
// moved from home to work counts as a change.
std::string Describe(const GContact& c) {
    std::string s = c.givenName + "|" + c.additionalName + "|" + c.familyName + "|" + c.fullName + "|" + c.nickname +
                    "|" + c.orgName + "|" + c.orgTitle + "|" + c.primaryEmail + "|" + c.primaryPhone + "|" +
                    c.primaryWebsite + "|" + c.primaryIM + "|" + c.notes + "|" + c.group;
    // The five lists share one element type, so pointers to them can be walked in a single loop.
    // The brackets keep a value from looking the same when it moves from one list to the next.
    for (const auto* list : {&c.emails, &c.phones, &c.websites, &c.ims, &c.relations}) {
        s += "[";
        for (const GTyped& t : *list) s += std::to_string(t.type) + ":" + t.value + ",";
        s += "]";
    }
    for (const GAddress& a : c.addresses) s += "{" + std::to_string(a.type) + ":" + FormatAddress(a) + "}";
    for (const GCustom& x : c.customs) s += "<" + x.label + "=" + x.value + ">";
    for (const GDate& d : c.dates) s += "(" + std::to_string(d.type) + ":" + std::to_string(d.date) + ")";
    return s;
}

// Walks the manager's own cursor, so it must not be called inside another walk over the same
// manager. The result points into the manager: callers copy the record before editing it. Without
// an exact match, including case, it returns null.
tagCommAddrRec* Find(CommAddrMgr* mgr, const char* first) {
    for (tagCommAddrRec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) {
        if (std::strcmp(r->szFirstName, first) == 0) return r;
    }
    return nullptr;
}

TEST_F(GoogleEndToEnd, ASeededAccountLoadsItsOwnContacts) {
    CxGAddrUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    ASSERT_EQ(conn.GetRecCount(), 3u);  // not the other account's
    tagCommAddrRec* ann = Find(conn.GetDataMgr(), "Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_STREQ(ann->szLastName, "Lee");
    EXPECT_STREQ(ann->szEmail[0], "ann.lee@example.com");
    EXPECT_STREQ(ann->szEmail[1], "ann@home.example");
    EXPECT_STREQ(ann->szCompany, "Lee & Partner");
    EXPECT_STREQ(ann->szMobilePhone, "+1 555 0100");
    EXPECT_STREQ(ann->szWorkPhone, "+1 555 0101");
    EXPECT_STREQ(ann->Address[kAddrWork].szCity, "Springfield");
    EXPECT_STREQ(ann->szIM1, "ann.lee");
    EXPECT_STREQ(ann->szSpouseName, "Bob Lee");
    EXPECT_EQ(ann->dtBirthday, 29358.0);
    EXPECT_STREQ(ann->szCustomLabel[0], "Shoe size");
    EXPECT_STREQ(ann->szCustom[0], "38");
    EXPECT_STREQ(ann->szNote, "Met at the fair.\nLikes tea.");
    EXPECT_STREQ(ann->szCategory, "Friends");
    EXPECT_EQ(ann->nSourceType, kSourceGoogle);
    // The Google record hangs on the common one through pBlob. State 1 with action 0 marks it as
    // loaded and unchanged, in contrast to the state 2 of a record waiting to be sent.
    auto* rec = static_cast<tagCxGAddrRec*>(ann->pBlob);
    EXPECT_EQ(rec->nState, 1);
    EXPECT_EQ(rec->nAction, 0);
    EXPECT_NE(rec->nReserved, 0);
    EXPECT_STREQ(rec->szAddrFormatted[0], "1 Main Street\nSpringfield, IL 62701\nUSA");
    tagCommAddrRec* dora = Find(conn.GetDataMgr(), "Dora");
    ASSERT_NE(dora, nullptr);
    // Her slots hold no address of the work type, so the conversion puts the primary one in the
    // first place. The other address still goes to index 2, and neither displaces the other.
    EXPECT_STREQ(dora->szEmail[0], "dora.primary@kim.example");  // no work e-mail: the primary one
    EXPECT_STREQ(dora->szEmail[2], "dora@kim.example");
    // The parameter file is gone once the agent has ended.
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("GAddrParam.dat")));
}

TEST_F(GoogleEndToEnd, AddOneUpdateOneSubmitAndLoadAgain) {
    // The snapshot has to be taken before the submit, as it is the reference for telling added,
    // changed and untouched contacts apart.
    std::map<int64_t, GContact> before = Contacts();
    CxGAddrUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    auto carl = std::make_unique<tagCommAddrRec>();
    // The edit is made on a copy. Changing the manager's record directly would leave nothing for
    // the sync to differ from, and the call would report no change.
    std::memcpy(carl.get(), Find(conn.GetDataMgr(), "Carl"), sizeof *carl);
    qb::CopyText(carl->szCompany, "Stone & Sons");
    qb::CopyText(carl->szMobilePhone, "0170 555");
    ASSERT_TRUE(conn.SyncRecord(carl.get(), false));  // conflict: update
    auto eve = std::make_unique<tagCommAddrRec>();
    std::memset(eve.get(), 0, sizeof *eve);
    qb::CopyText(eve->szFirstName, "Eve");
    // The connector's texts are in the ANSI code page, where this letter is the single byte FC.
    // The store holds UTF-8, so the same name must come out there with the two bytes C3 BC.
    qb::CopyText(eve->szLastName, "M\xFCller");  // ANSI u-umlaut
    qb::CopyText(eve->szEmail[0], "eve@example.com");
    qb::CopyText(eve->szHomePhone, "555-0199");
    ASSERT_TRUE(conn.SyncRecord(eve.get(), false));  // new: add
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.IsDirty());
    // After a successful submit the records stay in the list but are marked like loaded ones. This
    // is what keeps the next submit from adding the new contact a second time.
    for (uint32_t i = 0; i < conn.GetRecCount(); ++i) {
        EXPECT_EQ(conn.GetRecAt(i)->nState, 1) << i;  // marked as applied
        EXPECT_EQ(conn.GetRecAt(i)->nAction, 0) << i;
    }

    std::map<int64_t, GContact> after = Contacts();
    ASSERT_EQ(after.size(), 4u);
    int added = 0, changed = 0, same = 0;
    // Sorts the stored contacts into three groups by id and content. An unknown id was added, an
    // equal description means untouched, and the rest were changed. With three contacts before and
    // four now, the counts must come to 1, 2 and 1.
    for (const auto& [id, c] : after) {
        auto old = before.find(id);
        if (old == before.end()) {
            ++added;
            EXPECT_EQ(c.familyName, "M\xC3\xBCller");
            ASSERT_EQ(c.phones.size(), 1u);
            EXPECT_EQ(c.phones[0].type, GAPP_PHONE_HOME);
        } else if (Describe(old->second) == Describe(c)) {
            ++same;
        } else {
            ++changed;
            EXPECT_EQ(c.givenName, "Carl");
            EXPECT_EQ(c.orgName, "Stone & Sons");
            ASSERT_EQ(c.phones.size(), 2u);  // the home phone kept, the mobile added
            EXPECT_EQ(c.phones[1].value, "0170 555");
            // The address was not edited. Its presence shows that the update carried over the data
            // already held for the contact and did not replace the contact with just the edited
            // fields.
            ASSERT_EQ(c.addresses.size(), 1u);
            EXPECT_EQ(c.addresses[0].city, "Berlin");
        }
    }
    EXPECT_EQ(added, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(same, 2);

    // A second submit of the same connector sends Eve again, marked as
    // applied: she is not added twice.
    auto dora = std::make_unique<tagCommAddrRec>();
    std::memcpy(dora.get(), Find(conn.GetDataMgr(), "Dora"), sizeof *dora);
    qb::CopyText(dora->szNote, "Dee");
    ASSERT_TRUE(conn.SyncRecord(dora.get(), false));
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_EQ(Contacts().size(), 4u);
    // Loading again replaces the connector's list with what the store holds, so the checks below
    // concern saved data and not what is left in memory.
    ASSERT_TRUE(conn.LoadAll());
    EXPECT_EQ(conn.GetRecCount(), 4u);
    EXPECT_STREQ(Find(conn.GetDataMgr(), "Dora")->szNote, "Dee");
    EXPECT_STREQ(Find(conn.GetDataMgr(), "Eve")->szHomePhone, "555-0199");
}

TEST_F(GoogleEndToEnd, AFreshConnectorsFirstSubmitRunsTheAgent) {
    CxGAddrUtil conn;
    Configure(conn);
    // A new connector counts as changed before anything is queued, which is why the first submit
    // does not return early. The flag is cleared by the successful run.
    EXPECT_TRUE(conn.IsDirty());
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();  // nothing queued, yet the agent runs
    EXPECT_EQ(conn.GetOperation(), 2);
    // The process id serves as evidence of a run. If the second submit had started an agent, the
    // runner would hold another id, so an equal value shows that the call returned without one.
    const int ran = CxGAddrUtil::GetRunner().GetLastPid();
    EXPECT_NE(ran, 0);
    EXPECT_FALSE(conn.IsDirty());
    ASSERT_TRUE(conn.SubmitChanges());  // unchanged: no run
    EXPECT_EQ(CxGAddrUtil::GetRunner().GetLastPid(), ran);
    EXPECT_EQ(Contacts().size(), 3u);
}

TEST_F(GoogleEndToEnd, AWrongPasswordShowsTheAgentsErrorAndWritesNothing) {
    std::map<int64_t, GContact> before = Contacts();
    CxGAddrUtil conn;
    Configure(conn, "wrong password");
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_TRUE(conn.HasError());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "Invalid Google account or password.");
    // A refused sign-in must leave no data file, as a later load could otherwise read contacts
    // that do not belong to a successful run.
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("GAddr.dat")));
    EXPECT_EQ(conn.GetRecCount(), 0u);

    auto eve = std::make_unique<tagCommAddrRec>();
    std::memset(eve.get(), 0, sizeof *eve);
    qb::CopyText(eve->szFirstName, "Eve");
    // Queuing works without a successful load, because it happens in memory. The password is
    // checked when the agent runs, so the failure shows up at the submit.
    ASSERT_TRUE(conn.AddRecord(eve.get(), false));
    EXPECT_FALSE(conn.SubmitChanges());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "Invalid Google account or password.");
    // The failed submit leaves the flag set and the record in state 2. Both are needed for a
    // retry: the flag lets the next submit run, and the state says that the record is still to be
    // written.
    EXPECT_TRUE(conn.IsDirty());
    EXPECT_EQ(conn.GetRecAt(0)->nState, 2);
    EXPECT_EQ(Contacts().size(), before.size());

    // Another account's password does not open this one.
    conn.SetPassword("other secret");
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "Invalid Google account or password.");
}

TEST_F(GoogleEndToEnd, AnAgentErrorKeepsTheRecordsQueued) {
    CxGAddrUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    // Two new records join the three loaded ones, so five are in the list. With two additions the
    // test can tell a submit that saves nothing from one that saves the part before the failure.
    for (const char* first : {"Eve", "Fay"}) qb::test::AddContactNamed(conn, first);
    // The first new record is not kept either.
    qb::test::ExpectRefusedSubmitsKeepTheRecordsQueued(
        conn,
        {{"a record fails", "QB_GOOGLE_AGENT_FAIL_AT", "5", "No change was saved to the Google contacts."},
         {"the agent reports an error", "QB_GOOGLE_AGENT_ERRORS", "Google is busy",
          "No change was saved to the Google contacts."}},
        [&] { return Contacts().size(); }, 3);
    {
        // An agent that cannot be started.
        CxAgentDataReader::SetAgentFolder(m_dir.Path().c_str());
        EXPECT_FALSE(conn.SubmitChanges());
        // A result of 0 from rfind with position 0 means that the message starts with this text.
        // What follows it is left open, since it depends on the system's error.
        EXPECT_EQ(std::string(conn.GetLastErrorMsg()).rfind("CreateProcess Error: ", 0), 0u);
        EXPECT_TRUE(conn.IsDirty());
        // The folder must be put back before the last submit, which is expected to work. That
        // submit sends the same queue that the failed attempts left behind.
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
    }
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.IsDirty());
    // The three seeded contacts and the two new ones make five. A higher number would mean that
    // one of the failed attempts had stored something after all.
    EXPECT_EQ(Contacts().size(), 5u);
}

// A submit whose agent was killed in its middle, or ended at the time-out
// after its commit, fails and keeps its records; sent again, each record
// makes one contact: those that landed are found by their keys, not added
// twice. A record added twice on purpose still makes two.
TEST_F(GoogleEndToEnd, AFailedSubmitKeepsItsRecordsAndTheNextSavesEachOnce) {
    qb::test::ExpectFailedSubmitsSaveEachRecordOnce<CxGAddrUtil>(
        "QB_GOOGLE_AGENT", "Torvane.GoogleAddrAgent.exe", [&](CxGAddrUtil& conn) { Configure(conn); },
        qb::test::AddContactNamed<CxGAddrUtil>,
        [&] {
            // Names are returned, not a count, so a contact stored twice can be told from two
            // different ones. The map is keyed by id, so two contacts with the same name both
            // appear in the list.
            std::vector<std::string> all;
            for (const auto& [id, contact] : Contacts()) all.push_back(contact.givenName);
            return all;
        });
}

TEST_F(GoogleEndToEnd, DamagedOrMissingDataFilesAreSaid) {
    CxGAddrUtil conn;
    Configure(conn);
    {
        // The variable is set for this block and put back at its end, so the next case runs with
        // its own fault alone. Agents started inside the block see it in their environment.
        ScopedEnv hook("QB_GOOGLE_AGENT_SHORT_DATA", "1");
        EXPECT_FALSE(conn.LoadAll());
        // A damaged file must not be taken in part. The list stays empty and the error says why,
        // so a short file cannot pass for an account with fewer contacts.
        EXPECT_EQ(conn.GetRecCount(), 0u);
        EXPECT_TRUE(conn.HasError());
        EXPECT_NE(std::string(conn.GetLastErrorMsg()).find("is damaged"), std::string::npos);
    }
    {
        ScopedEnv hook("QB_GOOGLE_AGENT_NO_DATA", "1");
        EXPECT_FALSE(conn.LoadAll());  // the previous run's file is not taken
        EXPECT_NE(std::string(conn.GetLastErrorMsg()).find("wrote no data file"), std::string::npos);
    }
    // Without the hooks the same connector loads normally and its error is cleared. A failure
    // therefore leaves nothing behind that blocks later runs.
    EXPECT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.HasError());
}

TEST_F(GoogleEndToEnd, ThePasswordIsInNoLogNorFileLeftBehind) {
    // The debug path belongs to a utility shared by the whole process, and Configure points it
    // into this test's folder. It is saved here and put back at the end, before that folder is
    // removed.
    std::string oldLog = GetDebugUtil().GetDebugPath();
    {
        CxGAddrUtil conn;
        Configure(conn);
        ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
        auto rec = std::make_unique<tagCommAddrRec>();
        std::memset(rec.get(), 0, sizeof *rec);
        qb::CopyText(rec->szFirstName, "Eve");
        ASSERT_TRUE(conn.AddRecord(rec.get(), false));
        ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
        CxGTaskUtil tasks;
        Configure(tasks);
        ASSERT_TRUE(tasks.LoadAll()) << tasks.GetLastErrorMsg();
        // The failing run matters as much as the good ones, because an error path may log more
        // than usual. The search below therefore looks for both passwords, and for the sign-in
        // error as proof that logging took place.
        Configure(conn, "wrong password");
        EXPECT_FALSE(conn.LoadAll());
    }
    // The agents logged at level 3 into the work folder.
    EXPECT_TRUE(qb::test::NoSecretsAndLogged(m_dir.Path(), {kPassword, "wrong password"}, "Invalid Google account"));
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("GAddrParam.dat")));
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("GTaskParam.dat")));
    GetDebugUtil().SetDebugPath(oldLog.c_str());
}

TEST_F(GoogleEndToEnd, TasksAndNotesGoBothWays) {
    CxGTaskUtil tasks;
    Configure(tasks);
    ASSERT_TRUE(tasks.LoadAll()) << tasks.GetLastErrorMsg();
    ASSERT_EQ(tasks.GetRecCount(), 2u);
    tagCommTaskRec* passport = tasks.GetDataMgr()->GetRecAt(0);
    EXPECT_STREQ(passport->szSubject, "Renew passport");
    EXPECT_NE(passport->tmDueDate, 0);
    EXPECT_EQ(passport->nPriority, 1);
    tagCommTaskRec* plumber = tasks.GetDataMgr()->GetRecAt(1);
    EXPECT_EQ(plumber->tmDueDate, 0);  // no due date
    EXPECT_EQ(plumber->bCompleted, 1);
    // Common and Google records share the same index here, and pBlob links the two. The update
    // below passes index 1 and relies on that pairing.
    EXPECT_EQ(plumber->pBlob, tasks.GetRecAt(1));
    // A second load replaces the first.
    ASSERT_TRUE(tasks.LoadAll());
    EXPECT_EQ(tasks.GetRecCount(), 2u);
    // Asking for the record past the end gives null. Had the second load been appended to the
    // first, a third record would be found here.
    EXPECT_EQ(tasks.GetDataMgr()->GetRecAt(2), nullptr);

    auto change = std::make_unique<tagCommTaskRec>();
    std::memcpy(change.get(), tasks.GetDataMgr()->GetRecAt(1), sizeof *change);
    change->bCompleted = 0;
    qb::CopyText(change->szNote, "Leaking tap");
    // The change is a copy of record 1 with the completed mark removed and a note added. Passing
    // the index says which queued task to update, so no search by content is involved.
    ASSERT_TRUE(tasks.UpdateRecord(change.get(), 1, false));
    auto added = std::make_unique<tagCommTaskRec>();
    std::memset(added.get(), 0, sizeof *added);
    qb::CopyText(added->szSubject, "Water the plants");
    ASSERT_TRUE(tasks.AddRecord(added.get(), false));
    ASSERT_TRUE(tasks.SubmitChanges()) << tasks.GetLastErrorMsg();
    std::vector<GTask> stored = m_store.Tasks(m_account);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_FALSE(stored[1].completed);
    EXPECT_EQ(stored[1].notes, "Leaking tap");
    // The task had no due date, and 0.0 in the store says the same. The update must not turn the
    // missing date into a real one on the way back.
    EXPECT_EQ(stored[1].due, 0.0);
    EXPECT_EQ(stored[2].title, "Water the plants");

    // The tasks agent's errors reach the connector although it is named no
    // error file.
    {
        ScopedEnv hook("QB_GOOGLE_AGENT_ERRORS", "Tasks are read-only");
        EXPECT_TRUE(tasks.LoadAll());  // the load's result is that of reading its file
        EXPECT_TRUE(tasks.HasError());
        EXPECT_STREQ(tasks.GetLastErrorMsg(), "Tasks are read-only");
    }
    // The hook's block has ended, so this load runs without the injected error. It shows that the
    // text from the previous run is cleared and not carried along.
    ASSERT_TRUE(tasks.LoadAll());
    EXPECT_FALSE(tasks.HasError());

    CxGNoteUtil notes;
    Configure(notes);
    ASSERT_TRUE(notes.LoadAll()) << notes.GetLastErrorMsg();
    ASSERT_EQ(notes.GetRecCount(), 2u);
    EXPECT_STREQ(notes.GetDataMgr()->GetRecAt(0)->szNote, "Milk\nBread");
    auto note = std::make_unique<tagCommNoteRec>();
    std::memset(note.get(), 0, sizeof *note);
    qb::CopyText(note->szSubject, "ideas");  // matches "Ideas" by its title
    qb::CopyText(note->szNote, "A garden bench.\nA pond.");
    // This record goes into the note queue directly, in Google form. With no id set, the agent has
    // the title to go by, and "IDEAS" must find the stored note although the case differs.
    tagCxGNoteRec byKey{};
    byKey.nState = 2;
    byKey.nAction = 2;  // an update without id
    qb::CopyText(byKey.szTitle, "IDEAS");
    qb::CopyText(byKey.szBody, "A garden bench.\nA pond.");
    ASSERT_NE(notes.AddRec(&byKey), nullptr);
    ASSERT_TRUE(notes.SubmitChanges()) << notes.GetLastErrorMsg();
    std::vector<GNote> storedNotes = m_store.Notes(m_account);
    // The count stays at 2, so the title was matched and the note updated in place. A title that
    // was not recognised would have led to a third note or to an unchanged text.
    ASSERT_EQ(storedNotes.size(), 2u);
    EXPECT_EQ(storedNotes[1].body, "A garden bench.\nA pond.");
}

// The lambda reads the store at the moment the helper calls it, so the count reflects what has
// been written by then. A time-out set on the shared runner is put back to its normal value by
// TearDown.
TEST_F(GoogleEndToEnd, AtTheTimeOutTheAgentStopsBeforeTheSubmitReports) {
    qb::test::ExpectTheTimeOutStopsTheAgentBeforeTheSubmitReports<CxGAddrUtil>(
        "QB_GOOGLE_AGENT", "Torvane.GoogleAddrAgent.exe", [&](CxGAddrUtil& conn) { Configure(conn); },
        qb::test::AddContactNamed<CxGAddrUtil>, m_dir.File("appdebug.log"),
        [&] { return Contacts().size(); });
}

// ---- calendar -------------------------------------------------------------------


tagCommDateRec* FindEvent(CommDateMgr* mgr, const char* subject) {
    // The event's title is kept in szDescription, which is why the comparison uses that field. The
    // walk moves the manager's cursor, and the pointer returned belongs to the manager.
    for (tagCommDateRec* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) {
        if (std::strcmp(r->szDescription, subject) == 0) return r;
    }
    return nullptr;
}

// Collects the ids by moving the connector's calendar cursor to its end. A caller that wants to
// read the calendars afterwards has to start again with GetFirstCalendar.
std::vector<std::string> CalendarIds(CxGDateUtil& conn) {
    std::vector<std::string> ids;
    for (const tagCxGCalRec* c = conn.GetFirstCalendar(); c; c = conn.GetNextCalendar()) ids.push_back(c->szCalendarID);
    return ids;
}

TEST_F(GoogleEndToEnd, ThePrimaryCalendarsEventsAndTheCalendarListPrimaryFirst) {
    CxGDateUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
    EXPECT_EQ(CalendarIds(conn), (std::vector<std::string>{kAccount, "holidays@group.example", "team@group.example"}));
    const tagCxGCalRec* primary = conn.GetFirstCalendar();
    EXPECT_STREQ(primary->szTitle, "Alex Morgan");
    EXPECT_STREQ(primary->szTimeZone, "America/New_York");
    // Each call moves on by one, so the calls must stay in this order: this one gives the holidays
    // calendar and the next one the team's.
    const tagCxGCalRec* holidays = conn.GetNextCalendar();
    EXPECT_STREQ(holidays->szTimeZone, "UTC");
    EXPECT_STREQ(conn.GetNextCalendar()->szSummary, "The team's calendar");

    ASSERT_EQ(conn.GetRecCount(), 2u);  // not the other calendars' nor the other account's
    tagCommDateRec* review = FindEvent(conn.GetDataMgr(), "Weekly review");
    ASSERT_NE(review, nullptr);
    EXPECT_STREQ(review->szLocation, "Room 4");
    EXPECT_EQ(review->stStart.wHour, 9);
    EXPECT_EQ(review->Repeat.nType, kRepeatWeekly);
    EXPECT_EQ(review->Repeat.nWeekDays, 2);
    EXPECT_EQ(review->Repeat.nInterval, 1);
    EXPECT_EQ(review->Repeat.bHasEnd, 1);
    // 14:00 UTC is 09:00 in New York in December.
    EXPECT_EQ(review->Repeat.stEndDate.wYear, 2024);
    EXPECT_EQ(review->Repeat.stEndDate.wMonth, 12);
    EXPECT_EQ(review->Repeat.stEndDate.wDay, 30);
    // The recurrence rule ends at a UTC time, and the common record holds local time. In winter
    // New York is five hours behind, so 14:00 becomes 09:00, the hour at which the event starts.
    // Ending earlier would lose the last occurrence on 30 December.
    EXPECT_EQ(review->Repeat.stEndDate.wHour, 9);
    EXPECT_EQ(review->nConnStatus[1], 2);
    ASSERT_EQ(review->nReminderCount, 2);
    EXPECT_EQ(review->Reminder[0].nMethod, 1);
    EXPECT_EQ(review->Reminder[0].nLead, 10);
    EXPECT_EQ(review->Reminder[0].nUnit, 1);
    EXPECT_EQ(review->Reminder[1].nMethod, 2);
    EXPECT_EQ(review->Reminder[1].nUnit, 3);
    auto* rec = static_cast<tagCxGDateRec*>(review->pBlob);
    EXPECT_STREQ(rec->szCalendarID, kAccount);
    EXPECT_EQ(rec->nState, 1);
    EXPECT_NE(rec->nReserved, 0);
    tagCommDateRec* dentist = FindEvent(conn.GetDataMgr(), "Dentist");
    ASSERT_NE(dentist, nullptr);
    EXPECT_EQ(dentist->Repeat.nType, kRepeatNone);
    EXPECT_STREQ(dentist->szNote, "Bring the card.");
    EXPECT_STREQ(dentist->szCategory, "Health");

    // The id is given in another case than the stored one. It must still select the calendar, and
    // the loaded event carries the stored spelling and not the one asked for.
    conn.SetCalendarID("TEAM@group.example");
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    ASSERT_EQ(conn.GetRecCount(), 1u);
    tagCommDateRec* luau = conn.GetDataMgr()->GetFirstRec();
    EXPECT_STREQ(luau->szDescription, "Luau");
    EXPECT_EQ(luau->nAllDay, 1);
    EXPECT_STREQ(static_cast<tagCxGDateRec*>(luau->pBlob)->szCalendarID, "team@group.example");
    // Choosing a calendar limits the events and not the list. The three calendars are still there,
    // so a user can switch to another one after loading.
    EXPECT_EQ(CalendarIds(conn).size(), 3u);
}

TEST_F(GoogleEndToEnd, ACalendarTheAccountHasNotIsTheAgentsError) {
    CxGDateUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    // The list went once it was read; a stale one (a load that was killed)
    // is never taken as this run's, nor left behind.
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("GCal.dat")));
    // A leftover file is planted so that the failing load has something it could wrongly read.
    // Without it, the checks for an empty list and a missing file would prove little.
    ASSERT_TRUE(qb::fs::WriteFileAtomic(m_dir.File("GCal.dat"), "stale"));
    conn.SetCalendarID("nowhere@group.example");
    EXPECT_FALSE(conn.LoadAll());
    EXPECT_TRUE(conn.HasError());
    EXPECT_STREQ(conn.GetLastErrorMsg(), "The Google account has no calendar \"nowhere@group.example\".");
    // The first load had filled the list with three calendars. After the failure it is empty, so
    // old entries do not stay on as if they belonged to the failed run.
    EXPECT_EQ(conn.GetCalendarCount(), 0u);
    EXPECT_FALSE(qb::fs::FileExists(m_dir.File("GCal.dat")));
}

// Events added to a calendar, submitted and loaded again compare the same as
// the common records they came from, in each calendar's zone.
TEST_F(GoogleEndToEnd, AddedEventsOfTwoZonesComeBackTheSame) {
    const int32_t compare[] = {1, 4, 5, 7, 9, 11, 13, 14};
    for (const char* calendar : {"", "team@group.example"}) {
        SCOPED_TRACE(calendar);
        // The manager lives outside the inner block, so the events as they were sent outlast the
        // connector that sent them and can be compared with a later load.
        CommDateMgr sent;
        sent.SetCompareFields(compare, 8);
        {
            CxGDateUtil conn;
            Configure(conn);
            conn.SetCalendarID(calendar);
            ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
            auto weekly = std::make_unique<tagCommDateRec>();
            std::memset(weekly.get(), 0, sizeof *weekly);
            std::strcpy(weekly->szDescription, "Planning");
            std::strcpy(weekly->szLocation, "Harbour room");
            std::strcpy(weekly->szNote, "Agenda first.");
            weekly->stStart = Clock(2024, 9, 3, 14, 30);
            weekly->stEnd = Clock(2024, 9, 3, 15, 0);
            weekly->Repeat.nType = kRepeatWeekly;
            weekly->Repeat.nInterval = 2;
            // The bits stand for weekdays: 0x04 is Tuesday and 0x10 is Thursday. The dates fit
            // this: the series starts on Tuesday 3 September 2024 and ends on Thursday 26 June
            // 2025. With an interval of 2 it runs every other week.
            weekly->Repeat.nWeekDays = 0x04 | 0x10;
            weekly->Repeat.bHasEnd = 1;
            weekly->Repeat.stRangeStart = Clock(2024, 9, 3);
            weekly->Repeat.stEndDate = Clock(2025, 6, 26, 14, 30);
            auto allDay = std::make_unique<tagCommDateRec>();
            std::memset(allDay.get(), 0, sizeof *allDay);
            std::strcpy(allDay->szDescription, "Company day");
            std::strcpy(allDay->szCategory, "Holiday");
            allDay->nAllDay = 1;
            allDay->stStart = Clock(2025, 7, 4);
            // The end of an all-day event is the midnight after its last day. From 4 July to 5
            // July is therefore one day, not two.
            allDay->stEnd = Clock(2025, 7, 5);
            ASSERT_TRUE(conn.AddRecord(weekly.get(), false));
            ASSERT_TRUE(conn.AddRecord(allDay.get(), false));
            sent.AddRec(weekly.get());
            sent.AddRec(allDay.get());
            // The two events were added last, the weekly one first, so count minus 2 is the weekly
            // one. The text is copied into a string because it is compared with the store after
            // the submit.
            const std::string text = conn.GetRecAt(conn.GetRecCount() - 2)->szRecurrence;
            EXPECT_NE(text.find(";UNTIL=2025062"), std::string::npos) << text;  // UTC: the 26th or 27th
            ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();
            EXPECT_FALSE(conn.HasError()) << conn.GetLastErrorMsg();
            // The exchange files hold the account's calendar: they went once
            // the run had ended.
            for (const char* name : {"GDate.dat", "GCal.dat"})
                EXPECT_FALSE(qb::fs::FileExists(m_dir.File(name))) << name;

            // The store keeps the recurrence text exactly as it was sent.
            bool found = false;
            for (const GEvent& e : m_store.Events(m_store.CalendarRow(m_account, calendar))) {
                if (e.title == "Planning") {
                    EXPECT_EQ(e.recurrence, text);
                    // The flag is needed because the comparison sits inside a condition. If no
                    // event had this title, the loop would end without checking anything.
                    found = true;
                }
            }
            EXPECT_TRUE(found);
        }
        CxGDateUtil again;
        Configure(again);
        again.SetCalendarID(calendar);
        ASSERT_TRUE(again.LoadAll()) << again.GetLastErrorMsg();
        CommDateMgr* loaded = again.GetDataMgr();
        // Both sides are given the same eight fields to compare. The loaded manager also holds
        // events that were there before, but the loop below looks at the sent ones alone.
        loaded->SetCompareFields(compare, 8);
        ASSERT_TRUE(sent.CompareAll(loaded));
        for (tagCommDateRec* r = sent.GetFirstRec(); r; r = sent.GetNextRec()) {
            // After the comparison, status 0 marks a record with an equal partner on the other
            // side. Another value would mean that a sync sees a difference in an event nobody
            // edited.
            EXPECT_EQ(r->nStatus, 0) << r->szDescription;
        }
        tagCommDateRec* planning = FindEvent(loaded, "Planning");
        ASSERT_NE(planning, nullptr);
        EXPECT_EQ(planning->Repeat.bHasEnd, 1);
        EXPECT_EQ(planning->Repeat.stEndDate.wYear, 2025);
        EXPECT_EQ(planning->Repeat.stEndDate.wDay, 26);
        EXPECT_EQ(planning->Repeat.stEndDate.wHour, 14);
        // The end went out as UTC text and must return as 14:30 on the 26th in local time. A slip
        // in the zone conversion would show here as another hour or even another day.
        EXPECT_EQ(planning->Repeat.stEndDate.wMinute, 30);
        EXPECT_EQ(FindEvent(loaded, "Company day")->nAllDay, 1);
    }
}

TEST_F(GoogleEndToEnd, ARuleRemovedOnTheOtherSideStaysRemoved) {
    CxGDateUtil conn;
    Configure(conn);
    ASSERT_TRUE(conn.LoadAll()) << conn.GetLastErrorMsg();
    tagCommDateRec* review = FindEvent(conn.GetDataMgr(), "Weekly review");
    ASSERT_NE(review, nullptr);
    auto changed = std::make_unique<tagCommDateRec>();
    std::memcpy(changed.get(), review, sizeof *changed);
    // Setting the type to none is what removes the rule. The copied weekdays, interval and end
    // date stay filled, so the connector must go by the type and not by these leftovers.
    changed->Repeat.nType = kRepeatNone;
    std::strcpy(changed->szLocation, "Room 5");
    // The index is looked up with the manager's own record, because the copy is not part of the
    // manager. The copy then supplies the new content for that place.
    ASSERT_TRUE(conn.UpdateRecord(changed.get(), conn.GetDataMgr()->IndexOf(review), false));
    ASSERT_TRUE(conn.SubmitChanges()) << conn.GetLastErrorMsg();

    // A second connector holds nothing from the first, so what it loads comes from the store.
    // Checking the first one would show just what was left in its memory.
    CxGDateUtil again;
    Configure(again);
    ASSERT_TRUE(again.LoadAll()) << again.GetLastErrorMsg();
    ASSERT_EQ(again.GetRecCount(), 2u);
    review = FindEvent(again.GetDataMgr(), "Weekly review");
    ASSERT_NE(review, nullptr);
    EXPECT_STREQ(review->szLocation, "Room 5");
    // The stored event had a weekly rule before the update. If the submit had merely left the rule
    // out of its changes, the old one would survive and come back here.
    EXPECT_EQ(review->Repeat.nType, kRepeatNone);
}

}  // namespace
