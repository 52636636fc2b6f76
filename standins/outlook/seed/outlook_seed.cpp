// qb_outlook_seed: fills the stand-in Outlook store from text fixtures.
//
//   qb_outlook_seed [--store PATH] [--replace] FIXTURE...
//
// The store is $QB_OUTLOOK_STORE unless --store names one; --replace empties
// it first. The fixture format is described in standins/outlook/OutlookSeed.h.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"

int main(int argc, char** argv) {
    std::string storePath;
    bool replace = false;
    std::vector<std::string> fixtures;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--store") == 0 && i + 1 < argc) {
            storePath = argv[++i];
        } else if (std::strcmp(argv[i], "--replace") == 0) {
            replace = true;
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: %s [--store PATH] [--replace] FIXTURE...\n", argv[0]);
            return 2;
        } else {
            fixtures.emplace_back(argv[i]);
        }
    }
    if (storePath.empty()) storePath = qb::standin::OutlookStore::DefaultPath();
    qb::standin::OutlookStore store;
    if (!store.Open(storePath)) {
        std::fprintf(stderr, "Cannot open the store %s: %s\n", storePath.c_str(), store.LastError().c_str());
        return 1;
    }
    if (replace && !store.Reset()) {
        std::fprintf(stderr, "Cannot empty the store: %s\n", store.LastError().c_str());
        return 1;
    }
    for (const std::string& fixture : fixtures) {
        std::string text;
        if (!qb::fs::ReadWholeFile(fixture, &text)) {
            std::fprintf(stderr, "Cannot read %s\n", fixture.c_str());
            return 1;
        }
        std::string error;
        size_t added = 0;
        if (!qb::standin::SeedFromText(store, text, &error, &added)) {
            std::fprintf(stderr, "%s: %s\n", fixture.c_str(), error.c_str());
            return 1;
        }
        std::printf("%s: %zu items added to %s\n", fixture.c_str(), added, storePath.c_str());
    }
    return 0;
}
