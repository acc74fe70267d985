#!/usr/bin/env bash
# What LibreOffice and AbiWord read from the extended mode's tables and pictures.
#
#   tables_pictures_test.sh DOC_PROGRAM SOURCE_DIR [VELMO]
#
# DOC_PROGRAM (tables_pictures_doc) writes a document with three tables, a PNG
# at width=4cm, a JPEG at height=2cm and two placeholders. LibreOffice converts
# it to a flat ODT, where the tables, rows, cells, spans, images with their
# data and the image sizes are counted; AbiWord, when installed, converts it to
# its own format, where the images and cells are counted. With VELMO, the same
# for tables_pictures_x.tex of this folder converted by "VELMO -x": six
# tables (one a longtable with its caption; the first one's borders cell by
# cell, with python3; the fifth one's formulas each in its own cell; the last
# one two minipages side by side), a PNG found through
# \graphicspath at width=4cm, at scale=0.5 and inside a table cell, a JPEG at
# height=2cm, a missing picture and an EPS, the captions numbered and referred
# to; a \multirow of three rows in its middle one; the small tables narrower than the text; the PDF LibreOffice renders
# holds the four images at those sizes. Exit
# status 77 (skipped) when soffice is missing.
set -uo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 DOC_PROGRAM SOURCE_DIR [VELMO]" >&2; exit 2; }
program=$(realpath "$1")
src=$(realpath "$2")
velmo=${3:+$(realpath "$3")}
command -v soffice >/dev/null || { echo "soffice not found: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
# 40 x 20 pixels, two colours; 30 x 30 pixels, a gradient (made with ImageMagick)
echo 'iVBORw0KGgoAAAANSUhEUgAAACgAAAAUAQMAAADFiO34AAAABlBMVEUAAP//AADF+ovTAAAAEUlEQVQI12NgYOD//5+B7iQAYispBUh5Hj8AAAAASUVORK5CYII=' | base64 -d >fx.png
echo '/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAoHBwgHBgoICAgLCgoLDhgQDg0NDh0VFhEYIx8lJCIfIiEmKzcvJik0KSEiMEExNDk7Pj4+JS5ESUM8SDc9Pjv/2wBDAQoLCw4NDhwQEBw7KCIoOzs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozv/wAARCAAeAB4DASIAAhEBAxEB/8QAFgABAQEAAAAAAAAAAAAAAAAAAAYH/8QAFxAAAwEAAAAAAAAAAAAAAAAAABRhAv/EABcBAQEBAQAAAAAAAAAAAAAAAAAGAQf/xAAWEQEBAQAAAAAAAAAAAAAAAAAAFAH/2gAMAwEAAhEDEQA/ANAeoepOu0O05XK2lRPUPUnXaHaJSlPO0O0n29BvRSzYn6FA7Q7Sfb0G9CbCh//Z' | base64 -d >fx.jpg
printf '%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 10 10\n' >art.eps
"$program" "$src/preamble.rtf" "$work" >doc.rtf 2>console.txt || { echo "FAIL tables_pictures_doc"; exit 1; }

passed=0
failed=0
check() {  # check WHAT WANT GOT
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1: want $2, got $3"; fi
}
count() { grep -o -- "$1" "$2" | wc -l | tr -d ' '; }

check "warnings" 2 "$(grep -c '^Warning: picture' console.txt)"
soffice -env:UserInstallation="file://$work/lo" --headless --convert-to fodt --outdir . doc.rtf >/dev/null 2>&1
[ -s doc.fodt ] || { echo "FAIL LibreOffice wrote no doc.fodt"; exit 1; }
check "LibreOffice tables" 3 "$(count '<table:table ' doc.fodt)"
check "LibreOffice rows" 9 "$(count '<table:table-row' doc.fodt)"
check "LibreOffice cells" 29 "$(count '<table:table-cell' doc.fodt)"
check "LibreOffice spans" 1 "$(count 'table:number-columns-spanned="2"' doc.fodt)"
check "LibreOffice images" 2 "$(count '<draw:image' doc.fodt)"
check "LibreOffice image data" 2 "$(count '<office:binary-data>' doc.fodt)"
check "PNG width=4cm" 1 "$(count 'svg:width="1.575[0-9]in" svg:height="0.787[0-9]in"' doc.fodt)"
check "JPEG height=2cm" 1 "$(count 'svg:width="0.787[0-9]in" svg:height="0.787[0-9]in"' doc.fodt)"
check "placeholders" 2 "$(count '\[picture: ' doc.fodt)"
if command -v abiword >/dev/null; then
  abiword --to=abw -o doc.abw doc.rtf >/dev/null 2>&1
  check "AbiWord images" 2 "$(count '<image ' doc.abw)"
  check "AbiWord cells" 29 "$(count '<cell' doc.abw)"
fi

# The whole program: velmo -x on a document of its own with its pictures beside it.
if [ -n "$velmo" ]; then
  mkdir -p x/figs
  cp "$src/preamble.rtf" x/
  cp "$src/tests/client/tables_pictures_x.tex" x/doc.tex
  cp fx.png x/figs/fx.png
  cp fx.jpg x/photo.jpg
  cp art.eps x/art.eps
  # Without the drawing programs on PATH (pdftoppm, gs): the EPS stays a placeholder
  # here on every machine; client.pdf_picture draws PDF and EPS pictures.
  mkdir -p nodraw
  (cd x && PATH="$work/nodraw" "$velmo" -x doc.tex >console.txt 2>&1) || { echo "FAIL velmo -x ended with status $?"; cat x/console.txt; exit 1; }
  check "-x warnings" 2 "$(grep -c '^Warning: picture' x/console.txt)"
  soffice -env:UserInstallation="file://$work/lo" --headless --convert-to fodt --outdir x x/doc.rtf >/dev/null 2>&1
  soffice -env:UserInstallation="file://$work/lo" --headless --convert-to pdf --outdir x x/doc.rtf >/dev/null 2>&1
  if [ -s x/doc.fodt ]; then
    check "-x tables" 6 "$(count '<table:table ' x/doc.fodt)"
    check "-x rows" 15 "$(count '<table:table-row' x/doc.fodt)"
    check "-x cells" 37 "$(count '<table:table-cell' x/doc.fodt)"
    check "-x spans (multicolumn, longtable caption)" 2 "$(count 'table:number-columns-spanned="2"' x/doc.fodt)"
    # l, c and r columns as wide as their text: each small table well under the 6.3 in of text,
    # centred where LaTeX centres it (the minipages' row is as wide as they are)
    check "-x tables narrower than the text, aligned" "center left center left left wide:5.9694in" \
      "$(grep -o '<style:table-properties style:width="[0-9.]*in"[^>]*table:align="[a-z]*"' x/doc.fodt |
         awk -F'"' '{ printf "%s%s", sep, ($2 < 3 ? $(NF - 1) : "wide:" $2); sep = " " }')"
    check "-x images" 4 "$(count '<draw:image' x/doc.fodt)"
    check "-x image data" 4 "$(count '<office:binary-data>' x/doc.fodt)"
    check "-x PNG width=4cm" 1 "$(count 'svg:width="1.575[0-9]in" svg:height="0.787[0-9]in"' x/doc.fodt)"
    check "-x JPEG height=2cm" 1 "$(count 'svg:width="0.787[0-9]in" svg:height="0.787[0-9]in"' x/doc.fodt)"
    check "-x PNG scale=0.5" 1 "$(count 'svg:width="0.278[0-9]*in" svg:height="0.139[0-9]*in"' x/doc.fodt)"
    check "-x PNG width=1cm in a cell" 1 "$(count 'svg:width="0.393[0-9]in" svg:height="0.19[0-9]*in"' x/doc.fodt)"
    check "-x placeholders" 2 "$(count '\[picture: \(missing-picture\|art.eps\)\]' x/doc.fodt)"
    if command -v python3 >/dev/null; then
      # the edges each cell of the first table draws (t l b r), its rows split by "|"
      check "-x borders of table 1" "tlr tlr tlr | tlr tlr tlr tlr | lbr tlbr tlbr lbr" "$(python3 - x/doc.fodt <<'PY'
import sys
import xml.etree.ElementTree as ET
S = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
T = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
F = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
root = ET.parse(sys.argv[1]).getroot()
edges = {}
for st in root.iter("{%s}style" % S):
    for p in st.iter("{%s}table-cell-properties" % S):
        def drawn(side):
            v = p.get("{%s}border-%s" % (F, side)) or p.get("{%s}border" % F) or "none"
            return v != "none"
        edges[st.get("{%s}name" % S)] = "".join(k for k, side in zip("tlbr", ("top", "left", "bottom", "right")) if drawn(side))
table = next(root.iter("{%s}table" % T))
rows = []
for row in table.iter("{%s}table-row" % T):
    rows.append(" ".join(edges.get(c.get("{%s}style-name" % T), "") for c in row.findall("{%s}table-cell" % T)))
print(" | ".join(rows))
PY
)"
      # each formula in its own cell (LibreOffice moved a row's equations into its first cell)
      # each formula in its own cell (LibreOffice moved a row's equations into its first cell),
      # a list's items in a cell on lines of their own ("/" a line break)
      check "-x formulas and a list in table 5" "a|x2|α ; b|c|y = 1 ; •p/•q|r|s" "$(python3 - x/doc.fodt <<'PY'
import sys
import xml.etree.ElementTree as ET
T = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
X = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
root = ET.parse(sys.argv[1]).getroot()
for br in root.iter("{%s}line-break" % X):
    br.tail = "/" + (br.tail or "")
table = list(root.iter("{%s}table" % T))[4]
rows = []
for row in table.iter("{%s}table-row" % T):
    rows.append("|".join("".join(c.itertext()).replace("\u00a0", " ").replace(" ", "").strip() if "\u2022" in "".join(c.itertext())
                         else "".join(c.itertext()).replace("\u00a0", " ").strip() for c in row.findall("{%s}table-cell" % T)))
print(" ; ".join(rows))
PY
)"
      # \multirow{3}'s text in the middle one of its rows, where LaTeX centres it
      check "-x multirow in its middle row" "|x ; Tall|y ; |z" "$(python3 - x/doc.fodt <<'PY'
import sys
import xml.etree.ElementTree as ET
T = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
root = ET.parse(sys.argv[1]).getroot()
table = list(root.iter("{%s}table" % T))[1]
print(" ; ".join("|".join("".join(c.itertext()).strip() for c in row.findall("{%s}table-cell" % T))
                 for row in table.iter("{%s}table-row" % T)))
PY
)"
      # two minipages side by side outside a float: one row, a cell each, a
      # cell's paragraphs on lines of their own ("/" a line break)
      check "-x minipages side by side" "Left one./Left two.|Right." "$(python3 - x/doc.fodt <<'PY'
import sys
import xml.etree.ElementTree as ET
T = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
X = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
root = ET.parse(sys.argv[1]).getroot()
for br in root.iter("{%s}line-break" % X):
    br.tail = "/" + (br.tail or "")
table = list(root.iter("{%s}table" % T))[5]
rows = []
for row in table.iter("{%s}table-row" % T):
    rows.append("|".join("".join(c.itertext()).strip() for c in row.findall("{%s}table-cell" % T)))
print(" ; ".join(rows))
PY
)"
    fi
    check "-x captions" "Tablica 1: Tablica 2: Slika 1: Slika 2:" \
      "$(grep -o '\(Tablica\|Slika\) [0-9]:' x/doc.fodt | tr '\n' ' ' | sed 's/ $//')"
    check "-x references" 2 "$(count 'Tables 1 and 2\.\|Figure 1\.' x/doc.fodt)"
  else
    failed=$((failed + 1))
    echo "FAIL LibreOffice wrote no x/doc.fodt"
  fi
  if [ -s x/doc.pdf ] && command -v pdfimages >/dev/null; then
    # the rendered page: each image's pixels at the resolution its size gives
    check "-x rendered images" "40x20@25 30x30@38 40x20@144 40x20@102" \
      "$(pdfimages -list x/doc.pdf | awk 'NR > 2 { printf "%s%sx%s@%s", sep, $4, $5, $13; sep = " " }')"
  fi
  if command -v abiword >/dev/null; then
    abiword --to=abw -o x/doc.abw x/doc.rtf >/dev/null 2>&1
    check "-x AbiWord images" 4 "$(count '<image ' x/doc.abw)"
    check "-x AbiWord cells" 37 "$(count '<cell' x/doc.abw)"
    # a table's first cell keeps its frame (AbiWord drew none from the row's
    # properties before its cells alone)
    check "-x AbiWord first cell framed" "left-style:solid top-style:solid" \
      "$(grep -o '<cell [^>]*>' x/doc.abw | head -n 1 | grep -o '\(left\|top\)-style:[a-z]*' | tr '\n' ' ' | sed 's/ $//')"
    check "-x AbiWord placeholders" 2 "$(count '\[picture: ' x/doc.abw)"
  fi
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
