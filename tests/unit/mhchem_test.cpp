#include <gtest/gtest.h>

#include "extended/packages/mhchem.h"

namespace {

// mhchem's formulas as the LaTeX the translator sets.
TEST(Mhchem, CountsChargesArrowsAndDots) {
    struct Case {
        const char* src;
        const char* want;
    };
    const Case cases[] = {
        {"H2O", "H\\textsubscript{2}O"},
        {"2H2O", "2H\\textsubscript{2}O"},                                   // a leading count as it is
        {"Ca(OH)2", "Ca(OH)\\textsubscript{2}"},
        {"SO4^2-", "SO\\textsubscript{4}\\textsuperscript{2−}"},
        {"Fe^{3+}", "Fe\\textsuperscript{3+}"},
        {"Na+ + Cl-", "Na\\textsuperscript{+} + Cl\\textsuperscript{−}"},
        {"A <=> B", "A ⇌ B"},
        {"CO2 ->[heat] C + O2", "CO\\textsubscript{2} → C + O\\textsubscript{2}"},
        {"CuSO4.5H2O", "CuSO\\textsubscript{4}·5H\\textsubscript{2}O"},
        {"CO2 ^", "CO\\textsubscript{2} ↑"},
        {"AgCl v", "AgCl ↓"},
        {"^{14}_{6}C", "\\textsuperscript{14}\\textsubscript{6}C"},
        {"$x$ H2", "$x$ H\\textsubscript{2}"},
        {"\\alpha-H2", "\\alpha-H\\textsubscript{2}"},
        {"CH3-CH3", "CH\\textsubscript{3}-CH\\textsubscript{3}"},             // a bond stays a hyphen
        {"{text}2", "{text}\\textsubscript{2}"},
        {"^", "↑"},
        {"H2_", "H\\textsubscript{2}\\textsubscript{}"},                      // a script at the end: empty
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, chemistry_latex(c.src)) << c.src;
}

}  // namespace
