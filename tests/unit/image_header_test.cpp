/*
 * Builds small PNG and JPEG streams in memory and checks what the image readers accept. Byte
 * writers feed the chunk and segment builders, and these feed whole-image builders whose output is
 * passed on, damaged or cut at chosen offsets. The first tests go through read_image_header for
 * kind, size and resolution. The later ones present the bytes as a file to image_is_whole, which
 * must follow the structure to its end marker. Many offsets in the tests depend on the exact
 * layout the builders write, so a change to a builder can shift them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "input/image_header.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Big-endian, highest byte first, as PNG stores its numbers.
void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}

void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}

// Adds 12 bytes around the data: length, type and CRC, 4 each. The length covers the data alone,
// and type must have at least four characters.
void chunk(Bytes& b, const char* type, const Bytes& data) {
    put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    put32(b, 0);  // CRC: not checked
}

// A PNG up to its first IDAT; ihdr_length other than 13 makes a broken one.
Bytes png(std::uint32_t w, std::uint32_t h, int depth = 8, int colour = 2, std::uint32_t ppm = 0,
          std::uint32_t ihdr_length = 13) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr.push_back(static_cast<unsigned char>(depth));
    ihdr.push_back(static_cast<unsigned char>(colour));
    // Compression, filter and interlace methods, all 0; they complete the 13 bytes (4 + 4 + 1 + 1
    // + 3).
    ihdr.insert(ihdr.end(), {0, 0, 0});
    // Cuts or pads the header while chunk() still writes a matching length, so only the header's
    // size is wrong.
    ihdr.resize(ihdr_length, 0);
    chunk(b, "IHDR", ihdr);
    if (ppm != 0) {
        Bytes phys;
        put32(phys, ppm);
        put32(phys, ppm);
        // Unit 1 means pixels per metre.
        phys.push_back(1);
        chunk(b, "pHYs", phys);
    }
    chunk(b, "IDAT", {1, 2, 3});
    return b;
}

// The length field counts its own two bytes but not the marker: a body of 3 is written as length 5
// and takes 7 bytes in all.
void segment(Bytes& b, unsigned marker, const Bytes& body) {
    b.push_back(0xFF);
    b.push_back(static_cast<unsigned char>(marker));
    put16(b, static_cast<unsigned>(body.size() + 2));
    b.insert(b.end(), body.begin(), body.end());
}

// A frame header holds the height before the width. Each component adds three bytes, so three
// components make a body of 6 + 9 = 15.
Bytes sof(unsigned w, unsigned h, int components = 3) {
    Bytes s = {8};
    put16(s, h);
    put16(s, w);
    s.push_back(static_cast<unsigned char>(components));
    for (int c = 0; c < components; ++c) s.insert(s.end(), {static_cast<unsigned char>(c + 1), 0x11, 0});
    return s;
}

// The units byte says how to read the two densities; the last two zeros mean no thumbnail.
Bytes jfif(unsigned units, unsigned x, unsigned y) {
    Bytes s = {'J', 'F', 'I', 'F', 0, 1, 1, static_cast<unsigned char>(units)};
    put16(s, x);
    put16(s, y);
    s.insert(s.end(), {0, 0});
    return s;
}

// Stops after the scan header, without scan data or end marker; with_scan adds those where a whole
// image is wanted.
Bytes jpeg(unsigned frame_marker, unsigned w, unsigned h) {
    Bytes b = {0xFF, 0xD8};
    segment(b, 0xE0, jfif(1, 300, 300));
    segment(b, 0xC4, sof(9999, 9999));  // a Huffman table that looks like a frame header
    segment(b, frame_marker, sof(w, h));
    segment(b, 0xDA, {1, 2, 3});
    return b;
}

std::optional<ImageInfo> read(const Bytes& b) { return read_image_header(b.data(), b.size()); }

TEST(ImageHeader, ReadsPngSizeAndResolution) {
    // 11811 pixels per metre * 0.0254 = 299.9994, which has to be rounded to 300, not cut to 299.
    const std::optional<ImageInfo> info = read(png(40, 20, 8, 2, 11811));
    ASSERT_TRUE(info);
    EXPECT_EQ(ImageKind::png, info->kind);
    EXPECT_EQ(40, info->width);
    EXPECT_EQ(20, info->height);
    EXPECT_EQ(300, info->dpi_x);
    EXPECT_EQ(300, info->dpi_y);
    EXPECT_EQ(0, read(png(1, 1, 1, 0))->dpi_x);  // no pHYs: no resolution
    // The largest width accepted; 30001 is refused in the next test.
    EXPECT_EQ(30000, read(png(30000, 7, 16, 6))->width);
}

TEST(ImageHeader, RefusesBadPngHeaders) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes bad_signature = png(4, 4);
    // Offsets follow the layout: 8 bytes of signature, 4 of length, the type at 12, the header
    // data from 16. Byte 26 is thus the compression method, after width, height, depth and colour
    // type.
    bad_signature[1] = 'Q';
    Bytes not_ihdr = png(4, 4);
    not_ihdr[12] = 'X';
    Bytes compressed = png(4, 4);
    compressed[26] = 1;
    const Case cases[] = {
        {"width 0", png(0, 4)},
        {"height 0", png(4, 0)},
        {"too wide", png(30001, 4)},
        {"sign bit height", png(4, 0x80000000u)},
        {"rgb at 4 bits", png(4, 4, 4, 2)},
        {"palette at 16 bits", png(4, 4, 16, 3)},
        {"colour type 5", png(4, 4, 8, 5)},
        {"IHDR of 12", png(4, 4, 8, 2, 0, 12)},
        {"IHDR of 14", png(4, 4, 8, 2, 0, 14)},
        {"signature", bad_signature},
        {"first chunk not IHDR", not_ihdr},
        {"compression method", compressed},
        {"empty", {}},
    };
    for (const Case& c : cases) EXPECT_FALSE(read(c.bytes)) << c.what;
    // The null pointer must be refused although the length claims 100 bytes.
    EXPECT_FALSE(read_png_header(nullptr, 100));
}

TEST(ImageHeader, TruncatedFilesAreRefused) {
    const Bytes p = png(40, 20);
    // 33 = 8 of signature + 4 of length + 4 of type + 13 of header + 4 of CRC. One byte less is
    // refused.
    for (std::size_t n = 0; n < 33; ++n) EXPECT_FALSE(read_image_header(p.data(), n)) << "PNG cut at " << n;
    EXPECT_TRUE(read_image_header(p.data(), 33));  // IHDR whole is enough
    const Bytes j = jpeg(0xC0, 30, 30);
    // The scan segment is 2 + 2 + 3 = 7 bytes. Cuts after the Huffman table but before the frame's
    // end must fail too, so the table is not taken for a frame.
    const std::size_t frame_end = j.size() - 7;  // before the SOS segment
    for (std::size_t n = 0; n < frame_end; ++n) EXPECT_FALSE(read_image_header(j.data(), n)) << "JPEG cut at " << n;
    EXPECT_TRUE(read_image_header(j.data(), frame_end));
}

TEST(ImageHeader, PngResolutionPastTheBytesIsIgnored) {
    Bytes p = png(8, 8, 8, 2, 3780);
    EXPECT_EQ(96, read(p)->dpi_x);
    // The chunk starts at 33; 12 more bytes hold its length, its type and only the first density.
    // The size stays valid and just the resolution is dropped.
    p.resize(33 + 12);  // the pHYs chunk cut short
    const std::optional<ImageInfo> info = read(p);
    ASSERT_TRUE(info);
    EXPECT_EQ(0, info->dpi_x);
}

TEST(ImageHeader, ReadsJpegFrameHeaders) {
    for (unsigned marker : {0xC0u, 0xC1u, 0xC2u, 0xC3u, 0xC9u, 0xCFu}) {
        const std::optional<ImageInfo> info = read(jpeg(marker, 640, 480));
        ASSERT_TRUE(info) << std::hex << marker;
        EXPECT_EQ(ImageKind::jpeg, info->kind);
        EXPECT_EQ(640, info->width);
        EXPECT_EQ(480, info->height);
        EXPECT_EQ(300, info->dpi_x);
    }
    // 0xC8 and 0xCC lie among the frame markers but are none, so the scan is reached with no frame
    // found.
    for (unsigned marker : {0xC8u, 0xCCu}) EXPECT_FALSE(read(jpeg(marker, 640, 480))) << std::hex << marker;
}

TEST(ImageHeader, JpegResolutionUnits) {
    struct Case {
        unsigned units, x, y;
        int dpi_x, dpi_y;
    };
    // Units 0 gives only an aspect ratio, hence no resolution. Units 1 is per inch. Units 2 is per
    // centimetre: 118 * 2.54 = 299.72, rounded to 300. A density of 0 also counts as none.
    const Case cases[] = {{0, 1, 1, 0, 0}, {1, 72, 96, 72, 96}, {2, 118, 118, 300, 300}, {1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        Bytes b = {0xFF, 0xD8};
        segment(b, 0xE0, jfif(c.units, c.x, c.y));
        segment(b, 0xC0, sof(10, 10));
        const std::optional<ImageInfo> info = read(b);
        ASSERT_TRUE(info);
        EXPECT_EQ(c.dpi_x, info->dpi_x) << c.units << " " << c.x;
        EXPECT_EQ(c.dpi_y, info->dpi_y) << c.units << " " << c.y;
    }
}

TEST(ImageHeader, RefusesBadJpegStreams) {
    auto with = [](std::initializer_list<Bytes> segments) {
        Bytes b = {0xFF, 0xD8};
        for (const Bytes& s : segments) b.insert(b.end(), s.begin(), s.end());
        return b;
    };
    auto seg = [](unsigned marker, const Bytes& body) {
        Bytes b;
        segment(b, marker, body);
        return b;
    };
    const Bytes frame = seg(0xC0, sof(10, 10));
    // The frame at the end is valid, so the refusal comes from the number of segments before it.
    Bytes many = {0xFF, 0xD8};
    for (int k = 0; k < 300; ++k) segment(many, 0xE1, {0});
    many.insert(many.end(), frame.begin(), frame.end());
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"scan before frame", with({seg(0xDA, {0, 0}), frame})},
        {"end of image before frame", with({Bytes{0xFF, 0xD9}, frame})},
        {"length 0", with({Bytes{0xFF, 0xE0, 0, 0}, frame})},
        {"length 1", with({Bytes{0xFF, 0xE0, 0, 1}, frame})},
        {"length past the end", with({Bytes{0xFF, 0xE0, 0xFF, 0xFF, 0}})},
        {"no marker byte", with({Bytes{0x12, 0x34}, frame})},
        {"width 0", with({seg(0xC0, sof(0, 10))})},
        {"height over the limit", with({seg(0xC0, sof(10, 40000))})},
        {"five components", with({seg(0xC0, sof(10, 10, 5))})},
        {"frame shorter than its components", with({seg(0xC0, Bytes{8, 0, 10, 0, 10, 3})})},
        {"more segments than scanned", many},
        {"SOI only", Bytes{0xFF, 0xD8}},
        {"not SOI", Bytes{0xFF, 0xD9, 0xFF, 0xC0}},
    };
    // Several cases put a good frame after the damage: a reader that skipped over the bad part
    // would find it and wrongly succeed. Lengths 0 and 1 are impossible, as the field counts
    // itself.
    for (const auto& c : cases) EXPECT_FALSE(read(c.bytes)) << c.what;
}

TEST(ImageHeader, JpegFillBytesAndStandaloneMarkers) {
    // Extra 0xFF bytes before a marker are filling. 0xD0 and 0x01 stand alone without a length;
    // reading one would swallow the start of the frame segment.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xD0, 0xFF, 0x01};
    segment(b, 0xC2, sof(12, 34));
    const std::optional<ImageInfo> info = read(b);
    ASSERT_TRUE(info);
    EXPECT_EQ(12, info->width);
    EXPECT_EQ(34, info->height);
}

}  // namespace

// image_is_whole over the bytes as a file.
bool whole(ImageKind kind, const Bytes& b) {
    Bytes copy = b;
    copy.push_back(0);   // fmemopen wants a buffer of at least one byte
    // An empty input is opened with one byte, but the length passed on below is still 0. A failed
    // open counts as not whole.
    std::FILE* f = ::fmemopen(copy.data(), b.size() == 0 ? 1 : b.size(), "rb");
    if (f == nullptr) return false;
    const bool result = image_is_whole(kind, f, static_cast<long long>(b.size()));
    std::fclose(f);
    return result;
}

Bytes with_iend(Bytes b) {
    chunk(b, "IEND", {});
    return b;
}

// Drops bytes from the end; dropping more than there are leaves nothing.
Bytes cut(Bytes b, std::size_t drop) {
    b.resize(b.size() > drop ? b.size() - drop : 0);
    return b;
}

// A JPEG's scan data followed by the end of the image.
Bytes with_scan(Bytes b, const Bytes& data, bool eoi = true) {
    b.insert(b.end(), data.begin(), data.end());
    if (eoi) b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// Reading the header is not enough here: the chunks must lead to a complete IEND, and what follows
// it is ignored. In the overlong case the last chunk takes 4 + 4 + 3 + 4 = 15 bytes, so size - 15
// is the top byte of its length, which becomes 0x70000003.
TEST(ImageWhole, PngChunksMustRunToIend) {
    const Bytes full = with_iend(png(40, 20, 8, 2, 11811));
    struct Case {
        const char* what;
        Bytes bytes;
        bool whole;
    } cases[] = {
        {"whole", full, true},
        {"bytes after IEND", [&] { Bytes b = full; b.insert(b.end(), 100, 7); return b; }(), true},
        {"no IEND", png(40, 20), false},
        {"cut inside IEND", cut(full, 3), false},
        {"cut inside IDAT", cut(png(40, 20), 5), false},
        {"chunk longer than the file", [&] { Bytes b = png(4, 4); chunk(b, "IDAT", Bytes(3, 1));
                                             b[b.size() - 15] = 0x70; return with_iend(b); }(), false},
        {"signature only", Bytes(full.begin(), full.begin() + 8), false},
        {"empty", Bytes{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.whole, whole(ImageKind::png, c.bytes)) << c.what;
}

// Inside scan data 0xFF 0x00 is a data byte and 0xFF 0xD0 to 0xFF 0xD7 are restarts, so neither
// ends the scan. Cutting 4 bytes off the head leaves 3 of the scan header's 7, ending within its
// length field.
TEST(ImageWhole, JpegSegmentsAndScansMustRunToEoi) {
    const Bytes head = jpeg(0xC0, 40, 20);   // ends with the scan header
    // No end marker yet: a table and a second scan follow, so the check has to go back from scan
    // data to reading segments.
    Bytes progressive = with_scan(head, {1, 2, 3}, false);
    segment(progressive, 0xC4, {0, 1});                 // a table between scans
    segment(progressive, 0xDA, {1, 2, 3});
    progressive = with_scan(progressive, {4, 5});
    struct Case {
        const char* what;
        Bytes bytes;
        bool whole;
    } cases[] = {
        {"one scan", with_scan(head, {1, 2, 3}), true},
        {"stuffed bytes and restarts", with_scan(head, {0xFF, 0x00, 9, 0xFF, 0xD0, 8, 0xFF, 0xD7, 0xFF, 0xFF, 0x00}), true},
        {"two scans", progressive, true},
        {"bytes after EOI", [&] { Bytes b = with_scan(head, {1}); b.insert(b.end(), 50, 0); return b; }(), true},
        {"no EOI", with_scan(head, {1, 2, 3}, false), false},
        {"cut in the scan", with_scan(head, {1, 0xFF}, false), false},
        {"cut in a segment", cut(head, 4), false},
        {"segment longer than the file", [&] { Bytes b = {0xFF, 0xD8, 0xFF, 0xE1, 0x7F, 0xFF, 1}; return b; }(), false},
        {"no SOI", Bytes{0xFF, 0xD9}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.whole, whole(ImageKind::jpeg, c.bytes)) << c.what;
}
