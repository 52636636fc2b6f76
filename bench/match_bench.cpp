// CompareAll of two contact managers both ways (as the program compares the
// two sides after a load): half of the records are the same on both sides, a
// quarter in conflict (a different home phone), a quarter new on each side.
// The indexed matching runs for 1,000, 10,000 and 50,000 contacts per side;
// the literal walk of the list, for comparison, up to 10,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "common/model/CommAddrMgr.h"
#include "platform/win/strutil.h"
#include "tests/support/LiteralMatch.h"

namespace {

void Fill(CommAddrMgr* mgr, int n, int side) {
    auto r = std::make_unique<tagCommAddrRec>();
    char text[64];
    for (int i = 0; i < n; ++i) {
        std::memset(r.get(), 0, sizeof *r);
        // Records [0, n/2) are the same, [n/2, 3n/4) conflicts, the rest new
        // (their keys differ between the sides).
        int key = i < n * 3 / 4 ? i : i + side * n;
        std::snprintf(text, sizeof text, "First%d", key);
        qb::CopyText(r->szFirstName, text);
        std::snprintf(text, sizeof text, "Last%d", key % 997);
        qb::CopyText(r->szLastName, text);
        std::snprintf(text, sizeof text, "user%d@example.com", key);
        qb::CopyText(r->szEmail[0], text);
        std::snprintf(text, sizeof text, "+49 30 %07d", i >= n / 2 && i < n * 3 / 4 ? i * 10 + side : i);
        qb::CopyText(r->szHomePhone, text);
        qb::CopyText(r->szCompany, "Example Ltd.");
        std::snprintf(text, sizeof text, "%d Main Street", i);
        qb::CopyText(r->Address[kAddrWork].szStreet, text);
        qb::CopyText(r->Address[kAddrWork].szCity, "Berlin");
        qb::CopyText(r->szNote, "Met at the fair.\r\nCall back in May.");
        mgr->AddRec(r.get());
    }
}

void Check(CommAddrMgr* a, int n) {
    int same = 0, conflict = 0, added = 0;
    for (tagCommAddrRec* r = a->GetFirstRec(); r; r = a->GetNextRec()) {
        same += r->nStatus == kStatusSame;
        conflict += r->nStatus == kStatusConflict;
        added += r->nStatus == kStatusNew;
    }
    if (same != n / 2 || conflict != n * 3 / 4 - n / 2 || added != n - n * 3 / 4) std::abort();
}

void BM_CompareAllIndexed(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CommAddrMgr a, b;
    Fill(&a, n, 0);
    Fill(&b, n, 1);
    for (auto _ : state) {
        a.CompareAll(&b);
        b.CompareAll(&a);
    }
    Check(&a, n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_CompareAllIndexed)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_CompareAllLiteral(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CommAddrMgr a, b;
    Fill(&a, n, 0);
    Fill(&b, n, 1);
    for (auto _ : state) {
        qb::test::LiteralCompareAll<CommAddrMgr, tagCommAddrRec>(a, b);
        qb::test::LiteralCompareAll<CommAddrMgr, tagCommAddrRec>(b, a);
    }
    Check(&a, n);
}
BENCHMARK(BM_CompareAllLiteral)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Loading both sides (AddRec keeps the index) and comparing, as one run.
void BM_LoadAndCompare(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CommAddrMgr a, b;
        Fill(&a, n, 0);
        Fill(&b, n, 1);
        a.CompareAll(&b);
        b.CompareAll(&a);
    }
}
BENCHMARK(BM_LoadAndCompare)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
