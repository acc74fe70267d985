// libFuzzer target: the reader of input encodings on arbitrary bytes.
//
// The first byte picks the encoding and where the bytes are cut in two; the
// rest are the document's bytes. The target aborts when
//   - the decoded text is not valid UTF-8;
//   - the ASCII bytes of the input do not come out as they are, in order;
//   - a single-byte encoding gives other than one character for each byte
//     its table maps (and none for a byte it has no character for);
//   - the UTF-8 check of the bytes fed in two pieces differs from the check
//     of the whole;
//   - the encoding chosen is UTF-8 for bytes that are not, unasked.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/encoding.h"

namespace {

constexpr Encoding kEncodings[] = {Encoding::utf8,   Encoding::latin1, Encoding::latin2, Encoding::latin9,
                                   Encoding::cp1250, Encoding::cp1251, Encoding::cp1252, Encoding::cp850,
                                   Encoding::cp852,  Encoding::cp437,  Encoding::koi8r};
constexpr std::size_t kEncodingCount = sizeof kEncodings / sizeof kEncodings[0];

std::string ascii_of(std::string_view s) {
    std::string a;
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x80) a += c;
    return a;
}

std::size_t code_points(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Encoding enc = kEncodings[data[0] % kEncodingCount];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string out;
    append_as_utf8(out, bytes, enc);
    Utf8Check decoded;
    decoded.feed(out);
    if (!decoded.finished_valid()) std::abort();
    if (ascii_of(out) != ascii_of(bytes)) std::abort();
    if (const std::uint16_t* table = high_table(enc)) {
        std::size_t mapped = 0;
        for (const char c : bytes) {
            const unsigned char b = static_cast<unsigned char>(c);
            if (b < 0x80 || table[b - 0x80] != 0) ++mapped;
        }
        if (code_points(out) != mapped) std::abort();
    }

    const std::size_t cut = bytes.empty() ? 0 : (data[0] / kEncodingCount) % (bytes.size() + 1);
    Utf8Check whole, pieces;
    whole.feed(bytes);
    pieces.feed(bytes.substr(0, cut));
    pieces.feed(bytes.substr(cut));
    if (whole.finished_valid() != pieces.finished_valid() || whole.high != pieces.high) std::abort();

    if (choose_encoding(false, false, Encoding::cp1250, whole) == Encoding::utf8 && !whole.finished_valid())
        std::abort();
    return 0;
}
