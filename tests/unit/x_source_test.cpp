/*
 * Writes small files to a temporary folder, pushes them on a SourceStack and compares the
 * characters that come out. Most checks go through read_file, which writes one file, pushes it
 * with an encoding and drains the stack; the nesting and limit tests keep a stack of their own, so
 * that they can push again between reads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/source.h"

namespace {

// A private folder with files written into it, removed at the end.
class Folder {
public:
    Folder() {
        char name[] = "/tmp/velmo-source-XXXXXX";
        if (mkdtemp(name)) dir_ = name;
    }
    ~Folder() {
        for (const std::string& f : files_) std::remove(f.c_str());
        rmdir(dir_.c_str());
    }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = dir_ + "/" + name;
        std::FILE* fp = std::fopen(path.c_str(), "wb");
        if (fp) {
            std::fwrite(text.data(), 1, text.size(), fp);
            std::fclose(fp);
        }
        // The path is recorded and returned even if the open failed, as for "missing/none.tex",
        // whose folder is never made.
        files_.push_back(path);
        return path;
    }

private:
    std::string dir_;
    std::vector<std::string> files_;
};

std::string read_all(SourceStack& s) {
    std::string out;
    // The result stays an int until it is tested, as a negative value marks the end of all stacked
    // files.
    for (int c = s.get(); c >= 0; c = s.get()) out += static_cast<char>(c);
    return out;
}

std::string read_file(const std::string& text, Encoding enc) {
    Folder f;
    SourceStack s;
    EXPECT_TRUE(s.push_file(f.write("a.tex", text), enc));
    return read_all(s);
}

TEST(Source, LineEndsBecomeOneNewline) {
    // In "d\r\r\ne" the first CR stands alone and the second pairs with the LF, which gives two
    // newlines.
    EXPECT_EQ(read_file("a\nb\r\nc\rd\r\r\ne", Encoding::utf8), "a\nb\nc\nd\n\ne");
    EXPECT_EQ(read_file("\r\n\r\n", Encoding::utf8), "\n\n");
    EXPECT_EQ(read_file("", Encoding::utf8), "");
}

// A CR LF and a UTF-8 sequence that a block boundary cuts stay whole.
TEST(Source, BlockBoundariesCutNothing) {
    // The pads slide the tail across offset 65536: 65535 puts the first CR just before it and the
    // LF on it, and 65533 splits the two-byte character there.
    for (std::size_t pad = 65530; pad < 65540; ++pad) {
        std::string text(pad, 'x');
        text += "\r\n\xc4\x8d\r\ny";
        std::string want(pad, 'x');
        want += "\n\xc4\x8d\ny";
        EXPECT_EQ(read_file(text, Encoding::utf8), want) << pad;
    }
}

TEST(Source, DecodedThroughTheEncoding) {
    EXPECT_EQ(read_file("\xe8\xb9", Encoding::latin2), "\xc4\x8d\xc5\xa1");
}

TEST(Source, FilesNestAndEndIntoTheOneBelow) {
    Folder f;
    SourceStack s;
    ASSERT_TRUE(s.push_file(f.write("main.tex", "AB"), Encoding::utf8));
    EXPECT_EQ(s.get(), 'A');
    ASSERT_TRUE(s.push_file(f.write("inner.tex", "xy"), Encoding::utf8));
    EXPECT_EQ(s.depth(), 2);
    // The inner file is read to its end, then main.tex goes on after the A already taken.
    EXPECT_EQ(read_all(s), "xyB");
    EXPECT_EQ(s.depth(), 0);
    EXPECT_EQ(s.peek(), -1);
}

TEST(Source, DepthAndOpensAreBounded) {
    Folder f;
    const std::string path = f.write("self.tex", "s");
    SourceStack s;
    for (int k = 0; k < kSourceDepth; ++k) ASSERT_TRUE(s.push_file(path, Encoding::utf8)) << k;
    EXPECT_FALSE(s.push_file(path, Encoding::utf8));
    EXPECT_EQ(s.depth(), kSourceDepth);
    // Files that end make room again, up to the bound on opens.
    int opened = kSourceDepth;
    // Each round drains the stack first, so depth cannot cause the refusal. The extra 5 ends the
    // loop even if no push is refused.
    while (opened < kSourceOpens + 5) {
        read_all(s);
        if (!s.push_file(path, Encoding::utf8)) break;
        ++opened;
    }
    EXPECT_EQ(opened, kSourceOpens);
    EXPECT_FALSE(s.push_file(f.write("missing/none.tex", ""), Encoding::utf8));
}

}  // namespace
