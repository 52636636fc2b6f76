// A side factory of fakes for the main-window tests: it hands out in-memory
// connectors, keeps pointers to them, and notes what the wait window showed
// whenever one of them loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QuellbrightOLPD/src/MainForm.h"
#include "common/widgets/CxCommWaitWindow.h"
#include "tests/support/FakeSides.h"

namespace qb::test {

// What the wait window showed when a fake loaded: "<message>|<status file>",
// or "no wait window".
inline std::string WaitWindowState() {
    CxCommWaitWindow* w = CxCommWaitWindow::Current();
    if (!w) return "no wait window";
    CxCommWaitWindow::Snapshot s = w->Take();
    return s.message + "|" + s.statusFile;
}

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

// Hands out fakes and keeps pointers to them for the test.
class FakeFactory : public SideFactory {
public:
    std::unique_ptr<qb::core::AddrConnector> MakeAddr(int side) override {
        auto c = std::make_unique<WatchedFake<FakeAddr>>(&loads);
        c->seed = addrSeed[side];
        c->loadResult = !addrLoadFails[side];
        addr[side] = c.get();
        return c;
    }
    std::unique_ptr<qb::core::DateConnector> MakeDate(int side) override {
        auto c = std::make_unique<WatchedFake<FakeDate>>(&loads);
        date[side] = c.get();
        return c;
    }
    std::unique_ptr<qb::core::TaskConnector> MakeTask(int side) override {
        if (failTasks) return nullptr;
        auto c = std::make_unique<WatchedFake<FakeTask>>(&loads);
        c->seed = taskSeed[side];
        task[side] = c.get();
        return c;
    }
    std::unique_ptr<qb::core::NoteConnector> MakeNote(int side) override {
        auto c = std::make_unique<WatchedFake<FakeNote>>(&loads);
        note[side] = c.get();
        return c;
    }
    std::vector<tagCommAddrRec> addrSeed[2];
    std::vector<tagCommTaskRec> taskSeed[2];
    bool failTasks = false;
    bool addrLoadFails[2] = {};
    FakeAddr* addr[2] = {};
    FakeDate* date[2] = {};
    FakeTask* task[2] = {};
    FakeNote* note[2] = {};
    // The wait window's state at each load, in load order.
    std::vector<std::string> loads;
};

}  // namespace qb::test
