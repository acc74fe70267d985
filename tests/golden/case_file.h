// The golden case files (format: tests/cases/README.md): parsing them into
// cases, for the golden runner and the RTF checker.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What every case gets as ./preamble.rtf unless it says otherwise.
inline constexpr const char* kDefaultPreamble = "{\\rtf1\\ansi\n{\\fonttbl}\n";

struct NamedText {
    std::string name;
    std::string text;
};

struct Case {
    std::string file;              // case file it came from, for messages
    int number = 0;                // 1-based within its file
    int line = 0;                  // line of its heading
    std::string heading;
    std::string name = "doc";      // base name of the main input and output
    std::vector<std::string> inputs{""};   // contents of NAME.tex, one per alternative
    bool nofile = false;           // NAME.tex is not created
    std::string expected;          // contents of NAME.rtf
    bool norfile = false;          // no regular file NAME.rtf may exist
    std::optional<std::string> older;  // NAME.rtf as it is before the run; default: none
    std::vector<std::vector<std::string>> args;     // command lines; default: NAME
    std::optional<std::string> out;                  // default: one clean conversion
    std::string err;                                 // default: empty
    int status = 0;
    std::optional<std::string> preamble;             // default: kDefaultPreamble
    bool nopreamble = false;
    std::vector<NamedText> files;    // further input files
    std::vector<NamedText> outputs;  // further files that must hold a text
    std::vector<std::string> absent; // names that must not exist
    std::vector<std::string> dirs;   // directories to create
};

// A malformed case file: where and what.
struct ParseError {
    std::string where;
    std::string what;
};

// The cases of one case file; throws ParseError.
std::vector<Case> parse_case_file(const std::string& path);
