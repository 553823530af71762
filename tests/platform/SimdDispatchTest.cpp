/*
 * Checks TSimdKernel with three fake kernels that return 0, 1 and 2, so calling Best shows which
 * one was picked. Each case gives a predicate for which instruction sets the processor runs. The
 * plain variant is listed even when the predicate refuses every set, and Best is the last variant
 * listed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SimdDispatch.h"

using namespace jigsaws;

namespace {

using TKernelFunction = int (*)();

int Plain() { return 0; }
int Sse2() { return 1; }
int Avx2() { return 2; }

// This predicate refuses every set, yet the plain variant still has to appear and be chosen.
bool RunsPlainOnly(TInstructionSet) { return false; }
bool RunsSse2(TInstructionSet set) { return set == TInstructionSet::Sse2; }
bool RunsAvx2Only(TInstructionSet set) { return set == TInstructionSet::Avx2; }
bool RunsEverything(TInstructionSet) { return true; }

struct ProcessorCase {
    const char* Name;
    bool (*Runs)(TInstructionSet);
    std::vector<std::string> Variants;
    int Best;
};

class SimdKernelOn : public ::testing::TestWithParam<ProcessorCase> {};

TEST_P(SimdKernelOn, ListsWhatTheProcessorRunsAndPicksTheLastOfThem) {
    const ProcessorCase& c = GetParam();
    // The variants are given from plain to avx2, and Best is expected to be the last one kept, so
    // this order decides the pick.
    const TSimdKernel<TKernelFunction> kernel({{"plain", TInstructionSet::Plain, Plain},
                                               {"sse2", TInstructionSet::Sse2, Sse2},
                                               {"avx2", TInstructionSet::Avx2, Avx2}},
                                              c.Runs);
    std::vector<std::string> names;
    for (const auto& variant : kernel.Variants())
        names.emplace_back(variant.Name);
    EXPECT_EQ(names, c.Variants);
    EXPECT_EQ(kernel.Best()(), c.Best);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimdKernelOn,
    ::testing::Values(ProcessorCase{"PlainOnly", RunsPlainOnly, {"plain"}, 0},
                      ProcessorCase{"Sse2", RunsSse2, {"plain", "sse2"}, 1},
                      // A later set does not need the earlier ones listed.
                      ProcessorCase{"Avx2Only", RunsAvx2Only, {"plain", "avx2"}, 2},
                      ProcessorCase{"Everything", RunsEverything, {"plain", "sse2", "avx2"}, 2}),
    [](const ::testing::TestParamInfo<ProcessorCase>& param) { return std::string(param.param.Name); });

} // namespace
