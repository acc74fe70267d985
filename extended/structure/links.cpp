// Links: \url, \href, \doi, and \hypertarget with the \hyperlink that leads to it.

#include "extended/structure/links.h"


#include "extended/engine/command.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/translator.h"
#include "rtf/char_format.h"
#include "rtf/field.h"

// The address is read before the preamble test, so the argument is consumed even when nothing is
// written. The width is measured in the fixed font the text switches to, not in the surrounding
// one.
void h_url(Translator& t, const Command&) {
    const std::string url = unescaped_url(raw_address(t));
    if (t.preamble || url.empty()) return;
    CharFormat fixed = t.top().fmt;
    fixed.fixed = true;
    std::string text;
    write_char_format_change(text, t.top().fmt, fixed);
    text += url_text_rtf(url);
    std::string out;
    write_hyperlink(out, url, text);
    t.put_rtf(out, text_width(url, shown_after_change(t.top().fmt, fixed, t.font_here())));
}

// For 10.1000/x the link's text is the bare DOI and "doi: " stands before it as plain text, so the
// width is measured over both, in the current font.
void h_doi(Translator& t, const Command&) {
    const std::string doi = unescaped_url(raw_address(t));
    if (t.preamble || doi.empty()) return;
    std::string out = "doi: ";
    write_hyperlink(out, "https://doi.org/" + doi, url_text_rtf(doi));
    t.put_rtf(out, text_width("doi: " + doi, t.font_here()));
}

// Arguments are taken in source order: the optional one is read only to get past it, then the raw
// address, then the text.
void h_href(Translator& t, const Command&) {
    std::string ignored;
    optional(t, ignored);
    const std::string url = unescaped_url(raw_address(t));
    const std::string src = argument(t);
    if (t.preamble) return;
    const InlineRtf text = t.inline_piece(src, false, t.font_here());
    std::string out;
    write_hyperlink(out, url, text.rtf);
    t.put_rtf(out, text.width);
}

void h_hyperlink(Translator& t, const Command&) {
    const std::string name = trimmed(argument(t));
    const std::string src = argument(t);
    if (t.preamble) return;
    const InlineRtf text = t.inline_piece(src, false, t.font_here());
    std::string out;
    write_internal_link(out, name, text.rtf);
    t.put_rtf(out, text.width);
}

// The name is trimmed just as h_hyperlink trims it, so "{ a }" and "{a}" meet at the same
// bookmark.
void h_hypertarget(Translator& t, const Command&) {
    const std::string name = trimmed(argument(t));
    const std::string src = argument(t);
    if (t.preamble) return;
    const InlineRtf text = t.inline_piece(src, false, t.font_here());
    std::string out;
    write_bookmark(out, name, text.rtf);
    t.put_rtf(out, text.width);
}
