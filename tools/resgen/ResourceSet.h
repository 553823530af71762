#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace jigsaws::resgen {

// A drawn picture, the scale it is drawn for and its path in the resource
// system (no leading ":/").
struct Picture {
    std::string_view name;
    int scale;
    QString path;
    QImage image;
};

struct Sound {
    std::string_view name;
    QString path;
    std::uint32_t sampleRate;
    std::vector<double> signal;
};

// Every bitmap and cursor of the program, at every scale. Throws std::runtime_error when the
// drawings and the catalog of names disagree.
std::vector<Picture> DrawAllPictures();

std::vector<Sound> SynthesiseAllSounds();

// Writes each resource under its path below the directory, and a resource
// collection file listing them all for rcc. Throws std::runtime_error when a
// file cannot be written.
void WriteResources(const QString& directory, const std::vector<Picture>& pictures,
                    const std::vector<Sound>& sounds, const QString& collectionFile);

} // namespace jigsaws::resgen
