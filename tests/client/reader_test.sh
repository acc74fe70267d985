#!/usr/bin/env bash
# What a reader of the converted documents sees.
#
#   reader_test.sh [--reader libreoffice|abiword] VELMO RTF_CHECK SOURCE_DIR
#
# Converts the documents of the table DOCS below with VELMO and checks each
# RTF file with RTF_CHECK. With --reader the reader then lays them out as a
# PDF (LibreOffice: soffice --convert-to pdf; AbiWord: abiword --to=pdf) and
# the text that pdftotext extracts is checked construct by construct; the
# font of single spans is read from the reader's own document form
# (LibreOffice's flat ODT, AbiWord's .abw). Every failure names the reader
# and the construct that reads wrong. Faults of one reader that velmo's RTF
# cannot avoid are listed in KNOWN: they are reported, not failed. Exit
# status 77 (skipped) when the reader, pdftotext or pdffonts is missing.
#
# A further document or mode is one more row of DOCS and its checks below.
set -uo pipefail

reader=none
if [ "${1:-}" = --reader ]; then
  reader=${2:-}
  shift 2
fi
case $reader in
  none) reader_name=RTF ;;
  libreoffice) reader_name=LibreOffice; reader_tool=soffice ;;
  abiword) reader_name=AbiWord; reader_tool=abiword ;;
  *) echo "usage: $0 [--reader libreoffice|abiword] VELMO RTF_CHECK SOURCE_DIR" >&2; exit 2 ;;
esac
[ $# -eq 3 ] || { echo "usage: $0 [--reader libreoffice|abiword] VELMO RTF_CHECK SOURCE_DIR" >&2; exit 2; }
velmo=$(realpath "$1")
rtfcheck=$(realpath "$2")
src=$(realpath "$3")

if [ "$reader" != none ]; then
  for tool in "$reader_tool" pdftotext pdffonts; do
    command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
  done
fi

# The documents: output name, source file (from SOURCE_DIR), velmo's options.
DOCS=(
  "clanak           examples/clanak.tex"
  "reader_hr        tests/client/reader_hr.tex"
  "reader_en        tests/client/reader_en.tex    -lang ENG"
  "reader_utf8      tests/client/reader_utf8.tex  -utf8"
  "reader_utf8_raw  tests/client/reader_utf8.tex"
)

# Checks known to fail in one reader, "READER: DOC: CONSTRUCT", each with the
# reason above it.
KNOWN=(
  # AbiWord reads a letter of the Symbol font as its Greek letter (a as
  # U+03B1) but draws it in the font matched for "Symbol" (here Standard
  # Symbols PS), which lacks it: the PDF shows a box with the code, and no
  # Symbol font is embedded.
  "AbiWord: clanak: Greek letter in a formula"
  "AbiWord: reader_hr: \\alpha, \\beta, \\gamma as their Symbol keys"
  "AbiWord: reader_hr: Greek letters and Symbol fields"
  "AbiWord: reader_utf8: formula after UTF-8 text"
  # AbiWord shows no SYMBOL field: the sign of a field with an empty result
  # is dropped.
  "AbiWord: reader_hr: \\pm field"
  "AbiWord: reader_hr: \\approx field"
  "AbiWord: reader_hr: \\int field"
  "AbiWord: reader_hr: \\pm field in the Symbol font"
  "AbiWord: reader_hr: \\approx field in the Symbol font"
  "AbiWord: reader_hr: \\int field in the Symbol font"
  "AbiWord: reader_en: \\sum and \\leq fields"
  "AbiWord: reader_en: \\sum field in the Symbol font"
  "AbiWord: reader_en: \\leq field in the Symbol font"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
cp "$src/preamble.rtf" . || exit 2

passed=0
failed=0
known=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL [$reader_name] $*"; }
finish() {
  echo "$reader_name: $passed passed, $failed failed, $known known faults of the reader"
  [ "$failed" -eq 0 ]
  exit
}
# verdict OK DOC CONSTRUCT MESSAGE: counts a check, minding the known faults.
verdict() {
  local listed=0 k
  for k in "${KNOWN[@]}"; do [ "$k" = "$reader_name: $2: $3" ] && listed=1; done
  if [ "$1" = 1 ]; then
    pass
    [ "$listed" = 1 ] && echo "note [$reader_name] $2: $3: reads right now; drop it from KNOWN"
  elif [ "$listed" = 1 ]; then
    known=$((known + 1))
    echo "KNOWN [$reader_name] $2: $3: $4"
  else
    fail "$2: $3: $4"
  fi
  return 0
}

# ---------------------------------------------------------------- velmo and the RTF

docs=""
for row in "${DOCS[@]}"; do
  read -r name source options <<<"$row"
  docs+="$name "
  cp "$src/$source" "$name.tex" || exit 2
  # shellcheck disable=SC2086
  if "$velmo" $options "$name" >"$name.console" 2>&1; then
    pass
  else
    fail "$name: velmo ended with status $?: $(tail -n 3 "$name.console")"
  fi
  if "$rtfcheck" "$name.rtf"; then pass; else fail "$name.rtf: malformed RTF (above)"; fi
done
docs=${docs% }
[ "$reader" != none ] || finish

# ---------------------------------------------------------------- the reader

export HOME="$work/home"
mkdir -p "$HOME"
# layout: every document as FORMAT.pdf and the reader's own form, or a failure.
case $reader in
  libreoffice)
    lo() {  # lo FORMAT: converts all the documents
      # shellcheck disable=SC2086
      timeout 150 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
        --convert-to "$1" --outdir "$work" ${docs// /.rtf }.rtf >>reader.log 2>&1
    }
    lo pdf
    lo fodt
    own=fodt
    ;;
  abiword)
    for doc in $docs; do
      timeout 100 abiword --to=pdf "$doc.rtf" >>reader.log 2>&1
      timeout 100 abiword --to=abw "$doc.rtf" >>reader.log 2>&1
    done
    own=abw
    ;;
esac
for doc in $docs; do
  if [ ! -s "$doc.pdf" ] || [ ! -s "$doc.$own" ]; then
    fail "$doc: the reader did not read the document"
    cat reader.log
    finish
  fi
  pdftotext -layout -enc UTF-8 "$doc.pdf" "$doc.txt"
  tr '\n\f' '  ' <"$doc.txt" | tr -s ' ' >"$doc.flat"
  pdffonts "$doc.pdf" | tail -n +3 | awk '{print $1}' >"$doc.fonts"
done

# sees DOC CONSTRUCT REGEX: the text, its lines joined and blanks squeezed,
# matches REGEX (ERE), wherever the lines were broken.
sees() {
  verdict "$(grep -Eq -- "$3" "$1.flat" && echo 1)" "$1" "$2" "the text does not match /$3/"
}
# sees_line DOC CONSTRUCT REGEX: a line of the laid-out text matches REGEX.
sees_line() {
  verdict "$(grep -Eq -- "$3" "$1.txt" && echo 1)" "$1" "$2" "no line matches /$3/"
}
# misses DOC CONSTRUCT REGEX: no line of the laid-out text matches REGEX.
misses() {
  local hit
  hit=$(grep -Em1 -- "$3" "$1.txt")
  verdict "$([ -z "$hit" ] && echo 1)" "$1" "$2" "[$hit]"
}
# starts_page DOC CONSTRUCT REGEX: the first line of text of some page after
# the first matches REGEX.
starts_page() {
  verdict "$(awk -v RS='\f' 'NR > 1 { n = split($0, l, "\n")
        for (i = 1; i <= n; i++) if (l[i] ~ /[^ ]/) { print l[i]; break } }' "$1.txt" |
      grep -Eq -- "$3" && echo 1)" "$1" "$2" "no page begins with a line matching /$3/"
}
# font_of DOC TEXT: the font family of the first span that holds exactly TEXT.
font_of() {
  if [ "$reader" = abiword ]; then
    # <c props="font-family:NAME; ...">TEXT</c>
    awk -v t=">$2</c>" '{
        p = index($0, t); if (!p) next
        n = split(substr($0, 1, p - 1), a, "<c props=\""); s = a[n]
        if (!match(s, /font-family:[^;"]*/)) next
        print substr(s, RSTART + 12, RLENGTH - 12); exit }' "$1.abw"
    return
  fi
  local style font
  style=$(awk -v t=">$2</text:span>" '{
      p = index($0, t); if (!p) next
      n = split(substr($0, 1, p - 1), a, "text:style-name=\""); s = a[n]; sub(/".*/, "", s)
      print s; exit }' "$1.fodt")
  [ -n "$style" ] || { echo "(no such span)"; return; }
  font=$(awk -v s="style:name=\"$style\"" '
      index($0, s) { inside = 1 }
      inside && match($0, /style:font-name="[^"]*"/) { print substr($0, RSTART + 17, RLENGTH - 18); exit }
      inside && /<\/style:style>/ { exit }' "$1.fodt")
  [ -n "$font" ] || { echo "(no font in style $style)"; return; }
  awk -v f="<style:font-face style:name=\"$font\" " '
      index($0, f) && match($0, /svg:font-family="[^"]*"/) {
        v = substr($0, RSTART + 17, RLENGTH - 18); gsub(/&apos;/, "", v); print v; exit }' "$1.fodt"
}
# in_font DOC CONSTRUCT TEXT REGEX: the span holding TEXT is set in a font matching REGEX.
in_font() {
  local family
  family=$(font_of "$1" "$3")
  verdict "$(echo "$family" | grep -Eiq -- "$4" && echo 1)" "$1" "$2" \
    "[$3] is set in '$family', not in a font matching /$4/"
}
# embeds DOC CONSTRUCT REGEX: the PDF uses a font whose name matches REGEX.
embeds() {
  verdict "$(grep -Eiq -- "$3" "$1.fonts" && echo 1)" "$1" "$2" \
    "no font matching /$3/ in the PDF ($(tr '\n' ' ' <"$1.fonts"))"
}

leaked='\\(par|pard|plain|page|f[0-9]|fs[0-9]|lang[0-9]|i |b |qr|super|field|fldinst|fldrslt|rtf)|SYMBOL|fonttbl'
symbol_font='symbol'
fixed_font='mono|courier'
right='^ {30,}'          # a right-aligned line of the layout text

# The bundled example.
sees_line clanak "section number and title" '^ *1 +Subotnja tržnica *$'
sees_line clanak "second section" '^ *2 +Savjeti za kupce *$'
sees clanak "\\v{z} and \\v{s}" 'tržnicu u našem kvartu'
sees clanak "\\'{c}, \\v{c}, \\v{z} and \\' c" 'Već u sedam sati'
sees clanak "\\v{c}, \\v{z}, \\' c" 'prodavači slažu povrće na'
sees clanak "\\dj followed by a blank" 'gospođe iz obližnjeg'
sees clanak "\\Dj followed by a blank" 'Đak iz susjedstva'
sees clanak "\\v c without braces" 'zna točno'
sees clanak "capital \\v{Z}" 'Žene na'
sees clanak "capital \\v{C} and \\v S without braces" 'Čika Štef'
sees clanak "Greek letter in a formula" 'za udio a, nova je cijena c\(1\+a\)'
in_font clanak "\\alpha in the Symbol font" a "$symbol_font"
misses clanak "RTF text shown as text" "$leaked"

# Croatian headings, letters, Greek letters, Symbol fields, tabular, equation, verbatim.
d=reader_hr
sees_line $d "chapter word and number" '^ *Poglavlje +1 *$'
sees_line $d "chapter title" '^ *Uvod *$'
sees_line $d "section number" '^ *1\.1 +Hrvatska slova *$'
sees_line $d "second section number" '^ *1\.2 +Formule *$'
sees_line $d "subsection number" '^ *1\.2\.1 +Tablica *$'
sees $d "\\v{c}" 'Mala slova: čača'
sees $d "\\'{c}" ' ćuk '
sees $d "\\v{s}" ' šuma '
sees $d "\\v{z}" ' žaba '
sees $d "\\dj followed by a blank" ' đak,'
sees $d "\\v c, \\' c, \\v s, \\v z" 'oblik: č ć š ž\.'
sees $d "\\v{C}" 'Velika slova: ČAČA'
sees $d "\\'{C}" ' ĆUK '
sees $d "\\v{S}" ' ŠUMA '
sees $d "\\v{Z}" ' ŽABA '
sees $d "\\Dj followed by a blank" ' ĐAK,'
sees $d "\\v C, \\' C, \\v S, \\v Z" 'oblik: Č Ć Š Ž\.'
sees $d "\\alpha, \\beta, \\gamma as their Symbol keys" 'Grka slova a ?\+ ?b ?= ?g i veliko W u formuli'
for key in a b g W; do
  in_font $d "Greek letter with Symbol key $key" "$key" "$symbol_font"
done
embeds $d "Greek letters and Symbol fields" "$symbol_font"
sees $d "\\pm field" 'a ?± ?b zatim'
sees $d "\\approx field" 'x ?(»|≈) ?y zatim'
sees $d "\\int field" 'zatim (ò|∫) ?f kraj'
in_font $d "\\pm field in the Symbol font" '±' "$symbol_font"
in_font $d "\\approx field in the Symbol font" '»' "$symbol_font"
in_font $d "\\int field in the Symbol font" 'ò' "$symbol_font"
sees_line $d "tabular first row, cells apart" '^ *celijaA +celijaB *$'
sees_line $d "tabular second row, cells apart" '^ *celijaC +celijaD *$'
if [ "$reader" = libreoffice ]; then
  verdict "$(grep -q 'celijaA <text:tab/> celijaB' $d.fodt && echo 1)" $d "tabular cells apart" "not separated by a tab"
else
  verdict "$(grep -q $'celijaA *\t *celijaB' $d.abw && echo 1)" $d "tabular cells apart" "not separated by a tab"
fi
sees $d "equation" 'E ?= ?mc ?2'
sees_line $d "equation number, right-aligned" "$right\\(1\\.1\\) *\$"
sees $d "\\ref to the equation" 'jednadžbu 1\.1 gore'
sees $d "verbatim line with braces" 'int main\(\) \{ return 0; \}'
sees $d "verbatim line with a backslash" 'x = \{a\\b\}'
in_font $d "verbatim text in the fixed-pitch font" 'int main() { return 0; }' "$fixed_font"
in_font $d "body text not in the fixed-pitch font" 'Mala slova: čača ćuk šuma žaba đak, i drugi oblik: č ć š ž. ' 'times|roman|serif'
embeds $d "verbatim text" "$fixed_font"
misses $d "RTF text shown as text" "$leaked"

# English headings, figure, table with caption, eqnarray, Symbol fields.
d=reader_en
sees_line $d "chapter word and number" '^ *Chapter +1 *$'
starts_page $d "second chapter on a new page" '^ *Chapter +2 *$'
misses $d "Croatian chapter word in English" 'Poglavlje'
sees_line $d "section number" '^ *1\.1 +Figures and tables *$'
sees_line $d "section numbers go on across chapters" '^ *2\.2 +Relations *$'
sees $d "figure heading" '\(Figure \(1\.1\)\)'
sees $d "figure file" 'file=plot\.eps'
sees $d "figure caption" 'caption=A plot'
sees_line $d "table rows" '^ *north +10 *$'
sees_line $d "table rows" '^ *south +20 *$'
sees $d "table caption" '\(Table \(1\.1\)\) +Results'
sees $d "\\ref to a figure and a table" 'See figure 1\.1 and table 1\.1\.'
sees_line $d "eqnarray row without the column marks" '^ *a ?= ?b *$'
sees_line $d "eqnarray last row without the column marks" '^ *e ?= ?f *$'
sees_line $d "eqnarray row with \\nonumber" '^ *c ?= ?d *$'
sees_line $d "eqnarray first number" "$right\\(1\\.1\\) *\$"
sees_line $d "eqnarray number after \\nonumber" "$right\\(1\\.2\\) *\$"
misses $d "\\nonumber row numbered" '\(1\.3\)'
sees $d "\\sum and \\leq fields" 'Sum ?(å|∑) ?x ?(£|≤) ?y here'
in_font $d "\\sum field in the Symbol font" 'å' "$symbol_font"
in_font $d "\\leq field in the Symbol font" '£' "$symbol_font"
misses $d "RTF text shown as text" "$leaked"

# A document typed in UTF-8: with -utf8 a reader sees the characters typed.
d=reader_utf8
sees_line $d "heading with Č and š typed in UTF-8" '^ *1 +Čitanje uz šum mora *$'
sees $d "Đ, đ, Ć, ž and Š typed in UTF-8" 'Đurđa i Ćiro žive u Šibeniku,'
sees $d "č, š and ž typed in UTF-8" 'gdje čuvaju škrinju punu žutih knjiga\.'
sees $d "typographic quotes and an en dash" 'čitaju „Đačke priče“ – zbirku'
sees $d "Ž, Č and ć typed in UTF-8" 'napisao Žarko Čačić\.'
sees $d "small letters typed in UTF-8" 'Mala slova: č ć š ž đ,'
sees $d "capitals typed in UTF-8" 'velika slova: Č Ć Š Ž Đ\.'
sees $d "Greek word typed in UTF-8" 'Grčka riječ αβγ i'
sees $d "Cyrillic word typed in UTF-8" 'ćirilična riječ Ђаво stoje'
sees $d "formula after UTF-8 text" 'uz formulu a ?\+ ?1\.'
in_font $d "\\alpha after UTF-8 text in the Symbol font" a "$symbol_font"
in_font $d "UTF-8 letters in the body text font" \
  'Mala slova: č ć š ž đ, velika slova: Č Ć Š Ž Đ. ' 'times|roman|serif'
misses $d "a \\uN? escape shown with its fallback character" '\?'
misses $d "RTF text shown as text" "$leaked|u[0-9]{3,}"

# The same file without -utf8: its bytes are read as Windows-1250 letters.
d=reader_utf8_raw
sees $d "the bytes of č typed in UTF-8 read as Windows-1250" 'ÄŤitaju'
misses $d "UTF-8 words read as typed without -utf8" 'čitaju|Šibeniku|žive|Đurđa|αβγ|Ђаво'

finish
