// Whole-program golden test runner.
//
//   golden_runner VELMO CASEFILE... [N...]
//
// Runs every case of every case file (or only the cases numbered N) against
// the program VELMO, each in a fresh temporary directory, and compares the
// output files, the console text and the exit status exactly.  The case file
// format is described in tests/cases/README.md.  Exit status: 0 when every
// case passed, 1 when one failed, 2 for a usage error, a malformed case file
// or an unusable machine.

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/golden/case_file.h"

namespace fs = std::filesystem;

namespace {

// The program copies this file instead of ./preamble.rtf when it exists.
constexpr const char* kSystemPreamble = "/usr/local/src/preamble.rtf";

// ---------------------------------------------------------------- running

struct Result {
    std::string out;
    std::string err;
    int status = -1;   // exit status, or -1 when killed
    int signal = 0;    // the signal that killed it
};

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

std::optional<std::string> read_file(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

Result run(const std::string& program, const std::vector<std::string>& args,
           const fs::path& work, const fs::path& capture) {
    fs::path out_path = capture / "stdout";
    fs::path err_path = capture / "stderr";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(work.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        const char msg[] = "golden_runner: cannot execute the program\n";
        ssize_t ignored = write(2, msg, sizeof msg - 1);
        (void)ignored;
        _exit(127);
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    }
    Result r;
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
    r.out = read_file(out_path).value_or("");
    r.err = read_file(err_path).value_or("");
    return r;
}

// ---------------------------------------------------------------- reporting

// One line between double quotes in the escape notation of the case files, so
// blanks, tabs and CRs show; runs of 8 or more equal characters are folded.
std::string quote(const std::string& s) {
    constexpr std::size_t kFoldRun = 8;
    std::string q = "\"";
    for (std::size_t k = 0; k < s.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(s[k]);
        std::size_t run = 1;
        while (k + run < s.size() && s[k + run] == s[k]) ++run;
        if (run >= kFoldRun && c >= 0x20 && c < 0x7f && c != '\\' && c != '}') {
            q += "\\{" + std::string(1, static_cast<char>(c)) + "*" + std::to_string(run) + "}";
            k += run - 1;
            continue;
        }
        switch (c) {
        case '\\': q += "\\\\"; break;
        case '\t': q += "\\t"; break;
        case '\r': q += "\\r"; break;
        case 0x1b: q += "\\e"; break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                q += buf;
            } else {
                q += static_cast<char>(c);
            }
        }
    }
    return q + "\"";
}

// Splits a text into lines; a last line without its newline is marked.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(quote(text.substr(start)) + " (no newline at end)");
            break;
        }
        lines.push_back(quote(text.substr(start, nl - start)));
        start = nl + 1;
    }
    return lines;
}

// Prints where two texts first differ and a line diff ("-" expected, "+" got).
void report_difference(std::ostream& os, const std::string& what, const std::string& want,
                       const std::string& got) {
    std::vector<std::string> a = split_lines(want);
    std::vector<std::string> b = split_lines(got);
    std::size_t first = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
    os << "  " << what << " differs at line " << first + 1 << " (expected " << a.size()
              << " lines, got " << b.size() << ")\n";

    constexpr std::size_t kMaxCells = 4000000;  // beyond this, show the two tails only
    std::vector<std::pair<char, std::string>> diff;
    if ((a.size() + 1) * (b.size() + 1) <= kMaxCells) {
        // Longest common subsequence table, filled from the ends.
        std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
        for (std::size_t i = a.size(); i-- > 0;)
            for (std::size_t j = b.size(); j-- > 0;)
                lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1
                                         : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        std::size_t i = 0, j = 0;
        while (i < a.size() || j < b.size()) {
            if (i < a.size() && j < b.size() && a[i] == b[j]) {
                diff.push_back({' ', a[i++]});
                ++j;
            } else if (i < a.size() && (j == b.size() || lcs[i + 1][j] >= lcs[i][j + 1])) {
                diff.push_back({'-', a[i++]});
            } else {
                diff.push_back({'+', b[j++]});
            }
        }
    } else {
        for (std::size_t i = 0; i < first; ++i) diff.push_back({' ', a[i]});
        for (std::size_t i = first; i < a.size(); ++i) diff.push_back({'-', a[i]});
        for (std::size_t j = first; j < b.size(); ++j) diff.push_back({'+', b[j]});
    }

    // Changed lines with two lines of context, at most kMaxShown of them.
    constexpr std::size_t kContext = 2, kMaxShown = 60;
    std::vector<bool> show(diff.size(), false);
    for (std::size_t k = 0; k < diff.size(); ++k) {
        if (diff[k].first == ' ') continue;
        std::size_t lo = k >= kContext ? k - kContext : 0;
        std::size_t hi = std::min(diff.size(), k + kContext + 1);
        for (std::size_t m = lo; m < hi; ++m) show[m] = true;
    }
    std::size_t shown = 0;
    bool gap = false;
    for (std::size_t k = 0; k < diff.size(); ++k) {
        if (!show[k]) {
            gap = true;
            continue;
        }
        if (gap && shown > 0) os << "    ...\n";
        gap = false;
        if (++shown > kMaxShown) {
            os << "    (diff cut here)\n";
            break;
        }
        os << "    " << diff[k].first << ' ' << diff[k].second << '\n';
    }
}

// The names of everything inside dir, relative to it, sorted.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the program once on one input alternative and one command line in a
// fresh directory; writes what went wrong to `report` and returns whether it passed.
bool run_once(const Case& c, const std::string& input, const std::vector<std::string>& args,
              const std::string& program, std::ostream& report) {
    std::string tmpl = (fs::temp_directory_path() / "velmo-golden-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr)
        throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    fs::path base(buf.data());
    fs::path work = base / "work";  // the program's working directory; captures stay outside

    std::vector<std::string> problems;
    struct Mismatch {
        std::string what, want, got;
    };
    std::vector<Mismatch> texts;
    try {
        fs::create_directory(work);
        if (!c.nofile) write_file(work / (c.name + ".tex"), input);
        if (!c.nopreamble) write_file(work / "preamble.rtf", c.preamble.value_or(kDefaultPreamble));
        // Folders first: a further file may be written inside one.
        for (const std::string& d : c.dirs) fs::create_directories(work / d);
        for (const NamedText& f : c.files) write_file(work / f.name, f.text);
        if (c.older) write_file(work / (c.name + ".rtf"), *c.older);
        const std::vector<std::string> before = entries(work);

        Result r = run(program, args, work, base);

        if (r.signal != 0) {
            problems.push_back("killed by signal " + std::to_string(r.signal));
        } else if (r.status != c.status) {
            problems.push_back("exit status: expected " + std::to_string(c.status) + ", got " +
                               std::to_string(r.status));
        }
        std::string want_out = c.out.value_or("\x1b[0mTranslating " + c.name + ".tex --> " +
                                              c.name + ".rtf\n");
        if (r.out != want_out) texts.push_back({"stdout", want_out, r.out});
        if (r.err != c.err) texts.push_back({"stderr", c.err, r.err});

        std::string rtf = c.name + ".rtf";
        std::optional<std::string> got = read_file(work / rtf);
        if (c.norfile) {
            if (got) problems.push_back(rtf + " exists but no output file was expected");
        } else if (!got) {
            problems.push_back(rtf + " was not written");
        } else if (*got != c.expected) {
            texts.push_back({rtf, c.expected, *got});
            // GOLDEN_GOT_DIR keeps what the program wrote, for
            // tests/golden/take_got.py to make the case's new expectation.
            if (const char* keep = std::getenv("GOLDEN_GOT_DIR"))
                write_file(fs::path(keep) / (c.file + "." + std::to_string(c.number) + ".rtf"), *got);
        }
        for (const NamedText& o : c.outputs) {
            std::optional<std::string> other = read_file(work / o.name);
            if (!other) problems.push_back(o.name + " was not written");
            else if (*other != o.text) texts.push_back({o.name, o.text, *other});
        }
        // Whatever the run wrote beyond its outputs (a temporary file above
        // all) is left behind.
        for (const std::string& name : entries(work)) {
            bool known = name == rtf || std::find(before.begin(), before.end(), name) != before.end();
            for (const NamedText& o : c.outputs) known = known || name == o.name;
            for (const std::string& a : c.absent) known = known || name == a;
            if (!known) problems.push_back(name + " was left behind");
        }
        for (const std::string& name : c.absent) {
            std::error_code ec;
            if (fs::exists(fs::symlink_status(work / name, ec)))
                problems.push_back(name + " exists but should not");
        }
    } catch (const std::exception& e) {
        problems.push_back(std::string("could not run the case: ") + e.what());
    }
    std::error_code ec;
    fs::remove_all(base, ec);

    for (const std::string& p : problems) report << "  " << p << '\n';
    for (const Mismatch& m : texts) report_difference(report, m.what, m.want, m.got);
    return problems.empty() && texts.empty();
}

// Shows a command line as it would be written after args:.
std::string show_args(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) {
        if (!s.empty()) s += ' ';
        s += a.empty() || a.find(' ') != std::string::npos ? "\"" + a + "\"" : a;
    }
    return s;
}

// Runs one case with every input alternative and every command line; prints
// its verdict and returns whether all runs passed.
bool run_case(const Case& c, const std::string& program) {
    std::vector<std::vector<std::string>> lines = c.args;
    if (lines.empty()) lines.push_back({c.name});
    std::ostringstream report;
    bool pass = true;
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
        for (const std::vector<std::string>& args : lines) {
            std::ostringstream one;
            if (run_once(c, c.inputs[i], args, program, one)) continue;
            pass = false;
            report << "  with";
            if (c.inputs.size() > 1) report << " input " << i + 1 << " and";
            report << " args: " << show_args(args) << '\n' << one.str();
        }
    }
    std::cout << (pass ? "PASS " : "FAIL ") << c.file << " case " << c.number << " (line "
              << c.line << "): " << c.heading << '\n'
              << report.str();
    return pass;
}

bool all_digits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: golden_runner VELMO CASEFILE... [N...]\n";
        return 2;
    }
    struct stat st;
    if (stat(kSystemPreamble, &st) == 0) {
        std::cerr << "golden_runner: " << kSystemPreamble
                  << " exists; the program copies it instead of the preamble each case "
                     "provides, so no case can be checked. Move it away and run again.\n";
        return 2;
    }
    std::error_code ec;
    fs::path program = fs::absolute(argv[1], ec);
    if (ec || access(program.c_str(), X_OK) != 0) {
        std::cerr << "golden_runner: " << argv[1] << " is not an executable program\n";
        return 2;
    }
    // A case without preamble.rtf expects the built-in preamble, which the
    // installation's data folder beside the program would stand in for.
    const fs::path data_preamble = program.parent_path() / ".." / "share" / "velmo" / "preamble.rtf";
    if (stat(data_preamble.c_str(), &st) == 0) {
        std::cerr << "golden_runner: " << data_preamble.string()
                  << " exists; the program copies it where a case expects the built-in "
                     "preamble. Move it away and run again.\n";
        return 2;
    }
    std::vector<std::string> paths;
    std::vector<int> selected;
    for (int i = 2; i < argc; ++i) {
        if (all_digits(argv[i])) selected.push_back(std::atoi(argv[i]));
        else paths.push_back(argv[i]);
    }

    int passed = 0, failed = 0;
    try {
        for (const std::string& path : paths) {
            for (const Case& c : parse_case_file(path)) {
                if (!selected.empty() &&
                    std::find(selected.begin(), selected.end(), c.number) == selected.end())
                    continue;
                (run_case(c, program.string()) ? passed : failed) += 1;
            }
        }
    } catch (const ParseError& e) {
        std::cerr << e.where << ": " << e.what << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "golden_runner: " << e.what() << '\n';
        return 2;
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    if (passed + failed == 0) {
        std::cerr << "golden_runner: no case was run\n";
        return 2;
    }
    return failed == 0 ? 0 : 1;
}
