// The floor of the benchmark: the cheapest program that reads its input the
// way velmo does and writes every line back unchanged.
//
//   floor IN OUT PASSES
//
// Each pass opens IN and rewrites OUT from its start, as velmo's passes do.
// A line is read with fgets in pieces of at most 1024 characters; a final
// newline is removed, blanks are trimmed at both ends and one blank is
// appended; the line and a newline are written with stdio's default
// buffering. Nothing is translated, so velmo's time over the floor's is the
// price of the translation itself.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kLine = 1024;

bool one_pass(const char* in_name, const char* out_name) {
    std::FILE* in = std::fopen(in_name, "r");
    if (!in) {
        std::fprintf(stderr, "floor: can't open %s\n", in_name);
        return false;
    }
    std::FILE* out = std::fopen(out_name, "w");
    if (!out) {
        std::fprintf(stderr, "floor: can't open %s\n", out_name);
        std::fclose(in);
        return false;
    }
    char buf[kLine + 2];  // 1024 characters, the terminating zero, room for the blank
    while (std::fgets(buf, kLine + 1, in)) {
        std::size_t n = std::strlen(buf);
        if (n > 0 && buf[n - 1] == '\n') --n;
        std::size_t lead = 0;
        while (lead < n && buf[lead] == ' ') ++lead;
        while (n > lead && buf[n - 1] == ' ') --n;
        buf[n] = ' ';
        std::fwrite(buf + lead, 1, n - lead + 1, out);
        std::fputc('\n', out);
    }
    bool ok = !std::ferror(in) && !std::ferror(out);
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: floor IN OUT PASSES\n");
        return 2;
    }
    int passes = std::atoi(argv[3]);
    for (int p = 0; p < passes; ++p)
        if (!one_pass(argv[1], argv[2])) return 1;
    return 0;
}
