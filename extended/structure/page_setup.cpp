#include "extended/structure/page_setup.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "extended/engine/handler_args.h"
#include "extended/units/length_twips.h"
#include "rtf/page.h"

namespace {

constexpr int kDefaultMargin = 1418;   // the preamble file's margins: 2.5 cm
constexpr int kMarginMin = 0;
constexpr int kPaperMax = 31680;       // RTF readers take pages up to 22 in
constexpr int kColumnGap = 567;        // between columns: 1 cm (\colsx)
constexpr int kColumnMin = 567;        // the narrowest text block or column measured against

struct Paper {
    std::string_view name;   // geometry's and the classes' name, without "paper"
    int width, height;       // twips, portrait
};
constexpr Paper kPapers[] = {
    {"a3", 16838, 23811}, {"a4", 11906, 16838}, {"a5", 8391, 11906}, {"a6", 5953, 8391},
    {"b4", 14173, 20013}, {"b5", 9979, 14173}, {"letter", 12240, 15840}, {"legal", 12240, 20160},
    {"executive", 10440, 15120},
};

struct Setup {
    bool asked = false;        // the document named a paper, an orientation or a margin
    int width = 11906, height = 16838;
    bool landscape = false;
    int columns = 1;           // the class's twocolumn
    bool twoside = false;      // the class's twoside (book's own)
    std::optional<int> left, right, top, bottom;
    std::optional<int> text_width, text_height;
};
Setup setup;
// The margins of \newgeometry in effect in the body (empty: the document's),
// as section properties, and the style of the page numbers in effect
// (empty: arabic). Reset with the setup.
std::string body_margins_rtf;
std::string page_number_style;

bool set_paper(Setup& into, std::string_view name) {
    if (name.ends_with("paper")) name.remove_suffix(5);
    for (const Paper& p : kPapers)
        if (p.name == name) {
            into.width = p.width;
            into.height = p.height;
            into.asked = true;
            return true;
        }
    return false;
}

std::optional<int> length(std::string_view text) {
    const std::optional<int> twips = length_twips(trimmed(text));
    if (!twips || *twips < kMarginMin || *twips > kPaperMax) return std::nullopt;
    return twips;
}

// "{2cm,3cm}" or "2cm": the two values of hmargin or vmargin (one for both).
void set_pair(std::string_view value, std::optional<int>& a, std::optional<int>& b) {
    std::string v = trimmed(value);
    if (v.size() >= 2 && v.front() == '{' && v.back() == '}') v = v.substr(1, v.size() - 2);
    const std::vector<std::string> parts = comma_list(v);
    if (parts.empty()) return;
    a = length(parts[0]);
    b = length(parts.size() > 1 ? parts[1] : parts[0]);
}

// geometry's margin: one length for all four, or {horizontal,vertical}.
void set_margins(Setup& into, std::string_view value) {
    std::optional<int> h, v;
    set_pair(value, h, v);
    into.left = into.right = h;
    into.top = into.bottom = v;
}

// The page as set up: its size as it lies and its margins.
struct Page {
    int width, height, left, right, top, bottom;
};
Page page(const Setup& from = setup) {
    int width = from.width, height = from.height;
    if (from.landscape && width < height) std::swap(width, height);
    // A text width or height with no margins given centres the text.
    const auto side = [](std::optional<int> margin, std::optional<int> other, std::optional<int> text, int paper) {
        if (margin) return *margin;
        if (text && *text < paper) return other ? std::max(0, paper - *text - *other) : (paper - *text) / 2;
        return kDefaultMargin;
    };
    return Page{width,
                height,
                side(from.left, from.right, from.text_width, width),
                side(from.right, from.left, from.text_width, width),
                side(from.top, from.bottom, from.text_height, height),
                side(from.bottom, from.top, from.text_height, height)};
}

// The text block that lengths and the widths of tables, pictures and bands
// measure against follows the page: the default page's until the document
// names a paper, an orientation or a margin.
void update_text_block(const Setup& from = setup) {
    int width = kDefaultTextWidthTwips, height = kDefaultTextHeightTwips;
    if (from.asked) {
        const Page p = page(from);
        width = std::max(kColumnMin, p.width - p.left - p.right);
        height = std::max(kColumnMin, p.height - p.top - p.bottom);
    }
    const int gaps = kColumnGap * (from.columns - 1);
    const int column = from.columns > 1 ? std::max(kColumnMin, (width - gaps) / from.columns) : width;
    set_text_block_twips(width, height, column);
}

// The margins of a page as section properties.
std::string margins_rtf(const Page& p) {
    return "\\marglsxn" + std::to_string(p.left) + "\\margrsxn" + std::to_string(p.right) + "\\margtsxn" +
           std::to_string(p.top) + "\\margbsxn" + std::to_string(p.bottom);
}

// A class option: the paper and its orientation (KOMA's paper= too), twocolumn.
void take_option(Setup& into, std::string_view option) {
    const std::string o = trimmed(option);
    if (o == "twocolumn") {
        into.columns = 2;
        return;
    }
    if (o == "twoside" || o == "oneside") {
        into.twoside = o == "twoside";
        return;
    }
    if (o == "landscape") {
        into.landscape = into.asked = true;
        return;
    }
    if (o.starts_with("paper=")) {   // KOMA-Script
        set_paper(into, std::string_view(o).substr(6));
        return;
    }
    set_paper(into, o);
}

// geometry's key=value list into from.
void take_geometry(Setup& from, std::string_view options) {
    for (const KeyValue& kv : key_values(options)) {
        const std::string& key = kv.key;
        const std::string& value = kv.value;
        if (kv.bare) {
            if (key == "portrait") from.landscape = false, from.asked = true;
            else take_option(from, key);
            continue;
        }
        if (key == "paper" || key == "papername") set_paper(from, value);
        else if (key == "margin") set_margins(from, value);
        else if (key == "hmargin") set_pair(value, from.left, from.right);
        else if (key == "vmargin") set_pair(value, from.top, from.bottom);
        else if (key == "left" || key == "lmargin" || key == "inner") from.left = length(value);
        else if (key == "right" || key == "rmargin" || key == "outer") from.right = length(value);
        else if (key == "top" || key == "tmargin") from.top = length(value);
        else if (key == "bottom" || key == "bmargin") from.bottom = length(value);
        else if (key == "textwidth" || key == "width") from.text_width = length(value);
        else if (key == "textheight" || key == "height") from.text_height = length(value);
        else if (key == "paperwidth") from.width = length(value).value_or(from.width);
        else if (key == "paperheight") from.height = length(value).value_or(from.height);
        else continue;
        from.asked = true;
    }
}


}  // namespace

void page_setup_option(std::string_view option) {
    take_option(setup, option);
    update_text_block();
}

void page_setup_geometry(std::string_view options) {
    take_geometry(setup, options);
    update_text_block();
}

void new_geometry(std::string_view options) {
    // The margins start afresh; the paper and its orientation stay.
    Setup body = setup;
    body.left = body.right = body.top = body.bottom = std::nullopt;
    body.text_width = body.text_height = std::nullopt;
    take_geometry(body, options);
    body.width = setup.width, body.height = setup.height, body.landscape = setup.landscape;
    body.asked = true;
    body_margins_rtf = margins_rtf(page(body));
    update_text_block(body);
}

bool restore_geometry() {
    if (body_margins_rtf.empty()) return false;
    body_margins_rtf.clear();
    update_text_block();
    return true;
}

std::string section_margins_rtf() { return body_margins_rtf.empty() ? margins_rtf(page()) : body_margins_rtf; }

void set_page_number_style(std::string_view rtf_word) {
    page_number_style = rtf_word == "\\pgndec" ? std::string() : std::string(rtf_word);
}

std::string kept_section_rtf() { return page_number_style + body_margins_rtf; }

bool twoside_pages() { return setup.twoside; }
void set_class_twoside(bool twoside) { setup.twoside = twoside; }

void write_page_setup_x(std::string& out) {
    if (setup.columns > 1) out += columns_rtf(setup.columns);
    if (!setup.asked) return;
    const Page p = page();
    write_page_geometry(out, p.width, p.height, p.left, p.right, p.top, p.bottom, setup.landscape);
}

std::string section_page_rtf(bool landscape) {
    int width = setup.width, height = setup.height;
    if (setup.landscape && width < height) std::swap(width, height);
    if (landscape != (width > height)) std::swap(width, height);
    std::string out = "\\pgwsxn" + std::to_string(width) + "\\pghsxn" + std::to_string(height);
    if (landscape) out += "\\lndscpsxn";
    else if (setup.columns > 1) out += columns_rtf(setup.columns);   // the document's page, its columns too
    return out;
}

std::string columns_rtf(int n) {
    return n > 1 ? "\\cols" + std::to_string(n) + "\\colsx" + std::to_string(kColumnGap) : std::string("\\cols1");
}

std::string document_columns_rtf() { return columns_rtf(setup.columns); }

void reset_page_setup() {
    setup = Setup{};
    body_margins_rtf.clear();
    page_number_style.clear();
    reset_text_block_twips();
}
