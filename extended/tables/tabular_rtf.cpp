#include "extended/tables/tabular_rtf.h"

std::string tabular_rtf(std::string_view, std::string_view, bool, const CellHooks&) {
    return "\\pard ";
}
