#include "extended/programs/pdf_picture.h"

#include <filesystem>
#include <vector>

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

}  // namespace

std::optional<std::string> pdf_page_png(const std::string& path, int page) {
    reset_pdf_picture();
    const std::optional<std::string> whole = whole_path(path);
    if (!whole) return std::nullopt;
    if (page < 1 || page > kPdfPageMax) page = 1;
    const std::string number = std::to_string(page), dpi = std::to_string(kPdfDpi);
    return drawn_png({"pdftoppm", "-png", "-r", dpi, "-f", number, "-l", number, "-singlefile", *whole, "page"});
}

std::optional<std::string> eps_png(const std::string& path) {
    reset_pdf_picture();
    const std::optional<std::string> whole = whole_path(path);
    if (!whole) return std::nullopt;
    // -dSAFER: PostScript may not touch other files; -dEPSCrop: the bounding box only.
    return drawn_png({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m",
                      "-r" + std::to_string(kPdfDpi), "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4",
                      "-sOutputFile=page.png", "-f", *whole});
}
