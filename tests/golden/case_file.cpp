/*
 * Turns a golden case file into cases the runner can execute, throwing ParseError with the file
 * and line at the first malformed spot. One pass over the lines tracks whether it is inside a
 * fence and which part of the case it has reached. Input and expected text is decoded and appended
 * to the newest case as it is read, while option lines are held back with their line numbers. They
 * are interpreted only when the next heading or the end of the file closes the case, and the
 * checks that need the whole case run then too.
 */
#include "tests/golden/case_file.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns -1 for a non-digit, which callers must test before combining digits, since 0 is a valid
// result.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns one case-file line into the bytes it stands for, newline included
// unless an escaped line ends in \c.  Lines beginning with "|" are escaped:
// the "|" is dropped and backslash escapes are decoded; all others are literal.
std::string decode_line(const std::string& line, const std::string& where) {
    // A literal line keeps its backslashes. The "|" form is also the way to write text that would
    // otherwise steer the parser: "|." yields a lone dot and "|```" a fence mark.
    if (line.empty() || line[0] != '|') return line + "\n";
    std::string out;
    bool newline = true;
    for (std::size_t i = 1; i < line.size(); ++i) {
        char c = line[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == line.size()) throw ParseError{where, "escape at end of line"};
        switch (line[i]) {
        case 'e': out += '\x1b'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        case 'c':
            // Since \c only suppresses the newline, anything after it on the line is rejected.
            if (i + 1 != line.size()) throw ParseError{where, "\\c must end the line"};
            newline = false;
            break;
        case 'x': {
            // A line that ends too early gives -1 as well, so one test covers both missing and
            // wrong digits. For \x1b, hi is 1 and lo is 11, giving 27.
            int hi = i + 1 < line.size() ? hex_digit(line[i + 1]) : -1;
            int lo = i + 2 < line.size() ? hex_digit(line[i + 2]) : -1;
            if (hi < 0 || lo < 0) throw ParseError{where, "\\x needs two hex digits"};
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        case '{': {
            std::size_t close = line.find('}', i);
            // The last "*" before the brace separates text from count, so the text may itself
            // contain "*" but not "}". In |\{ab*3}\c the brace is at 2, the star at 5 and the
            // close at 7: "ab" is added three times, without a newline. The search can also hit a
            // "*" to the left of the brace, which star <= i + 1 rejects together with an empty
            // text.
            std::size_t star = close == std::string::npos ? close : line.rfind('*', close);
            if (close == std::string::npos || star == std::string::npos || star <= i + 1 ||
                star + 1 == close)
                throw ParseError{where, "repetition must look like \\{text*count}"};
            std::string text = line.substr(i + 1, star - i - 1);
            std::string count = line.substr(star + 1, close - star - 1);
            if (count.find_first_not_of("0123456789") != std::string::npos)
                throw ParseError{where, "repetition count is not a number"};
            // The text is repeated as it stands; escapes inside it are not decoded. A count of 0
            // adds nothing.
            for (long n = std::stol(count); n > 0; --n) out += text;
            i = close;
            break;
        }
        default:
            throw ParseError{where, std::string("unknown escape \\") + line[i]};
        }
    }
    return newline ? out + "\n" : out;
}

// Splits an args: value at blanks; "..." keeps blanks and "" is an empty argument.
std::vector<std::string> split_args(const std::string& text, const std::string& where) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) return args;
        std::string arg;
        // Quotes may begin or end inside an argument: a"b c"d gives the single argument ab cd. The
        // loop is entered for "" too, which is how an empty argument gets pushed.
        while (i < text.size() && text[i] != ' ') {
            if (text[i] == '"') {
                std::size_t close = text.find('"', i + 1);
                if (close == std::string::npos) throw ParseError{where, "unclosed quote in args"};
                arg += text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                arg += text[i++];
            }
        }
        args.push_back(arg);
    }
}

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    // Needed for an empty or all-blank string, where there is no first character to cut from.
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Splits "keyword: value" or a bare "keyword"; returns false for other lines.
bool split_directive(const std::string& line, std::string& key, std::string& value) {
    static const char* const keys[] = {"args",   "status", "name",   "stdout",     "stderr",
                                       "preamble", "file", "output", "absent",     "dir", "older",
                                       "nofile", "norfile", "nopreamble"};
    std::size_t colon = line.find(':');
    // With a colon the part before it is not trimmed, so an indented "file: x" is no directive and
    // stays block text. "|file: x" escapes the keyword in the same way.
    std::string head = colon == std::string::npos ? trim(line) : line.substr(0, colon);
    for (const char* k : keys) {
        if (head == k) {
            key = head;
            // Only the first colon separates, so the value may contain more of them.
            value = colon == std::string::npos ? "" : trim(line.substr(colon + 1));
            return true;
        }
    }
    return false;
}

// Reads the options after the second "." of a case.
void parse_directives(Case& c, const std::vector<std::string>& lines,
                      const std::vector<int>& numbers) {
    std::string* block = nullptr;  // the text block the next plain lines go to
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        std::string where = c.file + ":" + std::to_string(numbers[k]);
        std::string key, value;
        if (!split_directive(line, key, value)) {
            if (block == nullptr) {
                // Blank lines are skipped only outside a block; inside one they count as text.
                if (trim(line).empty()) continue;
                throw ParseError{where, "unknown option line: " + line};
            }
            *block += decode_line(line, where);
            continue;
        }
        // Every directive ends the open block. This also drops the pointer into files or outputs
        // before a push_back below can move their elements.
        block = nullptr;
        bool bare = key == "nofile" || key == "norfile" || key == "nopreamble";
        bool opens_block =
            key == "stdout" || key == "stderr" || key == "preamble" || key == "older";
        if ((bare || opens_block) && !value.empty())
            throw ParseError{where, key + " takes nothing after it on its line"};
        // An empty args: is allowed and stands for a command line with no arguments.
        if (!bare && !opens_block && value.empty() && key != "args")
            throw ParseError{where, key + " needs a value"};
        if (key == "args") {
            // Each args: line adds another command line, and the runner tries each of them with
            // every input alternative.
            c.args.push_back(split_args(value, where));
        } else if (key == "status") {
            if (value.find_first_not_of("0123456789") != std::string::npos)
                throw ParseError{where, "status must be a number 0 to 255"};
            c.status = std::stoi(value);
        } else if (key == "name") {
            c.name = value;
        } else if (key == "stdout") {
            // Setting the optional, even to empty text, replaces the runner's default: a stdout
            // block without lines expects no output at all.
            c.out = "";
            block = &*c.out;
        } else if (key == "stderr") {
            block = &c.err;
        } else if (key == "preamble") {
            c.preamble = "";
            block = &*c.preamble;
        } else if (key == "older") {
            c.older = "";
            block = &*c.older;
        } else if (key == "file") {
            c.files.push_back({value, ""});
            block = &c.files.back().text;
        } else if (key == "output") {
            c.outputs.push_back({value, ""});
            block = &c.outputs.back().text;
        } else if (key == "absent") {
            c.absent.push_back(value);
        } else if (key == "dir") {
            c.dirs.push_back(value);
        } else if (key == "nofile") {
            c.nofile = true;
        } else if (key == "norfile") {
            c.norfile = true;
        } else if (key == "nopreamble") {
            c.nopreamble = true;
        }
    }
}

}  // namespace

// Cases are "## heading" lines, each followed by one ``` fence that holds the
// input lines, a lone ".", the expected output lines and optionally a second
// "." with option lines.  Everything outside the fences is commentary.
std::vector<Case> parse_case_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ParseError{path, "cannot read the case file"};
    std::string file = fs::path(path).filename().string();
    std::vector<Case> cases;
    std::string line;
    int number = 0;
    bool in_fence = false;
    bool fence_done = false;
    int part = 0;  // 0 input, 1 expected output, 2 options
    std::vector<std::string> option_lines;
    std::vector<int> option_numbers;

    // Closes the newest case; does nothing at the first heading, when there is none yet. It must
    // run before the next case is pushed and before the option lines are cleared.
    auto finish = [&](int at) {
        if (cases.empty()) return;
        Case& c = cases.back();
        if (!fence_done)
            throw ParseError{file + ":" + std::to_string(at), "case without a closed ``` block"};
        if (part == 0)
            throw ParseError{file + ":" + std::to_string(c.line), "case without a lone \".\""};
        parse_directives(c, option_lines, option_numbers);
        // Can only be tested once the options are parsed, because norfile comes after the expected
        // output.
        if (c.norfile && !c.expected.empty())
            throw ParseError{file + ":" + std::to_string(c.line),
                             "norfile with expected output lines"};
        if (c.norfile && c.older)
            throw ParseError{file + ":" + std::to_string(c.line),
                             "norfile with an older output file"};
    };

    while (std::getline(in, line)) {
        ++number;
        std::string where = file + ":" + std::to_string(number);
        // Inside a fence "## " is ordinary case text.
        if (!in_fence && line.rfind("## ", 0) == 0) {
            finish(number);
            Case c;
            c.file = file;
            // Counts from 1 within the file; the runner selects cases by this number.
            c.number = static_cast<int>(cases.size()) + 1;
            c.line = number;
            c.heading = trim(line.substr(3));
            cases.push_back(c);
            fence_done = false;
            part = 0;
            option_lines.clear();
            option_numbers.clear();
            continue;
        }
        // Only the start of the line is compared, so a word may follow the opening marks.
        if (line.rfind("```", 0) == 0) {
            if (in_fence) {
                in_fence = false;
                fence_done = true;
            } else {
                if (cases.empty()) throw ParseError{where, "``` block before the first ## heading"};
                if (fence_done) throw ParseError{where, "second ``` block in one case"};
                in_fence = true;
            }
            continue;
        }
        if (!in_fence) continue;
        Case& c = cases.back();
        // From part 2 on, a lone "." is an option line like others and can be text of a block.
        if (line == "." && part < 2) {
            ++part;
        } else if (line == ".or" && part == 0) {
            // Starts another input alternative. The lines a, .or, b before the first "." give the
            // inputs "a\n" and "b\n". A new case already holds one empty input, so back() is valid
            // from the start.
            c.inputs.emplace_back();
        } else if (part == 0) {
            c.inputs.back() += decode_line(line, where);
        } else if (part == 1) {
            c.expected += decode_line(line, where);
        } else {
            option_lines.push_back(line);
            option_numbers.push_back(number);
        }
    }
    // Tested before finish, which would report the same case less precisely as lacking a closed
    // block.
    if (in_fence) throw ParseError{file, "unclosed ``` block at end of file"};
    // The last case has no following heading to close it.
    finish(number);
    return cases;
}
