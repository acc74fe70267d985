// libFuzzer target: the PNG and JPEG header readers and the check that a
// file holds its whole image, on arbitrary bytes, and the same bytes as
// \includegraphics options.
//
// Beyond crashes and sanitizer reports, the target aborts when a reader
// accepts a header with dimensions or a resolution out of range, when the two
// readers both accept the same bytes, when read_image_header disagrees with
// the reader the first byte picks, or when the options give a picture size
// outside 1 twip .. 22 inches.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "extended/pictures/picture_size.h"
#include "input/image_header.h"

namespace {

void check_goal(const PictureGoal& goal) {
    if (goal.width < 1 || goal.height < 1 || goal.width > 31680 || goal.height > 31680) std::abort();
}

void check(const std::optional<ImageInfo>& info, ImageKind kind) {
    if (!info) return;
    if (info->kind != kind) std::abort();
    if (info->width < 1 || info->width > kImageSideMax || info->height < 1 || info->height > kImageSideMax)
        std::abort();
    if (info->dpi_x < 0 || info->dpi_y < 0 || info->dpi_x > 20000 || info->dpi_y > 20000) std::abort();
    check_goal(picture_goal(*info, PictureOptions{}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<ImageInfo> png = read_png_header(data, size);
    const std::optional<ImageInfo> jpeg = read_jpeg_header(data, size);
    check(png, ImageKind::png);
    check(jpeg, ImageKind::jpeg);
    if (png && jpeg) std::abort();
    const std::optional<ImageInfo> either = read_image_header(data, size);
    const std::optional<ImageInfo>& picked = size > 0 && data[0] == 0x89 ? png : jpeg;
    if (either.has_value() != picked.has_value()) std::abort();
    if (either && (either->width != picked->width || either->height != picked->height)) std::abort();

    if (size > 0) {
        std::FILE* file = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (file) {
            image_is_whole(ImageKind::png, file, static_cast<long long>(size));
            image_is_whole(ImageKind::jpeg, file, static_cast<long long>(size));
            std::fclose(file);
        }
    }

    const std::string_view options(reinterpret_cast<const char*>(data), size);
    const PictureOptions parsed = parse_picture_options(options);
    for (const ImageInfo& info : {ImageInfo{ImageKind::png, 1, kImageSideMax, 0, 0},
                                  ImageInfo{ImageKind::jpeg, kImageSideMax, 1, 10000, 10},
                                  ImageInfo{ImageKind::png, 640, 480, 96, 96}})
        check_goal(picture_goal(info, parsed));
    return 0;
}
