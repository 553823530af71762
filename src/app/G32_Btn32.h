#pragma once

#include "model/ModelTypes.h"
#include "platform/Bitmap32.h"

#include <QString>
#include <QWidget>
#include <functional>

class QPainter;
class QShortcut;

namespace jigsaws {

// Where a button's glyph goes relative to its caption. Kept for the buttons
// that set it; painting always puts the glyph above the caption.
enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The program's own push button, painted into a 32-bit back buffer: a face
// of its colour in a grey three-pixel frame with rounded corners, a blended
// glyph near the top and the caption centred below it. A click needs the
// left button pressed and released on the button; pressing any button raises
// OnMouseDown.
class TG32_Btn32 : public QWidget {
public:
    explicit TG32_Btn32(QWidget* parent = nullptr);

    const TBitmap32& Glyph() const { return FGlyph; }
    // Copies the bitmaps; they are drawn blended by their alpha. The fine
    // glyph, when given, is the same picture drawn at scale 2 (twice the
    // glyph's size) and takes its place on finer screens.
    void SetGlyph(const TBitmap32& glyph, const TBitmap32& fineGlyph = TBitmap32());
    TButtonLayout GlyphLayout() const { return FGlyphLayout; }
    void SetGlyphLayout(TButtonLayout value);
    // Pixels between glyph and caption.
    int GlyphTextGap() const { return FGlyphTextGap; }
    void SetGlyphTextGap(int value);
    // A "&" marks the accelerator character, which Alt clicks, unless the
    // button shows its caption literally.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    // Off for a caption that is a name the user typed: every "&" is shown
    // and there is no accelerator.
    bool Mnemonics() const { return FMnemonics; }
    void SetMnemonics(bool value);
    // The width the button needs to show its whole caption: the caption's
    // own width, the frame and a little room on both sides. A narrower
    // button shortens the caption with an ellipsis.
    int CaptionWidth() const;
    // The face colour, 0x00BBGGRR. The caption turns black on light faces
    // and white on dark ones.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TColor TextColor() const { return FTextColor; }
    // The face is drawn pressed.
    bool Pressed() const { return FPressed; }

    // A free number for the owner, as the box buttons keep their box in it.
    int Tag = 0;
    std::function<void()> OnClick;
    std::function<void(Qt::MouseButton button, const QPoint& position)> OnMouseDown;

    // Paints the face into the back buffer, one pixel to a logical pixel,
    // and returns it.
    const TBitmap32& PaintBuffer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Click();
    void SetPressed(bool value);
    void UpdateAccelerator();
    QString ShownCaption() const;
    int CaptionFlags() const;
    void DrawFrame(int unit);
    void DrawFineGlyph(QPainter& painter, QPoint place) const;
    // Paints the face at `ratio` device pixels to a logical pixel.
    const TBitmap32& PaintFace(double ratio);
    QPoint GlyphPlace(int textHeight) const;

    TBitmap32 FGlyph;
    TBitmap32 FFineGlyph;
    TButtonLayout FGlyphLayout = blGlyphLeft;
    int FGlyphTextGap = 4;
    bool FPressed = false;
    // The left button went down here and is still held.
    bool FTracking = false;
    bool FMouseInside = false;
    TColor FTextColor = 0;
    TColor FColor;
    QString FCaption;
    bool FMnemonics = true;
    QShortcut* FAccelerator = nullptr;
    TBitmap32 FBuffer;
};

} // namespace jigsaws
