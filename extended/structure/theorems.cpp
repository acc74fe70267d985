/*
 * Keeps the declared theorem kinds and produces their numbers, such as "2.3". Kinds and counters
 * sit in two vectors, each with a map from name to position beside it, so a vector and its map
 * must change together. Declaring a kind fills both pairs; numbering then finds the kind's counter
 * by name and steps it, so kinds that name the same counter share one sequence. All of this state
 * is global and outlives a pass: a rewind restarts the counts but keeps the kinds.
 */
#include "extended/structure/theorems.h"

#include <unordered_map>

#include "rtf/escape.h"

std::vector<TheoremKind> theorem_kinds;        // the declared kinds, in their order
std::vector<TheoremCounter> theorem_counters;  // their counters
std::string theorem_style_S = "plain";         // the current \theoremstyle

namespace {
// Where each kind and counter stands in its vector, by name, so that a
// document declaring many kinds finds each at once.
std::unordered_map<std::string, std::size_t> kind_at;
std::unordered_map<std::string, std::size_t> counter_at;
}  // namespace

void reset_theorems() {
    theorem_kinds.clear();
    theorem_counters.clear();
    kind_at.clear();
    counter_at.clear();
    theorem_style_S = "plain";
}

void rewind_theorem_counters() {
    for (TheoremCounter& counter : theorem_counters) {
        counter.value = 0;
        counter.prefix.clear();
    }
    theorem_style_S = "plain";
}

namespace {

TheoremCounter& counter_named(std::string_view name) {
    // The size is taken before the push, so it is the position the new counter gets. The reference
    // returned holds until another counter is added, since the vector may then move its elements.
    const auto [at, added] = counter_at.try_emplace(std::string(name), theorem_counters.size());
    if (added) theorem_counters.push_back(TheoremCounter{std::string(name), 0, {}});
    return theorem_counters[at->second];
}

}  // namespace

void theorem_declare(std::string_view env, std::string_view shared, std::string_view heading_rtf,
                     std::string_view within, bool starred, const TextWidth& heading_width,
                     std::string_view heading_lower_rtf) {
    if (env.empty() || theorem_kinds.size() >= kTheoremKindsMax || theorem_find(env)) return;
    TheoremKind kind;
    kind.env = std::string(env);
    kind.heading_rtf = std::string(heading_rtf);
    kind.heading_width = heading_width;
    kind.heading_lower_rtf = std::string(heading_lower_rtf);
    kind.counter = std::string(shared.empty() ? env : shared);
    // A kind on a shared counter stores no within of its own; theorem_within looks it up at the
    // counter's owner.
    kind.within = shared.empty() ? std::string(within) : std::string();
    kind.numbered = !starred;
    // The style is read at the declaration, so a later \theoremstyle leaves this kind as it is.
    kind.italic = theorem_style_S == "plain";
    kind_at.emplace(kind.env, theorem_kinds.size());
    theorem_kinds.push_back(kind);
    counter_named(kind.counter);
}

const TheoremKind* theorem_with_heading(std::string_view heading_rtf) {
    for (const TheoremKind& k : theorem_kinds)
        if (k.heading_rtf == heading_rtf) return &k;
    return nullptr;
}

const TheoremKind* theorem_find(std::string_view env) {
    const auto at = kind_at.find(std::string(env));
    // Points into the vector: a later declaration may move the kinds and leave the pointer
    // dangling.
    return at == kind_at.end() ? nullptr : &theorem_kinds[at->second];
}

std::string theorem_within(const TheoremKind& kind) {
    if (kind.counter == kind.env) return kind.within;
    if (const TheoremKind* owner = theorem_find(kind.counter)) return owner->within;
    return {};                                  // a LaTeX counter such as equation: no prefix
}

std::string theorem_next_number(const TheoremKind& kind, std::string_view within_number) {
    if (!kind.numbered) return {};
    TheoremCounter& counter = counter_named(kind.counter);
    const std::string within = theorem_within(kind);
    // With the counter at 3 under prefix "2", a within_number of "3" sets the value to 0 and the
    // step below makes it 1, giving "3.1". The next call with "3" gives "3.2".
    if (!within.empty() && counter.prefix != within_number) {
        counter.prefix = std::string(within_number);
        counter.value = 0;
    }
    ++counter.value;
    if (within.empty() || within_number.empty()) return std::to_string(counter.value);
    return std::string(within_number) + "." + std::to_string(counter.value);
}

std::string_view proof_name(std::string_view language) {
    struct Word { const char* language; const char* word; };
    static const Word words[] = {
        {"croatian", "Dokaz"}, {"bosnian", "Dokaz"}, {"serbian", "Dokaz"},
        {"serbianc", "Доказ"}, {"slovene", "Dokaz"}, {"slovenian", "Dokaz"},
    };
    for (const Word& w : words)
        if (language == w.language) return w.word;
    return "Proof";
}

std::string proof_name_rtf(std::string_view language) {
    std::string out;
    append_utf8_as_rtf(out, proof_name(language));
    return out;
}
