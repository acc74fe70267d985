#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "extended/tokenizer.h"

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
        {"a\nb", "asb"},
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

}  // namespace
