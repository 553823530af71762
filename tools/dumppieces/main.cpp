// jigsaws_dumppieces PICTURE [easy|medium|harder|hidden] [FOLDER]
//
// Deals a game on the picture at the challenge (Easy by default), cuts every
// piece as the board does and writes into FOLDER (the build tree's pieces/
// folder by default):
//   piece_CC_RR.png   each piece image, column CC and row RR
//   contact_sheet.png all pieces in grid order, apart, on a checkerboard
//   assembled.png     all pieces at their places, on a checkerboard, to see
//                     that neighbours fit. Each piece's outline is rounded
//                     to whole pixels on its own, at its own fraction of a
//                     pixel, so along a seam a single pixel of the
//                     checkerboard may show; a joined group is cut as one.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeBoard.h"
#include "drawing/GroupImageBuilder.h"
#include "model/PieceCollection.h"
#include "platform/Random.h"
#include "qtglue/BitmapImage.h"
#include "qtglue/FilePaths.h"

using namespace jigsaws;

namespace {

struct TCutPiece {
    int Col = 0;
    int Row = 0;
    QImage Image;
};

bool ParseChallenge(const std::string& name, TDifficulty& difficulty) {
    const std::pair<const char*, TDifficulty> names[] = {
        {"easy", dfEasy}, {"medium", dfMedium}, {"harder", dfHarder}, {"hidden", dfHidden}};
    for (const auto& [text, value] : names)
        if (name == text) {
            difficulty = value;
            return true;
        }
    return false;
}

// Cuts every group the deal made, as the board does after a new game.
std::vector<TCutPiece> CutAllPieces(TPuzzle& puzzle, const TBitmap32& picture) {
    TBitmap32 strip;
    TBitmap32 image;
    TCutScratch scratch;
    PrepareStrip(puzzle, strip);
    std::vector<TCutPiece> pieces;
    for (const auto& container : puzzle.Containers())
        for (const auto& group : container->FGroups) {
            const TGroupCut cut = CutGroup(puzzle, picture, *group, image, strip, scratch);
            const TPiece& piece = *group->FPieces.front();
            const TPoint place = cut.ImagePlace;
            const TRect slot{place.X, place.Y, place.X + cut.Geometry.Width,
                             place.Y + cut.Geometry.Height};
            pieces.push_back({piece.FCol, piece.FRow, ImageOf(strip, slot).copy()});
        }
    return pieces;
}

QImage Checkerboard(int width, int height) {
    QImage sheet(width, height, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    constexpr int square = 8;
    for (int y = 0; y < height; y += square)
        for (int x = 0; x < width; x += square)
            painter.fillRect(x, y, square, square,
                             ((x + y) / square) % 2 == 0 ? QColor(204, 204, 204) : QColor(255, 255, 255));
    return sheet;
}

QImage ContactSheet(const TPuzzle& puzzle, const std::vector<TCutPiece>& pieces, bool apart) {
    const int slotWidth = puzzle.PieceWidth() + 2 * puzzle.MarginX();
    const int slotHeight = puzzle.PieceHeight() + 2 * puzzle.MarginY();
    const int gap = apart ? 8 : 0;
    // Apart, every piece keeps its whole slot; assembled, each image sits
    // with its cell at the cell's place in the picture.
    const auto left = [&](int col) {
        return apart ? gap + col * (slotWidth + gap) : static_cast<int>(puzzle.ColOffset(col));
    };
    const auto top = [&](int row) {
        return apart ? gap + row * (slotHeight + gap) : static_cast<int>(puzzle.RowOffset(row));
    };
    const int width = apart ? left(puzzle.Cols()) : left(puzzle.Cols()) + 2 * puzzle.MarginX() + 1;
    const int height = apart ? top(puzzle.Rows()) : top(puzzle.Rows()) + 2 * puzzle.MarginY() + 1;
    QImage sheet = Checkerboard(width, height);
    QPainter painter(&sheet);
    for (const TCutPiece& piece : pieces)
        painter.drawImage(left(piece.Col), top(piece.Row), piece.Image);
    return sheet;
}

bool Save(const QImage& image, const std::filesystem::path& path) {
    if (image.save(QtPath(path), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s PICTURE [easy|medium|harder|hidden] [FOLDER]\n", argv[0]);
        return 2;
    }
    TDifficulty difficulty = dfEasy;
    if (argc >= 3 && !ParseChallenge(argv[2], difficulty)) {
        std::fprintf(stderr, "unknown challenge %s\n", argv[2]);
        return 2;
    }
    const std::filesystem::path folder = argc == 4 ? argv[3] : JIGSAWS_DUMP_DIR;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read the picture %s\n", argv[1]);
        return 1;
    }
    const TBitmap32 picture = BitmapOf(source);

    jigsaws::testing::TFakeBoard board({0, 0, 4000, 3000}, picture.Width(), picture.Height());
    board.Puzzle().Generator().Seed(1);
    board.NewPuzzle(difficulty);
    TPuzzle& puzzle = board.Puzzle();
    const std::vector<TCutPiece> pieces = CutAllPieces(puzzle, picture);

    std::filesystem::create_directories(folder);
    bool ok = true;
    for (const TCutPiece& piece : pieces) {
        char name[32];
        std::snprintf(name, sizeof name, "piece_%02d_%02d.png", piece.Col, piece.Row);
        ok = Save(piece.Image, folder / name) && ok;
    }
    ok = Save(ContactSheet(puzzle, pieces, true), folder / "contact_sheet.png") && ok;
    ok = Save(ContactSheet(puzzle, pieces, false), folder / "assembled.png") && ok;
    std::printf("%zu pieces of %d x %d (cells %d x %d, margins %d, %d) written to %s\n", pieces.size(),
                picture.Width(), picture.Height(), puzzle.PieceWidth(), puzzle.PieceHeight(),
                puzzle.MarginX(), puzzle.MarginY(), folder.c_str());
    return ok ? 0 : 1;
}
