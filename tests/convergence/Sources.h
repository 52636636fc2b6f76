// What the convergence tests start from: the project's fixture stores of
// each Palm Desktop generation and the stand-in Outlook seed, the fuzz seed
// corpora (store files, repeat objects, Palm Desktop 6 texts, agent data
// files), the demo data, and one-sided starts.
#pragma once

#include <string>
#include <vector>

#include "tests/convergence/ConvergencePair.h"

namespace convtest {

struct Source {
    const char* name;
    // Fills the stores of a fresh pair; false with the reason.
    bool (*fill)(Pair& pair, std::string* error);
    // The generations the source has stores for.
    std::vector<PalmGen> gens;
};

const std::vector<Source>& AllSources();

// The bytes of a file below the source tree ("fuzz/corpus/palm41/todo.dat").
std::string SourceFile(const std::string& relative);

}  // namespace convtest
