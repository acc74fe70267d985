// The characters the extended translator reads: the document's files, with
// the text of expanded macros pushed in front of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/source.h"

constexpr int kFramesMax = 64;               // expansions open inside each other
constexpr long kExpansionsWithoutInput = 20000;  // expansions in a row that read nothing from a file
constexpr std::size_t kExpandedWithoutInput = 1 << 18;   // characters those expansions may bring
constexpr int kRunawaysAtFull = 4;          // runs that reach those bounds in a pass; the later ones get ...
constexpr long kExpansionsAfterRunaways = 100;             // ... this many expansions
constexpr std::size_t kExpandedAfterRunaways = 1 << 12;    // ... bringing this many characters

// What expansions brought since a stream last read the document's files.
// Every stream draws on this one account: a text translated inside another
// (a table cell, a formula's text, a caption) has no files of its own, and
// a macro that nests such texts in its own expansion must end all the same.
struct ExpansionAccount {
    long expansions = 0;
    std::size_t chars = 0;   // characters those expansions pushed
    bool refused = false;    // an expansion past the bounds was refused
};
extern ExpansionAccount expansion_account;
// Empties the account (reading the files, a new file or run).
void reset_expansion_account();
// Runs of expansions that reached the full bounds in this pass. A macro that
// calls itself without end is refused where it reaches them and called again
// on the next line: each call would bring its whole run again, a document of
// a few lines gigabytes of output. After kRunawaysAtFull such runs the
// bounds are small, far above what a macro that ends needs between two
// characters of the files.
extern int runaways_int;
// None yet (a new pass).
void reset_runaways();

class CharStream {
public:
    // Reads from files (may be null: then only pushed text is read).
    explicit CharStream(SourceStack* files) : files_(files) {}
    CharStream(const CharStream&) = delete;
    CharStream& operator=(const CharStream&) = delete;

    // The characters of the text being read now (the innermost expansion,
    // or else the file's current block) are read through [cur_, end_);
    // only a change of text goes through the frames and the files.
    int get() {
        if (cur_ < end_) return static_cast<unsigned char>(*cur_++);
        return get_slow();
    }
    int peek() {
        if (cur_ < end_) return static_cast<unsigned char>(*cur_);
        return peek_slow();
    }

    // The characters that can be read next without a refill or a change of
    // source (empty at the end), and taking n of them.
    std::string_view window() {
        if (cur_ == end_) refresh();
        return view();
    }
    void skip(std::size_t n) {
        const std::size_t left = static_cast<std::size_t>(end_ - cur_);
        cur_ += n < left ? n : left;
    }

    // The same within the text being read now: a macro's expansion ends
    // here (empty, -1) instead of running on into what follows it, as TeX
    // reads a replacement text apart from the file.
    std::string_view window_here() {
        if (cur_ == end_ && frames_.empty()) refresh();
        return view();
    }
    int peek_here() {
        if (cur_ == end_ && frames_.empty()) refresh();
        return cur_ < end_ ? static_cast<unsigned char>(*cur_) : -1;
    }

    // Puts text in front of what is still to be read. False, with nothing
    // pushed, when too many expansions are open or ran without reading input.
    bool push_expansion(std::string text);
    // Puts text back in front (no bound: the caller took it from here).
    void unread(std::string text);

    // The files, for opening one more: what was read of them is accounted
    // for first, and the next character is looked for on top of the stack.
    SourceStack* files();

private:
    struct Frame {
        std::string text;
        std::size_t pos = 0;   // up to date only while the frame is not the one read
    };
    SourceStack* files_;
    std::vector<Frame> frames_;
    // The text being read: the last frame's, or (no frames) the file's
    // block from start_, where the file's own position stands.
    const char* start_ = nullptr;
    const char* cur_ = nullptr;
    const char* end_ = nullptr;

    std::string_view view() const { return std::string_view(cur_, static_cast<std::size_t>(end_ - cur_)); }
    // Gives the position read back to the frame or the file it came from.
    void save();
    // The text to read next: used-up frames are dropped, files refilled.
    void refresh();
    // The last frame's text, or the file's when there are no frames.
    void load_top();
    void drop_used_frames();
    int get_slow();
    int peek_slow();
};
