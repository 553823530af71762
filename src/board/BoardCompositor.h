#pragma once

#include <QRegion>
#include <functional>
#include <vector>

#include "board/BoardView.h"
#include "board/Magnifier.h"
#include "platform/BackgroundWork.h"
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

// Paints the board onto the screen: the table, the layers below the
// magnifier, the magnified window, the layers above it, each through the
// view into the screen's own pixels. It decides what to paint where: which
// screen areas a change of table pixels makes stale, and which areas a paint
// must draw again so that the magnifier, which samples the screen below it,
// stays whole. The board widget only forwards.
class TBoardCompositor {
public:
    TBoardCompositor(TLayerCollection& layers, const TPositionedLayer& magnifierLayer,
                     const TMagnifier& magnifier);

    // The table areas to update when the table pixels in the area changed:
    // the area, and the magnifier window when it shows any of them.
    QRegion StaleRegion(const TRect& area) const;
    // Paints the requested region (control pixels) and shows it through the
    // painter.
    void Paint(QPainter& painter, const QRegion& requested, const TTableLook& look,
               const TScreenLook& screen);
    // Makes the screen image within the requested control region, painted
    // through the view into its device pixels: only what the region shows
    // is painted, at the screen's own resolution. A screen of another size
    // or view than the last is painted whole.
    void PaintScreen(const QRegion& requested, const TTableLook& look, const TScreenLook& screen);
    const TBitmap32& Screen() const { return FScreen; }
    // Called on a thread of its own when the cuts a paint left to be made
    // while the game goes on are all made: the board then asks
    // FinishBackgroundCuts on its own thread and paints again.
    std::function<void()> OnBackgroundCutsMade;
    // Waits for those cuts and hands them to their layers.
    void FinishBackgroundCuts();
    // Stops them, handing what is made to the layers; before the game or its
    // picture, which they read, change.
    void StopBackgroundCuts();
    // New layers have no images at the view's scale yet: the next paint
    // cuts them all side by side first. Between such times a paint is not
    // worth a pass over every layer in sight to find the odd one that would
    // cut, which its own paint cuts.
    void ExpectCuts() { FCutsExpected = true; }
    // Lets go of the screen's pixels, which a change of the view's scale
    // leaves of no more use: the next paint makes them afresh.
    void FreeScreen() { FScreen = TBitmap32(); }

private:
    // Screen pixels that a layer of the pass being painted, or the magnifier
    // window above them all, sets to opaque colours.
    struct TCover {
        int Index;
        TRect Area;
    };

    // The covers within `reach` (screen pixels) of the visible layers from
    // `from` up to `to`, bottom to top, and `topmost` above them all when it
    // is not empty.
    void CollectCovers(int from, int to, const TRect& reach, const TRect& topmost,
                       const TViewTarget& target);
    // Whether the magnifier window is painted whole from pixels outside it:
    // then nothing below it is ever seen.
    bool MagnifierHidesWhatIsBelow(const TRect& window, const TViewTarget& target) const;
    // The requested control region in the screen's pixels, with the whole
    // magnifier window where it is touched, in at most a few areas.
    QRegion AreasToPaint(const QRegion& requested, double ratio, const TViewTarget& target) const;
    // Within one area of the screen: everything, bottom to top.
    void PaintArea(const TRect& area, const TTableLook& look, TColor32 surround,
                   const TViewTarget& target);
    // The table and what surrounds it within the screen's clip, where no
    // cover hides them.
    void PaintTable(const TTableLook& look, TColor32 surround, const TViewTarget& target);
    void PaintLayers(int from, int to, const TRect& area, const TViewTarget& target);
    // One layer within the part `shown` of its bounds, where no cover above
    // it hides it; the screen's clip is `clip` before and after.
    void PaintUncovered(TPositionedLayer& layer, const TRect& shown, TRect clip,
                        const TViewTarget& target);
    // Cuts at once, on every core, what the layers in the areas would cut
    // one after another while painting through a scaled view: after a zoom
    // step that is every group in sight. Many that have something to show
    // meanwhile are cut on other threads while the game goes on.
    void CutViewsAhead(const QRegion& areas, const TViewTarget& target);
    // Lets the layers drop what they cut for a view that has changed.
    void DropUnseenImages(const TViewTarget& target);
    // The magnifier window over the screen, its view painted from the layers
    // below it at the magnified scale.
    void PaintMagnified(const TTableLook& look, TColor32 surround, const TViewTarget& target);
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
    std::vector<TCover> FCovers;
    // The layers near the area being painted, bottom to top.
    std::vector<TPositionedLayer*> FNear;
    // The magnifier's enlarged view on its way into the screen.
    TBitmap32 FMagnifierImage;
    // The control in device pixels.
    TBitmap32 FScreen;
    // The view the screen and the layers' images were last painted for.
    double FViewScale = 0;
    bool FCutsExpected = true;
    // The cuts a paint leaves to other threads, started once it is done.
    std::vector<std::shared_ptr<TBackgroundItem>> FLaterCuts;
    // Declared last, so that its threads stop before anything else here
    // goes.
    TBackgroundWork FBackgroundCuts;
    TFloatPoint FViewOffset;
};

QRect ToQRect(const TRect& r);
TRect FromQRect(const QRect& r);

} // namespace jigsaws
