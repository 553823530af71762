#include "board/ViewScrollBars.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace jigsaws {

namespace {

// A bar lies over the board's pixels: thinner than the desktop's usual one,
// which stands beside a view rather than over it.
constexpr int MinimumThickness = 8;

// Control pixels the table reaches past a control of `control` pixels.
int Overhang(double shown, int control) {
    return std::max(0, static_cast<int>(std::ceil(shown - control - 1e-6)));
}

} // namespace

int TViewScrollBars::Thickness(const QWidget& board) {
    const int usual = board.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &board);
    return std::max(MinimumThickness, usual * 2 / 3);
}

TViewScrollBars::TViewScrollBars(QWidget& board, std::function<void(double, double)> scrollTo)
    : FHorizontal(new QScrollBar(Qt::Horizontal, &board)),
      FVertical(new QScrollBar(Qt::Vertical, &board)), FScrollTo(std::move(scrollTo)) {
    for (QScrollBar* bar : {FHorizontal, FVertical}) {
        bar->hide();
        // The board keeps the keyboard; the bars answer the mouse only.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setCursor(Qt::ArrowCursor);
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [this](int) {
            if (!FFollowing)
                FScrollTo(FHorizontal->value(), FVertical->value());
        });
        // As in a scroll area, using a bar leaves the keys to the view it
        // scrolls, wherever the keyboard was before.
        QObject::connect(bar, &QScrollBar::actionTriggered, &board,
                         [&board](int) { board.setFocus(Qt::MouseFocusReason); });
    }
    FHorizontal->setObjectName(QStringLiteral("sbViewHorizontal"));
    FVertical->setObjectName(QStringLiteral("sbViewVertical"));
}

void TViewScrollBars::Follow(const TBoardView& view, TTableSize table, int width, int height,
                             int step) {
    FFollowing = true;
    const int across = Overhang(table.Width * view.Zoom(), width);
    const int down = Overhang(table.Height * view.Zoom(), height);
    const int thickness = Thickness(*FHorizontal->parentWidget());
    // Where both show, the corner between them is left to the board.
    const int corner = across > 0 && down > 0 ? thickness : 0;
    const auto set = [step](QScrollBar& bar, int range, int page, double offset) {
        bar.setVisible(range > 0);
        if (range <= 0)
            return;
        bar.setRange(0, range);
        bar.setPageStep(page);
        bar.setSingleStep(step);
        bar.setValue(std::clamp(static_cast<int>(std::lround(-offset)), 0, range));
    };
    set(*FHorizontal, across, width, view.Offset().X);
    set(*FVertical, down, height, view.Offset().Y);
    FHorizontal->setGeometry(0, height - thickness, width - corner, thickness);
    FVertical->setGeometry(width - thickness, 0, thickness, height - corner);
    FFollowing = false;
}

} // namespace jigsaws
