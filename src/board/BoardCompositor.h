#pragma once

#include <QRegion>

#include "board/Magnifier.h"
#include "platform/Bitmap32.h"
#include "platform/LayerCollection.h"

class QPainter;

namespace jigsaws {

// What the bare table is painted from.
struct TTableLook {
    int Width = 0;
    int Height = 0;
    TColor Color = 0;
    int PictureWidth = 0;
    int PictureHeight = 0;
};

// Paints the board into its buffer and onto the screen: the table, the layers
// below the magnifier, the magnified window, the layers above it. It decides
// what to paint where: which screen areas a change of board pixels makes
// stale, and which areas a paint must draw again so that the magnifier, which
// samples the buffer below it, stays whole. The board widget only forwards.
class TBoardCompositor {
public:
    TBoardCompositor(TLayerCollection& layers, const TPositionedLayer& magnifierLayer,
                     const TMagnifier& magnifier);

    // Paints the buffer within the area (board pixels), as the screen will
    // show it; the buffer takes the table's size.
    void PaintBuffer(const TRect& area, const TTableLook& look);
    const TBitmap32& Buffer() const { return FBuffer; }

    // The screen areas to update when the board pixels in the area changed:
    // the area, and the magnifier window when it shows any of them.
    QRegion StaleRegion(const TRect& area) const;
    // Paints the requested region into the buffer and copies it to the
    // painter.
    void Paint(QPainter& painter, const QRegion& requested, const TTableLook& look);

private:
    void PaintTable(const TTableLook& look);
    void PaintLayers(int from, int to, const TRect& area);

    TLayerCollection& FLayers;
    const TPositionedLayer& FMagnifierLayer;
    const TMagnifier& FMagnifier;
    TBitmap32 FHandX2Image;
    TBitmap32 FHandX4Image;
    TBitmap32 FBuffer;
};

QRect ToQRect(const TRect& r);
TRect FromQRect(const QRect& r);

} // namespace jigsaws
