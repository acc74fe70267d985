#!/usr/bin/env bash
# The formula page as LibreOffice and AbiWord show it.
#
#   formula_page.sh FORMULA_PAGE SOURCE_DIR
#
# FORMULA_PAGE writes the page (the preamble of SOURCE_DIR, formulas of every
# kind, Cambria Math as the sign font) and the list of the signs it holds.
# Each reader lays it out as PDF; the text that pdftotext extracts must hold
# every sign (a sign a reader has no glyph for comes out as a box, not as
# the sign), the fractions and roots as written, and each number on the line
# of its formula. Exit status 77 (skipped) when soffice or pdftotext is
# missing; AbiWord is left out when it is missing.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 FORMULA_PAGE SOURCE_DIR" >&2; exit 2; }
page=$(realpath "$1")
src=$(realpath "$2")
for tool in soffice pdftotext; do
  command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
export HOME="$work/home"
mkdir -p "$HOME" lo abi

"$page" "$src/preamble.rtf" "Cambria Math" >page.rtf || exit 2
"$page" --signs "$src/preamble.rtf" >signs.txt || exit 2

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }

# check READER TEXT: what the reader's page must hold; the lines are joined
# (scripts can take a line of their own in the extracted text).
check() {
  local reader=$1 text=$2 missing=""
  tr '\n\f' '  ' <"$text" | tr -s ' ' >"$text.flat"
  while IFS= read -r sign; do
    grep -qF -- "$sign" "$text" || missing="$missing $sign"
  done <signs.txt
  if [ -z "$missing" ]; then pass; else fail "$reader: signs not shown:$missing"; fi
  local pattern
  for pattern in '\(a\+b\)/c' 'x/\(y\+1\)' '\(a/b\)/c' '√\(x \+ 1\)' 'E = mc2 \(1\) f\(x\)' \
                 'f\(x\) = ∑[^(]*\(2\) g\(x\)' 'g\(x\) = ∫[^(]*\(3\)' 'α ?\+ ?β ?= ?γ \(A\)'; do
    if grep -Eq -- "$pattern" "$text.flat"; then pass; else fail "$reader: the text does not match /$pattern/"; fi
  done
}

timeout 150 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
  --convert-to pdf --outdir lo page.rtf >lo.log 2>&1
if [ -s lo/page.pdf ]; then
  pdftotext -layout -enc UTF-8 lo/page.pdf lo/page.txt
  check LibreOffice lo/page.txt
else
  fail "LibreOffice did not read the page: $(tail -n 3 lo.log)"
fi

if command -v abiword >/dev/null; then
  cp page.rtf abi/
  (cd abi && timeout 150 abiword --to=pdf page.rtf >../abi.log 2>&1)
  if [ -s abi/page.pdf ]; then
    pdftotext -layout -enc UTF-8 abi/page.pdf abi/page.txt
    check AbiWord abi/page.txt
  else
    fail "AbiWord did not read the page: $(tail -n 3 abi.log)"
  fi
else
  echo "abiword not found: AbiWord left out"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
