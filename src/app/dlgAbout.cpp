#include "app/dlgAbout.h"

#include "app/BuildSettings.h"
#include "resources/Resources.h"
#include "startup/BitmapResource.h"
#include "startup/BitmapView.h"
#include "startup/ModalResult.h"
#include "startup/ProductName.h"
#include "package/ResPointer.h"
#include "startup/dlgLicense.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

namespace jigsaws {

namespace {

QLabel* Label(const QString& text, const QPoint& at, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

const TAboutLayout SmallLayout{
    .Client = {209, 159},
    .Panel = {8, 8, 193, 110},
    .ProgramIcon = {8, 8},
    .ProductName = {72, 16},
    .Version = {72, 40},
    .Copyright = {8, 64},
    .Comments = {8, 88, 161, 17},
    .OK = {68, 126},
};

const TAboutLayout LicenseLayout{
    .Client = {441, 317},
    .Panel = {8, 8, 425, 68},
    .ProgramIcon = {8, 8},
    .ProductName = {88, 16},
    .Version = {280, 16},
    .Copyright = {88, 40},
    .Comments = {280, 40, 145, 17},
    .OK = {187, 84},
};

} // namespace

QString GetProgramVersion() {
    return QString::fromLatin1(build::Version);
}

TAboutWindow::TAboutWindow(QWidget* owner, const TAboutLayout& layout)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("About"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(layout.Client);

    imgBackground = new TTiledView("PUZZLE_WATERMARK", this);
    imgBackground->setGeometry(rect());

    Panel1 = new QFrame(imgBackground);
    Panel1->setGeometry(layout.Panel);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Plain);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);
    QPalette light = Panel1->palette();
    light.setColor(QPalette::Window, QColor(0xBF, 0xDA, 0xFB));
    Panel1->setPalette(light);

    imgProgramIcon = new QLabel(Panel1);
    imgProgramIcon->setAccessibleName(QStringLiteral("Program icon"));
    imgProgramIcon->setPixmap(resources::LoadPixmap("ICON_FLAT", devicePixelRatioF()));
    imgProgramIcon->setGeometry(QRect(layout.ProgramIcon, QSize(52, 52)));
    ProductName = Label(QStringLiteral("%1 Player").arg(QLatin1String(product::Name)), layout.ProductName, Panel1);
    Version = Label(QStringLiteral("Version ") + GetProgramVersion(), layout.Version, Panel1);
    Copyright = Label(QString::fromUtf8(build::MakerNotice), layout.Copyright, Panel1);
    Comments = new QLabel(QString::fromUtf8(build::CreditLine), Panel1);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setGeometry(layout.Comments);

    btnOK = new QPushButton(QStringLiteral("OK"), imgBackground);
    btnOK->setGeometry(QRect(layout.OK, QSize(74, 25)));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
}

TdlgAbout::TdlgAbout(QWidget* owner) : TAboutWindow(owner, SmallLayout) {
    setObjectName(QStringLiteral("dlgAbout"));
}

TdlgAboutWithLicense::TdlgAboutWithLicense(QWidget* owner, const TResPointer* agreementRecord)
    : TAboutWindow(owner, LicenseLayout), FAgreementRecord(agreementRecord) {
    setObjectName(QStringLiteral("dlgAboutWithLicense"));
    memLicense = new QPlainTextEdit(imgBackground);
    memLicense->setGeometry(8, 116, 425, 193);
    memLicense->setReadOnly(true);
    memLicense->setAccessibleName(QStringLiteral("Licence agreement"));
    memLicense->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

int TdlgAboutWithLicense::ShowModal() {
    if (FAgreementRecord == nullptr)
        return mrCancel;
    std::string text;
    FAgreementRecord->LoadText(text);
    memLicense->setPlainText(AgreementDisplayText(text));
    return exec();
}

} // namespace jigsaws
