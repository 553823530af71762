#pragma once

#include <QMainWindow>

#include <memory>

#include "startup/Player.h"

class QLabel;

namespace jigsaws {

// Stands in for the main window until the real one arrives: created hidden,
// shows the puzzle picture and the settings it was handed at its first
// showing, and asks the end pages before it closes.
class TfrmPlayer : public QMainWindow, public TPuzzleRecordSink {
public:
    explicit TfrmPlayer(TPlayerSession& session);

    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) override;
    void SetSettingsRecord(std::unique_ptr<TResPointer> record) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FirstShow();

    TPlayerSession& FSession;
    std::unique_ptr<TResPointer> FPuzzlePictureRecord;
    std::unique_ptr<TResPointer> FSettingsRecord;
    bool FFirstShow = true;
    QLabel* FPicture = nullptr;
};

} // namespace jigsaws
