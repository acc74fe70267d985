#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/engine/list_plan.h"

namespace {

// A list script: 'I' 'E' 'D' begin itemize / enumerate / description, ')'
// ends the innermost, '*' an item, '+' an item with its own label. Returns the
// items as "ls:depth:label:ref".
std::vector<std::string> run(const char* script) {
    std::vector<std::string> items;
    for (const char* p = script; *p; ++p) {
        switch (*p) {
        case 'I': list_begin(ListKind::itemize); break;
        case 'E': list_begin(ListKind::enumerate); break;
        case 'D': list_begin(ListKind::description); break;
        case ')': list_end(); break;
        case '*':
        case '+': {
            const ListItem item = list_item(*p == '+');
            items.push_back(std::to_string(item.ls) + ":" + std::to_string(item.depth) + ":" +
                            item.label_rtf + ":" + item.ref);
            break;
        }
        default: break;
        }
    }
    return items;
}

struct PlanCase {
    const char* script;
    std::vector<std::string> want;
};

TEST(ListPlan, NestedListsJoinTheirParentUnlessNumberingMustRestart) {
    const PlanCase cases[] = {
        // four itemize levels in one list, each with its bullet
        {"I*I*I*I*))))", {"1:0:\\'95:", "1:1:\\'96:", "1:2:\\u8727?:", "1:3:\\'b7:"}},
        // enumerate levels and the references of their items
        {"E*E*E*E*))))", {"1:0:1.:1", "1:1:a):1a", "1:2:i.:1(a)i", "1:3:A.:1(a)iA"}},
        // a second top-level enumerate starts a list of its own: it counts from 1
        {"E**)E*)", {"1:0:1.:1", "1:0:2.:2", "2:0:1.:1"}},
        // nested enumerates under two items share the list: a level restarts after its parent
        {"E*E**)*E*))", {"1:0:1.:1", "1:1:a):1a", "1:1:b):1b", "1:0:2.:2", "1:1:a):2a"}},
        // two nested enumerates in one item: the second needs a list of its own
        {"E*E*)E*))", {"1:0:1.:1", "1:1:a):1a", "2:1:a):1a"}},
        // another kind at a level already taken: a list of its own
        {"I*E*)*I*))", {"1:0:\\'95:", "1:1:1.:1", "1:0:\\'95:", "2:1:\\'96:"}},
        // an enumerate inside an itemize is numbered as an outermost enumerate
        {"I*E*))", {"1:0:\\'95:", "1:1:1.:1"}},
        // own labels and description items stand outside the lists, the
        // numbering going on around them
        {"E*+*)", {"1:0:1.:1", "0:0::", "1:0:2.:2"}},
        {"D+D+))", {"0:0::", "0:1::"}},
        {"D+E*)+)", {"0:0::", "1:1:1.:1", "0:0::"}},
        // a stray item outside any list
        {"*", {"1:0:\\'95:"}},
    };
    for (const PlanCase& c : cases) {
        reset_list_plan();
        EXPECT_EQ(c.want, run(c.script)) << "pass 1 of " << c.script;
        rewind_list_plan();
        EXPECT_EQ(c.want, run(c.script)) << "pass 2 of " << c.script;
        EXPECT_EQ(0, list_depth());
    }
}

TEST(ListPlan, PassTwoKeepsTheTableOfPassOne) {
    reset_list_plan();
    run("E*E*))I*)");
    const std::size_t lists = list_specs.size();
    rewind_list_plan();
    run("E*E*))I*)E*)");                       // more lists than planned: no new entries
    EXPECT_EQ(lists, list_specs.size());
    EXPECT_EQ(ListLevelStyle::Form::number, list_style(0, 1).form);
    EXPECT_EQ(CounterStyle::alph, list_style(0, 1).counter);
}

}  // namespace

namespace {

struct OptionCase {
    const char* option;
    CounterStyle counter;
    const char* before;
    const char* after;
};

// enumitem's label= of an itemize: the bullet it names, else the default.
TEST(ListPlan, ItemizeBulletsFromTheLabelOption) {
    const ListLevelStyle fallback = list_level_style(ListKind::itemize, 0);   // the bullet
    struct Case {
        const char* option;
        std::uint32_t bullet;
    };
    const Case cases[] = {
        {"label=--", 0x2013},
        {"label=---", 0x2014},
        {"label=$\\circ$", 0x25E6},
        {"label={\\small$\\blacktriangleright$}", 0x25B8},
        {"label=\\textbullet, leftmargin=*", 0x2022},
        {"label=\\(\\star\\)", 0x22C6},
        {"label=-", '-'},
        {"label=\xe2\x86\x92", 0x2192},                     // a character of its own
        {"label=\\textcolor{red}{$\\ast$}", 0x2217},
        {"label=Step", 0x2022},                                // a word: the default stays
        {"label=\\arabic*.", 0x2022},
        {"noitemsep", 0x2022},
    };
    for (const Case& c : cases) {
        const ListLevelStyle style = itemize_style_from_option(c.option, fallback);
        EXPECT_EQ(ListLevelStyle::Form::bullet, style.form) << c.option;
        EXPECT_EQ(c.bullet, style.bullet) << c.option;
    }
}

TEST(ListPlan, EnumerateLabelsFromTheOptionalArgument) {
    const ListLevelStyle fallback = list_level_style(ListKind::enumerate, 1);   // a)
    const OptionCase cases[] = {
        {"(1)", CounterStyle::arabic, "(", ")"},
        {"A.", CounterStyle::Alph, "", "."},
        {"I.", CounterStyle::Roman, "", "."},
        {"i.", CounterStyle::roman, "", "."},
        {"Uppg. a)", CounterStyle::alph, "Uppg. ", ")"},
        {"{Step }1:", CounterStyle::arabic, "Step ", ":"},      // braced text is literal
        {"label=\\alph*)", CounterStyle::alph, "", ")"},
        {"label=(\\Roman*), start=2", CounterStyle::Roman, "(", ")"},
        {"XXX", CounterStyle::alph, "", ")"},                   // no number: the default stays
        {"leftmargin=*", CounterStyle::alph, "", ")"},
        {"\\bfseries 1.", CounterStyle::alph, "", ")"},
    };
    for (const OptionCase& c : cases) {
        const ListLevelStyle style = enumerate_style_from_option(c.option, fallback);
        EXPECT_EQ(c.counter, style.counter) << c.option;
        EXPECT_EQ(c.before, style.before) << c.option;
        EXPECT_EQ(c.after, style.after) << c.option;
    }
    reset_list_plan();
    list_begin(ListKind::enumerate, "(i)");
    list_item(false);
    const ListItem second = list_item(false);
    EXPECT_EQ("(ii)", second.label_rtf);
    EXPECT_EQ("ii", second.ref);
    list_end();
}

}  // namespace

namespace {

TEST(ListPlan, CounterSetBeforeTheFirstItemStartsTheList) {
    reset_list_plan();
    list_begin(ListKind::enumerate);
    list_set_count(0, 4);
    EXPECT_EQ("5.", list_item(false).label_rtf);
    list_set_count(0, 9);                       // later: the count goes on, the start stays
    EXPECT_EQ("10.", list_item(false).label_rtf);
    list_set_count(1, 3);                       // no enumerate at that depth: nothing
    list_end();
    ASSERT_EQ(1u, list_specs.size());
    EXPECT_EQ(5, list_style(0, 0).start);
}

TEST(ListPlan, LabelsFromALabelenumBody) {
    const ListLevelStyle fallback = list_level_style(ListKind::enumerate, 0);
    const ListLevelStyle paren = enumerate_style_from_label("(\\arabic{enumi})", fallback);
    EXPECT_EQ(CounterStyle::arabic, paren.counter);
    EXPECT_EQ("(", paren.before);
    EXPECT_EQ(")", paren.after);
    const ListLevelStyle roman = enumerate_style_from_label("\\roman{enumii}.", fallback);
    EXPECT_EQ(CounterStyle::roman, roman.counter);
    EXPECT_EQ(".", roman.after);
    const ListLevelStyle none = enumerate_style_from_label("\\textbullet", fallback);
    EXPECT_EQ(fallback, none);
}

}  // namespace
