#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <string_view>

#include "platform/Bitmap32.h"

namespace jigsaws {

// How a bitmap view treats a bitmap that is not of its own size.
enum class TBitmapFit {
    // Pages: one to one when the bitmap fits, shrunk to fit when it does not,
    // never enlarged.
    ShrinkOnly,
    // The picture window: always as large as the view allows.
    ShrinkOrEnlarge,
};

// Where a bitmap of the given size goes in a room of the given size: centred,
// its proportions kept, scaled as the fit allows. Empty when either is empty.
QRect FittedBitmapRect(QSize bitmap, QSize room, TBitmapFit fit);

// Shows a bitmap centred, blended by its alpha over the parent's background;
// a scaled bitmap is drawn smoothly.
class TBitmapView : public QWidget {
public:
    explicit TBitmapView(TBitmapFit fit, QWidget* parent = nullptr);

    TBitmap32& Bitmap() { return FBitmap; }
    const TBitmap32& Bitmap() const { return FBitmap; }
    // Call after changing the bitmap.
    void Changed() { update(); }
    // Where the bitmap is drawn, in the view's pixels; empty without one.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmapFit FFit;
    TBitmap32 FBitmap;
};

// Shows a bitmap resource tiled over the whole widget, as the button bars of
// the start-up windows do with the watermark; sharp at any device pixel ratio.
class TTiledView : public QWidget {
public:
    explicit TTiledView(std::string_view tileName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string_view FTileName;
    QPixmap FTile;
};

} // namespace jigsaws
