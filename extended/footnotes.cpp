// \footnotemark and \footnotetext: a mark and its text written as one note.

#include "extended/structure.h"

#include "extended/commands.h"
#include "extended/handler_args.h"
#include "extended/handlers.h"
#include "extended/translator.h"
#include "rtf/footnote.h"
#include "state/options.h"

// Pairs the k-th unnumbered mark with the k-th text, over several passes. Pass 1 stores each
// text's source; later passes write the whole note at its mark and skip the text where it stands.
// Marks with a given number are written as they are and not counted, and pairing_fl_int keeps a
// mark met inside such a note from opening another.
void h_footnotemark(Translator& t, const Command&) {
    std::string number;
    const bool given = optional(t, number);
    if (t.preamble) return;
    if (given) {
        std::string mark;
        write_footnote_mark(mark, trimmed(number));
        t.put_rtf(mark);
        return;
    }
    const std::size_t k = static_cast<std::size_t>(footnotemarks_int++);
    if (Pass_int > 1 && k < footnotetext_sources.size() && !pairing_fl_int) {
        pairing_fl_int = 1;
        const std::string note = footnote_rtf(t, footnotetext_sources[k]);   // the note where its mark stands
        pairing_fl_int = 0;
        t.put_rtf(note);
        return;
    }
    std::string mark;
    write_footnote_mark(mark, std::to_string(k + 1));
    t.put_rtf(mark);
}

void h_footnotetext(Translator& t, const Command& c) {
    if (t.preamble) {
        std::string ignored;
        while (optional(t, ignored)) {
        }
        argument(t);
        return;
    }
    const std::size_t k = static_cast<std::size_t>(footnotetexts_int++);
    // Only peeked at, because h_footnote below still has to read the argument.
    if (Pass_int == 1) footnotetext_sources.push_back(peek_argument(t));
    // A text beyond the marks counted so far falls through to h_footnote.
    if (Pass_int > 1 && k < static_cast<std::size_t>(footnotemarks_int)) {
        std::string ignored;
        while (optional(t, ignored)) {
        }
        argument(t);                            // written already, at its mark
        return;
    }
    h_footnote(t, c);
}
