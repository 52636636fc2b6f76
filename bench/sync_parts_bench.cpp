// The steps of a synchronisation that grew with the square of the records,
// each alone at 10,000 records:
//   - the load of a Palm Desktop 6 contacts database;
//   - one contact added through the Outlook object model into a folder of
//     10,000 (and more, as the benchmark adds);
//   - a two-way calendar pass with nothing to do over 10,000 events per side.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ContactBench.h"
#include "bench/EventBench.h"
#include "common/forms/core/SyncEngine.h"
#include "common/outlook/OlAddr.h"
#include "common/palm/PalmAddrEx2.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDataModule.h"
#include "platform/com/activation.h"
#include "platform/win/files.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tools/palm6db/Palm6Schema.h"

namespace {

// The common size of the three benchmarks: the contacts in the Palm Desktop 6 database, the items
// seeded into the Outlook folder and the events on each calendar side. It also gives the first
// number of the contacts added under the clock, so these follow on from 0 to 9,999.
constexpr int kRecords = 10000;

// The static is set on the first call, so the whole process shares one folder. mkdtemp rewrites
// the X's in place, hence the writable array; if it fails, /tmp itself is used.
std::string Folder() {
    static const std::string folder = [] {
        char tmpl[] = "/tmp/qbpartsbench.XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

// ---- the Palm Desktop 6 load ---------------------------------------------------

// A contacts database of 10,000 records, written through the facade.
const std::string& Palm6Contacts() {
    // Built once per process: the benchmark library may call its function several times while it
    // settles the iteration count, and later calls get the stored path without seeding again.
    static const std::string path = [] {
        const std::string user = Folder() + "/palm6/";
        std::string error;
        qb::palm6::CreateDatabaseSet(user, true, &error);
        const std::string file = user + "address/Address.mdb";
        PmAddrInfo palm;
        palm.LoadFromFile(file.c_str());
        auto rec = std::make_unique<tagCommAddrRec>();
        for (int i = 0; i < kRecords; ++i) {
            qb::bench::FillContact(rec.get(), i);
            palm.AddRecord(rec.get());
        }
        palm.SubmitChanges();
        return file;
    }();
    return path;
}

void BM_Palm6ContactsLoad(benchmark::State& state) {
    TdmMain dataModule;
    // Fetched before the loop, so the seeding done by the first call stays out of the measured
    // time.
    const std::string& file = Palm6Contacts();
    for (auto _ : state) {
        // A new object for each iteration makes every load start from nothing; its construction
        // and destruction are timed with it.
        PmAddrInfo palm;
        // The count is checked too, so a load that reports success with fewer or more than 10,000
        // contacts fails the run.
        if (!palm.LoadFromFile(file.c_str()) || palm.GetItemCount() != kRecords) state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Palm6ContactsLoad)->Unit(benchmark::kMillisecond);

// ---- an object-model add ----------------------------------------------------------

void BM_ObjectModelAdd(benchmark::State& state) {
    const std::string store = Folder() + "/Outlook.db";
    setenv("QB_OUTLOOK_STORE", store.c_str(), 1);
    {
        qb::standin::OutlookStore s;
        s.Open(store);
        // The path is the same on every call, so the store is reset before it is filled.
        s.Reset();
        s.Begin();
        const int64_t folder = s.DefaultFolder(qb::standin::OlFolder::Contacts);
        // Seeded straight into the store, so that only the timed adds go through the object model.
        // Item 12 becomes First00012 Lastname00012.
        for (int i = 0; i < kRecords; ++i) {
            qb::standin::OlItem item;
            item.type = qb::standin::OlFolder::Contacts;
            char n[16];
            std::snprintf(n, sizeof n, "%05d", i);
            item.SetText("FirstName", std::string("First") + n);
            item.SetText("LastName", std::string("Lastname") + n);
            item.SetText("Email1Address", std::string("first.last") + n + "@example.com");
            item.SetText("CompanyName", "Example Trading Company Ltd.");
            s.AddItem(folder, &item);
        }
        s.Commit();
        s.Close();
    }
    CoInitialize(nullptr);
    qb::standin::olapp::Register();
    {
        // The inner block destroys this before Unregister and CoUninitialize, so whatever it holds
        // is released while COM is still up.
        OlAddrUtil util;
        auto rec = std::make_unique<tagCommAddrRec>();
        // Continues after the seeded numbers: the 200 timed adds use 10000 to 10199.
        int i = kRecords;
        for (auto _ : state) {
            qb::bench::FillContact(rec.get(), i++);
            if (!util.AddRecord(rec.get())) state.SkipWithError("add failed");
            // The record is reused, so a block left in it is freed in each round. Clearing the
            // pointer keeps the next round from freeing it twice; free accepts null.
            std::free(rec->pBlob);
            rec->pBlob = nullptr;
        }
    }
    qb::standin::olapp::Unregister();
    CoUninitialize();
    state.SetItemsProcessed(state.iterations());
}
// The count is fixed because each add enlarges the folder: it grows from 10,000 to 10,200 items,
// however fast the machine is.
BENCHMARK(BM_ObjectModelAdd)->Unit(benchmark::kMillisecond)->Iterations(200);

// ---- a calendar pass with nothing to do -----------------------------------------

// A side held in memory: its manager, and writes that change nothing.
class MemorySide : public qb::core::DateAdapter {
public:
    CommDateMgr* Manager() override { return &mgr; }
    bool SyncRecord(tagCommDateRec*) override { return false; }
    bool AddRecord(tagCommDateRec*) override { return false; }
    bool UpdateRecord(tagCommDateRec*, int) override { return false; }
    bool DefersWrites() const override { return false; }
    qb::core::SubmitResult SubmitChanges() override { return {}; }
    // Public so that the benchmark can fill and compare it directly; Manager() hands out its
    // address, so the side must outlive the pass.
    CommDateMgr mgr;
};

class QuietUi : public qb::core::SyncUi {
public:
    void Message(const std::string&, const std::string&, qb::core::MsgIcon) override {}
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
    void SetBusy(bool) override {}
    qb::core::ConflictAnswer AskConflict(const tagCommAddrRec*, const tagCommAddrRec*) override { return {}; }
    qb::core::ConflictAnswer AskConflict(const tagCommDateRec*, const tagCommDateRec*) override { return {}; }
    qb::core::ConflictAnswer AskConflict(const tagCommTaskRec*, const tagCommTaskRec*) override { return {}; }
    qb::core::ConflictAnswer AskConflict(const tagCommNoteRec*, const tagCommNoteRec*) override { return {}; }
};

void BM_CalendarPassNothingToDo(benchmark::State& state) {
    MemorySide sides[2];
    auto rec = std::make_unique<tagCommDateRec>();
    for (auto& side : sides)
        for (int i = 0; i < kRecords; ++i) {
            qb::bench::FillEvent(rec.get(), i, "Room A");
            side.mgr.AddRec(rec.get());
        }
    // Compared in both directions, once and outside the timing. The iterations can share this
    // state because the pass is expected to write nothing.
    sides[0].mgr.CompareAll(&sides[1].mgr);
    sides[1].mgr.CompareAll(&sides[0].mgr);
    QuietUi ui;
    int action = qb::core::kConflictFirstWins;
    for (auto _ : state) {
        qb::core::PassSides<tagCommDateRec, CommDateMgr> pass;
        pass.adapter[0] = &sides[0];
        pass.adapter[1] = &sides[1];
        qb::core::PassContext ctx;
        ctx.ui = &ui;
        ctx.confAction = &action;
        qb::core::PassResult r = qb::core::RunSilentCalendarPass(qb::core::kModeTwoWay, pass, {}, ctx);
        // Guards the premise: both sides hold the same events 0 to 9,999, so any update means that
        // something other than an idle pass was timed.
        if (r.updated != 0) state.SkipWithError("the pass wrote something");
    }
    // Counts the events of both sides, 20,000 per iteration.
    state.SetItemsProcessed(state.iterations() * 2 * kRecords);
}
BENCHMARK(BM_CalendarPassNothingToDo)->Unit(benchmark::kMillisecond);

}  // namespace
