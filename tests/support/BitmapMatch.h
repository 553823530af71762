#pragma once

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/Bitmap32.h"

namespace jigsaws::testing {

// Where two bitmaps first differ, in words: their sizes when those differ,
// else the first pixel in row order with both colours; nothing when they
// are equal.
inline std::optional<std::string> FirstDifference(const TBitmap32& actual,
                                                  const TBitmap32& expected) {
    auto hex = [](TColor32 c) {
        char text[11];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(c));
        return std::string(text);
    };
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return "size " + std::to_string(actual.Width()) + " x " + std::to_string(actual.Height()) +
               ", expected " + std::to_string(expected.Width()) + " x " +
               std::to_string(expected.Height());
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y) +
                       ": " + hex(actual.Pixel(x, y)) + ", expected " + hex(expected.Pixel(x, y));
    return std::nullopt;
}

// For EXPECT_TRUE / EXPECT_FALSE: equal size and pixels, or where they differ.
inline ::testing::AssertionResult SameBitmap(const TBitmap32& actual, const TBitmap32& expected) {
    if (const auto difference = FirstDifference(actual, expected))
        return ::testing::AssertionFailure() << *difference;
    return ::testing::AssertionSuccess() << "the bitmaps are equal";
}

} // namespace jigsaws::testing
