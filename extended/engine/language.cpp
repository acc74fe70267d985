/*
 * Chooses the words, date order and RTF language code that the output adds, all from one shared
 * variable, xlang. The word functions and date_text read xlang anew at each call, so text taken
 * before the language is settled comes out in the starting Croatian. declare_language changes
 * xlang for a name in the table, and settle_language then falls back to English if nothing was
 * declared or forced. reset_xlang must run before another document, or the last one's language and
 * flags carry over.
 */
#include "extended/engine/language.h"

#include "state/options.h"

XLang xlang = XLang::croatian;
bool xlang_declared = false;
// While this is true, declare_language and settle_language both leave xlang alone.
// lang_from_option does not set it; its caller must.
bool xlang_forced = false;

namespace {

// The values go by position, so they must keep the order of the fields in Words: two swapped
// strings would still compile. The months are in the genitive, as they follow the day in a date.
const Words croatian_words = {
    "Slika", "Tablica", "Poglavlje", "Dio", "Dodatak", "Sažetak", "Sadržaj", "Literatura",
    "Literatura", "Popis slika", "Popis tablica", "jednadžba", "odjeljak",
    {"siječnja", "veljače", "ožujka", "travnja", "svibnja", "lipnja", "srpnja", "kolovoza", "rujna",
     "listopada", "studenoga", "prosinca"},
    true, "\\lang1050"};
const Words serbian_words = {
    "Slika", "Tabela", "Glava", "Deo", "Dodatak", "Apstrakt", "Sadržaj", "Literatura", "Literatura",
    "Spisak slika", "Spisak tabela", "jednačina", "odeljak",
    {"januar", "februar", "mart", "april", "maj", "jun", "jul", "avgust", "septembar", "oktobar",
     "novembar", "decembar"},
    true, "\\lang2074"};
const Words serbian_cyrillic_words = {
    "Слика", "Табела", "Глава", "Део", "Додатак", "Апстракт", "Садржај", "Литература", "Литература",
    "Списак слика", "Списак табела", "једначина", "одељак",
    {"јануар", "фебруар", "март", "април", "мај", "јун", "јул", "август", "септембар", "октобар",
     "новембар", "децембар"},
    true, "\\lang3098"};
const Words slovene_words = {
    "Slika", "Tabela", "Poglavje", "Del", "Dodatek", "Povzetek", "Kazalo", "Literatura", "Literatura",
    "Slike", "Tabele", "enačba", "razdelek",
    {"januar", "februar", "marec", "april", "maj", "junij", "julij", "avgust", "september", "oktober",
     "november", "december"},
    true, "\\lang1060"};
const Words bosnian_words = {
    "Slika", "Tabela", "Poglavlje", "Dio", "Dodatak", "Sažetak", "Sadržaj", "Literatura", "Literatura",
    "Popis slika", "Popis tabela", "jednačina", "odjeljak",
    {"januar", "februar", "mart", "april", "maj", "juni", "juli", "august", "septembar", "oktobar",
     "novembar", "decembar"},
    true, "\\lang5146"};
const Words english_words = {
    "Figure", "Table", "Chapter", "Part", "Appendix", "Abstract", "Contents", "References",
    "Bibliography", "List of Figures", "List of Tables", "equation", "section",
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    false, "\\lang1033"};

struct NamedLang {
    std::string_view name;
    XLang lang;
};

// Names match exactly, case included: "UKenglish" is found, "ukenglish" is not. Several names may
// share a language.
const NamedLang lang_rows[] = {
    {"croatian", XLang::croatian},  {"croatian.utf8", XLang::croatian},
    {"serbian", XLang::serbian},    {"serbianc", XLang::serbian_cyrillic},
    {"serbian-cyrillic", XLang::serbian_cyrillic},
    {"slovene", XLang::slovene},    {"slovenian", XLang::slovene},
    {"bosnian", XLang::bosnian},    {"english", XLang::english},
    {"british", XLang::english},    {"american", XLang::english},
    {"UKenglish", XLang::english},  {"USenglish", XLang::english},
};

}  // namespace

// Croatian, Serbian and Bosnian share the default word.
const char* algorithm_word() {
    switch (xlang) {
        case XLang::serbian_cyrillic: return "Алгоритам";
        case XLang::slovene: return "Algoritem";
        case XLang::english: return "Algorithm";
        default: return "Algoritam";
    }
}

const char* algorithms_list_word() {
    switch (xlang) {
        case XLang::serbian: return "Spisak algoritama";
        case XLang::serbian_cyrillic: return "Списак алгоритама";
        case XLang::slovene: return "Seznam algoritmov";
        case XLang::english: return "List of Algorithms";
        default: return "Popis algoritama";
    }
}

const char* index_word() {
    switch (xlang) {
        case XLang::serbian: return "Indeks";
        case XLang::serbian_cyrillic: return "Индекс";
        // Plain "Kazalo" is the Slovene contents heading in slovene_words, though it is the
        // Croatian word for the index.
        case XLang::slovene: return "Stvarno kazalo";
        case XLang::bosnian: return "Indeks";
        case XLang::english: return "Index";
        default: return "Kazalo";
    }
}

// The reference is to a constant table, so it stays valid after xlang changes but still gives the
// earlier language's words.
const Words& words() {
    switch (xlang) {
        case XLang::croatian: return croatian_words;
        case XLang::serbian: return serbian_words;
        case XLang::serbian_cyrillic: return serbian_cyrillic_words;
        case XLang::slovene: return slovene_words;
        case XLang::bosnian: return bosnian_words;
        case XLang::english: break;
    }
    return english_words;
}

// On false, lang is left unwritten, so a caller must test the result before using it.
bool lang_from_name(std::string_view name, XLang& lang) {
    for (const NamedLang& row : lang_rows)
        if (row.name == name) {
            lang = row.lang;
            return true;
        }
    return false;
}

// "SRB" gives Serbian in Latin script; no code here selects the Cyrillic one.
bool lang_from_option(std::string_view code, XLang& lang) {
    if (code == "CRO") lang = XLang::croatian;
    else if (code == "ENG") lang = XLang::english;
    else if (code == "SRB") lang = XLang::serbian;
    else if (code == "SLO") lang = XLang::slovene;
    else if (code == "BOS") lang = XLang::bosnian;
    else return false;
    return true;
}

std::string date_text(int year, int month, int day) {
    const Words& w = words();
    // A month outside 1..12 gives the first name instead of reading past the array: 12 takes
    // months[11], 13 takes months[0]. Day and year are written as they come.
    const char* name = w.months[(month >= 1 && month <= 12 ? month : 1) - 1];
    if (w.day_first) return std::to_string(day) + ". " + name + " " + std::to_string(year) + ".";
    return std::string(name) + " " + std::to_string(day) + ", " + std::to_string(year);
}

void settle_language() {
    if (!xlang_declared && !xlang_forced) xlang = XLang::english;
}

void reset_xlang() {
    xlang = XLang::croatian;
    xlang_declared = false;
    xlang_forced = false;
}

void declare_language(const std::string& name) {
    XLang lang;
    if (!lang_from_name(name, lang)) return;
    // Set even when a forced language keeps xlang unchanged. An unknown name returns before this,
    // so a document naming only unknown languages still settles to English. Of several known
    // names, the last wins.
    xlang_declared = true;
    if (xlang_forced) return;
    xlang = lang;
}
