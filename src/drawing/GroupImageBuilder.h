#pragma once

#include <memory>

#include "drawing/ColourKey.h"
#include "drawing/Coverage.h"
#include "model/PieceCollection.h"
#include "platform/Bitmap32.h"
#include "platform/Geometry.h"

namespace jigsaws {

class TPieceCollection;
class TPuzzle;

// Where a group's image lies and how large it is: the cells the group covers
// plus a margin on every side, with its top-left corner at the smallest FX
// and FY of the group's pieces.
// The part of the picture a group's image shows: Src in the picture and Dst
// in the image, of equal size. Where the group touches the picture's border
// the margin is left out, and the rectangles are cut back together wherever
// the source would run off the picture, so the copy stays one to one.
struct TPictureCopy {
    TRect Src;
    TRect Dst;
};

TPictureCopy PictureCopyRects(const TPuzzle& puzzle, const TGroupGeometry& geometry,
                              int pictureWidth, int pictureHeight);

// What a cut makes of a group besides its pixels: its geometry and where its
// image lies, its strip slot for a group of one piece and (0, 0) of its own
// image otherwise. Cutting only reads the model; the board keeps these with
// the group.
struct TGroupCut {
    TGroupGeometry Geometry;
    TPoint ImagePlace;
};

// The memory cuts work in, kept by its owner from cut to cut: every single
// piece of a game has the same size, so its mask and cut are allocated once
// per game instead of once per piece. Cuts sharing one would overwrite each
// other's pixels, so each thread that cuts has its own.
class TCutScratch {
public:
    TCutScratch();
    ~TCutScratch();
    TCutScratch(const TCutScratch&) = delete;
    TCutScratch& operator=(const TCutScratch&) = delete;

    struct TMemory;
    TMemory& Memory() { return *FMemory; }

private:
    std::unique_ptr<TMemory> FMemory;
};

// Sizes the strip of single-piece images for the puzzle's grid: one slot of
// (PieceWidth + 2 MarginX) x (PieceHeight + 2 MarginY) per cell, in one
// column, so that each piece's rows lie together in memory.
void PrepareStrip(const TPuzzle& puzzle, TBitmap32& strip);

// Cuts the group's image from the picture: transparent outside the group's
// outlines, the picture inside with a thin dark antialiased line along them.
// A group of one piece goes into its slot of the strip and `image` is
// emptied; a larger group's image, and a single piece's when the strip is
// empty, goes into `image` (its image place is then (0, 0)). The layer's location is
// the result's Geometry.Location(). With `coverage` the group's mask is kept
// there. Groups may be cut at the same time, each with its own image and
// scratch, into one strip sized beforehand: their slots never overlap.
TGroupCut CutGroup(const TPuzzle& puzzle, const TBitmap32& picture, const TPieceCollection& group,
                   TBitmap32& image, TBitmap32& strip, TCutScratch& scratch,
                   TCoverage* coverage = nullptr);

// What CutGroup makes of a group but its image: the mask into `coverage`,
// and the same result (a single piece's image place is the strip slot it
// would take).
TGroupCut CutGroupCoverage(const TPuzzle& puzzle, const TPieceCollection& group, TCoverage& coverage,
                           TCutScratch& scratch);

// The colour key of a group of one piece: that of its image as CutGroup cuts
// it before the outline line is drawn, the picture inside the outline and
// opaque black where the picture does not reach. Sorting alone reads it, so
// it is worked out when a sort first needs it rather than with every cut.
int PieceColourKey(const TPuzzle& puzzle, const TBitmap32& picture, const TPieceCollection& group,
                   TCutScratch& scratch);

// A part of the picture resampled to a scale: its pixel (0, 0) is the pixel
// Origin of the whole picture at that scale.
struct TScaledPicturePart {
    const TBitmap32* Bitmap = nullptr;
    TPoint Origin;
};

// A group's image at a scale is its table image drawn `scale` times as large,
// from a picture resampled to that scale: Width x Height of the geometry,
// each times the scale and rounded up. Only a part of it, `area` (pixels of
// the scaled image), is ever made, so that a group far larger than the
// screen costs no more than the screen.
TRect ScaledImageBounds(const TGroupGeometry& geometry, double scale);

// The pixels of the picture, resampled to the scale, that the area of the
// group's scaled image shows; empty when it shows none.
TRect ScaledPictureArea(const TPuzzle& puzzle, const TGroupGeometry& geometry, double scale,
                        int pictureWidth, int pictureHeight, const TRect& area);

// Cuts the area of the group's image at the scale into `image` (the area's
// size, its pixel (0, 0) the area's corner): transparent outside the group's
// outlines scaled, the resampled picture inside with a thin dark line along
// them, as crisp as the scale allows. The group and its table image are left
// as they are; `picture` must hold ScaledPictureArea. The scratch is the
// calling thread's, as for CutGroup.
void CutGroupAtScale(const TPuzzle& puzzle, const TPieceCollection& group, double scale,
                     const TRect& area, const TScaledPicturePart& picture, int pictureWidth,
                     int pictureHeight, TBitmap32& image, TCutScratch& scratch);

// A quick likeness of the group drawn into `dst` of the target (within its
// clip) in place of its image: the picture where the group's coverage says
// it is, sampled at the nearest pixel, without the outline's line; what the
// group shows for the moment its image at a new scale takes to cut. `copy`
// is PictureCopyRects of the group; `alpha` the group's master alpha.
void DrawLikeness(TBitmap32& target, const TRect& dst, const TCoverage& coverage,
                  const TBitmap32& picture, const TPictureCopy& copy, std::uint32_t alpha);

} // namespace jigsaws
