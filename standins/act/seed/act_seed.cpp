// qb_act_seed: fills a stand-in ACT! database from text fixtures, making the
// database when there is none.
//
//   qb_act_seed [--store PATH] [--replace] FIXTURE...
//
// The database is the default one below the user's documents unless --store
// names one; --replace empties it first. The fixture format is described in
// standins/act/ActSeed.h.
#include "standins/act/ActSeed.h"
#include "standins/act/ActStore.h"
#include "standins/agentkit/SeedTool.h"

using qb::standin::ActStore;

int main(int argc, char** argv) {
    return qb::standin::RunSeedTool<ActStore>(
        argc, argv, ActStore::DefaultPath(),
        [](ActStore& store, const std::string& text, std::string* error, std::string* summary) {
            qb::standin::ActSeedCounts c;
            if (!qb::standin::SeedActFromText(store, text, error, &c)) return false;
            *summary = std::to_string(c.users) + " users, " + std::to_string(c.contacts) + " contacts, " +
                       std::to_string(c.activities) + " activities, " + std::to_string(c.todos) + " to-dos, " +
                       std::to_string(c.opportunities) + " opportunities, " + std::to_string(c.notes) + " notes";
            return true;
        });
}
