/*
 * Holds the whole game model: the table, ten boxes (the last of them the hidden box) and a
 * separate carried set, plus the grid, cell size, tab margins and side outlines of the cut. A
 * challenge or custom grid sets the cells, FitCellsToPicture adjusts them to the picture, and
 * ComputeGeometry derives the margins and outlines; only then does CreatePieces cut one
 * single-piece group per cell onto the table. Deal scatters or lays out the groups of every
 * container. The drop methods move groups into a container through DropGroup, which joins
 * neighbours, and keep the box windows above the groups in the shared stacking order.
 */
#include "model/Puzzle.h"

#include <algorithm>

#include "model/OutlineTemplates.h"
#include "model/IPuzzleBoard.h"
#include "model/SavedGame.h"
#include "model/Sorting.h"
#include "model/TableSize.h"
#include "platform/AtomicFile.h"
#include "platform/Random.h"
#include "platform/Rounding.h"

namespace jigsaws {

namespace {

// One challenge's grid, indexed by TDifficulty in Challenges.
struct TChallenge {
    int Cols;
    int Rows;
    // Cell size when the game has no picture.
    int PieceWidth;
    int PieceHeight;
};

// Read by TDifficulty value, so the entries must follow the enum's order.
constexpr TChallenge Challenges[] = {
    {6, 5, 104, 94},  // dfEasy
    {25, 18, 25, 26}, // dfHarder
    {13, 10, 48, 47}, // dfMedium
    {25, 18, 25, 26}, // dfHidden
};

// The table at index 0 and ten boxes after it; FCarried is held apart and never counted here.
constexpr int ContainerCount = 11;

} // namespace

TGridSize ChallengeGrid(TDifficulty value) {
    if (value > dfHidden)
        return {};
    return {Challenges[value].Cols, Challenges[value].Rows};
}

TPuzzle::TPuzzle(IPuzzleBoard& board) : FBoard(board) {
    // The carried set is not in FContainers, so Container, BoxCount and BoxAt never reach it.
    FCarried = std::make_unique<TCollectionContainer>(this);
    for (int i = 0; i < ContainerCount; ++i)
        FContainers.push_back(std::make_unique<TCollectionContainer>(this));
    // The boxes' windows lie above the table in the order of their IDs.
    for (int id = 0; id < BoxCount(); ++id)
        FStacking.Raise(*Container(id));
    Table().SetVisible(true);
}

TPuzzle::~TPuzzle() { Clear(); }

void TPuzzle::Clear() {
    for (auto& container : FContainers)
        container->Clear();
    FCarried->Clear();
}

bool TPuzzle::HasPicture() const { return FBoard.PictureWidth() > 0 && FBoard.PictureHeight() > 0; }

// A value past dfHidden keeps the previous grid and cell size but still refits them to the
// picture.
void TPuzzle::SetDifficulty(TDifficulty value) {
    FDifficulty = value;
    HiddenBox().SetAvailable(value == dfHidden);
    if (value <= dfHidden) {
        const TChallenge& challenge = Challenges[value];
        FCols = challenge.Cols;
        FRows = challenge.Rows;
        FPieceWidth = challenge.PieceWidth;
        FPieceHeight = challenge.PieceHeight;
    }
    FitCellsToPicture();
}

void TPuzzle::SetGrid(TGridSize grid) {
    // Setting dfEasy makes HasCustomGrid compare this grid with the easy challenge's 6 x 5.
    FDifficulty = dfEasy;
    HiddenBox().SetAvailable(false);
    FCols = grid.Cols;
    FRows = grid.Rows;
    // Without a picture the cells keep the easiest challenge's size.
    FPieceWidth = Challenges[dfEasy].PieceWidth;
    FPieceHeight = Challenges[dfEasy].PieceHeight;
    FitCellsToPicture();
}

void TPuzzle::FitCellsToPicture() {
    // Without a picture or a grid, the cell size set by the caller stands. Example: a picture 1000
    // wide cut into 13 columns gives 76 + 1 = 77-pixel cells.
    if (HasPicture() && FCols > 0 && FRows > 0) {
        // One pixel more than the exact share, so neighbouring cells overlap by
        // up to a pixel instead of leaving a gap.
        FPieceWidth = Trunc(static_cast<long double>(FBoard.PictureWidth()) / FCols) + 1;
        FPieceHeight = Trunc(static_cast<long double>(FBoard.PictureHeight()) / FRows) + 1;
    }
    ComputeGeometry();
}

// Unlike SetGrid(grid), this keeps the difficulty and the hidden box's availability and does not
// refit the cells to the picture.
void TPuzzle::SetGrid(TGridSize grid, int pieceWidth, int pieceHeight) {
    FCols = grid.Cols;
    FRows = grid.Rows;
    FPieceWidth = pieceWidth;
    FPieceHeight = pieceHeight;
    ComputeGeometry();
}

void TPuzzle::ComputeGeometry() {
    // With a picture but no grid, both scales stay 0, giving margins of 1 and outlines scaled to
    // nothing.
    float sx = 0;
    float sy = 0;
    if (!HasPicture()) {
        sx = static_cast<float>(static_cast<long double>(FPieceWidth) / TemplateCellWidth);
        sy = static_cast<float>(static_cast<long double>(FPieceHeight) / TemplateCellHeight);
    } else if (FCols > 0 && FRows > 0) {
        // The scale follows the picture's exact share per cell, not the
        // integer cell size.
        const long double shareX = static_cast<long double>(FBoard.PictureWidth()) / FCols;
        const long double shareY = static_cast<long double>(FBoard.PictureHeight()) / FRows;
        sx = static_cast<float>(shareX / TemplateCellWidth);
        sy = static_cast<float>(shareY / TemplateCellHeight);
    }
    // The margins grow with the scale and keep one extra pixel even at scale 0.
    FMarginX = Round(22 * static_cast<long double>(sx)) + 1;
    FMarginY = Round(25 * static_cast<long double>(sy)) + 1;

    // The outlines are rebuilt for every new scale; pieces cut earlier keep whatever they read
    // before.
    TOutlineTemplates templates = ScaleOutlineTemplates(sx, sy);
    FTabUp = std::move(templates.TabUp);
    FTabDown = std::move(templates.TabDown);
    FTabLeft = std::move(templates.TabLeft);
    FTabRight = std::move(templates.TabRight);
    FFlatH = std::move(templates.FlatH);
    FFlatV = std::move(templates.FlatV);
}

namespace {

TSideKind RandomSide(TRandom& random) { return random.Random(2) == 0 ? skTab : skBlank; }

// A tab must meet a blank; any side that is not blank gets a blank opposite it.
TSideKind Complement(TSideKind neighbourSide) {
    return neighbourSide == skBlank ? skTab : skBlank;
}

} // namespace

// Expects an empty table, as after Clear in NewGame; each new group is appended to the table.
void TPuzzle::CreatePieces() {
    TCollectionContainer* table = &Table();
    const int total = FCols * FRows;
    // Each piece finds its left and upper neighbours by index here.
    std::vector<TPiece*> made;
    made.reserve(static_cast<std::size_t>(std::max(total, 0)));
    for (int count = 0; count < total; ++count) {
        TPieceCollection& group = table->AppendNew(std::make_unique<TPieceCollection>(table));
        auto owned = std::make_unique<TPiece>(&group);
        TPiece& piece = *owned;
        group.AddPiece(std::move(owned));
        made.push_back(&piece);

        // Row-major numbering: with 6 columns, index 13 is column 1, row 2, whose left neighbour
        // is index 12 and whose upper neighbour is index 7.
        piece.FCol = count % FCols;
        piece.FRow = count / FCols;
        if (piece.FCol == 0) {
            piece.FLeftKind = skFlat;
        } else {
            TPiece* left = made[static_cast<std::size_t>(count - 1)];
            piece.FLeft = left;
            left->FRight = &piece;
            piece.FLeftKind = Complement(left->FRightKind);
        }
        // Right and bottom sides are dealt at random; left and top are forced to fit the neighbour
        // dealt earlier; the outer sides stay flat.
        piece.FRightKind = piece.FCol == FCols - 1 ? skFlat : RandomSide(FRandom);
        if (piece.FRow == 0) {
            piece.FTopKind = skFlat;
        } else {
            TPiece* top = made[static_cast<std::size_t>(count - FCols)];
            piece.FTop = top;
            top->FBottom = &piece;
            piece.FTopKind = Complement(top->FBottomKind);
        }
        piece.FBottomKind = piece.FRow == FRows - 1 ? skFlat : RandomSide(FRandom);

        piece.FInterior = piece.FLeftKind != skFlat && piece.FTopKind != skFlat &&
                          piece.FRightKind != skFlat && piece.FBottomKind != skFlat;
        piece.FShapeCode = piece.GeneratedShapeCode();
        group.FKinds = KindOf(piece.FInterior);
        // Positions must be set before FitToPieces, which sizes and places the group from where
        // its piece lies.
        group.UpdatePiecePositions();
        group.FitToPieces();
    }
}

TRect TPuzzle::ContainerArea(const TCollectionContainer& container) const {
    return container.HasWindow() ? FBoard.BoxArea(container) : FBoard.GetClientRect();
}

void TPuzzle::Scatter() { Deal(false); }

void TPuzzle::DealInRows() { Deal(true); }

void TPuzzle::Deal(bool tableInRows) {
    // Disabled during the deal, so DropCarried refuses it as a target.
    TCollectionContainer& hiddenBox = HiddenBox();
    TCollectionContainer& table = Table();
    hiddenBox.SetEnabled(false);
    // The hidden pieces move first so that the loop below scatters them inside the hidden box's
    // area. The same group may be picked more than once.
    if (FDifficulty == dfHidden) {
        const int n = FRandom.Random(5) + 3;
        for (int i = 0; i < n; ++i)
            hiddenBox.Add(table.Groups(FRandom.Random(table.Count())), true);
    }
    for (const auto& container : FContainers) {
        const TRect area = ContainerArea(*container);
        // Only the table is laid out in rows; boxes are still scattered.
        if (tableInRows && container.get() == &table) {
            const TRect picture = HasPicture() ? PictureArea(area.Width(), area.Height(),
                                                             FBoard.PictureWidth(),
                                                             FBoard.PictureHeight())
                                               : TRect{};
            jigsaws::DealInRows(table, area, picture.Offset(area.Left, area.Top), FRandom);
            container->UpdateOverflow();
            continue;
        }
        for (const auto& group : container->FGroups) {
            // A group larger than the area lies at its left or top edge.
            const int x =
                area.Left + FRandom.Random(std::max(area.Width(), group->FWidth) - group->FWidth);
            const int y =
                area.Top + FRandom.Random(std::max(area.Height(), group->FHeight) - group->FHeight);
            group->PlaceAt({x, y});
            // PlaceAt moves only the group; its pieces follow here.
            group->UpdatePiecePositions();
        }
        container->UpdateOverflow();
    }
}

void TPuzzle::NewGame(TDifficulty value) {
    // Clear comes first so that no group of the old game survives into the new cut.
    Clear();
    SetDifficulty(value);
    CreatePieces();
}

void TPuzzle::NewGame(TGridSize grid) {
    Clear();
    SetGrid(grid);
    CreatePieces();
}

float TPuzzle::ColOffset(int n) const {
    if (!HasPicture())
        return static_cast<float>(n) * static_cast<float>(FPieceWidth);
    // The exact share times n, so rounding the cell size up does not add drift across the columns:
    // column 5 of a 1000-pixel, 13-column picture starts at about 384.6.
    return static_cast<float>(static_cast<long double>(FBoard.PictureWidth()) / FCols * n);
}

float TPuzzle::RowOffset(int n) const {
    if (!HasPicture())
        return static_cast<float>(n) * static_cast<float>(FPieceHeight);
    return static_cast<float>(static_cast<long double>(FBoard.PictureHeight()) / FRows * n);
}

void TPuzzle::SetShowKinds(TPieceKinds value) {
    if (value == FShowKinds)
        return;
    FShowKinds = value;
    FBoard.Repaint();
}

TCollectionContainer* TPuzzle::Container(int boxID) const {
    // Box ID -1 maps to index 0, the table; IDs 0 to 9 map to the boxes.
    const int index = boxID + 1;
    if (index < 0 || index >= static_cast<int>(FContainers.size()))
        return nullptr;
    return FContainers[static_cast<std::size_t>(index)].get();
}

int TPuzzle::IndexOfContainer(const TCollectionContainer* container) const {
    for (std::size_t i = 0; i < FContainers.size(); ++i)
        if (FContainers[i].get() == container)
            return static_cast<int>(i);
    return -1;
}

int TPuzzle::GroupCount() const {
    int count = FCarried->Count();
    for (const auto& container : FContainers)
        count += container->Count();
    return count;
}

void TPuzzle::BringBoxesToFront() {
    // The boxes in their present stacking order, bottom to top, so that they
    // keep that order among themselves.
    std::vector<std::pair<std::size_t, TCollectionContainer*>> boxes;
    for (int id = 0; id < BoxCount(); ++id)
        boxes.emplace_back(FStacking.PositionOf(*Container(id)), Container(id));
    std::sort(boxes.begin(), boxes.end());
    for (const auto& [position, box] : boxes)
        box->BringToFront();
}

// Moving to position Count() puts the item at the end of the order, above everything.
void TPuzzle::Raise(TPuzzleDataStructure& item) { Restack(item, FStacking.Count()); }

void TPuzzle::RaiseAll(const std::vector<TPuzzleDataStructure*>& items) {
    FStacking.RaiseAll(items);
    FBoard.RestackedAll();
}

void TPuzzle::Restack(TPuzzleDataStructure& item, std::size_t position) {
    FStacking.MoveTo(item, position);
    FBoard.Restacked(item);
}

void TPuzzle::AssignStacking(std::vector<TPuzzleDataStructure*> order) {
    FStacking.Assign(std::move(order));
}

// The group is freed when the pointer goes out of scope, after the stacking order and the board
// have let go of it.
void TPuzzle::Discard(std::unique_ptr<TPieceCollection> group) {
    if (group == nullptr)
        return;
    FStacking.Remove(*group);
    FBoard.GroupRemoved(*group);
}

bool TPuzzle::DropCarriedAt(TPoint p) {
    if (FCarried->Count() == 0)
        return false;
    // A pointer off the board still drops onto its nearest edge.
    const TPoint at = ClampToBoard(p);
    return DropCarried(&DropTargetAt(at), at);
}

TCollectionContainer& TPuzzle::DropTargetAt(TPoint p) const {
    TCollectionContainer* box = BoxAt(p);
    return box != nullptr ? *box : Table();
}

void TPuzzle::DropGroup(TPieceCollection& group, TCollectionContainer& target) {
    target.Add(&group, true);
    group.JoinNeighbours();
}

TCollectionContainer* TPuzzle::BoxAt(TPoint p) const {
    TCollectionContainer* topmost = nullptr;
    std::size_t top = 0;
    for (int id = 0; id < BoxCount(); ++id) {
        TCollectionContainer* box = Container(id);
        const std::size_t position = FStacking.PositionOf(*box);
        // Among the boxes whose window takes the point, the one highest in the stacking order
        // wins.
        if (box->Hit(p) && (topmost == nullptr || position > top)) {
            topmost = box;
            top = position;
        }
    }
    return topmost;
}

TPoint TPuzzle::ClampToBoard(TPoint p) const {
    const TRect client = FBoard.GetClientRect();
    return {std::max(client.Left, std::min(client.Right, p.X)),
            std::max(client.Top, std::min(client.Bottom, p.Y))};
}

bool TPuzzle::DropCarriedInto(TCollectionContainer* box) {
    if (FCarried->Count() == 0 || box == nullptr)
        return false;
    TPoint centre{0, 0};
    // A box without a window receives the groups around (0, 0).
    if (box->HasWindow()) {
        const TRect r = RoundRect(box->Location());
        centre = {r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2};
    }
    return DropCarried(box, centre);
}

bool TPuzzle::DropCarried(TCollectionContainer* target, TPoint p) {
    bool result = false;
    // A disabled target, such as the hidden box, takes nothing and returns false; the cursor is
    // still updated.
    if (target->Enabled()) {
        // Pauses repainting at every join step while the groups land and join.
        const TRepaintPause pause(*this);
        // The loop ends only because DropGroup moves each group out of the carried set; otherwise
        // Groups(0) would repeat forever.
        while (FCarried->Count() > 0) {
            TPieceCollection* group = FCarried->Groups(0);
            // The groups land around the point in the arrangement they had
            // when they were picked up.
            const TPoint grab = FBoard.GrabOffset(*group);
            const TRect r = RoundRect(group->Location());
            // Example: p = (300, 200) and a grab offset of (20, 15) give a top-left of (280, 185);
            // the size stays the same.
            const int left = p.X - grab.X;
            const int top = p.Y - grab.Y;
            group->SetLocation(ToFloatRect({left, top, left + r.Width(), top + r.Height()}));
            DropGroup(*group, *target);
            result = true;
        }
        target->UpdateOverflow();
        BringBoxesToFront();
    }
    FBoard.UpdateCursor();
    return result;
}

bool TPuzzle::DropCarriedInPlace() {
    bool result = false;
    {
        const TRepaintPause pause(*this);
        while (FCarried->Count() > 0) {
            TPieceCollection* group = FCarried->Groups(0);
            const TPoint grab = FBoard.GrabOffset(*group);
            const TRect r = RoundRect(group->Location());
            // Each group picks its own target from its grab point, so one drop can fill several
            // boxes and the table.
            TCollectionContainer& target =
                DropTargetAt(ClampToBoard({r.Left + grab.X, r.Top + grab.Y}));
            DropGroup(*group, target);
            target.UpdateOverflow();
            result = true;
        }
    }
    if (result)
        BringBoxesToFront();
    FBoard.UpdateCursor();
    return result;
}

void TPuzzle::TakeToTable(TPieceCollection& group) {
    TCollectionContainer* box = group.FContainer;
    // A group already on the table stays put and is not joined again.
    if (box == &Table())
        return;
    const TRect client = FBoard.GetClientRect();
    const TRect g = RoundRect(group.Location());
    // Without a visible window, or when no try fits, the group keeps its place and is just dropped
    // on the table.
    if (box != nullptr && box->FLayer != nullptr && box->IsVisible()) {
        // Left of the window, right of it, above it, below it: the first
        // place wholly on the board that no window covers.
        constexpr int Gap = 4;
        const TRect w = RoundRect(box->Location());
        // Example: a window whose left edge is at 200 and a group 50 wide give a first try at x =
        // 146.
        const TPoint tries[] = {{w.Left - Gap - g.Width(), g.Top},
                                {w.Right + Gap, g.Top},
                                {g.Left, w.Top - Gap - g.Height()},
                                {g.Left, w.Bottom + Gap}};
        for (const TPoint t : tries) {
            const TRect r{t.X, t.Y, t.X + g.Width(), t.Y + g.Height()};
            if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right ||
                r.Bottom > client.Bottom)
                continue;
            const TPoint centre{r.Left + r.Width() / 2, r.Top + r.Height() / 2};
            // Only the centre is tested against the windows, so a corner may still lie under one.
            if (BoxAt(centre) != nullptr)
                continue;
            group.PlaceAt(t);
            break;
        }
    }
    DropGroup(group, Table());
    if (box != nullptr)
        box->UpdateOverflow();
    BringBoxesToFront();
}

void TPuzzle::SaveToFile(const std::filesystem::path& fileName) const {
    // The whole file is built from a snapshot before anything is written.
    WriteFileAtomically(fileName, WriteSavedGame(CaptureSavedGame(*this)));
}

void TPuzzle::LoadFromFile(const std::filesystem::path& fileName) {
    RestoreSavedGame(*this, ReadFile(fileName));
}

} // namespace jigsaws
