/*
 * Provides the drawing toolkit that the picture makers build on: canvases carrying a device pixel
 * ratio, an antialiasing painter, outlined and pixel-aligned fills, jigsaw edge paths, a 3 by 5
 * pixel font, per-pixel colour maps for button states and dimming, strip assembly, and a blurred
 * drop shadow. Images pass between these helpers as premultiplied ARGB with their device pixel
 * ratio kept. That lets SideBySide and WithShadow recover the scale from the image itself through
 * ScaleOf.
 */
#include "Painting.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace jigsaws::resgen {

QImage NewCanvas(int width, int height, int scale) {
    // The device size is the logical size times scale, so a 24 by 24 canvas at scale 2 is 48 by 48
    // pixels. Painting still uses the 24-unit coordinates because of the ratio.
    QImage canvas(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(scale);
    // A new QImage's pixels are not initialised, so the fill gives every picture a transparent
    // start.
    canvas.fill(Qt::transparent);
    return canvas;
}

namespace {

// This turns the stored ratio back into the integer scale that NewCanvas was given.
int ScaleOf(const QImage& image) { return qRound(image.devicePixelRatio()); }

} // namespace

Painter::Painter(QImage& canvas) : QPainter(&canvas) {
    setRenderHint(QPainter::Antialiasing, true);
}

void FillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill,
                  const QColor& outline, qreal width) {
    // save and restore leave the caller's pen and brush as they were.
    p.save();
    p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void FillPixels(QPainter& p, int x, int y, int w, int h, const QColor& color) {
    p.save();
    // With antialiasing off, whole-unit rectangles cover whole pixels with no blended edges. At
    // scale 2, a 1 by 1 fill covers 2 by 2 device pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(x, y, w, h, color);
    p.restore();
}

namespace {

// The knob of a cut, as (along, outward) fractions of the cut's length: a
// narrow neck that widens into a round head about a third of the length high.
struct CutPoint {
    qreal along;
    qreal out;
};
// The 13 points form four cubic segments of three points each (control, control, end), followed by
// a straight run to the cut's far end at 1.0.
constexpr std::array<CutPoint, 13> KnobCurve = {{
    {0.42, 0.00}, {0.45, 0.06}, {0.41, 0.12}, // into the neck
    {0.35, 0.21}, {0.41, 0.30}, {0.50, 0.30}, // left half of the head
    {0.59, 0.30}, {0.65, 0.21}, {0.59, 0.12}, // right half of the head
    {0.55, 0.06}, {0.58, 0.00}, {0.64, 0.00}, // out of the neck
    {1.00, 0.00},
}};

void AppendCut(QPainterPath& path, QPointF p0, QPointF p1, Side side) {
    if (side == Side::Flat) {
        path.lineTo(p1);
        return;
    }
    const QPointF along = p1 - p0;
    // Left of the direction of travel in y-down coordinates.
    const QPointF left(along.y(), -along.x());
    // A tab bulges outward and a blank uses the mirrored knob inward.
    const qreal sign = side == Side::Tab ? 1.0 : -1.0;
    auto at = [&](const CutPoint& c) { return p0 + along * c.along + left * (c.out * sign); };
    // The straight run to 36 percent of the length is where the first cubic segment starts.
    path.lineTo(p0 + along * 0.36);
    constexpr std::size_t CubicPoints = KnobCurve.size() - 1;
    for (std::size_t i = 0; i < CubicPoints; i += 3)
        path.cubicTo(at(KnobCurve[i]), at(KnobCurve[i + 1]), at(KnobCurve[i + 2]));
    // The last point is (1.0, 0), so the path ends exactly at p1, ready for the next cut.
    path.lineTo(at(KnobCurve.back()));
}

} // namespace

QPainterPath JigsawCut(QPointF p0, QPointF p1, Side side) {
    QPainterPath path(p0);
    AppendCut(path, p0, p1, side);
    return path;
}

QPainterPath JigsawPiece(const QRectF& cell, const std::array<Side, 4>& sides) {
    const QPointF tl = cell.topLeft();
    const QPointF tr = cell.topRight();
    const QPointF br = cell.bottomRight();
    const QPointF bl = cell.bottomLeft();
    QPainterPath path(tl);
    // The sides are taken in clockwise order on screen (top, right, bottom, left), so each knob's
    // outward side faces away from the cell.
    AppendCut(path, tl, tr, sides[0]);
    AppendCut(path, tr, br, sides[1]);
    AppendCut(path, br, bl, sides[2]);
    AppendCut(path, bl, tl, sides[3]);
    path.closeSubpath();
    return path;
}

namespace {

// Three by five pixel cells, one text row per pixel row, '#' set.
struct PixelChar {
    char ch;
    std::array<std::string_view, 5> rows;
};
constexpr std::array<PixelChar, 11> PixelFont = {{
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}},
    {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "###"}},
    {'x', {"...", "#.#", ".#.", "#.#", "..."}},
}};

} // namespace

void DrawPixelChar(QPainter& p, char ch, int x, int y, const QColor& color) {
    const auto glyph = std::find_if(PixelFont.begin(), PixelFont.end(),
                                    [ch](const PixelChar& c) { return c.ch == ch; });
    // A character missing from the font draws nothing.
    if (glyph == PixelFont.end())
        return;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (glyph->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#')
                FillPixels(p, x + col, y + row, 1, 1, color);
}

namespace {

// Applies f to every pixel's (r, g, b, a), straight (not premultiplied) alpha.
template <typename F> QImage MapPixels(const QImage& image, F f) {
    // The colour maps need straight alpha, so the image is converted before and after. The ratio
    // is copied back so ScaleOf still reads the right scale.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] = f(qRed(c), qGreen(c), qBlue(c), qAlpha(c));
        }
    }
    out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

int Clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

double Luma(int r, int g, int b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

} // namespace

QImage InState(const QImage& normal, resources::GlyphState state) {
    using resources::GlyphState;
    switch (state) {
    case GlyphState::Normal:
        return normal;
    case GlyphState::Disabled:
        return MapPixels(normal, [](int r, int g, int b, int a) {
            // The colour is blended 45 percent luma with 55 percent of 190, and the alpha is cut
            // to 60 percent. Opaque white becomes grey 219 with alpha 153, and black becomes grey
            // 105.
            const int grey = Clamp255(0.45 * Luma(r, g, b) + 0.55 * 190);
            return qRgba(grey, grey, grey, Clamp255(a * 0.6));
        });
    case GlyphState::Pressed:
        return MapPixels(normal, [](int r, int g, int b, int a) {
            // Each channel is darkened by a fifth, so 200 becomes 160.
            return qRgba(Clamp255(r * 0.8), Clamp255(g * 0.8), Clamp255(b * 0.8), a);
        });
    case GlyphState::Down:
        return MapPixels(normal, [](int r, int g, int b, int a) {
            // Each channel moves a quarter of the way to white, so 100 becomes 139.
            auto lift = [](int v) { return Clamp255(v + (255 - v) * 0.25); };
            return qRgba(lift(r), lift(g), lift(b), a);
        });
    }
    // This is reached only for a value outside the four enumerators.
    return normal;
}

QImage Dimmed(const QImage& image) {
    return MapPixels(image, [](int r, int g, int b, int a) {
        // Each pixel becomes half its luma and half 215 with its alpha kept, so white becomes 235.
        const int grey = Clamp255(0.5 * Luma(r, g, b) + 0.5 * 215);
        return qRgba(grey, grey, grey, a);
    });
}

QImage SideBySide(const std::initializer_list<QImage>& frames) {
    // The first frame sets the scale and the frame size for all the others. Four 24 by 24 frames
    // at scale 2 make a 96 by 24 logical strip of 192 by 48 pixels.
    const int scale = ScaleOf(*frames.begin());
    const QSize frame = frames.begin()->size() / scale;
    QImage strip =
        NewCanvas(frame.width() * static_cast<int>(frames.size()), frame.height(), scale);
    QPainter p(&strip);
    int x = 0;
    for (const QImage& f : frames) {
        // x is in logical units, because both the strip and the frames carry the ratio.
        p.drawImage(x, 0, f);
        x += frame.width();
    }
    return strip;
}

namespace {

// One pass of a running-sum box blur along rows (or columns), radius r.
std::vector<double> BoxBlur(const std::vector<double>& in, int w, int h, int r, bool rows) {
    // Each output is the sum of its 2r + 1 neighbours along the line divided by that full count.
    // Positions past either end count as zero, so values fade toward the edges. With r = 2, that
    // is a sum of five divided by 5.
    std::vector<double> out(in.size(), 0.0);
    const int lines = rows ? h : w;
    const int len = rows ? w : h;
    auto index = [&](int line, int i) {
        // This maps (line, position) to the row-major index for either direction.
        return static_cast<std::size_t>(rows ? line * w + i : i * w + line);
    };
    for (int line = 0; line < lines; ++line)
        for (int i = 0; i < len; ++i) {
            double sum = 0.0;
            for (int k = -r; k <= r; ++k) {
                const int j = i + k;
                if (j >= 0 && j < len)
                    sum += in[index(line, j)];
            }
            out[index(line, i)] = sum / (2 * r + 1);
        }
    return out;
}

} // namespace

QImage WithShadow(const QImage& image, int logicalOffset, int logicalBlurRadius, int opacity) {
    const int scale = ScaleOf(image);
    // Offset and radius are given in logical pixels and converted to device pixels here. An offset
    // of 1 at scale 2 moves the shadow 2 pixels.
    const int offset = logicalOffset * scale;
    const int blurRadius = logicalBlurRadius * scale;
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    std::vector<double> alpha(static_cast<std::size_t>(w * h), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The shadow is the source alpha moved right and down by offset. The canvas keeps its
            // size, so shadow pushed past the right or bottom edge is lost.
            const int sx = x - offset;
            const int sy = y - offset;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                alpha[static_cast<std::size_t>(y * w + x)] = qAlpha(src.pixel(sx, sy));
        }
    // Two box passes each way come close to a Gaussian.
    for (int pass = 0; pass < 2; ++pass) {
        alpha = BoxBlur(alpha, w, h, blurRadius, true);
        alpha = BoxBlur(alpha, w, h, blurRadius, false);
    }
    QImage out = NewCanvas(w / scale, h / scale, scale);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Opacity is out of 255. A fully opaque source pixel with opacity 90 gives a shadow
            // alpha of 90.
            const int a = Clamp255(alpha[static_cast<std::size_t>(y * w + x)] * opacity / 255.0);
            // The canvas is premultiplied and setPixel stores the value as given, so the fixed
            // shadow colour is premultiplied first.
            out.setPixel(x, y, qPremultiply(qRgba(0x1E, 0x26, 0x30, a)));
        }
    QPainter p(&out);
    // The original picture is painted over its shadow.
    p.drawImage(0, 0, image);
    return out;
}

} // namespace jigsaws::resgen
