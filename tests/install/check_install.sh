#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# from another, empty folder: it finds the preamble installed beside it.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
die() { echo "FAIL $*"; exit 1; }

cmake --install "$build" --prefix "$root/prefix" >/dev/null
for f in bin/velmo share/velmo/preamble.rtf share/man/man1/velmo.1.gz \
         share/doc/velmo/copyright share/doc/velmo/changelog.Debian.gz; do
  [ -f "$root/prefix/$f" ] || die "not installed: $f"
done
[ -x "$root/prefix/bin/velmo" ] || die "bin/velmo is not executable"
cmp "$src/preamble.rtf" "$root/prefix/share/velmo/preamble.rtf" || die "installed preamble differs"

# The installed program, run from an empty folder on a document elsewhere.
mkdir "$root/work" "$root/docs"
cp "$src/examples/clanak.tex" "$root/docs/"
run() {
  (cd "$root/work" && "$root/prefix/bin/velmo" ../docs/clanak >../out.txt 2>../err.txt) ||
    { cat "$root/err.txt"; die "installed velmo failed"; }
}
run
[ -z "$(ls -A "$root/work")" ] || die "velmo wrote into the working folder: $(ls -A "$root/work")"
cmp -s -n "$(stat -c %s "$src/preamble.rtf")" "$src/preamble.rtf" "$root/docs/clanak.rtf" ||
  die "clanak.rtf does not begin with the preamble"
tail -n 1 "$root/docs/clanak.rtf" | grep -qx '\\par }' || die "document not closed"

# The preamble copied is the installed one (unless /usr/local/src/preamble.rtf,
# which comes first, exists on this machine).
if [ -e /usr/local/src/preamble.rtf ]; then
  echo "note: /usr/local/src/preamble.rtf exists and comes first: the installed preamble's use not checked"
else
  printf '{\\rtf1 installed preamble\n' >"$root/prefix/share/velmo/preamble.rtf"
  run
  head -n 1 "$root/docs/clanak.rtf" | grep -qx '{\\rtf1 installed preamble' ||
    die "the installed program did not copy PREFIX/share/velmo/preamble.rtf"
fi
# Where the build made velmo-pdfdraw, the installed program draws a PDF
# picture with the one installed in PREFIX/libexec/velmo, also without
# pdftoppm on PATH.
if [ -x "$build/velmo-pdfdraw" ]; then
  [ -x "$root/prefix/libexec/velmo/velmo-pdfdraw" ] || die "not installed: libexec/velmo/velmo-pdfdraw"
  printf '%s\n' '%PDF-1.4' '1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj' \
    '2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj' \
    '3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 113 57] /Contents 4 0 R >> endobj' \
    '4 0 obj << /Length 36 >> stream' '0 0 1 rg 10 10 93 37 re f' 'endstream endobj' \
    'trailer << /Root 1 0 R >>' '%%EOF' >"$root/docs/figure.pdf"
  printf '%s\n' '\documentclass{article}' '\usepackage{graphicx}' '\begin{document}' \
    '\includegraphics[width=3cm]{figure}' '\end{document}' >"$root/docs/picture.tex"
  mkdir "$root/bin"
  ln -s "$(command -v sh)" "$root/bin/sh"
  (cd "$root/work" && PATH="$root/bin" "$root/prefix/bin/velmo" -x ../docs/picture >../out.txt 2>&1) ||
    { cat "$root/out.txt"; die "installed velmo -x failed"; }
  grep -q pngblip "$root/docs/picture.rtf" || die "the installed velmo-pdfdraw drew no picture"
fi
echo "installed and converted the example from an empty folder"
