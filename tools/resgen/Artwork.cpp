#include "Artwork.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>

#include "Palette.h"

namespace jigsaws::resgen {

namespace {

// The icon's design size: ICON_FLAT is drawn at it, and the desktop's
// application icons are the same drawing scaled.
constexpr int IconDesignSize = 52;

QImage IconFlat(int scale) { return FlatIcon(IconDesignSize, scale); }

// A seamless tile of faint jigsaw cuts, two cells each way, under the bars,
// the box button row and the dialogs' button strips.
QImage PuzzleWatermark(int scale) {
    constexpr int Tile = 96;
    constexpr int Cell = Tile / 2;
    QImage c = NewCanvas(Tile, Tile, scale);
    c.fill(QColor(0xEE, 0xF3, 0xF9));
    Painter p(c);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xD6, 0xE0, 0xED), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Which way each cut's knob points, so the tile does not look regular.
    constexpr std::array<Side, 4> Across = {Side::Tab, Side::Blank, Side::Blank, Side::Tab};
    constexpr std::array<Side, 4> Down = {Side::Blank, Side::Tab, Side::Tab, Side::Blank};
    QPainterPath cuts;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const auto i = static_cast<std::size_t>(row * 2 + col);
            const QPointF corner(col * Cell, row * Cell);
            cuts.addPath(JigsawCut(corner, corner + QPointF(Cell, 0), Across[i]));
            cuts.addPath(JigsawCut(corner, corner + QPointF(0, Cell), Down[i]));
        }
    // Every cut again one tile away in each direction, so strokes and knobs
    // that cross the tile's edge continue on the far side.
    for (int dy = -Tile; dy <= Tile; dy += Tile)
        for (int dx = -Tile; dx <= Tile; dx += Tile)
            p.drawPath(cuts.translated(dx, dy));
    return c;
}

constexpr std::array<PictureMaker, 2> Makers = {{
    {"ICON_FLAT", IconFlat},
    {"PUZZLE_WATERMARK", PuzzleWatermark},
}};

} // namespace

// Four pieces of a two by two puzzle, the top right one being lifted out of
// its place. Drawn in design units and scaled as a whole, so the outlines and
// the shadows keep their weight at every size.
QImage FlatIcon(int size, int screenScale) {
    constexpr qreal Cell = 20;
    constexpr qreal Left = 5.5;
    constexpr qreal Top = 8.5;
    const qreal scale = static_cast<qreal>(size) / IconDesignSize;
    // Shadow offsets and blur radii are whole pixels; at least one, so a
    // small icon keeps its depth.
    auto pixels = [scale](int designPixels) { return std::max(1, qRound(designPixels * scale)); };
    auto cell = [](int col, int row) {
        return QRectF(Left + col * Cell, Top + row * Cell, Cell, Cell);
    };
    const QPainterPath topLeft =
        JigsawPiece(cell(0, 0), {Side::Flat, Side::Blank, Side::Blank, Side::Flat});
    const QPainterPath topRight =
        JigsawPiece(cell(1, 0), {Side::Flat, Side::Flat, Side::Tab, Side::Tab});
    const QPainterPath bottomLeft =
        JigsawPiece(cell(0, 1), {Side::Tab, Side::Blank, Side::Flat, Side::Flat});
    const QPainterPath bottomRight =
        JigsawPiece(cell(1, 1), {Side::Blank, Side::Flat, Side::Flat, Side::Tab});

    QImage base = NewCanvas(size, size, screenScale);
    {
        Painter p(base);
        p.scale(scale, scale);
        FillOutlined(p, topLeft, palette::Blue, palette::BlueDark);
        FillOutlined(p, bottomLeft, palette::Green, palette::GreenDark);
        FillOutlined(p, bottomRight, palette::Red, palette::RedDark);
    }
    QImage lifted = NewCanvas(size, size, screenScale);
    {
        Painter p(lifted);
        p.scale(scale, scale);
        p.translate(3, -4);
        FillOutlined(p, topRight, palette::Amber, palette::AmberDark);
    }
    lifted = WithShadow(lifted, pixels(2), pixels(2), 110);
    {
        QPainter p(&base);
        p.drawImage(0, 0, lifted);
    }
    return WithShadow(base, pixels(1), pixels(1), 60);
}

std::span<const PictureMaker> ArtworkMakers() { return Makers; }

} // namespace jigsaws::resgen
