#pragma once

#include <cstddef>

namespace jigsaws {

// Memory for large pixel buffers (the picture, the board, the piece strip).
// On Linux it is mapped on its own, aligned to and rounded up to 2 MiB and
// marked for transparent huge pages: the first touch of each 4 KiB page of a
// fresh buffer is a page fault, which cost more than decoding the picture
// itself at start-up; with huge pages there is one fault per 2 MiB. Freed
// memory goes straight back to the system. Elsewhere it is ordinary heap
// memory.

// Buffers from this size on are large.
inline constexpr std::size_t LargePixelBufferBytes = std::size_t{4} << 20;

// Throws std::bad_alloc when there is no memory.
void* AllocateLargePixelBuffer(std::size_t bytes);
// Takes the size that was asked for.
void FreeLargePixelBuffer(void* buffer, std::size_t bytes) noexcept;

} // namespace jigsaws
