// The commands of a formula, one rule per kind of row in the symbol table.

#include "extended/math/math_layout.h"

#include <algorithm>
#include <utility>
#include "input/ascii.h"
#include "rtf/omml.h"

namespace {


// Passes over a "*" right after a command (\operatorname*, \hspace*, \tag*).
bool take_star(MathCtx& c) {
    // The scan runs on a copy of the position, so blanks with no star after them stay unread.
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
        // A "." is the empty delimiter: d goes back with its default values.
        if (t.cp == '.') return d;
        // "<" and ">" become the angle brackets U+27E8 and U+27E9, while plain keeps the ASCII
        // sign. Another character keeps its own code and has "?" as its plain form.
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
        // A spacing command is used up here and counts as an empty delimiter.
        if (s != nullptr && s->kind == MathKind::Space) return d;
    }
    c.sc.pos = at;  // no delimiter: the token stays for the list
    return d;
}

// Writes everything from \left to its \right as one delimited element. The inside is first written
// straight into o.m, then cut out from position at and wrapped, since the closing delimiter and
// the separators are known only after the list has been read.
Cls write_left(MathCtx& c, MathOut& o, Cls prev) {
    const MathDelim open = read_delim(c);
    begin_atom(c, o, Cls::Open, prev);
    const std::size_t at = m_here(o);
    put_delim_text(c, o, open);
    // Has to be read before level goes up: only an outermost pair takes one off o.parens
    // afterwards.
    const bool counted = o.level == 0;
    ++o.level;
    // The entry that \middle looks for. Its depth is one more than here, the depth of the list
    // itself, so a \middle in a deeper group does not match it.
    o.lefts.push_back({c.depth + 1, {}, 0});
    const Ended e = write_list(c, o, kStopRight);
    MathOut::OpenLeft left = std::move(o.lefts.back());
    o.lefts.pop_back();
    MathDelim close;
    if (e == Ended::Right) {
        close = read_delim(c);
        put_delim_text(c, o, close);
    } else if (e != Ended::End) {
        // The list ended at something other than \right, so reading resumes at that stop and close
        // stays empty.
        c.sc.pos = c.stop_at;
    }
    --o.level;
    if (counted && o.parens > 0) --o.parens;
    const std::string inside = take_m(o, at);
    if (left.parts.empty()) {
        omml_delimited(o.m, open.cp, close.cp, inside);
    } else {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (std::size_t part_at : left.parts) {
            // Turns a position in o.m into one in inside, held between the last cut and the end.
            // With at = 10, marks at 17 and 22 and 20 characters inside, the pieces are 0-7, 7-12
            // and 12-20. The inner min keeps the unsigned subtraction from wrapping when a mark
            // lies before at.
            const std::size_t to = std::clamp(part_at - std::min(part_at, at), from, inside.size());
            parts.push_back(inside.substr(from, to - from));
            from = to;
        }
        parts.push_back(inside.substr(from));
        omml_delimited(o.m, open.cp, close.cp, left.separator, parts);
    }
    // The delimited whole becomes the item, so a script after \right belongs to all of it.
    m_item_is(o, at);
    return Cls::Close;
}

// An argument written into a fragment of its own (a fraction part, a radicand).
MathOut write_part(MathCtx& c, bool compact) {
    // The part has its own output but shares c, so reading goes on in the same source. What the
    // argument changes in c.compact and c.style is undone afterwards, also when the part is not
    // compact. Without equations the part starts muted.
    MathOut part;
    part.measure = c.hooks.measure;
    part.font = c.font;
    if (!c.hooks.equations) part.mute = 1;
    const bool saved = c.compact;
    // A compact part (a fraction's) is in text style, whatever the formula's.
    const char style = compact ? std::exchange(c.style, 0) : c.style;
    c.compact = compact;
    write_argument(c, part);
    c.compact = saved;
    c.style = style;
    // Both must be closed before the caller copies part.s or part.m, or an open run or a waiting
    // operator would be left unfinished in it.
    close_run(part);
    close_m_operands(part, 0);
    return part;
}

void put_part(MathOut& o, const MathOut& part, bool parens) {
    if (parens) put_plain(o, "(");
    put_fragment(o, part);
    if (parens) put_plain(o, ")");
}

// A fraction a/b, each part in parentheses when it would not read as one.
Cls put_fraction(MathCtx& c, MathOut& o, const MathOut& num, const MathOut& den, Cls prev) {
    begin_atom(c, o, Cls::Frac, prev);
    close_run(o);
    // After a letter, a closing bracket or another fraction the whole fraction is bracketed: 2
    // followed by a over b reads 2(a/b), not 2a/b.
    const bool wrap = prev == Cls::Ord || prev == Cls::Close || prev == Cls::Frac;
    const std::size_t begin = o.s.size();
    if (wrap) put_plain(o, "(");
    put_part(o, num, num.op);
    put_plain(o, "/");
    // A denominator of several atoms needs parentheses even without an operator: 1 over 2a is
    // 1/(2a), as 1/2a would read as a half times a. The numerator gets them only when op is set.
    put_part(o, den, den.op || den.atoms > 1);
    if (wrap) {
        put_plain(o, ")");
    } else {
        // The span in o.s of a fraction that stands without outer brackets; a wrapped one leaves
        // these fields alone.
        o.frac_begin = begin;
        o.frac_end = o.s.size();
    }
    omml_fraction(o.m, num.m, den.m, true);
    o.m_lost = o.m_lost || num.m_lost || den.m_lost;
    return Cls::Frac;
}

// A binomial coefficient as C(n, k).
Cls put_binom(MathCtx& c, MathOut& o, const MathOut& top, const MathOut& bottom, Cls prev) {
    begin_atom(c, o, Cls::Ord, prev);
    // The text reads C(n, k), whereas o.m gets the two parts as a fraction inside round brackets.
    put_char(o, 'C', 0, "C", false);
    close_run(o);
    put_plain(o, "(");
    put_fragment(o, top);
    put_plain(o, ", ");
    put_fragment(o, bottom);
    put_plain(o, ")");
    std::string fraction;
    omml_fraction(fraction, top.m, bottom.m, false);
    omml_delimited(o.m, '(', ')', fraction);
    o.m_lost = o.m_lost || top.m_lost || bottom.m_lost;
    return Cls::Ord;
}

// A piece of source written into a fragment of its own.
MathOut source_part(MathCtx& c, std::string_view src) {
    // Works as write_part does, but on source already cut out instead of the next argument, and
    // always compact with the style reset.
    MathOut part;
    part.measure = c.hooks.measure;
    part.font = c.font;
    if (!c.hooks.equations) part.mute = 1;
    const bool saved = c.compact;
    const char style = std::exchange(c.style, 0);
    c.compact = true;
    write_source(c, part, src);
    c.compact = saved;
    c.style = style;
    close_run(part);
    close_m_operands(part, 0);
    return part;
}



Cls write_sqrt(MathCtx& c, MathOut& o, Cls prev) {
    bool indexed = false;
    const std::string_view index = trim_blanks(optional_argument(c.sc, indexed));
    // Written before the sign, because the number of atoms decides below whether it needs
    // parentheses: the root of x is √x, that of x+1 is √(x+1). The index comes first in the source
    // and so is read before it.
    const MathOut arg = write_part(c, c.compact);
    begin_atom(c, o, Cls::Ord, prev);
    std::string degree;
    // The third and fourth roots have signs of their own, so their index is not written as a
    // script in the text; o.m still needs it as the degree.
    if (indexed && index == "3") {
        put_char(o, 0x221B, 0, "3sqrt", false);
        degree = "{\\mr 3}";
    } else if (indexed && index == "4") {
        put_char(o, 0x221C, 0, "4sqrt", false);
        degree = "{\\mr 4}";
    } else {
        // Other indices go before the sign as a superscript. An empty "[]" leaves the degree
        // empty, as for a plain root.
        if (indexed && !index.empty()) degree = script_source_m(c, o, true, index);
        put_char(o, 0x221A, 0, "sqrt", false);
    }
    close_run(o);
    put_part(o, arg, arg.atoms > 1 || arg.op || arg.scripted);
    omml_radical(o.m, degree, arg.m);
    o.m_lost = o.m_lost || arg.m_lost;
    return Cls::Ord;
}

// A row with cp 0 writes nothing, yet still cancels a pending space. \qquad comes here with times
// = 2.
void put_space(MathOut& o, const MathSymbol& s, int times) {
    o.pending_space = false;
    for (int i = 0; i < times && s.cp != 0; ++i) put_char(o, s.cp, 0, s.plain);
}

void put_function(MathCtx& c, MathOut& o, std::string_view name, Cls prev) {
    begin_atom(c, o, Cls::Op, prev);
    put_text(o, name);
    end_atom(c, o, Cls::Op);
}

// Whether a formula is set in display style here: limits go under and over.
bool display_style(const MathCtx& c) {
    // A style set by a command wins over the surroundings. With none set, only the row of a
    // display outside compact parts counts as display style.
    if (c.style != 0) return c.style == 'd';
    return c.row != nullptr && !c.compact;
}

// The functions whose scripts LaTeX sets as limits in a display.
bool takes_limits(std::string_view name) {
    static constexpr std::string_view names[] = {"lim", "liminf", "limsup", "max", "min", "sup", "inf",
                                                 "det", "gcd", "Pr", "injlim", "projlim", "argmax", "argmin"};
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// The large operators an equation has as n-ary operators of its own, which
// every reader of equations knows (LibreOffice knows no others).
bool is_nary_sign(char32_t cp) {
    switch (cp) {
    case 0x2211: case 0x220F: case 0x2210:                 // sum, product, coproduct
    case 0x222B: case 0x222C: case 0x222D:                 // integrals
    case 0x222E: case 0x222F: case 0x2230: return true;   // contour integrals
    default: return false;
    }
}

// Separates integrals from sums: in display style a sum's limits go under and over, an integral's
// stay at its side unless \limits is given.
bool is_integral(char32_t cp) { return (cp >= 0x222B && cp <= 0x2233) || (cp >= 0x2A0B && cp <= 0x2A1C); }

// Writes the elements of an argument (a {group} or one item) into m alone,
// taken out; its text goes to s as the caller wrote it before.
std::string argument_m(MathOut& o, std::size_t at, MathCtx& c) {
    // An operator still waiting for its operand inside the argument must end there, otherwise its
    // element would be cut in two by take_m.
    close_m_operands(o, c.depth + 1);
    return take_m(o, at);
}

}  // namespace

// Looks for \over, \choose or \atop directly in the group and sets what stands before and after it
// as two parts, so {a+b \over c} gives a+b over c. One inside inner braces belongs to that inner
// group. Without such a word it writes nothing and answers Cls::Skip, leaving the group to the
// caller.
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
            // After a word, i rests on its last letter and the loop steps past it. After a
            // backslash with no letter, i skips the escaped character, so "\{" and "\}" do not
            // change depth.
            i = j == i + 1 ? i + 1 : j - 1;
        }
    }
    return Cls::Skip;
}

// Each case reads its own arguments from c.sc in source order and answers with the class of what
// it wrote, or Cls::Skip when it only changed state, added space or dropped something. Code that
// needs an argument later than it stands in the source must still read it in turn and keep it.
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
        // The class is taken over from begin_atom, so end_atom and the caller work with its answer
        // and not with the row's own.
        cls = begin_atom(c, o, cls, prev);
        const bool big = s->kind == MathKind::BigOp;
        const bool nary = big && is_nary_sign(s->cp);
        if (nary) ++o.mute;   // m writes it as an operator with its limits and operand
        put_sign(c, o, s->cp, fmt, s->plain);
        // Another large operator (\bigcup, \bigoplus ...) is a sign whose
        // scripts are its limits in a display.
        if (big && !nary) o.item.limits = display_style(c);
        if (nary) {
            --o.mute;
            // The sign is not in o.m yet; it waits here with the current depth until its scripts
            // and operand are known.
            o.nary = WaitingNary{s->cp, c.depth, display_style(c) && !is_integral(s->cp), {}, {}, false, false};
        }
        end_atom(c, o, cls);
        return cls;
    }
    case MathKind::Func:
        put_function(c, o, s->plain, prev);
        if (display_style(c) && takes_limits(t.name)) o.item.limits = true;
        return Cls::Op;
    case MathKind::OperatorName: {
        // take_star stands first in the condition so that the star is passed over in text style
        // too; otherwise it would be left in front of the name.
        const bool limits = take_star(c) && display_style(c);
        const std::string_view name = raw_argument(c.sc);
        begin_atom(c, o, Cls::Op, prev);
        const std::size_t at = m_here(o);
        const char32_t alphabet = c.alphabet;
        // The name is written as upright, compact text and as one word in o.m. The settings
        // changed for this are put back before end_atom, so they do not reach what follows.
        c.alphabet = kAlphaRoman;
        const bool compact = c.compact;
        c.compact = true;
        ++o.level;
        ++o.m_word;
        write_source(c, o, name);
        --o.m_word;
        --o.level;
        c.compact = compact;
        c.alphabet = alphabet;
        end_atom(c, o, Cls::Op);
        close_m_operands(o, c.depth + 1);
        // Makes the whole name one item; with the star in display style its scripts become limits.
        m_item_is(o, at, limits);
        return Cls::Op;
    }
    case MathKind::Accent: {
        const int count = c.accent_count;
        // Accents nest, so \hat{\bar{x}} fills places 0 and 1 while x is written. A fifth is
        // counted but not stored, which keeps the write inside the array.
        if (count < 4) c.accents[count] = s->cp;
        c.accent_count = count + 1;
        const std::size_t at = m_item_start(c, o, false);
        const Cls cls = write_argument(c, o);
        c.accent_count = count;
        // No argument was written, so there is nothing for an accent element to hold.
        if (cls == Cls::Skip) return Cls::Skip;
        const std::string inside = argument_m(o, at, c);
        omml_accent(o.m, s->cp, inside);
        m_item_is(o, at);
        return Cls::Ord;
    }
    case MathKind::Font: {
        const char32_t alphabet = c.alphabet;
        // In a font row cp holds an alphabet, not a character.
        c.alphabet = s->cp;
        const bool brace = t.name == "overbrace" || t.name == "underbrace";
        const bool boxed = t.name == "boxed";
        const std::size_t at = m_item_start(c, o, false);
        // Upright letters of one argument are one word (\mathrm{max}).
        const bool word = s->cp == kAlphaRoman;
        if (word) ++o.m_word;
        const Cls cls = write_argument(c, o);
        if (word) --o.m_word;
        c.alphabet = alphabet;
        if (cls == Cls::Skip) return Cls::Skip;
        // Scripts then hang on the word as a whole and not on its last letter.
        if (word) m_item_is(o, at);
        if (boxed) {
            const std::string inside = argument_m(o, at, c);
            omml_border_box(o.m, inside);
            m_item_is(o, at);
        }
        if (brace) {
            // The brace's label (its script) goes over or under it as a limit.
            const std::string inside = argument_m(o, at, c);
            const bool over = t.name == "overbrace";
            omml_group_char(o.m, over ? 0x23DE : 0x23DF, over, inside);
            m_item_is(o, at, true);
        }
        return Cls::Ord;
    }
    case MathKind::FontSwitch:
        // Unlike the Font case, nothing is put back here: the new alphabet holds for what follows.
        c.alphabet = s->cp;
        return Cls::Skip;
    case MathKind::Text: {
        const std::string_view src = raw_argument(c.sc);
        begin_atom(c, o, Cls::Ord, prev);
        // The argument is taken raw because its content is text, not formula. For these rows cp
        // carries the run format.
        put_text_mode(c, o, src, static_cast<unsigned>(s->cp));
        return Cls::Ord;
    }
    case MathKind::Space:
        put_space(o, *s, t.name == "qquad" ? 2 : 1);
        return Cls::Skip;
    case MathKind::SpaceArg:
        // The star has to go first so that raw_argument finds the length. The length itself is
        // dropped: one space is written whatever its size.
        take_star(c);
        raw_argument(c.sc);
        put_space(o, *s, 1);
        return Cls::Skip;
    case MathKind::Ignore:
        // Overrides the placing chosen when the operator was met, so \int\limits puts the limits
        // under and over and \sum\nolimits puts them at the side. With no operator waiting, both
        // do nothing.
        if (o.nary.op != 0 && (t.name == "limits" || t.name == "nolimits")) o.nary.under_over = t.name == "limits";
        // Holds for what follows in the same part; write_part and source_part put the outer style
        // back when they end.
        if (t.name == "displaystyle") c.style = 'd';
        else if (t.name == "textstyle" || t.name == "scriptstyle" || t.name == "scriptscriptstyle") c.style = 't';
        return Cls::Skip;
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
        // Inside its \left ... \right: a separator of the delimiters in m.
        const bool parts = !o.lefts.empty() && o.lefts.back().depth == c.depth && d.cp != 0;
        if (parts) {
            // The separator parts what stands inside the delimiters: a large
            // operator's operand opened there ends before it, brackets or not
            // (\left(\sum(\middle,: the part after it was cut from inside the operand).
            close_m_operands(o, c.depth, true);
            MathOut::OpenLeft& left = o.lefts.back();
            // Taken after the operands are closed, so the cut falls between complete elements.
            left.parts.push_back(m_here(o));
            // The delimited element takes a single separator, so the first \middle decides it for
            // all parts in o.m; the text shows each sign as given.
            if (left.separator == 0) left.separator = d.cp;
            // Muted because omml_delimited writes the separator itself, and the sign would
            // otherwise appear twice in the equation.
            ++o.mute;
        }
        put_delim(c, o, d);
        if (parts) {
            --o.mute;
            o.item = OmmlItem{};   // a script after it hangs on nothing before it
        }
        end_atom(c, o, cls);
        return cls;
    }
    case MathKind::Frac: {
        // Two statements, not two arguments of one call: C++ leaves the order of arguments open,
        // and the numerator must be read first.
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
        // Nothing is written yet; the flag waits for the sign that follows.
        c.negate = true;
        return Cls::Skip;
    case MathKind::Begin: return write_env(c, o, raw_argument(c.sc), prev);
    case MathKind::End:
        raw_argument(c.sc);
        return Cls::Skip;
    case MathKind::Label: {
        const std::string_view key = raw_argument(c.sc);
        // A row collects its labels. Outside a row the key goes to the label hook at once, if
        // there is one.
        if (c.row != nullptr) c.row->labels.push_back(key);
        else if (c.hooks.label) c.hooks.label(key, "");
        return Cls::Skip;
    }
    case MathKind::Tag: {
        const bool star = take_star(c);
        const std::string_view src = raw_argument(c.sc);
        if (c.row != nullptr) {
            // Set in a fragment of its own, so the tag stays out of the formula's text and is
            // stored with the row. Without a row the argument is read and dropped.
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
    case MathKind::DropArg: {
        const std::string_view arg = raw_argument(c.sc);
        // The text leaves \phantom's argument out; the equation keeps its room.
        if ((t.name == "phantom" || t.name == "hphantom") && o.mute == 0) {
            const MathOut part = source_part(c, arg);
            if (!part.m.empty()) {
                const std::size_t at = m_item_start(c, o, false);
                omml_phantom(o.m, part.m);
                m_item_is(o, at);
            }
        }
        return Cls::Skip;
    }
    case MathKind::DropFirstArg:
        // The arguments after the first stay in the source and are written as ordinary formula.
        raw_argument(c.sc);
        return Cls::Skip;
    case MathKind::Overset:
    case MathKind::Underset: {
        // The script comes first in the source but is written after its base, so its source is
        // kept until then.
        const std::string_view over = raw_argument(c.sc);
        const std::size_t at = m_item_start(c, o, false);
        Cls cls = write_argument(c, o);
        // With an empty base an atom is still begun, so the script has something to stand on.
        if (cls == Cls::Skip) cls = begin_atom(c, o, Cls::Ord, prev);
        const std::string base = argument_m(o, at, c);
        // Held back while the script is written, or the space would fall between base and script.
        const bool pending = o.pending_space;
        o.pending_space = false;
        // The spacing written after a relation goes after its script.
        const bool spaced = take_back_space(o);
        const bool above = s->kind == MathKind::Overset;
        const std::string label = script_source_m(c, o, above, over);
        omml_limits(o.m, base, above ? nullptr : &label, above ? &label : nullptr);
        m_item_is(o, at);
        if (spaced) put_sign_space(o);
        o.pending_space = pending;
        return cls;
    }
    case MathKind::XArrow: {
        bool below = false;
        // The optional argument goes below the arrow, the required one above it.
        const std::string_view under = optional_argument(c.sc, below);
        const std::string_view over = raw_argument(c.sc);
        const Cls cls = begin_atom(c, o, Cls::Rel, prev);
        const std::size_t at = m_here(o);
        put_sign(c, o, s->cp, bold, s->plain);
        // The arrow is taken out again to serve as the base of its limits; with neither label it
        // goes back into o.m unchanged.
        const std::string arrow = take_m(o, at);
        std::string under_m, over_m;
        if (below) under_m = script_source_m(c, o, false, under);
        const bool above = !trim_blanks(over).empty();
        if (above) over_m = script_source_m(c, o, true, over);
        if (below || above) omml_limits(o.m, arrow, below ? &under_m : nullptr, above ? &over_m : nullptr);
        else o.m += arrow;
        m_item_is(o, at);
        end_atom(c, o, cls);
        return cls;
    }
    case MathKind::Pmod: {
        const std::string_view arg = raw_argument(c.sc);
        begin_atom(c, o, Cls::Ord, prev);
        // Text and equation are written side by side: the text gets a leading space unless
        // compact, the equation none. write_source between them serves both.
        put_plain(o, c.compact ? "(mod " : " (mod ");
        put_m_text(o, "(mod ");
        write_source(c, o, arg);
        put_plain(o, ")");
        put_m_text(o, ")");
        return Cls::Ord;
    }
    case MathKind::Substack: {
        const std::string_view rows = raw_argument(c.sc);
        const std::size_t at = m_item_start(c, o, false);
        std::vector<std::string> rows_m;
        int depth = 0;
        std::size_t from = 0;
        // Runs one step past the end so that the last row, with no break after it, is written too.
        // For a\\b the break at 1 gives row "a" and sets from to 3; the step at 4 gives row "b".
        for (std::size_t i = 0; i <= rows.size(); ++i) {
            const bool end = i == rows.size();
            if (!end && rows[i] == '{') ++depth;
            if (!end && rows[i] == '}') --depth;
            if (end || (depth == 0 && rows.compare(i, 2, "\\\\") == 0)) {
                if (from != 0) put_plain(o, ",");
                write_source(c, o, rows.substr(from, i - from));
                // Taking each row out leaves o.m as it was at position at, so the next row starts
                // there afresh.
                rows_m.push_back(take_m(o, at));
                from = i + 2;
                ++i;
            } else if (!end && rows[i] == '\\') {
                // Skips the escaped character, so "\{" does not count as a brace.
                ++i;
            }
        }
        omml_rows(o.m, rows_m);
        m_item_is(o, at);
        return Cls::Ord;
    }
    case MathKind::Prescript: {
        // mathtools: the scripts stand before the base, as its left scripts.
        const std::string_view sup = raw_argument(c.sc);
        const std::string_view sub = raw_argument(c.sc);
        const Cls cls = begin_atom(c, o, Cls::Ord, prev);
        const std::size_t at = m_here(o);
        const bool has_sup = !trim_blanks(sup).empty(), has_sub = !trim_blanks(sub).empty();
        std::string sup_m, sub_m;
        if (has_sup) sup_m = script_source_m(c, o, true, sup);
        if (has_sub) sub_m = script_source_m(c, o, false, sub);
        // The base comes last in the text, after its scripts; in o.m it is handed over first, with
        // the scripts attached as left ones.
        write_argument(c, o);
        const std::string base = argument_m(o, at, c);
        if (has_sup || has_sub) omml_prescripts(o.m, base, has_sub ? &sub_m : nullptr, has_sup ? &sup_m : nullptr);
        else o.m += base;
        m_item_is(o, at);
        return cls;
    }
    case MathKind::Bmod: {
        // Treated as a binary operator, so the word "mod" is handled between its operands as a
        // sign would be.
        const Cls cls = begin_atom(c, o, Cls::Bin, prev);
        put_text(o, "mod");
        end_atom(c, o, cls);
        return cls;
    }
    }
    return Cls::Skip;
}
