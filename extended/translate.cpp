#include "extended/translate.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "extended/colors.h"
#include "extended/conditionals.h"
#include "extended/counters.h"
#include "extended/document_files.h"
#include "extended/glossary.h"
#include "extended/labels.h"
#include "extended/language.h"
#include "extended/math/math_fonts.h"
#include "extended/outline.h"
#include "extended/pictures/picture_lookup.h"
#include "extended/siunitx.h"
#include "extended/stream.h"
#include "extended/structure.h"
#include "extended/tex_state.h"
#include "extended/text_packages.h"
#include "extended/translator.h"
#include "input/encoding.h"
#include "input/macros.h"
#include "input/safe_path.h"
#include "input/source.h"
#include "output/fonts.h"
#include "output/output.h"
#include "output/preamble.h"
#include "runtime/stop.h"
#include "state/options.h"

std::string epsf_width_S;    // \epsfxsize for the next \epsffile; reset each pass
std::string epsf_height_S;   // \epsfysize likewise

namespace {

constexpr std::size_t kPreambleScan = 1 << 20;   // bytes of the preamble searched for inputenc
constexpr int kMathSignFont = 90;                 // font number of the signs of formulas (free in the preamble)

Encoding file_encoding = Encoding::cp1250;   // the encoding the current file is read in
std::string doc_folder = ".";                // the main document's folder
std::vector<std::string> graphics_folders;   // \graphicspath of the document
std::unordered_set<std::string> input_warned; // the \input names warned of in this file, each once
constexpr std::size_t kInputWarnedKept = 4096; // past so many names, a name may be warned of again

// True the first time a warning of this kind is due for the name.
bool first_input_warning(char kind, const std::string& written) {
    if (Pass_int != 1) return false;
    if (input_warned.size() >= kInputWarnedKept) input_warned.clear();
    return input_warned.insert(kind + written).second;
}

// The encoding inputenc names in the preamble text; false when none.
bool declared_encoding(const std::string& preamble, Encoding& enc) {
    bool found = false;
    std::size_t from = 0;
    while (from < preamble.size()) {
        std::size_t end = preamble.find('\n', from);
        if (end == std::string::npos) end = preamble.size();
        std::string line = preamble.substr(from, end - from);
        from = end + 1;
        for (std::size_t k = 0; k < line.size(); ++k)
            if (line[k] == '%' && (k == 0 || line[k - 1] != '\\')) {
                line.resize(k);
                break;
            }
        const std::size_t pkg = line.find("{inputenc}");
        if (pkg == std::string::npos) continue;
        const std::size_t close = line.rfind(']', pkg);
        const std::size_t open = close == std::string::npos ? std::string::npos : line.rfind('[', close);
        if (open == std::string::npos) continue;
        std::string opts = line.substr(open + 1, close - open - 1);
        std::size_t start = 0;
        while (start <= opts.size()) {
            std::size_t comma = opts.find(',', start);
            if (comma == std::string::npos) comma = opts.size();
            std::string name = opts.substr(start, comma - start);
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            if (encoding_from_name(name, enc)) found = true;
            start = comma + 1;
        }
    }
    return found;
}

// Reads the whole file once: is it valid UTF-8, and what does its preamble declare.
Encoding detect_encoding(const char* name) {
    Utf8Check check;
    std::string preamble;
    bool preamble_done = false;
    std::FILE* fp = std::fopen(name, "rb");
    if (fp) {
        char block[1 << 16];
        std::size_t n;
        while ((n = std::fread(block, 1, sizeof block, fp)) > 0) {
            check.feed(std::string_view(block, n));
            if (!preamble_done) {
                preamble.append(block, n);
                const std::size_t at = preamble.find("\\begin{document}");
                if (at != std::string::npos) {
                    preamble.resize(at);
                    preamble_done = true;
                } else if (preamble.size() > kPreambleScan) {
                    preamble_done = true;
                }
            }
        }
        std::fclose(fp);
    }
    Encoding declared = Encoding::utf8;
    const bool has = declared_encoding(preamble, declared);
    return choose_encoding(utf8fl_int != 0, has, declared, check);
}

}  // namespace

void begin_document_output(Translator& t) {
    // The signs of formulas that the text font lacks are set in a font of their own.
    RTFpreamble(use_math_sign_font(kMathSignFont));
    std::string header;
    write_structure_header_x(header);
    if (!header.empty() && header.back() == '\n') header.pop_back();
    if (!header.empty()) out_raw_line(header);
    if (const std::string colors = color_table_rtf(); !colors.empty()) out_raw_line(colors);
    out_raw_line(Curfnt_S);
    // The page number where the page style puts it, as a field the reader fills:
    // the foot's middle (plain, the standard classes' style, and fancyhdr's
    // default), the head's outer side (headings, myheadings); none for empty.
    if (page_style_S != "empty") {
        const bool head = page_style_S == "headings" || page_style_S == "myheadings";
        std::string line = head ? "{\\header\\pard\\plain\\qr" : "{\\footer\\pard\\plain\\qc";
        line += static_cast<const char*>(Curfnt_S);
        line += " {\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}\\par}";
        out_raw_line(line);
    }
    settle_language();
    t.refresh_language();
    t.tok.at_letter = false;
}

void input_file(Translator& t, const std::string& written) {
    if (input_kept_file(t, written)) return;
    SourceStack* files = t.tok.stream().files();
    if (!files || written.empty()) return;
    std::string name = written;
    const bool has_ext = name.size() > 4 && name.compare(name.size() - 4, 4, ".tex") == 0;
    std::string path;
    PathVerdict v = resolve_inside(doc_folder, has_ext ? name : name + ".tex", path);
    if (v == PathVerdict::missing && !has_ext) v = resolve_inside(doc_folder, name, path);
    if (v == PathVerdict::outside) {
        if (first_input_warning('o', written))
            std::fprintf(stdout, "Warning: %.300s is outside the document's folder; not read\n", written.c_str());
        return;
    }
    if (v == PathVerdict::missing) {
        if (first_input_warning('m', written)) std::fprintf(stdout, "Warning: can't find file %.300s; not read\n", written.c_str());
        return;
    }
    if (!files->push_file(path, file_encoding) && first_input_warning('n', written))
        std::fprintf(stdout, "Warning: %.300s not read: files nested %d deep or more than %d opened\n",
                     written.c_str(), kSourceDepth, kSourceOpens);
}

void declare_language(const std::string& name) {
    XLang lang;
    if (!lang_from_name(name, lang)) return;
    xlang_declared = true;
    if (xlang_forced) return;
    xlang = lang;
}

const std::string& document_folder() { return doc_folder; }
Encoding document_encoding() { return file_encoding; }
const std::vector<std::string>& graphics_path() { return graphics_folders; }
void set_graphics_path(std::vector<std::string> folders) { graphics_folders = std::move(folders); }

void convert_body_x() {
    if (Pass_int == 1) {
        reset_x_state();
        file_encoding = detect_encoding(infile_S);
        doc_folder = folder_of(infile_S);
    } else {
        labels_next_pass();
        outline_next_pass();
        terms_next_pass();
        bibliography_next_pass();
        colors_next_pass();
    }
    reset_counters();
    reset_macros();
    {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(static_cast<const char*>(infile_S), ec);
        set_expansion_work_budget(ec ? 0 : static_cast<std::size_t>(bytes));
    }
    reset_tex_state();
    reset_conditionals();
    reset_own_files();
    reset_siunitx();
    reset_quotes();
    reset_xlang();
    structure_pass_start_x(Pass_int);
    XLang forced;
    if (langfl_int && lang_from_option(Lang_S, forced)) {
        xlang = forced;
        xlang_forced = true;
    } else if (langfl_int && Pass_int == 1) {
        std::fprintf(stdout, "Warning: -lang %.40s is none of CRO, ENG, SRB, SLO, BOS; the document's language is used\n",
                     static_cast<const char*>(Lang_S));
    }
    graphics_folders.clear();
    epsf_width_S.clear();
    epsf_height_S.clear();

    reset_expansion_account();
    reset_output_written_x();
    SourceStack files;
    files.push_stream(fp_1, infile_S, file_encoding);
    CharStream in(&files);
    Translator t(in, true, false);
    t.preamble = true;
    t.tok.at_letter = true;
    t.run();
    if (t.preamble) fail(-1, stdout, "%s\n", "Error: can't find line \\begin{document}...");
    if (expansion_work_spent() && Pass_int == 1)
        std::fprintf(stdout, "Warning: the macros of formulas expand without end; the rest are left as written\n");
    while (t.depth() > 1) t.close_group();
    t.end_paragraph();
    t.finish();
    // The closing mark would otherwise make an empty item of a list that ends the document.
    out_last_line(t.list_paragraph ? "\\pard\\plain\\par }" : "\\par }");
}

bool x_second_pass_needed() {
    return labels_need_second_pass() || structure_needs_second_pass_x() || terms_need_second_pass() ||
           colors_need_second_pass();
}

int macro_loop_warned_fl_int = 0;   // the warning of an endless macro was given for this file

void reset_x_state() {
    macro_loop_warned_fl_int = 0;
    reset_expansion_account();
    reset_output_written_x();
    reset_held_pictures_x();
    reset_picture_lookups();
    reset_structure_x();
    reset_labels();
    reset_outline();
    reset_terms();
    reset_bibliography_x();
    reset_colors();
    reset_counters();
    reset_macros();
    reset_tex_state();
    reset_conditionals();
    reset_own_files();
    reset_xlang();
    reset_math_fonts();
    file_encoding = Encoding::cp1250;
    doc_folder = ".";
    input_warned.clear();
    graphics_folders.clear();
}
