#!/usr/bin/env bash
# The pages of a -x document as the readers lay them out (pages.tex: a
# report with a title page, roman-numbered front matter with the contents,
# chapters, a landscape page and a \pageref):
# - LibreOffice: the title page has no number, every other page shows its
#   number at the foot (i, ii ... then 1, 2 ...), the contents' numbers and the
#   \pageref text are the numbers of the pages their headings land on, the
#   landscape page lies across;
# - AbiWord: every chapter starts a page.
#
#   pages_test.sh VELMO SOURCE_DIR
#
# Exit status 77 (skipped) when soffice, abiword, pdftotext, pdfinfo or python3 is missing.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 VELMO SOURCE_DIR" >&2; exit 2; }
velmo=$(realpath "$1")
src=$(realpath "$2")
for tool in soffice abiword pdftotext pdfinfo python3; do
  command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
cp "$src/preamble.rtf" "$src/tests/client/pages.tex" . || exit 2
export HOME="$work/home"
mkdir -p "$HOME"

"$velmo" -x pages >console.txt 2>&1 || { echo "FAIL velmo ended with status $?: $(tail -n 3 console.txt)"; exit 1; }
timeout 150 soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
  --convert-to pdf --outdir "$work" pages.rtf >lo.log 2>&1
timeout 150 abiword --to=pdf -o pages_abi.pdf pages.rtf >abi.log 2>&1
for f in pages.pdf pages_abi.pdf; do
  [ -s "$f" ] || { echo "FAIL no $f: $(cat lo.log abi.log)"; exit 1; }
done

python3 - pages.pdf pages_abi.pdf <<'EOF'
import re, subprocess, sys

def pages_of(pdf):
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], capture_output=True, text=True).stdout
    # Lines with their blanks as one (a justified or spaced line has runs of them).
    return [[re.sub(r"\s+", " ", l.strip()) for l in p.splitlines() if l.strip()] for p in text.split("\f")][:-1]

passed = failed = 0
def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL " + what)

lo = pages_of(sys.argv[1])
# The number each page shows: its last line, when that is a number.
shown = [p[-1] if p and re.fullmatch(r"[0-9]+|[ivxlc]+", p[-1]) else None for p in lo]
check(shown[0] is None, "the title page shows a number: %s" % lo[0][-1:])
check(all(shown[1:]), "pages without a number: %s" % [i + 1 for i, s in enumerate(shown) if s is None and i > 0])
roman = [s for s in shown[1:] if s and not s.isdigit()]
arabic = [s for s in shown if s and s.isdigit()]
check(roman[:2] == ["i", "ii"], "the front matter is not numbered i, ii ...: %s" % roman)
check(arabic == [str(n) for n in range(1, len(arabic) + 1)], "the main pages are not numbered 1, 2 ...: %s" % arabic)

def page_with(line_re):
    return [shown[i] for i, p in enumerate(lo) if any(re.fullmatch(line_re, l) for l in p)]

# The contents: each entry's number is the number of its heading's page.
entries = [m.groups() for p in lo for l in p
           if (m := re.fullmatch(r"(\d+(?:\.\d+)?)\s+(\S.*?)\s*\.{4,}\s*(\w+)", l))]
check(len(entries) == 6, "contents: %d entries with page numbers, not 6" % len(entries))
for number, title, page in entries:
    where = page_with(r"(%s\s+)?%s" % (re.escape(number), re.escape(title)))
    check(page in where, "contents: %s %s shows page %s, its heading is on %s" % (number, title, page, where))

# \pageref: the number of the page where section 2.1 begins.
ref = [m.group(1) for p in lo for l in p if (m := re.search(r"počinje na stranici (\w+)\.", l))]
where = page_with(r"2\.1\s+Odjeljak 2\.1")
check(len(ref) == 1 and ref[0] in where, "\\pageref shows %s, section 2.1 is on %s" % (ref, where))

# The landscape page lies across, the others upright.
info = subprocess.run(["pdfinfo", "-f", "1", "-l", str(len(lo)), sys.argv[1]], capture_output=True, text=True).stdout
sizes = [tuple(float(x) for x in m.groups()) for m in re.finditer(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info)]
across = [i + 1 for i, (w, h) in enumerate(sizes) if w > h]
lying = [i + 1 for i, p in enumerate(lo) if any("Položena stranica" in l for l in p)]
check(across == lying and len(lying) == 1, "landscape pages %s, the landscape text on %s" % (across, lying))

# AbiWord: every chapter heading is the first line of its page.
abi = pages_of(sys.argv[2])
for n in (1, 2, 3):
    firsts = [i + 1 for i, p in enumerate(abi) if p and p[0].startswith("Poglavlje %d" % n)]
    anywhere = [i + 1 for i, p in enumerate(abi) if any(l.startswith("Poglavlje %d" % n) for l in p)]
    check(firsts and firsts == anywhere[-1:], "AbiWord: chapter %d starts no page (pages %s)" % (n, anywhere))

print("%d passed, %d failed" % (passed, failed))
sys.exit(1 if failed else 0)
EOF
