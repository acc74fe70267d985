#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run.h"
#include "output/output.h"
#include "state/options.h"

namespace {

// The lines, each given as its pieces, written inside the document's group
// and then the last line "\par }"; returns the whole output.
std::string write(std::initializer_list<std::vector<std::string_view>> lines) {
    reset_all_state();
    fp_2 = std::tmpfile();
    out_raw_line("{\\rtf1");
    for (const std::vector<std::string_view>& pieces : lines) {
        if (pieces.size() == 1) out_line(pieces[0]);
        if (pieces.size() == 2) out_line({pieces[0], pieces[1]});
        if (pieces.size() == 3) out_line({pieces[0], pieces[1], pieces[2]});
    }
    out_last_line("\\par }");
    std::rewind(fp_2);
    std::string out;
    for (int c; (c = std::fgetc(fp_2)) != EOF;) out += static_cast<char>(c);
    close_all_files();
    return out;
}

struct GroupCase {
    std::initializer_list<std::vector<std::string_view>> lines;
    const char* want;   // the output after "{\rtf1" and its newline
};

TEST(Output, EveryBraceThatWouldCloseTheDocumentEarlyIsLiteral) {
    const GroupCase cases[] = {
        {{{"a {b} c"}}, "a {b} c\n\\par }\n"},
        {{{"a}"}, {"{b}}"}}, "a\\}\n{b}\\}\n\\par }\n"},
        {{{"\\{ \\} \\\\"}}, "\\{ \\} \\\\\n\\par }\n"},          // escapes are no groups
        {{{"\\\\}"}}, "\\\\\\}\n\\par }\n"},                      // an escaped backslash, then a brace
        {{{"a\\", "}b"}}, "a\\}b\n\\par }\n"},                    // the escape goes on into the next piece
        {{{"a\\\\", "}b"}}, "a\\\\\\}b\n\\par }\n"},
        {{{"\\", "\\", "}"}}, "\\\\\\}\n\\par }\n"},              // a run over three pieces
        {{{"x\\"}, {"}"}}, "x\\\n\\}\n\\par }\n"},                // the backslash takes the newline
        {{{"\\'7d}"}}, "\\'7d\\}\n\\par }\n"},
        {{{"{{a"}}, "{{a\n\\par }}}\n"},                          // open groups closed at the end
        {{{"{\\{"}, {"\\}"}}, "{\\{\n\\}\n\\par }}\n"},
        {{{"0123456789abcdef{ghijklmnopqrstuvwxyz}}"}}, "0123456789abcdef{ghijklmnopqrstuvwxyz}\\}\n\\par }\n"},
        {{{"0123456789abcde\\"}, {"}0123456789abcdef}"}}, "0123456789abcde\\\n\\}0123456789abcdef\\}\n\\par }\n"},
    };
    for (const GroupCase& c : cases) EXPECT_EQ(std::string("{\\rtf1\n") + c.want, write(c.lines));
}

// The braces are followed 16 bytes at a time over what was gathered: a
// block is counted at once only when none of its braces can close the
// document's group and none follows a backslash.
TEST(Output, BlocksOfBracesAreFollowedAsSingleBraces) {
    const std::string opens(16, '{'), closes(18, '}');
    const GroupCase cases[] = {
        {{{"0123456789abcde\\}xyz{"}}, "0123456789abcde\\}xyz{\n\\par }}\n"},   // a backslash ends the block before
        {{{"{0123456789abcd}}0123456789abcdef"}}, "{0123456789abcd}\\}0123456789abcdef\n\\par }\n"},
    };
    for (const GroupCase& c : cases) EXPECT_EQ(std::string("{\\rtf1\n") + c.want, write(c.lines));
    // sixteen groups opened, eighteen closed: the last two would close the document's
    EXPECT_EQ("{\\rtf1\n" + opens + "\n" + std::string(16, '}') + "\\}\\}\n\\par }\n",
              write({{opens}, {closes}}));
    // a piece larger than what is gathered at once
    const std::string big(70000, 'a');
    EXPECT_TRUE("{\\rtf1\n{" + big + "}\\}\n\\par }\n" == write({{"{" + big + "}}"}}));
}

}  // namespace
