// qb_google_seed: fills the stand-in Google store from text fixtures.
//
//   qb_google_seed [--store PATH] [--replace] FIXTURE...
//
// The store is $QB_GOOGLE_STORE unless --store names one; --replace empties
// it first. The fixture format is described in standins/google/GoogleSeed.h.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "standins/google/GoogleSeed.h"
#include "standins/google/GoogleStore.h"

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
    if (storePath.empty()) storePath = qb::standin::GoogleStore::DefaultPath();
    qb::standin::GoogleStore store;
    if (!store.Open(storePath)) {
        std::fprintf(stderr, "Cannot open the store %s: %s\n", storePath.c_str(), store.LastError().c_str());
        return 1;
    }
    if (replace && !store.Reset()) {
        std::fprintf(stderr, "Cannot empty the store: %s\n", store.LastError().c_str());
        return 1;
    }
    for (const std::string& path : fixtures) {
        std::string text;
        if (!qb::fs::ReadWholeFile(path, &text)) {
            std::fprintf(stderr, "Cannot read %s\n", path.c_str());
            return 1;
        }
        std::string error;
        qb::standin::GoogleSeedCounts counts;
        if (!qb::standin::SeedGoogleFromText(store, text, &error, &counts)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        std::printf("%s: %zu accounts, %zu contacts, %zu tasks, %zu notes\n", path.c_str(), counts.accounts,
                    counts.contacts, counts.tasks, counts.notes);
    }
    return 0;
}
