#include "board/UploadWait.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>

namespace jigsaws {

TUploadWait::TUploadWait(QWidget& widget)
    : FWidget(widget), FEnabled(QGuiApplication::platformName() == QLatin1String("xcb")) {
    FIdle.setSingleShot(true);
    FIdle.setInterval(0);
    QObject::connect(&FIdle, &QTimer::timeout, [this] { Wait(); });
}

void TUploadWait::Painted(const QRegion& region) {
    // A see-through window's backing store clears what a paint begins on.
    if (!FEnabled || FWidget.window()->testAttribute(Qt::WA_TranslucentBackground))
        return;
    FUploaded += region.translated(FWidget.mapTo(FWidget.window(), QPoint(0, 0)));
    FIdle.start();
}

void TUploadWait::Wait() {
    // Beginning a paint over what was uploaded is what makes the backing
    // store wait for the server; nothing is drawn, so nothing changes.
    if (QBackingStore* store = FWidget.backingStore(); store != nullptr && !FUploaded.isEmpty()) {
        store->beginPaint(FUploaded);
        store->endPaint();
    }
    FUploaded = QRegion();
}

} // namespace jigsaws
