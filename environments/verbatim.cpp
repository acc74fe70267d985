#include "environments/verbatim.h"

#include "driver/fonts.h"
#include "driver/options.h"
#include "driver/output.h"
#include "driver/passes.h"
#include "environments/figure.h"

void VerbatimProcess(std::string& line) {
    if (line.find_first_of("\\{}") == std::string::npos) return;
    static std::string escaped;
    escaped.clear();
    for (char c : line) {
        if (c == '\\' || c == '{' || c == '}') escaped += '\\';
        escaped += c;
    }
    line.swap(escaped);
}

void verbatim_environment() {
    out_line({"\\par {\\f21\\fs", Cursiz_S, lang_S, " "});
    bool have = read_inner_line();
    while (have && line_S.compare(0, 14, "\\end{verbatim}") != 0) {
        VerbatimProcess(line_S);
        out_line({line_S, "\\par"});
        have = read_inner_line();
    }
    out_line("}");
}
