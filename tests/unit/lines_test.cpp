// The line reader against fgets: every line cut and trimmed as fgets into a
// buffer of 1025 bytes would give it, wherever the line stands in the
// reader's input blocks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "input/lines.h"

namespace {

// What fgets gives for the same bytes: pieces of at most 1024 characters,
// cut after a newline; kept up to a zero byte, less a final newline, then
// trimmed of blanks at both ends.
std::vector<std::string> fgets_lines(const std::string& bytes) {
    std::FILE* fp = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::rewind(fp);
    std::vector<std::string> lines;
    char buf[1025];
    while (std::fgets(buf, sizeof buf, fp)) {
        std::size_t n = std::strlen(buf);
        if (n > 0 && buf[n - 1] == '\n') --n;
        std::size_t lead = 0;
        while (lead < n && buf[lead] == ' ') ++lead;
        while (n > lead && buf[n - 1] == ' ') --n;
        lines.emplace_back(buf + lead, n - lead);
    }
    std::fclose(fp);
    return lines;
}

std::vector<std::string> reader_lines(const std::string& bytes) {
    std::FILE* fp = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::rewind(fp);
    start_input(fp, "test");
    std::vector<std::string> lines;
    std::string line;
    while (!input_eof()) {
        read_trimmed(line);
        lines.push_back(line);
    }
    start_input(nullptr, "");
    std::fclose(fp);
    return lines;
}

TEST(LineReader, CutsAndTrimsAsFgetsDoes) {
    const std::string block_filler(262144 - 5, 'a');   // a line that ends 4 bytes before the first block's end
    const std::vector<std::string> inputs = {
        "one\ntwo\n",
        "  blanks at both ends  \n\n   \nlast line without newline  ",
        std::string(1023, 'x') + "\n" + std::string(1024, 'y') + "\n" + std::string(1025, 'z') + "\n",
        std::string(3000, 'w') + "\nafter\n",
        std::string("before\0hidden\nnext\n", 19),
        std::string("\0\n", 2) + "x\n",
        block_filler + "\nab cd\n" + std::string(2000, 'q') + "\ntail\n",
        block_filler + "xy\n  across the block's end  \n",
        std::string(262144 - 1, ' ') + "\n" + "spaces before\n",
        "carriage\r\nreturns\r\n",
    };
    for (const std::string& bytes : inputs)
        EXPECT_EQ(reader_lines(bytes), fgets_lines(bytes)) << "input of " << bytes.size() << " bytes";
}

}  // namespace
