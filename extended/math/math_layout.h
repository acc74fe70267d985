// The formula writer's walk over the source: lists of items, each item an
// atom with its scripts, written into a MathOut. Shared by the item rules,
// the command rules and the entry points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "extended/math/math_out.h"
#include "extended/math/math_hooks.h"
#include "extended/math/math_scan.h"
#include "extended/math/math_symbols.h"

// Nesting beyond this depth is written flat: signs and letters only.
constexpr int kMathMaxDepth = 64;

// What ends a list; the tokens of a stop set.
enum class Ended : unsigned char { End, Close, Right, EndEnv, Amp, Break };
constexpr unsigned kStopGroup = 1;  // "}"
constexpr unsigned kStopRight = 2;  // \right
constexpr unsigned kStopEnv = 4;    // \end
constexpr unsigned kStopCell = 8;   // "&" and "\\"

// The class of an item, for the spacing around it and for what follows.
enum class Cls : unsigned char { Skip, Ord, Op, Bin, Rel, Open, Close, Punct, Frac };

// The class a sign of the table takes: a binary operator Bin, a relation
// Rel, and so on; Ord for the upright signs and the letters.
constexpr Cls class_of(MathKind kind) {
    switch (kind) {
    case MathKind::Bin: return Cls::Bin;
    case MathKind::Rel: return Cls::Rel;
    case MathKind::Open: return Cls::Open;
    case MathKind::Close: return Cls::Close;
    case MathKind::Punct: return Cls::Punct;
    case MathKind::BigOp: return Cls::Op;
    default: return Cls::Ord;
    }
}

// What a display row says about its number.
struct MathRow {
    bool notag = false;              // \notag or \nonumber
    bool tagged = false;             // \tag{..} given
    bool tag_star = false;           // \tag*: no parentheses
    std::string tag;                 // RTF of the tag text
    std::string_view tag_source;     // the tag as written, the number its labels get
    std::vector<std::string_view> labels;  // keys of its \label
};

struct MathCtx {
    MathScan sc;
    const MathHooks& hooks;
    MathRow* row = nullptr;          // the display row being written; null inline
    std::string_view row_break;      // RTF between the rows of an inner environment
    std::string_view cell_break;     // RTF between the cells of a matrix or cases
    unsigned stops = 0;              // terminators of the enclosing lists
    int depth = 0;                   // nesting of lists and arguments
    char32_t alphabet = kAlphaNormal;
    char style = 0;                  // 'd' after \displaystyle, 't' after \textstyle (to the group's end)
    char32_t accents[4] = {};        // combining marks after every character
    int accent_count = 0;
    bool negate = false;             // \not: the next sign is crossed out
    bool compact = false;
    bool after_point = false;        // just after an alignment point inside a formula            // scripts and fraction parts: no spaces around signs
    Cls last = Cls::Skip;            // class of the last item of the last list
    std::size_t stop_at = 0;         // where the token that ended the last list began
    // Where the last \over, \atop or \choose of sc.src starts (npos: none),
    // so that a group after it is not read ahead for one; kNotLookedFor
    // until a group asks.
    std::size_t fraction_word_last = kNotLookedFor;
    static constexpr std::size_t kNotLookedFor = std::string_view::npos - 1;
    ShownFont font{};                // the font of the fragment being written (a script's inside one)
};

// Writes items until a token of stops (together with the enclosing stops)
// or the end; the ending token is taken (c.stop_at tells where it began).
Ended write_list(MathCtx& c, MathOut& o, unsigned stops);
// Writes one argument: a {group}, or a single item; returns its class.
Cls write_argument(MathCtx& c, MathOut& o);
// Writes a piece of source (an argument read raw) as a list of its own.
void write_source(MathCtx& c, MathOut& o, std::string_view src);
// Writes one item for token t after an item of class prev.
Cls write_item(MathCtx& c, MathOut& o, const MathToken& t, Cls prev);
// A command's item (t is a Word or Symbol).
Cls write_command(MathCtx& c, MathOut& o, const MathToken& t, Cls prev);
// A group of source written as {a \over b} (also \choose, \atop) when it is
// one; Cls::Skip and nothing written when it is not.
Cls write_generalized_fraction(MathCtx& c, MathOut& o, std::string_view group, Cls prev);
// Spacing and measures before an item of class cls; returns the class it
// takes (a sign with nothing before it is unary).
Cls begin_atom(MathCtx& c, MathOut& o, Cls cls, Cls prev, bool digit = false);
// Spacing after an item of class cls.
void end_atom(MathCtx& c, MathOut& o, Cls cls);
// Writes a sign in the current alphabet with \not and accents applied.
void put_sign(MathCtx& c, MathOut& o, char32_t cp, unsigned fmt, std::string_view plain);
// Writes a superscript (sup) or subscript of source src; in m it becomes
// the last item's script.
void write_script_source(MathCtx& c, MathOut& o, bool sup, std::string_view src);
// Writes the script's text as write_script_source does and returns its
// elements apart, for the caller's own element (a root's degree, a limit).
std::string script_source_m(MathCtx& c, MathOut& o, bool sup, std::string_view src);
// Where a new item begins in m: a large operator waiting there gets this
// item as the start of its operand, or, when ends_operand (a relation, a
// binary sign, punctuation), the operands begun in this list end. Returns
// m's size, the item's start.
std::size_t m_item_start(MathCtx& c, MathOut& o, bool ends_operand);
// When the last item of m is a binary sign (nothing after it: Ca^{2+}), its
// run becomes normal text.
void m_sign_at_end(MathOut& o);
// The last item of m begins at at: later scripts are its own.
void m_item_is(MathOut& o, std::size_t at, bool limits = false);
// A delimiter: its sign (0: none, as after "\right.") and its fallback.
struct MathDelim {
    char32_t cp = 0;
    std::string_view plain = "?";
};
// Writes a delimiter in the current alphabet.
void put_delim(MathCtx& c, MathOut& o, const MathDelim& d);
// Writes a delimiter to the text alone: the equation has it as its
// element's property.
void put_delim_text(MathCtx& c, MathOut& o, const MathDelim& d);
// \begin{name} inside a formula: its rows and cells as readable text.
Cls write_env(MathCtx& c, MathOut& o, std::string_view name, Cls prev);
// Text-mode source as RTF: through the text hook when it gives balanced ASCII
// RTF, else plain.
void put_text_mode(MathCtx& c, MathOut& o, std::string_view src, unsigned fmt);
