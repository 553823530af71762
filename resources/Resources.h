#pragma once

// Finding the program's own bitmaps, cursors and sounds by the names the game
// uses ("PLAY", "SB_EMPTY", "NORMAL", "POPOPEN", ...). Every lookup goes
// through these functions: they also make sure the resources are registered
// with Qt, which a static library cannot do by itself.

#include "resources/ResourceCatalog.h"

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <optional>
#include <string_view>

namespace jigsaws::resources {

// Paths in the resource system: ":/bitmaps/NAME.png", ":/cursors/NAME.png",
// ":/sounds/NAME.wav", the pictures drawn at scale 2 as "NAME@2x.png". The
// name is not checked; a missing one simply does not load.
QString BitmapPath(std::string_view name, int scale = 1);
QString CursorPath(std::string_view name, int scale = 1);
QString SoundPath(std::string_view name);

// Of the scales the pictures are drawn at, the one that suits a screen of the
// given device pixel ratio: the smallest that is at least as fine, or else the
// finest there is.
int BitmapScaleFor(qreal devicePixelRatio);

// The named bitmap, as drawn for the scale, as 32-bit ARGB (0xAARRGGBB per
// pixel, the bitmap platform's layout) with the scale as its device pixel
// ratio; a null image when there is no such bitmap. Pictures without
// transparency load with alpha 255 everywhere. Every bitmap of the program is
// read here.
QImage LoadBitmap(std::string_view name, int scale = 1);

// The named bitmap for a screen of the given device pixel ratio.
QPixmap LoadPixmap(std::string_view name, qreal devicePixelRatio);

// The named bitmap at every scale it is drawn at, for Qt to pick from by the
// screen it shows on; a null icon when there is no such bitmap.
QIcon LoadIcon(std::string_view name);

// The picture of a command at its image index; a null image outside the list.
QImage LoadCommandImage(int index, int scale = 1);

// The pixel of the cursor's picture that marks the pointer's position.
std::optional<QPoint> CursorHotspot(std::string_view name);

// The named cursor with its hotspot, drawn for the scale, or nothing for an
// unknown name. Needs a QGuiApplication. The hotspot is where the platform
// wants it: in logical pixels, on X11 in the picture's pixels.
std::optional<QCursor> LoadCursor(std::string_view name, int scale = 1);

} // namespace jigsaws::resources
