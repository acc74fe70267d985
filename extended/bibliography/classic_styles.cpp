/*
 * Turns one bibliography record into the LaTeX text of its list entry, in the manner of BibTeX's
 * plain, apalike and ieeetr styles, with natbib's additions to plain on request. A writer made for
 * the record picks a method by the record's type, and that method hands the fields, in order, to
 * an Entry, which supplies the punctuation between them. Entry holds the last piece back until the
 * next call shows what follows it, so the order of puts and separators is the layout. Some field
 * helpers read Entry's state to choose a capital, so they must run right before their text is put.
 */
#include "extended/bibliography/classic_styles.h"

#include <vector>

#include "extended/bibliography/bib_text.h"

namespace {

// The sentences and blocks of an entry as the styles' output functions join
// them: ", " inside a sentence, a period and a blank between sentences and
// blocks (\newblock sets a blank in the list), nothing lost when a field is
// empty.
class Entry {
public:
    // An empty field leaves the state alone, so a separator asked for before it still applies to
    // the next field that has text.
    void put(const std::string& s) {
        if (!s.empty()) put_nonnull(s);
    }
    // Writes out the piece held back, now that its successor is known, and holds s in its place.
    // put("A"), put("B"), new_block(), put("C"), finish() gives "A, B. C.": A gets its comma when
    // B arrives, B its period when C does.
    void put_nonnull(const std::string& s) {
        switch (state_) {
            case State::mid_sentence: out_ += pending_ + ", "; break;
            // pending_ is still empty here, so the first piece has no separator before it.
            case State::before_all: out_ += pending_; break;
            // A quoted title carries its comma or period inside the quotes, so a blank is enough
            // after it, whether or not a new block follows.
            case State::after_quote: out_ += pending_ + " "; break;
            case State::after_quoted_block: out_ += pending_ + " "; break;
            case State::after_sentence:
            case State::after_block: out_ += bib_add_period(pending_) + " "; break;
        }
        pending_ = s;
        state_ = State::mid_sentence;
    }
    // Records a wish for the next piece and writes nothing, so a block that stays empty leaves no
    // trace. At the very start it is ignored: an entry without authors simply opens with its
    // title.
    void new_block() {
        if (state_ == State::before_all) return;
        // The quote has to be remembered across the block, or the next piece or finish() would add
        // a second period after "``Title.''".
        state_ = state_ == State::after_quote ? State::after_quoted_block : State::after_block;
    }
    // A block outranks a sentence: right after new_block() the state stays after_block. Both write
    // a period and a blank, but after_block() tells them apart.
    void new_sentence() {
        if (state_ != State::after_block && state_ != State::before_all) state_ = State::after_sentence;
    }
    // apalike's year: straight after what came before, "Knuth, D.~E. (1984)".
    void put_year(const std::string& year) {
        // The authors go out with no comma or period, and the year becomes the held piece. A
        // new_block() after it therefore puts the period behind the parenthesis: "Knuth, D.~E.
        // (1984). Title".
        out_ += pending_;
        pending_ = " (" + year + ")";
        state_ = State::mid_sentence;
    }
    // ieeetr's quoted title: the next field follows after a blank.
    void blank_sep() { state_ = State::after_quote; }
    // Opens a block when at least one of the fields meant for it has text. Otherwise the field
    // after them, often the date, goes on in the current sentence after a comma.
    void new_block_if(const std::string& a, const std::string& b = {}) {
        if (!a.empty() || !b.empty()) new_block();
    }
    // The same test as new_block_if, for a sentence.
    void new_sentence_if(const std::string& a, const std::string& b = {}) {
        if (!a.empty() || !b.empty()) new_sentence();
    }
    // True when the next piece would follow a comma; helpers ask this to choose between "number"
    // and "Number".
    bool mid_sentence() const { return state_ == State::mid_sentence; }
    // True when a new block was asked for and no piece has been put since.
    bool after_block() const { return state_ == State::after_block; }
    std::string finish() {
        // The last piece is still held back here and gets the closing period, unless it is a
        // quoted title that ended its own sentence. pending_ is not cleared, so a second call
        // would write it again.
        out_ += state_ == State::after_quoted_block ? pending_ : bib_add_period(pending_);
        return out_;
    }

private:
    // What separates the held piece from the next one. The two quote states differ from the others
    // in that no punctuation is added.
    enum class State { before_all, mid_sentence, after_sentence, after_block, after_quote, after_quoted_block };
    State state_ = State::before_all;
    // out_ is text whose punctuation is settled; pending_ is the latest piece, whose ending
    // depends on the next call.
    std::string out_, pending_;
};

// Empty stays empty, so that put() skips a missing field instead of writing an empty "{\\em }"
// with a comma after it.
std::string emphasize(const std::string& s) { return s.empty() ? s : "{\\em " + s + "}"; }

// "--" for a single hyphen of a page range; longer runs stay.
std::string dashified(std::string_view t) {
    // "12-34" becomes "12--34", while "12--34" and "12---34" come out unchanged.
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        if (t[i] != '-') {
            out += t[i++];
            continue;
        }
        // The whole run is copied at once; taken one by one, its last hyphen would look single and
        // be doubled.
        if (i + 1 < t.size() && t[i + 1] == '-') {
            while (i < t.size() && t[i] == '-') out += t[i++];
        } else {
            out += "--";
            ++i;
        }
    }
    return out;
}

// A short number must not be parted from its word at a line end: "volume~12" has a tie, since 12
// is under three characters, and "volume 123" a blank.
std::string tie_or_space(const std::string& a, const std::string& b) {
    return a + (bib_text_length(b) < 3 ? "~" : " ") + b;
}

// A hyphen, comma or plus marks more than one page, as in "12-34", "7,41" or "43+"; a lone "7"
// does not.
bool many_pages(std::string_view p) { return p.find_first_of("-,+") != std::string_view::npos; }

std::string date_of(const BibRecord& r) {
    const std::string year = bib_field(r, "year"), month = bib_field(r, "month");
    // A month without a year is still written, and the two together give "June 1984" with no
    // comma.
    if (year.empty()) return month;
    return month.empty() ? year : month + " " + year;
}

// plain.bst and the styles made from it.
class Plain {
public:
    // Chooses between initials ("{f.~}") and full first names ("{ff~}"), then hands over to the
    // constructor below.
    Plain(const BibRecord& r, bool initials, bool natbib, std::string crossref)
        : Plain(r, initials ? "{f.~}{vv~}{ll}{, jj}" : "{ff~}{vv~}{ll}{, jj}", natbib, std::move(crossref)) {}
    // Keeps a reference to r and the bare pointer templ, so both must outlive the object. The
    // callers here pass string literals as templates and use the writer within a single
    // expression.
    Plain(const BibRecord& r, const char* templ, bool natbib, std::string crossref)
        : r_(r), templ_(templ), natbib_(natbib), crossref_(std::move(crossref)) {}

    // Runs one method for the record's type and closes the entry. It may be called once per
    // object, as e_ keeps what was put. A type not named here is written as misc; a type added
    // here belongs in known_type() too, or links() treats it as misc.
    std::string write() {
        const std::string& t = r_.type;
        if (t == "article") article();
        else if (t == "book") book(false);
        else if (t == "inbook") book(true);
        else if (t == "booklet") booklet();
        else if (t == "incollection") incollection();
        else if (t == "inproceedings" || t == "conference") inproceedings();
        else if (t == "manual") manual();
        else if (t == "mastersthesis") thesis("Master's thesis", false);
        else if (t == "phdthesis") thesis("PhD thesis", true);
        else if (t == "proceedings") proceedings();
        else if (t == "techreport") techreport();
        else if (t == "unpublished") unpublished();
        else misc();
        return e_.finish();
    }

protected:
    // The helpers below treat an empty value as a missing field and return empty text for it,
    // which put() then skips.
    std::string f(const char* name) const { return bib_field(r_, name); }
    std::string authors() const { return f("author").empty() ? "" : joined_bib_names(f("author"), templ_); }
    std::string editors() const {
        const std::string ed = f("editor");
        if (ed.empty()) return {};
        // "others" counts as a name of its own, so "Knuth and others" gives two names and the
        // plural ", editors".
        return joined_bib_names(ed, templ_) + (parse_names(ed).size() > 1 ? ", editors" : ", editor");
    }
    // Article-like titles go through the case change; btitle() keeps a book's title as written and
    // sets it in italics.
    std::string title() const { return f("title").empty() ? "" : bib_change_case(f("title"), 't'); }
    std::string btitle() const { return emphasize(f("title")); }
    // "volume~3 of {\\em Series}". The series is used up here when there is a volume, which is why
    // number_series() then returns nothing.
    std::string bvolume() const {
        if (f("volume").empty()) return {};
        return tie_or_space("volume", f("volume")) + (f("series").empty() ? "" : " of " + emphasize(f("series")));
    }
    std::string number_series() const {
        if (!f("volume").empty()) return {};
        if (f("number").empty()) return f("series");
        // The argument is built before put() changes the state, so mid_sentence() still describes
        // the place where this text will stand: "Number~12 in Series" at the start of a block,
        // "number~12 in Series" after a comma.
        return tie_or_space(e_.mid_sentence() ? "number" : "Number", f("number")) +
               (f("series").empty() ? "" : " in " + f("series"));
    }
    std::string edition() const {
        if (f("edition").empty()) return {};
        // As with the number, the state before the put decides the case: lower case after a comma,
        // title case at the start of a sentence.
        return bib_change_case(f("edition"), e_.mid_sentence() ? 'l' : 't') + " edition";
    }
    std::string pages() const {
        const std::string p = f("pages");
        if (p.empty()) return {};
        // "12-34" gives "pages 12--34" and "7" gives "page~7".
        return many_pages(p) ? tie_or_space("pages", dashified(p)) : tie_or_space("page", p);
    }
    std::string vol_num_pages() const {
        // natbib's styles allow a line break before the number and the pages; the others keep the
        // group together.
        const char* tie = natbib_ ? "\\penalty0 " : "";
        std::string s = f("volume");
        // The inner parentheses make a std::string first, since a const char* cannot be added to a
        // string literal.
        if (!f("number").empty()) s += tie + ("(" + f("number") + ")");
        // Volume 5, number 2 and pages 10-20 give "5(2):10--20". With pages alone there is nothing
        // to put a colon after, so pages() writes them in words: "pages 10--20".
        if (!f("pages").empty()) s = s.empty() ? pages() : s + ":" + tie + dashified(f("pages"));
        return s;
    }
    std::string chapter_pages() const {
        // The type field matters only as the name of a chapter ("section~3" for "chapter~3");
        // without a chapter it is not looked at.
        if (f("chapter").empty()) return pages();
        std::string s = tie_or_space(f("type").empty() ? "chapter" : bib_change_case(f("type"), 'l'), f("chapter"));
        if (!f("pages").empty()) s += ", " + pages();
        return s;
    }
    // Without a booktitle the editors are left out as well, as there is nothing for them to be
    // editors of.
    std::string in_ed_booktitle() const {
        if (f("booktitle").empty()) return {};
        return f("editor").empty() ? "In " + emphasize(f("booktitle"))
                                   : "In " + editors() + ", " + emphasize(f("booktitle"));
    }
    std::string tr_number() const {
        const std::string kind = f("type").empty() ? "Technical Report" : f("type");
        // A type followed by a number keeps its case as written; standing alone it is put in title
        // case.
        return f("number").empty() ? bib_change_case(kind, 't') : tie_or_space(kind, f("number"));
    }
    // The parent of a crossref, when it is listed too: "In Editor \cite{parent}".
    std::string crossref_editor() const { return bib_label_names(f("editor")); }
    // The fields are compared as raw text. An editor equal to the author does not name the parent,
    // and the callers fall back on its key or title.
    bool no_crossref_editor() const { return f("editor").empty() || f("editor") == f("author"); }
    // The leading blank belongs to the text, so this can follow a name or title directly.
    std::string cite_parent() const { return " \\cite{" + crossref_ + "}"; }
    std::string article_crossref() const {
        // The key field goes before the journal's name; with neither of them the citation stands
        // alone.
        if (!f("key").empty()) return "In " + f("key") + cite_parent();
        return (f("journal").empty() ? std::string() : "In {\\em " + f("journal") + "\\/}") + cite_parent();
    }
    std::string book_crossref() const {
        // With volume 2 this gives "Volume~2 of " and then the first of editor, key and series
        // that is usable, followed by the citation.
        std::string s = f("volume").empty() ? "In " : tie_or_space("Volume", f("volume")) + " of ";
        if (!no_crossref_editor()) s += crossref_editor();
        else if (!f("key").empty()) s += f("key");
        else if (!f("series").empty()) s += "{\\em " + f("series") + "\\/}";
        return s + cite_parent();
    }
    std::string incoll_inproc_crossref() const {
        if (!no_crossref_editor()) return "In " + crossref_editor() + cite_parent();
        if (!f("key").empty()) return "In " + f("key") + cite_parent();
        return (f("booktitle").empty() ? std::string() : "In {\\em " + f("booktitle") + "\\/}") + cite_parent();
    }

    // natbib's styles: the key when there is no author (or editor), and the
    // numbers and links before the note.
    void key_if_no(const char* who) { if (natbib_ && f(who).empty()) e_.put(f("key")); }
    // Adds natbib's identifiers, each in a block of its own: ISSN for articles and misc, ISBN for
    // the book-like types, DOI for articles and the book-like types, URL for all. Manuals, theses,
    // reports and unpublished work thus get the URL alone.
    void links() {
        if (!natbib_) return;
        const std::string& t = r_.type;
        // misc covers unknown types too, in step with the last branch of write().
        const bool article = t == "article", misc = !known_type();
        const bool bookish = t == "book" || t == "inbook" || t == "booklet" || t == "incollection" ||
                             t == "inproceedings" || t == "conference" || t == "proceedings";
        // Opens a block only for text that is there, and is shared by the four identifiers below.
        const auto put_block = [this](const std::string& text) {
            if (text.empty()) return;
            e_.new_block();
            e_.put(text);
        };
        if (article || misc) put_block(f("issn").empty() ? "" : "ISSN " + f("issn"));
        if (bookish) put_block(f("isbn").empty() ? "" : "ISBN " + f("isbn"));
        if (article || bookish) put_block(f("doi").empty() ? "" : "\\doi{" + f("doi") + "}");
        put_block(f("url").empty() ? "" : "URL \\url{" + f("url") + "}");
    }
    bool known_type() const {
        // The types write() names; "misc" is left out on purpose, as links() takes whatever is not
        // found here for misc.
        static const char* const types[] = {"article", "book", "inbook", "booklet", "incollection", "inproceedings",
                                            "conference", "manual", "mastersthesis", "phdthesis", "proceedings",
                                            "techreport", "unpublished"};
        for (const char* k : types)
            if (r_.type == k) return true;
        return false;
    }
    void note_and_end() {
        // The identifiers come before the note. Without natbib's styles this call adds nothing,
        // and for an empty note the block below leaves no trace.
        links();
        e_.new_block();
        e_.put(f("note"));
    }

    // A whole entry reads "Authors. Title. {\\em Journal}, 5(2):10--20, June 1984." With a listed
    // parent, the citation stands for journal, volume and date, and the pages alone follow it.
    void article() {
        e_.put(authors());
        key_if_no("author");
        e_.new_block();
        e_.put(title());
        e_.new_block();
        if (crossref_.empty()) {
            e_.put(emphasize(f("journal")));
            e_.put(vol_num_pages());
            e_.put(date_of(r_));
        } else {
            e_.put_nonnull(article_crossref());
            e_.put(pages());
        }
        note_and_end();
    }
    void book(bool in) {
        // The author goes before the editor. The key comes in for natbib's styles when both are
        // missing, hence the test around key_if_no.
        e_.put(f("author").empty() ? editors() : authors());
        if (f("author").empty()) key_if_no("editor");
        e_.new_block();
        e_.put(btitle());
        if (crossref_.empty()) {
            e_.put(bvolume());
            // An inbook entry names its chapter or pages before the block ends, in both branches,
            // so that they stay with the book's title.
            if (in) e_.put(chapter_pages());
            e_.new_block();
            e_.put(number_series());
            // With a number or series put just before, the publisher starts a sentence; without
            // one the block asked for above still stands.
            e_.new_sentence();
            e_.put(f("publisher"));
            e_.put(f("address"));
        } else {
            if (in) e_.put(chapter_pages());
            e_.new_block();
            e_.put_nonnull(book_crossref());
        }
        // Edition and date are written for a cross-referenced book too, after the citation of its
        // parent.
        e_.put(edition());
        e_.put(date_of(r_));
        note_and_end();
    }
    void booklet() {
        e_.put(authors());
        key_if_no("author");
        e_.new_block();
        e_.put(title());
        // With neither field there is no new block, and the date follows the title after a comma:
        // "Title, 1984."
        e_.new_block_if(f("howpublished"), f("address"));
        e_.put(f("howpublished"));
        e_.put(f("address"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void incollection() {
        e_.put(authors());
        key_if_no("author");
        e_.new_block();
        e_.put(title());
        e_.new_block();
        // The citation replaces booktitle, editors, publisher and date; the chapter or pages
        // remain, since they belong to this entry and not to its parent.
        if (!crossref_.empty()) {
            e_.put_nonnull(incoll_inproc_crossref());
            e_.put(chapter_pages());
            return note_and_end();
        }
        e_.put(in_ed_booktitle());
        e_.put(bvolume());
        e_.put(number_series());
        e_.put(chapter_pages());
        e_.new_sentence();
        e_.put(f("publisher"));
        e_.put(f("address"));
        e_.put(edition());
        e_.put(date_of(r_));
        note_and_end();
    }
    void inproceedings() {
        e_.put(authors());
        key_if_no("author");
        e_.new_block();
        e_.put(title());
        e_.new_block();
        if (!crossref_.empty()) {
            e_.put_nonnull(incoll_inproc_crossref());
            e_.put(pages());
            return note_and_end();
        }
        e_.put(in_ed_booktitle());
        e_.put(bvolume());
        e_.put(number_series());
        e_.put(pages());
        // The address decides where the date goes. Without one: "In {\\em Book}, pages 1--9.
        // Publisher, 1984." With one, place and date stay beside the pages: "In {\\em Book}, pages
        // 1--9, Paris, 1984. Publisher."
        if (f("address").empty()) {
            // With neither organization nor publisher the sentence goes on, so that the date does
            // not stand alone: "pages 1--9, 1984."
            e_.new_sentence_if(f("organization"), f("publisher"));
            e_.put(f("organization"));
            e_.put(f("publisher"));
            e_.put(date_of(r_));
        } else {
            e_.put(f("address"));
            e_.put(date_of(r_));
            e_.new_sentence();
            e_.put(f("organization"));
            e_.put(f("publisher"));
        }
        note_and_end();
    }
    void manual() {
        // natbib's styles put the key in place of a missing author and keep the organization after
        // the title; the code below moves the organization to the front instead.
        if (natbib_) {
            e_.put(authors());
            key_if_no("author");
            e_.new_block();
            e_.put(btitle());
            e_.new_block_if(f("organization"), f("address"));
            e_.put(f("organization"));
            e_.put(f("address"));
            e_.put(edition());
            e_.put(date_of(r_));
            return note_and_end();
        }
        // Without an author, the organization and its address take the author's place and are not
        // repeated after the title. With neither, the address alone may form a block after the
        // title.
        const bool author = !f("author").empty(), organization = !f("organization").empty();
        if (author) {
            e_.put(authors());
        } else if (organization) {
            e_.put(f("organization"));
            e_.put(f("address"));
        }
        e_.new_block();
        e_.put(btitle());
        if (!author && !organization) {
            e_.new_block_if(f("address"));
            e_.put(f("address"));
        } else if (author) {
            e_.new_block_if(f("organization"), f("address"));
            e_.put(f("organization"));
            e_.put(f("address"));
        }
        e_.put(edition());
        e_.put(date_of(r_));
        note_and_end();
    }
    // kind is what stands there when the record has no type field. book_title sets a PhD thesis's
    // title in italics like a book's, while a master's thesis has an article's title.
    void thesis(const char* kind, bool book_title) {
        e_.put(authors());
        key_if_no("author");
        e_.new_block();
        e_.put(book_title ? btitle() : title());
        e_.new_block();
        e_.put(f("type").empty() ? std::string(kind) : bib_change_case(f("type"), 't'));
        e_.put(f("school"));
        e_.put(f("address"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void misc() {
        e_.put(authors());
        key_if_no("author");
        // With neither a title nor howpublished, the date follows the authors after a comma:
        // "Knuth, 1984."
        e_.new_block_if(f("title"), f("howpublished"));
        e_.put(title());
        // Asks again, because the title put in between has ended the wish above; if the title was
        // empty, the second call changes nothing.
        e_.new_block_if(f("howpublished"));
        e_.put(f("howpublished"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void proceedings() {
        if (natbib_) {
            e_.put(editors());
            key_if_no("editor");
            e_.new_block();
            e_.put(btitle());
            e_.put(bvolume());
            e_.put(number_series());
            e_.put(f("address"));
            e_.put(date_of(r_));
            e_.new_sentence();
            e_.put(f("organization"));
            e_.put(f("publisher"));
            return note_and_end();
        }
        const bool editor = !f("editor").empty();
        // An organization standing in for the editors is not written again below, which is why the
        // later puts of it depend on editor.
        e_.put(editor ? editors() : f("organization"));
        e_.new_block();
        e_.put(btitle());
        e_.put(bvolume());
        e_.put(number_series());
        // As in inproceedings(): an address draws the date to itself, otherwise the date comes
        // last, after the publisher.
        if (f("address").empty()) {
            if (editor) {
                e_.new_sentence_if(f("organization"), f("publisher"));
                e_.put(f("organization"));
            } else {
                e_.new_sentence_if(f("publisher"));
            }
            e_.put(f("publisher"));
            e_.put(date_of(r_));
        } else {
            e_.put(f("address"));
            e_.put(date_of(r_));
            e_.new_sentence();
            if (editor) e_.put(f("organization"));
            e_.put(f("publisher"));
        }
        note_and_end();
    }
    void techreport() {
        e_.put(authors());
        key_if_no("author");
        e_.new_block();
        e_.put(title());
        e_.new_block();
        e_.put(tr_number());
        e_.put(f("institution"));
        e_.put(f("address"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void unpublished() {
        e_.put(authors());
        key_if_no("author");
        e_.new_block();
        e_.put(title());
        e_.new_block();
        // The note is part of the body here, so note_and_end() must not be called, as it would
        // write the note twice; links() is called directly for the same reason.
        e_.put(f("note"));
        e_.put(date_of(r_));
        links();
    }

    // A reference, not a copy: the record has to live until write() has returned.
    const BibRecord& r_;
    const char* templ_;
    bool natbib_;            // plainnat and its kin: keys, ISBN/ISSN, DOI and URL too
    std::string crossref_;   // the listed parent's key, or "": the entry is written whole
    // Collects the entry and is also read by number_series() and edition(), so a put moved
    // elsewhere can change their capitals.
    Entry e_;
};

// apalike.bst: plain's entries with the authors last name first, the year
// after them in parentheses and nowhere else.
class Apalike : Plain {
public:
    Apalike(const BibRecord& r, std::string crossref)
        : Plain(r, "{vv~}{ll}{, jj}{, f.}", false, std::move(crossref)) {}

    // Hides Plain's write(), which is not virtual; the methods called below are this class's own
    // versions. Authors and year are put here for all types, so the bodies begin at the title and
    // never write a date. The month is not used.
    std::string write() {
        const std::string& t = r_.type;
        const bool whole_book = t == "book" || t == "inbook" || t == "proceedings";
        // Authors (a book's editors), the key where there are none, the year.
        if (t == "proceedings") {
            // For proceedings the author field is not looked at; the editors lead, or else the
            // key.
            e_.put(editors());
            // The key has to be put by hand, because natbib_ is false in this class and
            // key_if_no() would do nothing.
            if (f("editor").empty()) e_.put(f("key"));
        } else if (whole_book && f("author").empty()) {
            e_.put(editors());
            if (f("editor").empty()) e_.put(f("key"));
        } else {
            e_.put(authors());
            if (f("author").empty()) e_.put(f("key"));
        }
        if (!f("year").empty()) e_.put_year(f("year"));
        // Makes the title the start of a block for all the bodies: "Authors (1984). Title." With
        // neither names nor year it has no effect, and the title opens the entry.
        e_.new_block();
        if (t == "article") article();
        else if (t == "book") book(false);
        else if (t == "inbook") book(true);
        else if (t == "booklet") booklet();
        else if (t == "incollection") incollection();
        else if (t == "inproceedings" || t == "conference") inproceedings();
        else if (t == "manual") manual();
        else if (t == "mastersthesis") thesis("Master's thesis", false);
        else if (t == "phdthesis") thesis("PhD thesis", true);
        else if (t == "proceedings") proceedings();
        else if (t == "techreport") techreport();
        else if (t == "unpublished") unpublished();
        else misc();
        return e_.finish();
    }

private:
    void article() {
        e_.put(title());
        e_.new_block();
        if (crossref_.empty()) {
            e_.put(emphasize(f("journal")));
            e_.put(vol_num_pages());
        } else {
            // The parent is named by its citation alone, "In \\cite{parent}", without the journal
            // or key that Plain writes.
            e_.put_nonnull("In" + cite_parent());
            e_.put(pages());
        }
        note_and_end();
    }
    void book(bool in) {
        e_.put(btitle());
        if (crossref_.empty()) {
            e_.put(bvolume());
            if (in) e_.put(chapter_pages());
            e_.new_block();
            e_.put(number_series());
            e_.new_sentence();
            e_.put(f("publisher"));
            e_.put(f("address"));
        } else {
            if (in) e_.put(chapter_pages());
            e_.new_block();
            // "In " and " of " end in a blank already, so the citation is written out here instead
            // of through cite_parent(), which starts with one.
            e_.put_nonnull((f("volume").empty() ? std::string("In ") : tie_or_space("Volume", f("volume")) + " of ") +
                           "\\cite{" + crossref_ + "}");
        }
        e_.put(edition());
        note_and_end();
    }
    void booklet() {
        e_.put(title());
        e_.new_block();
        e_.put(f("howpublished"));
        e_.put(f("address"));
        note_and_end();
    }
    void incollection() {
        e_.put(title());
        e_.new_block();
        if (crossref_.empty()) {
            e_.put(in_ed_booktitle());
            e_.put(bvolume());
            e_.put(number_series());
            e_.put(chapter_pages());
            e_.new_sentence();
            e_.put(f("publisher"));
            e_.put(f("address"));
            e_.put(edition());
        } else {
            e_.put_nonnull("In" + cite_parent());
            e_.put(chapter_pages());
        }
        note_and_end();
    }
    // Unlike Plain's version, the address has one fixed place, after the pages, as there is no
    // date to move along with it.
    void inproceedings() {
        e_.put(title());
        e_.new_block();
        if (crossref_.empty()) {
            e_.put(in_ed_booktitle());
            e_.put(bvolume());
            e_.put(number_series());
            e_.put(pages());
            e_.put(f("address"));
            e_.new_sentence();
            e_.put(f("organization"));
            e_.put(f("publisher"));
        } else {
            e_.put_nonnull("In" + cite_parent());
            e_.put(pages());
        }
        note_and_end();
    }
    void manual() {
        e_.put(btitle());
        // The edition follows the title after a comma when there is neither organization nor
        // address.
        e_.new_block_if(f("organization"), f("address"));
        e_.put(f("organization"));
        e_.put(f("address"));
        e_.put(edition());
        note_and_end();
    }
    void thesis(const char* kind, bool book_title) {
        e_.put(book_title ? btitle() : title());
        e_.new_block();
        e_.put(f("type").empty() ? std::string(kind) : bib_change_case(f("type"), 't'));
        e_.put(f("school"));
        e_.put(f("address"));
        note_and_end();
    }
    void misc() {
        e_.put(title());
        e_.new_block();
        e_.put(f("howpublished"));
        note_and_end();
    }
    void proceedings() {
        e_.put(btitle());
        e_.put(bvolume());
        e_.put(number_series());
        e_.put(f("address"));
        e_.new_sentence();
        e_.put(f("organization"));
        e_.put(f("publisher"));
        note_and_end();
    }
    void techreport() {
        e_.put(title());
        e_.new_block();
        e_.put(tr_number());
        e_.put(f("institution"));
        e_.put(f("address"));
        note_and_end();
    }
    void unpublished() {
        e_.put(title());
        e_.new_block();
        // The note closes the body, so note_and_end() is not called; it would repeat the note.
        e_.put(f("note"));
    }
};

// ieeetr.bst: initials, quoted titles, vol./no./pp., address: publisher.
class Ieeetr {
public:
    Ieeetr(const BibRecord& r, std::string crossref) : r_(r), crossref_(std::move(crossref)) {}

    // Works as Plain's write() does, over this class's own methods, and likewise may run once per
    // object.
    std::string write() {
        const std::string& t = r_.type;
        if (t == "article") article();
        else if (t == "book") book(false);
        else if (t == "inbook") book(true);
        else if (t == "booklet") booklet();
        else if (t == "incollection") incollection();
        else if (t == "inproceedings" || t == "conference") inproceedings();
        else if (t == "manual") manual();
        else if (t == "mastersthesis") quoted_thesis();
        else if (t == "phdthesis") phdthesis();
        else if (t == "proceedings") proceedings();
        else if (t == "techreport") techreport();
        else if (t == "unpublished") unpublished();
        else misc();
        return e_.finish();
    }

private:
    static constexpr const char* kTemplate = "{f.~}{vv~}{ll}{, jj}";
    std::string f(const char* name) const { return bib_field(r_, name); }
    // A list ending in "others" closes with an italic "et~al."; its leading blank is part of the
    // argument, as joined_bib_names() adds none.
    static std::string names(const std::string& value) { return joined_bib_names(value, kTemplate, " {\\em et~al.}"); }
    std::string authors() const { return f("author").empty() ? "" : names(f("author")); }
    std::string editors() const {
        if (f("editor").empty()) return {};
        return names(f("editor")) + (parse_names(f("editor")).size() > 1 ? ", eds." : ", ed.");
    }
    // The comma sits inside the closing quotes, so the methods call blank_sep() after it to keep
    // Entry from adding another.
    std::string title() const { return f("title").empty() ? "" : "``" + bib_change_case(f("title"), 't') + ",''"; }
    // The form for a title that ends its sentence, with the period inside the quotes.
    std::string title_p() const { return f("title").empty() ? "" : "``" + bib_change_case(f("title"), 't') + ".''"; }
    std::string btitle() const { return emphasize(f("title")); }
    std::string bvolume() const {
        if (f("volume").empty()) return {};
        return "vol.~" + f("volume") + (f("series").empty() ? "" : " of " + emphasize(f("series")));
    }
    std::string number_series() const {
        if (!f("volume").empty()) return {};
        if (f("number").empty()) return f("series");
        // "No.~12 in Series" opens a block, "no.~12 in Series" follows a comma; this too must be
        // called before its text is put.
        return (e_.mid_sentence() ? "no.~" : "No.~") + f("number") + (f("series").empty() ? "" : " in " + f("series"));
    }
    std::string edition() const { return f("edition").empty() ? "" : bib_change_case(f("edition"), 'l') + "~ed."; }
    std::string pages() const {
        const std::string p = f("pages");
        if (p.empty()) return {};
        // "12-34" gives "pp.~12--34" and "7" gives "p.~7".
        return many_pages(p) ? "pp.~" + dashified(p) : "p.~" + p;
    }
    std::string chapter_pages() const {
        if (f("chapter").empty()) return pages();
        // The default "ch." has a fixed tie, while a type field of the record goes through
        // tie_or_space() with the chapter's number.
        std::string s = f("type").empty() ? "ch.~" + f("chapter") : tie_or_space(bib_change_case(f("type"), 'l'), f("chapter"));
        if (!f("pages").empty()) s += ", " + pages();
        return s;
    }
    std::string in_ed_booktitle() const {
        if (f("booktitle").empty()) return {};
        // The editors follow the title in parentheses, "in {\\em Book} (names, eds.)", where Plain
        // puts them before it.
        return "in " + emphasize(f("booktitle")) + (f("editor").empty() ? "" : " (" + editors() + ")");
    }
    std::string thesis_type(const char* kind) const {
        if (f("type").empty()) return kind;
        // The case depends on the place: a type is in title case at the start of a block, as in
        // phdthesis(), and in lower case after a quoted title, as in quoted_thesis().
        return bib_change_case(f("type"), e_.after_block() ? 't' : 'l');
    }
    std::string tr_number() const {
        const std::string kind = f("type").empty() ? "Tech. Rep." : f("type");
        return f("number").empty() ? bib_change_case(kind, 'l') : tie_or_space(kind, f("number"));
    }
    std::string addr_pub() const {
        if (f("publisher").empty()) return {};
        // "Address: Publisher", or the publisher alone. An address without a publisher writes
        // nothing here.
        return (f("address").empty() ? "" : f("address") + ": ") + f("publisher");
    }
    // For a conference's place, which Entry sets off with commas like any other field: ", (Paris),
    // pp.~1--9".
    std::string paddress() const { return f("address").empty() ? "" : "(" + f("address") + ")"; }
    std::string crossref_editor() const { return bib_label_names(f("editor"), " {\\em et~al.}"); }
    bool no_crossref_editor() const { return f("editor").empty() || f("editor") == f("author"); }
    std::string cite_parent() const { return " \\cite{" + crossref_ + "}"; }
    std::string article_crossref() const {
        if (!f("key").empty()) return "in " + f("key") + cite_parent();
        return (f("journal").empty() ? std::string() : "in {\\em " + f("journal") + "\\/}") + cite_parent();
    }
    std::string book_crossref() const {
        std::string s = f("volume").empty() ? "In " : "Vol.~" + f("volume") + " of ";
        if (!no_crossref_editor()) s += crossref_editor();
        else if (!f("key").empty()) s += f("key");
        else if (!f("series").empty()) s += "{\\em " + f("series") + "\\/}";
        return s + cite_parent();
    }
    std::string incoll_inproc_crossref() const {
        if (!no_crossref_editor()) return "in " + crossref_editor() + cite_parent();
        if (!f("key").empty()) return "in " + f("key") + cite_parent();
        return (f("booktitle").empty() ? std::string() : "in {\\em " + f("booktitle") + "\\/}") + cite_parent();
    }
    void note_and_end() {
        e_.new_block();
        e_.put(f("note"));
    }

    void article() {
        e_.put(authors());
        e_.put(title());
        // Called right after the title so that the journal follows "Title,''" with a blank and no
        // second comma.
        e_.blank_sep();
        if (crossref_.empty()) {
            e_.put(emphasize(f("journal")));
            e_.put(f("volume").empty() ? "" : "vol.~" + f("volume"));
            // The issue number is written only when no month tells the issue: "vol.~5, no.~2,
            // pp.~10--20, 1984", but "vol.~5, pp.~10--20, June 1984".
            if (f("month").empty()) e_.put(f("number").empty() ? "" : "no.~" + f("number"));
            e_.put(pages());
            e_.put(date_of(r_));
        } else {
            e_.put_nonnull(article_crossref());
            e_.put(pages());
        }
        note_and_end();
    }
    void book(bool in) {
        e_.put(f("author").empty() ? editors() : authors());
        // No block is asked for between names and title; this style joins them with a comma.
        e_.put(btitle());
        if (crossref_.empty()) {
            e_.put(bvolume());
            if (in) e_.put(chapter_pages());
            e_.new_block();
            e_.put(number_series());
            e_.put(addr_pub());
        } else {
            if (in) e_.put(chapter_pages());
            e_.new_block();
            e_.put_nonnull(book_crossref());
        }
        e_.put(edition());
        e_.put(date_of(r_));
        note_and_end();
    }
    void booklet() {
        e_.put(authors());
        if (f("title").empty()) {
            e_.new_sentence_if(f("howpublished"));
        } else {
            // The title ends its own sentence when howpublished follows, or when nothing but a
            // note can. With just an address or date to come it ends in a comma: "``Title,'' June
            // 1984."
            const bool sentence_after = !f("howpublished").empty() ||
                                        (f("address").empty() && f("month").empty() && f("year").empty());
            e_.put_nonnull(sentence_after ? title_p() : title());
            e_.blank_sep();
        }
        e_.put(f("howpublished"));
        e_.put(f("address"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void incollection() {
        e_.put(authors());
        e_.put(title());
        e_.blank_sep();
        if (crossref_.empty()) {
            e_.put(in_ed_booktitle());
            e_.put(bvolume());
            e_.put(number_series());
            e_.put(chapter_pages());
            e_.put(addr_pub());
            e_.put(edition());
            e_.put(date_of(r_));
        } else {
            e_.put_nonnull(incoll_inproc_crossref());
            e_.put(chapter_pages());
        }
        note_and_end();
    }
    void inproceedings() {
        e_.put(authors());
        e_.put(title());
        e_.blank_sep();
        if (crossref_.empty()) {
            e_.put(in_ed_booktitle());
            e_.put(bvolume());
            e_.put(number_series());
            // The place stands before the pages here, and the date comes last whether or not there
            // is a place.
            e_.put(paddress());
            e_.put(pages());
            e_.put(f("organization"));
            e_.put(f("publisher"));
            e_.put(date_of(r_));
        } else {
            e_.put_nonnull(incoll_inproc_crossref());
            e_.put(pages());
        }
        note_and_end();
    }
    void manual() {
        const bool author = !f("author").empty(), organization = !f("organization").empty();
        if (author) {
            e_.put(authors());
        } else if (organization) {
            e_.put(f("organization"));
            e_.put(f("address"));
        }
        // This comma-joined title follows the author or, without one, the organization; as in
        // Plain, an organization in front is not repeated behind.
        e_.put(btitle());
        if (!author && !organization) {
            e_.new_block_if(f("address"));
            e_.put(f("address"));
        } else if (author) {
            e_.new_block_if(f("organization"), f("address"));
            e_.put(f("organization"));
            e_.put(f("address"));
        }
        e_.put(edition());
        e_.put(date_of(r_));
        note_and_end();
    }
    void quoted_thesis() {
        e_.put(authors());
        e_.put(title());
        e_.blank_sep();
        e_.put_nonnull(thesis_type("Master's thesis"));
        e_.put(f("school"));
        e_.put(f("address"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void phdthesis() {
        e_.put(authors());
        e_.put(btitle());
        // Besides the period, this block makes thesis_type() choose title case for the record's
        // own type.
        e_.new_block();
        e_.put_nonnull(thesis_type("PhD thesis"));
        e_.put(f("school"));
        e_.put(f("address"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void misc() {
        e_.put(authors());
        if (f("title").empty()) {
            e_.new_sentence_if(f("howpublished"));
        } else {
            // As in booklet(), without the address, which this type does not write: a date alone
            // keeps the comma in the title, howpublished or nothing at all brings the period.
            const bool sentence_after = !f("howpublished").empty() || (f("month").empty() && f("year").empty());
            e_.put_nonnull(sentence_after ? title_p() : title());
            e_.blank_sep();
        }
        e_.put(f("howpublished"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void proceedings() {
        const bool editor = !f("editor").empty();
        // The organization leads when there are no editors; the test below keeps it from appearing
        // a second time.
        e_.put(editor ? editors() : f("organization"));
        e_.put(btitle());
        e_.put(bvolume());
        e_.put(number_series());
        e_.put(paddress());
        if (editor) e_.put(f("organization"));
        e_.put(f("publisher"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void techreport() {
        e_.put(authors());
        e_.put(title());
        e_.blank_sep();
        // Put after blank_sep(), so the report's kind and number follow the quoted title directly.
        e_.put_nonnull(tr_number());
        e_.put(f("institution"));
        e_.put(f("address"));
        e_.put(date_of(r_));
        note_and_end();
    }
    void unpublished() {
        e_.put(authors());
        // The note is expected to start a sentence of its own, so the title brings its period.
        // Since the note is written here, note_and_end() is not called.
        e_.put(title_p());
        e_.blank_sep();
        e_.put(f("note"));
        e_.put(date_of(r_));
    }

    const BibRecord& r_;
    std::string crossref_;   // the listed parent's key, or "": the entry is written whole
    Entry e_;
};

}  // namespace

// The writer lives for this one expression, so r is needed only during the call. listed_parent is
// the key of a crossref parent that is in the list as well; empty writes the entry whole.
std::string apalike_style_entry(const BibRecord& r, const std::string& listed_parent) {
    return Apalike(r, listed_parent).write();
}

std::string ieeetr_style_entry(const BibRecord& r, const std::string& listed_parent) {
    return Ieeetr(r, listed_parent).write();
}

// One name stands alone, two give "A and B", three "A, B, and C". A closing "others" becomes
// et_al, which must bring its own leading blank: "A et al." from two names, "A, B, et al." from
// three. No names give empty text.
std::string joined_bib_names(std::string_view value, std::string_view templ, std::string_view et_al) {
    const std::vector<BibName> names = parse_names(value);
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const bool others = is_bib_others(names[k]);
        const std::string t = others ? "others" : format_bib_name(names[k], templ);
        if (k == 0) {
            out = t;
        } else if (k + 1 < names.size()) {
            out += ", " + t;
        } else {
            // The comma before the last name or et_al comes in from three names on, with "others"
            // counted as one.
            if (names.size() > 2) out += ",";
            if (others) out += et_al;
            else out += " and " + t;
        }
    }
    return out;
}

// Last names with their particles, no first names: "Knuth", "Knuth and Lamport", and the first
// name with et_al from three names on.
std::string bib_label_names(std::string_view value, std::string_view et_al) {
    const std::vector<BibName> names = parse_names(value);
    if (names.empty()) return {};
    std::string s = format_bib_name(names[0], "{vv~}{ll}");
    // "Knuth and others" has two names but stands for more, so it takes et_al as well.
    if (names.size() > 2 || (names.size() == 2 && is_bib_others(names[1]))) s += et_al;
    else if (names.size() == 2) s += " and " + format_bib_name(names[1], "{vv~}{ll}");
    return s;
}

// initials shortens the first names, and natbib adds keys, line-break hints and identifiers; the
// two are independent of each other.
std::string plain_style_entry(const BibRecord& r, bool initials, bool natbib, const std::string& listed_parent) {
    return Plain(r, initials, natbib, listed_parent).write();
}
