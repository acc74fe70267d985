// One RTF fragment of a formula being written: characters in runs of one
// format, each run its own group, and the measures a fraction or root needs
// to decide on parentheses; beside it the same fragment as Office Math
// (OMML, rtf/omml.h), which the walk builds as it writes the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/text_width.h"

constexpr unsigned kRunItalic = 1;
constexpr unsigned kRunBold = 2;
constexpr unsigned kRunSignFont = 4;   // in the sign font (math_sign_font_S)

// The last item written to m: where it begins, and the scripts it has (kept
// to add its other script: x_i^2 is one element with both).
struct OmmlItem {
    std::size_t atom = std::string::npos;
    bool limits = false;          // its scripts are limits below and above it
    std::size_t scripted = std::string::npos;  // atom of the item the scripts below belong to
    std::string base, sub, sup;
    bool has_sub = false, has_sup = false;
};

// A large operator written to s, waiting in m for its limits and for the
// item that begins its operand.
struct WaitingNary {
    char32_t op = 0;              // its sign; 0: none waits
    int depth = 0;                // the list depth it stands at
    bool under_over = false;      // limits under and over it, else beside it
    std::string sub, sup;
    bool has_sub = false, has_sup = false;
};

struct MathOut {
    std::string s;            // the RTF written so far
    unsigned run = 0;         // format of the open run group; 0 when none is open
    // What s shows, and the font it shows in outside the runs (the place's,
    // not bold; in a script at two thirds of it).
    bool measure = false;     // w is kept
    TextWidth w;
    ShownFont font;
    TextWidth w_before_space; // w before the space that ends s at spaced_end
    bool marked = false;      // s holds more than blanks
    // Measures of the outermost level of the fragment.
    int level = 0;            // depth of groups, roots, delimiters inside the fragment
    int parens = 0;           // open "(" or "[" at the outermost level
    int atoms = 0;            // items side by side at the outermost level
    bool op = false;          // an operator, relation, function or fraction there
    bool scripted = false;    // an item there carries a script
    bool digits = false;      // the last item there is a run of digits
    // Spacing.
    bool pending_space = false;           // a function name waits for its argument
    std::size_t spaced_end = std::string::npos;  // end of s just after the space written
                                                 // after a sign (one that may be taken back)
    std::size_t frac_begin = std::string::npos;  // the last fraction written, when it
    std::size_t frac_end = std::string::npos;    // is still the end of s

    // The fragment as OMML: elements in m, written as the text is.
    std::string m;
    unsigned char m_run = 0;      // kind of the open run + 1 (OmmlRun); 0 when none is open
    int mute = 0;                 // > 0: characters go to s only (a sign m writes as structure)
    int m_word = 0;               // > 0: letters of one word (an operator's name), one run
    std::size_t m_number_end = std::string::npos;  // end of m just after a digit (a number's run goes on)
    std::size_t m_sign_at = std::string::npos;     // start of the last item when it is a binary sign
    std::size_t m_run_at = std::string::npos;      // where the open (or last) run of m starts
    std::size_t m_sign_end = std::string::npos;    // the end of m once the sign's one math run is closed
    bool m_as_text = false;       // the item being written goes in a normal-text run
    OmmlItem item;                // the last item written to m
    WaitingNary nary;             // a large operator waiting for its operand
    // The operators whose operand is being written: the list depth each
    // stands at, and the brackets opened in its operand and not yet closed
    // (a comma inside f(x, y) does not end it).
    struct OpenNary {
        int depth = 0;
        int brackets = 0;
        std::size_t operand_at = 0;   // where its operand begins in m
    };
    std::vector<OpenNary> nary_open;
    // The \left groups being written: the list depth of each one's inside
    // and where its \middle signs part it in m (their sign, the first one's).
    struct OpenLeft {
        int depth = 0;
        std::vector<std::size_t> parts;
        char32_t separator = 0;
    };
    std::vector<OpenLeft> lefts;
    bool m_lost = false;          // past the OMML's bound: the formula is written as text alone
};

// Bytes of OMML a formula may take; beyond them it is text alone.
constexpr std::size_t kOmmlMax = 1 << 18;

// kRunSignFont when cp is written in the sign font, else 0.
unsigned sign_font_for(char32_t cp);
// Closes the open run group (of s and of m), if any.
void close_run(MathOut& o);
// Appends one character to m in run format fmt (kRunItalic ...): an upright
// ASCII letter goes in a normal-text run, a bold letter or digit as its
// bold mathematical form, the rest in a math run.
void put_m_char(MathOut& o, char32_t cp, unsigned fmt);
// Closes m's open run, if any.
void close_m_run(MathOut& o);
// Where the next element of m begins: its open run closed first (a
// structure never starts inside a run, not even inside a name's letters).
std::size_t m_here(MathOut& o);
// Appends ASCII text to m as a normal-text run (function names, "mod").
void put_m_text(MathOut& o, std::string_view text);
// Closes m's run and every large operator's operand begun at list depth
// depth or deeper; one still waiting for its operand is written as a sign
// with its limits. With brackets_too false an operand whose brackets are
// still open stays open (and the ones begun before it).
void close_m_operands(MathOut& o, int depth, bool brackets_too = true);
// The elements m holds from at on, taken out of it (m's run closed first).
std::string take_m(MathOut& o, std::size_t at);
// Takes back the space written after a sign when it still ends s.
bool take_back_space(MathOut& o);
// Appends RTF control text outside any run; it shows nothing.
void put_rtf(MathOut& o, std::string_view rtf);
// Appends printable ASCII outside any run (punctuation, "(mod "); not to m.
void put_plain(MathOut& o, std::string_view ascii);
// Appends a no-break space outside any run; not to m.
void put_nbsp(MathOut& o);
// Appends the space after a sign (which take_back_space may take back), in
// the open run if there is one.
void put_sign_space(MathOut& o);
// Opens and closes a script's group ("{\super ", "{\sub "): what is
// written inside shows at two thirds of the size.
void open_script(MathOut& o, bool sup);
void close_script(MathOut& o, const ShownFont& before);
// Appends a fragment written apart (a fraction's part), measured as it was.
void put_fragment(MathOut& o, const MathOut& part);
// The font a run of format fmt (kRunItalic ...) shows in.
ShownFont run_font(const MathOut& o, unsigned fmt);
// Measures character cp as append_math_char writes it, in font.
void measure_math_char(TextWidth& w, char32_t cp, const ShownFont& font);
// Appends one character in run format fmt; plain is what readers without
// Unicode show ("" for nothing, "?" when empty and not a combining mark).
// to_m: the character goes to m too (else the caller writes m's own).
void put_char(MathOut& o, char32_t cp, unsigned fmt, std::string_view plain, bool to_m = true);
// Appends ASCII or UTF-8 text with RTF's special characters escaped, upright
// (to m as a normal-text run).
void put_text(MathOut& o, std::string_view text);
// Appends character cp as RTF to out: "\'hh", "\uN" with its fallback, or
// the character itself (escaped when RTF gives it a meaning).
void append_math_char(std::string& out, char32_t cp, std::string_view plain);
