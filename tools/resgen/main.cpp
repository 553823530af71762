// Draws the program's bitmaps and cursors and synthesises its sounds, writing
// them with a resource collection file for rcc; or draws a contact sheet of
// the whole set to look at.
//
//   resgen <output directory> <collection file name>
//   resgen --sheet <png path>

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "ContactSheet.h"
#include "ResourceSet.h"

int main(int argc, char* argv[]) {
    using namespace jigsaws::resgen;
    const bool sheet = argc == 3 && std::string_view(argv[1]) == "--sheet";
    if (argc != 3) {
        std::fprintf(stderr, "usage: resgen <output directory> <collection file name>\n"
                             "       resgen --sheet <png path>\n");
        return 2;
    }
    // Only the sheet's labels need fonts, and with them a GUI application.
    std::unique_ptr<QGuiApplication> app;
    if (sheet)
        app = std::make_unique<QGuiApplication>(argc, argv);
    try {
        const std::vector<Picture> pictures = DrawAllPictures();
        const std::vector<Sound> sounds = SynthesiseAllSounds();
        if (!sheet) {
            WriteResources(QString::fromLocal8Bit(argv[1]), pictures, sounds,
                           QString::fromLocal8Bit(argv[2]));
        } else if (!ContactSheet(pictures, sounds).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "resgen: cannot write the contact sheet %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
