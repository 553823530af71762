/*
 * Paints a bitmap at the largest size that fits the widget with its aspect ratio kept, centred,
 * with smooth scaling.
 */
#include "app/FittedBitmapView.h"

#include "startup/BitmapResource.h"

#include <QPainter>

namespace jigsaws {

TFittedBitmapView::TFittedBitmapView(QWidget* parent) : QWidget(parent) {}

QRect TFittedBitmapView::PictureRect() const {
    if (FBitmap.Empty() || width() <= 0 || height() <= 0)
        return {};
    // For example, a 400×200 bitmap in a 300×300 view fits at 300×150 and starts at y = 75.
    const QSize fitted =
        QSize(FBitmap.Width(), FBitmap.Height()).scaled(size(), Qt::KeepAspectRatio);
    return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void TFittedBitmapView::paintEvent(QPaintEvent*) {
    const QRect target = PictureRect();
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, ImageOf(FBitmap));
}

} // namespace jigsaws
