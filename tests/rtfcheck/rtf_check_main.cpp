// rtf_check: reports RTF that a word processor would misread.
//
//   rtf_check [--strict] [--groups|--fragment] FILE...
//       checks whole RTF documents (default) or, with --groups, only the
//       nesting, or with --fragment, only the words, symbols and escapes;
//   rtf_check --cases [--strict] [--known LIST] CASEFILE...
//       checks the expected output of every golden case in the case files
//       (format: tests/cases/README.md).  A case whose input has balanced
//       braces and dollar signs and which ends with status 0 on the default
//       preamble is checked as a whole document, every other case as a
//       fragment.  LIST names cases whose expected output is known to hold a
//       problem, one "FILE.txt: heading" a line ("#" starts a comment); they
//       are reported but do not fail, and a listed case that is clean fails.
//
// Exit status: 0 when nothing failed, 1 when something did, 2 for a usage
// error or a case file that cannot be read.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/rtfcheck/rtf_check.h"

namespace {

struct BadInput {
    std::string what;
};

bool read_file(const std::string& name, std::string& text) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    return lines;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes a case-file line stands for, newline included unless it ends in \c.
std::string decode_line(const std::string& line) {
    if (line.empty() || line[0] != '|') return line + "\n";
    std::string out;
    bool newline = true;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '\\') {
            out += line[i];
            continue;
        }
        if (++i == line.size()) throw BadInput{"escape at the end of: " + line};
        switch (line[i]) {
        case 'e': out += '\x1b'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        case 'c': newline = false; break;
        case 'x': {
            int hi = i + 1 < line.size() ? hex_value(line[i + 1]) : -1;
            int lo = i + 2 < line.size() ? hex_value(line[i + 2]) : -1;
            if (hi < 0 || lo < 0) throw BadInput{"bad \\x in: " + line};
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        case '{': {
            std::size_t close = line.find('}', i);
            std::size_t star = close == std::string::npos ? close : line.rfind('*', close);
            if (close == std::string::npos || star == std::string::npos || star <= i)
                throw BadInput{"bad repetition in: " + line};
            std::string piece = line.substr(i + 1, star - i - 1);
            for (long n = std::stol(line.substr(star + 1, close - star - 1)); n > 0; --n) out += piece;
            i = close;
            break;
        }
        default:
            throw BadInput{"unknown escape in: " + line};
        }
    }
    return newline ? out + "\n" : out;
}

struct GoldenCase {
    std::string file;       // base name of the case file
    int line = 0;           // line of the heading
    std::string heading;
    std::vector<std::string> inputs{""};
    std::string expected;
    int status = 0;
    bool own_preamble = false;   // preamble:, nopreamble or norfile
};

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The cases of one case file, with the parts this checker needs.
std::vector<GoldenCase> parse_cases(const std::string& path) {
    std::string text;
    if (!read_file(path, text)) throw BadInput{"cannot read " + path};
    std::string base = path.substr(path.find_last_of('/') + 1);
    std::vector<std::string> lines = split_lines(text);
    std::vector<GoldenCase> cases;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!starts_with(lines[k], "## ")) continue;
        GoldenCase c;
        c.file = base;
        c.line = static_cast<int>(k) + 1;
        c.heading = lines[k].substr(3);
        std::size_t fence = k + 1;
        while (fence < lines.size() && !starts_with(lines[fence], "```") && !starts_with(lines[fence], "## "))
            ++fence;
        if (fence == lines.size() || !starts_with(lines[fence], "```"))
            throw BadInput{base + ":" + std::to_string(c.line) + ": no fenced block"};
        int part = 0;  // 0 input, 1 expected, 2 options
        std::size_t j = fence + 1;
        for (; j < lines.size() && !starts_with(lines[j], "```"); ++j) {
            const std::string& l = lines[j];
            if (l == "." && part < 2) {
                ++part;
                continue;
            }
            if (part == 0) {
                if (l == ".or") c.inputs.emplace_back();
                else c.inputs.back() += decode_line(l);
            } else if (part == 1) {
                c.expected += decode_line(l);
            } else if (starts_with(l, "status:")) {
                c.status = std::stoi(l.substr(7));
            } else if (starts_with(l, "preamble:") || starts_with(l, "nopreamble") || starts_with(l, "norfile")) {
                c.own_preamble = true;
            }
        }
        if (j == lines.size()) throw BadInput{base + ":" + std::to_string(c.line) + ": unclosed fence"};
        cases.push_back(c);
        k = j;
    }
    return cases;
}

// True when the LaTeX text opens as many groups as it closes (escaped braces
// aside), never closes one too many, and has an even number of dollar signs.
bool balanced_latex(const std::string& tex) {
    int depth = 0;
    int dollars = 0;
    for (std::size_t i = 0; i < tex.size(); ++i) {
        if (tex[i] == '\\') {
            ++i;
            continue;
        }
        if (tex[i] == '{') ++depth;
        if (tex[i] == '}' && --depth < 0) return false;
        if (tex[i] == '$') ++dollars;
    }
    return depth == 0 && dollars % 2 == 0;
}

std::set<std::string> read_known(const std::string& path) {
    std::string text;
    if (!read_file(path, text)) throw BadInput{"cannot read " + path};
    std::set<std::string> known;
    for (std::string& l : split_lines(text)) {
        if (l.empty() || l[0] == '#') continue;
        known.insert(l);
    }
    return known;
}

int check_cases(const std::vector<std::string>& files, const std::string& known_path, bool strict) {
    std::set<std::string> known;
    if (!known_path.empty()) known = read_known(known_path);
    std::set<std::string> seen;
    int checked = 0, as_document = 0, failed = 0, expected_faults = 0;
    for (const std::string& f : files) {
        for (const GoldenCase& c : parse_cases(f)) {
            if (c.expected.empty()) continue;
            bool whole = c.status == 0 && !c.own_preamble;
            for (const std::string& in : c.inputs) whole = whole && balanced_latex(in);
            RtfCheckOptions options;
            options.scope = whole ? RtfScope::kDocument : RtfScope::kFragment;
            options.strict = strict;
            std::vector<RtfProblem> problems = rtf_check(c.expected, options);
            ++checked;
            as_document += whole;
            std::string key = c.file + ": " + c.heading;
            bool listed = known.count(key) != 0;
            if (listed) seen.insert(key);
            if (problems.empty() && !listed) continue;
            if (problems.empty()) {
                std::cout << c.file << ":" << c.line << ": listed as known but clean: " << c.heading << "\n";
                ++failed;
                continue;
            }
            std::cout << c.file << ":" << c.line << ": " << (listed ? "known: " : "") << c.heading << "\n";
            for (const RtfProblem& p : problems) std::cout << "    " << rtf_describe(c.expected, p) << "\n";
            if (listed) ++expected_faults;
            else ++failed;
        }
    }
    for (const std::string& k : known)
        if (!seen.count(k)) {
            std::cout << "listed case not found: " << k << "\n";
            ++failed;
        }
    std::cout << "rtf_check: " << checked << " expected outputs (" << as_document
              << " as whole documents), " << expected_faults << " known\n";
    if (failed)
        std::cout << "An expected output that is right as it stands, problem and all, belongs in "
                     "the --known list.\n";
    std::cout << (checked - failed) << " passed, " << failed << " failed\n";
    return failed ? 1 : 0;
}

int check_files(const std::vector<std::string>& files, RtfScope scope, bool strict) {
    int failed = 0;
    for (const std::string& f : files) {
        std::string text;
        if (!read_file(f, text)) throw BadInput{"cannot read " + f};
        std::vector<RtfProblem> problems = rtf_check(text, RtfCheckOptions{scope, strict});
        for (const RtfProblem& p : problems) std::cout << f << ": " << rtf_describe(text, p) << "\n";
        failed += !problems.empty();
    }
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool cases = false, strict = false;
    RtfScope scope = RtfScope::kDocument;
    std::string known;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--cases") cases = true;
        else if (a == "--strict") strict = true;
        else if (a == "--groups") scope = RtfScope::kGroups;
        else if (a == "--fragment") scope = RtfScope::kFragment;
        else if (a == "--known" && i + 1 < argc) known = argv[++i];
        else if (starts_with(a, "--")) {
            std::cerr << "rtf_check: unknown option " << a << "\n";
            return 2;
        } else files.push_back(a);
    }
    if (files.empty()) {
        std::cerr << "usage: rtf_check [--strict] [--groups|--fragment] FILE...\n"
                     "       rtf_check --cases [--strict] [--known LIST] CASEFILE...\n";
        return 2;
    }
    try {
        return cases ? check_cases(files, known, strict) : check_files(files, scope, strict);
    } catch (const BadInput& e) {
        std::cerr << "rtf_check: " << e.what << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "rtf_check: " << e.what() << "\n";
        return 2;
    }
}
