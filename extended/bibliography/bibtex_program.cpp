/*
 * Runs the installed bibtex program on the cited keys and hands back the path of the .bbl it
 * wrote. Each run gets a new scratch folder with a small .aux file, copies of the databases and,
 * if the document has one, its own style; the child process works in there under a time limit. The
 * folder's path is kept in one variable, so only one result exists at a time: a returned path is
 * good until the next run or reset. A failure at any step gives an empty result and removes the
 * folder.
 */
#include "extended/bibliography/bibtex_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

std::string scratch;   // the scratch folder of the last run of BibTeX; "" none

// The key is pasted between the braces of a \citation line, where a brace, a line end or a comma
// would change how the line is read.
bool key_ok(const std::string& key) {
    if (key.empty() || key.size() > 256) return false;
    for (char c : key)
        if (c == '{' || c == '}' || c == '\\' || c == '\n' || c == '\r' || c == '%' || c == ',') return false;
    return true;
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Runs argv[0] (searched on PATH, no shell) in folder with its standard
// input and output on /dev/null; its exit status, or -1 when it could not
// start, was killed or ran past seconds.
int run_in(const std::string& folder, const char* const argv[], int seconds) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The folder is changed in the child alone; the calling process keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // BibTeX writes only where it runs.
    std::vector<std::string> env_text;
    // An inherited setting is taken out before ours is added, as with two of the same name it
    // would be unclear which one the child reads.
    for (char** e = environ; e && *e; ++e)
        if (std::string_view(*e).substr(0, 12) != "openout_any=") env_text.emplace_back(*e);
    env_text.emplace_back("openout_any=p");
    std::vector<char*> env;
    // The pointers lead into the strings of env_text, so they are taken only when that vector is
    // complete; adding to it afterwards could move the strings.
    for (std::string& s : env_text) env.push_back(s.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    // A steady clock, so that setting the system time neither shortens nor lengthens the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return -1;
        // The killed child is also waited for, otherwise it would stay behind as a zombie.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The name becomes both a \bibstyle argument and part of a file path. With no slash and no leading
// dot it cannot lead to another folder.
bool bibtex_style_name_ok(const std::string& style) {
    if (style.empty() || style.size() > 64 || style[0] == '.' || style[0] == '-') return false;
    for (char c : style)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

void reset_bibtex_program() {
    if (scratch.empty()) return;
    std::error_code ec;
    // With an error code given, a folder that cannot be removed raises no exception; the path is
    // forgotten either way.
    std::filesystem::remove_all(scratch, ec);
    scratch.clear();
}

namespace {

std::optional<std::string> run_bibtex(const std::vector<std::string>& cited, const std::string& style,
                                      const std::vector<std::string>& databases, const std::string& document_folder) {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is used only when it is an absolute path, otherwise /tmp.
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/velmo-bibtex-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    // Recorded before any step that can fail, so that the caller's reset finds the folder.
    scratch = pattern;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aux = "\\relax\n";
    for (const std::string& key : cited)
        if (key == "*" || key_ok(key)) aux += "\\citation{" + key + "}\n";
    aux += "\\bibstyle{" + style + "}\n\\bibdata{";
    // The copies get plain names, so blanks or commas in the original paths cannot upset the list:
    // two databases give "\bibdata{db0,db1}".
    for (std::size_t k = 0; k < databases.size(); ++k) {
        const std::string name = "db" + std::to_string(k);
        fs::copy_file(databases[k], scratch + "/" + name + ".bib", fs::copy_options::overwrite_existing, ec);
        if (ec) return std::nullopt;
        aux += (k ? "," : "") + name;
    }
    aux += "}\n";
    // The document's own style file, when it has one.
    const std::string own = document_folder + "/" + style + ".bst";
    // Without such a file BibTeX looks for the style along its own search path.
    if (fs::is_regular_file(own, ec)) fs::copy_file(own, scratch + "/" + style + ".bst", fs::copy_options::overwrite_existing, ec);
    if (!write_file(scratch + "/velmo.aux", aux)) return std::nullopt;
    const char* const argv[] = {"bibtex", "-terse", "velmo", nullptr};
    const int status = run_in(scratch, argv, kBibtexSeconds);
    // 0: done, 1: done with warnings; 2 and more: errors (a style not found).
    if (status != 0 && status != 1) return std::nullopt;
    const std::string bbl = scratch + "/velmo.bbl";
    std::ifstream in(bbl, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    // The environment has to begin within the first 4096 bytes. A .bbl that was never written
    // reads as empty and fails here too.
    if (head.find("\\begin{thebibliography}") == std::string::npos) return std::nullopt;
    if (fs::file_size(bbl, ec) > kBibtexBblMax || ec) return std::nullopt;
    return bbl;
}

}  // namespace

std::optional<std::string> bibtex_bbl(const std::vector<std::string>& cited, const std::string& style,
                                      const std::vector<std::string>& databases, const std::string& document_folder) {
    reset_bibtex_program();
    if (!bibtex_style_name_ok(style) || databases.empty()) return std::nullopt;
    std::optional<std::string> bbl = run_bibtex(cited, style, databases, document_folder);
    // run_bibtex may give up with the folder half filled, and this is the one place that cleans up
    // after it.
    if (!bbl) reset_bibtex_program();   // nothing of a failed run stays behind
    return bbl;
}
