/*
 * Runs resolve_inside against real files and symbolic links, and folder_of on plain strings. A
 * fresh tree is built under /tmp for each Tree test and removed afterwards, so no test sees
 * another's files. Each check passes the doc folder, a name and a string that receives the path,
 * then compares the verdict.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/safe_path.h"

namespace {

// doc/ holds a.tex, sub/b.tex, a link out of it and a link inside it;
// outside.tex stands beside doc/.
class Tree : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/velmo-path-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
        doc_ = root_ + "/doc";
        ASSERT_EQ(mkdir(doc_.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((doc_ + "/sub").c_str(), 0700), 0);
        touch(doc_ + "/a.tex");
        touch(doc_ + "/sub/b.tex");
        touch(root_ + "/outside.tex");
        ASSERT_EQ(symlink((root_ + "/outside.tex").c_str(), (doc_ + "/out.tex").c_str()), 0);
        // A relative link target is looked up from the link's own folder, here doc/, so this
        // reaches doc/sub/b.tex.
        ASSERT_EQ(symlink("sub/b.tex", (doc_ + "/in.tex").c_str()), 0);
    }
    void TearDown() override {
        // rmdir takes only empty folders, so files and links go first, then sub, doc and the root.
        // Removing a link leaves its target alone.
        for (const char* f : {"/doc/a.tex", "/doc/sub/b.tex", "/outside.tex", "/doc/out.tex", "/doc/in.tex"})
            std::remove((root_ + f).c_str());
        rmdir((doc_ + "/sub").c_str());
        rmdir(doc_.c_str());
        rmdir(root_.c_str());
    }
    static void touch(const std::string& p) {
        std::FILE* fp = std::fopen(p.c_str(), "w");
        if (fp) std::fclose(fp);
    }
    std::string root_, doc_;
};

TEST_F(Tree, NamesInsideTheFolderAreRead) {
    std::string path;
    EXPECT_EQ(resolve_inside(doc_, "a.tex", path), PathVerdict::ok);
    // Only the tail is compared, because the temporary folder's name differs on each run.
    EXPECT_EQ(path.substr(path.size() - 6), "/a.tex");
    EXPECT_EQ(resolve_inside(doc_, "sub/b.tex", path), PathVerdict::ok);
    EXPECT_EQ(resolve_inside(doc_, "./sub//b.tex", path), PathVerdict::ok);
    EXPECT_EQ(resolve_inside(doc_, "in.tex", path), PathVerdict::ok);   // a link that stays inside
}

TEST_F(Tree, NamesOutsideAreRefused) {
    // Starts non-empty so that the check for an empty path shows that a refusal clears it.
    std::string path = "stale";
    EXPECT_EQ(resolve_inside(doc_, "/etc/passwd", path), PathVerdict::outside);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(resolve_inside(doc_, "../outside.tex", path), PathVerdict::outside);
    EXPECT_EQ(resolve_inside(doc_, "sub/../a.tex", path), PathVerdict::outside);   // any ".." climbs
    EXPECT_EQ(resolve_inside(doc_, "out.tex", path), PathVerdict::outside);        // a link out
    // The explicit length 7 keeps the NUL and the x in the view. Without it the name would end at
    // "a.tex", which exists.
    EXPECT_EQ(resolve_inside(doc_, std::string_view("a.tex\0x", 7), path), PathVerdict::outside);
}

TEST_F(Tree, MissingFilesAndFolders) {
    std::string path;
    EXPECT_EQ(resolve_inside(doc_, "none.tex", path), PathVerdict::missing);
    EXPECT_EQ(resolve_inside(doc_, "sub", path), PathVerdict::missing);   // a folder is no file
    EXPECT_EQ(resolve_inside(doc_, "", path), PathVerdict::outside);
}

TEST(SafePath, FolderOfAName) {
    EXPECT_EQ(folder_of("a/b/c.tex"), "a/b");
    EXPECT_EQ(folder_of("c.tex"), ".");
    EXPECT_EQ(folder_of("/c.tex"), "/");
}

}  // namespace
