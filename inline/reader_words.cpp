#include "inline/reader_words.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "input/ascii.h"

namespace {

// Every destination of RTF 1.9.1, and the words that hide text or change how
// the following bytes are read (each with a comment), in byte order. A reader
// skips a destination's group, and without a group of its own what follows
// up to the end of the enclosing group, often the rest of the document.
constexpr std::string_view reader_words[] = {
    "aftncn", "aftnsep", "aftnsepc", "annotation",
    "ansi",          // character set of the bytes that follow
    "ansicpg",       // code page of the bytes that follow
    "atnauthor", "atndate", "atnicn", "atnid", "atnparent", "atnref", "atntime", "atrfend",
    "atrfstart", "author", "background",
    "bin",           // binary data: the next N bytes
    "bkmkend", "bkmkstart", "blipuid", "buptim", "category",
    "cchs",          // character set of the characters that follow
    "colorschememapping", "colortbl", "comment", "company", "creatim", "datafield", "datastore",
    "defchp", "defpap", "do", "doccomm", "docvar", "dptxbxtext", "ebcend", "ebcstart",
    "factoidname", "falt", "fchars", "ffdeftext", "ffentrymcr", "ffexitmcr", "ffformat",
    "ffhelptext", "ffl", "ffname", "ffstattext", "field", "file", "filetbl", "fldinst", "fldrslt",
    "fldtype", "fname", "fontemb", "fontfile", "fonttbl", "footer", "footerf", "footerl", "footerr",
    "footnote", "formfield", "ftncn", "ftnsep", "ftnsepc", "g", "generator", "gridtbl", "header",
    "headerf", "headerl", "headerr", "hl", "hlfr", "hlinkbase", "hlloc", "hlsrc", "hsv", "htmltag",
    "info", "keycode", "keywords", "latentstyles", "lchars", "levelnumbers", "leveltext",
    "lfolevel", "linkval", "list", "listlevel", "listname", "listoverride", "listoverridetable",
    "listpicture", "liststylename", "listtable", "listtext", "lsdlockedexcept",
    "mac",           // character set of the bytes that follow
    "macc", "maccPr", "mailmerge", "maln", "malnScr", "manager", "margPr", "mbar", "mbarPr",
    "mbaseJc", "mbegChr", "mborderBox", "mborderBoxPr", "mbox", "mboxPr", "mchr", "mcount",
    "mctrlPr", "md", "mdPr", "mdeg", "mdegHide", "mden", "mdiff", "me", "mendChr", "meqArr",
    "meqArrPr", "mf", "mfName", "mfPr", "mfunc", "mfuncPr", "mgroupChr", "mgroupChrPr", "mgrow",
    "mhideBot", "mhideLeft", "mhideRight", "mhideTop", "mhtmltag", "mlim", "mlimloc", "mlimlow",
    "mlimlowPr", "mlimupp", "mlimuppPr", "mm", "mmPr", "mmaddfieldname", "mmath", "mmathPict",
    "mmathPr", "mmaxdist", "mmc", "mmcJc", "mmcPr", "mmconnectstr", "mmconnectstrdata", "mmcs",
    "mmdatasource", "mmheadersource", "mmmailsubject", "mmodso", "mmodsofilter", "mmodsofldmpdata",
    "mmodsomappedname", "mmodsoname", "mmodsorecipdata", "mmodsosort", "mmodsosrc", "mmodsotable",
    "mmodsoudl", "mmodsoudldata", "mmodsouniquetag", "mmquery", "mmr", "mnary", "mnaryPr",
    "mnoBreak", "mnum", "moMath", "moMathPara", "moMathParaPr", "mobjDist", "mopEmu", "mphant",
    "mphantPr", "mplcHide", "mpos", "mr", "mrPr", "mrad", "mradPr", "msPre", "msPrePr", "msSub",
    "msSubPr", "msSubSup", "msSubSupPr", "msSup", "msSupPr", "msepChr", "mshow", "mshp",
    "mstrikeBLTR", "mstrikeH", "mstrikeTLBR", "mstrikeV", "msub", "msubHide", "msup", "msupHide",
    "mtransp", "mtype", "mvertJc", "mvfmf", "mvfml", "mvtof", "mvtol", "mzeroAsc", "mzeroDesc",
    "mzeroWid", "nesttableprops", "nextfile", "nonesttables", "nonshppict", "objalias", "objclass",
    "objdata", "object", "objname", "objsect", "objtime", "oldcprops", "oldpprops", "oldsprops",
    "oldtprops", "oleclsid", "operator", "panose", "password", "passwordhash",
    "pc",            // character set of the bytes that follow
    "pca",           // character set of the bytes that follow
    "pgp", "pgptbl", "picprop", "pict", "pn", "pnseclvl", "pntext", "pntxta", "pntxtb", "printim",
    "private", "propname", "protend", "protstart", "protusertbl", "pxe", "result", "revtbl",
    "revtim", "rsidtbl", "rxe", "shp", "shpgrp", "shpinst", "shppict", "shprslt", "shptxt", "sn",
    "sp", "staticval", "stylesheet", "subject", "sv", "svb", "tc", "template", "themedata", "title",
    "txe",
    "u",             // a Unicode character; the next \ucN bytes are skipped
    "uc",            // the number of bytes skipped after \u
    "ud", "upr", "userprops",
    "v",             // hidden text
    "wgrffmtfilter", "windowcaption", "writereservation", "writereservhash", "xe", "xform",
    "xmlattrname", "xmlattrvalue", "xmlclose", "xmlname", "xmlnstbl", "xmlopen",
};
static_assert(std::ranges::is_sorted(reader_words), "the words are searched by halves");

constexpr std::size_t kLongest = 32;   // RTF reads at most 32 letters as a word
constexpr std::size_t kSieveBits = 8192;

// A quick sieve over the names: each word of the table sets one bit, picked
// by a hash of the name, and a name whose bit is clear is no word. Most
// command names are told apart here, before any search.
constexpr std::uint32_t kHashStart = 2166136261u;
std::uint32_t hash_step(std::uint32_t h, char c) { return (h ^ static_cast<unsigned char>(c)) * 16777619u; }

struct Sieve {
    std::bitset<kSieveBits> bits;
    // Before the hash: the lengths (bit n for n letters) that the words of
    // each first letter have. Most names fail here, at the cost of two loads.
    std::uint64_t lengths_of[128] = {};
    Sieve() {
        for (std::string_view w : reader_words) {
            std::uint32_t h = kHashStart;
            for (char c : w) h = hash_step(h, c);
            bits.set(h % kSieveBits);
            lengths_of[static_cast<unsigned char>(w[0]) & 127] |= std::uint64_t{1} << w.size();
        }
    }
    // name: 1 to kLongest letters.
    bool holds(std::string_view name) const {
        const auto first = static_cast<unsigned char>(name[0]);
        if ((lengths_of[first] >> name.size() & 1) == 0) return false;
        std::uint32_t h = kHashStart;
        for (char c : name) h = hash_step(h, c);
        if (!bits.test(h % kSieveBits)) return false;
        return std::ranges::binary_search(reader_words, name);
    }
};
const Sieve sieve;

}  // namespace

bool reader_word(std::string_view name) {
    if (name.empty() || name.size() > kLongest || !is_ascii_letter(name[0])) return false;
    return sieve.holds(name);
}

std::size_t reader_word_at(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && is_ascii_letter(text[n])) ++n;
    if (n == 0 || n > kLongest) return 0;
    return sieve.holds(text.substr(0, n)) ? n : 0;
}
