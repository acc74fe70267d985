/*
 * Stacks text in front of the input, dropping frames already read out first, so that a macro
 * ending in another expansion does not deepen the stack.
 */
#include "extended/stream.h"

bool CharStream::push_expansion(std::string text) {
    while (!frames_.empty() && frames_.back().pos >= frames_.back().text.size()) frames_.pop_back();
    if (static_cast<int>(frames_.size()) >= kFramesMax || expansions_ >= kExpansionsWithoutInput ||
        expanded_ + text.size() > kExpandedWithoutInput)
        return false;
    // Empty expansions count too, as they could also repeat forever.
    ++expansions_;
    expanded_ += text.size();
    if (!text.empty()) frames_.push_back(Frame{std::move(text), 0});
    return true;
}

void CharStream::unread(std::string text) {
    while (!frames_.empty() && frames_.back().pos >= frames_.back().text.size()) frames_.pop_back();
    if (!text.empty()) frames_.push_back(Frame{std::move(text), 0});
}
