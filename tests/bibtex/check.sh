#!/usr/bin/env bash
# check.sh VELMO NAME: the bibliography velmo -x builds from the case's .bib
# database must be the one it reads from the .bbl BibTeX itself wrote of
# the same document (expected/NAME.bbl, made by refresh.sh): the same
# citations and the same entries, byte for byte. The styles velmo writes
# itself are checked everywhere; the others only where bibtex is on PATH
# (velmo then asks it), else the case is skipped.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
velmo=$1 name=$2
line=$(grep -v '^#' "$here/cases.txt" | awk -v n="$name" '$1 == n')
[ -n "$line" ] || { echo "check.sh: no case $name" >&2; exit 2; }
read -r _ style database package cited <<<"$line"
# A BibTeX style velmo does not write itself is BibTeX's own work, where
# BibTeX is there (biblatex's styles are always velmo's).
if [ "${package:-}" != biblatex ]; then
    case $style in
        plain | unsrt | abbrv | alpha | plainnat | unsrtnat | abbrvnat | apalike | ieeetr) ;;
        *) command -v bibtex >/dev/null || { echo "SKIP [$name]: the $style style needs bibtex, not on PATH"; exit 0; } ;;
    esac
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in bib bbl; do
    mkdir "$work/$side"
    cp "$here/databases/$database.bib" "$work/$side/"
    printf '{\\rtf1\\ansi\n{\\fonttbl}\n' >"$work/$side/preamble.rtf"
    "$here/document.sh" "$style" "$database" "${package:--}" "${cited:-}" >"$work/$side/doc.tex"
done
cp "$here/expected/$name.bbl" "$work/bbl/doc.bbl"
for side in bib bbl; do
    (cd "$work/$side" && timeout 60 "$velmo" -x doc >stdout.txt 2>&1) || { echo "FAIL [$name]: velmo failed on the $side side"; cat "$work/$side/stdout.txt"; exit 1; }
done
# The paragraphs, one a line, from the first that cites on.
paragraphs() { sed 's/\\par$/\\par\n/' "$1" | grep -v '^$' | sed -n '/Cited\|sa60/,$p'; }
if ! diff <(paragraphs "$work/bbl/doc.rtf") <(paragraphs "$work/bib/doc.rtf") >"$work/diff.txt"; then
    echo "FAIL [$name]: the bibliography from the .bib differs from BibTeX's (< .bbl, > .bib):"
    cat "$work/diff.txt"
    exit 1
fi
# Every entry of BibTeX's list is there (a list both sides lost is no pass).
want=$(grep -c '^\\bibitem\|^ *\\entry{' "$here/expected/$name.bbl")
got=$(paragraphs "$work/bib/doc.rtf" | grep -c 'sa60')
[ "$want" -gt 0 ] && [ "$got" -eq "$want" ] || { echo "FAIL [$name]: $got entries from the .bib, BibTeX listed $want"; exit 1; }
echo "bibtex: $name passed"
