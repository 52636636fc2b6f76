// Convergence of Sync All over real stores, for every Palm Desktop
// generation against both ways to Outlook: after a two-way Sync All with a
// fixed winner and a fresh start, every record of every data type compares
// "same" and none is new; no record that was there before is gone; a second
// Sync All writes nothing (the store files keep their bytes); a third start
// still compares all "same".
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/convergence/ConvergencePair.h"
#include "tests/convergence/Converges.h"
#include "tests/convergence/Sources.h"

namespace {

using namespace convtest;

struct Case {
    PalmGen gen;
    OlPath path;
    const Source* source;
};

// Every source, every generation it has stores for, through the object
// model and through the MAPI agents.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Source& source : AllSources())
        for (PalmGen gen : source.gens)
            for (OlPath path : {OlPath::kObjectModel, OlPath::kMapi}) cases.push_back({gen, path, &source});
    return cases;
}

class Convergence : public ::testing::TestWithParam<Case> {};

INSTANTIATE_TEST_SUITE_P(Stores, Convergence, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(GenName(info.param.gen)) + "_" + PathName(info.param.path) + "_" + info.param.source->name;
});

TEST_P(Convergence, SyncAllThenRestartComparesAllSameAndASecondSyncWritesNothing) {
    const Case& c = GetParam();
    Pair pair(c.gen, c.path);
    std::string error;
    ASSERT_TRUE(c.source->fill(pair, &error)) << error;
    EXPECT_EQ(Converges(pair, qb::core::kConflictFirstWins), "");
}

}  // namespace
