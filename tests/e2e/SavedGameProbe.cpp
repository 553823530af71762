// e2e_savedgame FILE
//
// FILE is a .pcp saved game or a game saved with its picture (.jigsaw).
// Prints a saved game as the end-to-end test reads it, through the player's
// own reader, one record a line:
//   game DIFFICULTY
//   container INDEX VISIBLE GROUPS LEFT TOP RIGHT BOTTOM  (the box window)
//   piece CONTAINER GROUP COL ROW X Y
// A file the player would refuse prints its reason and exits with 1.

#include "app/PictureGameFile.h"
#include "model/SavedGame.h"
#include "platform/Geometry.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_savedgame FILE\n");
        return 2;
    }
    try {
        const std::string file = argv[1];
        const bool withPicture = file.ends_with(std::string(".") + jigsaws::PictureGameExtension);
        const jigsaws::TSavedGame game =
            withPicture ? jigsaws::ReadPictureGame(file).Game : jigsaws::ReadFile(file);
        std::printf("game %d\n", static_cast<int>(game.Difficulty));
        for (std::size_t c = 0; c < game.Containers.size(); ++c) {
            const auto& container = game.Containers[c];
            const jigsaws::TRect window = jigsaws::RoundRect(container.Location);
            std::printf("container %zu %d %zu %d %d %d %d\n", c, container.Visible ? 1 : 0,
                        container.Groups.size(), window.Left, window.Top, window.Right,
                        window.Bottom);
            for (std::size_t g = 0; g < container.Groups.size(); ++g)
                for (const auto& piece : container.Groups[g].Pieces)
                    std::printf("piece %zu %zu %d %d %d %d\n", c, g, piece.Col, piece.Row, piece.X,
                                piece.Y);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
