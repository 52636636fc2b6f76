// Writing and reading a Google contacts data file of 10,000 records through
// the contacts connector (SaveToFile; LoadFromFile with the conversion into
// common records and the manager), and parsing the file alone. Goal: under
// 30 ms each way.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/misc/CxFile.h"

#include "common/google/CxGContact.h"
#include "platform/win/strutil.h"

namespace {

constexpr int kContacts = 10000;

std::string TempFolder() {
    static const std::string folder = [] {
        char tmpl[] = "/tmp/qbgbench.XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return folder;
}

// A connector holding 10,000 contacts of realistic size.
std::unique_ptr<CxGAddrUtil> Filled() {
    auto conn = std::make_unique<CxGAddrUtil>();
    conn->SetTempFilePath(TempFolder().c_str());
    auto rec = std::make_unique<tagCommAddrRec>();
    for (int i = 0; i < kContacts; ++i) {
        std::memset(rec.get(), 0, sizeof *rec);
        char n[32];
        std::snprintf(n, sizeof n, "%05d", i);
        qb::CopyText(rec->szFirstName, std::string("First") + n);
        qb::CopyText(rec->szLastName, std::string("Lastname") + n);
        qb::CopyText(rec->szDisplayName, std::string("First") + n + " Lastname" + n);
        qb::CopyText(rec->szEmail[0], std::string("first.last") + n + "@example.com");
        qb::CopyText(rec->szCompany, "Example Trading Company Ltd.");
        qb::CopyText(rec->szTitle, "Sales Manager");
        qb::CopyText(rec->szWorkPhone, "+49 30 1234567");
        qb::CopyText(rec->szMobilePhone, "+49 171 7654321");
        qb::CopyText(rec->Address[kAddrWork].szStreet, "Friedrichstrasse 123");
        qb::CopyText(rec->Address[kAddrWork].szCity, "Berlin");
        qb::CopyText(rec->Address[kAddrWork].szPostal, "10117");
        qb::CopyText(rec->Address[kAddrWork].szCountry, "Germany");
        qb::CopyText(rec->szNote, "Met at the trade fair; prefers e-mail. Call back about the spring order.");
        qb::CopyText(rec->szCategory, "Business");
        rec->dtBirthday = 28000.0 + i % 5000;
        conn->AddRecord(rec.get(), false);
    }
    return conn;
}

void BM_WriteContacts(benchmark::State& state) {
    auto conn = Filled();
    for (auto _ : state) {
        if (!conn->SaveToFile(nullptr)) state.SkipWithError("SaveToFile failed");
    }
    state.SetItemsProcessed(state.iterations() * kContacts);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(TempFolder() + "GAddr.dat"));
}
BENCHMARK(BM_WriteContacts)->Unit(benchmark::kMillisecond);

void BM_ReadContacts(benchmark::State& state) {
    {
        auto conn = Filled();
        conn->SaveToFile(nullptr);
    }
    CxGAddrUtil conn;
    conn.SetTempFilePath(TempFolder().c_str());
    for (auto _ : state) {
        if (!conn.LoadFromFile(nullptr) || conn.GetRecCount() != kContacts) state.SkipWithError("LoadFromFile failed");
        state.PauseTiming();
        conn.ClearAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BM_ReadContacts)->Unit(benchmark::kMillisecond);

// The data file alone: the records parsed into one Google record, without
// the heap copies, the conversion and the manager.
void BM_ParseContactRecords(benchmark::State& state) {
    {
        auto conn = Filled();
        conn->SaveToFile(nullptr);
    }
    std::string path = TempFolder() + "GAddr.dat";
    auto rec = std::make_unique<tagCxGAddrRec>();
    for (auto _ : state) {
        CxFile file;
        file.Open(path.c_str(), "rb");
        std::vector<unsigned char> bytes(file.Remaining());
        file.ReadBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
        qb::agent::ByteCursor cursor(bytes.data(), bytes.size());
        int32_t count = 0;
        bool ok = qb::agent::ReadRecordCount(cursor, qb::google::AddrLayout(), &count);
        for (int32_t i = 0; ok && i < count; ++i) {
            std::memset(rec.get(), 0, sizeof *rec);
            ok = qb::agent::ReadRecord(cursor, qb::google::AddrLayout(), rec.get());
        }
        if (!ok || count != kContacts) state.SkipWithError("the file does not read back");
    }
    state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BM_ParseContactRecords)->Unit(benchmark::kMillisecond);

}  // namespace
