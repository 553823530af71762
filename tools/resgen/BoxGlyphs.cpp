/*
 * Draws the sorting-box button glyphs on 28 by 26 canvases and lists them by resource name.
 * OpenBox paints back to front: lid, inside, then whatever the contents callback draws, then the
 * front, so pieces appear to sit inside the box. The closed box paints its own slanted lid, front,
 * tape and padlock instead. The dimmed entries are the same drawings passed through Dimmed.
 */
#include "BoxGlyphs.h"

#include <QPainterPath>
#include <QPen>

#include <array>

#include "Palette.h"

namespace jigsaws::resgen {

namespace {

constexpr int W = 28;
constexpr int H = 26;

// Every box draws its front last, so the front hides the lower part of anything drawn before it.
void DrawFront(QPainter& p) {
    QPainterPath front;
    front.addRect(QRectF(2.5, 12.5, 23, 12));
    FillOutlined(p, front, palette::Cardboard, palette::CardboardDark);
    // Shade under the rim gives the front some depth.
    FillPixels(p, 3, 13, 22, 1, palette::Cardboard.darker(115));
}

// An open box seen from the front and a little above, its lid folded back;
// the pieces, if any, are drawn between its inside and its front.
template <typename Contents> QImage OpenBox(int scale, Contents contents) {
    QImage c = NewCanvas(W, H, scale);
    Painter p(c);
    QPainterPath lid;
    lid.addRect(QRectF(5.5, 3.5, 17, 5));
    FillOutlined(p, lid, palette::Cardboard.lighter(112), palette::CardboardDark);
    QPainterPath inside;
    inside.moveTo(5.5, 8.5);
    inside.lineTo(22.5, 8.5);
    inside.lineTo(25.5, 12.5);
    inside.lineTo(2.5, 12.5);
    inside.closeSubpath();
    FillOutlined(p, inside, palette::CardboardInside, palette::CardboardDark);
    contents(p);
    DrawFront(p);
    return c;
}

void DrawPieceAt(QPainter& p, QPointF centre, qreal size, qreal angle, const QColor& fill,
                 const QColor& outline, const std::array<Side, 4>& sides) {
    // save and restore keep this piece's translation and rotation away from the front that is
    // drawn next.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    // The piece's square is centred on the origin, so the rotation turns it about its own centre.
    FillOutlined(p, JigsawPiece(QRectF(-size / 2, -size / 2, size, size), sides), fill, outline);
    p.restore();
}

QImage BoxEmpty(int scale) {
    // An empty callback leaves nothing between the inside and the front.
    return OpenBox(scale, [](QPainter&) {});
}

QImage BoxFull(int scale) {
    return OpenBox(scale, [](QPainter& p) {
        DrawPieceAt(p, {9.5, 8.0}, 9.0, -12, palette::Blue, palette::BlueDark,
                    {Side::Tab, Side::Blank, Side::Flat, Side::Flat});
        DrawPieceAt(p, {18.5, 7.0}, 9.0, 10, palette::Red, palette::RedDark,
                    {Side::Flat, Side::Tab, Side::Flat, Side::Blank});
    });
}

// A box taped shut with a padlock: the hidden box before it opens.
QImage BoxClosed(int scale) {
    QImage c = NewCanvas(W, H, scale);
    Painter p(c);
    QPainterPath lid;
    lid.moveTo(5.5, 7.5);
    lid.lineTo(22.5, 7.5);
    lid.lineTo(25.5, 12.5);
    lid.lineTo(2.5, 12.5);
    lid.closeSubpath();
    FillOutlined(p, lid, palette::Cardboard.lighter(110), palette::CardboardDark);
    DrawFront(p);
    // A two-pixel strip of tape at columns 13 and 14 runs over the lid and down the front.
    FillPixels(p, 13, 8, 2, 5, palette::CardboardInside);
    FillPixels(p, 13, 13, 2, 3, palette::CardboardInside);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::Ink, 1.5));
    // Qt arc angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of the 6 by 6
    // circle, the padlock's shackle. The two lines below are its legs.
    p.drawArc(QRectF(11.0, 14.0, 6, 6), 0, 180 * 16);
    p.drawLine(QPointF(11.0, 17.0), QPointF(11.0, 18.5));
    p.drawLine(QPointF(17.0, 17.0), QPointF(17.0, 18.5));
    QPainterPath body;
    body.addRoundedRect(QRectF(9.5, 18.5, 9, 5), 1, 1);
    FillOutlined(p, body, palette::Amber, palette::Ink);
    FillPixels(p, 13, 20, 2, 2, palette::Ink);
    return c;
}

QImage BoxFullDim(int scale) { return Dimmed(BoxFull(scale)); }
QImage BoxEmptyDim(int scale) { return Dimmed(BoxEmpty(scale)); }
QImage BoxClosedDim(int scale) { return Dimmed(BoxClosed(scale)); }

// Each entry pairs a resource name with the function that draws it at a given screen scale.
constexpr std::array<PictureMaker, 5> Makers = {{
    {"BOX_FULL", BoxFull},
    {"BOX_FULL_DIM", BoxFullDim},
    {"BOX_EMPTY", BoxEmpty},
    {"BOX_EMPTY_DIM", BoxEmptyDim},
    {"BOX_CLOSED_DIM", BoxClosedDim},
}};

} // namespace

std::span<const PictureMaker> BoxGlyphMakers() { return Makers; }

} // namespace jigsaws::resgen
