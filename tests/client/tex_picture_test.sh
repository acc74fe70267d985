#!/usr/bin/env bash
# Pictures TeX draws as the readers get them: velmo -x has pdflatex typeset
# each tikzpicture, \tikz and picture environment on its own (with the
# document's packages, libraries, colours and macros) and embeds the page
# as a PNG, which LibreOffice and AbiWord both show; the same picture twice
# is typeset once; a picture TeX fails on, -notex and a machine without TeX
# give the framed placeholder with one warning each.
#
#   tex_picture_test.sh VELMO SOURCE_DIR
#
# Exit status 77 (skipped) without pdflatex, TikZ or pdftoppm.
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 VELMO SOURCE_DIR" >&2; exit 2; }
velmo=$(realpath "$1")
src=$(realpath "$2")
command -v pdflatex >/dev/null || { echo "pdflatex not found: skipped"; exit 77; }
command -v pdftoppm >/dev/null || { echo "pdftoppm not found: skipped"; exit 77; }
kpsewhich tikz.sty >/dev/null && kpsewhich standalone.cls >/dev/null ||
  { echo "TikZ or standalone not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
passed=0
failed=0
check() {  # check WHAT WANT GOT
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1: want $2, got $3"; fi
}
count() { grep -o -- "$1" "$2" | wc -l | tr -d ' '; }

cp "$src/preamble.rtf" .
mkdir tmp
export TMPDIR="$work/tmp"   # the scratch folders of this test's runs alone
# The document's own package beside it, found by TeX from the scratch folder.
printf '%s\n' '\newcommand{\mylen}{2cm}' >mine.sty
cat >doc.tex <<'TEX'
\documentclass{article}
\usepackage{tikz}
\usetikzlibrary{arrows.meta}
\usepackage{mine}
\definecolor{brand}{RGB}{200,30,30}
\tikzset{box/.style={draw=brand,
  thick}}
\begin{document}
Before.
\begin{figure}
\centering
\begin{tikzpicture}
\node[box] (a) at (0,0) {A};
\draw[-{Stealth}] (a) -- (\mylen,0);
\end{tikzpicture}
\caption{Drawn}\label{f}
\end{figure}
A second time:
\begin{tikzpicture}
\node[box] (a) at (0,0) {A};
\draw[-{Stealth}] (a) -- (\mylen,0);
\end{tikzpicture}
\begin{picture}(40,20)\put(0,0){\line(1,1){20}}\end{picture}
Broken: \begin{tikzpicture}\draw (0,0) -- \nosuchcommand;\end{tikzpicture}
See Figure~\ref{f}.
\end{document}
TEX
"$velmo" -x doc.tex >console.txt 2>&1 || { echo "FAIL velmo -x ended with status $?"; cat console.txt; exit 1; }
check "pictures typeset (the repeated one once)" 3 "$(grep -c '^Drawing picture' console.txt)"
check "embedded PNGs" 3 "$(count 'pngblip' doc.rtf)"
check "the broken one: a placeholder" 1 "$(count '\[picture: tikzpicture\]' doc.rtf)"
check "its warning" 1 "$(grep -c 'picture tikzpicture not embedded: TeX failed on it' console.txt)"
check "no scratch folder left" 0 "$(ls "$TMPDIR" | wc -l | tr -d ' ')"
check "the reference" 1 "$(grep -c "See Figure\\\\'a01" doc.rtf)"
if command -v soffice >/dev/null; then
  soffice -env:UserInstallation="file://$work/lo" --headless --convert-to fodt doc.rtf >/dev/null 2>&1
  check "LibreOffice images" 3 "$(count '<draw:image' doc.fodt)"
fi
if command -v abiword >/dev/null; then
  abiword --to=abw -o doc.abw doc.rtf >/dev/null 2>&1
  check "AbiWord images" 3 "$(count '<image ' doc.abw)"
fi
# -notex, and a machine without TeX: placeholders with their warnings.
"$velmo" -x -notex doc.tex >console.txt 2>&1
check "-notex placeholders" 4 "$(grep -c '\[picture: ' doc.rtf)"
check "-notex warnings" 4 "$(grep -c 'not converted (-notex)' console.txt)"
mkdir bin
ln -s "$(command -v pdftoppm)" bin/
PATH="$work/bin" "$velmo" -x doc.tex >console.txt 2>&1
check "placeholders without TeX" 4 "$(grep -c '\[picture: ' doc.rtf)"
check "their warnings" 3 "$(grep -c 'drawn by TeX, which is not installed' console.txt)"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
