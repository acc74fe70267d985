// Writes the formula page: an RTF document of the preamble given and
// formulas of every kind (Greek, operators, fractions, roots, scripts,
// alphabets, accents, a numbered align) for the readers to lay out.
//
//   formula_page PREAMBLE.rtf [SIGN_FONT] > page.rtf
//   formula_page --signs PREAMBLE.rtf > signs.txt
//   formula_page --count PREAMBLE.rtf > count.txt
//
// With SIGN_FONT (a font name) the font table gains it as \f90 and the
// formulas write their signs in it. With --signs it lists, one a line in
// UTF-8, every character of the formulas' text written as \uN (combining
// marks and spaces left out: text extraction does not keep them in place),
// which a reader that shows the text must show; the equations beside the
// text (\mmath) are left out. With --count it writes the number of
// equations on the page.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "extended/math/math_fonts.h"
#include "extended/math/math_rtf.h"

namespace {

// Opens each paragraph and is also handed to math_display_rtf; the blank ends the last control
// word so that text can follow.
const char* const kPara = "\\pard\\plain\\sa120 ";

// Pairs of a label, written as plain RTF text, and a formula in TeX notation. The label goes out
// unescaped, so it must not contain backslashes or braces meant as text.
const char* const inline_rows[][2] = {
    {"Greek: ", "\\alpha\\beta\\gamma\\delta\\epsilon\\varepsilon\\zeta\\eta\\theta\\vartheta"
                "\\iota\\kappa\\lambda\\mu\\nu\\xi\\pi\\varpi\\rho\\varrho\\sigma\\varsigma\\tau"
                "\\upsilon\\phi\\varphi\\chi\\psi\\omega"},
    {"Capitals: ", "\\Gamma\\Delta\\Theta\\Lambda\\Xi\\Pi\\Sigma\\Upsilon\\Phi\\Psi\\Omega"},
    {"Operators: ", "a \\pm b \\mp c \\cdot d \\times e \\div f \\circ g \\cup h \\cap i \\oplus j \\otimes k"},
    {"Relations: ", "a \\le b \\ge c \\ne d \\equiv e \\approx f \\sim g \\propto h \\ll i \\gg j"},
    {"Sets and logic: ", "x \\in A \\notin B \\subset C \\subseteq D, \\emptyset, \\forall x \\exists y, "
                         "\\neg p \\wedge q \\vee r, A \\setminus B"},
    {"Arrows: ", "a \\to b \\Rightarrow c \\Leftrightarrow d \\mapsto e \\leftarrow f \\iff g"},
    {"Signs: ", "\\infty, \\partial f, \\nabla g, \\hbar, \\ell, \\aleph_0, \\ldots, \\cdots, \\vdots, \\ddots"},
    {"Fractions: ", "\\frac{1}{2} + \\frac{a+b}{c} - \\frac{x}{y+1} = \\frac{\\frac{a}{b}}{c}"},
    {"Roots: ", "\\sqrt{x} + \\sqrt{x+1} + \\sqrt[3]{8} + \\sqrt[4]{16} + \\sqrt[n]{a}"},
    {"Scripts: ", "x_i^2 + e^{-x^2} + a_{n+1} + f'(x)"},
    {"Large operators: ", "\\sum_{i=1}^n i^2, \\prod_{k} a_k, \\int_0^1 f(x)\\,dx, \\oint_C, "
                          "\\iint_D, \\bigcup_n A_n, \\bigcap_n B_n"},
    {"Limits and names: ", "\\lim_{x \\to 0} \\frac{\\sin x}{x} = 1, \\log_2 n, \\max_i x_i, \\det A"},
    {"Alphabets: ", "\\mathbb{N} \\subset \\mathbb{Z} \\subset \\mathbb{Q} \\subset \\mathbb{R} \\subset "
                    "\\mathbb{C}, \\mathbb{E}, \\mathcal{L}, \\mathcal{A}, \\mathfrak{g}, \\mathbf{v}, "
                    "\\boldsymbol{\\alpha}"},
    {"Accents: ", "\\hat{x}, \\bar{x}, \\vec{v}, \\tilde{n}, \\dot{x}, \\ddot{x}, \\overline{AB}"},
    {"Negations: ", "a \\not= b, x \\not\\in A, \\not\\equiv, \\not\\perp"},
    {"Delimiters: ", "\\left\\{ x \\mid x > 0 \\right\\}, \\langle u, v \\rangle, "
                     "\\lfloor x \\rfloor, \\lceil y \\rceil, \\|v\\|"},
    {"Matrix: ", "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}"},
};

// A display formula: the environment's name and the source between its begin and end.
struct DisplayRow {
    const char* env;
    const char* body;
};

const DisplayRow display_rows[] = {
    {"equation", "E = mc^2 \\label{e}"},
    {"align", "f(x) &= \\sum_{k=0}^{\\infty} \\frac{x^k}{k!} \\\\ g(x) &= \\int_0^x e^{-t^2}\\,dt"},
    {"equation*", "|x| = \\begin{cases} x & x \\ge 0 \\\\ -x & x < 0 \\end{cases}"},
    {"gather", "\\alpha + \\beta = \\gamma \\tag{A}"},
};

// Encodes one code point in one to four bytes, six bits to each byte after the first. U+03B1 takes
// the second branch: 0xC0 | 0x0E is 0xCE and 0x80 | 0x31 is 0xB1.
void put_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// rtf without its equations: the \mmath groups, which readers of the text skip.
std::string without_equations(const std::string& rtf) {
    static const std::string math = "{\\*\\mmath";
    std::string out;
    for (std::size_t i = 0; i < rtf.size();) {
        if (rtf.compare(i, math.size(), math) != 0) {
            out += rtf[i++];
            continue;
        }
        int depth = 0;
        for (; i < rtf.size(); ++i) {
            if (rtf[i] == '\\') ++i;
            else if (rtf[i] == '{') ++depth;
            else if (rtf[i] == '}' && --depth == 0) break;
        }
        ++i;
    }
    return out;
}

// The number of equations in rtf.
std::size_t equations_in(const std::string& rtf) {
    std::size_t n = 0;
    for (std::size_t i = rtf.find("{\\*\\mmath"); i != std::string::npos; i = rtf.find("{\\*\\mmath", i + 1)) ++n;
    return n;
}

// The characters of the \uN escapes of rtf, each once, one a line.
std::string signs_of(const std::string& rtf) {
    std::string out;
    std::string seen;
    // Holds the first half of a surrogate pair until the next escape supplies the second; 0 means
    // that none is waiting.
    char32_t high = 0;
    for (std::size_t i = rtf.find("\\u"); i != std::string::npos; i = rtf.find("\\u", i + 2)) {
        std::size_t j = i + 2;
        const bool minus = j < rtf.size() && rtf[j] == '-';
        if (minus) ++j;
        long value = 0;
        std::size_t digits = 0;
        // Six digits are more than a 16-bit unit needs, and the limit keeps value small on longer
        // runs of digits.
        for (; j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9' && digits < 6; ++j, ++digits)
            value = value * 10 + (rtf[j] - '0');
        if (digits == 0) continue;  // \uc, \ul ...
        char32_t unit = static_cast<char32_t>(minus ? 65536 - value : value);
        if (unit >= 0xD800 && unit < 0xDC00) {
            high = unit;
            continue;
        }
        char32_t cp = unit;
        // Joins the two halves. 0xD835 and 0xDD3C give 0x10000 + (0x35 << 10) + 0x13C = 0x1D53C,
        // the double-struck E.
        if (unit >= 0xDC00 && unit < 0xE000 && high != 0) cp = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
        // Cleared after any unit that is not a first half, so a waiting half pairs only with the
        // escape directly after it.
        high = 0;
        // The two ranges are the blocks of combining marks: the general ones and those for
        // symbols.
        const bool mark = (cp >= 0x300 && cp < 0x370) || (cp >= 0x20D0 && cp < 0x2100);
        const bool space = cp >= 0x2000 && cp <= 0x200F;
        if (mark || space) continue;
        std::string one;
        put_utf8(one, cp);
        one += '\n';
        // Entries in seen have a newline on both sides, so the search matches a whole character
        // and not part of a longer sequence.
        if (seen.find("\n" + one) != std::string::npos) continue;
        seen += "\n" + one;
        out += one;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const bool signs = argc > 1 && std::string(argv[1]) == "--signs";
    const bool count = argc > 1 && std::string(argv[1]) == "--count";
    if (signs || count) {
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: formula_page [--signs | --count] PREAMBLE.rtf [SIGN_FONT]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "formula_page: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::ostringstream preamble;
    preamble << in.rdbuf();
    int number = 0;
    MathHooks hooks;
    hooks.next_number = [&number] { return std::to_string(++number); };
    std::string head = preamble.str();
    const std::size_t table = head.find("{\\fonttbl");
    const std::size_t table_end = table == std::string::npos ? table : head.find("}}", table);
    if (argc == 3 && table_end != std::string::npos) {
        std::string entry = use_math_sign_font(90);
        entry.replace(entry.find("Cambria Math"), 12, argv[2]);
        head.insert(table_end + 1, entry);
    }
    std::string page = head;
    for (const auto& row : inline_rows) {
        page += kPara;
        page += row[0];
        page += math_inline_rtf(row[1], hooks).rtf;
        page += "\\par\n";
    }
    for (const DisplayRow& d : display_rows) page += math_display_rtf(d.env, d.body, kPara, hooks);
    page += kPara;
    page += "End.\\par\n}\n";
    if (count) std::cout << equations_in(page) << '\n';
    else std::cout << (signs ? signs_of(without_equations(page.substr(head.size()))) : page);
    return 0;
}
