#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "extended/reading/tokenizer.h"

namespace {

// The tokens of text, one letter per kind: C command (its name after it),
// t text (its character), s space, P paragraph end, { } $ & ^ _ ~ #.
std::string tokens(const std::string& text) {
    CharStream in(nullptr);
    in.unread(text);
    Tokenizer tok(in);
    std::string out;
    for (Token t = tok.next(); t.type != Tok::end; t = tok.next()) {
        switch (t.type) {
            case Tok::command: out += "C" + t.text + ";"; break;
            case Tok::text: out += t.text; break;
            case Tok::space: out += "s"; break;
            case Tok::par: out += "P"; break;
            default: out += t.text; break;
        }
    }
    return out;
}

struct TokCase {
    const char* in;
    const char* want;
};

TEST(Tokenizer, TexsRulesForBlanksLinesAndComments) {
    const TokCase cases[] = {
        {"a b", "a b"},                 // one blank between plain characters stays in their run
        {"a,b c, d-e", "a,b c,sd-e"},
        {"a   \t b", "asb"},
        {"a--b ,,c", "a--bs,,c"},
        {"a\nb", "a b"},               // a line end inside a run is its blank
        {"a\n b", "asb"},
        {"a\n\nb", "aPb"},
        {"a\n  \n\n \nb", "aPb"},
        {"a % note\nb", "asb"},
        {"a% note\n   b", "ab"},
        {"a%\n\nb", "aPb"},
        {"\\foo  bar", "Cfoo;bar"},
        {"\\foo\n  bar", "Cfoo;bar"},
        {"\\foo\n\nbar", "Cfoo;Pbar"},
        {"\\\\x", "C\\;x"},
        {"\\% x", "C%;sx"},
        {"\\ x", "C ;x"},
        {"{a}$&^_~#", "{a}$&^_~#"},
        {"\xc4\x8d\x01\x7f!", "\xc4\x8d!"},
        {"\\v{c}", "Cv;{c}"},
        {"\\@x", "C@;x"},
    };
    for (const TokCase& c : cases) EXPECT_EQ(tokens(c.in), c.want) << "[" << c.in << "]";
}

TEST(Tokenizer, RawReadsAreBoundedAndBalanced) {
    CharStream in(nullptr);
    in.unread("a{b}\\}c} rest");
    Tokenizer tok(in);
    bool cut = true;
    EXPECT_EQ(tok.read_group(100, true, cut), "a{b}\\}c");
    EXPECT_FALSE(cut);

    CharStream in2(nullptr);
    in2.unread("never closed {{{ and on");
    Tokenizer tok2(in2);
    EXPECT_EQ(tok2.read_group(5, false, cut), "never");
    EXPECT_TRUE(cut);

    CharStream in3(nullptr);
    in3.unread("runaway\n\nnext}");
    Tokenizer tok3(in3);
    EXPECT_EQ(tok3.read_group(100, true, cut), "runaway\n");
    EXPECT_TRUE(cut);
}

TEST(Tokenizer, ReadUntilSkipsEscapedTerminators) {
    CharStream in(nullptr);
    in.unread("a\\$b % $ comment\nc$ rest");
    Tokenizer tok(in);
    int which = -1;
    EXPECT_EQ(tok.read_until({"$"}, 100, true, true, which), "a\\$b c");
    EXPECT_EQ(which, 0);

    CharStream in2(nullptr);
    in2.unread("x \\\\end{equation} y \\end{equation}");
    Tokenizer tok2(in2);
    EXPECT_EQ(tok2.read_until({"\\end{equation}"}, 100, true, false, which), "x \\\\end{equation} y ");
    EXPECT_EQ(which, 0);
}

// Raw reads take plain characters in runs: the bound, the blank state for
// an empty line and the starts of terminators must come out as they would
// one character at a time, also where the text changes from one pushed
// piece to the next.
TEST(Tokenizer, RawReadsInRunsKeepBoundsLinesAndTerminators) {
    struct UntilCase {
        std::vector<std::string> pieces;   // unread last to first: the first is read first
        std::vector<std::string> ends;
        std::size_t max;
        bool stop_at_par;
        const char* want;
        int which;
    };
    const std::string long_run(100, 'a');
    const UntilCase cases[] = {
        {{"abcdefgh$"}, {"$"}, 5, true, "abcde", -1},
        {{"x \n \ny$"}, {"$"}, 100, true, "x \n ", -1},
        {{"x \n y$"}, {"$"}, 100, true, "x \n y", 0},
        {{long_run + "\\end{x}tail"}, {"\\end{y}", "\\end{x}"}, 200, false, long_run.c_str(), 1},
        {{"x \\", "] tail"}, {"\\]"}, 100, true, "x ", 0},
        {{"ab\\", "$c$"}, {"$"}, 100, true, "ab\\$c", 0},
        {{"a{b", "}c", "$"}, {"$"}, 100, true, "a{b}c", 0},
    };
    for (const UntilCase& c : cases) {
        CharStream in(nullptr);
        for (auto it = c.pieces.rbegin(); it != c.pieces.rend(); ++it) in.unread(*it);
        Tokenizer tok(in);
        int which = -2;
        EXPECT_EQ(tok.read_until(c.ends, c.max, true, c.stop_at_par, which), c.want) << "[" << c.pieces[0] << "]";
        EXPECT_EQ(which, c.which) << "[" << c.pieces[0] << "]";
    }

    struct GroupCase {
        std::vector<std::string> pieces;
        std::size_t max;
        const char* want;
        bool cut;
    };
    const GroupCase groups[] = {
        {{"a  \n  \nb}"}, 100, "a  \n  ", true},
        {{"a  \n x\nb}"}, 100, "a  \n x\nb", false},
        {{"abc{de", "f}g}h"}, 100, "abc{def}g", false},
        {{"abcdefgh}"}, 3, "abc", true},
        {{"ab\x01\x7f\tc % d}\n e}"}, 100, "ab\tc e", false},
    };
    for (const GroupCase& c : groups) {
        CharStream in(nullptr);
        for (auto it = c.pieces.rbegin(); it != c.pieces.rend(); ++it) in.unread(*it);
        Tokenizer tok(in);
        bool cut = !c.cut;
        EXPECT_EQ(tok.read_group(c.max, true, cut), c.want) << "[" << c.pieces[0] << "]";
        EXPECT_EQ(cut, c.cut) << "[" << c.pieces[0] << "]";
    }
}

TEST(Tokenizer, OptionalArgumentOnlyWhenABracketFollows) {
    CharStream in(nullptr);
    in.unread("[a{]}b]c  d");
    Tokenizer tok(in);
    std::string opt;
    EXPECT_TRUE(tok.read_optional(opt, 100));
    EXPECT_EQ(opt, "a{]}b");
    EXPECT_FALSE(tok.read_optional(opt, 100));
    EXPECT_EQ(tok.next().text, "c");
    EXPECT_FALSE(tok.read_optional(opt, 100));
    EXPECT_EQ(tok.next().type, Tok::space);   // the blanks are still there
}

}  // namespace

namespace {

// A macro that expands to itself reads nothing from the file: the stream
// refuses further expansions after a bound, however the names are read.
TEST(CharStream, ExpansionsWithoutInputAreBounded) {
    char name[] = "/tmp/velmo-stream-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const char text[] = "\\a x";
    ASSERT_EQ(write(fd, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    close(fd);
    SourceStack files;
    ASSERT_TRUE(files.push_file(name, Encoding::utf8));
    CharStream in(&files);
    Tokenizer tok(in);
    long expansions = 0;
    bool refused = false;
    for (int steps = 0; steps < 10 * kExpansionsWithoutInput && !refused; ++steps) {
        const Token& t = tok.next();
        if (t.type == Tok::end) break;
        if (t.type == Tok::command && t.text == "a") {
            refused = !in.push_expansion("\\a");
            expansions += refused ? 0 : 1;
        }
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(expansions, kExpansionsWithoutInput);
    EXPECT_EQ(tok.next().text, "x");   // and the file's text goes on after it
    std::remove(name);
}

// Text put in front of a file and a file opened part way through a block:
// the file goes on where it was left.
TEST(CharStream, PushedTextAndOpenedFilesResumeTheFile) {
    char outer[] = "/tmp/velmo-stream-XXXXXX";
    char inner[] = "/tmp/velmo-stream-XXXXXX";
    for (char* name : {outer, inner}) {
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        const std::string text = name == outer ? "ab\ncd" : "12";
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
    }
    SourceStack files;
    ASSERT_TRUE(files.push_file(outer, Encoding::utf8));
    CharStream in(&files);
    std::string read;
    read += static_cast<char>(in.get());
    in.unread("Z");
    EXPECT_EQ(in.window_here(), "Z");
    read += static_cast<char>(in.get());
    EXPECT_EQ(in.peek_here(), -1);   // the pushed text ends here
    read += static_cast<char>(in.get());
    ASSERT_TRUE(in.files()->push_file(inner, Encoding::utf8));
    for (int c = in.get(); c >= 0; c = in.get()) read += static_cast<char>(c);
    EXPECT_EQ(read, "aZb12\ncd");
    std::remove(outer);
    std::remove(inner);
}

}  // namespace
