#include "rtf/title.h"

#include "rtf/char_format.h"

namespace {

// The standard classes' title block at 12pt: the title \LARGE, the authors
// and the date \large, half-points (scaled to the body's size).
constexpr int kTitleSize = 41;
constexpr int kByLineSize = 29;

}  // namespace

void write_title_block(std::string& out, const std::string& title_rtf,
                       const std::vector<std::string>& authors_rtf, const std::string& date_rtf,
                       const std::string& font_rtf) {
    if (!title_rtf.empty()) {
        out += "\\pard\\plain\\qc\\sb480\\sa360";
        out += font_rtf;
        out += "{\\fs" + std::to_string(scaled_size(kTitleSize)) + " ";
        out += title_rtf;
        out += "}\\par\n";
    }
    for (std::size_t i = 0; i < authors_rtf.size(); ++i) {
        out += i + 1 == authors_rtf.size() ? "\\pard\\plain\\qc\\sa240" : "\\pard\\plain\\qc\\sa60";
        out += font_rtf;
        out += "{\\fs" + std::to_string(scaled_size(kByLineSize)) + " ";
        out += authors_rtf[i];
        out += "}\\par\n";
    }
    if (!date_rtf.empty()) {
        out += "\\pard\\plain\\qc\\sa480";
        out += font_rtf;
        out += "{\\fs" + std::to_string(scaled_size(kByLineSize)) + " ";
        out += date_rtf;
        out += "}\\par\n";
    }
}
