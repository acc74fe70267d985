// libFuzzer target: the BibTeX database reader and the styles on arbitrary
// database text.
//
// The whole text is parsed, crossrefs followed, every record's names parsed
// and every record written in each family of styles, as a bibliography of
// all of them. The target aborts when
//   - a record has an empty key or type, or a field value longer than the bound;
//   - more records come out than the bound allows;
//   - the bibliography's source is not one line of \bibitem and one of text
//     for each key, between its \begin and \end lines (no value or key
//     may bring a line end into it).
// Sanitizers catch the rest (reads past a value, endless loops as timeouts).

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "extended/bibliography/bib_styles.h"
#include "input/bib_file.h"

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
        if (count_of(src, "\n") != 2 + 2 * keys.size()) std::abort();
    }
    return 0;
}
