#pragma once

#include "platform/Geometry.h"

namespace jigsaws {

// The outline templates of one puzzle: every side of every piece is a chain
// of cubic Bezier segments copied from one of them. Points are in pixels,
// scaled from a template cell of 104 x 94 units.
struct TOutlineTemplates {
    TArrayOfFloatPoint TabUp;
    TArrayOfFloatPoint TabDown;
    TArrayOfFloatPoint TabLeft;
    TArrayOfFloatPoint TabRight;
    TArrayOfFloatPoint FlatH;
    TArrayOfFloatPoint FlatV;
};

// Size of the cell the template points are drawn for, in template units.
constexpr int TemplateCellWidth = 104;
constexpr int TemplateCellHeight = 94;

TOutlineTemplates ScaleOutlineTemplates(float sx, float sy);

} // namespace jigsaws
