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

// The title and bottom bars of a box window: the buttons and 3 pixels above
// and below them.
constexpr int BoxBarHeight(int buttonHeight) { return buttonHeight + 6; }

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

TBoxLayout BoxLayout(const TRect& window, int buttonWidth, int buttonHeight);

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
