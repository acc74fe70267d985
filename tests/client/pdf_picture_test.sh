#!/usr/bin/env bash
# A PDF picture as the readers get it: velmo -x has poppler (its library through
# velmo-pdfdraw where the build made it, else its pdftoppm) draw the page as a PNG at the size
# \includegraphics asks for, which LibreOffice and AbiWord both show; an EPS
# the same through Ghostscript where it is installed; without pdftoppm on PATH
# the library still draws it, and a build without the library gives a framed
# placeholder with one warning saying so.
#
#   pdf_picture_test.sh VELMO SOURCE_DIR
#
# Exit status 77 (skipped) when neither the library nor pdftoppm is there.
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 VELMO SOURCE_DIR" >&2; exit 2; }
velmo=$(realpath "$1")
src=$(realpath "$2")
library=0
# the build made velmo-pdfdraw (poppler's library) beside velmo
[ -x "$(dirname "$velmo")/velmo-pdfdraw" ] && library=1
command -v pdftoppm >/dev/null || [ "$library" = 1 ] || { echo "pdftoppm not found: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
passed=0
failed=0
check() {  # check WHAT WANT GOT
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1: want $2, got $3"; fi
}
count() { grep -o -- "$1" "$2" | wc -l | tr -d ' '; }

# A page of 4 x 2 cm (113 x 57 points) with a filled rectangle; pdftoppm
# mends the table of offsets this hand-written file leaves out.
printf '%s\n' '%PDF-1.4' '1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj' \
  '2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj' \
  '3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 113 57] /Contents 4 0 R >> endobj' \
  '4 0 obj << /Length 36 >> stream' '0 0 1 rg 10 10 93 37 re f' 'endstream endobj' \
  'trailer << /Root 1 0 R >>' '%%EOF' >figure.pdf
cp "$src/preamble.rtf" .
printf '%s\n' '\documentclass{article}' '\usepackage{graphicx}' '\begin{document}' \
  'Before.' '\includegraphics[width=3cm]{figure}' 'After.' '\end{document}' >doc.tex
"$velmo" -x doc.tex >console.txt 2>&1 || { echo "FAIL velmo -x ended with status $?"; cat console.txt; exit 1; }
check "warnings" 0 "$(grep -c '^Warning: picture' console.txt)"
check "embedded PNG" 1 "$(count 'pngblip' doc.rtf)"
check "its size, width=3cm" "1701" "$(grep -o 'picwgoal[0-9]*' doc.rtf | sed 's/picwgoal//')"
check "no scratch folder left" 0 "$(ls -d "${TMPDIR:-/tmp}"/velmo-pdf-* 2>/dev/null | wc -l | tr -d ' ')"
if command -v soffice >/dev/null; then
  soffice -env:UserInstallation="file://$work/lo" --headless --convert-to fodt doc.rtf >/dev/null 2>&1
  check "LibreOffice images" 1 "$(count '<draw:image' doc.fodt)"
  check "LibreOffice width 3 cm" 1 "$(count 'svg:width="1.18[0-9]*in"' doc.fodt)"
fi
if command -v abiword >/dev/null; then
  abiword --to=abw -o doc.abw doc.rtf >/dev/null 2>&1
  check "AbiWord images" 1 "$(count '<image ' doc.abw)"
fi
# trim= and viewport= keep a part of the page: 200 x 100 points, red on the
# left half, blue on the right, drawn at 300 dpi.
printf '%s\n' '%PDF-1.4' '1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj' \
  '2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj' \
  '3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >> endobj' \
  '4 0 obj << /Length 52 >> stream' '1 0 0 rg 0 0 100 100 re f 0 0 1 rg 100 0 100 100 re f' 'endstream endobj' \
  'trailer << /Root 1 0 R >>' '%%EOF' >two.pdf
printf '%s\n' '\documentclass{article}' '\usepackage{graphicx}' '\begin{document}' \
  '\includegraphics[trim=100 0 0 0,clip]{two}' '\includegraphics[viewport=0 0 100 50]{two}' \
  '\includegraphics{two}' '\end{document}' >crop.tex
"$velmo" -x crop.tex >console.txt 2>&1
check "trimmed, viewport, whole: pixels and size" \
  "picw417 pich417 picwgoal2002|picw417 pich208 picwgoal2002|picw834 pich417 picwgoal4003" \
  "$(grep -o 'picw[0-9]*\\pich[0-9]*\\picwgoal[0-9]*' crop.rtf | tr '\\' ' ' | sed 's/^ *//' | paste -sd'|')"
# \resizebox and \scalebox around a picture set its size, over its own options.
printf '%s\n' '\documentclass{article}' '\usepackage{graphicx}' '\begin{document}' \
  '\resizebox{8cm}{!}{\includegraphics{two}}' '\scalebox{0.5}{\includegraphics[width=4cm]{two}}' \
  '\resizebox{5cm}{2cm}{\includegraphics{two}}' '\end{document}' >boxes.tex
"$velmo" -x boxes.tex >console.txt 2>&1
check "resized, scaled, stretched" "picwgoal4535 pichgoal2268|picwgoal1134 pichgoal567|picwgoal2835 pichgoal1134" \
  "$(grep -o 'picwgoal[0-9]*\\pichgoal[0-9]*' boxes.rtf | tr '\\' ' ' | paste -sd'|')"
# An EPS drawn by Ghostscript, where it is installed.
if command -v gs >/dev/null; then
  printf '%s\n' '%!PS-Adobe-3.0 EPSF-3.0' '%%BoundingBox: 0 0 100 50' '0 0 1 setrgbcolor 10 10 80 30 rectfill showpage' >art.eps
  printf '%s\n' '\documentclass{article}' '\usepackage{graphicx}' '\begin{document}' \
    '\includegraphics[width=2cm]{art.eps}' '\end{document}' >eps.tex
  "$velmo" -x eps.tex >console.txt 2>&1
  check "EPS warnings" 0 "$(grep -c '^Warning: picture' console.txt)"
  check "EPS as PNG, 100 x 50 points at 150 dpi" "picw208 pich104 picwgoal1134" \
    "$(grep -o 'picw[0-9]*\\pich[0-9]*\\picwgoal[0-9]*' eps.rtf | tr '\\' ' ' | sed 's/^ *//')"
fi
# Without pdftoppm: the placeholder and its warning.
mkdir bin
for tool in $(command -v sh) ; do ln -s "$tool" bin/; done
PATH="$work/bin" "$velmo" -x doc.tex >console.txt 2>&1
if [ "$library" = 1 ]; then
  check "drawn by the library without pdftoppm" 1 "$(count 'pngblip' doc.rtf)"
  check "no warning" 0 "$(grep -c '^Warning: picture' console.txt)"
else
  check "placeholder without pdftoppm" 1 "$(count '\[picture: figure\]' doc.rtf)"
  check "its warning" 1 "$(grep -c "picture figure not embedded: PDF pictures need poppler's pdftoppm" console.txt)"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
