/*
 * Sets the RTF font strings a pass starts with; the later ones are joined from the earlier ones
 * and lang_S, which must be set before.
 */
#include "output/fonts.h"

#include "state/options.h"

FixedStr Tim_S;
FixedStr TimB_S;
FixedStr Sym_S;
FixedStr Cursiz_S;
FixedStr Curfnf_S;
FixedStr Curfnt_S;
FixedStr Symfnt_S;

void set_pass_fonts() {
    copy_fixed(Tim_S, "\\f53\\fs");
    copy_fixed(TimB_S, "\\b\\f53\\fs");
    copy_fixed(Sym_S, "\\f1\\fs");
    copy_fixed(Cursiz_S, "24");
    copy_fixed(Curfnf_S, Tim_S);
    format_fixed(Curfnt_S, "%s%s%s", Tim_S, Cursiz_S, lang_S);
    format_fixed(Symfnt_S, "%s%s%s%s", "{", Sym_S, "24", lang_S);
}
