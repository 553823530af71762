#include "resources/Resources.h"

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

QString PathOf(const char* folder, std::string_view name, const char* extension) {
    EnsureRegistered();
    return QStringLiteral(":/%1/%2.%3")
        .arg(QLatin1String(folder), QLatin1String(name.data(), static_cast<qsizetype>(name.size())),
             QLatin1String(extension));
}

} // namespace

QString BitmapPath(std::string_view name) {
    return PathOf("bitmaps", name, "png");
}
QString CursorPath(std::string_view name) {
    return PathOf("cursors", name, "png");
}
QString SoundPath(std::string_view name) {
    return PathOf("sounds", name, "wav");
}

QImage LoadBitmap(std::string_view name) {
    const QImage image(BitmapPath(name));
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage LoadCommandImage(int index) {
    const auto name = CommandImageName(index);
    return name ? LoadBitmap(*name) : QImage();
}

std::optional<QPoint> CursorHotspot(std::string_view name) {
    const auto spec = FindCursor(name);
    if (!spec)
        return std::nullopt;
    return QPoint(spec->hotX, spec->hotY);
}

std::optional<QCursor> LoadCursor(std::string_view name) {
    const auto hotspot = CursorHotspot(name);
    if (!hotspot)
        return std::nullopt;
    const QPixmap picture(CursorPath(name));
    if (picture.isNull())
        return std::nullopt;
    return QCursor(picture, hotspot->x(), hotspot->y());
}

} // namespace jigsaws::resources
