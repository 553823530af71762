/*
 * Draws the command pictures, each on a CommandImageSize square canvas at the given screen scale.
 * Every maker opens a canvas, paints with an antialiasing Painter, and returns the image. The
 * shared badges, door, tray, landscape and sort arrows come from the motif functions. Local
 * helpers (DrawSpeaker, PieceGrid, DrawLens, ZoomTimes, Star) let several variants share one
 * drawing. Makers maps each resource name to its maker, and CommandImageMakers exposes that table.
 */
#include "CommandIcons.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

#include "Motifs.h"
#include "Palette.h"

namespace jigsaws::resgen {

namespace {

// The drawings below use fixed coordinates with no painter scaling, laid out for the 16 by 16 size
// the header gives.
constexpr int S = resources::CommandImageSize;

QImage Play(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawBadge(p, palette::Green, palette::GreenDark);
    DrawPlaySign(p);
    return c;
}

QImage Open(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    // The folder is drawn back to front (back panel, sheet, front flap), so each later shape
    // covers the lower part of the one before and the sheet appears to stand inside.
    QPainterPath back;
    back.moveTo(1.5, 2.5);
    back.lineTo(6.0, 2.5);
    back.lineTo(7.5, 4.5);
    back.lineTo(13.5, 4.5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    // lighter(125) makes the back panel a paler shade of the outline colour, so it reads as behind
    // the brighter front flap.
    FillOutlined(p, back, palette::AmberDark.lighter(125), palette::AmberDark);
    // A sheet of paper standing in the folder.
    QPainterPath sheet;
    sheet.addRect(QRectF(3.5, 5.5, 8, 5));
    FillOutlined(p, sheet, palette::Paper, palette::Grey);
    QPainterPath front;
    front.moveTo(4.0, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13.5, 13.5);
    front.lineTo(1.5, 13.5);
    front.closeSubpath();
    FillOutlined(p, front, palette::Amber, palette::AmberDark);
    return c;
}

QImage Save(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    QPainterPath body;
    // The outline cuts the top-right corner diagonally from (12, 1.5) to (14.5, 4).
    body.moveTo(1.5, 1.5);
    body.lineTo(12.0, 1.5);
    body.lineTo(14.5, 4.0);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    FillOutlined(p, body, palette::Blue, palette::BlueDark);
    // Metal shutter with its slot, paper label below.
    FillPixels(p, 4, 2, 7, 4, palette::GreyLight);
    FillPixels(p, 8, 3, 2, 2, palette::BlueDark);
    FillPixels(p, 4, 9, 8, 5, palette::Paper);
    FillPixels(p, 5, 10, 6, 1, palette::GreyLight);
    FillPixels(p, 5, 12, 6, 1, palette::GreyLight);
    return c;
}

QImage Exit(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawExitDoor(p);
    return c;
}

QImage Image(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawLandscape(p, QRectF(0.5, 2.5, 15, 11), 1.6);
    return c;
}

QImage ColourSelect(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    const std::array<std::pair<QColor, QColor>, 4> swatches = {{
        {palette::Red, palette::RedDark},
        {palette::Amber, palette::AmberDark},
        {palette::Green, palette::GreenDark},
        {palette::Blue, palette::BlueDark},
    }};
    for (int i = 0; i < 4; ++i) {
        QPainterPath square;
        // Column is i % 2 and row is i / 2. For example, i = 3 gives column 1, row 1 and a square
        // at (9.5, 9.5). Squares are 5 wide on an 8 step, leaving 3 units between them.
        square.addRect(QRectF(1.5 + 8 * (i % 2), 1.5 + 8 * (i / 2), 5, 5));
        FillOutlined(p, square, swatches[static_cast<std::size_t>(i)].first,
                     swatches[static_cast<std::size_t>(i)].second);
    }
    return c;
}

QImage Internet(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    QPainterPath globe;
    globe.addEllipse(QRectF(1.5, 1.5, 13, 13));
    FillOutlined(p, globe, palette::Blue, palette::BlueDark);
    // The clip keeps the meridian, equator and latitude arcs inside the globe. restore then drops
    // the clip, pen and brush together.
    p.save();
    p.setClipPath(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.0));
    p.drawLine(QPointF(1.5, 8.0), QPointF(14.5, 8.0));
    p.drawEllipse(QRectF(5.0, 1.5, 6, 13));
    // Qt arc angles are in sixteenths of a degree. This is the top 100 degrees (40 to 140) of an
    // ellipse wider than the canvas, giving a shallow latitude curve that the clip trims.
    p.drawArc(QRectF(-2.0, 2.5, 20, 9), 40 * 16, 100 * 16);
    // This uses the same ellipse 2 units lower and its bottom 100 degrees (220 to 320), mirroring
    // the upper latitude line below the equator.
    p.drawArc(QRectF(-2.0, 4.5, 20, 9), 220 * 16, 100 * 16);
    p.restore();
    return c;
}

QImage About(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawBadge(p, palette::Blue, palette::BlueDark);
    // The shapes are the dot at rows 3 to 4, the stem at rows 6 to 11, a one-pixel serif left of
    // the stem's top, and a four-pixel foot on row 11.
    FillPixels(p, 7, 3, 2, 2, palette::Paper);
    FillPixels(p, 7, 6, 2, 6, palette::Paper);
    FillPixels(p, 6, 6, 1, 1, palette::Paper);
    FillPixels(p, 6, 11, 4, 1, palette::Paper);
    return c;
}

QImage Help(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawBadge(p, palette::Blue, palette::BlueDark);
    QPainterPath hook;
    // The path starts at the left of the 5 by 5 circle. A sweep of -250 degrees runs clockwise
    // over the top and round the right side to 290 degrees, and the line then drops the stem to
    // 9.5.
    hook.arcMoveTo(QRectF(5.5, 3.0, 5, 5), 180);
    hook.arcTo(QRectF(5.5, 3.0, 5, 5), 180, -250);
    hook.lineTo(8.0, 9.5);
    p.save();
    p.setBrush(Qt::NoBrush);
    // The flat cap ends the stem squarely at 9.5, leaving a gap above the dot drawn at rows 11 to
    // 12.
    p.setPen(QPen(palette::Paper, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(hook);
    p.restore();
    FillPixels(p, 7, 11, 2, 2, palette::Paper);
    return c;
}

// FillOutlined restores the painter, so callers can set their own pen for the sound marks that
// follow.
void DrawSpeaker(QPainter& p) {
    QPainterPath speaker;
    speaker.moveTo(1.5, 5.5);
    speaker.lineTo(4.5, 5.5);
    speaker.lineTo(8.5, 1.5);
    speaker.lineTo(8.5, 14.5);
    speaker.lineTo(4.5, 10.5);
    speaker.lineTo(1.5, 10.5);
    speaker.closeSubpath();
    FillOutlined(p, speaker, palette::InkSoft, palette::Ink);
}

QImage SpeakerOn(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawSpeaker(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::Blue, 1.5, Qt::SolidLine, Qt::RoundCap));
    // Both arcs are centred on 0 degrees (the right side), spanning 100 and 110 degrees. The
    // larger ellipse gives the outer wave.
    p.drawArc(QRectF(6.0, 4.5, 6, 7), -50 * 16, 100 * 16);
    p.drawArc(QRectF(5.0, 2.0, 10, 12), -55 * 16, 110 * 16);
    return c;
}

QImage SpeakerOff(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawSpeaker(p);
    p.setPen(QPen(palette::Red, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 10.5));
    p.drawLine(QPointF(14.5, 5.5), QPointF(10.5, 10.5));
    return c;
}

// Three rows of three cells standing for the pieces; the chosen kind is solid.
QImage PieceGrid(bool edges, bool centre, int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The middle cell follows centre, and the other eight follow edges. So PiecesEdge
            // fills eight cells and outlines the middle one.
            const bool isCentre = row == 1 && col == 1;
            // Cells sit on a 5-unit step with 4-unit cells. Column 2, for example, gives x = 11,
            // covering 11 to 14.
            const int x = 1 + 5 * col;
            const int y = 1 + 5 * row;
            if (isCentre ? centre : edges) {
                FillPixels(p, x, y, 4, 4, palette::Blue);
            } else {
                p.save();
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(palette::Grey, 1.0));
                // The half-unit inset with a 3-wide rectangle puts a 1-unit pen on the same 4 by 4
                // pixels that a filled cell covers.
                p.drawRect(QRectF(x + 0.5, y + 0.5, 3, 3));
                p.restore();
            }
        }
    return c;
}

QImage PiecesAll(int scale) { return PieceGrid(true, true, scale); }
QImage PiecesEdge(int scale) { return PieceGrid(true, false, scale); }
QImage PiecesCenter(int scale) { return PieceGrid(false, true, scale); }

QImage Empty(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawEmptyTray(p);
    return c;
}

QImage Sort(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawSortArrow(p);
    DrawSortBar(p, 0, 3, palette::Blue);
    DrawSortBar(p, 1, 5, palette::Blue);
    DrawSortBar(p, 2, 8, palette::Blue);
    return c;
}

// Distinct shapes stepping down and right: circle, triangle, square.
QImage SortShape(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawSortArrow(p);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::Blue);
    // The shapes use the pen and brush set just above. The square is drawn with FillPixels so its
    // edges stay unblended.
    p.drawEllipse(QRectF(8.0, 0.5, 4.5, 4.5));
    p.drawPolygon(QPolygonF{{9.5, 10.0}, {12.0, 5.5}, {14.5, 10.0}});
    FillPixels(p, 12, 11, 4, 4, palette::Blue);
    return c;
}

QImage SortColour(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawSortArrow(p);
    // The bars are equal at length 7 and differ only in colour, while Sort uses lengths 3, 5 and
    // 8.
    DrawSortBar(p, 0, 7, palette::Red);
    DrawSortBar(p, 1, 7, palette::Amber);
    DrawSortBar(p, 2, 7, palette::Green);
    return c;
}

// A magnifying glass whose lens is clear from (3, 3) to (10, 10).
void DrawLens(QPainter& p) {
    // The handle is drawn first, so the filled lens covers its inner end.
    p.save();
    p.setPen(QPen(palette::Ink, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.0, 14.0));
    p.restore();
    QPainterPath lens;
    lens.addEllipse(QRectF(1.25, 1.25, 10.5, 10.5));
    FillOutlined(p, lens, QColor(0xEE, 0xF5, 0xFC), palette::Ink, 1.5);
}

QImage Zoom(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawLens(p);
    // A glint on the glass.
    p.setPen(QPen(palette::Blue, 1.0, Qt::SolidLine, Qt::RoundCap));
    // The arc runs 70 degrees from 100 degrees round to 170 degrees, putting the glint in the
    // lens's upper left.
    p.drawArc(QRectF(3.5, 3.5, 6, 6), 100 * 16, 70 * 16);
    return c;
}

QImage ZoomNone(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawLens(p);
    p.setPen(QPen(palette::Red, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 9.5), QPointF(9.5, 3.5));
    return c;
}

QImage ZoomTimes(char digit, int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    DrawLens(p);
    // The 3 by 5 character at (5, 4) covers x 5 to 7 and y 4 to 8, inside the lens's clear area. A
    // character missing from the pixel font draws nothing.
    DrawPixelChar(p, digit, 5, 4, palette::BlueDark);
    return c;
}

QImage ZoomTimes2(int scale) { return ZoomTimes('2', scale); }
QImage ZoomTimes4(int scale) { return ZoomTimes('4', scale); }

QPainterPath Star(QPointF centre, qreal outer, qreal inner, int points) {
    QPainterPath star;
    for (int i = 0; i < 2 * points; ++i) {
        // The loop makes 2 * points vertices on a pi / points step, starting straight up in y-down
        // coordinates. Even steps use the outer radius and odd steps the inner one. For points =
        // 4, the tips point up, right, down and left, and the inner corners lie on the diagonals.
        const qreal angle = std::numbers::pi * i / points - std::numbers::pi / 2;
        const qreal r = i % 2 == 0 ? outer : inner;
        const QPointF pt(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

// A magic wand: the test tool that solves the puzzle by itself.
QImage Special(int scale) {
    QImage c = NewCanvas(S, S, scale);
    Painter p(c);
    p.setPen(QPen(palette::Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The wand is drawn in two strokes, the ink handle and then a purple tip. The star is drawn
    // afterwards over the tip's end.
    p.drawLine(QPointF(2.0, 14.0), QPointF(8.0, 8.0));
    p.setPen(QPen(palette::Purple, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.0, 8.0), QPointF(9.5, 6.5));
    FillOutlined(p, Star(QPointF(11.5, 4.5), 4.2, 1.5, 4), palette::Amber, palette::AmberDark);
    FillPixels(p, 5, 2, 1, 1, palette::AmberDark);
    FillPixels(p, 14, 10, 1, 1, palette::AmberDark);
    return c;
}

// Each entry's name is the key its picture is filed under. The array size must equal the entry
// count, since any spare elements would be left empty.
constexpr std::array<PictureMaker, 23> Makers = {{
    {"PLAY", Play},
    {"OPEN", Open},
    {"SAVE", Save},
    {"EXIT", Exit},
    {"IMAGE", Image},
    {"COLOUR_SELECT", ColourSelect},
    {"INTERNET", Internet},
    {"ABOUT", About},
    {"HELP", Help},
    {"SPEAKER_ON", SpeakerOn},
    {"SPEAKER_OFF", SpeakerOff},
    {"PIECES_ALL", PiecesAll},
    {"PIECES_EDGE", PiecesEdge},
    {"PIECES_CENTER", PiecesCenter},
    {"EMPTY", Empty},
    {"SORT", Sort},
    {"SORT_SHAPE", SortShape},
    {"SORT_COLOUR", SortColour},
    {"ZOOM", Zoom},
    {"ZOOM_NONE", ZoomNone},
    {"ZOOM_TIMES_2", ZoomTimes2},
    {"ZOOM_TIMES_4", ZoomTimes4},
    {"SPECIAL", Special},
}};

} // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const PictureMaker> CommandImageMakers() { return Makers; }

} // namespace jigsaws::resgen
