// Seeding a stand-in store from a text fixture (standins/agentkit/Fixture.h)
// in one transaction: the fixture is split into its sections and each is
// added in turn; the first section that cannot be added undoes everything.
#pragma once

#include <string>
#include <vector>

#include "standins/agentkit/Fixture.h"

namespace qb::standin {

// add(section, size_t* line, std::string* why) -> bool puts one section
// into the store; on failure it says the line and the reason (line starts as
// the section's). False, with "line N: reason" in
// error, when the fixture cannot be read or a section not added; nothing is
// added then.
template <class Store, class Add>
bool SeedInOneTransaction(Store& store, const std::string& text, std::string* error, Add add) {
    std::vector<FixtureSection> sections;
    if (!ReadFixture(text, &sections, error)) return false;
    if (!store.Begin()) {
        if (error) *error = store.LastError();
        return false;
    }
    for (const FixtureSection& s : sections) {
        size_t line = s.line;
        std::string why;
        if (!add(s, &line, &why)) {
            store.Rollback();
            if (error) *error = FixtureError(line, why);
            return false;
        }
    }
    if (!store.Commit()) {
        if (error) *error = store.LastError();
        return false;
    }
    return true;
}

}  // namespace qb::standin
