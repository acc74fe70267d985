// The commands of a formula, one rule per kind of row in the symbol table.

#include "extended/math/math_layout.h"
#include "input/ascii.h"

namespace {


// Passes over a "*" right after a command (\operatorname*, \hspace*, \tag*).
bool take_star(MathCtx& c) {
    std::size_t p = c.sc.pos;
    while (p < c.sc.src.size() && is_ascii_blank(c.sc.src[p])) ++p;
    if (p < c.sc.src.size() && c.sc.src[p] == '*') {
        c.sc.pos = p + 1;
        return true;
    }
    return false;
}

// The delimiter after \left, \right, \middle.
MathDelim read_delim(MathCtx& c) {
    const std::size_t at = c.sc.pos;
    const MathToken t = next_token(c.sc);
    MathDelim d;
    if (t.kind == TokKind::Char) {
        if (t.cp == '.') return d;
        d.cp = t.cp == '<' ? 0x27E8 : t.cp == '>' ? 0x27E9 : t.cp;
        d.plain = t.cp == '<' ? "<" : t.cp == '>' ? ">" : "?";
        return d;
    }
    if (t.kind == TokKind::Word || t.kind == TokKind::Symbol) {
        const MathSymbol* s = find_math_symbol(t.name);
        if (s != nullptr && (s->kind == MathKind::Open || s->kind == MathKind::Close ||
                             s->kind == MathKind::Ord || s->kind == MathKind::Rel ||
                             s->kind == MathKind::Bin) && s->cp != 0) {
            d.cp = s->cp;
            d.plain = s->plain;
            return d;
        }
        if (s != nullptr && s->kind == MathKind::Space) return d;
    }
    c.sc.pos = at;  // no delimiter: the token stays for the list
    return d;
}

Cls write_left(MathCtx& c, MathOut& o, Cls prev) {
    const MathDelim open = read_delim(c);
    begin_atom(c, o, Cls::Open, prev);
    put_delim(c, o, open);
    const bool counted = o.level == 0;
    ++o.level;
    const Ended e = write_list(c, o, kStopRight);
    if (e == Ended::Right) {
        put_delim(c, o, read_delim(c));
    } else if (e != Ended::End) {
        c.sc.pos = c.stop_at;
    }
    --o.level;
    if (counted && o.parens > 0) --o.parens;
    return Cls::Close;
}

// An argument written into a fragment of its own (a fraction part, a radicand).
MathOut write_part(MathCtx& c, bool compact) {
    MathOut part;
    const bool saved = c.compact;
    c.compact = compact;
    write_argument(c, part);
    c.compact = saved;
    close_run(part);
    return part;
}

void put_part(MathOut& o, const MathOut& part, bool parens) {
    if (parens) o.s += '(';
    o.s += part.s;
    if (parens) o.s += ')';
}

// A fraction a/b, each part in parentheses when it would not read as one.
Cls put_fraction(MathCtx& c, MathOut& o, const MathOut& num, const MathOut& den, Cls prev) {
    begin_atom(c, o, Cls::Frac, prev);
    close_run(o);
    const bool wrap = prev == Cls::Ord || prev == Cls::Close || prev == Cls::Frac;
    const std::size_t begin = o.s.size();
    if (wrap) o.s += '(';
    put_part(o, num, num.op);
    o.s += '/';
    put_part(o, den, den.op || den.atoms > 1);
    if (wrap) {
        o.s += ')';
    } else {
        o.frac_begin = begin;
        o.frac_end = o.s.size();
    }
    return Cls::Frac;
}

// A binomial coefficient as C(n, k).
Cls put_binom(MathCtx& c, MathOut& o, const MathOut& top, const MathOut& bottom, Cls prev) {
    begin_atom(c, o, Cls::Ord, prev);
    put_char(o, 'C', 0, "C");
    close_run(o);
    o.s += '(';
    o.s += top.s;
    o.s += ", ";
    o.s += bottom.s;
    o.s += ')';
    return Cls::Ord;
}

// A piece of source written into a fragment of its own.
MathOut source_part(MathCtx& c, std::string_view src) {
    MathOut part;
    const bool saved = c.compact;
    c.compact = true;
    write_source(c, part, src);
    c.compact = saved;
    close_run(part);
    return part;
}



Cls write_sqrt(MathCtx& c, MathOut& o, Cls prev) {
    bool indexed = false;
    const std::string_view index = trim_blanks(optional_argument(c.sc, indexed));
    const MathOut arg = write_part(c, c.compact);
    begin_atom(c, o, Cls::Ord, prev);
    if (indexed && index == "3") {
        put_char(o, 0x221B, 0, "3sqrt");
    } else if (indexed && index == "4") {
        put_char(o, 0x221C, 0, "4sqrt");
    } else {
        if (indexed && !index.empty()) write_script_source(c, o, true, index);
        put_char(o, 0x221A, 0, "sqrt");
    }
    close_run(o);
    put_part(o, arg, arg.atoms > 1 || arg.op || arg.scripted);
    return Cls::Ord;
}

void put_space(MathOut& o, const MathSymbol& s, int times) {
    o.pending_space = false;
    for (int i = 0; i < times && s.cp != 0; ++i) put_char(o, s.cp, 0, s.plain);
}

void put_function(MathCtx& c, MathOut& o, std::string_view name, Cls prev) {
    begin_atom(c, o, Cls::Op, prev);
    put_text(o, name);
    end_atom(c, o, Cls::Op);
}

}  // namespace

Cls write_generalized_fraction(MathCtx& c, MathOut& o, std::string_view group, Cls prev) {
    int depth = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const char ch = group[i];
        if (ch == '{') {
            ++depth;
        } else if (ch == '}') {
            --depth;
        } else if (ch == '\\' && i + 1 < group.size()) {
            std::size_t j = i + 1;
            while (j < group.size() && is_ascii_letter(group[j])) ++j;
            const std::string_view word = group.substr(i + 1, j - i - 1);
            if (depth == 0 && (word == "over" || word == "choose" || word == "atop")) {
                const MathOut top = source_part(c, group.substr(0, i));
                const MathOut bottom = source_part(c, group.substr(j));
                return word == "over" ? put_fraction(c, o, top, bottom, prev)
                                      : put_binom(c, o, top, bottom, prev);
            }
            i = j == i + 1 ? i + 1 : j - 1;
        }
    }
    return Cls::Skip;
}

Cls write_command(MathCtx& c, MathOut& o, const MathToken& t, Cls prev) {
    const MathSymbol* s = find_math_symbol(t.name);
    if (s == nullptr) return Cls::Skip;  // unknown: the name goes, its arguments stay
    const unsigned bold = c.alphabet == kAlphaBoldSymbol ? kRunBold : 0;
    switch (s->kind) {
    case MathKind::Ord:
    case MathKind::Bin:
    case MathKind::Rel:
    case MathKind::Open:
    case MathKind::Close:
    case MathKind::Punct:
    case MathKind::BigOp:
    case MathKind::Letter: {
        Cls cls = class_of(s->kind);
        unsigned fmt = bold;
        if (s->kind == MathKind::Letter) fmt |= kRunItalic;
        cls = begin_atom(c, o, cls, prev);
        put_sign(c, o, s->cp, fmt, s->plain);
        end_atom(c, o, cls);
        return cls;
    }
    case MathKind::Func:
        put_function(c, o, s->plain, prev);
        return Cls::Op;
    case MathKind::OperatorName: {
        take_star(c);
        const std::string_view name = raw_argument(c.sc);
        begin_atom(c, o, Cls::Op, prev);
        const char32_t alphabet = c.alphabet;
        c.alphabet = kAlphaRoman;
        const bool compact = c.compact;
        c.compact = true;
        ++o.level;
        write_source(c, o, name);
        --o.level;
        c.compact = compact;
        c.alphabet = alphabet;
        end_atom(c, o, Cls::Op);
        return Cls::Op;
    }
    case MathKind::Accent: {
        const int count = c.accent_count;
        if (count < 4) c.accents[count] = s->cp;
        c.accent_count = count + 1;
        const Cls cls = write_argument(c, o);
        c.accent_count = count;
        return cls == Cls::Skip ? Cls::Skip : Cls::Ord;
    }
    case MathKind::Font: {
        const char32_t alphabet = c.alphabet;
        c.alphabet = s->cp;
        const Cls cls = write_argument(c, o);
        c.alphabet = alphabet;
        return cls == Cls::Skip ? Cls::Skip : Cls::Ord;
    }
    case MathKind::FontSwitch:
        c.alphabet = s->cp;
        return Cls::Skip;
    case MathKind::Text: {
        const std::string_view src = raw_argument(c.sc);
        begin_atom(c, o, Cls::Ord, prev);
        put_text_mode(c, o, src, static_cast<unsigned>(s->cp));
        return Cls::Ord;
    }
    case MathKind::Space:
        put_space(o, *s, t.name == "qquad" ? 2 : 1);
        return Cls::Skip;
    case MathKind::SpaceArg:
        take_star(c);
        raw_argument(c.sc);
        put_space(o, *s, 1);
        return Cls::Skip;
    case MathKind::Ignore: return Cls::Skip;
    case MathKind::Left: return write_left(c, o, prev);
    case MathKind::Right: {  // without its \left
        const MathDelim d = read_delim(c);
        begin_atom(c, o, Cls::Close, prev);
        put_delim(c, o, d);
        return Cls::Close;
    }
    case MathKind::Middle: {
        const MathDelim d = read_delim(c);
        const Cls cls = begin_atom(c, o, Cls::Rel, prev);
        put_delim(c, o, d);
        end_atom(c, o, cls);
        return cls;
    }
    case MathKind::Frac: {
        const MathOut num = write_part(c, true);
        const MathOut den = write_part(c, true);
        return put_fraction(c, o, num, den, prev);
    }
    case MathKind::Binom: {
        const MathOut top = write_part(c, true);
        const MathOut bottom = write_part(c, true);
        return put_binom(c, o, top, bottom, prev);
    }
    case MathKind::Sqrt: return write_sqrt(c, o, prev);
    case MathKind::Not:
        c.negate = true;
        return Cls::Skip;
    case MathKind::Begin: return write_env(c, o, raw_argument(c.sc), prev);
    case MathKind::End:
        raw_argument(c.sc);
        return Cls::Skip;
    case MathKind::Label: {
        const std::string_view key = raw_argument(c.sc);
        if (c.row != nullptr) c.row->labels.push_back(key);
        else if (c.hooks.label) c.hooks.label(key, "");
        return Cls::Skip;
    }
    case MathKind::Tag: {
        const bool star = take_star(c);
        const std::string_view src = raw_argument(c.sc);
        if (c.row != nullptr) {
            MathOut tag;
            put_text_mode(c, tag, src, 0);
            c.row->tagged = true;
            c.row->tag_star = star;
            c.row->tag = tag.s;
            c.row->tag_source = trim_blanks(src);
        }
        return Cls::Skip;
    }
    case MathKind::NoTag:
        if (c.row != nullptr) c.row->notag = true;
        return Cls::Skip;
    case MathKind::DropArg:
        raw_argument(c.sc);
        return Cls::Skip;
    case MathKind::DropFirstArg:
        raw_argument(c.sc);
        return Cls::Skip;
    case MathKind::Overset:
    case MathKind::Underset: {
        const std::string_view over = raw_argument(c.sc);
        Cls cls = write_argument(c, o);
        if (cls == Cls::Skip) cls = begin_atom(c, o, Cls::Ord, prev);
        const bool pending = o.pending_space;
        o.pending_space = false;
        // The spacing written after a relation goes after its script.
        const bool spaced = take_back_space(o);
        write_script_source(c, o, s->kind == MathKind::Overset, over);
        if (spaced) {
            o.s += ' ';
            o.spaced_end = o.s.size();
        }
        o.pending_space = pending;
        return cls;
    }
    case MathKind::XArrow: {
        bool below = false;
        const std::string_view under = optional_argument(c.sc, below);
        const std::string_view over = raw_argument(c.sc);
        const Cls cls = begin_atom(c, o, Cls::Rel, prev);
        put_sign(c, o, s->cp, bold, s->plain);
        if (below) write_script_source(c, o, false, under);
        if (!trim_blanks(over).empty()) write_script_source(c, o, true, over);
        end_atom(c, o, cls);
        return cls;
    }
    case MathKind::Pmod: {
        const std::string_view arg = raw_argument(c.sc);
        begin_atom(c, o, Cls::Ord, prev);
        put_rtf(o, c.compact ? "(mod " : " (mod ");
        write_source(c, o, arg);
        put_rtf(o, ")");
        return Cls::Ord;
    }
    case MathKind::Substack: {
        const std::string_view rows = raw_argument(c.sc);
        int depth = 0;
        std::size_t from = 0;
        for (std::size_t i = 0; i <= rows.size(); ++i) {
            const bool end = i == rows.size();
            if (!end && rows[i] == '{') ++depth;
            if (!end && rows[i] == '}') --depth;
            if (end || (depth == 0 && rows.compare(i, 2, "\\\\") == 0)) {
                if (from != 0) put_rtf(o, ",");
                write_source(c, o, rows.substr(from, i - from));
                from = i + 2;
                ++i;
            } else if (!end && rows[i] == '\\') {
                ++i;
            }
        }
        return Cls::Ord;
    }
    case MathKind::Bmod: {
        const Cls cls = begin_atom(c, o, Cls::Bin, prev);
        put_text(o, "mod");
        end_atom(c, o, cls);
        return cls;
    }
    }
    return Cls::Skip;
}
