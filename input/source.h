// The files a document is read from: the main file and the files that
// \input and \include open inside it, as a stack. Characters come out as
// UTF-8 with every line end (LF, CR LF, CR) as one '\n'; files are read in
// blocks, so memory stays the same whatever their size.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/encoding.h"

constexpr int kSourceDepth = 16;         // files open at once, the main file included
constexpr int kSourceOpens = 1000;       // files a stack opens over its life

// The first max bytes of a whole file, as they are; false when it cannot
// be opened.
bool read_file_bytes(const std::string& path, std::size_t max, std::string& bytes);

class SourceStack {
public:
    SourceStack() = default;
    SourceStack(const SourceStack&) = delete;
    SourceStack& operator=(const SourceStack&) = delete;
    ~SourceStack();

    // Starts reading an open stream (the main file); the stack does not close it.
    void push_stream(std::FILE* fp, const std::string& name, Encoding enc);
    // Opens a further file on top of the stack. False, with nothing changed,
    // when the stack is full, too many files were opened, or it cannot be opened.
    bool push_file(const std::string& path, Encoding enc);

    // The next character, or -1 when every file is read to its end. A file
    // that ends is left for the one below it.
    int get() {
        if (top_ && top_->pos < top_->text.size()) return static_cast<unsigned char>(top_->text[top_->pos++]);
        return refill_and_get();
    }
    // The next character without taking it; -1 at the end.
    int peek() {
        if (top_ && top_->pos < top_->text.size()) return static_cast<unsigned char>(top_->text[top_->pos]);
        return refill_and_peek();
    }

    // The characters of the current block still to be read (filled first
    // when it is used up; empty at the end), and taking n of them.
    std::string_view window() {
        if (peek() < 0) return {};
        return std::string_view(top_->text).substr(top_->pos);
    }
    void skip(std::size_t n) {
        if (top_) top_->pos += n;   // at the end of the input there is no block
    }

    // \endinput: the file being read ends with its current line, or (at a
    // line's start) where it is.
    void end_after_line(bool here);

    int depth() const { return static_cast<int>(files_.size()); }
    int opened() const { return opened_; }
    // The name of the file being read ("" when none).
    const std::string& name() const;

private:
    struct File {
        std::FILE* fp = nullptr;
        bool owned = false;
        std::string name;
        Encoding enc = Encoding::utf8;
        std::string text;          // decoded characters of the current block
        std::size_t pos = 0;       // next character of text
        std::string carry;         // bytes of a UTF-8 sequence cut by the block end
        bool cr = false;           // the last block ended in CR: a following LF is dropped
        bool done = false;         // end of file met
        bool last_line = false;    // the file ends with the line being read (\endinput)
    };
    std::vector<std::unique_ptr<File>> files_;
    File* top_ = nullptr;
    int opened_ = 0;

    bool fill(File& f);            // next block of f into its text; false at its end
    static void cut_after_line(File& f);   // a last line, once its end is in the block
    int refill_and_get();
    int refill_and_peek();
    void pop();
};
