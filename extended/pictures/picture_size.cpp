#include "extended/pictures/picture_size.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "extended/units/length_twips.h"
#include "input/ascii.h"

namespace {

constexpr int kSideMaxTwips = 31680;  // 22 inches, the largest page Word knows


// A value with one pair of enclosing braces removed: "{0.5\textwidth}".
std::string_view unbraced(std::string_view s) {
    s = trim_blanks(s);
    if (s.size() >= 2 && s.front() == '{' && s.back() == '}') s = trim_blanks(s.substr(1, s.size() - 2));
    return s;
}

int clamp_side(double twips) {
    if (!std::isfinite(twips)) return kSideMaxTwips;
    return static_cast<int>(std::clamp(std::lround(twips), 1l, static_cast<long>(kSideMaxTwips)));
}

void take_option(PictureOptions& o, std::string_view key, std::string_view value, int line_width) {
    if (key == "keepaspectratio") {
        o.keepaspectratio = value.empty() || value == "true";
        return;
    }
    if (key == "width" || key == "height" || key == "totalheight") {
        const std::optional<int> twips = length_twips(value, line_width);
        if (!twips || *twips <= 0) return;
        (key == "width" ? o.width : o.height) = *twips;
        return;
    }
    if (key == "scale") {
        const std::string text(value.substr(0, 32));
        char* end = nullptr;
        const double s = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && trim_blanks(std::string_view(end)).empty() && std::isfinite(s) && s > 0 && s < 1000)
            o.scale = s;
    }
}

}  // namespace

PictureOptions parse_picture_options(std::string_view options, int line_width) {
    PictureOptions o;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i <= options.size(); ++i) {
        const char c = i < options.size() ? options[i] : ',';
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
        if (c != ',' || depth > 0) continue;
        const std::string_view item = options.substr(start, i - start);
        start = i + 1;
        const std::size_t eq = item.find('=');
        const std::string_view key = trim_blanks(item.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : unbraced(item.substr(eq + 1));
        take_option(o, key, value, line_width);
    }
    return o;
}

PictureGoal picture_goal(const ImageInfo& info, const PictureOptions& options) {
    const double dpi_x = info.dpi_x > 0 ? info.dpi_x : 72, dpi_y = info.dpi_y > 0 ? info.dpi_y : 72;
    double w = std::max(info.width, 1) * 1440.0 / dpi_x;
    double h = std::max(info.height, 1) * 1440.0 / dpi_y;
    const bool sized = options.width || options.height || options.scale;
    if (options.scale) w *= *options.scale, h *= *options.scale;
    if (options.width && options.height) {
        if (options.keepaspectratio) {
            const double f = std::min(*options.width / w, *options.height / h);
            w *= f, h *= f;
        } else {
            w = *options.width, h = *options.height;
        }
    } else if (options.width) {
        h *= *options.width / w, w = *options.width;
    } else if (options.height) {
        w *= *options.height / h, h = *options.height;
    }
    if (const double line = column_width_twips(); !sized && w > line) h *= line / w, w = line;
    if (options.box_scale > 0 && options.box_scale < 1000) w *= options.box_scale, h *= options.box_scale;
    if (w > kSideMaxTwips || h > kSideMaxTwips) {  // too large for a page: shrunk whole
        const double f = std::min(kSideMaxTwips / w, kSideMaxTwips / h);
        w *= f, h *= f;
    }
    return PictureGoal{clamp_side(w), clamp_side(h)};
}
