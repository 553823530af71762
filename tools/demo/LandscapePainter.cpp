/*
 * Paints a fixed summer landscape into a new RGB32 image of any size. PaintLandscape wraps the
 * image in a TLandscape, whose Paint draws the scene parts back to front, so each later part
 * covers what came before. Positions and most sizes are fractions of the width and height, passed
 * through X and Y, so the same scene stretches to any size. All randomness comes from one
 * generator with a fixed seed, shared by every part in call order. The same calls therefore give
 * the same picture, but inserting or removing a single draw shifts everything painted after it.
 */
#include "tools/demo/LandscapePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <random>
#include <vector>

namespace jigsaws::demo {

namespace {

// Holds a painter on the caller's image for as long as the object lives. The painter ends only
// when the object is destroyed, so the image is complete only after that.
class TLandscape {
public:
    // Members initialise in declaration order (FImage, FPainter, W, H), which this list follows.
    // Antialiasing applies to every shape drawn afterwards.
    TLandscape(QImage& image) : FImage(image), FPainter(&image), W(image.width()), H(image.height()) {
        FPainter.setRenderHint(QPainter::Antialiasing);
    }

    // The order is depth. Sky fills the whole image first. The mountains, ending at 62% of the
    // height, hide the rainbow's feet. The lake, starting at 58%, covers the mountains' foot, and
    // the hills cover the lake's lower edge. The meadow comes last and may paint over the bases of
    // the lower trees. Reordering these calls changes both the overlaps and which random draws
    // each part receives.
    void Paint() {
        Sky();
        Sun();
        Rainbow();
        Clouds();
        Mountains();
        Lake();
        Hills();
        Village();
        Trees();
        Balloons();
        Birds();
        Meadow();
    }

private:
    // Both helpers consume draws from FRandom. Pick returns 0 to count - 1 and needs a count of at
    // least 1; for example, Pick(60) adds 0..59 to a red channel.
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(FRandom); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(FRandom); }
    // Converts fractions to pixels. For a 1000 by 750 image, X(0.8) is 800 and Y(0.17) is 127.5.
    // Circles use X for both radii, so they stay round whatever the aspect ratio.
    double X(double fraction) const { return fraction * W; }
    double Y(double fraction) const { return fraction * H; }

    // Returns one of twelve colours and consumes exactly one draw.
    QColor Bright() {
        static const QColor palette[] = {QColor(230, 57, 70),  QColor(255, 183, 3),  QColor(42, 157, 143),
                                         QColor(69, 123, 157), QColor(244, 162, 97), QColor(131, 56, 236),
                                         QColor(255, 0, 110),  QColor(58, 134, 255), QColor(251, 86, 7),
                                         QColor(6, 214, 160),  QColor(255, 209, 102), QColor(17, 138, 178)};
        return palette[Pick(static_cast<int>(std::size(palette)))];
    }

    // The gradient spans only the top 55%. fillRect still covers the whole image, and below 55%
    // the last colour continues under Qt's default pad spread.
    void Sky() {
        QLinearGradient sky(0, 0, 0, Y(0.55));
        sky.setColorAt(0.0, QColor(28, 92, 184));
        sky.setColorAt(0.55, QColor(110, 180, 235));
        sky.setColorAt(1.0, QColor(255, 214, 170));
        FPainter.fillRect(FImage.rect(), sky);
    }

    // The glow fades to fully transparent at its rim. The sixteen rays, at pi / 8 steps, start
    // just outside the X(0.045) disc; at width 1000 they run from 55 to 85 pixels from the centre.
    void Sun() {
        const QPointF centre(X(0.80), Y(0.17));
        QRadialGradient glow(centre, X(0.14));
        glow.setColorAt(0.0, QColor(255, 255, 220, 255));
        glow.setColorAt(0.35, QColor(255, 236, 120, 230));
        glow.setColorAt(1.0, QColor(255, 200, 80, 0));
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(glow);
        FPainter.drawEllipse(centre, X(0.14), X(0.14));
        FPainter.setBrush(QColor(255, 242, 150));
        FPainter.drawEllipse(centre, X(0.045), X(0.045));
        FPainter.setPen(QPen(QColor(255, 230, 120, 160), 3));
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            FPainter.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * X(0.055),
                              centre + QPointF(std::cos(a), std::sin(a)) * X(0.085));
        }
    }

    // drawArc takes angles in sixteenths of a degree, so 180 * 16 draws only the upper half
    // circle. Each band's radius drops by exactly the pen width, so the flat-capped bands touch
    // without gaps. At width 1000 the radii run from 360 down to 288 in steps of 12.
    void Rainbow() {
        static const QColor bands[] = {QColor(255, 0, 0), QColor(255, 127, 0), QColor(255, 255, 0), QColor(0, 200, 0),
                                       QColor(0, 90, 255), QColor(75, 0, 130), QColor(148, 0, 211)};
        FPainter.setBrush(Qt::NoBrush);
        const QPointF centre(X(0.30), Y(0.62));
        double radius = X(0.36);
        for (const QColor& band : bands) {
            QColor c = band;
            c.setAlpha(95);
            FPainter.setPen(QPen(c, X(0.012), Qt::SolidLine, Qt::FlatCap));
            FPainter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, 180 * 16);
            radius -= X(0.012);
        }
    }

    // Nine puffs are scattered around the given point. Each puff draws a grey ellipse slightly
    // lower first, then a white one over it. A later puff's grey can therefore fall across earlier
    // white puffs, giving the cloud its inner shading.
    void Cloud(QPointF at, double size) {
        FPainter.setPen(Qt::NoPen);
        for (int i = 0; i < 9; ++i) {
            const QPointF p = at + QPointF(Uniform(-1.6, 1.6) * size, Uniform(-0.45, 0.35) * size);
            const double r = size * Uniform(0.45, 0.85);
            FPainter.setBrush(QColor(210, 220, 235));
            FPainter.drawEllipse(p + QPointF(0, r * 0.18), r, r * 0.75);
            FPainter.setBrush(QColor(255, 255, 255, 235));
            FPainter.drawEllipse(p, r, r * 0.72);
        }
    }

    void Clouds() {
        Cloud({X(0.13), Y(0.12)}, X(0.04));
        Cloud({X(0.45), Y(0.08)}, X(0.035));
        Cloud({X(0.62), Y(0.25)}, X(0.03));
        Cloud({X(0.93), Y(0.33)}, X(0.025));
    }

    // A ridge line by midpoint displacement across the whole width.
    QPainterPath Ridge(double baseY, double roughness, double bottom) {
        // Midpoint displacement. heights[0] and heights[128] stay at baseY. Each pass sets the
        // points halfway between points already set: 64 first, then 32 and 96, down to every odd
        // index. Each pass adds noise whose spread shrinks by 0.55. Y grows downward, so smaller
        // heights are higher peaks.
        std::vector<double> heights(129, baseY);
        double spread = roughness;
        for (int step = 64; step >= 1; step /= 2) {
            for (int i = step; i < 128; i += 2 * step)
                heights[static_cast<std::size_t>(i)] =
                    (heights[static_cast<std::size_t>(i - step)] + heights[static_cast<std::size_t>(i + step)]) / 2 +
                    Uniform(-spread, spread);
            spread *= 0.55;
        }
        // The path starts and ends at the bottom edge and closes along it, so filling it paints
        // everything under the ridge line.
        QPainterPath path(QPointF(0, bottom));
        for (int i = 0; i <= 128; ++i)
            path.lineTo(X(i / 128.0), heights[static_cast<std::size_t>(i)]);
        path.lineTo(W, bottom);
        path.closeSubpath();
        return path;
    }

    void Mountains() {
        struct Layer {
            double BaseY, Roughness;
            QColor Top, Bottom;
            bool Snow;
        };
        // Three ranges, from far to near, each lower and smoother than the one before; only the
        // near green range has no snow. At height 750 the far ridge has a base of 270 and a
        // roughness of 120.
        const Layer layers[] = {{Y(0.36), Y(0.16), QColor(120, 110, 170), QColor(160, 150, 200), true},
                                {Y(0.44), Y(0.12), QColor(70, 110, 150), QColor(110, 150, 170), true},
                                {Y(0.50), Y(0.07), QColor(60, 130, 90), QColor(90, 160, 100), false}};
        for (const Layer& layer : layers) {
            const QPainterPath ridge = Ridge(layer.BaseY, layer.Roughness, Y(0.62));
            // The fill runs from Roughness above the base line down to the shared bottom at 62%.
            QLinearGradient fill(0, layer.BaseY - layer.Roughness, 0, Y(0.62));
            fill.setColorAt(0, layer.Top);
            fill.setColorAt(1, layer.Bottom);
            FPainter.setPen(Qt::NoPen);
            FPainter.setBrush(fill);
            FPainter.drawPath(ridge);
            // save and restore keep this ridge's clip path from limiting the later layers and
            // every scene part after Mountains.
            FPainter.save();
            FPainter.setClipPath(ridge);
            // Rock ledges, so the slopes are not one flat colour.
            for (int i = 0; i < 40; ++i) {
                // Ledge lengths of 10 to 25 pixels are absolute and do not scale with the picture.
                const QPointF p(Uniform(0, W), Uniform(layer.BaseY - layer.Roughness, Y(0.6)));
                FPainter.setPen(QPen(i % 2 == 0 ? layer.Top.darker(120) : layer.Bottom.lighter(112), 3,
                                     Qt::SolidLine, Qt::RoundCap));
                FPainter.drawLine(p, p + QPointF(Uniform(10, 25), Uniform(2, 6)));
            }
            // Snow is the strip between the ridge line and a copy of the ridge shifted down by 16%
            // of the roughness, kept only above BaseY minus 15% of the roughness. For a base of
            // 270 and a roughness of 120, the strip is 19.2 pixels thick and only reaches parts
            // above y 252.
            if (layer.Snow) {
                // Snow: a band under the ridge line, only high up.
                QPainterPath snow = ridge.subtracted(ridge.translated(0, layer.Roughness * 0.16));
                QPainterPath high;
                high.addRect(QRectF(0, 0, W, layer.BaseY - layer.Roughness * 0.15));
                FPainter.setPen(Qt::NoPen);
                FPainter.setBrush(QColor(250, 250, 255));
                FPainter.drawPath(snow.intersected(high));
            }
            FPainter.restore();
        }
    }

    void Lake() {
        // The water is a full-width band from 58% to 70% of the height.
        const QRectF water(0, Y(0.58), W, Y(0.12));
        QLinearGradient fill(0, water.top(), 0, water.bottom());
        fill.setColorAt(0, QColor(90, 170, 220));
        fill.setColorAt(1, QColor(20, 90, 160));
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(fill);
        FPainter.drawRect(water);
        // Glints of the sun on the water.
        for (int i = 0; i < 90; ++i) {
            const double y = Uniform(water.top() + 3, water.bottom() - 3);
            const double x = Uniform(0, W);
            // Truncating Uniform(60, 200) gives glint alphas from 60 to 199.
            FPainter.setPen(QPen(QColor(255, 255, 255, static_cast<int>(Uniform(60, 200))), 1.5));
            FPainter.drawLine(QPointF(x, y), QPointF(x + Uniform(8, 30), y));
        }
        // Four boats, spaced 22% apart starting at 15%. Each is jittered by up to 4% sideways and
        // from -3% to +4% vertically.
        for (int i = 0; i < 4; ++i)
            Sailboat({X(0.15 + 0.22 * i + Uniform(-0.04, 0.04)), Y(0.64 + Uniform(-0.03, 0.04))}, X(0.022));
    }

    // The hull is a trapezoid hanging below the given point. A coloured sail sits right of the
    // mast, a smaller white sail sits left of it, and the mast rises 1.9 size above the point.
    void Sailboat(QPointF at, double size) {
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(QColor(120, 70, 30));
        QPolygonF hull{{at.x() - size, at.y()}, {at.x() + size, at.y()}, {at.x() + size * 0.7, at.y() + size * 0.35},
                       {at.x() - size * 0.7, at.y() + size * 0.35}};
        FPainter.drawPolygon(hull);
        FPainter.setBrush(Bright());
        FPainter.drawPolygon(QPolygonF{{at.x(), at.y() - size * 1.8}, {at.x(), at.y() - size * 0.1},
                                       {at.x() + size * 0.9, at.y() - size * 0.1}});
        FPainter.setBrush(QColor(255, 255, 255));
        FPainter.drawPolygon(QPolygonF{{at.x() - size * 0.1, at.y() - size * 1.5}, {at.x() - size * 0.1, at.y() - size * 0.1},
                                       {at.x() - size * 0.8, at.y() - size * 0.1}});
        FPainter.setPen(QPen(QColor(60, 40, 20), 1.5));
        FPainter.drawLine(at + QPointF(0, -size * 1.9), at);
    }

    void Hills() {
        // Base at 72% with 5% roughness, closed along the bottom edge, so the hills fill
        // everything below their ridge.
        QPainterPath hills = Ridge(Y(0.72), Y(0.05), H);
        QLinearGradient fill(0, Y(0.66), 0, H);
        fill.setColorAt(0, QColor(120, 200, 80));
        fill.setColorAt(1, QColor(40, 140, 50));
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(fill);
        FPainter.drawPath(hills);
        // Striped fields on the far bank.
        static const QColor fields[] = {QColor(240, 210, 80), QColor(190, 220, 90), QColor(160, 120, 200),
                                        QColor(230, 150, 60), QColor(100, 180, 90)};
        // Eight fields, from 5% to 89% of the width, cycling through five colours. Each field is a
        // slightly skewed quadrilateral with four furrows 0.9% of the height apart. The pen
        // returns to NoPen so the next field gets no outline.
        for (int i = 0; i < 8; ++i) {
            const double x = X(0.05 + i * 0.12);
            const QColor c = fields[i % 5];
            FPainter.setBrush(c);
            FPainter.drawPolygon(QPolygonF{{x, Y(0.76)}, {x + X(0.1), Y(0.755)}, {x + X(0.11), Y(0.8)}, {x - X(0.01), Y(0.805)}});
            FPainter.setPen(QPen(c.darker(130), 1));
            for (int row = 1; row < 5; ++row)
                FPainter.drawLine(QPointF(x, Y(0.76) + row * Y(0.009)), QPointF(x + X(0.1), Y(0.757) + row * Y(0.009)));
            FPainter.setPen(Qt::NoPen);
        }
    }

    // The wall is 1.3 size wide. The roof overhangs by 0.15 size on each side and peaks 0.7 size
    // above the wall. The roof's red ranges over 170..229 and its green over 40..79. The door, two
    // lit windows and the chimney follow.
    void House(QPointF base, double size) {
        const QColor wall = Bright().lighter(140);
        FPainter.setPen(QPen(QColor(60, 40, 30), 1));
        FPainter.setBrush(wall);
        FPainter.drawRect(QRectF(base.x(), base.y() - size, size * 1.3, size));
        FPainter.setBrush(QColor(170 + Pick(60), 40 + Pick(40), 30));
        FPainter.drawPolygon(QPolygonF{{base.x() - size * 0.15, base.y() - size}, {base.x() + size * 0.65, base.y() - size * 1.7},
                                       {base.x() + size * 1.45, base.y() - size}});
        FPainter.setBrush(QColor(90, 60, 40));
        FPainter.drawRect(QRectF(base.x() + size * 0.5, base.y() - size * 0.5, size * 0.3, size * 0.5));
        FPainter.setBrush(QColor(255, 240, 150));
        FPainter.drawRect(QRectF(base.x() + size * 0.12, base.y() - size * 0.78, size * 0.25, size * 0.22));
        FPainter.drawRect(QRectF(base.x() + size * 0.93, base.y() - size * 0.78, size * 0.25, size * 0.22));
        FPainter.setBrush(QColor(120, 90, 80));
        FPainter.drawRect(QRectF(base.x() + size * 0.95, base.y() - size * 1.55, size * 0.16, size * 0.35));
    }

    void Village() {
        // Nine houses from 52% to 92% of the width, each jittered by up to 1% sideways and shifted
        // 0% to 2% lower.
        for (int i = 0; i < 9; ++i)
            House({X(0.52 + i * 0.05 + Uniform(-0.01, 0.01)), Y(0.745 + Uniform(0.0, 0.02))}, X(0.026));
        // A church with a spire.
        const QPointF c(X(0.47), Y(0.75));
        // The tower, spire and clock are all sized through X, so the church keeps its proportions
        // whatever the height.
        FPainter.setPen(QPen(QColor(50, 50, 50), 1));
        FPainter.setBrush(QColor(235, 230, 215));
        FPainter.drawRect(QRectF(c.x(), c.y() - X(0.06), X(0.025), X(0.06)));
        FPainter.setBrush(QColor(60, 90, 140));
        FPainter.drawPolygon(QPolygonF{{c.x() - X(0.004), c.y() - X(0.06)}, {c.x() + X(0.0125), c.y() - X(0.11)},
                                       {c.x() + X(0.029), c.y() - X(0.06)}});
        FPainter.setBrush(QColor(255, 215, 0));
        FPainter.drawEllipse(QPointF(c.x() + X(0.0125), c.y() - X(0.045)), X(0.006), X(0.006));
        // A windmill on the left bank.
        const QPointF m(X(0.08), Y(0.74));
        FPainter.setBrush(QColor(200, 180, 150));
        FPainter.drawPolygon(QPolygonF{{m.x() - X(0.015), m.y()}, {m.x() + X(0.015), m.y()}, {m.x() + X(0.008), m.y() - X(0.07)},
                                       {m.x() - X(0.008), m.y() - X(0.07)}});
        FPainter.setBrush(QColor(250, 250, 245));
        const QPointF hub = m + QPointF(0, -X(0.065));
        // Each sail is rotated about the hub by 20 + 90i degrees. save and restore stop these
        // transforms from adding up across sails or reaching later drawing.
        for (int i = 0; i < 4; ++i) {
            FPainter.save();
            FPainter.translate(hub);
            FPainter.rotate(20 + i * 90);
            FPainter.drawRect(QRectF(X(0.004), -X(0.006), X(0.05), X(0.012)));
            FPainter.restore();
        }
    }

    // Three tiers, each 0.35 size higher, 0.1 size narrower on each side and a little lighter,
    // with the green jittered by Pick(30).
    void Pine(QPointF base, double size) {
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(QColor(100, 60, 30));
        FPainter.drawRect(QRectF(base.x() - size * 0.08, base.y() - size * 0.3, size * 0.16, size * 0.3));
        for (int tier = 0; tier < 3; ++tier) {
            FPainter.setBrush(QColor(20 + tier * 15, 100 + tier * 20 + Pick(30), 50 + tier * 10));
            const double y = base.y() - size * (0.25 + tier * 0.35);
            const double half = size * (0.45 - tier * 0.1);
            FPainter.drawPolygon(QPolygonF{{base.x() - half, y}, {base.x() + half, y}, {base.x(), y - size * 0.55}});
        }
    }

    // The leaf colour is picked once per tree, and the six blobs alternate between it and a
    // lighter shade. All five fruits of one tree share a single colour.
    void RoundTree(QPointF base, double size) {
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(QColor(110, 70, 40));
        FPainter.drawRect(QRectF(base.x() - size * 0.08, base.y() - size * 0.5, size * 0.16, size * 0.5));
        const QColor leaves(40 + Pick(60), 140 + Pick(60), 40 + Pick(40));
        for (int i = 0; i < 6; ++i) {
            FPainter.setBrush(i % 2 == 0 ? leaves : leaves.lighter(120));
            FPainter.drawEllipse(base + QPointF(Uniform(-0.3, 0.3) * size, -size * Uniform(0.65, 1.05)), size * 0.35, size * 0.3);
        }
        // Fruit.
        FPainter.setBrush(Pick(2) == 0 ? QColor(220, 30, 40) : QColor(255, 160, 0));
        for (int i = 0; i < 5; ++i)
            FPainter.drawEllipse(base + QPointF(Uniform(-0.4, 0.4) * size, -size * Uniform(0.55, 1.1)), size * 0.05, size * 0.05);
    }

    void Trees() {
        // Pines stand on the left bank, from 0% to 42% of the width and 74% to 78% of the height.
        // Round trees stand to the right and lower, from 55% to 100% and 80% to 86%.
        for (int i = 0; i < 14; ++i)
            Pine({X(Uniform(0.0, 0.42)), Y(Uniform(0.74, 0.78))}, X(Uniform(0.04, 0.07)));
        for (int i = 0; i < 7; ++i)
            RoundTree({X(Uniform(0.55, 1.0)), Y(Uniform(0.80, 0.86))}, X(Uniform(0.05, 0.08)));
    }

    void Balloon(QPointF at, double size) {
        const QColor a = Bright();
        const QColor b = Bright();
        // The envelope is 2 size wide and 2.3 size tall. Each slice is bounded by arcs of two
        // rectangles one third of size wide, stepping by size / 3. For size 30, stripe 0 uses left
        // to left + 10 and left + 10 to left + 20. Each slice is then intersected with the full
        // envelope ellipse.
        const QRectF envelope(at.x() - size, at.y() - size * 1.2, 2 * size, 2.3 * size);
        FPainter.setPen(QPen(QColor(60, 60, 60), 1));
        for (int stripe = 0; stripe < 6; ++stripe) {
            FPainter.setBrush(stripe % 2 == 0 ? a : b);
            QPainterPath slice;
            slice.moveTo(at.x(), envelope.top());
            slice.arcTo(envelope.adjusted(stripe * size / 3, 0, -(5 - stripe) * size / 3, 0), 90, 180);
            slice.arcTo(envelope.adjusted((stripe + 1) * size / 3, 0, -(4 - stripe) * size / 3, 0), 270, -180);
            FPainter.drawPath(slice.intersected([&] {
                QPainterPath e;
                e.addEllipse(envelope);
                return e;
            }()));
        }
        // Two ropes lead down to a basket that hangs 1.5 size below the given point.
        FPainter.drawLine(QPointF(at.x() - size * 0.5, envelope.bottom() - size * 0.2), QPointF(at.x() - size * 0.2, at.y() + size * 1.5));
        FPainter.drawLine(QPointF(at.x() + size * 0.5, envelope.bottom() - size * 0.2), QPointF(at.x() + size * 0.2, at.y() + size * 1.5));
        FPainter.setBrush(QColor(150, 100, 50));
        FPainter.drawRect(QRectF(at.x() - size * 0.25, at.y() + size * 1.5, size * 0.5, size * 0.35));
    }

    void Balloons() {
        Balloon({X(0.22), Y(0.24)}, X(0.035));
        Balloon({X(0.58), Y(0.14)}, X(0.028));
        Balloon({X(0.68), Y(0.36)}, X(0.02));
        Balloon({X(0.38), Y(0.36)}, X(0.016));
    }

    void Birds() {
        FPainter.setPen(QPen(QColor(40, 40, 60), 2));
        FPainter.setBrush(Qt::NoBrush);
        // Twelve birds, each drawn as two quadratic curves meeting at p, with wing tips s to each
        // side and 0.4 s above p.
        for (int i = 0; i < 12; ++i) {
            const QPointF p(X(Uniform(0.3, 0.75)), Y(Uniform(0.05, 0.3)));
            const double s = X(Uniform(0.006, 0.012));
            QPainterPath v(p + QPointF(-s, -s * 0.4));
            v.quadTo(p + QPointF(-s * 0.5, -s * 0.7), p);
            v.quadTo(p + QPointF(s * 0.5, -s * 0.7), p + QPointF(s, -s * 0.4));
            FPainter.drawPath(v);
        }
    }

    // Five petals at 72-degree steps, each 0.6 size out from the centre, drawn under a yellow
    // heart.
    void Flower(QPointF at, double size) {
        const QColor petal = Bright();
        FPainter.setPen(QPen(QColor(40, 120, 40), 1.2));
        FPainter.drawLine(at, at + QPointF(0, size * 2.2));
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(petal);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            FPainter.drawEllipse(at + QPointF(std::cos(a), std::sin(a)) * size * 0.6, size * 0.5, size * 0.5);
        }
        FPainter.setBrush(QColor(255, 220, 40));
        FPainter.drawEllipse(at, size * 0.35, size * 0.35);
    }

    void Meadow() {
        // A winding path from the village to the front edge.
        QPainterPath path(QPointF(X(0.50), Y(0.80)));
        // The path runs from the village down to the bottom edge, drawn with a round-capped pen
        // X(0.03) wide.
        path.cubicTo(QPointF(X(0.35), Y(0.86)), QPointF(X(0.70), Y(0.92)), QPointF(X(0.45), H));
        FPainter.setPen(QPen(QColor(215, 180, 120), X(0.03), Qt::SolidLine, Qt::RoundCap));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawPath(path);
        // Grass blades.
        for (int i = 0; i < 700; ++i) {
            // 700 blades fill the bottom 18% of the picture, each 6 to 14 pixels long regardless
            // of picture size.
            const QPointF p(Uniform(0, W), Y(Uniform(0.82, 1.0)));
            FPainter.setPen(QPen(QColor(30 + Pick(40), 110 + Pick(80), 30 + Pick(30)), 1.2));
            FPainter.drawLine(p, p + QPointF(Uniform(-4, 4), -Uniform(6, 14)));
        }
        for (int i = 0; i < 170; ++i) {
            // Flower size is 2 + (y - 0.8) * 40 pixels: y 0.82 gives 2.8 and y 0.99 gives 9.6, so
            // flowers nearer the front edge are larger.
            const double y = Uniform(0.82, 0.99);
            Flower({Uniform(0, W), Y(y)}, 2 + (y - 0.8) * 40);
        }
        // A fence along the front.
        FPainter.setPen(QPen(QColor(120, 80, 40), 3));
        // Thirteen posts from 62% to 98% of the width in steps of 3%, then rails at 91.5% and
        // 94.5% of the height.
        for (int i = 0; i <= 12; ++i) {
            const double x = X(0.62 + i * 0.03);
            FPainter.drawLine(QPointF(x, Y(0.90)), QPointF(x, Y(0.96)));
        }
        FPainter.drawLine(QPointF(X(0.62), Y(0.915)), QPointF(X(0.98), Y(0.915)));
        FPainter.drawLine(QPointF(X(0.62), Y(0.945)), QPointF(X(0.98), Y(0.945)));
    }

    QImage& FImage;
    QPainter FPainter;
    const int W;
    const int H;
    // Each TLandscape starts this same seeded sequence, so repeated calls at the same size paint
    // the same picture.
    std::mt19937 FRandom{20240611};
};

} // namespace

QImage PaintLandscape(int width, int height) {
    // RGB32 stores no alpha, so translucent colours only blend onto what has already been painted.
    QImage image(width, height, QImage::Format_RGB32);
    // The temporary lives until the end of this statement, so its painter has ended before the
    // image is returned.
    TLandscape(image).Paint();
    return image;
}

} // namespace jigsaws::demo
