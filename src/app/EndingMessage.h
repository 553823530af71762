#pragma once

#include <QLabel>

namespace jigsaws {

// The message on the board that says the puzzle is complete. It stands over
// the middle of the board until the player's next click or key, anywhere in
// the program, which it does not take away from whatever it was meant for.
class TEndingMessage : public QLabel {
public:
    explicit TEndingMessage(QWidget* board);

    void Announce(int pieces, const QString& playingTime);
    // The same with a further line, standing at the foot of the board so
    // that the finished picture shows whole.
    void Announce(int pieces, const QString& playingTime, const QString& more);
    void Dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Show(const QString& text, bool atFoot);
    void Place();

    bool FAtFoot = false;
};

} // namespace jigsaws
