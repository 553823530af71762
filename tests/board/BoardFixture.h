#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "PieceLookup.h"
#include "board/BoardImages.h"
#include "board/BoxZone.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "platform/Random.h"

namespace jigsaws::testing {

// The layer the board shows a group or a box with, for a test that has just
// made sure there is one.
template <class T> T& Shown(T* layer) {
    if (layer == nullptr)
        throw std::logic_error("the board shows no layer for this");
    return *layer;
}

// A box window's buttons as its layout places them, each with the zone that
// takes the pointer there and the glyph strip it shows.
struct TBoxButtonShown {
    TRect Rect;
    TBoxZone Zone;
    const TBitmap32& Glyph;
};
inline std::array<TBoxButtonShown, 3> ButtonsShown(const TBoxLayout& layout,
                                                   const TBoxButtonImages& glyphs) {
    return {{{layout.Empty, bzEmpty, glyphs.Empty},
             {layout.Close, bzClose, glyphs.Close},
             {layout.Sort, bzSort, glyphs.Sort}}};
}

// A colourful picture whose every pixel differs from its neighbours'.
inline TBitmap32 TestPicture(int width, int height) {
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y,
                             Color32(static_cast<std::uint8_t>(x * 255 / width),
                                     static_cast<std::uint8_t>(y * 255 / height),
                                     static_cast<std::uint8_t>((x + y) * 7)));
    return picture;
}

// The control point where the board shows a table point.
inline QPointF ShownAt(const TG32_CustomPuzzle& board, QPointF table) {
    const TFloatPoint c = board.View().TableToControl(
        TFloatPoint{static_cast<float>(table.x()), static_cast<float>(table.y())});
    return {c.X, c.Y};
}

// A mouse event at a control point of the board, as the window system sends it.
inline void SendMouse(TG32_CustomPuzzle& board, QEvent::Type type, QPointF p,
                      Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, p, board.mapToGlobal(p), button, buttons, modifiers);
    QApplication::sendEvent(&board, &event);
}

// A real board on Qt's offscreen platform, driven with real mouse events,
// with every event it fires written down in order.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.Puzzle().Generator().Seed(17);
        board.resize(1200, 900);
        board.OnPieceJoin = [this] { events.push_back("join"); };
        board.OnCompleted = [this] { events.push_back("completed"); };
        board.OnBoxToggle = [this](bool shown) {
            events.push_back(shown ? "box shown" : "box hidden");
        };
        board.OnCursorChange = [this](TCursor c) {
            events.push_back("cursor " + std::to_string(c));
            board.SetControlCursor(c);
        };
        board.OnSort = [this] { events.push_back("sort"); };
        board.OnMgnPwrChange = [this](TMgnPow p) {
            events.push_back("magnifier " + std::to_string(static_cast<int>(p)));
        };
        board.NewPuzzle(dfEasy, &picture);
        board.UpdateCursor();
        board.Puzzle().Generator().Seed(17);
        events.clear();
    }

    TPuzzle& puzzle() { return board.Puzzle(); }

    void Send(QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        SendMouse(board, type, p, button, buttons, modifiers);
    }
    QPointF OnScreen(QPointF table) const { return ShownAt(board, table); }
    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, p, button, button, modifiers);
    }
    void Move(QPoint p, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseMove, p, Qt::NoButton, buttons, modifiers);
    }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    // Press, a few moves, release: a drag as a hand makes it.
    void Drag(QPoint from, QPoint to) {
        Press(from);
        for (int i = 1; i <= 4; ++i)
            Move(from + (to - from) * i / 4);
        Release(to);
    }
    void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        Press(p, button);
        Release(p, button);
    }

    // The group that holds the piece at a cell, wherever it lies.
    TPieceCollection& GroupAt(int col, int row) { return *PieceAt(col, row).FGroup; }
    TPiece& PieceAt(int col, int row) { return testing::PieceAt(puzzle(), col, row); }
    std::vector<TCollectionContainer*> AllContainers() {
        std::vector<TCollectionContainer*> all;
        for (const auto& c : puzzle().Containers())
            all.push_back(c.get());
        all.push_back(&puzzle().Carried());
        return all;
    }
    // The middle of a piece's cell: always inside its outline.
    QPoint CentreOf(const TPiece& p) {
        return {p.FX + puzzle().PieceWidth() / 2, p.FY + puzzle().PieceHeight() / 2};
    }
    // Moves a group so that the piece's cell starts at (x, y), as a drop
    // would leave it.
    void PlaceCell(TPiece& piece, int x, int y) { testing::PlaceCell(piece, x, y); }
    // Moves every table group far to the right, out of the way, overlapping
    // but still on the board, so that the table keeps its size.
    void ClearArea(int fromX) {
        int y = 0;
        for (const auto& g : puzzle().Table().FGroups) {
            TPiece& p = *g->Pieces(0);
            PlaceCell(p, fromX + (y % 3) * 130, 10 + (y / 3) * 75);
            ++y;
        }
    }

    TBitmap32 picture = TestPicture(600, 500);
    TG32_CustomPuzzle board;
    std::vector<std::string> events;
};

} // namespace jigsaws::testing
