// qb_google_seed: fills the stand-in Google store from text fixtures.
//
//   qb_google_seed [--store PATH] [--replace] FIXTURE...
//
// The store is $QB_GOOGLE_STORE unless --store names one; --replace empties
// it first. The fixture format is described in standins/google/GoogleSeed.h.
#include "standins/agentkit/SeedTool.h"
#include "standins/google/GoogleSeed.h"
#include "standins/google/GoogleStore.h"

using qb::standin::GoogleStore;

int main(int argc, char** argv) {
    return qb::standin::RunSeedTool<GoogleStore>(
        argc, argv, GoogleStore::DefaultPath(),
        [](GoogleStore& store, const std::string& text, std::string* error, std::string* summary) {
            qb::standin::GoogleSeedCounts counts;
            if (!qb::standin::SeedGoogleFromText(store, text, error, &counts)) return false;
            *summary = std::to_string(counts.accounts) + " accounts, " + std::to_string(counts.contacts) +
                       " contacts, " + std::to_string(counts.tasks) + " tasks, " + std::to_string(counts.notes) +
                       " notes, " + std::to_string(counts.calendars) + " calendars, " + std::to_string(counts.events) +
                       " events";
            return true;
        });
}
