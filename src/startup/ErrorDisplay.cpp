#include "startup/ErrorDisplay.h"

#include "startup/ProductName.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace jigsaws {

void ShowError(const std::exception& error) {
    // A load that failed half-way may have left the hourglass up.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    QMessageBox::critical(nullptr, QLatin1String(product::Name), QString::fromLocal8Bit(error.what()));
}

} // namespace jigsaws
