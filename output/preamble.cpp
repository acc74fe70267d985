/*
 * Copies an RTF preamble to the front of the output. preamble_file settles which file serves, and
 * RTFpreamble reads it, or the compiled-in bytes when no file is found, through the shared stream
 * fp_3, with fn3__S holding the name for messages. Each piece goes on unchanged, except the one
 * that takes the font entries.
 */
#include "output/preamble.h"

#include <sys/stat.h>

#include <cstdio>

#include "input/lines.h"
#include "input/safe_path.h"
#include "output/output.h"
#include "runtime/stop.h"
#include "runtime/strings.h"
#include "velmo_builtin_preamble.h"

namespace {

constexpr const char* kSharedPreamble = "/usr/local/src/preamble.rtf";
constexpr const char* kLocalPreamble = "preamble.rtf";

// PREFIX/share/velmo/preamble.rtf for the program's own PREFIX/bin; empty
// when the program's file cannot be found.
std::string data_preamble() {
    const std::string folder = own_program_folder();
    if (folder.empty()) return {};
    return folder + "/" + VELMO_BIN_TO_DATA + "/preamble.rtf";
}

}  // namespace

std::string preamble_file() {
    if (EXISTS(kSharedPreamble)) return kSharedPreamble;
    // lstat asks only whether the name exists. An unreadable file or a dangling link is therefore
    // still chosen, and its fopen fails in RTFpreamble instead of the next candidate being used.
    struct stat st;
    if (::lstat(kLocalPreamble, &st) == 0) return kLocalPreamble;
    std::string data = data_preamble();
    if (!data.empty() && EXISTS(data.c_str())) return data;
    return {};
}

void RTFpreamble(std::string_view font_entries) {
    const std::string name = preamble_file();
    if (name.empty()) {
        if (kBuiltinPreambleSize == 0) return;   // fmemopen takes no empty buffer
        copy_fixed(fn3__S, "(built-in preamble)");
        // The cast is only for fmemopen's signature: mode "r" never writes to the buffer.
        fp_3 = ::fmemopen(const_cast<unsigned char*>(kBuiltinPreamble), kBuiltinPreambleSize, "r");
        if (!fp_3) fail(1, stderr, "Can't open file %s\n", fn3__S);
    } else {
        copy_fixed(fn3__S, name);
        fp_3 = std::fopen(name.c_str(), "r");
        if (!fp_3) fail(1, stderr, "Can't open file %s\n", fn3__S);
    }
    FixedStr buf;
    std::size_t n = 0;
    constexpr std::string_view kFontTable = "{\\fonttbl";
    // Without entries the work counts as done, so no piece is searched.
    bool fonts_added = font_entries.empty();
    while (!eof(fp_3)) {
        read_stream_piece(fp_3, buf, fn3__S, n);
        const std::string_view line(buf, n);
        const std::size_t at = fonts_added ? std::string_view::npos : line.find(kFontTable);
        if (at == std::string_view::npos) {
            out_raw_line(line);
            continue;
        }
        // In "{\rtf1{\fonttbl{\f0" the match is at 6 and cut is 6 + 9 = 15, so the entries land
        // before "{\f0".
        const std::size_t cut = at + kFontTable.size();
        std::string joined(line.substr(0, cut));
        joined += font_entries;
        joined += line.substr(cut);
        out_raw_line(joined);
        fonts_added = true;
    }
    std::fclose(fp_3);
    fp_3 = nullptr;
}
