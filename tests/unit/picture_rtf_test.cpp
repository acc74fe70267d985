/*
 * Builds small PNG and JPEG files byte by byte in a temporary folder and checks the RTF that
 * write_picture makes of them. Each fixture test starts from a fresh folder tree, with a document
 * folder and one picture beside it that must stay out of reach. The picture helper gathers the
 * written pieces and the stderr text, so a test can compare the output, the size of the pieces and
 * the warnings together. The crop tests need no files and call the option parser directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "extended/pictures/picture_lookup.h"
#include "extended/pictures/picture_rtf.h"
#include "extended/pictures/picture_size.h"

namespace {

// 40 x 20 pixels, 72 per inch (no pHYs), an IDAT chunk of payload bytes
// and the closing IEND; whole=false leaves the IEND out.
std::string png_bytes(std::size_t payload, bool whole = true) {
    // The explicit lengths matter: without them the string would end at the first zero byte.
    // Signature and chunk header take 8 bytes each, so the width starts at offset 16.
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0dIHDR", 8);
    b += std::string("\0\0\0\x28\0\0\0\x14\x08\x02\0\0\0", 13);
    b += std::string(4, '\0');
    // PNG stores chunk lengths in four bytes, highest first: a payload of 300 gives 00 00 01 2c.
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((payload >> s) & 0xff);
    b += "IDAT";
    // Varying bytes let the hex comparison notice lost or swapped data. The checksum fields stay
    // zero, so these tests also rely on the checksums not being verified.
    for (std::size_t i = 0; i < payload; ++i) b += static_cast<char>(i * 7 + 1);
    b += std::string(4, '\0');
    if (whole) b += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return b;
}

// 30 x 30 pixels at 300 per inch.
std::string jpeg_bytes() {
    // Density unit 1 means per inch, and 01 2c is 300 for both directions.
    std::string b("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x01\x01\x2c\x01\x2c\x00\x00", 20);
    b += std::string("\xff\xc0\x00\x0b\x08\x00\x1e\x00\x1e\x01\x01\x11\x00", 13);
    // The end marker fills bytes 33 and 34, so cutting the string to 33 bytes removes exactly this
    // marker.
    b += std::string("\xff\xd9", 2);
    return b;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must run before any picture is looked up, or a result kept for an equal path could
        // answer for the new folder.
        reset_picture_lookups();   // a folder name of an earlier test may come again
        // mkdtemp writes the chosen name into its argument, so this has to be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/velmo-pictures-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
        doc = root + "/doc";
        ::mkdir(doc.c_str(), 0700);
        ::mkdir((doc + "/figs").c_str(), 0700);
        // The folders have to exist by now, since an ofstream creates files only.
        write("doc/a.png", png_bytes(300));
        write("doc/b.jpg", jpeg_bytes());
        write("doc/figs/c.png", png_bytes(1));
        write("doc/plot.pdf", "%PDF-1.4\n");
        write("doc/plot.png", png_bytes(2));
        write("doc/art.eps", "%!PS-Adobe-3.0 EPSF-3.0\n");
        write("doc/draw.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
        write("doc/fake.png", "this is text, not a picture");
        write("doc/cut.png", png_bytes(300, false));
        write("doc/cut.jpg", jpeg_bytes().substr(0, 33));
        std::string broken = png_bytes(0);
        broken[16] = 0x50;  // width 0x50000028
        write("doc/broken.png", broken);
        write("outside.png", png_bytes(1));
        // The target is relative to the link's own folder and does exist, so the refusal comes
        // from where the link leads and not from a missing file.
        ASSERT_EQ(0, ::symlink("../outside.png", (doc + "/link.png").c_str()));
        // a sparse file over the size cap: a valid header, then a hole
        write("doc/huge.png", png_bytes(0));
        // Extends the file to 51 MiB without writing the data, which keeps the test quick.
        ASSERT_EQ(0, ::truncate((doc + "/huge.png").c_str(), 51LL * 1024 * 1024));
        ctx.doc_dir = doc;
        // One entry keeps its braces and the other leads out of the document folder, where
        // outside.png would be found.
        ctx.graphicspath = {"{figs}", "../"};
        ctx.drawing_programs = false;   // the same on every machine: PDF and EPS stay placeholders here
    }
    void TearDown() override {
        const std::string command = "rm -rf '" + root + "'";
        EXPECT_EQ(0, std::system(command.c_str()));
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(root + "/" + name, std::ios::binary) << bytes;
    }
    // The RTF written for the picture, the largest piece handed to out, and
    // what went to stderr.
    std::string picture(const char* options, const char* name, std::size_t* largest = nullptr,
                        std::string* console = nullptr) {
        std::string rtf;
        std::size_t big = 0;
        testing::internal::CaptureStderr();
        // A piece is only a view, so its bytes are copied into rtf during the call.
        write_picture(options, name, ctx, [&](std::string_view piece) {
            rtf += piece;
            big = std::max(big, piece.size());
        });
        const std::string err = testing::internal::GetCapturedStderr();
        if (largest) *largest = big;
        if (console) *console = err;
        return rtf;
    }

    std::string root, doc;
    PictureContext ctx;
};

// Two lower-case digits per byte. The loop variable is unsigned because a negative char would
// index before the table.
std::string hex_of(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

TEST_F(PictureTest, EmbedsFoundPicturesWithTheirSizes) {
    struct Case {
        const char* options;
        const char* name;
        const char* head;  // the start of the \pict group
    };
    // Goal sizes are in twips, 1440 per inch. 40 pixels at 72 per inch give 40 / 72 * 1440 = 800;
    // 4 cm give 4 / 2.54 * 1440, rounded to 2268, and the height follows at half of that. The
    // JPEG's 30 pixels at 300 per inch give 144.
    const Case cases[] = {
        {"", "a.png", "{\\pict\\pngblip\\picw40\\pich20\\picwgoal800\\pichgoal400\n"},
        {"width=4cm", "a", "{\\pict\\pngblip\\picw40\\pich20\\picwgoal2268\\pichgoal1134\n"},
        {"height=1in", "b", "{\\pict\\jpegblip\\picw30\\pich30\\picwgoal1440\\pichgoal1440\n"},
        {"", "b.jpg", "{\\pict\\jpegblip\\picw30\\pich30\\picwgoal144\\pichgoal144\n"},
        {"", "c", "{\\pict\\pngblip\\picw40"},          // from a \graphicspath folder
        {"", "figs/c.png", "{\\pict\\pngblip\\picw40"},
        {"", "plot.pdf", "{\\pict\\pngblip\\picw40"},   // the PNG sibling of a PDF
        {"", "plot", "{\\pict\\pngblip\\picw40"},
        {"", "./a.png", "{\\pict\\pngblip\\picw40"},
        {"", " \"a.png\" ", "{\\pict\\pngblip\\picw40"},
    };
    for (const Case& c : cases) {
        std::string console;
        const std::string rtf = picture(c.options, c.name, nullptr, &console);
        EXPECT_EQ(0u, rtf.find(c.head)) << c.name << " -> " << rtf.substr(0, 80);
        EXPECT_EQ('}', rtf.back()) << c.name;
        // A picture that is embedded must not warn.
        EXPECT_EQ("", console) << c.name;
    }
}

TEST_F(PictureTest, CopiesTheFileAsHexInShortLines) {
    std::size_t largest = 0;
    const std::string rtf = picture("", "a.png", &largest);
    const std::size_t start = rtf.find('\n') + 1;
    std::string hex;
    std::size_t line_start = start;
    // Stops before the closing brace, so the last hex line also needs its own newline.
    while (line_start < rtf.size() - 1) {
        const std::size_t end = rtf.find('\n', line_start);
        ASSERT_NE(std::string::npos, end);
        EXPECT_LE(end - line_start, 128u);
        hex += rtf.substr(line_start, end - line_start);
        line_start = end + 1;
    }
    EXPECT_EQ(hex_of(png_bytes(300)), hex);
    // The file has 357 bytes, or 714 digits, so handing it over in one piece would fail here.
    EXPECT_LE(largest, 300u);
}

TEST_F(PictureTest, PlaceholderAndOneWarningOtherwise) {
    struct Case {
        const char* name;
        const char* reason;
    };
    // A reason is only a part of the expected warning. Names without an extension go through the
    // search too: "art" ends at the EPS file because it has no PNG sibling, unlike "plot".
    const Case cases[] = {
        {"missing.png", "not found"},
        {"nothing", "not found"},
        {"art.eps", "EPS"},
        {"cut.png", "PNG file cut short"},
        {"cut.jpg", "JPEG file cut short"},
        {"art", "EPS"},
        {"draw.svg", "SVG"},
        {"fake.png", "not a PNG or JPEG"},
        {"broken.png", "damaged PNG"},
        {"huge.png", "50 MB"},
        {"link.png", "outside"},
        {"../outside.png", "outside"},
        {"/etc/passwd", "outside"},
        {"outside", "outside"},  // only "../" of \graphicspath would find it
        {"we{ird}\\name", "not found"},
    };
    for (const Case& c : cases) {
        std::string console;
        const std::string rtf = picture("width=2cm", c.name, nullptr, &console);
        EXPECT_EQ(std::string::npos, rtf.find("\\pict")) << c.name;
        EXPECT_NE(std::string::npos, rtf.find("\\brdrt\\brdrs")) << c.name;
        EXPECT_EQ(0u, rtf.find("{\\pard")) << c.name;
        EXPECT_NE(std::string::npos, rtf.find("\\par}")) << c.name;
        EXPECT_NE(std::string::npos, console.find(c.reason)) << c.name << ": " << console;
        // One newline means exactly one warning line.
        EXPECT_EQ(1, std::count(console.begin(), console.end(), '\n')) << c.name;
    }
    EXPECT_NE(std::string::npos, picture("", "we{ird}\\name").find("[picture: we\\{ird\\}\\\\name]"));
    // The first two bytes are UTF-8 for U+0161, which is 9a in Windows-1252; the stray ff is not
    // valid UTF-8 and becomes a question mark.
    EXPECT_NE(std::string::npos, picture("", "\xc5\xa1um\xff.png").find("[picture: \\'9aum?.png]"));
}

}  // namespace

namespace {

// trim= and viewport= as graphicx reads them: four values, big points or
// lengths, braces or none; anything else keeps the whole page.
TEST(CropOption, TrimAndViewport) {
    struct Case {
        const char* options;
        PdfCrop want;
    };
    // The values run left, bottom, right, top, and 1in becomes 72 big points. A viewport whose
    // right edge 10 lies left of its left edge 50 is dropped whole, giving the default crop.
    const Case cases[] = {
        {"trim=10 20 30 40, clip", {10, 20, 30, 40, false}},
        {"width=3cm,trim={1in 0 0 0},clip", {72, 0, 0, 0, false}},
        {"viewport=0 0 100 50", {0, 0, 100, 50, true}},
        {"viewport=50 0 10 50", {}},                 // no room in the box
        {"trim=1 2 3", {}},                           // three values
        {"trim=a b c d", {}},
        {"width=3cm", {}},
        {"scale=0.5,subtrim=1 2 3 4", {}},           // not the key itself
    };
    for (const Case& c : cases) {
        const PdfCrop got = parse_picture_options(c.options).crop;
        EXPECT_EQ(c.want.viewport, got.viewport) << c.options;
        EXPECT_DOUBLE_EQ(c.want.left, got.left) << c.options;
        EXPECT_DOUBLE_EQ(c.want.bottom, got.bottom) << c.options;
        EXPECT_DOUBLE_EQ(c.want.right, got.right) << c.options;
        EXPECT_DOUBLE_EQ(c.want.top, got.top) << c.options;
    }    // page= names a PDF's page; another key that holds "page" does not.
    EXPECT_EQ(3, parse_picture_options("pagebox=cropbox,page=3").page);
    // Pages count from 1, so 0 falls back to the same page as a missing key.
    EXPECT_EQ(1, parse_picture_options("page=0").page);
    EXPECT_EQ(1, parse_picture_options("width=2cm").page);
}

}  // namespace
