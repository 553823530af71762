#pragma once

#include <span>
#include <vector>

#include "drawing/GroupImageBuilder.h"

namespace jigsaws {

// One group of a batch and where its pixels go: its image when `Image` is
// given (a single piece's into the strip), its coverage when `Coverage` is;
// one of them at least.
struct TCutJob {
    const TPieceCollection* Group = nullptr;
    TBitmap32* Image = nullptr;
    TCoverage* Coverage = nullptr;
};

// Cuts one job's group with the caller's scratch.
TGroupCut CutGroup(const TPuzzle& puzzle, const TBitmap32& picture, const TCutJob& job,
                   TBitmap32& strip, TCutScratch& scratch);

// Cuts every job's group on `threads` threads at most, each with scratch of
// its own, into the strip PrepareStrip sized for the puzzle when any job
// wants its image, or an empty strip for single pieces that keep their own. Gives each job's result in the jobs' order; the pixels and
// results are the same on any number of threads.
std::vector<TGroupCut> CutGroups(const TPuzzle& puzzle, const TBitmap32& picture,
                                 std::span<const TCutJob> jobs, TBitmap32& strip, unsigned threads);

// The colour keys (PieceColourKey) of groups of one piece each, worked out on
// `threads` threads at most in the same way; the first sort of a game of
// 10,000 pieces needs them all.
std::vector<int> PieceColourKeys(const TPuzzle& puzzle, const TBitmap32& picture,
                                 std::span<const TPieceCollection* const> groups, unsigned threads);

} // namespace jigsaws
