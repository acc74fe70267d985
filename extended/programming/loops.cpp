/*
 * Turns a \foreach into plain TeX source. h_foreach reads the variables, the list and the body
 * from the token stream, has loop_items split the list and write out its "..." ranges, then builds
 * one braced copy of the body per item, with \def commands in front that give the variables their
 * values. The finished text goes back onto the stream in one piece. No state is kept here between
 * calls, and caps on the items and on the text bound how far a short loop can grow.
 */
#include "extended/programming/loops.h"

#include <charconv>

#include "extended/engine/handler_args.h"
#include "extended/engine/translator.h"
#include "input/ascii.h"
#include "input/macros.h"

namespace {

// A whole number ("-12"); false for anything else.
bool whole_number(std::string_view s, long& v) {
    // Nine characters at most, so the value fits a 32-bit long. With a longer number the range
    // isn't written out and stays as literal items.
    if (s.size() > 9) return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    return error == std::errc() && end == s.data() + s.size() && !s.empty();
}

// The items between first (and second, when a step is given by it) and
// last, last included when the steps reach it; nothing when they never can.
void write_out_range(std::vector<std::string>& items, std::string_view last) {
    // A copy, since items grows below. For "1,3,...,9" the caller has already pushed "1" and "3",
    // so first is "3" and the item before it gives the step, 2.
    const std::string first = items.back();
    long a = 0, z = 0;
    const bool numbers = whole_number(first, a) && whole_number(last, z);
    const bool letters = !numbers && first.size() == 1 && last.size() == 1 && is_ascii_letter(first[0]) &&
                         is_ascii_letter(last[0]);
    if (!numbers && !letters) {
        items.emplace_back("...");
        items.emplace_back(last);
        return;
    }
    if (letters) {
        a = first[0];
        z = last[0];
    }
    long step = z >= a ? 1 : -1;
    if (items.size() >= 2) {
        long before = 0;
        if (numbers && whole_number(items[items.size() - 2], before)) step = a - before;
        if (letters && items[items.size() - 2].size() == 1) step = a - items[items.size() - 2][0];
    }
    // A step of 0 would never end, and one that points away from last never reaches it:
    // "1,3,...,0" has step 2 but would have to fall, so nothing is added, not even last.
    if (step == 0 || (step > 0) != (z >= a)) return;
    // Starts one step after first, which is in the list already: from 3 by 2 up to 9 adds 5, 7 and
    // 9; up to 8 it stops at 7.
    for (long v = a + step; (step > 0 ? v <= z : v >= z) && items.size() < kLoopItemsMax; v += step)
        items.push_back(letters ? std::string(1, static_cast<char>(v)) : std::to_string(v));
}

// The text of a command's name at the stream ("\x" -> "x"); empty when no
// command word stands there.
std::string variable_name(CharStream& in) {
    if (in.peek() != '\\') return {};
    in.get();
    std::string name;
    while (name.size() < 64 && is_ascii_letter(in.peek())) name += static_cast<char>(in.get());
    return name;
}

}  // namespace

std::vector<std::string> loop_items(std::string_view list) {
    std::vector<std::string> items;
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        // A backslash takes the next character with it, so \{ and \} leave the depth alone and \,
        // doesn't split.
        if (i < list.size() && list[i] == '\\') {
            ++i;
            continue;
        }
        if (i < list.size() && list[i] == '{') ++depth;
        if (i < list.size() && list[i] == '}' && depth > 0) --depth;
        if (i == list.size() || (list[i] == ',' && depth == 0)) {
            parts.push_back(list.substr(start, (i < list.size() ? i : list.size()) - start));
            start = i + 1;
        }
    }
    for (std::size_t k = 0; k < parts.size() && items.size() < kLoopItemsMax; ++k) {
        std::string item = trimmed(parts[k]);
        if (item.size() >= 2 && item.front() == '{' && item.back() == '}') item = item.substr(1, item.size() - 2);
        if (item.empty() && k + 1 == parts.size()) break;   // "1,2," ends with nothing
        // Needs an item before it and a part after it; otherwise "..." is kept as an ordinary
        // item. The ++k uses up the part after it.
        if (item == "..." && !items.empty() && k + 1 < parts.size()) {
            write_out_range(items, trimmed(parts[++k]));
            continue;
        }
        items.push_back(std::move(item));
    }
    // A range that can't be written out adds two items at once, so 9999 items could become 10001.
    if (items.size() > kLoopItemsMax) items.resize(kLoopItemsMax);
    return items;
}

void h_foreach(Translator& t, const Command&) {
    CharStream& in = t.tok.stream();
    std::string options;
    t.tok.skip_blanks();
    t.tok.read_optional(options, kArgMax);
    // The variables: \x or \x/\y ...
    std::vector<std::string> vars;
    t.tok.skip_blanks();
    for (std::string name = variable_name(in); !name.empty() && vars.size() < 9; name = variable_name(in)) {
        vars.push_back(std::move(name));
        t.tok.skip_blanks();
        if (in.peek() != '/') break;
        in.get();
        t.tok.skip_blanks();
    }
    t.tok.skip_blanks();
    t.tok.read_optional(options, kArgMax);   // \foreach \x [count=\i] in ...
    t.tok.skip_blanks();
    if (in.peek() == 'i') in.get();
    if (in.peek() == 'n') in.get();
    std::string list;
    if (t.tok.skip_blanks() == '\\') {   // a macro that holds the list
        const Macro* m = find_macro(variable_name(in));
        if (m) list = m->body;
    } else {
        list = argument(t, kMacroBodyMax);
    }
    std::string body;
    if (t.tok.skip_blanks() == '{') {
        body = argument(t, kMacroBodyMax);
    } else {   // without braces the body runs to the next ";"
        int which = -1;
        body = t.tok.read_until({";"}, kMacroBodyMax, true, true, which);
    }
    // Checked only after the whole loop has been read, so that its source is consumed even when
    // nothing is produced.
    if (vars.empty() || t.preamble) return;
    std::string counter;
    for (const KeyValue& kv : key_values(options))
        if (kv.key == "count" && kv.value.size() > 1 && kv.value[0] == '\\') counter = trimmed(kv.value.substr(1));
    std::string text;
    std::size_t index = 0;
    for (const std::string& item : loop_items(list)) {
        ++index;
        std::string defs;
        std::size_t from = 0;
        for (std::size_t v = 0; v < vars.size(); ++v) {
            // "a/b" gives \x a and \y b; the last variable takes the rest.
            std::size_t slash = v + 1 < vars.size() ? item.find('/', from) : std::string::npos;
            // from never passes item.size(), so substr can't throw. With \x/\y, "a/b/c" gives \x
            // "a" and \y "b/c".
            const std::string value = item.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            defs += "\\def\\" + vars[v] + "{" + value + "}";
            from = slash == std::string::npos ? item.size() : slash + 1;
        }
        if (!counter.empty()) defs += "\\def\\" + counter + "{" + std::to_string(index) + "}";
        // The 2 counts the braces around the copy. At the limit the loop stops between items, so
        // no copy is cut short.
        const std::size_t size = text.size() + defs.size() + body.size() + 2;
        if (size > kExpansionMax) break;
        text += "{" + defs + body + "}";
    }
    if (!text.empty()) t.tok.stream().push_expansion(std::move(text));
}
