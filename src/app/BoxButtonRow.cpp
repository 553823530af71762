#include "app/BoxButtonRow.h"

#include "app/G32_Btn32.h"
#include "startup/BitmapResource.h"

#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace jigsaws {

namespace {

constexpr int ButtonWidth = 62;
constexpr int ButtonHeight = 50;
constexpr int ButtonTop = 3;
// Logical pixels between buttons, and at the ends, that a row of widened
// buttons keeps.
constexpr int MinimumGap = 4;

struct TBoxButtonSpec {
    const char* Caption;
    TColor Color;
};

// The boxes' captions and colours until the puzzle's settings replace them.
constexpr TBoxButtonSpec BoxButtonSpecs[] = {
    {"F1", 0x009CFADE}, {"F2", 0x00D1DCBA},     {"F3", 0x00F2A4F2}, {"F4", 0x00B4B4E2},
    {"F5", 0x00A7F1A5}, {"F6", 0x00A4A4F2},     {"F7", 0x00F1A5AC}, {"F8", 0x00AAFFBF},
    {"F9", 0x00F0EDA6}, {"Hidden", 0x0032D9E7},
};

TG32_Btn32* MakeButton(const QString& caption, TColor color, QWidget* parent) {
    auto* button = new TG32_Btn32(parent);
    button->setGeometry(0, ButtonTop, ButtonWidth, ButtonHeight);
    button->SetGlyphLayout(blGlyphTop);
    button->SetGlyphTextGap(0);
    button->SetCaption(caption);
    button->SetColor(color);
    return button;
}

} // namespace

double Round2(double x) {
    return std::trunc(x / 0.01 + 0.5) * 0.01;
}

std::vector<int> ButtonLefts(int rowWidth, int buttonWidth, int count) {
    const double gap = static_cast<double>(rowWidth - count * buttonWidth) / (count + 1);
    std::vector<int> lefts;
    for (int i = 0; i < count; ++i)
        lefts.push_back(static_cast<int>(std::trunc(Round2(gap * (i + 1) + buttonWidth * i))));
    return lefts;
}

TBoxButtonRow::TBoxButtonRow(QWidget* parent)
    : TTiledView("PUZZLE_WATERMARK", parent) {
    setObjectName(QStringLiteral("imgSortingBoxes"));
    setFixedHeight(Height);
    int box = 0;
    for (const TBoxButtonSpec& spec : BoxButtonSpecs) {
        TG32_Btn32* button = MakeButton(QString::fromLatin1(spec.Caption), spec.Color, this);
        button->setObjectName(QStringLiteral("btnSortBox%1").arg(box + 1));
        // A box's caption is its name, which the player may type.
        button->SetMnemonics(false);
        button->Tag = box++;
        BoxButtons.push_back(button);
    }
    BoxButtons.back()->setVisible(false);
    btnShowPicture = MakeButton(QStringLiteral("Picture"), 0x00CA9383, this);
    btnShowPicture->setObjectName(QStringLiteral("btnShowPicture"));
}

// The hidden box's button, while hidden, keeps its place out of the count.
void TBoxButtonRow::LayoutBoxButtons() {
    std::vector<TG32_Btn32*> shown;
    for (TG32_Btn32* button : BoxButtons)
        if (!button->isHidden())
            shown.push_back(button);
    shown.push_back(btnShowPicture);
    const int w = ButtonWidthFor(shown);
    const std::vector<int> lefts = ButtonLefts(width(), w, static_cast<int>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(lefts[i], shown[i]->y(), w, shown[i]->height());
    update();
}

// The designed width, wider where a caption (a box the user renamed, a
// puzzle's own names) needs it and the row has room for all of them.
int TBoxButtonRow::ButtonWidthFor(const std::vector<TG32_Btn32*>& shown) const {
    int needed = ButtonWidth;
    for (const TG32_Btn32* button : shown)
        needed = std::max(needed, button->CaptionWidth());
    const int count = static_cast<int>(shown.size());
    const int room = (width() - (count + 1) * MinimumGap) / count;
    return std::max(ButtonWidth, std::min(needed, room));
}

void TBoxButtonRow::resizeEvent(QResizeEvent* event) {
    TTiledView::resizeEvent(event);
    LayoutBoxButtons();
}

} // namespace jigsaws
