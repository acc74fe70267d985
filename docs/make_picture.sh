#!/usr/bin/env bash
# Makes the pictures of the README: the first page of each bundled example as
# LibreOffice lays it out,
#
#   docs/make_picture.sh [VELMO]
#
#   examples/clanak.tex     velmo clanak         ->  docs/example.png
#   examples/diplomski.tex  velmo -x diplomski   ->  docs/example-x.png
#
# VELMO is the built program (default build/velmo). Each example is converted
# in a temporary folder with the preamble.rtf of the repository (and the
# pictures beside the example), then
#   soffice --headless --convert-to pdf  ->  pdftoppm -png -r 80 -f 1 -l 1
# Needs LibreOffice (libreoffice-writer-nogui) and poppler-utils.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
velmo=$(realpath "${1:-$root/build/velmo}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# picture NAME OUTPUT [OPTION...]: converts examples/NAME.tex and takes page 1.
picture() {
    local name=$1 output=$2
    shift 2
    cp "$root/preamble.rtf" "$root/examples/$name.tex" "$work/"
    cp "$root"/examples/*.png "$work/" 2>/dev/null || true
    (cd "$work" && "$velmo" "$@" "$name" >/dev/null)
    (cd "$work" && HOME="$work" soffice -env:UserInstallation="file://$work/profile" --headless \
        --norestore --convert-to pdf "$name.rtf" >/dev/null 2>&1)
    pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$work/$name.pdf" "$work/page"
    cp "$work/page.png" "$root/docs/$output"
    echo "wrote $root/docs/$output"
}

picture clanak example.png
picture diplomski example-x.png -x
