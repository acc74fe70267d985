/*
 * Writes a picture as an RTF \pict group holding the file's bytes in hex, or a boxed line with its
 * name when it cannot be embedded. The path comes from the context or from the lookup; the file
 * then passes checks of size, header and completeness before anything is written. A PDF or EPS is
 * first drawn as a PNG, which goes through the same checks in a second round. Output leaves in
 * pieces through the caller's function, so the choice between picture and placeholder has to be
 * final before the first piece.
 */
#include "extended/pictures/picture_rtf.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "extended/pictures/picture_lookup.h"
#include "extended/pictures/picture_size.h"
#include "extended/programs/pdf_picture.h"
#include "extended/units/length_twips.h"
#include "input/ascii.h"
#include "input/image_header.h"
#include "rtf/escape.h"
#include "rtf/paragraph.h"

namespace {

constexpr long long kPictureBytesMax = 50LL * 1024 * 1024;  // larger files are not embedded
constexpr std::size_t kHeaderBytes = 256 * 1024;           // enough for a JPEG's APPn segments
// The file is copied through a buffer of this size, so even a picture at the size limit is not
// held in memory whole.
constexpr std::size_t kChunkBytes = 4096;                   // read from the file at a time
constexpr std::size_t kLineBytes = 64;                      // bytes per line of hex: 128 digits

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The name as RTF text: braces and backslashes escaped, UTF-8 as escapes,
// anything else outside printable ASCII as "?".
std::string rtf_name(std::string_view name) {
    std::string escaped;
    // At most 200 bytes of the name are shown. Escaping comes before the UTF-8 conversion, because
    // the conversion writes backslashes of its own that must stay single.
    for (char c : name.substr(0, 200)) {
        if (c == '\\' || c == '{' || c == '}') escaped += '\\';
        escaped += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    }
    std::string out;
    append_utf8_as_rtf(out, escaped);
    // Bytes the conversion left above ASCII, if there are some, become "?", so the result is plain
    // ASCII.
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return out;
}


// Why bytes that are no checked PNG or JPEG cannot be embedded.
const char* refusal_of(const unsigned char* data, std::size_t size) {
    // The length is tested first, so a file shorter than the mark is not read past its end; an
    // empty one falls through to the last answer.
    auto starts = [&](const char* magic, std::size_t n) { return size >= n && std::memcmp(data, magic, n) == 0; };
    if (starts("\x89PNG", 4)) return "damaged PNG header";
    if (starts("\xff\xd8", 2)) return "damaged JPEG header";
    if (starts("%PDF", 4)) return "PDF pictures are not embedded";
    if (starts("%!PS", 4) || starts("\xc5\xd0\xd3\xc6", 4)) return "EPS pictures are not embedded";
    if (starts("<svg", 4) || starts("<?xml", 5)) return "SVG pictures are not embedded";
    return "not a PNG or JPEG file";
}

// Copies the first size bytes of file as lines of hex digits through out.
void stream_hex(std::FILE* file, long long size, const std::function<void(std::string_view)>& out) {
    static const char digits[] = "0123456789abcdef";
    unsigned char chunk[kChunkBytes];
    std::string line;
    // Room for 128 digits and the line break, so the string need not grow while it is reused.
    line.reserve(2 * kLineBytes + 1);
    long long left = size;
    while (left > 0) {
        const std::size_t want = left < static_cast<long long>(kChunkBytes) ? static_cast<std::size_t>(left) : kChunkBytes;
        const std::size_t got = std::fread(chunk, 1, want, file);
        // A read that gives nothing, at the end of the file or on an error, ends the loop;
        // otherwise a file shorter than size would keep it running forever.
        if (got == 0) break;
        left -= static_cast<long long>(got);
        for (std::size_t i = 0; i < got; ++i) {
            line += digits[chunk[i] >> 4];
            line += digits[chunk[i] & 15];
            // The line is carried over from chunk to chunk, so its length does not depend on how
            // much each read returns.
            if (line.size() == 2 * kLineBytes) {
                line += '\n';
                out(line);
                line.clear();
            }
        }
    }
    // The rest that fills no whole line: 100 bytes give one line of 128 digits and one of 72.
    if (!line.empty()) {
        line += '\n';
        out(line);
    }
}

}  // namespace

// The warning is skipped when warn is null, but the box is written either way. The name is printed
// with a length because a string_view need not end in a NUL.
void write_placeholder(std::string_view name, const char* reason, std::FILE* warn,
                       const std::function<void(std::string_view)>& out) {
    if (warn)
        std::fprintf(warn, "Warning: picture %.*s not embedded: %s\n",
                     static_cast<int>(std::min<std::size_t>(name.size(), 400)), name.data(), reason);
    std::string rtf;
    write_boxed_paragraph(rtf, "[picture: " + rtf_name(name) + "]");
    rtf += '\n';
    out(rtf);
}

// Returns true when the picture was embedded and false when a placeholder took its place. If
// given, begin is called once, before any output, and told which of the two follows; shown is
// filled in only for an embedded picture.
bool write_picture(std::string_view options, std::string_view name, const PictureContext& ctx,
                   const std::function<void(std::string_view)>& out, const std::function<void(bool)>& begin,
                   PictureGoal* shown) {
    const auto placeholder = [&](const char* reason) {
        reset_pdf_picture();
        if (begin) begin(false);
        write_placeholder(name, reason, ctx.warn, out);
        return false;
    };
    PictureOptions sized = parse_picture_options(options, ctx.line_width);
    sized.box_scale = ctx.box_scale;
    // A path set here is used directly, without the lookup and its check of the document's folder.
    std::string path = ctx.made_path;
    if (path.empty()) {
        const PictureFile found = find_picture(name, ctx);
        if (found.verdict == PathVerdict::outside) return placeholder("outside the document's folder");
        if (found.verdict != PathVerdict::ok) return placeholder("file not found");
        path = found.path;
    }
    // The first round takes the file itself, the second the PNG drawn from it. Drawing is tried
    // only in the first, so a drawn file that is no image ends in a placeholder, not in another
    // drawing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) return placeholder("file not found");
        // Tested before the file is opened, so an oversized one costs no reading.
        if (st.st_size > kPictureBytesMax) return placeholder("larger than 50 MB");
        File file(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!file) return placeholder("cannot be read");
        std::vector<unsigned char> head(std::min<std::size_t>(kHeaderBytes, static_cast<std::size_t>(st.st_size)));
        const std::size_t got = std::fread(head.data(), 1, head.size(), file.get());
        const std::optional<ImageInfo> info = read_image_header(head.data(), got);
        if (!info) {
            // A PDF: the PNG poppler draws of its page, where poppler is there.
            if (attempt == 0 && ctx.drawing_programs && got >= 4 && std::memcmp(head.data(), "%PDF", 4) == 0) {
                if (const std::optional<std::string> png = pdf_page_png(path, sized.page, sized.crop)) {
                    path = *png;
                    continue;
                }
                return placeholder("PDF pictures need poppler's pdftoppm, which failed or is not installed");
            }
            // An EPS: the PNG Ghostscript draws of it, where Ghostscript is there.
            const bool eps = got >= 4 && (std::memcmp(head.data(), "%!PS", 4) == 0 || std::memcmp(head.data(), "\xc5\xd0\xd3\xc6", 4) == 0);
            if (attempt == 0 && ctx.drawing_programs && eps) {
                if (const std::optional<std::string> png = eps_png(path)) {
                    path = *png;
                    continue;
                }
                return placeholder("EPS pictures need Ghostscript (gs), which failed or is not installed");
            }
            // A PDF or EPS also comes here when drawing programs are switched off, and is then
            // named by its kind.
            return placeholder(refusal_of(head.data(), got));
        }
        head = {};
        if (!image_is_whole(info->kind, file.get(), static_cast<long long>(st.st_size)))
            return placeholder(info->kind == ImageKind::png ? "PNG file cut short" : "JPEG file cut short");
        // Reading the header has moved the position, and stream_hex copies from wherever the file
        // stands.
        if (std::fseek(file.get(), 0, SEEK_SET) != 0) return placeholder("cannot be read");

        const PictureGoal goal = picture_goal(*info, sized);
        if (shown) *shown = goal;
        std::string start = info->kind == ImageKind::png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
        start += "\\picw" + std::to_string(info->width) + "\\pich" + std::to_string(info->height);
        // The goal sizes are in twips. The line break ends the last control word: without it the
        // first hex digits would be read as part of its number.
        start += "\\picwgoal" + std::to_string(goal.width) + "\\pichgoal" + std::to_string(goal.height) + "\n";
        // The tests that can lead to a placeholder lie before this call; from here on the group is
        // written through to its closing brace.
        if (begin) begin(true);
        out(start);
        stream_hex(file.get(), static_cast<long long>(st.st_size), out);
        out("}");
        // Called only after the last read of the file, which may be the PNG drawn for this
        // picture.
        reset_pdf_picture();
        return true;
    }
    return placeholder("cannot be read");
}
