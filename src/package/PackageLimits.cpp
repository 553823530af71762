/*
 * Checks a picture's claimed size against the package bounds before any pixels are allocated for
 * it.
 */
#include "package/PackageLimits.h"

#include <string>

#include "package/PackageError.h"

namespace jigsaws {

void CheckPictureSize(std::int64_t width, std::int64_t height, const char* what) {
    if (width <= 0 || height <= 0)
        throw EPackageError(std::string(what) + " has no pixels");
    // The product is formed only once both sides are at most 16384, so it stays within 2^28.
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
        throw EPackageError(std::string(what) + " is too large: " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels");
}

} // namespace jigsaws
