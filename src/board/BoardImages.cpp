#include "board/BoardImages.h"

#include <map>

#include "qtglue/BitmapImage.h"
#include "resources/Resources.h"

namespace jigsaws {

TBitmap32 LoadBitmapResource(std::string_view name, int scale) {
    return BitmapOf(resources::LoadBitmap(name, scale));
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
