// rtf_check: reports RTF that a word processor would misread.
//
//   rtf_check [--strict] [--groups|--fragment] FILE...
//       checks whole RTF documents (default) or, with --groups, only the
//       nesting, or with --fragment, only the words, symbols and escapes;
//   rtf_check --cases [--strict] [--known LIST] CASEFILE...
//       checks the expected output of every golden case in the case files
//       (format: tests/cases/README.md).  A case that ends with status 0
//       on the default preamble is checked as a whole document, whatever
//       braces its input leaves open or closes, every other case as a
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

#include "tests/golden/case_file.h"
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
        for (const Case& c : parse_case_file(f)) {
            if (c.expected.empty()) continue;
            const bool own_preamble = c.preamble.has_value() || c.nopreamble || c.norfile;
            const bool whole = c.status == 0 && !own_preamble;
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
        else if (a.rfind("--", 0) == 0) {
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
    } catch (const ParseError& e) {
        std::cerr << "rtf_check: " << e.where << ": " << e.what << "\n";
        return 2;
    } catch (const BadInput& e) {
        std::cerr << "rtf_check: " << e.what << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "rtf_check: " << e.what() << "\n";
        return 2;
    }
}
