#!/usr/bin/env bash
# Builds the .deb with cpack, unpacks it into a temporary root and runs the
# unpacked program on the bundled example.
#
#   check_deb.sh BUILD_DIR SOURCE_DIR
#
# Exit status 77 (skipped) when dpkg-deb or cpack is missing.
set -uo pipefail
build=$(realpath "$1")
src=$(realpath "$2")
for tool in dpkg-deb cpack; do
  command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
done
[ -f "$build/CPackConfig.cmake" ] || { echo "no CPackConfig.cmake in $build"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
die() { echo "FAIL $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; die "cpack failed"; }
debs=("$tmp"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || die "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = velmo ] || die "package name is not velmo"
dpkg-deb -x "$deb" "$tmp/root" || die "dpkg-deb -x failed"
for f in usr/local/bin/velmo usr/local/src/preamble.rtf usr/local/share/man/man1/velmo.1; do
  [ -f "$tmp/root/$f" ] || die "not in the package: /$f"
done
[ -x "$tmp/root/usr/local/bin/velmo" ] || die "/usr/local/bin/velmo is not executable"
cmp -s "$src/preamble.rtf" "$tmp/root/usr/local/src/preamble.rtf" || die "packaged preamble differs from preamble.rtf"
extra=$(cd "$tmp/root" && find . -type f | grep -v -e '^./usr/local/bin/velmo$' \
          -e '^./usr/local/src/preamble.rtf$' -e '^./usr/local/share/man/man1/velmo.1$')
[ -z "$extra" ] || die "unexpected files in the package: $extra"

# The unpacked program converts the example with the packaged preamble
# copied beside it: /usr/local/src/preamble.rtf is not touched.
mkdir "$tmp/work"
cp "$src/examples/clanak.tex" "$tmp/work/"
cp "$tmp/root/usr/local/src/preamble.rtf" "$tmp/work/"
(cd "$tmp/work" && "$tmp/root/usr/local/bin/velmo" clanak >out.txt 2>err.txt) \
  || { cat "$tmp/work/out.txt" "$tmp/work/err.txt"; die "the packaged velmo failed"; }
head -n 1 "$tmp/work/clanak.rtf" | grep -q '^{\\rtf1' || die "no RTF document written"
grep -q "tr\\\\'9enica" "$tmp/work/clanak.rtf" || die "the Croatian letters were not converted"
tail -n 1 "$tmp/work/clanak.rtf" | grep -qx '\\par }' || die "document not closed"
echo "packaged $(basename "$deb"): 3 files, the program converts the example"
