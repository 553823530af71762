/*
 * Implements the motifs shared by the command pictures and button glyphs, each drawn in 16 by 16
 * design units. The badge signs use a paper-coloured round pen over a badge drawn first. The door
 * and tray arrows are stroked twice, wide in paper and then narrow in colour, to leave a halo.
 * None of these functions leaves the painter's pen, brush, clip or transform changed, because each
 * works inside save and restore or through FillOutlined and FillPixels.
 */
#include "Motifs.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include "Painting.h"
#include "Palette.h"

namespace jigsaws::resgen {

namespace {

QPen SignPen(qreal width) {
    return QPen(palette::Paper, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

void DrawBadge(QPainter& p, const QColor& fill, const QColor& outline) {
    QPainterPath circle;
    // The circle is inset by half a unit, so its outline stays within the 16 by 16 square.
    circle.addEllipse(QRectF(0.5, 0.5, 15, 15));
    FillOutlined(p, circle, fill, outline);
}

void DrawPlaySign(QPainter& p) {
    // Right of centre: a triangle's weight sits towards its base.
    const QPolygonF triangle{{6.0, 4.5}, {12.0, 8.0}, {6.0, 11.5}};
    p.save();
    // The thin pen with round joins softens the triangle's corners, and its colour matches the
    // fill.
    p.setPen(QPen(palette::Paper, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(palette::Paper);
    p.drawPolygon(triangle);
    p.restore();
}

void DrawCrossSign(QPainter& p) {
    p.save();
    p.setPen(SignPen(2.0));
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    p.restore();
}

void DrawCheckSign(QPainter& p) {
    p.save();
    p.setPen(SignPen(2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{4.5, 8.5}, {7.0, 11.0}, {11.5, 5.5}});
    p.restore();
}

void DrawArrowSign(QPainter& p, Direction towards) {
    p.save();
    if (towards == Direction::Left) {
        // Mirror about the badge's centre.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(SignPen(2.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(4.5, 8.0), QPointF(11.0, 8.0));
    p.drawPolyline(QPolygonF{{8.0, 4.5}, {11.5, 8.0}, {8.0, 11.5}});
    p.restore();
}

void DrawExitDoor(QPainter& p) {
    QPainterPath door;
    door.addRect(QRectF(2.5, 1.5, 7, 13));
    FillOutlined(p, door, palette::Cardboard, palette::CardboardDark);
    FillPixels(p, 7, 8, 1, 1, palette::CardboardDark);
    // The arrow gets a light halo where it crosses the door's edge.
    const QPolygonF head{{10.5, 5.0}, {13.5, 8.0}, {10.5, 11.0}};
    p.save();
    p.setBrush(Qt::NoBrush);
    // The same line and head are stroked twice, a 4-wide paper stroke under a 2-wide red one. This
    // leaves a 1-unit light rim on each side where the arrow crosses the door.
    for (const auto& [color, width] : {std::pair{palette::Paper, 4.0}, {palette::Red, 2.0}}) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(6.0, 8.0), QPointF(13.0, 8.0));
        p.drawPolyline(head);
    }
    p.restore();
}

void DrawEmptyTray(QPainter& p) {
    QPainterPath tray;
    tray.addRect(QRectF(1.5, 10.5, 13, 4));
    FillOutlined(p, tray, palette::Cardboard, palette::CardboardDark);
    // This lines the tray's top row with the lighter inside colour.
    FillPixels(p, 2, 11, 12, 1, palette::CardboardInside);
    p.save();
    p.setBrush(Qt::NoBrush);
    // The arrow uses the same two-pass halo, here so it stands clear of the tray's edge.
    for (const auto& [color, width] : {std::pair{palette::Paper, 4.0}, {palette::Blue, 2.0}}) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8.0, 11.0), QPointF(8.0, 2.5));
        p.drawPolyline(QPolygonF{{4.5, 6.0}, {8.0, 2.5}, {11.5, 6.0}});
    }
    p.restore();
}

void DrawSortArrow(QPainter& p) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::Ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 13.5));
    p.drawPolyline(QPolygonF{{1.0, 11.0}, {3.5, 13.5}, {6.0, 11.0}});
    p.restore();
}

void DrawSortBar(QPainter& p, int row, int length, const QColor& color) {
    // Row r covers y from 2 + 5r to 4 + 5r, and every bar starts at x = 8. Row 2 with length 8
    // therefore fills x 8 to 15 and y 12 to 14.
    FillPixels(p, 8, 2 + 5 * row, length, 3, color);
}

// A landscape in a frame: the picture of the puzzle.
void DrawLandscape(QPainter& p, const QRectF& frame, qreal sunRadius) {
    p.fillRect(frame, palette::BlueLight);
    p.save();
    // The half-unit inset keeps the sun and hills inside the frame line stroked at the end.
    p.setClipRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    QPainterPath sun;
    // The sun's centre is 30 percent of the width in from the right and 32 percent down. For the
    // frame (1.5, 3.5, 21, 17), that gives (16.2, 8.94).
    const QPointF sunCentre(frame.right() - frame.width() * 0.3,
                            frame.top() + frame.height() * 0.32);
    sun.addEllipse(sunCentre, sunRadius, sunRadius);
    p.fillPath(sun, palette::Amber);
    const qreal l = frame.left();
    const qreal w = frame.width();
    const qreal b = frame.bottom();
    const qreal h = frame.height();
    QPainterPath far;
    far.moveTo(l, b);
    far.lineTo(l + w * 0.30, b - h * 0.62);
    far.lineTo(l + w * 0.62, b);
    far.closeSubpath();
    p.fillPath(far, palette::GreenDark);
    // The near hill is filled after the far one, so it overlaps it.
    QPainterPath near;
    near.moveTo(l + w * 0.25, b);
    near.lineTo(l + w * 0.62, b - h * 0.42);
    near.lineTo(l + w, b - h * 0.05);
    near.lineTo(l + w, b);
    near.closeSubpath();
    p.fillPath(near, palette::Green);
    p.restore();
    // The frame is stroked last, over the clipped fills, with a 1-unit pen centred on the
    // rectangle's edge.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::InkSoft, 1.0));
    p.drawRect(frame);
    p.restore();
}

} // namespace jigsaws::resgen
