/*
 * Finds the table a game starts on from the control and picture sizes, and places the picture in
 * its middle. It also finds how far right and down lie the groups that have no piece centre on
 * that table. TableToHold then grows the base to reach them, within MaxTableGrowth.
 */
#include "model/TableSize.h"

#include <algorithm>
#include <cmath>

#include "model/CollectionContainer.h"
#include "model/Piece.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"

namespace jigsaws {

namespace {

// On a larger table the picture takes at most this share of each side.
constexpr double PictureShare = 0.75;

} // namespace

TTableSize BaseTableSize(TTableSize control, int pictureWidth, int pictureHeight) {
    // An empty or negative control is returned unchanged, which also avoids dividing by zero.
    if (control.Width <= 0 || control.Height <= 0)
        return control;
    const double widthShare = static_cast<double>(pictureWidth) / control.Width;
    const double heightShare = static_cast<double>(pictureHeight) / control.Height;
    if (widthShare <= RoomyShare && heightShare <= RoomyShare)
        return control;
    // Example: a 1000x800 control and a 1200x600 picture give shares 1.2 and 0.75. The scale is
    // 1.2 / 0.75 = 1.6, so the table is 1600x1280 and the picture takes exactly three quarters of
    // its width.
    const double scale = std::max(widthShare, heightShare) / PictureShare;
    return {static_cast<int>(std::ceil(control.Width * scale)),
            static_cast<int>(std::ceil(control.Height * scale))};
}

TPoint ContentsReach(const TPuzzle& puzzle, TTableSize base) {
    TPoint reach;
    // As the model keeps a dropped group within reach: a piece centre on the
    // table, its edges included.
    const auto onTable = [&puzzle, base](const TPiece& piece) {
        const auto [x, y] = puzzle.PieceCentre(piece);
        return x >= 0 && x <= base.Width && y >= 0 && y <= base.Height;
    };
    for (const TCollectionContainer* groups : {&puzzle.Table(), &puzzle.Carried()})
        for (const auto& group : groups->FGroups) {
            // A single piece centre on the base table keeps the whole group within reach, so it
            // adds nothing.
            if (std::any_of(group->FPieces.begin(), group->FPieces.end(),
                            [&](const auto& piece) { return onTable(*piece); }))
                continue;
            const TRect r = OuterRect(group->Location());
            reach = {std::max(reach.X, r.Right), std::max(reach.Y, r.Bottom)};
        }
    return reach;
}

TRect PictureArea(int tableWidth, int tableHeight, int pictureWidth, int pictureHeight) {
    // Each half is rounded down on its own: a 101-wide table and a 51-wide picture give left 25
    // and right 76.
    const int x1 = tableWidth / 2 - pictureWidth / 2;
    const int y1 = tableHeight / 2 - pictureHeight / 2;
    return {x1, y1, x1 + pictureWidth, y1 + pictureHeight};
}

TTableSize TableToHold(TTableSize base, TPoint reach) {
    // Reach below the base keeps the base, and reach beyond four times is cut there: base 800 with
    // reach 4000 gives 3200.
    return {std::clamp(reach.X, base.Width, base.Width * MaxTableGrowth),
            std::clamp(reach.Y, base.Height, base.Height * MaxTableGrowth)};
}

} // namespace jigsaws
