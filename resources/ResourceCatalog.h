#pragma once

// The names under which the program finds its own bitmaps, cursors and sounds,
// with the few facts about them that code needs besides the pixels and samples.
// Plain C++ on purpose: the generator that draws the resources and the Qt
// lookup both read this one table, so a name or a hotspot cannot drift apart.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace jigsaws::resources {

// The main window's command image list, in list order: an action's image
// index is the position of its picture here. All of them are 16 by 16.
inline constexpr std::array<std::string_view, 23> CommandImageNames = {
    "PLAY",          // 0
    "OPEN",          // 1
    "SAVE",          // 2
    "EXIT",          // 3
    "IMAGE",         // 4
    "COLOUR_SELECT", // 5
    "INTERNET",      // 6
    "ABOUT",         // 7
    "HELP",          // 8
    "SPEAKER_ON",    // 9
    "SPEAKER_OFF",   // 10
    "PIECES_ALL",    // 11
    "PIECES_EDGE",   // 12
    "PIECES_CENTER", // 13
    "EMPTY",         // 14
    "SORT",          // 15
    "SORT_SHAPE",    // 16
    "SORT_COLOUR",   // 17
    "ZOOM",          // 18
    "ZOOM_NONE",     // 19
    "ZOOM_TIMES_2",  // 20
    "ZOOM_TIMES_4",  // 21
    "SPECIAL",       // 22
};

inline constexpr int CommandImageSize = 16;

// Every bitmap and cursor is drawn at each of these scales, for screens of as
// many device pixels per logical pixel; sizes, hotspots and offsets given here
// and wherever a picture is used are in logical pixels, the scale-1 picture's.
inline constexpr std::array<int, 2> BitmapScales = {1, 2};

// The name at an image index, or nothing for an index outside the list.
constexpr std::optional<std::string_view> CommandImageName(int index) {
    if (index < 0 || index >= static_cast<int>(CommandImageNames.size()))
        return std::nullopt;
    return CommandImageNames[static_cast<std::size_t>(index)];
}

// Glyph strips hold their button-state images side by side, each as wide as
// the strip is high, in this order.
enum class GlyphState { Normal = 0, Disabled = 1, Pressed = 2, Down = 3 };
inline constexpr int GlyphStripStates = 4;

// The box windows' buttons hold three frames side by side: 0 normal, 1 under
// the pointer, 2 pressed.
inline constexpr int BoxWindowButtonFrames = 3;

struct CursorSpec {
    std::string_view name;
    int width;
    int height;
    // The pixel that is the pointer's position.
    int hotX;
    int hotY;
};

inline constexpr std::string_view CursorNormal = "NORMAL";
inline constexpr std::string_view CursorCarryPiece = "CARRY_PIECE";

// Both cursors are the pointing hand that the magnifier shows enlarged, so the
// hotspot is its fingertip, at the same place in each.
inline constexpr std::array<CursorSpec, 2> Cursors = {{
    {CursorNormal, 32, 32, 5, 1},
    {CursorCarryPiece, 32, 32, 5, 1},
}};

constexpr std::optional<CursorSpec> FindCursor(std::string_view name) {
    for (const CursorSpec& c : Cursors)
        if (c.name == name)
            return c;
    return std::nullopt;
}

// The event sounds by the index the game plays them with.
inline constexpr std::array<std::string_view, 5> PuzzleSoundNames = {
    "POPOPEN",  // 0: a window opens
    "POPCLOSE", // 1: a window closes
    "APPLAUSE", // 2: the puzzle is complete
    "SLASH",    // 3: pieces join
    "SORT",     // 4: pieces have been sorted
};

} // namespace jigsaws::resources
