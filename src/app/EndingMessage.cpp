/*
 * Shows the completion message as a label over the board and takes it down on the next mouse or
 * key press anywhere in the application. Show installs an application-wide event filter and
 * hideEvent removes it, so that filter lasts only while the message is visible. The board's
 * filter, installed once, keeps the message placed as the board resizes. The filter always returns
 * false, so the dismissing event still reaches its target.
 */
#include "app/EndingMessage.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace jigsaws {

TEndingMessage::TEndingMessage(QWidget* board) : QLabel(board) {
    setObjectName(QStringLiteral("lblEndingMessage"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setMargin(24);
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFB, 0xF3, 0xDA));
    palette.setColor(QPalette::WindowText, QColor(0x3A, 0x3A, 0x3A));
    setPalette(palette);
    QFont larger = font();
    // A font sized in points reports a pixel size of -1, so the floor of 15 applies and the result
    // is 15 * 3 / 2 = 22 pixels.
    larger.setPixelSize(qMax(font().pixelSize(), 15) * 3 / 2);
    setFont(larger);
    // Clicks go to the board beneath as if the message were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    board->installEventFilter(this);
}

namespace {

QString CompleteText(int pieces, const QString& playingTime) {
    return QStringLiteral("The puzzle is complete!\n%1 pieces in %2").arg(pieces).arg(playingTime);
}

} // namespace

void TEndingMessage::Announce(int pieces, const QString& playingTime) {
    Show(CompleteText(pieces, playingTime), false);
}

void TEndingMessage::Announce(int pieces, const QString& playingTime, const QString& more) {
    Show(CompleteText(pieces, playingTime) + QLatin1Char('\n') + more, true);
}

void TEndingMessage::Show(const QString& text, bool atFoot) {
    FAtFoot = atFoot;
    setText(text);
    setAccessibleName(text);
    // The label must take the new text's size before Place, which positions it by its width and
    // height.
    adjustSize();
    Place();
    show();
    raise();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    qApp->installEventFilter(this);
}

void TEndingMessage::Dismiss() {
    hide();
}

void TEndingMessage::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QLabel::hideEvent(event);
}

void TEndingMessage::Place() {
    const QWidget* board = parentWidget();
    const int margin = 12;
    // At the foot the top is clamped to 0, so a message taller than the board less its 12-pixel
    // margin starts at the board's top, not above it.
    move((board->width() - width()) / 2,
         FAtFoot ? std::max(0, board->height() - height() - margin)
                 : (board->height() - height()) / 2);
}

bool TEndingMessage::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (isVisible())
            Dismiss();
        break;
    case QEvent::Resize:
        if (watched == parentWidget() && isVisible())
            Place();
        break;
    default:
        break;
    }
    return false;
}

} // namespace jigsaws
