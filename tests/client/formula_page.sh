#!/usr/bin/env bash
# The formula page as LibreOffice and AbiWord show it.
#
#   formula_page.sh FORMULA_PAGE SOURCE_DIR
#
# FORMULA_PAGE writes the page (the preamble of SOURCE_DIR, formulas of every
# kind, Cambria Math as the sign font), the list of the signs its text holds
# and the number of its equations. LibreOffice reads each formula as an
# equation: its flat ODT must hold one formula object per equation, with the
# MathML elements of fractions, roots, limits, scripts, matrices and
# accents, and no empty place (a missing operand); its PDF has each number
# at the right of its formula's line. AbiWord skips the equations and lays
# out their text: the text pdftotext extracts must hold every sign (a sign a
# reader has no glyph for comes out as a box, not as the sign), the
# fractions and roots as written, and each number on the line of its
# formula. Exit status 77 (skipped) when soffice or pdftotext is missing;
# AbiWord is left out when it is missing.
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
equations=$("$page" --count "$src/preamble.rtf") || exit 2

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

count() { grep -o -- "$1" "$2" | wc -l | tr -d ' '; }

timeout 150 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
  --convert-to fodt --outdir lo page.rtf >lo.log 2>&1
if [ -s lo/page.fodt ]; then
  got=$(count '<math xmlns' lo/page.fodt)
  if [ "$got" = "$equations" ]; then pass; else fail "LibreOffice: $got formula objects, want $equations"; fi
  for element in mfrac msqrt mroot munderover msubsup msub msup mtable mover munder mtext; do
    if grep -q "<$element[ >]" lo/page.fodt; then pass; else fail "LibreOffice: no <$element> in the equations"; fi
  done
  # An operand missing in LibreOffice's own formula language shows as <?>.
  if grep -q '&lt;?&gt;' lo/page.fodt; then fail "LibreOffice: an equation has an empty place"; else pass; fi
else
  fail "LibreOffice did not read the page: $(tail -n 3 lo.log)"
fi
timeout 150 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
  --convert-to pdf --outdir lo page.rtf >lo.log 2>&1
if [ -s lo/page.pdf ]; then
  pdftotext -layout -enc UTF-8 lo/page.pdf lo/page.txt
  # Each number at the right margin: past the middle of its line.
  for number in '(1)' '(2)' '(3)' '(A)'; do
    if grep -F -- "$number" lo/page.txt | awk -v n="$number" '{ if (index($0, n) > 60) found = 1 } END { exit !found }'; then
      pass
    else
      fail "LibreOffice: $number is not at the right of its line"
    fi
  done
  if grep -q '¿' lo/page.txt; then fail "LibreOffice: its PDF shows a missing operand (¿)"; else pass; fi
else
  fail "LibreOffice did not lay out the page: $(tail -n 3 lo.log)"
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
