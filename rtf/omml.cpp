/*
 * Builds Office Math elements as nested RTF groups by appending to a string. The caller works from
 * the inside out: it writes runs with omml_open_run, omml_char and omml_close_run, passes the
 * finished strings as parts of fractions, scripts or matrices, and hands the outermost result to
 * omml_formula. Parts are copied without checks, so each must have balanced braces. Nearly every
 * part goes through element, which decides what an empty one looks like. An operator from
 * omml_nary_open is the exception to whole elements, as it stays open until omml_nary_close.
 */
#include "rtf/omml.h"

#include <cstdint>

#include "rtf/escape.h"

namespace {

// A property whose value is one character: "{\mchr X}"; 0 for none.
void char_property(std::string& out, std::string_view word, char32_t cp) {
    // OMML takes a missing \mbegChr or \mendChr to mean a parenthesis, so "no delimiter" has to be
    // written as a property with an empty value, not left out.
    out += "{\\";
    out += word;
    out += ' ';
    if (cp != 0) omml_char(out, cp);
    out += '}';
}

// An element holding inside; an empty one holds kOmmlNothing (readers show
// an empty element as a placeholder box) unless it is one the equation
// hides (a square root's degree, the missing limit of an operator).
void element(std::string& out, std::string_view word, std::string_view inside, bool hidden = false) {
    if (inside.empty() && !hidden) inside = kOmmlNothing;
    out += "{\\";
    out += word;
    // The blank ends the control word, so that letters or digits at the start of inside cannot
    // become part of it. An empty element needs none, since the brace ends the word.
    out += inside.empty() ? "" : " ";
    out += inside;
    out += '}';
}

}  // namespace

namespace {

// The text opening holds one group more than the math opening; omml_close_run must be given the
// same kind to close the right number.
constexpr std::string_view kMathRunOpen = "{\\mr ";
constexpr std::string_view kTextRunOpen = "{\\mr{\\mnor ";

}  // namespace

void omml_open_run(std::string& out, OmmlRun kind) {
    out += kind == OmmlRun::Text ? kTextRunOpen : kMathRunOpen;
}

void omml_close_run(std::string& out, OmmlRun kind) {
    out += kind == OmmlRun::Text ? "}}" : "}";
}

void omml_math_run_to_text(std::string& out, std::size_t run_at) {
    // Swapping the opening adds a group, and the brace appended below closes it: "{\mr x}" becomes
    // "{\mr{\mnor x}}". This works only while the run is the last thing in out and starts exactly
    // at run_at.
    out.replace(run_at, kMathRunOpen.size(), kTextRunOpen);
    out += '}';
}

void omml_char(std::string& out, char32_t cp) {
    // Backslash and braces as Unicode escapes: a reader that skips \mmath
    // (AbiWord) counts an escaped brace as a group's.
    if (cp == '\\' || cp == '{' || cp == '}') {
        out += cp == '\\' ? "\\u92?" : cp == '{' ? "\\u123?" : "\\u125?";
        return;
    }
    // Control characters are dropped, line breaks and tabs among them.
    if (cp < 0x20) return;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    // Unicode ends at U+10FFFF, so these values cannot clash with a real character: 0x110095 is
    // written as "\'95".
    if (cp >= 0x110000) {
        static const char hex[] = "0123456789abcdef";
        const unsigned byte = static_cast<unsigned>(cp - 0x110000) & 0xff;
        out += "\\'";
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
        return;
    }
    std::uint32_t units[2];
    // Each unit with its one-character fallback, as \uc1 counts.
    const int n = utf16_units(static_cast<std::uint32_t>(cp), units);
    for (int i = 0; i < n; ++i) {
        append_unicode_number(out, units[i]);
        out += '?';
    }
}

void omml_fraction(std::string& out, std::string_view num, std::string_view den, bool bar) {
    out += "{\\mf";
    // A fraction without properties has a bar, so only the other kind needs \mfPr.
    if (!bar) out += "{\\mfPr{\\mtype noBar}}";
    element(out, "mnum", num);
    element(out, "mden", den);
    out += '}';
}

void omml_scripts(std::string& out, std::string_view base, const std::string* sub, const std::string* sup) {
    // The word has to agree with the elements written after the base: \msSubSup takes both
    // scripts, the other two take one.
    const std::string_view word = sub && sup ? "msSubSup" : sub ? "msSub" : "msSup";
    out += "{\\";
    out += word;
    element(out, "me", base);
    if (sub) element(out, "msub", *sub);
    if (sup) element(out, "msup", *sup);
    out += '}';
}

// Unlike omml_scripts, this writes both script slots whatever is given, with kOmmlNothing for a
// null one, and puts them before the base.
void omml_prescripts(std::string& out, std::string_view base, const std::string* sub, const std::string* sup) {
    out += "{\\msPre";
    element(out, "msub", sub ? std::string_view(*sub) : kOmmlNothing);
    element(out, "msup", sup ? std::string_view(*sup) : kOmmlNothing);
    element(out, "me", base);
    out += '}';
}

void omml_limits(std::string& out, std::string_view base, const std::string* below, const std::string* above) {
    std::string inner;
    // With both limits the elements nest: \mlimLow wraps the base, and the result becomes the base
    // of \mlimUpp. From then on e views inner, so inner must not change until e has been written.
    std::string_view e = base;
    if (below) {
        inner += "{\\mlimLow";
        element(inner, "me", base);
        element(inner, "mlim", *below);
        inner += '}';
        e = inner;
    }
    if (!above) {
        out += inner;
        return;
    }
    out += "{\\mlimUpp";
    element(out, "me", e);
    element(out, "mlim", *above);
    out += '}';
}

// A null limit gets a hide property and an empty element that stays empty. A limit that is given
// but empty is not hidden, and element fills it with kOmmlNothing. On return two groups are open,
// \mnary and its \me, which is why omml_nary_close writes two braces.
void omml_nary_open(std::string& out, char32_t op, bool under_over, const std::string* sub, const std::string* sup) {
    out += "{\\mnary{\\mnaryPr";
    char_property(out, "mchr", op);
    out += under_over ? "{\\mlimLoc undOvr}" : "{\\mlimLoc subSup}";
    if (!sub) out += "{\\msubHide on}";
    if (!sup) out += "{\\msupHide on}";
    out += '}';
    element(out, "msub", sub ? std::string_view(*sub) : std::string_view(), !sub);
    element(out, "msup", sup ? std::string_view(*sup) : std::string_view(), !sup);
    out += "{\\me ";
}

void omml_nary_close(std::string& out) { out += "}}"; }

void omml_radical(std::string& out, std::string_view degree, std::string_view e) {
    out += "{\\mrad";
    // An empty \mdeg is still written, and this property keeps readers from showing it as a
    // placeholder.
    if (degree.empty()) out += "{\\mradPr{\\mdegHide on}}";
    element(out, "mdeg", degree, degree.empty());
    element(out, "me", e);
    out += '}';
}

void omml_delimited(std::string& out, char32_t open, char32_t close, std::string_view e) {
    out += "{\\md{\\mdPr";
    char_property(out, "mbegChr", open);
    char_property(out, "mendChr", close);
    out += '}';
    element(out, "me", e);
    out += '}';
}

// The separator is stated once and the reader draws it between neighbouring parts: three parts
// show it twice.
void omml_delimited(std::string& out, char32_t open, char32_t close, char32_t separator,
                    const std::vector<std::string>& parts) {
    out += "{\\md{\\mdPr";
    char_property(out, "mbegChr", open);
    char_property(out, "msepChr", separator);
    char_property(out, "mendChr", close);
    out += '}';
    for (const std::string& part : parts) element(out, "me", part);
    out += '}';
}

void omml_accent(std::string& out, char32_t mark, std::string_view e) {
    // Bars have an element of their own, with a position in place of a character. Either branch
    // leaves just the outer group open, so the code after it serves both.
    if (mark == 0x305 || mark == 0x332) {
        out += mark == 0x305 ? "{\\mbar{\\mbarPr{\\mpos top}}" : "{\\mbar{\\mbarPr{\\mpos bot}}";
    } else {
        out += "{\\macc{\\maccPr";
        char_property(out, "mchr", mark);
        out += '}';
    }
    element(out, "me", e);
    out += '}';
}

void omml_group_char(std::string& out, char32_t sign, bool over, std::string_view e) {
    out += "{\\mgroupChr{\\mgroupChrPr";
    char_property(out, "mchr", sign);
    // The alignment is the opposite of the sign's position, which keeps e, not the sign, on the
    // baseline.
    out += over ? "{\\mpos top}{\\mvertJc bot}}" : "{\\mpos bot}{\\mvertJc top}}";
    element(out, "me", e);
    out += '}';
}

void omml_matrix(std::string& out, const std::vector<std::vector<std::string>>& rows, std::string_view align) {
    out += "{\\mm";
    std::size_t columns = 0;
    // The widest row sets the number of columns.
    for (const auto& row : rows) columns = row.size() > columns ? row.size() : columns;
    bool aligned = false;
    // Columns are centred by default, so the properties are written only if some column is flush
    // left or right. Once written they cover every column: "l" with three columns gives left,
    // center, center.
    for (char a : align) aligned = aligned || a == 'l' || a == 'r';
    if (aligned && columns > 0) {
        out += "{\\mmPr{\\mmcs";
        for (std::size_t i = 0; i < columns; ++i) {
            const char a = i < align.size() ? align[i] : 'c';
            out += "{\\mmc{\\mmcPr{\\mcount 1}{\\mmcJc ";
            out += a == 'l' ? "left" : a == 'r' ? "right" : "center";
            out += "}}}";
        }
        out += "}}";
    }
    for (const auto& row : rows) {
        out += "{\\mmr";
        // Every row has every column: a missing cell would shift the ones after.
        for (std::size_t i = 0; i < columns; ++i) element(out, "me", i < row.size() ? std::string_view(row[i]) : "");
        out += '}';
    }
    out += '}';
}

void omml_rows(std::string& out, const std::vector<std::string>& rows) {
    out += "{\\meqArr";
    for (const std::string& row : rows) element(out, "me", row);
    out += '}';
}

void omml_border_box(std::string& out, std::string_view e) {
    out += "{\\mborderBox";
    element(out, "me", e);
    out += '}';
}

void omml_phantom(std::string& out, std::string_view e) {
    out += "{\\mphant";
    element(out, "me", e);
    out += '}';
}

// A display opens three groups before the formula and inline math two; the closing braces must
// match. \mmathPict follows as a separate group, outside \mmath, so skipping the equation does not
// skip the text.
void omml_formula(std::string& out, std::string_view omml, std::string_view text, bool display) {
    out += display ? "{\\*\\mmath{\\*\\moMathPara{\\*\\moMath " : "{\\*\\mmath{\\*\\moMath ";
    out += omml;
    out += display ? "}}}" : "}}";
    out += "{\\mmathPict ";
    out += text;
    out += '}';
}

void omml_properties(std::string& out, int font) {
    out += "{\\*\\mmathPr\\mmathFont";
    // The backslash of the next word ends the number, so no blank is needed.
    out += std::to_string(font);
    out += "\\mbrkBin0\\mbrkBinSub0\\msmallFrac0\\mdispDef1\\mlMargin0\\mrMargin0\\mdefJc1\\mwrapIndent1440"
           "\\mintLim0\\mnaryLim1}";
}
