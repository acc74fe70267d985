#include "extended/structure/index.h"

#include <algorithm>
#include <string>
#include <vector>

#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/page_estimate.h"
#include "extended/engine/translator.h"
#include "extended/structure/labels.h"
#include "extended/structure/list_items.h"
#include "input/ascii.h"
#include "rtf/field.h"
#include "rtf/paragraph.h"
#include "rtf/text.h"
#include "state/options.h"

namespace {

struct IndexEntry {
    std::string key[kIndexLevels];     // what it sorts by, per level ("" past the last)
    std::string shown[kIndexLevels];   // its LaTeX as shown
    std::string format;                // after "|": "textbf", "see{X}", ... ("" none)
    int page = 1;                      // the page the first pass estimated
    std::size_t place = 0;             // the entry's number in the document: its bookmark
};

constexpr std::size_t kIndexPiece = 1 << 16;   // bytes of the index's RTF written at once

std::vector<IndexEntry> index_entries;   // gathered in pass 1
std::size_t index_met = 0;               // \index met in this pass
std::size_t index_bytes = 0;             // bytes of the entries' texts gathered
bool index_printed = false;              // \printindex met in pass 1: pass 2 marks the entries' places

// Splits at c outside braces and not quoted (makeidx's '"' quotes the next character).
std::vector<std::string> split_outside(const std::string& s, char c, std::size_t most) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '"' && i + 1 < s.size()) {   // kept quoted: the splits after this one pass it too
            parts.back() += ch;
            parts.back() += s[++i];
            continue;
        }
        if (ch == '{') ++depth;
        if (ch == '}') --depth;
        if (ch == c && depth == 0 && parts.size() < most) {
            parts.emplace_back();
            continue;
        }
        parts.back() += ch;
    }
    return parts;
}

// The text with makeidx's quotes taken out: "\"!" is "!".
std::string unquoted(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

std::string sort_key(std::string_view shown) {
    std::string key;
    for (char c : shown)
        if (c != '\\' && c != '{' && c != '}' && c != '$') key += ascii_lower(c);
    return key;
}

IndexEntry parse_entry(const std::string& text) {
    IndexEntry e;
    const std::vector<std::string> encap = split_outside(text, '|', 2);
    if (encap.size() > 1) e.format = trimmed(unquoted(encap[1]));
    if (e.format == "(" || e.format == ")") e.format.clear();   // a range's ends: its pages
    const std::vector<std::string> levels = split_outside(encap[0], '!', kIndexLevels);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const std::vector<std::string> parts = split_outside(levels[k], '@', 2);
        e.shown[k] = trimmed(unquoted(parts.size() > 1 ? parts[1] : parts[0]));
        e.key[k] = sort_key(trimmed(unquoted(parts[0])));
    }
    return e;
}

// The key of the entry's place; its bookmark is bookmark_name of it.
std::string place_key(std::size_t place) { return "idx_" + std::to_string(place + 1); }

// ", page" for one occurrence: a reference to its place, in its format.
void write_page(Translator& t, std::string& out, const IndexEntry& e) {
    const std::string_view f = e.format;
    if (f.starts_with("see")) {
        const bool also = f.starts_with("seealso");
        const std::size_t open = f.find('{');
        const std::string_view target = open == std::string_view::npos ? std::string_view() : f.substr(open + 1);
        out += also ? ", see also " : ", see ";
        out += "{\\i ";
        out += t.inline_rtf(target.ends_with("}") ? target.substr(0, target.size() - 1) : target);
        out += '}';
        return;
    }
    out += ", ";
    const bool bold = f.find("bf") != std::string_view::npos;
    const bool italic = f.find("it") != std::string_view::npos || f.find("emph") != std::string_view::npos;
    if (bold) out += "{\\b ";
    if (italic) out += "{\\i ";
    std::string field;
    write_field(field, "PAGEREF " + bookmark_name(place_key(e.place)) + " \\\\h ", std::to_string(e.page));
    out += field;
    if (italic) out += '}';
    if (bold) out += '}';
}

}  // namespace

void index_pass_start() { index_met = 0; }

void reset_index() {
    index_entries.clear();
    index_met = 0;
    index_bytes = 0;
    index_printed = false;
}

void h_index(Translator& t, const Command&) {
    const std::string text = argument(t, kArgMax);
    if (t.preamble || trimmed(text).empty()) return;
    const std::size_t place = index_met++;
    if (Pass_int == 1) {
        const std::string kept = text.substr(0, kIndexEntryMax);
        if (index_entries.size() >= kIndexEntriesMax || index_bytes + 2 * kept.size() > kIndexBytesMax) return;
        index_bytes += 2 * kept.size();   // its keys and what it shows
        IndexEntry e = parse_entry(kept);
        if (e.shown[0].empty()) return;   // "\index{@}", "\index{!}": nothing to list
        e.page = estimated_page();
        e.place = place;
        index_entries.push_back(std::move(e));
        return;
    }
    if (!index_printed || t.inline_only) return;
    std::string rtf;
    write_bookmark(rtf, place_key(place), "");
    t.put_mark(rtf);
}

void h_printindex(Translator& t, const Command&) {
    if (t.preamble) return;
    write_generated_heading_x(t, "indexname", index_word());
    if (Pass_int == 1) {
        index_printed = true;
        need_second_pass();
        return;
    }
    std::vector<const IndexEntry*> sorted;
    sorted.reserve(index_entries.size());
    for (const IndexEntry& e : index_entries) sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(), [](const IndexEntry* a, const IndexEntry* b) {
        for (int k = 0; k < kIndexLevels; ++k) {
            if (a->key[k] != b->key[k]) return a->key[k] < b->key[k];
            if (a->shown[k] != b->shown[k]) return a->shown[k] < b->shown[k];
        }
        return false;
    });
    std::string out;
    const IndexEntry* previous = nullptr;
    int line_level = -1;   // the level of the line being written; -1 none
    for (const IndexEntry* e : sorted) {
        // The first level where this entry parts from the one before: the
        // lines from there on start anew; the same entry adds its page.
        int from = 0;
        while (previous && from < kIndexLevels && e->key[from] == previous->key[from] &&
               e->shown[from] == previous->shown[from])
            ++from;
        int last = 0;
        for (int k = 0; k < kIndexLevels; ++k)
            if (!e->shown[k].empty()) last = k;
        if (previous && from > last) {   // the same entry: one more page, unless it is the same page
            if (e->page != previous->page || e->format != previous->format) write_page(t, out, *e);
            previous = e;
            continue;
        }
        for (int k = from; k <= last; ++k) {
            if (line_level >= 0) out += "\\par\n";
            // Written out a few lines at a time: a long index is never held whole.
            if (out.size() >= kIndexPiece) {
                out.pop_back();
                t.put_block(out);
                out.clear();
            }
            ParFormat par;
            par.align = Align::left;
            par.left = 360 * (k + 1);
            par.first = -360;
            par.space_after = 0;
            // A new letter: a little space before it, as makeindex's \indexspace.
            if (k == 0 && previous && !previous->key[0].empty() && !e->key[0].empty() &&
                previous->key[0][0] != e->key[0][0])
                par.space_before = 240;
            write_paragraph_start(out, par, t.lang_code());
            out += t.inline_rtf(e->shown[k]);
            line_level = k;
        }
        write_page(t, out, *e);
        previous = e;
    }
    if (line_level >= 0) out += "\\par";
    t.put_block(out);
}
