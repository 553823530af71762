// Sorting by colour works out each piece's colour key when it first needs it.
#include "BoardFixture.h"
#include "PhotoPicture.h"

using namespace jigsaws;

namespace {

// The keys are pinned: those the pieces' cuts gave when every cut worked them
// out, for this deal of a made-up photograph (Easy, seed 5, 1200 x 900).
TEST(ColourSort, WorksOutTheKeysThePiecesCutsAlwaysGave) {
    const std::vector<int> pinned{
        93688, 96245, 90241, 84696, 88428,  95501, 84873, 83354, 79094, 83732,
        82958, 84273, 95786, 96514, 104366, 42273, 106740, 99264, 41506, 41511,
        41526, 41562, 41594, 41652, 40694,  41089, 41739, 40788, 41731, 41329};
    const TBitmap32 picture = jigsaws::testing::PhotoLikePicture(800, 600, 11);
    TG32_CustomPuzzle board;
    board.resize(1200, 900);
    board.Puzzle().Generator().Seed(5);
    board.NewPuzzle(dfEasy, &picture);
    board.SetSortMethod(smColour);
    board.SortTable();

    std::vector<int> keys;
    for (int row = 0; row < board.Puzzle().Rows(); ++row)
        for (int col = 0; col < board.Puzzle().Cols(); ++col)
            keys.push_back(jigsaws::testing::PieceAt(board.Puzzle(), col, row).FColourKey);
    EXPECT_EQ(keys, pinned);
    const auto& groups = board.Puzzle().Table().FGroups;
    for (std::size_t i = 1; i < groups.size(); ++i)
        EXPECT_LE(groups[i - 1]->Pieces(0)->FColourKey, groups[i]->Pieces(0)->FColourKey) << i;
}

} // namespace
