#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <array>
#include <string_view>

#include "resources/ResourceCatalog.h"

// Drawing helpers shared by every picture of the generator.
namespace jigsaws::resgen {

// A named picture and the function that draws it for screens of a scale (one
// of resources::BitmapScales): the same design, the canvas that many times
// finer.
struct PictureMaker {
    std::string_view name;
    QImage (*draw)(int scale);
};

// A transparent picture to draw on, width by height logical pixels at the
// scale: its device pixel ratio makes every painter on it draw at the scale,
// so designs keep their logical coordinates.
QImage NewCanvas(int width, int height, int scale = 1);

// A painter on the canvas with antialiasing on. Coordinates are pixel edges:
// a one-pixel line runs through x.5 to land on whole pixels.
class Painter : public QPainter {
public:
    explicit Painter(QImage& canvas);
};

// Fills the path and outlines it with a pen of the given width.
void FillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill,
                  const QColor& outline, qreal width = 1.0);

// Fills whole pixels without antialiasing, for the crisp parts of small glyphs.
void FillPixels(QPainter& p, int x, int y, int w, int h, const QColor& color);

// How a side of a jigsaw piece is cut: a tab sticks out, a blank goes in.
enum class Side { Flat, Tab, Blank };

// One piece over the square cell, sides in the order top, right, bottom, left.
QPainterPath JigsawPiece(const QRectF& cell, const std::array<Side, 4>& sides);

// The cut line from p0 to p1 with its knob on the left of the direction of
// travel (up, for a line running left to right); a blank puts it on the right.
QPainterPath JigsawCut(QPointF p0, QPointF p1, Side side);

// A digit or letter of a three by five pixel font ("0" to "9", "x"), its top
// left corner at (x, y), one pixel per cell.
void DrawPixelChar(QPainter& p, char ch, int x, int y, const QColor& color);

// The picture as a button in another state: greyed and faded when disabled,
// darker when pressed, lighter when held down.
QImage InState(const QImage& normal, resources::GlyphState state);

// The greyed, faded form of a glyph whose subject is present but inactive.
// Coverage stays as it was, so the glyph keeps its outline on any face.
QImage Dimmed(const QImage& image);

// The pictures side by side, all of the first one's size and scale, left to
// right.
QImage SideBySide(const std::initializer_list<QImage>& frames);

// A soft shadow of the picture's opaque parts, offset down and right; offset
// and blur in logical pixels.
QImage WithShadow(const QImage& image, int offset, int blurRadius, int opacity);

} // namespace jigsaws::resgen
