// TeX lengths as RTF twips, against a fixed page: text 16 cm wide, 24 cm high.
#pragma once

#include <optional>
#include <string_view>

constexpr int kTextWidthTwips = 9072;    // 16 cm
constexpr int kTextHeightTwips = 13608;  // 24 cm

// "2cm", "0.3\textwidth", " 1.5 in ", "\linewidth", "12pt" -> twips, rounded;
// nullopt for anything else (unknown units or registers, expressions, garbage).
// \linewidth and \hsize are line_width (a minipage's width inside one).
std::optional<int> length_twips(std::string_view text, int line_width = kTextWidthTwips);
