#include "board/BoardImages.h"

#include <QImage>
#include <cstring>
#include <map>

#include "resources/Resources.h"

namespace jigsaws {

TBitmap32 LoadBitmapResource(std::string_view name, int scale) {
    const QImage image = resources::LoadBitmap(name, scale);
    TBitmap32 bitmap;
    if (image.isNull())
        return bitmap;
    bitmap.SetSize(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * sizeof(TColor32));
    return bitmap;
}

const TBoxButtonImages& BoxButtons(int scale) {
    static std::map<int, TBoxButtonImages> loaded;
    auto it = loaded.find(scale);
    if (it == loaded.end())
        it = loaded
                 .emplace(scale, TBoxButtonImages{LoadBitmapResource("SB_EMPTY", scale),
                                                  LoadBitmapResource("SB_CLOSE", scale),
                                                  LoadBitmapResource("SB_SORT", scale)})
                 .first;
    return it->second;
}

int BoxButtonWidth() { return BoxButtons().Empty.Width() / 3; }
int BoxButtonHeight() { return BoxButtons().Empty.Height(); }

} // namespace jigsaws
