/*
 * Draws the box windows' bar buttons as strips of frames laid side by side, one frame for each
 * look from LookOf. Each frame is a rounded face with the button's sign on it. ButtonStrip handles
 * the frames and the pressed shift, so each button passes only its sign.
 */
#include "BoxWindowButtons.h"

#include <QPainterPath>
#include <QPen>

#include <array>

#include "Motifs.h"
#include "Palette.h"

namespace jigsaws::resgen {

namespace {

constexpr int FrameWidth = 23;
constexpr int FrameHeight = 22;

struct FrameLook {
    QColor face;
    QColor border;
    int shift; // the sign moves down and right while pressed
};

constexpr int FrameCount = resources::BoxWindowButtonFrames;

// Frame 1 is the look under the pointer and frame 2 the pressed look; frame 0 and any other number
// get the default look.
FrameLook LookOf(int frame) {
    switch (frame) {
    case 1:
        return {palette::Paper, palette::Blue, 0};
    case 2:
        return {palette::BlueLight, palette::BlueDark, 1};
    default:
        return {QColor(0xF1, 0xEF, 0xEA), QColor(0x8F, 0x8B, 0x82), 0};
    }
}

// A strip of the three frames; the sign is drawn in a 16 by 16 design square
// centred on each face.
template <typename Sign> QImage ButtonStrip(int scale, Sign sign) {
    QImage c = NewCanvas(FrameWidth * FrameCount, FrameHeight, scale);
    // The strip is filled with the bar colour first, so the rounded corners blend into the bar.
    c.fill(palette::BarFace);
    Painter p(c);
    for (int frame = 0; frame < FrameCount; ++frame) {
        const FrameLook look = LookOf(frame);
        p.save();
        p.translate(frame * FrameWidth, 0);
        QPainterPath face;
        face.addRoundedRect(QRectF(0.5, 0.5, FrameWidth - 1, FrameHeight - 1), 3, 3);
        FillOutlined(p, face, look.face, look.border);
        // Without a shift, the 16-unit sign sits 4 from the left and 3 from the top: 4 + 16 + 3 =
        // 23 across and 3 + 16 + 3 = 22 down. When pressed, it moves one more unit each way.
        p.translate(4 + look.shift, 3 + look.shift);
        sign(p);
        p.restore();
    }
    return c;
}

QImage EmptyButton(int scale) { return ButtonStrip(scale, DrawEmptyTray); }

QImage CloseButton(int scale) {
    return ButtonStrip(scale, [](QPainter& p) {
        p.setPen(QPen(palette::Red, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.0, 4.0), QPointF(12.0, 12.0));
        p.drawLine(QPointF(12.0, 4.0), QPointF(4.0, 12.0));
    });
}

QImage SortButton(int scale) {
    return ButtonStrip(scale, [](QPainter& p) {
        DrawSortArrow(p);
        DrawSortBar(p, 0, 3, palette::Blue);
        DrawSortBar(p, 1, 5, palette::Blue);
        DrawSortBar(p, 2, 7, palette::Blue);
    });
}

constexpr std::array<PictureMaker, 3> Makers = {{
    {"SB_EMPTY", EmptyButton},
    {"SB_CLOSE", CloseButton},
    {"SB_SORT", SortButton},
}};

} // namespace

std::span<const PictureMaker> BoxWindowButtonMakers() { return Makers; }

} // namespace jigsaws::resgen
