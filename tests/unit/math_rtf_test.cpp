/*
 * Checks the formula writer, which gives a formula twice in one piece of RTF: as an equation in
 * \mmath groups and as plain text in \mmathPict groups. split_formula parts the two, inner() and
 * omml() take off the outer wrapper so that tables can pair LaTeX with the bare result, and
 * display() does the like for whole paragraphs with numbers and labels. Broken and very deep input
 * is checked for form alone: balanced groups, ASCII, no stray paragraph marks. The sign font is
 * global state, so the test that sets it has to reset it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/math/math_fonts.h"
#include "extended/math/math_rtf.h"
#include "tests/rtfcheck/rtf_check.h"

namespace {

// The end of the group that opens at rtf[open] ("{"), escapes passed over.
std::size_t group_end(const std::string& rtf, std::size_t open) {
    // The brace at open takes the depth to 1, and the matching one brings it back to 0. The result
    // is the index after that brace, or the size of the text when the group never closes, so a
    // caller's loop still ends.
    int depth = 0;
    for (std::size_t i = open; i < rtf.size(); ++i) {
        // A backslash takes the next character along, so \{ and \} do not count: for "{\}}" the
        // result is 4, not 3.
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++depth;
        else if (rtf[i] == '}' && --depth == 0) return i + 1;
    }
    return rtf.size();
}

// A formula's parts: its equation (the \mmath groups' insides, one after
// another) and its text (rtf with each \mmath group gone and each
// \mmathPict group replaced by what it holds).
struct Parts {
    std::string omml, text;
};
// One pass in which each branch moves i forward, past a whole group or by one character. What a
// \mmathPict group holds is copied in one piece and not searched again.
Parts split_formula(const std::string& rtf) {
    static const std::string math = "{\\*\\mmath", pict = "{\\mmathPict ";
    Parts p;
    for (std::size_t i = 0; i < rtf.size();) {
        if (rtf.compare(i, math.size(), math) == 0) {
            const std::size_t end = group_end(rtf, i);
            // Blanks after the control word only end it and are no part of the equation.
            std::size_t inner_at = i + math.size();
            while (inner_at < end && rtf[inner_at] == ' ') ++inner_at;
            // end lies after the closing brace, so one less leaves that brace out.
            p.omml += rtf.substr(inner_at, end - 1 - inner_at);
            i = end;
        } else if (rtf.compare(i, pict.size(), pict) == 0) {
            const std::size_t end = group_end(rtf, i);
            p.text += rtf.substr(i + pict.size(), end - 1 - i - pict.size());
            i = end;
        } else {
            p.text += rtf[i++];
        }
    }
    return p;
}

// The formula's text RTF without the group every formula is wrapped in.
std::string inner(const std::string& src, const MathHooks& hooks = {}) {
    const std::string rtf = split_formula(math_inline_rtf(src, hooks).rtf).text;
    // Switching italics and bold off at the start makes a formula look the same in italic or bold
    // surroundings.
    const std::string open = "{\\i0\\b0 ";
    // A wrong wrapper comes back as a marked string, so the caller's comparison fails and prints
    // the formula with it. The prefix is tested first, which keeps back() from being called on an
    // empty string.
    if (rtf.compare(0, open.size(), open) != 0 || rtf.back() != '}') return "NOT WRAPPED: " + rtf;
    return rtf.substr(open.size(), rtf.size() - open.size() - 1);
}

// Serves both tables of text results and tables of equations; rtf is the result with its outer
// wrapper already taken off.
struct MathCase {
    const char* latex;
    const char* rtf;
};

// All failures come from this one line, so the message has to name the formula.
void expect_cases(const std::vector<MathCase>& cases) {
    for (const MathCase& c : cases) EXPECT_EQ(c.rtf, inner(c.latex)) << "formula [" << c.latex << "]";
}

// On one line the slash binds only its neighbours, so a sum on either side, a product below it or
// a fraction inside a fraction needs parentheses: 1/2x would read as half of x, while 2x/3 reads
// right. Within a fraction's parts a plus has no spaces; outside it has a no-break space before
// and a plain blank after, so a line can break only after the sign. A fraction alone in a
// superscript has no factor beside it and stays bare.
TEST(MathRtf, FractionsTakeParenthesesWhereTheSlashWouldMisread) {
    expect_cases({
        {"\\frac{a+b}{c}", "({\\i a}+{\\i b})/{\\i c}"},
        {"\\frac{1}{2}", "1/2"},
        {"\\frac{12}{345}", "12/345"},                 // a number is one item
        {"\\frac{3.5}{2}", "3.5/2"},
        {"\\frac{a}{b+c}", "{\\i a}/({\\i b}+{\\i c})"},
        {"\\frac{1}{2x}", "1/(2{\\i x})"},             // juxtaposed below the bar
        {"\\frac{2x}{3}", "2{\\i x}/3"},               // juxtaposed above it reads right
        {"\\frac{x^2}{2}", "{\\i x}{\\super 2}/2"},
        {"\\frac{\\frac{a}{b}}{c}", "({\\i a}/{\\i b})/{\\i c}"},
        {"\\frac{a}{\\frac{b}{c}}", "{\\i a}/({\\i b}/{\\i c})"},
        {"\\frac{(a+b)}{2}", "({\\i a}+{\\i b})/2"},   // its own parentheses suffice
        {"\\frac{-1}{2}", "\\u8722-1/2"},
        {"\\frac{a}{-b}", "{\\i a}/(\\u8722-{\\i b})"},
        {"\\frac{\\sin x}{x}", "(sin {\\i x})/{\\i x}"},
        {"\\frac12", "1/2"},                           // one-character arguments
        {"\\frac12x", "(1/2){\\i x}"},                 // a factor after a fraction
        {"x\\frac{1}{2}", "{\\i x}(1/2)"},             // and before it
        {"\\frac{a}{b}^2", "({\\i a}/{\\i b}){\\super 2}"},
        {"\\left(\\frac{a}{b}\\right)^2", "({\\i a}/{\\i b}){\\super 2}"},
        {"\\frac{a}{b}+1", "{\\i a}/{\\i b}\\'a0+ 1"},
        {"x^{\\frac{1}{2}}", "{\\i x}{\\super 1/2}"},
        {"\\dfrac{\\partial f}{\\partial x}", "\\u8706d{\\i f}/(\\u8706d{\\i x})"},
        {"-\\frac{1}{2}", "\\u8722-1/2"},                  // a unary sign is no factor
        {"(-\\frac{\\sqrt{3}}{2})", "(\\u8722-{\\uc4\\u8730 sqrt}3/2)"},
        {"{a+b \\over c}", "({\\i a}+{\\i b})/{\\i c}"},       // the plain TeX forms
        {"x^{1\\over 2}", "{\\i x}{\\super 1/2}"},
        {"{{a\\over b}\\over c}", "({\\i a}/{\\i b})/{\\i c}"},
        {"{n \\choose k}", "C({\\i n}, {\\i k})"},
        {"a \\over b+c", "{\\i a}/({\\i b}+{\\i c})"},                // the whole formula
        {"{\\overline{x} \\over 2}", "{\\i x{\\uc0\\u773 }}/2"},   // \\overline is no \\over
    });
}

TEST(MathRtf, RootsBracketAnythingButOneItem) {
    expect_cases({
        {"\\sqrt{x}", "{\\uc4\\u8730 sqrt}{\\i x}"},
        {"\\sqrt{2}", "{\\uc4\\u8730 sqrt}2"},
        {"\\sqrt{x+1}", "{\\uc4\\u8730 sqrt}({\\i x}\\'a0+ 1)"},
        {"\\sqrt{x^2}", "{\\uc4\\u8730 sqrt}({\\i x}{\\super 2})"},
        {"\\sqrt{ab}", "{\\uc4\\u8730 sqrt}({\\i ab})"},
        {"\\sqrt[n]{x}", "{\\super {\\i n}}{\\uc4\\u8730 sqrt}{\\i x}"},
        {"\\sqrt[3]{8}", "{\\uc5\\u8731 3sqrt}8"},
        {"\\sqrt{\\frac{a}{b}}", "{\\uc4\\u8730 sqrt}({\\i a}/{\\i b})"},
    });
}

// Sub- and superscript follow their base as two groups, the lower one first, and a script in a
// script nests. A blank parts the limits from the operand. Inside a script the relation signs lose
// their spaces, as in i=1. An empty base writes nothing, so {}^{14}C begins with its superscript.
TEST(MathRtf, ScriptsAndLimitsOfLargeOperators) {
    expect_cases({
        {"\\sum_{i=1}^n x_i", "{\\uc3\\u8721 Sum}{\\sub {\\i i}=1}{\\super {\\i n}} {\\i x}{\\sub {\\i i}}"},
        {"\\prod\\limits_{k} a_k", "{\\uc4\\u8719 Prod}{\\sub {\\i k}} {\\i a}{\\sub {\\i k}}"},
        {"\\int_0^1 f(x)\\,dx",
         "{\\uc3\\u8747 Int}{\\sub 0}{\\super 1} {\\i f}({\\i x})\\u8201  {\\i dx}"},
        {"\\oint_C", "{\\uc3\\u8750 Int}{\\sub {\\i C}}"},
        {"\\bigcup_{n} A_n", "\\u8899U{\\sub {\\i n}} {\\i A}{\\sub {\\i n}}"},
        {"\\lim_{x\\to 0}", "lim{\\sub {\\i x}{\\uc2\\u8594 ->}0}"},
        {"\\max_{i} x_i", "max{\\sub {\\i i}} {\\i x}{\\sub {\\i i}}"},
        {"x^{y^{z}}", "{\\i x}{\\super {\\i y}{\\super {\\i z}}}"},
        {"x_i^2", "{\\i x}{\\sub {\\i i}}{\\super 2}"},
        {"{}^{14}C", "{\\super 14}{\\i C}"},
        {"e^{-x}", "{\\i e}{\\super \\u8722-{\\i x}}"},
        {"f'(x)", "{\\i f}\\u8242'({\\i x})"},
    });
}

// Whether a sign is binary depends on what stands before it: "-x" and "(-x)" have no left operand
// and get no spaces, "a-b" has one. Neighbouring italic letters share one group, so a change to
// how runs are joined shows in many of these cases. A function name is parted from its operand by
// a blank, but not from an opening parenthesis. A comma as separator gets a blank after it; one in
// braces, as in 1{,}5, does not.
TEST(MathRtf, LettersSignsAndFunctionNames) {
    expect_cases({
        {"\\alpha+\\Omega", "{\\i {\\uc5\\u945 alpha}}\\'a0+ {\\uc5\\u937 Omega}"},
        {"\\varepsilon\\varphi\\vartheta",
         "{\\i {\\uc7\\u949 epsilon}{\\uc3\\u966 phi}{\\uc5\\u977 theta}}"},
        {"\\varGamma", "{\\i {\\uc5\\u915 Gamma}}"},
        {"a+b=c", "{\\i a}\\'a0+ {\\i b}\\'a0= {\\i c}"},
        {"-x", "\\u8722-{\\i x}"},                    // unary: no spaces
        {"a-b", "{\\i a}\\'a0\\u8722- {\\i b}"},
        {"(-x)", "(\\u8722-{\\i x})"},
        {"x := 1", "{\\i x}\\'a0:= 1"},
        {"a \\le b \\ne c", "{\\i a}\\'a0{\\uc2\\u8804 <=} {\\i b}\\'a0{\\uc2\\u8800 /=} {\\i c}"},
        {"\\pm\\infty", "\\'b1{\\uc2\\u8734 oo}"},
        {"a \\cdot b \\times c", "{\\i a}\\'a0\\'b7 {\\i b}\\'a0\\'d7 {\\i c}"},
        {"\\sin x", "sin {\\i x}"},
        {"\\sin(x)", "sin({\\i x})"},
        {"2\\sin x \\cos y", "2 sin {\\i x} cos {\\i y}"},
        {"\\tg x + \\arctg y", "tg {\\i x}\\'a0+ arctg {\\i y}"},
        {"\\log_2 n", "log{\\sub 2} {\\i n}"},
        {"\\operatorname{tr} A", "tr {\\i A}"},
        {"\\operatorname*{arg\\,max}_x", "arg\\u8201  max{\\sub {\\i x}}"},
        {"f(x, y)", "{\\i f}({\\i x}, {\\i y})"},
        {"1{,}5", "1,5"},
        {"a\xe2\x89\xa4" "b\xe2\x88\x91", "{\\i a}\\'a0{\\uc2\\u8804 <=} {\\i b} {\\uc3\\u8721 Sum}"},  // signs typed as such
        {"\xe8 + \xc5\xbe", "{\\i \\'e8}\\'a0+ {\\i \\'9e}"},   // a byte that is no UTF-8 stays that byte                                // a comma in braces is no separator
        {"\\sum_{\\substack{i<n\\\\ j>0}}", "{\\uc3\\u8721 Sum}{\\sub {\\i i}<{\\i n},{\\i j}>0}"},
        {"\\ldots\\cdots", "\\'85{\\uc3\\u8943 ...}"},
        {"x \\in A \\subseteq B", "{\\i x}\\'a0{\\uc2\\u8712 in} {\\i A}\\'a0{\\uc2\\u8838 (=} {\\i B}"},
        {"p \\Rightarrow q", "{\\i p}\\'a0{\\uc2\\u8658 =>} {\\i q}"},
        {"\\{x\\}", "\\{{\\i x}\\}"},
        {"a\\quad b\\qquad c", "{\\i a}\\u8195  {\\i b}\\u8195  \\u8195  {\\i c}"},
        {"a\\!b~c", "{\\i ab}\\'a0{\\i c}"},
    });
}

TEST(MathRtf, AlphabetsAndAccents) {
    expect_cases({
        {"\\mathbb{R}^n", "\\u8477R{\\super {\\i n}}"},
        {"\\mathbb{A}", "{\\uc0\\u-10187\\uc1\\u-8904 A}"},   // U+1D538, a surrogate pair
        {"\\mathcal{L}\\mathcal{A}", "\\u8466L{\\uc0\\u-10187\\uc1\\u-9060 A}"},
        {"\\mathfrak{g}", "{\\uc0\\u-10187\\uc1\\u-8924 g}"},
        {"\\mathbf{v}+\\mathbf{1}", "{\\b v}\\'a0+ {\\b 1}"},
        {"\\mathrm{d}x", "d{\\i x}"},
        {"\\mathit{diff}", "{\\i diff}"},
        {"\\boldsymbol{\\alpha}", "{\\b\\i {\\uc5\\u945 alpha}}"},
        {"\\mathsf{T}\\mathtt{x}", "Tx"},
        {"{\\rm e}^x", "e{\\super {\\i x}}"},
        {"\\hat{x}", "{\\i x{\\uc0\\u770 }}"},
        {"\\bar x\\tilde y", "{\\i x{\\uc0\\u772 }y{\\uc0\\u771 }}"},
        {"\\vec{v}", "{\\i v{\\uc0\\u8407 }}"},
        {"\\dot{x}\\ddot{x}", "{\\i x{\\uc0\\u775 }x{\\uc0\\u776 }}"},
        {"\\overline{AB}", "{\\i A{\\uc0\\u773 }B{\\uc0\\u773 }}"},
        {"\\widehat{xy}", "{\\i x{\\uc0\\u770 }y{\\uc0\\u770 }}"},
        {"\\widetilde{A}", "{\\i A{\\uc0\\u771 }}"},
        {"\\hat{\\bar{x}}", "{\\i x{\\uc0\\u770 }{\\uc0\\u772 }}"},
        {"\\hat{x}y", "{\\i x{\\uc0\\u770 }y}"},                   // the accent ends with its argument
        {"\\not\\in", "{\\uc3\\u8713 !in}"},
        {"\\not\\equiv", "{\\uc3\\u8802 !==}"},
        {"\\not\\approx", "{\\uc3\\u8777 !~=}"},
        {"\\not\\perp", "{\\uc3\\u8869 _|_}{\\uc0\\u824 }"},        // no single sign: a combining slash
    });
}

// The braces after an unknown name are read as ordinary groups, so both arguments of \DeclareThing
// come out and join in one italic run. Known commands whose argument is no formula text differ:
// the colour name, the label's key and the phantom's content must not show up in the text.
TEST(MathRtf, UnknownCommandsLoseTheirNameAndKeepTheirArguments) {
    expect_cases({
        {"\\foo{x}", "{\\i x}"},
        {"\\foo x", "{\\i x}"},
        {"a\\foo b", "{\\i ab}"},
        {"\\DeclareThing{a}{b}", "{\\i ab}"},
        {"\\displaystyle x", "{\\i x}"},
        {"\\big( x \\Big]", "({\\i x}]"},
        {"\\color{red} x", "{\\i x}"},
        {"\\textcolor{red}{x}", "{\\i x}"},
        {"\\phantom{xx}y", "{\\i y}"},
        {"\\label{k}x", "{\\i x}"},
    });
}

// A table on one line has a comma between cells and a semicolon between rows, and a row break at
// the very end adds no row. In aligned rows the "&" marks a point and no cell, so no comma is
// written for it. The period after \right stands for no delimiter, and cases has an opening brace
// only. Matter set over a sign turns into a superscript.
TEST(MathRtf, DelimitersAndEnvironmentsInsideAFormula) {
    expect_cases({
        {"\\left( x \\right)", "({\\i x})"},
        {"\\left\\{ x \\right.", "\\{{\\i x}"},
        {"\\left\\langle x \\right\\rangle", "\\u10216<{\\i x}\\u10217>"},
        {"\\left| x \\middle| y \\right|", "|{\\i x}\\'a0| {\\i y}|"},
        {"\\lfloor x \\rfloor", "{\\uc2\\u8970 |_}{\\i x}{\\uc2\\u8971 _|}"},
        {"\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}",
         "({\\i a}, {\\i b}; {\\i c}, {\\i d})"},
        {"\\begin{bmatrix} 1 \\\\ 2 \\\\ \\end{bmatrix}", "[1; 2]"},   // no empty last row
        {"\\begin{vmatrix} a \\end{vmatrix}", "|{\\i a}|"},
        {"\\begin{cases} 1 & x>0 \\\\ 0 & \\text{else} \\end{cases}",
         "\\{1, {\\i x}\\'a0> 0; 0, {else}"},
        {"\\begin{array}{cc} a & b \\end{array}", "{\\i a}, {\\i b}"},
        {"\\begin{aligned} a &= b \\\\ &= c \\end{aligned}",
         "{\\i a}\\'a0= {\\i b}; \\'a0= {\\i c}"},
        {"\\binom{n}{k}", "C({\\i n}, {\\i k})"},
        {"\\overset{def}{=}", "={\\super {\\i def}}"},
        {"\\xrightarrow{f}", "{\\uc2\\u8594 ->}{\\super {\\i f}}"},
        {"a \\pmod{n}", "{\\i a} (mod {\\i n})"},
    });
}

// The hook is handed the source between the braces, blanks included, and its result is used only
// while in_line holds. Otherwise the result is thrown away and the source itself is written plain,
// because a paragraph mark inside a formula would break the paragraph around it.
TEST(MathRtf, TextGoesThroughTheTextHookUnlessItLeftItsLine) {
    MathHooks hooks;
    std::vector<std::string> seen;
    hooks.text = [&](std::string_view src, const ShownFont&) {
        seen.emplace_back(src);
        InlineRtf piece;
        if (src == "list" || src == "note") {   // a block or a note in the text: not a line's text
            piece.rtf = "\\pard\\qc b\\par";
            piece.in_line = false;
            return piece;
        }
        piece.rtf = "T(" + std::string(src) + ")";
        return piece;
    };
    // the blanks at the edges are written apart, since a translation drops them
    EXPECT_EQ("{\\i x}{{ }T( if ){ }}", inner("x\\text{ if }", hooks));
    // The hook is called for a lone blank too, yet its "T( )" is not used: just the blank is
    // written.
    EXPECT_EQ("{{ }}", inner("\\mbox{ }", hooks));
    EXPECT_EQ("{\\b T(y)}", inner("\\textbf{y}", hooks));
    EXPECT_EQ("{list}{note}", inner("\\text{list}\\text{note}", hooks));  // written plain
    EXPECT_EQ("{T(\\partial)}", inner("\\text{\\partial}", hooks));
    // One entry for each text, in source order, also where the result was dropped: the hook must
    // not run twice for one text.
    EXPECT_EQ((std::vector<std::string>{" if ", " ", "y", "list", "note", "\\partial"}), seen);
    // Without a hook \emph loses its name and keeps its argument, the UTF-8 letter becomes a byte
    // escape and the tie a no-break space.
    EXPECT_EQ("{f\\'fcr x\\'a0}", inner("\\text{f\xc3\xbcr \\emph{x}~}"));  // no hook: plain
}

// A formula that calls no hook may go unwritten where its output is not read.
TEST(MathRtf, WhichInlineFormulasCallTheirHooks) {
    // A wrong false is the harmful answer, since a formula left unwritten would never report its
    // \label or \tag. The matrix counts as calling although its body here holds no text command.
    struct Case {
        const char* src;
        bool calls;
    };
    const Case cases[] = {
        {"a^2 + \\frac{1}{x}", false},   {"\\alpha \\unknown{x}", false}, {"\\mathrm{d}x", false},
        {"x \\text{if}", true},           {"\\mbox{a}", true},               {"a \\label{k}", true},
        {"\\tag{1}", true},               {"\\begin{pmatrix}a\\end{pmatrix}", true},
        {"\\\\text", false},              // an escaped backslash, then letters
    };
    for (const Case& c : cases) EXPECT_EQ(c.calls, math_inline_calls_hooks(c.src)) << c.src;
}

// The call returns the entry for the font table and leaves the switch to that font in
// math_sign_font_S, which later formulas pick up. The sum, the root, the less-or-equal sign and
// infinity stay in the text font; the union, membership and double-struck R go to font 90.
TEST(MathRtf, SignsTheTextFontLacksGoInTheSignFont) {
    EXPECT_EQ("{\\f90\\fnil\\fcharset0 Cambria Math;}", use_math_sign_font(90));
    EXPECT_EQ("\\f90", math_sign_font_S);
    expect_cases({
        {"a \\cup b", "{\\i a}\\'a0{\\f90 \\u8746u} {\\i b}"},
        {"\\sum_i \\sqrt{x} \\le \\infty", "{\\uc3\\u8721 Sum}{\\sub {\\i i}} {\\uc4\\u8730 sqrt}{\\i x}\\'a0{\\uc2\\u8804 <=} {\\uc2\\u8734 oo}"},
        {"\\alpha\\ldots", "{\\i {\\uc5\\u945 alpha}}\\'85"},   // Greek and punctuation stay
        {"\\mathbb{R}x", "{\\f90 \\u8477R}{\\i x}"},
        {"\\vec{v}\\hat{x}", "{\\f90\\i v{\\uc0\\u8407 }}{\\i x{\\uc0\\u770 }}"},  // the arrow takes its base along
        {"\\mathbf{\\in}", "{\\f90 {\\uc2\\u8712 in}}"},
    });
    // The setting is global: without the reset, tests that run later in the same process would
    // find \f90 groups in their results. The check after it proves that the old form is back.
    reset_math_fonts();
    EXPECT_EQ("{\\i a}\\'a0\\u8746u {\\i b}", inner("a \\cup b"));
}

// Every inline result is one balanced ASCII group without paragraph marks.
void expect_safe_fragment(const std::string& src) {
    // No hooks are given, so the result depends on the formula alone.
    const std::string rtf = math_inline_rtf(src, {}).rtf;
    for (const RtfProblem& p : rtf_check(rtf, RtfCheckOptions{RtfScope::kGroups, false}))
        ADD_FAILURE() << "formula [" << src << "]: " << rtf_describe(rtf, p) << " in " << rtf;
    // The cast is needed where char is signed: a byte such as 0xC3 would be negative there and
    // pass as less than 0x80. The loop stops at the first bad byte, so one formula gives one
    // report.
    for (char ch : rtf)
        if (static_cast<unsigned char>(ch) >= 0x80 || ch == '\n') {
            ADD_FAILURE() << "formula [" << src << "]: not one ASCII line: " << rtf;
            break;
        }
    // This finds \pard as well, because \par is its beginning.
    EXPECT_EQ(std::string::npos, rtf.find("\\par")) << src;
    EXPECT_EQ('{', rtf.front()) << src;
}

// Unclosed groups, scripts without base or argument, environments ended in the wrong order, bytes
// that are no UTF-8 and escaped braces that close nothing. The list serves the inline and the
// display test, so a new entry runs through both.
const char* const nasty_formulas[] = {
    "a}b", "}", "}}}{{{", "{a", "\\", "x\\", "\\\\", "\\left(", "\\right)", "\\left.\\right",
    "\\frac{", "\\frac", "\\frac{a}", "\\sqrt[", "\\sqrt[3", "\\sqrt[}]{x}", "x^", "x_", "^^__", "x^^^^^^^^2_i", "a^{b^^c}_d^e",
    "\\begin{cases} a", "\\end{cases}", "\\begin{pmatrix} a & b \\\\", "\\begin{array}",
    "\\text{", "\\text{a}}", "\\mathbb{", "\\hat", "\\not", "\\not\\not\\not", "\\operatorname",
    "&&&", "\\left( a & b \\right)", "{\\left( }\\right)", "\\left(\\begin{matrix}\\right)\\end{matrix}",
    "\\overset{", "\\xrightarrow[", "\\tag{1}", "\xff\xfe\xc3", "\\\xc3\xa9", "% comment {",
    "\\mathbb{\\xi}", "\\frac{\\}}{\\{}", "\\{\\}\\\\{", "\\text{\\}", "\\pmod{",
    "\\begin{cases}\\begin{cases}\\end{cases}", "\\sqrt[\\sqrt[\\sqrt[x]]]{y}",
};

TEST(MathRtf, AnyInputGivesBalancedAsciiRtf) {
    for (const char* src : nasty_formulas) expect_safe_fragment(src);
    // Deep nesting is written flat beyond a bound instead of overflowing the stack.
    for (const char* unit : {"{", "\\frac{", "x^{", "\\sqrt{", "\\left(", "\\hat{", "\\frac", "x^",
                             "\\begin{matrix}", "\\mathbf{", "\\text{"}) {
        // 5000 openings meet 2000 closing braces. Units with a brace are thus left unclosed at the
        // end, and for units without one, such as \frac or x^, the braces are surplus.
        std::string deep;
        for (int i = 0; i < 5000; ++i) deep += unit;
        deep += "x";
        for (int i = 0; i < 2000; ++i) deep += "}";
        expect_safe_fragment(deep);
    }
}

// Displays: the paragraphs with their numbers, and the labels met.
struct Display {
    std::string rtf;     // its text, as readers without equations show it
    std::string omml;    // its equations' insides, one after another
    std::string whole;   // the RTF written
    std::string labels;  // "key=number " for each label
};

// Each call counts from 2.1 again, so the expected numbers do not depend on other displays. The
// hooks write to n and d by reference, which is sound because both outlive the call that uses
// them.
Display display(const char* env, const char* body) {
    Display d;
    int n = 0;
    MathHooks hooks;
    hooks.next_number = [&n] { return "2." + std::to_string(++n); };
    hooks.label = [&d](std::string_view key, std::string_view number) {
        d.labels += std::string(key) + "=" + std::string(number) + " ";
    };
    // The opening given here must match the one in the expected strings and in
    // expect_safe_display.
    d.whole = math_display_rtf(env, body, "\\pard\\sa120 ", hooks);
    const Parts parts = split_formula(d.whole);
    d.rtf = parts.text;
    d.omml = parts.omml;
    return d;
}

// A centre tab in the middle of the line, at half of 9070 twips, and a right tab at its end for
// the number. The last brace opens the formula's group, which the expected strings close.
constexpr const char* kCentred = "\\pard\\sa120 \\tqc\\tx4535\\tqr\\tx9070 \\tab {\\i0\\b0 ";
// The part before the alignment point ends at the right tab at 4535, and the part after it starts
// at the left tab at 4649, so the rows line up whatever their width.
constexpr const char* kAligned = "\\pard\\sa120 \\tqr\\tx4535\\tx4649\\tqr\\tx9070 \\tab {\\i0\\b0 ";

// The number comes after the formula's group is closed, so it takes the paragraph's own font. A
// label is reported with the number of its display, and with an empty one where the display has
// none.
TEST(MathDisplay, NumberedEquationHasItsNumberAtTheRightTab) {
    const Display d = display("equation", "E = mc^2 \\label{eq:e}");
    EXPECT_EQ(std::string(kCentred) + "{\\i E}\\'a0= {\\i mc}{\\super 2}}\\tab (2.1)\\par\n", d.rtf);
    EXPECT_EQ("eq:e=2.1 ", d.labels);
    const Display star = display("equation*", "x \\label{k}");
    EXPECT_EQ(std::string(kCentred) + "{\\i x}}\\par\n", star.rtf);
    EXPECT_EQ("k= ", star.labels);
    EXPECT_EQ(std::string(kCentred) + "{\\i x}}\\par\n", display("[", "x").rtf);
    EXPECT_EQ(std::string(kCentred) + "{\\i x}}\\par\n", display("$$", "x").rtf);
}

// \notag and \tag take no number from the counter: after 2.1 the fourth row gets 2.2. Only the
// first "&" of a row is the tab; the next one becomes two wide spaces and the one after that
// writes nothing. The row break at the end adds no empty row.
TEST(MathDisplay, AlignRowsAreParagraphsAlignedAtTheirPoint) {
    const Display d = display("align", "a &= b \\label{r1} \\\\ c &= d \\notag \\\\ "
                                       "e &= f \\tag{*} \\label{r3}\\\\ g & = h & i &= j\\\\");
    EXPECT_EQ(std::string(kAligned) + "{\\i a}\\tab = {\\i b}}\\tab (2.1)\\par\n" +
                  kAligned + "{\\i c}\\tab = {\\i d}}\\par\n" +
                  kAligned + "{\\i e}\\tab = {\\i f}}\\tab ({*})\\par\n" +
                  kAligned + "{\\i g}\\tab = {\\i h}\\u8195  \\u8195  {\\i i}\\'a0= {\\i j}}\\tab (2.2)\\par\n",
              d.rtf);
    EXPECT_EQ("r1=2.1 r3=* ", d.labels);
    // \intertext makes a paragraph of its own with the plain opening, and the numbering goes on
    // across it.
    EXPECT_EQ(std::string(kAligned) + "{\\i a}\\tab = 1}\\tab (2.1)\\par\n" +
                  "\\pard\\sa120 {and so}\\par\n" + kAligned + "{\\i b}\\tab = 2}\\tab (2.2)\\par\n",
              display("align", "a &= 1 \\\\ \\intertext{and so} b &= 2").rtf);
    EXPECT_EQ(std::string(kAligned) + "{\\i x}\\tab = 1}\\par\n", display("align*", "x &= 1").rtf);
}

// Between the first and the last row the others are centred. The last row ends at 8220 instead of
// 9070, which leaves 850 twips for the number after it.
TEST(MathDisplay, OneNumberDisplaysNumberTheirLastRow) {
    // multline: the first row flush left, the last flush right before its number.
    const Display m = display("multline", "a + b \\label{m} \\\\ + c \\\\ + d");
    EXPECT_EQ(std::string("\\pard\\sa120 {\\i0\\b0 {\\i a}\\'a0+ {\\i b}}\\par\n") + kCentred +
                  "+{\\i c}}\\par\n" + "\\pard\\sa120 \\tqr\\tx8220\\tqr\\tx9070 \\tab {\\i0\\b0 +{\\i d}}\\tab (2.1)\\par\n",
              m.rtf);
    // Without a number the last row may run to the full width, so its tab stands at 9070.
    EXPECT_EQ("\\pard\\sa120 {\\i0\\b0 {\\i x}}\\par\n\\pard\\sa120 \\tqr\\tx9070 \\tab {\\i0\\b0 {\\i y}}\\par\n",
              display("multline*", "x \\\\ y").rtf);
    // A single row is first and last at once and is set centred like an equation.
    EXPECT_EQ(std::string(kCentred) + "{\\i x}}\\tab (2.1)\\par\n", display("multline", "x").rtf);
    EXPECT_EQ("m=2.1 ", m.labels);
    // The split brings its own alignment into a display that has one number, so the rows use the
    // aligned tabs and the number waits for the last of them.
    const Display s = display("equation", "\\begin{split} a &= b \\\\ &= c \\end{split} \\label{s}");
    EXPECT_EQ(std::string(kAligned) + "{\\i a}\\tab = {\\i b}}\\par\n" + kAligned +
                  "\\tab = {\\i c}}\\tab (2.1)\\par\n",
              s.rtf);
    EXPECT_EQ("s=2.1 ", s.labels);
    // The starred tag is written as given, without the parentheses of \tag.
    EXPECT_EQ(std::string(kCentred) + "{\\i x}}\\tab {A}\\par\n",
              display("equation", "x \\tag*{A}").rtf);
    EXPECT_EQ(std::string(kCentred) + "{\\i x}}\\par\n", display("equation", "x \\nonumber").rtf);
    // The two marks around the sign in eqnarray act as one alignment point, so the result is that
    // of an align row.
    EXPECT_EQ(std::string(kAligned) + "{\\i x}\\tab = {\\i y}}\\tab (2.1)\\par\n" + kAligned +
                  "{\\i z}\\tab = {\\i w}}\\par\n",
              display("eqnarray", "x &=& y \\\\ z &=& w \\nonumber").rtf);
}

// The equation of an inline formula: the inside of its \moMath.
std::string omml(const std::string& src) {
    // Inline equations sit directly in \moMath, while displays wrap theirs in \moMathPara, so this
    // helper fits inline formulas only.
    const std::string rtf = split_formula(math_inline_rtf(src, {}).rtf).omml;
    const std::string open = "{\\*\\moMath ";
    if (rtf.compare(0, open.size(), open) != 0 || rtf.back() != '}') return "NO EQUATION: " + rtf;
    return rtf.substr(open.size(), rtf.size() - open.size() - 1);
}

// Here the nesting carries the grouping, so fractions and roots need no added parentheses. A
// script takes the last item alone as its base: the digits of 10 form one run and are raised
// together, while in Ca only the "a" is the base. A sum or integral takes what follows as its
// operand until a plus or a relation, so in "\sum a_i + b" the b stays outside. Parts left out are
// marked with a Hide property, and their empty groups are still written.
TEST(MathOmml, EachConstructIsAnElementOfItsOwn) {
    const std::vector<MathCase> cases = {
        {"x^2 + \\frac{a}{b}",
         "{\\msSup{\\me {\\mr x}}{\\msup {\\mr 2}}}{\\mr +}{\\mf{\\mnum {\\mr a}}{\\mden {\\mr b}}}"},
        {"x_i^2",
         "{\\msSubSup{\\me {\\mr x}}{\\msub {\\mr i}}{\\msup {\\mr 2}}}"},
        {"10^3",
         "{\\msSup{\\me {\\mr 10}}{\\msup {\\mr 3}}}"},
        {"\\sqrt[n]{x} + \\sqrt{y}",
         "{\\mrad{\\mdeg {\\mr n}}{\\me {\\mr x}}}{\\mr +}{\\mrad{\\mradPr{\\mdegHide on}}{\\mdeg}{\\me {\\mr y}}}"},
        {"\\binom{n}{k}",
         "{\\md{\\mdPr{\\mbegChr (}{\\mendChr )}}{\\me {\\mf{\\mfPr{\\mtype noBar}}{\\mnum {\\mr n}}{\\mden {\\mr k}}}}}"},
        {"\\sum_{i=1}^n a_i + b",
         "{\\mnary{\\mnaryPr{\\mchr \\u8721?}{\\mlimLoc subSup}}{\\msub {\\mr i}{\\mr =}{\\mr 1}}{\\msup {\\mr n}}{\\me {\\msSub{\\me {\\mr a}}{\\msub {\\mr i}}}}}{\\mr +}{\\mr b}"},
        {"\\int_0^1 f\\,dx",
         "{\\mnary{\\mnaryPr{\\mchr \\u8747?}{\\mlimLoc subSup}}{\\msub {\\mr 0}}{\\msup {\\mr 1}}{\\me {\\mr f}{\\mr \\u8201?}{\\mr d}{\\mr x}}}"},
        {"\\bigcup_i A_i",
         "{\\msSub{\\me {\\mr \\u8899?}}{\\msub {\\mr i}}}{\\msSub{\\me {\\mr A}}{\\msub {\\mr i}}}"},
        {"\\hat{x} + \\overline{AB}",
         "{\\macc{\\maccPr{\\mchr \\u770?}}{\\me {\\mr x}}}{\\mr +}{\\mbar{\\mbarPr{\\mpos top}}{\\me {\\mr A}{\\mr B}}}"},
        {"\\overbrace{a+b}^{n}",
         "{\\mlimUpp{\\me {\\mgroupChr{\\mgroupChrPr{\\mchr \\u9182?}{\\mpos top}{\\mvertJc bot}}{\\me {\\mr a}{\\mr +}{\\mr b}}}}{\\mlim {\\mr n}}}"},
        {"\\overset{!}{=}",
         "{\\mlimUpp{\\me {\\mr{\\mnor =}}}{\\mlim {\\mr !}}}"},
        {"\\lim_{n\\to\\infty} a_n",
         "{\\msSub{\\me {\\mr{\\mnor lim}}}{\\msub {\\mr n}{\\mr \\u8594?}{\\mr \\u8734?}}}{\\msSub{\\me {\\mr a}}{\\msub {\\mr n}}}"},
        {"\\sin x + \\operatorname{sgn} y",
         "{\\mr{\\mnor sin}}{\\mr x}{\\mr +}{\\mr{\\mnor sgn}}{\\mr y}"},
        {"\\mathbf{v} + \\mathrm{d}x + \\mathbb{R}",
         "{\\mr \\u-10187?\\u-9169?}{\\mr +}{\\mr{\\mnor d}}{\\mr x}{\\mr +}{\\mr \\u8477?}"},
        {"\\text{if } x",
         "{\\mr{\\mnor if }}{\\mr x}"},
        {"\\begin{pmatrix} 1 & 2 \\\\ 3 & 4 \\end{pmatrix}",
         "{\\md{\\mdPr{\\mbegChr (}{\\mendChr )}}{\\me {\\mm{\\mmr{\\me {\\mr 1}}{\\me {\\mr 2}}}{\\mmr{\\me {\\mr 3}}{\\me {\\mr 4}}}}}}"},
        {"\\begin{cases} 1 & x>0 \\\\ 0 & \\text{else} \\end{cases}",
         "{\\md{\\mdPr{\\mbegChr \\u123?}{\\mendChr }}{\\me {\\mm{\\mmPr{\\mmcs{\\mmc{\\mmcPr{\\mcount 1}{\\mmcJc left}}}{\\mmc{\\mmcPr{\\mcount 1}{\\mmcJc left}}}}}{\\mmr{\\me {\\mr 1}}{\\me {\\mr x}{\\mr >}{\\mr 0}}}{\\mmr{\\me {\\mr 0}}{\\me {\\mr{\\mnor else}}}}}}}"},
        {"\\begin{array}{lr} a & b \\end{array}",
         "{\\mm{\\mmPr{\\mmcs{\\mmc{\\mmcPr{\\mcount 1}{\\mmcJc left}}}{\\mmc{\\mmcPr{\\mcount 1}{\\mmcJc right}}}}}{\\mmr{\\me {\\mr a}}{\\me {\\mr b}}}}"},
        {"\\prescript{14}{6}{C}",
         "{\\msPre{\\msub {\\mr 6}}{\\msup {\\mr 14}}{\\me {\\mr C}}}"},
        {"Ca^{2+}",
         "{\\mr C}{\\msSup{\\me {\\mr a}}{\\msup {\\mr 2}{\\mr{\\mnor +}}}}"},
        {"{}^{2}",
         "{\\msSup{\\me {\\mr{\\mnor \\u8203?}}}{\\msup {\\mr 2}}}"},
        {"|x| \\{ y \\}",
         "{\\mr{\\mnor |}}{\\mr x}{\\mr{\\mnor |}}{\\mr{\\mnor \\u123?}}{\\mr y}{\\mr{\\mnor \\u125?}}"},
        {"\\sum_{\\substack{i<n\\\\j<m}} x",
         "{\\mnary{\\mnaryPr{\\mchr \\u8721?}{\\mlimLoc subSup}{\\msupHide on}}{\\msub {\\meqArr{\\me {\\mr i}{\\mr <}{\\mr n}}{\\me {\\mr j}{\\mr <}{\\mr m}}}}{\\msup}{\\me {\\mr x}}}"},
        {"x^^^2_i",  // a script of a script: each on nothing of its own
         "{\\msSubSup{\\me {\\mr x}}{\\msub {\\mr i}}{\\msup {\\msSup{\\me {\\mr{\\mnor \\u8203?}}}{\\msup {\\msSup{\\me {\\mr{\\mnor \\u8203?}}}{\\msup {\\mr 2}}}}}}}"},
        {"a^{b^^c}_d^e",
         "{\\msSup{\\me {\\msSubSup{\\me {\\mr a}}{\\msub {\\mr d}}{\\msup {\\msSup{\\me {\\mr b}}{\\msup {\\msSup{\\me {\\mr{\\mnor \\u8203?}}}{\\msup {\\mr c}}}}}}}}{\\msup {\\mr e}}}"},
        {"a << b := c/d",  // no relation without its left operand, a slash as text
         "{\\mr a}{\\mr <}{\\mr{\\mnor <}}{\\mr b}{\\mr :}{\\mr{\\mnor =}}{\\mr c}{\\mr{\\mnor /}}{\\mr d}"},
        {"\\operatorname{a\\begin{matrix}b\\end{matrix}c}",  // a structure inside a name starts after the name's run
         "{\\mr{\\mnor a}}{\\mm{\\mmr{\\me {\\mr{\\mnor b}}}}}{\\mr{\\mnor c}}"},
        {"\\int\\text{} = 1",  // an operand that writes nothing
         "{\\mnary{\\mnaryPr{\\mchr \\u8747?}{\\mlimLoc subSup}{\\msubHide on}{\\msupHide on}}{\\msub}{\\msup}{\\me {\\mr{\\mnor \\u8203?}}}}{\\mr =}{\\mr 1}"},
        {"{en}{_}_",  // a list's first script hangs on nothing of the list around it
         "{\\mr e}{\\mr n}{\\msSub{\\me {\\msSub{\\me {\\mr{\\mnor \\u8203?}}}{\\msub {\\mr{\\mnor \\u8203?}}}}}{\\msub {\\mr{\\mnor \\u8203?}}}}"},
        {"\\int{_}",  // nor on what stands before an operand just opened
         "{\\mnary{\\mnaryPr{\\mchr \\u8747?}{\\mlimLoc subSup}{\\msubHide on}{\\msupHide on}}{\\msub}{\\msup}{\\me {\\msSub{\\me {\\mr{\\mnor \\u8203?}}}{\\msub {\\mr{\\mnor \\u8203?}}}}}}"},
        {"\\left\\{ x \\middle| x > 0 \\right\\}",
         "{\\md{\\mdPr{\\mbegChr \\u123?}{\\msepChr |}{\\mendChr \\u125?}}{\\me {\\mr x}}{\\me {\\mr x}{\\mr >}{\\mr 0}}}"},
        {"\\left( a \\middle| b \\right)^2",
         "{\\msSup{\\me {\\md{\\mdPr{\\mbegChr (}{\\msepChr |}{\\mendChr )}}{\\me {\\mr a}}{\\me {\\mr b}}}}{\\msup {\\mr 2}}}"},
        {"\\left( \\int(x \\middle| y \\right)",  // a separator ends an operand opened inside, brackets or not
         "{\\md{\\mdPr{\\mbegChr (}{\\msepChr |}{\\mendChr )}}{\\me {\\mnary{\\mnaryPr{\\mchr \\u8747?}{\\mlimLoc subSup}{\\msubHide on}{\\msupHide on}}{\\msub}{\\msup}{\\me {\\mr{\\mnor (}}{\\mr x}}}}{\\me {\\mr y}}}"},
        {"^a\\mathrm^b^c",  // an argument that is a script hangs it on nothing
         "{\\msSup{\\me {\\mr{\\mnor \\u8203?}}}{\\msup {\\mr a}}}{\\msSup{\\me {\\msSup{\\me {\\mr{\\mnor \\u8203?}}}{\\msup {\\mr{\\mnor b}}}}}{\\msup {\\mr c}}}"},
        {"\\displaystyle\\sum_{i=1}^n a + \\boxed{x = 1}",  // \displaystyle sets limits under and over; \boxed
         "{\\mnary{\\mnaryPr{\\mchr \\u8721?}{\\mlimLoc undOvr}}{\\msub {\\mr i}{\\mr =}{\\mr 1}}{\\msup {\\mr n}}{\\me {\\mr a}}}{\\mr +}{\\mborderBox{\\me {\\mr x}{\\mr =}{\\mr 1}}}"},
        {"{\\displaystyle \\lim_{n} a} \\lim_n b",  // to the end of its group
         "{\\mlimLow{\\me {\\mr{\\mnor lim}}}{\\mlim {\\mr n}}}{\\mr a}{\\msSub{\\me {\\mr{\\mnor lim}}}{\\msub {\\mr n}}}{\\mr b}"},
        {"\\displaystyle\\frac{\\sum_i a}{2}",  // a fraction's parts in text style
         "{\\mf{\\mnum {\\mnary{\\mnaryPr{\\mchr \\u8721?}{\\mlimLoc subSup}{\\msupHide on}}{\\msub {\\mr i}}{\\msup}{\\me {\\mr a}}}}{\\mden {\\mr 2}}}"},
        {"\\sqrt{x}^2 + \\sqrt[n]{y}^2",  // a root takes its script
         "{\\msSup{\\me {\\mrad{\\mradPr{\\mdegHide on}}{\\mdeg}{\\me {\\mr x}}}}{\\msup {\\mr 2}}}{\\mr +}{\\msSup{\\me {\\mrad{\\mdeg {\\mr n}}{\\me {\\mr y}}}}{\\msup {\\mr 2}}}"},
        {"\\operatorname{a\\sum b}",  // an operator waiting in a name gets its operand
         "{\\mr{\\mnor a}}{\\mnary{\\mnaryPr{\\mchr \\u8721?}{\\mlimLoc subSup}{\\msubHide on}{\\msupHide on}}{\\msub}{\\msup}{\\me {\\mr{\\mnor b}}}}"},
        {"a\\phantom{xy}b",
         "{\\mr a}{\\mphant{\\me {\\mr x}{\\mr y}}}{\\mr b}"},
        {"[0, 1) \\# \\backslash",
         "{\\mr{\\mnor [}}{\\mr 0}{\\mr ,}{\\mr 1}{\\mr{\\mnor )}}{\\mr{\\mnor #}}{\\mr \\u10741?}"},
        {"\\int_D f(x, y)\\,dx = 1",
         "{\\mnary{\\mnaryPr{\\mchr \\u8747?}{\\mlimLoc subSup}{\\msupHide on}}{\\msub {\\mr D}}{\\msup}{\\me {\\mr f}{\\mr{\\mnor (}}{\\mr x}{\\mr ,}{\\mr y}{\\mr{\\mnor )}}{\\mr \\u8201?}{\\mr d}{\\mr x}}}{\\mr =}{\\mr 1}"},
    };
    for (const MathCase& c : cases) EXPECT_EQ(c.rtf, omml(c.latex)) << "formula [" << c.latex << "]";
}

TEST(MathOmml, DisplaysSetLimitsUnderAndOverAndWriteEachRowPartAsAnEquation) {
    // In a display the sum has its limits under and over it and \lim has its own below, while the
    // integral keeps them at its side.
    const Display d = display("equation", "\\sum_{i=1}^n i = \\lim_{k} \\int_0^1 f \\label{s}");
    EXPECT_EQ("{\\*\\moMathPara{\\*\\moMath {\\mnary{\\mnaryPr{\\mchr \\u8721?}{\\mlimLoc undOvr}}"
              "{\\msub {\\mr i}{\\mr =}{\\mr 1}}{\\msup {\\mr n}}{\\me {\\mr i}}}{\\mr =}"
              "{\\mlimLow{\\me {\\mr{\\mnor lim}}}{\\mlim {\\mr k}}}"
              "{\\mnary{\\mnaryPr{\\mchr \\u8747?}{\\mlimLoc subSup}}{\\msub {\\mr 0}}{\\msup {\\mr 1}}"
              "{\\me {\\mr f}}}}}",
              d.omml);
    // An aligned row: one equation each side of its point, the text as before.
    const Display a = display("align*", "a &= b");
    // The relation opens the second equation and has no left operand there, so it is written as
    // normal text.
    EXPECT_EQ("{\\*\\moMathPara{\\*\\moMath {\\mr a}}}{\\*\\moMathPara{\\*\\moMath {\\mr{\\mnor =}}{\\mr b}}}",
              a.omml);
    EXPECT_EQ(std::string(kAligned) + "{\\i a}\\tab = {\\i b}}\\par\n", a.rtf);
    // Nothing written, no equation (an empty one is a placeholder box).
    EXPECT_EQ("", display("equation*", "").omml);
    // A label alone counts as nothing written: it is reported but adds no equation.
    EXPECT_EQ("", display("equation*", "\\label{k}").omml);
}

// 20000 copies of 8 characters make 160000. Past the bound the equation is left out whole, not cut
// short, and the text form is still complete.
TEST(MathOmml, AFormulaPastTheBoundIsTextAlone) {
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "x_{i} + ";
    const std::string rtf = math_inline_rtf(big, {}).rtf;
    // The search also covers \mmathPict, so the text stands without that group too.
    EXPECT_EQ(std::string::npos, rtf.find("\\mmath"));
    EXPECT_NE(std::string::npos, rtf.find("{\\sub {\\i i}}"));
}

// Every paragraph begins with the caller's start, ends with \par and has
// its groups closed; the text is ASCII.
void expect_safe_display(const char* env, const std::string& body) {
    const std::string start = "\\pard\\sa120 ";
    // The RTF is checked as a whole, so the equations are held to the same rules as the text.
    const std::string rtf = display(env, body.c_str()).whole;
    std::size_t from = 0;
    int paragraphs = 0;
    while (from < rtf.size()) {
        const std::size_t end = rtf.find("\\par\n", from);
        // This has to stop the function: going on with npos would wrap the next start round to 4,
        // and the loop might not end.
        ASSERT_NE(std::string::npos, end) << env << " [" << body << "]: " << rtf;
        const std::string para = rtf.substr(from, end - from);
        EXPECT_EQ(0u, para.compare(0, start.size(), start)) << para;
        // The search begins after the opening, since the \pard in it would match.
        EXPECT_EQ(std::string::npos, para.find("\\par", start.size())) << para;
        // Paragraphs are checked one at a time: a group opened in one and closed in the next would
        // balance over the whole text but fails here.
        for (const RtfProblem& p : rtf_check(para, RtfCheckOptions{RtfScope::kGroups, false}))
            ADD_FAILURE() << env << " [" << body << "]: " << rtf_describe(para, p);
        // Five is the length of "\par" with its newline.
        from = end + 5;
        ++paragraphs;
    }
    // Even an empty body must give a paragraph, or the loop above would have checked nothing.
    EXPECT_GE(paragraphs, 1) << env << " [" << body << "]";
    for (char ch : rtf) ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << rtf;
}

// An environment name that the writer does not know has to give whole paragraphs as well. The
// bodies after the list add an empty display, one of row breaks alone, a split that never ends,
// and a \tag left open because its only closing brace is escaped.
TEST(MathDisplay, AnyBodyGivesWholeBalancedParagraphs) {
    for (const char* env : {"equation", "align", "multline*", "gather", "[", "unknown"}) {
        for (const char* body : nasty_formulas) expect_safe_display(env, body);
        expect_safe_display(env, "");
        expect_safe_display(env, "\\\\ \\\\");
        expect_safe_display(env, "\\begin{split} a \\\\ b");
        expect_safe_display(env, "\\begin{aligned}[t] a & b \\end{aligned} \\tag{\\}");
    }
}

}  // namespace
