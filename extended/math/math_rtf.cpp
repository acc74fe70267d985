// Formulas as Unicode text: the inline fragment and the display paragraphs.

#include "extended/math/math_rtf.h"

#include "extended/math/math_layout.h"
#include "rtf/omml.h"
#include "rtf/paragraph.h"

namespace {

// The group around every formula: math keeps its own shapes inside bold or
// italic text.
constexpr std::string_view kFormulaOpen = "{\\i0\\b0 ";

// A paragraph of a display row: centred on a centre tab, the number at the
// right margin; a row with an alignment point has it on a right tab stop at
// the centre, the rest on a left tab stop just after it.
constexpr std::string_view kCentredTabs = "\\tqc\\tx4535\\tqr\\tx9070 ";
constexpr std::string_view kAlignedTabs = "\\tqr\\tx4535\\tx4649\\tqr\\tx9070 ";
// multline sets its first row flush left and its last flush right (before
// the number); the rows between are centred.
constexpr std::string_view kLastRowTabs = "\\tqr\\tx8220\\tqr\\tx9070 ";
constexpr std::string_view kLastRowTabsUnnumbered = "\\tqr\\tx9070 ";
constexpr std::string_view kDisplayRowBreak = "\\line\\tab ";
constexpr std::string_view kDisplayCellBreak = "\\u8195  ";   // an em space
constexpr std::string_view kDisplayColumnBreak = "\\u8195  \\u8195  ";  // between equation columns
constexpr std::string_view kInlineRowBreak = "; ";
constexpr std::string_view kInlineCellBreak = ", ";

struct DisplayKind {
    std::string_view name;
    bool numbered;
    bool per_row;   // every row its own number (else the last row carries it)
};

const DisplayKind display_kinds[] = {
    {"equation", true, false}, {"multline", true, false}, {"align", true, true},
    {"gather", true, true}, {"eqnarray", true, true}, {"alignat", true, true},
    {"flalign", true, true}, {"equation*", false, false}, {"multline*", false, false},
    {"align*", false, true}, {"gather*", false, true}, {"eqnarray*", false, true},
    {"alignat*", false, true}, {"flalign*", false, true},
};

// The kind of display env names; an unknown one is unnumbered, one number at most.
DisplayKind display_kind(std::string_view env) {
    for (const DisplayKind& k : display_kinds)
        if (k.name == env) return k;
    return DisplayKind{env, false, false};
}

// A display row written, waiting to know whether it is the last.
struct Row {
    MathRow info;
    std::string rtf;      // the formula's RTF
    bool aligned = false; // it has an alignment point
    bool marked = false;  // its RTF holds more than blanks
};

bool blank_row(const Row& r) { return !r.info.tagged && r.info.labels.empty() && !r.marked; }

// A formula's fragment: as an equation with its text beside it, or as the
// text alone where it has no equation (nothing but spacing, or past the bound).
void append_formula(std::string& out, const MathOut& o, bool display) {
    if (o.m.empty() || o.m_lost || o.mute > 0) out += o.s;
    else omml_formula(out, o.m, o.s, display);
}

void append_escaped(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = decode_utf8(text, i, cp);
        if (len == 0) cp = kMathByte + static_cast<unsigned char>(text[i]);
        i += len == 0 ? 1 : len;
        append_math_char(out, cp, "?");
    }
}

void emit_row(std::string& out, const Row& r, bool first, bool last, const DisplayKind& kind,
              std::string_view paragraph_start, int space_around, const MathHooks& hooks) {
    std::string number;
    bool numbered = false;
    if (r.info.tagged) {
        numbered = true;
        number = r.info.tag;
    } else if (kind.numbered && !r.info.notag && (kind.per_row || last) && hooks.next_number) {
        numbered = true;
        number = hooks.next_number();
    }
    if (hooks.label) {
        const std::string_view text = r.info.tagged ? r.info.tag_source : std::string_view(number);
        for (std::string_view key : r.info.labels) hooks.label(key, numbered ? text : "");
    }
    const bool multline = kind.name.substr(0, 8) == "multline" && !(first && last);
    out += paragraph_start;
    write_paragraph_spacing(out, first ? space_around : 0, last ? space_around : 0);
    if (multline && first) {
        // flush left: no tab before the formula
    } else if (multline && last) {
        out += numbered ? kLastRowTabs : kLastRowTabsUnnumbered;
        out += "\\tab ";
    } else {
        out += r.aligned ? kAlignedTabs : kCentredTabs;
        out += "\\tab ";
    }
    out += kFormulaOpen;
    out += r.rtf;
    out += '}';
    if (numbered) {
        out += "\\tab ";
        if (!r.info.tag_star) out += '(';
        if (r.info.tagged) out += number;
        else append_escaped(out, number);
        if (!r.info.tag_star) out += ')';
    }
    out += "\\par\n";
}

// A display that is one split, aligned or gathered (with labels and tags
// around it) has its rows as the display's own rows: the inner source
// followed by what comes after the environment. Else body itself.
std::string_view unwrap_rows(std::string_view body, std::string& joined) {
    std::size_t i = 0;
    while (i < body.size() && (body[i] == ' ' || body[i] == '\n' || body[i] == '\t' || body[i] == '\r')) ++i;
    for (std::string_view name : {"split", "aligned", "gathered"}) {
        const std::string begin = "\\begin{" + std::string(name) + "}";
        const std::string end = "\\end{" + std::string(name) + "}";
        if (body.compare(i, begin.size(), begin) != 0) continue;
        const std::size_t close = body.rfind(end);
        if (close == std::string_view::npos || close < i + begin.size()) return body;
        std::size_t from = i + begin.size();
        MathScan sc{body.substr(0, close), from};
        bool found = false;
        optional_argument(sc, found);  // [t] of aligned
        from = sc.pos;
        joined.assign(body.substr(from, close - from));
        joined += ' ';
        joined += body.substr(close + end.size());
        return joined;
    }
    return body;
}

// When the source at sc goes on with \intertext{..} or \shortintertext{..}:
// its argument, taken; else "" and nothing taken.
std::string_view intertext(MathScan& sc) {
    const std::size_t at = sc.pos;
    const MathToken t = next_token(sc);
    if (t.kind == TokKind::Word && (t.name == "intertext" || t.name == "shortintertext")) {
        const std::string_view text = raw_argument(sc);
        if (!text.empty()) return text;
    }
    sc.pos = at;
    return {};
}

}  // namespace

bool math_source_has(std::string_view src, const std::function<bool(std::string_view, const MathSymbol*)>& word) {
    MathScan sc{src, 0};
    for (MathToken t = next_token(sc); t.kind != TokKind::End; t = next_token(sc))
        if (t.kind == TokKind::Word && word(t.name, find_math_symbol(t.name))) return true;
    return false;
}

bool math_inline_calls_hooks(std::string_view src) {
    return math_source_has(src, [](std::string_view, const MathSymbol* s) {
        return s != nullptr && (s->kind == MathKind::Text || s->kind == MathKind::Label || s->kind == MathKind::Tag ||
                                s->kind == MathKind::Begin);
    });
}

InlineRtf math_inline_rtf(std::string_view src, const MathHooks& hooks) {
    MathCtx c{MathScan{src, 0}, hooks, nullptr, kInlineRowBreak, kInlineCellBreak};
    MathOut o;
    o.measure = hooks.measure;
    o.font = hooks.font;
    o.font.bold = false;   // the formula's group turns bold off
    c.font = o.font;
    if (!hooks.equations) o.mute = 1;
    ++o.level;  // the measures are of no use here
    if (write_generalized_fraction(c, o, src, Cls::Skip) == Cls::Skip) write_list(c, o, 0);
    take_back_space(o);
    close_run(o);
    close_m_operands(o, 0);
    InlineRtf out;
    out.rtf = kFormulaOpen;
    append_formula(out.rtf, o, false);
    out.rtf += '}';
    out.width = o.w;
    return out;
}

int math_display_numbers(std::string_view env, std::string_view body) {
    const DisplayKind kind = display_kind(env);
    if (kind.numbered && kind.per_row) return -1;   // its rows decide
    const bool counts = math_source_has(body, [](std::string_view name, const MathSymbol* s) {
        return name == "intertext" || name == "shortintertext" ||
               (s != nullptr && (s->kind == MathKind::Text || s->kind == MathKind::Label || s->kind == MathKind::Tag ||
                                 s->kind == MathKind::NoTag));
    });
    if (counts) return -1;
    return kind.numbered ? 1 : 0;
}

namespace {

// The rows of an environment inside a display (cases, a matrix) stand on
// lines of their own in its plain text; where two or more of them share a
// row of the display, those lines would mix their rows: true then, and each
// one's rows are parted in its line.
bool shared_rows(std::string_view body) {
    MathScan sc{body, 0};
    int depth = 0, in_row = 0;
    for (MathToken t = next_token(sc); t.kind != TokKind::End; t = next_token(sc)) {
        if (t.kind == TokKind::Break && depth == 0) in_row = 0;
        if (t.kind != TokKind::Word) continue;
        if (t.name == "begin" && depth++ == 0 && ++in_row >= 2) return true;
        if (t.name == "end" && depth > 0) --depth;
    }
    return false;
}

}  // namespace

std::string math_display_rtf(std::string_view env, std::string_view body,
                             std::string_view paragraph_start, const MathHooks& hooks, int space_around) {
    const DisplayKind kind = display_kind(env);
    std::string joined;
    if (!kind.per_row) body = unwrap_rows(body, joined);
    MathCtx c{MathScan{body, 0}, hooks, nullptr, shared_rows(body) ? kInlineRowBreak : kDisplayRowBreak,
              kDisplayCellBreak};
    std::string out;
    MathRow whole;        // tag, \notag and labels of a display with one number
    Row pending;          // the row before the current one
    bool have_pending = false;
    int emitted = 0;      // rows written so far
    const auto emit = [&](const Row& r, bool last) {
        emit_row(out, r, emitted++ == 0, last, kind, paragraph_start, space_around, hooks);
    };
    Row row;
    int points = 0;       // alignment points met in the row
    for (;;) {
        c.row = kind.per_row ? &row.info : &whole;
        if (points == 0 && row.rtf.empty()) {
            // \intertext{..} opening a row: a paragraph of text between the rows.
            const std::string_view text = intertext(c.sc);
            if (!text.empty()) {
                if (have_pending) emit(pending, false);
                have_pending = false;
                MathOut t;
                put_text_mode(c, t, text, 0);
                out += paragraph_start;
                out += t.s;
                out += "\\par\n";
                continue;
            }
        }
        MathOut o;
        o.level = 1;
        if (!hooks.equations) o.mute = 1;
        const Ended e = write_list(c, o, kStopCell);
        if (e != Ended::Amp) take_back_space(o);
        close_run(o);
        close_m_operands(o, 0);
        append_formula(row.rtf, o, true);
        row.marked = row.marked || o.marked || !(o.m.empty() || o.m_lost || o.mute > 0);
        if (e == Ended::Amp) {
            row.marked = true;   // a tab or a column's space follows
            // The first point is the row's tab; of the later ones every other parts two
            // equations of the row (eqnarray's second point is its relation's end).
            if (points == 0) row.rtf += "\\tab ";
            else if (points % 2 == 1 && env.substr(0, 8) != "eqnarray") row.rtf += kDisplayColumnBreak;
            row.aligned = true;
            c.after_point = points > 0;
            ++points;
            continue;
        }
        const bool done = e == Ended::End;
        if (!blank_row(row) || (done && !have_pending)) {
            if (have_pending) emit(pending, false);
            pending = std::move(row);
            have_pending = true;
        }
        row = Row{};
        points = 0;
        if (done) break;
    }
    if (!kind.per_row) pending.info = std::move(whole);
    if (have_pending || out.empty()) emit(pending, true);
    return out;
}
