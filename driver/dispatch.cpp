/*
 * Sorts the current body line by its opening characters and sends it to a heading, an environment,
 * the table code or plain translation. The first test that fits decides, unless it only changes
 * table state and lets the line go on.
 */
#include "driver/dispatch.h"

#include "driver/headings.h"
#include "environments/registry.h"
#include "environments/table.h"
#include "inline/engine.h"
#include "input/lines.h"
#include "output/output.h"
#include "state/options.h"

namespace {

bool begins(const std::string& line, std::string_view prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void translate_and_write(std::string& line) { out_line(slovix_view(line)); }

void dispatch_line() {
    std::string& line = line_S;
    // An empty line is no problem here: line[0] then reads the terminating zero.
    if (line[0] == '%') return;
    if (line == "\\ ") {
        out_line("\\par ");
        return;
    }
    if (line == "\\\\ ") {
        out_line("\\par \\par");
        return;
    }
    if (line[0] != '\\') {
        translate_and_write(line);
        return;
    }
    if (begins(line, "\\chapter")) return heading(Heading::chapter, line);
    if (begins(line, "\\section")) return heading(Heading::section, line);
    if (begins(line, "\\subsection")) return heading(Heading::subsection, line);
    if (begins(line, "\\subsubsection")) return heading(Heading::subsubsection, line);
    // A false result, as for a table, lets the \begin line run on through the tests below.
    if (begins(line, "\\begin") && environment_dispatch(line)) return;
    if (begins(line, "\\end{table}")) table_close();
    if (stblfl_int || !Tablefl_int) {
        translate_and_write(line);
        return;
    }
    if (begins(line, "\\label")) table_label(line);
    if (begins(line, "\\caption")) {
        table_caption(line);
        return;
    }
    translate_and_write(line);
}
