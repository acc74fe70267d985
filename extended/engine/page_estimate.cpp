#include "extended/engine/page_estimate.h"

namespace {

long long pages_before = 0;   // whole pages before the current one
long long page_chars = 0;     // characters of text on the current one so far
long long breaks = 0;         // page breaks written in this pass

}  // namespace

void count_page_text(std::size_t chars) { page_chars += static_cast<long long>(chars); }

void count_page_break() {
    ++breaks;
    pages_before += 1 + page_chars / kCharsPerPage;
    page_chars = 0;
    if (pages_before > 1000000) pages_before = 1000000;
}

int estimated_page() {
    const long long page = 1 + pages_before + page_chars / kCharsPerPage;
    return static_cast<int>(page > 1000000 ? 1000000 : page);
}

void restart_page_numbers() {
    pages_before = 0;
    page_chars = 0;
}

bool on_first_page() { return breaks == 0; }

void reset_page_estimate() {
    pages_before = 0;
    page_chars = 0;
    breaks = 0;
}
