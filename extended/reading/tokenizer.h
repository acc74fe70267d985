// LaTeX tokens from a character stream, as TeX's eyes see them: command
// words (letters up to the first non-letter) and control symbols, single
// characters, blanks collapsed to one space, an empty line as a paragraph
// end, comments removed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "extended/reading/stream.h"

enum class Tok {
    end,      // nothing more to read
    command,  // text: the name without the backslash ("emph", "\\", "'")
    text,     // text: one character (UTF-8)
    space,    // one or more blanks and at most one line end
    par,      // an empty line (or several)
    open,     // {
    close,    // }
    math,     // $
    align,    // &
    sup,      // ^
    sub,      // _
    tie,      // ~
    param,    // #
};

struct Token {
    Tok type = Tok::end;
    std::string text;
};

// Stands for "@" inside a command name of a macro body (never text).
constexpr char kAtMark = '\x07';

class Tokenizer {
public:
    explicit Tokenizer(CharStream& in) : in_(in) {}

    // The next token; valid until the next call.
    const Token& next();
    // True when only blanks stood between the last line end and the last token.
    bool token_at_line_start() const { return token_line_start_; }
    // True when only blanks were read since the last line end (the one after
    // the last command word among them).
    bool at_line_start() const { return line_start_; }
    // Skips blanks and at most one line end (not an empty line); then the next character.
    int skip_blanks();
    // True when the rest of the current line is blank (peeks only past blanks).
    bool at_line_end();
    CharStream& stream() { return in_; }
    bool at_letter = false;   // "@" is a letter of command names (\makeatletter)
    // A macro body defined while "@" is a letter, with the "@" of its command
    // names marked (kAtMark), so that they stay whole when the body is read
    // where "@" is not a letter, as TeX keeps the names it read then.
    std::string mark_at_names(std::string body) const;

    // Raw reading, for arguments taken as source text. Every read is bounded
    // by max characters; the bounded ones say in cut when they stopped short.
    // After "{" was taken: the text up to the matching "}" (taken, not kept).
    // With stop_at_par an empty line ends it too, as TeX ends a runaway argument.
    std::string read_group(std::size_t max, bool stop_at_par, bool& cut);
    // When "[" is next (after blanks): takes "[...]" and returns true with its text.
    bool read_optional(std::string& text, std::size_t max);
    // A whole argument: "{...}" as its text, or else the next single token's source.
    std::string read_argument(std::size_t max, bool& cut);
    // The source up to the first of the terminators outside backslash pairs;
    // which says which one was met (-1: end of input, the bound or, with
    // stop_at_par, an empty line). Comments are dropped when strip_comments.
    std::string read_until(const std::vector<std::string>& terminators, std::size_t max, bool strip_comments,
                           bool stop_at_par, int& which);
    std::string read_until(std::initializer_list<std::string_view> terminators, std::size_t max,
                           bool strip_comments, bool stop_at_par, int& which);
    // The characters up to and not including the line end (taken), at most max.
    std::string read_rest_of_line(std::size_t max);

private:
    CharStream& in_;
    Token tok_;                     // the token next() returned last
    bool line_start_ = true;        // only blanks read since the last line end
    bool token_line_start_ = true;  // line_start_ as it was before the last token
    void next_token(Token& t);
    void skip_comment();
    bool blank_line_follows();
    template <class Terminators>
    std::string read_until_any(const Terminators& terminators, std::size_t max, bool strip_comments,
                               bool stop_at_par, int& which);
};
