/*
 * Supplies the words that clever references put before a number, such as "Figure" or "eq.", by
 * kind, style and language. ref_word() picks one word from a constant table, and ref_phrase()
 * joins it to an already formatted number. ref_plural_word() has a table of its own, for English
 * alone. All three turn the enum values into array indices, so the order of RefKind and RefStyle
 * must match the order of the rows and columns here.
 */
#include "extended/structure/ref_words.h"


namespace {

// The value of RefKind::other serves as the number of kinds that have words. A kind added before
// it needs a row in every language and in the plurals: a row left out would hold null pointers,
// which a string_view must not be built from.
constexpr int kKinds = static_cast<int>(RefKind::other);

// The words of one language, UTF-8: for each kind \autoref's, \cref's and \Cref's.
struct Language {
    // Compared exactly, case included, by find_language().
    const char* name;
    // First index the kind, second the style: in English, figure gives "Figure" for \autoref,
    // "fig." for \cref and "Figure" for \Cref.
    const char* words[kKinds][3];
};

// Kinds in the order of RefKind: part, chapter, section, subsection,
// subsubsection, paragraph, appendix, figure, table, equation, item,
// footnote, page.
const Language languages[] = {
    {"english", {{"Part", "part", "Part"},
                 {"chapter", "chapter", "Chapter"},
                 {"section", "section", "Section"},
                 {"subsection", "section", "Section"},
                 {"subsubsection", "section", "Section"},
                 {"paragraph", "paragraph", "Paragraph"},
                 {"Appendix", "appendix", "Appendix"},
                 {"Figure", "fig.", "Figure"},
                 {"Table", "table", "Table"},
                 {"Equation", "eq.", "Equation"},
                 {"item", "item", "Item"},
                 {"footnote", "footnote", "Footnote"},
                 {"page", "page", "Page"}}},
    {"croatian", {{"dio", "dio", "Dio"},
                  {"poglavlje", "poglavlje", "Poglavlje"},
                  {"odjeljak", "odjeljak", "Odjeljak"},
                  {"pododjeljak", "odjeljak", "Odjeljak"},
                  {"pododjeljak", "odjeljak", "Odjeljak"},
                  {"paragraf", "paragraf", "Paragraf"},
                  {"dodatak", "dodatak", "Dodatak"},
                  {"slika", "slika", "Slika"},
                  {"tablica", "tablica", "Tablica"},
                  {"jednadžba", "jednadžba", "Jednadžba"},
                  {"stavka", "stavka", "Stavka"},
                  {"fusnota", "fusnota", "Fusnota"},
                  {"stranica", "stranica", "Stranica"}}},
    {"bosnian", {{"dio", "dio", "Dio"},
                 {"poglavlje", "poglavlje", "Poglavlje"},
                 {"odjeljak", "odjeljak", "Odjeljak"},
                 {"pododjeljak", "odjeljak", "Odjeljak"},
                 {"pododjeljak", "odjeljak", "Odjeljak"},
                 {"paragraf", "paragraf", "Paragraf"},
                 {"dodatak", "dodatak", "Dodatak"},
                 {"slika", "slika", "Slika"},
                 {"tabela", "tabela", "Tabela"},
                 {"jednačina", "jednačina", "Jednačina"},
                 {"stavka", "stavka", "Stavka"},
                 {"fusnota", "fusnota", "Fusnota"},
                 {"stranica", "stranica", "Stranica"}}},
    {"serbian", {{"deo", "deo", "Deo"},
                 {"glava", "glava", "Glava"},
                 {"odeljak", "odeljak", "Odeljak"},
                 {"pododeljak", "odeljak", "Odeljak"},
                 {"pododeljak", "odeljak", "Odeljak"},
                 {"paragraf", "paragraf", "Paragraf"},
                 {"dodatak", "dodatak", "Dodatak"},
                 {"slika", "slika", "Slika"},
                 {"tabela", "tabela", "Tabela"},
                 {"jednačina", "jednačina", "Jednačina"},
                 {"stavka", "stavka", "Stavka"},
                 {"fusnota", "fusnota", "Fusnota"},
                 {"strana", "strana", "Strana"}}},
    {"serbianc", {{"део", "део", "Део"},
                  {"глава", "глава", "Глава"},
                  {"одељак", "одељак", "Одељак"},
                  {"пододељак", "одељак", "Одељак"},
                  {"пододељак", "одељак", "Одељак"},
                  {"параграф", "параграф", "Параграф"},
                  {"додатак", "додатак", "Додатак"},
                  {"слика", "слика", "Слика"},
                  {"табела", "табела", "Табела"},
                  {"једначина", "једначина", "Једначина"},
                  {"ставка", "ставка", "Ставка"},
                  {"фуснота", "фуснота", "Фуснота"},
                  {"страна", "страна", "Страна"}}},
    {"slovene", {{"del", "del", "Del"},
                 {"poglavje", "poglavje", "Poglavje"},
                 {"razdelek", "razdelek", "Razdelek"},
                 {"podrazdelek", "razdelek", "Razdelek"},
                 {"podrazdelek", "razdelek", "Razdelek"},
                 {"odstavek", "odstavek", "Odstavek"},
                 {"dodatek", "dodatek", "Dodatek"},
                 {"slika", "slika", "Slika"},
                 {"tabela", "tabela", "Tabela"},
                 {"enačba", "enačba", "Enačba"},
                 {"točka", "točka", "Točka"},
                 {"opomba", "opomba", "Opomba"},
                 {"stran", "stran", "Stran"}}},
};

// Returns a reference into the table itself, never a copy, because ref_plural_word() recognises
// English by its address. An unknown or empty name falls back to the first entry, so English must
// stay first.
const Language& find_language(std::string_view name) {
    for (const Language& language : languages)
        if (name == language.name) return language;
    // A second name for slovene, found by position: inserting or moving a language before it means
    // changing this index.
    if (name == "slovenian") return languages[5];
    return languages[0];
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run. RefKind::other has no
// row and gives an empty view.
std::string_view ref_word(RefKind kind, RefStyle style, std::string_view language) {
    const int k = static_cast<int>(kind);
    if (k < 0 || k >= kKinds) return {};
    return find_language(language).words[k][static_cast<int>(style)];
}

// Equation 3 in English becomes "eq. (3)" for \cref and "Equation 3" for \autoref, with a no-break
// space so that word and number stay on one line. A kind without a word gives the number alone,
// with no space before it.
InlineRtf ref_phrase(RefKind kind, RefStyle style, std::string_view language, const InlineRtf& number,
                     const ShownFont& font) {
    if (number.rtf == "??") return number;
    const std::string_view word = ref_word(kind, style, language);
    // Depends on kind and style only, so the parentheses appear in every language.
    const bool parens = kind == RefKind::equation && style != RefStyle::autoref;
    InlineRtf out = text_piece(word, font);
    if (!word.empty()) append_nbsp(out, font);
    if (parens) append_text(out, "(", font);
    append_piece(out, number);
    if (parens) append_text(out, ")", font);
    return out;
}

// An empty result means there is no plural to use: for \autoref, for RefKind::other and for every
// language in the table except English. A language the table lacks resolves to English and so does
// get these words.
std::string_view ref_plural_word(RefKind kind, RefStyle style, std::string_view language) {
    // cleveref's English plurals, \cref's and \Cref's, in the order of RefKind.
    static const char* const plurals[kKinds][2] = {
        {"parts", "Parts"},       {"chapters", "Chapters"},     {"sections", "Sections"},
        {"sections", "Sections"}, {"sections", "Sections"},     {"paragraphs", "Paragraphs"},
        {"appendices", "Appendices"}, {"figs.", "Figures"},     {"tables", "Tables"},
        {"eqs.", "Equations"},    {"items", "Items"},           {"footnotes", "Footnotes"},
        {"pages", "Pages"},
    };
    const int k = static_cast<int>(kind);
    // The range test has to come before the plurals are indexed below.
    if (k < 0 || k >= kKinds || style == RefStyle::autoref || &find_language(language) != &languages[0]) return {};
    // Two columns here, not three: autoref is already ruled out, so figure gives "Figures" for
    // \Cref and "figs." for \cref.
    return plurals[k][style == RefStyle::Cref ? 1 : 0];
}
