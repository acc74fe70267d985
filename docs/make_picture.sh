#!/usr/bin/env bash
# Makes docs/example.png, a picture of the first page of the bundled example
# as LibreOffice lays it out:
#
#   docs/make_picture.sh [VELMO]
#
# VELMO is the built program (default build/velmo).  The example is converted
# in a temporary folder with the preamble.rtf of the repository, then
#   velmo clanak  ->  soffice --headless --convert-to pdf  ->
#   pdftoppm -png -r 80 -f 1 -l 1  ->  docs/example.png
# Needs LibreOffice (libreoffice-writer-nogui) and poppler-utils.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
velmo=$(realpath "${1:-$root/build/velmo}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root/preamble.rtf" "$root/examples/clanak.tex" "$work/"
cd "$work"
"$velmo" clanak >/dev/null
HOME="$work" soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
  --convert-to pdf clanak.rtf >/dev/null 2>&1
pdftoppm -png -r 80 -f 1 -l 1 -singlefile clanak.pdf page
cp page.png "$root/docs/example.png"
echo "wrote $root/docs/example.png"
