#!/usr/bin/env bash
# What the two readers make of the real documents of the corpus.
#
#   corpus_test.sh VELMO RTF_CHECK CORPUS_DIR
#
# Converts every document of CORPUS_DIR with VELMO in the default mode (with
# -utf8 for the documents typed in UTF-8) and again with -x, and checks that
# the groups of each RTF file nest and that no hex escape is broken; then has
# LibreOffice and AbiWord lay every one of them out as PDF, and checks that
# both readers opened each document and, with pdftotext, that both show the
# text of three of them: one with \title and \author in its body, one with a
# brace that closes more than its line opened, one with French accents (the
# last also in -x).  A document of
# its own, every line one word of the table of words that readers would obey
# by skipping text (inline/reader_words.cpp) with an argument and the text
# after it, must show both in each reader.  Every failure names the reader.
# A document whose "\begin{document}" line velmo does not find is reported
# and left out.  Without the corpus only the table's document is checked.
# Exit status 77 (skipped) when pdftotext or both readers are missing; a
# missing reader alone is skipped and said so.
set -uo pipefail

[ $# -eq 3 ] || { echo "usage: $0 VELMO RTF_CHECK CORPUS_DIR" >&2; exit 2; }
velmo=$(realpath "$1")
rtfcheck=$(realpath "$2")
# VELMO_CORPUS names another folder of documents than the one given.
corpus=$(realpath -m "${VELMO_CORPUS:-$3}")
src=$(cd "$(dirname "$0")/../.." && pwd)

command -v pdftotext >/dev/null || { echo "pdftotext not found: skipped"; exit 77; }
readers=()
command -v soffice >/dev/null && readers+=(LibreOffice) || echo "soffice not found: LibreOffice skipped"
command -v abiword >/dev/null && readers+=(AbiWord) || echo "abiword not found: AbiWord skipped"
[ ${#readers[@]} -gt 0 ] || { echo "no reader found: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
cp "$src/preamble.rtf" . || exit 2
export HOME="$work/home"
mkdir -p "$HOME"

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }

# ---------------------------------------------------------------- velmo and the RTF

typed_in_utf8() {  # the file has bytes above 127 and they are well-formed UTF-8
  LC_ALL=C grep -q '[^[:print:][:space:]]' "$1" && iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1
}

# One line per word of the table: the word with an argument, then text.
words=$(sed -n '/reader_words\[\] = {/,/^};/p' "$src/inline/reader_words.cpp" | grep -o '"[A-Za-z]*"' | tr -d '"')
[ "$(echo "$words" | wc -l)" -gt 100 ] || { echo "the table of words was not found"; exit 2; }
{
  echo '\begin{document}'
  for w in $words; do printf '\\%s{in%s} out%s\n' "$w" "$w" "$w"; done
} >reader_words.tex

[ -d "$corpus" ] || echo "no corpus at $corpus: only the table's document is checked"
echo "corpus: $(find "$corpus" -maxdepth 1 -name '*.tex' 2>/dev/null | wc -l) documents read from $corpus"
docs=()
for tex in reader_words.tex "$corpus"/*.tex; do
  [ -f "$tex" ] || continue
  name=$(basename "$tex" .tex)
  [ "$tex" = reader_words.tex ] || cp "$tex" . || exit 2
  opts=()
  typed_in_utf8 "$name.tex" && opts=(-utf8)
  "$velmo" "${opts[@]}" "$name" >"$name.console" 2>&1
  status=$?
  if [ "$status" -eq 255 ] && grep -q "can't find line \\\\begin{document}" "$name.console"; then
    echo "not converted, no \\begin{document} line found: $name"
    continue
  fi
  if [ "$status" -ne 0 ]; then
    fail "velmo: $name ended with status $status: $(tail -n 2 "$name.console")"
    continue
  fi
  pass
  docs+=("$name")
  # Only the faults that make a reader lose text: groups and hex escapes.
  problems=$("$rtfcheck" "$name.rtf" |
             grep -E "closes no group|never closed|after the end of the document|does not begin with|two hex digits")
  if [ -n "$problems" ]; then fail "RTF: $name: $(echo "$problems" | head -n 3)"; else pass; fi
done
# The extended mode on every corpus document, as NAME_x (it finds the
# encoding itself); a document it does not convert is a failure.
for tex in "$corpus"/*.tex; do
  [ -f "$tex" ] || continue
  name=$(basename "$tex" .tex)_x
  cp "$tex" "$name.tex" || exit 2
  if ! "$velmo" -x "$name" >"$name.console" 2>&1; then
    fail "velmo -x: $name ended with status $?: $(tail -n 2 "$name.console")"
    continue
  fi
  pass
  docs+=("$name")
  problems=$("$rtfcheck" "$name.rtf" | grep -E "closes no group|never closed|after the end of the document|two hex digits")
  if [ -n "$problems" ]; then fail "RTF: $name: $(echo "$problems" | head -n 3)"; else pass; fi
done
rm -f preamble.rtf   # not a document to lay out

# ---------------------------------------------------------------- the readers

lay_out() {  # lay_out READER: NAME.READER.pdf of every document
  local doc missing round
  if [ "$1" = LibreOffice ]; then
    # One process converts them all; a batch that stops early is taken up again.
    for round in 1 2 3; do
      missing=()
      for doc in "${docs[@]}"; do [ -s "$doc.LibreOffice.pdf" ] || missing+=("$doc"); done
      [ ${#missing[@]} -gt 0 ] || break
      mkdir -p lo
      timeout 240 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
        --convert-to pdf --outdir "$work/lo" "${missing[@]/%/.rtf}" >>lo.log 2>&1
      for doc in "${missing[@]}"; do [ -s "lo/$doc.pdf" ] && mv "lo/$doc.pdf" "$doc.LibreOffice.pdf"; done
    done
  else
    for doc in "${docs[@]}"; do
      timeout 60 abiword --to=pdf --to-name="$work/$doc.AbiWord.pdf" "$work/$doc.rtf" >>ab.log 2>&1
    done
  fi
  for doc in "${docs[@]}"; do
    if [ -s "$doc.$1.pdf" ]; then
      pass
      pdftotext -enc UTF-8 "$doc.$1.pdf" - | tr '\n\f' '  ' | tr -s ' ' >"$doc.$1.flat"
    else
      fail "$1: did not open $doc.rtf"
      : >"$doc.$1.flat"
    fi
  done
}

# sees READER DOC CONSTRUCT TEXT: the reader shows TEXT, wherever its lines broke.
sees() {
  if grep -qF -- "$4" "$2.$1.flat"; then pass; else fail "$1: $2: $3: the text lacks [$4]"; fi
}

for reader in "${readers[@]}"; do
  lay_out "$reader"

  for w in $words; do
    sees "$reader" reader_words "the argument of \\$w" "in$w"
    sees "$reader" reader_words "the text after \\$w" "out$w"
  done
  [ -d "$corpus" ] || continue

  d=en_fer_thesis_fault_injection
  sees "$reader" $d "the argument of \\title" 'Evolutionary Heuristics for Fault Injection Parameter Space Search'
  sees "$reader" $d "the argument of \\author" 'Antun Maldini'
  sees "$reader" $d "the text after \\title and \\author" 'Cryptography underpins a large part of modern computer infrastructure'
  sees "$reader" $d "the end of the document" 'its results are compared with the random baseline'

  d=pandoc_writer_output
  sees "$reader" $d "a heading whose argument goes on over the next line" 'Level 2 with an embedded link'
  sees "$reader" $d "the text after the brace" 'This is a set of tests for pandoc'
  sees "$reader" $d "the end of the document" 'This paragraph should not be part of the note, as it is not indented.'

  d=l2r_qualisex
  sees "$reader" $d "\\'e before and after braces" 'a défaut de << légale >>'
  sees "$reader" $d "\\'e twice in a word" "l'évaluation (quantitative) de la qualité"
  sees "$reader" $d "\\^e, a letter the code page lacks, and \\'e" 'pour éliminer la végétation genante'
  sees "$reader" $d "the end of the document" 'facilement joignables si une grave anomalie est constatée.'
  sees "$reader" ${d}_x "the end of the document in -x" 'facilement joignables si une grave anomalie est constatée.'
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
