/*
 * Maps the board's cursor identifiers to Qt cursor shapes. The sizing, blank and wait identifiers
 * go to Qt's standard shapes, while crPuzzleNormal and crCarryPiece come from cursor resources
 * drawn for the application's device pixel ratio. Any other identifier, or a board cursor whose
 * resource did not load, gets the arrow.
 */
#include "board/BoardCursors.h"

#include <QGuiApplication>

#include <map>

#include "board/BoardTypes.h"
#include "resources/Resources.h"

namespace jigsaws {

namespace {

std::map<TCursor, QCursor> LoadBoardCursors() {
    std::map<TCursor, QCursor> cursors;
    const int scale = resources::BitmapScaleFor(qApp->devicePixelRatio());
    // A cursor whose resource fails to load is left out of the map, so the lookup below falls back
    // to the arrow for it.
    if (auto normal = resources::LoadCursor(resources::CursorNormal, scale))
        cursors[crPuzzleNormal] = *normal;
    if (auto carry = resources::LoadCursor(resources::CursorCarryPiece, scale))
        cursors[crCarryPiece] = *carry;
    return cursors;
}

// Loaded on first use for the application's device pixel ratio and never
// changed after.
const std::map<TCursor, QCursor>& BoardCursors() {
    // Reads qApp on the first call, so that call must come after the QGuiApplication exists.
    static const std::map<TCursor, QCursor> cursors = LoadBoardCursors();
    return cursors;
}

} // namespace

QCursor BoardCursorShape(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    default:
        break;
    }
    // Any identifier not handled above is looked up among the loaded board cursors.
    const auto& cursors = BoardCursors();
    if (const auto it = cursors.find(cursor); it != cursors.end())
        return it->second;
    return Qt::ArrowCursor;
}

} // namespace jigsaws
