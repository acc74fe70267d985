/*
 * Keeps the document's running numbers and turns them into text such as 2.3, B.1 or IV. Headings
 * share one array of counts, while floats, listings, equations and footnotes have counts of their
 * own. Apart from step_footnote, a step that yields a number also leaves its text and kind in
 * current_label_S and current_kind_S, where the next such step overwrites them. The class flags
 * and secnumdepth_int are read at each call, so they have to be set before the headings they
 * govern.
 */
#include "extended/structure/counters.h"

bool has_chapters_fl = false;
bool slides_fl = false;
bool class_unknown_fl = false;
bool appendix_fl = false;
bool unnumbered_matter_fl = false;
bool document_has_mainmatter_fl = false;
int secnumdepth_int = 3;
std::string current_label_S;
std::string current_kind_S;
std::string current_title_S;

namespace {

// Indexed by the value of Level, so the size and order must follow that enum.
int counts[7];         // part .. subparagraph
int figure_count = 0;  // in the current chapter (or document)
int table_count = 0;
int listing_count = 0;   // captioned listings (lstlisting, minted)
int algorithm_count = 0; // captioned algorithms: numbered through the document, as the algorithm package does
int equation_count = 0;
int footnote_count = 0;
int subfloat_count = 0;        // sub-figures or sub-tables of the current float
char float_captioned = 0;      // the current float's own caption is met: 'f' figure, 't' table

// Numbers outside 1 to 99 come back as decimal digits, which keeps both table lookups in range; 49
// is XL and IX.
std::string roman(int n) {
    static const char* const ones[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    static const char* const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    if (n <= 0 || n >= 100) return std::to_string(n);
    return std::string(tens[n / 10]) + ones[n % 10];
}

// Letters have no zero digit, hence the n - 1: 26 is Z, and 28 gives B, then A before it, AB.
std::string letter(int n) {
    if (n <= 0) return "0";
    std::string s;
    while (n > 0) {
        s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return s;
}

// The number text of a level from the counters.
std::string number_of(Level level) {
    // Numbers start at the chapter, or at the section without chapters, and leave the part out:
    // section 3, subsection 2 is 3.2, or C.2 in an appendix.
    const int top = has_chapters_fl ? 1 : 2;
    const int at = static_cast<int>(level);
    if (level == Level::part) return roman(counts[0]);
    std::string s;
    for (int k = top; k <= at; ++k) {
        if (!s.empty()) s += '.';
        s += (k == top && appendix_fl) ? letter(counts[k]) : std::to_string(counts[k]);
    }
    return s;
}

std::string in_chapter(int n) {
    if (!has_chapters_fl) return std::to_string(n);
    return number_of(Level::chapter) + "." + std::to_string(n);
}

}  // namespace

std::string step_heading(Level level) {
    // At the default depth of 3 a subsubsection (4 - 1) is numbered and a paragraph (5 - 1) is
    // not. Both early returns leave the counters and the current label untouched.
    const int at = static_cast<int>(level);
    // secnumdepth counts from the chapter at 0 (part -1), as LaTeX counts.
    if (at - 1 > secnumdepth_int) return {};
    if (level == Level::chapter && (!has_chapters_fl || unnumbered_matter_fl)) return {};
    ++counts[at];
    for (int k = at + 1; k < 7; ++k) counts[k] = 0;
    // These carry the chapter's number as a prefix, so they restart with it; algorithms and
    // footnotes run on.
    if (level == Level::chapter) figure_count = table_count = equation_count = listing_count = 0;
    std::string n = number_of(level);
    current_label_S = n;
    current_kind_S = level == Level::chapter ? "chapter" : level == Level::part ? "part" : "section";
    // After \appendix the top numbered level is an appendix to \autoref and \cref.
    if (appendix_fl && (level == Level::chapter || (level == Level::section && !has_chapters_fl))) current_kind_S = "appendix";
    return n;
}

std::string step_figure() {
    float_captioned = 'f';
    std::string n = in_chapter(++figure_count);
    current_label_S = n;
    current_kind_S = "figure";
    return n;
}

std::string step_table() {
    float_captioned = 't';
    std::string n = in_chapter(++table_count);
    current_label_S = n;
    current_kind_S = "table";
    return n;
}

std::string step_algorithm() {
    std::string n = std::to_string(++algorithm_count);
    current_label_S = n;
    current_kind_S = "algorithm";
    return n;
}

std::string step_listing() {
    std::string n = in_chapter(++listing_count);
    current_label_S = n;
    current_kind_S = "listing";
    return n;
}

std::string step_equation() {
    std::string n = in_chapter(++equation_count);
    current_label_S = n;
    current_kind_S = "equation";
    return n;
}

void start_float() {
    subfloat_count = 0;
    float_captioned = 0;
}

std::string step_subfloat(bool table) {
    // Before its own caption the float's count is still the previous one's: after figure 2 the
    // parent is 2 + 1 = 3. Once captioned, the count is already 3 and nothing is added.
    const int parent = (table ? table_count : figure_count) + (float_captioned == (table ? 't' : 'f') ? 0 : 1);
    const int n = ++subfloat_count;
    const std::string sub(1, static_cast<char>('a' + (n - 1) % 26));
    current_label_S = in_chapter(parent) + sub;
    current_kind_S = table ? "table" : "figure";
    return sub;
}

// Figures, tables, listings and equations keep their counts here until a numbered chapter restarts
// them.
void start_appendix() {
    appendix_fl = true;
    const int top = has_chapters_fl ? 1 : 2;
    for (int k = top; k < 7; ++k) counts[k] = 0;
}

int step_footnote() { return ++footnote_count; }

std::string heading_number(std::string_view counter) {
    static const std::string_view names[] = {"part", "chapter", "section", "subsection", "subsubsection",
                                             "paragraph", "subparagraph"};
    for (int k = 0; k < 7; ++k)
        if (names[k] == counter) return number_of(static_cast<Level>(k));
    return {};
}

// document_has_mainmatter_fl keeps its value through this reset.
void reset_counters() {
    for (int& c : counts) c = 0;
    figure_count = table_count = equation_count = footnote_count = listing_count = algorithm_count = 0;
    subfloat_count = 0;
    float_captioned = 0;
    has_chapters_fl = appendix_fl = class_unknown_fl = slides_fl = unnumbered_matter_fl = false;
    secnumdepth_int = 3;
    current_label_S.clear();
    current_kind_S.clear();
    current_title_S.clear();
}
