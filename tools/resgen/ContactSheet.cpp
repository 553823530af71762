/*
 * Builds one large review image of every generated picture and sound. CellsFor turns each picture
 * into a cell on a checkerboard, plus extra cells on solid backgrounds for names matching certain
 * prefixes. Layout then flows the cells left to right into rows within a fixed sheet width and
 * returns their corners and the total height. ContactSheet sizes the sheet from that height plus
 * one band per sound. It paints each enlarged cell with its label, then each sound's header and
 * min/max waveform below the pictures.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace jigsaws::resgen {

namespace {

// Zoom enlarges each device pixel to 3 by 3. Gap is the margin between cells and around the sheet,
// and LabelHeight is the band under each image for its text.
constexpr int Zoom = 3;
constexpr int SheetWidth = 1500;
constexpr int Gap = 14;
constexpr int LabelHeight = 30;

struct Cell {
    QString label;
    QImage image;
    QColor background; // invalid: a checkerboard
};

// Every device pixel as Zoom by Zoom pixels of the sheet, whatever the
// picture's scale, so the finer drawings show their own detail.
QImage Enlarged(const QImage& image) {
    // The image is reset to a ratio of 1, so the enlarged copy is drawn at its full pixel size. A
    // 16 by 16 picture at scale 2 is 32 by 32 device pixels and comes out 96 by 96.
    QImage plain = image;
    plain.setDevicePixelRatio(1);
    return plain.scaled(image.size() * Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void PaintCheckerboard(QPainter& p, const QRect& area) {
    p.save();
    p.setClipRect(area);
    constexpr int Square = 6;
    // QRect::bottom() is top + height - 1, hence the + 1. Squares overrunning the area are cut by
    // the clip, and the parity of the square's column and row picks its shade.
    for (int y = area.top(); y < area.bottom() + 1; y += Square)
        for (int x = area.left(); x < area.right() + 1; x += Square) {
            const bool dark = ((x - area.left()) / Square + (y - area.top()) / Square) % 2 != 0;
            const QColor shade = dark ? QColor(0xCC, 0xCC, 0xCC) : QColor(0xF4, 0xF4, 0xF4);
            p.fillRect(x, y, Square, Square, shade);
        }
    p.restore();
}

QString NameOf(const Picture& p) {
    // The length is passed explicitly, so the name need not be null-terminated.
    return QString::fromLatin1(p.name.data(), static_cast<qsizetype>(p.name.size()));
}

std::vector<Cell> CellsFor(const std::vector<Picture>& pictures) {
    // The faces of the box buttons and the table, as the main window starts.
    const QColor boxFace(0xDE, 0xFA, 0x9C);
    const QColor table(0x83, 0x93, 0xCA);
    const QColor barGrey(0xD4, 0xD0, 0xC8);
    std::vector<Cell> cells;
    for (const Picture& p : pictures) {
        // The size in the label is in device pixels. A 24 pixel glyph at scale 2 reads 48x48.
        const QString label = QStringLiteral("%1  %2x%3")
                                  .arg(p.path)
                                  .arg(p.image.width())
                                  .arg(p.image.height());
        cells.push_back({label, p.image, QColor()});
        // The three checks are independent, so one picture can add several extra cells after its
        // checkerboard one.
        if (p.name.starts_with("BOX_") || p.name.starts_with("IMAGE_24"))
            cells.push_back({NameOf(p) + QStringLiteral(" on a box face"),
                             p.image, boxFace});
        if (p.name.starts_with("HAND_") || p.path.startsWith(QLatin1String("cursors/")))
            cells.push_back({NameOf(p) + QStringLiteral(" on the table"),
                             p.image, table});
        if (p.name.starts_with("SB_"))
            cells.push_back({NameOf(p) + QStringLiteral(" in its bar"),
                             p.image, barGrey});
    }
    return cells;
}

// Lays the cells out in rows; returns each cell's top left corner and the
// total height.
std::pair<std::vector<QPoint>, int> Layout(const std::vector<Cell>& cells, const QFontMetrics& fm) {
    std::vector<QPoint> places;
    int x = Gap;
    int y = Gap;
    int rowHeight = 0;
    for (const Cell& c : cells) {
        // A cell is as wide as its enlarged image or its label, whichever is wider.
        const int w = std::max(c.image.width() * Zoom, fm.horizontalAdvance(c.label));
        const int h = c.image.height() * Zoom + LabelHeight;
        // The wrap happens only when x is past the first column. A cell wider than the sheet
        // therefore still gets placed, alone on its own row, instead of moving down forever.
        if (x + w > SheetWidth - Gap && x > Gap) {
            x = Gap;
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += w + Gap;
        rowHeight = std::max(rowHeight, h);
    }
    // The total height is the last row's top plus its tallest cell plus the bottom margin. With no
    // cells it is 28.
    return {places, y + rowHeight + Gap};
}

void PaintWaveform(QPainter& p, const Sound& s, const QRect& area) {
    p.fillRect(area, QColor(0x20, 0x26, 0x30));
    p.setPen(QPen(QColor(0x9F, 0xD8, 0x8A), 1.0));
    const std::size_t n = s.signal.size();
    const auto columns = static_cast<std::size_t>(area.width());
    const int mid = area.center().y();
    const double half = area.height() / 2.0 - 2;
    for (int x = 0; x < area.width(); ++x) {
        const auto column = static_cast<std::size_t>(x);
        // Column x covers samples n*x/columns up to n*(x+1)/columns, and always at least one
        // sample. For 44100 samples across 1472 columns, that is about 30 samples a column.
        const std::size_t from = n * column / columns;
        const std::size_t to = std::max(from + 1, n * (column + 1) / columns);
        // Starting both at zero makes every vertical line reach the midline.
        double low = 0.0;
        double high = 0.0;
        // The i < n check stops at the end of the signal. With an empty signal, each column draws
        // just a dot on the midline.
        for (std::size_t i = from; i < to && i < n; ++i) {
            low = std::min(low, s.signal[i]);
            high = std::max(high, s.signal[i]);
        }
        // Screen y grows downward, so the high value is subtracted to draw above the midline. A
        // sample of 1.0 reaches two pixels short of the area's top.
        p.drawLine(area.left() + x, mid - static_cast<int>(std::lround(high * half)),
                   area.left() + x, mid - static_cast<int>(std::lround(low * half)));
    }
}

} // namespace

QImage ContactSheet(const std::vector<Picture>& pictures, const std::vector<Sound>& sounds) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size keeps the label widths measured by fm equal to what is drawn, whatever the
    // screen's dots per inch.
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const std::vector<Cell> cells = CellsFor(pictures);
    const auto [places, picturesHeight] = Layout(cells, fm);
    constexpr int WaveHeight = 70;
    // Each sound takes a fixed band of 100 pixels below the picture rows.
    const int height =
        picturesHeight + static_cast<int>(sounds.size()) * (WaveHeight + LabelHeight);

    QImage sheet(SheetWidth, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setFont(font);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const QImage big = Enlarged(c.image);
        const QRect area(places[i], big.size());
        // An invalid colour marks the plain cell. Transparent parts of the image then show the
        // checkerboard or face colour painted first.
        if (c.background.isValid())
            p.fillRect(area, c.background);
        else
            PaintCheckerboard(p, area);
        p.drawImage(area.topLeft(), big);
        p.setPen(Qt::black);
        // The label baseline sits 18 pixels below the image, inside the 30-pixel label band.
        p.drawText(area.left(), area.bottom() + 18, c.label);
    }
    int y = picturesHeight;
    for (const Sound& s : sounds) {
        p.setPen(Qt::black);
        p.drawText(Gap, y + 18,
                   QStringLiteral("%1  %2 Hz, %3 samples")
                       .arg(s.path)
                       .arg(s.sampleRate)
                       .arg(s.signal.size()));
        // The waveform starts 4 pixels before the label band ends and is 62 pixels high, so half
        // its height minus 2 gives 29 pixels for each unit of sample value.
        PaintWaveform(p, s, QRect(Gap, y + LabelHeight - 4, SheetWidth - 2 * Gap, WaveHeight - 8));
        y += WaveHeight + LabelHeight;
    }
    return sheet;
}

} // namespace jigsaws::resgen
