/*
 * Numbers figures, tables and equations and keeps the label tables that turn a key into its
 * number. In pass 1 set_item_number leaves the number in the shared Num_S, and record_label stores
 * it with the key. copy_label_counts then publishes the row counts, and only from there on do
 * lookup_label and print_listing see the rows. The state is global, so a new run needs both
 * reset_registry and reset_heading_counters.
 */
#include "state/numbering.h"

#include <cstdio>
#include <cstring>

#include "runtime/strings.h"
#include "runtime/tokens.h"
#include "state/options.h"

int Chap_int = 0;
int Sect_int = 0;
int SubSect_int = 0;
int SubSubSect_int = 0;
int newpfl_int = 0;

// Rows are used from 1 on, hence the extra one. Column 0 holds the number, 1 the key and, for
// figures, 2 the file; the widths include the terminating zero.
char Figure_S[kLabelRows + 1][4][257];
char Table_S[kLabelRows + 1][2][81];
char Equation_S[kLabelRows + 1][2][81];

int Fig_int = 0;
int Table_int = 0;
int Equat_int = 0;
int ifigu_int = 0, itabl_int = 0, iequat_int = 0;
// The counts that lookups go by, as against those above, which grow while labels are recorded.
int nfigu_int = 0, ntabl_int = 0, nequat_int = 0;

FixedStr arg_S;
FixedStr Num_S;
FixedStr Chapt_S;
int star_int = 0;
int n_int = 0;

// The result lives in one static buffer, overwritten by the next call. STR_S puts a blank before a
// positive number, so MID_S starts at 2: chapter 3 gives " 3", then "3.".
const char* chapter_prefix() {
    static FixedStr prefix;
    if (Chap_int > 0) join_fixed(prefix, {MID_S(STR_S(Chap_int), 2, 1025), "."});
    else prefix[0] = '\0';
    return prefix;
}

void set_item_number(int n) {
    copy_fixed(Chapt_S, chapter_prefix());
    // Item 7 of chapter 3 becomes " (3.7)", without chapters " (7)"; the leading blank is stored
    // with the number.
    join_fixed(Num_S, {" (", Chapt_S, MID_S(STR_S(n), 2, 1025), ")"});
}

bool has_item_number(const char* num) {
    // An unnumbered eqnarray row leaves "\par\par ", an equation's last row
    // its whole number block: a \ref to either would write RTF, the block an
    // unclosed group, into the text.
    return num[0] != '\0' && std::strncmp(num, "\\par", 4) != 0;
}

namespace {

const char* kind_name(LabelKind kind) {
    switch (kind) {
        case LabelKind::figure: return "figure";
        case LabelKind::table: return "table";
        default: return "equation";
    }
}

}  // namespace

int record_label(LabelKind kind, const char* key) {
    if (Pass_int != 1 || !has_item_number(Num_S)) return 0;
    int* count = kind == LabelKind::figure ? &ifigu_int
               : kind == LabelKind::table  ? &itabl_int
                                           : &iequat_int;
    const std::size_t key_max = kind == LabelKind::figure ? 256 : 80;
    if (*count >= kLabelRows) {
        std::fprintf(stdout, "Warning: more than %d %s labels; \\label{%s} not recorded\n", kLabelRows,
                     kind_name(kind), key);
        return 0;
    }
    // An overlong key is refused, not cut, since a cut one would no longer match in lookup_label.
    if (std::strlen(key) > key_max || std::strlen(Num_S) > 80) {
        std::fprintf(stdout, "Warning: %s label key longer than %zu characters not recorded: %s\n",
                     kind_name(kind), key_max, key);
        return 0;
    }
    // Counting up first makes 1 the first row and leaves 0 to mean that nothing was recorded.
    int row = ++*count;
    if (kind == LabelKind::figure) {
        copy_fixed(Figure_S[row][0], Num_S);
        copy_fixed(Figure_S[row][1], key);
        Figure_S[row][2][0] = '\0';
    } else {
        auto& table = kind == LabelKind::table ? Table_S : Equation_S;
        copy_fixed(table[row][0], Num_S);
        copy_fixed(table[row][1], key);
    }
    return row;
}

// Tables are searched first, then figures, then equations, and the earliest row wins when a key
// was recorded twice. The view points into the global tables, so it must not be kept across
// reset_registry.
std::string_view lookup_label(const char* key) {
    for (int i = 1; i <= ntabl_int && i <= kLabelRows; ++i)
        if (std::strcmp(Table_S[i][1], key) == 0) return Table_S[i][0];
    for (int i = 1; i <= nfigu_int && i <= kLabelRows; ++i)
        if (std::strcmp(Figure_S[i][1], key) == 0) return Figure_S[i][0];
    for (int i = 1; i <= nequat_int && i <= kLabelRows; ++i)
        if (std::strcmp(Equation_S[i][1], key) == 0) return Equation_S[i][0];
    // The backslash keeps the two question marks and the parenthesis from being read as a trigraph
    // for "]".
    return " (?\?)";
}

bool copy_label_counts() {
    ntabl_int = itabl_int;
    nfigu_int = ifigu_int;
    nequat_int = iequat_int;
    return ntabl_int != 0 || nfigu_int != 0 || nequat_int != 0;
}

void print_listing() {
    const char* fmt = "%s%-14s%-14s%s\n";
    std::fprintf(stdout, fmt, "         ", "number", "file", "key");
    for (int i = 1; i <= nfigu_int; ++i)
        std::fprintf(stdout, fmt, "Figure   ", Figure_S[i][0], Figure_S[i][2], Figure_S[i][1]);
    for (int i = 1; i <= ntabl_int; ++i)
        std::fprintf(stdout, fmt, "Table    ", Table_S[i][0], "", Table_S[i][1]);
    for (int i = 1; i <= nequat_int; ++i)
        std::fprintf(stdout, fmt, "Equation ", Equation_S[i][0], "", Equation_S[i][1]);
}

// Labels and their counts stay, so numbering can start again without losing what was recorded.
void reset_item_counters() { Fig_int = Table_int = Equat_int = 0; }

// The rows keep their text but are out of reach; new labels overwrite them from row 1.
void reset_label_counts() {
    ifigu_int = itabl_int = iequat_int = 0;
    nfigu_int = ntabl_int = nequat_int = 0;
}

void reset_registry() {
    std::memset(Figure_S, 0, sizeof Figure_S);
    std::memset(Table_S, 0, sizeof Table_S);
    std::memset(Equation_S, 0, sizeof Equation_S);
    reset_item_counters();
    reset_label_counts();
    arg_S[0] = Num_S[0] = Chapt_S[0] = '\0';
    star_int = n_int = 0;
}

void reset_heading_counters() {
    Chap_int = Sect_int = SubSect_int = SubSubSect_int = 0;
    newpfl_int = 0;
}
