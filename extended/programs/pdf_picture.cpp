#include "extended/programs/pdf_picture.h"

#if VELMO_HAVE_POPPLER
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#endif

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

// The part of a page crop keeps, in pixels at dpi from the page's top left
// corner; page_w and page_h: the whole page's pixels at dpi.
struct PixelBox {
    int x, y, w, h;
};
PixelBox crop_box(const PdfCrop& crop, double page_w, double page_h, double dpi) {
    const double px = dpi / 72.0;
    if (!crop.any()) return {0, 0, static_cast<int>(page_w), static_cast<int>(page_h)};
    double x = crop.left * px, y = crop.top * px;
    double w = page_w - (crop.left + crop.right) * px, h = page_h - (crop.bottom + crop.top) * px;
    if (crop.viewport) {
        x = crop.left * px;
        y = page_h - crop.top * px;
        w = (crop.right - crop.left) * px;
        h = (crop.top - crop.bottom) * px;
    }
    x = std::clamp(x, 0.0, page_w - 1);
    y = std::clamp(y, 0.0, page_h - 1);
    w = std::clamp(w, 1.0, page_w - x);
    h = std::clamp(h, 1.0, page_h - y);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
            static_cast<int>(std::lround(h))};
}

#if VELMO_HAVE_POPPLER
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// In the child: draws the page as png; its exit status.
int draw_with_poppler(const std::string& path, int page, const PdfCrop& crop, const std::string& png) {
    // A PDF is outside input: the drawing gets a bounded address space, and
    // what the library says of a damaged file goes nowhere, as pdftoppm's does.
    // (AddressSanitizer maps terabytes of shadow memory: no such bound there.)
    if (!kAddressSanitizer) {
        const rlimit memory{kPdfMemoryMax, kPdfMemoryMax};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close(null);
    }
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
    if (!doc || doc->is_locked() || page > doc->pages()) return 1;
    std::unique_ptr<poppler::page> p(doc->create_page(page - 1));
    if (!p) return 1;
    const poppler::rectf box = p->page_rect(poppler::media_box);
    const double width = box.width(), height = box.height();
    if (!(width > 0 && height > 0 && width < 1e5 && height < 1e5)) return 1;
    double dpi = kPdfDpi;
    const double longer = std::max(width, height) * dpi / 72.0;
    if (longer > kPdfSideMax) dpi = static_cast<int>(kPdfDpi * kPdfSideMax / longer);
    const PixelBox b = crop_box(crop, std::ceil(width * dpi / 72.0), std::ceil(height * dpi / 72.0), dpi);
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    const poppler::image image = renderer.render_page(p.get(), dpi, dpi, b.x, b.y, b.w, b.h);
    if (!image.is_valid()) return 1;
    return image.save(png, "png", static_cast<int>(dpi)) ? 0 : 1;
}

// poppler's library draws the page in a child process of its own: a PDF
// that crashes or hangs the library takes the child, which gets kPdfSeconds.
std::optional<std::string> poppler_png(const std::string& path, int page, const PdfCrop& crop) {
    if (!fresh_scratch()) return std::nullopt;
    const std::string png = scratch + "/page.png";
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        reset_pdf_picture();
        return std::nullopt;
    }
    if (pid == 0) ::_exit(draw_with_poppler(path, page, crop, png));
    std::error_code ec;
    if (wait_for_child(pid, kPdfSeconds) != 0 || !std::filesystem::is_regular_file(png, ec)) {
        reset_pdf_picture();
        return std::nullopt;
    }
    return png;
}
#endif

}  // namespace

std::optional<std::string> pdf_page_png(const std::string& path, int page, const PdfCrop& crop) {
    reset_pdf_picture();
    const std::optional<std::string> whole = whole_path(path);
    if (!whole) return std::nullopt;
    if (page < 1 || page > kPdfPageMax) page = 1;
#if VELMO_HAVE_POPPLER
    if (std::optional<std::string> png = poppler_png(*whole, page, crop)) return png;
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
