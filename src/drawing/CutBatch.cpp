/*
 * Cuts and colour-keys many groups across threads. CutGroup turns one job into a full cut when it
 * has an image, or a coverage-only cut otherwise. EachWithScratch gives each worker its own
 * TCutScratch and stores each item's result at the item's own index, so the output order never
 * depends on thread timing.
 */
#include "drawing/CutBatch.h"

#include <algorithm>

#include "platform/ParallelFor.h"

namespace jigsaws {

TGroupCut CutGroup(const TPuzzle& puzzle, const TBitmap32& picture, const TCutJob& job,
                   TBitmap32& strip, TCutScratch& scratch) {
    // The image path also passes Coverage, which may be null; the other path dereferences
    // Coverage, so a job without an image must have one.
    return job.Image != nullptr
               ? CutGroup(puzzle, picture, *job.Group, *job.Image, strip, scratch, job.Coverage)
               : CutGroupCoverage(puzzle, *job.Group, *job.Coverage, scratch);
}

namespace {

// Runs make(i, scratch) for every item below `count` on `threads` threads at
// most, each thread with scratch of its own; the results in the items' order.
template <class TResult, class TMake>
std::vector<TResult> EachWithScratch(std::size_t count, unsigned threads, const TMake& make) {
    std::vector<TResult> results(count);
    // Zero threads still means one worker, so the scratch vector is never empty.
    const unsigned workers = std::max(threads, 1u);
    std::vector<TCutScratch> scratch(workers);
    ParallelFor(count, workers, [&](std::size_t i, unsigned worker) {
        // Item i writes only results[i], and scratch is picked by the running worker's index, so
        // items never share a result slot.
        results[i] = make(i, scratch[worker]);
    });
    return results;
}

} // namespace

std::vector<TGroupCut> CutGroups(const TPuzzle& puzzle, const TBitmap32& picture,
                                 std::span<const TCutJob> jobs, TBitmap32& strip, unsigned threads) {
    return EachWithScratch<TGroupCut>(jobs.size(), threads, [&](std::size_t i, TCutScratch& scratch) {
        return CutGroup(puzzle, picture, jobs[i], strip, scratch);
    });
}

std::vector<int> PieceColourKeys(const TPuzzle& puzzle, const TBitmap32& picture,
                                 std::span<const TPieceCollection* const> groups, unsigned threads) {
    return EachWithScratch<int>(groups.size(), threads, [&](std::size_t i, TCutScratch& scratch) {
        return PieceColourKey(puzzle, picture, *groups[i], scratch);
    });
}

} // namespace jigsaws
