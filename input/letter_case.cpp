#include "input/letter_case.h"

#include "input/encoding.h"

namespace {

// Latin Extended-A pairs its letters: capital at the even code point from
// U+0100 to U+0137 and from U+014A to U+0177, at the odd one from U+0139 to
// U+0148 and from U+0179 to U+017E.
bool in_even_pairs(unsigned cp) { return (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177); }
bool in_odd_pairs(unsigned cp) { return (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E); }

}  // namespace

unsigned upper_codepoint(unsigned cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp < 0xE0) return cp;
    if (cp <= 0xFE && cp != 0xF7) return cp - 32;
    if (cp == 0xFF) return 0x178;
    if (cp == 0x131) return 'I';                                    // dotless i
    if (in_even_pairs(cp) && cp != 0x130) return cp & ~1u;
    if (in_odd_pairs(cp)) return (cp & 1u) ? cp : cp - 1;
    if (cp == 0x3C2) return 0x3A3;                                  // final sigma
    if (cp >= 0x3B1 && cp <= 0x3C9) return cp - 32;                 // Greek
    if (cp >= 0x430 && cp <= 0x44F) return cp - 32;                 // Cyrillic
    if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
    return cp;
}

unsigned lower_codepoint(unsigned cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp < 0xC0) return cp;
    if (cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp == 0x178) return 0xFF;
    if (cp == 0x130) return 'i';                                    // dotted capital I
    if (in_even_pairs(cp)) return cp | 1u;
    if (in_odd_pairs(cp)) return (cp & 1u) ? cp + 1 : cp;
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;  // Greek
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;                 // Cyrillic
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    return cp;
}

std::string cased_utf8(std::string_view utf8, bool upper) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = decode_utf8(utf8, i, cp);
        if (length == 0) {
            out += utf8[i++];
            continue;
        }
        i += length;
        const unsigned cased = upper ? upper_codepoint(cp) : lower_codepoint(cp);
        if (cased < 0x80) out += static_cast<char>(cased);
        else append_utf8(out, cased);
    }
    return out;
}
