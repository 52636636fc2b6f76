// The program's pair with fakes in place of its connectors: in-memory
// connectors filled from seeds, the Google ones naming the agents' status
// files, the Google calendar holding several calendars of which it loads the
// chosen one; pointers to them kept for the test, and what the wait window
// showed at each load.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuellbrightGGPD/src/AppSettings.h"
#include "QuellbrightGGPD/src/Ggpd.h"
#include "common/misc/AppData.h"
#include "tests/support/FakeSides.h"
#include "tests/support/WaitWindowState.h"

namespace qb::test {

template <class Base>
class Watched : public Base {
public:
    explicit Watched(std::vector<std::string>* log) : m_log(log) {}
    bool Load() override {
        if (m_log) m_log->push_back(WaitWindowState());
        return Base::Load();
    }

private:
    std::vector<std::string>* m_log;
};

// A Google account's calendars: each load gives the chosen calendar's events
// (the first calendar's while none was chosen) and the calendar list.
class FakeGoogleCalendar : public Watched<FakeDate>, public qb::core::CalendarChoicePort {
public:
    using Watched<FakeDate>::Watched;
    bool Load() override {
        loadedCalendar = ChosenCalendar();
        seed = events[loadedCalendar];
        const bool ok = Watched<FakeDate>::Load();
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

// Hands out fakes through the program's spec and keeps pointers to them.
// Side 0 is Google, side 1 Palm Desktop.
class GgpdFakes {
public:
    qb::core::PairSpec Spec() {
        qb::core::PairSpec spec = MakeGgpdSpec();
        for (int s = 0; s < 2; ++s) {
            qb::core::SideSpec& side = spec.side[s];
            side.makeContacts = [this, s]() -> std::unique_ptr<qb::core::AddrConnector> {
                auto c = std::make_unique<Watched<FakeAddr>>(&loads);
                c->seed = addrSeed[s];
                c->loadResult = !addrLoadFails[s];
                c->lastError = addrError[s];
                if (s == 0) c->statusFile = DataFile("GAddrStatus.dat");
                addr[s] = c.get();
                return c;
            };
            side.makeCalendar = [this, s]() -> std::unique_ptr<qb::core::DateConnector> {
                if (s == 0) {
                    auto c = std::make_unique<FakeGoogleCalendar>(&loads);
                    c->calendars = calendars;
                    c->events = calendarEvents;
                    c->loadResult = !dateLoadFails[0];
                    c->statusFile = DataFile("GDateStatus.dat");
                    google = c.get();
                    date[0] = c.get();
                    return c;
                }
                auto c = std::make_unique<Watched<FakeDate>>(&loads);
                c->seed = dateSeed;
                c->loadResult = !dateLoadFails[1];
                date[1] = c.get();
                return c;
            };
        }
        return spec;
    }

    static std::string DataFile(const char* name) {
        char folder[MAX_PATH] = "";
        GetAppDataDir(folder, sizeof folder);
        return std::string(folder) + name;
    }

    std::vector<tagCommAddrRec> addrSeed[2];
    bool addrLoadFails[2] = {};
    std::string addrError[2];
    std::vector<qb::core::CalendarChoicePort::Calendar> calendars;
    std::map<std::string, std::vector<tagCommDateRec>> calendarEvents;
    std::vector<tagCommDateRec> dateSeed;  // Palm Desktop's events
    bool dateLoadFails[2] = {};
    FakeAddr* addr[2] = {};
    FakeDate* date[2] = {};
    FakeGoogleCalendar* google = nullptr;
    // The wait window's state at each load, in load order.
    std::vector<std::string> loads;
};

}  // namespace qb::test
