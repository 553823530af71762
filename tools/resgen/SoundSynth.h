#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace jigsaws::resgen {

// How to make one of the event sounds: its rate and exact length in samples,
// and the function that synthesises its signal (values from -1 to 1).
struct SoundRecipe {
    std::string_view name;
    std::uint32_t sampleRate;
    std::size_t length;
    std::vector<double> (*synthesise)(double sampleRate, std::size_t length);
};

std::span<const SoundRecipe> SoundRecipes();

} // namespace jigsaws::resgen
