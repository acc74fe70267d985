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

class CharStream {
public:
    // Reads from files (may be null: then only pushed text is read).
    explicit CharStream(SourceStack* files) : files_(files) {}

    int get() {
        while (!frames_.empty()) {
            Frame& f = frames_.back();
            if (f.pos < f.text.size()) return static_cast<unsigned char>(f.text[f.pos++]);
            frames_.pop_back();
        }
        if (!files_) return -1;
        expansions_ = 0;
        expanded_ = 0;
        return files_->get();
    }
    int peek() {
        while (!frames_.empty()) {
            Frame& f = frames_.back();
            if (f.pos < f.text.size()) return static_cast<unsigned char>(f.text[f.pos]);
            frames_.pop_back();
        }
        return files_ ? files_->peek() : -1;
    }

    // The characters that can be read next without a refill or a change of
    // source (empty at the end), and taking n of them.
    std::string_view window() {
        while (!frames_.empty()) {
            Frame& f = frames_.back();
            if (f.pos < f.text.size()) return std::string_view(f.text).substr(f.pos);
            frames_.pop_back();
        }
        if (!files_) return {};
        return files_->window();
    }
    void skip(std::size_t n) {
        if (!frames_.empty()) {
            frames_.back().pos += n;
        } else if (files_ && n > 0) {
            expansions_ = 0;
            expanded_ = 0;
            files_->skip(n);
        }
    }

    // The same within the text being read now: a macro's expansion ends
    // here (empty, -1) instead of running on into what follows it, as TeX
    // reads a replacement text apart from the file.
    std::string_view window_here() {
        if (!frames_.empty()) {
            const Frame& f = frames_.back();
            return std::string_view(f.text).substr(f.pos < f.text.size() ? f.pos : f.text.size());
        }
        return files_ ? files_->window() : std::string_view();
    }
    int peek_here() {
        if (!frames_.empty()) {
            const Frame& f = frames_.back();
            return f.pos < f.text.size() ? static_cast<unsigned char>(f.text[f.pos]) : -1;
        }
        return files_ ? files_->peek() : -1;
    }

    // Puts text in front of what is still to be read. False, with nothing
    // pushed, when too many expansions are open or ran without reading input.
    bool push_expansion(std::string text);
    // Puts text back in front (no bound: the caller took it from here).
    void unread(std::string text);

    SourceStack* files() { return files_; }

private:
    struct Frame {
        std::string text;
        std::size_t pos = 0;
    };
    SourceStack* files_;
    std::vector<Frame> frames_;
    long expansions_ = 0;
    std::size_t expanded_ = 0;   // characters pushed by those expansions
};
