// In-memory connectors for tests of the programs and the sync passes: a
// manager filled from a seed list (the fake's store) on every load, writes
// that behave like the real connectors' (a sync looks the record up by its
// key fields and adds or overwrites) and reach the seed when they are
// submitted (at once for a side that does not defer its writes), and a
// journal of the calls. Also the lists and the user of a
// pass without widgets: rows over the managers, and a scripted user who
// answers the conflict dialog.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/forms/core/SyncPorts.h"
#include "platform/win/strutil.h"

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
    std::string StatusFile() const override { return statusFile; }
    bool SyncRecord(Rec* rec) override {
        journal.push_back("sync");
        if (Refused()) return false;
        Rec* match = nullptr;
        int k = -1;
        int r = mgr.MatchRec(rec, &match, &k);
        if (r == 1) return false;
        if (r == 3) return Wrote(mgr.UpdateRec(rec, k));
        return Wrote(Add(rec));
    }
    bool AddRecord(Rec* rec) override {
        journal.push_back("add");
        return !Refused() && Wrote(Add(rec));
    }
    bool UpdateRecord(Rec* rec, int index) override {
        journal.push_back("update " + std::to_string(index));
        return !Refused() && Wrote(mgr.UpdateRec(rec, index));
    }
    bool DefersWrites() const override { return m_defers; }
    qb::core::SubmitResult SubmitChanges() override {
        ++submits;
        m_writeFailed = false;
        if (submitResult.ok) Store();
        return submitResult;
    }
    bool WriteFailed() const override { return m_writeFailed; }
    // Puts a record straight into the manager (no journal).
    Rec* Insert(const Rec& r) { return mgr.AddRec(&r); }

    Mgr mgr;
    std::vector<Rec> seed;
    std::vector<std::string> journal;
    bool loadResult = true;
    std::string lastError;
    std::string statusFile;  // set: the side behaves as one served by an agent
    int submits = 0;
    qb::core::SubmitResult submitResult;
    // Set: every write fails, as into a database the user may not write, and
    // the side keeps the failure for its next submit.
    bool refuseWrites = false;

private:
    bool Refused() {
        if (refuseWrites) m_writeFailed = true;
        return refuseWrites;
    }
    // The seed becomes what the manager holds.
    void Store() {
        seed.clear();
        for (Rec* r = mgr.GetFirstRec(); r; r = mgr.GetNextRec()) {
            Rec copy = *r;
            copy.pPartner = nullptr;
            copy.nStatus = 0;
            copy.pBlob = nullptr;
            copy.dwBlobSize = 0;
            seed.push_back(copy);
        }
    }
    bool Wrote(bool ok) {
        if (ok && !m_defers) Store();
        return ok;
    }
    bool Add(Rec* rec) {
        Rec copy = *rec;
        copy.pPartner = nullptr;
        copy.nStatus = 0;
        copy.pBlob = nullptr;
        copy.dwBlobSize = 0;
        return mgr.AddRec(&copy) != nullptr;
    }
    bool m_defers;
    bool m_writeFailed = false;
};

// A contact with its key texts and a title to compare.
inline tagCommAddrRec MakeContact(const char* first, const char* last, const char* email, const char* title = "") {
    tagCommAddrRec r{};
    qb::CopyText(r.szFirstName, first);
    qb::CopyText(r.szLastName, last);
    qb::CopyText(r.szEmail[0], email);
    qb::CopyText(r.szTitle, title);
    return r;
}

// The two lists of a data page as plain vectors.
template <class Rec>
class FakeRows : public qb::core::SyncRows<Rec> {
public:
    struct Row {
        Rec* rec;
        bool checked;
    };
    int Count(qb::core::Side s) override { return static_cast<int>(rows[s].size()); }
    Rec* Record(qb::core::Side s, int i) override { return rows[s][i].rec; }
    bool Checked(qb::core::Side s, int i) override { return rows[s][i].checked; }
    void SetChecked(qb::core::Side s, int i, bool c) override { rows[s][i].checked = c; }

    // Lists every record of both managers in their order, as the pages do
    // after a comparison.
    template <class Mgr>
    void Fill(Mgr& first, Mgr& second, bool checked) {
        Mgr* mgr[2] = {&first, &second};
        for (int s = 0; s < 2; ++s) {
            rows[s].clear();
            for (Rec* r = mgr[s]->GetFirstRec(); r; r = mgr[s]->GetNextRec()) rows[s].push_back({r, checked});
        }
    }

    std::vector<Row> rows[2];
};

// The name a conflict is logged under: the record's first key text.
inline std::string ConflictLabel(const tagCommAddrRec* r) { return r ? r->szFirstName : "?"; }
inline std::string ConflictLabel(const tagCommDateRec* r) { return r ? r->szDescription : "?"; }
inline std::string ConflictLabel(const tagCommTaskRec* r) { return r ? r->szSubject : "?"; }
inline std::string ConflictLabel(const tagCommNoteRec* r) { return r ? r->szSubject : "?"; }

// Records messages and progress, and answers the conflict dialog from a
// queue, then with the fallback answer. Every question is logged as
// "first/second".
class ScriptedUi : public qb::core::SyncUi {
public:
    void Message(const std::string& text, const std::string& caption, qb::core::MsgIcon) override {
        messages.push_back(caption + ": " + text);
    }
    void ShowProgress(bool) override {}
    void SetProgress(int p) override { progress.push_back(p); }
    void SetBusy(bool) override {}
    qb::core::ConflictAnswer AskConflict(const tagCommAddrRec* a, const tagCommAddrRec* b) override {
        return Ask(a, b);
    }
    qb::core::ConflictAnswer AskConflict(const tagCommDateRec* a, const tagCommDateRec* b) override {
        return Ask(a, b);
    }
    qb::core::ConflictAnswer AskConflict(const tagCommTaskRec* a, const tagCommTaskRec* b) override {
        return Ask(a, b);
    }
    qb::core::ConflictAnswer AskConflict(const tagCommNoteRec* a, const tagCommNoteRec* b) override {
        return Ask(a, b);
    }

    std::vector<std::string> messages, asked;
    std::vector<int> progress;
    std::deque<qb::core::ConflictAnswer> answers;
    qb::core::ConflictAnswer fallback{true, qb::core::kConflictNothing, false, false};

private:
    template <class Rec>
    qb::core::ConflictAnswer Ask(const Rec* a, const Rec* b) {
        asked.push_back(ConflictLabel(a) + "/" + ConflictLabel(b));
        if (answers.empty()) return fallback;
        qb::core::ConflictAnswer next = answers.front();
        answers.pop_front();
        return next;
    }
};

class CountingSyncHost : public qb::core::SyncHost {
public:
    void RefreshAfterSync(const bool wrote[2]) override {
        ++refreshes;
        refreshed[0] = wrote[0];
        refreshed[1] = wrote[1];
    }
    void ReloadAfterFailedSync(const bool wrote[2]) override {
        ++reloads;
        reloaded[0] = wrote[0];
        reloaded[1] = wrote[1];
    }
    int refreshes = 0;
    bool refreshed[2] = {false, false};
    int reloads = 0;
    bool reloaded[2] = {false, false};
};

using FakeAddr = FakeConnector<tagCommAddrRec, CommAddrMgr>;
using FakeDate = FakeConnector<tagCommDateRec, CommDateMgr>;
using FakeTask = FakeConnector<tagCommTaskRec, CommTaskMgr>;
using FakeNote = FakeConnector<tagCommNoteRec, CommNoteMgr>;

}  // namespace qb::test
