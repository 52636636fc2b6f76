// A program's pair with in-memory fakes in place of its connectors, for the
// tests that drive its real window and dialogs: the fakes of each side and
// data type are filled from seeds, may fail to load or not be made at all,
// name an agent's status file where the program's side is served by one,
// may carry a connector object of their own, and a side's calendar may hold
// several calendars of which it loads the chosen one. Pointers to the fakes
// made last are kept for the test, and every load is logged with what the
// wait window showed then. Everything else of the pair (texts, login checks,
// the program's own hooks) stays the program's.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/core/PairSpec.h"
#include "common/misc/AppData.h"
#include "tests/support/FakeSides.h"
#include "tests/support/WaitWindowState.h"

namespace qb::test {

// A fake that logs each load ("<side code><type code> <wait window>") and
// hands out a connector object of the test's choice.
template <class Base>
class LoggedFake : public Base {
public:
    LoggedFake(std::vector<std::string>* log, std::string name, void* native)
        : m_log(log), m_name(std::move(name)), m_native(native) {}
    bool Load() override {
        if (m_log) m_log->push_back(m_name + " " + WaitWindowState());
        return Base::Load();
    }
    void* Native() override { return m_native; }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    void* m_native;
};

// An account's calendars: each load gives the chosen calendar's events (the
// first calendar's while none was chosen) and the calendar list.
class FakeChoiceCalendar : public LoggedFake<FakeDate>, public qb::core::CalendarChoicePort {
public:
    using LoggedFake<FakeDate>::LoggedFake;
    bool Load() override {
        loadedCalendar = ChosenCalendar();
        seed = events[loadedCalendar];
        const bool ok = LoggedFake<FakeDate>::Load();
        listed = ok ? calendars : std::vector<Calendar>{};
        return ok;
    }
    std::vector<Calendar> Calendars() const override { return listed; }
    std::string ChosenCalendar() const override {
        if (!chosen.empty()) return chosen;
        return calendars.empty() ? std::string() : calendars[0].id;
    }
    void ChooseCalendar(const std::string& id) override { chosen = id; }
    bool InChosenCalendar(const tagCommDateRec*) const override { return loadedCalendar == ChosenCalendar(); }

    std::vector<Calendar> calendars;
    std::map<std::string, std::vector<tagCommDateRec>> events;  // by calendar id
    std::string chosen;
    std::string loadedCalendar;
    std::vector<Calendar> listed;
};

class ProgramFakes {
public:
    using DataType = qb::core::DataType;
    using Side = qb::core::Side;
    // The status file a side's connector of a data type names ("" for a
    // side not served by an agent), asked when the connector is made (a
    // program may choose the agents by a setting).
    using StatusName = std::function<std::string(Side, DataType)>;

    explicit ProgramFakes(StatusName statusName = {}) : m_statusName(std::move(statusName)) {}

    // The pair with the fakes as its connectors.
    qb::core::PairSpec Spec(qb::core::PairSpec spec) {
        for (int s = 0; s < 2; ++s) {
            const Side side = static_cast<Side>(s);
            qb::core::SideSpec& ss = spec.side[s];
            m_code[s][0] = ss.code;
            for (int t = 0; t < qb::core::kDataTypes; ++t) m_code[s][t + 1] = spec.type[t].code;
            ss.makeContacts = [this, side]() -> std::unique_ptr<qb::core::AddrConnector> {
                return Make<FakeAddr>(side, qb::core::kContacts, addrSeed[side], addr[side]);
            };
            ss.makeCalendar = [this, side]() -> std::unique_ptr<qb::core::DateConnector> {
                if (calendars[side].empty()) return Make<FakeDate>(side, qb::core::kCalendar, dateSeed[side], date[side]);
                if (noConnector[side][qb::core::kCalendar]) return nullptr;
                auto c = std::make_unique<FakeChoiceCalendar>(&loads, Name(side, qb::core::kCalendar),
                                                              native[side][qb::core::kCalendar]);
                Prepare(*c, side, qb::core::kCalendar);
                c->calendars = calendars[side];
                c->events = calendarEvents[side];
                choice[side] = c.get();
                date[side] = c.get();
                return c;
            };
            ss.makeTasks = [this, side]() -> std::unique_ptr<qb::core::TaskConnector> {
                return Make<FakeTask>(side, qb::core::kTasks, taskSeed[side], task[side]);
            };
            ss.makeNotes = [this, side]() -> std::unique_ptr<qb::core::NoteConnector> {
                return Make<FakeNote>(side, qb::core::kNotes, noteSeed[side], note[side]);
            };
        }
        return spec;
    }

    // A file of the program's data folder.
    static std::string DataFile(const std::string& name) {
        char folder[MAX_PATH] = "";
        GetAppDataDir(folder, sizeof folder);
        return std::string(folder) + name;
    }
    // The loads of a side's data type since the fakes were made (or the log
    // was cleared).
    int Loads(Side s, DataType t) const {
        const std::string name = Name(s, t) + " ";
        return static_cast<int>(std::count_if(loads.begin(), loads.end(),
                                              [&](const std::string& l) { return l.rfind(name, 0) == 0; }));
    }
    // The journal of the fake made last for a side's data type (empty when
    // none was made).
    const std::vector<std::string>& Journal(Side s, DataType t) const {
        static const std::vector<std::string> none;
        switch (t) {
            case qb::core::kContacts: return addr[s] ? addr[s]->journal : none;
            case qb::core::kCalendar: return date[s] ? date[s]->journal : none;
            case qb::core::kTasks: return task[s] ? task[s]->journal : none;
            default: return note[s] ? note[s]->journal : none;
        }
    }
    // How many entries of that journal begin with what ("load", "sync",
    // "add", "update").
    int Count(Side s, DataType t, const std::string& what) const {
        const auto& j = Journal(s, t);
        return static_cast<int>(
            std::count_if(j.begin(), j.end(), [&](const std::string& e) { return e.rfind(what, 0) == 0; }));
    }

    // By side (the pair's numbering: 0 is the source of mode 1).
    std::vector<tagCommAddrRec> addrSeed[2];
    std::vector<tagCommDateRec> dateSeed[2];
    std::vector<tagCommTaskRec> taskSeed[2];
    std::vector<tagCommNoteRec> noteSeed[2];
    // A side whose calendars are listed has a calendar chooser's fake.
    std::vector<qb::core::CalendarChoicePort::Calendar> calendars[2];
    std::map<std::string, std::vector<tagCommDateRec>> calendarEvents[2];  // by calendar id
    // By side and data type.
    bool loadFails[2][qb::core::kDataTypes] = {};
    std::string lastError[2][qb::core::kDataTypes];  // a load that reports an error fails
    bool noConnector[2][qb::core::kDataTypes] = {};  // the factory makes none
    void* native[2][qb::core::kDataTypes] = {};      // the connector object each fake hands out

    FakeAddr* addr[2] = {};
    FakeDate* date[2] = {};
    FakeTask* task[2] = {};
    FakeNote* note[2] = {};
    FakeChoiceCalendar* choice[2] = {};
    // "<side code><type code> <message>|<status file>" at each load, in load
    // order ("PDAddr Loading Palm Desktop Contacts...|").
    std::vector<std::string> loads;

private:
    std::string Name(Side s, DataType t) const { return m_code[s][0] + m_code[s][t + 1]; }
    template <class Fake>
    void Prepare(Fake& c, Side s, DataType t) {
        c.loadResult = !loadFails[s][t] && lastError[s][t].empty();
        c.lastError = lastError[s][t];
        const std::string status = m_statusName ? m_statusName(s, t) : std::string();
        if (!status.empty()) c.statusFile = DataFile(status);
    }
    template <class Base, class Rec, class Keep>
    std::unique_ptr<LoggedFake<Base>> Make(Side s, DataType t, const std::vector<Rec>& seed, Keep*& keep) {
        if (noConnector[s][t]) return nullptr;
        auto c = std::make_unique<LoggedFake<Base>>(&loads, Name(s, t), native[s][t]);
        Prepare(*c, s, t);
        c->seed = seed;
        keep = c.get();
        return c;
    }

    StatusName m_statusName;
    std::string m_code[2][1 + qb::core::kDataTypes];
};

}  // namespace qb::test
