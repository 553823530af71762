#pragma once

#include "platform/Bitmap32.h"

#include <QWidget>

namespace jigsaws {

// Shows a bitmap centred and scaled to fit, up or down, with its proportions
// kept, blended by its alpha over the parent's background.
class TFittedBitmapView : public QWidget {
public:
    explicit TFittedBitmapView(QWidget* parent = nullptr);

    TBitmap32& Bitmap() { return FBitmap; }
    const TBitmap32& Bitmap() const { return FBitmap; }
    // Call after changing the bitmap.
    void Changed() { update(); }
    // Where the bitmap is drawn, in the view's pixels; empty without one.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap32 FBitmap;
};

} // namespace jigsaws
