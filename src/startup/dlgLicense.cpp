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

QString AgreementDisplayText(const std::string& text) {
    QStringDecoder decoder("windows-1252");
    QString shown = decoder.isValid() ? decoder.decode(QByteArrayView(text)) : QString::fromLatin1(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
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

    imgButtonsHolder = new TTiledView(BitmapResource(QStringLiteral("PUZZLE_WATERMARK")), this);
    imgButtonsHolder->setFixedHeight(42);
    auto* buttons = new QHBoxLayout(imgButtonsHolder);
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->addStretch(1);
    bntPrev = new QPushButton(QStringLiteral("&Cancel"), imgButtonsHolder);
    bntPrev->setIcon(GlyphIcon(BitmapResource(QStringLiteral("CANCEL")), 1));
    bntNext = new QPushButton(QStringLiteral("&Next"), imgButtonsHolder);
    bntNext->setIcon(GlyphIcon(BitmapResource(QStringLiteral("ACCEPT_X_4")), 4));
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
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace jigsaws
