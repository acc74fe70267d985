// The extended translator: LaTeX tokens in, RTF out, with a group stack
// that mirrors TeX's grouping so that every declaration ends with its group.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extended/engine/command.h"
#include "extended/reading/tokenizer.h"
#include "rtf/char_format.h"
#include "rtf/paragraph.h"
#include "rtf/text.h"

constexpr std::size_t kArgMax = 1 << 14;      // characters of a short argument (a key, an option)
constexpr std::size_t kMathMax = 1 << 16;     // characters of one formula
constexpr std::size_t kBlockMax = 1 << 18;    // characters of one table's source
constexpr std::size_t kPiece = 4096;          // output written in pieces of about this size
constexpr std::size_t kParagraphHeld = 1 << 16;  // bytes of an open paragraph held back at most
constexpr std::size_t kGroupsMax = 2000;      // groups open at once
constexpr int kInlineNesting = 32;            // fragments translated inside fragments (a formula's text in a cell)

// What closing a group does beyond restoring the formatting.
enum class OnClose {
    nothing,
    end_paragraph,   // the group's text is a paragraph of its own (heading, caption, block env)
    footnote,        // closes the footnote's RTF group
    section,         // a section of its own (a landscape page): the next section starts after it
    columns_end,     // a section of columns (multicols): one column again after it, on the same page
    frame_end,       // paragraphs in a frame (framed, tcolorbox): a frame after it is one of its own
    run_in,          // a run-in heading (\paragraph): its paragraph goes on after an em space
};

struct Group {
    bool brace = true;        // opened by "{" (or a command's argument); else an environment
    std::string env;          // the environment's name
    CharFormat fmt;           // character format inside the group
    ParFormat par;            // paragraph format inside the group
    bool emph = false;        // inside \emph: a nested \em turns upright
    char text_case = 0;       // \MakeUppercase ('U'), \MakeLowercase ('L'): the letters of its text; 0: as written
    std::string picture_size; // \resizebox around: \includegraphics options of the size of a picture inside
    double picture_scale = 1; // \scalebox around: the size of a picture inside times it
    OnClose close = OnClose::nothing;
    bool outer_in_para = false;   // the paragraph state outside (footnotes)
    int list_depth = 0;       // lists open around (itemize, enumerate, description)
    int item_count = 0;       // items of the innermost list, when this group opened it
    char list_kind = 0;       // 'i' itemize, 'e' enumerate, 'd' description; 0 when none
    int item_gap = -1;        // twips above each item of the list after its first (\itemsep, \parsep); -1: 3pt after each
    bool tabbing = false;     // inside tabbing: \= \> and the like are tab stops
    bool short_arg = false;
    int line_width = 0;       // twips of \linewidth inside a minipage or sub-float; 0: the text width
    int macro_scope = 0;      // the scope of the definitions made inside (0: none of its own)
    int lang_before = -1;     // the language (an XLang) a switch inside changed, restored at its end; -1: none
    std::string section_after;   // OnClose::section, columns_end: the properties of the section after it
    int rowcolors_start = 0;  // \rowcolors{start}{odd}{even} in effect: tables alternate their rows' colours
    std::string rowcolors_odd, rowcolors_even;
};

class Translator {
public:
    // Streaming: the output goes to the output file in pieces. Otherwise it
    // is collected (inline: a table cell's or a formula's text).
    Translator(CharStream& in, bool streaming, bool inline_only);

    // Translates everything up to the end of the input or \end{document}.
    void run();
    // One token.
    void step(const Token& t);

    // The built-in command of that whole name (the table's); nullptr when none.
    const Command* known_command(std::string_view name) const;

    // The output of a collecting translator so far.
    std::string& collected() { return out_; }
    // Nothing has been written yet (a collecting translator's piece is empty).
    bool nothing_written() const { return out_.empty(); }

    // --- what the handlers use ---
    Tokenizer tok;
    bool preamble = false;     // before \begin{document}: nothing is written
    bool done = false;         // \end{document} met
    bool in_para = false;      // a paragraph is open
    bool inline_only;          // no paragraph marks (inside a table cell)
    bool keep_line_breaks = false;   // inline text whose \\ stays a line break (a title line)
    // The text inside a formula is being translated: its own formulas are
    // part of that formula's equation, so they are written as text alone.
    bool formula_text = false;
    // A table cell's text is being translated: its notes are notes of their
    // own (a mark in the cell, the text at the page's foot), as in a longtable.
    bool cell_text = false;
    // What is written goes into a table cell (a cell's text, its notes, the
    // text translated inside it): a formula there is its text alone, since
    // LibreOffice moves every equation of a row into the row's first cell.
    bool table_cell = false;
    bool space_pending = false;
    bool after_open = false;   // the last text written ends with an opening bracket
    std::string next_paragraph_start;  // when set, the next paragraph starts with it (a list item's start)
    bool swallow_space = false;        // a label or heading just written ends in its own space: the next is dropped
    bool list_paragraph = false;       // the paragraph started last is a list item's
    bool line_fresh = false;   // a line break was just written: blanks after it are not
    bool indent_next = true;   // the next paragraph takes its first-line indent (not after a heading, \noindent)
    bool after_heading_ = false;   // no paragraph has begun since a heading (a blank line after it indents nothing)
    bool indent_after_heading = false;   // the indentfirst package: the first paragraph after a heading is indented too
    // Space before the next paragraph (a list's, a theorem's, a quotation's
    // \topsep), where paragraphs have none between them; the greatest asked
    // since the last paragraph began.
    void space_before_next(int twips) {
        if (top().par.space_after == 0 && twips > space_due_) space_due_ = twips;
    }
    int take_space_due() { return std::exchange(space_due_, 0); }
    // \vspace, \bigskip, \\[len]: space the document asks for before the next paragraph.
    void add_space_before_next(int twips) {
        if (twips > 0) space_due_ = std::min(space_due_ + twips, kSpaceDueMax);
    }
    static constexpr int kSpaceDueMax = 14400;   // 10 inches
    // The paragraph begun (or about to begin) is a heading's or a caption's:
    // a mark right after its end is its own (\caption{..}\label{..}).
    bool titled_paragraph = false;
    // A run-in heading (\paragraph) is the last thing written: an empty line
    // after it does not end its paragraph, as LaTeX runs the heading into
    // the text after it.
    bool run_in_head = false;

    Group& top() { return groups_.back(); }
    const Group& top() const { return groups_.back(); }
    // Opens a group; a brace group is closed by "}", an environment by \end.
    void open_group(Group g);
    // Closes the innermost group (never the outermost).
    void close_group();
    // Closes groups down to and including the innermost environment named
    // env; false (nothing closed) when none is open.
    bool close_environment(std::string_view env);
    std::size_t depth() const { return groups_.size(); }
    std::vector<Group>& groups() { return groups_; }

    // Text (UTF-8) and ready RTF where the text stands: a paragraph is started
    // first when none is open, and the current format is written.
    void put_text(std::string_view utf8);
    // shows: what the RTF shows, measured in font_here().
    void put_rtf(std::string_view rtf, const TextWidth& shows);
    // A piece made for this place (measured in font_here()).
    void put_piece(const InlineRtf& piece) { put_rtf(piece.rtf, piece.width); }
    // The translation of a LaTeX fragment, put here.
    void put_inline(std::string_view latex, bool line_breaks = false);
    // A tab, a line break in the open paragraph, an optional hyphen.
    void put_tab();
    // A tab to the line's right edge (a stop there given to the open
    // paragraph): false, with nothing put, when its start has gone out.
    bool put_right_tab();
    // \hfill and its kin among a paragraph's words: the text after the first
    // one set flush right, after a second one the text between centred (tab
    // stops given to the paragraph; leader 0, '.' or '_'); false, with
    // nothing put, past two of them or where the paragraph's start has gone out.
    bool put_fill(char leader);
    void put_line_break();
    void put_soft_hyphen();
    // The font text put now shows in: the format in effect as the RTF
    // written so far shows it, with the pending space and the format
    // change that putting writes first.
    ShownFont font_here() const;
    // What is written is measured (a table cell's text).
    bool measures() const { return measure_; }
    // RTF outside any paragraph (display formulas, tables): closes the open paragraph first.
    void put_block(std::string_view rtf);
    // A new page (nothing inside a note or a cell): closes the open paragraph first.
    void put_page_break();
    // A new section on a new page with the section properties props (RTF:
    // "\pgnrestart\pgnlcrm ...") and the headers and footers section_bands
    // gives; where
    // nothing has been written in the current section yet (the document's
    // start, a section just begun), props are added to that section's (whose
    // bands are written already) and no page is broken.
    void put_section_break(std::string_view props);
    // A new section that goes on on the same page (columns: multicols).
    void put_continuous_section(std::string_view props);
    // The header and footer bands every new section repeats (set on the
    // streaming translator by the run; nullptr: none).
    std::string (*section_bands)(Translator&) = nullptr;
    // The properties every new section repeats of the pages in effect (the
    // page numbers' style, changed margins), after its own (set on the
    // streaming translator by the run; nullptr: none).
    std::string (*section_kept)() = nullptr;
    // Called before a heading the document does not write itself (the
    // contents, the lists, the bibliography) with its title's LaTeX (set on
    // the streaming translator by the run; nullptr: none).
    void (*before_generated_heading)(Translator&, const std::string& title) = nullptr;
    // What a body paragraph begins with (algorithm2e's line numbers), asked at
    // the start of each one; nullptr: nothing.
    std::string (*paragraph_lead)(Translator&) = nullptr;
    // The current section's bands are written before the first thing it shows.
    void defer_bands();
    // Nothing has been written since the document's start or the last page break.
    bool at_page_top() const { return page_fresh_; }
    // Nothing has been written since the document's start or the last section break.
    bool at_section_start() const { return section_fresh_; }
    // RTF that takes no room (a bookmark): in the open paragraph, else at the
    // start of the next one, so that it never makes a paragraph of its own.
    void put_mark(std::string_view rtf);
    // A space between words (never at a paragraph's start, never two).
    void put_space();
    // A space that goes out before the next text even where put_space would
    // drop it (after a line break or a label): \hspace, \hskip.
    void pend_space();
    void start_paragraph();
    void end_paragraph();
    // Writes what is collected so far when streaming: a piece once it holds
    // kPiece bytes, or everything (all).
    void flush(bool all = false) {
        if (all || out_.size() >= kPiece) flush_out(all);
    }
    // True while the output of this pass is thrown away: a streaming pass 1
    // that already knows pass 2 will follow. It still reads everything and
    // gathers what pass 2 needs; only the RTF of plain text is not worked
    // out and nothing reaches the output file.
    bool output_discarded() const;
    // Asks whether what pass 1 has met so far needs a second pass (set on
    // the streaming translator by the run; nullptr: never).
    bool (*second_pass_follows)() = nullptr;

    // The current chapter-or-section state for words after a heading.
    const std::string& lang_code() const { return lang_; }
    // Writes the RTF of a heading paragraph start (the paragraph is open after it).
    void start_heading(int outline, int size, bool page_before);
    // A line break in the open paragraph: it is set flush left, not justified.
    void unjustify_paragraph();
    // Opens a footnote where the text stands (its mark, then its group,
    // whose text is in the format inside); closed by close_note_group.
    void open_note_group(const CharFormat& inside);
    void close_note_group();

    // The language's RTF code again (babel may have named it in the preamble).
    void refresh_language();
    // \selectlanguage{name}: the words and the language code from here on,
    // to the end of the group (in the preamble: the document's language).
    void switch_language(std::string_view name);
    // Closes every RTF group still open and writes out everything.
    void finish();

    // The text of a short LaTeX fragment translated as inline RTF.
    std::string inline_rtf(std::string_view latex, bool line_breaks = false);
    // The same, with whether it stayed within the line.
    // Measured in font, the one the piece goes into (a cell's: the body's).
    InlineRtf inline_piece(std::string_view latex, bool line_breaks = false, const ShownFont& font = {});
    // A table cell's text (cell_text set while it is translated).
    InlineRtf cell_piece(std::string_view latex);
    // A piece kept to be written later, maybe in a cell (a bibliography's
    // label, a theorem's heading): measured in the body's font wherever it
    // is made.
    InlineRtf measured_piece(std::string_view latex);

private:
    CharStream& in_;
    bool streaming_;
    std::string out_;
    std::vector<Group> groups_;
    std::size_t overflow_ = 0;            // groups opened beyond kGroupsMax: counted, not kept
    CharFormat written_;                  // the format the RTF in effect has
    CharFormat space_fmt_;                // the format where the pending space stood (it ends a bold word or starts one)
    // The format written and the font shown where each open note began.
    struct NoteStart {
        CharFormat written;
        ShownFont shown;
    };
    std::vector<NoteStart> rtf_saved_;
    // What the text written so far shows, kept by a translator of a cell's
    // text (and of text translated inside it): a cell's column is as wide as
    // it. With it the font it shows it in: a format written_ took over from
    // the text around and never wrote shows as the body's. Inside a note
    // nothing shows.
    bool measure_ = false;
    TextWidth width_;
    ShownFont shown_;
    bool note_par_ended_ = false;         // a block in the open note ended its paragraph: the next starts without \par
    bool cell_line_due_ = false;          // a paragraph of a cell's text ended: the next one begins a line
    int space_due_ = 0;                   // twips before the next paragraph (space_before_next)
    // The measure before the last blank written, and where in out_ that
    // blank ends: a piece's trailing blank is taken off, and with it its width.
    TextWidth before_blank_;
    std::size_t blank_end_ = std::string::npos;
    int off_line_ = 0;                    // blocks put into inline text (none: it stays in its line)
    std::string lang_;
    ParFormat start_fmt_;       // the format of the paragraph start cached in start_rtf_
    std::string start_rtf_;     // "\pard\plain..." for start_fmt_ and lang_
    std::size_t start_align_ = 0;                 // where start_rtf_'s alignment word stands in it
    std::string pending_marks_;                   // marks waiting for the next paragraph's start
    std::size_t par_justified_at_ = std::string::npos;   // the open paragraph's "\qj" in out_; npos: none
    std::size_t par_tabs_at_ = std::string::npos;        // where the open paragraph's words end in out_; npos: gone out, or none
    std::size_t par_fills_at_ = std::string::npos;       // where the first fill's stop stands in out_
    int par_fills_ = 0;                                  // fills met in the open paragraph
    char par_fill_leader_ = 0;                           // the first fill's leader
    int lead_fill_ = -1;                                 // a fill before a paragraph's first words: its leader; -1 none
    std::size_t par_fill_stop_ = 0;                      // the length of the first fill's stop
    int line_end_stop() const;                           // a stop at the open paragraph's line end, twips
    // Tab stops into the open paragraph's start at at, in place of replaced
    // bytes there; the positions kept in it after them move with them.
    void write_tab_stops(std::size_t at, std::size_t replaced, std::string_view stops);
    std::size_t start_props_ = 0;                        // where start_rtf_'s paragraph words end in it
    std::size_t last_par_end_ = std::string::npos;       // out_'s size just after a titled paragraph's mark; npos: none, or more written since
    std::size_t last_par_mark_ = 0;                      // where in out_ the last paragraph's mark begins (when last_par_end_ is set)
    bool page_fresh_ = true;    // nothing written since the document's start or the last page break
    bool section_fresh_ = true; // nothing written since the document's start or the last section break
    bool bands_due_ = false;    // a section has begun whose headers and footers are not written yet
    bool bands_alone_ = false;  // ... and they go out as a piece of their own (the document's first)
    void sync_format() {
        if (!(written_ == top().fmt)) write_format_change();
    }
    void write_format_change();
    // Writes the change from written_ to to, which is written_ after it.
    void change_format(const CharFormat& to);
    // The format of the pending space as far as a blank shows it.
    CharFormat blank_format() const;
    // A blank, measured.
    void write_blank();
    bool measuring() const { return measure_ && rtf_saved_.empty(); }
    // The pending space, in the format of the group it stood in as far as
    // a blank shows it: the space after \underline{word}, a superscript or
    // \texttt{code} is not underlined, raised nor as wide as a letter.
    void write_pending_space();
    // Turns a superscript written last off before a paragraph mark.
    void end_superscript();
    void flush_out(bool all);
    // Ends the open paragraph before RTF of its own (a block, a section):
    // a list item's format is reset so that the block does not join the list.
    void end_paragraph_for_block();
    // A section's properties after its \sect; its header and footer bands
    // follow before the first thing it shows (write_due_bands), so that
    // they hold what is known by then (a chapter's mark, properties a
    // section just begun takes on).
    void write_section_start(std::string_view props);
    void write_due_bands();
    void command(const std::string& name);
    void unknown_command(const std::string& name);
    bool expand_macro_here(const std::string& name);
};

// Sinks of the streaming translator: a piece of RTF to the output file.
// A document's RTF is bounded: past kOutputMax bytes the run stops with
// status 1 and a message, and an earlier output stays as it was.
constexpr long long kOutputMax = 1LL << 30;
void write_output_piece(std::string_view piece);
// Bytes write_output_piece wrote in this pass.
extern long long output_written_x;
// Starts the count again (a new pass or file).
void reset_output_written_x();
// RTF of the pictures in text translated apart (a table cell, a title, a
// link's text) since the streaming translator last wrote its output: such
// text is held until then, and so are its pictures, up to kHeldPicturesMax.
constexpr std::size_t kHeldPicturesMax = 8u << 20;
extern std::size_t held_pictures_x;
// Nothing is held any more (the output was written; a new pass or file).
void reset_held_pictures_x();
