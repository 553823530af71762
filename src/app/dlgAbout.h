#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace jigsaws {

class TBitmapView;
class TTiledView;
struct TResPointer;

// The version of this build, four parts ("1.0.1.92").
QString GetProgramVersion();

// Where the parts of an About window go, in its client pixels.
struct TAboutLayout {
    QSize Client;
    QRect Panel;
    QPoint ProgramIcon;
    QPoint ProductName;
    QPoint Version;
    QPoint Copyright;
    QRect Comments;
    QRect Licence;
    QPoint OK;
    // Whether the licence line names the authors too.
    bool LicenceWithAuthors = false;
};

// What both About windows show: the program's icon, name and version, the
// maker's notice, the credit line and the program's licence on a light panel
// over the watermark, and an OK button.
class TAboutWindow : public QDialog {
public:
    TAboutWindow(QWidget* owner, const TAboutLayout& layout);

    TTiledView* imgBackground = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* imgProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    // The program's licence: a link to its text.
    QLabel* Licence = nullptr;
    QPushButton* btnOK = nullptr;

    // The program's copyright and licence text.
    static QString ProgramLicence();
    void ShowProgramLicence();
};

// The About window of a puzzle without an agreement.
class TdlgAbout : public TAboutWindow {
public:
    explicit TdlgAbout(QWidget* owner);
};

// The About window with the puzzle's agreement under the program's details.
class TdlgAboutWithLicense : public TAboutWindow {
public:
    // The agreement record may be none.
    TdlgAboutWithLicense(QWidget* owner, const TResPointer* agreementRecord);

    // Without an agreement record: mrCancel at once, showing nothing.
    // Otherwise loads the agreement and shows the window modally.
    int ShowModal();

    QPlainTextEdit* memLicense = nullptr;

private:
    const TResPointer* FAgreementRecord;
};

} // namespace jigsaws
