#pragma once

// Finding the program's own bitmaps, cursors and sounds by the names the game
// uses ("PLAY", "SB_EMPTY", "NORMAL", "POPOPEN", ...). Every lookup goes
// through these functions: they also make sure the resources are registered
// with Qt, which a static library cannot do by itself.

#include "resources/ResourceCatalog.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>
#include <string_view>

namespace jigsaws::resources {

// Paths in the resource system: ":/bitmaps/NAME.png", ":/cursors/NAME.png",
// ":/sounds/NAME.wav". The name is not checked; a missing one simply does not
// load.
QString BitmapPath(std::string_view name);
QString CursorPath(std::string_view name);
QString SoundPath(std::string_view name);

// The named bitmap as 32-bit ARGB (0xAARRGGBB per pixel, the bitmap
// platform's layout); a null image when there is no such bitmap. Pictures
// without transparency load with alpha 255 everywhere.
QImage LoadBitmap(std::string_view name);

// The picture of a command at its image index; a null image outside the list.
QImage LoadCommandImage(int index);

// The pixel of the cursor's picture that marks the pointer's position.
std::optional<QPoint> CursorHotspot(std::string_view name);

// The named cursor with its hotspot, or nothing for an unknown name. Needs a
// QGuiApplication.
std::optional<QCursor> LoadCursor(std::string_view name);

} // namespace jigsaws::resources
