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
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

namespace jigsaws {

namespace {

// Only a position is given, so adjustSize grows the label to the size of its text, which does not
// wrap.
QLabel* Label(const QString& text, const QPoint& at, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

// The program's own licence, whoever publishes a puzzle with it.
constexpr char ProgramCopyright[] = "Copyright \u00A9 2026 The Quolby Jigsaws authors";
constexpr char ProgramLicenceText[] =
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
    "software and associated documentation files (the \"Software\"), to deal in the Software "
    "without restriction, including without limitation the rights to use, copy, modify, merge, "
    "publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons "
    "to whom the Software is furnished to do so, subject to the following conditions:\n\n"
    "The above copyright notice and this permission notice shall be included in all copies or "
    "substantial portions of the Software.\n\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
    "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR "
    "PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE "
    "FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR "
    "OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER "
    "DEALINGS IN THE SOFTWARE.";

// The small window has room for the licence's name beside its OK button,
// the wide one for its authors too, in the panel.
const TAboutLayout SmallLayout{
    .Client = {209, 159},
    .Panel = {8, 8, 193, 110},
    .ProgramIcon = {8, 8},
    .ProductName = {72, 16},
    .Version = {72, 40},
    .Copyright = {8, 64},
    .Comments = {8, 88, 161, 17},
    .Licence = {146, 131, 60, 15},
    .OK = {68, 126},
    .LicenceWithAuthors = false,
};

// Here the panel ends at y 76 (8 + 68) and the OK button sits below it at 84. The agreement box
// that TdlgAboutWithLicense adds fills y 116 to 309 of the 317-pixel height.
const TAboutLayout LicenseLayout{
    .Client = {441, 317},
    .Panel = {8, 8, 425, 68},
    .ProgramIcon = {8, 8},
    .ProductName = {88, 16},
    .Version = {280, 16},
    .Copyright = {88, 40},
    .Comments = {280, 40, 145, 17},
    .Licence = {88, 56, 330, 15},
    .OK = {187, 84},
    .LicenceWithAuthors = true,
};

} // namespace

// build::Version is decoded as Latin-1, one character per byte.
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
    // The size is fixed because the layouts place everything by pixel and nothing would reflow on
    // a resize.
    setFixedSize(layout.Client);

    // The tiled watermark covers the whole client area and is the parent of the panel and the OK
    // button, so their layout points count from the window's corner.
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

    // The icon and labels are children of the panel, so their layout points count from the panel's
    // corner, not the window's.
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
    // A link to the licence's whole text.
    const QString licence = layout.LicenceWithAuthors
                                ? QStringLiteral("MIT licence, \u00A9 The Quolby Jigsaws authors")
                                : QStringLiteral("MIT licence");
    // The caption is HTML-escaped because the label shows rich text. In the wide layout the link
    // sits in the panel; in the small one it sits on the watermark beside the OK button.
    Licence = new QLabel(QStringLiteral("<a href=\"#licence\">%1</a>").arg(licence.toHtmlEscaped()),
                         layout.LicenceWithAuthors ? static_cast<QWidget*>(Panel1) : imgBackground);
    Licence->setObjectName(QStringLiteral("lblLicence"));
    Licence->setAccessibleName(licence);
    Licence->setToolTip(QString::fromUtf8(ProgramCopyright));
    Licence->setTextFormat(Qt::RichText);
    Licence->setGeometry(layout.Licence);
    // linkActivated passes the href, which the lambda ignores, so any click on the link opens the
    // licence box.
    connect(Licence, &QLabel::linkActivated, this, [this] { ShowProgramLicence(); });

    btnOK = new QPushButton(QStringLiteral("OK"), imgBackground);
    btnOK->setGeometry(QRect(layout.OK, QSize(74, 25)));
    btnOK->setDefault(true);
    // done(mrOk) ends exec, which then returns mrOk, the value ShowModal passes back for a window
    // closed with OK.
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
}

QString TAboutWindow::ProgramLicence() {
    return QString::fromUtf8(ProgramCopyright) + QStringLiteral("\n\n") +
           QString::fromUtf8(ProgramLicenceText);
}

void TAboutWindow::ShowProgramLicence() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("MIT licence"),
                    QStringLiteral("%1 is free software under the MIT licence.")
                        .arg(QLatin1String(product::Name)),
                    QMessageBox::Close, this);
    box.setObjectName(QStringLiteral("dlgProgramLicence"));
    box.setAccessibleName(box.windowTitle());
    box.setInformativeText(ProgramLicence());
    box.exec();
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

// Without a record nothing is loaded or shown and mrCancel comes back at once. Otherwise the
// agreement is loaded again on every call and passed through AgreementDisplayText before it is
// shown.
int TdlgAboutWithLicense::ShowModal() {
    if (FAgreementRecord == nullptr)
        return mrCancel;
    std::string text;
    FAgreementRecord->LoadText(text);
    memLicense->setPlainText(AgreementDisplayText(text));
    return exec();
}

} // namespace jigsaws
