#pragma once

#include "startup/BitmapView.h"

#include <vector>

namespace jigsaws {

class TG32_Btn32;

// x rounded half up to hundredths: trunc(x / 0.01 + 0.5) * 0.01.
double Round2(double x);

// The left edges of `count` buttons of one width standing in a row of the
// given width at equal gaps, the outer gaps included.
std::vector<int> ButtonLefts(int rowWidth, int buttonWidth, int count);

// The row under the table: a glyph button for each of the ten sorting boxes
// (the hidden box's one invisible until its game) and the picture button
// last, at equal gaps whatever the row's width.
class TBoxButtonRow : public TTiledView {
public:
    static constexpr int Height = 57;

    explicit TBoxButtonRow(QWidget* parent);

    // Box number = position.
    std::vector<TG32_Btn32*> BoxButtons;
    TG32_Btn32* btnShowPicture = nullptr;

    void LayoutBoxButtons();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int ButtonWidthFor(const std::vector<TG32_Btn32*>& shown) const;
};

} // namespace jigsaws
