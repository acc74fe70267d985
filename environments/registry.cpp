/*
 * Picks the handler for a \begin line by its argument. True means the handler has read the inner
 * lines itself; false sends the \begin line back to the dispatcher for translation.
 */
#include "environments/registry.h"

#include <cstdio>
#include <cstring>

#include "environments/equation.h"
#include "environments/figure.h"
#include "environments/table.h"
#include "environments/verbatim.h"
#include "runtime/tokens.h"
#include "state/numbering.h"

bool environment_dispatch(std::string& line) {
    n_int = 0;
    argument(line, arg_S, n_int, star_int);
    if (n_int == 0) {
        std::fprintf(stdout, "%s\n", "LATEX ERROR: missing argument to \\begin... in line:");
        std::fprintf(stdout, "%s\n", line.c_str());
    }
    if (std::strcmp(arg_S, "figure") == 0) {
        figure_environment(star_int);
        return true;
    }
    // A table only opens its state here: its inner lines come through dispatch_line one by one, so
    // that a tabular or caption inside is handled there.
    if (std::strcmp(arg_S, "table") == 0) {
        table_open(star_int);
        return false;
    }
    if (std::strcmp(arg_S, "tabular") == 0) {
        tabular_environment();
        return true;
    }
    if (std::strcmp(arg_S, "equation") == 0 || std::strcmp(arg_S, "eqnarray") == 0) {
        equation_environment(std::strcmp(arg_S, "eqnarray") == 0);
        return true;
    }
    if (std::strcmp(arg_S, "verbatim") == 0) {
        verbatim_environment();
        return true;
    }
    return false;
}

