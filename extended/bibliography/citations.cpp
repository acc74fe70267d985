/*
 * Keeps the document's bibliography and writes the text of its citations. Entries arrive one by
 * one, from \bibitem commands, from a whole .bbl or from a renumbering, and are stored in a list
 * with an index from key to place; an entry's number is its place in that list plus one. Citations
 * look up their keys there and build RTF pieces as numbers, authors with years, or titles. All of
 * this is global state that lasts for one document and has to be reset before the next. Authors,
 * years and titles supplied ahead of time must be registered before the entry they belong to is
 * added.
 */
#include "extended/bibliography/citations.h"
#include "rtf/field.h"

#include <algorithm>
#include <map>
#include <utility>
#include <set>

// Entries are only appended or cleared as a whole: removing or moving one would put both its
// number and bib_index out of step.
std::vector<BibEntry> bib_entries;          // the entries in their order
std::vector<std::string> bib_unknown_keys;  // keys cited but found nowhere, each warned once

namespace {

// The comparator std::less<> lets a string_view be looked up without making a string of it.
std::map<std::string, std::size_t, std::less<>> bib_index;   // each entry's place in bib_entries, by key

}  // namespace

CiteForm cite_form = CiteForm::numbers;
std::vector<std::string> cited_keys;
std::vector<std::string> bib_databases;
std::string bibtex_style_S;
std::string biblatex_style_S;
std::string biblatex_sorting_S;
bool biblatex_fl = false;
bool natbib_fl = false;
bool natbib_numbers_fl = false;

namespace {
// Changed together with cited_keys in note_cited and reset_citations; the vector keeps the order
// of first citation, the set makes the test for repeats quick.
std::set<std::string, std::less<>> cited_set;   // cited_keys, for the lookup
}

void note_cited(std::string_view key) {
    // Repeats and empty keys are ignored, and once kCitedMax keys are held, new ones are dropped
    // without a sign.
    if (key.empty() || cited_keys.size() >= kCitedMax || cited_set.count(key)) return;
    cited_set.emplace(key);
    cited_keys.emplace_back(key);
}

// Builds the list again in the order given, so numbers change and pointers from bib_find become
// invalid. Only keys and labels come from the caller; authors, years and titles are filled in
// again from the labels and the presets, which are not cleared here.
void bib_renumber(const std::vector<std::pair<std::string, std::string>>& keys_and_labels,
                  const BibTranslate& translate) {
    bib_index.clear();
    bib_entries.clear();
    for (const auto& [key, label] : keys_and_labels) bib_add(key, label, translate);
}

namespace {
struct Preset {
    InlineRtf author, year, title;
};
std::map<std::string, Preset, std::less<>> presets;   // bib_preset's, by key
}  // namespace

bool cite_compress_fl = false;
NatbibPunct natbib_punct;

void natbib_punct_options(const std::vector<std::string>& options) {
    // Options are applied in turn, so of two that set the same thing the later wins; unknown ones
    // are passed over. Setting fixed keeps a style's habits from overriding the choice later.
    for (const std::string& o : options) {
        const std::pair<const char*, const char*> brackets[] = {{"round", "()"}, {"square", "[]"}, {"curly", "{}"}, {"angle", "<>"}};
        for (const auto& [name, pair] : brackets)
            if (o == name) {
                // Each pair holds the opening and the closing sign: "square" gives "[" and "]".
                natbib_punct.open = std::string(1, pair[0]);
                natbib_punct.close = std::string(1, pair[1]);
                natbib_punct.fixed = true;
            }
        if (o == "semicolon" || o == "comma") {
            natbib_punct.between = o == "comma" ? "," : ";";
            natbib_punct.fixed = true;
        }
    }
}

void natbib_punct_for_style(std::string_view style) {
    // What the document asked for in its options goes before what its style would bring.
    if (natbib_punct.fixed) return;
    const bool square_comma = style == "plainnat" || style == "abbrvnat" || style == "unsrtnat" || style == "plain" ||
                              style == "alpha" || style == "abbrv" || style == "unsrt";
    // fixed stays false here, so a later style or option can still change the signs. A style named
    // in none of these lines leaves them as they are.
    if (square_comma) natbib_punct = NatbibPunct{"[", "]", ",", false};
    else if (style == "named") natbib_punct = NatbibPunct{"[", "]", ";", false};
    else if (style == "agsm" || style == "kluwer") natbib_punct = NatbibPunct{"(", ")", ",", false};
}
bool cite_title_fl = false;

void bib_preset(const std::string& key, InlineRtf author, InlineRtf year, InlineRtf title) {
    // At the limit the call does nothing, even for a key that already has a preset.
    if (presets.size() < kBibMax) presets[key] = Preset{std::move(author), std::move(year), std::move(title)};
}

// Every global of this bibliography has to be set back here; one that is forgotten would carry
// over into the next document.
void reset_citations() {
    presets.clear();
    cite_compress_fl = false;
    natbib_punct = NatbibPunct{};
    cite_title_fl = false;
    bib_index.clear();
    bib_entries.clear();
    bib_unknown_keys.clear();
    cited_keys.clear();
    cited_set.clear();
    bib_databases.clear();
    cite_form = CiteForm::numbers;
    bibtex_style_S.clear();
    biblatex_style_S.clear();
    biblatex_sorting_S.clear();
    biblatex_fl = false;
    natbib_fl = false;
    natbib_numbers_fl = false;
}

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The group that opens at text[at] (open: '{' or '['), without its
// delimiters, nested braces counted; at moves past it. Empty at the end of
// the text or when the group does not close.
std::string_view take_group(std::string_view text, std::size_t& at, char open) {
    // When the expected delimiter is not there, at stays where it was. That differs from a group
    // that never closes, which moves at to the end of the text; both return an empty view, as does
    // an empty group.
    if (at >= text.size() || text[at] != open) return {};
    int depth = 0;
    const std::size_t start = at + 1;
    for (std::size_t i = at; i < text.size(); ++i) {
        // An escaped character is skipped as a pair, so "\{" and "\}" do not count as braces.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (text[i] == '{') ++depth;
        if (text[i] == '}') --depth;
        // A bracket inside braces does not close the label: "[{a]b}]" gives "{a]b}".
        if (open == '[' && text[i] == ']' && depth == 0) {
            at = i + 1;
            return text.substr(start, i - start);
        }
        // The opening brace has made the depth 1 already, so 0 is reached at its partner and not
        // before.
        if (open == '{' && depth == 0) {
            at = i + 1;
            return text.substr(start, i - start);
        }
    }
    at = text.size();
    return {};
}

void skip_blanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && blank(text[at])) ++at;
}

// The command word at text[at] ('\' then letters) is name, not the start of a longer one.
bool command_at(std::string_view text, std::size_t at, std::string_view name) {
    // at must not lie beyond the end of the text, since compare would throw there.
    if (text.compare(at, name.size(), name) != 0) return false;
    const std::size_t end = at + name.size();
    if (end >= text.size()) return true;
    const char c = text[end];
    // A letter right after the name means a longer command: "\bibitemfoo" is not "\bibitem".
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

// natbib's \bibitem[Jones et al.(1990)Jones, Baker, and Williams]{key}, and
// apalike's [Jones et al., 1990] that natbib reads too: an author-year label
// for its own commands, not a label to print. Its author and year.
bool natbib_label(std::string_view label, std::string& who, std::string& year, std::string& full) {
    // Tries the form with parentheses first. "Jones et al.(1990)Jones, Baker, and Williams" gives
    // who "Jones et al.", year "1990" and the three names as full. The outputs may be filled even
    // when the answer is false, so a caller must look at them only after true.
    const std::size_t open = label.find('(');
    // Something must stand before the parenthesis; a label like "(3)" has no author in it.
    if (open != std::string_view::npos && open > 0) {
        const std::size_t close = label.find(')', open);
        if (close == std::string_view::npos) return false;
        year = std::string(label.substr(open + 1, close - open - 1));
        who = std::string(trim(label.substr(0, open)));
        full = std::string(trim(label.substr(close + 1)));
        // With natbib loaded, any "short(year)long" is one: the year may be
        // missing ("Anon()") or not a number ("Knuth(in press)").
        if (natbib_fl) return true;
        std::size_t i = 0;
        while (i < year.size() && year[i] >= '0' && year[i] <= '9') ++i;
        const std::size_t digits = i;
        while (i < year.size() && year[i] >= 'a' && year[i] <= 'z') ++i;   // 1990a
        // Without natbib the rule is strict, so that ordinary labels are still printed: "1990" and
        // "1990a" pass, "Fig(3)" does not.
        return digits == 4 && i == year.size();
    }
    if (!natbib_fl) return false;
    // The last comma divides the names from the year, so "Jones, Baker, 1990" gives "Jones, Baker"
    // and "1990". This form has no long list of names, and full stays empty.
    const std::size_t comma = label.rfind(", ");
    if (comma == std::string_view::npos || comma == 0) return false;
    const std::string_view y = label.substr(comma + 2);
    std::size_t i = 0;
    while (i < y.size() && y[i] >= '0' && y[i] <= '9') ++i;
    if (i != 4) return false;
    while (i < y.size() && y[i] >= 'a' && y[i] <= 'z') ++i;
    if (i != y.size()) return false;
    who = std::string(trim(label.substr(0, comma)));
    year = std::string(y);
    return true;
}

}  // namespace

// Returns the entry's number counted from 1, or 0 when the list is full. A key that is already
// known gets its existing number, and the new label is ignored: the first entry wins.
int bib_add(std::string_view key, std::string_view own_label, const BibTranslate& translate) {
    key = trim(key);
    if (auto it = bib_index.find(key); it != bib_index.end()) return static_cast<int>(it->second) + 1;
    if (bib_entries.size() >= kBibMax) return 0;
    // Without a translator the LaTeX text is taken as plain text.
    const auto shown = [&translate](std::string_view latex) {
        if (latex.empty()) return InlineRtf{};
        return translate ? translate(latex) : text_piece(latex, {});
    };
    own_label = trim(own_label);
    std::string label_who, label_year, label_full;
    // An author-year label is not printed, so such an entry is numbered like one without a label
    // and keeps its parts for the author-year citations.
    const bool natbib = natbib_label(own_label, label_who, label_year, label_full);
    const bool own = !own_label.empty() && !natbib;
    BibEntry entry;
    entry.key = std::string(key);
    if (own) entry.label = shown(own_label);
    entry.own_label = own;
    if (natbib) {
        entry.author = shown(label_who);
        entry.year = shown(label_year);
        entry.full_author = shown(label_full);
    }
    // The entry is numbered and known by its key once its labels are
    // translated: a \bibitem inside them adds its own entry first (and may
    // be this key's).
    if (auto it = bib_index.find(key); it != bib_index.end()) return static_cast<int>(it->second) + 1;
    // Asked again because the translation above may have added entries in the meantime; for the
    // same reason the number is worked out only from here on.
    if (bib_entries.size() >= kBibMax) return 0;
    const int number = static_cast<int>(bib_entries.size()) + 1;
    if (!own) entry.label = text_piece(std::to_string(number), {});
    // The index takes the place the entry is about to get, so nothing between here and the
    // push_back may leave the function or add another entry.
    bib_index.emplace(std::string(key), bib_entries.size());
    // A preset fills gaps only: author and year found in the label go first, while the title comes
    // from the preset alone.
    if (const auto it = presets.find(key); it != presets.end()) {
        if (entry.author.rtf.empty()) entry.author = it->second.author;
        if (entry.year.rtf.empty()) entry.year = it->second.year;
        entry.title = it->second.title;
    }
    // natbib's author-year labels of a .bbl: citations name authors and
    // years, as natbib writes them unless told numbers.
    if (natbib && natbib_fl && !natbib_numbers_fl && cite_form == CiteForm::numbers) cite_form = CiteForm::natbib_author_year;
    bib_entries.push_back(std::move(entry));
    return number;
}

// Walks through the text once and picks up both \bibitem and biblatex's \entry commands; other
// text is passed over.
int bib_add_bbl(std::string_view text, const BibTranslate& translate) {
    int added = 0;
    const std::size_t before = bib_entries.size();
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Commands in comments are not read. An escaped "\%" never gets here, as the last branch
        // below steps over it.
        if (text[at] == '%') {                     // a comment runs to the end of its line
            while (at < text.size() && text[at] != '\n') ++at;
            continue;
        }
        if (text[at] != '\\') continue;
        if (command_at(text, at, "\\bibitem")) {
            // 8 is the length of "\bibitem", as 6 is that of "\entry" further down.
            std::size_t p = at + 8;
            skip_blanks(text, p);
            std::string_view label;
            if (p < text.size() && text[p] == '[') label = take_group(text, p, '[');
            skip_blanks(text, p);
            const std::string_view key = take_group(text, p, '{');
            if (!trim(key).empty()) bib_add(key, label, translate);
            // Goes on right behind the key; one less, because the loop adds one.
            at = p > at ? p - 1 : at;
        } else if (command_at(text, at, "\\entry")) {
            std::size_t p = at + 6;
            skip_blanks(text, p);
            const std::string_view key = take_group(text, p, '{');
            if (!trim(key).empty()) bib_add(key, "", translate);
            at = p > at ? p - 1 : at;
        } else {
            // Stepping over both characters keeps the second backslash of a line break from being
            // read as the start of a command.
            ++at;                                   // "\\" or "\x": the next character is not a command start
        }
    }
    // The growth of the list is counted, not the commands seen: repeated keys and entries past the
    // limit add nothing, while entries added during a translation do count.
    added = static_cast<int>(bib_entries.size() - before);
    return added;
}

namespace {

// The balanced group that starts at text[at] ('{'), without its braces; at moves past it.
std::string_view group_at(std::string_view text, std::size_t& at) { return take_group(text, at, '{'); }

// The value of "\\field{name}{value}" in a record; "" when absent.
std::string field_of(std::string_view record, std::string_view name) {
    // The closing brace belongs to the search text, so "title" does not match a field called
    // "titleaddon".
    const std::string opening = "\\field{" + std::string(name) + "}";
    const std::size_t at = record.find(opening);
    if (at == std::string_view::npos) return {};
    std::size_t p = at + opening.size();
    return std::string(group_at(record, p));
}

// The family names (family={...}) of the first name list of kind in a record.
std::vector<std::string> families_of(std::string_view record, std::string_view kind) {
    std::vector<std::string> out;
    const std::string opening = "\\name{" + std::string(kind) + "}";
    std::size_t at = record.find(opening);
    if (at == std::string_view::npos) return out;
    std::size_t p = at + opening.size();
    group_at(record, p);                       // the number of names
    group_at(record, p);                       // the options
    const std::string_view names = group_at(record, p);
    std::size_t from = 0;
    // At most 20 names are read, which bounds the work on a very long list.
    while (out.size() < 20) {
        const std::size_t f = names.find("family={", from);
        if (f == std::string_view::npos) break;
        // 7 steps over "family=" and lands on the opening brace that group_at expects.
        std::size_t q = f + 7;
        out.emplace_back(group_at(names, q));
        from = q > f ? q : f + 1;
    }
    return out;
}

}  // namespace

// Reads biblatex's entries into plain records without touching bib_entries. Each becomes one line
// of text: authors Jones and Baker, title T, journal J and year 1990 give "Jones, Baker: T. J,
// 1990."
std::vector<BblRecord> bbl_records(std::string_view text) {
    std::vector<BblRecord> out;
    std::size_t at = 0;
    while ((at = text.find("\\entry", at)) != std::string_view::npos) {
        if (!command_at(text, at, "\\entry")) {
            at += 6;
            continue;
        }
        std::size_t p = at + 6;
        skip_blanks(text, p);
        const std::string key(trim(group_at(text, p)));
        std::size_t end = text.find("\\endentry", p);
        // An entry whose end is missing takes the rest of the text.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view record = text.substr(p, end - p);
        at = end;
        if (key.empty()) continue;
        std::vector<std::string> names = families_of(record, "author");
        if (names.empty()) names = families_of(record, "editor");
        std::string shown;
        for (std::size_t k = 0; k < names.size(); ++k) shown += (k ? ", " : "") + names[k];
        // More than two names are shortened for the author alone; the shown text lists them as
        // they were read.
        const std::string author = names.size() > 2 ? names[0] + " et al." : shown;
        const std::string title = field_of(record, "title");
        if (!title.empty()) shown += (shown.empty() ? "" : ": ") + title + ".";
        std::string where = field_of(record, "journaltitle");
        if (where.empty()) where = field_of(record, "booktitle");
        std::string year = field_of(record, "year");
        if (year.empty()) year = field_of(record, "date");
        // The place ends in a comma when a year follows, and in a period otherwise.
        if (!where.empty()) shown += " " + where + (year.empty() ? "." : ",");
        if (!year.empty()) shown += " " + year + ".";
        // A record with no usable field shows its key, so the line is never blank.
        out.push_back(BblRecord{key, trim(shown).empty() ? key : std::string(trim(shown)), author});
    }
    return out;
}

// The pointer leads into bib_entries and holds only until an entry is added or the list is
// cleared.
const BibEntry* bib_find(std::string_view key) {
    key = trim(key);
    auto it = bib_index.find(key);
    return it == bib_index.end() ? nullptr : &bib_entries[it->second];
}

std::vector<std::string> split_keys(std::string_view keys) {
    std::vector<std::string> out;
    while (!keys.empty()) {
        const std::size_t comma = keys.find(',');
        const std::string_view key = trim(keys.substr(0, comma));
        // Empty places are dropped, so "a,,b" gives two keys. Repeated keys are kept.
        if (!key.empty()) out.emplace_back(key);
        if (comma == std::string_view::npos) break;
        keys.remove_prefix(comma + 1);
    }
    return out;
}

// Links in citations lead to this name, so the bookmark at the entry has to be built with it too.
std::string cite_bookmark(std::string_view key) { return "cite." + std::string(key); }

namespace {

// Numbered labels in their order with runs of three or more as "a–b": the
// labels of keys (links or plain numbers) replaced in place. Labels that are
// not numbers (own labels, unknown keys) stay as they are and where they are.
void compress_numbers(const std::vector<std::string>& keys, std::vector<InlineRtf>& labels) {
    struct Item {
        int number;
        InlineRtf label;
    };
    std::vector<Item> numbered;
    std::vector<InlineRtf> others;
    // The labels run parallel to the keys. For a citation without keys there is a single "?"
    // label; the loop then does nothing and that label is left alone.
    for (std::size_t k = 0; k < keys.size() && k < labels.size(); ++k) {
        const BibEntry* e = bib_find(keys[k]);
        // a numbered entry's number is its place in the list
        if (e && !e->own_label) numbered.push_back(Item{static_cast<int>(e - bib_entries.data()) + 1, labels[k]});
        else others.push_back(labels[k]);
    }
    if (numbered.size() < 2) return;
    // Stable, so entries cited twice keep their order.
    std::stable_sort(numbered.begin(), numbered.end(), [](const Item& a, const Item& b) { return a.number < b.number; });
    std::vector<InlineRtf> out;
    for (std::size_t i = 0; i < numbered.size();) {
        std::size_t j = i;
        while (j + 1 < numbered.size() && numbered[j + 1].number == numbered[j].number + 1) ++j;
        // A run needs at least three numbers: 1, 2, 3, 5 becomes "1–3, 5", while 3, 4 stays "3,
        // 4". A repeated number ends a run, because the next must be exactly one higher.
        if (j - i >= 2) {
            InlineRtf run = numbered[i].label;
            // The "?" is what an RTF reader without Unicode shows. The width is advanced
            // alongside, because it must match the text that is seen.
            run.rtf += "\\u8211?";   // an en dash
            run.width.codepoint(0x2013, {});
            append_piece(run, numbered[j].label);
            out.push_back(std::move(run));
        } else {
            for (std::size_t k = i; k <= j; ++k) out.push_back(numbered[k].label);
        }
        i = j + 1;
    }
    // Labels without a number are placed after all the numbered ones, in the order they had among
    // themselves.
    out.insert(out.end(), others.begin(), others.end());
    labels = std::move(out);
}

}  // namespace

InlineRtf cite_titles(std::string_view keys, const ShownFont& font) {
    InlineRtf out;
    for (const std::string& key : split_keys(keys)) {
        const BibEntry* e = bib_find(key);
        // One key without a title empties the whole result, so a caller never gets half a list and
        // can choose another form.
        if (!e || e->title.rtf.empty()) return {};
        if (!out.rtf.empty()) append_text(out, ", ", font);
        append_piece(out, e->title);
    }
    return out;
}

namespace {

// The labels of keys (links to their entries with links; "?" for a key with
// no entry, appended once to unknown) and their entries' authors.
void cited_labels(const std::vector<std::string>& list, std::vector<std::string>& unknown, bool links,
                  const ShownFont& font, std::vector<InlineRtf>& labels, std::vector<InlineRtf>& authors) {
    for (const std::string& key : list) {
        if (const BibEntry* entry = bib_find(key)) {
            InlineRtf label = entry->label;
            if (links) {
                std::string link;
                write_internal_link(link, cite_bookmark(key), entry->label.rtf);
                // Only the RTF is replaced; the width stays that of the bare label, which is all a
                // reader sees of the link.
                label.rtf = std::move(link);
            }
            labels.push_back(std::move(label));
            authors.push_back(entry->author);
            continue;
        }
        labels.push_back(text_piece("?", font));
        // An unknown key still fills a place in both vectors, so they stay equally long. Its empty
        // author also makes cite_text fall back to the form with brackets alone.
        authors.emplace_back();
        bool listed = false;
        for (const std::string& seen : unknown) listed = listed || seen == key;
        if (!listed) unknown.push_back(key);
    }
    if (labels.empty()) {                           // no key at all
        labels.push_back(text_piece("?", font));
        authors.emplace_back();
    }
}

// What a numbered citation holds between its brackets: "see 1, 3, p. 3".
InlineRtf numbered_inside(const std::vector<std::string>& list, std::vector<InlineRtf>& labels, const InlineRtf& pre,
                          const InlineRtf& post, const ShownFont& font) {
    InlineRtf out;
    if (!pre.rtf.empty()) {
        append_piece(out, pre);
        append_text(out, " ", font);
    }
    // Changes labels in place and may shorten the vector, so the loop below goes by its new size
    // and not by that of the keys.
    if (cite_compress_fl) compress_numbers(list, labels);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (k) append_text(out, ", ", font);
        append_piece(out, labels[k]);
    }
    if (!post.rtf.empty()) {
        append_text(out, ", ", font);
        append_piece(out, post);
    }
    return out;
}

}  // namespace

InlineRtf cite_text(std::string_view keys, const InlineRtf& pre, const InlineRtf& post,
                    std::vector<std::string>& unknown, bool textual, bool links, const ShownFont& font) {
    const std::vector<std::string> list = split_keys(keys);
    std::vector<InlineRtf> labels, authors;
    cited_labels(list, unknown, links, font, labels, authors);
    bool by_author = textual;
    // One entry without an author is enough to give up the textual form for the whole citation.
    for (const InlineRtf& a : authors) by_author = by_author && !a.rtf.empty();
    InlineRtf out;
    if (by_author) {                                // "Jones [1], Knuth [2, p. 3]"
        if (!pre.rtf.empty()) {
            append_piece(out, pre);
            append_text(out, " ", font);
        }
        for (std::size_t k = 0; k < labels.size(); ++k) {
            // biblatex joins them as a list of names: "A [1] and B [2]", "A [1], B [2], and C [3]".
            if (k && biblatex_fl) append_text(out, labels.size() == 2 ? " and " : k + 1 == labels.size() ? ", and " : ", ", font);
            else if (k) append_text(out, ", ", font);
            append_piece(out, authors[k]);
            append_text(out, " [", font);
            append_piece(out, labels[k]);
            // The note belongs to the last work, so it goes inside the last pair of brackets.
            // Numbers are not compressed in this form, as each stands beside its own author.
            if (k + 1 == labels.size() && !post.rtf.empty()) {
                append_text(out, ", ", font);
                append_piece(out, post);
            }
            append_text(out, "]", font);
        }
        return out;
    }
    out = text_piece("[", font);
    append_piece(out, numbered_inside(list, labels, pre, post, font));
    append_text(out, "]", font);
    return out;
}

// The same content as a numbered cite_text but without the brackets, for callers that supply their
// own surroundings.
InlineRtf cite_label_text(std::string_view keys, const InlineRtf& pre, const InlineRtf& post,
                          std::vector<std::string>& unknown, bool links, const ShownFont& font) {
    const std::vector<std::string> list = split_keys(keys);
    std::vector<InlineRtf> labels, authors;
    cited_labels(list, unknown, links, font, labels, authors);
    return numbered_inside(list, labels, pre, post, font);
}

InlineRtf cite_author_year(std::string_view keys, const InlineRtf& pre, const InlineRtf& post, CiteMode mode,
                           bool full_names, const ShownFont& font) {
    std::vector<const BibEntry*> entries;
    for (const std::string& key : split_keys(keys)) {
        const BibEntry* e = bib_find(key);
        // Every key needs an author and a year, even when only one of them will be printed;
        // otherwise the result is empty. Unknown keys are not noted here, unlike in cite_text.
        if (!e || e->author.rtf.empty() || e->year.rtf.empty()) return {};
        entries.push_back(e);
    }
    if (entries.empty()) return {};
    const bool natbib = cite_form == CiteForm::natbib_author_year;
    InlineRtf out;
    if (!pre.rtf.empty()) {
        append_piece(out, pre);
        append_text(out, " ", font);
    }
    const auto text = [&](std::string_view utf8) { append_text(out, utf8, font); };
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const BibEntry& e = *entries[k];
        // The short author stands in when an entry has no full list of names.
        const InlineRtf& author = full_names && !e.full_author.rtf.empty() ? e.full_author : e.author;
        const bool last = k + 1 == entries.size();
        // authortitle names the work by its title where the others give the year.
        const bool titled = cite_title_fl && !e.title.rtf.empty();
        const InlineRtf& what = titled ? e.title : e.year;
        // Lists of bare authors or bare years take commas. Complete citations take natbib's chosen
        // sign, or a semicolon in the other author-year forms.
        if (k) text(mode == CiteMode::author || mode == CiteMode::year ? ", " : natbib ? natbib_punct.between + " " : "; ");
        switch (mode) {
            case CiteMode::author: append_piece(out, author); break;
            case CiteMode::year: append_piece(out, e.year); break;
            // Gives "Jones (1990), ..." with brackets around each year; the note joins the last
            // one, as in "Knuth (1984, p. 3)". The author and year modes above write no note.
            case CiteMode::textual:
                append_piece(out, author);
                text(" " + (natbib ? natbib_punct.open : "("));
                append_piece(out, what);
                if (last && !post.rtf.empty()) {
                    text(", ");
                    append_piece(out, post);
                }
                text(natbib ? natbib_punct.close : ")");
                break;
            case CiteMode::parenthetical:
            case CiteMode::bare:
                append_piece(out, author);
                // natbib and the title form put a comma after the author ("Jones, 1990"), the
                // others a blank ("Jones 1990").
                text(natbib || titled ? ", " : " ");
                append_piece(out, what);
                if (last && !post.rtf.empty()) {
                    text(", ");
                    append_piece(out, post);
                }
                break;
        }
    }
    // The brackets are put on last, so they enclose the leading note as well: "(see Jones 1990, p.
    // 3)". In bare mode the same text is returned without them.
    if (mode == CiteMode::parenthetical) {
        InlineRtf whole = text_piece(natbib ? natbib_punct.open : std::string("("), font);
        append_piece(whole, out);
        append_text(whole, natbib ? natbib_punct.close : std::string(")"), font);
        return whole;
    }
    return out;
}
