#include "board/BoardImages.h"

#include <array>

#include "qtglue/BitmapImage.h"
#include "resources/Resources.h"

namespace jigsaws {

TBitmap32 LoadBitmapResource(std::string_view name, int scale) {
    return BitmapOf(resources::LoadBitmap(name, scale));
}

namespace {

TBoxButtonImages LoadBoxButtons(int scale) {
    return {LoadBitmapResource("SB_EMPTY", scale), LoadBitmapResource("SB_CLOSE", scale),
            LoadBitmapResource("SB_SORT", scale)};
}

} // namespace

const TBoxButtonImages& BoxButtons(int scale) {
    // Both scales are loaded together on first use and never change after:
    // a constant table, which any thread may read.
    static const std::array<TBoxButtonImages, 2> loaded{LoadBoxButtons(1), LoadBoxButtons(2)};
    return loaded[scale >= 2 ? 1 : 0];
}

int BoxButtonWidth() { return BoxButtons().Empty.Width() / 3; }
int BoxButtonHeight() { return BoxButtons().Empty.Height(); }

} // namespace jigsaws
