/*
 * Builds icons from glyph-strip resources at each bitmap scale, and converts colours between the
 * form library's TColor and QColor.
 */
#include "startup/BitmapResource.h"

#include <QColor>
#include <QPixmap>

#include "resources/Resources.h"

namespace jigsaws {

QIcon GlyphIcon(std::string_view stripName, int count) {
    QIcon icon;
    if (count < 1)
        return icon;
    // A scale whose strip fails to load is skipped, so the icon may end up empty.
    for (const int scale : resources::BitmapScales) {
        const QImage strip = resources::LoadBitmap(stripName, scale);
        if (strip.isNull())
            continue;
        // Copies keep the strip's device pixel ratio, so Qt knows each image's scale.
        const int width = strip.width() / count;
        icon.addPixmap(QPixmap::fromImage(strip.copy(0, 0, width, strip.height())), QIcon::Normal);
        if (count >= 2)
            icon.addPixmap(QPixmap::fromImage(strip.copy(width, 0, width, strip.height())),
                           QIcon::Disabled);
    }
    return icon;
}

QColor QColorOf(TColor color) { return QColor::fromRgb(ColorToColor32(color)); }

TColor TColorOf(const QColor& color) { return Color32ToColor(color.rgb()); }

} // namespace jigsaws
