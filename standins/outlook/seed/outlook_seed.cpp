// qb_outlook_seed: fills the stand-in Outlook store from text fixtures.
//
//   qb_outlook_seed [--store PATH] [--replace] FIXTURE...
//
// The store is $QB_OUTLOOK_STORE unless --store names one; --replace empties
// it first. The fixture format is described in standins/outlook/OutlookSeed.h.
#include "standins/agentkit/SeedTool.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"

using qb::standin::OutlookStore;

int main(int argc, char** argv) {
    return qb::standin::RunSeedTool<OutlookStore>(
        argc, argv, OutlookStore::DefaultPath(),
        [](OutlookStore& store, const std::string& text, std::string* error, std::string* summary) {
            size_t added = 0;
            if (!qb::standin::SeedFromText(store, text, error, &added)) return false;
            *summary = std::to_string(added) + " items";
            return true;
        });
}
