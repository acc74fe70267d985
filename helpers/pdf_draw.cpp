// velmo-pdfdraw: draws one page of a PDF file as a PNG with poppler's
// library, for velmo's extended mode. It is a program of its own so that
// velmo itself does not load poppler and the thirty libraries behind it at
// every start (2.4 ms, most of a small document's time), and so that a PDF
// that crashes or hangs the library takes this process, not the converter.
//
//   velmo-pdfdraw PDF PAGE LEFT BOTTOM RIGHT TOP VIEWPORT OUT.png
//
// PAGE counts from 1; LEFT ... TOP (big points) and VIEWPORT (0 or 1) are
// the part of the page kept, as PdfCrop holds it (all 0: the whole page).
// The page is drawn at kPdfDpi, coarser where its longer side would pass
// kPdfSideMax pixels; the PNG states its resolution. Exit status 0 when
// OUT.png was written, 1 when not, 2 on a wrong call.
#include <fcntl.h>
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "extended/programs/pdf_crop.h"
#include "extended/programs/pdf_picture.h"

namespace {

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

template <typename T>
std::optional<T> number(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int draw(const std::string& path, int page, const PdfCrop& crop, const std::string& png) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
    if (!doc || doc->is_locked() || page < 1 || page > doc->pages()) return 1;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) return 2;
    const std::optional<int> page = number<int>(argv[2]);
    const std::optional<double> left = number<double>(argv[3]), bottom = number<double>(argv[4]),
                                right = number<double>(argv[5]), top = number<double>(argv[6]);
    const std::optional<int> viewport = number<int>(argv[7]);
    if (!page || !left || !bottom || !right || !top || !viewport) return 2;
    // A PDF is outside input: the drawing gets a bounded address space, and
    // what the library says of a damaged file goes nowhere, as pdftoppm's
    // does. (AddressSanitizer maps terabytes of shadow memory: no bound there.)
    if (!kAddressSanitizer) {
        const rlimit memory{kPdfMemoryMax, kPdfMemoryMax};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
        ::dup2(null, 2);
        ::close(null);
    }
    const PdfCrop crop{*left, *bottom, *right, *top, *viewport != 0};
    return draw(argv[1], *page, crop, argv[8]);
}
