#!/usr/bin/env bash
# Hostile inputs through the whole velmo program.
#
#   hostile.sh VELMO CASE...     run the named cases
#   hostile.sh --list            print the case names
#
# Each case runs in a fresh temporary directory that holds a small
# preamble.rtf. Every run of velmo is bounded by a timeout and must end
# without a crash, a signal or a sanitizer report, and must leave every .tex
# file and the preamble exactly as they were. Beyond that each case checks the
# result the converter is meant to give: the exact document where one is
# defined, otherwise a message and a non-zero status with nothing lost.
# Big inputs are generated here, in the temporary directory.
set -uo pipefail

CASES=(
    nul_bytes nul_in_begin_line
    line_10mb million_lines
    file_only_open_braces file_only_close_braces body_only_braces
    nested_braces_10000 nested_scripts nested_scripts_in_equation
    open_dollar binary invalid_utf8
    crlf_begin_line crlf_body
    input_is_directory output_is_directory name_with_blanks
    unreadable_input unreadable_preamble empty_file
    name_2000 name_length_limit
    output_is_preamble output_is_preamble_no_input
    output_symlink_to_input output_hardlink_to_input input_symlink_to_output
    output_symlink_to_preamble output_dev_full output_read_only
    output_links_to_earlier_input output_links_to_later_input stdout_full
    x_unclosed_arguments x_deep_groups x_macro_loops x_macro_loop_called_often x_input_chain x_input_self_twice
    x_macro_loop_in_preamble x_macro_nested_tables x_pictures_held_bounded x_output_bounded
    x_repeated_declarations_linear x_small_faults
    x_binary x_line_10mb x_million_lines x_nested_fragments x_contents_repeated x_lists_inside_themselves
    older_kept_on_file_size_limit older_kept_on_full_disk older_kept_on_read_error
    older_kept_on_signal older_kept_on_signal_in_second_pass
    older_kept_on_signal_in_closed_folder
    output_mode output_symlink_target_replaced output_in_closed_folder
)

if [ "${1:-}" = "--list" ]; then
    printf '%s\n' "${CASES[@]}"
    exit 0
fi
VELMO=$(cd "$(dirname "${1:?usage: hostile.sh VELMO CASE... | --list}")" && pwd)/$(basename "$1")
shift

LIMIT=60                 # seconds for one run of velmo; a guard, not a measurement
ESC=$'\033'
PREAMBLE=$'{\\rtf1\\ansi\n{\\fonttbl}\n'
FONT_CRO='\f53\fs24\lang1050'
SAN_CODE=86              # exit status of a sanitizer report
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=$SAN_CODE:detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}exitcode=$SAN_CODE:halt_on_error=1:print_stacktrace=1"

failures=0
fault() {
    echo "  FAIL [$CASE]: $*"
    failures=$((failures + 1))
}

# The checksums of the files a run must never change.
guarded_sums() {
    local f
    for f in *.tex preamble.rtf; do
        [ -f "$f" ] && [ ! -L "$f" ] && [ -r "$f" ] && cksum "$f"
    done 2>/dev/null
}

# run [as_nobody] ARGS...: velmo in the case directory; sets STATUS, OUT, ERR.
# With MEASURE set, /usr/bin/time records the peak memory for expect_peak_below.
RUN_AS=()
MEASURE=""
# A build with AddressSanitizer keeps shadow memory: peaks are not judged there.
SANITIZED=""
grep -q __asan_init "$VELMO" 2>/dev/null && SANITIZED=1
run() {
    local before after
    before=$(guarded_sums)
    rm -f peak.txt
    if [ -n "$MEASURE" ]; then
        timeout -k 5 "$LIMIT" "${RUN_AS[@]}" /usr/bin/time -q -f %M -o peak.txt "$VELMO" "$@" >stdout.txt 2>stderr.txt
    else
        timeout -k 5 "$LIMIT" "${RUN_AS[@]}" "$VELMO" "$@" >stdout.txt 2>stderr.txt
    fi
    STATUS=$?
    OUT=$(cat stdout.txt; echo .)
    OUT=${OUT%.}
    ERR=$(cat stderr.txt; echo .)
    ERR=${ERR%.}
    after=$(guarded_sums)
    case $STATUS in
        124 | 137) fault "velmo $* did not end within ${LIMIT}s" ;;
        "$SAN_CODE") fault "velmo $* ended with a sanitizer report" ;;
    esac
    if [ "$STATUS" -gt 128 ] && [ "$STATUS" -ne 255 ]; then
        fault "velmo $* was killed by signal $((STATUS - 128))"
    fi
    if grep -qE 'Sanitizer|runtime error:' stderr.txt stdout.txt; then
        fault "sanitizer report:"
        head -n 20 stderr.txt
    fi
    [ "$before" = "$after" ] || fault "an input file or the preamble changed"
    expect_no_temp
}

# expect_peak_below MB: the last measured run's resident peak stayed under MB MiB.
expect_peak_below() {
    [ -n "$SANITIZED" ] && return 0
    [ -s peak.txt ] || { fault "no peak memory was recorded"; return; }
    local kb
    kb=$(tail -n 1 peak.txt)
    [ "$kb" -lt $(($1 * 1024)) ] || fault "peak memory ${kb} KiB, more than $1 MiB"
}

expect_status() {
    [ "$STATUS" -eq "$1" ] || fault "status $STATUS, expected $1 (stderr: ${ERR:0:200})"
}
# expect_stdout TEXT: standard output is TEXT and a newline.
expect_stdout() {
    [ "$OUT" = "$1"$'\n' ] || fault "stdout $(printf '%q' "${OUT:0:300}"), expected $(printf '%q' "$1")"
}
expect_stderr() {
    [ "$ERR" = "$1" ] || fault "stderr $(printf '%q' "${ERR:0:300}"), expected $(printf '%q' "$1")"
}
# expect_stderr_has TEXT: one message on standard error that holds TEXT.
expect_stderr_has() {
    [[ "$ERR" == *"$1"* ]] || fault "stderr $(printf '%q' "${ERR:0:300}") does not name $(printf '%q' "$1")"
    [ "$(wc -l <stderr.txt)" -eq 1 ] || fault "expected one line on stderr, got $(wc -l <stderr.txt)"
}
translating() { printf '%s[0mTranslating %s --> %s\n' "$ESC" "$1.tex" "$1.rtf"; }
not_found() { translating "$1"; printf '%s\n' "Error: can't find line \\begin{document}..."; }

# expect_doc NAME BODYFILE: NAME.rtf is the preamble, the font line, the body, "\par }".
expect_doc() {
    { printf '%s' "$PREAMBLE"; printf '%s\n' "$FONT_CRO"; cat "$2"; printf '%s\n' '\par }'; } >expected.rtf
    if ! cmp -s expected.rtf "$1.rtf"; then
        fault "$1.rtf differs from the expected document:"
        diff expected.rtf "$1.rtf" 2>&1 | head -c 1500
        echo
    fi
}
# expect_whole_doc NAME: a whole document whose body is not spelled out here.
expect_whole_doc() {
    local head
    head=$(printf '%s' "$PREAMBLE"; printf '%s' "$FONT_CRO")
    [ "$(head -c ${#head} "$1.rtf")" = "$head" ] || fault "$1.rtf does not begin with the preamble and font line"
    # The last line closes the groups still open and then the document's.
    tail -n 1 "$1.rtf" | grep -Eqx '\\par \}+' || fault "$1.rtf does not end with a line \\par } (one brace or more)"
}
expect_empty_file() {
    [ -f "$1" ] && [ ! -s "$1" ] || fault "$1 should exist and be empty"
}
# expect_no_temp: no temporary file of an output is left anywhere below here.
expect_no_temp() {
    local left
    left=$(find . -name '*.velmo-??????' -o -name 'velmo-??????.tmp')
    [ -z "$left" ] || fault "temporary files left behind: $left"
}
# older NAME: writes an earlier NAME that a failed run must leave as it is.
older() { printf 'an older output\nwithout its last newline' >"$1"; }
expect_older() {
    [ "$(cat "$1" 2>/dev/null)" = $'an older output\nwithout its last newline' ] ||
        fault "$1, written before the run, changed"
}
expect_absent() {
    [ ! -e "$1" ] && [ ! -L "$1" ] || fault "$1 should not exist"
}
# body TEXT...: the lines of an expected body, each followed by a newline.
body() { printf '%s\n' "$@" >body.txt; }

# Runs velmo as the unprivileged user nobody when the tests run as root, since
# root opens files whatever their mode bits say. False when that is impossible.
as_nobody() {
    if [ "$(id -u)" -ne 0 ]; then
        RUN_AS=()
        return 0
    fi
    command -v setpriv >/dev/null || return 1
    RUN_AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown 65534 . || return 1
    "${RUN_AS[@]}" "$VELMO" -v >/dev/null 2>&1
}
skip() {
    echo "  SKIP [$CASE]: $*"
}

# ---- the cases -----------------------------------------------------------

case_nul_bytes() {
    # A read ends its text at the first NUL: the rest of that read is dropped.
    printf '\\begin{document}\nab\0cd\nef\n\0\0\0\ngh\n' >doc.tex
    run doc
    expect_status 0
    expect_stdout "$(translating doc)"
    body 'ab ' 'ef ' ' ' 'gh '
    expect_doc doc body.txt
}

case_nul_in_begin_line() {
    printf '\\begin{document}\0 trailing text\nab\n' >doc.tex
    run doc
    expect_status 0
    body 'ab '
    expect_doc doc body.txt
}

case_line_10mb() {
    # One line of 10 MiB without a final newline: 10240 reads of 1024
    # characters, each its own line, and no character lost.
    { printf '%s\n' '\begin{document}'; head -c 10485760 /dev/zero | tr '\0' Q; } >doc.tex
    run doc
    expect_status 0
    local piece
    piece=$(head -c 1024 /dev/zero | tr '\0' Q)
    yes "$piece " | head -n 10240 >body.txt
    expect_doc doc body.txt
}

case_million_lines() {
    { printf '%s\n' '\begin{document}'; yes x | head -n 1000000; } >doc.tex
    run doc
    expect_status 0
    yes 'x ' | head -n 1000000 >body.txt
    expect_doc doc body.txt
}

case_file_only_open_braces() {
    head -c 5000 /dev/zero | tr '\0' '{' >doc.tex
    run doc
    expect_status 255
    expect_stdout "$(not_found doc)"
    expect_absent doc.rtf
}

case_file_only_close_braces() {
    { head -c 3000 /dev/zero | tr '\0' '}'; printf '\n}}}\n'; } >doc.tex
    run doc
    expect_status 255
    expect_stdout "$(not_found doc)"
    expect_absent doc.rtf
}

case_body_only_braces() {
    # Braces in text are copied as they are, but for the two that would
    # close the document's group: they are written as literal braces.
    printf '\\begin{document}\n{{{{\n}}}}}}\n{\n}\n' >doc.tex
    run doc
    expect_status 0
    body '{{{{ ' '}}}}\}\} ' '{ ' '} '
    expect_doc doc body.txt
}

case_nested_braces_10000() {
    # 20001 characters and a newline: 19 reads of 1024 and one of 545.
    local open close
    open=$(head -c 10000 /dev/zero | tr '\0' '{')
    close=$(head -c 10000 /dev/zero | tr '\0' '}')
    printf '%s\n%sx%s\n' '\begin{document}' "$open" "$close" >doc.tex
    run doc
    expect_status 0
    printf '%sx%s\n' "$open" "$close" | fold -w 1024 | sed 's/$/ /' >body.txt
    expect_doc doc body.txt
}

nested_scripts_text() {   # nested_scripts_text DEPTH
    local i s='$'
    for ((i = 0; i < $1; i++)); do s+='x^{'; done
    s+='y'
    for ((i = 0; i < $1; i++)); do s+='}'; done
    printf '%s$\n' "$s"
}

case_nested_scripts() {
    # Scripts in scripts, 3000 deep, spread over many reads; then the same
    # with subscripts on short lines.
    {
        printf '%s\n' '\begin{document}'
        nested_scripts_text 3000
        for ((i = 0; i < 200; i++)); do printf '$a_{b_{c_{d_{e_{f^{g}}}}}}$ text\n'; done
    } >doc.tex
    run doc
    expect_status 0
    expect_whole_doc doc
}

case_nested_scripts_in_equation() {
    {
        printf '%s\n' '\begin{document}' '\begin{equation}'
        nested_scripts_text 300 | tr -d '$'
        printf '%s\n' '\frac{\frac{\frac{\frac{a}{b}}{c}}{d}}{\sqrt{\sqrt{\sqrt{x}}}}' '\end{equation}'
        printf '%s\n' '\begin{eqnarray}'
        for ((i = 0; i < 50; i++)); do printf 'a^{b^{c^{d}}} & = & \\frac{x}{y} \\\\\n'; done
        printf '%s\n' '\end{eqnarray}' 'Kraj'
    } >doc.tex
    run doc
    expect_status 0
    expect_whole_doc doc
}

case_open_dollar() {
    # Math mode opened on the first body line and never closed.
    {
        printf '%s\n' '\begin{document}' '$a + b'
        for ((i = 0; i < 2000; i++)); do printf 'c^2 d_1 \\alpha \\frac{e}{f} text %d\n' "$i"; done
    } >doc.tex
    run doc
    expect_status 0
    expect_whole_doc doc
    [ "$(grep -c 'text' doc.rtf)" -eq 2000 ] || fault "not every line of the open formula reached the output"
}

case_binary() {
    # 64 KiB of fixed pseudo-random bytes, every byte value among them.
    local i x=12345 byte chunk=''
    {
        printf '%s\n' '\begin{document}'
        for ((i = 0; i < 65536; i++)); do
            x=$(((x * 1103515245 + 12345) % 2147483648))
            printf -v byte '\\%03o' $(((x >> 16) & 255))
            chunk+=$byte
            if ((i % 4096 == 4095)); then
                printf "$chunk"
                chunk=''
            fi
        done
        for ((i = 0; i < 256; i++)); do printf "\\$(printf '%03o' "$i")"; done
        printf '\n'
    } >doc.tex
    local opts
    for opts in "" -se -st -sf -utf8; do
        run $opts doc
        expect_status 0
        expect_whole_doc doc
    done
}

case_invalid_utf8() {
    # Malformed sequences are copied byte for byte, with or without -utf8.
    printf '\\begin{document}\na\xc3\x28b \xff\xfe c\xe2\x82\nd\xc0\xafe \xed\xa0\x80 f\xf4\x90\x80\x80\n\xc3\n' >doc.tex
    printf 'a\xc3\x28b \xff\xfe c\xe2\x82 \nd\xc0\xafe \xed\xa0\x80 f\xf4\x90\x80\x80 \n\xc3 \n' >body.txt
    run doc
    expect_status 0
    expect_doc doc body.txt
    run -utf8 doc
    expect_status 0
    expect_doc doc body.txt
}

case_crlf_begin_line() {
    # A carriage return before the newline: the \begin{document} line is not found.
    printf '\\begin{document}\r\nTekst\r\n' >doc.tex
    run doc
    expect_status 255
    expect_stdout "$(not_found doc)"
    expect_absent doc.rtf
}

case_crlf_body() {
    # Carriage returns are no blanks: they stay before the appended blank.
    printf '\\begin{document}\nTekst\r\nKraj\r\n\r\n' >doc.tex
    run doc
    expect_status 0
    printf 'Tekst\r \nKraj\r \n\r \n' >body.txt
    expect_doc doc body.txt
}

case_input_is_directory() {
    mkdir doc.tex
    run doc
    expect_status 1
    expect_stderr "Can't open file doc.tex"$'\n'
    expect_absent doc.rtf
}

case_output_is_directory() {
    printf '\\begin{document}\nTekst\n' >doc.tex
    mkdir doc.rtf
    run doc
    expect_status 1
    expect_stderr "Can't open file doc.rtf"$'\n'
    [ -d doc.rtf ] || fault "the directory doc.rtf is gone"
}

case_name_with_blanks() {
    printf '\\begin{document}\nTekst\n' >'my  doc.tex'
    run 'my  doc'
    expect_status 0
    expect_stdout "$(translating 'my  doc')"
    body 'Tekst '
    expect_doc 'my  doc' body.txt
}

case_unreadable_input() {
    as_nobody || { skip "cannot drop root; root reads unreadable files"; return; }
    printf '\\begin{document}\nTekst\n' >doc.tex
    chmod 000 doc.tex
    run doc
    expect_status 1
    expect_stderr "Can't open file doc.tex"$'\n'
    expect_absent doc.rtf
}

case_unreadable_preamble() {
    as_nobody || { skip "cannot drop root; root reads unreadable files"; return; }
    printf '\\begin{document}\nTekst\n' >doc.tex
    chmod 000 preamble.rtf
    run doc
    expect_status 1
    expect_stderr "Can't open file preamble.rtf"$'\n'
    expect_absent doc.rtf
}

case_empty_file() {
    : >doc.tex
    run doc
    expect_status 255
    expect_stdout "$(not_found doc)"
    expect_absent doc.rtf
}

case_name_2000() {
    # Too long for a file name: refused before anything is opened or created.
    local name
    name=$(head -c 2000 /dev/zero | tr '\0' n)
    run "$name"
    expect_status 1
    expect_stderr_has "too long"
    run "$name.tex"
    expect_status 1
    expect_stderr_has "too long"
    local created
    created=$(find . -mindepth 1 ! -name preamble.rtf ! -name stdout.txt ! -name stderr.txt)
    [ -z "$created" ] || fault "files were created: $created"
}

case_name_length_limit() {
    # 155 characters and ".tex" are 159: the longest name that converts.
    local base
    base=$(head -c 155 /dev/zero | tr '\0' b)
    printf '\\begin{document}\nTekst\n' >"$base.tex"
    run "$base"
    expect_status 0
    body 'Tekst '
    expect_doc "$base" body.txt
    printf '\\begin{document}\nTekst\n' >"${base}c.tex"
    run "${base}c"
    expect_status 1
    expect_stderr_has "too long"
    expect_absent "${base}c.rtf"
}

case_output_is_preamble() {
    # "velmo preamble" would write preamble.rtf, the file it copies.
    printf '\\begin{document}\nTekst\n' >preamble.tex
    run preamble
    expect_status 1
    expect_stderr_has "preamble.rtf"
    run preamble.tex
    expect_status 1
    expect_stderr_has "preamble.rtf"
}

case_output_is_preamble_no_input() {
    run preamble
    expect_status 1
    expect_stderr "Can't open file preamble.tex"$'\n'
}

case_output_symlink_to_input() {
    printf '\\begin{document}\nTekst\n' >doc.tex
    ln -s doc.tex doc.rtf
    run doc
    expect_status 1
    expect_stderr_has "doc.rtf"
    rm doc.rtf
    ln -s "$PWD/./doc.tex" doc.rtf
    run doc
    expect_status 1
    expect_stderr_has "doc.rtf"
}

case_output_hardlink_to_input() {
    printf '\\begin{document}\nTekst\n' >doc.tex
    ln doc.tex doc.rtf
    run doc
    expect_status 1
    expect_stderr_has "doc.rtf"
}

case_input_symlink_to_output() {
    printf '\\begin{document}\nTekst\n' >doc.rtf
    ln -s doc.rtf doc.tex
    local sum
    sum=$(cksum <doc.rtf)
    run doc
    expect_status 1
    expect_stderr_has "doc.rtf"
    [ "$(cksum <doc.rtf)" = "$sum" ] || fault "doc.rtf, the file doc.tex names, changed"
}

case_output_symlink_to_preamble() {
    printf '\\begin{document}\nTekst\n' >doc.tex
    ln -s preamble.rtf doc.rtf
    run doc
    expect_status 1
    expect_stderr_has "preamble.rtf"
}

# Two inputs a and b; output OUT is a link to input IN. run checks that no
# .tex file changed.
output_links_to_other_input() {   # output_links_to_other_input OUT IN
    printf '\\begin{document}\nA\n' >a.tex
    printf '\\begin{document}\nB\n' >b.tex
    ln -s "$2" "$1"
    run a b
    expect_status 1
    expect_stderr_has "$1"
}

case_output_links_to_earlier_input() { output_links_to_other_input b.rtf a.tex; }
case_output_links_to_later_input() { output_links_to_other_input a.rtf b.tex; }

case_stdout_full() {
    [ -w /dev/full ] || { skip "no /dev/full"; return; }
    printf '\\begin{document}\nTekst\n' >doc.tex
    local status=0
    timeout "$LIMIT" "$VELMO" doc >/dev/full 2>err.txt || status=$?
    [ "$status" = 1 ] || fault "console output lost, yet status $status"
    grep -q "standard output" err.txt || fault "no message about the lost console output"
}

case_output_dev_full() {
    [ -w /dev/full ] || { skip "no /dev/full"; return; }
    printf '\\begin{document}\nTekst\n' >doc.tex
    ln -s /dev/full doc.rtf
    run doc
    expect_status 1
    expect_stderr_has "doc.rtf"
    # A failed write in the second pass stops the run too.
    printf '\\begin{document}\n\\begin{equation}\na\n\\label{e}\n\\end{equation}\n' >lab.tex
    ln -s /dev/full lab.rtf
    run lab
    expect_status 1
    expect_stderr_has "lab.rtf"
}

case_output_read_only() {
    as_nobody || { skip "cannot drop root; root writes read-only files"; return; }
    printf '\\begin{document}\nTekst\n' >doc.tex
    printf 'older output\n' >doc.rtf
    chmod 444 doc.rtf
    run doc
    expect_status 1
    expect_stderr "Can't open file doc.rtf"$'\n'
    [ "$(cat doc.rtf)" = "older output" ] || fault "the read-only doc.rtf changed"
}

# ---- an output is replaced only by a finished conversion -----------------

# A document of about 600 KB: more than the output buffer holds.
big_doc() {
    { printf '%s\n' '\begin{document}'; yes 'Redak teksta koji puni izlaznu datoteku.' | head -n 15000; }
}

case_older_kept_on_file_size_limit() {
    # A file size limit of 32 KiB: the write fails (EFBIG) long before the end.
    big_doc >doc.tex
    older doc.rtf
    RUN_AS=(bash -c 'ulimit -f 64 && exec "$0" "$@"')
    run doc
    RUN_AS=()
    expect_status 1
    expect_stdout "$(translating doc)"
    expect_stderr "Can't write file doc.rtf: File too large"$'\n'
    expect_older doc.rtf
}

case_older_kept_on_full_disk() {
    # A small tmpfs, mounted in a mount namespace of its own and filled up to
    # 64 KiB before the run; the files are copied out for the checks.
    if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null; then
        skip "a tmpfs needs root and unshare"
        return
    fi
    big_doc >doc.tex
    older older.rtf
    mkdir disk
    unshare --mount --propagation private bash -c '
        mount -t tmpfs -o size=2m tmpfs disk || exit 99
        cp doc.tex preamble.rtf disk/ && cp older.rtf disk/doc.rtf || exit 99
        free=$(df --output=avail -B1 disk | tail -n 1)
        head -c $((free - 65536)) /dev/zero >disk/filler 2>/dev/null
        cd disk || exit 99
        timeout -k 5 "$2" "$1" doc >../stdout.txt 2>../stderr.txt
        echo $? >../status.txt
        cp doc.rtf ../after.rtf
        find . -name "*.velmo-*" >../left.txt' _ "$VELMO" "$LIMIT"
    [ -s status.txt ] && [ "$(cat status.txt)" != 99 ] || { skip "no tmpfs could be mounted"; return; }
    STATUS=$(cat status.txt)
    OUT=$(cat stdout.txt; echo .)
    OUT=${OUT%.}
    ERR=$(cat stderr.txt; echo .)
    ERR=${ERR%.}
    expect_status 1
    expect_stdout "$(translating doc)"
    expect_stderr "Can't write file doc.rtf: No space left on device"$'\n'
    expect_older after.rtf
    [ ! -s left.txt ] || fault "temporary files left on the full disk: $(cat left.txt)"
}

case_older_kept_on_read_error() {
    # Reading /proc/self/mem from its start fails with EIO; a directory
    # cannot be an input at all.
    ln -s /proc/self/mem doc.tex
    older doc.rtf
    run doc
    expect_status 1
    expect_stdout "$(translating doc)"
    expect_stderr "Can't read file doc.tex: Input/output error"$'\n'
    expect_older doc.rtf
    rm doc.tex
    mkdir doc.tex
    run doc
    expect_status 1
    expect_stderr "Can't open file doc.tex"$'\n'
    expect_older doc.rtf
}

# pid_holds PID PATTERN: a file descriptor of process PID names a file matching PATTERN.
pid_holds() {
    local fd
    for fd in /proc/"$1"/fd/*; do
        [[ "$(readlink "$fd" 2>/dev/null)" == $2 ]] && return 0
    done
    return 1
}

# killed_while SIGNAL WHEN: velmo reads doc.tex, a pipe, and is sent SIGNAL
# once the pipe has fed it a large document and keeps it waiting for more
# (WHEN=body), or once the first pass of a labelled document is written and
# the second waits for the pipe to be opened again (WHEN=second).
killed_while() {
    local sig=$1 when=$2 pid status i
    rm -f doc.tex stdout.txt
    mkfifo doc.tex
    older doc.rtf
    # A job of a script starts with SIGINT ignored; env gives it back its
    # default. No core file for SIGQUIT.
    (ulimit -c 0 && exec env --default-signal "$VELMO" doc >stdout.txt 2>stderr.txt) &
    pid=$!
    exec 3>doc.tex
    if [ "$when" = body ]; then
        big_doc >&3
        for ((i = 0; i < 200; i++)); do
            [ -n "$(find . -name 'doc.rtf.velmo-*' -size +0)" ] && break
            sleep 0.05
        done
    else
        printf '%s\n' '\begin{document}' '\begin{equation}' a '\label{e}' '\end{equation}' \
            'Vidi \ref{e}.' >&3
        exec 3>&-
        for ((i = 0; i < 200; i++)); do
            if [ -n "$(find . -name 'doc.rtf.velmo-*')" ] && ! pid_holds $pid '*/doc.*'; then
                break
            fi
            sleep 0.05
        done
    fi
    [ -n "$(find . -name 'doc.rtf.velmo-*')" ] || fault "no temporary output while converting ($sig, $when)"
    kill -s "$sig" $pid
    exec 3>&-
    for ((i = 0; i < 100; i++)); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 $pid 2>/dev/null; then
        fault "velmo did not end on SIG$sig ($when)"
        kill -KILL $pid
    fi
    wait $pid
    status=$?
    [ "$status" -eq $((128 + $(kill -l "$sig"))) ] || fault "status $status after SIG$sig ($when)"
    expect_older doc.rtf
    expect_no_temp
}

case_older_kept_on_signal() {
    local sig
    for sig in INT TERM HUP QUIT PIPE; do
        killed_while $sig body
    done
}

case_older_kept_on_signal_in_second_pass() {
    killed_while TERM second
    killed_while INT second
}

case_older_kept_on_signal_in_closed_folder() {
    # A writable doc.rtf in a folder that takes no new names is written in a
    # temporary file elsewhere ($TMPDIR) and copied in at the end: a signal
    # before that leaves the earlier text.
    as_nobody || { skip "cannot drop root; root writes in any folder"; return; }
    local pid status i
    mkdir scratch
    chown 65534 scratch
    older doc.rtf
    chown 65534 doc.rtf
    mkfifo doc.tex
    chmod 555 .
    (ulimit -c 0 && exec env --default-signal TMPDIR="$PWD/scratch" "${RUN_AS[@]}" "$VELMO" doc >stdout.txt 2>stderr.txt) &
    pid=$!
    exec 3>doc.tex
    big_doc >&3
    for ((i = 0; i < 200; i++)); do
        [ -n "$(find scratch -name 'velmo-*.tmp' -size +0)" ] && break
        sleep 0.05
    done
    [ -n "$(find scratch -name 'velmo-*.tmp')" ] || fault "no temporary output in \$TMPDIR while converting"
    kill -s TERM $pid
    exec 3>&-
    wait $pid
    status=$?
    chmod 755 .
    [ "$status" -eq $((128 + $(kill -l TERM))) ] || fault "status $status after SIGTERM"
    expect_older doc.rtf
    [ -z "$(ls scratch)" ] || fault "the temporary file stayed: $(ls scratch)"
    # A finished run copies its text in.
    rm -f doc.tex
    printf '\\begin{document}\nTekst\n' >doc.tex
    chmod 555 .
    TMPDIR="$PWD/scratch" run doc
    chmod 755 .
    expect_status 0
    body 'Tekst '
    expect_doc doc body.txt
    [ -z "$(ls scratch)" ] || fault "the temporary file stayed after a finished run"
}

# mode_of FILE: the permission bits of FILE in octal.
mode_of() { stat -c %a "$1"; }

case_output_mode() {
    # A new output gets what a plain create gives under the umask; a replaced
    # one keeps its own mode.
    printf '\\begin{document}\nTekst\n' >doc.tex
    local mask want
    for mask in 022 077 002; do
        rm -f doc.rtf probe
        want=$(umask "$mask" && : >probe && mode_of probe)
        RUN_AS=(bash -c "umask $mask && exec \"\$0\" \"\$@\"")
        run doc
        expect_status 0
        [ "$(mode_of doc.rtf)" = "$want" ] || fault "new doc.rtf has mode $(mode_of doc.rtf) under umask $mask, expected $want"
    done
    RUN_AS=()
    local old
    for old in 600 640 755 444; do
        chmod "$old" doc.rtf
        run doc
        if [ "$old" = 444 ] && [ "$(id -u)" -ne 0 ]; then
            expect_status 1
            continue
        fi
        expect_status 0
        [ "$(mode_of doc.rtf)" = "$old" ] || fault "doc.rtf of mode $old has mode $(mode_of doc.rtf) after the run"
        body 'Tekst '
        expect_doc doc body.txt
    done
}

case_output_symlink_target_replaced() {
    # The file a link names is replaced and the link stays: a relative link,
    # an absolute one, a chain of two, and a link to a file not there yet.
    printf '\\begin{document}\nTekst\n' >doc.tex
    body 'Tekst '
    mkdir out
    local link
    for link in out/real.rtf "$PWD/out/real.rtf" chain new; do
        rm -f doc.rtf out/real.rtf out/new.rtf chain
        older out/real.rtf
        case $link in
            chain) ln -s out/real.rtf chain ;;
            new) rm out/real.rtf; link=out/new.rtf ;;
        esac
        ln -s "$link" doc.rtf
        run doc
        expect_status 0
        [ -L doc.rtf ] && [ "$(readlink doc.rtf)" = "$link" ] || fault "the link doc.rtf -> $link was not kept"
        [ "$link" = chain ] && { [ -L chain ] || fault "the link chain was not kept"; }
        expect_doc doc body.txt
        [ -f "$(readlink -f doc.rtf)" ] && [ ! -L "$(readlink -f doc.rtf)" ] || fault "no file at the end of the link $link"
    done
}

case_output_in_closed_folder() {
    # A folder that takes no new names: a new output cannot be created, as a
    # plain create could not; an output there that may be written is written
    # in place.
    as_nobody || { skip "cannot drop root; root writes in any folder"; return; }
    printf '\\begin{document}\nTekst\n' >doc.tex
    chmod 555 .
    run doc
    chmod 755 .
    expect_status 1
    expect_stderr "Can't open file doc.rtf"$'\n'
    expect_absent doc.rtf
    older doc.rtf
    chown 65534 doc.rtf
    chmod 555 .
    run doc
    chmod 755 .
    expect_status 0
    body 'Tekst '
    expect_doc doc body.txt
}

# ---- the extended mode (-x) ----------------------------------------------

# The preamble as the extended mode writes it: the sign font of formulas in
# its font table, then the equations' properties.
X_PREAMBLE=$'{\\rtf1\\ansi\n{\\fonttbl{\\f90\\fnil\\fcharset0 Cambria Math;}}\n'
X_PREAMBLE+=$'{\\*\\mmathPr\\mmathFont90\\mbrkBin0\\mbrkBinSub0\\msmallFrac0\\mdispDef1\\mlMargin0\\mrMargin0'
X_PREAMBLE+=$'\\mdefJc1\\mwrapIndent1440\\mintLim0\\mnaryLim1}\n'
# expect_whole_x_doc NAME: the extended mode's preamble and font line, and a last line closing every group.
expect_whole_x_doc() {
    local head
    head=$(printf '%s' "$X_PREAMBLE"; printf '%s' "$FONT_CRO")
    [ "$(head -c ${#head} "$1.rtf")" = "$head" ] || fault "$1.rtf does not begin with the preamble and font line"
    tail -n 1 "$1.rtf" | grep -Eqx '\\(pard\\plain\\)?par \}+' || fault "$1.rtf does not end with a line \\par } (one brace or more)"
}
# expect_bounded_doc NAME MAXBYTES: a whole document of at most MAXBYTES bytes.
expect_bounded_doc() {
    expect_whole_x_doc "$1"
    local size
    size=$(wc -c <"$1.rtf")
    [ "$size" -le "$2" ] || fault "$1.rtf has $size bytes, more than $2"
}

case_x_unclosed_arguments() {
    # Every kind of argument opened and never closed, before 1 MiB of text:
    # each takes what it may and the run ends with a whole document.
    local opener
    for opener in '\textbf{' '\section{' '\footnote{' '\caption{' '\verb|' '$' '$$' '\[' '\(' \
        '\begin{verbatim}' '\begin{equation}' '\begin{tabular}{ll}' '\label{' '\index{' \
        '\newcommand{\a}{' '\def\b#1{' '\input{' '\begin{center}' '\emph{\bf{\it{' '\v{'; do
        { printf '%s\n%s\n' '\begin{document}' "$opener"; yes 'Rije\v{c} {\bf i} rije\v{c}.' | head -c 1048576; } >doc.tex
        run -x doc
        expect_status 0
        expect_bounded_doc doc 4194304
    done
}

case_x_deep_groups() {
    # 100000 groups opened in one line and closed in the next.
    local open close
    open=$(head -c 100000 /dev/zero | tr '\0' '{')
    close=$(head -c 100000 /dev/zero | tr '\0' '}')
    printf '%s\n%s\\bf x\n%s y\n' '\begin{document}' "$open" "$close" >doc.tex
    run -x doc
    expect_status 0
    expect_bounded_doc doc 4096
    grep -q 'x \\b0 y\|x\\b0  y\|\\b0 y' doc.rtf || fault "the bold of the innermost group reached y"
}

case_x_macro_loops() {
    # Macros that expand to themselves, grow without end, or recurse through
    # their argument: each is cut off, with one warning.
    cat >doc.tex <<'TEX'
\def\a{\a}
\def\b{x\b}
\def\c{\c\c}
\newcommand{\d}[1]{\d{#1#1}}
\begin{document}
A \a B \b C \c D \d{y} E
\end{document}
TEX
    run -x doc
    expect_status 0
    expect_bounded_doc doc 1048576
    grep -q 'E' doc.rtf || fault "the text after the loops is lost"
}

case_x_macro_loop_called_often() {
    # A macro that calls itself without end, used on line after line: each
    # call is cut off, and after the first few a call brings little, so that
    # a document of a few kilobytes stays a document of a few megabytes (each
    # call brought the whole run again: 2000 lines made a gigabyte).
    {
        printf '%s\n' '\documentclass{article}' '\newcommand{\ds}[1]{$x$\ds{#1}}' '\begin{document}'
        for ((i = 0; i < 2000; i++)); do printf '%s\n\n' '\ds{a}'; done
        printf '%s\n' 'last' '\end{document}'
    } >doc.tex
    run -x doc
    expect_status 0
    expect_bounded_doc doc 33554432
    grep -q 'last' doc.rtf || fault "the text after the calls is lost"
    [ "$(grep -c 'expands without end' stdout.txt)" -eq 1 ] || fault "expected one warning of the endless macro"
}

case_x_input_chain() {
    # f1 inputs f2 ... inputs f20: the main file and 15 of them are read.
    local i
    printf '%s\n' '\begin{document}' 'main \input{f1}' '\end{document}' >doc.tex
    for ((i = 1; i <= 20; i++)); do printf 'in%d \\input{f%d}\n' "$i" $((i + 1)) >"f$i.tex"; done
    run -x doc
    expect_status 0
    expect_whole_x_doc doc
    grep -q 'in15' doc.rtf || fault "the file 15 deep was not read"
    grep -q 'in16' doc.rtf && fault "a file 17 deep was read"
    [ "$(grep -c 'nested 16 deep' stdout.txt)" -eq 1 ] || fault "expected one warning on the depth"
}

case_x_macro_loop_in_preamble() {
    # A definition whose braces do not match takes the following lines into
    # its body, which then uses the macro again; before \begin{document} it
    # reads its arguments past the end of the file.
    cat >doc.tex <<'TEX'
\newcommand{\opc}[2][zadano]{(#[2][zadano]{(#1: #2)}
\opc{x} \opc[1: #2)}
\opc{x}
last
TEX
    MEASURE=1 run -x doc
    expect_status 255
    expect_peak_below 64
    [ "$(grep -c 'expands without end' stdout.txt)" -eq 1 ] || fault "expected one warning of the endless macro"
    grep -q "can't find line" stdout.txt || fault "the missing \\begin{document} is not reported"
}

case_x_macro_nested_tables() {
    # Macros that open a table inside their own expansion: every cell is a
    # text of its own, and the expansions of all of them count together.
    local body
    for body in '\r\begin{tabular}\r' '\begin{tabular}{l}\r&\r' \
        '\r\begin{tabularx}{\linewidth}\r' '\begin{tabularx}{5cm}{X}\r&\r'; do
        printf '%s\n' '\begin{document}' "\\def\\r{$body}\\r" 'after' '\end{document}' >doc.tex
        MEASURE=1 run -x doc
        expect_status 0
        expect_peak_below 64
        expect_bounded_doc doc 16777216
        [ "$(grep -c 'expands without end' stdout.txt)" -eq 1 ] || fault "$body: expected one warning of the endless macro"
    done
}

# make_png NAME BYTES: a whole PNG of 40 x 20 pixels whose IDAT chunk holds
# BYTES zero bytes (CRCs are not checked by velmo).
make_png() {
    local n=$2
    {
        printf '\211PNG\r\n\032\n\0\0\0\rIHDR\0\0\0(\0\0\0\024\010\002\0\0\0\0\0\0\0'
        printf "\\$(printf %03o $(((n >> 24) & 255)))\\$(printf %03o $(((n >> 16) & 255)))"
        printf "\\$(printf %03o $(((n >> 8) & 255)))\\$(printf %03o $((n & 255)))"
        printf 'IDAT'
        head -c "$n" /dev/zero
        printf '\0\0\0\0\0\0\0\0IEND\256B`\202'
    } >"$1"
}

case_x_pictures_held_bounded() {
    # 200 pictures of 1.5 MB in one table cell, and more in a title: text
    # translated apart holds its pictures until it is written, all of them
    # together bounded; the rest are named in brackets, each with a warning.
    local i
    make_png p.png 1536000
    {
        printf '%s\n' '\begin{document}' '\begin{tabular}{l}'
        for ((i = 0; i < 200; i++)); do printf '%s\n' '\includegraphics{p.png}'; done
        printf '%s\n' '\end{tabular}' '\title{\includegraphics{p.png}\includegraphics{p.png}\includegraphics{p.png}}'
        printf '%s\n' '\maketitle' '\href{http://a.b}{\includegraphics{p.png}\includegraphics{p.png}\includegraphics{p.png}}'
        printf '%s\n' 'last words' '\end{document}'
    } >doc.tex
    MEASURE=1 run -x doc
    expect_status 0
    expect_peak_below 64
    expect_whole_x_doc doc
    grep -q 'last words' doc.rtf || fault "the text after the pictures is lost"
    [ "$(grep -c 'pngblip' doc.rtf)" -ge 2 ] || fault "no picture of the cell was embedded"
    [ "$(grep -c 'pictures held with it pass' stdout.txt)" -ge 190 ] || fault "expected a warning for each picture left out"
}

case_x_output_bounded() {
    # A thousand pictures of 50 MB through three levels of macros would write
    # 100 GB: past 1 GiB the run stops with a message, the earlier output kept.
    make_png big.png 52428000
    cat >doc.tex <<'TEX'
\newcommand{\one}{\includegraphics{big.png}}
\newcommand{\ten}{\one\one\one\one\one\one\one\one\one\one}
\newcommand{\hun}{\ten\ten\ten\ten\ten\ten\ten\ten\ten\ten}
\begin{document}
\hun\hun\hun\hun\hun\hun\hun\hun\hun\hun
\end{document}
TEX
    older doc.rtf
    MEASURE=1 run -x doc
    expect_status 1
    expect_peak_below 64
    expect_older doc.rtf
    expect_stderr_has "Can't write file doc.rtf: the document's RTF would pass 1024 MB"
}

case_x_repeated_declarations_linear() {
    # 100,000 theorem kinds, and 10,000 lookups of a missing picture through
    # 32 \graphicspath folders: each costs the same however many came before.
    local i
    {
        printf '%s\n' '\begin{document}'
        for ((i = 0; i < 100000; i++)); do printf '\\newtheorem{t%d}{T%d}\n' $i $i; done
        printf '%s\n' '\begin{t99}x\end{t99}' '\end{document}'
    } >doc.tex
    MEASURE=1 run -x doc
    expect_status 0
    expect_peak_below 64
    grep -q 'T99 1' doc.rtf || fault "a declared kind is not headed"
    {
        printf '\\graphicspath{'
        for ((i = 0; i < 32; i++)); do printf '{d%d/}' $i; done
        printf '}\n%s\n' '\begin{document}'
        for ((i = 0; i < 10000; i++)); do printf '%s\n' '\includegraphics{missing}'; done
        printf '%s\n' '\end{document}'
    } >pics.tex
    local start end
    start=$(date +%s%N)
    run -x pics
    end=$(date +%s%N)
    expect_status 0
    expect_whole_x_doc pics
    # A guard with a wide margin, not a measurement: the quadratic search took 11 s.
    [ $(((end - start) / 1000000)) -lt 8000 ] || fault "10,000 missing pictures took $(((end - start) / 1000000)) ms"
}

case_x_small_faults() {
    # A PNG cut short is no picture; an \input name missing 4,000 times is
    # warned of once; a .bbl that links outside the folder is named as such;
    # a table of 10,000 columns says it was cut and keeps within the page.
    local i
    make_png whole.png 4000
    head -c 2000 whole.png >cut.png
    {
        printf '%s\n' '\begin{document}' '\includegraphics{whole.png}' '\includegraphics{cut.png}'
        for ((i = 0; i < 4000; i++)); do printf '%s\n' '\input{nowhere}'; done
        printf '%s\n' '\cite{a}' '\bibliography{refs}' '\end{document}'
    } >doc.tex
    mkdir outside
    printf '%s\n' '\begin{thebibliography}{1}' '\bibitem{a} A.' '\end{thebibliography}' >outside/doc.bbl
    mv outside ../velmo-hostile-outside-$$
    ln -s ../velmo-hostile-outside-$$/doc.bbl doc.bbl
    run -x doc
    rm -rf ../velmo-hostile-outside-$$
    expect_status 0
    [ "$(grep -c 'pngblip' doc.rtf)" -eq 1 ] || fault "expected the whole PNG alone embedded"
    grep -q 'picture cut.png not embedded: PNG file cut short' stdout.txt || fault "no warning of the PNG cut short"
    [ "$(grep -c "can't find file nowhere" stdout.txt)" -eq 1 ] || fault "expected one warning of the missing \\input"
    grep -q "doc.bbl is outside the document's folder" stdout.txt || fault "the .bbl outside is not named as such"
    {
        printf '%s\n' '\begin{document}' '\begin{tabular}{l}'
        for ((i = 0; i < 9999; i++)); do printf 'c%d & ' $i; done
        printf '%s\n' 'last \\' '\end{tabular}' '\end{document}'
    } >wide.tex
    run -x wide
    expect_status 0
    grep -q 'a table of 10000 columns is cut to 100' stdout.txt || fault "no warning of the columns cut"
    local right
    right=$(grep -o 'cellx[0-9]*' wide.rtf | sed 's/cellx//' | sort -n | tail -n 1)
    [ "$right" -le 9638 ] || fault "the table is $right twips wide, past the text width"
    grep -q 'last' wide.rtf || fault "the last cell's text is lost"
}

case_x_input_self_twice() {
    # A file that inputs itself twice would be read 2^16 times: the bound on
    # opened files ends it.
    printf '%s\n' '\begin{document}' '\input{self}' '\end{document}' >doc.tex
    printf '%s\n' 's \input{self} \input{self}' >self.tex
    run -x doc
    expect_status 0
    expect_bounded_doc doc 1048576
}

case_x_binary() {
    # The velmo program itself as the body: every byte value, NULs included.
    { printf '%s\n' '\begin{document}'; head -c 262144 "$VELMO"; } >doc.tex
    run -x doc
    expect_status 0
    expect_whole_x_doc doc
    LC_ALL=C grep -q '[^[:print:][:space:]]' doc.rtf && fault "doc.rtf holds bytes that are not ASCII text"
}

case_x_nested_fragments() {
    # Formulas holding text holding formulas, and tables in tables, 100000
    # deep: the text inside is translated a bounded depth down, then plain.
    local i inner='' tables='' ends=''
    for ((i = 0; i < 100000; i++)); do inner+='\(\text{'; done
    for ((i = 0; i < 20000; i++)); do tables+='\begin{tabular}{l}'; ends+='\end{tabular}'; done
    printf '%s\n%s\n%sx%s\n%s\n' '\begin{document}' "$inner" "$tables" "$ends" '\end{document}' >doc.tex
    run -x doc
    expect_status 0
    expect_whole_x_doc doc
}

case_x_contents_repeated() {
    # 500 headings and 1000 tables of contents: the lists of contents write
    # 50000 entries in all, then stop with one warning, so that the output
    # grows with the document and not with its square (500000 entries).
    { printf '%s\n' '\documentclass{article}' '\begin{document}'
      yes '\section{Naslov}' | head -n 500
      yes '\tableofcontents' | head -n 1000
      printf '%s\n' '\end{document}'; } >doc.tex
    run -x doc
    expect_status 0
    expect_bounded_doc doc 20000000
    [ "$(grep -c 'lists of contents end' stdout.txt)" -eq 1 ] || fault "not one warning for the cut lists"
}

case_x_lists_inside_themselves() {
    # A macro loop whose heading asks for the contents and a new heading
    # ends with a bounded document. A glossary whose entry prints the
    # glossary is printed a bounded number of times, with one warning.
    printf '%s\n' '\documentclass{report}' '\begin{document}' '\tableofcontents' \
        '\chapter{Start \x e}' '\def\x e{X\tableofcontents\chapter{pr\x e}}' 'Text \x e.' '\end{document}' >loop.tex
    run -x loop
    expect_status 0
    expect_bounded_doc loop 8000000
    printf '%s\n' '\documentclass{article}' '\usepackage{glossaries}' \
        '\newglossaryentry{a}{name=a,description={d\printglossaries}}' \
        '\newacronym{b}{B}{long \printacronyms}' \
        '\begin{document}' '\gls{a} \gls{b}' '\printglossaries' '\end{document}' >terms.tex
    run -x terms
    expect_status 0
    [ "$(wc -c <terms.rtf)" -le 1000000 ] || fault "terms.rtf is too long"
    tail -n 1 terms.rtf | grep -Eqx '\\(pard\\plain\\)?par \}+' || fault "terms.rtf does not end with \\par }"
    [ "$(grep -c 'printed inside themselves' stdout.txt)" -eq 1 ] || fault "not one warning for the glossaries"
}

case_x_line_10mb() {
    { printf '%s\n' '\begin{document}'; head -c 10485760 /dev/zero | tr '\0' Q; } >doc.tex
    run -x doc
    expect_status 0
    expect_whole_x_doc doc
    [ "$(tr -cd Q <doc.rtf | wc -c)" -eq 10485760 ] || fault "characters of the long line were lost"
}

case_x_million_lines() {
    { printf '%s\n' '\begin{document}'; yes 'x \textbf{y}' | head -n 1000000; } >doc.tex
    run -x doc
    expect_status 0
    expect_whole_x_doc doc
}

# ---- driver --------------------------------------------------------------

for CASE in "$@"; do
    if ! declare -F "case_$CASE" >/dev/null; then
        echo "hostile.sh: no case $CASE" >&2
        exit 2
    fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/velmo-hostile-XXXXXX")
    chmod 755 "$dir"
    (
        cd "$dir" || exit 1
        printf '%s' "$PREAMBLE" >preamble.rtf
        RUN_AS=()
        failures=0
        "case_$CASE"
        exit $((failures > 0))
    )
    result=$?
    chmod -R u+rwX "$dir" 2>/dev/null
    rm -rf "$dir"
    if [ "$result" -ne 0 ]; then
        failures=$((failures + 1))
        echo "hostile: $CASE failed"
    else
        echo "hostile: $CASE passed"
    fi
done
[ "$failures" -eq 0 ]
