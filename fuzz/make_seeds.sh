#!/usr/bin/env bash
# Writes the seed corpus of velmo_fuzz into the directory given (made afresh).
#
#   fuzz/make_seeds.sh OUTDIR
#
# Seeds come from the input parts of the golden cases (tests/cases), from
# examples/ and, when it is present, from ../shared/corpus. Each seed is one
# option byte (see velmo_fuzz.cpp) followed by the document text. A long
# document is cut into pieces of about 60 lines, each behind a
# "\begin{document}" line, so that every seed reaches the translator and stays
# small enough for quick mutation. Nothing here is committed: run it at build
# time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: make_seeds.sh OUTDIR}
rm -rf "$out"
mkdir -p "$out"

count=0
emit() {   # emit OPTION_BYTE < text
    local file
    file=$(printf '%s/seed-%05d' "$out" "$count")
    { printf "\\$(printf '%03o' "$1")"; cat; } >"$file"
    count=$((count + 1))
}

# A document: whole when small, else its body cut into pieces.
add_document() {
    local doc=$1 opt=$2 lines
    lines=$(wc -l <"$doc")
    if [ "$lines" -le 80 ]; then
        emit "$opt" <"$doc"
        return
    fi
    local start
    start=$(grep -n -m1 -F '\begin{document}' "$doc" | cut -d: -f1 || true)
    start=${start:-1}
    local from=$((start + 1)) piece=0
    while [ "$from" -le "$lines" ]; do
        emit $(((opt + piece) % 10)) < <(printf '%s\n' '\begin{document}'; sed -n "${from},$((from + 59))p" "$doc")
        from=$((from + 60))
        piece=$((piece + 1))
    done
}

# Golden cases: the input lines of every fenced block, up to its lone ".".
for case_file in "$root"/tests/cases/*.txt; do
    [ -f "$case_file" ] || continue
    awk -v dir="$out/.cases" -v base="$(basename "$case_file" .txt)" '
        BEGIN { system("mkdir -p " dir) }
        /^```/ { if (!infence) { infence = 1; ininput = 1; n++; file = sprintf("%s/%s-%04d", dir, base, n); printf "" > file } else { infence = 0; close(file) } next }
        infence && ininput && $0 == "." { ininput = 0; next }
        infence && $0 == ".or" { next }
        infence && ininput { line = $0; if (substr(line, 1, 1) == "|") line = substr(line, 2); print line >> file }
    ' "$case_file"
done
if [ -d "$out/.cases" ]; then
    i=0
    for f in "$out"/.cases/*; do
        emit $((i % 10)) <"$f"
        i=$((i + 1))
    done
    rm -rf "$out/.cases"
fi

i=0
for doc in "$root"/examples/*.tex "$root"/../shared/corpus/*.tex; do
    [ -f "$doc" ] || continue
    add_document "$doc" $((i % 10))
    i=$((i + 1))
done

echo "make_seeds: $count seeds in $out"
