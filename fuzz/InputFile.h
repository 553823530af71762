#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace jigsaws::fuzz {

// The input as a file the reader can open by name, kept in memory: one file
// a program, rewritten for every input.
inline std::string InputFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("jigsaws-fuzz-input", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0)
        __builtin_trap();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0)
            __builtin_trap();
        done += static_cast<std::size_t>(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace jigsaws::fuzz
