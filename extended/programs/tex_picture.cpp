/*
 * Typesets a picture's source as a small standalone document and remembers the outcome for the
 * run. The document's preamble is filtered once into a full and a drawing-only version; each new
 * source is tried with the first and, if that fails, with the second. Results, the scratch folder
 * and the search for TeX are all kept in drawn, so a repeated source costs only a lookup.
 * reset_tex_pictures() must come before the pictures of another document, as the preamble is
 * otherwise still that of the first.
 */
#include "extended/programs/tex_picture.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "extended/programs/outside_program.h"
#include "input/source.h"

// Read at the start of tex_picture_pdf: when false, it returns an empty result before reading or
// running anything.
bool tex_pictures_fl = true;

void reset_tex_option() { tex_pictures_fl = true; }

namespace {

namespace fs = std::filesystem;

// The run's typeset pictures: a scratch folder, and each source's PDF there
// (nullopt: TeX failed on it). Kept to the end of the run.
struct Drawn {
    std::string folder;
    std::unordered_map<std::string, std::optional<std::string>> pdfs;   // by the picture's source
    // One answer is enough for both engines, because the engine follows from the preamble, which
    // doesn't change until the reset.
    int tex_missing = -1;   // -1 not looked for yet, 1 no TeX on PATH
    // The document's preamble lines for its pictures, read once: all of
    // them, and the drawing packages' alone; unread until the first picture.
    std::optional<std::string> preamble;
    std::string drawing_preamble;
};
Drawn drawn;

// The commands whose preamble lines a picture may need, by what they set.
constexpr std::array<std::string_view, 25> kKept = {
    "usepackage", "RequirePackage", "usetikzlibrary", "usepgfplotslibrary", "usepgflibrary", "tikzset",
    "pgfplotsset", "tikzstyle", "ctikzset", "forestset", "definecolor", "colorlet", "definecolorset",
    "newcommand", "renewcommand", "providecommand", "def", "let", "DeclareMathOperator", "newlength",
    "setlength", "pgfdeclarelayer", "pgfsetlayers", "newif", "pgfmathsetmacro",
};
// With the drawing packages alone: these commands, and packages of this list.
constexpr std::array<std::string_view, 12> kDrawing = {
    "usetikzlibrary", "usepgfplotslibrary", "usepgflibrary", "tikzset", "pgfplotsset", "tikzstyle",
    "ctikzset", "forestset", "definecolor", "colorlet", "definecolorset", "pgfdeclarelayer",
};
constexpr std::array<std::string_view, 9> kDrawingPackages = {
    "tikz", "pgfplots", "circuitikz", "forest", "xcolor", "amsmath", "amssymb", "pgf", "tikz-cd",
};

// The command a line starts with (blanks before it skipped), without its backslash.
std::string_view first_command(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] != '\\') return {};
    // Steps past the backslash, then over letters only, so "\newcommand*{\x}" gives "newcommand"
    // and "\%" gives an empty name.
    std::size_t end = ++i;
    while (end < line.size() && ((line[end] >= 'a' && line[end] <= 'z') || (line[end] >= 'A' && line[end] <= 'Z')))
        ++end;
    return line.substr(i, end - i);
}

// The line without its comment (a % that no backslash escapes).
std::string_view without_comment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash takes the next character with it: "50\% x % note" is cut at the second %,
        // while in "a\\% b" the two backslashes pair up and the % does start a comment.
        if (line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == '%') return line.substr(0, i);
    }
    return line;
}

// Braces the text opens and does not close.
int open_braces(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Escaped braces are text and don't count. The result is negative when the text closes
        // more than it opens, as a lone "}" gives -1, which lets the caller add up lines.
        if (text[i] == '\\') ++i;
        else if (text[i] == '{') ++depth;
        else if (text[i] == '}') --depth;
    }
    return depth;
}

// True when the last brace group of the line names at least one drawing package. The last group is
// used because options before it may have braces of their own. One match keeps the whole line, so
// "{tikz, graphicx}" brings graphicx along.
bool drawing_package_line(std::string_view line) {
    const std::size_t open = line.rfind('{');
    if (open == std::string_view::npos) return false;
    const std::size_t close = line.find('}', open);
    const std::string_view list = line.substr(open + 1, close == std::string_view::npos ? line.npos : close - open - 1);
    std::size_t at = 0;
    // The <= lets a last name without a comma, or an empty list, have its round; at then becomes
    // size + 1 and the loop ends.
    while (at <= list.size()) {
        std::size_t comma = list.find(',', at);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view name = list.substr(at, comma - at);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        for (std::string_view p : kDrawingPackages)
            if (name == p) return true;
        at = comma + 1;
    }
    return false;
}

// Typesets source with preamble as page 1 of name.pdf in the run's folder.
bool typeset(const std::string& name, const std::string& preamble, std::string_view source,
             const std::string& document_folder, const char* engine) {
    std::string doc = "\\documentclass[border=2pt]{standalone}\n";
    doc += preamble;
    doc += "\\begin{document}\n";
    doc += source;
    doc += "\n\\end{document}\n";
    if (!write_text_file(drawn.folder + "/" + name + ".tex", doc)) return false;
    // The dot finds files in the scratch folder, where TeX runs, then comes the document's folder;
    // the empty entry after the last colon stands for TeX's own default path, without which no
    // package would be found.
    const std::vector<std::string> settings = {"openin_any=p", "TEXINPUTS=.:" + document_folder + ":"};
    const int status = run_program(drawn.folder,
                                   {engine, "-no-shell-escape", "-interaction=batchmode", "-halt-on-error", name + ".tex"},
                                   kTexSeconds, settings);
    std::error_code ec;
    // Both tests are needed: a run can end well without pages and so without a PDF, and a failed
    // run can leave a file behind.
    return status == 0 && fs::is_regular_file(drawn.folder + "/" + name + ".pdf", ec);
}

}  // namespace

std::string tex_picture_preamble(std::string_view document, bool drawing_only) {
    std::string out;
    int depth = 0;        // braces the kept line before leaves open
    bool keeping = false;
    std::size_t at = 0;
    while (at < document.size() && out.size() < kTexPreambleMax) {
        std::size_t end = document.find('\n', at);
        if (end == std::string_view::npos) end = document.size();
        const std::string_view line = without_comment(document.substr(at, end - at));
        at = end + 1;
        // For "\tikzset{", "a/.style={red}," and "}" the depth goes 1, 1, 0, so all three lines
        // share the first one's fate.
        if (depth > 0) {   // a line the braces of the one before run over: kept with it
            if (keeping) {
                out += line;
                out += '\n';
            }
            depth += open_braces(line);
            continue;
        }
        const std::string_view command = first_command(line);
        if (command == "begin" && line.find("{document}") != std::string_view::npos) break;
        bool keep = false;
        if (drawing_only) {
            for (std::string_view k : kDrawing) keep = keep || command == k;
            if ((command == "usepackage" || command == "RequirePackage") && drawing_package_line(line)) keep = true;
        } else {
            for (std::string_view k : kKept) keep = keep || command == k;
        }
        keeping = keep;
        // Set for dropped lines too, so that the lines their braces run over are dropped with them
        // rather than read as commands of their own.
        depth = open_braces(line);
        if (!keep) continue;
        out += line;
        out += '\n';
    }
    return out;
}

void reset_tex_pictures() {
    // The folder goes first, since its path is lost once drawn is replaced. PDF paths returned
    // earlier are dead after this.
    remove_scratch_folder(drawn.folder);
    drawn = Drawn{};
}

TexDrawing tex_picture_pdf(std::string_view source, const std::string& document_path, std::FILE* console) {
    TexDrawing result;
    if (!tex_pictures_fl) return result;
    if (!drawn.preamble) {
        std::string document;
        // A failed read leaves the preamble unset, so the next picture tries the file again.
        if (!read_file_bytes(document_path, kTexPreambleMax, document)) return result;
        drawn.preamble = tex_picture_preamble(document, false);
        drawn.drawing_preamble = tex_picture_preamble(document, true);
    }
    const std::string& preamble = *drawn.preamble;
    std::string key(source);
    // Looked up before the limit is checked, so pictures already typeset are still found when the
    // run is full. Failures are found here as well and not tried again.
    if (const auto found = drawn.pdfs.find(key); found != drawn.pdfs.end()) {
        result.pdf = found->second;
        result.no_tex = drawn.tex_missing == 1;
        return result;
    }
    result.fresh = true;
    if (drawn.pdfs.size() >= kTexPicturesMax) return result;
    // These packages need an engine with Unicode fonts and stop with an error under pdflatex.
    const bool lua = preamble.find("{fontspec}") != std::string::npos || preamble.find("{unicode-math}") != std::string::npos;
    const char* engine = lua ? "lualatex" : "pdflatex";
    if (drawn.tex_missing < 0) drawn.tex_missing = program_on_path(engine) ? 0 : 1;
    if (drawn.tex_missing == 1) {
        result.no_tex = true;
        drawn.pdfs.emplace(std::move(key), std::nullopt);
        return result;
    }
    if (drawn.folder.empty()) {
        const std::optional<std::string> folder = make_scratch_folder("tex");
        if (!folder) return result;
        drawn.folder = *folder;
    }
    // Failed pictures are stored too, so the number grows with each attempt and no name is used
    // twice in the folder.
    const std::string name = "picture" + std::to_string(drawn.pdfs.size() + 1);
    if (console) std::fprintf(console, "Drawing %s with %s ...\n", name.c_str(), engine);
    std::error_code ec;
    // A bare file name has no parent and means the current folder. The path is made absolute
    // because TeX runs in the scratch folder, where a relative one would point elsewhere.
    const fs::path parent = fs::path(document_path).parent_path();
    const std::string folder = fs::absolute(parent.empty() ? fs::path(".") : parent, ec).string();
    std::optional<std::string> pdf;
    // The second try runs only when the first fails, and helps when some other package or macro of
    // the document is to blame. Each has its own time limit, so one picture can take twice
    // kTexSeconds.
    if (typeset(name, preamble, source, folder, engine) || typeset(name, drawn.drawing_preamble, source, folder, engine))
        pdf = drawn.folder + "/" + name + ".pdf";
    drawn.pdfs.emplace(std::move(key), pdf);
    result.pdf = pdf;
    return result;
}
