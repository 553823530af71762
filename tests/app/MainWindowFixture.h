#pragma once

#include "PackageFixtures.h"
#include "SoundRecorder.h"
#include "app/frmPlayer.h"
#include "package/PackageWriter.h"

#include <QEvent>
#include <QPoint>
#include <QString>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QFileDialog;

namespace jigsaws {
class TG32_Btn32;
class TG32_CustomPuzzle;
class TPuzzle;
class TPiece;
} // namespace jigsaws

namespace jigsaws::testing {

// A mouse event at a point of the widget, as the window system sends it.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons);

// A drag on the board of the piece's group by the given distance, in four
// moves, as the mouse does it.
void DragOnBoard(TG32_CustomPuzzle& board, const TPiece& piece, QPoint by);

// A package as the tests pack it: a small picture, and whatever else a test
// adds.
TPackageContents SmallPuzzle();
// Settings whose box captions are "A" to "J", each box its own colour.
TPuzzleSettings LetteredSettings();

// The real main window on a package the test packs, shown on the offscreen
// screen and active, so that its shortcuts work.
class MainWindowTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Creates the window as the main block does, reads the package into it and
    // shows it, which deals the first game.
    void Open(const TPackageContents& contents = SmallPuzzle());
    // The same for the player without a puzzle of its own: `choose` gives the
    // window its first game (a picture, a saved picture game, the demo
    // picture) before it shows.
    void OpenOwn(const std::function<void(TfrmPlayer&)>& choose);
    // The program stops dead, as in a crash or a kill: the window goes without
    // being closed. Open starts it again.
    void Crash();

    TfrmPlayer& Window() { return *FWindow; }
    TPuzzle& Puzzle();
    TG32_Btn32& BoxButton(int box);

    // Starts a game of the challenge through the Play command.
    void Play(int difficulty);
    // Picks up the table's topmost group with a click; its place on the board.
    QPoint PickUpAGroup();
    // A short drag of the piece's group, which lands it nearly where it was.
    void Nudge(const TPiece& piece);
    // A drag of the piece's group by the given distance, in four moves.
    void DragBy(const TPiece& piece, QPoint by);
    // The same for the piece of the table's topmost group.
    void NudgeAGroup();
    void KeyClick(int key);
    void Flush();
    // Runs the command and answers its file window with the file, as the user
    // would with the window's own button, after `look` has seen the window;
    // the text of a message box that follows, empty when none does.
    QString RunAnsweringFile(QAction* command, const std::filesystem::path& file,
                             const std::function<void(QFileDialog&)>& look = {});

    // The names of the sounds the window started since it opened, oldest
    // first.
    const std::vector<std::string_view>& StartedSounds() const { return FSounds.Started; }
    void ForgetStartedSounds() { FSounds.Started.clear(); }
    // The pitches of the guiding tones the window started, oldest first.
    const std::vector<int>& Tones() const { return FSounds.Tones; }

    TTempDir Dir;
    // What OpenOwn's command line gives --pieces: by default new games of
    // pictures are dealt at once at 30 pieces, without the size dialog; 0
    // asks with it.
    int PieceCount = 30;

private:
    TPlayerSession FSession;
    TSoundRecorder FSounds;
    std::unique_ptr<TfrmPlayer> FWindow;
};

} // namespace jigsaws::testing
