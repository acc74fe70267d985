// BibTeX itself, where the machine has it: for a style this translator does
// not write on its own (IEEEtran, a university's .bst beside the document),
// the bibliography is what BibTeX makes of the document's citations and
// databases. BibTeX runs without a shell, in a scratch folder of its own that
// holds copies of the databases and of the document's own .bst, with its
// input and output closed and a time limit; the .bbl it writes is read from
// there. Without BibTeX, or when it fails, the caller writes the nearest
// standard style instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

constexpr int kBibtexSeconds = 20;                  // BibTeX's time to write the .bbl
constexpr std::size_t kBibtexBblMax = 16u << 20;    // bytes of the .bbl read back

// A style name BibTeX may be asked for: letters, digits, '-', '_', '.' only.
bool bibtex_style_name_ok(const std::string& style);

// The path of the .bbl BibTeX wrote for these citations (in their order;
// "*" for \nocite{*}), the style and the databases (paths of .bib files);
// the document's folder is searched for STYLE.bst. The file stays until
// the next call or the end of the run. nullopt when BibTeX is missing,
// fails, runs out of time or writes no bibliography.
std::optional<std::string> bibtex_bbl(const std::vector<std::string>& cited, const std::string& style,
                                      const std::vector<std::string>& databases, const std::string& document_folder);

// Removes the scratch folder of the last call (a new file, the end of the run).
void reset_bibtex_program();
