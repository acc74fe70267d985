#include "rtf/footnote.h"

namespace {

constexpr const char* kNoteParagraph = "\\pard\\plain\\fs20 ";   // a note's paragraph: 10 pt

void write_note(std::string& out, std::string_view mark_rtf, const std::vector<std::string>& paragraphs_rtf) {
    out += "{\\super ";
    out += mark_rtf;
    out += "}{\\footnote";
    out += kNoteParagraph;
    out += "{\\super ";
    out += mark_rtf;
    out += "} ";
    for (std::size_t i = 0; i < paragraphs_rtf.size(); ++i) {
        if (i > 0) {
            out += "\\par";
            out += kNoteParagraph;
        }
        out += paragraphs_rtf[i];
    }
    out += '}';
}

}  // namespace

void write_footnote(std::string& out, const std::vector<std::string>& paragraphs_rtf) {
    write_note(out, "\\chftn", paragraphs_rtf);
}

void write_marked_footnote(std::string& out, std::string_view mark_rtf,
                           const std::vector<std::string>& paragraphs_rtf) {
    write_note(out, mark_rtf, paragraphs_rtf);
}

void write_footnote_mark(std::string& out, std::string_view mark_rtf) {
    out += "{\\super ";
    out += mark_rtf;
    out += '}';
}
