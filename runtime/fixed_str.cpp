/*
 * Formats printf-style text into a caller's buffer, cut to its size, and leaves an empty string if
 * formatting fails.
 */
#include "runtime/fixed_str.h"

#include <cstdio>

void vformat_into(char* dst, std::size_t n, const char* fmt, std::va_list ap) {
    if (n == 0) return;
    int r = std::vsnprintf(dst, n, fmt, ap);
    if (r < 0) dst[0] = '\0';
}

void format_into(char* dst, std::size_t n, const char* fmt, ...) {
    std::va_list ap;
    va_start(ap, fmt);
    vformat_into(dst, n, fmt, ap);
    va_end(ap);
}
