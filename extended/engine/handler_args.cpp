// Arguments read as source text, and the short texts the structure handlers write.

#include "extended/engine/handler_args.h"

#include <algorithm>

#include "extended/engine/language.h"
#include "extended/units/length_twips.h"
#include "input/macros.h"
#include "rtf/footnote.h"
#include "rtf/paragraph.h"
#include "input/ascii.h"

std::string trimmed(std::string_view s) { return std::string(trim_blanks(s)); }

// Turns a factor into line spacing at 240 to the line: "1.5" gives 360, "1.25" gives 300. The
// result 0 means plain single lines, and comes for "1" as well as for empty text, trailing
// characters ("1.5pt") or a factor outside 0.5 to 5. The range test is written negated so that NaN
// fails it too.
int stretch_spacing(std::string_view factor) {
    const std::string f(trim_blanks(factor));
    char* end = nullptr;
    const double x = std::strtod(f.c_str(), &end);
    if (f.empty() || end != f.c_str() + f.size() || !(x >= 0.5 && x <= 5)) return 0;
    const int lines = static_cast<int>(x * 240 + 0.5);
    return lines == 240 ? 0 : lines;
}

std::string argument(Translator& t, std::size_t max) {
    bool cut = false;
    return t.tok.read_argument(max, cut);
}

bool optional(Translator& t, std::string& text) { return t.tok.read_optional(text, kArgMax); }

bool take_star(Translator& t) {
    if (t.tok.stream().peek() != '*') return false;
    t.tok.stream().get();
    return true;
}

// A width set on the current group wins; 0 there means none was set, and the column's width is
// taken.
int line_width_twips(const Translator& t) {
    return t.top().line_width > 0 ? t.top().line_width : column_width_twips();
}

void skip_overlay_spec(Translator& t) {
    CharStream& in = t.tok.stream();
    if (t.tok.skip_blanks() != '<') return;
    std::string spec;
    // The first character read is the "<" itself, which skip_blanks left in the input. The bound
    // of 64 characters keeps a "<" without its ">" from swallowing the text that follows.
    for (int c = in.get(); c >= 0 && spec.size() < 64; c = in.get()) {
        spec += static_cast<char>(c);
        if (c == '>') return;
    }
}

// The babel name of the document's language, for the reference words.
std::string_view language_name() {
    switch (xlang) {
    case XLang::croatian: return "croatian";
    case XLang::serbian: return "serbian";
    case XLang::serbian_cyrillic: return "serbianc";
    case XLang::slovene: return "slovene";
    case XLang::bosnian: return "bosnian";
    case XLang::english: return "english";
    }
    return "english";
}

// The source with the commands that must not be repeated where a title is
// written again (\label, \footnote, \index and their arguments) taken out.
std::string without_notes(std::string_view src) {
    static const std::string_view dropped[] = {"\\label", "\\footnote", "\\index", "\\thanks"};
    std::string out;
    std::size_t i = 0;
    while (i < src.size()) {
        if (src[i] != '\\') {
            // Up to the next command as one piece.
            const std::size_t next = std::min(src.find('\\', i), src.size());
            out.append(src, i, next - i);
            i = next;
            continue;
        }
        bool hit = false;
        for (std::string_view d : dropped) {
            if (src.compare(i, d.size(), d) != 0) continue;
            const std::size_t after = i + d.size();
            // A letter right after the match means a longer command, so \footnotemark and
            // \labelsep are kept.
            if (after < src.size() && ((src[after] >= 'a' && src[after] <= 'z') || (src[after] >= 'A' && src[after] <= 'Z')))
                continue;
            std::size_t j = after;
            while (j < src.size() && src[j] == ' ') ++j;
            if (j < src.size() && src[j] == '[') {
                while (j < src.size() && src[j] != ']') ++j;
                if (j < src.size()) ++j;
            }
            // Nested braces are counted, so "{a {b} c}" goes as a whole; a group that is never
            // closed takes the rest of the source with it.
            if (j < src.size() && src[j] == '{') {
                int depth = 0;
                for (; j < src.size(); ++j) {
                    // An escaped character is stepped over with its backslash, so "\}" does not
                    // end the argument.
                    if (src[j] == '\\' && j + 1 < src.size()) {
                        ++j;
                        continue;
                    }
                    if (src[j] == '{') ++depth;
                    if (src[j] == '}' && --depth == 0) {
                        ++j;
                        break;
                    }
                }
            }
            i = j;
            hit = true;
            break;
        }
        if (!hit) out += src[i++];
    }
    return out;
}

// The next argument's source, left in the input: "{...}" is read and put back.
std::string peek_argument(Translator& t) {
    if (t.tok.skip_blanks() != '{') return {};
    // read_group starts inside the group, so the opening brace is taken first; both braces are
    // added again when the text is put back.
    t.tok.stream().get();
    bool cut = false;
    std::string src = t.tok.read_group(kArgMax, false, cut);
    t.tok.stream().unread("{" + src + "}");
    return src;
}

// The base font and spacing that list items and title lines start with.
std::string paragraph_format(Translator& t, std::string_view controls) {
    std::string out(controls);
    write_base_font(out, t.lang_code());
    return out;
}

// An address argument as typed: "%" and "#" are characters of it, not a
// comment or a parameter. Braces nest; a line end or the bound ends it.
std::string raw_address(Translator& t) {
    CharStream& in = t.tok.stream();
    std::string out;
    if (t.tok.skip_blanks() != '{') {
        bool cut = false;
        return t.tok.read_argument(kArgMax, cut);     // a single token
    }
    in.get();
    int depth = 1;
    while (out.size() < kArgMax) {
        // Peeked before it is taken, so that a line end stopping the address stays in the input.
        const int c = in.peek();
        if (c < 0 || c == '\n') break;
        in.get();
        // Both characters are kept, so "\}" neither closes the address nor changes the depth;
        // unescaped_url can drop the backslash afterwards. A backslash at the line's end is copied
        // as an ordinary character.
        if (c == '\\' && in.peek() >= 0 && in.peek() != '\n') {
            out += static_cast<char>(c);
            out += static_cast<char>(in.get());
            continue;
        }
        if (c == '{') ++depth;
        if (c == '}' && --depth == 0) break;
        out += static_cast<char>(c);
    }
    return out;
}

// LaTeX's \url and \href addresses: "\#", "\%", "\_", "\&", "\~" stand for the character.
std::string unescaped_url(std::string_view src) {
    std::string out;
    for (std::size_t i = 0; i < src.size(); ++i) {
        // Only the backslash is skipped here and the character after it is copied below:
        // "a\_b\%20" becomes "a_b%20". A backslash before any other character stays.
        if (src[i] == '\\' && i + 1 < src.size() && std::string_view("#%_&~$").find(src[i + 1]) != std::string_view::npos)
            ++i;
        if (src[i] == '\n' || src[i] == '\r') continue;
        out += src[i];
    }
    return trimmed(out);
}

// A footnote whose text is a short LaTeX source (\thanks, a paired \footnotetext).
InlineRtf footnote_rtf(Translator& t, std::string_view src) {
    InlineRtf note;
    // The width is the one returned for the opening; the note's own text adds nothing to it. All
    // three parts append to the same string, so their order is the order in the output.
    note.width = write_footnote_open(note.rtf, t.lang_code(), t.font_here());
    note.rtf += t.inline_rtf(src);
    write_footnote_close(note.rtf);
    return note;
}

// A macro name as \newcommand and \def take it: "\name" or "{\name}".
std::string macro_name(std::string arg) {
    arg = trimmed(arg);
    // Without a closing brace, find gives npos and substr takes all that is left, so "{\name"
    // still yields "name".
    if (!arg.empty() && arg[0] == '{') arg = trimmed(arg.substr(1, arg.find('}') - 1));
    if (arg.size() < 2 || arg[0] != '\\') return {};
    return arg.substr(1);
}

// Empty items are left out: "a,, b," gives "a" and "b". Braces are not looked at, so a comma
// inside them splits as well; key_values is the one that respects them.
std::vector<std::string> comma_list(std::string_view s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find(',', start);
        if (end == std::string_view::npos) end = s.size();
        std::string item = trimmed(s.substr(start, end - start));
        if (!item.empty()) out.push_back(item);
        start = end + 1;
    }
    return out;
}

// Splits at commas outside braces, then at the first "=", so a value may itself hold "=".
// "width=3cm, title={a, b}, draft" gives width with "3cm", title with "a, b", and draft as a bare
// key.
std::vector<KeyValue> key_values(std::string_view options) {
    std::vector<KeyValue> out;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i <= options.size(); ++i) {
        // A comma is imagined past the end to close the last item; if a brace is still open there,
        // that item is not added.
        const char c = i < options.size() ? options[i] : ',';
        if (c == '{') ++depth;
        if (c == '}') --depth;
        if (c != ',' || depth > 0) continue;
        const std::string_view item = options.substr(start, i - start);
        start = i + 1;
        const std::size_t eq = item.find('=');
        KeyValue kv{trimmed(item.substr(0, eq)), std::string(), eq == std::string_view::npos};
        if (!kv.bare) {
            kv.value = trimmed(item.substr(eq + 1));
            if (kv.value.size() >= 2 && kv.value.front() == '{' && kv.value.back() == '}')
                kv.value = kv.value.substr(1, kv.value.size() - 2);
        }
        if (!kv.key.empty()) out.push_back(std::move(kv));
    }
    return out;
}

// The first entry with the key decides. An empty result means either that the key is absent or
// that its value is empty.
std::string option_value(std::string_view options, std::string_view key) {
    for (const KeyValue& kv : key_values(options))
        if (kv.key == key) return kv.bare ? std::string("true") : kv.value;
    return {};
}

// Starts from a copy of the current group, so the format in effect carries on inside, while the
// tabbing and short-argument states of the surroundings do not.
Group environment_group(const Translator& t, std::string_view name) {
    Group g = t.top();
    g.brace = false;
    g.env = std::string(name);
    g.close = OnClose::nothing;
    g.tabbing = false;
    g.short_arg = false;
    return g;
}

// The paragraph before is ended while its own group is still on top, and only then is the centred
// group opened. Closing that group ends the caption's paragraph. The argument's opening brace is
// not consumed here.
void open_caption_paragraph(Translator& t) {
    t.end_paragraph();
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.close = OnClose::end_paragraph;
    g.short_arg = true;
    g.par.align = Align::center;
    g.par.first = 0;
    t.open_group(g);
    t.titled_paragraph = true;
}

void drop_optionals(Translator& t) {
    std::string opt;
    while (t.tok.read_optional(opt, kArgMax)) {
    }
}

// Leaves the input so that a "}" ends the argument in both forms: "{abc}" loses its opening brace,
// and a lone "x" is put back as "x}". A group must therefore be open to take that brace.
void enter_argument(Translator& t) {
    if (t.tok.skip_blanks() == '{') {
        t.tok.stream().get();
        return;
    }
    // A single token as the argument: it is read again inside the group.
    bool cut = false;
    std::string arg = t.tok.read_argument(kArgMax, cut);
    t.tok.stream().unread(arg + "}");
}

// For a group with brace set, as in h_line_box: the argument is not translated here but read later
// by the main flow, until its "}" closes g.
void open_argument_group(Translator& t, Group g) {
    t.open_group(std::move(g));
    enter_argument(t);
}
