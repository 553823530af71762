#pragma once

#include <QIcon>
#include <array>
#include <vector>

class QAction;
class QActionGroup;
class QWidget;

namespace jigsaws {

// The main window's commands (its action list): every menu item and bar
// button links to one of them. Each carries its category as the property
// "Category", its hint as status tip and, with the shortcut, as tool tip.
class TPlayerActions {
public:
    // The actions belong to the window, which takes their shortcuts.
    explicit TPlayerActions(QWidget* window);

    // The size the bar buttons show the command images at; the menus show
    // them at their own 16 by 16.
    static constexpr int LargeImageSize = 24;

    // The command images (ilNormal), by image index.
    const QIcon& Image(int index) const;

    QAction* actPlay = nullptr;
    QAction* actOpen = nullptr;
    QAction* actSave = nullptr;
    QAction* actExit = nullptr;
    QAction* actShowPuzzlePicture = nullptr;
    QAction* actShowAllPieces = nullptr;
    QAction* actShowEdgePieces = nullptr;
    QAction* actShowCenterPieces = nullptr;
    QAction* actBackgroundColour = nullptr;
    // The view over the table: closer, further, the whole table.
    QAction* actViewZoomIn = nullptr;
    QAction* actViewZoomOut = nullptr;
    QAction* actViewZoomFit = nullptr;
    // Keyboard play's neighbour hint (N) and the tone that guides a carried
    // piece; both off at first.
    QAction* actNeighbourHint = nullptr;
    QAction* actGuidingTone = nullptr;
    QAction* actViewZoomActual = nullptr;
    QAction* actSoundsOnOff = nullptr;
    QAction* actInternet = nullptr;
    QAction* actAbout = nullptr;
    // F1 to F10; in no menu. The data of each is its box number.
    std::array<QAction*, 10> actSortBox{};
    QAction* actSortTable = nullptr;
    QAction* actSortByShape = nullptr;
    QAction* actSortByColour = nullptr;
    QAction* actZoomNone = nullptr;
    QAction* actZoomTimes2 = nullptr;
    QAction* actZoomTimes4 = nullptr;
    QAction* actAutoSolve = nullptr;
    QAction* actUndo = nullptr;
    QAction* actRedo = nullptr;
    // Checked while the window fills the screen without a frame.
    QAction* actFullScreen = nullptr;
    QAction* actHowToPlay = nullptr;

    // The check groups: one checked at a time.
    QActionGroup* PieceDisplayGroup = nullptr;
    QActionGroup* SortMethodGroup = nullptr;
    QActionGroup* ZoomGroup = nullptr;

private:
    std::vector<QIcon> FImages;
};

} // namespace jigsaws
