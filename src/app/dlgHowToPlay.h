#pragma once

#include <QDialog>

class QDialogButtonBox;
class QTextBrowser;

namespace jigsaws {

// The controls of the game in one page: the mouse, the boxes, the view, the
// keys and taking moves back. The window is sizeable and the page scrolls,
// so it fits any screen.
class TdlgHowToPlay : public QDialog {
public:
    explicit TdlgHowToPlay(QWidget* owner);

    // The page as shown, for a look without the window.
    static QString PageText();

    QTextBrowser* txtControls = nullptr;
    QDialogButtonBox* btnClose = nullptr;
};

} // namespace jigsaws
