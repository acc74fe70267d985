/*
 * Reads a stack of files as one run of characters. get() and peek() take from the top file's
 * decoded block; when it is used up, fill() reads, decodes and normalizes the next, and a file
 * with nothing left is popped so that reading goes on in the one below. State that must outlast a
 * block (a cut sequence, a pending CR, an asked-for end) stays in its File.
 */
#include "input/source.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "runtime/stop.h"

namespace {

constexpr std::size_t kBlock = 1 << 16;   // bytes read at a time

// Bytes at the end of block that start a UTF-8 sequence the block cuts short.
std::size_t cut_sequence(const char* block, std::size_t n) {
    // Looking back three bytes is enough, as a sequence has at most four. A block ending in E2 82
    // finds E2 at back 2 with length 3, so 2 bytes are held over.
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const unsigned char c = static_cast<unsigned char>(block[n - back]);
        if ((c & 0xc0) == 0x80) continue;           // a continuation byte: look further back
        std::size_t len = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
        return len > back ? back : 0;
    }
    return 0;
}

// True when no byte of the block is above 0x7F (it then reads the same in every encoding).
bool ascii_only(const char* block, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, block + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(block[i]) >= 0x80) return false;
    return true;
}

}  // namespace

SourceStack::~SourceStack() {
    while (!files_.empty()) pop();
}

void SourceStack::push_stream(std::FILE* fp, const std::string& name, Encoding enc) {
    auto f = std::make_unique<File>();
    f->fp = fp;
    f->name = name;
    f->enc = enc;
    files_.push_back(std::move(f));
    // The File is held by pointer, so top_ stays valid when the vector grows.
    top_ = files_.back().get();
    ++opened_;
}

bool read_file_bytes(const std::string& path, std::size_t max, std::string& bytes) {
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return false;
    bytes.clear();
    char block[1 << 14];
    for (std::size_t n; bytes.size() < max && (n = std::fread(block, 1, sizeof block, fp)) > 0;) bytes.append(block, n);
    std::fclose(fp);
    if (bytes.size() > max) bytes.resize(max);
    return true;
}

bool SourceStack::push_file(const std::string& path, Encoding enc) {
    // opened_ does not drop when a file is popped, so files that keep opening each other come to
    // an end.
    if (depth() >= kSourceDepth || opened_ >= kSourceOpens) return false;
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return false;
    push_stream(fp, path, enc);
    top_->owned = true;
    return true;
}

const std::string& SourceStack::name() const {
    static const std::string none;
    return top_ ? top_->name : none;
}

void SourceStack::pop() {
    File& f = *files_.back();
    if (f.owned && f.fp) std::fclose(f.fp);
    files_.pop_back();
    top_ = files_.empty() ? nullptr : files_.back().get();
}

bool SourceStack::fill(File& f) {
    f.text.clear();
    f.pos = 0;
    // A block can decode to nothing, as a lone LF after a CR does, and empty text would pass for
    // the file's end.
    while (f.text.empty() && !f.done) {
        char block[kBlock];
        std::size_t have = f.carry.size();
        std::memcpy(block, f.carry.data(), have);
        f.carry.clear();
        std::size_t n = std::fread(block + have, 1, kBlock - have, f.fp);
        if (n == 0 && std::ferror(f.fp)) {
            int err = errno;
            fail(1, stderr, "Can't read file %s: %s\n", f.name.c_str(), std::strerror(err));
        }
        if (n == 0) f.done = true;
        n += have;
        // At the file's end nothing can complete a sequence, so the bytes go to the decoder as
        // they are.
        if (!f.done && f.enc == Encoding::utf8) {
            std::size_t cut = cut_sequence(block, n);
            f.carry.assign(block + n - cut, cut);
            n -= cut;
        }
        std::string decoded;
        if (ascii_only(block, n)) decoded.assign(block, n);
        else append_as_utf8(decoded, std::string_view(block, n), f.enc);
        if (!f.cr && decoded.find('\r') == std::string::npos) {
            f.text = std::move(decoded);
            continue;
        }
        f.text.reserve(decoded.size());
        for (char c : decoded) {
            // When one block ends in CR and the next starts with LF, the CR has already given a
            // newline and the LF is dropped.
            if (f.cr && c == '\n') {
                f.cr = false;
                continue;
            }
            f.cr = c == '\r';
            f.text += c == '\r' ? '\n' : c;
        }
    }
    if (f.last_line) cut_after_line(f);
    return !f.text.empty();
}

void SourceStack::cut_after_line(File& f) {
    const std::size_t end = f.text.find('\n', f.pos);
    // No line end yet: last_line stays set and fill() tries again on the next block.
    if (end == std::string::npos) return;
    f.text.resize(end + 1);
    f.carry.clear();
    f.done = true;
}

void SourceStack::end_after_line(bool here) {
    if (!top_) return;
    if (here) {
        // With the unread text and the carry gone and done set, the next read pops this file.
        top_->text.resize(top_->pos);
        top_->carry.clear();
        top_->done = true;
        return;
    }
    top_->last_line = true;
    cut_after_line(*top_);
}

int SourceStack::refill_and_get() {
    while (top_) {
        if (top_->pos < top_->text.size() || fill(*top_))
            return static_cast<unsigned char>(top_->text[top_->pos++]);
        pop();
    }
    return -1;
}

int SourceStack::refill_and_peek() {
    while (top_) {
        if (top_->pos < top_->text.size() || fill(*top_))
            return static_cast<unsigned char>(top_->text[top_->pos]);
        pop();
    }
    return -1;
}
