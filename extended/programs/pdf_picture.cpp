#include "extended/programs/pdf_picture.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <utility>
#include <vector>

#include "input/image_header.h"
#include "input/safe_path.h"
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

// A new scratch folder for a drawing; the one of a drawing before it (the
// page whole, before its part) goes. False when none can be made.
bool fresh_scratch() {
    reset_pdf_picture();
    const std::optional<std::string> folder = make_scratch_folder("pdf");
    if (!folder) return false;
    scratch = *folder;
    return true;
}

// Runs the program, which draws page.png in a fresh scratch folder: that
// picture's path, or nothing (the folder removed) when it drew none.
std::optional<std::string> drawn_png(const std::vector<std::string>& argv) {
    if (!fresh_scratch()) return std::nullopt;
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

#if VELMO_HAVE_PDFDRAW
// velmo-pdfdraw beside the running program (a build folder) or in its
// installed place; "" when neither is there.
std::string pdfdraw_program() {
    const std::string folder = own_program_folder();
    if (folder.empty()) return {};
    for (const std::string& candidate :
         {folder + "/velmo-pdfdraw", folder + "/" VELMO_BIN_TO_LIBEXEC "/velmo-pdfdraw"})
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    return {};
}

// A number as the drawing program reads it, whatever the locale.
std::string number_text(double value) {
    std::array<char, 64> text{};
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? std::string(text.data(), end) : std::string("0");
}

// velmo-pdfdraw draws the page (its part crop keeps) with poppler's library.
std::optional<std::string> pdfdraw_png(const std::string& path, int page, const PdfCrop& crop) {
    const std::string program = pdfdraw_program();
    if (program.empty()) return std::nullopt;
    return drawn_png({program, path, std::to_string(page), number_text(crop.left), number_text(crop.bottom),
                      number_text(crop.right), number_text(crop.top), crop.viewport ? "1" : "0", "page.png"});
}
#endif

}  // namespace

std::optional<std::string> pdf_page_png(const std::string& path, int page, const PdfCrop& crop) {
    reset_pdf_picture();
    const std::optional<std::string> whole = whole_path(path);
    if (!whole) return std::nullopt;
    if (page < 1 || page > kPdfPageMax) page = 1;
#if VELMO_HAVE_PDFDRAW
    if (std::optional<std::string> png = pdfdraw_png(*whole, page, crop)) return png;
#endif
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
    const PixelBox b = crop_box(crop, size->first * dpi / kPdfDpi, size->second * dpi / kPdfDpi, dpi);
    argv.insert(argv.end() - 2, {"-x", std::to_string(b.x), "-y", std::to_string(b.y), "-W", std::to_string(b.w),
                                 "-H", std::to_string(b.h)});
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
