#include "extended/programs/pdf_picture.h"

#include <filesystem>

#include "extended/programs/outside_program.h"

namespace {
std::string scratch;   // the scratch folder of the last drawing; "" none
}  // namespace

void reset_pdf_picture() {
    remove_scratch_folder(scratch);
    scratch.clear();
}

std::optional<std::string> pdf_page_png(const std::string& path, int page) {
    reset_pdf_picture();
    std::error_code ec;
    const std::string whole = std::filesystem::absolute(path, ec).string();
    if (ec || whole.empty() || whole[0] != '/') return std::nullopt;   // never read as an option
    if (page < 1 || page > kPdfPageMax) page = 1;
    const std::optional<std::string> folder = make_scratch_folder("pdf");
    if (!folder) return std::nullopt;
    scratch = *folder;
    const std::string number = std::to_string(page), dpi = std::to_string(kPdfDpi);
    const int status = run_program(scratch, {"pdftoppm", "-png", "-r", dpi, "-f", number, "-l", number, "-singlefile", whole, "page"},
                                   kPdfSeconds);
    const std::string png = scratch + "/page.png";
    if (status != 0 || !std::filesystem::is_regular_file(png, ec)) {
        reset_pdf_picture();
        return std::nullopt;
    }
    return png;
}

std::optional<std::string> eps_png(const std::string& path) {
    reset_pdf_picture();
    std::error_code ec;
    const std::string whole = std::filesystem::absolute(path, ec).string();
    if (ec || whole.empty() || whole[0] != '/') return std::nullopt;
    const std::optional<std::string> folder = make_scratch_folder("pdf");
    if (!folder) return std::nullopt;
    scratch = *folder;
    // -dSAFER: PostScript may not touch other files; -dEPSCrop: the bounding box only.
    const int status = run_program(scratch, {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m",
                                             "-r" + std::to_string(kPdfDpi), "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4",
                                             "-sOutputFile=page.png", "-f", whole},
                                   kPdfSeconds);
    const std::string png = scratch + "/page.png";
    if (status != 0 || !std::filesystem::is_regular_file(png, ec)) {
        reset_pdf_picture();
        return std::nullopt;
    }
    return png;
}
