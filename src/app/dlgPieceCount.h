#pragma once

#include <QDialog>
#include <QImage>

#include <optional>

#include "model/ModelTypes.h"

class QLabel;
class QSpinBox;

namespace jigsaws {

class TBitmap32;

// How many pieces a game of one's own picture is cut into: a row of usual
// counts and any count between, with the picture shown cut into the grid the
// count gives. Counts whose pieces would be too small on the picture are not
// offered. The count chosen last is remembered for the next picture.
class TdlgPieceCount : public QDialog {
public:
    TdlgPieceCount(const TBitmap32& picture, QWidget* owner);

    // The grid chosen, nothing when the user cancelled.
    std::optional<TGridSize> Execute();

    // The count shown first: the one chosen last, within what the picture
    // offers.
    static int RememberedCount();

    QSpinBox* edtPieces = nullptr;
    QLabel* imgPreview = nullptr;
    QLabel* lblGrid = nullptr;

private:
    void ShowGrid();

    int FPictureWidth;
    int FPictureHeight;
    QImage FPreview;
};

// The usual counts the dialog offers, fewest first.
inline constexpr int PieceCountChoices[] = {24, 48, 100, 300, 500, 1000, 2000, 5000, 10000};

} // namespace jigsaws
