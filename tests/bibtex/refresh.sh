#!/usr/bin/env bash
# Writes expected/NAME.bbl of every case in cases.txt with TeX Live's own
# pdflatex and bibtex, or biber for biblatex's cases (Debian: texlive-latex-extra,
# texlive-bibtex-extra, texlive-publishers, biber).
# Run it by hand after changing a case or a database; the test itself
# needs no TeX.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v pdflatex >/dev/null && command -v bibtex >/dev/null || { echo "refresh.sh: needs pdflatex and bibtex" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$here/cases.txt" | while read -r name style database package cited; do
    [ -n "$name" ] || continue
    rm -rf "${work:?}"/*
    cp "$here/databases/$database.bib" "$work/"
    "$here/document.sh" "$style" "$database" "${package:--}" "${cited:-}" >"$work/doc.tex"
    if [ "${package:-}" = biblatex ]; then
        (cd "$work" && pdflatex -interaction=batchmode doc >/dev/null 2>&1 || true
         biber doc >/dev/null 2>&1 || true)
    else
        (cd "$work" && pdflatex -interaction=batchmode doc >/dev/null 2>&1 || true
         bibtex doc >/dev/null 2>&1 || true)
    fi
    cp "$work/doc.bbl" "$here/expected/$name.bbl"
    echo "refresh.sh: $name"
done
