// Draws the demo puzzle's inputs for the pack tool: the puzzle picture, the
// start and end pages, the agreement text, and a tiny picture and page for
// the fuzzing seeds.
//
// Usage: jigsaws-demo-art OUTPUT_DIR

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>

#include "tools/demo/LandscapePainter.h"
#include "tools/demo/PagePainter.h"

namespace {

using jigsaws::demo::PaintLandscape;
using jigsaws::demo::PaintPage;
using jigsaws::demo::TPageDesign;

// Reports a failed write on standard error, naming the path, and returns false so main can carry
// on and still exit non-zero. A quality of -1 leaves the format's default to Qt; the JPEG calls
// pass 92 and 80 instead.
bool Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "jigsaws-demo-art: cannot write %s\n", qPrintable(path));
    return false;
}

// Code page 1252 text with CR LF line breaks, as the player stores it.
QByteArray AgreementText() {
    const char* lines[] = {
        "QUOLBY JIGSAWS DEMO PUZZLE - LICENCE AGREEMENT",
        "",
        "Copyright \xA9 Quolby. The demo picture and pages were drawn by the",
        "Jigsaws build itself and may be shared freely.",
        "",
        "1. You may play this puzzle as often as you like, on any computer.",
        "2. You may give the unchanged program to friends \x96 free of charge.",
        // Split so that the quote's escape does not swallow the "a" after it.
        ("3. The program comes \x93" "as is\x94, without warranty of any kind."),
        "4. Saved games (.pcp files) are yours to keep.",
        "",
        "By choosing \x93I accept the license agreement\x94 you agree to these terms.",
        "Bon app\xE9tit for puzzles!",
    };
    // A CR LF goes only between lines, so the text ends without a line break. Each empty entry
    // still receives its separator and becomes a blank line.
    QByteArray text;
    for (const char* line : lines) {
        if (!text.isEmpty())
            text += "\r\n";
        text += line;
    }
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    // The application object is made before anything is painted, because Qt's font and painting
    // code needs it. It is created even when the argument count turns out wrong.
    QGuiApplication app(argc, argv);
    // Exactly one argument, the output folder. A wrong count exits with 2; failing to create the
    // folder or write a file exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: jigsaws-demo-art OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists, so a rerun overwrites the earlier
    // files.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "jigsaws-demo-art: cannot create %s\n", argv[1]);
        return 1;
    }

    // Three start pages and two end pages. The loops below hard-code these counts, so adding a
    // page also means changing the matching loop bound.
    const TPageDesign start[] = {
        {QColor(255, 236, 179), QColor(214, 92, 20), QStringLiteral("Welcome to Quolby Jigsaws!"),
         {QStringLiteral("A summer valley waits for you,"), QStringLiteral("cut into pieces and scattered on the table."),
          QString(), QStringLiteral("Press Next to learn how to play.")}},
        {QColor(200, 230, 255), QColor(30, 90, 170), QStringLiteral("How to play"),
         {QStringLiteral("Drag a piece next to its neighbour: it snaps in place."),
          QStringLiteral("Click to pick pieces up, right-click to put them down."),
          QStringLiteral("F1 to F10 open the sorting boxes."),
          QStringLiteral("Sort the table by shape or by colour.")}},
        {QColor(214, 245, 214), QColor(30, 130, 60), QStringLiteral("Ready?"),
         {QStringLiteral("The first game is the easy one: 30 pieces."),
          QStringLiteral("Choose a harder challenge with Play."), QString(),
          QStringLiteral("Press Start and have fun!")}},
    };
    const TPageDesign end[] = {
        {QColor(255, 222, 235), QColor(190, 40, 110), QStringLiteral("Thank you for playing!"),
         {QStringLiteral("We hope you enjoyed the valley."), QString(),
          QStringLiteral("Save a game to finish it another day.")}},
        {QColor(235, 225, 255), QColor(100, 60, 180), QStringLiteral("See you again soon"),
         {QStringLiteral("More puzzles from Quolby are on their way."), QString(),
          QStringLiteral("Press Exit to leave, or Previous to go back.")}},
    };

    // Save is called before "&& ok", so every file is attempted even after an earlier failure.
    // Written as "ok && Save(...)", the short-circuit would skip every later file. The i + 1 gives
    // the names start-1.png to start-3.png and end-1.png to end-2.png.
    bool ok = Save(PaintLandscape(1000, 750), out.filePath(QStringLiteral("picture.jpg")), "JPEG", 92);
    for (int i = 0; i < 3; ++i)
        ok = Save(PaintPage(start[i], 800, 560), out.filePath(QStringLiteral("start-%1.png").arg(i + 1)), "PNG") && ok;
    for (int i = 0; i < 2; ++i)
        ok = Save(PaintPage(end[i], 800, 560), out.filePath(QStringLiteral("end-%1.png").arg(i + 1)), "PNG") && ok;
    ok = Save(PaintLandscape(24, 18), out.filePath(QStringLiteral("tiny-picture.jpg")), "JPEG", 80) && ok;
    // The tiny page reuses the first start page's design at 12 by 9 pixels.
    ok = Save(PaintPage(start[0], 12, 9), out.filePath(QStringLiteral("tiny-page.png")), "PNG") && ok;

    QFile agreement(out.filePath(QStringLiteral("agreement.txt")));
    // The bytes are written unchanged, keeping their code page. WriteOnly truncates an existing
    // file, and the file closes when agreement leaves scope.
    if (!agreement.open(QIODevice::WriteOnly) || agreement.write(AgreementText()) < 0) {
        std::fprintf(stderr, "jigsaws-demo-art: cannot write %s\n", qPrintable(agreement.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}
