#include "environments/verbatim.h"

#include "driver/fonts.h"
#include "driver/options.h"
#include "driver/output.h"
#include "driver/passes.h"
#include "environments/figure.h"

void VerbatimProcess(std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\' || c == '{' || c == '}') {
            line.insert(i, 1, '\\');
            ++i;
        }
    }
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
