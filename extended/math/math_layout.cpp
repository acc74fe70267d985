#include "extended/math/math_layout.h"

#include <utility>

#include "input/ascii.h"

#include "rtf/omml.h"

namespace {

// A script's elements, taken from m, given to the waiting large operator
// or to the last item (with the script it has of the other kind).
void attach_script(MathOut& o, bool sup, std::string script) {
    if (o.nary.op != 0) {
        (sup ? o.nary.sup : o.nary.sub) = std::move(script);
        (sup ? o.nary.has_sup : o.nary.has_sub) = true;
        return;
    }
    const std::size_t atom = o.item.atom <= o.m.size() ? o.item.atom : o.m.size();
    std::string base;
    if (o.item.scripted == atom && !(sup ? o.item.has_sup : o.item.has_sub)) {
        base = std::move(o.item.base);
    } else {
        base = o.m.substr(atom);
        o.item.has_sub = o.item.has_sup = false;
        o.item.sub.clear();
        o.item.sup.clear();
    }
    (sup ? o.item.sup : o.item.sub) = std::move(script);
    (sup ? o.item.has_sup : o.item.has_sub) = true;
    o.m.resize(atom);
    // A script on nothing ({}^2, a formula that begins with one) hangs on an empty run.
    if (base.empty()) base = kOmmlNothing;
    const std::string* sub_m = o.item.has_sub ? &o.item.sub : nullptr;
    const std::string* sup_m = o.item.has_sup ? &o.item.sup : nullptr;
    if (o.item.limits) omml_limits(o.m, base, sub_m, sup_m);
    else omml_scripts(o.m, base, sub_m, sup_m);
    o.item.base = std::move(base);
    o.item.scripted = atom;
    o.item.atom = atom;
    if (o.m.size() > kOmmlMax) o.m_lost = true;
}

// The token ends a list with stop set stops: which way, or false.
bool ends(const MathToken& t, unsigned stops, Ended& e) {
    switch (t.kind) {
    case TokKind::End: e = Ended::End; return true;
    case TokKind::Close: e = Ended::Close; return (stops & kStopGroup) != 0;
    case TokKind::Amp: e = Ended::Amp; return (stops & kStopCell) != 0;
    case TokKind::Break: e = Ended::Break; return (stops & kStopCell) != 0;
    case TokKind::Word:
        if (t.name == "right") { e = Ended::Right; return (stops & kStopRight) != 0; }
        if (t.name == "end") { e = Ended::EndEnv; return (stops & kStopEnv) != 0; }
        return false;
    default: return false;
    }
}

void write_script(MathCtx& c, MathOut& o, bool sup);

// The scripts after an item of class cls; returns the class the item keeps.
Cls write_scripts(MathCtx& c, MathOut& o, Cls cls) {
    for (;;) {
        const std::size_t at = c.sc.pos;
        const MathToken t = next_token(c.sc);
        if (t.kind == TokKind::Sup || t.kind == TokKind::Sub) {
            write_script(c, o, t.kind == TokKind::Sup);
            if (cls == Cls::Frac) cls = Cls::Ord;
        } else {
            c.sc.pos = at;
            return cls;
        }
    }
}

Ended write_items(MathCtx& c, MathOut& o, unsigned stops) {
    Cls prev = Cls::Skip;
    for (;;) {
        const std::size_t at = c.sc.pos;
        const MathToken t = next_token(c.sc);
        Ended e;
        if (ends(t, stops, e)) {
            c.stop_at = at;
            c.last = prev;
            return e;
        }
        Cls cls = write_item(c, o, t, prev);
        if (cls == Cls::Skip) continue;
        prev = write_scripts(c, o, cls);
    }
}

unsigned flat_format(const MathCtx& c, bool letter) {
    return letter && c.alphabet == kAlphaNormal ? kRunItalic : 0;
}

// One token written without structure: a sign or letter, else nothing.
void write_flat_token(MathCtx& c, MathOut& o, const MathToken& t) {
    if (t.kind == TokKind::Char) {
        const bool letter = (t.cp >= 'a' && t.cp <= 'z') || (t.cp >= 'A' && t.cp <= 'Z');
        put_char(o, t.cp == '-' ? 0x2212 : t.cp, flat_format(c, letter), t.cp == '-' ? "-" : "?");
    } else if (t.kind == TokKind::Word || t.kind == TokKind::Symbol) {
        const MathSymbol* s = find_math_symbol(t.name);
        if (s == nullptr) return;
        switch (s->kind) {
        case MathKind::Ord: case MathKind::Bin: case MathKind::Rel: case MathKind::Open:
        case MathKind::Close: case MathKind::Punct: case MathKind::BigOp:
            put_char(o, s->cp, 0, s->plain);
            break;
        case MathKind::Letter: put_char(o, s->cp, kRunItalic, s->plain); break;
        case MathKind::Func: put_text(o, s->plain); break;
        default: break;
        }
    } else if (t.kind == TokKind::Tie) {
        put_char(o, 0xA0, 0, " ");
    }
}

// Beyond the depth bound: the rest of the list as flat signs, braces counted
// so that the list still ends where it would.
Ended write_flat(MathCtx& c, MathOut& o, unsigned stops) {
    int braces = 0;
    for (;;) {
        const std::size_t at = c.sc.pos;
        const MathToken t = next_token(c.sc);
        Ended e;
        if (t.kind == TokKind::Open) {
            ++braces;
        } else if (t.kind == TokKind::Close && braces > 0) {
            --braces;
        } else if ((braces == 0 || t.kind == TokKind::End) && ends(t, stops, e)) {
            c.stop_at = at;
            c.last = Cls::Ord;
            return e;
        } else {
            write_flat_token(c, o, t);
        }
    }
}

// A fraction a/b that ends s and that a script or an item beside it would
// take for b's alone is put in parentheses.
void parenthesize_last_fraction(MathOut& o) {
    if (o.frac_end != o.s.size()) return;
    o.s.insert(o.frac_begin, 1, '(');
    o.s += ')';
    if (o.measure) o.w.text("()", o.font);
    o.frac_end = std::string::npos;
}

// Writes a script's group ("{\\super ..}" or "{\\sub ..}") with write
// filling it, compact; returns its elements, taken out of m. The waiting
// large operator and the last item are set aside meanwhile: the script's
// own items come and go.
template <typename Write>
std::string write_script_group(MathCtx& c, MathOut& o, bool sup, Write write) {
    if (o.level == 0) o.scripted = true;
    const ShownFont outside = o.font;
    open_script(o, sup);
    const ShownFont ctx_font = std::exchange(c.font, o.font);
    WaitingNary waiting = std::exchange(o.nary, WaitingNary{});
    OmmlItem item = std::exchange(o.item, OmmlItem{});
    const std::size_t at = m_here(o);
    const bool compact = c.compact;
    const char style = std::exchange(c.style, 0);   // a script is in script style
    c.compact = true;
    ++o.level;
    write();
    --o.level;
    c.compact = compact;
    c.style = style;
    close_m_operands(o, c.depth + 1);
    m_sign_at_end(o);
    std::string script = take_m(o, at);
    o.nary = std::move(waiting);
    o.item = std::move(item);
    c.font = ctx_font;
    close_script(o, outside);
    return script;
}

void write_script(MathCtx& c, MathOut& o, bool sup) {
    parenthesize_last_fraction(o);
    const bool pending = o.pending_space;
    o.pending_space = false;
    attach_script(o, sup, write_script_group(c, o, sup, [&] { write_argument(c, o); }));
    o.pending_space = pending;
}

// Just after a "{": the group written as a fraction when it holds \over,
// \choose or \atop; Cls::Skip (and nothing taken) when it does not.
Cls write_over(MathCtx& c, MathOut& o, Cls prev) {
    // Groups inside groups would each read their whole text ahead: none
    // after the formula's last fraction word can hold one.
    if (c.fraction_word_last == MathCtx::kNotLookedFor) {
        c.fraction_word_last = std::string_view::npos;
        const std::string_view src = c.sc.src;
        for (std::size_t at = src.find('\\'); at != std::string_view::npos; at = src.find('\\', at + 1)) {
            const std::string_view rest = src.substr(at + 1);
            if (rest.starts_with("atop") || rest.starts_with("over") || rest.starts_with("choose"))
                c.fraction_word_last = at;
        }
    }
    if (c.fraction_word_last == std::string_view::npos || c.fraction_word_last + 1 < c.sc.pos) return Cls::Skip;
    MathScan ahead{c.sc.src, c.sc.pos - 1};
    const std::string_view group = raw_argument(ahead);
    if (group.find("\\atop") == std::string_view::npos && group.find("\\over") == std::string_view::npos &&
        group.find("\\choose") == std::string_view::npos)
        return Cls::Skip;
    const Cls cls = write_generalized_fraction(c, o, group, prev);
    if (cls != Cls::Skip) c.sc.pos = ahead.pos;
    return cls;
}


// A character of the source as an item.
Cls write_char(MathCtx& c, MathOut& o, char32_t cp, Cls prev) {
    const char32_t a = c.alphabet;
    if (is_ascii_letter(static_cast<int>(cp))) {
        begin_atom(c, o, Cls::Ord, prev);
        unsigned fmt = 0;
        if (a == kAlphaNormal || a == kAlphaItalic) fmt = kRunItalic;
        else if (a == kAlphaBold) fmt = kRunBold;
        else if (a == kAlphaBoldSymbol) fmt = kRunBold | kRunItalic;
        const char plain[1] = {static_cast<char>(cp)};
        put_sign(c, o, alphabet_char(a, static_cast<char>(cp)), fmt, std::string_view(plain, 1));
        return Cls::Ord;
    }
    if ((cp >= '0' && cp <= '9') || (cp == '.' && o.digits)) {
        begin_atom(c, o, Cls::Ord, prev, true);
        unsigned fmt = 0;
        if (a == kAlphaItalic) fmt = kRunItalic;
        else if (a == kAlphaBold || a == kAlphaBoldSymbol) fmt = kRunBold;
        const char plain[1] = {static_cast<char>(cp)};
        put_sign(c, o, alphabet_char(a, static_cast<char>(cp)), fmt, std::string_view(plain, 1));
        o.m_number_end = o.m.size();
        return Cls::Ord;
    }
    Cls cls = Cls::Ord;
    char32_t sign = cp;
    std::string_view plain = "?";
    switch (cp) {
    case '+': cls = Cls::Bin; plain = "+"; break;
    case '-': cls = Cls::Bin; sign = 0x2212; plain = "-"; break;
    case '*': cls = Cls::Bin; sign = 0x2217; plain = "*"; break;
    case '=': case '<': case '>': case ':': cls = Cls::Rel; break;
    case ',': case ';': cls = Cls::Punct; break;
    case '(': case '[': cls = Cls::Open; break;
    case ')': case ']': case '!': case '?': cls = Cls::Close; break;
    case '\'': sign = 0x2032; plain = "'"; break;
    case '/': if (o.level == 0 && o.parens == 0) o.op = true; break;
    default:
        if (const MathSymbol* s = cp >= 0x80 && cp < kMathByte ? find_math_sign(cp) : nullptr) {
            plain = s->plain;
            cls = class_of(s->kind);
        }
        break;
    }
    const unsigned fmt = c.alphabet == kAlphaBoldSymbol ? kRunBold : 0;
    unsigned letter_fmt = fmt;
    if (cp >= 0x80 && ((cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) ||
                       (cp >= 0x3B1 && cp <= 0x3C9) || cp >= kMathByte))
        letter_fmt |= kRunItalic;
    cls = begin_atom(c, o, cls, prev);
    put_sign(c, o, sign, letter_fmt, plain);
    end_atom(c, o, cls);
    return cls;
}

}  // namespace

Ended write_list(MathCtx& c, MathOut& o, unsigned stops) {
    const unsigned outer = c.stops;
    const char32_t alphabet = c.alphabet;
    const char style = c.style;
    c.stops = stops | outer;
    ++c.depth;
    // A list's first script hangs on nothing of the list around it ({a}{_2}).
    o.item = OmmlItem{};
    const Ended e = c.depth > kMathMaxDepth ? write_flat(c, o, c.stops) : write_items(c, o, c.stops);
    // Spacing goes between items: none after the last ({,} is a decimal comma);
    // at "&" the next cell still follows.
    if (e != Ended::Amp) take_back_space(o);
    close_m_operands(o, c.depth);
    m_sign_at_end(o);
    --c.depth;
    c.stops = outer;
    c.alphabet = alphabet;
    c.style = style;
    return e;
}

Cls write_argument(MathCtx& c, MathOut& o) {
    const std::size_t at = c.sc.pos;
    const MathToken t = next_token(c.sc);
    Ended e;
    if (ends(t, c.stops, e) || t.kind == TokKind::Close) {
        c.sc.pos = at;
        return Cls::Skip;
    }
    if (c.depth >= kMathMaxDepth && t.kind != TokKind::Open) {
        write_flat_token(c, o, t);  // a group goes flat in write_list
        return Cls::Ord;
    }
    if (t.kind == TokKind::Open) {
        const Cls fraction = write_over(c, o, Cls::Skip);
        if (fraction != Cls::Skip) return fraction;
        const std::size_t group_at = m_item_start(c, o, false);
        const Ended got = write_list(c, o, kStopGroup);
        if (got != Ended::Close && got != Ended::End) c.sc.pos = c.stop_at;
        m_item_is(o, group_at);
        return c.last == Cls::Skip ? Cls::Ord : c.last;
    }
    ++c.depth;
    o.item = OmmlItem{};   // an argument is a list of its own: nothing before it takes its script
    const Cls cls = write_item(c, o, t, Cls::Skip);
    --c.depth;
    close_m_operands(o, c.depth + 1);
    return cls;
}

void write_source(MathCtx& c, MathOut& o, std::string_view src) {
    const MathScan saved = c.sc;
    const unsigned stops = c.stops;
    const std::size_t stop_at = c.stop_at;
    const std::size_t fraction_word_last = c.fraction_word_last;
    c.sc = MathScan{src, 0};
    c.stops = 0;
    c.fraction_word_last = MathCtx::kNotLookedFor;
    write_list(c, o, 0);
    c.sc = saved;
    c.stops = stops;
    c.stop_at = stop_at;
    c.fraction_word_last = fraction_word_last;
}

Cls write_item(MathCtx& c, MathOut& o, const MathToken& t, Cls prev) {
    switch (t.kind) {
    case TokKind::Char: return write_char(c, o, t.cp, prev);
    case TokKind::Open: {
        const Cls fraction = write_over(c, o, prev);
        if (fraction != Cls::Skip) return fraction;
        const std::size_t at = m_item_start(c, o, false);
        const Ended e = write_list(c, o, kStopGroup);
        if (e != Ended::Close && e != Ended::End) c.sc.pos = c.stop_at;
        m_item_is(o, at);
        return Cls::Ord;
    }
    case TokKind::Sup:
    case TokKind::Sub:
        write_script(c, o, t.kind == TokKind::Sup);
        return Cls::Ord;
    case TokKind::Tie:
        put_char(o, 0xA0, 0, " ");
        o.pending_space = false;
        return Cls::Skip;
    case TokKind::Word:
    case TokKind::Symbol: return write_command(c, o, t, prev);
    default: return Cls::Skip;
    }
}

Cls begin_atom(MathCtx& c, MathOut& o, Cls cls, Cls prev, bool digit) {
    // A sign in front is unary: an item itself, after which nothing is juxtaposed.
    const bool unary = cls == Cls::Bin && (prev == Cls::Skip || prev == Cls::Bin || prev == Cls::Rel ||
                                           prev == Cls::Open || prev == Cls::Punct || prev == Cls::Op);
    if (unary) cls = Cls::Ord;
    // The digits of a number are one item of m, in one run, and so are the
    // letters of a name (\operatorname).
    // (Not past a large operator waiting for its operand: this item begins it.)
    const bool goes_on =
        o.m_run != 0 && o.nary.op == 0 && (o.m_word > 0 || (digit && o.m_number_end == o.m.size()));
    if (!goes_on) m_item_is(o, m_item_start(c, o, cls == Cls::Bin || cls == Cls::Rel || cls == Cls::Punct));
    for (MathOut::OpenNary& n : o.nary_open) {
        if (cls == Cls::Open) ++n.brackets;
        else if (cls == Cls::Close && n.brackets > 0) --n.brackets;
    }
    o.m_sign_at = cls == Cls::Bin || cls == Cls::Rel || unary ? o.item.atom : std::string::npos;
    o.m_sign_end = std::string::npos;
    // A relation that opens its list (a row's "= b" after its alignment
    // point) or follows another (":=", a program's "<<") has no left operand
    // of its own: as text it is the sign.
    o.m_as_text = cls == Cls::Rel && (prev == Cls::Skip || prev == Cls::Rel);
    const bool juxtaposed = cls == Cls::Ord || cls == Cls::Open || cls == Cls::Op || cls == Cls::Frac;
    if (juxtaposed) parenthesize_last_fraction(o);
    if (o.pending_space) {
        o.pending_space = false;
        if (cls == Cls::Ord || cls == Cls::Op || cls == Cls::Frac) put_plain(o, " ");
    } else if (cls == Cls::Op && (prev == Cls::Ord || prev == Cls::Close || prev == Cls::Frac)) {
        put_plain(o, " ");  // 2 sin x, f(x) cos y
    }
    const bool after_point = c.after_point;
    c.after_point = false;
    if (!c.compact) {
        if (cls == Cls::Bin) {
            put_nbsp(o);
        } else if (cls == Cls::Rel && ((prev != Cls::Skip && prev != Cls::Open) || after_point)) {
            if (prev != Cls::Rel || !take_back_space(o))  // ":=" and the like stay together
                put_nbsp(o);
        }
    }
    if (o.level == 0) {
        if (o.parens == 0) {
            if (cls == Cls::Bin || cls == Cls::Rel || cls == Cls::Punct || cls == Cls::Op ||
                cls == Cls::Frac)
                o.op = true;
            if ((cls == Cls::Ord && !(digit && o.digits)) || cls == Cls::Open || cls == Cls::Op ||
                cls == Cls::Frac)
                ++o.atoms;
        }
        if (cls == Cls::Open) ++o.parens;
        if (cls == Cls::Close && o.parens > 0) --o.parens;
        o.digits = digit;
    }
    return unary ? Cls::Open : cls;
}

void end_atom(MathCtx& c, MathOut& o, Cls cls) {
    o.m_as_text = false;
    if (cls == Cls::Op) o.pending_space = true;
    if (c.compact) return;
    if (cls == Cls::Bin || cls == Cls::Rel || cls == Cls::Punct) {
        close_run(o);
        put_sign_space(o);
    }
}

void put_sign(MathCtx& c, MathOut& o, char32_t cp, unsigned fmt, std::string_view plain) {
    bool slash = false;
    std::string crossed;
    if (c.negate) {
        c.negate = false;
        if (char32_t n = negated_relation(cp)) {
            crossed = cp == '=' ? "/" : "!";
            crossed += cp == '=' ? "=" : plain;
            cp = n;
            plain = crossed;
        } else {
            slash = true;
        }
    }
    // A mark the text font lacks takes its base into the sign font with it.
    for (int i = 0; i < c.accent_count && i < 4; ++i) fmt |= sign_font_for(c.accents[i]);
    put_char(o, cp, fmt, plain, false);
    put_m_char(o, omml_alphabet_char(c.alphabet, cp), fmt);
    if (slash) put_char(o, 0x338, fmt, "");
    // The accents are elements of their own in m.
    for (int i = 0; i < c.accent_count && i < 4; ++i) put_char(o, c.accents[i], fmt, "", false);
}

void write_script_source(MathCtx& c, MathOut& o, bool sup, std::string_view src) {
    attach_script(o, sup, script_source_m(c, o, sup, src));
}

std::string script_source_m(MathCtx& c, MathOut& o, bool sup, std::string_view src) {
    return write_script_group(c, o, sup, [&] { write_source(c, o, src); });
}

void m_sign_at_end(MathOut& o) {
    // A binary sign that ends its list has no right operand: Ca^{2+}, e^-.
    // As math, a reader takes it for an operator missing one; as text it is
    // the sign.
    const std::size_t at = o.m_sign_at;
    if (at == std::string::npos || at != o.item.atom || o.item.scripted != std::string::npos) return;
    close_m_run(o);
    // Only while the sign is its one math run, the last thing in m.
    if (o.m_sign_end != o.m.size() || o.m_run_at != at) return;
    omml_math_run_to_text(o.m, at);
    o.m_sign_at = o.m_sign_end = std::string::npos;
}

std::size_t m_item_start(MathCtx& c, MathOut& o, bool ends_operand) {
    close_m_run(o);
    if (ends_operand) close_m_operands(o, c.depth, false);
    if (o.nary.op != 0) {
        const WaitingNary w = std::exchange(o.nary, WaitingNary{});
        omml_nary_open(o.m, w.op, w.under_over, w.has_sub ? &w.sub : nullptr, w.has_sup ? &w.sup : nullptr);
        o.nary_open.push_back({w.depth, 0, o.m.size()});
        o.item = OmmlItem{};   // nothing before the open operand takes a script now
    }
    return o.m.size();
}

void m_item_is(MathOut& o, std::size_t at, bool limits) {
    o.item.atom = at;
    o.item.limits = limits;
    o.item.scripted = std::string::npos;
}
