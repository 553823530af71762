#include "Hand.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <array>

#include "Palette.h"

namespace jigsaws::resgen {

namespace {

// The hand is designed at twice its natural size with the fingertip at
// (10, 2): the magnifier draws the two-times image 10 pixels left of and 2
// above the magnified pointer, the four-times one 20 and 4, and the cursors'
// hotspot is (5, 1).
QPainterPath RoundedRect(qreal left, qreal top, qreal right, qreal bottom, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), radius, radius);
    return path;
}

QPainterPath HandSilhouette() {
    QPainterPath hand = RoundedRect(6, 2, 14, 27, 4);     // index finger
    hand = hand.united(RoundedRect(14, 14, 20.5, 30, 3.25)); // middle finger, curled
    hand = hand.united(RoundedRect(20.5, 16, 26.5, 31, 3));  // ring finger
    hand = hand.united(RoundedRect(26.5, 19, 32, 31, 2.75)); // little finger
    hand = hand.united(RoundedRect(6, 23, 32, 39, 5));       // palm
    // The thumb leans up and out to the left from the palm.
    QPainterPath thumb = RoundedRect(-1, -3.5, 11, 3.5, 3.5);
    hand = hand.united(QTransform().translate(9, 33).rotate(-131).map(thumb));
    return hand.simplified();
}

QPainterPath Cuff() {
    QPainterPath cuff;
    cuff.addRect(QRectF(9, 38, 21, 6));
    return cuff;
}

// The hand at the given scale of the design, outlines in device pixels.
void DrawHand(QPainter& p, qreal scale, qreal outlineWidth) {
    const QTransform t = QTransform::fromScale(scale, scale);
    FillOutlined(p, t.map(Cuff()), palette::Blue, palette::Ink, outlineWidth);
    FillOutlined(p, t.map(HandSilhouette()), palette::Paper, palette::Ink, outlineWidth);
    // Creases between the curled fingers, only where there is room for them.
    if (scale < 1.0)
        return;
    p.save();
    p.setPen(QPen(palette::GreyLight, outlineWidth * 0.8, Qt::SolidLine, Qt::RoundCap));
    for (const auto& [x, top, bottom] : std::array<std::array<qreal, 3>, 3>{
             {{14, 19.5, 24}, {20.5, 21.5, 26}, {26.5, 24, 27.5}}})
        p.drawLine(t.map(QPointF(x, top)), t.map(QPointF(x, bottom)));
    p.restore();
}

QImage HandX2(int scale) {
    QImage c = NewCanvas(36, 46, scale);
    {
        Painter p(c);
        DrawHand(p, 1.0, 1.5);
    }
    return WithShadow(c, 2, 2, 90);
}

QImage HandX4(int scale) {
    QImage c = NewCanvas(70, 90, scale);
    {
        Painter p(c);
        DrawHand(p, 2.0, 2.5);
    }
    return WithShadow(c, 3, 3, 90);
}

QImage CursorCanvas(std::string_view name, int scale) {
    const resources::CursorSpec spec = resources::FindCursor(name).value();
    return NewCanvas(spec.width, spec.height, scale);
}

QImage NormalCursor(int scale) {
    QImage c = CursorCanvas(resources::CursorNormal, scale);
    {
        Painter p(c);
        DrawHand(p, 0.5, 1.0);
    }
    return WithShadow(c, 1, 1, 70);
}

// The hand holding a piece: groups are being carried.
QImage CarryPieceCursor(int scale) {
    QImage c = CursorCanvas(resources::CursorCarryPiece, scale);
    {
        Painter p(c);
        DrawHand(p, 0.5, 1.0);
        FillOutlined(p,
                     JigsawPiece(QRectF(15.5, 15.5, 10, 10),
                                 {Side::Tab, Side::Tab, Side::Blank, Side::Blank}),
                     palette::Amber, palette::AmberDark);
    }
    return WithShadow(c, 1, 1, 70);
}

constexpr std::array<PictureMaker, 2> Hands = {{
    {"HAND_X2", HandX2},
    {"HAND_X4", HandX4},
}};

constexpr std::array<PictureMaker, 2> CursorPictures = {{
    {resources::CursorNormal, NormalCursor},
    {resources::CursorCarryPiece, CarryPieceCursor},
}};

} // namespace

std::span<const PictureMaker> HandImageMakers() { return Hands; }
std::span<const PictureMaker> CursorMakers() { return CursorPictures; }

} // namespace jigsaws::resgen
