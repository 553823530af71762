/*
 * Shows and hides the wait cursor on Qt's override-cursor stack, so each show needs its own hide.
 */
#include "qtglue/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace jigsaws {

void ShowBusyCursor(bool busy) {
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void ClearBusyCursors() {
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace jigsaws
