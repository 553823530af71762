// Reads a screenshot of the player the way the end-to-end test needs it: where
// the board's table is, what lies on it, and whether the whole puzzle picture
// is shown there, scaled.
//
//   e2e_screenprobe layout SHOT
//       prints "table L T R B" (the box holding every pixel of the table's
//       colour) and "content L T R B" (the box of what lies on the table
//       inside it); fails when something on the table is cut by its right or
//       bottom edge.
//   e2e_screenprobe piece SHOT [X Y]
//       prints "X Y", a point well inside something lying on the table: the
//       first in reading order, or the one nearest to the point given.
//   e2e_screenprobe picture SHOT PICTURE
//       prints the content's box and how far it differs from the picture
//       scaled to it (0 the same, 1 opposite); fails unless the content is
//       the whole picture, proportions kept.
//   e2e_screenprobe coded-photo WIDTH HEIGHT FILE
//       writes a photo whose every pixel tells where it lies: red and green
//       rise evenly across and down it, so that even a view zoomed out shows
//       roughly where a piece comes from, and blue is a noise of its own for
//       every pixel, so that one to one a patch of it is found nowhere else.
//   e2e_screenprobe pair SHOT WIDTH HEIGHT COLS ROWS
//       prints "AX AY BX BY": points well inside two pieces lying on the
//       table that are neighbours in a row of the grid (B right of A), told
//       by the coded photo of that size cut into that grid.
//   e2e_screenprobe locate SHOT WIDTH HEIGHT X Y
//       prints "PX PY", the point of the coded photo shown at (X, Y), and
//       fails unless the pixels around it are the photo's own, one to one.
//   e2e_screenprobe title SHOT
//       prints "title L T R B", the grey inside the topmost box window's
//       title bar; fails when no box window is shown.
//   e2e_screenprobe ink SHOT L T R B
//       prints "ink X", one past the rightmost column of the box that holds a
//       dark pixel, as text is drawn (the box's left edge when none does).
//
// Boxes are in the screenshot's pixels, right and bottom exclusive. The
// table's colours are those that cover a large part of the screenshot alone:
// the table is the largest flat surface on the player's screen.

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>
#include <string_view>

namespace {

// The table's colours, the most frequent first: every colour that covers a
// hundredth of the area or more by itself. The table is one flat colour, the
// screen's most frequent, and the area where the finished picture goes is
// shaded in another, of which only a strip may show; pictures are not that
// flat. (The bars' watermark is, so the other colours are taken from the
// table's own box alone.)
using TTableColours = std::vector<QRgb>;

TTableColours TableColours(const QImage& shot, const QRect& within) {
    std::map<QRgb, int> counts;
    int samples = 0;
    for (int y = within.top(); y <= within.bottom(); y += 2)
        for (int x = within.left(); x <= within.right(); x += 2) {
            ++counts[shot.pixel(x, y) | 0xFF000000u];
            ++samples;
        }
    std::vector<std::pair<int, QRgb>> frequent;
    for (const auto& [colour, count] : counts)
        if (count * 100 >= samples)
            frequent.emplace_back(count, colour);
    std::sort(frequent.rbegin(), frequent.rend());
    TTableColours colours;
    for (const auto& [count, colour] : frequent)
        colours.push_back(colour);
    return colours;
}

// Of a table colour, or a blend of two of them within a few steps: the line
// where the shaded area meets the table is blended from both.
bool IsTable(const QImage& shot, int x, int y, const TTableColours& table) {
    constexpr double Steps = 8;
    const QRgb p = shot.pixel(x, y);
    auto near = [p](QRgb a, QRgb b) {
        // The nearest point of the line from a to b, by least squares.
        const double da[3] = {double(qRed(b) - qRed(a)), double(qGreen(b) - qGreen(a)),
                              double(qBlue(b) - qBlue(a))};
        const double dp[3] = {double(qRed(p) - qRed(a)), double(qGreen(p) - qGreen(a)),
                              double(qBlue(p) - qBlue(a))};
        const double length = da[0] * da[0] + da[1] * da[1] + da[2] * da[2];
        const double t = length == 0 ? 0 : std::clamp(
            (dp[0] * da[0] + dp[1] * da[1] + dp[2] * da[2]) / length, 0.0, 1.0);
        for (int i = 0; i < 3; ++i)
            if (std::abs(dp[i] - t * da[i]) > Steps)
                return false;
        return true;
    };
    for (const QRgb a : table)
        for (const QRgb b : table)
            if (near(a, b))
                return true;
    return false;
}

QRect BoxOf(const QImage& shot, const QRect& within, bool tableColour, const TTableColours& table) {
    int left = within.right() + 1, top = within.bottom() + 1, right = within.left() - 1,
        bottom = within.top() - 1;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (IsTable(shot, x, y, table) == tableColour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The longest band of rows, and of columns, that hold the table's colour: a
// line across the screen between the table and a bar ends the table there,
// and a patch of that colour in a bar (the picture button's face) lies
// beyond such a line.
QRect TableBox(const QImage& shot, const TTableColours& table) {
    auto longestBand = [](int count, auto qualifies) {
        std::pair<int, int> best{0, -1}, current{0, -1};
        for (int i = 0; i < count; ++i) {
            if (!qualifies(i)) {
                current = {i + 1, i};
                continue;
            }
            current.second = i;
            if (current.second - current.first > best.second - best.first)
                best = current;
        }
        return best;
    };
    auto anyOf = [&](int length, auto at) {
        for (int i = 0; i < length; ++i)
            if (at(i))
                return true;
        return false;
    };
    const auto [top, bottom] = longestBand(shot.height(), [&](int y) {
        return anyOf(shot.width(), [&](int x) { return IsTable(shot, x, y, table); });
    });
    const auto [left, right] = longestBand(shot.width(), [&](int x) {
        return anyOf(bottom - top + 1, [&](int i) { return IsTable(shot, x, top + i, table); });
    });
    if (right < left || bottom < top)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

struct Layout {
    QRect table;
    QRect content;
    TTableColours colours;
};

// The table's own edge rows and columns are one pixel of its colour or more
// wherever nothing is cut; the content is what lies strictly inside.
std::optional<Layout> ReadLayout(const QImage& shot) {
    const TTableColours screen = TableColours(shot, shot.rect());
    if (screen.empty())
        return std::nullopt;
    const QRect tableBox = TableBox(shot, {screen.front()});
    if (tableBox.width() < 20 || tableBox.height() < 20)
        return std::nullopt;
    const TTableColours table = TableColours(shot, tableBox);
    return Layout{tableBox, BoxOf(shot, tableBox.adjusted(1, 1, -1, -1), false, table), table};
}

void PrintBox(const char* what, const QRect& r) {
    std::printf("%s %d %d %d %d\n", what, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// Something on the table is cut by the table's edge when the content
// reaches the table box's outermost column or row on the right or at the
// bottom, where rows laid beyond the board would be cut. (Sorting lays its
// first row and column at the table's top left corner itself.)
bool CutAtTheFarEdges(const Layout& layout) {
    const QRect inner = layout.table.adjusted(1, 1, -1, -1);
    return layout.content.right() >= inner.right() || layout.content.bottom() >= inner.bottom();
}

// The whole picture lies inside the table, with the table around it.
bool CutAtTheEdge(const Layout& layout) {
    const QRect inner = layout.table.adjusted(1, 1, -1, -1);
    return CutAtTheFarEdges(layout) || layout.content.left() <= inner.left() ||
           layout.content.top() <= inner.top();
}

int Layout_(const QImage& shot) {
    const auto layout = ReadLayout(shot);
    if (!layout) {
        std::fprintf(stderr, "no table in the screenshot\n");
        return 1;
    }
    PrintBox("table", layout->table);
    PrintBox("content", layout->content);
    if (CutAtTheFarEdges(*layout)) {
        std::fprintf(stderr, "something on the table is cut by its right or bottom edge\n");
        return 1;
    }
    return 0;
}

// A point with nothing of the table's colours within Reach pixels: well
// inside something that lies on the table, where a press takes it.
constexpr int Reach = 3;

bool WellInside(const QImage& shot, const QRect& table, const TTableColours& colours, QPoint at) {
    if (!table.adjusted(Reach, Reach, -Reach, -Reach).contains(at))
        return false;
    for (int dy = -Reach; dy <= Reach; ++dy)
        for (int dx = -Reach; dx <= Reach; ++dx)
            if (IsTable(shot, at.x() + dx, at.y() + dy, colours))
                return false;
    return true;
}

// The first such point in reading order, or the one nearest to `near`.
int Piece(const QImage& shot, std::optional<QPoint> near) {
    const auto layout = ReadLayout(shot);
    if (!layout)
        return 1;
    const TTableColours& colours = layout->colours;
    std::optional<QPoint> best;
    auto distance = [&](QPoint p) { return (p - *near).manhattanLength(); };
    for (int y = layout->table.top(); y <= layout->table.bottom(); ++y)
        for (int x = layout->table.left(); x <= layout->table.right(); ++x) {
            const QPoint at(x, y);
            if (!WellInside(shot, layout->table, colours, at))
                continue;
            if (!near) {
                std::printf("%d %d\n", x, y);
                return 0;
            }
            if (!best || distance(at) < distance(*best))
                best = at;
        }
    if (!best) {
        std::fprintf(stderr, "nothing lies on the table\n");
        return 1;
    }
    std::printf("%d %d\n", best->x(), best->y());
    return 0;
}

// Root mean square of the channel differences, 0 to 1.
double Difference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int shift : {16, 8, 0}) {
                const double d = (((p >> shift) & 0xFF) - static_cast<double>((q >> shift) & 0xFF)) / 255.0;
                sum += d * d;
            }
        }
    return std::sqrt(sum / (3.0 * a.width() * a.height()));
}

int Picture(const QImage& shot, const QImage& picture) {
    const auto layout = ReadLayout(shot);
    if (!layout)
        return 1;
    PrintBox("content", layout->content);
    const QRect& c = layout->content;
    const double shownAspect = static_cast<double>(c.width()) / c.height();
    const double pictureAspect = static_cast<double>(picture.width()) / picture.height();
    const QImage scaled =
        picture.scaled(c.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    const double difference = Difference(shot.copy(c).convertToFormat(QImage::Format_RGB32), scaled);
    std::printf("scale %.3f aspect %.4f (picture %.4f) difference %.4f\n",
                static_cast<double>(c.width()) / picture.width(), shownAspect, pictureAspect,
                difference);
    if (CutAtTheEdge(*layout) || std::abs(shownAspect / pictureAspect - 1) > 0.01 ||
        difference > 0.08) {
        std::fprintf(stderr, "the table does not show the whole picture\n");
        return 1;
    }
    return 0;
}

// The coded photo's pixel at (x, y).
QRgb CodedPixel(int x, int y, int width, int height) {
    const std::uint32_t noise = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
    return qRgb(x * 256 / width, y * 256 / height, static_cast<int>((noise >> 7) & 0xFF));
}

int CodedPhoto(int width, int height, const char* file) {
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = CodedPixel(x, y, width, height);
    }
    // Barely compressed: the noise would not shrink, and the test is waiting.
    return photo.save(QString::fromLocal8Bit(file), "PNG", 90) ? 0 : 1;
}

// Where a pixel of the screen lies on the coded photo, roughly.
QPoint Roughly(QRgb pixel, int width, int height) {
    return {(qRed(pixel) * width + width / 2) / 256, (qGreen(pixel) * height + height / 2) / 256};
}

int Pair(const QImage& shot, int width, int height, int cols, int rows) {
    const auto layout = ReadLayout(shot);
    if (!layout)
        return 1;
    const auto cellOf = [&](int x, int y) {
        const QPoint p = Roughly(shot.pixel(x, y), width, height);
        return QPoint(std::min(cols - 1, p.x() * cols / width), std::min(rows - 1, p.y() * rows / height));
    };
    // A point per cell whose neighbourhood all tells that cell.
    std::map<std::pair<int, int>, QPoint> seen;
    constexpr int Around = 4;
    for (int y = layout->table.top() + Around; y <= layout->table.bottom() - Around; y += 2)
        for (int x = layout->table.left() + Around; x <= layout->table.right() - Around; x += 2) {
            if (!WellInside(shot, layout->table, layout->colours, QPoint(x, y)))
                continue;
            const QPoint cell = cellOf(x, y);
            bool same = true;
            for (int dy = -Around; same && dy <= Around; ++dy)
                for (int dx = -Around; same && dx <= Around; ++dx)
                    same = cellOf(x + dx, y + dy) == cell;
            if (same)
                seen.emplace(std::pair(cell.x(), cell.y()), QPoint(x, y));
        }
    for (const auto& [cell, at] : seen)
        if (const auto right = seen.find({cell.first + 1, cell.second}); right != seen.end()) {
            std::printf("%d %d %d %d\n", at.x(), at.y(), right->second.x(), right->second.y());
            return 0;
        }
    std::fprintf(stderr, "no two neighbours lie in sight (%zu pieces seen)\n", seen.size());
    return 1;
}

int Locate(const QImage& shot, int width, int height, QPoint at) {
    constexpr int Patch = 6;
    constexpr int Search = 40;
    const QPoint rough = Roughly(shot.pixel(at), width, height);
    const auto matches = [&](QPoint p) {
        for (int dy = -Patch; dy <= Patch; ++dy)
            for (int dx = -Patch; dx <= Patch; ++dx) {
                const int px = p.x() + dx, py = p.y() + dy;
                if (px < 0 || py < 0 || px >= width || py >= height ||
                    (shot.pixel(at.x() + dx, at.y() + dy) & 0xFFFFFF) != (CodedPixel(px, py, width, height) & 0xFFFFFF))
                    return false;
            }
        return true;
    };
    for (int dy = -Search; dy <= Search; ++dy)
        for (int dx = -Search; dx <= Search; ++dx)
            if (const QPoint p(rough.x() + dx, rough.y() + dy); matches(p)) {
                std::printf("%d %d\n", p.x(), p.y());
                return 0;
            }
    std::fprintf(stderr, "the pixels around (%d, %d) are not the photo's own near (%d, %d)\n", at.x(), at.y(),
                 rough.x(), rough.y());
    return 1;
}

// The grey of the box windows' bars.
constexpr QRgb BarGrey = 0xFFD4D0C8;
// A bar is far wider than any run of that grey elsewhere on the screen.
constexpr int MinimumBarWidth = 150;

int Title(const QImage& shot) {
    std::optional<QRect> bar;
    for (int y = 0; y < shot.height(); ++y) {
        int runStart = -1;
        std::optional<std::pair<int, int>> run;
        for (int x = 0; x <= shot.width(); ++x) {
            const bool grey = x < shot.width() && (shot.pixel(x, y) | 0xFF000000u) == BarGrey;
            if (grey && runStart < 0)
                runStart = x;
            if (!grey && runStart >= 0) {
                if (x - runStart >= MinimumBarWidth && !run)
                    run = {runStart, x};
                runStart = -1;
            }
        }
        if (run && !bar)
            bar = QRect(QPoint(run->first, y), QPoint(run->second - 1, y));
        else if (run && bar->bottom() == y - 1)
            bar->setBottom(y);
        else if (bar)
            break;
    }
    if (!bar) {
        std::fprintf(stderr, "no box window's title bar is shown\n");
        return 1;
    }
    PrintBox("title", *bar);
    return 0;
}

int Ink(const QImage& shot, const QRect& box) {
    int end = box.left();
    const QRect within = box & shot.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor c(shot.pixel(x, y));
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90)
                end = std::max(end, x + 1);
        }
    std::printf("ink %d\n", end);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // For the picture format plugins (the demo's picture is a JPEG).
    const QCoreApplication application(argc, argv);
    const std::string_view mode = argc >= 3 ? argv[1] : "";
    if (mode == "coded-photo" && argc == 5)
        return CodedPhoto(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    const bool known = (mode == "layout" && argc == 3) || (mode == "piece" && (argc == 3 || argc == 5)) ||
                       (mode == "picture" && argc == 4) || (mode == "title" && argc == 3) ||
                       (mode == "ink" && argc == 7) || (mode == "pair" && argc == 7) ||
                       (mode == "locate" && argc == 7);
    if (!known) {
        std::fprintf(stderr, "usage: e2e_screenprobe layout SHOT\n"
                             "       e2e_screenprobe piece SHOT [X Y]\n"
                             "       e2e_screenprobe picture SHOT PICTURE\n"
                             "       e2e_screenprobe title SHOT\n"
                             "       e2e_screenprobe ink SHOT L T R B\n"
                             "       e2e_screenprobe coded-photo WIDTH HEIGHT FILE\n"
                             "       e2e_screenprobe pair SHOT WIDTH HEIGHT COLS ROWS\n"
                             "       e2e_screenprobe locate SHOT WIDTH HEIGHT X Y\n");
        return 2;
    }
    const QImage shot = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    if (mode == "layout")
        return Layout_(shot);
    if (mode == "title")
        return Title(shot);
    if (mode == "ink")
        return Ink(shot, QRect(QPoint(std::atoi(argv[3]), std::atoi(argv[4])),
                               QPoint(std::atoi(argv[5]) - 1, std::atoi(argv[6]) - 1)));
    if (mode == "pair")
        return Pair(shot, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    if (mode == "locate")
        return Locate(shot, std::atoi(argv[3]), std::atoi(argv[4]), QPoint(std::atoi(argv[5]), std::atoi(argv[6])));
    if (mode == "piece") {
        if (argc == 3)
            return Piece(shot, std::nullopt);
        return Piece(shot, QPoint(std::atoi(argv[3]), std::atoi(argv[4])));
    }
    const QImage picture(QString::fromLocal8Bit(argv[3]));
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[3]);
        return 2;
    }
    return Picture(shot, picture);
}
