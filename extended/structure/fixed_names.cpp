/*
 * Writes the document's fixed words, such as the one before a figure's number, and the heads of
 * captions built from them. A caption head takes its word through put_fixed_name, which prefers
 * the document's own macro to the word passed in. Caption options are kept in
 * caption_label_bold_fl and caption_label_sep_S, so a setup acts on the heads put after it, until
 * reset_caption_style.
 */
#include "extended/structure/fixed_names.h"

#include <utility>

#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/translator.h"
#include "extended/structure/theorems.h"
#include "input/macros.h"

void put_fixed_name(Translator& t, std::string_view command, const char* word) {
    // A macro that takes parameters is passed over, since the call built below gives it no
    // arguments.
    const Macro* m = find_macro(command);
    if (!m || m->params != 0) return t.put_text(word);
    t.put_inline("\\" + std::string(command) + " ");
}

bool caption_label_bold_fl = false;
std::string caption_label_sep_S = ": ";

void reset_caption_style() {
    caption_label_bold_fl = false;
    caption_label_sep_S = ": ";
}

void caption_options(std::string_view keys) {
    for (const KeyValue& kv : key_values(keys)) {
        if (kv.bare) continue;
        const std::string_view value = kv.value;
        // Bold is tested first, so a value with both bf and md ends bold.
        if (kv.key == "labelfont" || kv.key == "font") {
            // bf, {bf,sf}, bold; md or normalfont take it back (labelfont only)
            if (value.find("bf") != std::string_view::npos || value.find("bold") != std::string_view::npos)
                caption_label_bold_fl = true;
            else if (kv.key == "labelfont" && (value.find("md") != std::string_view::npos || value.find("normalfont") != std::string_view::npos))
                caption_label_bold_fl = false;
        }
        if (kv.key == "labelsep") {
            // A name not listed leaves the separator as it was, while none makes it empty.
            static constexpr std::pair<std::string_view, std::string_view> seps[] = {
                {"colon", ": "}, {"period", ". "}, {"space", " "}, {"quad", "\u2003"}, {"endash", " \u2013 "}, {"none", ""}};
            for (const auto& [name, sep] : seps)
                if (value == name) caption_label_sep_S = sep;
        }
    }
}

void h_captionsetup(Translator& t, const Command&) {
    std::string type;
    t.tok.read_optional(type, kArgMax);
    // Read before the type is tested, so that a setup passed over does not leave its argument in
    // the text.
    const std::string keys = argument(t, kArgMax);
    // One kind's own setup (\captionsetup[sub]{..}) leaves the others' labels alone.
    if (!type.empty() && type != "figure" && type != "table") return;
    caption_options(keys);
}

void put_caption_head(Translator& t, std::string_view command, const char* word, const std::string& number,
                      std::string_view after, bool bold) {
    // The head gets a copy of the current group, so its bold ends with close_group and the
    // caption's text keeps its own format.
    Group label = t.top();
    label.fmt.bold = bold || caption_label_bold_fl;
    label.close = OnClose::nothing;
    label.short_arg = false;
    t.open_group(label);
    put_fixed_name(t, command, word);
    // An empty after means the separator set by labelsep: number 2.1 gives " 2.1: " by default.
    t.put_text(" " + number + (after.empty() ? caption_label_sep_S : std::string(after)));
    t.close_group();
}

void h_fixed_name(Translator& t, const Command& c) {
    // \figurename, \contentsname ...: the word of the document's language.
    // A document that renews one has its macro found before this.
    struct Name {
        std::string_view command;
        // A pointer to member, so one static table serves whichever language words() returns at
        // the call.
        const char* Words::*word;
    };
    static const Name names[] = {
        {"abstractname", &Words::abstract},   {"appendixname", &Words::appendix},
        {"bibname", &Words::bibliography},    {"chaptername", &Words::chapter},
        {"contentsname", &Words::contents},   {"figurename", &Words::figure},
        {"listfigurename", &Words::figures},  {"listtablename", &Words::tables},
        {"partname", &Words::part},           {"refname", &Words::references},
        {"tablename", &Words::table},
    };
    for (const Name& n : names)
        if (n.command == c.name) return t.put_text(words().*n.word);
    if (c.name == "proofname") t.put_text(proof_name(language_name()));
}
