#pragma once

#include <stdexcept>

namespace jigsaws {

// Raised for a package file that cannot be read and for picture data that
// cannot be decoded; the message says which and why.
class EPackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace jigsaws
