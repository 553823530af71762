/*
 * Gives paths that are not regular files an error category of their own, so EFileError can report
 * them without an errno value.
 */
#include "platform/FileError.h"

namespace jigsaws {

namespace {

class TFileKindCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int) const override { return "Not a regular file"; }
};

} // namespace

std::error_code NotARegularFile() {
    static const TFileKindCategory category;
    return {1, category};
}

} // namespace jigsaws
