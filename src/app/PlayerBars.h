#pragma once

#include "startup/BitmapView.h"

class QLabel;
class QMenu;
class QMenuBar;
class QToolButton;

namespace jigsaws {

class TPlayerActions;

// The bar dock at the top of the main window, over the watermark: the main
// menu bar on the left and the quick buttons pushed to the right end of the
// same row. Every item links to one of the actions.
class TPlayerBars : public TTiledView {
public:
    TPlayerBars(const TPlayerActions& actions, QWidget* parent);

    // "Main Menu".
    QMenuBar* MainMenu = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuDisplay = nullptr;
    QMenu* mnuZoom = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuSound = nullptr;
    QMenu* mnuHelp = nullptr;
    // Buttons standing right after the menus, as part of the main menu bar.
    QToolButton* miSortTable = nullptr;
    QToolButton* miAutoSolve = nullptr;
    // "Quick Buttons".
    QWidget* QuickButtons = nullptr;
    QLabel* miQuolbyLabel = nullptr;
    // How far the game is and its playing time.
    QLabel* lblProgress = nullptr;
    // The view's zoom, shown while it is not one to one.
    QLabel* lblViewZoom = nullptr;

    // The view's zoom as the bar tells it; shown while the row has room.
    void ShowViewZoom(const QString& text, bool shown);

protected:
    bool event(QEvent* event) override;

private:
    // In a narrow window the maker's notice, then the zoom, give their room
    // to the menus and to what the progress line says.
    void FitRow();
    bool FViewZoomWanted = false;

    void MakeMenus(const TPlayerActions& actions);
    void MakeQuickButtons(const TPlayerActions& actions);
    QMenu* AddMenu(const QString& caption);
};

} // namespace jigsaws
