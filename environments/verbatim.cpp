/*
 * Writes a verbatim block as one RTF group, each line escaped and ended with \par, until the
 * closing line or a failed read.
 */
#include "environments/verbatim.h"

#include <cstring>

#include "environments/figure.h"
#include "input/lines.h"
#include "output/fonts.h"
#include "output/output.h"
#include "state/options.h"

void VerbatimProcess(std::string& line) {
    static constexpr const char* kSpecial = "\\{}";
    const char* p = line.c_str();
    std::size_t i = std::strcspn(p, kSpecial);
    if (i == line.size()) return;
    static std::string escaped;
    escaped.assign(p, i);
    while (i < line.size()) {
        // "a{b}" becomes "a\{b\}".
        escaped += '\\';
        escaped += p[i++];
        const std::size_t plain = std::strcspn(p + i, kSpecial);
        escaped.append(p + i, plain);
        i += plain;
    }
    // Swapping leaves the old buffer in the static string for reuse.
    line.swap(escaped);
}

void verbatim_environment() {
    out_line({"\\par {\\f21\\fs", Cursiz_S, lang_S, " "});
    bool have = read_inner_line();
    // Tested before escaping, which would turn the marker into "\\end\{verbatim\}" and hide it.
    while (have && line_S.compare(0, 14, "\\end{verbatim}") != 0) {
        VerbatimProcess(line_S);
        out_line({line_S, "\\par"});
        have = read_inner_line();
    }
    out_line("}");
}
