#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// The pictures that recur at several sizes (a menu image, a dialog button's
// glyph, a box window's button). Each draws into a 16 by 16 design square;
// the caller scales the painter for larger sizes.
namespace jigsaws::resgen {

enum class Direction { Left, Right };

// A round badge filling the design square.
void DrawBadge(QPainter& p, const QColor& fill, const QColor& outline);
// White signs for a badge.
void DrawPlaySign(QPainter& p);
void DrawCrossSign(QPainter& p);
void DrawCheckSign(QPainter& p);
void DrawArrowSign(QPainter& p, Direction towards);

// A landscape with a sun in the frame: the puzzle's picture.
void DrawLandscape(QPainter& p, const QRectF& frame, qreal sunRadius);
// A door with an arrow leaving through it.
void DrawExitDoor(QPainter& p);
// An open tray with an arrow taking its contents out.
void DrawEmptyTray(QPainter& p);
// The downward arrow on the left of every sorting picture.
void DrawSortArrow(QPainter& p);
// One of three rows (0 to 2) right of the sorting arrow, length 1 to 8 pixels.
void DrawSortBar(QPainter& p, int row, int length, const QColor& color);

} // namespace jigsaws::resgen
