#pragma once

#include <QLabel>

namespace jigsaws {

// The message on the board that says the puzzle is complete. It stands over
// the middle of the board until the player's next click or key, anywhere in
// the program, which it does not take away from whatever it was meant for.
class TEndingMessage : public QLabel {
public:
    explicit TEndingMessage(QWidget* board);

    // With the number of neighbour hints the player asked for, when any.
    void Announce(int pieces, const QString& playingTime, int hintsUsed = 0);
    void Dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Centre();
};

} // namespace jigsaws
