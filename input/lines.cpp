#include "input/lines.h"

#include <cerrno>
#include <cstring>

#include "runtime/stop.h"

std::string line_S;

namespace {

// The input is read in blocks into its own buffer, from which lines are cut
// as fgets would cut them: a pass reads the whole file front to back, so a
// large block saves most of the system calls.
constexpr std::size_t kInputBlock = 1 << 18;

struct InputBlock {
    char data[kInputBlock];
    std::size_t pos = 0;   // next unread byte
    std::size_t len = 0;   // bytes in data
};
InputBlock input;
std::FILE* input_fp = nullptr;      // the stream the blocks come from
const char* input_name = "";        // its file name, for the read error

// True when a byte of the input is waiting; reads the next block when needed.
bool input_waiting() {
    if (input.pos < input.len) return true;
    input.pos = 0;
    input.len = input_fp ? std::fread(input.data, 1, sizeof input.data, input_fp) : 0;
    if (input.len == 0 && input_fp && std::ferror(input_fp)) {
        int err = errno;
        fail(1, stderr, "Can't read file %s: %s\n", input_name, std::strerror(err));
    }
    return input.len > 0;
}

// One read of the input as fgets into a buffer of 1025 bytes reads it: up to
// and including a newline, at most 1024 characters. The characters up to a
// zero byte, if any, are kept, less a final newline; n is their number.
bool read_input_piece(FixedStr& buf, std::size_t& n) {
    std::size_t got = 0;
    bool newline = false;
    while (got < static_cast<std::size_t>(kStrMax) && !newline && input_waiting()) {
        const char* from = input.data + input.pos;
        std::size_t take = input.len - input.pos;
        if (take > kStrMax - got) take = kStrMax - got;
        if (const void* nl = std::memchr(from, '\n', take)) {
            take = static_cast<std::size_t>(static_cast<const char*>(nl) - from) + 1;
            newline = true;
        }
        std::memcpy(buf + got, from, take);
        got += take;
        input.pos += take;
    }
    buf[got] = '\0';
    if (got == 0) {
        n = 0;
        return false;
    }
    if (const void* zero = std::memchr(buf, '\0', got)) {
        n = static_cast<std::size_t>(static_cast<const char*>(zero) - buf);
        return true;
    }
    n = newline ? got - 1 : got;
    buf[n] = '\0';
    return true;
}

// The blanks at both ends of text[0..n) are trimmed as gulix trims them, on
// the length already known, and the rest is copied once into line.
void assign_trimmed(std::string& line, const char* text, std::size_t n) {
    std::size_t lead = 0;
    while (lead < n && text[lead] == ' ') ++lead;
    while (n > lead && text[n - 1] == ' ') --n;
    line.assign(text + lead, n - lead);
}

}  // namespace

void start_input(std::FILE* fp, const char* name) {
    input_fp = fp;
    input_name = name;
    input.pos = input.len = 0;
}

int input_eof() { return input_waiting() ? 0 : 1; }

bool read_trimmed(std::string& line) {
    // Most lines stand whole in the input block, their newline within reach:
    // they are trimmed and copied from there at once.
    if (input.pos < input.len) {
        const char* from = input.data + input.pos;
        std::size_t reach = input.len - input.pos;
        if (reach > static_cast<std::size_t>(kStrMax)) reach = kStrMax;
        if (const void* nl = std::memchr(from, '\n', reach)) {
            const std::size_t take = static_cast<std::size_t>(static_cast<const char*>(nl) - from) + 1;
            std::size_t n = take - 1;
            if (const void* zero = std::memchr(from, '\0', n)) n = static_cast<std::size_t>(static_cast<const char*>(zero) - from);
            input.pos += take;
            assign_trimmed(line, from, n);
            return true;
        }
    }
    FixedStr buf;
    std::size_t n = 0;
    bool got = read_input_piece(buf, n);
    assign_trimmed(line, buf, n);
    return got;
}

void read_body_line() {
    read_trimmed(line_S);
    line_S += ' ';
}

bool read_inner_line() {
    if (input_eof()) return false;
    read_trimmed(line_S);
    return true;
}

bool read_stream_piece(std::FILE* fp, FixedStr& buf, const char* name, std::size_t& n) {
    if (!std::fgets(buf, sizeof buf, fp)) {
        if (std::ferror(fp)) {
            int err = errno;
            fail(1, stderr, "Can't read file %s: %s\n", name, std::strerror(err));
        }
        buf[0] = '\0';
        n = 0;
        return false;
    }
    n = std::strlen(buf);
    if (n > 0 && buf[n - 1] == '\n') buf[--n] = '\0';
    return true;
}

void reset_input_state() {
    input_fp = nullptr;
    input_name = "";
    input.pos = input.len = 0;
    line_S.clear();
    line_S.shrink_to_fit();
}
