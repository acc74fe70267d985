#include "extended/reading/stream.h"

ExpansionAccount expansion_account;

void reset_expansion_account() { expansion_account = ExpansionAccount{}; }

int runaways_int = 0;

void reset_runaways() { runaways_int = 0; }

void CharStream::save() {
    if (!frames_.empty()) {
        Frame& f = frames_.back();
        if (cur_) f.pos = static_cast<std::size_t>(cur_ - f.text.data());
        return;
    }
    if (cur_ == start_) return;
    // Characters were taken from a file: the expansions in a row start again.
    if (files_) {
        reset_expansion_account();
        files_->skip(static_cast<std::size_t>(cur_ - start_));
    }
    start_ = cur_;
}

void CharStream::load_top() {
    if (!frames_.empty()) {
        const Frame& f = frames_.back();
        const std::size_t pos = f.pos < f.text.size() ? f.pos : f.text.size();
        start_ = f.text.data() + pos;
        cur_ = start_;
        end_ = f.text.data() + f.text.size();
        return;
    }
    const std::string_view w = files_ ? files_->window() : std::string_view();
    start_ = w.data();
    cur_ = start_;
    end_ = w.data() + w.size();
}

void CharStream::drop_used_frames() {
    while (!frames_.empty() && frames_.back().pos >= frames_.back().text.size()) frames_.pop_back();
}

void CharStream::refresh() {
    save();
    drop_used_frames();
    load_top();
}

int CharStream::get_slow() {
    refresh();
    // The end of the files brings no input: expansions read there still
    // count, so that a macro which reads its arguments past the end ends.
    return cur_ < end_ ? static_cast<unsigned char>(*cur_++) : -1;
}

int CharStream::peek_slow() {
    refresh();
    return cur_ < end_ ? static_cast<unsigned char>(*cur_) : -1;
}

bool CharStream::push_expansion(std::string text) {
    save();
    drop_used_frames();
    ExpansionAccount& a = expansion_account;
    const bool full = runaways_int < kRunawaysAtFull;
    const long most = full ? kExpansionsWithoutInput : kExpansionsAfterRunaways;
    const std::size_t most_chars = full ? kExpandedWithoutInput : kExpandedAfterRunaways;
    if (a.expansions >= most || a.chars + text.size() > most_chars) {
        if (!a.refused && runaways_int < kRunawaysAtFull) ++runaways_int;
        a.refused = true;
        load_top();
        return false;
    }
    if (static_cast<int>(frames_.size()) >= kFramesMax) {
        load_top();
        return false;
    }
    ++a.expansions;
    a.chars += text.size();
    if (!text.empty()) frames_.push_back(Frame{std::move(text), 0});
    load_top();
    return true;
}

void CharStream::unread(std::string text) {
    save();
    drop_used_frames();
    if (!text.empty()) frames_.push_back(Frame{std::move(text), 0});
    load_top();
}

SourceStack* CharStream::files() {
    save();
    if (frames_.empty()) {
        // The caller may open a file: its block is looked for at the next read.
        start_ = cur_ = end_ = nullptr;
    }
    return files_;
}
