// The command line every seed tool of a stand-in store shares:
//
//   <tool> [--store PATH] [--replace] FIXTURE...
//
// The store is the default path (its environment variable, else the user's
// data folder) unless --store names one; --replace empties it first. Each
// fixture is added in one transaction; the first that fails ends the tool
// with its line and reason (exit code 1). Usage errors give 2.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/files.h"

namespace qb::standin {

// seed adds one fixture's text and says what it added (summary) or why not.
template <class Store>
int RunSeedTool(int argc, char** argv, const std::string& defaultPath,
                const std::function<bool(Store&, const std::string&, std::string* error, std::string* summary)>& seed) {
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
    if (storePath.empty()) storePath = defaultPath;
    Store store;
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
        std::string error, summary;
        if (!seed(store, text, &error, &summary)) {
            std::fprintf(stderr, "%s: %s\n", fixture.c_str(), error.c_str());
            return 1;
        }
        std::printf("%s: %s added to %s\n", fixture.c_str(), summary.c_str(), storePath.c_str());
    }
    return 0;
}

}  // namespace qb::standin
