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
echo "installed and converted the example from an empty folder"
