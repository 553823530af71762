# One place for the warning flags every target of the project gets.
add_library(jigsaws_warnings INTERFACE)
target_compile_options(jigsaws_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
    $<$<BOOL:${JIGSAWS_WARNINGS_AS_ERRORS}>:-Werror>)
add_library(Jigsaws::warnings ALIAS jigsaws_warnings)
