/*
 * Runs BibTeX in a scratch folder and hands back the path of the .bbl it wrote. bibtex_bbl clears
 * the previous run and checks the style name, then run_bibtex writes an .aux file, copies the
 * databases and any style file beside it, starts the program and checks the result. The path
 * points into the scratch folder, so it holds only until the next call of bibtex_bbl or
 * reset_bibtex_program.
 */
#include "extended/programs/bibtex.h"

#include <filesystem>
#include <fstream>

#include "extended/programs/outside_program.h"
#include "input/source.h"

namespace {

std::string scratch;   // the scratch folder of the last run of BibTeX; "" none

// Refuses characters that would end or split the \citation{...} line the key is written into;
// run_bibtex leaves such keys out and goes on with the rest.
bool key_ok(const std::string& key) {
    if (key.empty() || key.size() > 256) return false;
    for (char c : key)
        if (c == '{' || c == '}' || c == '\\' || c == '\n' || c == '\r' || c == '%' || c == ',') return false;
    return true;
}

}  // namespace

bool bibtex_style_name_ok(const std::string& style) {
    if (style.empty() || style.size() > 64 || style[0] == '.' || style[0] == '-') return false;
    for (char c : style)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

void reset_bibtex_program() {
    remove_scratch_folder(scratch);
    scratch.clear();
}

namespace {

std::optional<std::string> run_bibtex(const std::vector<std::string>& cited, const std::string& style,
                                      const std::vector<std::string>& databases, const std::string& document_folder) {
    const std::optional<std::string> folder = make_scratch_folder("bibtex");
    if (!folder) return std::nullopt;
    // Stored before any later step can fail, so that the reset in bibtex_bbl finds the folder
    // after an early return.
    scratch = *folder;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aux = "\\relax\n";
    for (const std::string& key : cited)
        if (key == "*" || key_ok(key)) aux += "\\citation{" + key + "}\n";
    aux += "\\bibstyle{" + style + "}\n\\bibdata{";
    for (std::size_t k = 0; k < databases.size(); ++k) {
        // Copies are named db0, db1 and so on, so \bibdata{db0,db1} holds no character of the real
        // file names.
        const std::string name = "db" + std::to_string(k);
        fs::copy_file(databases[k], scratch + "/" + name + ".bib", fs::copy_options::overwrite_existing, ec);
        if (ec) return std::nullopt;
        aux += (k ? "," : "") + name;
    }
    aux += "}\n";
    // The document's own style file, when it has one.
    const std::string own = document_folder + "/" + style + ".bst";
    if (fs::is_regular_file(own, ec)) fs::copy_file(own, scratch + "/" + style + ".bst", fs::copy_options::overwrite_existing, ec);
    if (!write_text_file(scratch + "/velmo.aux", aux)) return std::nullopt;
    // The job name decides which .aux is read and which .bbl is written, so it has to match both
    // paths here.
    const int status = run_program(scratch, {"bibtex", "-terse", "velmo"}, kBibtexSeconds);
    // 0: done, 1: done with warnings; 2 and more: errors (a style not found).
    if (status != 0 && status != 1) return std::nullopt;
    const std::string bbl = scratch + "/velmo.bbl";
    std::string head;
    // A good exit status isn't enough: the output must also open its bibliography near the start
    // of the file.
    if (!read_file_bytes(bbl, 4096, head) || head.find("\\begin{thebibliography}") == std::string::npos) return std::nullopt;
    if (fs::file_size(bbl, ec) > kBibtexBblMax || ec) return std::nullopt;
    return bbl;
}

}  // namespace

std::optional<std::string> bibtex_bbl(const std::vector<std::string>& cited, const std::string& style,
                                      const std::vector<std::string>& databases, const std::string& document_folder) {
    reset_bibtex_program();
    if (!bibtex_style_name_ok(style) || databases.empty()) return std::nullopt;
    std::optional<std::string> bbl = run_bibtex(cited, style, databases, document_folder);
    if (!bbl) reset_bibtex_program();   // nothing of a failed run stays behind
    return bbl;
}
