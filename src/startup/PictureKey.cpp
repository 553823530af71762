#include "startup/PictureKey.h"

#include <gcrypt.h>

#include <array>
#include <cstddef>
#include <stdexcept>

namespace jigsaws {

namespace {

// libgcrypt hashes with the processor's SHA instructions where it has them,
// about eight times as fast as plain code on a full-HD picture; it must be
// set up once before its first use.
void EnsureGcrypt() {
    static const bool ready = [] {
        if (gcry_check_version(GCRYPT_VERSION) == nullptr)
            throw std::runtime_error("the installed libgcrypt is older than the one the player was built with");
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    (void)ready;
}

} // namespace

std::string PictureKey(const TBitmap32& picture) {
    EnsureGcrypt();
    gcry_md_hd_t hash = nullptr;
    if (gcry_md_open(&hash, GCRY_MD_SHA256, 0) != 0)
        throw std::runtime_error("cannot compute the picture's key");
    const std::string size = std::to_string(picture.Width()) + 'x' + std::to_string(picture.Height()) + ':';
    gcry_md_write(hash, size.data(), size.size());
    if (!picture.Empty())
        gcry_md_write(hash, picture.Bits(),
                      static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) *
                          sizeof(TColor32));
    const unsigned char* digest = gcry_md_read(hash, GCRY_MD_SHA256);
    static constexpr std::array<char, 16> Hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string key;
    for (std::size_t i = 0; i < 16; ++i) {
        key += Hex[digest[i] >> 4];
        key += Hex[digest[i] & 15];
    }
    gcry_md_close(hash);
    return key;
}

} // namespace jigsaws
