/*
 * Reads, writes and converts the binary saved-game format: a fixed header, then each of the
 * SavedContainerCount containers' records, each followed by its group and piece records.
 * TSavedGameParser walks the bytes in a single pass, with one offset, and checks every value
 * against the grid it fixed from the header. It tracks in FCells which group fills each cell, to
 * refuse doubled pieces and groups that are not joined. WriteSavedGame lays out the same records
 * in the same order. CaptureSavedGame and RestoreSavedGame move a game between a TPuzzle and the
 * TSavedGame form, and ReadFile caps the bytes it reads at the largest size a valid file can have.
 */
#include "model/SavedGame.h"

#include "model/CollectionContainer.h"
#include "model/PieceGrid.h"
#include "model/Puzzle.h"
#include "platform/FileBytes.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

namespace jigsaws {

// The message names only the file; the specific reason is kept apart in FReason.
EInvalidSavedGame::EInvalidSavedGame(const std::string& fileName, std::string reason)
    : std::runtime_error("The file '" + fileName + "' does not appear to be a valid pcp file."),
      FReason(std::move(reason)) {}

namespace {

// The layout of the file: a header, then for each of the 11 containers its
// record followed by its groups, each group record followed by its pieces.
// All numbers little-endian.
constexpr std::string_view Magic = "PCP QUOLBY JIGSAWS";
// The parser accepts only this exact value.
constexpr std::uint16_t Version = 1;

namespace header {
constexpr std::size_t Magic = 0;
// Follows the magic directly, so it equals Magic.size().
constexpr std::size_t Version = 18;
constexpr std::size_t ShowKinds = 20;
constexpr std::size_t HiddenBoxEnabled = 21;
constexpr std::size_t Difficulty = 22;
// The difficulty byte at 22 is the header's last byte.
constexpr std::size_t Size = 23;
} // namespace header

namespace container {
constexpr std::size_t GroupCount = 0;
// A length byte, then up to 255 characters, zero after the last.
constexpr std::size_t Caption = 4;
constexpr std::size_t CaptionCapacity = 255;
// 4 + 1 length byte + 255 characters = 260.
constexpr std::size_t Color = 260;
// Color takes 4 bytes, 260 to 263.
constexpr std::size_t Visible = 264;
constexpr std::size_t Enabled = 265;
// Left, Top, Right, Bottom as 32-bit floats.
constexpr std::size_t Location = 266;
// The location's four floats take 266 to 281.
constexpr std::size_t Size = 282;
} // namespace container

namespace group {
constexpr std::size_t PieceCount = 0;
constexpr std::size_t Kinds = 4;
// A 4-byte count plus 1 byte of kinds.
constexpr std::size_t Size = 5;
} // namespace group

namespace piece {
// Bytes 0 to 7 are reserved: written as zero, ignored on reading.
constexpr std::size_t X = 8;
constexpr std::size_t Y = 12;
constexpr std::size_t Col = 16;
constexpr std::size_t Row = 20;
constexpr std::size_t LeftKind = 24;
constexpr std::size_t TopKind = 25;
constexpr std::size_t RightKind = 26;
constexpr std::size_t BottomKind = 27;
constexpr std::size_t Interior = 28;
// The Interior byte at 28 is the last byte.
constexpr std::size_t Size = 29;
} // namespace piece

// A piece lies on the board, or in the rows a sort lays out below a box's
// window with no lower limit: at worst every cell of the largest grid in a row
// of its own, each row a piece of the largest picture (16384 pixels high) with
// its margins, about 700 000 pixels below the lowest window. Single-precision
// layer locations hold such positions exactly, and every later sum of them
// stays far inside an int.
constexpr int MaxPiecePosition = 1 << 20;
// No board is wider or taller than a window system's 16-bit coordinates
// allow. A box window is sized within the board and moved by a pointer held
// on it, so it is never larger than the board and reaches past the board's
// edges by less than its own size. The rows a sort lays out below a window
// stay within MaxPiecePosition.
constexpr float MaxBoardSide = 32767;
constexpr float MinWindowEdge = -MaxBoardSide;
// A window at most MaxBoardSide wide reaching past either edge by less than its size lies within
// -32767 to 65534.
constexpr float MaxWindowEdge = 2 * MaxBoardSide;

std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t at) {
    // The unsigned bits are read as two's complement, so FF FF FF FF gives -1.
    return static_cast<std::int32_t>(le::ReadU32(b, at));
}

float GetF32(std::span<const std::uint8_t> b, std::size_t at) {
    // The bits are kept exactly, so NaN and infinity can come out; Location refuses them.
    return std::bit_cast<float>(le::ReadU32(b, at));
}

void PutI32(std::span<std::uint8_t> b, std::size_t at, std::int32_t v) {
    le::WriteU32(b, at, static_cast<std::uint32_t>(v));
}

void PutF32(std::span<std::uint8_t> b, std::size_t at, float v) {
    le::WriteU32(b, at, std::bit_cast<std::uint32_t>(v));
}

// The magic is compared without regard to case (ASCII letters only).
bool IsMagic(std::span<const std::uint8_t> bytes) {
    // The caller passes exactly Magic.size() bytes. Only lowercase ASCII is raised: 'p' becomes
    // 'P', while bytes from 128 upward pass unchanged and cannot match.
    return std::equal(Magic.begin(), Magic.end(), bytes.begin(), [](char expected, std::uint8_t b) {
        const char upper =
            b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : static_cast<char>(b);
        return upper == expected;
    });
}

std::string Describe(const char* what, long long value) {
    return std::string(what) + " " + std::to_string(value);
}

// Reads the whole file into a TSavedGame, refusing it at the first record or
// value that does not fit.
class TSavedGameParser {
public:
    // customGrid: 0 x 0 for a game of a challenge's grid.
    TSavedGameParser(std::span<const std::uint8_t> bytes, const std::string& fileName,
                     TGridSize customGrid)
        : FBytes(bytes), FFileName(fileName), FCustomGrid(customGrid) {}

    // Any throw leaves no partial game behind: the parser builds a local game that is returned
    // only whole.
    TSavedGame Parse() {
        TSavedGame game;
        ReadHeader(game);
        for (std::size_t i = 0; i < SavedContainerCount; ++i)
            game.Containers[i] = ReadContainer(i);
        // For example, 3 extra bytes give "3 bytes follow the last record".
        if (FOffset != FBytes.size())
            Refuse(std::to_string(FBytes.size() - FOffset) + " bytes follow the last record");
        return game;
    }

private:
    [[noreturn]] void Refuse(const std::string& reason) const {
        throw EInvalidSavedGame(FFileName, reason);
    }

    std::size_t Remaining() const { return FBytes.size() - FOffset; }

    // Comparing size with Remaining() avoids FOffset + size overflowing. The span points into the
    // caller's bytes, not a copy.
    std::span<const std::uint8_t> Take(std::size_t size, const char* record) {
        if (size > Remaining())
            Refuse(std::string("the file ends inside ") + record);
        const auto taken = FBytes.subspan(FOffset, size);
        FOffset += size;
        return taken;
    }

    bool Flag(std::uint8_t value, const char* what) const {
        if (value > 1)
            Refuse(Describe(what, value) + " is neither 0 nor 1");
        return value == 1;
    }

    TPieceKinds Kinds(std::uint8_t value, const char* what) const {
        // The message's "1, 2 or 3" assumes pkEdge to pkBoth are those values.
        if (value < pkEdge || value > pkBoth)
            Refuse(Describe(what, value) + " is not 1, 2 or 3");
        return value;
    }

    TSideKind SideKind(std::uint8_t value) const {
        if (value > skTab)
            Refuse(Describe("side kind", value) + " is not 0, 1 or 2");
        return static_cast<TSideKind>(value);
    }

    int Coordinate(std::int32_t value) const {
        if (value < -MaxPiecePosition || value > MaxPiecePosition)
            Refuse(Describe("piece position", value) + " lies far off the board");
        return value;
    }

    // A count of records of at least minRecordSize bytes each, checked
    // against the bytes left before anything is made for it.
    std::size_t Count(std::int32_t value, std::size_t minRecordSize, std::size_t least,
                      const char* what) const {
        // Negative values are refused before the cast, which would otherwise make them huge.
        if (value < 0 || static_cast<std::size_t>(value) < least)
            Refuse(Describe(what, value) + " is below " + std::to_string(least));
        // Dividing rather than multiplying cannot overflow. For example, a group count of 1000
        // with 100 bytes left gives 100 / 34 = 2, which is refused before any memory is reserved.
        if (static_cast<std::size_t>(value) > Remaining() / minRecordSize)
            Refuse(Describe(what, value) + " does not fit the rest of the file");
        return static_cast<std::size_t>(value);
    }

    void ReadHeader(TSavedGame& game) {
        const auto h = Take(header::Size, "the header");
        if (!IsMagic(h.subspan(header::Magic, Magic.size())))
            Refuse("it does not start with " + std::string(Magic));
        if (const std::uint16_t version = le::ReadU16(h, header::Version); version != Version)
            Refuse(Describe("version", version) + " is not 1");
        game.ShowKinds = Kinds(h[header::ShowKinds], "display filter");
        game.HiddenBoxEnabled = Flag(h[header::HiddenBoxEnabled], "hidden box flag");
        // The byte is range-checked before the cast to TDifficulty.
        if (h[header::Difficulty] > dfHidden)
            Refuse(Describe("challenge", h[header::Difficulty]) + " is not 0 to 3");
        game.Difficulty = static_cast<TDifficulty>(h[header::Difficulty]);
        FGrid = ChallengeGrid(game.Difficulty);
        // A custom grid is only ever paired with challenge 0.
        if (FCustomGrid.Cols > 0) {
            if (game.Difficulty != dfEasy)
                Refuse(Describe("challenge", game.Difficulty) + " of a grid of one's own is not 0");
            if (!IsPlayableGrid(FCustomGrid))
                Refuse("the grid of " + std::to_string(FCustomGrid.Cols) + " x " +
                       std::to_string(FCustomGrid.Rows) + " pieces is not one a game is dealt on");
            FGrid = FCustomGrid;
            // A custom grid equal to the easy grid is saved as none, and GridOf gives the same
            // grid back.
            if (FGrid != ChallengeGrid(dfEasy))
                game.Grid = FGrid;
        }
        // Every cell starts as NoGroup, for Occupy and CheckJoined.
        FCells.assign(static_cast<std::size_t>(FGrid.Cols * FGrid.Rows), NoGroup);
    }

    TFloatRect Location(std::span<const std::uint8_t> r) const {
        const TFloatRect location{
            GetF32(r, container::Location), GetF32(r, container::Location + 4),
            GetF32(r, container::Location + 8), GetF32(r, container::Location + 12)};
        const auto onBoard = [](float v) {
            return std::isfinite(v) && v >= MinWindowEdge && v <= MaxWindowEdge;
        };
        const auto sideFits = [](float low, float high) {
            // Also refuses a rectangle turned inside out. For example, Left -100 and Right 40000
            // give 40100 > 32767.
            return high >= low && high - low <= MaxBoardSide;
        };
        if (!onBoard(location.Left) || !onBoard(location.Top) || !onBoard(location.Right) ||
            !onBoard(location.Bottom) || !sideFits(location.Left, location.Right) ||
            !sideFits(location.Top, location.Bottom))
            Refuse("a box window's place is not a rectangle on the board");
        return location;
    }

    TSavedContainer ReadContainer(std::size_t index) {
        const auto r = Take(container::Size, "a container record");
        TSavedContainer saved;
        const std::size_t groupCount =
            Count(GetI32(r, container::GroupCount), group::Size + piece::Size, 0, "group count");
        // One byte is at most 255, so the caption stays inside the record (4 + 1 + 255 = 260).
        // Bytes past the length are ignored.
        const std::size_t length = r[container::Caption];
        saved.Caption.assign(r.begin() + container::Caption + 1,
                             r.begin() + container::Caption + 1 + length);
        saved.Color = le::ReadU32(r, container::Color);
        saved.Visible = Flag(r[container::Visible], "visible flag");
        saved.Enabled = Flag(r[container::Enabled], "enabled flag");
        if (index == 0) {
            // The table has no window, and it is always shown and enabled.
            if (!saved.Visible || !saved.Enabled)
                Refuse("the table is not shown and enabled");
        } else {
            // The table's Location is never read and keeps its default.
            saved.Location = Location(r);
        }
        saved.Groups.reserve(groupCount);
        for (std::size_t g = 0; g < groupCount; ++g)
            saved.Groups.push_back(ReadGroup());
        return saved;
    }

    TSavedGroup ReadGroup() {
        const auto r = Take(group::Size, "a group record");
        TSavedGroup saved;
        const std::size_t pieceCount =
            Count(GetI32(r, group::PieceCount), piece::Size, 1, "piece count");
        saved.Kinds = Kinds(r[group::Kinds], "group kinds");
        saved.Pieces.reserve(pieceCount);
        for (std::size_t p = 0; p < pieceCount; ++p)
            saved.Pieces.push_back(ReadPiece());
        // Runs while the group's cells still hold FGroupNumber.
        CheckJoined(saved);
        // Raised only after the check, so that the next group's cells carry a new number.
        ++FGroupNumber;
        return saved;
    }

    TSavedPiece ReadPiece() {
        const auto r = Take(piece::Size, "a piece record");
        TSavedPiece saved;
        saved.X = Coordinate(GetI32(r, piece::X));
        saved.Y = Coordinate(GetI32(r, piece::Y));
        saved.Col = GetI32(r, piece::Col);
        saved.Row = GetI32(r, piece::Row);
        saved.LeftKind = SideKind(r[piece::LeftKind]);
        saved.TopKind = SideKind(r[piece::TopKind]);
        saved.RightKind = SideKind(r[piece::RightKind]);
        saved.BottomKind = SideKind(r[piece::BottomKind]);
        saved.Interior = Flag(r[piece::Interior], "interior flag");
        // Col and Row are range-checked in Occupy, not here.
        Occupy(saved.Col, saved.Row);
        return saved;
    }

    std::string Cell(int col, int row) const {
        return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
    }

    void Occupy(int col, int row) {
        if (col < 0 || col >= FGrid.Cols || row < 0 || row >= FGrid.Rows)
            Refuse("a piece's " + Cell(col, row) + " lies outside the " +
                   std::to_string(FGrid.Cols) + " x " + std::to_string(FGrid.Rows) + " grid");
        int& cell = FCells[CellIndex(col, row)];
        // Cells of earlier groups hold Reached or a group number, never NoGroup, so a repeat
        // across groups is refused too.
        if (cell != NoGroup)
            Refuse(Cell(col, row) + " holds two pieces");
        cell = FGroupNumber;
    }

    std::size_t CellIndex(int col, int row) const {
        // Only called with a cell inside the grid, checked before.
        return static_cast<std::size_t>(row * FGrid.Cols + col);
    }

    // A group only ever grows by joining true neighbours, so its cells form
    // one block; the image cutting relies on it.
    void CheckJoined(const TSavedGroup& saved) {
        std::vector<std::size_t> pending{
            CellIndex(saved.Pieces.front().Col, saved.Pieces.front().Row)};
        // Marking a cell Reached keeps the fill from visiting it twice and stops it counting as
        // this group's cell again. Reached is also not NoGroup, so Occupy still refuses it later.
        FCells[pending.front()] = Reached;
        std::size_t reached = 1;
        while (!pending.empty()) {
            const std::size_t at = pending.back();
            pending.pop_back();
            const int col = static_cast<int>(at % static_cast<std::size_t>(FGrid.Cols));
            const int row = static_cast<int>(at / static_cast<std::size_t>(FGrid.Cols));
            const auto visit = [&](int c, int r) {
                if (c < 0 || c >= FGrid.Cols || r < 0 || r >= FGrid.Rows)
                    return;
                int& cell = FCells[CellIndex(c, r)];
                if (cell != FGroupNumber)
                    return;
                cell = Reached;
                ++reached;
                pending.push_back(CellIndex(c, r));
            };
            visit(col - 1, row);
            visit(col + 1, row);
            visit(col, row - 1);
            visit(col, row + 1);
        }
        // For example, pieces at (0, 0) and (2, 0) reach 1 cell, not 2, and are refused.
        if (reached != saved.Pieces.size())
            Refuse("a group holds pieces that are not joined");
    }

    // Cells no piece has filled yet, and cells of groups already checked.
    static constexpr int NoGroup = -1;
    static constexpr int Reached = -2;

    std::span<const std::uint8_t> FBytes;
    // Held by reference, so the parser must not outlive the caller's string.
    const std::string& FFileName;
    TGridSize FCustomGrid;
    std::size_t FOffset = 0;
    TGridSize FGrid;
    // For each cell of the grid, the number of the group whose piece fills it.
    std::vector<int> FCells;
    int FGroupNumber = 0;
};

// resize zero-fills, so reserved and unused bytes come out as zero. The span is valid only until
// the next resize, so each record is filled before the next is appended.
std::span<std::uint8_t> AppendRecord(std::vector<std::uint8_t>& out, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + size);
    return std::span(out).subspan(at, size);
}

// Exact size, so the reserve in WriteSavedGame is the final size.
std::size_t FileSize(const TSavedGame& game) {
    std::size_t size = header::Size + SavedContainerCount * container::Size;
    for (const TSavedContainer& c : game.Containers)
        for (const TSavedGroup& g : c.Groups)
            size += group::Size + g.Pieces.size() * piece::Size;
    return size;
}

TSavedGroup Capture(const TPieceCollection& group) {
    TSavedGroup saved{group.FKinds, {}};
    saved.Pieces.reserve(group.FPieces.size());
    for (const auto& p : group.FPieces)
        saved.Pieces.push_back({p->FX, p->FY, p->FCol, p->FRow, p->FLeftKind, p->FTopKind,
                                p->FRightKind, p->FBottomKind, p->FInterior});
    return saved;
}

void Restore(TCollectionContainer& container, const TSavedGroup& saved, std::vector<TPiece*>& grid,
             int cols) {
    TPieceCollection& group = container.AppendNew(std::make_unique<TPieceCollection>(&container));
    group.FKinds = saved.Kinds;
    for (const TSavedPiece& s : saved.Pieces) {
        // The piece points to its group before AddPiece takes ownership.
        auto piece = std::make_unique<TPiece>(&group);
        piece->FX = s.X;
        piece->FY = s.Y;
        piece->FCol = s.Col;
        piece->FRow = s.Row;
        piece->FLeftKind = s.LeftKind;
        piece->FTopKind = s.TopKind;
        piece->FRightKind = s.RightKind;
        piece->FBottomKind = s.BottomKind;
        piece->FInterior = s.Interior;
        // Must come after the side kinds and interior are set, since the shape code is derived
        // from the loaded piece.
        piece->FShapeCode = piece->LoadedShapeCode();
        // The cell index relies on cells the parser checked to lie inside the grid.
        grid[static_cast<std::size_t>(s.Row * cols + s.Col)] = piece.get();
        group.AddPiece(std::move(piece));
    }
    group.FitToPieces();
}

// Runs once every container is loaded, so neighbours in different groups and containers are
// linked. Edges and empty cells give nullptr.
void LinkNeighbours(const std::vector<TPiece*>& grid, int cols, int rows) {
    const auto at = [&](int c, int r) { return grid[static_cast<std::size_t>(r * cols + c)]; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            TPiece* piece = at(c, r);
            if (piece == nullptr)
                continue;
            piece->FLeft = c > 0 ? at(c - 1, r) : nullptr;
            piece->FRight = c < cols - 1 ? at(c + 1, r) : nullptr;
            piece->FTop = r > 0 ? at(c, r - 1) : nullptr;
            piece->FBottom = r < rows - 1 ? at(c, r + 1) : nullptr;
        }
}

} // namespace

TGridSize GridOf(const TSavedGame& game) {
    return game.Grid.Cols > 0 ? game.Grid : ChallengeGrid(game.Difficulty);
}

// Each cell holds at most one piece and each group at least one, so the worst case is one group
// per cell. Negative counts are treated as 0.
std::size_t MaxSavedGameSize(TGridSize grid) {
    return header::Size + SavedContainerCount * container::Size +
           static_cast<std::size_t>(std::max(grid.Count(), 0)) * (group::Size + piece::Size);
}

std::size_t MaxSavedGameSize() {
    TGridSize largest;
    // Only the challenge grids are considered, so a larger custom grid needs the overload that
    // takes a grid.
    for (const TDifficulty d : {dfEasy, dfHarder, dfMedium, dfHidden})
        if (ChallengeGrid(d).Count() > largest.Count())
            largest = ChallengeGrid(d);
    return MaxSavedGameSize(largest);
}

std::vector<std::uint8_t> WriteSavedGame(const TSavedGame& game) {
    std::vector<std::uint8_t> out;
    out.reserve(FileSize(game));

    const auto h = AppendRecord(out, header::Size);
    std::copy(Magic.begin(), Magic.end(), h.begin() + header::Magic);
    le::WriteU16(h, header::Version, Version);
    h[header::ShowKinds] = game.ShowKinds;
    h[header::HiddenBoxEnabled] = game.HiddenBoxEnabled ? 1 : 0;
    h[header::Difficulty] = game.Difficulty;

    for (const TSavedContainer& c : game.Containers) {
        const auto r = AppendRecord(out, container::Size);
        PutI32(r, container::GroupCount, static_cast<std::int32_t>(c.Groups.size()));
        // A caption longer than 255 bytes is cut to 255.
        const std::size_t length = std::min(c.Caption.size(), container::CaptionCapacity);
        r[container::Caption] = static_cast<std::uint8_t>(length);
        std::copy_n(c.Caption.begin(), length, r.begin() + container::Caption + 1);
        le::WriteU32(r, container::Color, c.Color);
        r[container::Visible] = c.Visible ? 1 : 0;
        r[container::Enabled] = c.Enabled ? 1 : 0;
        // Written for the table as well, with whatever Location it holds.
        PutF32(r, container::Location, c.Location.Left);
        PutF32(r, container::Location + 4, c.Location.Top);
        PutF32(r, container::Location + 8, c.Location.Right);
        PutF32(r, container::Location + 12, c.Location.Bottom);

        for (const TSavedGroup& g : c.Groups) {
            const auto gr = AppendRecord(out, group::Size);
            PutI32(gr, group::PieceCount, static_cast<std::int32_t>(g.Pieces.size()));
            gr[group::Kinds] = g.Kinds;
            for (const TSavedPiece& p : g.Pieces) {
                const auto pr = AppendRecord(out, piece::Size);
                PutI32(pr, piece::X, p.X);
                PutI32(pr, piece::Y, p.Y);
                PutI32(pr, piece::Col, p.Col);
                PutI32(pr, piece::Row, p.Row);
                pr[piece::LeftKind] = p.LeftKind;
                pr[piece::TopKind] = p.TopKind;
                pr[piece::RightKind] = p.RightKind;
                pr[piece::BottomKind] = p.BottomKind;
                pr[piece::Interior] = p.Interior ? 1 : 0;
            }
        }
    }
    return out;
}

TSavedGame ReadSavedGame(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    return TSavedGameParser(bytes, fileName, {}).Parse();
}

TSavedGame ReadSavedGame(std::span<const std::uint8_t> bytes, const std::string& fileName,
                         TGridSize grid) {
    // A grid with no columns would read to the parser as the 0 x 0 "challenge grid" marker, so it
    // is refused here.
    if (grid.Cols <= 0)
        throw EInvalidSavedGame(fileName, "the grid has no columns");
    return TSavedGameParser(bytes, fileName, grid).Parse();
}

TSavedGame CaptureSavedGame(const TPuzzle& puzzle) {
    TSavedGame game;
    game.ShowKinds = puzzle.ShowKinds();
    game.HiddenBoxEnabled = puzzle.HiddenBox().Enabled();
    game.Difficulty = puzzle.Difficulty();
    if (puzzle.HasCustomGrid())
        game.Grid = puzzle.Grid();
    for (std::size_t i = 0; i < SavedContainerCount; ++i) {
        const TCollectionContainer& c = *puzzle.Containers()[i];
        TSavedContainer& saved = game.Containers[i];
        saved.Caption = c.FCaption;
        saved.Color = c.FColor;
        saved.Visible = c.IsVisible();
        saved.Enabled = c.Enabled();
        if (c.HasWindow())
            saved.Location = c.Location();
        for (const auto& group : c.FGroups)
            saved.Groups.push_back(Capture(*group));
    }
    // Carried groups are saved as the table's groups, so a saved game never holds carried pieces.
    for (const auto& group : puzzle.Carried().FGroups)
        game.Containers.front().Groups.push_back(Capture(*group));
    return game;
}

void RestoreSavedGame(TPuzzle& puzzle, const TSavedGame& game) {
    // Clears the puzzle first, so groups are appended to empty containers.
    puzzle.Clear();
    if (game.Grid.Cols > 0)
        puzzle.SetGrid(game.Grid);
    else
        puzzle.SetDifficulty(game.Difficulty);
    puzzle.RestoreShowKinds(game.ShowKinds);
    // Keeps the hidden box's current visibility and takes only its enabled flag from the file.
    puzzle.HiddenBox().RestoreFlags(puzzle.HiddenBox().IsVisible(), game.HiddenBoxEnabled);

    const int cols = puzzle.Cols();
    const int rows = puzzle.Rows();
    // Filled by Restore and read by LinkNeighbours after all containers are loaded.
    std::vector<TPiece*> grid(static_cast<std::size_t>(cols * rows), nullptr);
    for (std::size_t i = 0; i < SavedContainerCount; ++i) {
        TCollectionContainer& c = *puzzle.Containers()[i];
        const TSavedContainer& saved = game.Containers[i];
        c.FCaption = saved.Caption;
        c.FColor = saved.Color;
        c.RestoreFlags(saved.Visible, saved.Enabled);
        if (c.HasWindow())
            c.SetLocation(saved.Location);
        for (const TSavedGroup& group : saved.Groups)
            Restore(c, group, grid, cols);
    }
    LinkNeighbours(grid, cols, rows);
    // The arrows of the boxes follow the loaded pieces, not the previous game.
    for (const auto& c : puzzle.Containers())
        c->UpdateOverflow();
}

TSavedGame ReadFile(const std::filesystem::path& fileName) {
    // One byte more than any valid file, so that a longer one is refused for
    // what follows its records without being read whole.
    const std::vector<std::uint8_t> bytes = ReadFileBytes(fileName, MaxSavedGameSize() + 1);
    // Only the file's name, not its path, goes into error messages.
    return ReadSavedGame(bytes, fileName.filename().string());
}

} // namespace jigsaws
