#include "startup/ErrorDisplay.h"

#include "qtglue/BusyCursor.h"
#include "startup/ProductName.h"

#include <QMessageBox>

namespace jigsaws {

void ShowError(const std::exception& error) {
    // A load that failed half-way may have left the hourglass up.
    ClearBusyCursors();
    QMessageBox::critical(nullptr, QLatin1String(product::Name), QString::fromLocal8Bit(error.what()));
}

} // namespace jigsaws
