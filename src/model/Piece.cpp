/*
 * Maps a side to its neighbour pointer or side kind, and computes the two shape codes: one bit per
 * side, plus a border-class weight for freshly cut pieces only.
 */
#include "model/Piece.h"

namespace jigsaws {

TPiece* TPiece::Neighbour(TPieceSide side) const {
    switch (side) {
    case sdLeft:
        return FLeft;
    case sdTop:
        return FTop;
    case sdRight:
        return FRight;
    case sdBottom:
        return FBottom;
    }
    // Reached only for a value outside the four sides; it is treated as having no neighbour.
    return nullptr;
}

TSideKind TPiece::Kind(TPieceSide side) const {
    switch (side) {
    case sdLeft:
        return FLeftKind;
    case sdTop:
        return FTopKind;
    case sdRight:
        return FRightKind;
    case sdBottom:
        return FBottomKind;
    }
    return skFlat;
}

// Blank sides set bits 1, 2, 4 and 8; the border class adds a larger weight. A top-left corner
// with a right tab and a bottom blank gives 4 + 16 = 20.
int TPiece::GeneratedShapeCode() const {
    int code = (FTopKind == skBlank ? 1 : 0) + (FRightKind == skBlank ? 2 : 0) +
               (FBottomKind == skBlank ? 4 : 0) + (FLeftKind == skBlank ? 8 : 0);
    const bool top = FTopKind == skFlat;
    const bool right = FRightKind == skFlat;
    const bool bottom = FBottomKind == skFlat;
    const bool left = FLeftKind == skFlat;
    if (top && left)
        code += 16;
    else if (top && right)
        code += 64;
    else if (top)
        code += 32;
    else if (right && bottom)
        code += 256;
    else if (right)
        code += 128;
    else if (bottom && left)
        code += 1024;
    else if (bottom)
        code += 512;
    else if (left)
        code += 2048;
    return code;
}

// Flat and blank sides both count here, so a top-left corner with tabs right and bottom gives 1 +
// 8 = 9.
int TPiece::LoadedShapeCode() const {
    return (FTopKind != skTab ? 1 : 0) + (FRightKind != skTab ? 2 : 0) +
           (FBottomKind != skTab ? 4 : 0) + (FLeftKind != skTab ? 8 : 0);
}

} // namespace jigsaws
