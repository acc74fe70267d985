#include "extended/engine/setup_commands.h"

#include <string>
#include <unordered_map>

namespace {

struct SetupRow {
    std::string_view name;   // without the backslash
    int args;                // brace arguments, a star and [..] around them taken too
};

// The commands that set a document up: LaTeX prints nothing of their
// arguments. By kind; a name stands once in the whole table.
const SetupRow setup_rows[] = {
    // page geometry and layout
    {"savegeometry", 1}, {"loadgeometry", 1},
    {"KOMAoptions", 1}, {"recalctypearea", 0}, {"typearea", 1}, {"areaset", 2},
    {"setsecnumdepth", 1}, {"settocdepth", 1}, {"setlrmarginsandblock", 3}, {"setulmarginsandblock", 3},
    {"checkandfixthelayout", 0}, {"settrimmedsize", 3}, {"setstocksize", 2},
    // colours
    {"pagecolor", 1}, {"nopagecolor", 0}, {"definecolorset", 4},
    {"definecolors", 1}, {"selectcolormodel", 1}, {"arrayrulecolor", 1}, 
    {"doublerulesepcolor", 1},
    // counters and their numbering
    {"counterwithout", 2}, {"counterwithin", 2}, {"setsecnumformat", 1},
    // listings and minted
    {"lstdefinelanguage", 2}, {"lstdefinestyle", 2}, {"lstloadlanguages", 1}, {"lstalias", 2},
    {"usemintedstyle", 1}, {"newminted", 2}, {"newmintinline", 2}, {"newmintedfile", 2},
    // links and cross-references
    {"bookmarksetup", 1}, {"pdfstringdefDisableCommands", 1}, {"crefname", 3}, {"Crefname", 3},
    {"crefformat", 2}, {"Crefformat", 2}, {"creflabelformat", 2}, {"crefrangeformat", 2},
    {"crefmultiformat", 4}, {"crefalias", 2},
    // captions, titles, floats and lists
    {"DeclareCaptionFormat", 2}, {"DeclareCaptionLabelFormat", 2}, {"DeclareCaptionLabelSeparator", 2},
    {"DeclareCaptionFont", 2}, {"DeclareCaptionStyle", 2}, {"DeclareCaptionJustification", 2},
    {"floatstyle", 1}, {"newfloat", 3}, {"floatplacement", 2}, {"titlelabel", 1},
    {"titlecontents", 5}, {"dottedcontents", 4}, {"setlist", 1}, {"setitemize", 1}, {"setenumerate", 1},
    {"setdescription", 1}, {"newlist", 3}, {"setlistdepth", 1}, {"renewlist", 3},
    {"setkomafont", 2}, {"addtokomafont", 2}, {"setcapindent", 1}, {"setcapwidth", 1},
    {"newtheoremstyle", 9}, {"declaretheoremstyle", 1}, {"setheadfoot", 2}, {"setmarginnotes", 3},
    // column types
    {"newcolumntype", 2},
    // pictures, TikZ, pgf and units
    {"tcbset", 1}, {"tcbuselibrary", 1}, {"usepgfplotslibrary", 1}, {"usepgflibrary", 1},
    {"pgfkeys", 1}, {"DeclareSIPrefix", 3}, {"DeclareGraphicsExtensions", 1},
    {"DeclareGraphicsRule", 4},
    // fonts
    {"microtypesetup", 1}, {"DisableLigatures", 1}, {"setCJKmainfont", 1}, {"setmathfont", 1},
    {"defaultfontfeatures", 1}, {"renewfontfamily", 2}, {"babelfont", 2}, {"setromanfont", 1},
    // headers, footers and page styles
    {"fancypagestyle", 2}, {"newpagestyle", 2}, {"renewpagestyle", 2}, {"setheadrule", 1},
    {"setfootrule", 1}, {"ihead", 1}, {"ohead", 1}, {"ifoot", 1}, {"ofoot", 1}, {"cohead", 1},
    {"cofoot", 1}, {"automark", 1}, {"clearpairofpagestyles", 0},
    // bibliography styles
    {"citestyle", 1}, {"DeclareFieldFormat", 2},
    {"DeclareNameAlias", 2}, {"ExecuteBibliographyOptions", 1}, {"defbibheading", 2},
    {"DeclareBibliographyCategory", 1}, {"addtocategory", 2},
};

}  // namespace

int setup_command_args(std::string_view name) {
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        for (const SetupRow& row : setup_rows) m.emplace(row.name, row.args);
        return m;
    }();
    const auto at = index.find(name);
    return at == index.end() ? -1 : at->second;
}

std::size_t setup_command_count() { return std::size(setup_rows); }

std::string_view setup_command_at(std::size_t i) {
    return setup_rows[i < setup_command_count() ? i : 0].name;
}
