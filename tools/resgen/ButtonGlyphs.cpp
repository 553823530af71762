/*
 * Builds the dialog-button and picture-button glyphs, where each maker takes a screen scale and
 * returns a QImage. Most makers draw a shared 16 by 16 motif through Scaled, which stretches it
 * onto a 16 or 24 pixel canvas. The strip makers pass that one image through StateStrip to get
 * four button-state variants in a row. Makers pairs each resource name with its maker, and
 * ButtonGlyphMakers hands the table out as a span.
 */
#include "ButtonGlyphs.h"

#include <array>

#include "Motifs.h"
#include "Palette.h"

namespace jigsaws::resgen {

namespace {

using resources::GlyphState;

// Draws a 16 by 16 design onto a canvas of the given size, scaled to fit,
// for screens of the given scale.
template <typename Draw> QImage Scaled(int size, int scale, Draw draw) {
    QImage c = NewCanvas(size, size, scale);
    Painter p(c);
    // The canvas already carries the screen scale as its device pixel ratio, so this only maps
    // design units to logical pixels. For size 24 the factor is 1.5, and the design's far edge at
    // 16 lands on 24.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return c;
}

QImage StateStrip(const QImage& normal) {
    // Frame order is fixed: Normal, Disabled, Pressed, Down from left to right, each one glyph
    // wide.
    return SideBySide({InState(normal, GlyphState::Normal), InState(normal, GlyphState::Disabled),
                       InState(normal, GlyphState::Pressed), InState(normal, GlyphState::Down)});
}

void PlayBadge(QPainter& p) {
    DrawBadge(p, palette::Green, palette::GreenDark);
    DrawPlaySign(p);
}

void CancelBadge(QPainter& p) {
    DrawBadge(p, palette::Red, palette::RedDark);
    DrawCrossSign(p);
}

void AcceptBadge(QPainter& p) {
    DrawBadge(p, palette::Green, palette::GreenDark);
    DrawCheckSign(p);
}

QImage Cancel(int scale) { return Scaled(16, scale, CancelBadge); }
QImage Cancel24(int scale) { return Scaled(24, scale, CancelBadge); }
QImage Play24(int scale) { return Scaled(24, scale, PlayBadge); }
QImage Exit24(int scale) { return Scaled(24, scale, DrawExitDoor); }
QImage AcceptStrip(int scale) { return StateStrip(Scaled(16, scale, AcceptBadge)); }

QImage ArrowStrip(Direction towards, int scale) {
    return StateStrip(Scaled(24, scale, [towards](QPainter& p) {
        DrawBadge(p, palette::Blue, palette::BlueDark);
        DrawArrowSign(p, towards);
    }));
}
QImage ArrowPrevStrip(int scale) { return ArrowStrip(Direction::Left, scale); }
QImage ArrowNextStrip(int scale) { return ArrowStrip(Direction::Right, scale); }

// The picture button's glyph: lit while the picture window is shown.
QImage Image24(int scale) {
    // Unlike the Scaled makers, this one draws straight in 24 by 24 coordinates with a frame and
    // sun sized for that canvas.
    QImage c = NewCanvas(24, 24, scale);
    Painter p(c);
    DrawLandscape(p, QRectF(1.5, 3.5, 21, 17), 2.5);
    return c;
}
QImage Image24Dim(int scale) { return Dimmed(Image24(scale)); }

constexpr std::array<PictureMaker, 9> Makers = {{
    {"PLAY_24", Play24},
    {"CANCEL_24", Cancel24},
    {"EXIT_24", Exit24},
    {"CANCEL", Cancel},
    {"ACCEPT_X_4", AcceptStrip},
    {"ARROW_PREV_X_4_24", ArrowPrevStrip},
    {"ARROW_NEXT_X_4_24", ArrowNextStrip},
    {"IMAGE_24", Image24},
    {"IMAGE_24_DIM", Image24Dim},
}};

} // namespace

std::span<const PictureMaker> ButtonGlyphMakers() { return Makers; }

} // namespace jigsaws::resgen
