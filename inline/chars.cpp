#include "inline/chars.h"

#include "inline/rows.h"
#include "inline/symbols.h"
#include "input/ascii.h"

namespace {


// The letter at p: an ASCII letter (1 character taken) or the dotless "\i"
// or "\j" as a whole word, counted as i and j (2 taken); 0 when neither.
int letter_at(const Scan& s, int p, char& letter) {
    const char c = s.at(p);
    if (is_ascii_letter(c)) {
        letter = c;
        return 1;
    }
    const char word = s.at(p + 1);
    if (c == '\\' && (word == 'i' || word == 'j') && !is_ascii_letter(s.at(p + 2))) {
        letter = word;
        return 2;
    }
    return 0;
}

// The accent command of two characters at the scan position applied to a
// letter, in the forms LaTeX reads: "{l}", blanks before "l" or "{l}", and
// for the symbol accents also "l" right after the command (a letter there
// would belong to the name of a letter accent). The blanks that end "\i" or
// "\j" go with it. Returns the characters taken, 0 when no letter follows.
int accent_length(const Scan& s, char& letter) {
    const bool symbol = !is_ascii_letter(s.at(s.pos + 1));
    const int after_name = s.pos + 2;
    int p = after_name;
    while (s.at(p) == ' ') ++p;
    const bool braced = s.at(p) == '{';
    if (braced) ++p;
    else if (p == after_name && !symbol && s.at(p) != '\\') return 0;
    const int n = letter_at(s, p, letter);
    if (n == 0) return 0;
    p += n;
    if (n == 2)
        while (s.at(p) == ' ') ++p;
    if (!braced) return p - s.pos;
    return s.at(p) == '}' ? p + 1 - s.pos : 0;
}

// Whether the text before p ends with an RTF control word (a backslash that
// is not itself escaped, then letters): a letter written at p would join it.
bool control_word_before(const Scan& s, int p) {
    int k = p - 1;
    while (k >= 0 && is_ascii_letter(s.at(k))) --k;
    if (k == p - 1 || s.at(k) != '\\') return false;
    int slashes = 0;
    for (int j = k; j >= 0 && s.at(j) == '\\'; --j) ++slashes;
    return slashes % 2 == 1;
}

// An accent on a letter: the letter of code page 1250 as a hex escape when
// the row's list has it, else the bare letter. The list holds one entry per
// letter, the letter and its two hex digits, blank-separated: "Ac1 Cc6".
int accent_row(Scan& s, const Row& row) {
    char letter = 0;
    const int n = accent_length(s, letter);
    if (n == 0) return 0;
    // A bare letter right after a command word that passes through gets
    // the blank that ends the word, or a reader would read one word.
    s.repl.assign(control_word_before(s, s.pos) ? " " : "");
    s.repl += letter;
    for (std::size_t i = 0; i + 2 < row.rtf.size(); i += 4) {
        if (row.rtf[i] != letter) continue;
        s.repl.assign("\\'");
        s.repl += row.rtf.substr(i + 1, 2);
        break;
    }
    return n;
}

// "\'" on anything but a letter would start a broken hex escape in RTF: it
// becomes the acute accent of the code page, as LaTeX sets "\'{}".
int acute_row(Scan& s, const Row& row) {
    if (int n = accent_row(s, row)) return n;
    s.repl.assign("\\'b4");
    return 2;
}

// "\~" on a letter is the tilde accent, of which code page 1250 has no
// letter; elsewhere it is a plain tilde.
int tilde_row(Scan& s, const Row& row) {
    if (int n = accent_row(s, row)) return n;
    s.repl.assign("~");
    return 2;
}

int circ_row(Scan& s, const Row&) {
    s.repl.assign(Special_S(176));
    return 5;
}

int break_row(Scan& s, const Row&) {
    s.repl.assign(eqfl_int ? "\\par " : "\\par \\par ");
    return 2;
}

// Tried in this order; the tie "~" is tested by the engine before the brace count.
const Row char_rows[] = {
    {"\\~", 0, "", tilde_row},
    {"\\v c", 4, "\\'e8"},
    {"\\v C", 4, "\\'c8"},
    {"\\v s", 4, "\\'9a"},
    {"\\v S", 4, "\\'8a"},
    {"\\v z", 4, "\\'9e"},
    {"\\v Z", 4, "\\'8e"},
    {"\\' c", 4, "\\'e6"},
    {"\\' C", 4, "\\'c6"},
    {"\\dj ", 4, "\\'f0"},
    {"\\Dj ", 4, "\\'d0"},
    {"\\Dj{}", 5, "\\'d0"},
    {"\\DJ{}", 5, "\\'d0"},
    {"\\DJ ", 4, "\\'d0"},
    {"\\v{c}", 5, "\\'e8"},
    {"\\v{C}", 5, "\\'c8"},
    {"\\v{s}", 5, "\\'9a"},
    {"\\v{S}", 5, "\\'8a"},
    {"\\v{z}", 5, "\\'9e"},
    {"\\v{Z}", 5, "\\'8e"},
    {"\\'{c}", 5, "\\'e6"},
    {"\\'{C}", 5, "\\'c6"},
    // Every other accent command on a letter, with the letters that code page
    // 1250 has for it; the rest give the bare letter.
    {"\\'", 0, "Ac1 Cc6 Ec9 Icd Lc5 Nd1 Od3 Rc0 S8c Uda Ydd Z8f ae1 ce6 ee9 ied le5 nf1 of3 re0 s9c ufa yfd z9f", acute_row},
    {"\\`", 0, "", accent_row},
    {"\\^", 0, "Ac2 Ice Od4 ae2 iee of4", accent_row},
    {"\\\"", 0, "Ac4 Ecb Od6 Udc ae4 eeb of6 ufc", accent_row},
    {"\\=", 0, "", accent_row},
    {"\\.", 0, "Zaf zbf", accent_row},
    {"\\u", 0, "Ac3 ae3", accent_row, " {\\"},
    {"\\v", 0, "Cc8 Dcf Ecc Lbc Nd2 Rd8 S8a T8d Z8e ce8 def eec lbe nf2 rf8 s9a t9d z9e", accent_row, " {\\"},
    {"\\H", 0, "Od5 Udb of5 ufb", accent_row, " {\\"},
    {"\\c", 0, "Cc7 Saa Tde ce7 sba tfe", accent_row, " {\\"},
    {"\\k", 0, "Aa5 Eca ab9 eea", accent_row, " {\\"},
    {"\\r", 0, "Ud9 uf9", accent_row, " {\\"},
    {"\\d", 0, "", accent_row, " {\\"},
    {"\\b", 0, "", accent_row, " {\\"},
    {"\\t", 0, "", accent_row, " {\\"},
    {"\\%", 2, "%"},
    {"--", 2, "-"},
    {"\\circ", 5, "", circ_row},
    {"\\\\", 2, "", break_row},
};
const RowTable char_table(char_rows);

}  // namespace

int char_handlers(Scan& s) {
    char c = s.cur();
    if (!plain_scan_fl && c != '\\' && c != '-') return 0;
    return char_table.match(s);
}
