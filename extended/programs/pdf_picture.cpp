#include "extended/programs/pdf_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "input/image_header.h"
#include "input/source.h"

#include "extended/programs/outside_program.h"

namespace {
std::string scratch;   // the scratch folder of the last drawing; "" none
}  // namespace

void reset_pdf_picture() {
    remove_scratch_folder(scratch);
    scratch.clear();
}

namespace {

// The file's whole path, which a program never reads as an option.
std::optional<std::string> whole_path(const std::string& path) {
    std::error_code ec;
    std::string whole = std::filesystem::absolute(path, ec).string();
    if (ec || whole.empty() || whole[0] != '/') return std::nullopt;
    return whole;
}

// Runs the program, which draws page.png in a fresh scratch folder: that
// picture's path, or nothing (the folder removed) when it drew none.
std::optional<std::string> drawn_png(const std::vector<std::string>& argv) {
    reset_pdf_picture();   // a drawing before it (the page whole, before its part) goes
    const std::optional<std::string> folder = make_scratch_folder("pdf");
    if (!folder) return std::nullopt;
    scratch = *folder;
    const int status = run_program(scratch, argv, kPdfSeconds);
    const std::string png = scratch + "/page.png";
    std::error_code ec;
    if (status != 0 || !std::filesystem::is_regular_file(png, ec)) {
        reset_pdf_picture();
        return std::nullopt;
    }
    return png;
}

// The width and height of a PNG file, from its header.
std::optional<std::pair<int, int>> png_size(const std::string& path) {
    std::string head;
    if (!read_file_bytes(path, 64, head)) return std::nullopt;
    const std::optional<ImageInfo> info =
        read_image_header(reinterpret_cast<const unsigned char*>(head.data()), head.size());
    if (!info || info->kind != ImageKind::png || info->width <= 0 || info->height <= 0) return std::nullopt;
    return std::make_pair(info->width, info->height);
}

}  // namespace

std::optional<std::string> pdf_page_png(const std::string& path, int page, const PdfCrop& crop) {
    reset_pdf_picture();
    const std::optional<std::string> whole = whole_path(path);
    if (!whole) return std::nullopt;
    if (page < 1 || page > kPdfPageMax) page = 1;
    const std::string number = std::to_string(page);
    // The page whole first: its size in pixels; a larger page is drawn coarser.
    std::vector<std::string> argv = {"pdftoppm", "-png", "-r", std::to_string(kPdfDpi), "-f", number,
                                     "-l", number, "-singlefile", *whole, "page"};
    std::optional<std::string> png = drawn_png(argv);
    if (!png) return png;
    const std::optional<std::pair<int, int>> size = png_size(*png);
    if (!size) {
        reset_pdf_picture();
        return std::nullopt;
    }
    double dpi = kPdfDpi;
    if (std::max(size->first, size->second) > kPdfSideMax) {
        dpi = kPdfDpi * static_cast<double>(kPdfSideMax) / std::max(size->first, size->second);
        argv[3] = std::to_string(static_cast<int>(dpi));
        if (!(png = drawn_png(argv))) return png;
    }
    if (!crop.any()) return png;
    // The part kept, in pixels from the page's top left corner.
    const double px = dpi / 72.0, width = size->first * dpi / kPdfDpi, height = size->second * dpi / kPdfDpi;
    double x = crop.left * px, y = crop.top * px;
    double w = width - (crop.left + crop.right) * px, h = height - (crop.bottom + crop.top) * px;
    if (crop.viewport) {
        x = crop.left * px;
        y = height - crop.top * px;
        w = (crop.right - crop.left) * px;
        h = (crop.top - crop.bottom) * px;
    }
    x = std::clamp(x, 0.0, width - 1);
    y = std::clamp(y, 0.0, height - 1);
    w = std::clamp(w, 1.0, width - x);
    h = std::clamp(h, 1.0, height - y);
    const auto whole_px = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
    argv.insert(argv.end() - 2, {"-x", whole_px(x), "-y", whole_px(y), "-W", whole_px(w), "-H", whole_px(h)});
    return drawn_png(argv);
}

std::optional<std::string> eps_png(const std::string& path) {
    reset_pdf_picture();
    const std::optional<std::string> whole = whole_path(path);
    if (!whole) return std::nullopt;
    // -dSAFER: PostScript may not touch other files; -dEPSCrop: the bounding box only.
    return drawn_png({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m",
                      "-r" + std::to_string(kEpsDpi), "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4",
                      "-sOutputFile=page.png", "-f", *whole});
}
