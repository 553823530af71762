#pragma once

#include <QImage>

#include <vector>

#include "ResourceSet.h"

namespace jigsaws::resgen {

// Every picture enlarged three times on a checkerboard with its name and
// size, the glyphs also on the faces they are blended onto, and each sound's
// waveform: one image to look the whole set over by eye. Needs a
// QGuiApplication for its labels.
QImage ContactSheet(const std::vector<Picture>& pictures, const std::vector<Sound>& sounds);

} // namespace jigsaws::resgen
