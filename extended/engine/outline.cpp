/*
 * Keeps two lists, so one pass can read the finished entries of the pass before while recording
 * its own.
 */
#include "extended/engine/outline.h"

namespace {

std::vector<OutlineEntry> current;    // this pass's entries
std::vector<OutlineEntry> previous;   // the pass before's

}  // namespace

void record_outline(int level, const std::string& number, const std::string& title) {
    if (current.size() < kOutlineMax) current.push_back({level, number, title.substr(0, 1024)});
}

const std::vector<OutlineEntry>& previous_outline() { return previous; }

void outline_next_pass() {
    // A moved-from vector's contents are unspecified, hence the clear.
    previous = std::move(current);
    current.clear();
}

void reset_outline() {
    current.clear();
    previous.clear();
}
