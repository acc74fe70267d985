#!/usr/bin/env bash
# What LibreOffice and AbiWord read from the extended mode's tables and pictures.
#
#   tables_pictures_test.sh DOC_PROGRAM SOURCE_DIR
#
# DOC_PROGRAM (tables_pictures_doc) writes a document with three tables, a PNG
# at width=4cm, a JPEG at height=2cm and two placeholders. LibreOffice converts
# it to a flat ODT, where the tables, rows, cells, spans, images with their
# data and the image sizes are counted; AbiWord, when installed, converts it to
# its own format, where the images and cells are counted. Exit status 77
# (skipped) when soffice is missing.
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 DOC_PROGRAM SOURCE_DIR" >&2; exit 2; }
program=$(realpath "$1")
src=$(realpath "$2")
command -v soffice >/dev/null || { echo "soffice not found: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
# 40 x 20 pixels, two colours; 30 x 30 pixels, a gradient (made with ImageMagick)
echo 'iVBORw0KGgoAAAANSUhEUgAAACgAAAAUAQMAAADFiO34AAAABlBMVEUAAP//AADF+ovTAAAAEUlEQVQI12NgYOD//5+B7iQAYispBUh5Hj8AAAAASUVORK5CYII=' | base64 -d >fx.png
echo '/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAoHBwgHBgoICAgLCgoLDhgQDg0NDh0VFhEYIx8lJCIfIiEmKzcvJik0KSEiMEExNDk7Pj4+JS5ESUM8SDc9Pjv/2wBDAQoLCw4NDhwQEBw7KCIoOzs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozv/wAARCAAeAB4DASIAAhEBAxEB/8QAFgABAQEAAAAAAAAAAAAAAAAAAAYH/8QAFxAAAwEAAAAAAAAAAAAAAAAAABRhAv/EABcBAQEBAQAAAAAAAAAAAAAAAAAGAQf/xAAWEQEBAQAAAAAAAAAAAAAAAAAAFAH/2gAMAwEAAhEDEQA/ANAeoepOu0O05XK2lRPUPUnXaHaJSlPO0O0n29BvRSzYn6FA7Q7Sfb0G9CbCh//Z' | base64 -d >fx.jpg
printf '%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 10 10\n' >art.eps
"$program" "$src/preamble.rtf" "$work" >doc.rtf 2>console.txt || { echo "FAIL tables_pictures_doc"; exit 1; }

passed=0
failed=0
check() {  # check WHAT WANT GOT
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1: want $2, got $3"; fi
}
count() { grep -o -- "$1" "$2" | wc -l | tr -d ' '; }

check "warnings" 2 "$(grep -c '^Warning: picture' console.txt)"
soffice -env:UserInstallation="file://$work/lo" --headless --convert-to fodt --outdir . doc.rtf >/dev/null 2>&1
[ -s doc.fodt ] || { echo "FAIL LibreOffice wrote no doc.fodt"; exit 1; }
check "LibreOffice tables" 3 "$(count '<table:table ' doc.fodt)"
check "LibreOffice rows" 9 "$(count '<table:table-row' doc.fodt)"
check "LibreOffice cells" 29 "$(count '<table:table-cell' doc.fodt)"
check "LibreOffice spans" 1 "$(count 'table:number-columns-spanned="2"' doc.fodt)"
check "LibreOffice images" 2 "$(count '<draw:image' doc.fodt)"
check "LibreOffice image data" 2 "$(count '<office:binary-data>' doc.fodt)"
check "PNG width=4cm" 1 "$(count 'svg:width="1.575[0-9]in" svg:height="0.787[0-9]in"' doc.fodt)"
check "JPEG height=2cm" 1 "$(count 'svg:width="0.787[0-9]in" svg:height="0.787[0-9]in"' doc.fodt)"
check "placeholders" 2 "$(count '\[picture: ' doc.fodt)"
if command -v abiword >/dev/null; then
  abiword --to=abw -o doc.abw doc.rtf >/dev/null 2>&1
  check "AbiWord images" 2 "$(count '<image ' doc.abw)"
  check "AbiWord cells" 29 "$(count '<cell' doc.abw)"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
