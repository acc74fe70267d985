// BibTeX databases (.bib) as BibTeX reads them: @string macros (and the
// month names), @preamble and @comment, entries in braces or parentheses,
// values in braces, quotes or bare numbers joined by "#", field names in
// any case, crossref inheritance; and names as BibTeX parses them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kBibEntriesMax = 100000;   // entries kept from all the databases
constexpr std::size_t kBibValueMax = 1 << 16;    // characters of one field's value

struct BibRecord {
    std::string type;                           // lower case: "article", "book" ...
    std::string key;                            // as written
    std::map<std::string, std::string> fields;  // lower-case names; values as LaTeX source, braces kept
};

// The record's field (a lower-case name), "" when it has none.
std::string bib_field(const BibRecord& r, const char* name);

// The entries of a database's text, in their order. Macros of earlier
// texts (strings) carry over through macros. Broken entries are skipped.
std::vector<BibRecord> parse_bib(std::string_view text, std::map<std::string, std::string>& macros);

// The @string macros BibTeX knows before any database: jan ... dec, the
// months' names in full or as the abbreviating styles shorten them ("Sept.").
std::map<std::string, std::string> bib_month_macros(bool shortened = false);

// Fields a record lacks taken from the record its crossref names.
void inherit_crossrefs(std::vector<BibRecord>& records);

// One person's name in BibTeX's four parts.
struct BibName {
    std::string first, von, last, jr;
};

// The names of an author or editor field: "and" between them; "others"
// stays as a last name "others".
std::vector<BibName> parse_names(std::string_view field);
// Whether a name is that "others".
inline bool is_bib_others(const BibName& n) { return n.last == "others" && n.first.empty(); }

// The field's text without the braces that protect capitals and letters
// ("{T}he {\v{S}}uma" -> "The \v{S}uma"); LaTeX commands stay.
std::string without_protecting_braces(std::string_view value);
