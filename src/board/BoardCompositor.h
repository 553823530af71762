#pragma once

#include <QRegion>
#include <vector>

#include "board/BoardView.h"
#include "board/Magnifier.h"
#include "platform/Bitmap32.h"
#include "platform/LayerCollection.h"

class QPainter;

namespace jigsaws {
struct TViewTarget;
}

namespace jigsaws {

// What the bare table is painted from.
struct TTableLook {
    int Width = 0;
    int Height = 0;
    TColor Color = 0;
    // The picture's faint rectangle on the table; empty without a picture.
    TRect PictureArea;
};

// What the control shows around a table smaller than the view.
struct TScreenLook {
    TBoardView View;
    int ControlWidth = 0;
    int ControlHeight = 0;
    TColor32 Surround = 0;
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
    // Paints the requested region (control pixels) into the buffer and shows
    // it through the painter. One to one the buffer goes to the screen as it
    // is; otherwise the screen image is made from it through the view.
    void Paint(QPainter& painter, const QRegion& requested, const TTableLook& look,
               const TScreenLook& screen);
    // Makes the screen image within the requested control region, painted
    // straight into its device pixels through the view: only what the
    // region shows is painted, at the screen's own resolution.
    void PaintScreen(const QRegion& requested, const TTableLook& look, const TScreenLook& screen);
    const TBitmap32& Screen() const { return FScreen; }
    // Frees the buffer the view does not paint: the table-sized one away from
    // one to one, the device-sized screen at one to one. A change of view
    // repaints the whole control, which sizes the other one afresh.
    void FreeBufferUnusedAt(bool oneToOne);

private:
    // Board pixels that a layer of the pass being painted, or the magnifier
    // window above them all, sets to opaque colours.
    struct TCover {
        int Index;
        TRect Area;
    };

    // The covers of the visible layers from `from` up to `to`, bottom to
    // top, and `topmost` above them all when it is not empty.
    void CollectCovers(int from, int to, const TRect& topmost);
    // Whether the magnifier window is painted whole from pixels outside it:
    // then nothing below it is ever seen.
    bool MagnifierHidesWhatIsBelow(const TRect& window) const;
    // The table within the buffer's clip, where no cover hides it.
    void PaintTable(const TTableLook& look);
    void PaintLayers(int from, int to, const TRect& area);
    // One layer within the part `shown` of its bounds, where no cover above
    // it hides it; the buffer's clip is `clip` before and after.
    void PaintUncovered(TPositionedLayer& layer, const TRect& shown, TRect clip);
    // Paints the table areas, with the whole magnifier window where it is
    // touched, in at most a few passes.
    void PaintAreas(QRegion region, const TTableLook& look);

    // Within one device area of the screen, as PaintBuffer within a table one.
    void PaintDevice(const TRect& area, const TTableLook& look, const TScreenLook& screen,
                     const TViewTarget& target);
    void PaintDeviceTable(const TTableLook& look, const TScreenLook& screen,
                          const TViewTarget& target);
    void PaintLayersView(int from, int to, const TViewTarget& target);
    // Lets the layers drop what they cut for a view that has changed.
    void DropUnseenImages(const TViewTarget& target);
    // The magnifier's places in the screen's pixels.
    TMagnifierView MagnifierViewOnScreen(const TViewTarget& target) const;
    // The hand for the magnifier's power, from the double-size glyphs on a
    // dense or enlarged screen.
    const TBitmap32& MagnifierHand(double scale);

    TLayerCollection& FLayers;
    const TPositionedLayer& FMagnifierLayer;
    const TMagnifier& FMagnifier;
    TBitmap32 FHandX2Image;
    TBitmap32 FHandX4Image;
    TBitmap32 FHandX2Image2x;
    TBitmap32 FHandX4Image2x;
    TBitmap32 FBuffer;
    std::vector<TCover> FCovers;
    // The magnifier's enlarged view on its way into the buffer or the screen.
    TBitmap32 FMagnifierImage;
    // The control in device pixels, while the view is not one to one.
    TBitmap32 FScreen;
    // The view the layers' images were last cut for.
    double FViewScale = 0;
    TFloatPoint FViewOffset;
};

QRect ToQRect(const TRect& r);
TRect FromQRect(const QRect& r);

} // namespace jigsaws
