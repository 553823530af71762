#include "drawing/CutBatch.h"

#include <algorithm>

#include "platform/ParallelFor.h"

namespace jigsaws {

TGroupCut CutGroup(const TPuzzle& puzzle, const TBitmap32& picture, const TCutJob& job,
                   TBitmap32& strip, TCutScratch& scratch) {
    return job.Image != nullptr
               ? CutGroup(puzzle, picture, *job.Group, *job.Image, strip, scratch, job.Coverage)
               : CutGroupCoverage(puzzle, *job.Group, *job.Coverage, scratch);
}

std::vector<TGroupCut> CutGroups(const TPuzzle& puzzle, const TBitmap32& picture,
                                 std::span<const TCutJob> jobs, TBitmap32& strip, unsigned threads) {
    std::vector<TGroupCut> cuts(jobs.size());
    const unsigned workers = std::max(threads, 1u);
    std::vector<TCutScratch> scratch(workers);
    ParallelFor(jobs.size(), workers, [&](std::size_t i, unsigned worker) {
        cuts[i] = CutGroup(puzzle, picture, jobs[i], strip, scratch[worker]);
    });
    return cuts;
}

} // namespace jigsaws
