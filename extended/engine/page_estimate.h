// A rough page number of the text written so far, for the cached results of
// the page numbers the reader lays out itself (a PAGEREF field shows it until
// the reader computes the true one): explicit page breaks, and a page for
// every kCharsPerPage characters of running text between them.
#pragma once

#include <cstddef>

constexpr long long kCharsPerPage = 3500;   // characters of running text on a page of 12 pt text

// Running text written (the document's own translator only).
void count_page_text(std::size_t chars);
// A page break written.
void count_page_break();
// The number of the page the text written last stands on, from 1.
int estimated_page();
// The pages after the next break count from 1 again (\pgnrestart).
void restart_page_numbers();
// No page break has been written yet in this pass.
bool on_first_page();
// Back to page 1 (the start of a pass).
void reset_page_estimate();
