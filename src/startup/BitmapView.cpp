#include "startup/BitmapView.h"

#include <QPainter>

#include "startup/BitmapResource.h"

namespace jigsaws {

TBitmapView::TBitmapView(QWidget* parent) : QWidget(parent) {}

void TBitmapView::paintEvent(QPaintEvent*) {
    if (FBitmap.Empty())
        return;
    QPainter painter(this);
    const QImage image = ImageOf(FBitmap);
    painter.drawImage(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2), image);
}

TTiledView::TTiledView(const QPixmap& tile, QWidget* parent) : QWidget(parent), FTile(tile) {
    setAutoFillBackground(true);
}

void TTiledView::paintEvent(QPaintEvent*) {
    if (FTile.isNull())
        return;
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), FTile);
}

} // namespace jigsaws
