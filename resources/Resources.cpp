#include "resources/Resources.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

// Q_INIT_RESOURCE declares the registration function where it is used, so it
// must be used outside any namespace.
static void RegisterJigsawsResources() {
    Q_INIT_RESOURCE(jigsaws_resources);
}

namespace jigsaws::resources {

namespace {

// The linker keeps the compiled resources of a static library only when
// something calls into them; registering twice is harmless but once is enough.
void EnsureRegistered() {
    static const bool registered = (RegisterJigsawsResources(), true);
    (void)registered;
}

QString PathOf(const char* folder, std::string_view name, const char* extension, int scale = 1) {
    EnsureRegistered();
    // Qt's own convention for pictures drawn for finer screens.
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QStringLiteral(":/%1/%2%3.%4")
        .arg(QLatin1String(folder), QLatin1String(name.data(), static_cast<qsizetype>(name.size())),
             suffix, QLatin1String(extension));
}

// Every picture of the program is a PNG, which Qt reads itself. Told the
// format and kept from guessing, the reader asks no image-format plugin: left
// to guess, it would load every one installed, with their libraries, before
// the first window shows.
QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QString BitmapPath(std::string_view name, int scale) {
    return PathOf("bitmaps", name, "png", scale);
}
QString CursorPath(std::string_view name, int scale) {
    return PathOf("cursors", name, "png", scale);
}
QString SoundPath(std::string_view name) {
    return PathOf("sounds", name, "wav");
}

int BitmapScaleFor(qreal devicePixelRatio) {
    for (const int scale : BitmapScales)
        if (scale >= devicePixelRatio)
            return scale;
    return BitmapScales.back();
}

QImage LoadBitmap(std::string_view name, int scale) {
    QImage image = ReadPng(BitmapPath(name, scale));
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    return image;
}

QPixmap LoadPixmap(std::string_view name, qreal devicePixelRatio) {
    return QPixmap::fromImage(LoadBitmap(name, BitmapScaleFor(devicePixelRatio)));
}

QIcon LoadIcon(std::string_view name) {
    QIcon icon;
    for (const int scale : BitmapScales)
        if (const QImage image = LoadBitmap(name, scale); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QImage LoadCommandImage(int index, int scale) {
    const auto name = CommandImageName(index);
    return name ? LoadBitmap(*name, scale) : QImage();
}

std::optional<QPoint> CursorHotspot(std::string_view name) {
    const auto spec = FindCursor(name);
    if (!spec)
        return std::nullopt;
    return QPoint(spec->hotX, spec->hotY);
}

std::optional<QCursor> LoadCursor(std::string_view name, int scale) {
    const auto hotspot = CursorHotspot(name);
    if (!hotspot)
        return std::nullopt;
    QPixmap picture = QPixmap::fromImage(ReadPng(CursorPath(name, scale)));
    if (picture.isNull())
        return std::nullopt;
    picture.setDevicePixelRatio(scale);
    // Qt takes the hotspot in logical pixels, except on X11, where it puts it
    // on the picture's own pixels whatever the picture's device pixel ratio.
    const int hotspotScale = QGuiApplication::platformName() == QLatin1String("xcb") ? scale : 1;
    return QCursor(picture, hotspot->x() * hotspotScale, hotspot->y() * hotspotScale);
}

} // namespace jigsaws::resources
