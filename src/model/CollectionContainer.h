#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ModelTypes.h"
#include "model/PieceCollection.h"
#include "model/PuzzleDataStructure.h"
#include "platform/Geometry.h"

namespace jigsaws {

class TCollectionContainer;
class TPuzzle;

using TStateChangeEvent =
    std::function<void(int BoxID, TBoxState NewState, const std::string& NewCaption,
                       TColor NewColor, TCollectionContainer* Sender)>;

// Sides on which pieces of a box lie outside its window.
constexpr std::uint8_t ofLeft = 1;
constexpr std::uint8_t ofTop = 4;
constexpr std::uint8_t ofRight = 16;
constexpr std::uint8_t ofBottom = 64;

// The table, a sorting box or the carried set: an ordered list of groups with
// a caption, a colour and the flags that say whether a box is shown and
// accepts the user's actions.
class TCollectionContainer : public TPuzzleDataStructure {
public:
    explicit TCollectionContainer(TPuzzle* puzzle);
    ~TCollectionContainer() override;
    TCollectionContainer(const TCollectionContainer&) = delete;
    TCollectionContainer& operator=(const TCollectionContainer&) = delete;

    std::string FCaption = "None";
    TColor FColor = clWhite;
    // Owned; the order is the drawing and sorting order.
    std::vector<std::unique_ptr<TPieceCollection>> FGroups;
    TPuzzle* FPuzzle;
    TStateChangeEvent FOnStateChange;
    std::uint8_t FOverflow = 0;

    // Frees every group with its layer and pieces, firing no event.
    void Clear();
    int Count() const { return static_cast<int>(FGroups.size()); }
    TPieceCollection* Groups(int index) const;
    int IndexOf(const TPieceCollection* group) const;

    // Appends a group that lies in no container yet, without any event.
    TPieceCollection& AppendNew(std::unique_ptr<TPieceCollection> group);
    // Takes a group out of the list without freeing it.
    std::unique_ptr<TPieceCollection> Extract(TPieceCollection* group);
    // Moves a group here from wherever it lies; returns its new index.
    int Add(TPieceCollection* group, bool reposition);

    // A box window's place on the board; the table and the carried set have
    // no window.
    const TFloatRect& Location() const { return FLocation; }
    void SetLocation(const TFloatRect& value);

    // Only the boxes have a window; the table and the carried set lie on the
    // board itself.
    bool HasWindow() const;

    // Raises the box window and then its groups in their list order.
    void BringToFront() override;
    // Whether the box's window is shown and takes a board point (left and
    // top edges inclusive); never for the table.
    bool Hit(TPoint p) const;
    bool IsVisible() const override { return FVisible; }
    // Shows or hides the box window, raising it when shown, and announces the
    // toggle and the new state.
    void SetVisible(bool value) override;
    void ToggleVisible();
    // Hides the window without the toggle's announcement (a new game, a
    // completed puzzle), still reporting the state.
    void Close();
    // A disabled box takes no groups and cannot be shown or emptied.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Available() const { return FAvailable; }
    // Only the hidden box is unavailable, outside the hidden challenge.
    void SetAvailable(bool value) { FAvailable = value; }
    // Unlocks a disabled box and shows it, once its pieces are all that is
    // left to join.
    void Unlock();
    // Takes the shown and enabled flags a saved game holds, firing nothing:
    // the board closes the boxes and reports their state after loading.
    void RestoreFlags(bool visible, bool enabled);

    TBoxState GetState() const;
    int BoxID() const;
    void DoStateChange();
    void SetCaption(const std::string& value);
    void SetColor(TColor value);
    void SetOnStateChange(TStateChangeEvent handler);

    void UpdateOverflow();
    // Puts every group of the box back on the table where it lay in the
    // window, joining what fits, and hides the box.
    void EmptyToTable();
    // The first half of that: every group back on the table, joined where it
    // fits, the box left as it is.
    void ReturnGroupsToTable();
    // Orders the groups by the puzzle's sort mode and lays the loose pieces out
    // in rows.
    void SortGroups();

private:
    // Tells the board that the window shows differently.
    void AnnounceLook();
    void KeepReachable(TPieceCollection& group) const;

    // Where a box window first opens.
    TFloatRect FLocation{0, 0, 150, 150};
    bool FVisible = false;
    // While false the container cannot be shown.
    bool FAvailable = true;
    bool FEnabled = true;
};

} // namespace jigsaws
