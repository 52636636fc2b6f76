// Probes of the agent runs as a hostile environment treats them, with
// figures: agents killed at random points of large submits, then the resend;
// record and parameter files damaged at every byte; programs killed in their
// runs beside a second instance; two programs submitting the same new
// contacts into one store at once. Each probe counts what was lost, saved
// twice, or reported as success when it was not, and fails when any is.
//
// Long: not run by ctest. Run it by hand from the build folder:
//   tests/probes/qb_agent_probes [--gtest_filter=Probe.KillTrials]
// QB_PROBE_TRIALS (default 10) and QB_PROBE_RECORDS (default 2000) size it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/records/CxACTRecords.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/google/CxGContact.h"
#include "common/google/records/CxGRecords.h"
#include "common/lotus/CxLNAddr.h"
#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/records/CxMAPIRecords.h"
#include "platform/notes/notesfixture.h"
#include "platform/notes/notesstore.h"
#include "platform/win/env.h"
#include "platform/win/files.h"
#include "platform/win/idle.h"
#include "platform/win/process.h"
#include "platform/win/strutil.h"
#include "standins/act/ActStore.h"
#include "standins/agentkit/AgentFiles.h"
#include "standins/agentkit/AgentSession.h"
#include "standins/google/GoogleStore.h"
#include "standins/outlook/OutlookStore.h"
#include "tests/notes/NotesInstallFixture.h"
#include "tests/support/AgentChecks.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::standin;
using qb::test::ScopedEnv;
using qb::test::TempDir;

int Knob(const char* name, int fallback) {
    const std::string text = qb::env::Get(name);
    return text.empty() ? fallback : std::atoi(text.c_str());
}
int Trials() { return Knob("QB_PROBE_TRIALS", 10); }
int Records() { return Knob("QB_PROBE_RECORDS", 2000); }

// ---- the four families: a store of their own, a connector, the names held ----

struct Family {
    virtual ~Family() = default;
    virtual const char* Name() const = 0;
    // A fresh store in folder; the environment points the agents at it.
    virtual void MakeStore(const TempDir& folder) = 0;
    // One program's load, adds (named) and submit in work: whether it said
    // it succeeded (a submit true and no error).
    virtual bool LoadAddSubmit(const std::string& work, const std::vector<std::string>& names, uint32_t timeoutMs) = 0;
    // The first names of the contacts the store holds.
    virtual std::vector<std::string> Names() = 0;
    // One kill trial (KillTrials) in work.
    struct TrialResult {
        bool loaded = false, first = false, resent = true;
        std::vector<std::string> afterFirst;
    };
    virtual TrialResult Trial(const std::string& work, const std::vector<std::string>& names, uint64_t killAtMs,
                              bool afterCommit) = 0;
};

template <class Conn>
bool RunOne(Conn& conn, const std::vector<std::string>& names, uint32_t timeoutMs) {
    CxAgentDataReader& runner = Conn::GetRunner();
    const uint32_t old = runner.GetTimeout();
    if (!conn.LoadAll()) return false;
    for (const std::string& name : names) qb::test::AddContactNamed(conn, name.c_str());
    if (timeoutMs) runner.SetTimeout(timeoutMs);
    runner.SetStopWait(500);
    const bool ok = conn.SubmitChanges() && !conn.HasError();
    runner.SetTimeout(old);
    return ok;
}

// A loaded connector queues the names and submits; its agent is killed
// (SIGKILL) killAtMs into the submit, or (afterCommit) the submit times out
// after the agent's commit. The same connector then sends again what it kept.
template <class Conn>
Family::TrialResult RunTrial(Conn& conn, Family& family, const std::vector<std::string>& names, uint64_t killAtMs,
                             bool afterCommit) {
    Family::TrialResult r;
    CxAgentDataReader& runner = Conn::GetRunner();
    const uint32_t old = runner.GetTimeout();
    r.loaded = conn.LoadAll();
    if (!r.loaded) return r;
    for (const std::string& name : names) qb::test::AddContactNamed(conn, name.c_str());
    runner.SetStopWait(500);
    {
        std::vector<std::unique_ptr<ScopedEnv>> late;
        if (afterCommit) {
            for (const char* hook : {"QB_NOTES_AFTER_COMMIT_MS", "QB_GOOGLE_AGENT_AFTER_COMMIT_MS",
                                     "QB_ACT_AGENT_AFTER_COMMIT_MS", "QB_MAPI_AGENT_AFTER_COMMIT_MS"})
                late.push_back(std::make_unique<ScopedEnv>(hook, "600000"));
            runner.SetTimeout(20000);
        }
        const uint64_t start = qb::proc::NowMs();
        bool sent = false;
        auto previous = qb::SetIdleHook([&] {
            const int pid = runner.GetLastPid();
            if (!afterCommit && !sent && pid > 0 && qb::proc::NowMs() - start >= killAtMs) sent = ::kill(pid, SIGKILL) == 0;
        });
        r.first = conn.SubmitChanges() && !conn.HasError();
        qb::SetIdleHook(previous);
        runner.SetTimeout(old);
    }
    r.afterFirst = family.Names();
    if (!r.first) r.resent = conn.SubmitChanges() && !conn.HasError();
    return r;
}

// A family's load-add-submit and kill trial through its connector Conn,
// which Derived::Configure sets up for a work folder.
template <class Derived, class Conn>
struct FamilyOf : Family {
    bool LoadAddSubmit(const std::string& work, const std::vector<std::string>& names, uint32_t timeoutMs) override {
        Conn conn;
        Setup(conn, work);
        return RunOne(conn, names, timeoutMs);
    }
    TrialResult Trial(const std::string& work, const std::vector<std::string>& names, uint64_t killAt,
                      bool afterCommit) override {
        Conn conn;
        Setup(conn, work);
        return RunTrial(conn, *this, names, killAt, afterCommit);
    }
    void Setup(Conn& conn, const std::string& work) {
        conn.SetTempFilePath(work.c_str());
        conn.SetDebugPath(work.c_str());
        static_cast<Derived*>(this)->Configure(conn);
    }
};

struct MapiFamily : FamilyOf<MapiFamily, CxMAPIAddrUtil> {
    std::unique_ptr<ScopedEnv> env;
    const char* Name() const override { return "MAPI (Outlook)"; }
    void MakeStore(const TempDir& folder) override {
        env = std::make_unique<ScopedEnv>("QB_OUTLOOK_STORE", folder.File("Outlook.db"));
        OutlookStore store;
        ASSERT_TRUE(store.Open(OutlookStore::DefaultPath()));
    }
    void Configure(CxMAPIAddrUtil&) {}
    std::vector<std::string> Names() override {
        OutlookStore store;
        std::vector<std::string> out;
        if (!store.Open(OutlookStore::DefaultPath())) return out;
        for (const OlItem& item : store.Items(store.DefaultFolder(OlFolder::Contacts))) out.push_back(item.Text("FirstName"));
        return out;
    }
};

struct GoogleFamily : FamilyOf<GoogleFamily, CxGAddrUtil> {
    std::unique_ptr<ScopedEnv> env;
    int64_t account = 0;
    const char* Name() const override { return "Google"; }
    void MakeStore(const TempDir& folder) override {
        env = std::make_unique<ScopedEnv>("QB_GOOGLE_STORE", folder.File("Google.db"));
        GoogleStore store;
        ASSERT_TRUE(store.Open(GoogleStore::DefaultPath()));
        ASSERT_TRUE(store.AddAccount("alex@example.com", "pw", "Alex", &account));
    }
    void Configure(CxGAddrUtil& conn) {
        conn.SetUserName("alex@example.com");
        conn.SetPassword("pw");
    }
    std::vector<std::string> Names() override {
        GoogleStore store;
        std::vector<std::string> out;
        if (!store.Open(GoogleStore::DefaultPath())) return out;
        for (const GContact& c : store.Contacts(account)) out.push_back(c.givenName);
        return out;
    }
};

struct ActFamily : FamilyOf<ActFamily, CxACTAddrUtil> {
    std::string database;
    const char* Name() const override { return "ACT!"; }
    void MakeStore(const TempDir& folder) override {
        database = folder.File("Probe.pad");
        ActStore store;
        ASSERT_TRUE(store.Open(database));
        ASSERT_TRUE(store.AddUser("Alex Morgan", "pw"));
    }
    void Configure(CxACTAddrUtil& conn) {
        conn.SetDatabaseName(database.c_str());
        conn.SetUserName("Alex Morgan");
        conn.SetPassword("pw");
    }
    std::vector<std::string> Names() override {
        ActStore store;
        std::vector<std::string> out;
        if (!store.Open(database)) return out;
        for (const ActContact& c : store.Contacts()) out.push_back(c.Text(8));
        return out;
    }
};

struct NotesFamily : FamilyOf<NotesFamily, CxLNAddrUtil> {
    std::unique_ptr<qb::test::NotesInstall> inst;
    const char* Name() const override { return "Lotus Notes"; }
    void MakeStore(const TempDir&) override {
        inst = std::make_unique<qb::test::NotesInstall>();
        inst->UseRegistryFile();
        inst->MakeDb("names.nsf");
    }
    void Configure(CxLNAddrUtil& conn) {
        conn.SetLocalName("names.nsf");
    }
    std::vector<std::string> Names() override {
        qb::notes::Store store;
        std::vector<std::string> out;
        if (store.Open(inst->Data() + "/names.nsf") != LNSTATUS_OK) return out;
        const std::string dump = qb::notes::DumpToText(store);
        for (size_t at = dump.find("\nFirstName = "); at != std::string::npos; at = dump.find("\nFirstName = ", at + 1)) {
            size_t start = at + 13, end = dump.find('\n', start);
            out.push_back(dump.substr(start, end - start));
        }
        return out;
    }
};

std::vector<std::unique_ptr<Family>> Families() {
    std::vector<std::unique_ptr<Family>> out;
    out.push_back(std::make_unique<MapiFamily>());
    out.push_back(std::make_unique<GoogleFamily>());
    out.push_back(std::make_unique<ActFamily>());
    out.push_back(std::make_unique<NotesFamily>());
    return out;
}

std::vector<std::string> Batch(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// How the names of a batch stand in the store: missing and doubled.
struct Tally {
    int missing = 0, doubled = 0, held = 0;
};
Tally Count(const std::vector<std::string>& stored, const std::vector<std::string>& batch) {
    std::map<std::string, int> seen;
    for (const std::string& name : stored) ++seen[name];
    Tally t;
    for (const std::string& name : batch) {
        int n = seen.count(name) ? seen[name] : 0;
        if (n == 0) ++t.missing;
        if (n > 1) t.doubled += n - 1;
        if (n > 0) ++t.held;
    }
    return t;
}

class AgentProbe : public ::testing::Test {
protected:
    void SetUp() override { CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR); }
    void TearDown() override { CxAgentDataReader::SetAgentFolder(nullptr); }
};

// ---- kill trials ---------------------------------------------------------------

// Each trial: a loaded program submits Records() new contacts; its agent is
// killed (SIGKILL) at a random moment of the submit, or, in every fifth
// trial, the submit times out after the agent's commit. Then the same
// connector sends again what it kept. Counted: partial stores after a failed
// submit, failures reported as success, and what the store lacks or holds
// twice after the resend.
TEST_F(AgentProbe, KillTrials) {
    std::mt19937 random(4711);
    for (auto& family : Families()) {
        TempDir store;
        family->MakeStore(store);
        int failed = 0, partial = 0, fakeSuccess = 0, lost = 0, doubled = 0, finished = 0;
        for (int trial = 0; trial < Trials(); ++trial) {
            const std::vector<std::string> batch = Batch("K" + std::to_string(trial) + "_", Records());
            const bool afterCommit = trial % 5 == 4;
            const uint64_t killAt = std::uniform_int_distribution<uint64_t>(0, 4000)(random);
            TempDir run;
            const Family::TrialResult r = family->Trial(run.Folder(), batch, killAt, afterCommit);
            ASSERT_TRUE(r.loaded) << family->Name();
            const Tally first = Count(r.afterFirst, batch);
            if (r.first) {
                ++finished;
                if (first.missing || first.doubled) ++fakeSuccess;
            } else {
                ++failed;
                if (first.held != 0 && first.held != Records()) ++partial;
            }
            if (!r.resent) ++fakeSuccess;  // the resend must do its work
            const Tally after = Count(family->Names(), batch);
            lost += after.missing;
            doubled += after.doubled;
        }
        std::printf("[probe] kill trials, %s: %d trials of %d records: %d failed (killed or timed out), %d finished; "
                    "%d partial stores, %d failures reported as success, after the resend %d lost, %d twice\n",
                    family->Name(), Trials(), Records(), failed, finished, partial, fakeSuccess, lost, doubled);
        EXPECT_EQ(partial, 0) << family->Name();
        EXPECT_EQ(fakeSuccess, 0) << family->Name();
        EXPECT_EQ(lost, 0) << family->Name();
        EXPECT_EQ(doubled, 0) << family->Name();
    }
}

// ---- damaged files ---------------------------------------------------------------

// A record file of 5 records of a layout (texts "abcdef"): every cut, the
// count one lower and one higher, and each text length of every record one
// shorter, through the connector's and the agent's readers. Counted: the
// damaged files a reader took as good.
TEST_F(AgentProbe, DamagedRecordFiles) {
    struct Kind {
        const char* name;
        const qb::agent::Layout& layout;
        std::function<bool(const std::string& folder, const std::string& file)> connector;
    };
    auto conn = [](auto* tag) {
        using Conn = std::remove_pointer_t<decltype(tag)>;
        return [](const std::string& folder, const std::string& file) {
            Conn c;
            c.SetTempFilePath(folder.c_str());
            return c.LoadFromFile(file.c_str());
        };
    };
    const Kind kinds[] = {
        {"MAPI contacts", qb::mapi::AddrLayout(), conn(static_cast<CxMAPIAddrUtil*>(nullptr))},
        {"Google contacts", qb::google::AddrLayout(), conn(static_cast<CxGAddrUtil*>(nullptr))},
        {"ACT! contacts", qb::act::AddrLayout(), conn(static_cast<CxACTAddrUtil*>(nullptr))},
        {"Notes contacts", qb::lotus::AddrLayout(), conn(static_cast<CxLNAddrUtil*>(nullptr))},
    };
    int tried = 0, accepted = 0;
    for (const Kind& k : kinds) {
        TempDir dir;
        std::string bytes;
        std::vector<size_t> lengths;  // where each text length lies
        auto put = [&](int32_t v) {
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        };
        put(5);
        for (int r = 0; r < 5; ++r) {
            for (uint32_t f = 0; f < k.layout.count; ++f) {
                const qb::agent::FieldDef& d = k.layout.fields[f];
                for (uint32_t e = 0; e < d.count; ++e) {
                    if (d.type == qb::agent::FieldType::Double) {
                        bytes.append(8, '\0');
                    } else if (d.type == qb::agent::FieldType::Text) {
                        lengths.push_back(bytes.size());
                        put(6);
                        bytes += "abcdef";
                    } else {
                        put(1);
                    }
                }
            }
        }
        std::vector<std::string> damaged;
        for (size_t cut = 0; cut < bytes.size(); ++cut) damaged.push_back(bytes.substr(0, cut));
        for (int32_t count : {4, 6}) {
            std::string b = bytes;
            b[0] = static_cast<char>(count);
            damaged.push_back(b);
        }
        for (size_t at : lengths) {
            std::string b = bytes;
            b[at] = '\x05';
            damaged.push_back(b);
        }
        for (const std::string& file : damaged) {
            ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("d.dat"), file));
            ++tried;
            if (k.connector(dir.Folder(), "d.dat")) ++accepted;
            AgentSession session;
            session.Setup(dir.Folder(), "", "", dir.Folder(), "appdebug.log", 0, false);
            std::vector<RecordBuffer> records;
            ++tried;
            if (ReadDataFile(session, dir.File("d.dat"), k.layout, &records)) ++accepted;
        }
    }
    std::printf("[probe] damaged record files: %d reads of damaged files (connectors and agents), %d taken as good\n",
                tried, accepted);
    EXPECT_EQ(accepted, 0);
}

// A load's parameter file for the Notes contacts agent, damaged at every byte
// (each byte flipped, the file cut at every length), each run by the real
// agent: counted are the runs that ended as a success (status 0, no error)
// without writing the address book's records.
TEST_F(AgentProbe, DamagedNotesParameterFiles) {
    qb::test::NotesInstall inst;
    inst.UseRegistryFile();
    std::string db = inst.MakeDb("names.nsf");
    {
        qb::notes::Store store;
        ASSERT_EQ(store.Open(db), LNSTATUS_OK);
        std::string error;
        ASSERT_TRUE(qb::notes::SeedFromText(store, "[Document]\nForm=Person\nFirstName=Ann\n", &error));
    }
    TempDir work;
    CxLNAddrUtil conn;
    conn.SetTempFilePath(work.Folder().c_str());
    conn.SetLocalName("names.nsf");
    CxLNParamParser params;
    conn.BuildParams(params);  // operation 0 until a run: set it
    params.SetTextInt(LN_KEY_MODE, 1);
    ASSERT_TRUE(params.SaveToFile(work.File("p.dat").c_str()));
    std::string good;
    ASSERT_TRUE(qb::fs::ReadWholeFile(work.File("p.dat"), &good));
    std::vector<std::string> damaged;
    for (size_t i = 0; i < good.size(); ++i) {
        std::string b = good;
        b[i] = static_cast<char>(b[i] ^ 0xFF);
        damaged.push_back(b);
    }
    for (size_t cut = 0; cut < good.size(); ++cut) damaged.push_back(good.substr(0, cut));
    int fake = 0, succeeded = 0;
    for (const std::string& bytes : damaged) {
        for (const char* name : {"LNAddr.dat", "LNAddrErr.dat", "LNAddrStatus.dat", "LNAddr.ini"})
            qb::fs::RemoveFile(work.File(name));
        ASSERT_TRUE(qb::fs::WriteFileAtomic(work.File("p.dat"), bytes));
        qb::proc::Process agent;
        qb::proc::StartInfo info;
        info.program = std::string(QB_AGENT_DIR) + "/Torvane.NotesAddrAgent.exe";
        info.argv = {"Torvane.NotesAddrAgent.exe", work.File("p.dat")};
        info.workingFolder = inst.Program();
        std::string reason;
        ASSERT_TRUE(agent.Start(info, &reason)) << reason;
        qb::proc::WaitOptions wait;
        wait.timeoutMs = 60000;
        wait.idle = [] {};
        ASSERT_EQ(agent.Wait(wait), qb::proc::WaitResult::Exited);
        std::string errors;
        const bool noError = qb::fs::ReadWholeFile(work.File("LNAddrErr.dat"), &errors) &&
                             errors.find("Error.Count=0") != std::string::npos;
        if (agent.ExitCode() == 0 && noError) {
            ++succeeded;
            std::string data;
            // A load that did its work wrote the one record.
            if (!qb::fs::ReadWholeFile(work.File("LNAddr.dat"), &data) || data.size() < 4 || data[0] != 1) ++fake;
        }
    }
    std::printf("[probe] damaged Notes parameter files: %zu, %d ran to a success, %d of them a success that did "
                "no work\n",
                damaged.size(), succeeded, fake);
    EXPECT_EQ(fake, 0);
}

// ---- orphans -----------------------------------------------------------------------

// A program killed at a random moment of its load, beside a second instance
// in the same folder that submits five contacts: counted are the second
// instance's submits that said success without the contacts landing.
TEST_F(AgentProbe, OrphanedAgents) {
    std::mt19937 random(99);
    for (auto& family : Families()) {
        TempDir store, work;
        family->MakeStore(store);
        // The store holds enough for a load to take a while.
        ASSERT_TRUE(family->LoadAddSubmit(work.Folder(), Batch("Seed", Records()), 0));
        int fake = 0, lost = 0, trials = 0;
        for (int trial = 0; trial < Trials(); ++trial) {
            pid_t first = ::fork();
            if (first == 0) {
                family->LoadAddSubmit(work.Folder(), {}, 0);
                ::_exit(0);
            }
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 1500)(random)));
            ::kill(first, SIGKILL);
            int status = 0;
            ::waitpid(first, &status, 0);
            ++trials;
            const std::vector<std::string> batch = Batch("O" + std::to_string(trial) + "_", 5);
            const bool said = family->LoadAddSubmit(work.Folder(), batch, 0);
            const Tally t = Count(family->Names(), batch);
            if (said && t.missing) ++fake;
            lost += t.missing;
        }
        std::printf("[probe] orphans, %s: %d programs killed in their load beside a second instance: %d submits "
                    "said success without landing, %d contacts lost\n",
                    family->Name(), trials, fake, lost);
        EXPECT_EQ(fake, 0);
        EXPECT_EQ(lost, 0);
    }
}

// ---- concurrency ---------------------------------------------------------------------

// Two programs, each in its own folder, submit the same Records() new contacts
// into one store at once: counted are the contacts lost or saved twice.
TEST_F(AgentProbe, TwoProgramsAtOnce) {
    for (auto& family : Families()) {
        TempDir store, a, b;
        family->MakeStore(store);
        const std::vector<std::string> batch = Batch("C", Records());
        auto program = [&](const std::string& folder) {
            pid_t pid = ::fork();
            if (pid == 0) ::_exit(family->LoadAddSubmit(folder, batch, 0) ? 0 : 1);
            return pid;
        };
        pid_t pa = program(a.Folder()), pb = program(b.Folder());
        int sa = 0, sb = 0;
        ::waitpid(pa, &sa, 0);
        ::waitpid(pb, &sb, 0);
        const Tally t = Count(family->Names(), batch);
        const int said = (WIFEXITED(sa) && WEXITSTATUS(sa) == 0) + (WIFEXITED(sb) && WEXITSTATUS(sb) == 0);
        std::printf("[probe] two programs at once, %s: %d records each, %d of 2 said success; %d lost, %d twice\n",
                    family->Name(), Records(), said, t.missing, t.doubled);
        EXPECT_EQ(t.doubled, 0);
        // A program that said success has its records there.
        if (said > 0) EXPECT_EQ(t.missing, 0);
    }
}

}  // namespace
