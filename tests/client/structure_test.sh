#!/usr/bin/env bash
# The structure a word processor reads from velmo -x: lists, notes, links,
# headings by outline level, citations, the title block and the table of
# contents of structure.tex, as LibreOffice's flat ODT has them and as
# LibreOffice and AbiWord lay them out.
#
#   structure_test.sh VELMO RTF_CHECK SOURCE_DIR
#
# Exit status 77 (skipped) when soffice, abiword, pdftotext or python3 is missing.
set -uo pipefail

[ $# -eq 3 ] || { echo "usage: $0 VELMO RTF_CHECK SOURCE_DIR" >&2; exit 2; }
velmo=$(realpath "$1")
rtfcheck=$(realpath "$2")
src=$(realpath "$3")
for tool in soffice abiword pdftotext python3; do
  command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
cp "$src/preamble.rtf" "$src/tests/client/structure.tex" . || exit 2
export HOME="$work/home"
mkdir -p "$HOME"

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

"$velmo" -x structure >console.txt 2>&1 || { fail "velmo ended with status $?: $(tail -n 3 console.txt)"; finish; }
pass
if "$rtfcheck" structure.rtf; then pass; else fail "structure.rtf: malformed RTF (above)"; fi
for w in "reference to undefined label nema" "citation of undefined key nema"; do
  n=$(grep -c "$w" console.txt)
  if [ "$n" -eq 1 ]; then pass; else fail "console: '$w' $n times, not once"; fi
done

timeout 150 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
  --convert-to fodt --outdir "$work" structure.rtf >lo.log 2>&1
timeout 150 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
  --convert-to pdf --outdir "$work" structure.rtf >>lo.log 2>&1
timeout 150 abiword --to=pdf -o structure_abi.pdf structure.rtf >abi.log 2>&1
for f in structure.fodt structure.pdf structure_abi.pdf; do
  [ -s "$f" ] || { fail "no $f: $(cat lo.log abi.log)"; finish; }
done

# The flat ODT as one tag a line: <text:list-item> holding a paragraph is an
# item (a nested list that starts a level deeper sits in an item of its own
# that holds no paragraph), text:note a footnote, text:a a link.
tr -d '\n' <structure.fodt | sed 's/</\n</g' >tags.txt
count() {  # count WHAT: the number the ODT has
  case $1 in
    items) awk '/^<text:list-item[ >]/ { open = 1; next }
                open && /^<text:(p|h)[ >]/ { n++ }
                /^<[a-z]/ { open = 0 }
                END { print n + 0 }' tags.txt ;;
    notes) grep -c '^<text:note[ >]' tags.txt ;;
    links) grep -c '^<text:a[ >]' tags.txt ;;
    h*) grep -c "^<text:h [^>]*text:outline-level=\"${1#h}\"" tags.txt ;;
  esac
}
expect() {  # expect WHAT N WHY
  local got
  got=$(count "$1")
  if [ "$got" -eq "$2" ]; then pass; else fail "$1: $got in the ODT, not $2 ($3)"; fi
}
expect items 15 "4 itemize, 5 enumerate, 3+2+1 in the second lists (items with labels of their own, a description's among them, are paragraphs hanging from their labels, as the bibliography's entries are)"
expect notes 5 "\\thanks, a footnote, a footnote of two paragraphs, \\footnotemark with its \\footnotetext, a footnote with a display"
expect links 16 "\\url, \\href, \\hyperlink, the four entries of the contents, five references and four citations (hyperref)"
# Every link inside the document leads to a bookmark it has.
missing=$(grep -o 'xlink:href="#[^"]*"' tags.txt | sed 's/.*"#\(.*\)"/\1/' | sort -u | while read -r name; do
  grep -q "<text:bookmark[^>]*text:name=\"$name\"" tags.txt || echo "$name"; done)
if [ -z "$missing" ]; then pass; else fail "links to no bookmark: $missing"; fi
expect h1 5 "Sadrzaj, three sections, Literatura"
expect h2 1 "one subsection"

# A paragraph after a page break starts at the margin: the indents of the
# quotation before the break are not handed on to it.
if python3 - structure.fodt <<'EOF'; then pass; else fail "the paragraph after \\newpage: (above)"; fi
import re, sys
odt = open(sys.argv[1], encoding="utf-8").read()
m = re.search(r'<text:p text:style-name="([^"]+)">(?:<[^>]*>)*Zadnji odlomak', odt)
if not m:
    print("not found"); sys.exit(1)
style = re.search(r'<style:style style:name="%s".*?</style:style>' % re.escape(m.group(1)), odt, re.S)
left = re.search(r'fo:margin-left="([^"]*)"', style.group(0)) if style else None
if left and float(re.sub(r'[a-z]+$', '', left.group(1))) != 0:
    print("indented by", left.group(1)); sys.exit(1)
EOF

# The text LibreOffice lays out, in order.
pdftotext -layout -enc UTF-8 structure.pdf structure.txt
tr '\n\f' '  ' <structure.txt | tr -s ' ' >structure.flat
in_order() {  # in_order WHAT PHRASE...: the phrases appear in this order
  local what=$1 rest
  shift
  rest=$(cat structure.flat)
  for phrase in "$@"; do
    case $rest in
      *"$phrase"*) rest=${rest#*"$phrase"} ;;
      *) fail "$what: [$phrase] missing or out of order"; return ;;
    esac
  done
  pass
}
# The contents' page numbers are PAGEREF fields LibreOffice computes: each
# equals the page LibreOffice lays its heading on.
if python3 - structure.pdf <<'EOF'; then pass; else fail "contents: a page number is not its heading's page (above)"; fi
import re, subprocess, sys
pdf = sys.argv[1]
pages = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], capture_output=True,
                       text=True).stdout.split("\f")
entries = []
for line in "\n".join(pages).splitlines():
    m = re.match(r"^\s*(\d+(?:\.\d+)*)\s+(\S.*?)\s*\.{4,}\s*(\d+)\s*$", line)
    if m:
        entries.append(m.groups())
if len(entries) != 4:
    print("contents: %d entries with page numbers, not 4" % len(entries)); sys.exit(1)
bad = 0
for number, title, page in entries:
    heading = re.compile(r"^\s*%s\s+%s\s*$" % (re.escape(number), re.escape(title)))
    found = [i + 1 for i, text in enumerate(pages) if any(heading.match(l) for l in text.splitlines())]
    if found != [int(page)]:
        print("contents: %s %s shows page %s, its heading is on %s" % (number, title, page, found)); bad += 1
sys.exit(1 if bad else 0)
EOF
in_order "title block" "Struktura dokumenta" "Ana Autorica" "Ivo Autor" "1. siječnja 2026."
in_order "table of contents" "Sadržaj" "1 Popisi" "1.1 Drugi popisi" "2 Poveznice i fusnote" "3 Citati" "1 Popisi"
in_order "itemize levels" "• Alfa prve razine" "– Beta druge razine" "∗ Gama treće razine" "· Delta četvrte razine" "* Epsilon"
in_order "enumerate levels" "1. Jedan" "a) Jedan a" "b) Jedan b" "i. Jedan b i" "2. Dva"
in_order "description" "Pojam Objašnjenje" "Podpojam Dublje" "Drugi pojam Još"
in_order "second lists" "1. Tri" "• Zeta u broju" "2. Četiri" "• Eta" "1. Theta pod eta" "Kappa Lambda." "• Mi pod kappa"
in_order "links keep their text" "Stranica projekta LaTeX, odjeljak o popisima, cilj i natrag na cilj."
in_order "references" "Stavka 1b, odjeljak 1, odjeljak 1.1, nepoznato ??."
in_order "theorems" "Teorem 2.1. Svaki popis" "Lema 2.2. Svaka stavka" "Prema teoremu 2.1 i Teorem 2.1."
in_order "citations" "Kako piše [1], i [2, str. 3], oba [1, 2], nepoznat [?]."
in_order "bibliography" "Literatura" "[1] D. E. Knuth" "[2] L. Lamport"
for note in "Prirodoslovni fakultet." "Prva fusnota." "Fusnota preko dva retka." "Drugi odlomak fusnote." "Tekst oznake." "Prije formule" "i nakon nje."; do
  in_order "footnote text" "$note"
done
# A display in a note is a paragraph of the note's own, between the words before and after it.
verdict=$(awk '/^<text:note[ >]/ { n = 0; before = after = frame = 0; inside = 1 }
               inside && /^<text:p[ >]/ { n++ }
               inside && /^<draw:frame/ && !frame { frame = n }
               inside && index($0, "Prije formule") { before = n }
               inside && index($0, "i nakon nje.") { after = n }
               /^<\/text:note>/ { inside = 0; if (before) { print n ":" before ":" frame ":" after; exit } }' tags.txt)
if [ "$verdict" = "3:1:2:3" ]; then pass; else
  fail "display in a note: [$verdict] (paragraphs, and the paragraph of the words before, the formula, the words after), not 3:1:2:3"; fi
if grep -q 'xlink:href="https://example.com/a_b"' tags.txt; then pass; else fail "\\url: no link to https://example.com/a_b"; fi
# \fbox: its word in a span whose style draws a border around the letters
if command -v python3 >/dev/null; then
framed=$(python3 - structure.fodt <<'PY'
import sys
import xml.etree.ElementTree as ET
S = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
X = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
L = "urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0"
root = ET.parse(sys.argv[1]).getroot()
bordered = {st.get("{%s}name" % S) for st in root.iter("{%s}style" % S)
            for p in st.iter("{%s}text-properties" % S) if "solid" in (p.get("{%s}border" % L) or "")}
print(" ".join(sp.text for sp in root.iter("{%s}span" % X) if sp.get("{%s}style-name" % X) in bordered and sp.text))
PY
)
if [ "$framed" = "uokvireno" ]; then pass; else fail "\\fbox: framed text [$framed], not [uokvireno]"; fi
fi
if grep -q 'xlink:href="#b_cilj"' tags.txt; then pass; else fail "\\hyperlink: no link to the target"; fi

# AbiWord puts each note at the foot of its page: after a note's text only
# other notes (or their numbers) follow on that page.
pdftotext -layout -enc UTF-8 structure_abi.pdf abi.txt
notes='Prirodoslovni fakultet\.|Prva fusnota\.|Fusnota preko dva retka\.|Drugi odlomak fusnote\.|Tekst oznake\.|Prije formule|y *= *2|i nakon nje\.'
for note in "Prirodoslovni fakultet." "Prva fusnota." "Fusnota preko dva retka." "Tekst oznake."; do
  verdict=$(awk -v RS='\f' -v note="$note" -v notes="$notes" '
    index($0, note) {
      n = split($0, lines, "\n"); seen = 0; bad = ""
      for (i = 1; i <= n; i++) {
        if (index(lines[i], note)) { seen = 1; continue }
        if (!seen || lines[i] ~ /^[ \t]*$/ || lines[i] ~ /^[ \t]*[0-9]+[ \t]*$/ || lines[i] ~ notes) continue
        if (bad == "") bad = lines[i]
      }
      print bad == "" ? "foot" : "above: " bad; exit
    }' abi.txt)
  case $verdict in
    foot) pass ;;
    "") fail "AbiWord: footnote [$note] not shown" ;;
    *) fail "AbiWord: footnote [$note] is not at the page foot, body text follows it: [$verdict]" ;;
  esac
done
# The class's paragraphs: the first after a heading at the margin, one after
# a blank line indented by \parindent (a quarter inch at 12pt).
got=$(python3 - structure.fodt <<'PY'
import sys
import xml.etree.ElementTree as ET
S = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
X = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
F = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
root = ET.parse(sys.argv[1]).getroot()
indent = {}
for st in root.iter("{%s}style" % S):
    for p in st.iter("{%s}paragraph-properties" % S):
        indent[st.get("{%s}name" % S)] = p.get("{%s}text-indent" % F) or "0in"
out = []
for first, word in (("Uvodni", "fusnotom"), ("Stranica", "projekta"), ("Tekst", "dalje")):
    for p in root.iter("{%s}p" % X):
        text = "".join(p.itertext())
        if text.startswith(first) and word in text:
            out.append(first + ":" + indent.get(p.get("{%s}style-name" % X), "?"))
            break
print(" ".join(out))
PY
)
if [ "$got" = "Uvodni:0in Stranica:0in Tekst:0.25in" ]; then pass; else fail "paragraph indents: [$got]"; fi

# A proof's square stands at the right margin of its last line, as amsthm
# sets it (it followed the last words): in both readers' pages it begins
# past three quarters of the page's width, on the line of the proof's words.
for f in structure.pdf structure_abi.pdf; do
  verdict=$(pdftotext -bbox "$f" - | python3 -c '
import re, sys
text = sys.stdin.read()
width = float(re.search(r"<page width=\"([0-9.]+)\"", text).group(1))
words = re.findall(r"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>", text)
line = [float(y) for x, y, w in words if w == "Kratki"]
square = [float(x) for x, y, w in words if w == "\u25a1" and line and abs(float(y) - line[0]) < 3]
print("margin" if square and square[0] > 0.75 * width else "after the words" if square else "missing")')
  if [ "$verdict" = margin ]; then pass; else fail "$f: the proof's square: $verdict"; fi
  # \hfill pushes the word after it to the margin, on its line
  verdict=$(pdftotext -bbox "$f" - | python3 -c '
import re, sys
text = sys.stdin.read()
width = float(re.search(r"<page width=\"([0-9.]+)\"", text).group(1))
words = re.findall(r"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>", text)
line = [float(y) for x, y, w in words if w == "Potpisnik"]
date = [float(x) for x, y, w in words if w == "Datumski" and line and abs(float(y) - line[0]) < 3]
print("margin" if date and date[0] > 0.75 * width else "beside the words" if date else "missing")')
  if [ "$verdict" = margin ]; then pass; else fail "$f: the word after \\hfill: $verdict"; fi
done

# An item with a label of its own shows that label alone: AbiWord drew a
# bullet before it (the empty label of the list it was an item of).
for item in "Pojam Obja" "Kappa Lambda" "\\* *Epsilon"; do
  if grep -q "^[[:space:]]*$item" abi.txt; then pass; else fail "AbiWord: [$item] not alone at its line's start: $(grep "${item#\\}" abi.txt | head -n 1)"; fi
done
finish
