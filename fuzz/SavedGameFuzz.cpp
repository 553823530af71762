// Feeds arbitrary bytes to the saved-game reader. A file the reader accepts
// must load into a board, survive being played on (sorting every container,
// joining everything in reach) and save again to a file the reader accepts;
// writing an accepted game and reading it back must give the same game.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FakeBoard.h"
#include "model/SavedGame.h"

using namespace jigsaws;

namespace {

TSavedGame ReadBack(std::span<const std::uint8_t> bytes) {
    try {
        return ReadSavedGame(bytes, "fuzz.pcp");
    } catch (const EInvalidSavedGame&) {
        // Whatever the reader accepted and the model made of it must be
        // readable again.
        __builtin_trap();
    }
}

void PlayOn(jigsaws::testing::TFakeBoard& board) {
    TPuzzle& puzzle = board.Puzzle();
    for (const auto& container : puzzle.Containers()) {
        container->RestoreFlags(true, container->Enabled());
        container->SortGroups();
    }
    puzzle.SetSortMode(smColour);
    puzzle.Table().SortGroups();
    puzzle.SetAutoSolve(true);
    if (TPieceCollection* group = puzzle.Table().Groups(0))
        group->JoinNeighbours();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    TSavedGame game;
    try {
        game = ReadSavedGame(bytes, "fuzz.pcp");
    } catch (const EInvalidSavedGame&) {
        return 0;
    }

    const std::vector<std::uint8_t> written = WriteSavedGame(game);
    if (written.size() != size || ReadBack(written) != game)
        __builtin_trap();

    jigsaws::testing::TFakeBoard board;
    board.LoadFromBytes(bytes, "fuzz.pcp");
    PlayOn(board);
    ReadBack(WriteSavedGame(CaptureSavedGame(board.Puzzle())));
    return 0;
}
