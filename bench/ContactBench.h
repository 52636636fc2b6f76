// Writing and reading a contacts data file of 10,000 records through an agent
// connector (SaveToFile; LoadFromFile with the conversion into common records
// and the manager), and parsing the file alone. Each connector family's
// benchmark registers these for its contacts connector. Goal: under 30 ms each
// way.
#pragma once

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/agent/CxAgentRecords.h"
#include "common/misc/CxFile.h"
#include "common/model/CommRecords.h"
#include "platform/win/strutil.h"

namespace qb::bench {

constexpr int kContacts = 10000;

inline std::string TempFolder() {
    static const std::string folder = [] {
        char tmpl[] = "/tmp/qbbench.XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return folder;
}

// Contact number i, of realistic size: names, e-mail, company, phones, a
// work address, a note, a category and a birthday. The record is cleared
// first.
inline void FillContact(tagCommAddrRec* rec, int i) {
    std::memset(static_cast<void*>(rec), 0, sizeof *rec);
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
}

// A connector holding 10,000 contacts of realistic size.
template <class Conn>
std::unique_ptr<Conn> Filled() {
    auto conn = std::make_unique<Conn>();
    conn->SetTempFilePath(TempFolder().c_str());
    auto rec = std::make_unique<tagCommAddrRec>();
    for (int i = 0; i < kContacts; ++i) {
        FillContact(rec.get(), i);
        conn->AddRecord(rec.get(), false);
    }
    return conn;
}

template <class Conn>
void BM_WriteContacts(benchmark::State& state) {
    auto conn = Filled<Conn>();
    for (auto _ : state) {
        if (!conn->SaveToFile(nullptr)) state.SkipWithError("SaveToFile failed");
    }
    state.SetItemsProcessed(state.iterations() * kContacts);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(TempFolder() + conn->GetFileName()));
}

template <class Conn>
void BM_ReadContacts(benchmark::State& state) {
    {
        auto conn = Filled<Conn>();
        conn->SaveToFile(nullptr);
    }
    Conn conn;
    conn.SetTempFilePath(TempFolder().c_str());
    for (auto _ : state) {
        if (!conn.LoadFromFile(nullptr) || conn.GetRecCount() != kContacts) state.SkipWithError("LoadFromFile failed");
        state.PauseTiming();
        conn.ClearAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kContacts);
}

// The data file alone: the records parsed into one native record, without
// the heap copies, the conversion and the manager.
template <class Conn>
void BM_ParseContactRecords(benchmark::State& state) {
    std::string path;
    {
        auto conn = Filled<Conn>();
        conn->SaveToFile(nullptr);
        path = TempFolder() + conn->GetFileName();
    }
    const qb::agent::Layout& layout = Conn::RecLayout();
    auto rec = std::make_unique<typename Conn::Rec>();
    for (auto _ : state) {
        CxFile file;
        file.Open(path.c_str(), "rb");
        std::vector<unsigned char> bytes(file.Remaining());
        file.ReadBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
        qb::agent::ByteCursor cursor(bytes.data(), bytes.size());
        int32_t count = 0;
        bool ok = qb::agent::ReadRecordCount(cursor, layout, &count);
        for (int32_t i = 0; ok && i < count; ++i) {
            std::memset(static_cast<void*>(rec.get()), 0, sizeof *rec);
            ok = qb::agent::ReadRecord(cursor, layout, rec.get());
        }
        if (!ok || count != kContacts) state.SkipWithError("the file does not read back");
    }
    state.SetItemsProcessed(state.iterations() * kContacts);
}

}  // namespace qb::bench

// Registers the three benchmarks for a contacts connector.
#define QB_CONTACT_BENCHMARKS(Conn)                                                  \
    namespace qb::bench {                                                            \
    BENCHMARK_TEMPLATE(BM_WriteContacts, Conn)->Unit(benchmark::kMillisecond);       \
    BENCHMARK_TEMPLATE(BM_ReadContacts, Conn)->Unit(benchmark::kMillisecond);        \
    BENCHMARK_TEMPLATE(BM_ParseContactRecords, Conn)->Unit(benchmark::kMillisecond); \
    }
