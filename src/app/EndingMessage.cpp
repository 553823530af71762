#include "app/EndingMessage.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>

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
    larger.setPixelSize(qMax(font().pixelSize(), 15) * 3 / 2);
    setFont(larger);
    // Clicks go to the board beneath as if the message were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    board->installEventFilter(this);
}

void TEndingMessage::Announce(int pieces, const QString& playingTime, int hintsUsed) {
    QString text =
        QStringLiteral("The puzzle is complete!\n%1 pieces in %2").arg(pieces).arg(playingTime);
    if (hintsUsed == 1)
        text += QStringLiteral("\n1 neighbour hint used");
    else if (hintsUsed > 1)
        text += QStringLiteral("\n%1 neighbour hints used").arg(hintsUsed);
    setText(text);
    // A screen reader hears the message as the window's alert.
    setAccessibleName(text);
    adjustSize();
    Centre();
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

void TEndingMessage::Centre() {
    const QWidget* board = parentWidget();
    move((board->width() - width()) / 2, (board->height() - height()) / 2);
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
            Centre();
        break;
    default:
        break;
    }
    return false;
}

} // namespace jigsaws
