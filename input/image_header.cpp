/*
 * Reads pixel size and resolution out of a PNG or JPEG prefix held in memory, and separately walks
 * an open file to see whether the picture reaches its end. The header readers work on a buffer and
 * return nullopt as soon as a signature, length or range does not fit; a resolution that is absent
 * or out of range only leaves the dpi at 0. The completeness walk takes the kind as already known
 * and hops from length to length by seeking, decoding no pixels. Each loop is capped or ends with
 * the data, so damaged input cannot hold it up.
 */
#include "input/image_header.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t be32(const unsigned char* p) {
    // Each byte is widened to 32 bits before its shift: a plain int shifted by 24 would overflow
    // for bytes from 0x80 up.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

unsigned be16(const unsigned char* p) { return (unsigned{p[0]} << 8) | p[1]; }

// Tested on the unsigned value, so that a huge 32-bit side is refused before the callers cast it
// to int.
bool sane_side(std::uint32_t n) { return n >= 1 && n <= static_cast<std::uint32_t>(kImageSideMax); }

// The bit depths PNG allows for each colour type.
bool png_depth_ok(unsigned colour, unsigned depth) {
    switch (colour) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: case 4: case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

constexpr int kPngChunksMax = 64;    // chunks looked at for pHYs before giving up
constexpr int kJpegSegmentsMax = 256;  // marker segments looked at before the frame header

}  // namespace

std::optional<ImageInfo> read_png_header(const unsigned char* data, std::size_t size) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8) plus the whole IHDR chunk: length 4, type 4, data 13, CRC 4.
    // The fixed offsets up to data[28] below rely on this.
    if (data == nullptr || size < 33 || std::memcmp(data, signature, 8) != 0) return std::nullopt;
    if (be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = be32(data + 16), height = be32(data + 20);
    const unsigned depth = data[24], colour = data[25];
    if (!sane_side(width) || !sane_side(height) || !png_depth_ok(colour, depth)) return std::nullopt;
    if (data[26] != 0 || data[27] != 0 || data[28] > 1) return std::nullopt;  // compression, filter, interlace
    ImageInfo info{ImageKind::png, static_cast<int>(width), static_cast<int>(height), 0, 0};
    std::size_t at = 33;  // after IHDR and its CRC
    // at never passes size, so the unsigned size - at cannot wrap; 12 is the length, type and CRC
    // around a chunk's data.
    for (int n = 0; n < kPngChunksMax && size - at >= 12; ++n) {
        const std::uint32_t length = be32(data + at);
        const unsigned char* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
        if (length > size - at - 12) break;  // the chunk runs past the bytes given
        // The data is two 4-byte densities and a unit byte at offset 8, hence at + 16; only unit
        // 1, the metre, gives a resolution.
        if (std::memcmp(type, "pHYs", 4) == 0 && length == 9 && data[at + 16] == 1) {
            // pixels per metre -> per inch
            const std::uint32_t px = be32(data + at + 8), py = be32(data + at + 12);
            // The lower bound keeps a stated resolution from rounding to 0, which means none: 40
            // per metre gives (10160 + 5000) / 10000 = 1. A usual 11811 gives 300.
            if (px >= 40 && px <= 400000 && py >= 40 && py <= 400000) {
                info.dpi_x = static_cast<int>((px * 254ull + 5000) / 10000);
                info.dpi_y = static_cast<int>((py * 254ull + 5000) / 10000);
            }
            break;
        }
        at += 12 + length;
    }
    return info;
}

std::optional<ImageInfo> read_jpeg_header(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    int dpi_x = 0, dpi_y = 0;
    std::size_t at = 2;
    for (int n = 0; n < kJpegSegmentsMax; ++n) {
        if (size - at < 2 || data[at] != 0xFF) return std::nullopt;
        while (size - at >= 2 && data[at + 1] == 0xFF) ++at;  // fill bytes
        if (size - at < 4) return std::nullopt;
        const unsigned marker = data[at + 1];
        // A second SOI, an EOI, a scan or a stuffed zero before any frame header means no size can
        // be had.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const unsigned length = be16(data + at + 2);
        // The length counts its own two bytes but not the marker's, so 2 is the least; the upper
        // test keeps the body and the next value of at inside the buffer.
        if (length < 2 || length > size - at - 2) return std::nullopt;
        const unsigned char* body = data + at + 4;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // A length of 8 leaves six body bytes, just enough for body[5].
            if (length < 8) return std::nullopt;
            const unsigned precision = body[0], height = be16(body + 1), width = be16(body + 3),
                           components = body[5];
            // Each component adds three bytes to the header: with 3 components the length must be
            // at least 17.
            if ((precision != 8 && precision != 12 && precision != 16) || !sane_side(width) ||
                !sane_side(height) || components < 1 || components > 4 || length < 8 + 3 * components)
                return std::nullopt;
            return ImageInfo{ImageKind::jpeg, static_cast<int>(width), static_cast<int>(height), dpi_x, dpi_y};
        }
        // The resolution is kept until the frame header turns up, as this segment comes before it.
        // Length 16 means 14 body bytes, covering the densities at 8 to 11.
        if (marker == 0xE0 && length >= 16 && std::memcmp(body, "JFIF\0", 5) == 0) {
            const unsigned units = body[7], x = be16(body + 8), y = be16(body + 10);
            if (units == 1 && x >= 10 && y >= 10 && x <= 10000 && y <= 10000) dpi_x = static_cast<int>(x), dpi_y = static_cast<int>(y);
            // Rounded to the nearest inch value: 118 per cm gives (29972 + 50) / 100 = 300.
            if (units == 2 && x >= 4 && y >= 4 && x <= 4000 && y <= 4000)  // per cm
                dpi_x = static_cast<int>((x * 254 + 50) / 100), dpi_y = static_cast<int>((y * 254 + 50) / 100);
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageInfo> read_image_header(const unsigned char* data, std::size_t size) {
    // Null or empty data falls through to the JPEG reader, which refuses it.
    if (data != nullptr && size >= 1 && data[0] == 0x89) return read_png_header(data, size);
    return read_jpeg_header(data, size);
}

namespace {

constexpr long kChunksMax = 1L << 22;   // PNG chunks or JPEG segments walked at most

bool png_is_whole(std::FILE* file, long long size) {
    long long at = 8;   // after the signature
    for (long n = 0; n < kChunksMax; ++n) {
        unsigned char head[8];
        // A chunk cut short puts at beyond the end, and this test then fails on the next round;
        // the seek alone would not tell, since seeking past the end can succeed.
        if (at + 12 > size || std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 ||
            std::fread(head, 1, sizeof head, file) != sizeof head)
            return false;
        const unsigned long long length = (static_cast<unsigned long long>(head[0]) << 24) |
                                          (static_cast<unsigned long long>(head[1]) << 16) |
                                          (static_cast<unsigned long long>(head[2]) << 8) | head[3];
        if (length > 0x7fffffffULL) return false;
        if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<long long>(length);
    }
    return false;
}

bool jpeg_is_whole(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::getc(file) != 0xFF || std::getc(file) != 0xD8) return false;
    // Negative means none is pending. A scan ends only by reading the next marker, which must be
    // handed to the next round rather than looked for again.
    int marker = -1;   // a marker already read by the scan of entropy-coded data
    for (long n = 0; n < kChunksMax; ++n) {
        if (marker < 0) {
            if (std::getc(file) != 0xFF) return false;
            int c;
            while ((c = std::getc(file)) == 0xFF) {}
            if (c == EOF) return false;
            marker = c;
        }
        const int m = marker;
        marker = -1;
        if (m == 0xD9) return true;
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;
        // The two reads happen in this order, high byte first, because each declarator is complete
        // before the next begins.
        const int hi = std::getc(file), lo = std::getc(file);
        if (hi == EOF || lo == EOF) return false;
        const long length = (hi << 8) | lo;
        // Two bytes of the length are already read. A segment running past the end is noticed by
        // the next getc, which gives EOF.
        if (length < 2 || std::fseek(file, length - 2, SEEK_CUR) != 0) return false;
        if (m != 0xDA) continue;
        // A scan: its data runs to the first marker that is neither a
        // stuffed zero nor a restart.
        for (;;) {
            int c = std::getc(file);
            if (c == EOF) return false;
            if (c != 0xFF) continue;
            while ((c = std::getc(file)) == 0xFF) {}
            if (c == EOF) return false;
            // These belong to the scan's data: 0xFF 0x00 stands for a data byte 0xFF, and restarts
            // merely divide the data.
            if (c == 0 || (c >= 0xD0 && c <= 0xD7)) continue;
            marker = c;
            break;
        }
    }
    return false;
}

}  // namespace

bool image_is_whole(ImageKind kind, std::FILE* file, long long size) {
    if (file == nullptr || size <= 0) return false;
    // Clears an end-of-file or error mark left by earlier reads, which could make getc fail at
    // once; the second call drops those this walk leaves.
    std::clearerr(file);
    const bool whole = kind == ImageKind::png ? png_is_whole(file, size) : jpeg_is_whole(file);
    std::clearerr(file);
    return whole;
}
