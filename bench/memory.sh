#!/usr/bin/env bash
# Peak memory of velmo, in the default mode and with -x, on inputs of 1, 10
# and 100 MB: it streams its input line by line, so the peak resident set
# should not grow with the input. Then "velmo -x" on a short document with a
# PNG picture of 1 and of 40 MB: the picture is copied to the output in pieces.
#
#   bench/memory.sh [VELMO]      default build/velmo (a release build)
#
# The inputs are made in a temporary directory from the document bodies of
# examples/ and, when present, ../shared/corpus, repeated up to the size.
# Needs GNU time (/usr/bin/time; Debian package "time"). Not part of the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
velmo=${1:-$root/build/velmo}
velmo=$(cd "$(dirname "$velmo")" && pwd)/$(basename "$velmo")
[ -x "$velmo" ] || { echo "memory.sh: no velmo at $velmo; build it first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "memory.sh: /usr/bin/time missing: apt-get install time" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmo-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root/preamble.rtf" "$work/preamble.rtf"

# Every body: the lines after the \begin{document} line, without the
# \end{document} line, after which the extended mode reads nothing.
for doc in "$root"/examples/*.tex "$root"/../shared/corpus/*.tex; do
    [ -f "$doc" ] || continue
    sed -n '/\\begin{document}/,$p' "$doc" | sed 1d | grep -av '\\end{document}'
done >"$work/bodies.txt"
[ -s "$work/bodies.txt" ] || { echo "memory.sh: no document bodies found" >&2; exit 1; }

# make_input MB NAME: "\begin{document}" and the bodies repeated to MB megabytes.
make_input() {
    local bytes=$(($1 * 1024 * 1024))
    {
        printf '%s\n' '\begin{document}'
        { while cat "$work/bodies.txt"; do :; done | head -c "$bytes"; } || true   # cat stops at SIGPIPE
        printf '\n'
    } >"$work/$2.tex"
}

printf '%-8s %-5s %12s %12s %10s %8s\n' input mode "input bytes" "output bytes" "peak RSS" seconds
for run in "1 " "10 " "100 " "1 -x" "10 -x" "100 -x"; do
    mb=${run%% *}
    mode=${run#* }
    name=in$mb
    make_input "$mb" "$name"
    (
        cd "$work"
        # shellcheck disable=SC2086 # mode is empty or one option
        /usr/bin/time -v "$velmo" $mode "$name" >/dev/null 2>"time-$name.txt" || true
    )
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time-$name.txt")
    secs=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time-$name.txt")
    status=$(awk -F': ' '/Exit status/ {print $2}' "$work/time-$name.txt")
    [ "$status" = 0 ] || echo "memory.sh: velmo ended with status $status on $mb MB" >&2
    printf '%-8s %-5s %12d %12d %7s KB %8s\n' "${mb} MB" "${mode:--}" "$(stat -c %s "$work/$name.tex")" \
        "$(stat -c %s "$work/$name.rtf" 2>/dev/null || echo 0)" "$rss" "$secs"
    rm -f "$work/$name.tex" "$work/$name.rtf"
done

# pictures MB: a whole PNG of MB megabytes (a 40 x 20 header, an IDAT chunk
# of filler the converter copies without decoding, IEND) in a figure of a
# short document.
printf '%-8s %12s %12s %10s %8s\n' picture "PNG bytes" "output bytes" "peak RSS" seconds
for mb in 1 40; do
    name=pic$mb
    n=$((mb * 1024 * 1024))
    {
        printf '\211PNG\r\n\032\n\0\0\0\rIHDR\0\0\0(\0\0\0\024\010\002\0\0\0\0\0\0\0'
        printf "\\$(printf %03o $(((n >> 24) & 255)))\\$(printf %03o $(((n >> 16) & 255)))"
        printf "\\$(printf %03o $(((n >> 8) & 255)))\\$(printf %03o $((n & 255)))IDAT"
        head -c "$n" /dev/zero
        printf '\0\0\0\0\0\0\0\0IEND\256B`\202'
    } >"$work/$name.png"
    printf '%s\n' '\documentclass{article}' '\begin{document}' 'Text.' '\begin{figure}' \
        "\\includegraphics[width=10cm]{$name}" '\caption{Picture}\label{f}' '\end{figure}' \
        'See \ref{f}.' '\end{document}' >"$work/$name.tex"
    (
        cd "$work"
        /usr/bin/time -v "$velmo" -x "$name" >/dev/null 2>"time-$name.txt" || true
    )
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time-$name.txt")
    secs=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time-$name.txt")
    printf '%-8s %12d %12d %7s KB %8s\n' "${mb} MB" "$(stat -c %s "$work/$name.png")" \
        "$(stat -c %s "$work/$name.rtf" 2>/dev/null || echo 0)" "$rss" "$secs"
    rm -f "$work/$name.png" "$work/$name.tex" "$work/$name.rtf"
done
