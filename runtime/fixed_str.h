// Fixed-size strings: every write is bounded by the buffer it goes into.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string_view>

constexpr int kStrMax = 1024;            // characters a fixed string holds
using FixedStr = char[kStrMax + 1];      // those characters and the terminating zero

// Copies src into dst, cut to the buffer's size; always terminates.
template <std::size_t N>
void copy_fixed(char (&dst)[N], std::string_view src) {
    std::size_t n = src.size() < N - 1 ? src.size() : N - 1;
    if (n) std::memmove(dst, src.data(), n);
    dst[n] = '\0';
}

// Appends src to dst, cut to the buffer's size; always terminates.
template <std::size_t N>
void append_fixed(char (&dst)[N], std::string_view src) {
    std::size_t have = std::strlen(dst);
    std::size_t room = N - 1 - have;
    std::size_t n = src.size() < room ? src.size() : room;
    if (n) std::memmove(dst + have, src.data(), n);
    dst[have + n] = '\0';
}

// dst = the pieces joined, cut to the buffer's size; always terminates.
template <std::size_t N>
void join_fixed(char (&dst)[N], std::initializer_list<std::string_view> pieces) {
    dst[0] = '\0';
    for (std::string_view piece : pieces) append_fixed(dst, piece);
}

// Formats into a buffer of n bytes (vsnprintf: cut, always terminated).
void format_into(char* dst, std::size_t n, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void vformat_into(char* dst, std::size_t n, const char* fmt, std::va_list ap);

// snprintf into a fixed buffer; the result is cut to the buffer's size.
#define format_fixed(dst, ...) format_into((dst), sizeof(dst), __VA_ARGS__)
