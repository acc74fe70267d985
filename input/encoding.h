// Input encodings: which one a document uses, and its bytes decoded to UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class Encoding { utf8, latin1, latin2, latin9, cp1250, cp1251, cp1252, cp850, cp852, cp437, koi8r };

// The encoding an inputenc option names ("utf8", "latin2", "ansinew", ...);
// false when the name is none this reader knows.
bool encoding_from_name(std::string_view name, Encoding& enc);

// The name of an encoding, as inputenc spells it.
const char* encoding_name(Encoding enc);

// Watches the bytes of a file go by and tells what they are: valid UTF-8 or
// not, and whether any byte is above 0x7F. Feed the file in any pieces.
struct Utf8Check {
    bool valid = true;   // no malformed sequence so far
    bool high = false;   // some byte above 0x7F so far
    int need = 0;        // continuation bytes still due
    unsigned min = 0;    // smallest code point the open sequence may form
    unsigned cp = 0;     // the open sequence's bits so far
    void feed(std::string_view bytes);
    // True when the whole file was valid UTF-8 (no sequence left open).
    bool finished_valid() const { return valid && need == 0; }
};

// The encoding of a document: forced UTF-8 (-utf8), else the declared one,
// else UTF-8 when the file is valid UTF-8 holding a byte above 0x7F, else
// Windows-1250.
Encoding choose_encoding(bool forced_utf8, bool declared, Encoding declared_enc, const Utf8Check& check);

// Appends bytes, read in enc, to out as UTF-8. In UTF-8 input a malformed
// byte is read as Windows-1250 so that no byte is lost.
void append_as_utf8(std::string& out, std::string_view bytes, Encoding enc);

// The code points of the bytes 0x80..0xFF in a single-byte encoding, 0
// where it has none; nullptr for UTF-8.
const std::uint16_t* high_table(Encoding enc);

// Decodes one well-formed UTF-8 sequence at text[i] (i < text.size());
// returns its length and code point, or 0 when the byte there begins none.
std::size_t decode_utf8(std::string_view text, std::size_t i, char32_t& cp);
// Appends one code point to out as UTF-8 (nothing for 0 or beyond U+10FFFF).
void append_utf8(std::string& out, unsigned cp);
