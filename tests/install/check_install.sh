#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# on the bundled example. Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/prefix" >/dev/null
for f in bin/velmo src/preamble.rtf share/man/man1/velmo.1; do
  [ -f "$root/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -x "$root/prefix/bin/velmo" ] || { echo "bin/velmo is not executable"; exit 1; }
cmp "$src/preamble.rtf" "$root/prefix/src/preamble.rtf" || { echo "installed preamble differs"; exit 1; }

# The installed program converts the example with the installed preamble
# copied beside it (the shared path /usr/local/src is not touched).
mkdir "$root/work"
cp "$src/examples/clanak.tex" "$root/work/"
cp "$root/prefix/src/preamble.rtf" "$root/work/"
(cd "$root/work" && "$root/prefix/bin/velmo" clanak >out.txt 2>err.txt) || { echo "installed velmo failed"; cat "$root/work/err.txt"; exit 1; }
head -c 5 "$root/work/clanak.rtf" | grep -q '{\\rtf' || { echo "no RTF written"; exit 1; }
tail -n 1 "$root/work/clanak.rtf" | grep -qx '\\par }' || { echo "document not closed"; exit 1; }
echo "installed and converted the example"
