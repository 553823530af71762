// Draws the program's bitmaps and cursors and synthesises its sounds, writing
// them with a resource collection file for rcc; or draws a contact sheet of
// the whole set to look at; or draws the application icon for the desktop.
//
//   resgen <output directory> <collection file name>
//   resgen --sheet <png path>
//   resgen --app-icon <size> <png path>

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "Artwork.h"
#include "ContactSheet.h"
#include "ResourceSet.h"

namespace {

// The installed icon sizes stay within what desktops ask for.
constexpr int MaxAppIconSize = 1024;

int WriteAppIcon(const char* sizeText, const char* path) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(sizeText).toInt(&ok);
    if (!ok || size < 16 || size > MaxAppIconSize) {
        std::fprintf(stderr, "resgen: the icon size must be 16 to %d pixels\n", MaxAppIconSize);
        return 2;
    }
    if (!jigsaws::resgen::FlatIcon(size).save(QString::fromLocal8Bit(path), "PNG")) {
        std::fprintf(stderr, "resgen: cannot write the icon %s\n", path);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace jigsaws::resgen;
    if (argc == 4 && std::string_view(argv[1]) == "--app-icon")
        return WriteAppIcon(argv[2], argv[3]);
    const bool sheet = argc == 3 && std::string_view(argv[1]) == "--sheet";
    if (argc != 3) {
        std::fprintf(stderr, "usage: resgen <output directory> <collection file name>\n"
                             "       resgen --sheet <png path>\n"
                             "       resgen --app-icon <size> <png path>\n");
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
