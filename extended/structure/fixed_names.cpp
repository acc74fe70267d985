#include "extended/structure/fixed_names.h"

#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/translator.h"
#include "extended/structure/theorems.h"
#include "input/macros.h"

void put_fixed_name(Translator& t, std::string_view command, const char* word) {
    const Macro* m = find_macro(command);
    if (!m || m->params != 0) return t.put_text(word);
    t.put_inline("\\" + std::string(command) + " ");
}

void put_caption_head(Translator& t, std::string_view command, const char* word, const std::string& number,
                      std::string_view after) {
    Group bold = t.top();
    bold.fmt.bold = true;
    bold.close = OnClose::nothing;
    bold.short_arg = false;
    t.open_group(bold);
    put_fixed_name(t, command, word);
    t.put_text(" " + number + std::string(after));
    t.close_group();
}

void h_fixed_name(Translator& t, const Command& c) {
    // \figurename, \contentsname ...: the word of the document's language.
    // A document that renews one has its macro found before this.
    struct Name {
        std::string_view command;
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
