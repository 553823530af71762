#pragma once

#include "model/ModelTypes.h"
#include "platform/Bitmap32.h"

#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QToolButton;

namespace jigsaws {

class TBitmapView;
class TPuzzleSounds;

// The floating window with the whole puzzle picture. Its bitmap is the
// picture every game is cut from. Showing and hiding it play the pop sounds
// unless it is told to be silent, and every change of its visibility is
// reported to the handler.
class TdlgPuzzleImage : public QDialog {
public:
    using TVisibleChangeEvent = std::function<void(bool Visible)>;

    TdlgPuzzleImage(QWidget* owner, TPuzzleSounds& sounds);
    ~TdlgPuzzleImage() override;

    void SetSilent(bool value) { FSilent = value; }
    void SetVisibleChangeHandler(TVisibleChangeEvent handler) {
        FOnVisibleChange = std::move(handler);
    }

    TBitmap32& Picture();
    // The colour around the picture: the table's, 0x00BBGGRR.
    void SetPanelColor(TColor color);

    QWidget* pnlMain = nullptr;
    TBitmapView* imgSplashImage = nullptr;
    QAction* actClose = nullptr;
    QToolButton* miClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void imgSplashImageMouseDown(const QPoint& globalPosition);
    QWidget* MakeBar();

    TPuzzleSounds& FSounds;
    bool FSilent = false;
    TVisibleChangeEvent FOnVisibleChange;
    // Set while the window follows the pointer by itself, where the window
    // system cannot move it: the pointer's offset from the window's corner.
    std::optional<QPoint> FDragOffset;
};

} // namespace jigsaws
