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
    std::optional<int> left, right, top, bottom;
    std::optional<int> text_width, text_height;
};
Setup setup;

bool set_paper(std::string_view name) {
    if (name.ends_with("paper")) name.remove_suffix(5);
    for (const Paper& p : kPapers)
        if (p.name == name) {
            setup.width = p.width;
            setup.height = p.height;
            setup.asked = true;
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
void set_margins(std::string_view value) {
    std::optional<int> h, v;
    set_pair(value, h, v);
    setup.left = setup.right = h;
    setup.top = setup.bottom = v;
}

}  // namespace

void page_setup_option(std::string_view option) {
    const std::string o = trimmed(option);
    if (o == "twocolumn") {
        setup.columns = 2;
        return;
    }
    if (o == "landscape") {
        setup.landscape = setup.asked = true;
        return;
    }
    if (o.starts_with("paper=")) {   // KOMA-Script
        set_paper(std::string_view(o).substr(6));
        return;
    }
    set_paper(o);
}

void page_setup_geometry(std::string_view options) {
    for (const KeyValue& kv : key_values(options)) {
        const std::string& key = kv.key;
        const std::string& value = kv.value;
        if (kv.bare) {
            if (key == "portrait") setup.landscape = false, setup.asked = true;
            else page_setup_option(key);
            continue;
        }
        if (key == "paper" || key == "papername") set_paper(value);
        else if (key == "margin") set_margins(value);
        else if (key == "hmargin") set_pair(value, setup.left, setup.right);
        else if (key == "vmargin") set_pair(value, setup.top, setup.bottom);
        else if (key == "left" || key == "lmargin" || key == "inner") setup.left = length(value);
        else if (key == "right" || key == "rmargin" || key == "outer") setup.right = length(value);
        else if (key == "top" || key == "tmargin") setup.top = length(value);
        else if (key == "bottom" || key == "bmargin") setup.bottom = length(value);
        else if (key == "textwidth" || key == "width") setup.text_width = length(value);
        else if (key == "textheight" || key == "height") setup.text_height = length(value);
        else if (key == "paperwidth") setup.width = length(value).value_or(setup.width);
        else if (key == "paperheight") setup.height = length(value).value_or(setup.height);
        else continue;
        setup.asked = true;
    }
}

void write_page_setup_x(std::string& out) {
    if (setup.columns > 1) out += columns_rtf(setup.columns);
    if (!setup.asked) return;
    int width = setup.width, height = setup.height;
    if (setup.landscape && width < height) std::swap(width, height);
    // A text width or height with no margins given centres the text.
    const auto side = [](std::optional<int> margin, std::optional<int> other, std::optional<int> text, int paper) {
        if (margin) return *margin;
        if (text && *text < paper) return other ? std::max(0, paper - *text - *other) : (paper - *text) / 2;
        return kDefaultMargin;
    };
    const int left = side(setup.left, setup.right, setup.text_width, width);
    const int right = side(setup.right, setup.left, setup.text_width, width);
    const int top = side(setup.top, setup.bottom, setup.text_height, height);
    const int bottom = side(setup.bottom, setup.top, setup.text_height, height);
    write_page_geometry(out, width, height, left, right, top, bottom, setup.landscape);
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
    return n > 1 ? "\\cols" + std::to_string(n) + "\\colsx567" : std::string("\\cols1");
}

std::string document_columns_rtf() { return columns_rtf(setup.columns); }

void reset_page_setup() { setup = Setup{}; }
