#pragma once

#include <QString>

namespace jigsaws {

// The per-user settings file of the product: where QSettings keeps the
// organisation's and application's settings, and the agreement's acceptance.
QString SettingsFilePath();

// A settings file QSettings cannot read would be cut down to the few keys
// written next, and its damage would be reported as a failure to write. A
// damaged one is moved aside beside it, named with the date, so that a fresh
// one is written. Returns what the user is told of it, in one message; empty
// when the file was sound or absent.
QString SetAsideDamagedSettings(const QString& file);

} // namespace jigsaws
