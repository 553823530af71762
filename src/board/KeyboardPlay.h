#pragma once

#include <Qt>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/GroupNavigation.h"
#include "platform/Geometry.h"

namespace jigsaws {

class TCollectionContainer;
class TFocusRingLayer;
class TG32_CustomPuzzle;
class TPieceCollection;
class TPuzzle;

// Playing on the board with the keyboard alone. A ring marks the focused
// group; the arrow keys move it to the nearest group that way, Tab and
// Shift+Tab in reading order; Space picks the group up, or puts what is
// carried down at the focused group; Shift+arrows move the carried groups
// (with Ctrl one pixel at a time), Enter puts them down where they lie and
// Escape puts them back. The digits 1 to 9 and 0 send the focused group to
// box F1 to F10, T brings a group in a box back to the table, and N, when
// offered, moves the focus to a group that joins the focused one. Every
// move is told to the board's listeners (a screen reader) in words.
class TKeyboardPlay {
public:
    explicit TKeyboardPlay(TG32_CustomPuzzle& board);
    ~TKeyboardPlay();
    TKeyboardPlay(const TKeyboardPlay&) = delete;
    TKeyboardPlay& operator=(const TKeyboardPlay&) = delete;

    // Takes a key of keyboard play and answers it; false for a key it does
    // not play with now, which the view's keys may take.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers);
    // The ring goes and the arrows scroll again: a press of the mouse on the
    // board, or a new game.
    void Hide();
    // The board's groups were put back (undo): the carried groups may be
    // others, and the focus finds its group again.
    void GameReplaced();

    bool RingShown() const { return FRing != nullptr; }
    // The group with the ring, nullptr without one.
    TPieceCollection* FocusedGroup() const;
    // What a listener was told last.
    const std::string& Announcement() const { return FAnnouncement; }

    // The neighbour hint (N) is offered; it is counted each time it is used,
    // from the start of each game.
    void SetHintOffered(bool value) { FHintOffered = value; }
    bool HintOffered() const { return FHintOffered; }
    int HintsUsed() const { return FHintsUsed; }
    void ResetHints() { FHintsUsed = 0; }

    // Step of Shift+arrows, board pixels: within the snapping distance, so
    // that a step never jumps over a place where a group joins.
    TPoint Step() const;

    // After every move of carried groups: how far they lie from the nearest
    // place where they join (none where nothing of theirs lies in reach).
    std::function<void(std::optional<double>)> OnGuide;

private:
    struct TOrigin {
        int Col = 0;
        int Row = 0;
        int BoxID = -1;
        TFloatRect Location;
    };

    TPuzzle& Puzzle() const;
    void Show();
    void Refresh();
    void Announce(std::string text);
    void Focus(TPieceCollection* group);
    // The point the focused group is at; a carried group's own grab point.
    TPoint FocusAt() const;
    // The groups the focus may go to, in reading order.
    std::vector<TPieceCollection*> Candidates() const;
    void FollowWithView(const TRect& area);

    void TabTo(bool forward);
    void Arrow(TDirection direction);
    void MoveCarried(TDirection direction, bool fine);
    void PickUp(TPieceCollection& group);
    void PutDownAtFocus();
    void PutDownInPlace();
    void PutBack();
    void SendToBox(int boxID);
    void TakeToTable();
    void FindNeighbour();
    // The move has ended: sounds and joins are done, the game keeper hears
    // it; told with what became of the focused group.
    void Finished(const std::string& what, int piecesBefore);

    TG32_CustomPuzzle& FBoard;
    TFocusRingLayer* FRing = nullptr;
    // The focus is kept by a piece's cell, which outlives every merge.
    std::optional<TPoint> FFocusCell;
    std::vector<TOrigin> FOrigins;
    std::string FAnnouncement;
    bool FHintOffered = false;
    int FHintsUsed = 0;
    bool FInReach = false;
    // The next announcement comes with the focus on a new group.
    bool FFocusMoved = false;
};

} // namespace jigsaws
