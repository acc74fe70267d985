/*
 * Turns a sectioning line into a bold heading. The title is cut out and translated first, then the
 * level's counter is raised and the number is built from the shared counters, and last the RTF is
 * written. A starred heading raises no counter and shows no number.
 */
#include "driver/headings.h"

#include "inline/engine.h"
#include "output/fonts.h"
#include "output/output.h"
#include "runtime/strings.h"
#include "runtime/tokens.h"
#include "state/numbering.h"
#include "state/options.h"

FixedStr prt_S;
FixedStr chapn_S;

namespace {

// A counter's decimal digits.
const char* digits(int n) { return MID_S(STR_S(n), 2, 1025); }

}  // namespace

void heading(Heading level, const std::string& line) {
    if (level == Heading::chapter) reset_item_counters();
    n_int = 0;
    argument(line, prt_S, n_int, star_int);
    slovix(prt_S);
    FixedStr num;
    num[0] = '\0';
    copy_fixed(chapn_S, chapter_prefix());
    if (!star_int) {
        switch (level) {
            case Heading::chapter:
                ++Chap_int;
                copy_fixed(num, digits(Chap_int));
                break;
            case Heading::section:
                ++Sect_int;
                // With the prefix "2." and Sect_int 3 this gives "2.3"; a subsection counter of 1
                // makes it "2.3.1" below.
                join_fixed(num, {chapn_S, digits(Sect_int)});
                break;
            case Heading::subsection:
                ++SubSect_int;
                join_fixed(num, {chapn_S, digits(Sect_int), ".", digits(SubSect_int)});
                break;
            case Heading::subsubsection:
                ++SubSubSect_int;
                join_fixed(num, {chapn_S, digits(Sect_int), ".", digits(SubSect_int), ".",
                                  digits(SubSubSect_int)});
                break;
        }
    }
    copy_fixed(Num_S, num);
    if (level == Heading::chapter) {
        // start_pass clears the flag, so the first chapter of a pass starts without a page break.
        if (newpfl_int == 1) out_line("\\par \\page");
        newpfl_int = 1;
        out_line("\\par \\par \\par \\par \\par \\par \\par \\par");
        // The group opened here is closed after the title in the next call, so both lines share
        // font and size.
        out_line({"{", TimB_S, "48", lang_S, " ", Chap_S, " ", Num_S});
        out_line({"\\par \\par ", prt_S, "}"});
        out_line("\\par \\par \\par \\par");
        return;
    }
    const char* size = level == Heading::section ? "34" : "28";
    out_line("\\par \\par");
    out_line({"{", TimB_S, size, lang_S, " ", Num_S, "  ", prt_S, "}"});
    out_line("\\par");
}
