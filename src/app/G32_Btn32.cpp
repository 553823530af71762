#include "app/G32_Btn32.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "qtglue/BitmapImage.h"
#include "startup/BitmapResource.h"

#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <algorithm>
#include <cmath>

namespace jigsaws {

namespace {

constexpr TColor32 FrameGrey = 0xFF7F7F7F;
// Logical pixels on each side of a caption: the frame's three rings and
// three more.
constexpr int CaptionMargin = 6;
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

namespace {

// To assistive technology the glyph button is a push button named by its
// accessible name, else by its caption, which a press clicks.
class TGlyphButtonAccessible : public QAccessibleWidget {
public:
    explicit TGlyphButtonAccessible(TG32_Btn32* button)
        : QAccessibleWidget(button, QAccessible::Button), FButton(button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && FButton->accessibleName().isEmpty())
            return QString(FButton->Caption()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && FButton->OnClick)
            FButton->OnClick();
    }

private:
    TG32_Btn32* FButton;
};

QAccessibleInterface* GlyphButtonFactory(const QString& className, QObject* object) {
    // The button has no meta-object of its own: Qt names it by its base.
    if (className != QLatin1String("QWidget") || object == nullptr)
        return nullptr;
    auto* button = dynamic_cast<TG32_Btn32*>(object);
    return button != nullptr ? new TGlyphButtonAccessible(button) : nullptr;
}

} // namespace

TG32_Btn32::TG32_Btn32(QWidget* parent) : QWidget(parent), FColor(DefaultFace) {
    static const bool accessible = [] {
        QAccessible::installFactory(GlyphButtonFactory);
        return true;
    }();
    (void)accessible;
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

void TG32_Btn32::SetMnemonics(bool value) {
    if (value == FMnemonics)
        return;
    FMnemonics = value;
    UpdateAccelerator();
    update();
}

int TG32_Btn32::CaptionFlags() const {
    return Qt::TextSingleLine | (FMnemonics ? Qt::TextShowMnemonic : 0);
}

void TG32_Btn32::SetCaption(const QString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    UpdateAccelerator();
    update();
}

int TG32_Btn32::CaptionWidth() const {
    if (FCaption.isEmpty())
        return 0;
    return QFontMetrics(font()).boundingRect(QRect(), CaptionFlags(), FCaption).width() +
           2 * CaptionMargin;
}

void TG32_Btn32::SetColor(TColor value) {
    FColor = value;
    FTextColor = CaptionColorFor(value);
    update();
}

void TG32_Btn32::UpdateAccelerator() {
    delete FAccelerator;
    FAccelerator = nullptr;
    const QKeySequence key = FMnemonics ? QKeySequence::mnemonic(FCaption) : QKeySequence();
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
    return PaintFace(1.0);
}

// The glyph's top left corner, unpressed: the glyph and the caption below it
// are centred as one block.
QPoint TG32_Btn32::GlyphPlace(int textHeight) const {
    const int blockHeight = FGlyph.Height() + FGlyphTextGap + textHeight;
    return {(width() - FGlyph.Width() + 1) / 2, (height() - blockHeight + 1) / 2};
}

// The face is laid out in logical pixels and drawn in the screen's own: the
// caption in device pixels, the fine glyph one device pixel to one, the
// frame's rings as wide as a logical pixel is.
const TBitmap32& TG32_Btn32::PaintFace(double ratio) {
    FBuffer.SetSize(static_cast<int>(std::ceil(width() * ratio)),
                    static_cast<int>(std::ceil(height() * ratio)));
    if (FBuffer.Empty())
        return FBuffer;
    FBuffer.Clear(ColorToColor32(FColor));

    const int shift = FPressed && isEnabled() ? 1 : 0;
    const int th = FCaption.isEmpty() ? 0 : QFontMetrics(font()).height();
    const QPoint glyph = GlyphPlace(th);
    const int glyphY = glyph.y();
    const bool fine = ratio != 1.0;
    if (!fine && !FGlyph.Empty())
        FBuffer.Draw(glyph.x() + shift, glyphY + shift, FGlyph);

    if (fine || !FCaption.isEmpty()) {
        QImage image = PaintableImageOf(FBuffer);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        if (fine && !FGlyph.Empty())
            DrawFineGlyph(painter, glyph + QPoint(shift, shift));
        if (!FCaption.isEmpty()) {
            // The caption stays put when the face goes down, as themed
            // buttons do.
            const QRect textRect(0, glyphY + FGlyph.Height() + FGlyphTextGap, width(), th);
            painter.setFont(font());
            painter.setPen(isEnabled() ? QColorOf(FTextColor)
                                       : palette().color(QPalette::Disabled, QPalette::Text));
            painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | CaptionFlags(),
                             ShownCaption());
        }
    }
    DrawFrame(std::max(1, static_cast<int>(std::lround(ratio))));
    return FBuffer;
}

// The caption, shortened with an ellipsis where the button is too narrow for
// all of it.
QString TG32_Btn32::ShownCaption() const {
    if (CaptionWidth() <= width())
        return FCaption;
    return QFontMetrics(font()).elidedText(FCaption, Qt::ElideRight,
                                           std::max(0, width() - 2 * CaptionMargin),
                                           CaptionFlags());
}

// The glyph drawn at scale 2 where there is one, else the ordinary glyph
// enlarged pixel by pixel, as its pixel art is meant to look.
void TG32_Btn32::DrawFineGlyph(QPainter& painter, QPoint place) const {
    const QRect target(place, QSize(FGlyph.Width(), FGlyph.Height()));
    if (FFineGlyph.Empty()) {
        painter.drawImage(target, ImageOf(FGlyph));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, ImageOf(FFineGlyph));
}

// Three grey rings inside the bounds, rounded by white outer corners and
// grey inner ones; every pixel of that pattern is a square of unit device
// pixels.
void TG32_Btn32::DrawFrame(int unit) {
    const int bw = FBuffer.Width();
    const int bh = FBuffer.Height();
    // The square `i` units in from the left (or right) and `j` down from the
    // top (or up from the bottom).
    const auto square = [&](bool right, bool bottom, int i, int j, TColor32 color) {
        const int x = right ? bw - (i + 1) * unit : i * unit;
        const int y = bottom ? bh - (j + 1) * unit : j * unit;
        for (int dy = 0; dy < unit; ++dy)
            for (int dx = 0; dx < unit; ++dx)
                SetPixelInside(FBuffer, x + dx, y + dy, color);
    };
    TRect r = FBuffer.BoundsRect();
    for (int ring = 0; ring < 3 * unit; ++ring) {
        if (r.IsEmpty())
            break;
        FBuffer.FrameRect(r, FrameGrey);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    for (const bool right : {false, true})
        for (const bool bottom : {false, true}) {
            square(right, bottom, 0, 0, clWhite32);
            square(right, bottom, 1, 0, clWhite32);
            square(right, bottom, 0, 1, clWhite32);
            if (!r.IsEmpty())
                square(right, bottom, 3, 3, FrameGrey);
        }
}

void TG32_Btn32::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    QImage face = ImageOf(PaintFace(ratio));
    face.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, face);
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
