/*
 * Splits LaTeX source into tokens and reads groups, arguments and raw stretches as strings, all
 * from the one stream in_. next_token does the ordinary reading; the read_ methods go on from the
 * character where the last token ended. They share line_start_, which says that no more than
 * blanks came since the last line end, so that a further line end makes an empty line. A method
 * that takes characters has to leave it right for the one called next. mark_at_names prepares a
 * body so that is_letter later accepts its "@" names whatever at_letter says then.
 */
#include "extended/reading/tokenizer.h"

#include <array>

#include "extended/reading/source_scan.h"

namespace {

// A letter of a command's name; an "@" that an expansion marked as one is a letter too.
bool is_letter(int c, bool at) { return is_command_letter(c, at) || c == kAtMark; }

// A command name read: the marks of "@" back to "@".
void unmark_at(std::string& name) {
    for (char& ch : name)
        if (ch == kAtMark) ch = '@';
}
bool is_blank(int c) { return c == ' ' || c == '\t'; }

// Control characters other than tab and line end: binary noise, never text.
bool is_control(int c) { return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7f; }

// Characters that are text whatever stands around them: letters, digits,
// and the punctuation that forms no ligature and starts no argument; in a
// run also the continuation bytes, which go with their lead byte.
constexpr std::array<bool, 256> plain_table(bool in_run) {
    std::array<bool, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = true;
    for (char c : {'.', ':', ';', '!', '?', '(', ')', '/', '*', '+', '=', '|', '@'})
        t[static_cast<unsigned char>(c)] = true;
    // Bytes from 0xc0 are lead bytes and may begin a run; 0x80 to 0xbf are let in only by the
    // run's table, so a stray continuation byte starts no run and comes as a token alone.
    for (int c = in_run ? 0x80 : 0xc0; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = true;
    return t;
}
constexpr std::array<bool, 256> kPlain = plain_table(false);
constexpr std::array<bool, 256> kPlainInRun = plain_table(true);

bool plain_text(int c) { return c >= 0 && kPlain[static_cast<std::size_t>(c)]; }
bool plain_text_byte(int c) { return c >= 0 && kPlainInRun[static_cast<std::size_t>(c)]; }

// Characters a raw read must look at one by one: control characters,
// backslashes, comments and line ends; in a group also its braces.
constexpr std::array<bool, 256> stop_table(bool braces) {
    std::array<bool, 256> t{};
    // The line end is among these stops, so a run taken by this table never holds one and the
    // empty-line check sees each of them.
    for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = c != '\t';
    t[0x7f] = true;
    t[static_cast<unsigned char>('\\')] = true;
    t[static_cast<unsigned char>('%')] = true;
    if (braces) {
        t[static_cast<unsigned char>('{')] = true;
        t[static_cast<unsigned char>('}')] = true;
    }
    return t;
}
constexpr std::array<bool, 256> kGroupStop = stop_table(true);
constexpr std::array<bool, 256> kUntilStop = stop_table(false);

// Bytes that follow a UTF-8 lead byte.
int continuation_count(int c) { return c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0; }

// The starts of the last atoms (a character, or a backslash pair) appended
// to a buffer: a terminator is met only where an atom starts.
struct AtomStarts {
    // A ring of the last 32 starts: the 33rd overwrites the first. A terminator is found only if
    // it spans at most 32 atoms, "\e" counting as one.
    std::array<std::size_t, 32> at{};
    std::size_t count = 0;
    void add(std::size_t pos) { at[count++ % at.size()] = pos; }
    bool has(std::size_t pos) const {
        const std::size_t n = count < at.size() ? count : at.size();
        for (std::size_t k = 0; k < n; ++k)
            if (at[(count - 1 - k) % at.size()] == pos) return true;
        return false;
    }
};

}  // namespace

// Expects the "%" to be taken already. Takes the line end and the next line's leading blanks too,
// and leaves line_start_ set, so that an empty line after a comment still ends the paragraph.
void Tokenizer::skip_comment() {
    for (;;) {
        const std::string_view w = in_.window();
        if (w.empty()) break;
        const std::size_t nl = w.find('\n');
        if (nl != std::string_view::npos) {
            in_.skip(nl + 1);
            break;
        }
        in_.skip(w.size());
    }
    while (is_blank(in_.peek())) in_.get();
    line_start_ = true;
}

// The reference is to the one token kept here: the next call overwrites it.
const Token& Tokenizer::next() {
    next_token(tok_);
    return tok_;
}

void Tokenizer::next_token(Token& t) {
    // The token is built in place: its text keeps the capacity of the ones before.
    const auto set = [&t](Tok type, std::string_view text) {
        t.type = type;
        t.text.assign(text);
    };
    for (;;) {
        int c = in_.peek();
        // Set anew on each turn of the loop, before line_start_ is cleared: a token that follows a
        // comment line counts as standing at a line's start.
        token_line_start_ = line_start_;
        if (c < 0) return set(Tok::end, {});
        if (is_blank(c) || c == '\n') {
            bool newline = false;
            for (c = in_.peek(); is_blank(c) || c == '\n'; c = in_.peek()) {
                in_.get();
                if (c != '\n') continue;
                // A line end with nothing but blanks since the one before is an empty line. In
                // "a\n\nb" the first sets newline and the second gives par; the loop below then
                // takes further empty lines along, so they make one par together.
                if (line_start_ || newline) {
                    for (c = in_.peek(); is_blank(c) || c == '\n'; c = in_.peek()) in_.get();
                    line_start_ = true;
                    return set(Tok::par, {});
                }
                newline = true;
                line_start_ = true;
            }
            return set(Tok::space, " ");
        }
        if (c == '%') {
            in_.get();
            skip_comment();
            continue;
        }
        line_start_ = false;
        in_.get();
        if (c == '\\') {
            int n = in_.peek();
            set(Tok::command, {});
            // A backslash at the very end of the input comes as a command with an empty name.
            if (n < 0) return;
            if (is_letter(n, at_letter)) {
                // window_here refills from a file but stops at the end of an expansion: a name cut
                // by the file's block is read on in the next one, while a macro's last command
                // never grows by the letters that follow the macro.
                while (t.text.size() < 64) {
                    const std::string_view w = in_.window_here();
                    std::size_t k = 0;
                    while (k < w.size() && t.text.size() + k < 64 &&
                           is_letter(static_cast<unsigned char>(w[k]), at_letter))
                        ++k;
                    t.text.append(w.data(), k);
                    in_.skip(k);
                    if (k == 0 || k < w.size()) break;
                }
                unmark_at(t.text);
                while (is_blank(in_.peek_here())) in_.get();
                // One line end after a name is swallowed like a blank. With line_start_ set, a
                // second one right after it is still seen as an empty line: "\foo\n\n" gives the
                // command, then par.
                if (in_.peek_here() == '\n') {
                    in_.get();
                    line_start_ = true;
                    while (is_blank(in_.peek_here())) in_.get();
                }
                return;
            }
            in_.get();
            if (n == '\n') {
                line_start_ = true;
                t.text = " ";
                return;
            }
            t.text += static_cast<char>(n);
            for (int k = continuation_count(n); k > 0 && in_.peek() >= 0x80 && in_.peek() < 0xc0; --k)
                t.text += static_cast<char>(in_.get());
            return;
        }
        switch (c) {
            case '{': return set(Tok::open, "{");
            case '}': return set(Tok::close, "}");
            case '$': return set(Tok::math, "$");
            case '&': return set(Tok::align, "&");
            case '^': return set(Tok::sup, "^");
            case '_': return set(Tok::sub, "_");
            case '~': return set(Tok::tie, "~");
            case '#': return set(Tok::param, "#");
            default: break;
        }
        if (is_control(c)) continue;
        t.type = Tok::text;
        t.text.assign(1, static_cast<char>(c));
        for (int k = continuation_count(c); k > 0 && in_.peek() >= 0x80 && in_.peek() < 0xc0; --k)
            t.text += static_cast<char>(in_.get());
        // A run of characters that are text whatever follows them comes as
        // one token; the others (quotes, dashes, brackets) one at a time.
        if (plain_text(c)) {
            // Here window() is used, not window_here(): text may run on from an expansion into
            // what follows it, as joining characters changes nothing in their meaning.
            while (t.text.size() < 4096) {
                const std::string_view w = in_.window();
                std::size_t k = 0;
                bool line_end = false;   // a line end stands in the run: it becomes a blank
                while (k < w.size()) {
                    const unsigned char b = static_cast<unsigned char>(w[k]);
                    if (plain_text_byte(b)) {
                        ++k;
                        continue;
                    }
                    // A single blank, a line end, a comma or a hyphen between
                    // two plain characters is text too: no ligature, no second
                    // blank, no empty line.
                    if ((b == ' ' || b == '\n' || b == ',' || b == '-') && k + 1 < w.size() &&
                        plain_text_byte(static_cast<unsigned char>(w[k + 1]))) {
                        // The step of two passes the separator and the plain character after it,
                        // so "a b" and "a-b" stay whole, while "a  b" and "a--b" stop at the first
                        // blank or hyphen.
                        line_end = line_end || b == '\n';
                        k += 2;
                        continue;
                    }
                    break;
                }
                // A sequence cut by the window's end is finished one byte at a time.
                while (k > 0 && static_cast<unsigned char>(w[k - 1]) >= 0xc0) --k;
                const std::size_t from = t.text.size();
                t.text.append(w.data(), k);
                if (line_end)
                    for (std::size_t j = from; j < t.text.size(); ++j)
                        if (t.text[j] == '\n') t.text[j] = ' ';
                in_.skip(k);
                // Less than the whole window taken means that a character with a meaning of its
                // own stands next; a window used up goes on with the next one.
                if (k == 0 || k < w.size()) break;
            }
            for (int n = in_.peek(); n >= 0x80 && n < 0xc0 && t.text.size() < 4100; n = in_.peek())
                t.text += static_cast<char>(in_.get());
        }
        return;
    }
}

// Takes blanks, comments and at most one line end, and returns the next character without taking
// it. A "\n" returned means an empty line, left for the caller to see.
int Tokenizer::skip_blanks() {
    bool newline = false;
    for (;;) {
        int c = in_.peek();
        if (is_blank(c)) {
            in_.get();
        } else if (c == '%') {
            in_.get();
            skip_comment();
        } else if (c == '\n' && !newline && !line_start_) {
            in_.get();
            newline = true;
            line_start_ = true;
        } else {
            return c;
        }
    }
}

// Takes the blanks, but leaves the line end or "%" to be read.
bool Tokenizer::at_line_end() {
    while (is_blank(in_.peek())) in_.get();
    int c = in_.peek();
    return c < 0 || c == '\n' || c == '%';
}

// Called with the opening brace already taken, hence depth 1. Inner braces are kept and the
// closing one is taken but left out: "a{b}c}" gives "a{b}c". cut tells that the text ended at max,
// at the end of the input or at an empty line instead.
std::string Tokenizer::read_group(std::size_t max, bool stop_at_par, bool& cut) {
    std::string out;
    cut = false;
    int depth = 1;
    bool blank = line_start_;
    for (;;) {
        if (out.size() >= max) {
            cut = true;
            break;
        }
        // A run of characters that change nothing but the blank state is taken at once.
        const std::string_view w = in_.window();
        // The run is held to the room left, so that it cannot carry the text past max.
        const std::size_t room = max - out.size();
        const std::size_t limit = w.size() < room ? w.size() : room;
        std::size_t k = 0;
        bool text = false;
        while (k < limit && !kGroupStop[static_cast<unsigned char>(w[k])]) {
            text = text || !is_blank(static_cast<unsigned char>(w[k]));
            ++k;
        }
        if (k > 0) {
            out.append(w.data(), k);
            in_.skip(k);
            if (text) blank = false;
            continue;
        }
        int c = in_.get();
        if (c < 0) {
            cut = true;
            break;
        }
        if (is_control(c)) continue;
        // The pair is copied as it stands, so "\{" and "\}" do not change depth and "\%" starts no
        // comment.
        if (c == '\\') {
            out += '\\';
            int n = in_.get();
            if (n >= 0 && !is_control(n)) out += static_cast<char>(n);
            blank = false;
            continue;
        }
        if (c == '%') {
            skip_comment();
            blank = true;
            continue;
        }
        if (c == '\n') {
            // blank holds when nothing but blanks or a comment came since the last line end. This
            // line end is taken but not added, and the next read starts on a new line.
            if (stop_at_par && blank) {
                cut = true;
                line_start_ = true;
                return out;
            }
            blank = true;
            out += '\n';
            continue;
        }
        if (!is_blank(c)) blank = false;
        if (c == '{') ++depth;
        if (c == '}' && --depth == 0) break;
        out += static_cast<char>(c);
    }
    line_start_ = false;
    return out;
}

// Returns true once a "[" was found, also when the text then ended at max, at an empty line or at
// the end of the input.
bool Tokenizer::read_optional(std::string& text, std::size_t max) {
    text.clear();
    const int before = in_.peek();
    if (skip_blanks() != '[') {
        // The blanks were not the argument's: one of them is read again.
        if (before == ' ' || before == '\t' || before == '\n') in_.unread(" ");
        // line_start_ stays as skip_blanks left it: if an empty line's end comes next, the blank
        // put back and that line end still make a par.
        return false;
    }
    in_.get();
    // Counts braces only, and not below zero: a "]" inside them is text, so "[a{]}b]" gives
    // "a{]}b".
    int depth = 0;
    bool blank = false;
    line_start_ = false;
    while (text.size() < max) {
        int c = in_.get();
        if (c < 0) break;
        if (is_control(c)) continue;
        if (c == '\\') {
            text += '\\';
            int n = in_.get();
            if (n >= 0 && !is_control(n)) text += static_cast<char>(n);
            blank = false;
            continue;
        }
        if (c == '%') {
            skip_comment();
            line_start_ = false;
            continue;
        }
        if (c == '\n') {
            if (blank) break;
            blank = true;
        } else if (!is_blank(c)) {
            blank = false;
        }
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
        if (c == ']' && depth == 0) break;
        text += static_cast<char>(c);
    }
    return true;
}

// Gives a group's inside, a command with its backslash, or one character with its UTF-8
// continuation bytes. cut can be set only by a group.
std::string Tokenizer::read_argument(std::size_t max, bool& cut) {
    cut = false;
    int c = skip_blanks();
    if (c < 0) return {};
    // skip_blanks may have set this on passing a line end. It is cleared before read_group copies
    // it into blank; otherwise a "{" followed at once by a line end would look like an empty line
    // and cut the argument.
    line_start_ = false;
    in_.get();
    if (is_control(c)) return {};
    if (c == '{') return read_group(max, true, cut);
    std::string out(1, static_cast<char>(c));
    if (c == '\\') {
        int n = in_.peek();
        if (n < 0) return out;
        // As in next_token, the name ends with the expansion it stands in, and the blanks after it
        // are dropped.
        if (is_letter(n, at_letter)) {
            while (is_letter(in_.peek_here(), at_letter) && out.size() < 64) out += static_cast<char>(in_.get());
            unmark_at(out);
            while (is_blank(in_.peek_here())) in_.get();
        } else {
            out += static_cast<char>(in_.get());
        }
        return out;
    }
    for (int k = continuation_count(c); k > 0 && in_.peek() >= 0x80 && in_.peek() < 0xc0; --k)
        out += static_cast<char>(in_.get());
    return out;
}

// Reads raw text up to the first terminator met, which is taken but left out of the result. which
// is its index in the caller's list, or stays -1 when max, the end of the input or an empty line
// came first.
template <class Terminators>
std::string Tokenizer::read_until_any(const Terminators& terminators, std::size_t max, bool strip_comments,
                                      bool stop_at_par, int& which) {
    std::string out;
    AtomStarts starts;
    bool blank = line_start_;
    which = -1;
    line_start_ = false;
    // Only a character that ends some terminator can complete one; the
    // others, but for the ones with a meaning here, are taken in runs.
    std::array<bool, 256> stop = kUntilStop;
    bool last[256] = {};
    for (const auto& t : terminators)
        if (!t.empty()) {
            // For "\end{verbatim}" only a "}" leads to a comparison; the letters before it are
            // passed over in runs.
            last[static_cast<unsigned char>(t.back())] = true;
            stop[static_cast<unsigned char>(t.back())] = true;
        }
    while (out.size() < max) {
        const std::string_view w = in_.window();
        const std::size_t room = max - out.size();
        const std::size_t limit = w.size() < room ? w.size() : room;
        std::size_t k = 0;
        bool text = false;
        while (k < limit && !stop[static_cast<unsigned char>(w[k])]) {
            text = text || !is_blank(static_cast<unsigned char>(w[k]));
            ++k;
        }
        if (k > 0) {
            // Each character of the run starts an atom; only the last ones are remembered.
            const std::size_t from = out.size();
            for (std::size_t j = k > starts.at.size() ? k - starts.at.size() : 0; j < k; ++j) starts.add(from + j);
            out.append(w.data(), k);
            in_.skip(k);
            if (text) blank = false;
            continue;
        }
        int c = in_.get();
        if (c < 0) return out;
        if (is_control(c)) continue;
        if (c == '%' && strip_comments) {
            skip_comment();
            line_start_ = false;
            blank = true;
            continue;
        }
        if (c == '\n') {
            if (stop_at_par && blank) return out;
            blank = true;
        } else if (!is_blank(c)) {
            blank = false;
        }
        // A backslash and the character after it share this one start. In "\\end{x}" the pair
        // starts at 0, so "\end{x}" at 1 is no match: its backslash belongs to the pair.
        starts.add(out.size());
        out += static_cast<char>(c);
        if (c == '\\') {
            int n = in_.get();
            if (n >= 0 && !is_control(n)) out += static_cast<char>(n);
        }
        // Looks at the last character added, not at c: for the terminator "\]" c is the backslash,
        // and the pair ends in "]".
        if (!last[static_cast<unsigned char>(out.back())]) continue;
        int i = 0;
        // The first match in the list's order wins, so where one terminator is the tail of
        // another, the longer one has to stand before it.
        for (const auto& t : terminators) {
            if (out.size() >= t.size() && out.compare(out.size() - t.size(), t.size(), t) == 0 &&
                starts.has(out.size() - t.size())) {
                out.resize(out.size() - t.size());
                which = i;
                return out;
            }
            ++i;
        }
    }
    return out;
}

std::string Tokenizer::read_until(const std::vector<std::string>& terminators, std::size_t max,
                                  bool strip_comments, bool stop_at_par, int& which) {
    return read_until_any(terminators, max, strip_comments, stop_at_par, which);
}

std::string Tokenizer::read_until(std::initializer_list<std::string_view> terminators, std::size_t max,
                                  bool strip_comments, bool stop_at_par, int& which) {
    return read_until_any(terminators, max, strip_comments, stop_at_par, which);
}

// Takes the line as it stands, "%" and control characters included; the line end is taken but not
// returned.
std::string Tokenizer::read_rest_of_line(std::size_t max) {
    std::string out;
    while (out.size() < max) {
        int c = in_.get();
        if (c < 0 || c == '\n') break;
        out += static_cast<char>(c);
    }
    line_start_ = true;
    return out;
}

// With at_letter on, changes the "@" inside command names to kAtMark, so the names stay whole if
// the body is read after at_letter went off. An "@" in plain text stays as it is.
std::string Tokenizer::mark_at_names(std::string body) const {
    if (!at_letter) return body;
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        if (body[i] != '\\') continue;
        std::size_t k = i + 1;
        if (!is_letter(static_cast<unsigned char>(body[k]), true)) {
            i = k;   // a control symbol ("\\", "\@"): its character is no name
            continue;
        }
        for (; k < body.size() && is_letter(static_cast<unsigned char>(body[k]), true); ++k)
            if (body[k] == '@') body[k] = kAtMark;
        // Back to the name's last character: the loop's step then lands on what follows, which may
        // be the next command's backslash, as in "\a\b".
        i = k - 1;
    }
    return body;
}
