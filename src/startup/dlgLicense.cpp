#include "startup/dlgLicense.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "startup/BitmapResource.h"
#include "startup/BitmapView.h"
#include "startup/ModalResult.h"

namespace jigsaws {

namespace {

// The memo lays out a line as one block, all of it at once, in time that grows
// faster than its length: one line of a megabyte would keep the window from
// showing for minutes. Longer lines are broken, after their last space within
// reach where there is one, so that words stay whole. Only the reach is
// searched: a search back to the line's start would cost, for a long line
// without spaces, time that grows with the square of its length.
QString BreakLongLines(const QString& text) {
    constexpr qsizetype reach = AgreementLineLimit / 2;
    QString out;
    out.reserve(text.size() + text.size() / AgreementLineLimit);
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        qsizetype at = lineStart;
        while (lineEnd - at > AgreementLineLimit) {
            const qsizetype space =
                QStringView(text).sliced(at + reach, AgreementLineLimit - reach).lastIndexOf(QLatin1Char(' '));
            const qsizetype cut = space >= 0 ? at + reach + space + 1 : at + AgreementLineLimit;
            out += QStringView(text).sliced(at, cut - at);
            out += QLatin1Char('\n');
            at = cut;
        }
        out += QStringView(text).sliced(at, lineEnd - at);
        if (lineEnd < text.size())
            out += QLatin1Char('\n');
        lineStart = lineEnd + 1;
    }
    return out;
}

} // namespace

QString AgreementDisplayText(const std::string& text) {
    QStringDecoder decoder("windows-1252");
    QString shown = decoder.isValid() ? decoder.decode(QByteArrayView(text)) : QString::fromLatin1(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return BreakLongLines(shown);
}

TdlgLicense::TdlgLicense() {
    setObjectName(QStringLiteral("dlgLicense"));
    setWindowTitle(QStringLiteral("License Agreement"));
    setFont(QFont(QStringLiteral("Arial")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(540, 440);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    Label1 = new QLabel(QStringLiteral("You must agree with the license agreement below to proceed."), this);
    body->addWidget(Label1);
    memLicense = new QPlainTextEdit(this);
    memLicense->setReadOnly(true);
    memLicense->setAccessibleName(QStringLiteral("Licence agreement"));
    memLicense->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body->addWidget(memLicense, 1);

    rgLicense = new QButtonGroup(this);
    rbAccept = new QRadioButton(QStringLiteral("I &accept the license agreement"), this);
    rbDecline = new QRadioButton(QStringLiteral("I &do not accept the license agreement"), this);
    rgLicense->addButton(rbAccept, 0);
    rgLicense->addButton(rbDecline, 1);
    rbDecline->setChecked(true);
    body->addWidget(rbAccept);
    body->addWidget(rbDecline);
    layout->addLayout(body, 1);

    imgButtonsHolder = new TTiledView("PUZZLE_WATERMARK", this);
    imgButtonsHolder->setFixedHeight(42);
    auto* buttons = new QHBoxLayout(imgButtonsHolder);
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->addStretch(1);
    bntPrev = new QPushButton(QStringLiteral("&Cancel"), imgButtonsHolder);
    bntPrev->setIcon(GlyphIcon("CANCEL", 1));
    bntNext = new QPushButton(QStringLiteral("&Next"), imgButtonsHolder);
    bntNext->setIcon(GlyphIcon("ACCEPT_X_4", 4));
    bntNext->setDefault(true);
    for (QPushButton* button : {bntPrev, bntNext}) {
        button->setMinimumWidth(100);
        buttons->addWidget(button);
    }
    layout->addWidget(imgButtonsHolder);

    connect(rgLicense, &QButtonGroup::idToggled, this, [this](int, bool) { rgLicenseClick(); });
    connect(bntNext, &QPushButton::clicked, this, [this] { bntNextClick(); });
    connect(bntPrev, &QPushButton::clicked, this, [this] { done(mrCancel); });
    rgLicenseClick();
}

void TdlgLicense::SetAgreementText(const std::string& text) {
    memLicense->setPlainText(AgreementDisplayText(text));
}

void TdlgLicense::rgLicenseClick() { bntNext->setEnabled(rgLicense->checkedId() == 0); }

void TdlgLicense::bntNextClick() { done(rgLicense->checkedId() == 0 ? mrYes : mrCancel); }

void TdlgLicense::reject() { done(mrCancel); }

void TdlgLicense::showEvent(QShowEvent* event) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a small screen the window shrinks to fit it, frame and all: the
        // text scrolls, and the buttons stay in reach.
        const QSize frameExtra = frameGeometry().size() - size();
        resize(size().boundedTo(screen->availableGeometry().size() - frameExtra));
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace jigsaws
