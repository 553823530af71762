#include "app/G32_Btn32.h"

#include "startup/BitmapResource.h"

#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace jigsaws {

namespace {

constexpr TColor32 FrameGrey = 0xFF7F7F7F;
// The face of a button nobody has coloured: the usual button grey.
constexpr TColor DefaultFace = 0x00F0F0F0;

// Light faces get black captions, dark faces white ones.
TColor CaptionColorFor(TColor face) {
    const unsigned sum = (face & 0xFF) + ((face >> 8) & 0xFF) + ((face >> 16) & 0xFF);
    return sum >= 384 ? 0x00000000 : 0x00FFFFFF;
}

void SetPixelInside(TBitmap32& bitmap, int x, int y, TColor32 color) {
    if (bitmap.BoundsRect().Contains(x, y))
        bitmap.SetPixel(x, y, color);
}

} // namespace

TG32_Btn32::TG32_Btn32(QWidget* parent) : QWidget(parent), FColor(DefaultFace) {
    resize(75, 25);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FTextColor = TColorOf(palette().color(QPalette::ButtonText));
    FGlyph.SetDrawMode(TDrawMode::dmBlend);
}

void TG32_Btn32::SetGlyph(const TBitmap32& glyph, const TBitmap32& fineGlyph) {
    FGlyph = glyph;
    FGlyph.SetDrawMode(TDrawMode::dmBlend);
    FFineGlyph = fineGlyph;
    update();
}

void TG32_Btn32::SetGlyphLayout(TButtonLayout value) {
    if (value == FGlyphLayout)
        return;
    FGlyphLayout = value;
    update();
}

void TG32_Btn32::SetGlyphTextGap(int value) {
    if (value == FGlyphTextGap)
        return;
    FGlyphTextGap = value;
    update();
}

void TG32_Btn32::SetCaption(const QString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    UpdateAccelerator();
    update();
}

void TG32_Btn32::SetColor(TColor value) {
    FColor = value;
    FTextColor = CaptionColorFor(value);
    update();
}

void TG32_Btn32::UpdateAccelerator() {
    delete FAccelerator;
    FAccelerator = nullptr;
    const QKeySequence key = QKeySequence::mnemonic(FCaption);
    if (key.isEmpty())
        return;
    FAccelerator = new QShortcut(key, this);
    connect(FAccelerator, &QShortcut::activated, this, [this] {
        if (isEnabled())
            Click();
    });
}

void TG32_Btn32::Click() {
    if (OnClick)
        OnClick();
}

void TG32_Btn32::SetPressed(bool value) {
    if (value == FPressed)
        return;
    FPressed = value;
    update();
}

const TBitmap32& TG32_Btn32::PaintBuffer() {
    return PaintFace(true);
}

// The glyph's top left corner, unpressed: the glyph and the caption below it
// are centred as one block.
QPoint TG32_Btn32::GlyphPlace(int textHeight) const {
    const int blockHeight = FGlyph.Height() + FGlyphTextGap + textHeight;
    return {(width() - FGlyph.Width() + 1) / 2, (height() - blockHeight + 1) / 2};
}

const TBitmap32& TG32_Btn32::PaintFace(bool withGlyph) {
    FBuffer.SetSize(width(), height());
    if (FBuffer.Empty())
        return FBuffer;
    FBuffer.Clear(ColorToColor32(FColor));

    const int shift = FPressed && isEnabled() ? 1 : 0;
    const int bw = FBuffer.Width();
    const int bh = FBuffer.Height();
    const int th = FCaption.isEmpty() ? 0 : QFontMetrics(font()).height();
    const QPoint glyph = GlyphPlace(th);
    const int glyphY = glyph.y();
    if (withGlyph && !FGlyph.Empty())
        FBuffer.Draw(glyph.x() + shift, glyphY + shift, FGlyph);

    if (!FCaption.isEmpty()) {
        // The caption stays put when the face goes down, as themed buttons do.
        const QRect textRect(0, glyphY + FGlyph.Height() + FGlyphTextGap, bw, th);
        QImage image(reinterpret_cast<uchar*>(FBuffer.Bits()), bw, bh, bw * 4,
                     QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.setFont(font());
        painter.setPen(isEnabled() ? QColorOf(FTextColor)
                                   : palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(
            textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
            FCaption);
    }
    DrawFrame();
    return FBuffer;
}

// Three grey rings inside the bounds, rounded by white outer corners and
// grey inner ones.
void TG32_Btn32::DrawFrame() {
    TRect r = FBuffer.BoundsRect();
    FBuffer.FrameRect(r, FrameGrey);
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    const struct {
        int x, y, dx, dy;
    } corners[] = {{0, 0, 1, 1}, {right, 0, -1, 1}, {0, bottom, 1, -1}, {right, bottom, -1, -1}};
    for (const auto& c : corners) {
        SetPixelInside(FBuffer, c.x, c.y, clWhite32);
        SetPixelInside(FBuffer, c.x + c.dx, c.y, clWhite32);
        SetPixelInside(FBuffer, c.x, c.y + c.dy, clWhite32);
    }
    for (int ring = 0; ring < 2; ++ring) {
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        if (!r.IsEmpty())
            FBuffer.FrameRect(r, FrameGrey);
    }
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    if (r.IsEmpty())
        return;
    SetPixelInside(FBuffer, r.Left, r.Top, FrameGrey);
    SetPixelInside(FBuffer, r.Right - 1, r.Top, FrameGrey);
    SetPixelInside(FBuffer, r.Left, r.Bottom - 1, FrameGrey);
    SetPixelInside(FBuffer, r.Right - 1, r.Bottom - 1, FrameGrey);
}

// On a finer screen the face is enlarged from the buffer, but the glyph is
// drawn from its fine picture over it, one device pixel to one.
void TG32_Btn32::paintEvent(QPaintEvent*) {
    const bool fine = devicePixelRatioF() > 1 && !FFineGlyph.Empty();
    const TBitmap32& buffer = PaintFace(!fine);
    QPainter painter(this);
    painter.drawImage(0, 0, ImageOf(buffer));
    if (!fine)
        return;
    const int shift = FPressed && isEnabled() ? 1 : 0;
    const int th = FCaption.isEmpty() ? 0 : QFontMetrics(font()).height();
    const QPoint place = GlyphPlace(th) + QPoint(shift, shift);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(place, QSize(FGlyph.Width(), FGlyph.Height())), ImageOf(FFineGlyph));
}

void TG32_Btn32::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        FPressed = true;
        FTracking = true;
        update();
    }
    if (OnMouseDown)
        OnMouseDown(event->button(), event->position().toPoint());
}

void TG32_Btn32::mouseMoveEvent(QMouseEvent* event) {
    FMouseInside = rect().contains(event->position().toPoint());
    if (FTracking)
        SetPressed(FMouseInside);
}

void TG32_Btn32::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || (!FPressed && !FTracking))
        return;
    FPressed = false;
    if (FTracking) {
        FTracking = false;
        if (rect().contains(event->position().toPoint()))
            Click();
    }
    update();
}

void TG32_Btn32::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (isEnabled() && FMouseInside) {
        FMouseInside = false;
        FPressed = false;
        update();
    }
}

void TG32_Btn32::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

} // namespace jigsaws
