// The program's pair with fakes in place of its connectors, for the
// main-window tests: in-memory connectors filled from seeds, pointers to them
// kept for the test, and what the wait window showed whenever one of them
// loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/misc/AppData.h"
#include "tests/support/FakeSides.h"
#include "tests/support/WaitWindowState.h"

namespace qb::test {

template <class Base>
class WatchedFake : public Base {
public:
    explicit WatchedFake(std::vector<std::string>* log) : m_log(log) {}
    bool Load() override {
        if (m_log) m_log->push_back(WaitWindowState());
        return Base::Load();
    }

private:
    std::vector<std::string>* m_log;
};

// Hands out fakes through the program's spec and keeps pointers to them.
class FakeFactory {
public:
    // The program's spec with the fakes as its connectors. With OLMode 2 the
    // Outlook fakes name the MAPI agents' status files, as the agent sides do.
    qb::core::PairSpec Spec() {
        qb::core::PairSpec spec = MakeOlpdSpec();
        for (int s = 0; s < 2; ++s) {
            qb::core::SideSpec& side = spec.side[s];
            side.makeContacts = [this, s]() -> std::unique_ptr<qb::core::AddrConnector> {
                auto c = Make<FakeAddr>(s, "MAPIAddrStatus.dat");
                c->seed = addrSeed[s];
                c->loadResult = !addrLoadFails[s];
                addr[s] = c.get();
                return c;
            };
            side.makeCalendar = [this, s]() -> std::unique_ptr<qb::core::DateConnector> {
                auto c = Make<FakeDate>(s, "MAPIDateStatus.dat");
                c->seed = dateSeed[s];
                date[s] = c.get();
                return c;
            };
            side.makeTasks = [this, s]() -> std::unique_ptr<qb::core::TaskConnector> {
                if (failTasks) return nullptr;
                auto c = Make<FakeTask>(s, "MAPITaskStatus.dat");
                c->seed = taskSeed[s];
                task[s] = c.get();
                return c;
            };
            side.makeNotes = [this, s]() -> std::unique_ptr<qb::core::NoteConnector> {
                auto c = Make<FakeNote>(s, "MAPINoteStatus.dat");
                c->seed = noteSeed[s];
                note[s] = c.get();
                return c;
            };
        }
        return spec;
    }

    std::vector<tagCommAddrRec> addrSeed[2];
    std::vector<tagCommDateRec> dateSeed[2];
    std::vector<tagCommTaskRec> taskSeed[2];
    std::vector<tagCommNoteRec> noteSeed[2];
    bool failTasks = false;
    bool addrLoadFails[2] = {};
    FakeAddr* addr[2] = {};
    FakeDate* date[2] = {};
    FakeTask* task[2] = {};
    FakeNote* note[2] = {};
    // The wait window's state at each load, in load order.
    std::vector<std::string> loads;

private:
    template <class Fake>
    std::unique_ptr<WatchedFake<Fake>> Make(int side, const char* statusName) {
        auto c = std::make_unique<WatchedFake<Fake>>(&loads);
        if (side == 1 && AppSettings.OLMode == 2) {
            char folder[MAX_PATH] = "";
            GetAppDataDir(folder, sizeof folder);
            c->statusFile = std::string(folder) + statusName;
        }
        return c;
    }
};

}  // namespace qb::test
