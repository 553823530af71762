#include "platform/PixelMemory.h"

#include <atomic>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace jigsaws {

#if defined(__linux__)

namespace {

constexpr std::uintptr_t HugePageBytes = std::uintptr_t{2} << 20;

constexpr std::uintptr_t RoundUpToHugePage(std::uintptr_t value) {
    return (value + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
}

} // namespace

// Buffers that all began on a huge page would share cache sets row for row;
// each begins a few cache lines further than the one before.
std::uintptr_t NextStartOffset() {
    static std::atomic<unsigned> count{0};
    constexpr std::uintptr_t CacheLine = 64;
    return (count++ % 31 + 1) * 3 * CacheLine;
}

void* AllocateLargePixelBuffer(std::size_t bytes) {
    const std::uintptr_t offset = NextStartOffset();
    const std::uintptr_t size = RoundUpToHugePage(offset + bytes);
    // A huge page more than needed, so that an aligned range lies within;
    // the ends around it go back at once.
    const std::uintptr_t span = size + HugePageBytes;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = RoundUpToHugePage(start);
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t end = start + span;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    // Only advice: without huge pages the buffer works the same.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned + offset);
}

void FreeLargePixelBuffer(void* buffer, std::size_t bytes) noexcept {
    if (buffer == nullptr)
        return;
    // The offset is less than a huge page.
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t base = start / HugePageBytes * HugePageBytes;
    munmap(reinterpret_cast<void*>(base), RoundUpToHugePage(start - base + bytes));
}

#else

void* AllocateLargePixelBuffer(std::size_t bytes) { return ::operator new(bytes); }

void FreeLargePixelBuffer(void* buffer, std::size_t) noexcept { ::operator delete(buffer); }

#endif

} // namespace jigsaws
