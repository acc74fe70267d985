// A small RTF well-formedness checker for the tests: control words, control
// symbols, hexadecimal escapes and the nesting of groups.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class RtfFault {
    kDanglingBackslash,   // a backslash is the last character of the text
    kBadHexEscape,        // \' not followed by two hexadecimal digits
    kWordTooLong,         // a control word of more than 32 letters
    kParamTooLong,        // a numeric parameter of more than 10 digits
    kMinusWithoutDigit,   // a control word followed by "-" and no digit
    kStarWithoutWord,     // \* not followed by a control word
    kStrayClose,          // a "}" that closes no group
    kUnclosedGroup,       // a "{" still open at the end of the text
    kNotADocument,        // a document that does not begin with {\rtf
    kTextAfterDocument,   // something other than white space after the outermost group
    kUpperCaseWord,       // strict: a control word with capital letters
    kUnknownSymbol,       // strict: a control symbol that readers drop, such as \&
};

enum class RtfScope {
    kFragment,   // words, symbols and escapes only; the nesting is not looked at
    kGroups,     // also every "}" closes a group and every "{" is closed
    kDocument,   // also one outermost group that begins with {\rtf, nothing after it
};

struct RtfProblem {
    RtfFault fault;
    std::size_t offset;   // 0-based byte offset of the backslash or brace
    int line;             // 1-based
    int column;           // 1-based, in bytes
};

struct RtfCheckOptions {
    RtfScope scope = RtfScope::kDocument;
    bool strict = false;  // also report kUpperCaseWord and kUnknownSymbol
};

// Every problem of text, in the order of their offsets (an unclosed group is
// reported at the "{" that opened it, after the problems found on the way).
std::vector<RtfProblem> rtf_check(std::string_view text, const RtfCheckOptions& options);

// A short description of the fault, such as "\\' not followed by two hex digits".
const char* rtf_fault_text(RtfFault fault);

// "line L, column C: description: [excerpt]" for one problem of text.
std::string rtf_describe(std::string_view text, const RtfProblem& problem);
