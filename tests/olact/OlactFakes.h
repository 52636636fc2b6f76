// The program's pair with fakes in place of its connectors: in-memory
// connectors filled from seeds for both sides and all four data types, the
// ACT! ones naming the agents' status files (the login check of the ACT! side
// stays the program's own); pointers to them kept for the test, and what the
// wait window showed at each load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QuellbrightOLACT/src/AppSettings.h"
#include "QuellbrightOLACT/src/Olact.h"
#include "common/misc/AppData.h"
#include "tests/support/FakeSides.h"
#include "tests/support/WaitWindowState.h"

namespace qb::test {

template <class Base>
class WatchedLoad : public Base {
public:
    explicit WatchedLoad(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    bool Load() override {
        if (m_log) m_log->push_back(m_name + " " + WaitWindowState());
        return Base::Load();
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// Side 0 is Outlook, side 1 ACT!.
class OlactFakes {
public:
    qb::core::PairSpec Spec() {
        qb::core::PairSpec spec = MakeOlactSpec();
        for (int s = 0; s < 2; ++s) {
            qb::core::SideSpec& side = spec.side[s];
            side.makeContacts = [this, s] { return Make<FakeAddr, qb::core::AddrConnector>(s, "Addr", addrSeed[s], addr[s]); };
            side.makeCalendar = [this, s] { return Make<FakeDate, qb::core::DateConnector>(s, "Date", dateSeed[s], date[s]); };
            side.makeTasks = [this, s] { return Make<FakeTask, qb::core::TaskConnector>(s, "Task", taskSeed[s], task[s]); };
            side.makeNotes = [this, s] { return Make<FakeNote, qb::core::NoteConnector>(s, "Note", noteSeed[s], note[s]); };
        }
        return spec;
    }

    static std::string DataFile(const std::string& name) {
        char folder[MAX_PATH] = "";
        GetAppDataDir(folder, sizeof folder);
        return std::string(folder) + name;
    }

    std::vector<tagCommAddrRec> addrSeed[2];
    std::vector<tagCommDateRec> dateSeed[2];
    std::vector<tagCommTaskRec> taskSeed[2];
    std::vector<tagCommNoteRec> noteSeed[2];
    FakeAddr* addr[2] = {};
    FakeDate* date[2] = {};
    FakeTask* task[2] = {};
    FakeNote* note[2] = {};
    std::string lastError[2];  // the error the side's loads report
    // "<side><kind> <wait window>" at each load, in load order ("OLAddr ...",
    // "ACTTask ...").
    std::vector<std::string> loads;

private:
    template <class Fake, class Conn, class Rec>
    std::unique_ptr<Conn> Make(int s, const char* kind, const std::vector<Rec>& seed, Fake*& keep) {
        const std::string name = std::string(s == 0 ? "OL" : "ACT") + kind;
        auto c = std::make_unique<WatchedLoad<Fake>>(&loads, name);
        c->seed = seed;
        c->lastError = lastError[s];
        c->loadResult = lastError[s].empty();
        if (s == 1) c->statusFile = DataFile(name + "Status.dat");
        keep = c.get();
        return c;
    }
};

}  // namespace qb::test
