#include "extended/engine/translator.h"

#include <algorithm>

#include "extended/engine/language.h"
#include "extended/engine/list_plan.h"
#include "extended/engine/page_estimate.h"
#include "extended/units/length_twips.h"
#include "input/letter_case.h"
#include "input/macros.h"
#include "output/output.h"
#include "rtf/footnote.h"
#include "rtf/page.h"
#include "rtf/text.h"
#include "runtime/stop.h"
#include "state/options.h"

long long output_written_x = 0;

void reset_output_written_x() { output_written_x = 0; }

std::size_t held_pictures_x = 0;

void reset_held_pictures_x() { held_pictures_x = 0; }

void write_output_piece(std::string_view piece) {
    output_written_x += static_cast<long long>(piece.size()) + 1;
    if (output_written_x > kOutputMax)
        fail(1, stderr, "Can't write file %s: the document's RTF would pass %lld MB; conversion stopped\n", fn2__S,
             kOutputMax >> 20);
    out_raw_line(piece);
}

void Translator::switch_language(std::string_view name) {
    XLang lang;
    if (!lang_from_name(name, lang) || xlang_forced) return;
    if (preamble) return declare_language(std::string(name));
    // Inside a group the switch lasts to the group's end, as babel's does.
    if (groups_.size() > 1 && top().lang_before < 0) top().lang_before = static_cast<int>(xlang);
    xlang = lang;
    refresh_language();
}

Translator::Translator(CharStream& in, bool streaming, bool inline_only_mode)
    : tok(in), inline_only(inline_only_mode), in_(in), streaming_(streaming), lang_(words().rtf_lang) {
    Group root;
    root.brace = false;
    groups_.push_back(root);
}

bool Translator::output_discarded() const {
    return streaming_ && Pass_int == 1 && second_pass_follows && second_pass_follows();
}

void Translator::flush_out(bool all) {
    // Everything goes out before what is written past the translator (a
    // picture): a section's bands first, which come before what it shows.
    if (all && streaming_ && !inline_only) write_due_bands();
    if (!streaming_ || out_.empty()) return;
    if (!all && out_.size() < kPiece) return;
    last_par_end_ = std::string::npos;
    if (output_discarded()) {
        reset_held_pictures_x();
        out_.clear();
        par_justified_at_ = par_tabs_at_ = par_fills_at_ = std::string::npos;
        return;
    }
    // The open justified paragraph is held back from its line on, so that a
    // line break later in it can still set it flush left; one that grows past
    // kParagraphHeld goes out as it is (and stays justified).
    std::size_t keep = out_.size();
    if (!all && in_para && par_justified_at_ != std::string::npos) {
        const std::size_t line = out_.rfind('\n', par_justified_at_);
        keep = line == std::string::npos ? 0 : line + 1;
        if (out_.size() - keep > kParagraphHeld) keep = out_.size();
    }
    if (keep == 0) return;
    std::string_view piece(out_.data(), keep);
    if (piece.back() == '\n') piece.remove_suffix(1);
    write_output_piece(piece);
    if (keep == out_.size()) {
        reset_held_pictures_x();
        out_.clear();
        par_justified_at_ = par_tabs_at_ = par_fills_at_ = std::string::npos;
        return;
    }
    out_.erase(0, keep);
    par_justified_at_ -= keep;
    par_tabs_at_ = par_tabs_at_ == std::string::npos || par_tabs_at_ < keep ? std::string::npos : par_tabs_at_ - keep;
    par_fills_at_ = par_fills_at_ == std::string::npos || par_fills_at_ < keep ? std::string::npos : par_fills_at_ - keep;
}

void Translator::open_group(Group g) {
    if (groups_.size() >= kGroupsMax) {
        // Too deep: the group is only counted, and its closing brace ends
        // nothing but the count; the formatting stays that of the one around it.
        ++overflow_;
        return;
    }
    // The document's definitions are local to its groups; text translated
    // apart (a cell, a title) defines in the scope around it.
    g.macro_scope = streaming_ ? open_macro_scope() : 0;
    g.lang_before = -1;
    if (!g.env.empty()) lead_fill_ = -1;   // a fill before an environment (a box) pushes nothing of its text
    groups_.push_back(std::move(g));
}

void Translator::close_group() {
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (groups_.size() <= 1) return;
    Group g = std::move(groups_.back());
    groups_.pop_back();
    if (g.macro_scope != 0) close_macro_scope(g.macro_scope);
    if (g.lang_before >= 0) {
        xlang = static_cast<XLang>(g.lang_before);
        refresh_language();
    }
    switch (g.close) {
        case OnClose::nothing: break;
        case OnClose::end_paragraph: end_paragraph(); break;
        case OnClose::footnote:
            close_note_group();
            in_para = g.outer_in_para;
            space_pending = false;
            break;
        case OnClose::columns_end: put_continuous_section(g.section_after); break;
        case OnClose::frame_end: {
            end_paragraph();
            // Readers join the frames of paragraphs side by side: a paragraph
            // one point high without one parts this frame from the next.
            std::string spacer;
            write_spacer_paragraph(spacer);
            if (!inline_only) put_block(spacer);
            break;
        }
        case OnClose::section: put_section_break(g.section_after); break;
        case OnClose::run_in:
            put_text("\u2003");
            swallow_space = true;
            run_in_head = true;
            break;
    }
    // Lists of the plan end with the group that began them (groups inside copy its depth).
    while (!inline_only && list_depth() > top().list_depth) list_end();
}

bool Translator::close_environment(std::string_view env) {
    std::size_t at = groups_.size();
    while (at > 1 && (groups_[at - 1].brace || groups_[at - 1].env != env)) --at;
    if (at <= 1) return false;
    while (groups_.size() >= at) close_group();
    // Text right after an environment goes on from it, unindented, as after
    // LaTeX's lists and displays; a blank line first makes it a paragraph.
    indent_next = false;
    return true;
}

void Translator::end_superscript() {
    // LibreOffice drops a superscript that a paragraph mark ends, and with
    // it the mark and what follows up to the next \pard ("s^{-1}" ending a
    // list item joined the next item to it): the superscript ends first.
    if (!written_.super) return;
    CharFormat f = written_;
    f.super = false;
    change_format(f);
}

void Translator::change_format(const CharFormat& to) {
    write_char_format_change(out_, written_, to);
    if (measure_) shown_ = shown_after_change(written_, to, shown_);
    written_ = to;
}

void Translator::write_format_change() { change_format(top().fmt); }

CharFormat Translator::blank_format() const {
    if (written_ == space_fmt_) return written_;
    // Only what shows on a blank is taken from where it stood (a bold or
    // coloured blank looks as any other, and keeps the words' runs whole).
    CharFormat blank = written_;
    blank.fixed = space_fmt_.fixed;
    blank.underline = space_fmt_.underline;
    blank.super = space_fmt_.super;
    blank.sub = space_fmt_.sub;
    blank.size = space_fmt_.size;
    blank.background = space_fmt_.background;
    blank.boxed = space_fmt_.boxed;
    return blank;
}

void Translator::write_blank() {
    out_ += ' ';
    if (!measuring()) return;
    before_blank_ = width_;
    blank_end_ = out_.size();
    width_.blank(shown_);
}

void Translator::write_pending_space() {
    if (!space_pending) return;
    space_pending = false;
    if (written_ == space_fmt_ && !measure_) {   // the most of them: a blank between two words
        out_ += ' ';
        return;
    }
    const CharFormat blank = blank_format();
    if (!(written_ == blank)) change_format(blank);
    write_blank();
}

ShownFont Translator::font_here() const {
    if (!measure_) return shown_;   // nobody asks what it shows
    ShownFont font = shown_;
    CharFormat at = written_;
    if (space_pending) {
        const CharFormat blank = blank_format();
        font = shown_after_change(at, blank, font);
        at = blank;
    }
    return shown_after_change(at, top().fmt, font);
}

void Translator::start_paragraph() {
    if (in_para || preamble) return;
    in_para = true;
    page_fresh_ = false;
    section_fresh_ = false;
    space_pending = false;
    if (inline_only) {
        // A cell's paragraphs stand on lines of their own, as in a
        // paragraph column or a minipage (no trailing line after the last).
        if (cell_line_due_) put_line_break();
        return;
    }
    write_due_bands();
    const bool indent = indent_next;
    indent_next = true;
    after_heading_ = false;
    if (!rtf_saved_.empty()) {
        next_paragraph_start.clear();
        end_superscript();
        write_footnote_paragraph(out_, lang_, note_par_ended_);
        note_par_ended_ = false;
        CharFormat f;
        f.size = 20;
        written_ = f;
        out_ += pending_marks_;
        pending_marks_.clear();
        return;
    }
    list_paragraph = !next_paragraph_start.empty();
    par_justified_at_ = std::string::npos;
    par_tabs_at_ = std::string::npos;
    if (list_paragraph) {
        out_ += next_paragraph_start;
        next_paragraph_start.clear();
    } else {
        // A paragraph indent (\parindent) is not taken after a heading, by
        // \noindent or where the lines are centred or set right.
        ParFormat par = top().par;
        if (par.first > 0 && (!indent || par.align == Align::center || par.align == Align::right)) par.first = 0;
        par.space_before = std::max(par.space_before, take_space_due());
        if (start_rtf_.empty() || !(start_fmt_ == par)) {
            start_fmt_ = par;
            start_rtf_.clear();
            start_align_ = write_paragraph_start(start_rtf_, start_fmt_, lang_, &start_props_);
        }
        if (start_fmt_.align == Align::justify) par_justified_at_ = out_.size() + start_align_;
        par_tabs_at_ = out_.size() + start_props_;
        par_fills_ = 0;
        out_ += start_rtf_;
    }
    written_ = CharFormat{};
    if (top().par.fixed) {
        written_.fixed = true;
        written_.size = 20;
    }
    out_ += pending_marks_;
    pending_marks_.clear();
    if (paragraph_lead && !list_paragraph) out_ += paragraph_lead(*this);
}

void Translator::end_paragraph_for_block() {
    end_paragraph();
    if (list_paragraph) {                  // a block that keeps the paragraph format must not join the list
        write_plain_reset(out_);
        out_ += ' ';
        list_paragraph = false;
    }
}

void Translator::write_section_start(std::string_view props) {
    out_ += props;
    if (section_kept) out_ += section_kept();
    out_ += '\n';
    bands_due_ = true;
    written_ = CharFormat{};
}

void Translator::write_due_bands() {
    if (!bands_due_) return;
    bands_due_ = false;
    const std::string bands = section_bands ? section_bands(*this) : std::string();
    if (!bands.empty()) {
        out_ += bands;
        out_ += '\n';
    }
    // The document's first bands are a line of their own.
    flush(bands_alone_);
    bands_alone_ = false;
}

void Translator::defer_bands() {
    bands_due_ = true;
    bands_alone_ = out_.empty();
}

void Translator::put_section_break(std::string_view props) {
    if (preamble || inline_only || !rtf_saved_.empty()) return;
    end_paragraph_for_block();
    if (section_fresh_) {   // nothing written in the section yet (the document's first): its properties
        if (!props.empty()) {
            out_ += props;
            out_ += '\n';
        }
        return;
    }
    write_section_break(out_, !page_fresh_);
    if (!page_fresh_ && streaming_) count_page_break();
    page_fresh_ = section_fresh_ = true;
    write_section_start(props);
}

void Translator::put_continuous_section(std::string_view props) {
    if (preamble || inline_only || !rtf_saved_.empty()) return;
    end_paragraph_for_block();
    write_due_bands();
    out_ += "\\sect\\sectd\\sbknone";
    write_section_start(props);
}

void Translator::put_mark(std::string_view rtf) {
    if (preamble || rtf.empty()) return;
    if (in_para || inline_only) return put_rtf(rtf, {});
    // Right after a heading or a caption (\section{..}\label{..}) the mark
    // is that paragraph's, not the next one's, which may be far (after a
    // figure, the next float's caption).
    if (last_par_end_ == out_.size() && last_par_mark_ < out_.size()) {
        out_.insert(last_par_mark_, rtf);
        last_par_mark_ += rtf.size();
        last_par_end_ = out_.size();
        return;
    }
    if (pending_marks_.size() < kArgMax) pending_marks_ += rtf;
}

void Translator::end_paragraph() {
    run_in_head = false;
    space_pending = false;
    line_fresh = false;
    const bool titled = titled_paragraph;
    titled_paragraph = false;
    lead_fill_ = -1;
    if (!in_para) return;
    in_para = false;
    par_tabs_at_ = par_fills_at_ = std::string::npos;
    if (inline_only) {
        if (table_cell && rtf_saved_.empty() && !formula_text) {
            cell_line_due_ = true;
            return;
        }
        write_blank();
        return;
    }
    if (!rtf_saved_.empty()) return;   // the footnote's next paragraph writes its \par
    end_superscript();
    last_par_mark_ = out_.size();
    write_paragraph_end(out_);
    last_par_end_ = titled ? out_.size() : std::string::npos;
    flush();
}

void Translator::put_text(std::string_view utf8) {
    if (preamble || utf8.empty()) return;
    run_in_head = false;
    start_paragraph();
    if (lead_fill_ >= 0) put_fill(static_cast<char>(std::exchange(lead_fill_, -1)));
    write_pending_space();
    sync_format();
    swallow_space = false;
    line_fresh = false;
    std::string cased;
    if (top().text_case != 0) {
        cased = cased_utf8(utf8, top().text_case == 'U');
        utf8 = cased;
    }
    if (streaming_) count_page_text(utf8.size());
    if (!output_discarded()) append_text_rtf(out_, utf8);
    if (measuring()) width_.text(utf8, shown_);
    const char last = utf8.back();
    after_open = last == '(' || last == '[' || last == '/';
    flush();
}

void Translator::put_rtf(std::string_view rtf, const TextWidth& shows) {
    if (preamble || rtf.empty()) return;
    run_in_head = false;
    start_paragraph();
    write_pending_space();
    sync_format();
    line_fresh = false;
    out_ += rtf;
    if (measuring()) width_.then(shows);
    swallow_space = false;
    flush();
}

void Translator::put_inline(std::string_view latex, bool line_breaks) {
    put_piece(inline_piece(latex, line_breaks, font_here()));
}

void Translator::put_tab() {
    InlineRtf tab;
    append_tab(tab, font_here());
    put_piece(tab);
}

// A point inside the line's end: AbiWord drops a stop past it, and the text
// block's width may round above the page's by a twip or two.
int Translator::line_end_stop() const {
    constexpr int kInside = 20;
    const int line = top().line_width > 0 ? top().line_width : column_width_twips();
    return std::max(line - start_fmt_.right - kInside, start_fmt_.left + 1);
}

void Translator::write_tab_stops(std::size_t at, std::size_t replaced, std::string_view stops) {
    out_.replace(at, replaced, stops);
    const std::size_t grown = stops.size() - replaced;
    if (par_justified_at_ != std::string::npos && par_justified_at_ > at) par_justified_at_ += grown;
    if (par_fills_at_ != std::string::npos && par_fills_at_ > at) par_fills_at_ += grown;
    par_tabs_at_ += grown;   // the next stop after them
}

bool Translator::put_right_tab() {
    if (!in_para || inline_only || !rtf_saved_.empty() || par_tabs_at_ == std::string::npos) return false;
    std::string stop;
    write_right_tab_stop(stop, line_end_stop());
    write_tab_stops(par_tabs_at_, 0, stop);
    space_pending = false;         // the blank before goes, as TeX's \unskip takes it
    put_tab();
    return true;
}

bool Translator::put_fill(char leader) {
    if (preamble || inline_only || !rtf_saved_.empty()) return false;
    if (!in_para) {
        // Before a paragraph's words it pushes them right, once they come; a
        // block (a picture, a box) between drops it.
        lead_fill_ = leader;
        return true;
    }
    if (par_fills_ >= 2 || par_tabs_at_ == std::string::npos || list_paragraph) return false;
    if (par_fills_ == 1 && par_fills_at_ == std::string::npos) return false;   // the first one's stop went out
    std::string stop;
    if (par_fills_ == 0) {
        // The first: the rest of the line flush right.
        par_fills_at_ = par_tabs_at_;
        par_fill_leader_ = leader;
        write_right_tab_stop(stop, line_end_stop(), leader);
        par_fill_stop_ = stop.size();
        write_tab_stops(par_tabs_at_, 0, stop);
    } else {
        // The second: the text between the two centred. The first tab goes to
        // a centred stop midway (the first fill's leader), this one to the
        // line's end: the first's stop is written again after the new one.
        write_centre_tab_stop(stop, (start_fmt_.left + line_end_stop()) / 2, par_fill_leader_);
        write_right_tab_stop(stop, line_end_stop(), leader);
        write_tab_stops(par_fills_at_, par_fill_stop_, stop);
    }
    ++par_fills_;
    space_pending = false;
    put_tab();
    swallow_space = true;
    return true;
}

void Translator::put_line_break() {
    cell_line_due_ = false;   // the line a cell's paragraph end was due is this one
    InlineRtf line;
    append_line_break(line);
    put_piece(line);
}

void Translator::put_soft_hyphen() { put_rtf("\\-", {}); }

void Translator::put_page_break() {
    if (preamble) return;
    if (inline_only || !rtf_saved_.empty()) return;
    write_due_bands();
    if (streaming_) count_page_break();
    end_paragraph();
    list_paragraph = false;
    write_page_break(out_);
    page_fresh_ = true;
    section_fresh_ = false;
    written_ = CharFormat{};
    flush();
}

void Translator::put_block(std::string_view rtf) {
    if (preamble || rtf.empty()) return;
    if (inline_only) {
        ++off_line_;
        put_rtf(rtf, {});   // a piece that left its line is written as its source
        return;
    }
    if (!rtf_saved_.empty()) {
        // A block in a note (a table, a display) stands between the note's
        // paragraphs: the one before ends at it, the text after starts the next.
        end_superscript();
        if (in_para && !note_par_ended_) out_ += "\\par";
        out_ += rtf;
        in_para = false;
        note_par_ended_ = true;
        written_ = CharFormat{};
        return;
    }
    write_due_bands();
    page_fresh_ = false;
    section_fresh_ = false;
    end_paragraph_for_block();
    indent_next = false;   // the text after a block goes on from it (a blank line makes a paragraph)
    lead_fill_ = -1;
    out_ += rtf;
    if (!out_.empty() && out_.back() != '\n') out_ += '\n';
    written_ = CharFormat{};
    flush();
}

void Translator::put_space() {
    if (in_para && !line_fresh && !swallow_space) pend_space();
}

void Translator::pend_space() {
    if (space_pending) return;
    space_pending = true;
    space_fmt_ = top().fmt;
}

void Translator::start_heading(int outline, int size, bool page_before) {
    end_paragraph();
    if (preamble) return;
    titled_paragraph = true;
    if (inline_only || !rtf_saved_.empty()) {
        start_paragraph();
        return;
    }
    // A heading that starts a page (a chapter) breaks the page itself too:
    // AbiWord ignores the paragraph's own page break. Not at a page's top,
    // where it would leave a blank page.
    write_due_bands();
    if (page_before && !page_fresh_ && streaming_) count_page_break();
    if (page_before && !page_fresh_ && !output_discarded()) write_page_break(out_);
    page_fresh_ = section_fresh_ = false;
    write_heading_start(out_, outline, size, page_before, lang_);
    indent_next = indent_after_heading;
    after_heading_ = !indent_after_heading;
    lead_fill_ = -1;
    space_due_ = 0;   // a heading keeps its own space
    written_ = CharFormat{};
    written_.bold = true;
    written_.size = size;
    in_para = true;
    space_pending = false;
}

void Translator::open_note_group(const CharFormat& inside) {
    const TextWidth mark = write_footnote_open(out_, lang_, shown_);
    if (measuring()) width_.then(mark);
    rtf_saved_.push_back(NoteStart{written_, shown_});
    note_par_ended_ = false;
    written_ = inside;
}

void Translator::close_note_group() {
    if (rtf_saved_.empty()) return;
    write_footnote_close(out_);
    note_par_ended_ = false;
    written_ = rtf_saved_.back().written;
    shown_ = rtf_saved_.back().shown;
    rtf_saved_.pop_back();
}

std::string Translator::inline_rtf(std::string_view latex, bool line_breaks) {
    return inline_piece(latex, line_breaks).rtf;
}

InlineRtf Translator::cell_piece(std::string_view latex) {
    const bool outer = cell_text;
    cell_text = true;
    InlineRtf piece = inline_piece(latex);
    cell_text = outer;
    return piece;
}

InlineRtf Translator::measured_piece(std::string_view latex) {
    const bool outer = measure_;
    measure_ = true;
    InlineRtf piece = inline_piece(latex);
    measure_ = outer;
    return piece;
}

InlineRtf Translator::inline_piece(std::string_view latex, bool line_breaks, const ShownFont& font) {
    // Formulas and tables call back here for their text, which may hold
    // formulas and tables again: past a bound the text is written plain.
    static int nesting = 0;
    InlineRtf piece;
    if (nesting >= kInlineNesting) {
        append_text_rtf(piece.rtf, latex);
        piece.width = text_width(latex, font);
        return piece;
    }
    struct Nest {
        Nest() { ++nesting; }
        ~Nest() { --nesting; }
    } nest;
    CharStream s(nullptr);
    s.unread(std::string(latex));
    Translator sub(s, false, true);
    sub.keep_line_breaks = line_breaks;
    sub.formula_text = formula_text;
    sub.cell_text = cell_text && rtf_saved_.empty();   // a note holds no note of its own
    sub.top().fmt = top().fmt;
    sub.written_ = top().fmt;
    sub.shown_ = font;
    sub.measure_ = measure_ || cell_text;
    sub.table_cell = table_cell || cell_text;
    sub.run();
    while (sub.depth() > 1) sub.close_group();
    sub.sync_format();
    piece.rtf = std::move(sub.out_);
    while (!piece.rtf.empty() && piece.rtf.back() == ' ') piece.rtf.pop_back();
    piece.width = sub.blank_end_ != std::string::npos && piece.rtf.size() < sub.blank_end_ ? sub.before_blank_ : sub.width_;
    piece.in_line = sub.off_line_ == 0;
    return piece;
}

void Translator::refresh_language() {
    lang_ = words().rtf_lang;
    start_rtf_.clear();
}

void Translator::finish() {
    while (!rtf_saved_.empty()) close_note_group();
    if (!inline_only) write_due_bands();
    out_ += pending_marks_;   // marks after the last paragraph: before the document's closing mark
    pending_marks_.clear();
    flush(true);
}

void Translator::unjustify_paragraph() {
    // Readers stretch the words of a justified line that a line break ends;
    // LaTeX does not, so such a paragraph is set flush left. Its start is
    // held back while it is open (flush_out), up to kParagraphHeld; one that
    // went out before the break keeps its alignment. The start says where its
    // "\qj" stands.
    if (par_justified_at_ == std::string::npos || !in_para) return;
    out_[par_justified_at_ + 2] = 'l';
    par_justified_at_ = std::string::npos;
}
