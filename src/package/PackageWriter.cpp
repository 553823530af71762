/*
 * Builds a package image in memory: a leading marker, then each record as its data followed by a
 * trailer, then a closing marker. BuildPuzzlePackage fixes the record order and indices so that a
 * reader walking backwards from the closing trailer meets each series first page first.
 */
#include "package/PackageWriter.h"

#include <string_view>

namespace jigsaws {

void TPackageWriter::WriteMarker() {
    const TResHeaderBytes marker = WriteResHeader(MarkerHeader());
    FBytes.insert(FBytes.end(), marker.begin(), marker.end());
}

void TPackageWriter::WriteRecord(TResHeader header, std::span<const std::uint8_t> data) {
    // Taking the size from the data keeps trailer and data in step; the reader steps back by this
    // size to find where the data start.
    header.Size = static_cast<std::int64_t>(data.size());
    FBytes.insert(FBytes.end(), data.begin(), data.end());
    const TResHeaderBytes trailer = WriteResHeader(header);
    FBytes.insert(FBytes.end(), trailer.begin(), trailer.end());
}

namespace {

TResHeader RecordHeader(std::string_view name, TResKind kind, std::int32_t index,
                        std::uint8_t format, TColor color) {
    TResHeader header;
    header.SetName(name);
    header.Kind = kind;
    header.Index = index;
    header.Format = format;
    header.Color = color;
    return header;
}

void WritePicture(TPackageWriter& writer, const TPackagePicture& picture, TResKind kind,
                  std::int32_t index) {
    writer.WriteRecord(RecordHeader(picture.Name, kind, index, picture.Format, picture.Color),
                       picture.Data);
}

void WriteSeries(TPackageWriter& writer, const std::vector<TPackagePicture>& pages,
                 TResKind kind) {
    // Indices go out descending, so three pages are written 2, 1, 0, and the walk from the file's
    // end meets them as 0, 1, 2.
    for (auto index = static_cast<std::int32_t>(pages.size()) - 1; index >= 0; --index)
        WritePicture(writer, pages[static_cast<std::size_t>(index)], kind, index);
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

std::vector<std::uint8_t> BuildPuzzlePackage(const TPackageContents& contents) {
    TPackageWriter writer;
    writer.WriteMarker();
    if (contents.Agreement)
        writer.WriteRecord(RecordHeader(contents.Agreement->Name, rkAgreement, 0, rfRaw, clWhite),
                           Bytes(contents.Agreement->Text));
    WriteSeries(writer, contents.StartPages, rkStartPage);
    if (contents.PuzzlePicture)
        WritePicture(writer, *contents.PuzzlePicture, rkPuzzlePicture, -1);
    WriteSeries(writer, contents.EndPages, rkEndPage);
    if (contents.Settings) {
        const TPuzzleSettingsBytes settings = WritePuzzleSettings(*contents.Settings);
        // The settings record's format byte carries the AutoSolve flag as 0 or 1.
        writer.WriteRecord(RecordHeader("Settings", rkSettings, 0,
                                        contents.AutoSolve ? 1 : 0, clWhite),
                           settings);
    }
    writer.WriteMarker();
    return writer.Bytes();
}

} // namespace jigsaws
