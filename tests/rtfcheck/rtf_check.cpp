/*
 * Walks RTF text byte by byte and lists the places where its syntax breaks. rtf_check builds a
 * Scanner and calls run, which hands control words to control_word and keeps a stack of the braces
 * still open; both record what they find through report. The scope decides whether nesting faults
 * count, and strict whether the two milder faults do. Line and column are worked out after the
 * scan, and rtf_describe needs them to build its message.
 */
#include "tests/rtfcheck/rtf_check.h"

#include <algorithm>

namespace {

constexpr std::size_t kWordMax = 32;    // letters of one control word
constexpr std::size_t kParamMax = 10;   // digits of one numeric parameter

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The control symbols that readers turn into a character or an action.
bool known_symbol(char c) {
    switch (c) {
    case '\\': case '{': case '}': case '~': case '-': case '_':
    case ':': case '|': case '\n': case '\r':
        return true;
    default:
        return false;
    }
}

struct Scanner {
    std::string_view text;
    const RtfCheckOptions& options;
    std::vector<RtfProblem> problems;

    // Line and column stay 0 here; rtf_check fills them in once the scan is over.
    void report(RtfFault fault, std::size_t offset) {
        if (!options.strict && (fault == RtfFault::kUpperCaseWord || fault == RtfFault::kUnknownSymbol))
            return;
        problems.push_back({fault, offset, 0, 0});
    }

    // Reads the control word whose backslash is at i; returns the offset after it.
    std::size_t control_word(std::size_t i) {
        // run calls this only when a letter follows the backslash, so the word has at least one
        // letter and the returned offset lies beyond i.
        std::size_t j = i + 1;
        bool upper = false;
        for (; j < text.size() && is_letter(text[j]); ++j)
            if (is_upper(text[j])) upper = true;
        std::string_view word = text.substr(i + 1, j - i - 1);
        if (word.size() > kWordMax) report(RtfFault::kWordTooLong, i);
        if (upper) report(RtfFault::kUpperCaseWord, i);
        bool has_param = false;
        long long param = 0;
        if (j < text.size() && text[j] == '-') {
            if (j + 1 >= text.size() || !is_digit(text[j + 1])) {
                report(RtfFault::kMinusWithoutDigit, i);
                // Scanning resumes after the '-', so what follows it is read as ordinary input.
                return j + 1;
            }
            ++j;
        }
        std::size_t digits_from = j;
        while (j < text.size() && is_digit(text[j])) {
            // Digits past the tenth are passed over but not added, so param stays at or below
            // 9999999999 and cannot overflow, however long the run.
            if (j - digits_from < kParamMax) param = param * 10 + (text[j] - '0');
            ++j;
            has_param = true;
        }
        if (j - digits_from > kParamMax) report(RtfFault::kParamTooLong, i);
        if (j < text.size() && text[j] == ' ') ++j;  // the blank that ends the word belongs to it
        // The bytes counted by \bin are raw data, so braces and backslashes among them must not be
        // read as RTF. In "\bin3 {}\x" the three bytes after the blank are skipped and the scan
        // goes on at "x". A count beyond the end stops at the end of the text.
        if (word == "bin" && has_param) j = std::min(text.size(), j + static_cast<std::size_t>(param));
        return j;
    }

    void run() {
        std::vector<std::size_t> open;  // offsets of the groups still open
        bool closed_outermost = false;  // kDocument: the outermost group has ended
        bool after_reported = false;
        bool groups = options.scope != RtfScope::kFragment;
        bool document = options.scope == RtfScope::kDocument;
        // A text shorter than five bytes, even an empty one, compares unequal and is reported at
        // offset 0.
        if (document && text.substr(0, 5) != "{\\rtf") report(RtfFault::kNotADocument, 0);
        std::size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            // One report stands for all trailing text. A surplus "}" after the document gives this
            // fault and a stray close at the same offset.
            if (document && closed_outermost && !is_space(c) && !after_reported) {
                report(RtfFault::kTextAfterDocument, i);
                after_reported = true;
            }
            if (c == '{') {
                open.push_back(i++);
                continue;
            }
            if (c == '}') {
                if (open.empty()) {
                    if (groups) report(RtfFault::kStrayClose, i);
                } else {
                    open.pop_back();
                    if (open.empty()) closed_outermost = true;
                }
                ++i;
                continue;
            }
            if (c != '\\') {
                ++i;
                continue;
            }
            // Past this check text[i + 1] exists, which the branches below rely on.
            if (i + 1 == text.size()) {
                report(RtfFault::kDanglingBackslash, i);
                break;
            }
            char next = text[i + 1];
            if (is_letter(next)) {
                i = control_word(i);
            } else if (next == '\'') {
                if (i + 3 < text.size() && is_hex(text[i + 2]) && is_hex(text[i + 3])) {
                    i += 4;
                } else {
                    report(RtfFault::kBadHexEscape, i);
                    // Only the two bytes of \' are passed, so in "{\'g}" the closing brace is
                    // still seen and the group ends.
                    i += 2;
                }
            } else if (next == '*') {
                if (i + 3 >= text.size() || text[i + 2] != '\\' || !is_letter(text[i + 3]))
                    report(RtfFault::kStarWithoutWord, i);
                // The control word after \* is left for the next turn of the loop, which checks it
                // like any other.
                i += 2;
            } else {
                if (!known_symbol(next)) report(RtfFault::kUnknownSymbol, i);
                // Taking both bytes keeps an escaped brace such as \{ out of the nesting.
                i += 2;
            }
        }
        // The stack runs from the outermost group inwards: "{a{b" reports offset 0, then 2.
        if (groups)
            for (std::size_t at : open) report(RtfFault::kUnclosedGroup, at);
    }
};

}  // namespace

std::vector<RtfProblem> rtf_check(std::string_view text, const RtfCheckOptions& options) {
    Scanner s{text, options, {}};
    s.run();
    for (RtfProblem& p : s.problems) {
        p.line = 1;
        std::size_t line_start = 0;
        for (std::size_t k = 0; k < p.offset && k < text.size(); ++k)
            if (text[k] == '\n') {
                ++p.line;
                line_start = k + 1;
            }
        p.column = static_cast<int>(p.offset - line_start) + 1;
    }
    return s.problems;
}

// The numbers 32 and 10 in these texts repeat kWordMax and kParamMax and have to change with them.
const char* rtf_fault_text(RtfFault fault) {
    switch (fault) {
    case RtfFault::kDanglingBackslash: return "backslash at the end of the text";
    case RtfFault::kBadHexEscape: return "\\' not followed by two hex digits";
    case RtfFault::kWordTooLong: return "control word longer than 32 letters";
    case RtfFault::kParamTooLong: return "control word parameter longer than 10 digits";
    case RtfFault::kMinusWithoutDigit: return "control word followed by '-' without a digit";
    case RtfFault::kStarWithoutWord: return "\\* not followed by a control word";
    case RtfFault::kStrayClose: return "'}' closes no group";
    case RtfFault::kUnclosedGroup: return "group opened here is never closed";
    case RtfFault::kNotADocument: return "document does not begin with {\\rtf";
    case RtfFault::kTextAfterDocument: return "text after the end of the document";
    case RtfFault::kUpperCaseWord: return "control word with capital letters";
    case RtfFault::kUnknownSymbol: return "unknown control symbol";
    }
    return "?";
}

// The problem must come from rtf_check on this same text: its line and column are used as they
// are, and an offset beyond the end would make substr throw. The excerpt holds at most 24 bytes
// and stops before a line break, so the message stays on one line.
std::string rtf_describe(std::string_view text, const RtfProblem& problem) {
    std::size_t from = problem.offset;
    std::size_t to = std::min(text.size(), from + 24);
    std::size_t nl = text.find('\n', from);
    if (nl != std::string_view::npos && nl < to) to = nl;
    return "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) +
           ": " + rtf_fault_text(problem.fault) + ": [" + std::string(text.substr(from, to - from)) + "]";
}
