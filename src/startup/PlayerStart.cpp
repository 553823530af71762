/*
 * Builds the open-file filters from the image formats Qt can read, and runs the start question
 * until the user makes a choice. OpenFile uses PlayerFileFilter, which contains PictureFileFilter,
 * and both are built from PicturePatterns. AskPlayerStart shows a message box and opens the file
 * dialog only when the open button is pressed. Every other button returns at once. A cancelled
 * dialog brings the question back, so the result is never OpenFile with an empty file.
 */
#include "startup/PlayerStart.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "qtglue/BusyCursor.h"
#include "startup/ProductName.h"

namespace jigsaws {

namespace {

// Gives one "*.suffix" per format QImageReader reports, in its order, joined by spaces; the
// formats png and jpg give "*.png *.jpg".
QString PicturePatterns() {
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    return patterns.join(QLatin1Char(' '));
}

QString OpenFile() {
    // The dialog has no parent and starts in the user's pictures folder; a cancel gives an empty
    // string, which the caller treats as going back to the question.
    return QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Open a Picture"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), PlayerFileFilter());
}

} // namespace

QString PictureFileFilter() {
    return QStringLiteral("Pictures (%1)").arg(PicturePatterns());
}

QString PlayerFileFilter() {
    // Filters are separated by ";;". The combined filter comes first, and %2 inserts the whole
    // picture-only filter as the second entry.
    return QStringLiteral("Pictures, puzzles and saved games (%1 *.jigsaw *.jigsaws);;%2;;"
                          "Saved picture games (*.jigsaw);;Puzzles (*.jigsaws);;All files (*)")
        .arg(PicturePatterns(), PictureFileFilter());
}

TStartChoice AskPlayerStart(const QString& problem, bool offerLastGame) {
    // This only goes round again when the file dialog is cancelled; each other choice returns from
    // inside.
    for (;;) {
        // A failure at start-up may have left the hourglass up.
        ClearBusyCursors();
        // With no problem the box is a question. With one it is a warning whose text starts with
        // the problem.
        QMessageBox ask(problem.isEmpty() ? QMessageBox::Question : QMessageBox::Warning,
                        QLatin1String(product::Name),
                        problem.isEmpty()
                            ? QStringLiteral("Which picture shall become your jigsaw puzzle?")
                            : problem + QStringLiteral("\n\nOpen another file?"),
                        QMessageBox::NoButton);
        ask.setInformativeText(
            QStringLiteral("Any photo or picture will do; a puzzle or a saved game opens too."));
        QPushButton* open = ask.addButton(problem.isEmpty() ? QStringLiteral("&Open a Picture…")
                                                            : QStringLiteral("&Open Another File…"),
                                          QMessageBox::AcceptRole);
        // The resume button exists only when offerLastGame is set; otherwise `last` stays null,
        // and the check below must test it before comparing.
        QPushButton* last = offerLastGame ? ask.addButton(QStringLiteral("&Resume Last Game"),
                                                          QMessageBox::ActionRole)
                                          : nullptr;
        QPushButton* demo = ask.addButton(QStringLiteral("Play the &Demo Picture"),
                                          QMessageBox::ActionRole);
        QPushButton* quit = ask.addButton(QStringLiteral("&Quit"), QMessageBox::RejectRole);
        ask.setDefaultButton(open);
        // Escape and closing the box count as Quit.
        ask.setEscapeButton(quit);
        ask.exec();
        if (ask.clickedButton() == demo)
            return {TStartChoice::EKind::DemoPicture, {}};
        if (last != nullptr && ask.clickedButton() == last)
            return {TStartChoice::EKind::LastGame, {}};
        // Whatever is left, including the escape button, ends as Quit.
        if (ask.clickedButton() != open)
            return {TStartChoice::EKind::Quit, {}};
        const QString file = OpenFile();
        // A cancelled file dialog comes back to the question.
        if (!file.isEmpty())
            return {TStartChoice::EKind::OpenFile, file};
    }
}

} // namespace jigsaws
