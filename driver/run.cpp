#include "driver/run.h"

#include <cstdio>
#include <cstring>

#include "driver/passes.h"
#include "extended/programs/tex_picture.h"
#include "extended/translate.h"
#include "inline/scan.h"
#include "output/output.h"
#include "runtime/stop.h"
#include "runtime/strings.h"
#include "runtime/tokens.h"
#include "state/numbering.h"
#include "state/options.h"

namespace {

const char* const help_lines[] = {
    "velmo - a LaTeX to RTF converter.",
    "Usage:",
    "      velmo [-h][-se][-st][-sf] file[.tex]",
    "Options:",
    "-h          Print this help",
    "-lang       Language: CRO, ENG. Default = CRO",
    "-se         Do not show contents of equations",
    "-st         Do not show contents of tables",
    "-sf         Do not show contents of figures",
    "-rm         Write math in roman font NOT OPERATIONAL",
    "-v          Print version and exit",
};

// The whole help of --help: every option, those beyond -h's text too.
const char* const full_help_lines[] = {
    "velmo - a LaTeX to RTF converter.",
    "Usage:",
    "      velmo [options] file[.tex]...",
    "Options:",
    "-x          Extended mode: the whole document read as LaTeX reads it",
    "-lang CODE  Language: CRO, ENG (with -x also SRB, SLO, BOS). Default = CRO",
    "-utf8       Write UTF-8 characters of the input as RTF escapes",
    "-notex      With -x: do not have TeX draw TikZ and other TeX pictures",
    "-se         Do not show contents of equations",
    "-st         Do not show contents of tables",
    "-sf         Do not show contents of figures",
    "-h          Print the short help (on standard error)",
    "-v          Print version and exit (on standard error)",
    "--help      Print this help and exit",
    "--version   Print the version and exit",
    "For each file name.tex, velmo writes name.rtf beside it.",
};

constexpr int kNameMax = 159;   // characters of an input or output file name

// The base name of a file argument: the argument without a final ".tex"
// (when it has five or more characters). False when the names made from it
// would not fit their buffers.
bool base_name(const char* arg, FixedStr& base) {
    const std::size_t len = std::strlen(arg);
    const bool has_tex = len >= 5 && std::strcmp(arg + len - 4, ".tex") == 0;
    if ((has_tex ? len : len + 4) > static_cast<std::size_t>(kNameMax)) return false;
    copy_fixed(base, arg);
    if (has_tex) base[len - 4] = '\0';
    return true;
}

// Names and language of one file argument.
void set_file_names(const char* arg) {
    if (arg[0] == '\0') {
        std::fprintf(stdout, "%s\n", "Missing file name.");
        helpm();
    }
    if (!base_name(arg, bime_S))
        fail(1, stderr, "File name too long (at most %d characters with .tex): %.200s\n", kNameMax, arg);
    copy_fixed(ime_S, arg);
    format_fixed(infile_S, "%s%s", bime_S, ".tex");
    format_fixed(outfile_S, "%s%s", bime_S, ".rtf");
    if (std::strcmp(Lang_S, "CRO") == 0) {
        copy_fixed(Chap_S, "Poglavlje ");
        copy_fixed(lang_S, "\\lang1050");
    } else {
        copy_fixed(Chap_S, "Chapter ");
        copy_fixed(lang_S, "");
    }
}

// Every input of the run is protected from being written over by an output.
void guard_inputs(int argc, const char* const argv[]) {
    for (int i = z_int; i < argc; ++i) {
        FixedStr base, input;
        if (argv[i][0] == '\0' || !base_name(argv[i], base)) continue;
        format_fixed(input, "%s%s", base, ".tex");
        guard_input(input);
    }
}

int run(int argc, const char* const argv[]) {
    copy_fixed(Version_S, "2.02 13.May 1999");
    ime_S[0] = '\0';
    copy_fixed(Lang_S, "CRO");
    std::fputs("\x1b[0m", stdout);
    if (argc < 2) helpm();
    // GNU's long options, wherever they stand: the answer on standard output, status 0.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            for (const char* line : full_help_lines) std::fprintf(stdout, "%s\n", line);
            throw Stop{0};
        }
        if (std::strcmp(argv[i], "--version") == 0) fail(0, stdout, "%s%s\n", "velmo Version: ", Version_S);
    }
    if (std::strcmp(argv[1], "-?") == 0 || std::strcmp(argv[1], "-h") == 0) helpm();
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "-lang") == 0) {
            if (i + 1 < argc) {
                copy_fixed(Lang_S, argv[++i]);
                langfl_int = 1;
            }
        } else if (std::strcmp(a, "-se") == 0) {
            seqfl_int = 1;
        } else if (std::strcmp(a, "-st") == 0) {
            stblfl_int = 1;
        } else if (std::strcmp(a, "-sf") == 0) {
            sfigfl_int = 1;
        } else if (std::strcmp(a, "-rm") == 0) {
        } else if (std::strcmp(a, "-utf8") == 0) {
            utf8fl_int = 1;
        } else if (std::strcmp(a, "-x") == 0) {
            xfl_int = 1;
        } else if (std::strcmp(a, "-notex") == 0) {
            tex_pictures_fl = false;
        } else if (std::strcmp(a, "-v") == 0) {
            fail(0, stderr, "%s%s\n", "velmo Version: ", Version_S);
        } else if (a[0] == '-') {
            fail(1, stderr, "%s%s\n", "Unknown option, exiting: ", a);
        } else if (z_int == 0) {
            z_int = i;
        }
    }
    if (z_int == 0) fail(1, stderr, "%s\n", "No names given !!");
    guard_inputs(argc, argv);
    for (int i = z_int; i < argc; ++i) {
        reset_file_state();
        set_file_names(argv[i]);
        convert_file();
    }
    return 0;
}

}  // namespace

void helpm() {
    for (const char* line : help_lines) std::fprintf(stderr, "%s\n", line);
    throw Stop{-1};
}

int velmo_main(int argc, const char* const argv[]) {
    int status;
    try {
        status = run(argc, argv);
    } catch (const Stop& stop) {
        status = stop.status;
    }
    close_all_files();
    reset_tex_pictures();   // the pictures TeX typeset for the last file
    // Progress, the list of labels and the warnings go to standard output:
    // a run whose console text was lost does not end as a success.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
        std::fprintf(stderr, "Can't write standard output\n");
        status = 1;
    }
    std::fflush(stderr);
    return status;
}

void reset_all_state() {
    reset_options();
    reset_tex_option();
    reset_runtime();
    reset_tokens();
    reset_engine_state();
    reset_pass_state();
    reset_registry();
    reset_x_state();
    close_all_files();
}
