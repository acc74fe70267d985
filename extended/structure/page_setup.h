// The page the document asks for: the paper of its class options (a4paper,
// letterpaper, landscape ...) or of geometry's options and \geometry, and
// the margins geometry sets. Written once, after the preamble file's own
// page setup, which it replaces; a document that asks nothing keeps that.
#pragma once

#include <string>
#include <string_view>

// A class option (\documentclass[a5paper,landscape]): the paper and its
// orientation. KOMA's paper=a5 too.
void page_setup_option(std::string_view option);
// geometry's key=value list (\usepackage[...]{geometry}, \geometry{...}).
void page_setup_geometry(std::string_view options);
// Appends the page setup the document asked for ("" when it asked nothing).
void write_page_setup_x(std::string& out);
// The section properties of a page turned to landscape ("\lndscpsxn" and
// the page's size across), or of the document's own page again.
std::string section_page_rtf(bool landscape);
// The section properties of n columns ("\cols2\colsx567"; one: "\cols1"),
// and the document's own (the class's twocolumn: 2).
std::string columns_rtf(int n);
std::string document_columns_rtf();
// \newgeometry{..} in the body: the margins of the pages from here (the
// paper stays; the caller starts their section); the text block follows.
// \restoregeometry: the document's own again; false when they were never
// changed. The margins in effect as section properties ("\marglsxn..").
void new_geometry(std::string_view options);
bool restore_geometry();
std::string section_margins_rtf();
// The page numbers' style from here ("\pgnlcrm"; "\pgndec": arabic), kept
// by every section that starts after it, as TeX keeps \pagenumbering.
void set_page_number_style(std::string_view rtf_word);
// What every new section repeats of the pages in effect (their numbers'
// style, \newgeometry's margins): its properties after "\sectd".
std::string kept_section_rtf();
// Two-sided pages (the twoside option, book's own; oneside: not), whose
// heads and feet may differ on left and right pages.
bool twoside_pages();
void set_class_twoside(bool twoside);
// Back to the preamble file's page (a new pass).
void reset_page_setup();
