/*
 * Turns the option text of a picture into a PictureOptions record, and that record with the
 * image's pixel size into a width and height in twips. Parsing cuts the text at commas outside
 * braces and passes each key and value on to be stored; a bad length, scale or crop leaves its
 * field as it was. Sizing works in doubles and rounds only at the end. Nothing is kept between
 * calls, but the column width is read at the time of sizing.
 */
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
    // Checked before lround, whose result for infinity or NaN is unspecified.
    if (!std::isfinite(twips)) return kSideMaxTwips;
    return static_cast<int>(std::clamp(std::lround(twips), 1l, static_cast<long>(kSideMaxTwips)));
}

// One value of trim= or viewport=: a length ("1cm"), or a number of big points.
std::optional<double> crop_value(std::string_view text) {
    text = trim_blanks(text);
    if (text.empty()) return std::nullopt;
    // A twip is a twentieth of a point: 1440 twips become 72.
    if (const std::optional<int> twips = length_twips(text); twips) return *twips / 20.0;
    const std::string number(text.substr(0, 32));
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    // strtod also takes "inf" and "nan" and stops quietly at trailing letters, so all of these are
    // refused here.
    if (end == number.c_str() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
    return v;
}

// trim= and viewport=: four values apart by blanks.
void take_crop(PictureOptions& o, std::string_view value, bool viewport) {
    double v[4];
    int n = 0;
    std::size_t i = 0;
    while (n < 4 && i < value.size()) {
        while (i < value.size() && value[i] == ' ') ++i;
        std::size_t j = i;
        while (j < value.size() && value[j] != ' ') ++j;
        if (j == i) break;
        const std::optional<double> one = crop_value(value.substr(i, j - i));
        if (!one) break;
        v[n++] = *one;
        i = j;
    }
    // The crop is stored whole or not at all. A viewport of "100 0 100 50" has no width and is
    // dropped.
    if (n != 4 || (viewport && (v[2] <= v[0] || v[3] <= v[1]))) return;
    o.crop = PdfCrop{v[0], v[1], v[2], v[3], viewport};
}

void take_option(PictureOptions& o, std::string_view key, std::string_view value, int line_width) {
    if (key == "trim" || key == "viewport") return take_crop(o, value, key == "viewport");
    if (key == "page") {
        int page = 0;
        // Stopping at kPdfPageMax keeps page from overflowing. "3-5" gives 3; a value with no
        // leading digit gives 0, stored as page 1.
        for (std::size_t i = 0; i < value.size() && value[i] >= '0' && value[i] <= '9' && page < kPdfPageMax; ++i)
            page = page * 10 + (value[i] - '0');
        o.page = page > 0 ? page : 1;
        return;
    }
    if (key == "keepaspectratio") {
        // The bare key, without "=", counts as true.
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
    // Runs one step past the end, where a made-up comma closes the last item.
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
    // At least one pixel, since w and h are divisors below.
    double w = std::max(info.width, 1) * 1440.0 / dpi_x;
    double h = std::max(info.height, 1) * 1440.0 / dpi_y;
    const bool sized = options.width || options.height || options.scale;
    if (options.scale) w *= *options.scale, h *= *options.scale;
    if (options.width && options.height) {
        if (options.keepaspectratio) {
            // The smaller factor fits both sides: 2880 by 1440 into 1440 by 1440 gives 0.5, so
            // 1440 by 720.
            const double f = std::min(*options.width / w, *options.height / h);
            w *= f, h *= f;
        } else {
            w = *options.width, h = *options.height;
        }
    } else if (options.width) {
        // h first: it needs the old w.
        h *= *options.width / w, w = *options.width;
    } else if (options.height) {
        w *= *options.height / h, h = *options.height;
    }
    // Comes before box_scale, so a scaled box may still exceed the column.
    if (const double line = column_width_twips(); !sized && w > line) h *= line / w, w = line;
    if (options.box_scale > 0 && options.box_scale < 1000) w *= options.box_scale, h *= options.box_scale;
    if (w > kSideMaxTwips || h > kSideMaxTwips) {  // too large for a page: shrunk whole
        // One factor for both sides keeps the proportions: 63360 by 31680 becomes 31680 by 15840.
        const double f = std::min(kSideMaxTwips / w, kSideMaxTwips / h);
        w *= f, h *= f;
    }
    return PictureGoal{clamp_side(w), clamp_side(h)};
}
