/*
 * Gathers every picture and sound the generator makes and writes them out as resource files.
 * DrawAllPictures runs each family of picture makers once per scale in resources::BitmapScales,
 * then checks the cursors against their catalog. SynthesiseAllSounds runs each recipe and checks
 * that every puzzle sound has one. WriteResources stores pictures as PNG and sounds as 8-bit mono
 * WAVE, and lists every path in an rcc collection file. Every mismatch or write failure throws
 * std::runtime_error through Fail.
 */
#include "ResourceSet.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Artwork.h"
#include "BoxGlyphs.h"
#include "BoxWindowButtons.h"
#include "ButtonGlyphs.h"
#include "CommandIcons.h"
#include "Hand.h"
#include "resources/ResourceCatalog.h"
#include "SoundSynth.h"
#include "WaveFile.h"

namespace jigsaws::resgen {

namespace {

// Pictures for finer screens carry Qt's "@2x" suffix.
QString PathFor(const char* folder, std::string_view name, const char* extension, int scale = 1) {
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QStringLiteral("%1/%2%3.%4")
        .arg(QLatin1String(folder), QLatin1String(name.data(), static_cast<qsizetype>(name.size())),
             suffix, QLatin1String(extension));
}

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// The command images go in catalog order, and the catalog and the drawings
// must name the same pictures.
void AddCommandImages(std::vector<Picture>& out, int scale) {
    // The count check catches drawings that the catalog does not name, which the lookup below
    // cannot, since it only goes from catalog names to drawings.
    const auto makers = CommandImageMakers();
    if (makers.size() != resources::CommandImageNames.size())
        Fail("the command images and their catalog differ in number");
    for (std::string_view name : resources::CommandImageNames) {
        const auto maker = std::find_if(makers.begin(), makers.end(),
                                        [name](const PictureMaker& m) { return m.name == name; });
        if (maker == makers.end())
            Fail("no drawing for the command image " + std::string(name));
        out.push_back({name, scale, PathFor("bitmaps", name, "png", scale), maker->draw(scale)});
    }
}

void AddPictures(std::vector<Picture>& out, std::span<const PictureMaker> makers,
                 const char* folder, int scale) {
    // Keeps the makers' own order and checks nothing against a catalog.
    for (const PictureMaker& m : makers)
        out.push_back({m.name, scale, PathFor(folder, m.name, "png", scale), m.draw(scale)});
}

void CheckCursors(const std::vector<Picture>& pictures) {
    // Each catalog cursor must be drawn under cursors/ at every scale, at its logical size times
    // the scale (32 by 32 becomes 64 by 64 at scale 2). The path prefix keeps a bitmap of the same
    // name from passing for it.
    for (const resources::CursorSpec& spec : resources::Cursors)
        for (const int scale : resources::BitmapScales) {
            const auto drawn =
                std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) {
                    return p.name == spec.name && p.scale == scale &&
                           p.path.startsWith(QLatin1String("cursors/"));
                });
            if (drawn == pictures.end())
                Fail("no drawing for the cursor " + std::string(spec.name));
            if (drawn->image.width() != spec.width * scale ||
                drawn->image.height() != spec.height * scale)
                Fail("the cursor " + std::string(spec.name) + " is not of its catalog size");
        }
}

bool IsOpaque(const QImage& image) {
    // Converting first lets qAlpha read any source format the same way; a format without alpha
    // comes out at 255 everywhere, and an empty image counts as opaque.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 255)
                return false;
    return true;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    // Creates folders such as bitmaps and sounds on demand; QSaveFile only replaces the target on
    // commit, so a failed write leaves no partial file.
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Fail("cannot write " + path.toStdString());
}

QByteArray PngBytes(const QImage& image) {
    // Opaque pictures are stored without an alpha channel, so that they load
    // as opaque images.
    const QImage stored = image.convertToFormat(IsOpaque(image) ? QImage::Format_RGB32
                                                                : QImage::Format_ARGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!stored.save(&buffer, "PNG"))
        Fail("cannot encode a PNG");
    return bytes;
}

} // namespace

std::vector<Picture> DrawAllPictures() {
    std::vector<Picture> pictures;
    // Each scale lists all families in the same order, so the collection file repeats the whole
    // set once per scale.
    for (const int scale : resources::BitmapScales) {
        AddCommandImages(pictures, scale);
        AddPictures(pictures, ButtonGlyphMakers(), "bitmaps", scale);
        AddPictures(pictures, BoxGlyphMakers(), "bitmaps", scale);
        AddPictures(pictures, BoxWindowButtonMakers(), "bitmaps", scale);
        AddPictures(pictures, HandImageMakers(), "bitmaps", scale);
        AddPictures(pictures, ArtworkMakers(), "bitmaps", scale);
        AddPictures(pictures, CursorMakers(), "cursors", scale);
    }
    // Runs only after every scale is drawn, since it looks each cursor up at all of them.
    CheckCursors(pictures);
    return pictures;
}

std::vector<Sound> SynthesiseAllSounds() {
    std::vector<Sound> sounds;
    for (const SoundRecipe& r : SoundRecipes())
        sounds.push_back({r.name, PathFor("sounds", r.name, "wav"), r.sampleRate,
                          r.synthesise(r.sampleRate, r.length)});
    // Recipes that are not puzzle sounds are still kept and written.
    for (std::string_view name : resources::PuzzleSoundNames)
        if (std::none_of(sounds.begin(), sounds.end(),
                         [name](const Sound& s) { return s.name == name; }))
            Fail("no recipe for the sound " + std::string(name));
    return sounds;
}

void WriteResources(const QString& directory, const std::vector<Picture>& pictures,
                    const std::vector<Sound>& sounds, const QString& collectionFile) {
    const QDir root(directory);
    // rcc resolves the listed paths relative to the collection file, which is written in the same
    // directory, and serves them under :/ as the paths read.
    QByteArray collection = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    auto list = [&](const QString& path) {
        collection += "    <file>" + path.toUtf8() + "</file>\n";
    };
    for (const Picture& p : pictures) {
        WriteFile(root.filePath(p.path), PngBytes(p.image));
        list(p.path);
    }
    for (const Sound& s : sounds) {
        // Each sound keeps its recipe's own sample rate in its header.
        const std::vector<std::uint8_t> wave =
            EncodeWave8BitMono(s.sampleRate, QuantiseTo8Bit(s.signal));
        WriteFile(root.filePath(s.path),
                  QByteArray(reinterpret_cast<const char*>(wave.data()),
                             static_cast<qsizetype>(wave.size())));
        list(s.path);
    }
    collection += "</qresource>\n</RCC>\n";
    // Written last, so a failure in an earlier file throws before any collection file exists.
    WriteFile(root.filePath(collectionFile), collection);
}

} // namespace jigsaws::resgen
