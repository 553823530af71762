/*
 * Builds one puzzle's six side outlines from two fixed point tables in template units. Each point
 * is multiplied by a mirror sign and then by the horizontal and vertical scale, giving pixel
 * points. The up and left tab tables are mirrored to give the down and right tabs, and the flat
 * sides are four-point straight runs across the template cell. The tables are constant, so every
 * call to ScaleOutlineTemplates builds a fresh set of its own.
 */
#include "model/OutlineTemplates.h"

#include <array>

namespace jigsaws {
namespace {

// A point in whole template units before scaling; as the tab table's comment shows with its knob
// at -24, negative Y lies above the side's line.
struct TTemplatePoint {
    int X;
    int Y;
};

// A tab bulging upwards: it dips slightly away from the knob, narrows into a
// neck and widens into a round knob whose top is flat at -24.
constexpr std::array<TTemplatePoint, 16> TabUpBase{{{0, 0},
                                                    {24, 4},
                                                    {47, 8},
                                                    {36, -5},
                                                    {32, -9},
                                                    {32, -15},
                                                    {37, -19},
                                                    {45, -24},
                                                    {58, -24},
                                                    {66, -19},
                                                    {71, -15},
                                                    {71, -9},
                                                    {67, -5},
                                                    {56, 8},
                                                    {79, 4},
                                                    {104, 0}}};

// The vertical tabs are a design of their own, not a transposed copy.
constexpr std::array<TTemplatePoint, 16> TabLeftBase{{{0, 0},
                                                      {4, 22},
                                                      {8, 43},
                                                      {-4, 33},
                                                      {-8, 30},
                                                      {-14, 29},
                                                      {-18, 36},
                                                      {-21, 41},
                                                      {-21, 52},
                                                      {-18, 57},
                                                      {-14, 64},
                                                      {-8, 63},
                                                      {-4, 60},
                                                      {8, 50},
                                                      {4, 71},
                                                      {0, 94}}};

// The mirror sign is applied to the integer point before scaling: with mirrorY -1 and sy 0.5 the
// knob's Y of -24 becomes 24 and then 12, turning an upward tab into a downward one. The result
// keeps the table's point count and order, so 16 points stay one start point plus five segments of
// three points.
template <std::size_t N>
TArrayOfFloatPoint Scale(const std::array<TTemplatePoint, N>& base, float sx, float sy,
                         int mirrorX, int mirrorY) {
    TArrayOfFloatPoint points;
    points.reserve(N);
    for (const TTemplatePoint& p : base)
        points.push_back({sx * static_cast<float>(mirrorX * p.X), sy * static_cast<float>(mirrorY * p.Y)});
    return points;
}

} // namespace

TOutlineTemplates ScaleOutlineTemplates(float sx, float sy) {
    // Each flat side is one segment whose control points sit on its ends (the repeated start and
    // end points), so it draws as a straight line one template cell long.
    constexpr std::array<TTemplatePoint, 4> flatH{{{0, 0}, {0, 0}, {TemplateCellWidth, 0}, {TemplateCellWidth, 0}}};
    constexpr std::array<TTemplatePoint, 4> flatV{{{0, 0}, {0, 0}, {0, TemplateCellHeight}, {0, TemplateCellHeight}}};
    TOutlineTemplates t;
    t.TabUp = Scale(TabUpBase, sx, sy, 1, 1);
    // The mirrored tabs keep the start at 0,0 and the same end point along the side, so a mirrored
    // side still joins its neighbouring sides; only the bulge changes side.
    t.TabDown = Scale(TabUpBase, sx, sy, 1, -1);
    t.TabLeft = Scale(TabLeftBase, sx, sy, 1, 1);
    // Negating X turns the left tab's knob, which lies at negative X, into one at positive X.
    t.TabRight = Scale(TabLeftBase, sx, sy, -1, 1);
    t.FlatH = Scale(flatH, sx, sy, 1, 1);
    t.FlatV = Scale(flatV, sx, sy, 1, 1);
    return t;
}

} // namespace jigsaws
