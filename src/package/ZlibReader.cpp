#include "package/ZlibReader.h"

#include <limits>
#include <string>

#include "package/PackageError.h"

namespace jigsaws {

TZlibReader::TZlibReader(std::span<const std::uint8_t> data) {
    // zlib counts input in 32-bit units; pictures of that size are refused long
    // before, so a larger span is simply cut to what zlib can take.
    FStream.next_in = const_cast<Bytef*>(data.data());
    FStream.avail_in = static_cast<uInt>(
        std::min<std::size_t>(data.size(), std::numeric_limits<uInt>::max()));
    if (inflateInit(&FStream) != Z_OK)
        throw EPackageError("zlib cannot start inflating");
}

TZlibReader::~TZlibReader() { inflateEnd(&FStream); }

std::size_t TZlibReader::Read(std::span<std::uint8_t> out) {
    if (FEnded || out.empty())
        return 0;
    FStream.next_out = out.data();
    FStream.avail_out = static_cast<uInt>(out.size());
    while (FStream.avail_out > 0) {
        const int status = inflate(&FStream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            FEnded = true;
            break;
        }
        if (status == Z_BUF_ERROR && FStream.avail_in == 0)
            throw EPackageError("the deflated picture ends before its zlib stream does");
        if (status != Z_OK)
            throw EPackageError(std::string("the deflated picture is damaged: ") +
                                (FStream.msg != nullptr ? FStream.msg : "zlib error"));
    }
    return out.size() - FStream.avail_out;
}

void InflateRest(TZlibReader& reader, std::vector<std::uint8_t>& out, std::size_t maxSize) {
    std::size_t got = InflateChunkSize;
    while (got == InflateChunkSize) {
        const std::size_t at = out.size();
        out.resize(at + InflateChunkSize);
        got = reader.Read(std::span(out).subspan(at));
        out.resize(at + got);
        if (out.size() > maxSize)
            throw EPackageError("the deflated data inflate to more than " +
                                std::to_string(maxSize) + " bytes");
    }
}

std::vector<std::uint8_t> InflateZlibStream(std::span<const std::uint8_t> data,
                                            std::size_t maxSize) {
    TZlibReader reader(data);
    std::vector<std::uint8_t> out;
    InflateRest(reader, out, maxSize);
    return out;
}

std::vector<std::uint8_t> DeflateZlibStream(std::span<const std::uint8_t> data) {
    // The same stream compress2 makes at its best compression, taken out a
    // piece at a time: only what the stream holds is ever in memory, not
    // room for the worst case, as large as the data itself.
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw EPackageError("zlib cannot compress the picture");
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::vector<std::uint8_t> out;
    constexpr std::size_t Chunk = std::size_t{1} << 20;
    int status = Z_OK;
    while (status == Z_OK) {
        const std::size_t done = out.size();
        out.resize(done + Chunk);
        stream.next_out = out.data() + done;
        stream.avail_out = static_cast<uInt>(Chunk);
        status = deflate(&stream, Z_FINISH);
        out.resize(done + Chunk - stream.avail_out);
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw EPackageError("zlib cannot compress the picture");
    return out;
}

} // namespace jigsaws
