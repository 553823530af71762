/*
 * Tests ParallelFor, which calls a function once per item index together with a worker number.
 * Every item must run exactly once. Worker numbers must stay below the worker count and the item
 * count, with at least one worker allowed. No worker number may run two items at once. An
 * exception thrown by one item must reach the caller only after every running item has finished.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/ParallelFor.h"

using namespace jigsaws;

namespace {

struct RunCase {
    std::size_t Count;
    unsigned Workers;
    // Threads that can take part: the workers, never more than the items.
    unsigned MostWorkers;
};

class ParallelForRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(ParallelForRuns, EveryItemOnceOnAWorkerOfItsOwnNumber) {
    const RunCase& c = GetParam();
    // Each counter is atomic because items on other threads update their slots at the same time;
    // running an item twice would leave 2.
    std::vector<std::atomic<int>> runs(c.Count);
    std::vector<unsigned> workerOf(c.Count);
    std::mutex lock;
    std::set<unsigned> workersSeen;
    ParallelFor(c.Count, c.Workers, [&](std::size_t item, unsigned worker) {
        ++runs[item];
        workerOf[item] = worker;
        const std::lock_guard guard(lock);
        workersSeen.insert(worker);
    });
    for (std::size_t i = 0; i < c.Count; ++i)
        EXPECT_EQ(runs[i].load(), 1) << "item " << i;
    for (const unsigned worker : workersSeen)
        EXPECT_LT(worker, c.MostWorkers);
}

// With zero workers the items still run, all as worker 0; with 3 items and 8 workers, only numbers
// 0 to 2 may appear.
INSTANTIATE_TEST_SUITE_P(Table, ParallelForRuns,
                         ::testing::Values(RunCase{0, 4, 1}, RunCase{1, 4, 1}, RunCase{5, 0, 1},
                                           RunCase{100, 1, 1}, RunCase{100, 2, 2}, RunCase{3, 8, 3},
                                           RunCase{1000, 7, 7}));

// Each thread's memory is its own: a worker number is never in use on two
// threads at once.
TEST(ParallelFor, NoWorkerNumberRunsTwoItemsAtOnce) {
    constexpr unsigned Workers = 4;
    std::vector<std::atomic<int>> busy(Workers);
    std::atomic<int> overlaps{0};
    ParallelFor(400, Workers, [&](std::size_t, unsigned worker) {
        // The post-increment returns the earlier count, which is non-zero if another item with
        // this worker number is still running.
        if (busy[worker]++ != 0)
            ++overlaps;
        volatile int spin = 0;
        for (int i = 0; i < 2000; ++i)
            spin = spin + i;
        --busy[worker];
    });
    EXPECT_EQ(overlaps.load(), 0);
}

TEST(ParallelFor, AnItemsExceptionComesBackAfterEveryThreadHasStopped) {
    std::atomic<int> running{0};
    EXPECT_THROW(ParallelFor(10000, 4,
                             [&](std::size_t item, unsigned) {
                                 ++running;
                                 volatile int spin = 0;
                                 for (int i = 0; i < 200; ++i)
                                     spin = spin + i;
                                 --running;
                                 if (item == 50)
                                     throw std::runtime_error("no memory");
                             }),
                 std::runtime_error);
    // Zero means no item was still inside its body when ParallelFor threw.
    EXPECT_EQ(running.load(), 0);
}

} // namespace
