#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/LayerCollection.h"

namespace jigsaws {

// The part of a box window under the pointer.
enum TBoxZone : std::uint8_t {
    bzClient = 0, // client area, or nothing
    bzBar = 1,    // title or bottom bar: moves the window
    bzEmpty = 2,
    bzClose = 3,
    bzSort = 4,
    bzLeft = 5,
    bzTop = 6,
    bzRight = 7,
    bzBottom = 8,
    bzTopLeft = 9,
    bzTopRight = 10,
    bzBottomLeft = 11,
    bzBottomRight = 12,
};

// The sizes a box window's bars are built from, in board pixels: a button
// and the gap around it. The bars are the buttons and a gap above and below
// them.
struct TBoxMetrics {
    int ButtonWidth = 0;
    int ButtonHeight = 0;
    int Gap = 3;
    int BarHeight() const { return ButtonHeight + 2 * Gap; }
};

// The bars, buttons and title of a window on a view shown at `zoom`: as large
// on the screen as at zoom one wherever the view is smaller, and growing with
// it where it is larger, so that they are never smaller than at 100 %. The
// buttons measure buttonWidth x buttonHeight at zoom one.
TBoxMetrics BoxMetricsAtZoom(int buttonWidth, int buttonHeight, double zoom);
// Board pixels to one pixel of those bars as at zoom one: above one where the
// view is smaller.
double BoxChromeScale(double zoom);

// Where the parts of a box window lie, in board pixels. The zone test and the
// painting both read it, so that a button is hit exactly where it shows.
struct TBoxLayout {
    TRect Window;
    TRect TitleBar;
    TRect BottomBar;
    // Between the bars, inside the frame: where the box's groups show.
    TRect Client;
    TRect Empty; // bottom left
    TRect Close; // bottom right, clear of the grip
    TRect Sort;  // in the middle of the title bar
    TRect Caption;
};

// The grip in the bottom right corner, and the close button's distance from
// the right edge that keeps it clear of the grip, belong to the frame: they
// scale with the view as the edges do.
constexpr int BoxGripClearance = 16;

TBoxLayout BoxLayout(const TRect& window, const TBoxMetrics& metrics);

// How a box window's button looks; the index of its frame in the button
// image.
enum TBoxButtonState : std::uint8_t {
    bbsNormal = 0,
    bbsHot = 1,
    bbsPressed = 2,
};

// What a window lets the user do with it.
constexpr std::uint8_t soMove = 1;
constexpr std::uint8_t soEdges = 2;
constexpr std::uint8_t soCorners = 4;

struct TBoxFrame {
    TFloatRect Location;
    int ButtonWidth = 0;  // one frame of a button image
    int ButtonHeight = 0; // also the height of the bars' contents
    std::uint8_t SizingOptions = 15;
    int EdgeTolerance = 2;
    // Around each button within its bar.
    int Gap = 3;
};

// Which zone of the window lies at (x, y); edges and corners reach a few
// pixels beyond the frame.
TBoxZone BoxZoneAt(const TBoxFrame& frame, int x, int y);

// The cursor shown while hovering over a zone.
TCursor ZoneCursor(TBoxZone zone);

// Move one edge of a span by delta, keeping the span's length within limits.
void AdjustLowEdge(float& low, float high, float delta, float minimum, float maximum);
void AdjustHighEdge(float low, float& high, float delta, float minimum, float maximum);

} // namespace jigsaws
