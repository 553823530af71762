#pragma once

#include <QDialog>
#include <cstdint>

class QButtonGroup;
class QFrame;
class QPushButton;

namespace jigsaws {

class TTiledView;

// The small borderless window in which the user picks the challenge of a new
// game.
class TdlgDifficultySelector : public QDialog {
public:
    // What Execute returns when the user cancelled.
    static constexpr std::uint8_t Cancelled = 4;

    explicit TdlgDifficultySelector(QWidget* owner);

    // Opens with the current challenge (0 to 3) selected; returns the chosen
    // one, or Cancelled.
    std::uint8_t Execute(int current);

    TTiledView* imgSortingBoxes = nullptr;
    QFrame* Panel1 = nullptr;
    // The challenges; a button's id is its challenge number.
    QButtonGroup* rgDifficulty = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;

private:
    QFrame* MakeChoices(QWidget* parent);
};

} // namespace jigsaws
