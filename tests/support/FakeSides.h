// In-memory connectors for tests of the programs and the sync passes: a
// manager filled from a seed list on every load, writes that behave like the
// real connectors' (a sync looks the record up by its key fields and adds or
// overwrites), and a journal of the calls.
#pragma once

#include <string>
#include <vector>

#include "common/forms/core/SyncPorts.h"

namespace qb::test {

template <class Rec, class Mgr>
class FakeConnector : public qb::core::SideConnector<Rec, Mgr> {
public:
    explicit FakeConnector(bool defers = true) : m_defers(defers) {}
    Mgr* Manager() override { return &mgr; }
    bool Load() override {
        journal.push_back("load");
        mgr.ClearAll();
        for (const Rec& r : seed) mgr.AddRec(&r);
        return loadResult;
    }
    std::string LastError() const override { return lastError; }
    bool SyncRecord(Rec* rec) override {
        journal.push_back("sync");
        Rec* match = nullptr;
        int k = -1;
        int r = mgr.MatchRec(rec, &match, &k);
        if (r == 1) return false;
        if (r == 3) return mgr.UpdateRec(rec, k);
        return Add(rec);
    }
    bool AddRecord(Rec* rec) override {
        journal.push_back("add");
        return Add(rec);
    }
    bool UpdateRecord(Rec* rec, int index) override {
        journal.push_back("update " + std::to_string(index));
        return mgr.UpdateRec(rec, index);
    }
    bool DefersWrites() const override { return m_defers; }
    qb::core::SubmitResult SubmitChanges() override {
        ++submits;
        return submitResult;
    }

    Mgr mgr;
    std::vector<Rec> seed;
    std::vector<std::string> journal;
    bool loadResult = true;
    std::string lastError;
    int submits = 0;
    qb::core::SubmitResult submitResult;

private:
    bool Add(Rec* rec) {
        Rec copy = *rec;
        copy.pPartner = nullptr;
        copy.nStatus = 0;
        copy.pBlob = nullptr;
        copy.dwBlobSize = 0;
        return mgr.AddRec(&copy) != nullptr;
    }
    bool m_defers;
};

using FakeAddr = FakeConnector<tagCommAddrRec, CommAddrMgr>;
using FakeDate = FakeConnector<tagCommDateRec, CommDateMgr>;
using FakeTask = FakeConnector<tagCommTaskRec, CommTaskMgr>;
using FakeNote = FakeConnector<tagCommNoteRec, CommNoteMgr>;

}  // namespace qb::test
