#!/usr/bin/env bash
# What a reader sees of documents converted in the extended mode (-x).
#
#   reader_x_test.sh VELMO RTF_CHECK SOURCE_DIR
#
# Converts with "VELMO -x": reader_x.tex of this folder (a thesis whose
# chapters come from \input and \include files in reader_x/) in UTF-8 and
# Latin-2 (declared) and in Windows-1250 (undeclared: found), diplomski.tex
# of reader_own/ (a thesis with its own class and package),
# and, when ../shared/corpus is beside the repository, five of its
# documents (a UTF-8 thesis, UTF-8 lecture notes, a Latin-1 guide, a Latin-2
# and a Windows-1250 one). Each RTF file is checked with RTF_CHECK; LibreOffice lays them
# out (PDF, flat ODT) and AbiWord reads them as text, and the text both show
# is checked: the words and letters, no LaTeX markup, the headings with their
# outline levels, the footnote, the caption and the references. On the
# corpus documents the prose-word check (prose_words.py, python3) must find
# at least 98% of the words. Exit status 77 (skipped) when soffice,
# pdftotext, abiword, iconv or python3 is missing.
set -uo pipefail

[ $# -eq 3 ] || { echo "usage: $0 VELMO RTF_CHECK SOURCE_DIR" >&2; exit 2; }
velmo=$(realpath "$1")
rtfcheck=$(realpath "$2")
src=$(realpath "$3")
for tool in soffice pdftotext abiword iconv python3; do
  command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
export HOME="$work/home"
mkdir -p "$HOME" reader_x
# The thesis in three encodings, each in its own folder with its chapters:
# UTF-8 and Latin-2 declared, Windows-1250 found (no declaration).
make_copy() {  # make_copy NAME ICONV_CHARSET INPUTENC|-
  mkdir -p "$1/reader_x"
  cp "$src/preamble.rtf" "$1/"
  if [ "$3" = - ]; then
    grep -v inputenc "$src/tests/client/reader_x.tex"
  else
    sed "s/\[utf8\]{inputenc}/[$3]{inputenc}/" "$src/tests/client/reader_x.tex"
  fi | iconv -f UTF-8 -t "$2" >"$1/$1.tex" || exit 2
  for f in "$src"/tests/client/reader_x/*.tex; do
    iconv -f UTF-8 -t "$2" "$f" >"$1/reader_x/$(basename "$f")" || exit 2
  done
}
make_copy reader_x_utf8 UTF-8 utf8
make_copy reader_x_latin2 ISO-8859-2 latin2
make_copy reader_x_cp1250 CP1250 -
docs="reader_x_utf8 reader_x_latin2 reader_x_cp1250"

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }

for doc in $docs; do
  if (cd "$doc" && "$velmo" -x "$doc" >"$doc.console" 2>&1); then pass; else fail "$doc: velmo -x ended with status $?"; fi
  mv "$doc/$doc.rtf" . 2>/dev/null
  if "$rtfcheck" "$doc.rtf"; then pass; else fail "$doc.rtf: malformed RTF (above)"; fi
done

for format in pdf fodt; do
  # shellcheck disable=SC2086
  timeout 200 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
    --convert-to $format --outdir "$work" ${docs// /.rtf }.rtf >>lo.log 2>&1
done

for doc in $docs; do
  if [ ! -s "$doc.pdf" ] || [ ! -s "$doc.fodt" ]; then
    fail "$doc: LibreOffice did not read the document"
    continue
  fi
  pdftotext -enc UTF-8 "$doc.pdf" - | tr '\n\f' '  ' | tr -s ' ' >"$doc.lo"
  timeout 120 abiword --to=txt -o "$doc.abi" "$doc.rtf" >/dev/null 2>&1
  [ -s "$doc.abi" ] || { fail "$doc: AbiWord did not read the document"; continue; }
  tr '\n' ' ' <"$doc.abi" | tr -s ' ' >"$doc.abiflat"
  for reader in lo abiflat; do
    sees() {  # sees CONSTRUCT REGEX
      if grep -Eq -- "$2" "$doc.$reader"; then pass; else fail "$doc ($reader): $1: no /$2/"; fi
    }
    sees "a macro with an argument" "ključne pojmove"
    sees "a macro without one" "Fakultet elektrotehnike i računarstva u Zagrebu"
    sees "the letters" "čađa i žganci"
    sees "an \\input file" "Mjerili smo đurđice, šipke i žice"
    sees "an \\include file" "Zaključno: sve je izmjereno, ćup je pun"
    sees "a reference to a chapter" "poglavlje.2 i sliku.2\\.1"
    sees "the caption" "Slika 2\\.1: Shema mjerenja"
    sees "the chapter word" "Poglavlje 3"
    sees "an em dash" "ukratko — bez"
    if grep -Eq '\\[A-Za-z]+|[{}]' "$doc.$reader"; then
      fail "$doc ($reader): LaTeX markup shows: $(grep -Eo '.{20}(\\[A-Za-z]+|[{}]).{10}' "$doc.$reader" | head -n 3)"
    else
      pass
    fi
  done
  # The structure LibreOffice reads: headings at their outline levels, one note.
  for level in 1 2 3; do
    want=$([ $level = 1 ] && echo 3 || echo 1)
    got=$(grep -o "text:outline-level=\"$level\"" "$doc.fodt" | wc -l)
    [ "$got" -ge "$want" ] && pass || fail "$doc: $got headings at outline level $level, expected $want"
  done
  notes=$(grep -o '<text:note ' "$doc.fodt" | wc -l)
  [ "$notes" -eq 1 ] && pass || fail "$doc: $notes footnotes, expected 1"
done

# A thesis with a class and a package of its own (reader_own/): the class
# loads report and babel, runs its option's code and renews \figurename;
# the document uses glossaries, siunitx, csquotes, a counter, a conditional
# and a definition local to its group.
mkdir -p own
cp "$src"/tests/client/reader_own/* own/
cp "$src/preamble.rtf" own/
if (cd own && "$velmo" -x diplomski >own.console 2>&1); then pass; else fail "diplomski: velmo -x ended with status $?"; fi
if "$rtfcheck" own/diplomski.rtf; then pass; else fail "diplomski.rtf: malformed RTF (above)"; fi
timeout 200 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
  --convert-to pdf --outdir "$work/own" own/diplomski.rtf >>lo.log 2>&1
# No-break spaces read as blanks.
pdftotext -enc UTF-8 own/diplomski.pdf - 2>/dev/null | sed 's/\xc2\xa0/ /g' | tr '\n\f' '  ' | tr -s ' ' >own.lo
timeout 120 abiword --to=txt -o own.abi own/diplomski.rtf >/dev/null 2>&1
sed 's/\xc2\xa0/ /g' own.abi 2>/dev/null | tr '\n' ' ' | tr -s ' ' >own.abiflat
for reader in lo abiflat; do
  [ -s "own.$reader" ] || { fail "diplomski ($reader): the reader did not read the document"; continue; }
  sees() {  # sees CONSTRUCT REGEX
    if grep -Eq -- "$2" "own.$reader"; then pass; else fail "diplomski ($reader): $1: no /$2/"; fi
  }
  shuns() {  # shuns CONSTRUCT REGEX
    if grep -Eq -- "$2" "own.$reader"; then fail "diplomski ($reader): $1: /$2/ shows"; else pass; fi
  }
  sees "the class's chapters (report)" "Poglavlje 1 ?Uvod"
  sees "a section numbered in its chapter" "1\.1 Pregled"
  sees "the class's \\figurename" "Sl\. 1\.1: Shema pokusa"
  sees "the class's option code" "Ovo je radna inačica rada"
  sees "the class's @-macro" "prof\. dr\. sc\. Ivan Horvat"
  sees "the class's command" "\\(engl\. origin-destination matrix\\)"
  sees "an abbreviation's first use" "polazišno-?odredišna matrica \\(POM\\)"
  sees "its later use" "dalje se piše samo POM"
  sees "a quantity" "10 Å"
  sees "a conditional on a counter" "Mjerenja su ponovljena"
  sees "a definition local to its group" "Unutra je plava\\. Vani je crvena"
  sees "a quotation in Croatian marks" "„Citat s navodnicima\\.“"
  shuns "the branch not taken" "Mjerenje je jedno|konačna inačica"
  shuns "the class's text after \\endinput" "nikad ne pročita"
  shuns "LaTeX markup" '\\[A-Za-z]+|[{}]'
done

# VELMO_CORPUS names another folder of documents: then all of its documents are read.
corpus="${VELMO_CORPUS:-$src/../shared/corpus}"
if [ -d "$corpus" ]; then
  if [ -n "${VELMO_CORPUS:-}" ]; then
    prose_docs=("$corpus"/*.tex)
  else
    prose_docs=("$corpus/hr_fer_diplomski_oces.tex" "$corpus/sl_os_skripta.tex" "$corpus/l2r_linux.tex"
                "$corpus/l2r_enc_latin2.tex" "$corpus/l2r_babel_czech.tex")
  fi
  echo "corpus: ${#prose_docs[@]} documents read from $corpus"
  if python3 "$src/tests/client/prose_words.py" --min 98 "$velmo" "$work/corpus" \
      "${prose_docs[@]}" >prose.txt 2>prose.err; then
    pass
  else
    fail "prose words below 98%: $(tr '\n' ' ' <prose.txt)"
  fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
