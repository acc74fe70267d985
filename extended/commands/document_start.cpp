#include "extended/commands/document_start.h"

#include <string>

#include "extended/engine/language.h"
#include "extended/engine/translator.h"
#include "extended/math/math_fonts.h"
#include "rtf/omml.h"
#include "extended/packages/colors.h"
#include "extended/packages/fancyhdr.h"
#include "extended/programming/tex_state.h"
#include "extended/structure/counters.h"
#include "extended/structure/page_setup.h"
#include "extended/structure/structure.h"
#include "output/fonts.h"
#include "output/output.h"
#include "output/preamble.h"
#include "rtf/page.h"
#include "rtf/paragraph.h"

namespace {

constexpr int kMathSignFont = 90;   // font number of the signs of formulas (free in the preamble)

// The next bands are the document's first section's (set where the body
// begins): a title page without a number has a first-page band of its own.
bool first_section_bands = false;

// The bands of the page style.
std::string style_bands_rtf(Translator& t) {
    // The page number where the page style puts it, as a field the reader fills:
    // the foot's middle (plain, the standard classes' style), the head's outer
    // side (headings, myheadings), fancyhdr's fields; none for empty.
    if (fancy_page_style()) return fancy_bands_rtf(t);
    if (chapter_headings()) return headings_bands_rtf(t);
    std::string line;
    if (page_style_S != "empty")
        write_page_number_band(line, page_style_S == "headings" || page_style_S == "myheadings", Curfnt_S);
    return line;
}

}  // namespace

std::string page_bands_rtf(Translator& t) {
    std::string line = style_bands_rtf(t);
    if (first_section_bands && !line.empty() && title_page_fl_int)
        write_title_page_band(line, page_style_S == "headings" || page_style_S == "myheadings");
    first_section_bands = false;
    return line;
}

void begin_document_output(Translator& t) {
    // The signs of formulas that the text font lacks are set in a font of their own.
    RTFpreamble(use_math_sign_font(kMathSignFont));
    std::string header;
    // The whole lines gathered so far go out as they are: the same bytes as
    // one line of all of them.
    write_structure_header_x(header, [](std::string& text) {
        const std::size_t end = text.rfind('\n');
        if (end == std::string::npos) return;
        out_raw_line(std::string_view(text).substr(0, end));
        text.erase(0, end + 1);
    });
    if (!header.empty() && header.back() == '\n') header.pop_back();
    if (!header.empty()) out_raw_line(header);
    if (const std::string colors = color_table_rtf(); !colors.empty()) out_raw_line(colors);
    // The formulas' equations: their font, and displays as LaTeX sets them.
    std::string math;
    omml_properties(math, kMathSignFont);
    out_raw_line(math);
    std::string page;
    if (facing_bands()) page += "\\facingp";
    write_page_setup_x(page);
    if (!page.empty()) out_raw_line(page);
    out_raw_line(Curfnt_S);
    // The first section's bands go before the first thing it shows, so that
    // what is known by then (a chapter's mark) is in them.
    first_section_bands = true;
    t.defer_bands();
    settle_language();
    t.refresh_language();
    t.tok.at_letter = false;
}
