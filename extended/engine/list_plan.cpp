#include "extended/engine/list_plan.h"

#include <cstdlib>

#include "input/ascii.h"
#include "input/encoding.h"

std::vector<ListSpec> list_specs;                             // the lists of the table, planned in pass 1
std::vector<ListLevelStyle> list_styles(1);                   // the styles their levels name; 0 the default
std::vector<std::array<bool, kListLevels>> list_level_set;    // levels of each list given a style
std::vector<std::array<bool, kListLevels>> list_level_busy;   // levels holding items since the level above had one
std::vector<int> list_choice;                                 // the list each \begin took in pass 1
std::size_t list_choice_at = 0;                               // the next \begin's entry in list_choice
int list_replaying_fl_int = 0;                                // 1 in pass 2: choices are replayed
std::vector<OpenList> list_open_rows;                         // the open list environments, innermost last

std::array<int, kListLevels> enumerate_last_count{};

void reset_list_plan() {
    enumerate_last_count.fill(0);
    list_specs.clear();
    list_styles.assign(1, ListLevelStyle{});
    list_level_set.clear();
    list_level_busy.clear();
    list_choice.clear();
    list_choice_at = 0;
    list_replaying_fl_int = 0;
    list_open_rows.clear();
}

void rewind_list_plan() {
    enumerate_last_count.fill(0);
    list_choice_at = 0;
    list_replaying_fl_int = 1;
    list_open_rows.clear();
}

namespace {

using Form = ListLevelStyle::Form;

int clamp_depth(int depth) { return depth < kListLevels ? depth : kListLevels - 1; }

int new_list() {
    if (list_specs.size() >= kListsMax) return static_cast<int>(list_specs.size());
    list_specs.emplace_back();
    list_level_set.emplace_back();
    list_level_set.back().fill(false);
    list_level_busy.emplace_back();
    list_level_busy.back().fill(false);
    return static_cast<int>(list_specs.size());
}

// The index of style among list_styles, added when new; the default style
// once the table of styles is full.
std::uint16_t style_index(const ListLevelStyle& style) {
    // Styles are few: the last ones used are found first.
    for (std::size_t i = list_styles.size(); i-- > 0;)
        if (list_styles[i] == style) return static_cast<std::uint16_t>(i);
    if (list_styles.size() >= kListStylesMax) return 0;
    list_styles.push_back(style);
    return static_cast<std::uint16_t>(list_styles.size() - 1);
}

void set_level(int ls, int depth, const ListLevelStyle& style) {
    ListSpec& spec = list_specs[static_cast<std::size_t>(ls - 1)];
    spec.levels[static_cast<std::size_t>(depth)] = style_index(style);
    if (spec.used < depth + 1) spec.used = depth + 1;
    list_level_set[static_cast<std::size_t>(ls - 1)][static_cast<std::size_t>(depth)] = true;
}

// Pass 1: the list a new environment at depth with style joins.
int plan_list(int depth, const ListLevelStyle& style) {
    // Outside every list, or inside one that has no list of the table (a bibliography's).
    if (list_open_rows.empty() || list_open_rows.back().ls < 1) {
        const int ls = new_list();
        set_level(ls, depth, style);
        return ls;
    }
    const int parent = list_open_rows.back().ls;
    const auto at = static_cast<std::size_t>(parent - 1);
    const auto level = static_cast<std::size_t>(depth);
    if (!list_level_set[at][level]) {
        set_level(parent, depth, style);
        return parent;
    }
    const bool numbered = style.form == Form::number;
    if (list_style(parent - 1, depth) == style && !(numbered && list_level_busy[at][level])) return parent;
    const int ls = new_list();                  // another style here, or numbering that must restart
    set_level(ls, depth, style);
    return ls;
}

// Pass 2: the list pass 1 chose; a fallback if the input differs.
int replay_list() {
    if (list_choice_at < list_choice.size()) return list_choice[list_choice_at++];
    if (!list_open_rows.empty()) return list_open_rows.back().ls;
    return list_specs.empty() ? 0 : 1;
}

// What \ref gives for an item of the enumerate at kind_depth, from the
// counters of the enclosing enumerates: "2", "2a", "2(a)i", "2(a)iA".
std::string enumerate_ref(int kind_depth) {
    std::string parts[4];
    for (const OpenList& open : list_open_rows)
        if (open.kind == ListKind::enumerate && open.kind_depth < 4)
            parts[open.kind_depth] = format_counter(open.count, open.style.counter);
    std::string ref = parts[0];
    if (kind_depth >= 1) ref += kind_depth == 1 ? parts[1] : "(" + parts[1] + ")";
    if (kind_depth >= 2) ref += parts[2];
    if (kind_depth >= 3) ref += parts[3];
    return ref;
}

// Printable ASCII of a label's literal text, braces dropped; characters the
// list table cannot hold (backslash, ';') and all others left out, at most 20.
std::string literal_label_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (out.size() >= 20) break;
        if (c < 0x20 || c > 0x7e || c == '\\' || c == '{' || c == '}' || c == ';') continue;
        out += c;
    }
    return out;
}

// The value of key=... in a key=value list (depth 0 commas end it); "" when absent.
// The items of a key=value list, split at the commas outside braces, each
// without the blanks before it.
std::vector<std::string_view> option_items(std::string_view option) {
    std::vector<std::string_view> items;
    std::size_t at = 0;
    int depth = 0;
    for (std::size_t i = 0; i <= option.size(); ++i) {
        const char c = i < option.size() ? option[i] : ',';
        if (c == '{') ++depth;
        if (c == '}') --depth;
        if (c != ',' || depth > 0) continue;
        std::string_view item = option.substr(at, i - at);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        items.push_back(item);
        at = i + 1;
    }
    return items;
}

std::string_view option_value(std::string_view option, std::string_view key) {
    for (std::string_view item : option_items(option)) {
        if (item.substr(0, key.size()) != key) continue;
        item.remove_prefix(key.size());
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        if (!item.empty() && item.front() == '=') return item.substr(1);
    }
    return {};
}

}  // namespace

ListLevelStyle enumerate_style_from_option(std::string_view option, const ListLevelStyle& fallback) {
    ListLevelStyle style = fallback;
    style.form = Form::number;
    const std::string_view label = option_value(option, "label");
    if (!label.empty()) {
        struct Counter { std::string_view name; CounterStyle style; };
        static const Counter counters[] = {
            {"\\arabic*", CounterStyle::arabic}, {"\\alph*", CounterStyle::alph}, {"\\Alph*", CounterStyle::Alph},
            {"\\roman*", CounterStyle::roman},   {"\\Roman*", CounterStyle::Roman},
        };
        for (const Counter& counter : counters) {
            const std::size_t at = label.find(counter.name);
            if (at == std::string_view::npos) continue;
            style.counter = counter.style;
            style.before = literal_label_text(label.substr(0, at));
            style.after = literal_label_text(label.substr(at + counter.name.size()));
            return style;
        }
        return fallback;
    }
    if (is_enumitem_option(option)) return fallback;   // other enumitem keys only
    int depth = 0;
    for (std::size_t i = 0; i < option.size(); ++i) {
        const char c = option[i];
        if (c == '\\') return fallback;          // a command in the label: beyond this table
        if (c == '{') ++depth;
        if (c == '}') --depth;
        if (depth > 0) continue;
        CounterStyle counter;
        switch (c) {
        case '1': counter = CounterStyle::arabic; break;
        case 'a': counter = CounterStyle::alph; break;
        case 'A': counter = CounterStyle::Alph; break;
        case 'i': counter = CounterStyle::roman; break;
        case 'I': counter = CounterStyle::Roman; break;
        default: continue;
        }
        style.counter = counter;
        style.before = literal_label_text(option.substr(0, i));
        style.after = literal_label_text(option.substr(i + 1));
        return style;
    }
    return fallback;
}

ListLevelStyle itemize_style_from_option(std::string_view option, const ListLevelStyle& fallback) {
    std::string_view label = option_value(option, "label");
    if (label.empty()) return fallback;
    // The sign itself: math shifts, braces, blanks and the font and size
    // commands around it left out.
    std::string sign;
    for (std::size_t i = 0; i < label.size();) {
        const char c = label[i];
        if (c == '$' || c == '{' || c == '}' || is_ascii_blank(c)) {
            ++i;
            continue;
        }
        if (c == '\\') {
            std::size_t end = i + 1;
            while (end < label.size() && is_ascii_letter(label[end])) ++end;
            if (end == i + 1) end = std::min(label.size(), i + 2);   // \( \) \, ...
            const std::string_view word = label.substr(i + 1, end - i - 1);
            static const std::string_view passed[] = {"(", ")", ",", "tiny", "scriptsize", "footnotesize", "small",
                                                     "normalsize", "large", "Large", "normalfont", "bfseries",
                                                     "textbf", "mdseries", "rmfamily", "sffamily", "ttfamily",
                                                     "upshape", "itshape", "color", "textcolor", "boldmath",
                                                     "ensuremath", "raisebox", "relax"};
            bool pass = false;
            for (std::string_view p : passed) pass = pass || p == word;
            if (!pass) sign.append(label.substr(i, end - i));
            // A colour's name or a raise's length is no part of the sign.
            if (word == "color" || word == "textcolor" || word == "raisebox") {
                std::size_t k = end;
                while (k < label.size() && label[k] == ' ') ++k;
                if (k < label.size() && label[k] == '{') {
                    const std::size_t close = label.find('}', k);
                    end = close == std::string_view::npos ? label.size() : close + 1;
                }
            }
            i = end;
            continue;
        }
        sign += c;
        ++i;
    }
    struct Sign {
        std::string_view text;
        std::uint32_t cp;
    };
    static const Sign signs[] = {
        {"--", 0x2013}, {"---", 0x2014}, {"\\textendash", 0x2013}, {"\\textemdash", 0x2014},
        {"\\bullet", 0x2022}, {"\\textbullet", 0x2022}, {"\\circ", 0x25E6}, {"\\textopenbullet", 0x25E6},
        {"\\cdot", 0x00B7}, {"\\textperiodcentered", 0x00B7}, {"\\ast", 0x2217}, {"\\textasteriskcentered", 0x2217},
        {"\\star", 0x22C6}, {"\\diamond", 0x22C4}, {"\\diamondsuit", 0x2662}, {"\\triangleright", 0x25B7},
        {"\\blacktriangleright", 0x25B8}, {"\\rightarrow", 0x2192}, {"\\to", 0x2192}, {"\\Rightarrow", 0x21D2},
        {"\\checkmark", 0x2713}, {"\\square", 0x25A1}, {"\\blacksquare", 0x25A0}, {"\\textgreater", '>'},
        {"\\guillemotright", 0x00BB}, {"\\gg", 0x226B},
    };
    for (const Sign& s : signs) {
        if (s.text != sign) continue;
        ListLevelStyle style = fallback;
        style.form = ListLevelStyle::Form::bullet;
        style.bullet = s.cp;
        return style;
    }
    // One character of its own.
    char32_t cp = 0;
    const std::size_t len = sign.empty() ? 0 : decode_utf8(sign, 0, cp);
    if (len == 0 || len != sign.size() || cp == '\\' || cp < 0x21 || cp == 0x7f) return fallback;
    ListLevelStyle style = fallback;
    style.form = ListLevelStyle::Form::bullet;
    style.bullet = static_cast<std::uint32_t>(cp);
    return style;
}

ListLevelStyle enumerate_style_from_label(std::string_view body, const ListLevelStyle& fallback) {
    // "\arabic{enumi}" becomes enumitem's "\arabic*", then read as a label= option.
    std::string option = "label={";
    std::size_t i = 0;
    while (i < body.size()) {
        bool hit = false;
        for (std::string_view name : {"\\arabic", "\\alph", "\\Alph", "\\roman", "\\Roman"}) {
            if (body.compare(i, name.size(), name) != 0) continue;
            const std::size_t open = i + name.size();
            if (open >= body.size() || body[open] != '{') continue;
            const std::size_t close = body.find('}', open);
            if (close == std::string_view::npos || body.compare(open + 1, 4, "enum") != 0) continue;
            option += std::string(name) + "*";
            i = close + 1;
            hit = true;
            break;
        }
        if (!hit) option += body[i++];
    }
    option += "}";
    return enumerate_style_from_option(option, fallback);
}

ListLevelStyle list_level_style(ListKind kind, int kind_depth) {
    const int d = kind_depth < 0 ? 0 : (kind_depth > 3 ? 3 : kind_depth);
    ListLevelStyle style;
    switch (kind) {
    case ListKind::itemize: {
        static const std::uint32_t bullets[4] = {0x2022, 0x2013, 0x2217, 0x00B7};  // • – ∗ ·
        style.form = Form::bullet;
        style.bullet = bullets[d];
        break;
    }
    case ListKind::enumerate: {
        static const CounterStyle counters[4] = {CounterStyle::arabic, CounterStyle::alph,
                                                 CounterStyle::roman, CounterStyle::Alph};
        static const char* const after[4] = {".", ")", ".", "."};
        style.form = Form::number;
        style.counter = counters[d];
        style.after = after[d];
        break;
    }
    case ListKind::bibliography:
        style.form = Form::number;
        style.before = "[";
        style.after = "]";
        break;
    case ListKind::description: break;
    }
    return style;
}

void list_begin(ListKind kind, std::string_view option) {
    const int depth = clamp_depth(static_cast<int>(list_open_rows.size()));
    int kind_depth = 0;
    for (const OpenList& open : list_open_rows)
        if (open.kind == kind) ++kind_depth;
    ListLevelStyle style = list_level_style(kind, kind_depth);
    if (kind == ListKind::enumerate && !option.empty()) style = enumerate_style_from_option(option, style);
    if (kind == ListKind::itemize && !option.empty()) style = itemize_style_from_option(option, style);
    int ls = 0;
    // A bibliography's entries and a description's items are paragraphs
    // hanging from their labels: no list of the table.
    if (kind == ListKind::bibliography || kind == ListKind::description) {
    } else if (list_replaying_fl_int) {
        ls = replay_list();
    } else {
        ls = plan_list(depth, style);
        list_choice.push_back(ls);
    }
    list_open_rows.push_back(OpenList{kind, depth, kind_depth, ls, 0, style});
}

void list_end() {
    if (list_open_rows.empty()) return;
    const OpenList& open = list_open_rows.back();
    if (open.kind == ListKind::enumerate && open.kind_depth < kListLevels)
        enumerate_last_count[static_cast<std::size_t>(open.kind_depth)] = open.count;
    list_open_rows.pop_back();
}

bool is_enumitem_option(std::string_view option) {
    static constexpr std::string_view bare[] = {"noitemsep", "nosep", "nolistsep", "resume", "resume*",
                                                "wide", "inline", "shortlabels", "before", "after"};
    for (std::string_view item : option_items(option)) {
        int depth = 0;
        for (char c : item) {
            if (c == '{') ++depth;
            if (c == '}') --depth;
            if (depth == 0 && c == '=') return true;
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        for (std::string_view key : bare)
            if (item == key) return true;
    }
    return false;
}
void list_take_start_options(std::string_view option) {
    if (list_open_rows.empty() || option.empty()) return;
    const OpenList& open = list_open_rows.back();
    if (open.kind != ListKind::enumerate || open.kind_depth >= kListLevels) return;
    const std::string_view start = option_value(option, "start");
    if (!start.empty()) {
        list_set_count(open.kind_depth, std::atoi(std::string(start).c_str()) - 1);
        return;
    }
    if (is_enumitem_option(option) && (option.find("resume") != std::string_view::npos))
        list_set_count(open.kind_depth, enumerate_last_count[static_cast<std::size_t>(open.kind_depth)]);
}

int list_depth() { return static_cast<int>(list_open_rows.size()); }

const ListLevelStyle& list_style(int list, int depth) {
    static const ListLevelStyle plain;
    if (list < 0 || static_cast<std::size_t>(list) >= list_specs.size() || depth < 0 || depth >= kListLevels) return plain;
    const std::size_t style = list_specs[static_cast<std::size_t>(list)].levels[static_cast<std::size_t>(depth)];
    return style < list_styles.size() ? list_styles[style] : plain;
}

namespace {

// Gives the level of the table an open list writes its items at a new style
// (pass 1 only).
void restyle_planned_level(const OpenList& open, const ListLevelStyle& style) {
    if (list_replaying_fl_int || open.ls < 1 || static_cast<std::size_t>(open.ls) > list_specs.size()) return;
    list_specs[static_cast<std::size_t>(open.ls - 1)].levels[static_cast<std::size_t>(open.depth)] = style_index(style);
}

}  // namespace

void list_set_count(int kind_depth, int value) {
    for (auto it = list_open_rows.rbegin(); it != list_open_rows.rend(); ++it) {
        if (it->kind != ListKind::enumerate || it->kind_depth != kind_depth) continue;
        if (value < 0) value = 0;
        if (value > 100000) value = 100000;
        if (it->items == 0) {
            it->style.start = value + 1;
            ListLevelStyle planned = list_style(it->ls - 1, it->depth);
            planned.start = value + 1;
            restyle_planned_level(*it, planned);
        }
        it->count = value;
        return;
    }
}

void list_restyle(const ListLevelStyle& style) {
    if (list_open_rows.empty()) return;
    OpenList& open = list_open_rows.back();
    const int start = open.style.start;
    open.style = style;
    open.style.start = start;
    if (open.items == 0)
        restyle_planned_level(open, open.style);
}

ListItem list_item(bool own_label) {
    if (list_open_rows.empty()) {
        list_begin(ListKind::itemize);          // a stray \item: a list of its own
        ListItem item = list_item(own_label);
        list_end();
        return item;
    }
    OpenList& open = list_open_rows.back();
    ++open.items;
    ListItem item;
    item.depth = open.depth;
    const bool labelled = !own_label && open.kind != ListKind::description;
    // An item with a label of its own (a description's, \item[...]) hangs
    // from it in a paragraph of its own, as a bibliography's entry does: a
    // list of the table has a label of its own, which AbiWord shows even when
    // it is empty.
    item.ls = labelled ? open.ls : 0;
    if (labelled) {
        ++open.count;
        item.label_rtf = list_label_rtf(open.style, open.count);
        item.label_width = list_label_width(open.style, open.count);
        if (open.kind == ListKind::enumerate) item.ref = enumerate_ref(open.kind_depth);
        if (open.kind == ListKind::bibliography) item.ref = std::to_string(open.count);
    }
    if (!list_replaying_fl_int && item.ls > 0) {
        auto& busy = list_level_busy[static_cast<std::size_t>(item.ls - 1)];
        busy[static_cast<std::size_t>(item.depth)] = true;
        for (int e = item.depth + 1; e < kListLevels; ++e) busy[static_cast<std::size_t>(e)] = false;
    }
    return item;
}
