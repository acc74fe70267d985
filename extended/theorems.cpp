/*
 * Holds the declared theorem-like kinds and the counters they step, and turns both into number
 * texts. Declaring a kind copies the style current at that moment and makes sure its counter
 * exists; numbering later finds that counter by name, so kinds naming the same counter share one
 * count. Rewinding zeroes the counts but keeps the kinds, so another pass numbers the same
 * declarations from the start.
 */
#include "extended/theorems.h"

#include "driver/utf8.h"

std::vector<TheoremKind> theorem_kinds;        // the declared kinds, in their order
std::vector<TheoremCounter> theorem_counters;  // their counters
std::string theorem_style_S = "plain";         // the current \theoremstyle

void reset_theorems() {
    theorem_kinds.clear();
    theorem_counters.clear();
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

// Adds a counter at zero when the name is new. That can move the vector's elements, so a reference
// from an earlier call must not be used after it.
TheoremCounter& counter_named(std::string_view name) {
    for (TheoremCounter& counter : theorem_counters)
        if (counter.name == name) return counter;
    theorem_counters.push_back(TheoremCounter{std::string(name), 0, {}});
    return theorem_counters.back();
}

}  // namespace

void theorem_declare(std::string_view env, std::string_view shared, std::string_view heading_rtf,
                     std::string_view within, bool starred) {
    if (env.empty() || theorem_find(env)) return;
    TheoremKind kind;
    kind.env = std::string(env);
    kind.heading_rtf = std::string(heading_rtf);
    kind.counter = std::string(shared.empty() ? env : shared);
    // A kind on a shared counter drops its own within; theorem_within asks the kind that owns the
    // counter instead.
    kind.within = shared.empty() ? std::string(within) : std::string();
    kind.numbered = !starred;
    kind.italic = theorem_style_S == "plain";
    theorem_kinds.push_back(kind);
    counter_named(kind.counter);
}

const TheoremKind* theorem_find(std::string_view env) {
    for (const TheoremKind& kind : theorem_kinds)
        if (kind.env == env) return &kind;
    return nullptr;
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
    // A counter at 3 with prefix "1" that is stepped with within_number "2" goes back to 0 here
    // and then gives "2.1".
    if (!within.empty() && counter.prefix != within_number) {
        counter.prefix = std::string(within_number);
        counter.value = 0;
    }
    ++counter.value;
    if (within.empty() || within_number.empty()) return std::to_string(counter.value);
    return std::string(within_number) + "." + std::to_string(counter.value);
}

std::string proof_name_rtf(std::string_view language) {
    struct Word { const char* language; const char* word; };
    static const Word words[] = {
        {"croatian", "Dokaz"}, {"bosnian", "Dokaz"}, {"serbian", "Dokaz"},
        {"serbianc", "Доказ"}, {"slovene", "Dokaz"}, {"slovenian", "Dokaz"},
    };
    std::string out;
    for (const Word& w : words)
        if (language == w.language) {
            append_utf8_as_rtf(out, w.word);
            return out;
        }
    return "Proof";
}
