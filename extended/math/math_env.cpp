// Environments inside a formula (cases, the matrices, array, aligned ...)
// as readable text: rows and cells parted by the context's breaks.

#include "extended/math/math_layout.h"

namespace {

struct EnvShape {
    std::string_view name;
    MathDelim open, close;
    bool cells;         // "&" separates cells (else it is an alignment point)
    int skip_args;      // arguments after the name that are not written
};

const EnvShape env_shapes[] = {
    {"cases", {'{', "{"}, {}, true, 0},     {"dcases", {'{', "{"}, {}, true, 0},
    {"rcases", {}, {'}', "}"}, true, 0},    {"matrix", {}, {}, true, 0},
    {"smallmatrix", {}, {}, true, 0},       {"pmatrix", {'(', "("}, {')', ")"}, true, 0},
    {"bmatrix", {'[', "["}, {']', "]"}, true, 0},
    {"Bmatrix", {'{', "{"}, {'}', "}"}, true, 0},
    {"vmatrix", {'|', "|"}, {'|', "|"}, true, 0},
    {"Vmatrix", {0x2016, "||"}, {0x2016, "||"}, true, 0},
    {"array", {}, {}, true, 1},             {"subarray", {}, {}, true, 1},
    {"alignedat", {}, {}, false, 1},        {"alignat", {}, {}, false, 1},
};

}  // namespace

Cls write_env(MathCtx& c, MathOut& o, std::string_view name, Cls prev) {
    if (!name.empty() && name.back() == '*') name.remove_suffix(1);
    EnvShape shape{name, {}, {}, false, 0};
    for (const EnvShape& s : env_shapes)
        if (s.name == name) shape = s;
    bool found = false;
    optional_argument(c.sc, found);  // [t] of aligned, array
    for (int i = 0; i < shape.skip_args; ++i) raw_argument(c.sc);
    begin_atom(c, o, Cls::Ord, prev);
    ++o.level;
    put_delim(c, o, shape.open);
    for (;;) {
        const Ended e = write_list(c, o, kStopEnv | kStopCell);
        if (e == Ended::Amp) {
            if (shape.cells) put_rtf(o, c.cell_break);
            else c.after_point = true;
        } else if (e == Ended::Break) {
            const std::size_t at = c.sc.pos;
            const MathToken t = next_token(c.sc);
            c.sc.pos = at;
            if (t.kind != TokKind::End && !(t.kind == TokKind::Word && t.name == "end"))
                put_rtf(o, c.row_break);
            c.after_point = false;
        } else {
            c.after_point = false;
            if (e == Ended::EndEnv) raw_argument(c.sc);
            else if (e != Ended::End) c.sc.pos = c.stop_at;
            break;
        }
    }
    put_delim(c, o, shape.close);
    --o.level;
    return Cls::Close;
}


void put_delim(MathCtx& c, MathOut& o, const MathDelim& d) {
    if (d.cp != 0) put_sign(c, o, d.cp, c.alphabet == kAlphaBoldSymbol ? kRunBold : 0, d.plain);
}
