// The headers of PNG and JPEG files, checked from the first bytes of the file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>

enum class ImageKind { png, jpeg };

struct ImageInfo {
    ImageKind kind;
    int width;   // pixels, 1..kImageSideMax
    int height;  // pixels, 1..kImageSideMax
    int dpi_x;   // resolution the file states; 0 when it states none
    int dpi_y;
};

constexpr int kImageSideMax = 30000;

// A PNG: the signature, then an IHDR chunk with sane dimensions, bit depth and
// colour type; the resolution from a pHYs chunk found before IDAT within the
// bytes given. nullopt for anything else.
std::optional<ImageInfo> read_png_header(const unsigned char* data, std::size_t size);

// A JPEG: SOI, then marker segments up to the first frame header (SOF0..SOF15
// except DHT, JPG and DAC) with sane dimensions; the resolution from a JFIF
// APP0 segment. The scan stays within the bytes given and a bounded number of
// segments. nullopt for anything else.
std::optional<ImageInfo> read_jpeg_header(const unsigned char* data, std::size_t size);

// Whichever of the two the bytes are.
std::optional<ImageInfo> read_image_header(const unsigned char* data, std::size_t size);

// Whether file (read from its start, size bytes long) holds the whole image
// its header begins, so that a reader does not get a picture cut short: a
// PNG's chunks run on to IEND, a JPEG's segments and scans to EOI, all
// within size bytes. Bytes after the end are allowed. The file's position
// is left anywhere.
bool image_is_whole(ImageKind kind, std::FILE* file, long long size);
