// libFuzzer target: the BibTeX database reader, biber's .bbl reader and the
// styles on arbitrary text.
//
// The whole text is parsed, crossrefs followed, every record's names parsed
// and every record written in each family of styles, as a bibliography of
// all of them. The target aborts when
//   - a record has an empty key or type, or a field value longer than the bound;
//   - more records come out than the bound allows;
//   - the bibliography's source is not one line of \bibitem and one of text
//     for each key, between its \begin and \end lines (no value or key
//     may bring a line end into it), after alpha's definition of \etalchar.
//   - biber's .bbl reader gives a record without key or type, more records
//     than the bound, or a value longer than the bound; or the bibliography
//     of its records is not one \bibitem line and one text line for each.
// Sanitizers catch the rest (reads past a value, endless loops as timeouts).

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "extended/bibliography/bib_styles.h"
#include "input/bib_file.h"
#include "input/biblatex_bbl.h"

namespace {

std::size_t count_of(std::string_view text, std::string_view word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> macros = bib_month_macros();
    std::vector<BibRecord> records = parse_bib(text, macros);
    if (records.size() > kBibEntriesMax) std::abort();
    inherit_crossrefs(records);
    for (const BibRecord& r : records) {
        if (r.key.empty() || r.type.empty()) std::abort();
        for (const auto& [name, value] : r.fields) {
            if (value.size() > kBibValueMax) std::abort();
            if (name == "author" || name == "editor") parse_names(value);
        }
    }
    std::vector<std::string> all = {"*"};
    for (const BibStyle& style : {bibtex_style("plain"), bibtex_style("abbrv"), bibtex_style("alpha"),
                                  bibtex_style("ieeetr"), biblatex_style("numeric", "none")}) {
        const std::string src = bibliography_source(records, all, style);
        // Records of one key are listed once.
        std::map<std::string, int> keys;
        for (const BibRecord& r : records) keys[r.key] = 1;
        // (alpha's "+" of more authors is defined on a line of its own before the list)
        const std::size_t defines = src.rfind("\\providecommand{\\etalchar}", 0) == 0 ? 1 : 0;
        if (count_of(src, "\n") - defines != 2 + 2 * keys.size()) std::abort();
    }
    // The same text as biber's .bbl.
    const std::vector<BiblatexRecord> bbl = parse_biblatex_bbl(text);
    if (bbl.size() > kBibEntriesMax) std::abort();
    for (const BiblatexRecord& b : bbl) {
        if (b.record.key.empty() || b.record.type.empty()) std::abort();
        for (const auto& [name, value] : b.record.fields)
            if (value.size() > kBibValueMax) std::abort();
    }
    for (const BibStyle& style : {biblatex_style("numeric", ""), biblatex_style("authoryear", ""), biblatex_style("alphabetic", "")}) {
        const std::string src = biblatex_bbl_source(bbl, style);
        if (count_of(src, "\n") != 2 + 2 * bbl.size()) std::abort();
    }
    return 0;
}
