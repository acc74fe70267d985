#include "inline/chars.h"

#include "inline/rows.h"
#include "math/symbols.h"

namespace {

int circ_row(Scan& s, const Row&) {
    s.repl.assign(Special_S(176));
    return 5;
}

int break_row(Scan& s, const Row&) {
    s.repl.assign(eqfl_int ? "\\par " : "\\par \\par ");
    return 2;
}

// Tried in this order; the tie "~" is tested by the engine before the brace count.
const Row char_rows[] = {
    {"\\~", 2, "~"},
    {"\\v c", 4, "\\'e8"},
    {"\\v C", 4, "\\'c8"},
    {"\\v s", 4, "\\'9a"},
    {"\\v S", 4, "\\'8a"},
    {"\\v z", 4, "\\'9e"},
    {"\\v Z", 4, "\\'8e"},
    {"\\' c", 4, "\\'e6"},
    {"\\' C", 4, "\\'c6"},
    {"\\dj ", 4, "\\'f0"},
    {"\\Dj ", 4, "\\'d0"},
    {"\\v{c}", 5, "\\'e8"},
    {"\\v{C}", 5, "\\'c8"},
    {"\\v{s}", 5, "\\'9a"},
    {"\\v{S}", 5, "\\'8a"},
    {"\\v{z}", 5, "\\'9e"},
    {"\\v{Z}", 5, "\\'8e"},
    {"\\'{c}", 5, "\\'e6"},
    {"\\'{C}", 5, "\\'c6"},
    {"\\%", 2, "%"},
    {"--", 2, "-"},
    {"\\circ", 5, "", circ_row},
    {"\\\\", 2, "", break_row},
};
const RowTable char_table(char_rows);

}  // namespace

int char_handlers(Scan& s) {
    char c = s.cur();
    if (!plain_scan_fl && c != '\\' && c != '-') return 0;
    return char_table.match(s);
}
