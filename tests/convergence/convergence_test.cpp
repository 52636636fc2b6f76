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

// Every source through the object model. The MAPI agents convert the same
// way whatever the Palm Desktop generation, and each of their runs is a
// process: every source against the 4.1.x files, the fixture stores and the
// demo against the other generations.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Source& source : AllSources())
        for (PalmGen gen : source.gens) {
            cases.push_back({gen, OlPath::kObjectModel, &source});
            const std::string name = source.name;
            if (gen == PalmGen::k41 || name == "FixtureStores" || name == "Demo")
                cases.push_back({gen, OlPath::kMapi, &source});
        }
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
