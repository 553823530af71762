#include "board/BoardImages.h"

#include <QImage>
#include <cstring>

#include "resources/Resources.h"

namespace jigsaws {

TBitmap32 LoadBitmapResource(std::string_view name) {
    const QImage image =
        resources::LoadBitmap(name).convertToFormat(QImage::Format_ARGB32);
    TBitmap32 bitmap;
    if (image.isNull())
        return bitmap;
    bitmap.SetSize(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * sizeof(TColor32));
    return bitmap;
}

const TBoxButtonImages& BoxButtons() {
    static const TBoxButtonImages images{LoadBitmapResource("SB_EMPTY"),
                                         LoadBitmapResource("SB_CLOSE"),
                                         LoadBitmapResource("SB_SORT")};
    return images;
}

int BoxButtonWidth() { return BoxButtons().Empty.Width() / 3; }
int BoxButtonHeight() { return BoxButtons().Empty.Height(); }

} // namespace jigsaws
