#pragma once

#include <QDialog>

#include <string>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace jigsaws {

class TTiledView;

// The click-through licence agreement: Next is enabled only while "I accept"
// is chosen and ends the window with mrYes; anything else ends it with
// mrCancel.
class TdlgLicense : public QDialog {
public:
    TdlgLicense();

    // The agreement as the package stores it: 8-bit characters of code page
    // 1252 with CR LF line breaks.
    void SetAgreementText(const std::string& text);

    QLabel* Label1 = nullptr;
    QPlainTextEdit* memLicense = nullptr;
    QButtonGroup* rgLicense = nullptr;
    QRadioButton* rbAccept = nullptr;
    QRadioButton* rbDecline = nullptr;
    TTiledView* imgButtonsHolder = nullptr;
    QPushButton* bntPrev = nullptr;
    QPushButton* bntNext = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The close button and Escape decline.
    void reject() override;

private:
    void rgLicenseClick();
    void bntNextClick();
};

// The longest line the memo is given, in characters; far wider than the memo.
constexpr qsizetype AgreementLineLimit = 1000;

// Shows the agreement text of a package in a memo: code page 1252 decoded,
// line breaks as the memo expects them, lines longer than AgreementLineLimit
// broken.
QString AgreementDisplayText(const std::string& text);

} // namespace jigsaws
