#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jigsaws {

// Which pixels of a group's image lie inside the group, one bit each: the
// image's alpha (255 inside and on the outlines, 0 outside and in holes) in a
// thirty-second of the image's memory. Hit tests read it at every zoom, while
// the image itself is kept only for painting one to one.
class TCoverage {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Outside the image is outside the group.
    bool Covers(int x, int y) const {
        if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
            return false;
        const std::size_t i = static_cast<std::size_t>(y) * FStride + static_cast<std::size_t>(x) / 8;
        return (FBits[i] >> (x % 8) & 1u) != 0;
    }
    // Takes a mask of one byte a pixel, rows one after another, nonzero
    // inside.
    void Assign(const std::uint8_t* mask, int width, int height);

    friend bool operator==(const TCoverage&, const TCoverage&) = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::size_t FStride = 0;
    std::vector<std::uint8_t> FBits;
};

} // namespace jigsaws
