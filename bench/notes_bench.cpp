// Lotus Notes contacts: "LNAddr.dat" of 10,000 records written and read
// (bench/ContactBench.h; goal under 30 ms each way), and a whole load of an
// address book of 10,000 Person documents through the contacts agent into
// the connector.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ContactBench.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/lotus/CxLNAddr.h"
#include "platform/notes/notesfixture.h"
#include "tests/notes/NotesInstallFixture.h"

// Registers the shared contact benchmarks for the Lotus Notes connector and adds one that loads a
// whole address book through the agent. Book writes the documents as text, which the load
// benchmark seeds into a database before its timed loop, so only LoadAll and the count check are
// measured.
QB_CONTACT_BENCHMARKS(CxLNAddrUtil)

namespace {

// An address book of 10,000 Person documents of realistic size.
std::string Book() {
    std::string text;
    for (int i = 0; i < qb::bench::kContacts; ++i) {
        // Pads the number to five digits by dropping the leading 1: for i = 42, "100042" becomes
        // "00042".
        std::string n = std::to_string(100000 + i).substr(1);
        text += "[Document]\nForm = Person\nType = Person\nFirstName = First" + n + "\nLastName = Lastname" + n +
                "\nFullName = First" + n + " Lastname" + n + "\nemail_1 = first.last" + n +
                "@example.com\nCompanyName = Example Trading Company Ltd.\nJobTitle = Sales Manager\n"
                "OfficePhoneNumber = +49 30 1234567\nCellPhoneNumber = +49 171 7654321\n"
                "OfficeStreetAddress = Friedrichstrasse 123\nOfficeCity = Berlin\nOfficeZIP = 10117\n"
                "OfficeCountry = Germany\nComment = Met at the trade fair; prefers e-mail.\nCategories = Business\n"
                "Birthday (time) = 1978-05-17\nMailAddress = first.last" + n + "@example.com\n"
                "Owner (list) = CN=Admin/O=Example | LocalDomainAdmins\n";
    }
    return text;
}

void BM_LoadContactsThroughTheAgent(benchmark::State& state) {
    qb::test::NotesInstall inst;
    inst.UseRegistryFile();
    {
        // Lives only in this block, so the seeded store is destroyed before the first load.
        qb::notes::Store store;
        std::string error;
        if (store.Open(inst.MakeDb("names.nsf")) != LNSTATUS_OK || !qb::notes::SeedFromText(store, Book(), &error)) {
            state.SkipWithError(("cannot seed the address book: " + error).c_str());
            return;
        }
    }
    // The folder is static, shared by all readers, so it is set back after the loop; the early
    // return above comes before this change.
    CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
    qb::test::TempDir work;
    CxLNAddrUtil conn;
    conn.SetTempFilePath(work.Folder().c_str());
    conn.SetLocalName("names.nsf");
    for (auto _ : state) {
        // The connector is reused, so each load must replace the records of the one before: the
        // count has to be exactly 10,000 every time.
        if (!conn.LoadAll() || conn.GetRecCount() != static_cast<uint32_t>(qb::bench::kContacts))
            state.SkipWithError(conn.GetLastErrorMsg());
    }
    state.SetItemsProcessed(state.iterations() * qb::bench::kContacts);
    CxAgentDataReader::SetAgentFolder("");
}
// With the iterations fixed at three, a full run reports 30,000 items.
BENCHMARK(BM_LoadContactsThroughTheAgent)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
