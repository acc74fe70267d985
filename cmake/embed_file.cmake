# Writes a C++ header holding the bytes of a file, run as a build step:
#
#   cmake -DINPUT=preamble.rtf -DOUTPUT=velmo_builtin_preamble.h -DNAME=kBuiltinPreamble
#         -P cmake/embed_file.cmake
#
# The header defines NAME (the bytes and a terminating zero) and NAMESize
# (the number of bytes, the zero not counted).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes to a line (CMake's regular expressions have no {16}).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 row)
string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
get_filename_component(from "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from ${from}; edit that file, not this one.
#pragma once

#include <cstddef>

inline const unsigned char ${NAME}[] = {
    ${bytes}0x00};
inline constexpr std::size_t ${NAME}Size = ${size};
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
