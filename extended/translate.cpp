/*
 * Runs one pass of translating the current input into RTF. Pass 1 starts from cleared state and
 * scans the raw bytes ahead to settle the encoding; a later pass instead moves on what the earlier
 * one gathered on labels, terms, bibliography and colours. Both then reset the state that belongs
 * to a single pass, set up a Translator over a stack of sources and run it to the end. Much of
 * this state lives in other modules, so settings made here must come after the resets that would
 * wipe them.
 */
#include "extended/translate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unordered_set>

#include "extended/commands/document_start.h"
#include "extended/commands/environments.h"
#include "extended/engine/document.h"
#include "extended/engine/input_files.h"
#include "extended/engine/language.h"
#include "extended/engine/page_estimate.h"
#include "extended/engine/translator.h"
#include "extended/math/math_fonts.h"
#include "extended/packages/colors.h"
#include "extended/packages/document_files.h"
#include "extended/packages/fancyhdr.h"
#include "extended/packages/glossary.h"
#include "extended/packages/letters.h"
#include "extended/packages/siunitx.h"
#include "extended/packages/text_packages.h"
#include "extended/pictures/picture_lookup.h"
#include "extended/programming/conditionals.h"
#include "extended/programming/tex_state.h"
#include "extended/reading/stream.h"
#include "extended/structure/bibliography.h"
#include "extended/structure/counters.h"
#include "extended/structure/index.h"
#include "extended/structure/labels.h"
#include "extended/packages/algorithms.h"
#include "extended/programs/tex_picture.h"
#include "extended/structure/page_setup.h"
#include "extended/structure/structure.h"
#include "input/encoding.h"
#include "input/macros.h"
#include "input/safe_path.h"
#include "input/source.h"
#include "output/fonts.h"
#include "output/output.h"
#include "output/preamble.h"
#include "rtf/char_format.h"
#include "rtf/paragraph.h"
#include "runtime/stop.h"
#include "state/options.h"

namespace {

constexpr std::size_t kPreambleScan = 1 << 20;   // bytes of the preamble searched for inputenc
constexpr std::string_view kMainmatter = "\\mainmatter";

// The encoding inputenc names in the preamble text; false when none.
bool declared_encoding(const std::string& preamble, Encoding& enc) {
    bool found = false;
    std::size_t from = 0;
    while (from < preamble.size()) {
        std::size_t end = preamble.find('\n', from);
        if (end == std::string::npos) end = preamble.size();
        std::string line = preamble.substr(from, end - from);
        // With no newline left, end is the text's size, so from passes it and the loop stops.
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
            // A name of blanks alone becomes empty here: the first erase takes the whole string,
            // and the second gets npos + 1, which is 0.
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            // The scan goes on after a match, so a later known name replaces an earlier one.
            if (encoding_from_name(name, enc)) found = true;
            start = comma + 1;
        }
    }
    return found;
}

// Reads the whole file once: is it valid UTF-8, what does its preamble
// declare, and does it say \mainmatter (mainmatter).
Encoding detect_encoding(const char* name, bool& mainmatter) {
    Utf8Check check;
    std::string preamble;
    bool preamble_done = false;
    mainmatter = false;
    std::string seam;   // the end of the block before: a word may run across two
    std::FILE* fp = std::fopen(name, "rb");
    if (fp) {
        char block[1 << 16];
        std::size_t n;
        // Reads to the end of the file even when the preamble is complete, since the UTF-8 check
        // and the search for \mainmatter need the whole of it.
        while ((n = std::fread(block, 1, sizeof block, fp)) > 0) {
            check.feed(std::string_view(block, n));
            // \mainmatter has 11 bytes, so a block boundary leaves at most 10 of them on one side;
            // 16 bytes from each side are enough to hold a split word.
            seam.append(block, std::min<std::size_t>(n, 16));
            if (!mainmatter) {
                // Built once for all blocks; it keeps iterators into kMainmatter, whose static
                // storage outlives it.
                static const std::boyer_moore_horspool_searcher word(kMainmatter.begin(), kMainmatter.end());
                mainmatter = std::search(seam.begin(), seam.end(), word) != seam.end() ||
                             std::search(block, block + n, word) != block + n;
            }
            seam.assign(block + (n > 16 ? n - 16 : 0), n > 16 ? 16 : n);
            if (!preamble_done) {
                preamble.append(block, n);
                // Searches the gathered text rather than the new block, so that a \begin{document}
                // split between two blocks is found.
                const std::size_t at = preamble.find("\\begin{document}");
                if (at != std::string::npos) {
                    // Drops the body read along with the preamble, so an {inputenc} quoted there
                    // is not taken for a declaration.
                    preamble.resize(at);
                    preamble_done = true;
                } else if (preamble.size() > kPreambleScan) {
                    preamble_done = true;
                }
            }
        }
        std::fclose(fp);
    }
    // The starting value means nothing by itself: has tells a declared UTF-8 from no declaration.
    // A file that can't be opened arrives here with an empty preamble and no bytes checked.
    Encoding declared = Encoding::utf8;
    const bool has = declared_encoding(preamble, declared);
    return choose_encoding(utf8fl_int != 0, has, declared, check);
}

}  // namespace

void convert_body_x() {
    if (Pass_int == 1) {
        // Must come before the encoding and source are set, as it resets the document's state too.
        reset_x_state();
        bool mainmatter = false;
        const Encoding encoding = detect_encoding(infile_S, mainmatter);
        set_document_source(folder_of(infile_S), std::string(static_cast<const char*>(infile_S)), encoding);
        document_has_mainmatter_fl = mainmatter;
    } else {
        // What the last pass collected is handed on, not cleared: references met before their
        // targets are resolved from it.
        labels_next_pass();
        terms_next_pass();
        bibliography_next_pass();
        colors_next_pass();
    }
    reset_counters();
    reset_macros();
    {
        // The limits on macro expansion and contents grow with the input's size. The error_code
        // overload keeps an unreadable size from throwing; 0 is passed then.
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(static_cast<const char*>(infile_S), ec);
        set_expansion_work_budget(ec ? 0 : static_cast<std::size_t>(bytes));
        set_contents_bytes_budget(ec ? 0 : static_cast<std::size_t>(bytes));
    }
    reset_tex_state();
    reset_conditionals();
    reset_own_files();
    reset_input_files();
    reset_siunitx();
    reset_quotes();
    reset_xlang();
    structure_pass_start_x(Pass_int);
    index_pass_start();
    // Comes after reset_xlang(), which would otherwise undo the forced language. An unknown name
    // is reported in pass 1 only, so that the warning isn't repeated.
    XLang forced;
    if (langfl_int && lang_from_option(Lang_S, forced)) {
        xlang = forced;
        xlang_forced = true;
    } else if (langfl_int && Pass_int == 1) {
        std::fprintf(stdout, "Warning: -lang %.40s is none of CRO, ENG, SRB, SLO, BOS; the document's language is used\n",
                     static_cast<const char*>(Lang_S));
    }
    reset_graphics_state();

    reset_expansion_account();
    reset_runaways();
    reset_env_ends();
    reset_listings_style();
    reset_letters();
    reset_output_written_x();
    reset_page_estimate();
    reset_page_setup();
    reset_fancyhdr();
    reset_body_size();
    SourceStack files;
    files.push_stream(fp_1, infile_S, document_encoding());
    CharStream in(&files);
    Translator t(in, true, false);
    // These hooks and flags have to be in place before run(), which does the whole translation.
    t.second_pass_follows = x_second_pass_needed;
    t.section_bands = page_bands_rtf;
    t.section_kept = kept_section_rtf;
    t.before_generated_heading = generated_heading_marks;
    t.preamble = true;
    t.tok.at_letter = true;
    t.run();
    // The flag still being set after the run means that the body was never reached.
    if (t.preamble) fail(-1, stdout, "%s\n", "Error: can't find line \\begin{document}...");
    if (expansion_work_spent() && Pass_int == 1)
        std::fprintf(stdout, "Warning: the macros of formulas expand without end; the rest are left as written\n");
    while (t.depth() > 1) t.close_group();
    // Groups the document left open are closed by now, down to the outermost one, whose brace is
    // written with the last line.
    t.end_paragraph();
    t.finish();
    // The closing mark would otherwise make an empty item of a list that ends the document.
    std::string last;
    if (t.list_paragraph) write_plain_reset(last);
    last += "\\par }";
    out_last_line(last);
}

// Handed to the Translator as a function, so it can be asked during the run, when the answer may
// have changed since the start.
bool x_second_pass_needed() {
    return labels_need_second_pass() || structure_needs_second_pass_x() || terms_need_second_pass() ||
           colors_need_second_pass();
}

// Clears also what must survive from one pass to the next, such as labels, terms, index and
// colours, so convert_body_x calls it in pass 1 only. Some resets are repeated there for each
// pass, because macros, counters and conditionals start afresh every time.
void reset_x_state() {
    reset_document_state();
    reset_expansion_account();
    reset_output_written_x();
    reset_held_pictures_x();
    reset_picture_lookups();
    reset_tex_pictures();
    reset_algorithm2e_style();
    reset_structure_x();
    reset_index();
    reset_labels();
    reset_terms();
    reset_bibliography_x();
    reset_colors();
    reset_counters();
    reset_macros();
    reset_tex_state();
    reset_conditionals();
    reset_own_files();
    reset_input_files();
    reset_xlang();
    reset_math_fonts();
    reset_input_warnings();
}
