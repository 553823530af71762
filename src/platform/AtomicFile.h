#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace jigsaws {

// Creates or replaces a file so that it holds either its old content or all of
// the new bytes, never a part: the bytes go to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the target. The
// temporary has no name until it is complete, where the file system allows,
// and temporaries that killed saves left are removed by the next save in that
// folder. A symbolic link stays and the file it leads to is replaced. A
// replaced file keeps its permissions. On failure the temporary file is
// removed, the target is left as it was and EFileError is thrown.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The same for a file the program keeps for itself in a folder of its own: a
// symbolic link at `path` is replaced by the new file, never followed, so
// nothing outside the folder is written.
void WriteOwnFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace jigsaws
