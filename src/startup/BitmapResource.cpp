#include "startup/BitmapResource.h"

#include <QColor>
#include <QIcon>
#include <QImage>

#include "resources/Resources.h"

namespace jigsaws {

QPixmap BitmapResource(const QString& name) {
    return QPixmap::fromImage(resources::LoadBitmap(name.toStdString()));
}

QIcon GlyphIcon(const QPixmap& strip, int count) {
    QIcon icon;
    if (strip.isNull() || count < 1)
        return icon;
    const int width = strip.width() / count;
    icon.addPixmap(strip.copy(0, 0, width, strip.height()), QIcon::Normal);
    if (count >= 2)
        icon.addPixmap(strip.copy(width, 0, width, strip.height()), QIcon::Disabled);
    return icon;
}

QImage ImageOf(const TBitmap32& bitmap) {
    if (bitmap.Empty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  bitmap.Width() * 4, QImage::Format_ARGB32);
}

QColor QColorOf(TColor color) { return QColor::fromRgb(ColorToColor32(color)); }

TColor TColorOf(const QColor& color) { return Color32ToColor(color.rgb()); }

} // namespace jigsaws
