/*
 * Places and draws bitmaps in widgets. FittedBitmapRect chooses a centred target rectangle, which
 * TBitmapView fills from a view sharing its bitmap's pixels. TTiledView reloads its tile resource
 * whenever the cached tile's scale no longer matches the widget, then tiles it.
 */
#include "startup/BitmapView.h"

#include <QPainter>

#include "resources/Resources.h"
#include "qtglue/BitmapImage.h"

namespace jigsaws {

QRect FittedBitmapRect(QSize bitmap, QSize room, TBitmapFit fit) {
    if (bitmap.isEmpty() || room.isEmpty())
        return {};
    const bool fits = bitmap.width() <= room.width() && bitmap.height() <= room.height();
    // Example: with ShrinkOnly, a 400×300 bitmap does not fit a 200×200 room, so it scales to
    // 200×150 and lands at (0, 25).
    const QSize shown =
        fit == TBitmapFit::ShrinkOnly && fits ? bitmap : bitmap.scaled(room, Qt::KeepAspectRatio);
    return {QPoint((room.width() - shown.width()) / 2, (room.height() - shown.height()) / 2),
            shown};
}

TBitmapView::TBitmapView(TBitmapFit fit, QWidget* parent) : QWidget(parent), FFit(fit) {}

QRect TBitmapView::PictureRect() const {
    return FittedBitmapRect(QSize(FBitmap.Width(), FBitmap.Height()), size(), FFit);
}

void TBitmapView::paintEvent(QPaintEvent*) {
    const QRect target = PictureRect();
    if (target.isEmpty())
        return;
    QPainter painter(this);
    const QImage image = ImageOf(FBitmap);
    // When the sizes match nothing is scaled, so the bitmap is drawn without smoothing.
    if (target.size() == image.size()) {
        painter.drawImage(target.topLeft(), image);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

TTiledView::TTiledView(std::string_view tileName, QWidget* parent)
    : QWidget(parent), FTileName(tileName) {
    setAutoFillBackground(true);
}

void TTiledView::paintEvent(QPaintEvent*) {
    const int scale = resources::BitmapScaleFor(devicePixelRatioF());
    // The tile is reloaded when none is cached or when its device pixel ratio differs from the
    // scale chosen for the widget's current ratio.
    if (FTile.isNull() || qRound(FTile.devicePixelRatio()) != scale)
        FTile = QPixmap::fromImage(resources::LoadBitmap(FTileName, scale));
    // A tile that fails to load leaves only the auto-filled background.
    if (FTile.isNull())
        return;
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), FTile);
}

} // namespace jigsaws
