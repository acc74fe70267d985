// The document's language in the extended mode: the words the output adds
// (captions, the chapter word, headings of generated parts) and the RTF
// language code.
#pragma once

#include <string>
#include <string_view>

enum class XLang { croatian, serbian, serbian_cyrillic, slovene, bosnian, english };

struct Words {
    const char* figure;        // "Slika"
    const char* table;         // "Tablica"
    const char* chapter;       // "Poglavlje"
    const char* part;          // "Dio"
    const char* appendix;      // "Dodatak"
    const char* abstract;      // "Sažetak"
    const char* contents;      // "Sadržaj"
    const char* references;    // "Literatura" (article)
    const char* bibliography;  // "Literatura" (book, report)
    const char* figures;       // "Popis slika"
    const char* tables;        // "Popis tablica"
    const char* equation;      // "jednadžba" (the word before a referenced equation)
    const char* section;       // "odjeljak"
    const char* months[12];    // month names as the date writes them
    bool day_first;            // "22. prosinca 2026." rather than "December 22, 2026"
    const char* rtf_lang;      // "\lang1050"
};

extern XLang xlang;           // the language of the document being translated
extern bool xlang_declared;   // babel or polyglossia named it
extern bool xlang_forced;     // -lang named a language the extended mode knows: it wins

// The words of the current language.
const Words& words();
// The algorithm package's caption word in the current language ("Algoritam").
const char* algorithm_word();
// The heading of \listofalgorithms in the current language ("Popis algoritama").
const char* algorithms_list_word();
// The heading of \printindex in the current language ("Kazalo"), as babel's \indexname.
const char* index_word();
// The language a babel or polyglossia name selects; false for other names.
bool lang_from_name(std::string_view name, XLang& lang);
// The language -lang selects ("CRO", "ENG", "SRB", "SLO", "BOS"); false for others.
bool lang_from_option(std::string_view code, XLang& lang);
// A date in the current language (\today).
std::string date_text(int year, int month, int day);
// Language back to its start (Croatian, none declared).
void reset_xlang();
// At \begin{document}: a document that declared no language, translated
// without -lang, is in English, as LaTeX sets it without babel.
void settle_language();

// Takes a babel or polyglossia language name; -lang given on the command
// line wins. Unknown names are left alone.
void declare_language(const std::string& name);
