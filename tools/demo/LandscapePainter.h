#pragma once

#include <QImage>

namespace jigsaws::demo {

// The demo puzzle's picture: a summer valley with a lake, a village, trees,
// balloons and a meadow of flowers, drawn from a fixed seed so every build
// makes the same picture. Many colours and small details, so that pieces can
// be told apart.
QImage PaintLandscape(int width, int height);

} // namespace jigsaws::demo
