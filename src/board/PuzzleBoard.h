#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "board/BoardCompositor.h"
#include "board/BoardSnapshot.h"
#include "board/BoardTypes.h"
#include "board/BoardView.h"
#include "board/KeyboardPlay.h"
#include "board/LayerLookup.h"
#include "board/Magnifier.h"
#include "board/RubberBand.h"
#include "board/UploadWait.h"
#include "board/ViewScrollBars.h"
#include "drawing/CutBatch.h"
#include "model/CollectionContainer.h"
#include "model/IPuzzleBoard.h"
#include "model/TableSize.h"
#include "platform/Bitmap32.h"
#include "platform/LayerCollection.h"

namespace jigsaws {

class TCollectionLayer;
class TContainerLayer;
class TPuzzle;
class TSelectionLayer;

// The board on which the puzzle is played. It owns the model and shows it
// through layers: the magnifier, the ten box windows and one layer per piece
// group, turns the mouse into model operations and announces what happened
// through its events.
class TG32_CustomPuzzle : public QWidget, public IPuzzleBoard {
    Q_OBJECT

public:
    explicit TG32_CustomPuzzle(QWidget* parent = nullptr);
    ~TG32_CustomPuzzle() override;

    // What the main window drives the board with.
    // Deals a new game. A deal that may stop (mayStop, given when the game
    // before is of a picture that is still there) and that OnDealProgress
    // stops puts the game before back exactly, its picture, boxes, order and
    // view, and returns false.
    bool NewPuzzle(TDifficulty difficulty, const TBitmap32* picture, bool mayStop = false);
    // A game of a grid of the player's own choice.
    bool NewPuzzle(TGridSize grid, const TBitmap32* picture, bool mayStop = false);
    // The game's picture now lives in another bitmap, the same pixels: a
    // picture dealt from where it was opened, then kept where the window
    // keeps it. Nothing is cut again.
    void PictureMoved(const TBitmap32& picture);
    // How NewPuzzle lays the pieces out: scattered (as published puzzles
    // deal), or in rows around the picture's place, none covering another.
    void SetDealInRows(bool value) { FDealInRows = value; }
    bool DealInRows() const { return FDealInRows; }
    // Replaces the game with a saved one, cut from the given picture. A file
    // that cannot be read or is refused (EFileError, EInvalidSavedGame)
    // leaves the game as it was.
    void LoadFromFile(const std::filesystem::path& fileName, const TBitmap32* picture);
    void SaveToFile(const std::filesystem::path& fileName) const;
    // The board as it stands, and putting such a snapshot back exactly:
    // groups, positions, boxes and stacking order. Box names, colours and
    // windows stay as they are now.
    TBoardSnapshot TakeSnapshot() const;
    void RestoreSnapshot(const TBoardSnapshot& snapshot);
    // Replaces the game by one in memory (a resumed game), boxes and all.
    void RestoreGame(const TSavedGame& game);
    void SortTable();
    TDifficulty Difficulty() const;
    int BoxCount() const;
    // Box ID 0 to 9, -1 for the table; nullptr past the boxes.
    TCollectionContainer* Boxes(int index) const;
    bool DropCarriedInBox(int boxIndex);
    // Puts the box's groups back on the table.
    void EmptyBox(int boxIndex);
    void SetPieceDisplay(TPieceKinds kinds);
    void SetSortMethod(TSortMode mode);
    TMgnPow MgnPow() const { return FMagnifier.FMgnPow; }
    void SetMgnPow(TMgnPow value);
    void SetAutoSolve(bool value);
    void UpdateCursor() override;
    void ArrangeBoxWindows();
    void CloseAllBoxes();
    void SetBoardCursor(TCursor value);
    TCursor BoardCursor() const { return FBoardCursor; }

    // The table colour, 0x00BBGGRR.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // The cursor shown where no layer takes the pointer; the main window keeps
    // it equal to the board cursor.
    void SetControlCursor(TCursor value);
    // The cursor layer handling wants; crDefault gives way to the control's.
    void ShowCursor(TCursor value);

    TNotifyEvent OnPieceJoin;
    TNotifyEvent OnCompleted;
    TBoxToggleEvent OnBoxToggle;
    TCursorEvent OnCursorChange;
    TNotifyEvent OnSort;
    TMgnPowEvent OnMgnPwrChange;
    // The view moved or zoomed.
    TNotifyEvent OnViewChange;
    // How far a deal has come: `done` of `total` pieces cut, first with none
    // done before the game before is taken down, then after each part of the
    // cut, last with all; mayStop as the deal was given. Returns false to
    // stop the deal. The window may handle events meanwhile; the board
    // paints nothing until the deal has ended.
    std::function<bool(int done, int total, bool mayStop)> OnDealProgress;

    // The view over the table: the zoom and where the table lies in the
    // control. A new game, a loaded one and a resize show the whole table.
    const TBoardView& View() const { return FView; }
    TTableSize TableSize() const { return FTable; }
    bool ShowsWholeTable() const { return FFitted; }
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    // One table pixel to one screen pixel, about a point of the control.
    void ZoomToActualSize(QPointF controlPoint);
    // Zooms by the factor about a point of the control.
    void ZoomAt(double factor, QPointF controlPoint);
    // Zooms by steps of the keys (TBoardView::SteppedZoom).
    void ZoomStepsAt(double steps, QPointF controlPoint);
    // Moves the view by control pixels.
    void ScrollView(QPointF delta);
    // Control pixels one notch of the wheel, an arrow key or a scroll bar's
    // arrow scrolls.
    double ScrollStep() const;
    // The bars along the edges while the view shows less than the table.
    const TViewScrollBars& ScrollBars() const { return FScrollBars; }
    // What the magnifier window shows, on the table.
    TMagnifierView MagnifierView() const { return FMagnifier.View(FMagnifierLayer->Location()); }
    // The part of the table in sight.
    TRect VisibleTable() const;
    // The table point under a control point.
    TPoint ControlToTable(QPointF controlPoint) const;
    // Goes to every box, each of which reports its state at once.
    void SetOnSortBoxStateChange(const TStateChangeEvent& handler);

    // What the model asks of the board.
    int PictureWidth() const override;
    int PictureHeight() const override;
    TRect GetClientRect() const override;
    // The picture pieces are cut from; nullptr before a game has one.
    const TBitmap32* PictureBitmap() const { return FPicture; }
    TRect BoxArea(const TCollectionContainer& box) const override;
    TPoint GrabOffset(const TPieceCollection& group) const override;
    void GroupMoved(TPieceCollection& group, const TFloatRect& before) override;
    void GroupReshaped(TPieceCollection& group) override;
    void GroupRemoved(TPieceCollection& group) override;
    void BoxMoved(TCollectionContainer& box) override;
    void BoxChanged(TCollectionContainer& box) override;
    void Restacked(TPuzzleDataStructure& item) override;
    void RestackedAll() override { FollowStacking(); }
    void KnowColourKeys(TCollectionContainer& container) override;
    void Repaint() override;
    void Changed() override;
    void DoBoxToggle(bool isVisible) override;
    void DoSort() override;
    void CheckCompleted() override;

    // The layers, which follow the model, and the magnifier's, kept above
    // them all.
    TLayerCollection& Layers() { return FLayers; }
    TPositionedLayer* MagnifierLayer() { return FMagnifierLayer; }

    // For the layers.
    TPuzzle& Puzzle() const { return *FPuzzle; }
    // The layer that shows a group, nullptr before the group has one.
    TCollectionLayer* LayerOf(const TPieceCollection& group) const { return FLookup.LayerOf(group); }
    // The window of a box, nullptr for the table and the carried set.
    TContainerLayer* WindowOf(const TCollectionContainer& container) const {
        return FLookup.WindowOf(container);
    }
    TBitmap32& PieceStrip() { return FPieceStrip; }
    // Single pieces share one strip in games of up to StripPieceLimit
    // pieces. In larger ones the strip would be far larger than what the
    // screen ever shows at once, and its slots lie apart in memory: each
    // piece in sight keeps its own image, and lets go of it out of sight.
    bool KeepsImagesInStrip() const;
    static constexpr int StripPieceLimit = 450;
    // Cuts the group's coverage, and its image too when `colour` is asked
    // for or the view's scale is one.
    void RecutGroupImage(TCollectionLayer& layer, bool colour);
    const TBitmap32& CutPicture() const;
    // What the cuts at a view's scale work in, one for each cutting thread.
    TCutScratch& ViewCutScratch(unsigned worker) { return *FViewCutScratch.at(worker); }
    // The same for the cuts made while the game goes on.
    TCutScratch& BackgroundCutScratch(unsigned worker) const {
        return *FBackgroundCutScratch.at(worker);
    }
    // Waits for the cuts of a new view that are made while the game goes
    // on, and paints what they show.
    void FinishViewCuts();
    // Ends those cuts. They read the game's picture, which must stay until
    // the next game begins or this is called; the board calls it itself
    // before a game or its picture changes.
    void StopViewCuts() { FCompositor.StopBackgroundCuts(); }
    // Text in the board's font, single line, vertically centred.
    // The text in the board's font made `scale` times as large.
    void DrawText(TBitmap32& buffer, const TRect& rect, const std::string& text,
                  double scale = 1.0) const;
    // The rubber band's frame while one is drawn.
    TSelectionLayer* SelectionLayer() const { return FRubberBand.Layer(); }
    // What the part of a box window under the point does, for a tool tip;
    // empty elsewhere.
    QString ToolTipAt(int x, int y);

    // Paints the table one to one within the given area (table pixels) into
    // the screen's bitmap, sized as the table, as the screen shows it at one
    // to one.
    void PaintBuffer(const TRect& area);
    // Paints what the screen shows of the whole control, in device pixels,
    // as a full repaint would.
    void PaintScreen();
    // The one bitmap the board paints into, as the last paint left it: the
    // control in device pixels, or the table after PaintBuffer. Empty after
    // a change of the view's scale until the next paint.
    const TBitmap32& Screen() const { return FCompositor.Screen(); }

    // Playing with the keyboard: the focus ring, carrying, the hint.
    TKeyboardPlay& Keyboard() { return FKeyboard; }
    const TKeyboardPlay& Keyboard() const { return FKeyboard; }
    // A move of the player has been carried out, by the mouse or the keys:
    // the table takes in where the groups now lie, and MoveFinished tells.
    void MoveDone();

signals:
    // A move of the player has been carried out: the mouse let go on the
    // board or a box window (a drag, a drop, a band), a key of keyboard play
    // put groups down, or a command that moves groups (sorting the table,
    // dropping into or emptying a box) has ended.
    void MoveFinished();
    // The player double-clicked the title bar of the box's window, at the
    // point of the screen given: the box is to be renamed.
    void BoxTitleDoubleClicked(int boxID, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab move the focus among the groups, not out of the board.
    bool focusNextPrevChild(bool) override { return false; }
    void leaveEvent(QEvent* event) override;

private:
    // A layer for every group that has none, its images still to cut.
    void AddGroupLayers();
    // Puts the layers of the groups and box windows in the model's stacking
    // order, with the magnifier on top.
    void FollowStacking();
    // Cuts every group for the view now set, on every core: a game's first
    // frame cuts nothing more.
    void CutAllGroups();
    // The same; for a deal, telling OnDealProgress how far it has come.
    // False when the deal was stopped, its groups left half cut.
    bool CutAllGroups(bool dealing, bool mayStop);
    // What a stopped deal puts back.
    struct TGameBefore {
        TSavedGame Game;
        TBoardSnapshot Snapshot;
        TBoardView View;
        bool Fitted = true;
        const TBitmap32* Picture = nullptr;
    };
    std::optional<TGameBefore> GameBefore(bool mayStop) const;
    // Tells OnDealProgress that a deal of the grid starts; false when it
    // stopped the deal there, before anything changed.
    bool DealStarts(TGridSize grid, bool mayStop);
    // The pieces of a game just made scattered over its table and cut; false
    // when the deal was stopped and the game before put back.
    bool DealPieces(const std::optional<TGameBefore>& before);
    void PutBack(const TGameBefore& before);
    // What cutting the layer's group takes, the layer marked as cut: its
    // coverage, and in colour its image too, the strip made ready for it.
    TCutJob CutJobFor(TCollectionLayer& layer, bool colour);
    // Keeps where the cut laid the group's image (a single piece's slot in the strip).
    static void KeepCut(TPieceCollection& group, const TGroupCut& cut);
    // Frees the images at table resolution while the view does not paint
    // them; the coverage stays.
    void DropColourImages();
    void PlaceMagnifier();
    void TrackMagnifier(int x, int y);
    void ApplyCursor();
    TTableLook TableLook() const;
    TTableSize ControlSize() const { return {width(), height()}; }
    TScreenLook ScreenLook() const;
    // The table for the control and the picture, grown to hold the contents.
    void SizeTable();
    void SetView(const TBoardView& view);
    void FollowScrollBars();
    // A table that became smaller takes the box windows past its edges back
    // onto it, so that every box stays within reach.
    void KeepBoxWindowsOnTable();
    // Something follows the pointer: a group or a box window dragged with the
    // left button, a rubber band, or carried groups.
    bool DragsSomething() const;
    // The edge-scrolling step for a pointer at the control point.
    TFloatPoint EdgeScrollStepAt(QPointF controlPoint) const;
    // Starts or stops scrolling the view for the pointer at FPointer.
    void UpdateEdgeScroll();
    // One step of that scrolling; what is dragged keeps to the pointer.
    void EdgeScrollStep();
    // The control areas that show the table area.
    QRegion ToControl(const QRegion& tableRegion) const;
    // Asks for the table area to be painted again.
    void MarkStale(const TRect& area);
    static TPositionedLayer& AddMagnifierLayer(TLayerCollection& layers);
    // The box whose window shows its title bar at the table point, on top.
    const TCollectionContainer* BoxTitleAt(TPoint p);

    void BoardMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void BoardMouseMove(TShiftState shift, int x, int y);
    void BoardMouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // Declared first so that it outlives the model, whose groups free their
    // layers from it.
    TLayerCollection FLayers;
    TLayerLookup FLookup;
    std::unique_ptr<TPuzzle> FPuzzle;
    const TBitmap32* FPicture = nullptr;
    TBitmap32 FPieceStrip;
    // What cuts on the board's own thread work in.
    TCutScratch FCutScratch;
    std::vector<std::unique_ptr<TCutScratch>> FViewCutScratch;
    std::vector<std::unique_ptr<TCutScratch>> FBackgroundCutScratch;
    // Some group's image at table resolution may be cut.
    bool FColourImagesKept = false;
    bool FRightButtonDown = false;
    bool FDealInRows = false;
    TCursor FBoardCursor = 0;
    // The first layer, so that the compositor knows it from the start.
    TPositionedLayer* FMagnifierLayer;
    TMagnifier FMagnifier;
    TBoardCompositor FCompositor;
    TRubberBand FRubberBand;
    TColor FColor = clWhite;
    // The table starts at FBaseTable and grows to hold what lies on it.
    TTableSize FBaseTable;
    TTableSize FTable;
    TBoardView FView;
    bool FFitted = true;
    TViewScrollBars FScrollBars{*this, [this](double x, double y) {
        ScrollView({-x - FView.Offset().X, -y - FView.Offset().Y});
    }};
    // The middle button drags the view.
    bool FPanning = false;
    QPointF FPanFrom;
    // While something is dragged near the edge of a zoomed-in view the view
    // scrolls towards it, step by step, from the pointer's last place.
    QTimer FEdgeScroll;
    TUploadWait FUploadWait{*this};
    QPointF FPointer;
    TShiftState FPointerShift = 0;
    TCursor FScreenCursor = crDefault;
    TCursor FControlCursor = crDefault;
    TKeyboardPlay FKeyboard{*this};
    // Events stay silent while the board is being built.
    bool FLoading = true;
    // When the board last painted at once, and how often it may, in ms.
    QElapsedTimer FRepaintClock;
    static constexpr qint64 MinimumRepaintInterval = 40;
    // The areas asked for since the event loop last turned, and from how
    // many on the whole board is asked for instead.
    int FStaleAreas = 0;
    static constexpr int StaleAreasBeforeWhole = 64;
};

} // namespace jigsaws
