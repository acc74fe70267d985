/*
 * Keeps the table that ties label keys to numbers, kinds, pages and titles over two passes. Pass 1
 * fills recorded and page_targets; labels_next_pass() then turns recorded into known, and from
 * there lookups read known while both recording functions return at once. All state is file-wide,
 * so reset_labels() must run before another document, or its keys would mix with the last one's.
 */
#include "extended/structure/labels.h"

#include <cstdio>
#include <map>
#include <set>

#include "extended/engine/page_estimate.h"

int xrefs_int = 0;

namespace {

std::map<std::string, LabelEntry, std::less<>> recorded;   // this pass's labels
std::map<std::string, LabelEntry, std::less<>> known;      // pass 1's labels, in pass 2
std::set<std::string, std::less<>> warned;                 // keys already reported unknown
bool second = false;                                       // pass 2 is running
bool asked = false;                                        // need_second_pass() was called in pass 1
std::set<std::string, std::less<>> page_targets;           // the keys references lead to (pass 1's, in pass 2)
std::size_t title_bytes = 0;                               // bytes of the titles recorded

}  // namespace

void record_label(std::string_view key, std::string_view number, std::string_view kind, std::string_view title) {
    // Pass 2 looks labels up in what pass 1 recorded; nothing reads its own.
    if (second) return;
    if (key.empty() || key.size() > kLabelKeyMax || recorded.size() >= kLabelsMax) return;
    title = title.substr(0, kLabelTitleMax);
    // A title that would pass the total is dropped whole, but its label is still recorded; a
    // shorter title later may still fit.
    if (title_bytes + title.size() > kLabelTitlesBytes) title = {};
    const bool added = recorded
                           .emplace(std::string(key), LabelEntry{std::string(number), std::string(kind),
                                                                 estimated_page(), std::string(title)})
                           .second;
    // A repeated key stores nothing, so its title must not count.
    if (added) title_bytes += title.size();
}

void note_reference_target(std::string_view key) {
    if (second || key.empty() || key.size() > kLabelKeyMax || page_targets.size() >= kLabelsMax) return;
    page_targets.emplace(key);
}

bool is_reference_target(std::string_view key) { return second && page_targets.count(key) != 0; }

const LabelEntry* find_label(std::string_view key) {
    const auto& table = second ? known : recorded;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

std::string reference_text(std::string_view key, bool last_pass) {
    ++xrefs_int;
    if (const LabelEntry* e = find_label(key)) return e->number.empty() ? "??" : e->number;
    if (last_pass && warned.size() < kLabelsMax && warned.emplace(std::string(key)).second)
        std::fprintf(stdout, "Warning: reference to undefined label %.256s\n", std::string(key).c_str());
    return "??";
}

void need_second_pass() { asked = true; }

bool labels_need_second_pass() { return !recorded.empty() || xrefs_int > 0 || asked; }

void labels_next_pass() {
    known = std::move(recorded);
    // A moved-from map has no specified content, so it is emptied explicitly. page_targets stays,
    // since is_reference_target() reads it in pass 2.
    recorded.clear();
    second = true;
    xrefs_int = 0;
}

void reset_labels() {
    recorded.clear();
    page_targets.clear();
    known.clear();
    warned.clear();
    title_bytes = 0;
    second = false;
    asked = false;
    xrefs_int = 0;
}
