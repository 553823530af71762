#pragma once

#include <QDialog>

#include "package/PuzzlePackage.h"

class QFrame;
class QPushButton;

namespace jigsaws {

class TBitmapView;
class TTiledView;

// The picture pages window: the start pages before play, the end pages when
// the main window is asked to close. One instance serves both series.
class TdlgSplashScreen : public QDialog {
public:
    // `mainWindow` is shown by "&Start" on the last start page.
    TdlgSplashScreen(const TPuzzlePackage& package, QWidget* mainWindow);

    // Each returns the window's modal result, or mrNone without showing
    // anything when its series is empty.
    int ShowStartPages();
    int ShowEndPages();

    // Brings the picture and the buttons up to date for FPageIndex.
    void ShowPage();

    // The window's parts, under the names the rest of the program and its
    // tests use.
    QWidget* pnlMain = nullptr;
    TBitmapView* imgSplashImage = nullptr;
    QFrame* shpBoarderBottom = nullptr;
    TTiledView* imgButtonsHolder = nullptr;
    QPushButton* bntPrev = nullptr;
    QPushButton* bntNext = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape does not end the window: only its buttons do.
    void reject() override {}

private:
    int ShowSeries(const TResPointerList& pages);
    bool IsStartSeries() const { return FPages == &FPackage.StartPages; }
    int PageCount() const { return FPages != nullptr ? static_cast<int>(FPages->size()) : 0; }
    void PlaceButtons();
    void bntPrevClick();
    void bntNextClick();

    const TPuzzlePackage& FPackage;
    QWidget* FMainWindow;
    const TResPointerList* FPages = nullptr;
    int FPageIndex = 0;
    // The state each button shows (1 paging, 2 "&Cancel"/"&Start",
    // 3 "E&xit"); the glyph is loaded only when it changes.
    int FPrevTag = 0;
    int FNextTag = 0;
};

} // namespace jigsaws
