/*
 * Paints one demo page into a new RGB32 image: six coloured jigsaw pieces along the left and right
 * edges, then a rounded card over a gradient, then the title and lines inside the card. Every size
 * and position is a fraction of the image's width or height, so the layout scales with the image.
 */
#include "tools/demo/PagePainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace jigsaws::demo {

namespace {

// A jigsaw piece with a tab on the right and a blank on top, size s.
QPainterPath PiecePath(double s) {
    // The top edge dips into the square between 0.35s and 0.65s, which makes a blank. The right
    // edge's control points reach 1.3s, so the tab bulges past the square's width.
    QPainterPath p(QPointF(0, 0));
    p.lineTo(s * 0.35, 0);
    p.cubicTo(s * 0.35, s * 0.25, s * 0.65, s * 0.25, s * 0.65, 0);
    p.lineTo(s, 0);
    p.lineTo(s, s * 0.35);
    p.cubicTo(s * 1.3, s * 0.3, s * 1.3, s * 0.7, s, s * 0.65);
    p.lineTo(s, s);
    p.lineTo(0, s);
    p.closeSubpath();
    return p;
}

void Piece(QPainter& painter, QPointF at, double size, double angle, const QColor& color) {
    // save and restore keep each piece's translate, rotate, pen and brush from leaking into the
    // next piece or the card.
    painter.save();
    painter.translate(at);
    painter.rotate(angle);
    painter.setPen(QPen(color.darker(160), 2));
    painter.setBrush(color);
    painter.drawPath(PiecePath(size));
    painter.restore();
}

} // namespace

QImage PaintPage(const TPageDesign& design, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(design.Background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QColor pieces[] = {QColor(230, 57, 70), QColor(255, 183, 3), QColor(42, 157, 143),
                             QColor(58, 134, 255), QColor(131, 56, 236), QColor(251, 86, 7)};
    for (int i = 0; i < 6; ++i) {
        // Even i goes left at 3% of the width and odd i goes right at 87%. Since i / 2 is the row,
        // the rows fall at 8%, 38% and 68% of the height. The angles run -30, -7, 16, 39, 62, 85
        // degrees.
        const double x = i % 2 == 0 ? width * 0.03 : width * 0.87;
        const double y = height * (0.08 + (i / 2) * 0.3);
        Piece(painter, {x, y}, width * 0.08, i * 23.0 - 30, pieces[i]);
    }

    const QRectF card(width * 0.17, height * 0.1, width * 0.66, height * 0.8);
    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, design.Background.lighter(125));
    painter.setPen(QPen(design.Accent, 4));
    painter.setBrush(fill);
    painter.drawRoundedRect(card, 24, 24);

    QFont title(QStringLiteral("DejaVu Sans"));
    // At a height of 600 the title is 54 px and the body is 21 px.
    title.setPixelSize(height / 11);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(design.Accent);
    painter.drawText(card.adjusted(20, height * 0.05, -20, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     design.Title);

    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(height / 28);
    painter.setFont(body);
    painter.setPen(QColor(50, 50, 70));
    painter.drawText(card.adjusted(40, height * 0.3, -40, -20), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     design.Lines.join(QLatin1Char('\n')));
    return image;
}

} // namespace jigsaws::demo
