// BibTeX's classic styles, entry by entry as their style files write them:
// plain and its variants unsrt, alpha and abbrv (one set of entry functions,
// names in full or as initials), and ieeetr. The text is LaTeX source, the
// same a .bbl of those styles holds, without the \bibitem line.
#pragma once

#include <string>

#include "input/bib_file.h"

// natbib: as plainnat.bst and its kin write it (the key where there is no
// author, ISBN or ISSN, DOI and URL before the note). listed_parent: the key
// of the entry's crossref when that entry is listed too (the entry then
// refers to it: "In Editor [3]"), else "".
std::string plain_style_entry(const BibRecord& r, bool initials, bool natbib, const std::string& listed_parent);

// apalike.bst's entry.
std::string apalike_style_entry(const BibRecord& r, const std::string& listed_parent);
// ieeetr.bst's entry.
std::string ieeetr_style_entry(const BibRecord& r, const std::string& listed_parent);

// The names of a field as the plain styles join them: "A", "A and B",
// "A, B, and C", "A et~al.", each in the name template given; et_al the
// text "others" becomes.
std::string joined_bib_names(std::string_view field, std::string_view templ, std::string_view et_al = " et~al.");

// The names of a label, as the styles' format.lab.names writes them: von
// and last parts of "A", "A and B", else the first and the et-al text.
std::string bib_label_names(std::string_view field, std::string_view et_al = " et~al.");
