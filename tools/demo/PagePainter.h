#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace jigsaws::demo {

// One picture page of the demo: a card with a title, a few lines and puzzle
// pieces around it, on a background of its own colour.
struct TPageDesign {
    QColor Background;
    QColor Accent;
    QString Title;
    QStringList Lines;
};

QImage PaintPage(const TPageDesign& design, int width, int height);

} // namespace jigsaws::demo
