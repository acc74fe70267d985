/*
 * Answers three kinds of question for formula output: which row a command name or a sign has, what
 * the negated form of a relation is, and which Unicode character a letter has in a given alphabet.
 * The rows stay in symbol_rows in reading order; two arrays of pointers to them, one ordered by
 * name and one by code point, are built on first use and searched by halving. What cp means
 * depends on kind: a sign, a combining mark for accents, an alphabet number for fonts, or 0 where
 * the kind says enough, so callers have to look at kind first.
 */
#include "extended/math/math_symbols.h"

#include <algorithm>
#include <array>

namespace {

using K = MathKind;

// Every command of the formula writer, in any order (sorted once on first use).
const MathSymbol symbol_rows[] = {
    // Greek letters: lower case as variables, capitals upright, var capitals slanted.
    {"alpha", K::Letter, 0x3B1, "alpha"}, {"beta", K::Letter, 0x3B2, "beta"},
    {"gamma", K::Letter, 0x3B3, "gamma"}, {"delta", K::Letter, 0x3B4, "delta"},
    {"epsilon", K::Letter, 0x3F5, "epsilon"}, {"varepsilon", K::Letter, 0x3B5, "epsilon"},
    {"zeta", K::Letter, 0x3B6, "zeta"}, {"eta", K::Letter, 0x3B7, "eta"},
    {"theta", K::Letter, 0x3B8, "theta"}, {"vartheta", K::Letter, 0x3D1, "theta"},
    {"iota", K::Letter, 0x3B9, "iota"}, {"kappa", K::Letter, 0x3BA, "kappa"},
    {"varkappa", K::Letter, 0x3F0, "kappa"}, {"lambda", K::Letter, 0x3BB, "lambda"},
    {"mu", K::Letter, 0x3BC, "mu"}, {"nu", K::Letter, 0x3BD, "nu"},
    {"xi", K::Letter, 0x3BE, "xi"}, {"omicron", K::Letter, 0x3BF, "o"},
    {"pi", K::Letter, 0x3C0, "pi"}, {"varpi", K::Letter, 0x3D6, "pi"},
    {"rho", K::Letter, 0x3C1, "rho"}, {"varrho", K::Letter, 0x3F1, "rho"},
    {"sigma", K::Letter, 0x3C3, "sigma"}, {"varsigma", K::Letter, 0x3C2, "sigma"},
    {"tau", K::Letter, 0x3C4, "tau"}, {"upsilon", K::Letter, 0x3C5, "upsilon"},
    {"phi", K::Letter, 0x3D5, "phi"}, {"varphi", K::Letter, 0x3C6, "phi"},
    {"chi", K::Letter, 0x3C7, "chi"}, {"psi", K::Letter, 0x3C8, "psi"},
    {"omega", K::Letter, 0x3C9, "omega"}, {"digamma", K::Letter, 0x3DD, "F"},
    {"Alpha", K::Ord, 0x391, "A"}, {"Beta", K::Ord, 0x392, "B"},
    {"Gamma", K::Ord, 0x393, "Gamma"}, {"Delta", K::Ord, 0x394, "Delta"},
    {"Epsilon", K::Ord, 0x395, "E"}, {"Zeta", K::Ord, 0x396, "Z"},
    {"Eta", K::Ord, 0x397, "H"}, {"Theta", K::Ord, 0x398, "Theta"},
    {"Iota", K::Ord, 0x399, "I"}, {"Kappa", K::Ord, 0x39A, "K"},
    {"Lambda", K::Ord, 0x39B, "Lambda"}, {"Mu", K::Ord, 0x39C, "M"},
    {"Nu", K::Ord, 0x39D, "N"}, {"Xi", K::Ord, 0x39E, "Xi"},
    {"Omicron", K::Ord, 0x39F, "O"}, {"Pi", K::Ord, 0x3A0, "Pi"},
    {"Rho", K::Ord, 0x3A1, "P"}, {"Sigma", K::Ord, 0x3A3, "Sigma"},
    {"Tau", K::Ord, 0x3A4, "T"}, {"Upsilon", K::Ord, 0x3A5, "Upsilon"},
    {"Phi", K::Ord, 0x3A6, "Phi"}, {"Chi", K::Ord, 0x3A7, "X"},
    {"Psi", K::Ord, 0x3A8, "Psi"}, {"Omega", K::Ord, 0x3A9, "Omega"},
    {"varGamma", K::Letter, 0x393, "Gamma"}, {"varDelta", K::Letter, 0x394, "Delta"},
    {"varTheta", K::Letter, 0x398, "Theta"}, {"varLambda", K::Letter, 0x39B, "Lambda"},
    {"varXi", K::Letter, 0x39E, "Xi"}, {"varPi", K::Letter, 0x3A0, "Pi"},
    {"varSigma", K::Letter, 0x3A3, "Sigma"}, {"varUpsilon", K::Letter, 0x3A5, "Upsilon"},
    {"varPhi", K::Letter, 0x3A6, "Phi"}, {"varPsi", K::Letter, 0x3A8, "Psi"},
    {"varOmega", K::Letter, 0x3A9, "Omega"},
    {"imath", K::Letter, 0x131, "i"}, {"jmath", K::Letter, 0x237, "j"},
    {"ell", K::Letter, 0x2113, "l"},

    // Signs written upright.
    {"infty", K::Ord, 0x221E, "oo"}, {"partial", K::Ord, 0x2202, "d"},
    {"nabla", K::Ord, 0x2207, "nabla"}, {"forall", K::Ord, 0x2200, "A"},
    {"exists", K::Ord, 0x2203, "E"}, {"nexists", K::Ord, 0x2204, "!E"},
    {"emptyset", K::Ord, 0x2205, "O"}, {"varnothing", K::Ord, 0x2205, "O"},
    {"neg", K::Ord, 0xAC, "~"}, {"lnot", K::Ord, 0xAC, "~"},
    {"angle", K::Ord, 0x2220, "<"}, {"measuredangle", K::Ord, 0x2221, "<"},
    {"top", K::Ord, 0x22A4, "T"}, {"bot", K::Ord, 0x22A5, "_|_"},
    {"hbar", K::Ord, 0x210F, "h"}, {"hslash", K::Ord, 0x210F, "h"},
    {"wp", K::Ord, 0x2118, "P"}, {"Re", K::Ord, 0x211C, "Re"}, {"Im", K::Ord, 0x2111, "Im"},
    {"aleph", K::Ord, 0x2135, "aleph"}, {"beth", K::Ord, 0x2136, "beth"},
    {"prime", K::Ord, 0x2032, "'"}, {"backslash", K::Ord, '\\', "\\"},
    {"surd", K::Ord, 0x221A, "sqrt"}, {"triangle", K::Ord, 0x25B3, "triangle"},
    {"Box", K::Ord, 0x25A1, "[]"}, {"square", K::Ord, 0x25A1, "[]"},
    {"blacksquare", K::Ord, 0x25A0, "[]"}, {"Diamond", K::Ord, 0x25C7, "<>"},
    {"clubsuit", K::Ord, 0x2663, "clubs"}, {"diamondsuit", K::Ord, 0x2662, "diamonds"},
    {"heartsuit", K::Ord, 0x2661, "hearts"}, {"spadesuit", K::Ord, 0x2660, "spades"},
    {"flat", K::Ord, 0x266D, "b"}, {"natural", K::Ord, 0x266E, "natural"},
    {"sharp", K::Ord, 0x266F, "#"}, {"checkmark", K::Ord, 0x2713, "v"},
    {"complement", K::Ord, 0x2201, "C"}, {"mho", K::Ord, 0x2127, "mho"},
    {"degree", K::Ord, 0xB0, "deg"}, {"dag", K::Ord, 0x2020, "+"}, {"ddag", K::Ord, 0x2021, "++"},
    {"S", K::Ord, 0xA7, "S"}, {"P", K::Ord, 0xB6, "P"}, {"copyright", K::Ord, 0xA9, "(C)"},
    {"pounds", K::Ord, 0xA3, "L"}, {"circledR", K::Ord, 0xAE, "(R)"},
    {"ldots", K::Ord, 0x2026, "..."}, {"dots", K::Ord, 0x2026, "..."},
    {"dotsc", K::Ord, 0x2026, "..."}, {"dotso", K::Ord, 0x2026, "..."},
    {"cdots", K::Ord, 0x22EF, "..."}, {"dotsb", K::Ord, 0x22EF, "..."},
    {"dotsm", K::Ord, 0x22EF, "..."}, {"dotsi", K::Ord, 0x22EF, "..."},
    {"vdots", K::Ord, 0x22EE, ":"}, {"ddots", K::Ord, 0x22F1, "..."},
    {"%", K::Ord, '%', "%"}, {"#", K::Ord, '#', "#"}, {"&", K::Ord, '&', "&"},
    {"$", K::Ord, '$', "$"}, {"_", K::Ord, '_', "_"},
    {"|", K::Ord, 0x2016, "||"}, {"Vert", K::Ord, 0x2016, "||"},
    {"vert", K::Ord, '|', "|"}, {"mid", K::Rel, 0x2223, "|"},

    // Delimiters.
    {"{", K::Open, '{', "{"}, {"}", K::Close, '}', "}"},
    {"lbrace", K::Open, '{', "{"}, {"rbrace", K::Close, '}', "}"},
    {"lbrack", K::Open, '[', "["}, {"rbrack", K::Close, ']', "]"},
    {"langle", K::Open, 0x27E8, "<"}, {"rangle", K::Close, 0x27E9, ">"},
    {"lfloor", K::Open, 0x230A, "|_"}, {"rfloor", K::Close, 0x230B, "_|"},
    {"lceil", K::Open, 0x2308, "|"}, {"rceil", K::Close, 0x2309, "|"},
    {"lvert", K::Open, '|', "|"}, {"rvert", K::Close, '|', "|"},
    {"lVert", K::Open, 0x2016, "||"}, {"rVert", K::Close, 0x2016, "||"},
    {"ulcorner", K::Open, 0x231C, "|"}, {"urcorner", K::Close, 0x231D, "|"},

    // Binary operators.
    {"pm", K::Bin, 0xB1, "+-"}, {"mp", K::Bin, 0x2213, "-+"},
    {"times", K::Bin, 0xD7, "x"}, {"div", K::Bin, 0xF7, "/"},
    {"cdot", K::Bin, 0xB7, "."}, {"ast", K::Bin, 0x2217, "*"},
    {"star", K::Bin, 0x22C6, "*"}, {"circ", K::Bin, 0x2218, "o"},
    {"bullet", K::Bin, 0x2219, "."}, {"cap", K::Bin, 0x2229, "n"},
    {"cup", K::Bin, 0x222A, "u"}, {"uplus", K::Bin, 0x228E, "u+"},
    {"sqcap", K::Bin, 0x2293, "n"}, {"sqcup", K::Bin, 0x2294, "u"},
    {"vee", K::Bin, 0x2228, "v"}, {"lor", K::Bin, 0x2228, "v"},
    {"wedge", K::Bin, 0x2227, "^"}, {"land", K::Bin, 0x2227, "^"},
    {"setminus", K::Bin, 0x2216, "-"}, {"smallsetminus", K::Bin, 0x2216, "-"},
    {"wr", K::Bin, 0x2240, "wr"}, {"diamond", K::Bin, 0x22C4, "<>"},
    {"bigtriangleup", K::Bin, 0x25B3, "triangle"}, {"bigtriangledown", K::Bin, 0x25BD, "nabla"},
    {"triangleleft", K::Bin, 0x25C1, "<"}, {"triangleright", K::Bin, 0x25B7, ">"},
    {"oplus", K::Bin, 0x2295, "(+)"}, {"ominus", K::Bin, 0x2296, "(-)"},
    {"otimes", K::Bin, 0x2297, "(x)"}, {"oslash", K::Bin, 0x2298, "(/)"},
    {"odot", K::Bin, 0x2299, "(.)"}, {"bigcirc", K::Bin, 0x25EF, "O"},
    {"dagger", K::Bin, 0x2020, "+"}, {"ddagger", K::Bin, 0x2021, "++"},
    {"amalg", K::Bin, 0x2A3F, "II"}, {"ltimes", K::Bin, 0x22C9, "x"},
    {"rtimes", K::Bin, 0x22CA, "x"}, {"cdotp", K::Punct, 0xB7, "."},
    {"ldotp", K::Punct, '.', "."}, {"colon", K::Punct, ':', ":"},

    // Relations.
    {"le", K::Rel, 0x2264, "<="}, {"leq", K::Rel, 0x2264, "<="},
    {"ge", K::Rel, 0x2265, ">="}, {"geq", K::Rel, 0x2265, ">="},
    {"leqslant", K::Rel, 0x2A7D, "<="}, {"geqslant", K::Rel, 0x2A7E, ">="},
    {"ne", K::Rel, 0x2260, "/="}, {"neq", K::Rel, 0x2260, "/="},
    {"equiv", K::Rel, 0x2261, "=="}, {"approx", K::Rel, 0x2248, "~="},
    {"sim", K::Rel, 0x223C, "~"}, {"simeq", K::Rel, 0x2243, "~="},
    {"cong", K::Rel, 0x2245, "~="}, {"propto", K::Rel, 0x221D, "~"},
    {"ll", K::Rel, 0x226A, "<<"}, {"gg", K::Rel, 0x226B, ">>"},
    {"prec", K::Rel, 0x227A, "<"}, {"succ", K::Rel, 0x227B, ">"},
    {"preceq", K::Rel, 0x2AAF, "<="}, {"succeq", K::Rel, 0x2AB0, ">="},
    {"subset", K::Rel, 0x2282, "(="}, {"supset", K::Rel, 0x2283, "=)"},
    {"subseteq", K::Rel, 0x2286, "(="}, {"supseteq", K::Rel, 0x2287, "=)"},
    {"subsetneq", K::Rel, 0x228A, "(="}, {"supsetneq", K::Rel, 0x228B, "=)"},
    {"nsubseteq", K::Rel, 0x2288, "!(="}, {"nsupseteq", K::Rel, 0x2289, "!=)"},
    {"sqsubseteq", K::Rel, 0x2291, "[="}, {"sqsupseteq", K::Rel, 0x2292, "=]"},
    {"in", K::Rel, 0x2208, "in"}, {"ni", K::Rel, 0x220B, "ni"},
    {"owns", K::Rel, 0x220B, "ni"}, {"notin", K::Rel, 0x2209, "!in"},
    {"nmid", K::Rel, 0x2224, "!|"}, {"parallel", K::Rel, 0x2225, "||"},
    {"nparallel", K::Rel, 0x2226, "!||"}, {"perp", K::Rel, 0x22A5, "_|_"},
    {"vdash", K::Rel, 0x22A2, "|-"}, {"dashv", K::Rel, 0x22A3, "-|"},
    {"models", K::Rel, 0x22A8, "|="}, {"vDash", K::Rel, 0x22A8, "|="},
    {"asymp", K::Rel, 0x224D, "~"}, {"doteq", K::Rel, 0x2250, "="},
    {"bowtie", K::Rel, 0x22C8, "|><|"}, {"smile", K::Rel, 0x2323, "~"},
    {"frown", K::Rel, 0x2322, "~"}, {"coloneqq", K::Rel, 0x2254, ":="},
    {"triangleq", K::Rel, 0x225C, "="}, {"lesssim", K::Rel, 0x2272, "<~"},
    {"gtrsim", K::Rel, 0x2273, ">~"}, {"nless", K::Rel, 0x226E, "!<"},
    {"ngtr", K::Rel, 0x226F, "!>"}, {"nleq", K::Rel, 0x2270, "!<="},
    {"ngeq", K::Rel, 0x2271, "!>="}, {"approxeq", K::Rel, 0x224A, "~="},
    {"therefore", K::Rel, 0x2234, ".:."}, {"because", K::Rel, 0x2235, ":.:"},

    // Arrows.
    {"to", K::Rel, 0x2192, "->"}, {"rightarrow", K::Rel, 0x2192, "->"},
    {"gets", K::Rel, 0x2190, "<-"}, {"leftarrow", K::Rel, 0x2190, "<-"},
    {"leftrightarrow", K::Rel, 0x2194, "<->"}, {"Rightarrow", K::Rel, 0x21D2, "=>"},
    {"Leftarrow", K::Rel, 0x21D0, "<="}, {"Leftrightarrow", K::Rel, 0x21D4, "<=>"},
    {"implies", K::Rel, 0x21D2, "=>"}, {"impliedby", K::Rel, 0x21D0, "<="},
    {"iff", K::Rel, 0x21D4, "<=>"}, {"mapsto", K::Rel, 0x21A6, "|->"},
    {"longrightarrow", K::Rel, 0x27F6, "-->"}, {"longleftarrow", K::Rel, 0x27F5, "<--"},
    {"longleftrightarrow", K::Rel, 0x27F7, "<-->"}, {"Longrightarrow", K::Rel, 0x27F9, "==>"},
    {"Longleftarrow", K::Rel, 0x27F8, "<=="}, {"Longleftrightarrow", K::Rel, 0x27FA, "<==>"},
    {"longmapsto", K::Rel, 0x27FC, "|-->"}, {"uparrow", K::Rel, 0x2191, "^"},
    {"downarrow", K::Rel, 0x2193, "v"}, {"updownarrow", K::Rel, 0x2195, "^v"},
    {"Uparrow", K::Rel, 0x21D1, "^"}, {"Downarrow", K::Rel, 0x21D3, "v"},
    {"Updownarrow", K::Rel, 0x21D5, "^v"}, {"nearrow", K::Rel, 0x2197, "/"},
    {"searrow", K::Rel, 0x2198, "v>"}, {"swarrow", K::Rel, 0x2199, "/"},
    {"nwarrow", K::Rel, 0x2196, "<^"}, {"hookrightarrow", K::Rel, 0x21AA, "->"},
    {"hookleftarrow", K::Rel, 0x21A9, "<-"}, {"rightharpoonup", K::Rel, 0x21C0, "->"},
    {"leftharpoonup", K::Rel, 0x21BC, "<-"}, {"rightleftharpoons", K::Rel, 0x21CC, "<=>"},
    {"leadsto", K::Rel, 0x21DD, "~>"}, {"rightsquigarrow", K::Rel, 0x21DD, "~>"},
    {"xrightarrow", K::XArrow, 0x2192, "->"}, {"xleftarrow", K::XArrow, 0x2190, "<-"},
    {"xRightarrow", K::XArrow, 0x21D2, "=>"}, {"xLeftarrow", K::XArrow, 0x21D0, "<="},
    {"xleftrightarrow", K::XArrow, 0x2194, "<->"}, {"xmapsto", K::XArrow, 0x21A6, "|->"},

    // Large operators.
    {"sum", K::BigOp, 0x2211, "Sum"}, {"prod", K::BigOp, 0x220F, "Prod"},
    {"coprod", K::BigOp, 0x2210, "Coprod"}, {"int", K::BigOp, 0x222B, "Int"},
    {"iint", K::BigOp, 0x222C, "Int"}, {"iiint", K::BigOp, 0x222D, "Int"},
    {"oint", K::BigOp, 0x222E, "Int"}, {"oiint", K::BigOp, 0x222F, "Int"},
    {"bigcup", K::BigOp, 0x22C3, "U"}, {"bigcap", K::BigOp, 0x22C2, "n"},
    {"bigvee", K::BigOp, 0x22C1, "v"}, {"bigwedge", K::BigOp, 0x22C0, "^"},
    {"bigoplus", K::BigOp, 0x2A01, "(+)"}, {"bigotimes", K::BigOp, 0x2A02, "(x)"},
    {"bigodot", K::BigOp, 0x2A00, "(.)"}, {"biguplus", K::BigOp, 0x2A04, "U+"},
    {"bigsqcup", K::BigOp, 0x2A06, "U"},

    // Function names.
    {"sin", K::Func, 0, "sin"}, {"cos", K::Func, 0, "cos"}, {"tan", K::Func, 0, "tan"},
    {"cot", K::Func, 0, "cot"}, {"sec", K::Func, 0, "sec"}, {"csc", K::Func, 0, "csc"},
    {"arcsin", K::Func, 0, "arcsin"}, {"arccos", K::Func, 0, "arccos"},
    {"arctan", K::Func, 0, "arctan"}, {"sinh", K::Func, 0, "sinh"},
    {"cosh", K::Func, 0, "cosh"}, {"tanh", K::Func, 0, "tanh"}, {"coth", K::Func, 0, "coth"},
    {"log", K::Func, 0, "log"}, {"ln", K::Func, 0, "ln"}, {"lg", K::Func, 0, "lg"},
    {"exp", K::Func, 0, "exp"}, {"ker", K::Func, 0, "ker"}, {"dim", K::Func, 0, "dim"},
    {"hom", K::Func, 0, "hom"}, {"arg", K::Func, 0, "arg"}, {"deg", K::Func, 0, "deg"},
    {"lim", K::Func, 0, "lim"}, {"liminf", K::Func, 0, "lim inf"},
    {"limsup", K::Func, 0, "lim sup"}, {"max", K::Func, 0, "max"}, {"min", K::Func, 0, "min"},
    {"sup", K::Func, 0, "sup"}, {"inf", K::Func, 0, "inf"}, {"det", K::Func, 0, "det"},
    {"gcd", K::Func, 0, "gcd"}, {"Pr", K::Func, 0, "Pr"}, {"injlim", K::Func, 0, "inj lim"},
    {"projlim", K::Func, 0, "proj lim"}, {"tg", K::Func, 0, "tg"}, {"ctg", K::Func, 0, "ctg"},
    {"cotg", K::Func, 0, "cotg"}, {"arctg", K::Func, 0, "arctg"}, {"arcctg", K::Func, 0, "arcctg"},
    {"sh", K::Func, 0, "sh"}, {"ch", K::Func, 0, "ch"}, {"th", K::Func, 0, "th"},
    {"cth", K::Func, 0, "cth"}, {"sgn", K::Func, 0, "sgn"}, {"cosec", K::Func, 0, "cosec"}, {"operatorname", K::OperatorName, 0, ""},

    // Accents.
    {"hat", K::Accent, 0x302, ""}, {"widehat", K::Accent, 0x302, ""},
    {"check", K::Accent, 0x30C, ""}, {"tilde", K::Accent, 0x303, ""},
    {"widetilde", K::Accent, 0x303, ""}, {"bar", K::Accent, 0x304, ""},
    {"overline", K::Accent, 0x305, ""}, {"underline", K::Accent, 0x332, ""},
    {"acute", K::Accent, 0x301, ""}, {"grave", K::Accent, 0x300, ""},
    {"breve", K::Accent, 0x306, ""}, {"dot", K::Accent, 0x307, ""},
    {"ddot", K::Accent, 0x308, ""}, {"dddot", K::Accent, 0x20DB, ""},
    {"mathring", K::Accent, 0x30A, ""}, {"vec", K::Accent, 0x20D7, ""},
    {"overrightarrow", K::Accent, 0x20D7, ""}, {"overleftarrow", K::Accent, 0x20D6, ""},
    {"overleftrightarrow", K::Accent, 0x20E1, ""},

    // Alphabets.
    {"mathbb", K::Font, kAlphaBlackboard, ""}, {"mathds", K::Font, kAlphaBlackboard, ""},
    {"Bbb", K::Font, kAlphaBlackboard, ""}, {"mathbold", K::Font, kAlphaBold, ""}, {"mathcal", K::Font, kAlphaScript, ""},
    {"mathscr", K::Font, kAlphaScript, ""}, {"mathfrak", K::Font, kAlphaFraktur, ""},
    {"mathbf", K::Font, kAlphaBold, ""}, {"mathrm", K::Font, kAlphaRoman, ""},
    {"mathit", K::Font, kAlphaItalic, ""}, {"mathsf", K::Font, kAlphaSans, ""},
    {"mathtt", K::Font, kAlphaMono, ""}, {"mathnormal", K::Font, kAlphaNormal, ""},
    {"boldsymbol", K::Font, kAlphaBoldSymbol, ""}, {"bm", K::Font, kAlphaBoldSymbol, ""},
    {"pmb", K::Font, kAlphaBoldSymbol, ""}, {"mathop", K::Font, kAlphaRoman, ""},
    {"rm", K::FontSwitch, kAlphaRoman, ""}, {"bf", K::FontSwitch, kAlphaBold, ""},
    {"it", K::FontSwitch, kAlphaItalic, ""}, {"cal", K::FontSwitch, kAlphaScript, ""},
    {"sf", K::FontSwitch, kAlphaSans, ""}, {"tt", K::FontSwitch, kAlphaMono, ""},
    {"text", K::Text, 0, ""}, {"mbox", K::Text, 0, ""}, {"hbox", K::Text, 0, ""},
    {"textrm", K::Text, 0, ""}, {"textnormal", K::Text, 0, ""}, {"textup", K::Text, 0, ""},
    {"textsf", K::Text, 0, ""}, {"texttt", K::Text, 0, ""}, {"fbox", K::Text, 0, ""},
    {"textbf", K::Text, 1, ""}, {"textit", K::Text, 2, ""}, {"emph", K::Text, 2, ""},
    {"textsl", K::Text, 2, ""}, {"textmd", K::Text, 0, ""}, {"textsc", K::Text, 0, ""}, {"intertext", K::Text, 0, ""},
    {"shortintertext", K::Text, 0, ""},

    // Spaces.
    {",", K::Space, 0x2009, " "}, {"thinspace", K::Space, 0x2009, " "},
    {":", K::Space, 0x2005, " "}, {">", K::Space, 0x2005, " "},
    {"medspace", K::Space, 0x2005, " "}, {";", K::Space, 0x2004, " "},
    {"thickspace", K::Space, 0x2004, " "}, {" ", K::Space, ' ', " "},
    {"quad", K::Space, 0x2003, " "}, {"qquad", K::Space, 0x2003, " "},
    {"enspace", K::Space, 0x2002, " "}, {"enskip", K::Space, 0x2002, " "},
    {"!", K::Space, 0, ""}, {"negthinspace", K::Space, 0, ""},
    {"negmedspace", K::Space, 0, ""}, {"negthickspace", K::Space, 0, ""},
    {"hspace", K::SpaceArg, 0x2003, " "}, {"hskip", K::Ignore, 0, ""},

    // Written as nothing.
    {"limits", K::Ignore, 0, ""}, {"nolimits", K::Ignore, 0, ""},
    {"displaystyle", K::Ignore, 0, ""}, {"textstyle", K::Ignore, 0, ""},
    {"scriptstyle", K::Ignore, 0, ""}, {"scriptscriptstyle", K::Ignore, 0, ""},
    {"big", K::Ignore, 0, ""}, {"Big", K::Ignore, 0, ""}, {"bigg", K::Ignore, 0, ""},
    {"Bigg", K::Ignore, 0, ""}, {"bigl", K::Ignore, 0, ""}, {"bigr", K::Ignore, 0, ""},
    {"Bigl", K::Ignore, 0, ""}, {"Bigr", K::Ignore, 0, ""}, {"biggl", K::Ignore, 0, ""},
    {"biggr", K::Ignore, 0, ""}, {"Biggl", K::Ignore, 0, ""}, {"Biggr", K::Ignore, 0, ""},
    {"bigm", K::Ignore, 0, ""}, {"Bigm", K::Ignore, 0, ""}, {"biggm", K::Ignore, 0, ""},
    {"Biggm", K::Ignore, 0, ""}, {"relax", K::Ignore, 0, ""}, {"protect", K::Ignore, 0, ""},
    {"nobreak", K::Ignore, 0, ""}, {"allowbreak", K::Ignore, 0, ""},
    {"displaybreak", K::Ignore, 0, ""}, {"mathstrut", K::Ignore, 0, ""},
    {"strut", K::Ignore, 0, ""}, {"qedhere", K::Ignore, 0, ""}, {"-", K::Ignore, 0, ""},
    {"/", K::Ignore, 0, ""}, {"'", K::Ignore, 0, ""}, {"\"", K::Ignore, 0, ""},
    {"^", K::Ignore, 0, ""}, {"~", K::Ignore, 0, ""}, {"`", K::Ignore, 0, ""},
    {"left", K::Left, 0, ""}, {"right", K::Right, 0, ""}, {"middle", K::Middle, 0, ""},
    {"frac", K::Frac, 0, ""}, {"dfrac", K::Frac, 0, ""}, {"tfrac", K::Frac, 0, ""},
    {"cfrac", K::Frac, 0, ""}, {"binom", K::Binom, 0, ""}, {"dbinom", K::Binom, 0, ""},
    {"tbinom", K::Binom, 0, ""}, {"sqrt", K::Sqrt, 0, ""}, {"not", K::Not, 0, ""},
    {"begin", K::Begin, 0, ""}, {"end", K::End, 0, ""},
    {"label", K::Label, 0, ""}, {"tag", K::Tag, 0, ""},
    {"notag", K::NoTag, 0, ""}, {"nonumber", K::NoTag, 0, ""},
    {"hline", K::Ignore, 0, ""}, {"cline", K::DropArg, 0, ""}, {"substack", K::Substack, 0, ""},
    {"prescript", K::Prescript, 0, ""},
    {"phantom", K::DropArg, 0, ""}, {"hphantom", K::DropArg, 0, ""},
    {"vphantom", K::DropArg, 0, ""}, {"color", K::DropArg, 0, ""},
    {"textcolor", K::DropFirstArg, 0, ""}, {"overset", K::Overset, 0, ""},
    {"stackrel", K::Overset, 0, ""}, {"underset", K::Underset, 0, ""},
    {"overbrace", K::Font, kAlphaNormal, ""}, {"underbrace", K::Font, kAlphaNormal, ""},
    {"boxed", K::Font, kAlphaNormal, ""}, {"pmod", K::Pmod, 0, ""},
    {"bmod", K::Bmod, 0, ""}, {"over", K::Ignore, 0, ""}, {"choose", K::Ignore, 0, ""},
    {"atop", K::Ignore, 0, ""}, {"mod", K::Bmod, 0, ""},
};

// Orders row pointers by name, with one form for sorting and one for searching. Both must keep the
// same order, or the search in find_math_symbol would miss rows that are there. Case counts:
// "Delta" and "delta" are two names with two signs, 0x394 and 0x3B4.
struct ByName {
    bool operator()(const MathSymbol* a, const MathSymbol* b) const { return a->name < b->name; }
    // std::lower_bound calls its comparison with the element first and the sought value second, so
    // this one argument order is enough and no MathSymbol has to be made up for the search.
    bool operator()(const MathSymbol* a, std::string_view b) const { return a->name < b; }
};

// Taken from the table itself, so both pointer arrays grow with it when a row is added.
constexpr std::size_t kRows = sizeof symbol_rows / sizeof symbol_rows[0];

// The table ordered by name, as pointers, so the rows themselves are neither moved nor copied. A
// command name must stand in the table only once: std::sort does not keep equal elements in order,
// so with two rows of one name it would be open which of them a search finds.
const std::array<const MathSymbol*, kRows>& sorted_rows() {
    // A static local is initialized once, on the first call, even if several threads arrive
    // together. Later calls only return the finished array, so the reference can be kept for the
    // rest of the program.
    static const std::array<const MathSymbol*, kRows> rows = [] {
        std::array<const MathSymbol*, kRows> r{};
        for (std::size_t i = 0; i < kRows; ++i) r[i] = &symbol_rows[i];
        std::sort(r.begin(), r.end(), ByName());
        return r;
    }();
    return rows;
}

// Whether a row stands for a sign that can be looked up by its code point. The kind has to be
// tested because cp is not a sign everywhere: a Font row holds an alphabet number, "textbf" holds
// 1, and "hat" holds the combining mark 0x302. Without the test such values would enter the index
// as if they were signs.
bool is_sign_row(const MathSymbol& s) {
    switch (s.kind) {
    case MathKind::Ord: case MathKind::Letter: case MathKind::Bin: case MathKind::Rel:
    case MathKind::Open: case MathKind::Close: case MathKind::Punct: case MathKind::BigOp:
        // ASCII signs stay out of the index although they have rows: "vert" with '|' and "lbrace"
        // with '{' are found by name, but find_math_sign gives nullptr for these characters.
        return s.cp >= 0x80;
    // Arrows that take an argument fall here too, so 0x2192 leads to the plain "to" row and not to
    // "xrightarrow". A new kind is left out until it is named above.
    default:
        return false;
    }
}

// The sign rows by code point; of two rows with one sign the first in the table.
const std::array<const MathSymbol*, kRows>& rows_by_sign(std::size_t& count) {
    // The number of sign rows, which is smaller than kRows. It is static so that the initializer
    // below can count in it without a capture and later calls still find the total. It has to be
    // declared before rows, whose initializer changes it.
    static std::size_t n = 0;
    static const std::array<const MathSymbol*, kRows> rows = [] {
        std::array<const MathSymbol*, kRows> r{};
        // Rows are taken in table order, which the sort below relies on. The places from n on keep
        // the null pointers of r{}.
        for (std::size_t i = 0; i < kRows; ++i)
            if (is_sign_row(symbol_rows[i])) r[n++] = &symbol_rows[i];
        // The stable sort is what lets the first row win, so the order of symbol_rows matters
        // here. 0x393 stands in "Gamma" as Ord and later in "varGamma" as Letter, and a lookup
        // gives "Gamma"; 0x22A5 gives "bot", not "perp". Moving such rows changes the kind a sign
        // is found with. Only the first n places are sorted, since the comparison would
        // dereference the null pointers behind them.
        std::stable_sort(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n),
                         [](const MathSymbol* a, const MathSymbol* b) { return a->cp < b->cp; });
        return r;
    }();
    // Set after rows is initialized, because on the first call n is still 0 before that.
    count = n;
    return rows;
}

// A relation and the single character that shows it struck through.
struct Negation { char32_t cp, negated; };
// Looked up by code point, not by command, so '=', '<' and '>' typed as plain characters are
// covered as well. The order is free, but each cp may stand here once, since the first match is
// used. A result needs no row in symbol_rows: 0x219B, the negated right arrow, has none.
const Negation negation_rows[] = {
    {'=', 0x2260}, {'<', 0x226E}, {'>', 0x226F}, {0x2208, 0x2209}, {0x220B, 0x220C},
    {0x2264, 0x2270}, {0x2265, 0x2271}, {0x2282, 0x2284}, {0x2283, 0x2285},
    {0x2286, 0x2288}, {0x2287, 0x2289}, {0x2261, 0x2262}, {0x223C, 0x2241},
    {0x2248, 0x2249}, {0x2245, 0x2247}, {0x2243, 0x2244}, {0x2223, 0x2224},
    {0x2225, 0x2226}, {0x2203, 0x2204}, {0x22A2, 0x22AC}, {0x22A8, 0x22AD},
    {0x227A, 0x2280}, {0x227B, 0x2281}, {0x2192, 0x219B}, {0x2190, 0x219A},
    {0x2194, 0x21AE}, {0x21D2, 0x21CF}, {0x21D0, 0x21CD}, {0x21D4, 0x21CE},
};

}  // namespace

// Finds a command by its name without the backslash, which is how next_token gives the names of
// Word and Symbol tokens; "," and "{" are therefore names like "alpha". Returns nullptr for an
// unknown or empty name. The row belongs to the constant table, so the caller may keep the pointer
// and must not free it.
const MathSymbol* find_math_symbol(std::string_view name) {
    const auto& rows = sorted_rows();
    auto it = std::lower_bound(rows.begin(), rows.end(), name, ByName());
    // The search stops at the first name that is not less than the one sought, which need not be
    // equal: "alph" stops at "alpha" and has to be refused here.
    return it != rows.end() && (*it)->name == name ? *it : nullptr;
}

// The reverse way, from a character to its row, for signs typed directly: 0x3C0 gives the row of
// "pi" and with it the kind Letter. Characters without a sign row give nullptr, among them all of
// ASCII and the raw bytes that next_token numbers from kMathByte.
const MathSymbol* find_math_sign(char32_t cp) {
    std::size_t n = 0;
    const auto& rows = rows_by_sign(n);
    // The search must end at n and not at rows.end(), because the pointers behind n are null and
    // the comparison reads through them.
    const auto end = rows.begin() + static_cast<std::ptrdiff_t>(n);
    auto it = std::lower_bound(rows.begin(), end, cp,
                               [](const MathSymbol* a, char32_t v) { return a->cp < v; });
    // Of several rows with this sign, lower_bound stops at the foremost, which the stable sort
    // made the earliest one in the table.
    return it != end && (*it)->cp == cp ? *it : nullptr;
}

// The one character for a negated relation, so that 0x2208 gives 0x2209. The table is short enough
// to be read from the start each time.
char32_t negated_relation(char32_t cp) {
    for (const Negation& n : negation_rows)
        if (n.cp == cp) return n.negated;
    // No row has 0 as its result, so 0 clearly tells the caller that there is no such character
    // here and the negation has to be shown in another way.
    return 0;
}

namespace {

// A letter whose character lies outside the run of its alphabet.
struct Hole { char c; char32_t cp; };
// Letters of the mathematical alphabets that Unicode keeps in the Letterlike Symbols block.
const Hole blackboard_holes[] = {{'C', 0x2102}, {'H', 0x210D}, {'N', 0x2115}, {'P', 0x2119},
                                 {'Q', 0x211A}, {'R', 0x211D}, {'Z', 0x2124}};
// Script has gaps in both cases. Counting from 0x1D49C would put 'B' at 0x1D49D, and counting from
// 0x1D4B6 would put 'e' at 0x1D4BA; Unicode leaves both places unassigned.
const Hole script_holes[] = {{'B', 0x212C}, {'E', 0x2130}, {'F', 0x2131}, {'H', 0x210B},
                             {'I', 0x2110}, {'L', 0x2112}, {'M', 0x2133}, {'R', 0x211B},
                             {'e', 0x212F}, {'g', 0x210A}, {'o', 0x2134}};
// Only capitals are missing in Fraktur; its small letters run without a gap, so 'g' is 0x1D51E + 6
// = 0x1D524.
const Hole fraktur_holes[] = {{'C', 0x212D}, {'H', 0x210C}, {'I', 0x2111}, {'R', 0x211C},
                              {'Z', 0x2128}};

// Turns a letter into its character in one alphabet, given the places of 'A' and 'a' and the table
// of exceptions. N is deduced from the array passed, so tables of different length need no
// separate count. With the blackboard values 'B' becomes 0x1D538 + 1 = 0x1D539, while 'R' comes
// from the table as 0x211D.
template <std::size_t N>
char32_t styled(const Hole (&holes)[N], char32_t upper, char32_t lower, char c) {
    // The exceptions have to come first: the range tests below accept these letters too and would
    // return an unassigned code point.
    for (const Hole& h : holes)
        if (h.c == c) return h.cp;
    if (c >= 'A' && c <= 'Z') return upper + static_cast<char32_t>(c - 'A');
    if (c >= 'a' && c <= 'z') return lower + static_cast<char32_t>(c - 'a');
    // Digits and punctuation have no place in these runs and stay as they are.
    return static_cast<char32_t>(c);
}

}  // namespace

// The character for c in alphabet a, for the alphabets that are written here with characters of
// their own. Bold, italic, roman, sans and the others come back as the plain character, so a
// caller that wants their look has to get it by formatting.
char32_t alphabet_char(char32_t a, char c) {
    switch (a) {
    case kAlphaBlackboard:
        // Blackboard is the only one of the three with digits in Unicode, so they are handled
        // before styled, which knows letters only: '3' gives 0x1D7DB.
        if (c >= '0' && c <= '9') return 0x1D7D8 + static_cast<char32_t>(c - '0');
        return styled(blackboard_holes, 0x1D538, 0x1D552, c);
    case kAlphaScript: return styled(script_holes, 0x1D49C, 0x1D4B6, c);
    case kAlphaFraktur: return styled(fraktur_holes, 0x1D504, 0x1D51E, c);
    default: return static_cast<char32_t>(c);
    }
}

// The counterpart of alphabet_char for sans and mono, the two alphabets that one leaves plain. It
// takes a whole code point instead of a char, so Greek letters and signs can be passed in and come
// back unchanged.
char32_t omml_alphabet_char(char32_t a, char32_t cp) {
    // This also lets a character already changed by alphabet_char pass through untouched.
    if (a != kAlphaSans && a != kAlphaMono) return cp;
    const bool sans = a == kAlphaSans;
    // These runs have no gaps, so no table of exceptions is needed and the distance from '0', 'A'
    // or 'a' is enough: a sans 'B' is 0x1D5A0 + 1 = 0x1D5A1, and a mono '7' is 0x1D7F6 + 7 =
    // 0x1D7FD.
    if (cp >= '0' && cp <= '9') return (sans ? 0x1D7E2 : 0x1D7F6) + (cp - '0');
    if (cp >= 'A' && cp <= 'Z') return (sans ? 0x1D5A0 : 0x1D670) + (cp - 'A');
    if (cp >= 'a' && cp <= 'z') return (sans ? 0x1D5BA : 0x1D68A) + (cp - 'a');
    return cp;
}
