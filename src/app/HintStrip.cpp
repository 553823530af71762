/*
 * Builds a hint bar that can be closed for good: a wrapping label, a How to Play button and a
 * close button in one row, drawn in colours of its own. Closing writes a flag to the user's
 * settings, which the static Dismissed reads back so that a caller can skip showing the strip.
 */
#include "app/HintStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QStyle>
#include <QToolButton>

namespace jigsaws {

namespace {

const QString DismissedKey = QStringLiteral("Hints/FirstGameHintClosed");

} // namespace

THintStrip::THintStrip(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("HintStrip"));
    setAccessibleName(QStringLiteral("Hint"));
    // Without autofill, the Window colour set below would not be painted behind the children.
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFB, 0xF3, 0xDA));
    palette.setColor(QPalette::WindowText, QColor(0x3A, 0x3A, 0x3A));
    setPalette(palette);
    // Setting the font on the strip itself keeps a bold font on a parent from reaching the label.
    QFont plain = font();
    plain.setBold(false);
    setFont(plain);

    lblHint = new QLabel(
        QStringLiteral("Drag pieces beside their neighbours to join them. A click picks a piece "
                       "up, a right click puts it down. F1 to F9 open the sorting boxes."),
        this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);
    lblHint->setTextFormat(Qt::PlainText);

    btnHowToPlay = new QToolButton(this);
    btnHowToPlay->setObjectName(QStringLiteral("btnHowToPlay"));
    btnHowToPlay->setText(QStringLiteral("How to Play"));
    btnHowToPlay->setAccessibleName(btnHowToPlay->text());
    // Neither button takes keyboard focus, so a click leaves focus where it was.
    btnHowToPlay->setFocusPolicy(Qt::NoFocus);

    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnCloseHint"));
    btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    btnClose->setAutoRaise(true);
    btnClose->setToolTip(QStringLiteral("Close this hint; it will not show again"));
    btnClose->setAccessibleName(QStringLiteral("Close the hint"));
    btnClose->setFocusPolicy(Qt::NoFocus);
    connect(btnClose, &QToolButton::clicked, this, [this] { Dismiss(); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 4, 4);
    // Stretch 1 gives the label all the spare width, so it wraps while the buttons keep their
    // size.
    row->addWidget(lblHint, 1);
    row->addWidget(btnHowToPlay);
    row->addWidget(btnClose);
}

bool THintStrip::Dismissed() {
    // QSettings with no arguments uses the application's organisation and name. A key that was
    // never written reads as not dismissed.
    return QSettings().value(DismissedKey, false).toBool();
}

void THintStrip::Dismiss() {
    QSettings().setValue(DismissedKey, true);
    hide();
}

} // namespace jigsaws
